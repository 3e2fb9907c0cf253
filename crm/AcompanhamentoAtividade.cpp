/*
 * Runs the work on an activity's progress rows: colouring, comments, alerts, deletion, conclusion,
 * return to the client, archiving and change of responsible. The rules near the top take what they
 * need as arguments, the current time included, and the handlers further down join them to the
 * database and the organizer form. A handler reads the current row of Andamento and the activity
 * in AtendCli, fills a panel's members before exec, and reloads afterwards so the grid shows what
 * was written. On conclusion, the solution and the dates gather in Editados and go out through
 * SalvarAtividade, while changes to a row are written at once. Times come from the server's clock,
 * which has to be read just before it is used.
 */
#include "crm/AcompanhamentoAtividade.h"

#include "core/avisos.h"
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "crm/FiltroAtividade.h"
#include "crm/GravacaoAtividade.h"
#include "crm/InclusaoAtividade.h"
#include "crm/OperacoesAtividade.h"
#include "crm/QaGestaoAtividade.h"
#include "database/consultadataset.h"
#include "database/transacao.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

const QColor Branco(Qt::white), Preto(Qt::black), Vermelho(Qt::red), Amarelo(Qt::yellow);
const QColor Verde(0, 128, 0), Marrom(128, 0, 0), Marinho(0, 0, 128), Laranja(255, 128, 0);


// A null and a value Qt cannot turn into a valid date both count as empty, so callers need only
// this one test.
bool DataVazia(const QVariant &v) { return v.isNull() || !v.toDateTime().isValid(); }

// Gives a date as quoted text in the year-first, 24-hour form that MySQL reads. An invalid date
// formats to empty text, so callers pass valid ones.
QString Sql(const QDateTime &d) { return ColocarAspas(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))); }

// Only the two progress tables are ever written here.
QString TabelaAndamentoSegura(const QString &tabela) {
    // The name goes into statements unquoted, so it is mapped to one of two literals instead of
    // being copied. Case is ignored, "ANDAMHS" giving "andamhs"; any other name, the empty one
    // included, falls to "andamat".
    return tabela.compare(QLatin1String("andamhs"), Qt::CaseInsensitive) == 0 ? QStringLiteral("andamhs")
                                                                               : QStringLiteral("andamat");
}

// The precondition for Linha to mean something: the row set is open and has a current row. Active
// is tested first, so IsEmpty is asked only of an open set.
bool TemAndamento(TParlivoOrganizerGestaoAtividade *f) {
    return f->Andamento->Active() && !f->Andamento->IsEmpty();
}

// Text of a column of the loaded activity. A blob goes through TextoValorSql instead of AsString,
// and a column the query did not bring gives empty text, which Eu then takes as nobody.
QString Atividade(TParlivoOrganizerGestaoAtividade *f, const char *campo) {
    sql::Field *c = f->AtendCli->FindField(QString::fromLatin1(campo));
    if (!c) return {};
    return c->DataType() == sql::FieldType::Blob ? TextoValorSql(c->Value()) : c->AsString();
}
// Raw value of a column of the selected progress row. A missing column gives a null variant, which
// DataVazia counts as an empty date.
QVariant Linha(TParlivoOrganizerGestaoAtividade *f, const char *campo) {
    sql::Field *c = f->Andamento->FindField(QString::fromLatin1(campo));
    return c ? c->Value() : QVariant();
}
// Turns each kind of empty date into the same invalid QDateTime. Two empty dates therefore compare
// equal, so a comparison that needs real dates must test isValid as well.
QDateTime DataHora(const QVariant &v) { return DataVazia(v) ? QDateTime() : v.toDateTime(); }

// Compares without regard to case. The empty name is ruled out first: otherwise a blank column
// would match a blank ApelidoUsuario and give the rights of creator or responsible.
bool Eu(const QString &nome) { return !nome.isEmpty() && ConverterMaiusculas(nome) == ConverterMaiusculas(ApelidoUsuario); }

// The reload may leave another row current, so the row is found again by its recno, which the
// caller must have taken before the reload.
void Recarregar(TParlivoOrganizerGestaoAtividade *f, qint64 recno) {
    f->MontaAndamento();
    f->Andamento->Locate(QStringLiteral("recno"), recno);
}

}  // namespace

// ---------------------------------------------------------------- rules

CoresCelula CorCelulaAndamento(const SituacaoCelula &s) {
    // Starts from black on white and lets later rules replace earlier ones, so the order of the
    // lines is the priority. Moving a line changes the colours of rows to which two rules apply.
    CoresCelula c{Branco, Preto};
    if (!s.lido) c.texto = Vermelho;
    if (s.fim) c.texto = Verde;
    if (s.selecionada) c = {Amarelo, Preto};
    if (s.minha && !s.lido) c = {Amarelo, Preto};
    // Other columns stop here. An unread row already finished shows green text, because the
    // finished rule comes after the unread one; selecting it gives black on yellow.
    if (!s.colunaResponsavel) return c;
    // Tested before the responsible: a person who is both creator and responsible shows the
    // creator's figure once the row is finished, and the responsible's figure while it is open.
    if (s.criador && s.fim) return {s.selecionada ? Amarelo : Branco, Preto, FiguraCelula::Criador};
    if (s.responsavel)
        return {s.selecionada ? Amarelo : Marrom, s.selecionada ? Preto : Branco, FiguraCelula::Responsavel};
    // Reached only by a creator who is not the responsible and whose row is still open.
    if (s.criador) return {s.selecionada ? Amarelo : Branco, Preto, FiguraCelula::Criador};
    // Any other participant: the later rule wins.
    if (!s.lido) c = {Marrom, Branco};
    // Example for another person's row, unselected and without filter: unread is white on brown,
    // read but open ends in orange, read and finished stays green.
    if (s.fim) c = {Verde, Branco};
    if (s.minha && !s.lido) c = {Amarelo, Preto};
    if (s.minha && s.lido) c = {Marinho, Branco};
    if (s.lido && !s.fim) c = {Laranja, Branco};
    // Comes after the orange rule on purpose of order: the user's own row that is read and open
    // turns orange one line above and navy here.
    if (s.filtro || s.minha) c = {Marinho, Branco};
    // The selection is last, so the selected cell is yellow whatever the state of the row.
    if (s.selecionada) c = {Amarelo, Preto};
    return c;
}

