// The prospects register's operations and keys: conversion, stand-by, visits, the mass
// generation of activities, the e-mail list, one e-mail, the text import and the listing.
#include "crm/ProspectCadastro.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "partners/CadastroBase.h"
#include "crm/AgendaVisita.h"

#include "core/calendario.h"
#include "core/ajuda.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/prospectos.h"
#include "core/variaveis.h"
#include "crm/ProspectRegras.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "output/fontedataset.h"
#include "output/formemailenviar.h"
#include "output/generico.h"
#include "output/visualizar.h"
#include "partners/ListagensParceiros.h"
#include "partners/RegrasCliente.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/entradacampo.h"
#include "shell/frames.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QFile>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace zv {

namespace {


// Builds one of the form's pop-up panels: a boxed frame with its title in row 0 across both grid
// columns. The title label takes the panel's object name plus "Titulo". The frame is a child of
// the form, so the form owns it and deletes it.
QFrame *Painel(QWidget *dono, const char *nome, const QString &titulo) {
    auto *p = new QFrame(dono);
    p->setObjectName(QLatin1String(nome));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    auto *grade = new QGridLayout(p);
    // The fixed-size constraint ties the frame to the size its contents ask for, so a panel grows
    // with the rows added later and cannot be stretched.
    grade->setSizeConstraint(QLayout::SetFixedSize);
    auto *t = new QLabel(titulo, p);
    t->setObjectName(QLatin1String(nome) + QStringLiteral("Titulo"));
    grade->addWidget(t, 0, 0, 1, 2);
    // Hidden from the start, because a child that is not hidden explicitly would appear together
    // with the form.
    p->hide();
    return p;
}

// The button gets the panel as its parent but no place in the grid. The botoes helper of
// MontarPaineis places the pair.
QPushButton *Botao(QFrame *painel, const char *nome, const QString &texto) {
    auto *b = new QPushButton(texto, painel);
    b->setObjectName(QLatin1String(nome));
    return b;
}

}  // namespace

namespace {
// Gives a left-click action to widgets that have no clicked signal, such as labels and read-only
// edits. It is a child of its target, so it lives exactly as long as the widget it watches and
// needs no other owner.
class Clicavel : public QObject {
public:
    Clicavel(QWidget *alvo, std::function<void()> acao) : QObject(alvo), m_acao(std::move(acao)) {
        alvo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            SemCancelar(m_acao);
        // The press is never consumed, so the target still gets it and handles focus and caret as
        // usual.
        return false;
    }

private:
    std::function<void()> m_acao;
};
}  // namespace

// The new filter is not stored anywhere: its constructor hands it to the target as a child, which
// deletes it.
void AoClicar(QWidget *alvo, std::function<void()> acao) { new Clicavel(alvo, std::move(acao)); }

// True only when the answer is exactly "SIM". Whatever else the message box returns counts as a
// no, so the callers do nothing irreversible on a dismissed question.
bool PerguntaProspect(const QString &texto) {
    return MostrarMensagem(texto, QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) ==
           QLatin1String("SIM");
}

