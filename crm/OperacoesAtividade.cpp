/*
 * Carries out the organizer's work on activities: create, save, delete and add a follow-up.
 * InstalarOperacoesAtividade registers the handlers by name, and the form passed to them holds the
 * shared state: the selected tree row, the AtendCli record, the edited fields and the Arquivo flag
 * that selects the table written to. Saving, deleting and following up first check that an
 * activity is present, and afterwards refresh through TreeAtividadeChange so the screen does not
 * keep the old record. Saving an open activity that has a client return date also archives it.
 */
#include "crm/OperacoesAtividade.h"
#include "platform/sql/entradatipada.h"

#include "core/avisos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "crm/AcompanhamentoAtividade.h"
#include "crm/AnexoAtividade.h"
#include "crm/GravacaoAtividade.h"
#include "crm/ImpressaoAtividade.h"
#include "crm/InclusaoAtividade.h"
#include "crm/PagamentoAtividade.h"
#include "crm/QaGestaoAtividade.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"

#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

namespace zv {

namespace {


// Null and the zero date are both an empty date.
bool DataVazia(const QVariant &v) { return v.isNull() || !v.toDateTime().isValid(); }


// A column as it will be saved: typed into the screen and accepted, else stored.
QString CampoAtividade(TParlivoOrganizerGestaoAtividade *f, const char *nome) { return f->ValorAtividade(QString::fromLatin1(nome)); }

// A date-time column as an SQL value: the typed or stored value, or null when it is empty.
QString DataHoraSql(TParlivoOrganizerGestaoAtividade *f, const char *nome) {
    // An edited column is judged by its text alone: text that does not convert to a valid date
    // gives null, even when the record still holds a date.
    if (f->CampoFoiEditado(QString::fromLatin1(nome))) {
        const QDateTime d = ConverterTextoDataHora(CampoAtividade(f, nome));
        return d.isValid() ? ColocarAspas(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QStringLiteral("null");
    }
    sql::Field *c = f->AtendCli->FindField(QString::fromLatin1(nome));
    // The word null goes out without quotes, so it can stand directly after an equals sign, and
    // SalvarAtividade compares with it to find an empty return date.
    if (!c || DataVazia(c->Value())) return QStringLiteral("null");
    return ColocarAspas(c->AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

}  // namespace

// The SUPERVISOR type is compared exactly, without upper-casing. An empty user name matches
// nobody; otherwise it would equal an empty creator or responsible.
bool PodeRetornarAtividade(const QString &criador, const QString &responsavel, const QString &usuario,
                           const QString &tipoUsuario) {
    if (tipoUsuario == QLatin1String("SUPERVISOR")) return true;
    const QString eu = ConverterMaiusculas(usuario);
    return !eu.isEmpty() && (ConverterMaiusculas(criador) == eu || ConverterMaiusculas(responsavel) == eu);
}

void IncluirAtividade(TParlivoOrganizerGestaoAtividade *form) {
    if (form->Arquivo) return;  // the archive takes no new activity
    TFrmInclusaoAtividade painel(form->NomesUsuarios, form->Setores, form);
    if (painel.exec() != QDialog::Accepted) {
        form->TreeAtividade->setFocus();
        return;
    }
    // The tree is rebuilt only after the panel was accepted; cancelling returns above and leaves
    // the rows as they are.
    form->MontaTree();
    form->TreeAtividade->setFocus();
}

// The order matters: entries are checked, the row is updated, and only then is archiving tried,
// because ArquivarAtividade receives just the number and the values must be in the table by then.
// The refresh comes last, since the return date is still read from the edited fields after the
// update. A failed update stops before any of this.
void SalvarAtividade(TParlivoOrganizerGestaoAtividade *form) {
    if (!form->TemAtividade()) return;
    if (!sql::ConferirEntradas(form)) return;
    const QString numero = CampoAtividade(form, "numero");
    MostrarAlerta(QStringLiteral("Gravando Registro"), 0);
    const QStringList textos{"cliente", "contato", "sistema", "versao", "assunto", "setor", "privado",
                             "prioridade", "responsavel", "empresa", "objeto", "resumoproblema", "perfil"};
    QStringList sets;
    for (const QString &c : textos) sets << c + "=" + ColocarAspas(CampoAtividade(form, c.toLatin1().constData()));
    // The description and the solution keep every character typed: the literal escapes what it must.
    for (const char *c : {"solucao", "problema"})
        sets << QString::fromLatin1(c) + "=" + ColocarAspas(Aparar(CampoAtividade(form, c)));
    // A typed total is parsed from its text; a stored one is read as a number and skips that
    // conversion.
    const double total = form->CampoFoiEditado(QStringLiteral("total"))
                             ? ConverterTextoReal(CampoAtividade(form, "total"))
                             : form->AtendCli->FieldByName(QStringLiteral("total"))->AsFloat();
    sets << "total=" + ColocarAspas(ConverterRealSql(total));
    for (const char *c : {"fim", "previsaoconclusao", "retornocliente", "prazoconclusao"})
        sets << QString::fromLatin1(c) + "=" + DataHoraSql(form, c);
    const bool gravou = ExecutaSql(QStringLiteral("update ") + TabelaAtividadeView(form->Arquivo) + " set " +
                                       sets.join(QLatin1Char(',')) + " where numero=" + ColocarAspas(numero),
                                   nullptr);
    if (!gravou) {
        MostrarAlerta(QString(), 0);
        MostrarMensagem(ApelidoUsuario + ", não foi possível gravar a atividade [" + numero + "] !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return;
    }
    if (!form->Arquivo) {
        // The return date decides, typed or stored: with one the activity goes to the archive,
        // without one it stays open and its row is refreshed.
        if (DataHoraSql(form, "retornocliente") != QLatin1String("null")) {
            MostrarAlerta(QStringLiteral("Arquivando em Concluídos"), 0);
            const ResultadoArquivo r = ArquivarAtividade(numero);
            MostrarAlerta(QString(), 0);
            if (r == ResultadoArquivo::Falhou)
                MostrarMensagem(ApelidoUsuario + ", não foi possível arquivar a atividade [" + numero +
                                    "], ela continua em aberto !!!",
                                QStringLiteral("Atenção"), QStringLiteral("ERRO"));
            if (r == ResultadoArquivo::Arquivada) {
                // Deleting the item takes the row out of the tree. currentItem is then asked
                // again, because it now gives another row, or null when the tree is empty.
                delete form->TreeAtividade->currentItem();
                form->TreeAtividadeChange(form->TreeAtividade->currentItem());
            }
            form->TreeAtividade->setFocus();
            return;
        }
        GravarCriacaoSemAndamento(numero, CampoAtividade(form, "atendente"));
        form->TreeAtividadeChange(form->TreeAtividade->currentItem());
    }
    MostrarAlerta(QString(), 0);
    form->TreeAtividade->setFocus();
}

void ExcluirAtividade(TParlivoOrganizerGestaoAtividade *form) {
    QTreeWidgetItem *linha = form->TreeAtividade->currentItem();
    const QString texto = linha ? linha->text(0) : QString();
    // A loaded activity is not enough: the current row's own text must contain AT- or XQ-. With no
    // current row the text is empty and the same message appears.
    if (!form->TemAtividade() || !(texto.contains(QLatin1String("AT-")) || texto.contains(QLatin1String("XQ-")))) {
        MostrarMensagem(ApelidoUsuario + ", Você precisar focar primeiro a Atividade que quer Excluir !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, form->TreeAtividade);
        return;
    }
    const QString numero = CampoAtividade(form, "numero");
    // One follow-up is enough to refuse: they are tied to the activity by its number and would be
    // left behind without it.
    if (ContarAndamentos(form->TabelaAndamento, numero) > 0) {
        MostrarMensagem(ApelidoUsuario +
                            ", Não é possível excluir atendimento enquanto houver andamento associado. Verifique !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, form->DbgAcompanhamento);
        return;
    }
    if (MostrarMensagem(ApelidoUsuario + ", Deseja Excluir [" + numero + "] [" + CampoAtividade(form, "cliente") + "] ?",
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM"))
        return;
    // By number as well as recno: a row another station archived meanwhile is not hit.
    if (!ExecutaSql(QStringLiteral("delete from ") + TabelaAtividadeView(form->Arquivo) +
                        " where recno=" + ColocarAspas(CampoAtividade(form, "recno")) + " and numero=" + ColocarAspas(numero),
                    nullptr)) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível excluir a atividade [" + numero + "] !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return;
    }
    // The row leaves the tree only after the delete statement succeeded, so a failure does not
    // hide an activity that still exists.
    delete linha;
    form->TreeAtividadeChange(form->TreeAtividade->currentItem());
}

// A forward asked for by someone who is neither creator nor responsible is not refused:
// comResponsavel becomes false and the same panel opens as a plain entry. Names are compared in
// upper case, so Ana and ANA match.
void NovoAndamento(TParlivoOrganizerGestaoAtividade *form, bool encaminhar) {
    if (!form->TemAtividade()) return;
    const QString eu = ConverterMaiusculas(ApelidoUsuario);
    // Only the creator or the responsible hands the activity over; anyone else makes an entry.
    const bool comResponsavel = encaminhar && (ConverterMaiusculas(CampoAtividade(form, "responsavel")) == eu ||
                                               ConverterMaiusculas(CampoAtividade(form, "atendente")) == eu);
    TFrmNovoAndamento painel(form->NomesUsuarios, form->Setores, comResponsavel, form);
    painel.Numero = CampoAtividade(form, "numero");
    painel.ResponsavelAtual = CampoAtividade(form, "responsavel");
    // Read from the stored record, so an end date typed but not yet saved does not count as
    // concluded.
    painel.AtividadeConcluida = !DataVazia(form->AtendCli->FieldByName(QStringLiteral("fim"))->Value());
    painel.Arquivo = form->Arquivo;
    if (painel.exec() == QDialog::Accepted) form->TreeAtividadeChange(form->TreeAtividade->currentItem());
    form->TreeAtividade->setFocus();
}

// Two names share NovoAndamento and need a lambda to fix its second argument; the other handlers
// already take just the form.
void InstalarOperacoesAtividade() {
    OperacoesOrganizer().insert(QStringLiteral("BtNovoAcompanhamentoClick"),
                                [](TParlivoOrganizerGestaoAtividade *f) { NovoAndamento(f, false); });
    OperacoesOrganizer().insert(QStringLiteral("BtEncaminharClick"),
                                [](TParlivoOrganizerGestaoAtividade *f) { NovoAndamento(f, true); });
    OperacoesOrganizer().insert(QStringLiteral("IncluirClick"), IncluirAtividade);
    OperacoesOrganizer().insert(QStringLiteral("BtSalvarClick"), SalvarAtividade);
    OperacoesOrganizer().insert(QStringLiteral("ExcluirClick"), ExcluirAtividade);
    // This name deletes the selected follow-up, while ExcluirClick above deletes the whole
    // activity; swapping them would remove the wrong record.
    OperacoesOrganizer().insert(QStringLiteral("BtExcluirClick"), ExcluirAndamentoSelecionado);
    OperacoesOrganizer().insert(QStringLiteral("BtCapturarClick"), BtCapturarClick);
    OperacoesOrganizer().insert(QStringLiteral("BtPagamentoClick"), BtPagamentoClick);
    OperacoesOrganizer().insert(QStringLiteral("BtBoletoClick"), BtBoletoClick);
    OperacoesOrganizer().insert(QStringLiteral("BtPreviewClick"), BtPreviewClick);
    OperacoesOrganizer().insert(QStringLiteral("BtAtendAnexoEnviarClick"), BtAtendAnexoEnviarClick);
    OperacoesOrganizer().insert(QStringLiteral("BtAtendAnexoTrazerClick"), BtAtendAnexoTrazerClick);
    OperacoesOrganizer().insert(QStringLiteral("BtAtendAnexoExcluirClick"), BtAtendAnexoExcluirClick);
}

}  // namespace zv