// Recognises the row written together with the activity: it belongs to the creator and its four
// dates are the same instant. With all four at 10:00:00 it is the creation row; with an end at
// 10:05:00 it is an ordinary one. DbgAcompanhamentoDblClick refuses to change such a row.
bool EhLinhaCriacao(const QString &atendente, const QString &criador, const QVariant &inicio, const QVariant &lido,
                    const QVariant &ciente, const QVariant &fim) {
    if (ConverterMaiusculas(atendente) != ConverterMaiusculas(criador)) return false;
    const QDateTime i = DataHora(inicio);
    // The validity test is needed because invalid dates compare equal: without it, a creator's row
    // with four empty dates would pass as the creation row.
    return i.isValid() && DataHora(lido) == i && DataHora(ciente) == i && DataHora(fim) == i;
}

// The delete right is enough by itself, even on a finished row. Without it the user must be the
// activity's creator or responsible and the row must still be open.
bool PodeExcluirAndamento(bool direitoExcluir, const QString &usuario, const QString &criador,
                          const QString &responsavel, bool fimLinha) {
    if (direitoExcluir) return true;
    const QString eu = ConverterMaiusculas(usuario);
    // An empty user is refused before the comparisons, since it would equal an empty creator or
    // responsible.
    return !eu.isEmpty() && !fimLinha && (ConverterMaiusculas(responsavel) == eu || ConverterMaiusculas(criador) == eu);
}

// Time spent on a row: up to its end or, while it is open, up to agora. A row without a start
// gives empty text.
QString TempoAndamento(const QDateTime &inicio, const QDateTime &fim, const QDateTime &agora) {
    if (!inicio.isValid()) return {};
    const QDateTime ate = fim.isValid() ? fim : agora;
    // A start later than the end or than agora would give a negative time; it is held at zero.
    return FormatarDuracao(qMax<qint64>(0, ConverterEmSegundos(ate) - ConverterEmSegundos(inicio)));
}

// Despite the name, the result is plain text with line feeds, and ScrollAndamento shows it with
// setPlainText. Markup in either argument is not interpreted.
QString TextoAndamentoRich(const QString &descricao, const QString &andamento) {
    return QStringLiteral("  Descrição da Atividade  \n") + descricao + QStringLiteral("\n") +
           QString(36, QLatin1Char('-')) + QStringLiteral("\n") + andamento;
}

// Chooses the date the alert panel opens with; the second member of the result says that the
// deadline could not be used.
PropostaAlerta ProporAlerta(const QDateTime &prazo, const QDateTime &agora) {
    QDateTime data = prazo;
    // A deadline at midnight is shown at 00:01.
    if (data.isValid() && data.time() == QTime(0, 0)) data.setTime(QTime(0, 1));
    // A missing deadline is treated like an expired one. At 08:00 on the 10th, a deadline of
    // midnight that same day becomes 00:01, is already past, and the proposal is 08:00 on the
    // 13th, marked expired. A deadline of 14:00 on the 12th is proposed as it stands.
    if (!data.isValid() || data < agora) return {agora.addDays(3), true};
    return {data, false};
}

// Returns the reason for refusing the alert, or empty text when it is accepted. The reasons begin
// with a space because the caller puts the user's name before them.
QString RecusaAlerta(const QString &alertaTexto, const QDateTime &agora, const QDateTime &prazoLinha,
                     const QDateTime &prazoAtividade) {
    const QDateTime alerta = ConverterTextoDataHora(alertaTexto);
    if (!alerta.isValid()) return QStringLiteral(" data hora do alerta não pode ficar em branco !!!");
    if (alerta < agora)
        return QStringLiteral(" data hora do alerta do andamento não pode ser menor que a data hora atual !!!");
    // The row's own deadline decides whenever it has one, and the activity's is looked at only
    // when it has none. A deadline already past sets no limit, since an alert may not lie before
    // the present and could never meet it.
    if (prazoLinha.isValid()) {
        if (prazoLinha >= agora && alerta > prazoLinha)
            return QStringLiteral(" data hora do alerta do andamento não pode ser maior que o prazo do andamento !!!");
    } else if (prazoAtividade.isValid() && prazoAtividade >= agora && alerta > prazoAtividade) {
        return QStringLiteral(" data hora do alerta não pode ser maior que o prazo para solução da atividade !!!");
    }
    return {};
}

// Expects an alert already accepted by RecusaAlerta. The alert column is overwritten each time,
// while ciente is filled only when it is null or a date before 1900, which also covers MySQL's
// zero date.
bool GravarAlerta(const QString &tabelaAndamento, qint64 recno, const QDateTime &alerta) {
    // The clock is read before the statement is put together, because the acknowledgement date in
    // it is the server's time.
    LeDataServidor(nullptr);
    const QString tabela = TabelaAndamentoSegura(tabelaAndamento);
    // The first alert also acknowledges the row; a row already acknowledged keeps its date.
    return ExecutaSql(QStringLiteral("update ") + tabela + " set alerta=" + Sql(alerta) +
                          ",ciente=if(ciente is null or ciente<'1900-01-01'," +
                          FormatarDataHoraSql(DataHoraServidorTexto) + ",ciente) where recno=" +
                          QString::number(recno),
                      nullptr);
}

// Removes one row by its recno from the table the organizer is showing. The recno alone does not
// say which of the two tables is meant, so the caller passes both.
bool ExcluirAndamento(const QString &tabelaAndamento, qint64 recno) {
    return ExecutaSql(QStringLiteral("delete from ") + TabelaAndamentoSegura(tabelaAndamento) +
                          " where recno=" + QString::number(recno),
                      nullptr);
}

// Clears only the conclusion date, and only in atendcli. Archived activities live in concluid, so
// DbFimApagado turns them away before calling this.
bool ReabrirAtividade(qint64 recno) {
    return ExecutaSql(QStringLiteral("update atendcli set fim=null where recno=") + QString::number(recno), nullptr);
}

// ---------------------------------------------------------------- comment panel

