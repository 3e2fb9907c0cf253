/*
 * Turns an activity's total into receipts and prepares boletos for the receipts still open.
 * BtPagamentoClick opens the payment form only when the activity has no receipts yet, then notes
 * the new payment in the activity's description. BtBoletoClick copies the open receipts, with the
 * payer's address, into a temporary table before showing the boleto dialog. Both work on the
 * form's RecPag dataset, which is reloaded through MontaPagamento after each dialog so that the
 * organizer shows the current receipts.
 */
#include "crm/PagamentoAtividade.h"

#include "core/configuracao.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "crm/AcompanhamentoAtividade.h"
#include "crm/FiltroAtividade.h"
#include "crm/QaGestaoAtividade.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "finance/CprBoleto.h"
#include "finance/Pagar.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

namespace zv {

namespace {


QString Texto(const QSqlQuery &q, const char *campo) { return q.value(QString::fromLatin1(campo)).toString().trimmed(); }

// Fixed by the activity: grey, with its text still readable (the disabled grey on silver is not).
void Cinza(QWidget *w) {
    w->setEnabled(false);
    w->setStyleSheet(QStringLiteral("background-color: silver; color: black;"));
}


QString Atividade(TParlivoOrganizerGestaoAtividade *f, const char *campo) {
    return f->ValorAtividade(QString::fromLatin1(campo));
}

// Active is tested first, so IsEmpty is not asked of a closed dataset. The answer is only as fresh
// as the last load of RecPag.
bool TemRecebimentos(TParlivoOrganizerGestaoAtividade *f) { return f->RecPag->Active() && !f->RecPag->IsEmpty(); }

}  // namespace

// Expects the number to bring its own slash and dash: 12345678/0001-95 is cut into 12, 345, 678
// and /0001-95, giving 12.345.678/0001-95. The length is not checked; a shorter value yields
// shorter pieces.
QString FormatarCnpjBoleto(const QString &cgc) {
    return cgc.mid(0, 2) + "." + cgc.mid(2, 3) + "." + cgc.mid(5, 3) + cgc.mid(8, 8);
}

// Builds three lines parted by CR LF: payer with document number, street with district, and city
// with state and Cep. The CNPJ is used when both it and the CPF are filled.
QString ComplementoBoleto(const PagadorBoleto &p) {
    QString texto;
    // The fantasia is added only when it differs from the name; it is compared whole but printed
    // with ten characters at most, so PADARIACENTRAL appears as (PADARIACEN).
    if (!p.cgc.trimmed().isEmpty())
        texto = p.nome + (p.nome != p.fantasia ? " (" + p.fantasia.left(10) + ")   CNPJ:" : QStringLiteral("  CNPJ:")) +
                FormatarCnpjBoleto(p.cgc) + "\r\n";
    else
        texto = p.nome + "   CPF:" + p.cpf + "\r\n";
    // The billing street decides for the whole address: when it is filled, district, city, state
    // and Cep also come from the billing columns, even if blank, so the two addresses are not
    // mixed.
    if (!p.enderecocob.trimmed().isEmpty())
        return texto + p.enderecocob + " " + p.bairrocob + "\r\n" + p.cidadecob + " - " + p.ufcob + " - Cep:" + p.cepcob;
    return texto + p.endereco + " " + p.bairro + "\r\n" + p.cidade + " - " + p.uf + " - Cep:" + p.cep;
}

void BtPagamentoClick(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade()) return;
    const QString numero = Atividade(f, "numero");
    const auto recusar = [f](const QString &texto) {
        MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        f->TreeAtividade->setFocus();
    };
    const QString jaPago = QStringLiteral(" não é possível gerar pagamento pois já existem "
                                          "pagamentos associados a este Atendimento, para tal é necessário "
                                          "excluir todos os pagamentos referentes a [") +
                           numero + QStringLiteral("] no Módulo Financeiro.");
    // Receipts are reloaded before the test, so a payment made elsewhere since the row was
    // selected is seen.
    MontaPagamento(f);
    if (TemRecebimentos(f)) return recusar(jaPago);
    // This is the stored total; a value typed but not yet saved does not count.
    if (f->AtendCli->FieldByName(QStringLiteral("total"))->AsFloat() == 0)
        return recusar(QStringLiteral(" não é possível gerar pagamento com Valor zerado !!!"));

