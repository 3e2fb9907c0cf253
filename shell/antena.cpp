/*
 * Runs the data exchange between head office and branches, and the capture from a local disk, in
 * one dialog of three stacked panels. MostraAntena prepares the pages for a mode, runs the dialog
 * and returns DadosCapturados. An exchange button goes through BtAntena, which checks the FTP
 * settings and records ModoAntena, then to the period panel; SigaPeriodoClick either runs the
 * branch's transfer or opens the list panel, where EscolhaSigaClick runs the head office's one.
 * The local capture has its own page with its own dates and skips those panels.
 */
#include "shell/antena.h"

#include "core/ajuda.h"
#include "base/funcoesdata.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/ui/censo.h"
#include "shell/frames.h"
#include "shell/intercambio.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// Auto-default is switched off because a push button in a dialog would otherwise answer Enter,
// which keyPressEvent uses to move through the panels. The parent passed in owns the button.
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

// Gives the captions of the checked rows in list order, or an empty list when nothing is checked.
// The captions are the values handed to the transfer routines, so changing a row's text also
// changes what those routines receive.
QStringList Marcadas(const QListWidget *lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked) r << lista->item(i)->text();
    return r;
}

// The kinds of data the head office can send to a branch. The accented entries are the reason
// EscolheArquivo reads them with fromUtf8, and the chosen texts go unchanged to
// MatrizEnviarFilial.
const char *const kEntradas[] = {"Cliente",
                                 "Estoque",
                                 "Forma de Pagamento",
                                 "Grupo de Estoque",
                                 "Movimento de Estoque",
                                 "Sub-Grupo de Estoque",
                                 "Vendedor",
                                 "Movimento Financeiro",
                                 "Fornecedor",
                                 "Alteração de Preço"};

}  // namespace