TFrmComentarioAndamento::TFrmComentarioAndamento(bool complemento, bool novoPrazo, const QString &participante,
                                                 QWidget *parent)
    : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("PnAndamento"));
    // One panel serves two jobs, and the title is what tells them apart later: SigaAndamentoClick
    // looks for "Comentários" in it. Changing either title means changing that test too.
    const QString titulo =
        complemento ? QStringLiteral("Complemento Atividade") : QStringLiteral("Comentários para ") + participante;
    setWindowTitle(titulo);
    auto *raiz = new QVBoxLayout(this);
    LbTitulo = new QLabel(titulo);
    LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
    raiz->addWidget(LbTitulo);
    DadosAndamento = new QPlainTextEdit;
    DadosAndamento->setObjectName(QStringLiteral("DadosAndamento"));
    raiz->addWidget(DadosAndamento, 1);
    PnPrazoComentario = new QWidget;
    PnPrazoComentario->setObjectName(QStringLiteral("PnPrazoComentario"));
    auto *prazo = new QFormLayout(PnPrazoComentario);
    prazo->setContentsMargins(0, 0, 0, 0);
    EdNovoPrazo = new QLineEdit;
    EdNovoPrazo->setObjectName(QStringLiteral("EdNovoPrazo"));
    // SigaAndamentoClick takes the day from the first two characters, so the mask must keep the
    // day first.
    EdNovoPrazo->setInputMask(QStringLiteral("99/99/9999 99:99"));
    prazo->addRow(QStringLiteral("Novo Prazo"), ComCalendario(EdNovoPrazo, ImNovoPrazo, QStringLiteral("NovoPrazo")));
    raiz->addWidget(PnPrazoComentario);
    // This sets the explicit hidden flag that SigaAndamentoClick reads back to know whether a new
    // deadline was on offer.
    PnPrazoComentario->setVisible(novoPrazo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    SigaAndamento = new QPushButton(QStringLiteral("Siga"));
    SaidaAndamento = new QPushButton(QStringLiteral("Esc"));
    botoes->addWidget(SigaAndamento);
    botoes->addWidget(SaidaAndamento);
    raiz->addLayout(botoes);
    connect(SaidaAndamento, &QPushButton::clicked, this, [this] { reject(); });
    // The panel is accepted only when the save reports success; the openers reload their data only
    // on Accepted.
    connect(SigaAndamento, &QPushButton::clicked, this, [this] {
        if (SigaAndamentoClick()) accept();
    });
    resize(520, 300);
    DadosAndamento->setFocus();
}

// Saves the text as a complement or as a comment, according to the title. A complement is
// addressed by Numero and a comment by Recno, so the opener must fill the matching member, and
// Arquivo, before exec.
bool TFrmComentarioAndamento::SigaAndamentoClick() {
    const QString texto = DadosAndamento->toPlainText();
    // Hidden before the write, so that the notice and a possible error message do not appear
    // behind or beside the panel.
    hide();
    if (!LbTitulo->text().contains(QStringLiteral("Comentários"))) {
        MostrarAlerta(QStringLiteral("Gravando Registro"), 0);
        const bool ok = GravarComplemento(Numero, texto, Arquivo);
        MostrarAlerta(QString(), 0);
        if (!ok)
            MostrarMensagem(ApelidoUsuario + ", não foi possível gravar o complemento da atividade [" + Numero + "] !!!",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return ok;
    }
    // A new deadline only when the line is shown and its day is a number above zero.
    const QString prazo = EdNovoPrazo->text();
    // The panel is hidden by now, so isVisible would be false for its children in every case;
    // isHidden still tells whether the line itself was turned off. "15/08/2025 10:00" gives day 15
    // and is used, while an unfilled mask gives 0 and an empty deadline is passed.
    const bool comPrazo = !PnPrazoComentario->isHidden() && prazo.left(2).trimmed().toInt() > 0;
    GravarComentario(Recno, texto, comPrazo ? prazo : QString(), Arquivo);
    return true;
}

// ---------------------------------------------------------------- alert panel

TFrmPrimeiroLembrete::TFrmPrimeiroLembrete(const QString &titulo, QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("PnPrimeiroLembrete"));
    setWindowTitle(titulo);
    auto *raiz = new QVBoxLayout(this);
    LbTitulo = new QLabel(titulo);
    raiz->addWidget(LbTitulo);
    auto *linha = new QHBoxLayout;
    AlertaData = new QLineEdit;
    AlertaData->setObjectName(QStringLiteral("AlertaData"));
    AlertaData->setInputMask(QStringLiteral("99/99/9999 99:99"));
    LbAlerta = new QLabel(QStringLiteral("Prazo"));
    LbAlerta->setObjectName(QStringLiteral("LbAlerta"));
    linha->addWidget(ComCalendario(AlertaData, ImAlerta, QStringLiteral("Alerta")));
    linha->addWidget(LbAlerta);
    raiz->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    SigaPrevisaoAlerta = new QPushButton(QStringLiteral("&Siga"));
    SaidaPrevisaoAlerta = new QPushButton(QStringLiteral("Esc"));
    botoes->addWidget(SigaPrevisaoAlerta);
    botoes->addWidget(SaidaPrevisaoAlerta);
    raiz->addLayout(botoes);
    connect(SaidaPrevisaoAlerta, &QPushButton::clicked, this, [this] {
        SigaPrevisaoAlerta->setEnabled(false);
        reject();
    });
    // A refused date or a failed write returns false and leaves the panel open for another try.
    connect(SigaPrevisaoAlerta, &QPushButton::clicked, this, [this] {
        if (SigaPrevisaoAlertaClick()) accept();
    });
    AlertaData->setFocus();
}