// Creates the prospecting, e-mail list, import and print panels, connects their buttons and sets
// the two replaceable actions EscolherArquivo and DigitarMensagem. It must run before any handler
// that shows or hides a panel, since they use these pointers unchecked.
void TClientePotencial::MontarPaineis() {
    // Appends a label and its field below what the grid already holds. With only the title in row
    // 0, rowCount is 1 and the first field lands in row 1. The label is returned so that the
    // caller can make it clickable.
    auto linha = [](QFrame *p, const QString &rotulo, QWidget *w) {
        auto *grade = static_cast<QGridLayout *>(p->layout());
        const int r = grade->rowCount();
        auto *l = new QLabel(rotulo, p);
        l->setObjectName(QStringLiteral("Lb") + w->objectName());
        grade->addWidget(l, r, 0);
        grade->addWidget(w, r, 1);
        return l;
    };
    // Has to come after the panel's last field, because the buttons take the next free row. In the
    // print panel the check box is in row 1, so they land in row 2.
    auto botoes = [](QFrame *p, QPushButton *siga, QPushButton *esc) {
        auto *grade = static_cast<QGridLayout *>(p->layout());
        const int r = grade->rowCount();
        grade->addWidget(siga, r, 0);
        grade->addWidget(esc, r, 1);
        p->adjustSize();
    };
    auto caixa = [](QFrame *p, const char *nome) {
        auto *c = new QComboBox(p);
        c->setObjectName(QLatin1String(nome));
        c->setMinimumContentsLength(25);
        return c;
    };
    // With leitura true the edit only displays: the program writes to it and the user cannot type.
    auto edit = [](QFrame *p, const char *nome, bool leitura) {
        auto *e = new QLineEdit(p);
        e->setObjectName(QLatin1String(nome));
        e->setMinimumWidth(260);
        e->setReadOnly(leitura);
        return e;
    };

    PnProspectar = Painel(this, "PnProspectar", QStringLiteral("Prospecção de clientes"));
    CbNomeAtividade = caixa(PnProspectar, "CbNomeAtividade");
    EdProcessando = edit(PnProspectar, "EdProcessando", true);
    linha(PnProspectar, QStringLiteral("Nome da atividade"), CbNomeAtividade);
    QLabel *lbProcessando = linha(PnProspectar, QStringLiteral("Processando"), EdProcessando);
    BtSigaProspectar = Botao(PnProspectar, "BtSigaProspectar", QStringLiteral("Siga"));
    BtEscProspectar = Botao(PnProspectar, "BtEscProspectar", QStringLiteral("Esc"));
    botoes(PnProspectar, BtSigaProspectar, BtEscProspectar);

    PnListaEmail = Painel(this, "PnListaEmail", QStringLiteral("Lista de Email"));
    EdNomeLista = edit(PnListaEmail, "EdNomeLista", false);
    ui::NaoSaoDados(EdNomeLista);  // the name of the file the list is written to, kept nowhere
    // Sends the edit's events through the form's eventFilter, so Enter moves on to the next
    // control and the focus colour is applied here as well.
    EdNomeLista->installEventFilter(this);
    linha(PnListaEmail, QStringLiteral("Nome do Arquivo Para Gravar"), EdNomeLista);
    BtSigaListaEmail = Botao(PnListaEmail, "BtSigaListaEmail", QStringLiteral("Siga"));
    BtEscListaEmail = Botao(PnListaEmail, "BtEscListaEmail", QStringLiteral("Esc"));
    botoes(PnListaEmail, BtSigaListaEmail, BtEscListaEmail);

    PnImportar = Painel(this, "PnImportar", QStringLiteral("Nome do Arquivo Para Importar txt (Local)"));
    EdArquivoTxt = edit(PnImportar, "EdArquivoTxt", true);
    CbAtividadeTxt = caixa(PnImportar, "CbAtividadeTxt");
    CbVendedorTxt = caixa(PnImportar, "CbVendedorTxt");
    EdProcessandoTxt = edit(PnImportar, "EdProcessandoTxt", true);
    QLabel *lbArquivo = linha(PnImportar, QStringLiteral("Arquivo"), EdArquivoTxt);
    linha(PnImportar, QStringLiteral("Atividade"), CbAtividadeTxt);
    linha(PnImportar, QStringLiteral("Vendedor"), CbVendedorTxt);
    QLabel *lbProcessandoTxt = linha(PnImportar, QStringLiteral("Processando"), EdProcessandoTxt);
    BtSigaTxt = Botao(PnImportar, "BtSigaTxt", QStringLiteral("Siga"));
    BtEscTxt = Botao(PnImportar, "BtEscTxt", QStringLiteral("Esc"));
    botoes(PnImportar, BtSigaTxt, BtEscTxt);
    // A file's name and path, and what is being processed: texts.
    for (QLineEdit *e : {EdNomeLista, EdArquivoTxt, EdProcessando, EdProcessandoTxt})
        sql::DefinirTipo(e, sql::TipoEntrada::Texto(0));
    // EdArquivoTxt is read-only, so its path can only come from the file chooser. A click on any
    // of these labels or edits opens it.
    for (QWidget *w : std::initializer_list<QWidget *>{lbArquivo, EdArquivoTxt, lbProcessandoTxt, EdProcessandoTxt,
                                                       lbProcessando, EdProcessando})
        AoClicar(w, [this] { EscolherArquivoTxt(); });

    PnImprimir = Painel(this, "PnImprimir", QStringLiteral("Imprimir Clientes"));
    CkSintetico = new QCheckBox(QStringLiteral("Listagem Sintética"), PnImprimir);
    CkSintetico->setObjectName(QStringLiteral("CkSintetico"));
    CkSintetico->setChecked(true);
    static_cast<QGridLayout *>(PnImprimir->layout())->addWidget(CkSintetico, 1, 0, 1, 2);
    BtSigaImprimir = Botao(PnImprimir, "BtSigaImprimir", QStringLiteral("Siga"));
    BtEscImprimir = Botao(PnImprimir, "BtEscImprimir", QStringLiteral("Esc"));
    // Disabled until BtImprimirClick opens the panel, and disabled again by EscImprimirClick.
    BtSigaImprimir->setEnabled(false);
    botoes(PnImprimir, BtSigaImprimir, BtEscImprimir);

    connect(BtSigaProspectar, &QPushButton::clicked, this,
            ui::EmTrabalho(this, [this] { SemCancelar([this] { SigaProspectarClick(); }); }));
    connect(BtSigaListaEmail, &QPushButton::clicked, this, [this] { SemCancelar([this] { SigaListaEmailClick(); }); });
    connect(BtSigaTxt, &QPushButton::clicked, this, [this] { SemCancelar([this] { SigaTxtClick(); }); });
    connect(BtSigaImprimir, &QPushButton::clicked, this, [this] { SemCancelar([this] { SigaImprimirClick(); }); });
    // These three panels close in the same way through FecharPaineis. The print panel has its own
    // handler because closing it must also let the grid paint again.
    for (QPushButton *esc : {BtEscProspectar, BtEscListaEmail, BtEscTxt}) connect(esc, &QPushButton::clicked, this, [this] {
            FecharPaineis();
        });
    connect(BtEscImprimir, &QPushButton::clicked, this, [this] { EscImprimirClick(); });

    // Kept as a callable that EscolherArquivoTxt tests before use. The dialog opens in the txt
    // folder and returns an empty string when the user cancels.
    EscolherArquivo = [this] {
        return QFileDialog::getOpenFileName(this, QString(), CaminhoSistema(QStringLiteral("txt")),
                                            QStringLiteral("Txt (*.txt)"));
    };
    // The typed text comes back through the shared MemoApoio, not as a return value. It is emptied
    // first so that text left by an earlier use is not taken for this message. Without Variaveis
    // the result is empty, which BtEmailClick treats as a cancelled message.
    DigitarMensagem = [] {
        if (Variaveis) Variaveis->MemoApoio.clear();
        VisualizarTexto(QString(), QStringLiteral("Digite sua Mensagem de Email"), nullptr, QString(), QString(),
                        QString(), nullptr);
        return Variaveis ? Variaveis->MemoApoio.join(QStringLiteral("\n")) : QString();
    };
}