// Builds all three panels once; later steps only switch the current one. Signals are connected
// after the lists are filled, so setting the initial check states does not run the handlers.
TAntena::TAntena(QWidget *dono) : ui::ZvForm(dono) {
    setObjectName(QStringLiteral("Antena"));
    setWindowTitle(QStringLiteral("Capturar Dados FTP"));
    // The stacked layout shows one panel at a time, and the hidden ones keep their field contents.
    // EscolhaSigaClick relies on this when it reads the period again from a panel no longer on
    // screen.
    m_paineis = new QStackedLayout(this);

    PnAntena = new QWidget(this);
    PnAntena->setObjectName(QStringLiteral("PnAntena"));
    auto *la = new QVBoxLayout(PnAntena);
    PgAntena = new QTabWidget(PnAntena);
    PgAntena->setObjectName(QStringLiteral("PgAntena"));
    PertinenteMatriz = new QWidget;
    PertinenteMatriz->setObjectName(QStringLiteral("PertinenteMatriz"));
    auto *lm = new QVBoxLayout(PertinenteMatriz);
    BtMatrizEnviarFilial = Botao(PertinenteMatriz, "BtMatrizEnviarFilial", QStringLiteral("Enviar Arquivos para Filial"));
    BtMatrizReceberFilial = Botao(PertinenteMatriz, "BtMatrizReceberFilial", QStringLiteral("Receber dados das Filiais"));
    // The head office page carries a second pair of branch buttons, told apart by the suffix 1.
    // They are connected to the same modes as the pair on the branch page.
    BtFilialEnviarMatriz1 = Botao(PertinenteMatriz, "BtFilialEnviarMatriz1", QStringLiteral("Enviar Movimento para Matriz"));
    BtFilialReceberMatriz1 = Botao(PertinenteMatriz, "BtFilialReceberMatriz1", QStringLiteral("Receber dados da Matriz"));
    for (QPushButton *b : {BtMatrizEnviarFilial, BtMatrizReceberFilial, BtFilialEnviarMatriz1, BtFilialReceberMatriz1})
        lm->addWidget(b);
    PertinenteFilial = new QWidget;
    PertinenteFilial->setObjectName(QStringLiteral("PertinenteFilial"));
    auto *lf = new QVBoxLayout(PertinenteFilial);
    BtFilialEnviarMatriz = Botao(PertinenteFilial, "BtFilialEnviarMatriz", QStringLiteral("&1 - Enviar Movimento para Matriz"));
    BtFilialReceberMatriz = Botao(PertinenteFilial, "BtFilialReceberMatriz", QStringLiteral("&2 - Receber dados da Matriz"));
    lf->addWidget(BtFilialEnviarMatriz);
    lf->addWidget(BtFilialReceberMatriz);
    lf->addStretch();
    PgWinchester = new QWidget;
    PgWinchester->setObjectName(QStringLiteral("PgWinchester"));
    auto *lw = new QGridLayout(PgWinchester);
    CbEmpresaWinchester = new QComboBox(PgWinchester);
    CbEmpresaWinchester->setObjectName(QStringLiteral("CbEmpresaWinchester"));
    InicioWinchester = new QLineEdit(PgWinchester);
    InicioWinchester->setObjectName(QStringLiteral("InicioWinchester"));
    FimWinchester = new QLineEdit(PgWinchester);
    FimWinchester->setObjectName(QStringLiteral("FimWinchester"));
    for (QLineEdit *e : {InicioWinchester, FimWinchester}) {
        // With this mask an untouched field returns its separators, not an empty string, so the
        // handlers parse the date and test its validity instead of checking for empty text.
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMinimumWidth(110);
    }
    CbCaptura = new QListWidget(PgWinchester);
    CbCaptura->setObjectName(QStringLiteral("CbCaptura"));
    // Creating the item with the list as parent appends it and gives the list ownership. Setting a
    // check state is what makes the row show a check box.
    for (const QString &area : AreasCaptura()) (new QListWidgetItem(area, CbCaptura))->setCheckState(Qt::Unchecked);
    SigaCapturar = Botao(PgWinchester, "SigaCapturar", QStringLiteral("Siga"));
    lw->addWidget(new QLabel(QStringLiteral("Empresa para Capturar"), PgWinchester), 0, 0, 1, 2);
    lw->addWidget(CbEmpresaWinchester, 1, 0, 1, 2);
    lw->addWidget(new QLabel(QStringLiteral("Início"), PgWinchester), 2, 0);
    lw->addWidget(new QLabel(QStringLiteral("Fim"), PgWinchester), 2, 1);
    lw->addWidget(InicioWinchester, 3, 0);
    lw->addWidget(FimWinchester, 3, 1);
    lw->addWidget(CbCaptura, 4, 0, 1, 2);
    lw->addWidget(SigaCapturar, 5, 1, Qt::AlignRight);
    PgAntena->addTab(PertinenteMatriz, QStringLiteral("1 - Pertinente a Matriz"));
    PgAntena->addTab(PertinenteFilial, QStringLiteral("2 -  Pertinentes a Filial"));
    PgAntena->addTab(PgWinchester, QStringLiteral("3 - Capturar Hard Disk"));
    AntenaSaida = Botao(PnAntena, "AntenaSaida", QStringLiteral("Esc"));
    la->addWidget(PgAntena);
    la->addWidget(AntenaSaida, 0, Qt::AlignRight);

    PnPeriodo = new QWidget(this);
    PnPeriodo->setObjectName(QStringLiteral("PnPeriodo"));
    auto *lp = new QGridLayout(PnPeriodo);
    auto data = [this](const char *nome) {
        auto *e = new QLineEdit(PnPeriodo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMinimumWidth(110);
        return e;
    };
    Inicio = data("Inicio");
    Fim = data("Fim");
    // The period of what one exchange sends or receives: kept nowhere.
    ui::NaoSaoDados(Inicio);
    ui::NaoSaoDados(Fim);
    lp->addWidget(new QLabel(QStringLiteral("Início"), PnPeriodo), 0, 0);
    lp->addWidget(Inicio, 1, 0);
    lp->addWidget(new QLabel(QStringLiteral("Fim"), PnPeriodo), 0, 1);
    lp->addWidget(Fim, 1, 1);
    SigaPeriodo = Botao(PnPeriodo, "SigaPeriodo", QStringLiteral("(Enter) Siga"));
    SaidaPeriodo = Botao(PnPeriodo, "SaidaPeriodo", QStringLiteral("(Esc) Saída"));
    lp->addWidget(SigaPeriodo, 2, 0);
    lp->addWidget(SaidaPeriodo, 2, 1);

    PnFilial = new QWidget(this);
    PnFilial->setObjectName(QStringLiteral("PnFilial"));
    auto *lc = new QVBoxLayout(PnFilial);
    BoxFilial = new QListWidget(PnFilial);
    BoxFilial->setObjectName(QStringLiteral("BoxFilial"));
    PnImportar = new QLabel(PnFilial);
    PnImportar->setObjectName(QStringLiteral("PnImportar"));
    EscolhaSiga = Botao(PnFilial, "EscolhaSiga", QStringLiteral("(Enter) Siga"));
    SaidaFilial = Botao(PnFilial, "SaidaFilial", QStringLiteral("(Esc) Saída"));
    auto *lb = new QHBoxLayout;
    lb->addWidget(EscolhaSiga);
    lb->addWidget(SaidaFilial);
    lc->addWidget(BoxFilial);
    lc->addWidget(PnImportar);
    lc->addLayout(lb);

    m_paineis->addWidget(PnAntena);
    m_paineis->addWidget(PnPeriodo);
    m_paineis->addWidget(PnFilial);

    // These mode strings are compared literally in SigaPeriodoClick, so a spelling changed here
    // must be changed there too. An unmatched mode would make the period's confirm button do
    // nothing.
    connect(BtMatrizEnviarFilial, &QPushButton::clicked, this, [this] { BtAntena(QStringLiteral("MATRIZ-ENVIAR-FILIAL")); });
    connect(BtMatrizReceberFilial, &QPushButton::clicked, this, [this] { BtAntena(QStringLiteral("MATRIZ-RECEBER-FILIAL")); });
    for (QPushButton *b : {BtFilialEnviarMatriz, BtFilialEnviarMatriz1})
        connect(b, &QPushButton::clicked, this, [this] { BtAntena(QStringLiteral("FILIAL-ENVIAR-MATRIZ")); });
    for (QPushButton *b : {BtFilialReceberMatriz, BtFilialReceberMatriz1})
        connect(b, &QPushButton::clicked, this, [this] { BtAntena(QStringLiteral("FILIAL-RECEBER-MATRIZ")); });
    // This signal also fires when code changes a check state, which is why CbCapturaClickCheck
    // blocks the list's signals while it clears rows.
    connect(CbCaptura, &QListWidget::itemChanged, this, [this] { CbCapturaClickCheck(); });
    for (QPushButton *b : {BtMatrizEnviarFilial, BtMatrizReceberFilial, BtFilialEnviarMatriz, BtFilialEnviarMatriz1,
                           BtFilialReceberMatriz, BtFilialReceberMatriz1})
        b->installEventFilter(this);
    connect(SigaCapturar, &QPushButton::clicked, this, [this] { CapturarWinchesterClick(); });
    connect(AntenaSaida, &QPushButton::clicked, this, [this] { reject(); });
    connect(SigaPeriodo, &QPushButton::clicked, this, [this] { SigaPeriodoClick(); });
    connect(SaidaPeriodo, &QPushButton::clicked, this, [this] { SaidaPeriodoClick(); });
    connect(EscolhaSiga, &QPushButton::clicked, this, [this] { EscolhaSigaClick(); });
    connect(SaidaFilial, &QPushButton::clicked, this, [this] { SaidaPeriodoClick(); });
    resize(460, 460);
}

// Resets the result and picks the pages for the mode: LOCAL leaves only the disk capture, FILIAL
// only the branch page, and any other text only the head office page. Pages are hidden but never
// shown again, so a form prepared for one mode should not be reused for another.
void TAntena::Preparar(const QString &modo) {
    DadosCapturados = false;
    m_paineis->setCurrentWidget(PnAntena);
    if (modo == QLatin1String("LOCAL")) {
        CbEmpresaWinchester->clear();
        QSqlQuery q;
        // If there is no database or the query fails, the company box stays empty, and
        // CapturarWinchesterClick then refuses to start.
        if (ZvDb && AbreSql(q, &ZvDb->Rede, QStringLiteral("select descricao from empresa order by descricao")))
            while (q.next()) CbEmpresaWinchester->addItem(q.value(0).toString());
        // The server's date is preferred and the machine's clock is the fallback. The suggested
        // period runs from the first of the month to that day: on the 17th it covers the 1st to
        // the 17th.
        const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
        InicioWinchester->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
        FimWinchester->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
        PgAntena->setCurrentWidget(PgWinchester);
        PgAntena->setTabVisible(PgAntena->indexOf(PertinenteMatriz), false);
        PgAntena->setTabVisible(PgAntena->indexOf(PertinenteFilial), false);
        setWindowTitle(QStringLiteral("Capturar Dados"));
        return;
    }
    const bool filial = modo == QLatin1String("FILIAL");
    // The wanted page is made current before the others are hidden, so the tab widget does not
    // have to choose a replacement for a hidden current page.
    PgAntena->setCurrentWidget(filial ? PertinenteFilial : PertinenteMatriz);
    PgAntena->setTabVisible(PgAntena->indexOf(filial ? PertinenteMatriz : PertinenteFilial), false);
    PgAntena->setTabVisible(PgAntena->indexOf(PgWinchester), false);
    setWindowTitle(QStringLiteral("Capturar Dados FTP"));
    (filial ? BtFilialEnviarMatriz : BtMatrizEnviarFilial)->setFocus();
}

QStringList TAntena::AreasMarcadas() const { return Marcadas(CbCaptura); }

// Runs after each change in the area list. ConferirAreasCaptura receives the checked areas and the
// start date and returns those that may stay; the rest are unchecked. It never checks a row by
// itself.
void TAntena::CbCapturaClickCheck() {
    const QStringList ficam = ConferirAreasCaptura(AreasMarcadas(), ConverterTextoData(InicioWinchester->text()));
    // Without the blocker, each uncheck below would emit itemChanged and enter this method again
    // in the middle of the loop.
    const QSignalBlocker bloqueio(CbCaptura);
    for (int i = 0; i < CbCaptura->count(); ++i)
        if (!ficam.contains(CbCaptura->item(i)->text())) CbCaptura->item(i)->setCheckState(Qt::Unchecked);
}

// Starts the disk capture once the period and company are acceptable. A failed check leaves the
// form open for correction; after the capture it closes whatever the outcome, and the caller
// learns the result from DadosCapturados.
void TAntena::CapturarWinchesterClick() {
    const QDate inicio = LerDataDigitada(InicioWinchester->text()), fim = LerDataDigitada(FimWinchester->text());
    // Both ends may be the same day, since only an end before the start is refused. The validity
    // tests come first because comparing invalid dates would tell nothing useful.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        MostrarMensagem(QStringLiteral("Período inválido, verifique as datas de Início e Fim."),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    if (CbEmpresaWinchester->currentText().trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("Defina a Empresa a Capturar !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho);
        CbEmpresaWinchester->setFocus();
        return;
    }
    DadosCapturados = CapturarWinchester(CbEmpresaWinchester->currentText(), inicio, fim, AreasMarcadas());
    accept();
}