// Prepares the panel and must run before exec, as the constructor leaves the date empty. The
// caption turns red when ProporAlerta could not use the deadline, which includes the case of no
// deadline at all.
void TFrmPrimeiroLembrete::Propor(const QDateTime &prazo) {
    LeDataServidor(nullptr);
    const PropostaAlerta p = ProporAlerta(prazo, DataHoraServidor);
    if (p.vencido) {
        LbAlerta->setText(QStringLiteral("Prazo Vencido"));
        LbAlerta->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    } else {
        LbAlerta->setText(QStringLiteral("Prazo"));
        LbAlerta->setStyleSheet(QStringLiteral("color: rgb(0,64,0)"));
    }
    // The format has to fit the field's input mask, two digits for day and month and four for the
    // year. Seconds are dropped.
    AlertaData->setText(p.data.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

// Checks the typed date and writes it. PrazoLinha, PrazoAtividade, TabelaAndamento and Recno must
// have been set by the opener.
bool TFrmPrimeiroLembrete::SigaPrevisaoAlertaClick() {
    // The clock is read again because the panel may have stood open since Propor: a date that was
    // ahead then may be past now.
    LeDataServidor(nullptr);
    const QString recusa = RecusaAlerta(AlertaData->text(), DataHoraServidor, PrazoLinha, PrazoAtividade);
    if (!recusa.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"));
        AlertaData->setFocus();
        return false;
    }
    // The text is converted a second time only after RecusaAlerta has found it to be a valid date,
    // so GravarAlerta does not receive an empty one.
    if (!GravarAlerta(TabelaAndamento, Recno, ConverterTextoDataHora(AlertaData->text()))) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível gravar o alerta !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- organizer handlers

namespace {

// Opens the comment panel for the selected row. The column decides only who is offered a new
// deadline: on "prazo" it is the activity's creator, on any other column or an empty name the
// responsible.
void AbrirComentario(TParlivoOrganizerGestaoAtividade *f, const QString &coluna) {
    if (!TemAndamento(f)) return;
    // "Novo Prazo" on the deadline column is the creator's, elsewhere the responsible's.
    const bool prazo = coluna.compare(QLatin1String("prazo"), Qt::CaseInsensitive) == 0
                           ? Eu(Atividade(f, "atendente"))
                           : Eu(Atividade(f, "responsavel"));
    TFrmComentarioAndamento painel(false, prazo, Linha(f, "atendente").toString(), f);
    painel.Numero = Atividade(f, "numero");
    painel.Recno = Linha(f, "recno").toLongLong();
    painel.Arquivo = f->Arquivo;
    // The recno kept in the panel is used to find the row again, since the reload replaces the
    // rows. After a cancel nothing is reloaded.
    if (painel.exec() == QDialog::Accepted) Recarregar(f, painel.Recno);
    f->DbgAcompanhamento->setFocus();
}

// The prazo argument only feeds the proposed date. The limits for the typed date are the row's and
// the activity's deadlines, passed apart so that RecusaAlerta can tell which one applies.
void AbrirAlerta(TParlivoOrganizerGestaoAtividade *f, const QString &titulo, const QDateTime &prazo) {
    TFrmPrimeiroLembrete painel(titulo, f);
    painel.TabelaAndamento = f->TabelaAndamento;
    painel.Recno = Linha(f, "recno").toLongLong();
    painel.PrazoLinha = DataHora(Linha(f, "prazo"));
    painel.PrazoAtividade = DataHora(f->AtendCli->FieldByName(QStringLiteral("prazoconclusao"))->Value());
    // Comes after the members are filled and before exec, so the panel opens with its date and
    // caption in place.
    painel.Propor(prazo);
    if (painel.exec() == QDialog::Accepted) Recarregar(f, painel.Recno);
    f->DbgAcompanhamento->setFocus();
}

}  // namespace

// Sends a double click to the action of its column: comment for "atendente" and "prazo", alert for
// "alerta" and "ciente", conclusion for "fim". A column not named here does nothing.
void DbgAcompanhamentoDblClick(TParlivoOrganizerGestaoAtividade *f, const QString &coluna) {
    if (!f->TemAtividade() || !TemAndamento(f)) return;
    // The alert is proposed from the row's own deadline or, when it has none, from the activity's.
    const QDateTime prazoLinha = DataHora(Linha(f, "prazo"));
    const QDateTime prazo =
        prazoLinha.isValid() ? prazoLinha : DataHora(f->AtendCli->FieldByName(QStringLiteral("prazoconclusao"))->Value());
    const QString participante = Linha(f, "atendente").toString();
    // Checked before the column is looked at, so the creation row is closed to each of the actions
    // below.
    if (EhLinhaCriacao(participante, Atividade(f, "atendente"), Linha(f, "inicio"), Linha(f, "lido"),
                       Linha(f, "ciente"), Linha(f, "fim"))) {
        MostrarMensagem(ApelidoUsuario + " não é possível alterar um lançamento original da criação da Atividade !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        f->DbgAcompanhamento->setFocus();
        return;
    }
    // Lowered once, so the comparisons below do not depend on how the query spells its columns.
    const QString c = coluna.toLower();
    if (c == QLatin1String("atendente") || c == QLatin1String("prazo")) {
        AbrirComentario(f, c);
    } else if (c == QLatin1String("alerta")) {
        // Only the participant sets the alert of a row; anyone else who clicks there gets the
        // comment panel for that participant.
        if (!Eu(participante)) AbrirComentario(f, c);
        else AbrirAlerta(f, QStringLiteral("Definição do Alerta"), prazo);
    } else if (c == QLatin1String("ciente")) {
        // On the user's own row the first alert is asked for only while ciente is empty. Saving it
        // fills ciente through GravarAlerta, so a later double click on this column does nothing.
        if (!Eu(participante)) AbrirComentario(f, c);
        else if (DataVazia(Linha(f, "ciente"))) AbrirAlerta(f, QStringLiteral("Data Hora do Primeiro Alerta"), prazo);
    } else if (c == QLatin1String("fim")) {
        ConclusaoAndamento(f);
    }
}

// Opens the comment panel from the progress text, taking the column from the grid's current cell.
// Without a current cell the name is empty and the responsible's rule for a new deadline applies.
void DbAndamentoDblClick(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade()) return;
    const QModelIndex i = f->DbgAcompanhamento->currentIndex();
    auto *modelo = qobject_cast<sql::DatasetModel *>(f->DbgAcompanhamento->model());
    sql::Field *campo = modelo && i.isValid() ? modelo->fieldAt(i.column()) : nullptr;
    AbrirComentario(f, campo ? campo->FieldName() : QString());
}

// Adds a complement to the activity's description. It is refused once the activity is concluded,
// and is open only to its creator or its responsible.
void DbProblemaDblClick(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade()) return;
    const auto recusar = [f](const QString &texto) {
        MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        f->TreeAtividade->setFocus();
    };
    // The conclusion is tested before the person, so on a concluded activity even the responsible
    // gets the first message.
    if (!DataVazia(f->AtendCli->FieldByName(QStringLiteral("fim"))->Value()))
        return recusar(QStringLiteral(", Esse Atendimento já foi Concluído não é possível Alterar !!!"));
    const bool responsavel = Eu(Atividade(f, "responsavel"));
    if (!responsavel && !Eu(Atividade(f, "atendente")))
        return recusar(
            QStringLiteral(", Só quem pode alterar a descrição dessa atividade é o Criador ou o Responsável !!!"));
    // The complement belongs to the activity and not to a progress row, so Numero and Arquivo are
    // enough and Recno is left unset.
    TFrmComentarioAndamento painel(true, responsavel, QString(), f);
    painel.Numero = Atividade(f, "numero");
    painel.Arquivo = f->Arquivo;
    if (painel.exec() != QDialog::Accepted) return;
    // The complement changes the activity itself, so the whole tree item is loaded again and not
    // just its progress rows.
    f->TreeAtividadeChange(f->TreeAtividade->currentItem());
}

// Asks, deletes and reloads. Whether the user may delete the row is settled earlier, when
// ScrollAndamento enables BtExcluir by PodeExcluirAndamento. Any answer other than "SIM" leaves
// the row alone.
void ExcluirAndamentoSelecionado(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade() || !TemAndamento(f)) return;
    if (MostrarMensagem(ApelidoUsuario + ", Deseja Excluir este o acompanhamento de [" +
                            Linha(f, "atendente").toString() + "] Acompanhamento ?",
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM"))
        return;
    if (!ExcluirAndamento(f->TabelaAndamento, Linha(f, "recno").toLongLong())) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível excluir o acompanhamento !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
        return;
    }
    // The deleted row cannot be found again, so this reload is not followed by a Locate.
    f->MontaAndamento();
}

// Brings the buttons and the text panel into line with the selected row, so it has to run again
// whenever the row, or its data, changes. With no row the names are empty and deletion is
// disabled.
void ScrollAndamento(TParlivoOrganizerGestaoAtividade *f) {
    const bool tem = f->TemAtividade() && TemAndamento(f);
    const bool fimLinha = tem && !DataVazia(Linha(f, "fim"));
    const QString criador = tem ? Atividade(f, "atendente") : QString();
    const QString responsavel = tem ? Atividade(f, "responsavel") : QString();
    // Example without the delete right: the creator of an activity handled by someone else may
    // delete and forward on an open row and do neither on a finished one. The responsible may
    // still forward on a finished row but not delete it.
    f->BtExcluir->setEnabled(tem && PodeExcluirAndamento(VerificarDireito(QStringLiteral("parlivoexcluir"), false),
                                                         ApelidoUsuario, criador, responsavel, fimLinha));
    // Forwarding: the responsible, or the creator while the selected row is open.
    f->BtEncaminhar->setEnabled(f->TemAtividade() &&
                                (Eu(Atividade(f, "responsavel")) || (tem && Eu(criador) && !fimLinha)));
    // The description is taken from the memo on screen, so DBMemo1 must be filled before this
    // runs.
    f->RicAndamento->setPlainText(
        TextoAndamentoRich(f->DBMemo1->toPlainText(), tem ? TextoValorSql(Linha(f, "andamento")) : QString()));
}

// Reopens the activity when its conclusion date is cleared. The change goes straight to the table
// and not through Editados, and the tree item is then loaded again to show it.
void DbFimApagado(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade()) return;
    if (f->Arquivo) {
        MostrarMensagem(ApelidoUsuario + " os Campos em Cinza não podem ser Alterados !!!", QStringLiteral("Atenção"),
                        QStringLiteral("OK"));
        return;
    }
    if (!ReabrirAtividade(f->AtendCli->FieldByName(QStringLiteral("recno"))->AsLargeInt())) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível reabrir a atividade !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
        return;
    }
    f->TreeAtividadeChange(f->TreeAtividade->currentItem());
}