    // QPointer becomes null if the form is destroyed while exec runs, and the delete afterwards
    // then does nothing.
    QPointer<TPagamentoVenda> pagamento = new TPagamentoVenda;
    // The account fixed for receipts; without one the user types it.
    pagamento->CbConta->setText(ContaRecebimentoVenda());
    if (!pagamento->CbConta->text().trimmed().isEmpty()) Cinza(pagamento->CbConta);
    for (QLineEdit *e : {pagamento->DataEntrada, pagamento->Entrada}) {
        Cinza(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    pagamento->SqlOs = QStringLiteral("select * from atendcli where Numero=") + ColocarAspas(numero);
    pagamento->EnviarParaContas->setText(
        QStringLiteral("F8 - Distribua os Valores acima para Contas a Receber / Recebidas"));
    // Another station may pay the ticket while this form is open: asked again when writing.
    pagamento->TravaLancamento = QStringLiteral("pagamentoatividade.") + numero;
    // True lets the writing go on, false refuses it. The number and the text are captured by copy,
    // so the callback does not depend on this function's locals.
    pagamento->ConferirAntesDeGravar = [numero, jaPago] {
        if (!TemPagamentoAtividade(numero)) return true;
        MostrarMensagem(ApelidoUsuario + jaPago, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return false;
    };
    // The company comes from the setor registered for the logged user; the activity's own empresa
    // is the fallback when that is blank.
    QString empresa = RetornaValorSql(
        QStringLiteral("select setor from vendedor where apelido=") + ColocarAspas(ApelidoUsuario), nullptr).trimmed();
    if (empresa.isEmpty()) empresa = Atividade(f, "empresa");
    pagamento->PrepararPagamento(empresa, numero, QString(), QString(), pagamento->CbConta->text(), QString(),
                                 QStringLiteral("Pre"), Atividade(f, "cliente"), Atividade(f, "atendente"),
                                 DataServidor, 0, QString(), CodigoMaquina);
    // The account is fixed: its column is not offered in the grid.
    if (QAbstractItemModel *m = pagamento->DbgPagar->model())
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Conta Corrente [ F3 ]"))
                pagamento->DbgPagar->setColumnHidden(c, true);
    // Only this station's own payment is noted: one refused because another paid first is not.
    const bool lancou = pagamento->exec() == QDialog::Accepted;
    delete pagamento.data();

    MontaPagamento(f);
    if (lancou && TemRecebimentos(f)) {
        // Only the first receipt goes into the note: with three instalments, the document and
        // value of the first are recorded.
        f->RecPag->First();
        const QString nota = QStringLiteral("\r\nPagamento ") + f->RecPag->FieldByName(QStringLiteral("documento"))->AsString() +
                             " R$ " + FormatarNumero(f->RecPag->FieldByName(QStringLiteral("valorprevisto"))->AsFloat(), 2) +
                             "  Usuário:" + ApelidoUsuario;
        // coalesce turns a null description into empty text, so the note is added even when there
        // was none. Appending inside the statement keeps the text already stored.
        if (!ExecutaSql(QStringLiteral("update ") + TabelaAtividadeView(f->Arquivo) +
                            " set problema=concat(coalesce(problema,'')," + ColocarAspas(nota) +
                            ") where numero=" + ColocarAspas(numero),
                        nullptr))
            MostrarMensagem(ApelidoUsuario + ", não foi possível anotar o pagamento na atividade [" + numero + "] !!!",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    }
    f->TreeAtividadeChange(f->TreeAtividade->currentItem());
}

void BtBoletoClick(TParlivoOrganizerGestaoAtividade *f) {
    // A paid history has nothing left to charge.
    if (!f->TemAtividade() || f->TabelaPagamento != QLatin1String("recpag")) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f->showMinimized();
    auto *tela = new TBoletoBancario;
    QPointer<TBoletoBancario> guarda = tela;
    tela->CkLote->setVisible(false);  // boletos only, no batch file
    // Emptied first, otherwise rows left from an earlier run would be listed again.
    LimpaTabelaTemp(TabelaTempBoleto, QStringLiteral("Tmp"));
    bool falhou = false;
    int relacionados = 0;
    QStringList quitados;
    if (TemRecebimentos(f)) {
        // Each receipt is read again from recpag, because RecPag may be older than the table. A
        // receipt is passed over when it is gone, settled or without a client; the settled ones
        // are collected for one message after the loop.
        for (f->RecPag->First(); !f->RecPag->Eof(); f->RecPag->Next()) {
            QSqlQuery r, c;
            if (!AbreSql(r, Rede(),
                         QStringLiteral("select DATADOCUMENTO,numerodocumento,DATAVENCIMENTO,nf,VALORPREVISTO,documento,"
                                        "cliente,clienteconta,tipo from recpag where recno=") +
                             ColocarAspas(f->RecPag->FieldByName(QStringLiteral("recno"))->AsString()) +
                             " and documento=" +
                             ColocarAspas(f->RecPag->FieldByName(QStringLiteral("documento"))->AsString())) ||
                !r.next())
                continue;  // paid meanwhile: only the history has it
            // A settled instalment has nothing left to charge: a boleto for it would be paid twice.
            if (Texto(r, "tipo") != QLatin1String("2")) {
                quitados << Texto(r, "documento");
                continue;
            }
            // The client is matched by fantasia against the receipt's cliente column. Without a
            // match only this instalment is skipped, and the loop goes on.
            if (!AbreSql(c, Rede(),
                         QStringLiteral("select nome,fantasia,cgc,cpf,endereco,bairro,cidade,uf,cep,enderecocob,"
                                        "bairrocob,cidadecob,ufcob,cepcob from cliente where fantasia=") +
                             ColocarAspas(Texto(r, "cliente"))) ||
                !c.next()) {
                MostrarMensagem(ApelidoUsuario + ", Cliente [" + Atividade(f, "cliente") +
                                    "] não encontrado no arquivo de clientes !!!",
                                QStringLiteral("Atenção"), QStringLiteral("OK"));
                continue;
            }
            PagadorBoleto p;
            p.nome = Texto(c, "nome"), p.fantasia = Texto(c, "fantasia"), p.cgc = Texto(c, "cgc");
            p.cpf = Texto(c, "cpf"), p.endereco = Texto(c, "endereco"), p.bairro = Texto(c, "bairro");
            p.cidade = Texto(c, "cidade"), p.uf = Texto(c, "uf"), p.cep = Texto(c, "cep");
            p.enderecocob = Texto(c, "enderecocob"), p.bairrocob = Texto(c, "bairrocob");
            p.cidadecob = Texto(c, "cidadecob"), p.ufcob = Texto(c, "ufcob"), p.cepcob = Texto(c, "cepcob");
            // Gives a quoted date or the bare word null, so a missing date is stored as null and
            // not as empty text.
            const auto data = [&r](const char *campo) {
                const QDate d = r.value(QString::fromLatin1(campo)).toDate();
                return d.isValid() ? ColocarAspas(d.toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("null");
            };
            // A failed insert does not end the loop, but falhou keeps the dialog from opening on
            // an incomplete list.
            if (!ExecutaSqlTmp(QStringLiteral("insert into ") + TabelaTempBoleto +
                               " (DATADOCUMENTO,numerodocumento,DATAVENCIMENTO,nf,VALORPREVISTO,documento,cliente,"
                               "clienteconta,COMPLEMENTO) values (" +
                               data("DATADOCUMENTO") + "," + ColocarAspas(Texto(r, "numerodocumento")) + "," +
                               data("DATAVENCIMENTO") + "," + ColocarAspas(Texto(r, "nf")) + "," +
                               ConverterRealSql(r.value(QStringLiteral("VALORPREVISTO")).toDouble()) + "," +
                               ColocarAspas(Texto(r, "documento")) + "," + ColocarAspas(Texto(r, "cliente")) + "," +
                               ColocarAspas(Texto(r, "clienteconta")) + "," + ColocarAspas(ComplementoBoleto(p)) + ")"))
                falhou = true;
            else
                ++relacionados;
        }
        f->RecPag->First();
    }
    // Restored here so the messages and the dialog below do not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!quitados.isEmpty())
        MostrarMensagem(ApelidoUsuario + ", parcelas já quitadas ficam fora dos boletos: [" + quitados.join(QLatin1String(", ")) +
                            "] !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
    // With three instalments, one settled and two inserted, the settled message appears and then
    // the dialog opens. With all three settled, relacionados stays 0 and a second message takes
    // the dialog's place.
    if (falhou)
        MostrarMensagem(ApelidoUsuario + ", não foi possível montar a relação de boletos !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    else if (relacionados == 0 && !quitados.isEmpty())
        MostrarMensagem(ApelidoUsuario + " não foram encontrados registros para gerar boleto !!!", QStringLiteral("Atenção"),
                        QStringLiteral("OK"));
    else
        tela->exec();
    // Reached on each outcome above, whether or not the dialog was shown; the guard is null if the
    // dialog is already gone. The organizer, minimized at the start, is then brought back.
    delete guarda.data();
    f->showMaximized();
    MontaPagamento(f);
    f->DbgPagamento->setFocus();
}

}  // namespace zv
