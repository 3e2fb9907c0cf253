/*
 * Runs the login window: it checks a nickname and password, fills the globals that describe the
 * user, opens the session and builds the main menu. Three panels of one size lie on top of each
 * other, for login, password change and e-mail address, and one is shown at a time. EditarSenha
 * prepares the form at start and on a user switch and ends in MontaSenhaMenu, which shows it;
 * EntradaSenhaSiga then does the login itself. A refusal goes through Recusar, which aborts the
 * running operation, so the code after such a call counts on not being reached. ConferirUsuario
 * leaves the row it found in the shared CamposBusca, which its callers read right afterwards.
 */
#include "shell/login.h"

#include "core/avisos.h"
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/inicio.h"
#include "core/listas.h"
#include "core/maquina.h"
#include "base/mensagens.h"
#include "core/senhas.h"
#include "core/sessoes.h"
#include "core/temporizadores.h"
#include "core/tentativas.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/buscaexata.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "core/sincronizacatalogo.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "output/configemail.h"
#include "output/rotinasimpressao.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "platform/ui/trabalho.h"
#include "schema/genericodb.h"
#include "shell/frames.h"
#include "shell/menuprincipal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace zv {

// One table of hooks for the whole process, made on first use and handed out by reference so other
// modules can fill it. The code here tests a hook before calling it, so one left unset just skips
// its step; keep that test when adding a call.
ServicosLogin &ServicosEntrada() {
    static ServicosLogin s;
    return s;
}

namespace {



// Shows a progress notice and throws the answer away. The login passes an empty text with type "x"
// wherever its run of notices ends: before the login panel returns, on failure and before the menu
// is built.
void Aviso(const QString &texto, const QString &tipo = QStringLiteral("+")) {
    QString resposta;
    PerguntarAviso(texto, QString(), tipo, Cor::Preto, Cor::Branco, 0, nullptr, 0, resposta);
}

// The timer module may not exist, so the clock is refreshed only when it does.
void TickRelogio() {
    if (ZvTempo) ZvTempo->TmRelogioTimer();
}

// Calling an empty std::function throws std::bad_function_call; the test turns an unset hook into
// a step that does nothing.
void Chamar(const std::function<void()> &f) {
    if (f) f();
}

// Upper-case edit as the user types, the cursor kept.
void Maiusculas(QLineEdit *edit) {
    // textEdited fires for the user's typing and not for setText, so the setText below does not
    // call this handler again. setText sends the cursor to the end, which would make typing in the
    // middle of a word jump; hence the saved position. Text set by code is not changed to capitals
    // here.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto) return;
        const int pos = edit->cursorPosition();
        edit->setText(maiusculo);
        edit->setCursorPosition(pos);
    });
}

// What is typed in a password field becomes upper case, so both the passwords stored from this
// form and the ones compared are in capitals. Dropping Maiusculas here would make passwords stored
// in capitals fail for users who type them in lower case.
QLineEdit *EditSenha(QWidget *pai, const char *nome) {
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setEchoMode(QLineEdit::Password);
    Maiusculas(e);
    return e;
}

// setEditable comes before Maiusculas because a combo has no line edit until it is editable, and
// lineEdit() would give null. NoInsert keeps Enter from adding a mistyped nickname to the list.
QComboBox *ComboApelido(QWidget *pai, const char *nome) {
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    Maiusculas(c->lineEdit());
    return c;
}

QLabel *Rotulo(QWidget *pai, const QString &texto, int x, int y) {
    auto *l = new QLabel(texto, pai);
    l->move(x, y);
    return l;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    return b;
}

QToolButton *BotaoTeclado(QWidget *pai, const char *nome) {
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoRaise(true);
    return b;
}

// Path of the marker that says a run is in progress: the login creates it, a user switch in
// EditarSenha removes it, and finding it at login is taken as an abnormal shutdown.
QString NomeMarca() { return ArquivoMarcaExecucao(); }

// One counter for the whole process, kept across attempts. A local object in EntradaSenhaSiga
// would start from nothing at each click and the waiting time could not build up.
TTentativas &TentativasLogin() {
    static TTentativas t(QStringLiteral("login"));
    return t;
}

// The login stands at left EscalaTela + 50, top 80 of the main window, wherever that window is.
QPoint PosicaoLogin(const QWidget *menu) {
    // The form is a top-level tool window, so move() needs screen coordinates. With EscalaTela at
    // 0 and the main window's inner corner at (100, 50), the point (50, 80) becomes (150, 130);
    // without a menu it stays (50, 80).
    const QPoint lugar(EscalaTela + 50, 80);
    return menu ? menu->mapToGlobal(lugar) : lugar;
}

}  // namespace

// ---------------------------------------------------------------- passwords

QString TFrameSenhaEntrada::SenhaMestra() { return LerSenhaMestra(); }

// Compares the typed password with the stored value and says by which way it matched. A stored
// digest is checked as a digest and not against the older forms; any other value is compared with
// the older coding at 20, and with `antigas` also with the coding at 10 and the plain text. A
// blank stored value matches nothing, which leaves the master password. ConfereAntiga tells the
// login to rewrite the row, and Mestra tells it to log the access.
TFrameSenhaEntrada::Senha TFrameSenhaEntrada::ConferirSenhaUsuario(const QString &digitada, const QString &guardada,
                                                                   bool antigas, const QString &mestra) {
    const QString valor = guardada.trimmed();
    if (!valor.isEmpty()) {
        if (SenhaEmResumo(valor)) {
            if (ConferirSenha(digitada, valor)) return Senha::Confere;
        } else if (valor == CodificarSenhaAntiga(digitada, 20) ||
                   (antigas && (valor == CodificarSenhaAntiga(digitada, 10) || valor == digitada))) {
            // An older stored form opens only while the row is still in it.
            return Senha::ConfereAntiga;
        }
    }
    // Tried last, so a user whose own password matches is not reported as a master access. An
    // empty `mestra` switches this way off, which is how ConferirUsuario calls it.
    if (!mestra.isEmpty() && ConferirSenha(digitada, mestra)) return Senha::Mestra;
    return Senha::Recusada;
}

// ---------------------------------------------------------------- form