// Fills the payment grid from recpag or, when that opens without rows, from hstconta.
// TabelaPagamento keeps the name of the table last tried, and other code can tell from it where
// the rows came from.
void MontaPagamento(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade()) return;
    // EscaparLike is applied to the number alone and the "%" added afterwards, so only that last
    // sign acts as a wildcard. Number 1234 finds the documents "1234" and "1234/2".
    const QString onde = QStringLiteral(" where cliente=") + ColocarAspas(Atividade(f, "cliente")) +
                         " and empresa=" + ColocarAspas(Atividade(f, "empresa")) + " and documento like " +
                         ColocarAspas(EscaparLike(Atividade(f, "numero")) + "%") + " order by datavencimento";
    const QString colunas =
        QStringLiteral("select recno,documento,datavencimento,valorprevisto,datapagamento,valorreal from ");
    f->TabelaPagamento = QStringLiteral("recpag");
    AbreSql(*f->RecPag, Rede(), colunas + f->TabelaPagamento + onde);
    // IsEmpty counts only if the query opened: a failure on recpag is not taken for a lack of
    // payments and does not lead to hstconta.
    if (f->RecPag->Active() && f->RecPag->IsEmpty()) {
        f->TabelaPagamento = QStringLiteral("hstconta");
        AbreSql(*f->RecPag, Rede(), colunas + f->TabelaPagamento + onde);
    }
    // The slip button works on recpag rows only, so it stays off when the search went on to
    // hstconta.
    f->BtBoleto->setEnabled(f->RecPag->Active() && f->TabelaPagamento == QLatin1String("recpag"));
    if (!f->RecPag->Active()) return;
    const struct {
        const char *campo, *titulo;
    } titulos[] = {{"documento", "Documento"}, {"datavencimento", "Vencimento"}, {"valorprevisto", "Valor R$"},
                   {"datapagamento", "Pagou"},  {"valorreal", "Valor R$"}};
    for (const auto &t : titulos)
        if (sql::Field *c = f->RecPag->FindField(QString::fromLatin1(t.campo))) c->SetDisplayLabel(QString::fromUtf8(t.titulo));
    // The recno stays in the row set for code that needs the key and is only kept out of the grid.
    if (sql::Field *c = f->RecPag->FindField(QStringLiteral("recno"))) c->SetVisible(false);
}

// ---------------------------------------------------------------- conclusion, return, capture