// Leaves PnImprimir out on purpose: hiding that panel here would leave the grid with its painting
// switched off. Use EscImprimirClick for it.
void TClientePotencial::FecharPaineis() {
    for (QFrame *p : {PnProspectar, PnListaEmail, PnImportar}) p->hide();
    DbgCliPot->setFocus();
}

// ================================================================ conversion and stand-by

void TClientePotencial::ConverterClick() {
    // A save ends the command: with unsaved changes the user repeats it.
    if (PostarPendente()) return;
    // A closed dataset and an empty one are refused alike, since there is no current row to
    // convert.
    if (!CliPot->Active() || CliPot->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", não existem dados para serem convertidos !!!", QStringLiteral("Atenção..."),
                        QStringLiteral("ERRO"), Cor::Vermelho, DbgCliPot);
        return;
    }
    // The conversion runs only after a yes, and the prospect is removed only when the conversion
    // reports success. A no or a failure leaves the row where it is.
    if (PerguntaProspect(ApelidoUsuario + ", deseja converter o cliente potencial em cliente definitivo ?") &&
        ConverterClientePotencial(*CliPot)) {
        // A customer with this trade name exists now: sales and service orders are not looked at.
        AntesDeletar();
        ClientePotAfterDelete();
    }
    // This question does not depend on the conversion: it is asked after a yes, a no or a failed
    // conversion.
    if (PerguntaProspect(ApelidoUsuario + ", deseja marcar visita ?")) AbrirAgenda();
}

// Moves the current prospect to the stand-by table: copy first, delete afterwards. As in
// ConverterClick, a pending save ends the command and the user has to repeat it.
void TClientePotencial::StandByClick() {
    if (PostarPendente()) return;
    if (!CliPot->Active() || CliPot->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", não existem dados para serem convertidos !!!", QStringLiteral("Atenção..."),
                        QStringLiteral("ERRO"), Cor::Vermelho, DbgCliPot);
        return;
    }
    if (!PerguntaProspect(ApelidoUsuario + ", Deseja Converter o Cliente Potencial em Cliente Stand-By ?")) return;
    // The order matters. GravarStandBy reads the row from the database by its recno, so the row
    // must still exist, and if the copy fails the prospect must not be deleted.
    if (!GravarStandBy(Recno())) return;
    AntesDeletar();
    ClientePotAfterDelete();
}

// ================================================================ visits

void TClientePotencial::AbrirAgenda() {
    AbrirAgendaVisitaNoUsuario();
}

void TClientePotencial::BtAgendaVisitaClick() { AbrirAgenda(); }