TFrameSenhaEntrada::TFrameSenhaEntrada(TMenuPrincipal *menu, QWidget *parent)
    : ui::ZvForm(parent ? parent : menu, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_menu(menu) {
    setObjectName(QStringLiteral("FrameSenhaEntrada"));
    // Closing must not destroy the form, since EditarSenha prepares the same object again and
    // clears its fields for the next user.
    setAttribute(Qt::WA_DeleteOnClose, false);
    FocoAmarelo = true;
    setStyleSheet(QStringLiteral("QPushButton { min-height: 26px; }"));

    // Login panel
    PnEntradaSenha = new ui::ZvPainel(this, QColor(0x1e, 0x4f, 0x91));
    PnEntradaSenha->setObjectName(QStringLiteral("PnEntradaSenha"));
    // The other two panels get this same rectangle, so switching between them is a matter of show
    // and hide, and the form keeps its size.
    PnEntradaSenha->setGeometry(0, 0, 420, 150);
    ui::PintarTexto(PnEntradaSenha, Qt::white);
    Rotulo(PnEntradaSenha, QStringLiteral("Usuário"), 12, 12);
    ApelidoAcesso = ComboApelido(PnEntradaSenha, "ApelidoAcesso");
    ApelidoAcesso->setGeometry(12, 30, 250, 26);
    Rotulo(PnEntradaSenha, QStringLiteral("Senha"), 12, 62);
    SenhaAcesso = EditSenha(PnEntradaSenha, "SenhaAcesso");
    SenhaAcesso->setGeometry(12, 80, 220, 26);
    BtSenha = BotaoTeclado(PnEntradaSenha, "BtSenha");
    BtSenha->setGeometry(236, 80, 26, 26);
    BtSenhaSiga = Botao(PnEntradaSenha, "BtSenhaSiga", QStringLiteral("&Siga"),
                        QStringLiteral("Entrar no sistema (ALT + S) ou (Enter)"));
    BtSenhaSiga->setGeometry(280, 28, 126, 30);
    BtSaidaSenha = Botao(PnEntradaSenha, "BtSaidaSenha", QStringLiteral("Saída"), QStringLiteral("Saida (Esc)"));
    BtSaidaSenha->setGeometry(280, 78, 126, 30);
    BtSenhaTrocar = Botao(PnEntradaSenha, "BtSenhaTrocar", QStringLiteral("&Mudar senha"), QStringLiteral("Trocar senha"));
    BtSenhaTrocar->setGeometry(12, 114, 120, 28);
    BtConfigurar = Botao(PnEntradaSenha, "BtConfigurar", QStringLiteral("&Configurar"), QStringLiteral("Configurar E-mail"));
    BtConfigurar->setGeometry(142, 114, 120, 28);

    // E-mail panel
    PnConfig = new ui::ZvPainel(this, QColor(0x1e, 0x4f, 0x91));
    PnConfig->setObjectName(QStringLiteral("PnConfig"));
    PnConfig->setGeometry(0, 0, 420, 150);
    ui::PintarTexto(PnConfig, Qt::white);
    Rotulo(PnConfig, QStringLiteral("Usuário"), 12, 6);
    ApelidoConfig = ComboApelido(PnConfig, "ApelidoConfig");
    ApelidoConfig->setGeometry(12, 22, 180, 26);
    Rotulo(PnConfig, QStringLiteral("Senha"), 200, 6);
    SenhaConfig = EditSenha(PnConfig, "SenhaConfig");
    SenhaConfig->setGeometry(200, 22, 150, 26);
    BtSenhaEmail = BotaoTeclado(PnConfig, "BtSenhaEmail");
    BtSenhaEmail->setGeometry(352, 22, 26, 26);
    Rotulo(PnConfig, QStringLiteral("Email de Retorno de Mensagens"), 12, 54);
    EmailAssinatura = new QLineEdit(PnConfig);
    EmailAssinatura->setObjectName(QStringLiteral("EmailAssinatura"));
    EmailAssinatura->setGeometry(12, 70, 338, 26);
    BtEmail = BotaoTeclado(PnConfig, "BtEmail");
    BtEmail->setGeometry(352, 70, 26, 26);
    BtEmailGravar = Botao(PnConfig, "BtEmailGravar", QStringLiteral("&Gravar"), QStringLiteral("Gravar novos dados do e-mail"));
    BtEmailGravar->setGeometry(12, 110, 120, 30);
    BtEmailSaida = Botao(PnConfig, "BtEmailSaida", QStringLiteral("Saída"), QString());
    BtEmailSaida->setGeometry(142, 110, 120, 30);
    // A child that is not hidden explicitly appears together with its parent, so this panel would
    // cover the login when the form is first shown.
    PnConfig->hide();

    // Password panel
    PnSenhaNova = new ui::ZvPainel(this, QColor(0x1e, 0x4f, 0x91));
    PnSenhaNova->setObjectName(QStringLiteral("PnSenhaNova"));
    PnSenhaNova->setGeometry(0, 0, 420, 150);
    ui::PintarTexto(PnSenhaNova, Qt::white);
    Rotulo(PnSenhaNova, QStringLiteral("Usuário"), 12, 6);
    ApelidoNovo = new QLineEdit(PnSenhaNova);
    ApelidoNovo->setObjectName(QStringLiteral("ApelidoNovo"));
    // Display only: the nickname is copied from the login panel by MudarSenhaClick, and
    // GravarNovaClick reads it from ApelidoAcesso, not from here.
    ApelidoNovo->setReadOnly(true);
    ApelidoNovo->setGeometry(12, 22, 180, 26);
    ui::PintarFundo(ApelidoNovo, QColor(Qt::lightGray));
    Rotulo(PnSenhaNova, QStringLiteral("Senha Antiga"), 200, 6);
    SenhaAntiga = EditSenha(PnSenhaNova, "SenhaAntiga");
    SenhaAntiga->setGeometry(200, 22, 150, 26);
    BtSenhaAntiga = BotaoTeclado(PnSenhaNova, "BtSenhaAntiga");
    BtSenhaAntiga->setGeometry(352, 22, 26, 26);
    Rotulo(PnSenhaNova, QStringLiteral("Senha Nova"), 12, 54);
    SenhaNova = EditSenha(PnSenhaNova, "SenhaNova");
    SenhaNova->setGeometry(12, 70, 150, 26);
    BtSenhaNova = BotaoTeclado(PnSenhaNova, "BtSenhaNova");
    BtSenhaNova->setGeometry(164, 70, 26, 26);
    Rotulo(PnSenhaNova, QStringLiteral("Repita Senha Nova"), 200, 54);
    RepitaSenha = EditSenha(PnSenhaNova, "RepitaSenha");
    RepitaSenha->setGeometry(200, 70, 150, 26);
    BtRepitaSenha = BotaoTeclado(PnSenhaNova, "BtRepitaSenha");
    BtRepitaSenha->setGeometry(352, 70, 26, 26);
    BtTrocarSenhaSiga = Botao(PnSenhaNova, "BtTrocarSenhaSiga", QStringLiteral("Enter"), QStringLiteral("Entrar no sistema"));
    BtTrocarSenhaSiga->setGeometry(12, 110, 120, 30);
    BtTrocarSenhaSaida = Botao(PnSenhaNova, "BtTrocarSenhaSaida", QStringLiteral("Saída"), QString());
    BtTrocarSenhaSaida->setGeometry(142, 110, 120, 30);
    PnSenhaNova->hide();

    Foto = new QLabel(this);
    Foto->setObjectName(QStringLiteral("Foto"));
    Foto->hide();

    // The clicks go through lambdas to the same methods that Enter and Escape reach through
    // eventFilter, so a change in one of those methods holds for mouse and keyboard alike.
    connect(BtSenhaSiga, &QPushButton::clicked, this, [this] { EntradaSenhaSiga(); });
    connect(BtSaidaSenha, &QPushButton::clicked, this, [this] { SaidaClick(); });
    connect(BtSenhaTrocar, &QPushButton::clicked, this, [this] { MudarSenhaClick(); });
    connect(BtConfigurar, &QPushButton::clicked, this, [this] { ConfigurarClick(); });
    connect(BtTrocarSenhaSiga, &QPushButton::clicked, this, [this] { GravarNovaClick(); });
    connect(BtTrocarSenhaSaida, &QPushButton::clicked, this, [this] { SairNovaClick(); });
    connect(BtEmailGravar, &QPushButton::clicked, this, [this] { GravarEmailClick(); });
    connect(BtEmailSaida, &QPushButton::clicked, this, [this] { SairNovaClick(); });
    // The small keyboard buttons always open the keyboard on their edit.
    const std::pair<QToolButton *, QLineEdit *> teclados[] = {
        {BtSenha, SenhaAcesso},       {BtSenhaEmail, SenhaConfig}, {BtEmail, EmailAssinatura},
        {BtSenhaNova, SenhaNova},     {BtRepitaSenha, RepitaSenha}};
    // `edit = edit` makes a real variable of the structured binding, which a lambda could not
    // capture by name before C++20. The hook is tested at the click and not here, so it may be set
    // after the form is built.
    for (const auto &[botao, edit] : teclados)
        connect(botao, &QToolButton::clicked, this, [edit = edit] {
            if (ServicosEntrada().abrirTeclado)
                ServicosEntrada().abrirTeclado(edit, true, edit->parentWidget()->x(), edit->parentWidget()->y());
        });
    // For the combos the filter goes on the inner line edit, because that is the widget that
    // receives the keys; on the combo itself the Enter and F1 handling would miss them.
    for (QWidget *w : std::initializer_list<QWidget *>{ApelidoAcesso->lineEdit(), SenhaAcesso, ApelidoConfig->lineEdit(),
                                                       SenhaConfig, EmailAssinatura, SenhaAntiga, SenhaNova, RepitaSenha})
        w->installEventFilter(this);
    // 420 + 10 by 150 + 25 gives a form of 430 by 175, set before the resolution adjustment that
    // follows. MontaSenhaMenu computes the size again from the panel as it then is.
    resize(PnEntradaSenha->width() + 10, PnEntradaSenha->height() + 25);
    AjustarResolucao(this);
}

// Catches Escape when the focus is on a widget without the event filter, such as a button. It
// leaves the program from whichever panel is showing; going back to the login panel is the job of
// the panels' own exit buttons.
void TFrameSenhaEntrada::keyPressEvent(QKeyEvent *evento) {
    if (evento->key() == Qt::Key_Escape) {
        SaidaClick();
        return;
    }
    ui::ZvForm::keyPressEvent(evento);
}

// Gives the fields their touch and key behaviour before the widgets see the event. Returning true
// swallows the event; whatever is not handled goes to ZvForm. Touch clicks are looked at first,
// then Escape and F1 for any filtered field, and last Enter, whose effect depends on the field it
// was typed in.
bool TFrameSenhaEntrada::eventFilter(QObject *objeto, QEvent *evento) {
    const auto tipo = evento->type();
    if (tipo == QEvent::MouseButtonPress && UsoTouchScreen && ServicosEntrada().abrirTeclado) {
        // Touch mode: a click in a password field opens the keyboard; confirmed, it acts as Enter.
        auto *edit = qobject_cast<QLineEdit *>(objeto);
        if (edit == SenhaAcesso || edit == SenhaAntiga || edit == RepitaSenha) {
            // A true result is treated as the keyboard having been confirmed and then does what
            // Enter would do; on false nothing is submitted. The click is swallowed either way, so
            // the field does not handle the same press again.
            if (ServicosEntrada().abrirTeclado(edit, false, edit->x() - 50, edit->y())) {
                if (edit == SenhaAcesso) EntradaSenhaSiga();
                else if (edit == RepitaSenha) GravarNovaClick();
                else if (!SenhaAntiga->text().isEmpty()) SenhaNova->setFocus();
            }
            return true;
        }
    }
    if (tipo != QEvent::KeyPress) return ui::ZvForm::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Escape) {
        SaidaClick();
        return true;
    }
    if (tecla == Qt::Key_F1) {
        if (ServicosEntrada().abrirAjuda) ServicosEntrada().abrirAjuda(QString(), QString());
        // Swallowed even when no help hook is set, so F1 has one meaning in these fields.
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return ui::ZvForm::eventFilter(objeto, evento);
    // Enter acts only on its field's panel.
    if (objeto == ApelidoAcesso->lineEdit()) {
        // Nothing moves while the nickname is empty, so the user stays where the missing value
        // belongs.
        if (!ApelidoAcesso->currentText().isEmpty()) SenhaAcesso->setFocus();
    } else if (objeto == SenhaAcesso) {
        EntradaSenhaSiga();
    } else if (objeto == ApelidoConfig->lineEdit()) {
        if (!ApelidoConfig->currentText().isEmpty()) SenhaConfig->setFocus();
    } else if (objeto == SenhaConfig) {
        if (!SenhaConfig->text().isEmpty()) SenhaConfigEnter();
    } else if (objeto == SenhaNova) {
        if (!SenhaNova->text().isEmpty()) RepitaSenha->setFocus();
    } else if (objeto == RepitaSenha) {
        if (!RepitaSenha->text().isEmpty()) GravarNovaClick();
        else SenhaNova->setFocus();
    }
    // Enter ends here for every filtered field. In SenhaAntiga and EmailAssinatura it matches no
    // branch above and so has no effect.
    return true;
}

// ---------------------------------------------------------------- preparation

void TFrameSenhaEntrada::CarregarLogos(QLabel *logoCliente) {
    // The waiting cursor set here is taken back by EditarSenha, the caller, once the user list has
    // been filled.
    ui::CursorEspera();
    const QPixmap fabricante = FiguraShell(QStringLiteral("LogoGolfinho"), QSize(150, 50));
    QImage logo;
    bool salvarLogotipo = true;
    QSqlQuery q;
    if (AbreSql(q, Rede(), QStringLiteral("select logomarca,logodefinida,EnderecoServidorLoginRede from configgeral "
                                          "limit 0,1"))) {
        const bool temLinha = q.next();
        // The same row also brings the address of the network login server, so a change to this
        // select must keep the column order: 0 the picture, 1 the flag, 2 the address.
        EnderecoRedeLogin = temLinha ? q.value(2).toString() : QString();
        const QByteArray dados = temLinha ? q.value(0).toByteArray() : QByteArray();
        // Whether there is a company logo is decided by decoding the stored bytes, not by the
        // logodefinida flag. Bytes that do not form a picture count as no logo, and the flag is
        // then rewritten to "N" below.
        if (!dados.isEmpty() && logo.loadFromData(dados)) {
            ExecutaSql(QStringLiteral("update configgeral set logodefinida=") + ColocarAspas(QStringLiteral("S")), Rede());
            if (m_menu) m_menu->LogoFoto->setPixmap(QPixmap::fromImage(logo));
            Foto->setPixmap(QPixmap::fromImage(logo));
            if (logoCliente) logoCliente->setPixmap(QPixmap::fromImage(logo));
        } else {
            ExecutaSql(QStringLiteral("update configgeral set logodefinida=") + ColocarAspas(QStringLiteral("N")), Rede());
            logo.load(CaminhoSistema(QStringLiteral("bmp/lg.bmp")));
            // The picture just loaded is the stock one, so it must not be written to logotipo.bmp
            // as the company's own. The boleto files further down still get it.
            salvarLogotipo = false;
            if (logoCliente) logoCliente->setPixmap(fabricante);
        }
    } else {
        logo.load(CaminhoSistema(QStringLiteral("bmp/lg.bmp")));
        if (logoCliente) logoCliente->setPixmap(fabricante);
    }
    // May be a null image when neither the database nor bmp/lg.bmp gave a picture, so users of
    // LogoEmpresa have to allow for that.
    if (Variaveis) Variaveis->LogoEmpresa = logo;
    // Picture files: failures are ignored.
    if (!logo.isNull()) {
        // QImage::save does not create folders, hence the mkpath. With a null image this whole
        // block is skipped and the files on disk stay as they are.
        QDir().mkpath(CaminhoSistema(QStringLiteral("bmp")));
        // The JPG is made from the file just written, so the conversion runs only when the save
        // succeeded; otherwise it would convert an older logotipo.bmp.
        if (salvarLogotipo && logo.save(CaminhoSistema(QStringLiteral("bmp/logotipo.bmp")), "BMP"))
            ConverterBmpJpg(CaminhoSistema(QStringLiteral("bmp/logotipo.bmp")), 0);
        QDir().mkpath(CaminhoSistema(QStringLiteral("btn/boletologo")));
        for (const char *arquivo : {"bmp/logoboleto.bmp", "logoboleto.bmp", "btn/boletologo/logoboleto.bmp"})
            logo.save(CaminhoSistema(QLatin1String(arquivo)), "BMP");
    }
}

// Puts the form in the state of a fresh login, both at start and on a user switch, and ends by
// showing it through MontaSenhaMenu. The timers are stopped first so they do not run while the
// user globals change. The clock alone is started again here, after the logos are loaded.
void TFrameSenhaEntrada::EditarSenha(const QString &versao, QLabel *logoCliente, int deslocamento) {
    Versao = versao;
    // 1-4.
    DesligarTimers();
    const QSize tela = ui::TamanhoTela();
    if (m_menu) m_menu->ImagemFundo->setGeometry(0, 0, tela.width(), tela.height());
    if (logoCliente) logoCliente->setPixmap(FiguraShell(QStringLiteral("LogoGolfinho"), QSize(150, 50)));
    // Kept for the end of the login, where it is handed to the definirProverbios hook.
    MargemSuperior = deslocamento + 25;
    // 5. A user switch: the previous user's activity ends.
    const QString anterior = ApelidoUsuario;
    // Taken before the global is cleared, because the database update and the log entry below
    // still need the name. It is empty at the first start, and then there is no activity to end.
    if (!anterior.isEmpty()) {
        ExecutaSql(QStringLiteral("update usuario set dataatividade=null where usuario=") + ColocarAspas(anterior), Rede());
        // The previous session is ending in an orderly way; a marker left behind would make the
        // next login report a power failure.
        QFile::remove(NomeMarca());
    }
    // 6-7.
    CarregarLogos(logoCliente);
    // 8.
    if (ZvTempo) ZvTempo->TmRelogio->start();
    // 9.
    if (!anterior.isEmpty()) {
        ApelidoUsuario.clear();
        TipoUsuarioAtual.clear();
        AssinaturaEmailUsuarioAtual.clear();
        // The name is passed explicitly, since ApelidoUsuario is already empty here.
        GravarLog(QStringLiteral("Saída"), QStringLiteral("Saída do Módulo ") + NomeModulo.text(), anterior);
    }
    // 10.
    setWindowTitle(QStringLiteral(" Acesso ao Módulo ") + NomeModulo.text() + QStringLiteral(" - ") + versao);
    SenhaNova->clear();
    RepitaSenha->clear();
    SenhaAntiga->clear();
    // 11. First-password state: no user but templates has a password.
    ApelidoAcesso->clear();
    QSqlQuery q;
    // The first-password state needs a query that worked and gave no row. A failed query leaves
    // the normal title, so a database error is not mistaken for an empty installation.
    if (AbreSql(q, Rede(), QStringLiteral("select recno from vendedor where direitosenha<>'' and tipousuario<>'MODELO' "
                                          "and direitosenha is not null")) &&
        !q.next()) {
        // This title is also used as state: MontaSenhaMenu keeps it because it contains
        // "Primeira", and EntradaSenhaSiga compares it to choose the log text. Changing the
        // wording here means changing both tests.
        setWindowTitle(QStringLiteral(" Primeira Senha"));
        MostrarAvisoInicial(QStringLiteral("Modulo"), QStringLiteral("Primeiro"));
    }
    // 12.
    if (Variaveis) {
        // Rebuilds the list of active users before it is copied into the combo. The combo was
        // cleared earlier, so a user switch does not list the names twice.
        Variaveis->MontaUsuarios();
        ApelidoAcesso->addItems(Variaveis->LbxUsuariosAtivos);
    }
    // Adding items to an empty combo makes the first one current, which would offer some user's
    // nickname. Both the index and the text are reset so the field starts blank.
    ApelidoAcesso->setCurrentIndex(-1);
    ApelidoAcesso->setEditText(QString());
    ui::CursorNormal();
    MontaSenhaMenu();
}

// Sets the ordinary title with version and machine code, with its own wording for a module whose
// name contains "Relatório". It replaces whatever title was there, including the first-password
// one, so callers decide whether that may be lost.
void TFrameSenhaEntrada::TituloAcesso() {
    if (NomeModulo.text().contains(QStringLiteral("Relatório")))
        setWindowTitle(QStringLiteral(" Acesso ao Zelvar Relatórios e Gráficos - ") + Versao + QStringLiteral("  [") +
                       CodigoMaquina + QLatin1Char(']'));
    else
        setWindowTitle(QStringLiteral(" Acesso ao Módulo ") + NomeModulo.text() + QStringLiteral(" - ") + Versao +
                       QStringLiteral("  [") + CodigoMaquina + QLatin1Char(']'));
}

// Settles the module kind, loads the icons, then places and shows the login panel. With the
// business type "Padaria" the module kind is left as it was.
void TFrameSenhaEntrada::MontaSenhaMenu() {
    // 2. The module kind; a word the list does not know makes the point of sale active.
    if (!Variaveis || Variaveis->TipoNegocio.text() != QLatin1String("Padaria")) {
        TipoModulo = FormatarPrimeiraMaiuscula(SistemaAtivo.text()).remove(QLatin1Char(' '));
        static const QString conhecidos = QStringLiteral(
            "beauty,virel,dravos,clean,mercado,erp,producao,padaria,relatorio,sindicato,dental,pet,oficina,gourmet,"
            "otica,padaria");
        // The test looks for the lower-case word, blanks removed, inside one joined string.
        // "Mercado" is found as "mercado" and stays. "Frente de Caixa" is not found, so it goes
        // through the fallback, which keeps that name and sets TipoModulo to "frentedecaixa". A
        // new module kind has to be added to the string or it will run as the point of sale.
        if (!conhecidos.contains(TipoModulo.toLower())) {
            SistemaAtivo.setText(QStringLiteral("Frente de Caixa"));
            TipoModulo = QStringLiteral("frentedecaixa");
        }
    }
    // 3. Glyphs.
    for (QToolButton *b : {BtSenha, BtSenhaEmail, BtEmail, BtSenhaNova, BtRepitaSenha, BtSenhaAntiga})
        b->setIcon(FiguraShell(QStringLiteral("Teclado32"), QSize(22, 22)));
    BtSaidaSenha->setIcon(FiguraShell(QStringLiteral("Saida32"), QSize(22, 22)));
    BtSenhaSiga->setIcon(FiguraShell(QStringLiteral("Siga48"), QSize(22, 22)));
    BtTrocarSenhaSiga->setIcon(FiguraShell(QStringLiteral("Ok48"), QSize(22, 22)));
    BtEmailGravar->setIcon(FiguraShell(QStringLiteral("Salvar48"), QSize(22, 22)));
    BtConfigurar->setIcon(FiguraShell(QStringLiteral("mala48"), QSize(22, 22)));
    // 4.
    resize(PnEntradaSenha->width() + 10, PnEntradaSenha->height() + 25);
    // Placed before show(), so the form does not appear first in another spot and then jump.
    move(PosicaoLogin(m_menu));
    MostrarPainelLogin();
    show();
    // 5-7.
    TickRelogio();
    // The first-password title must survive until the login has written its log entry, so the
    // normal title is set only when the other is not there.
    if (!windowTitle().contains(QLatin1String("Primeira"))) TituloAcesso();
    ApelidoAcesso->setFocus();
}

// Makes the login panel the visible one of the three. The login parks the form at y = -1000 to get
// it out of sight; a negative y is therefore taken as parked and the form is brought back, to y =
// 80 when there is no main window.
void TFrameSenhaEntrada::MostrarPainelLogin() {
    PnEntradaSenha->move(0, 0);
    PnEntradaSenha->show();
    PnConfig->hide();
    PnSenhaNova->hide();
    if (y() < 0) move(PosicaoLogin(m_menu));
}

// Empties the user's globals and the rights list together, so no right of one user remains beside
// the name of another. It runs before a login is checked, when the session is refused and when
// anything in the loading part throws.
void TFrameSenhaEntrada::LimparUsuario() {
    for (QString *g : {&ApelidoUsuario, &SenhaUsuarioAtual, &EmpresaUsuario, &SetorUsuario, &TipoUsuarioAtual,
                       &IdVendedorUsuario, &SexoUsuario, &NomeUsuarioAtual, &AssinaturaEmailUsuarioAtual,
                       &EmailUsuarioAtual, &SenhaEmailUsuarioAtual})
        g->clear();
    if (Variaveis) Variaveis->ListaDireitos.clear();
}

// Finds the user's row and checks the password for the password and e-mail panels. It returns only
// on success, with CamposBusca[1] holding recno, [2] the stored password, [3] the nickname and [4]
// onwards the columns of `maisCampos`. That text is appended to the column list, so it must start
// with a comma. `gerente` lets the further older password forms through; the master password is
// not accepted here.
void TFrameSenhaEntrada::ConferirUsuario(const QString &apelido, const QString &maisCampos, const QString &operacao,
                                         const QString &semUsuario, QWidget *focoUsuario, QLineEdit *senha,
                                         bool gerente, const QString &senhaErrada) {
    const ResultadoBusca busca =
        BuscaExata(CamposBusca, QStringLiteral("vendedor"), Rede(), {QStringLiteral("apelido")}, {apelido.trimmed()},
                   QStringLiteral("recno,direitosenha,apelido") + maisCampos);
    // A failed read is kept apart from "not found", so a database fault is neither logged nor
    // shown as a wrong nickname.
    if (busca == ResultadoBusca::Erro)
        Recusar(QStringLiteral("Não foi possível ler o cadastro de usuários, tente outra vez !!!"), TituloAtencao,
                QStringLiteral("ERRO"), Cor::Vermelho, focoUsuario);
    if (busca == ResultadoBusca::Nenhuma || CamposBusca[1].isEmpty()) {
        GravarLog(operacao, QStringLiteral("Usuário Incorreto"), apelido.trimmed());
        Recusar(semUsuario, TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, focoUsuario);
    }
    if (ConferirSenhaUsuario(senha->text(), CamposBusca[2], gerente, QString()) == Senha::Recusada) {
        GravarLog(operacao, QStringLiteral("Senha Incorreta"), FormatarPrimeiraMaiuscula(CamposBusca[3]));
        Recusar(senhaErrada, TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, senha);
    }
}

// The common way out of a refused operation: message, focus on the field to correct, abort. With
// an empty text it shows nothing, for callers whose message has already been given. `focar` may be
// null.
void TFrameSenhaEntrada::Recusar(const QString &texto, const QString &titulo, const QString &tipo, quint32 cor,
                                 QWidget *focar) {
    if (!texto.isEmpty()) MostrarMensagem(texto, titulo, tipo, cor, focar);
    if (focar) focar->setFocus();
    Abortar();
}

// ---------------------------------------------------------------- login

void TFrameSenhaEntrada::EntradaSenhaSiga() {
    // The login pumps events (the first user's rights, the notices): the second click of a
    // double click, or an Enter typed meanwhile, must not start a login inside this one.
    if (ui::TrabalhoEmCurso::Ocupada(this)) return;
    // Lives until the function is left, by return or by exception, so the form cannot stay marked
    // as busy after a refused login.
    ui::TrabalhoEmCurso trabalho(this);
    // Nothing of the previous user (or of a refused attempt) stays while this one is checked.
    LimparUsuario();
    // The nickname is matched as typed text, surrounding blanks aside.
    const QString apelido = ApelidoAcesso->currentText().trimmed();
    // Copied now, so that messages handled during the login cannot change the password being
    // checked and stored.
    const QString senha = SenhaAcesso->text();
    const QString modulo = NomeModulo.text();
    // 1. This month's audit table.
    LeDataServidor(Rede());
    {
        // "limit 0,0" reads no rows: the query only shows whether the month's table can be read,
        // and CriaTabelaLog runs when it cannot. The server date read just above gives the name,
        // lg032025 for March 2025. It has to come before the refusals below, which write to the
        // log.
        QSqlQuery q;
        if (!AbreSql(q, Rede(), QStringLiteral("select sistema,empresa from lg") + DataServidor.toString(QStringLiteral("MMyyyy")) +
                                    QStringLiteral(" limit 0,0")))
            CriaTabelaLog();
    }
    // 2-3.
    if (apelido.isEmpty())
        Recusar(QStringLiteral("defina primeiro o nome do usuário !!!"), TituloAtencao, QStringLiteral("OK"), Cor::Amarelo,
                ApelidoAcesso);
    TickRelogio();
    // 4. The first user of an empty installation.
    {
        // Runs when no row of vendedor has a password. It creates the typed user if needed and
        // stores the typed password; step 5 then checks that same password like any other login,
        // so there is no separate way in.
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select recno from vendedor where direitosenha<>'' and direitosenha is not null")) &&
            !q.next()) {
            if (senha.isEmpty())
                Recusar(QStringLiteral("Sua senha não pode ficar em Branco. Verifique !!!"), QStringLiteral(" Atenção"),
                        QStringLiteral("OK"), Cor::Vermelho, SenhaAcesso);
            const QString nome = ColocarAspas(apelido);
            // A nickname that already has a row is not inserted again; it only receives the
            // password. criado[1] is the recno in both cases.
            std::array<QString, 16> criado;
            if (BuscaExata(criado, QStringLiteral("vendedor"), Rede(), {QStringLiteral("apelido")}, {apelido},
                           QStringLiteral("recno")) != ResultadoBusca::Achou) {
                // Both characters are wildcards of SQL LIKE, so a nickname holding one could match
                // other users wherever it is used as a pattern.
                if (apelido.contains(QLatin1Char('%')) || apelido.contains(QLatin1Char('_')))
                    Recusar(QStringLiteral("o apelido não pode conter os caracteres \"%\" e \"_\". Verifique !!!"),
                            TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, ApelidoAcesso);
                if (!ExecutaSql(QStringLiteral("insert into vendedor (tipousuario,salario,apelido,nome,empresa,sexo)  VALUES "
                                               "('SUPERVISOR',1,") +
                                    nome + "," + nome + ",'Empresa','M')",
                                Rede()))
                    Recusar(QStringLiteral("Não foi possível incluir o primeiro usuário: ") + UltimoErroExecutaSql(),
                            TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho, ApelidoAcesso);
                // The rights rows are looked up by id_vendedor, so the new row needs its number
                // before the rights are created. Rows that already have one are not touched.
                ExecutaSql(QStringLiteral("update vendedor set id_vendedor=recno where id_vendedor is null or id_vendedor=0"),
                           Rede());
                CriaDireitosVendedor(apelido, QStringLiteral("T"));
                // The insert does not give the recno back, so the row is read again;
                // GravarSenhaVendedor needs it to know which row to write.
                BuscaExata(criado, QStringLiteral("vendedor"), Rede(), {QStringLiteral("apelido")}, {apelido},
                           QStringLiteral("recno"));
            }
            // The password is left out of the insert and stored here, so it goes through the same
            // routine as every other password written in this form.
            const QString erro = GravarSenhaVendedor(criado[1], senha);
            if (!erro.isEmpty())
                Recusar(QStringLiteral("Não foi possível gravar a senha do primeiro usuário: ") + erro, TituloAtencao,
                        QStringLiteral("ERRO"), Cor::Vermelho, SenhaAcesso);
        }
    }
    // 5. The user and the password: one row whose nickname is the typed text, never a pattern.
    std::array<QString, 16> linha;
    // Read into a local array, not CamposBusca, because the many calls that follow could reuse the
    // shared one before recno and the nickname are needed again.
    const ResultadoBusca busca = BuscaExata(linha, QStringLiteral("vendedor"), Rede(), {QStringLiteral("apelido")},
                                            {apelido}, QStringLiteral("recno,direitosenha,apelido"));
    if (busca == ResultadoBusca::Erro)
        Recusar(QStringLiteral("Não foi possível ler o cadastro de usuários, tente outra vez !!!"), TituloAtencao,
                QStringLiteral("ERRO"), Cor::Vermelho, ApelidoAcesso);
    const QString recno = linha[1];
    if (busca == ResultadoBusca::Nenhuma || recno.isEmpty()) {
        TipoCadastroUsuario = QStringLiteral("Usuário");
        MostrarMensagem(QStringLiteral("Nome de usuário não encontrado"), TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
        GravarLog(QStringLiteral("Senha"), QStringLiteral("Usuário Incorreto"), apelido);
        // The message was shown before the log entry, so this call only sets the focus and aborts.
        Recusar(QString(), QString(), QString(), 0, ApelidoAcesso);
    }
    // From here the user is the row found, by its stored nickname.
    const QString usuario = linha[3];
    // Built from the stored nickname in capitals, so different ways of typing the same name add to
    // one count.
    const QString chaveTentativas = usuario.toUpper();
    // Asked before the password is compared: while a wait is running, even the right password is
    // refused.
    if (const int espera = TentativasLogin().Espera(chaveTentativas))
        Recusar(MensagemEspera(espera), TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, SenhaAcesso);
    const Senha conferida = ConferirSenhaUsuario(senha, linha[2], true, SenhaMestra());
    if (conferida == Senha::Recusada) {
        TentativasLogin().Falhou(chaveTentativas);
        GravarLog(QStringLiteral("Senha"), QStringLiteral("Senha Incorreta"), FormatarPrimeiraMaiuscula(usuario));
        Recusar(apelido + QStringLiteral(", sua senha não confere, fale com seu Gerente."), TituloAtencao, QStringLiteral("OK"),
                Cor::Vermelho, ApelidoAcesso);
    }
    // Reported as soon as the password is right, before the block test, so being blocked by the
    // supervisor does not count as a failed attempt.
    TentativasLogin().Acertou(chaveTentativas);
    // 6. Blocked by the supervisor: both keys exactly; a look-up that fails does not let in.
    {
        std::array<QString, 16> bloqueio;
        // Comes after the password check, so the block is told only to someone who typed a valid
        // password.
        const ResultadoBusca bloqueado =
            BuscaExata(bloqueio, QStringLiteral("usuario"), Rede(), {QStringLiteral("usuario"), QStringLiteral("bloqueio")},
                       {usuario, QStringLiteral("S")}, QStringLiteral("usuario"));
        if (bloqueado == ResultadoBusca::Erro)
            Recusar(QStringLiteral("Não foi possível verificar o bloqueio do usuário, tente outra vez !!!"), TituloAtencao,
                    QStringLiteral("ERRO"), Cor::Vermelho, ApelidoAcesso);
        if (bloqueado == ResultadoBusca::Achou)
            Recusar(apelido + QStringLiteral(", este usuário foi bloqueado pelo supervisor entre em contato com o ele !!!"),
                    QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), Cor::Vermelho, ApelidoAcesso);
    }
    // A row still in an older stored form gets the digest; the login goes on either way, as
    // the older form still opens.
    if (conferida == Senha::ConfereAntiga) {
        // Not done after a master login: `senha` would then be the master password and would
        // replace the user's own.
        const QString erro = GravarSenhaVendedor(recno, senha);
        if (!erro.isEmpty())
            MostrarMensagem(QStringLiteral("A senha de ") + usuario +
                                QStringLiteral(" não foi convertida para a forma nova: ") + erro,
                            TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
    }

    // From here the login panel is out of sight: a refusal shows it again.
    try {
        // 7.
        PnEntradaSenha->hide();
        Aviso(QStringLiteral("Coletando dados do Usuário"));
        // 8.
        if (ZvDb && !ExisteFieldMySql(ZvDb->Rede, QStringLiteral("vendedor"), QStringLiteral("pix")) && GenericoDb)
            GenericoDb->CriaVendedor();
        // 9. The user's globals, from the row that was checked; a row that cannot be read
        // again refuses the login.
        {
            QSqlQuery q;
            if (!AbreSql(q, Rede(), QStringLiteral("select recno,id_vendedor,TipoUsuario,Apelido,nome,emailusuario,emailsenha,"
                                                   "EmailAssinatura,setor,sexo,loginrede,senharede,empresa from vendedor "
                                                   "where recno=") +
                                        ColocarAspas(recno)) ||
                !q.next())
                Recusar(QStringLiteral("Não foi possível ler os dados do usuário ") + apelido +
                            QStringLiteral(", tente outra vez !!!"),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho, ApelidoAcesso);
            {
                // Reads by column name, so the order of the select does not matter, but a column
                // dropped from it would silently give an empty text.
                const auto v = [&q](const char *campo) { return q.value(QLatin1String(campo)).toString(); };
                ApelidoUsuario = v("Apelido");
                // The default company is the user's: looked up once the nickname is the one that
                // logged in (on a first login it was still empty).
                if (Variaveis) Variaveis->DefineEmpresaPadrao();
                SenhaUsuarioAtual = senha;
                // A user without a company gets the current one. It is read after
                // DefineEmpresaPadrao has run, so keep that order.
                EmpresaUsuario = v("empresa").trimmed().isEmpty() ? EmpresaAtual : v("empresa");
                SetorUsuario = v("setor");
                TipoUsuarioAtual = v("TipoUsuario");
                IdVendedorUsuario = v("id_vendedor");
                SexoUsuario = v("sexo");
                NomeUsuarioAtual = v("nome");
                AssinaturaEmailUsuarioAtual = v("EmailAssinatura");
                EmailUsuarioAtual = v("emailusuario");
                // A seal this station cannot open leaves the user's own password out.
                QString erro;
                if (!AbrirSenha(v("emailsenha"), QStringLiteral("vendedor"), QStringLiteral("emailsenha"), SenhaEmailUsuarioAtual, erro,
                                v("id_vendedor")))
                    SenhaEmailUsuarioAtual.clear();
            }
            if (ConexaoBanco *rede = Rede()) SelarSenhasUsuarios(*rede);
        }
        // 10. The network share is not mapped on this platform.
        // 11-12. The rights rows: old model converted, rows older than the catalogue synchronised.
        const QString id = ColocarAspas(IdVendedorUsuario);
        {
            // No row at all means the user's rights are still in the old model. The conversion
            // precedes the date test below, so rows it has just made are also compared with the
            // catalogue.
            QSqlQuery q;
            if (AbreSql(q, Rede(), QStringLiteral("select recno from vensenblob where id_vendedor=") + id) && !q.next()) {
                Aviso(QStringLiteral("Transferindo direitos modelo antigo"));
                if (GenericoDb) GenericoDb->TransfereDireitoAntigo(IdVendedorUsuario);
            }
        }
        {
            QSqlQuery q;
            // One row that is undated or older than the catalogue is enough to synchronise the
            // user's rights.
            if (AbreSql(q, Rede(), QStringLiteral("select recno from vensenblob where id_vendedor=") + id + " and (data<" +
                                       FormatarDataSql(DataCatalogoDireitos) + " or data is null)") &&
                q.next()) {
                Aviso(QStringLiteral("Verificando Direitos novos"));
                AtualizaDireitosVendedor(IdVendedorUsuario, QString(), nullptr, nullptr, QStringLiteral("vensenblob"));
            }
        }
        // 13.
        Chamar(ServicosEntrada().baixarDllsFaltantes);
        Aviso(QStringLiteral("Assimilando Direitos do Usuário"));
        if (Variaveis) Variaveis->MontaUsuarios();
        // 14. The rights list.
        {
            // Loaded after the conversion and the synchronisation, so rights those steps added
            // count in this very login. Only rows with status 'T' enter, in lower case. If the
            // query fails the list stays empty and the user goes on without rights, rather than
            // with someone else's.
            QStringList direitos;
            QSqlQuery q;
            if (AbreSql(q, Rede(), QStringLiteral("select nome,status from vensenblob where id_vendedor=") + id +
                                       QStringLiteral(" and status='T'")))
                while (q.next()) direitos << q.value(0).toString().toLower();
            direitos.sort();
            if (Variaveis) Variaveis->ListaDireitos = direitos;
        }
        // 15.
        move(x(), -1000);
        ui::ProcessarMensagens();
        // 16. The update check; a package handed to the updater ends the program, the session closed first.
        Aviso(QStringLiteral("Fazendo carga de configuração"));
        Aviso(QStringLiteral("Verificando versão nova"));
        if (ServicosEntrada().atualizaVersao &&
            !ServicosEntrada().atualizaVersao(QStringLiteral("SpedDesktop"), VersaoPrograma,
                                              QStringLiteral("zelvardesktopsped"))) {
            FecharSessaoUsuario(modulo.trimmed());
            EncerrarPrograma(0);
        }
        // 17.
        Chamar(ServicosEntrada().verificaCfBlob);
        Chamar(ServicosEntrada().verificaTabelasMaquina);
        CarregarConfiguracaoModulo();
        // 18. The run marker.
        const QString marca = NomeMarca();
        // An existing marker means the last run did not end in order, so a warning is shown and
        // logged. The module "RELATO" is exempt and just rewrites it. After the warning the file
        // is left in place, as it already serves for the new run.
        if (QFile::exists(marca) && modulo != QLatin1String("RELATO")) {
            QString resposta;
            PerguntarAviso(QStringLiteral("O sistema [") + modulo +
                               QStringLiteral("] foi desligado de maneira incorreta por motivo de queda de energia ou "
                                              "travamento do micro, este tipo de evento poderá causar danos ao banco de "
                                              "dados e ao sistema operacional do seu micro. Se o problema persistir será "
                                              "necessário comprar um No-Break !!!"),
                           QString(), QStringLiteral("ok"), Cor::Preto, Cor::Amarelo, 0, nullptr, 0, resposta);
            GravarLog(QStringLiteral("ERRO"),
                      QStringLiteral("Desligamento Anormal do Sistema por queda de energia ou travamento de micro, se "
                                     "continuar será necessário instalar um NoBreak para evitar perda de dados.") +
                          QStringLiteral("\r\nMicro [") + IdentificadorMaquina + QStringLiteral("]\r\nNome [") +
                          NomeComputador + QLatin1Char(']'));
        } else {
            QFile arquivo(marca);
            // Opening for writing creates the empty file; its existence is what is tested, not its
            // contents.
            if (arquivo.open(QIODevice::WriteOnly)) arquivo.close();
        }
        // 19. The session; a refusal shows the login panel before its message.
        if (ZvTempo) ZvTempo->TmRelogio->start();
        Aviso(QStringLiteral("Fazendo Carga de Usuários Ativos"));
        Aviso(QString(), QStringLiteral("x"));
        // The panel has to be back before the session is asked for, so that a refusal finds the
        // user in front of the login fields. On success it is hidden and moved away again just
        // below.
        MostrarPainelLogin();
        if (!AbrirSessaoUsuario(modulo.trimmed())) {
            LimparUsuario();
            Recusar(QString(), QString(), QString(), 0, ApelidoAcesso);
        }
        PnEntradaSenha->hide();
        move(x(), -1000);
        // 20-21.
        if (modulo.contains(QStringLiteral("Produçao"))) {
            Aviso(QStringLiteral("Verificando integridade do financeiro"));
            Chamar(ServicosEntrada().repararIntegridadeFinanceira);
        }
        ui::ProcessarMensagens();
        // The hook gets called only if the user has the right and the table holds rows. The right
        // is asked for first, which spares the table query for users without it.
        if (VerificarDireito(QStringLiteral("biblia"), false) &&
            !TabelaVazia(QStringLiteral("Biblia"), QString(), QString(), QString(), false, Rede()) &&
            ServicosEntrada().definirProverbios)
            ServicosEntrada().definirProverbios(MargemSuperior);
        // 22. A session the master password opened says so.
        if (conferida == Senha::Mestra)
            GravarLog(QStringLiteral("Senha"), QStringLiteral("Acesso com a senha mestra [") + modulo +
                                                   QStringLiteral("] Usuário [") + ApelidoUsuario +
                                                   QStringLiteral("] Micro [") + IdentificadorMaquina +
                                                   QStringLiteral("] Nome [") + NomeComputador + QLatin1Char(']'));
        // trimmed() drops the blank the title was set with. The title is still the one from
        // EditarSenha unless the user visited the password or e-mail panel, whose exit sets the
        // normal title; the login is then logged as an ordinary access.
        if (windowTitle().trimmed() == QLatin1String("Primeira Senha"))
            GravarLog(QStringLiteral("Senha"), QStringLiteral("Inclusão de Primeira Senha [") + modulo + QLatin1Char(']'));
        else
            GravarLog(QStringLiteral("Senha"), QStringLiteral("Acesso ao Sistema [") + modulo + QLatin1Char(']'));
        // 23.
        Aviso(QStringLiteral("Montando Empresa Local"));
        Chamar(ServicosEntrada().montarTabelaEmpresas);
        TickRelogio();
        ui::CursorNormal();
        // 24-25.
        AtivarMenu();
        IniciarBrisolUsuario();
        // One of the two runs: the hook, when set, takes the place of DefinirTabelasMaquina.
        if (ServicosNumeroMaquina().verificaConfigMaquina) ServicosNumeroMaquina().verificaConfigMaquina();
        else DefinirTabelasMaquina();
    } catch (...) {
        // A half-loaded user must not remain: the globals are emptied, the notice is closed and
        // the panel shown. The bare throw passes the same exception on, so the caller still sees
        // an abort as an abort.
        LimparUsuario();
        Aviso(QString(), QStringLiteral("x"));
        MostrarPainelLogin();
        throw;
    }
    // 26.
    if (m_menu)
        m_menu->setWindowTitle(QLatin1Char(' ') + modulo + QStringLiteral(" - ") + Versao +
                               QStringLiteral(" - Usuário ativo = ") + ApelidoUsuario + QStringLiteral(" [ ") +
                               CodigoMaquina + QStringLiteral(" ]"));
}

// Ends the notices even when there is no main window. The main menu is built first and its
// submenus after it, at a point where the rights list is already filled.
void TFrameSenhaEntrada::AtivarMenu() {
    Aviso(QString(), QStringLiteral("x"));
    if (!m_menu) return;
    m_menu->MontaMenu();
    m_menu->MontaSubMenu();
}

// Sets Saindo before the exit tasks, so the main window already knows the program is ending while
// they run. An abort raised by those tasks is swallowed and the exit goes on.
void TFrameSenhaEntrada::SaidaClick() {
    if (m_menu) m_menu->Saindo = true;
    // The exit tasks, every timer off and the timer module freed; errors do not stop the exit.
    try {
        SairDoPrograma();
    } catch (const EAbort &) {
    }
    // Started after SairDoPrograma because the timers are switched off there; started earlier, it
    // could be stopped along with them.
    if (m_menu) m_menu->TimerSaidaSenha->start();
}

// ---------------------------------------------------------------- password change

void TFrameSenhaEntrada::MudarSenhaClick() {
    if (ApelidoAcesso->currentText().isEmpty())
        Recusar(QStringLiteral("defina primeiro o nome do usuário !!!"), TituloAtencao, QStringLiteral("OK"), Cor::Amarelo,
                ApelidoAcesso);
    // ApelidoAcesso stays on the hidden login panel with this same text, and GravarNovaClick reads
    // the nickname from there.
    ApelidoNovo->setText(ApelidoAcesso->currentText());
    setWindowTitle(QStringLiteral(" Alterar Senha no Módulo ") + NomeModulo.text());
    SenhaAntiga->clear();
    SenhaNova->clear();
    RepitaSenha->clear();
    PnSenhaNova->move(0, 0);
    PnSenhaNova->show();
    PnEntradaSenha->hide();
    PnConfig->hide();
    SenhaAntiga->setFocus();
}

// Changes the password in this order: the old password is checked, then the two new ones are
// compared, then the row is written. The old one is therefore demanded even when both new fields
// are blank, which closes the panel without a change.
void TFrameSenhaEntrada::GravarNovaClick() {
    // isVisibleTo(this) asks whether the panel itself is hidden, whatever the state of the form. A
    // late Enter or click after the panel was closed does nothing.
    if (!PnSenhaNova->isVisibleTo(this)) return;
    const QString apelido = ApelidoAcesso->currentText();
    // Only the user's own current password counts here.
    ConferirUsuario(apelido, QString(), QStringLiteral("Senha Alterar"),
                    QStringLiteral("Nome de usuário para senha nova não encontrado"), ApelidoNovo, SenhaAntiga, false,
                    apelido + QStringLiteral(" sua senha não confere, verifique !!!"));
    const QString nova = SenhaNova->text(), repita = RepitaSenha->text();
    if (nova.isEmpty() && repita.isEmpty()) {
        SairNovaClick();
        return;
    }
    // Reached with a blank new password only when the repeated one was filled in. The opposite
    // case, a new password without its repetition, is caught by the comparison below.
    if (nova.isEmpty())
        Recusar(apelido + QStringLiteral(" senha nova não pode ficar em branco !!!"), TituloAtencao, QStringLiteral("OK"),
                Cor::Vermelho, SenhaNova);
    if (nova != repita)
        Recusar(apelido + QStringLiteral(" a senha nova está diferente do valor repetido !!!"), TituloAtencao,
                QStringLiteral("OK"), Cor::Vermelho, SenhaNova);
    // CamposBusca[1] is the recno ConferirUsuario has just left. A look-up through CamposBusca
    // placed between the two would make this write the password to another row.
    const QString erro = GravarSenhaVendedor(CamposBusca[1], nova);
    if (!erro.isEmpty())
        Recusar(apelido + QStringLiteral(", a senha não foi alterada: ") + erro, TituloAtencao, QStringLiteral("ERRO"),
                Cor::Vermelho, SenhaNova);
    GravarLog(QStringLiteral("Senha Alterar"), QStringLiteral("Alteração de Senha"), FormatarPrimeiraMaiuscula(CamposBusca[3]));
    MostrarMensagem(QStringLiteral("sua senha foi alterada tecle (enter) !!!"), TituloAtencao, QStringLiteral("OK"), Cor::Verde);
    SairNovaClick();
}

// ---------------------------------------------------------------- e-mail address

void TFrameSenhaEntrada::ConfigurarClick() {
    setWindowTitle(QStringLiteral(" Configurar Email ") + NomeModulo.text());
    ApelidoConfig->clear();
    // The list offers only users who have a password, since saving the address requires one. The
    // edit text is emptied afterwards so that a nickname has to be chosen.
    PreencherListaTabela(ApelidoConfig, Rede(), QStringLiteral("vendedor"), QStringLiteral("apelido"),
                         QStringLiteral("(direitosenha<>'' and direitosenha is not null)"), QString(), false, true);
    ApelidoConfig->setEditText(QString());
    EmailAssinatura->clear();
    SenhaConfig->clear();
    PnConfig->move(0, 0);
    PnConfig->show();
    PnEntradaSenha->hide();
    PnSenhaNova->hide();
    ApelidoConfig->setFocus();
}

// Enter in the password field checks the user and brings the present address for editing. The
// column asked for with ",EmailAssinatura" comes after the three fixed ones, hence CamposBusca[4].
void TFrameSenhaEntrada::SenhaConfigEnter() {
    const QString apelido = ApelidoConfig->currentText();
    ConferirUsuario(apelido, QStringLiteral(",EmailAssinatura"), QStringLiteral("Senha Alterar"),
                    QStringLiteral("Nome do Usuário não Encontrado"), ApelidoConfig, SenhaConfig, false,
                    ApelidoAcesso->currentText() + QStringLiteral(" senha não confere verifique !!!"));
    EmailAssinatura->setText(CamposBusca[4]);
    EmailAssinatura->setFocus();
}

// Checks the password again instead of relying on SenhaConfigEnter, because the nickname or
// password may have been changed since, or Enter never pressed there.
void TFrameSenhaEntrada::GravarEmailClick() {
    const QString apelido = ApelidoConfig->currentText();
    ConferirUsuario(apelido, QString(), QStringLiteral("Senha Email"),
                    QStringLiteral("Nome de usuário configuração do email não encontrado"), ApelidoConfig, SenhaConfig,
                    true, apelido + QStringLiteral(" sua senha não confere, fale com seu gerente."));
    const QString email = EmailAssinatura->text().trimmed();
    // A blank address skips the validation and is saved, which is how a user removes it. When the
    // hook refuses an address, the operation ends here with the focus on the field and no message
    // of its own.
    if (!email.isEmpty() && ServicosEntrada().validaEmail && !ServicosEntrada().validaEmail(email)) {
        EmailAssinatura->setFocus();
        Abortar();
    }
    // The row whose password was just checked, and no other.
    const QString recno = CamposBusca[1];
    if (!ExecutaSql(QStringLiteral("update vendedor set emailAssinatura=") + ColocarAspas(email) + " where recno=" +
                        ColocarAspas(recno),
                    Rede()))
        Recusar(apelido + QStringLiteral(", a assinatura de e-mail não foi alterada: ") + UltimoErroExecutaSql(), TituloAtencao,
                QStringLiteral("ERRO"), Cor::Vermelho, EmailAssinatura);
    GravarLog(QStringLiteral("Senha email"), QStringLiteral("Alteração de Assinatura"),
              FormatarPrimeiraMaiuscula(CamposBusca[3]));
    MostrarMensagem(QStringLiteral("Sua assinatura de e-mail foi alterada !!!"), TituloAtencao, QStringLiteral("OK"),
                    Cor::Amarelo);
    SairNovaClick();
}

// The common way back from the password and e-mail panels, after saving as well as on cancel. The
// fields are not cleared here; the methods that open the panels do that.
void TFrameSenhaEntrada::SairNovaClick() {
    TituloAcesso();
    MostrarPainelLogin();
    ApelidoAcesso->setFocus();
}

}  // namespace zv