namespace {

// Each call reads the server's clock anew, so two calls may differ. Where several columns must
// carry the same instant, the callers keep the result in a variable.
QDateTime Agora() {
    LeDataServidor(nullptr);
    return DataHoraServidor;
}
// The form in which dates are typed and shown on the screens, without seconds; Sql gives the form
// for statements.
QString TextoDataHora(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

// Re-reads the rows and selects the same one again, else the focus goes to the tree.
void VoltarLinha(TParlivoOrganizerGestaoAtividade *f, qint64 recno) {
    // Active is tested as well because the reload may leave the row set closed, and Locate would
    // then have nothing to search.
    f->MontaAndamento();
    if (f->Andamento->Active() && f->Andamento->Locate(QStringLiteral("recno"), recno)) f->DbgAcompanhamento->setFocus();
    else f->TreeAtividade->setFocus();
}

// The activity's date column set for the save, shown in its field.
void DefinirData(TParlivoOrganizerGestaoAtividade *f, const char *campo, QLineEdit *campoTela, const QString &texto) {
    // The value goes into Editados by hand and the field's signals are blocked, so that setText
    // does not set off the field's edit handlers for a change already recorded.
    f->Editados.insert(QString::fromLatin1(campo), texto);
    const QSignalBlocker b(campoTela);
    campoTela->setText(texto);
}

}  // namespace

// Closes a row by filling the marks that are still empty; dates already there are kept. With
// comLido false the reading mark is left as it is, which is how a participant other than the
// responsible closes a row.
bool FecharLinhaAndamento(const QString &tabelaAndamento, qint64 recno, bool comLido) {
    const QString tabela = TabelaAndamentoSegura(tabelaAndamento);
    // Read once, so the marks filled by this call carry the same instant.
    const QString agora = Sql(Agora());
    const QString linha = QStringLiteral(" where recno=") + QString::number(recno);
    // In the loop the call stands to the left of "&& ok", so it runs even after a failure; with
    // the operands turned round, the first failure would skip the remaining marks.
    bool ok = true;
    QStringList colunas;
    if (comLido) colunas << QStringLiteral("lido");
    colunas << QStringLiteral("ciente") << QStringLiteral("fim");
    // One statement per mark: a failed one is reported and the next still runs.
    for (const QString &c : colunas)
        ok = ExecutaSql(QStringLiteral("update ") + tabela + " set " + c + "=" + agora + linha + " and (" + c +
                            " is null or " + c + "<'1900-01-01')",
                        nullptr) &&
             ok;
    return ok;
}

bool TemPagamentoAtividade(const QString &numero) {
    // An empty number would leave the pattern "%" alone, which matches every document, and the
    // activity would seem to be paid.
    if (numero.trimmed().isEmpty()) return false;
    return RetornaValorSql(QStringLiteral("select count(*) from recpag where documento like ") +
                               ColocarAspas(EscaparLike(numero) + "%"),
                           nullptr)
               .toInt() > 0;
}

// Returns the reason for refusing the conclusion, or empty text. DbConcluidoDblClick tells the two
// reasons apart by the first letter, "N" or a space, so the opening of these texts is part of the
// contract.
QString RecusaConclusao(const QString &solucao, double total, bool temPagamento) {
    if (solucao.trimmed().isEmpty())
        return QStringLiteral("Não é possível concluir uma Atividade sem a descrição da Solução  !!!");
    // A payment is asked for only when there is something to pay: a total of 150 without a payment
    // is refused, a total of 0 passes.
    if (total > 0 && !temPagamento)
        return QStringLiteral(" é necessário lançar o Pagamento antes de concluir a Atividade  !!!");
    return {};
}

// Archives an activity once none of its progress rows is open. Pendente means there is nothing to
// do yet, and SigaConclusaoClick reports only Falhou to the user.
ResultadoArquivo ArquivarAtendimento(const QString &numero) {
    if (numero.trimmed().isEmpty()) return ResultadoArquivo::Pendente;
    const QString chave = ColocarAspas(numero);
    const QString abertos = RetornaValorSql(QStringLiteral("select count(*) from andamat where numero=") + chave +
                                                " and (fim is null or fim<'1900-01-01')",
                                            nullptr);
    // A count always yields a number, so empty text means the query failed. Without this test
    // toInt would turn it into 0 and the activity would be archived with its rows unchecked.
    if (abertos.isEmpty()) return ResultadoArquivo::Falhou;
    if (abertos.toInt() > 0) return ResultadoArquivo::Pendente;
    const QString agora = Sql(Agora());
    // Fills the dates that are still empty and keeps those already set, so an activity concluded
    // earlier does not get today's date.
    for (const char *c : {"fim", "retornocliente"}) {
        const QString col = QString::fromLatin1(c);
        if (!ExecutaSql(QStringLiteral("update atendcli set ") + col + "=" + agora + " where numero=" + chave +
                            " and (" + col + " is null or " + col + "<'1900-01-01')",
                        nullptr))
            return ResultadoArquivo::Falhou;
    }
    // Already archived by the save: nothing more to move.
    if (RetornaValorSql(QStringLiteral("select count(*) from atendcli where numero=") + chave, nullptr).toInt() == 0)
        return ResultadoArquivo::Arquivada;
    return ArquivarAtividade(numero);
}

// Makes usuario the responsible for the activity. An archived one changes only its responsavel in
// concluid; a live one also has the progress rows of the former and the new responsible adjusted,
// in one transaction.
bool CapturarResponsabilidade(const QString &numero, const QString &anterior, const QString &usuario, bool arquivo) {
    const QString chave = ColocarAspas(numero);
    if (arquivo)
        return ExecutaSql(QStringLiteral("update concluid set responsavel=") + ColocarAspas(usuario) +
                              " where numero=" + chave,
                          nullptr);
    const QString agora = Sql(Agora());
    // Finds a person's row in this activity, the one with the lowest recno if there are several.
    // Empty text leads to an insert instead of an update.
    const auto linhaDe = [&](const QString &atendente) {
        return RetornaValorSql(QStringLiteral("select recno from andamat where numero=") + chave +
                                   " and atendente=" + ColocarAspas(atendente) + " order by recno limit 1",
                               nullptr);
    };
    // The row changes and the new responsible belong together: a false result stops the sequence
    // and is handed to ExecutaTransacao, so the activity does not end up half transferred.
    return ExecutaTransacao(nullptr, [&] {
        // The note is appended to the former responsible's row, which is also reopened as unread.
        // The coalesce matters: in MySQL, concat with a null argument gives null, and a row
        // without text would lose the note.
        const QString capturado = QStringLiteral("<- Capturado por ") + usuario + QStringLiteral(" ->");
        const QString recnoAnterior = linhaDe(anterior);
        bool ok = recnoAnterior.isEmpty()
                      ? ExecutaSql(QStringLiteral("insert into andamat (numero,atendente,inicio,andamento) values (") +
                                       chave + "," + ColocarAspas(anterior) + "," + agora + "," +
                                       ColocarAspas(capturado) + ")",
                                   nullptr)
                      : ExecutaSql(QStringLiteral("update andamat set lido=null,fim=null,ciente=null,inicio=") + agora +
                                       ",andamento=concat(coalesce(andamento,''),"
                                       + ColocarAspas("\r\n" + capturado) + ") where recno=" + recnoAnterior,
                                   nullptr);
        // Here ok stands on the left, so a failure in the former responsible's row skips this
        // update.
        ok = ok && ExecutaSql(QStringLiteral("update atendcli set responsavel=") + ColocarAspas(usuario) +
                                  " where numero=" + chave,
                              nullptr);
        if (!ok) return false;
        // The new responsible's row starts now and is marked as read at once. If it existed and
        // was finished, its end is cleared so that it counts as open again.
        const QString recnoProprio = linhaDe(usuario);
        return recnoProprio.isEmpty()
                   ? ExecutaSql(QStringLiteral("insert into andamat (numero,atendente,inicio,lido,andamento) values (") +
                                    chave + "," + ColocarAspas(usuario) + "," + agora + "," + agora + "," +
                                    ColocarAspas(QStringLiteral("<- Criador Capturado-> ")) + ")",
                                nullptr)
                   : ExecutaSql(QStringLiteral("update andamat set fim=null,inicio=") + agora + ",lido=" + agora +
                                    ",andamento=concat(coalesce(andamento,''),"
                                    + ColocarAspas(QStringLiteral("\r\n<- Criador Capturado ->")) +
                                    ") where recno=" + recnoProprio,
                                nullptr);
    });
}

TFrmConclusaoAtividade::TFrmConclusaoAtividade(TParlivoOrganizerGestaoAtividade *organizer, const QString &titulo)
    : ui::ZvForm(organizer), m_organizer(organizer) {
    setObjectName(QStringLiteral("PnConclusao"));
    setWindowTitle(titulo);
    auto *raiz = new QVBoxLayout(this);
    LbConclusaoAtividade = new QLabel(titulo);
    LbConclusaoAtividade->setObjectName(QStringLiteral("LbConclusaoAtividade"));
    raiz->addWidget(LbConclusaoAtividade);
    DadosConclusao = new QPlainTextEdit;
    DadosConclusao->setObjectName(QStringLiteral("DadosConclusao"));
    raiz->addWidget(DadosConclusao, 1);
    auto *datas = new QFormLayout;
    DBEdit4 = new QLineEdit;
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DbRetorno = new QLineEdit;
    DbRetorno->setObjectName(QStringLiteral("DbRetorno"));
    DbRetorno->setReadOnly(true);
    // QLineEdit has no double-click signal, so the click is caught by the event filter. The field
    // is read-only: its date comes from DbRetornoClienteDblClick and is not typed.
    DbRetorno->installEventFilter(this);
    datas->addRow(QStringLiteral("Concluído"), DBEdit4);
    datas->addRow(QStringLiteral("Retorno ao Cliente"), DbRetorno);
    raiz->addLayout(datas);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    SigaConclusao = new QPushButton(QStringLiteral("Siga"));
    SigaConclusao->setObjectName(QStringLiteral("SigaConclusao"));
    SaidaConclusao = new QPushButton(QStringLiteral("Esc"));
    SaidaConclusao->setObjectName(QStringLiteral("SaidaConclusao"));
    botoes->addWidget(SigaConclusao);
    botoes->addWidget(SaidaConclusao);
    raiz->addLayout(botoes);
    connect(SaidaConclusao, &QPushButton::clicked, this, [this] { reject(); });
    connect(SigaConclusao, &QPushButton::clicked, this, [this] {
        if (SigaConclusaoClick()) accept();
    });
    // The dates shown are those the organizer holds at this moment, so ConclusaoAndamento has to
    // set its proposed dates before it builds the panel.
    DBEdit4->setText(organizer->ValorAtividade(QStringLiteral("fim")));
    DbRetorno->setText(organizer->ValorAtividade(QStringLiteral("retornocliente")));
    resize(520, 320);
    DadosConclusao->setFocus();
}

// Passing this panel along makes the handler write the date into the panel's field instead of the
// organizer's. Returning true keeps the double click from also selecting text in the field.
bool TFrmConclusaoAtividade::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == DbRetorno && evento->type() == QEvent::MouseButtonDblClick) {
        DbRetornoClienteDblClick(m_organizer, this);
        return true;
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

// Closes the selected row, hands solution and dates to the save and, when a return date is
// present, tries to archive. False keeps the panel open with the text as typed.
bool TFrmConclusaoAtividade::SigaConclusaoClick() {
    TParlivoOrganizerGestaoAtividade *f = m_organizer;
    if (!f->TemAtividade() || !TemAndamento(f)) return false;
    // The solution is demanded only on the responsible's row and only under a title with
    // "Conclusão"; under "Reativação" it may be left empty.
    const QString texto = DadosConclusao->toPlainText();
    // Exact comparison: the responsible's own row as stored.
    if (Linha(f, "atendente").toString() == Atividade(f, "responsavel") && texto.trimmed().isEmpty() &&
        LbConclusaoAtividade->text().contains(QStringLiteral("Conclusão"))) {
        MostrarMensagem(ApelidoUsuario + " necessário preencher solução da atividade !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
        DadosConclusao->setFocus();
        return false;
    }
    // Row and number are kept now, because the save and the archiving may change which activity
    // the form has loaded.
    const qint64 recno = Linha(f, "recno").toLongLong();
    const QString numero = Atividade(f, "numero");
    // Comes before Editados is touched: if the row cannot be closed, neither the solution nor the
    // dates are left waiting for a later save.
    if (!FecharLinhaAndamento(f->TabelaAndamento, recno, true)) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível concluir o acompanhamento !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
        return false;
    }
    f->Editados.insert(QStringLiteral("solucao"), texto);
    // A blanked "Concluído" reopens the activity; the dates go with the save.
    f->Editados.insert(QStringLiteral("fim"), DBEdit4->text().trimmed());
    f->Editados.insert(QStringLiteral("retornocliente"), DbRetorno->text().trimmed());
    // Noted before the save. The return date is what sends the activity on to archiving; without
    // it the conclusion is only saved.
    const bool retornada = !DbRetorno->text().trimmed().isEmpty();
    SalvarAtividade(f);
    // An activity shown from the archive is not archived again. Pendente, when another
    // participant's row is still open, passes without a message.
    if (retornada && !f->Arquivo && ArquivarAtendimento(numero) == ResultadoArquivo::Falhou)
        MostrarMensagem(ApelidoUsuario + ", não foi possível arquivar a atividade [" + numero +
                            "], ela continua em aberto !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    // After archiving, the form may hold no activity or another one; the row is searched for only
    // if the same number is still loaded.
    if (f->TemAtividade() && Atividade(f, "numero") == numero) VoltarLinha(f, recno);
    else f->TreeAtividade->setFocus();
    return true;
}

// Concludes the selected row in one of three ways: on someone else's row it opens a comment, on a
// participant's own row it closes that row, and for the responsible it opens the conclusion panel
// for the whole activity.
void ConclusaoAndamento(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade() || !TemAndamento(f)) return;
    auto *modelo = qobject_cast<sql::DatasetModel *>(f->DbgAcompanhamento->model());
    // A row must be acknowledged before it is concluded. The cursor is moved to the "ciente" cell,
    // where a double click on the user's own row opens the first alert, and saving that
    // acknowledges it.
    if (DataVazia(Linha(f, "ciente"))) {
        MostrarMensagem(ApelidoUsuario + " só pode dar conclusão depois de dar Ciente !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
        if (modelo)
            f->DbgAcompanhamento->setCurrentIndex(
                modelo->index(f->DbgAcompanhamento->currentIndex().row(), modelo->columnOf(QStringLiteral("ciente"))));
        f->DbgAcompanhamento->setFocus();
        return;
    }
    if (!Eu(Linha(f, "atendente").toString())) {
        AbrirComentario(f, QStringLiteral("fim"));
        return;
    }
    const qint64 recno = Linha(f, "recno").toLongLong();
    // A participant who is not the responsible ends only his own part: the row is closed without a
    // panel and the activity's dates are not set.
    if (!Eu(Atividade(f, "responsavel"))) {
        if (!FecharLinhaAndamento(f->TabelaAndamento, recno, false))
            MostrarMensagem(ApelidoUsuario + ", não foi possível concluir o acompanhamento !!!",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        SalvarAtividade(f);
        if (f->TemAtividade()) VoltarLinha(f, recno);
        return;
    }
    // Asked before the first change to Editados, so a user who may not edit leaves no pending
    // dates behind.
    if (!f->PodeEditar()) return;
    const QString numero = Atividade(f, "numero");
    // A row that already has an end means the responsible is coming back to a finished activity:
    // the dates are not proposed again, and the stored solution is put into the panel.
    const bool reativacao = !DataVazia(Linha(f, "fim"));
    if (!reativacao) {
        // One reading serves both dates, so conclusion and return show the same minute.
        const QString agora = TextoDataHora(Agora());
        DefinirData(f, "fim", f->DbFim, agora);
        // With this setting on, the return date is proposed together with the conclusion, and
        // confirming the panel then goes on to ArquivarAtendimento.
        if (VerificarConfigRede(QStringLiteral("parlivosolucaodataretorno")))
            DefinirData(f, "retornocliente", f->DbRetorno, agora);
    }
    TFrmConclusaoAtividade painel(f, (reativacao ? QStringLiteral("Reativação da Atividade ")
                                                 : QStringLiteral("Conclusão da Atividade ")) +
                                         numero);
    if (reativacao) painel.DadosConclusao->setPlainText(Aparar(f->ValorAtividade(QStringLiteral("solucao"))));
    if (painel.exec() != QDialog::Accepted) f->DbgAcompanhamento->setFocus();
}

// Sets the conclusion date from the activity's own field. It does nothing if a date is already
// there; the date waits in Editados and is not written here.
void DbConcluidoDblClick(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade() || !f->ValorAtividade(QStringLiteral("fim")).trimmed().isEmpty() || !f->PodeEditar()) return;
    const QString recusa = RecusaConclusao(f->ValorAtividade(QStringLiteral("solucao")),
                                           ConverterTextoReal(f->DbTotal->text()),
                                           TemPagamentoAtividade(Atividade(f, "numero")));
    if (!recusa.isEmpty()) {
        // The reason about the solution begins with "N" and is a full sentence; the one about the
        // payment begins with a space and needs the user's name before it. The same test picks the
        // field to receive the focus.
        const bool semSolucao = recusa.startsWith(QLatin1Char('N'));
        MostrarMensagem(semSolucao ? recusa : ApelidoUsuario + recusa, QStringLiteral("Atenção"),
                        QStringLiteral("Ok"));
        // DefinirData blanks the field on screen but also records an empty date as an edit; the
        // next line takes that record out, so the save has no conclusion date to write.
        DefinirData(f, "fim", f->DbFim, QString());
        f->Editados.remove(QStringLiteral("fim"));
        // The page of the field to fill: the solution's, or the one that holds the value.
        QWidget *campo = semSolucao ? static_cast<QWidget *>(f->DbSolucao) : f->DbTotal;
        // The field may sit on a page that is not showing, and focus there would not be seen, so
        // the page that contains it is brought forward first.
        for (int i = 0; i < f->PgDireita->count(); ++i)
            if (f->PgDireita->widget(i)->isAncestorOf(campo)) f->PgDireita->setCurrentIndex(i);
        campo->setFocus();
        return;
    }
    DefinirData(f, "fim", f->DbFim, TextoDataHora(Agora()));
}

// Sets the date of return to the client. A null painel means the click came from the organizer's
// own field; otherwise it came from the conclusion panel, whose fields are then read and written
// instead.
void DbRetornoClienteDblClick(TParlivoOrganizerGestaoAtividade *f, TFrmConclusaoAtividade *painel) {
    if (!f->TemAtividade() || !VerificarConfigRede(QStringLiteral("parlivosolucaovisivel"))) return;
    if (!PodeRetornarAtividade(Atividade(f, "atendente"), Atividade(f, "responsavel"), ApelidoUsuario,
                               TipoUsuarioAtual)) {
        MostrarMensagem(ApelidoUsuario + ", só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        f->PgInferior->setCurrentWidget(f->TsAcompanhamento);
        f->DbgAcompanhamento->setFocus();
        return;
    }
    // The conclusion date is taken from where the user sees it: in the panel it may have been
    // typed or blanked without having reached Editados.
    const QString fim = painel ? painel->DBEdit4->text() : f->ValorAtividade(QStringLiteral("fim"));
    if (fim.trimmed().isEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        f->DbFim->setFocus();
        return;
    }
    if (!f->PodeEditar()) return;
    const QString agora = TextoDataHora(Agora());
    if (painel) {
        // Only the panel's field is filled; SigaConclusaoClick moves it to Editados on
        // confirmation, so leaving the panel with Esc drops this date.
        painel->DbRetorno->setText(agora);
        return;
    }
    // Through the field's own rule: only a concluded activity with its solution takes a return.
    f->DbRetorno->setText(agora);
    f->CampoEditado(QStringLiteral("retornocliente"));
    // CampoEditado gives no answer here, so the value is read back: if it is not the date just
    // set, the rule refused it and no note is added to the description.
    if (f->ValorAtividade(QStringLiteral("retornocliente")) != agora) return;
    f->Editados.insert(QStringLiteral("problema"), f->ValorAtividade(QStringLiteral("problema")) +
                                                       QStringLiteral("\r\n[ Retorno Cliente = ") + ApelidoUsuario +
                                                       QStringLiteral("]"));
}

// Takes over the responsibility after the checks and a confirmation. Concluded activities are
// turned away first, then the user who is already the responsible.
void BtCapturarClick(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade()) return;
    if (!DataVazia(f->AtendCli->FieldByName(QStringLiteral("fim"))->Value())) {
        MostrarMensagem(ApelidoUsuario + " não é possível Capturar a Responsabilidade de uma Atividade Concluída !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        f->TreeAtividade->setFocus();
        return;
    }
    if (Eu(Atividade(f, "responsavel"))) {
        MostrarMensagem(ApelidoUsuario + " você já é Responsavel por essa atividade !!!", QStringLiteral("Atenção"),
                        QStringLiteral("OK"));
        return;
    }
    const QString numero = Atividade(f, "numero");
    if (MostrarMensagem(ApelidoUsuario + ", Deseja Ficar Responsável por esta atividade [" + numero + "] ?",
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM"))
        return;
    if (!f->PodeEditar()) return;
    // Kept before the change, to find out after the reload whether the same activity is still the
    // one loaded.
    const qint64 recno = f->AtendCli->FieldByName(QStringLiteral("recno"))->AsLargeInt();
    if (!CapturarResponsabilidade(numero, Atividade(f, "responsavel"), ApelidoUsuario, f->Arquivo)) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível capturar a atividade [" + numero + "] !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return;
    }
    // Loads the activity again so that the new responsible and the changed rows appear. If it is
    // no longer the loaded one, the focus goes to the tree so the user can choose.
    f->TreeAtividadeChange(f->TreeAtividade->currentItem());
    if (!f->TemAtividade() || f->AtendCli->FieldByName(QStringLiteral("recno"))->AsLargeInt() != recno)
        f->TreeAtividade->setFocus();
}

}  // namespace zv
