// Instalment booklets of the account screen: the type and printer panel and the three layouts.
#include "finance/VidaCliente.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/funcoesform.h"
#include "database/consultadataset.h"
#include "database/arquivosbanco.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "finance/ComumFinanceiro.h"
#include "finance/RelatoriosVida.h"
#include "output/escolherimpressora.h"
#include "output/preimprime.h"
#include "output/preimprimefast.h"
#include "platform/boleto/boleto.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace zv {

using namespace financeiro;

namespace {

// The sale a receivable belongs to: its document up to the first "-F"; none without one.
QString NumeroVenda(const QString &documento) {
    // Only the first "-F" counts: "VN123-F2" gives "VN123". BtCarneClick uses the result to
    // prefill CarneVenda, and ImprimirCarneConfiguravel uses it to find the sale's total.
    const qsizetype f = documento.indexOf(QLatin1String("-F"));
    return f < 0 ? QString() : documento.left(f);
}

// The customer's code as a Code 128 bar code picture for the complete booklet's template; no code
// (or a code the symbology refuses) leaves no picture, so no other customer's code is printed.
void GravarCodigoBarrasCliente(const QString &codigo) {
    const QString arquivo = CaminhoSistema(QStringLiteral("bmp/codigocliente.png"));
    // The old picture goes before the new one is tried, so each later way out, including a failed
    // encoding, leaves no file behind.
    QFile::remove(arquivo);
    const QImage imagem = boleto::ImagemCode128(codigo.trimmed());
    if (imagem.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, so a failed encoding writes nothing to disk; the
    // folder is created when it does not exist yet.
    if (imagem.save(&buffer, "PNG") && QDir().mkpath(QFileInfo(arquivo).path())) GravarArquivoAtomico(arquivo, png);
}

}  // namespace

// Prepares the panel that SigaImprimeCarneClick later reads: printers, issue date and sale number,
// all proposed from the current state and open to change before printing.
void TVidaCliente::BtCarneClick() {
    if (!ContaAberta())
        Aviso(", defina Primeiro o [" + RotuloNome() + "]" + " pressionando (Enter) sobre o nome !!!", DbgCliente);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    NomeImpressora->clear();
    NomeImpressora->addItems(ListaImpressorasMaiusculas());
    const int atual = IndiceImpressoraPrograma();
    NomeImpressora->setCurrentIndex(atual);
    // The printer in force is remembered here as text; SigaImprimeCarneClick compares the choice
    // with it to decide whether to switch printers and what to go back to afterwards.
    IndiceImpressoraAnterior = QString::number(atual);
    CarneEmissao->setText(FormatarData(DataServidor.isValid() ? DataServidor : QDate::currentDate()));
    CarneVenda->setText(NumeroVenda(TextoCampo(RecPag, "documento")));
    CbTipoCarne->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits no change signal when the index was already 0,
    // and the printer choice could stay hidden from the last use.
    CbTipoCarneClick();
    QApplication::restoreOverrideCursor();
    PnTipoCarne->adjustSize();
    MostrarPainel(PnTipoCarne, CbTipoCarne, width(), height(), true, QString());
}

// Index 1 is type 2 in SigaImprimeCarneClick, the layout printed by ImprimirCarneConfiguravel,
// which receives no printer; the other types show the printer choice.
void TVidaCliente::CbTipoCarneClick() {
    const bool impressora = CbTipoCarne->currentIndex() != 1;
    LbEscolhaImpressora->setVisible(impressora);
    NomeImpressora->setVisible(impressora);
}

void TVidaCliente::SigaImprimeCarneClick() {
    const QString emissao = CarneEmissao->text().trimmed();
    // The day part tells whether a date was typed: "05/03/2024" gives 5 and runs the search, while
    // an empty mask gives 0 and leaves RecPag on the rows it already had.
    if (emissao.section(QLatin1Char('/'), 0, 0).trimmed().toInt() > 0) {
        ValidarData(emissao, QStringLiteral("Emissão"), CarneEmissao);
        AbreSql(*RecPag, Rede(),
                "select * from recpag where Cliente=" + ColocarAspas(Fantasia()) + " and Tipo=2 " +
                    " and documento like " + ColocarAspas(EscaparLike(CarneVenda->text()) + "%") +
                    " and DataDocumento=" + FormatarDataSql(emissao) + " order by DataVencimento");
    }
    // Checked on both paths, after a search and without one; a query that did not open is refused
    // like an empty result.
    if (!RecPag->Active() || RecPag->IsEmpty()) {
        AnalisaCredito(DbgDebitos);  // the grid keeps the customer's receivables, not the empty choice
        Recusar(", não existem Pagamentos em aberto com data de Emissão [" + emissao + "] para emitir Carnê !!!",
                CarneEmissao, QStringLiteral("Atenção..."));
    }
    PnTipoCarne->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    IndiceImpressora = QString::number(NomeImpressora->currentIndex());
    const bool trocou = IndiceImpressora != IndiceImpressoraAnterior;
    // Shared by the normal end and the catch block, so the printer, the cursor and the grid come
    // back either way. DefinirImpressoraPadrao takes no argument, so IndiceImpressora has to be
    // put back before it is called.
    const auto restaurar = [this, trocou] {
        if (trocou) {
            IndiceImpressora = IndiceImpressoraAnterior;
            DefinirImpressoraPadrao();
        }
        QApplication::restoreOverrideCursor();
        // The grid shows the analysed customer's receivables again.
        AnalisaCredito(DbgDebitos);
    };
    try {
        // Inside the try block, so that a failure while switching the printer is also undone by
        // restaurar.
        if (trocou) DefinirImpressoraPadrao();
        const bool marcados = Variaveis && !Variaveis->CbMarca.isEmpty();
        if (!marcados)
            AbreSql(*RecPag, Rede(),
                    "select * from recpag where (tipo=2 or tipo=8) and Anexado=" + ColocarAspas(QStringLiteral("C")));
        const int tipo = CbTipoCarne->currentIndex() + 1;
        if (tipo == 2) {
            // The company and document come from the first row, while the whole query goes along
            // as text, because ImprimirCarneConfiguravel runs it again on its own.
            RecPag->First();
            ImprimirCarneConfiguravel(TextoCampo(RecPag, "empresa"), TextoCampo(RecPag, "documento"), RecPag->Sql(),
                                      TextoCampo(Cliente, "endereco"), TextoCampo(Cliente, "bairro"));
        } else if (tipo == 3) {
            ImprimirCarneImpressaoCompleta(NomeEmpresaCompleto, IndiceImpressora, IndiceImpressoraAnterior);
        } else if (tipo == 4) {
            RecPag->First();
            // DbFrp is used between the calls with "1" and "0". Both branches below make the
            // closing call, and the catch block makes it for an error in between, so it may come a
            // second time.
            GerenciarDbFrp(QStringLiteral("1"));
            AbreSql(*DbFrp->Zq01, Rede(), RecPag->Sql());
            AbreSql(*DbFrp->Zq02, Rede(), "select * from cliente where fantasia=" + ColocarAspas(TextoCampo(RecPag, "cliente")));
            AbreSql(*DbFrp->Zq03, Rede(),
                    "select logomarca,empresanomecompleto from empresa where descricao=" +
                        ColocarAspas(TextoCampo(RecPag, "empresa")));
            // Both a missing company row and a row with an empty logo lead to the logo of the
            // general configuration.
            if (DbFrp->Zq03->IsEmpty() || DbFrp->Zq03->FieldByName(QStringLiteral("logomarca"))->AsBytes().isEmpty())
                AbreSql(*DbFrp->Zq03, Rede(), QStringLiteral("select logomarca,empresa from configgeral"));
            GravarCodigoBarrasCliente(TextoCampo(DbFrp->Zq02, "codigo"));
            if (DbFrp->Zq01->IsEmpty()) {
                GerenciarDbFrp(QStringLiteral("0"));
                MostrarMensagem(QStringLiteral("Não foi encontrado registro para os dados informados!!!)"),
                                QStringLiteral("Atenção"), QStringLiteral("ERRO"));
            } else {
                QHash<QString, QVariant> valores;
                valores.insert(QStringLiteral("Juros"), EdJuros->text());
                CarregarRelatorioFast(QStringLiteral("vidacarnecompleto-02022017.fr3"), NomeEmpresaCompleto,
                                      QString::number(RecPag->RecordCount()), NomePesquisaCliente->text(), BtCarne,
                                      QString(), QString(), 1, valores);
                GerenciarDbFrp(QStringLiteral("0"));
            }
        }
        // A booklet printed from marked rows takes their booklet marks away; type 1 prints nothing
        // and leaves them.
        if (marcados && tipo != 1) {
            // A refused update leaves through the catch block: rows already unmarked stay so, and
            // the rest keep their mark.
            for (RecPag->First(); !RecPag->Eof(); RecPag->Next())
                if (TextoCampo(RecPag, "anexado") == QLatin1String("C") &&
                    !ExecutaSql("update recpag set anexado=" + ColocarAspas(QString()) +
                                    " where recno=" + ColocarAspas(TextoCampo(RecPag, "recno")),
                                Rede()))
                    Recusar(", não foi possível desmarcar o carnê do documento [" + TextoCampo(RecPag, "documento") +
                                "] !!!",
                            DbgDebitos, QStringLiteral("ERRO"));
        }
    } catch (...) {
        // Runs for the other types too, since the catch block does not know which one failed. The
        // error is thrown on after the clean-up, so the caller still learns of it.
        GerenciarDbFrp(QStringLiteral("0"));
        restaurar();
        throw;
    }
    restaurar();
}

// Both company labels of the booklet get the same name. The last argument of ImprimirQuickRep
// depends on whether the chosen printer is the one that was in force when the panel opened.
void TVidaCliente::ImprimirCarneImpressaoCompleta(const QString &empresa, const QString &indice,
                                                  const QString &anterior) {
    TCarneImpressao carne(RecPag, Cliente);
    carne.QrEmpresa1->texto = empresa;
    carne.QrEmpresa2->texto = empresa;
    ImprimirQuickRep(this, &carne.QuickRep, nullptr, nullptr, nullptr,
                     indice == anterior ? QStringLiteral("V") : QStringLiteral("I"));
}

// Lays the instalments out in the local table impcarne, two per page and each one twice: slots 1
// and 2 hold the first, slots 3 and 4 the second. Five receivables make three pages, the last with
// slots 3 and 4 null.
void TVidaCliente::ImprimirCarneConfiguravel(const QString &empresa, const QString &documento,
                                             const QString &consulta, const QString &endereco,
                                             const QString &bairro) {
    TEstoqueMovimentoCarne carne;
    const QString venda = NumeroVenda(documento);
    QString total;
    // Only documents starting with VN or OS are looked up in the sales table; for others, or when
    // no sale is found, total stays empty and the coupons get null instead of 0.
    if (documento.startsWith(QLatin1String("VN")) || documento.startsWith(QLatin1String("OS"))) {
        QSqlQuery q;
        AbreSql(q, Rede(),
                "select total from venda where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(venda));
        if (q.next()) total = q.value(0).toString();
    }
    ConexaoBanco *local = ConexaoPorTipo(QStringLiteral("local"));
    // The select that feeds the report has no filter, so rows of an earlier booklet would be
    // printed again if they were still here.
    LimpaTabelaTemp(QStringLiteral("impcarne"), QStringLiteral("local"));
    const QString linhaEndereco = endereco + " " + bairro;
    QSqlQuery linhas;
    AbreSql(linhas, Rede(), consulta);
    // Builds the column assignments of slot n from the row linhas stands on now: cupom(1) writes
    // Cli1, end1 and so on. Both copies must therefore be built before linhas.next() moves on.
    const auto cupom = [&](int n) {
        const QString c = QString::number(n);
        return "Cli" + c + "=" + ColocarAspas(linhas.value(QStringLiteral("cliente")).toString()) + ",end" + c + "=" +
               ColocarAspas(linhaEndereco) + ",emi" + c + "=" + DataSql(linhas.value(QStringLiteral("datadocumento")).toDate()) +
               ",ven" + c + "=" + DataSql(linhas.value(QStringLiteral("datavencimento")).toDate()) + ",doc" + c + "=" +
               ColocarAspas(linhas.value(QStringLiteral("documento")).toString()) + ",val" + c + "=" +
               ConverterRealSql(linhas.value(QStringLiteral("valorprevisto")).toDouble()) + ",tot" + c + "=" +
               (total.isEmpty() ? QStringLiteral("null") : ConverterRealSql(total.toDouble()));
    };
    int pagina = 0;
    bool resta = linhas.next();
    while (resta) {
        QString campos = "recno=" + QString::number(++pagina) + "," + cupom(1) + "," + cupom(2);
        resta = linhas.next();
        if (resta) {
            campos += "," + cupom(3) + "," + cupom(4);
            resta = linhas.next();
        } else {  // the last page's second instalment stays blank
            for (const char *c : {"Cli", "end", "emi", "ven", "doc", "val", "tot"})
                for (const char *n : {"3", "4"}) campos += "," + QLatin1String(c) + QLatin1String(n) + "=null";
        }
        if (!ExecutaSql("insert into impcarne set " + campos, local))
            Recusar(QStringLiteral(", não foi possível gravar o carnê !!!"), DbgDebitos, QStringLiteral("ERRO"));
    }
    AbreSql(*carne.ImpCarne, local, QStringLiteral("select * from impcarne"));
    carne.VendaNotaPreview();
    // The dataset stays open until the preview returns, as the report reads its pages from it.
    carne.ImpCarne->Close();
}

}  // namespace zv