// Records the moment of contact on the current prospect and then opens the visit agenda. Without a
// current recno nothing happens, and if the update fails the agenda stays closed.
void TClientePotencial::AgendarSigaClick() {
    const QString recno = Recno();
    if (recno.isEmpty()) return;
    // The server's date and time are preferred, so that stations with different clocks write
    // comparable values. The local clock serves only when the server's value is not valid.
    const QString agora = (DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime())
                              .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!ExecutaSql(QStringLiteral("update clipot set contato=") + ColocarAspas(agora) + " where recno=" +
                        ColocarAspas(recno),
                    Rede(), true, true))
        return;
    AbrirAgenda();
}

// ================================================================ mass generation

void TClientePotencial::BtParlivoClick() {
    // Offers only the activity types of the automatic kind, which are the ones meant for mass
    // generation.
    PreencherListaTabela(CbNomeAtividade, Rede(), QStringLiteral("icatividade"), QStringLiteral("NomeAtividade"),
                         QStringLiteral(" where tipoatividade='Automática Maroki'"), QString(), false, true);
    MostrarPainel(PnProspectar, CbNomeAtividade, width(), height(), true, QStringLiteral("N"));
}

// Generates one activity of the chosen type for each filtered prospect that does not have it yet.
// The name is required and the user must confirm. A no puts the focus back on the list with the
// panel still open.
void TClientePotencial::SigaProspectarClick() {
    const QString nome = CbNomeAtividade->currentText().trimmed();
    if (nome.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + " nome do atividade não pode ficar em branco !!!", TituloAtencao,
                        QStringLiteral("OK"), 0, CbNomeAtividade);
        return;
    }
    if (!PerguntaProspect(ApelidoUsuario + ", tem certeza que quer gerar atendimento para todos os clientes filtrados ?")) {
        CbNomeAtividade->setFocus();
        return;
    }
    // FiltroTexto is the where clause behind the current listing, so generation covers the same
    // prospects. When it is empty, the whole register is covered. The callback shows the trade
    // name being processed.
    GerarAtividadesProspect(nome, FiltroTexto, [this](const QString &fantasia) { EdProcessando->setText(fantasia); });
    // Lets the events queued during the long loop be handled while the panel is still visible.
    QApplication::processEvents();
    for (QFrame *p : {PnProspectar, PnListaEmail, PnImportar}) p->hide();
}

// ================================================================ e-mail

void TClientePotencial::BtListaEmailClick() {
    MostrarPainel(PnListaEmail, EdNomeLista, width(), height(), true, QStringLiteral("N"));
}