// Blocks until the dialog closes. The result is true only when a capture or receive routine
// reported success; cancelling or merely sending returns false, because Preparar cleared the flag
// and those paths never set it.
bool TAntena::MostraAntena(const QString &modo) {
    Preparar(modo);
    exec();
    return DadosCapturados;
}

// Stops before asking for a period if any connection setting is blank. The password alone is
// tested without trimming, so spaces count as content there. ModoAntena is stored only after the
// check passes and stays in force until another button is used.
void TAntena::BtAntena(const QString &modo) {
    if (EnderecoFTP.trimmed().isEmpty() || SenhaFTP.isEmpty() || UsuarioFTP.trimmed().isEmpty() ||
        FilialFTP.trimmed().isEmpty() || MatrizFTP.trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("É necessário Configurar os Dados referentes a Conexão com a Internet, ") +
                            QStringLiteral("Endereço FTP, Usuário FTP, Senha FTP, Empresa Local e Empresa Matriz. Verifique."),
                        QStringLiteral("Falta de Configuração"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    ModoAntena = modo;
    MostraPeriodo();
}

// Both dates start as today, so confirming at once exchanges a single day. A period typed earlier
// is overwritten each time the panel is opened.
void TAntena::MostraPeriodo() {
    setWindowTitle(QStringLiteral("Defina o Período"));
    const QString hoje = (DataServidor.isValid() ? DataServidor : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
    Inicio->setText(hoje);
    Fim->setText(hoje);
    m_paineis->setCurrentWidget(PnPeriodo);
    Inicio->setFocus();
}

// Serves the exit buttons of both the period and the list panel, so leaving the list goes back to
// the exchange buttons and not to the period. The dialog itself stays open.
void TAntena::SaidaPeriodoClick() {
    setWindowTitle(QStringLiteral("Capturar Dados FTP"));
    m_paineis->setCurrentWidget(PnAntena);
}

// Branch modes run immediately and close the form, while head office modes still need a selection
// and go on to the list panel. Only receiving stores a result, since sending captures nothing.
void TAntena::SigaPeriodoClick() {
    const QDate inicio = LerDataDigitada(Inicio->text()), fim = LerDataDigitada(Fim->text());
    // A period that is no period would send or merge nothing sensible.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        MostrarMensagem(QStringLiteral("Período inválido, verifique as datas de Início e Fim."),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    if (ModoAntena == QLatin1String("FILIAL-ENVIAR-MATRIZ")) {
        FilialEnviarMatriz(inicio, fim);
        accept();
    } else if (ModoAntena == QLatin1String("FILIAL-RECEBER-MATRIZ")) {
        DadosCapturados = FilialReceberMatriz(inicio, fim);
        accept();
    } else if (ModoAntena == QLatin1String("MATRIZ-ENVIAR-FILIAL")) {
        EscolheArquivo();
    } else if (ModoAntena == QLatin1String("MATRIZ-RECEBER-FILIAL")) {
        EscolheFilial();
    }
}

// Fills the shared list with the kinds of data to send. The flag tells EscolhaSigaClick that the
// rows are file kinds and not branches, so it must be set along with the contents.
void TAntena::EscolheArquivo() {
    setWindowTitle(QStringLiteral("Escolha os Arquivos"));
    m_escolhaMatriz = true;
    BoxFilial->clear();
    for (const char *e : kEntradas) {
        auto *item = new QListWidgetItem(QString::fromUtf8(e), BoxFilial);
        // The comparison is on the whole text, so "Estoque" starts checked while "Grupo de
        // Estoque" and "Movimento de Estoque" do not.
        item->setCheckState(QString::fromUtf8(e) == QLatin1String("Estoque") ? Qt::Checked : Qt::Unchecked);
    }
    m_paineis->setCurrentWidget(PnFilial);
    BoxFilial->setFocus();
}

// Fills the same list with the companies to receive from, all checked at first. The head office is
// left out by comparing names with MatrizFTP regardless of case.
void TAntena::EscolheFilial() {
    m_escolhaMatriz = false;
    BoxFilial->clear();
    QSqlQuery q;
    QString primeira;
    if (ZvDb && AbreSql(q, &ZvDb->Tmp, QStringLiteral("select descricao from ") + TabelaTempEmpresaV +
                                           QStringLiteral(" order by descricao"))) {
        while (q.next()) {
            const QString d = q.value(0).toString();
            // Keeps the first non-blank name even if it is the head office. When the head office
            // is the only company found, the list would end up empty, and this name is then
            // offered as its single checked row.
            if (primeira.isEmpty()) primeira = d;
            if (d.compare(MatrizFTP, Qt::CaseInsensitive) != 0)
                (new QListWidgetItem(d, BoxFilial))->setCheckState(Qt::Checked);
        }
    }
    if (BoxFilial->count() == 0 && !primeira.isEmpty())
        (new QListWidgetItem(primeira, BoxFilial))->setCheckState(Qt::Checked);
    m_paineis->setCurrentWidget(PnFilial);
    BoxFilial->setFocus();
}

QStringList TAntena::Marcados() const { return Marcadas(BoxFilial); }

// Carries out the head office transfer on the checked rows and closes the form. The dates need no
// second check, because this panel is reached only through SigaPeriodoClick, which has already
// validated them.
void TAntena::EscolhaSigaClick() {
    const QDate inicio = LerDataDigitada(Inicio->text()), fim = LerDataDigitada(Fim->text());
    if (m_escolhaMatriz) {
        MatrizEnviarFilial(Marcados(), inicio, fim);
    } else {
        // With no branch checked the receive routine still runs on an empty list, but its result
        // is dropped, so DadosCapturados stays false.
        if (Marcados().isEmpty()) {
            MatrizReceberFilial({}, inicio, fim);
        } else {
            DadosCapturados = MatrizReceberFilial(Marcados(), inicio, fim);
        }
    }
    accept();
}

// Gives Enter and Esc a meaning that depends on the visible panel. In the period, Enter goes from
// the first date to the second and then confirms; in the list it confirms. Esc steps back to the
// exchange buttons in both, and returning early keeps the base class from handling the key as
// well.
void TAntena::keyPressEvent(QKeyEvent *evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    const bool esc = evento->key() == Qt::Key_Escape;
    QWidget *atual = m_paineis->currentWidget();
    if (atual == PnPeriodo && enter) {
        if (focusWidget() == Inicio) Fim->setFocus();
        else SigaPeriodoClick();
        return;
    }
    if (atual == PnFilial && enter) {
        EscolhaSigaClick();
        return;
    }
    if ((atual == PnPeriodo || atual == PnFilial) && esc) {
        SaidaPeriodoClick();
        return;
    }
    ui::ZvForm::keyPressEvent(evento);
}

// Makes the form available by name to the module screens, in head office mode. Each opening
// creates a new TAntena, so pages hidden by an earlier mode do not carry over, and the result of
// MostraAntena is not used.
void RegistrarAntena() {
    FormulariosModulos().insert(QStringLiteral("TAntena"),
                                [] { (new TAntena(FormPrincipal))->MostraAntena(QStringLiteral("MATRIZ")); });
}

// The exchange's help page for a right click on its buttons; leaving a receive button goes
// back to the branch's send button.
bool TAntena::eventFilter(QObject *objeto, QEvent *evento) {
    // The event type is tested before each cast, since only then is the object known to be of the
    // derived event class. Returning true consumes the right click, so the button never sees it.
    if (evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
        AbrirAjuda(QStringLiteral("162"), QString());
        return true;
    }
    // Focus is redirected only when it moves inside the form: switching windows or opening a popup
    // is left alone. The visibility test also rules out the head office page, where the target
    // button sits on a hidden tab, so its own receive button lets focus go on normally.
    if (evento->type() == QEvent::FocusOut && (objeto == BtFilialReceberMatriz || objeto == BtFilialReceberMatriz1) &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason && BtFilialEnviarMatriz->isVisibleTo(this))
        BtFilialEnviarMatriz->setFocus();
    return ui::ZvForm::eventFilter(objeto, evento);
}

}  // namespace zv