// Writes the trade name and e-mail address of the listed prospects to a file in the txt folder.
// Each refusal returns before FecharPaineis, so the panel stays open and the user can correct the
// name and try again.
void TClientePotencial::SigaListaEmailClick() {
    const QString nome = EdNomeLista->text().trimmed();
    if (nome.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", você deve colocar um nome da Lista que será Gerada !!!", TituloAtencao,
                        QStringLiteral("OK"), 0, EdNomeLista);
        return;
    }
    // A typed path never leaves the txt folder.
    const QString caminho = ArquivoListaEmail(nome);
    // The name was not blank, yet ArquivoListaEmail may still find no usable file name in it. The
    // user then gets the same message as for a blank name.
    if (caminho.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", você deve colocar um nome da Lista que será Gerada !!!", TituloAtencao,
                        QStringLiteral("OK"), 0, EdNomeLista);
        return;
    }
    QStringList entradas;
    // V reads the current row, so the loop has to move the dataset's own cursor. The position is
    // kept here and restored below, and the controls are disconnected meanwhile so that the grid
    // does not follow every step.
    const int atual = CliPot->RecNo();
    CliPot->DisableControls();
    // Prospects without an e-mail address are skipped and leave no entry in the file.
    for (CliPot->First(); !CliPot->Eof(); CliPot->Next())
        if (const QString email = V(QStringLiteral("Email")); !email.isEmpty())
            entradas << EntradaListaEmail(V(QStringLiteral("Fantasia")), email);
    // With no current row there is no position to go back to, hence the test for a number above
    // zero.
    if (atual > 0) CliPot->SetRecNo(atual);
    CliPot->EnableControls();
    QString erro;
    if (!GravarListaEmail(caminho, entradas, false, erro)) {
        MostrarMensagem(ApelidoUsuario + ", " + erro + " !!!", QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    MostrarMensagem(ApelidoUsuario + ", Arquivo [" + QFileInfo(caminho).fileName() + "] Gerado na Pasta [" +
                        CaminhoSistema() + "\\txt] !!!",
                    TituloAtencao, QStringLiteral("OK"));
    FecharPaineis();
}

// Asks for the message text first and then opens the e-mail form for the current prospect. The
// form is minimized while the text is typed and maximized again before the answer is examined, so
// a cancelled message also brings the window back.
void TClientePotencial::BtEmailClick() {
    if (!CliPot->Active() || CliPot->IsEmpty()) return;
    showMinimized();
    const QString mensagem = DigitarMensagem ? DigitarMensagem() : QString();
    showMaximized();
    // A message made only of blanks and line breaks counts as cancelled.
    if (mensagem.trimmed().isEmpty()) return;
    // The message is left in the shared MemoX, one entry per line, and is not among the arguments
    // of CriarEmail. It therefore has to be set before that call.
    if (Variaveis) Variaveis->MemoX = mensagem.split(QLatin1Char('\n'));
    const QString fantasia = V(QStringLiteral("Fantasia"));
    // The form lives on the stack and is destroyed when this method returns, so nothing may keep a
    // pointer to it.
    TFormEmailEnviar form(this);
    form.EdDestino->setText(V(QStringLiteral("Email")));
    // The subject is fixed as "(Retorno) " plus the trade name. The edit is made read-only and
    // grey to show that it cannot be changed.
    form.EdAssunto->setText(QStringLiteral("(Retorno) ") + fantasia);
    form.EdAssunto->setReadOnly(true);
    form.EdAssunto->setStyleSheet(QStringLiteral("background-color: silver"));
    form.CriarEmail(QString(), QString(), QString(), QString(), ApelidoUsuario, QString(), fantasia,
                    QStringLiteral("Direto"));
}

// ================================================================ import

void TClientePotencial::BtImportarClick() {
    CbAtividadeTxt->clear();
    CbVendedorTxt->clear();
    PreencherListaTabela(CbAtividadeTxt, Rede(), QStringLiteral("Atividad"), QStringLiteral("Atividade"), QString(),
                         QString(), false, true);
    PreencherListaTabela(CbVendedorTxt, Rede(), QStringLiteral("vendedor"), QStringLiteral("nome"), QString(), QString(),
                         false, true);
    MostrarPainel(PnImportar, EdArquivoTxt, width(), height(), true, QStringLiteral("N"));
}

// A cancelled dialog or a path that does not exist leaves the earlier choice in place.
void TClientePotencial::EscolherArquivoTxt() {
    const QString arquivo = EscolherArquivo ? EscolherArquivo() : QString();
    if (!arquivo.isEmpty() && QFile::exists(arquivo)) EdArquivoTxt->setText(arquivo);
}

// Checks file, activity and salesperson in that order, stopping at the first one missing with a
// message tied to its control. It then reads the whole file into memory and passes its lines to
// ImportarProspects.
void TClientePotencial::SigaTxtClick() {
    if (EdArquivoTxt->text().trimmed().isEmpty()) {
        MostrarMensagem(ApelidoUsuario + " nome do arquivo não pode ficar em branco, click na pasta e escolha o arquivo !!!",
                        TituloAtencao, QStringLiteral("OK"), 0, EdArquivoTxt);
        return;
    }
    if (CbAtividadeTxt->currentText().trimmed().isEmpty()) {
        MostrarMensagem(ApelidoUsuario + " Atividade não pode ficar em branco !!!", TituloAtencao, QStringLiteral("OK"), 0,
                        CbAtividadeTxt);
        return;
    }
    if (CbVendedorTxt->currentText().trimmed().isEmpty()) {
        MostrarMensagem(ApelidoUsuario + " nome do vendedor não pode ficar em branco !!!", TituloAtencao, QStringLiteral("OK"),
                        0, CbVendedorTxt);
        return;
    }
    QFile arquivo(EdArquivoTxt->text());
    if (!arquivo.open(QIODevice::ReadOnly)) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível ler o arquivo [" + arquivo.fileName() + "] !!!",
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho, EdArquivoTxt);
        return;
    }
    const QByteArray bytes = arquivo.readAll();
    // Bytes that are not valid UTF-8 become replacement characters, and one of them is enough to
    // decode the whole file again as Latin-1. For example, a Latin-1 "ã" is the single byte E3,
    // and followed by "o" it is no valid UTF-8 sequence.
    QString texto = QString::fromUtf8(bytes);
    // Text files of this kind are mostly in the Windows code page.
    if (texto.contains(QChar::ReplacementCharacter)) texto = QString::fromLatin1(bytes);
    // Splitting at the line feed leaves a carriage return at the end of Windows lines, which
    // ImportarProspects removes.
    const ResultadoImportacaoProspect r =
        ImportarProspects(texto.split(QLatin1Char('\n')), CbAtividadeTxt->currentText().trimmed(),
                          CbVendedorTxt->currentText().trimmed(), [this](const QString &p) {
                              EdProcessandoTxt->setText(p);
                          });
    // The total replaces the last name shown by the callback, and it counts inserted rows only.
    // Refused lines are listed in the message below, each with its number in the file.
    EdProcessandoTxt->setText(QString::number(r.importados) + " - concluído");
    if (!r.recusadas.isEmpty())
        MostrarMensagem(ApelidoUsuario + ", linhas não importadas:\n" + r.recusadas.join(QLatin1Char('\n')), TituloAtencao,
                        QStringLiteral("OK"));
}

// ================================================================ listing

void TClientePotencial::BtImprimirClick() {
    // The grid stops painting while the print panel is open. Every way out of the panel must pass
    // through EscImprimirClick, or the grid stays frozen.
    DbgCliPot->setUpdatesEnabled(false);
    BtSigaImprimir->setEnabled(true);
    MostrarPainel(PnImprimir, CkSintetico, width(), height(), true, QStringLiteral("N"));
}

// Undoes what BtImprimirClick set up. The Esc button, the Esc key and both ends of
// SigaImprimirClick come here.
void TClientePotencial::EscImprimirClick() {
    PnImprimir->hide();
    DbgCliPot->setUpdatesEnabled(true);
    BtSigaImprimir->setEnabled(false);
    DbgCliPot->setFocus();
}

// Builds the report without printing it. The form keeps both the report and its data source, so
// the returned pointer is valid until the next call or until the form is destroyed. A closed
// dataset gives null.
TGenerico01 *TClientePotencial::MontarListagem() {
    if (!CliPot->Active()) return nullptr;
    // The previous report goes before its source is replaced below, because it was given a plain
    // pointer to that source. Deleting a null pointer does nothing on the first call.
    delete m_listagem.data();
    auto *rel = new TGenerico01(this);
    // Closing the report window must not delete it, since the form still owns it and removes it on
    // the next build.
    rel->setAttribute(Qt::WA_DeleteOnClose, false);
    m_listagem = rel;
    m_fonteListagem = std::make_unique<FonteDataset>(CliPot);
    rel->DefinirFonte(m_fonteListagem.get());
    const QString filtro = FiltroDescricao.isEmpty() ? QStringLiteral("Todo o Arquivo") : FiltroDescricao;
    // The subtitle joins the filter's description and the number of rows, for example "(UF=SP),
    // Total de Clientes 12".
    rel->DefinirTitulos(QStringLiteral("Cadastro de Clientes Potenciais Sintético"), NomeEmpresaCompleto,
                        filtro + ", Total de Clientes " + QString::number(CliPot->RecordCount()));
    if (Variaveis && !Variaveis->LogoEmpresa.isNull())
        if (relatorio::Elemento *logo = rel->Elemento(QStringLiteral("Imagem"))) logo->imagem = Variaveis->LogoEmpresa;
    // Title, field and width of the columns, in printing order. Each width also shifts the columns
    // to its right, so a new or wider column must still fit the page.
    const struct {
        const char *titulo, *campo;
        double largura;
    } colunas[] = {{"Nome Fantasia", "Fantasia", 210}, {"Cidade", "Cidade", 98},  {"UF", "UF", 22},
                   {"Contato", "Apelido", 86},         {"Fone Comercial", "FoneComercial", 80},
                   {"Fone Res", "FoneResidencial", 60}, {"Email", "Email", 142}};
    // Left edge of the next column, advanced by the width plus a gap of 2. The first column spans
    // 0 to 210, the second starts at 212, the third at 312, and the last starts at 568 and ends at
    // 710.
    double esquerda = 0;
    int n = 1;
    for (const auto &c : colunas) {
        rel->DefinirColuna(n, QString::fromUtf8(c.titulo), QLatin1String(c.campo), esquerda, c.largura);
        // The element's name carries the column number padded to two digits: column 1 is "Db01"
        // and column 7 is "Db07". A missing element only loses its formatting.
        relatorio::Elemento *db = rel->Elemento(QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0')));
        if (db) {
            db->fonte = relatorio::Fonte{QStringLiteral("Arial"), 8};
            // The business phone grows with its text.
            if (QLatin1String(c.campo) == QLatin1String("FoneComercial")) db->cortarTexto = false;
        }
        esquerda += c.largura + 2;
        ++n;
    }
    return rel;
}

void TClientePotencial::SigaImprimirClick() {
    TGenerico01 *rel = MontarListagem();
    if (rel) {
        CliPot->DisableControls();
        // An exception must not leave the controls disconnected or the grid unpainted. Both are
        // restored here and the exception then goes on to the caller.
        try {
            rel->Imprimir(QStringLiteral("V"));
        } catch (...) {
            CliPot->EnableControls();
            EscImprimirClick();
            throw;
        }
        // Printing moves the cursor through the dataset, so the listing goes back to its first row
        // before the controls are connected again.
        CliPot->First();
        CliPot->EnableControls();
    }
    EscImprimirClick();
}

// ================================================================ keys

bool TClientePotencial::TeclaPressionada(QWidget *origem, int tecla, Qt::KeyboardModifiers modificadores) {
    // Returns true when the key was used, and eventFilter then stops the event. With Alt pressed
    // each path returns inside the block below, so combinations such as Alt+F3 never reach the
    // plain keys.
    const bool alt = modificadores & Qt::AltModifier;
    if (alt) {
        // Ties a shortcut to its button: a disabled button also disables the key. The key is still
        // reported as used, so it does not go on to the focused control.
        auto se = [](QToolButton *b, const std::function<void()> &acao) {
            if (b->isEnabled()) SemCancelar(acao);
            return true;
        };
        switch (tecla) {
        case Qt::Key_F:
            // Alt+F works as a pair: the first press opens the filter panel and the second, with
            // the panel visible, applies it.
            SemCancelar([this] {
                if (PnFiltro->isVisible()) SigaFiltroClick();
                else BtFiltroClick();
            });
            return true;
        case Qt::Key_P: return se(BtImprimir, [this] { BtImprimirClick(); });
        case Qt::Key_L: return se(BtCancelar, [this] { CancelarClick(); });
        case Qt::Key_S: return se(BtGravar, [this] { GravarClick(); });
        case Qt::Key_B: return se(BtStandBy, [this] { StandByClick(); });
        case Qt::Key_C: return se(BtConverter, [this] { ConverterClick(); });
        case Qt::Key_E: return se(BtExcluir, [this] { ExcluirClick(); });
        case Qt::Key_R: SemCancelar([this] { RefreshClick(); }); return true;
        default: return false;
        }
    }
    if (tecla == Qt::Key_F3) {
        // The column is recognized by its field and not by its position, so the test does not
        // depend on the column order.
        if (origem == DbgCliPot && DbgCliPot->currentIndex().isValid() &&
            m_modelo->fieldAt(DbgCliPot->currentIndex().column()) == CliPot->FindField(QStringLiteral("Empresa"))) {
            SemCancelar([this] { F3Empresa(); });
            return true;
        }
        // With no visits the agenda has no cell to stand on, so F3 works anywhere in its grid.
        // With visits it works only on the Vendedor column.
        const bool semVisita = !Agenda->Active() || Agenda->IsEmpty();
        if (origem == DbgAgenda && (semVisita || (DbgAgenda->currentIndex().isValid() &&
                                                  static_cast<sql::DatasetModel *>(DbgAgenda->model())
                                                          ->fieldAt(DbgAgenda->currentIndex().column()) ==
                                                      Agenda->FindField(QStringLiteral("Vendedor"))))) {
            SemCancelar([this] { F3VendedorVisita(); });
            return true;
        }
        return false;
    }
    // Tab on the grid's last column leaves the grid.
    if (tecla == Qt::Key_Tab && origem == DbgCliPot && DbgCliPot->currentIndex().column() == m_modelo->columnCount() - 1) {
        focusNextChild();
        return true;
    }
    // Insert is consumed even when the button is disabled, so it does nothing else in the grid or
    // in a field.
    if (tecla == Qt::Key_Insert) {
        if (BtIncluir->isEnabled()) SemCancelar([this] { IncluirClick(); });
        return true;
    }
    // In these two controls Delete empties the whole field. Anywhere else it returns false and
    // keeps its normal editing meaning.
    if (tecla == Qt::Key_Delete) {
        for (const char *campo : {"vendedor", "atividade"})
            if (origem == Controle(PgComplemento, QLatin1String(campo))) {
                SemCancelar([this, campo] { F(QLatin1String(campo))->Clear(); });
                return true;
            }
        return false;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // In the memo Enter must remain a line break, so it is given back before the navigation
        // rules below.
        if (qobject_cast<QPlainTextEdit *>(origem)) return false;
        if (origem == DbgCliPot) {
            // Enter walks along the row. When there is no further column, entry continues on the
            // complement page, at the client type.
            if (!cadastro::ColunaSeguinte(DbgCliPot)) {
                PageControl->setCurrentWidget(PgComplemento);
                if (QWidget *q = Controle(PgComplemento, QStringLiteral("tipocli"))) q->setFocus();
            }
            return true;
        }
        // Inside the filter panel Enter goes round: from the last birthday field it returns to the
        // trade name instead of leaving the panel.
        if (PnFiltro->isAncestorOf(origem)) {
            if (origem == EdFiltro.value(QStringLiteral("aniversariofim"))) EdFiltro.value(QStringLiteral("fantasia"))->setFocus();
            else focusNextChild();
            return true;
        }
        focusNextChild();
        return true;
    }
    return false;
}

// Esc: a panel shown closes; otherwise the window, but never over a prospect being typed.
void TClientePotencial::TeclaEsc() {
    // One thing closes per key press, the filter first. The print panel goes through
    // EscImprimirClick so that the grid paints again.
    if (PnFiltro->isVisible()) {
        PnFiltro->hide();
        DbgCliPot->setFocus();
    } else if (PnProspectar->isVisible() || PnListaEmail->isVisible() || PnImportar->isVisible()) {
        FecharPaineis();
    } else if (PnImprimir->isVisible()) {
        EscImprimirClick();
    } else {
        cadastro::FecharSemPendencia(this, {CliPot});
    }
}

// Central filter for the controls that installed the form as their event filter: keys, focus
// colour, help, calendar labels and memo size. Returning true consumes the event, and whatever is
// not consumed continues to ZvForm.
bool TClientePotencial::eventFilter(QObject *objeto, QEvent *evento) {
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w) return ZvForm::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (TeclaPressionada(w, k->key(), k->modifiers())) return true;
        break;
    }
    case QEvent::FocusIn: {
        // Grids and filter fields are not data fields of the prospect, so they are neither
        // coloured nor given a drop-down.
        if (qobject_cast<QTableView *>(w) || PnFiltro->isAncestorOf(w)) break;
        // A data field: light yellow while it has the focus (being bound, it makes the prospects
        // the current dataset). One given back with the window keeps its caret where it was.
        ui::ColorirEdicao(true, w, QColor(255, 255, 128), ui::ZvForm::CorSaida(), QColor(), QColor(),
                          !ui::DevolvidoComAJanela(w, evento));
        auto *e = qobject_cast<QLineEdit *>(w);
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Only Tab, Shift+Tab or a click opens the drop-down. Focus set by the program or returned
        // with the window has another reason and must not open a list by itself.
        if (e && !e->isReadOnly() && (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
                                      motivo == Qt::MouseFocusReason)) {
            // Looks the map up backwards, from control to field name. An edit that does not belong
            // to the complement page gives an empty name and opens nothing.
            const QString campo = m_controles.value(PgComplemento).key(static_cast<QWidget *>(e));
            // The call is queued so that the list opens after the focus change has finished, and
            // not in the middle of its event.
            if (!campo.isEmpty())
                QMetaObject::invokeMethod(this, [this, e, campo] { AbrirDropDown(e, campo); }, Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::FocusOut:
        if (qobject_cast<QTableView *>(w) || PnFiltro->isAncestorOf(w)) break;
        ui::ColorirEdicao(false, w, QColor(255, 255, 128), ui::ZvForm::CorSaida());
        // Leaving a state drop-down saves the row being edited.
        if ((w == Controle(PgComplemento, QStringLiteral("estado")) || w == Controle(PgComplemento, QStringLiteral("uf"))) &&
            CliPot->State() == sql::DatasetState::Edit)
            SemCancelar([this] { CliPot->Post(); });
        break;
    case QEvent::MouseButtonPress:
        // The right button asks for help on the control, found by its object name, and the press
        // goes no further.
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
            AbrirAjuda(w->objectName(), QString());
            return true;
        }
        // The labels of the two inclusion dates act as buttons: a click opens the calendar for the
        // matching filter field.
        if (auto *l = qobject_cast<QLabel *>(w); l && PnFiltro->isAncestorOf(l)) {
            if (l->objectName() == QLatin1String("LbFtinclusaoinicio"))
                AbrirCalendarioSob(EdFiltro.value(QStringLiteral("inclusaoinicio")), l);
            else if (l->objectName() == QLatin1String("LbFtinclusaofim"))
                AbrirCalendarioSob(EdFiltro.value(QStringLiteral("inclusaofim")), l);
        }
        break;
    case QEvent::MouseButtonDblClick:
        // The observations memo fills the page and goes back.
        if (w->parentWidget() && w->parentWidget() == Controle(PgComplemento, QStringLiteral("historico"))) {
            w = w->parentWidget();
            // The "cheio" property on the memo remembers which size is in use. The normal height
            // is 54. Enlarged, it takes the page height less 20 but never under 54: a page of 400
            // gives 380, and one of 60 gives 54.
            const bool cheio = w->property("cheio").toBool();
            w->setProperty("cheio", !cheio);
            w->setFixedHeight(cheio ? 54 : qMax(54, PgComplemento->height() - 20));
        }
        break;
    default:
        break;
    }
    return ZvForm::eventFilter(objeto, evento);
}

}  // namespace zv
