/*
 * Keeps the messenger's list of other users at the right edge of the screen and looks for unread
 * messages. One timer asks the database for a pending sender and then raises the open chat or
 * shows an alert; the other rebuilds the list through MontaX. A rebuild writes a picture index for
 * each session row into the table, and the user query reads it back, so the pictures have to be
 * made before the users are read. Each check or rebuild stops its own timer and restarts it at the
 * end. The window registers itself in g_lista, and a close is accepted only once Fechar has begun.
 */
#include "crm/BsUsuario.h"

#include "core/avisos.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/sessoes.h"
#include "core/variaveis.h"
#include "crm/BsDialogo.h"
#include "crm/InstalarCrm.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/ui/tela.h"
#include "shell/frames.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// Turns null by itself when the window is destroyed, so Instancia gives null after a log-out
// instead of a dangling pointer.
QPointer<TBrisolUsuario> g_lista;

// A plain round picture of one colour with a letter: the fixed pictures of the list.
QIcon Figura(const QColor &cor, QChar letra) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(cor);
    pintor.setPen(Qt::NoPen);
    pintor.drawEllipse(2, 2, 28, 28);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString(letra));
    return QIcon(p);
}

}  // namespace

// The pointer leads into the object behind ZvDb, so the code here asks for it again before each
// query instead of keeping it. Null while there is no such object.
ConexaoBanco *ConexaoMensageiro() { return ZvDb ? &ZvDb->ConexaoBrisol : nullptr; }

QString RemetentePendente(ConexaoBanco *conexao, const QString &eu, bool *ok) {
    QSqlQuery q;
    const bool aberto = AbreSql(q, conexao,
                                QStringLiteral("select recno,usuarioorigem from conversa where usuariodestino=") +
                                    ColocarAspas(eu) + " and datahorarecebido is null limit 0,1");
    if (ok) *ok = aberto;
    return aberto && q.next() ? q.value(1).toString() : QString();
}

// The grouping folds several sessions of one user into a single line. max() skips nulls, so the
// date is null only when none of the user's sessions has one, and the descending order puts those
// users last.
QList<EntradaBrisol> LerUsuariosBrisol(ConexaoBanco *conexao, const QString &eu) {
    QList<EntradaBrisol> lista;
    QSqlQuery q;
    if (!AbreSql(q, conexao,
                 QStringLiteral("select usuario,max(dataatividade) as dataatividade,max(sexo),max(IdFoto22) from "
                                "usuario where usuario<>") +
                     ColocarAspas(eu) + " group by usuario order by dataatividade desc,usuario"))
        return lista;
    while (q.next()) {
        EntradaBrisol e;
        e.nome = FormatarPrimeiraMaiuscula(q.value(0).toString());
        e.online = !q.value(1).isNull();
        // An offline user gets the fixed grey picture 2. For the others this is the index
        // MontarFiguras stored; with several sessions the highest wins, and a null reads as 0, the
        // first fixed picture.
        e.figura = e.online ? q.value(3).toInt() : 2;
        lista << e;
    }
    return lista;
}

TBrisolUsuario::TBrisolUsuario(QWidget *parent)
    // Above the main form but beneath the screens opened from it, so it never covers their
    // buttons: a tool window of the main form rather than one on top of everything.
    : ui::ZvForm(parent, (parent ? Qt::Tool : Qt::Window) | Qt::WindowMinimizeButtonHint) {
    g_lista = this;
    setObjectName(QStringLiteral("BrisolUsuario"));
    setWindowTitle(QStringLiteral("Brisol"));
    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    auto *coluna = new QVBoxLayout;
    ImFoto = new QLabel;
    ImFoto->setObjectName(QStringLiteral("ImFoto"));
    ImFoto->setFixedSize(48, 48);
    ImFoto->setScaledContents(true);
    ImFoto->installEventFilter(this);
    coluna->addWidget(ImFoto);
    // Takes the member pointer by reference, so one call both creates the button and stores it.
    // The button has no parent here; the layout gives it one.
    const auto ferramenta = [&coluna](QToolButton *&b, const char *nome, const QString &dica, const QIcon &figura) {
        b = new QToolButton;
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setIcon(figura);
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        coluna->addWidget(b);
    };
    ferramenta(ImComunicacao, "ImComunicacao", QStringLiteral("Comunicação Interna"), Figura(QColor(0, 90, 170), 'B'));
    ferramenta(ImMegafone, "ImMegafone", QStringLiteral("Criar Atedimento Rápido"), Figura(QColor(200, 90, 0), 'M'));
    ferramenta(ImAtividade, "ImAtividade", QStringLiteral("Abrir atendimento de registro de trabalho"),
               Figura(QColor(0, 130, 60), 'A'));
    ferramenta(ImGrafico, "ImGrafico", QStringLiteral("Resuma das atividades"), Figura(QColor(120, 40, 150), 'G'));
    LbNome = new QLabel;
    LbNome->setObjectName(QStringLiteral("LbNome"));
    LbNome->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    coluna->addWidget(LbNome, 1);
    raiz->addLayout(coluna);
    LvUsuario = new QListWidget;
    LvUsuario->setObjectName(QStringLiteral("LvUsuario"));
    LvUsuario->setIconSize(QSize(22, 22));
    raiz->addWidget(LvUsuario, 1);

    TimerMensagem = new QTimer(this);
    TimerMensagem->setObjectName(QStringLiteral("TimerMensagem"));
    TimerMensagem->setInterval(10000);
    TimerAtualiza = new QTimer(this);
    TimerAtualiza->setObjectName(QStringLiteral("TimerAtualiza"));
    TimerAtualiza->setInterval(30000);
    AlertaMensagem = new QTimer(this);  // never switched on
    // Timer work: a server that does not answer is left alone, nobody is asked.
    connect(TimerMensagem, &QTimer::timeout, this, [this] {
        // Has to be a named local: it lives until the handler returns and so spans the queries
        // made inside the check.
        ConsultaDeFundo fundo;
        VerificaMensagem();
    });
    connect(TimerAtualiza, &QTimer::timeout, this, [this] {
        ConsultaDeFundo fundo;
        // A minimized list skips the refresh, but the timer goes on repeating, so the first tick
        // after it is restored brings it up to date.
        if (!isMinimized()) MontaX();
    });
    connect(LvUsuario, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { AbrirConversa(item->text()); });
    connect(ImComunicacao, &QToolButton::clicked, this, [this] { ImComunicacaoClick(); });
    connect(ImMegafone, &QToolButton::clicked, this, [] { AbrirFormularioModulo(QStringLiteral("TZelvarMegafone")); });
    connect(ImAtividade, &QToolButton::clicked, this, [] { AbrirFormularioModulo(QStringLiteral("TFrmZvAtividade")); });
    connect(ImGrafico, &QToolButton::clicked, this,
            [] { AbrirFormularioModulo(QStringLiteral("TParlivoOrganizerGestaoResumoPessoal")); });

    AjustarResolucao(this);
    setFixedWidth(190);
    MensageiroAtivo = true;
    // Only the message check starts here. The refresh timer waits for the first MontaX, so unread
    // messages are looked for even before the list is shown.
    TimerMensagem->start();
}

TBrisolUsuario::~TBrisolUsuario() = default;

TBrisolUsuario *TBrisolUsuario::Instancia() { return g_lista; }

void TBrisolUsuario::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    QSqlQuery q;
    QPixmap foto;
    if (AbreSql(q, ConexaoMensageiro(),
                QStringLiteral("select foto,recno from vendedor where apelido=") + ColocarAspas(ApelidoUsuario)) &&
        q.next())
        foto.loadFromData(q.value(0).toByteArray());
    // Covers a failed query, a user without a row and bytes that are no picture: each leaves the
    // pixmap null.
    if (foto.isNull()) foto = Figura(QColor(0, 90, 170), 'B').pixmap(48, 48);
    ImFoto->setPixmap(foto);
    const QString nome = ApelidoUsuario.isEmpty() ? QStringLiteral("Free") : FormatarPrimeiraMaiuscula(ApelidoUsuario);
    // Splitting at an empty string gives one piece per character plus empty ends, which are
    // skipped. "Ana" becomes A, n, a on three lines, written downwards beside the list.
    LbNome->setText(QStringList(nome.split(QString(), Qt::SkipEmptyParts)).join(QLatin1Char('\n')));
    ImAtividade->setToolTip(QStringLiteral("Atividades de ") + nome);
    const QSize tela = ui::TamanhoTela();
    // Flush with the right edge, from 180 px down to 60 px above the bottom. A screen 1080 px high
    // gives 1080 - 180 - 60 = 840; below 440 px the minimum of 200 applies.
    setGeometry(tela.width() - width(), 180, width(), qMax(200, tela.height() - 180 - 60));
    // A running timer means MontaX has already filled the list, so showing the window again does
    // not read the users once more.
    if (!TimerAtualiza->isActive()) {
        MontaX();
        TimerAtualiza->start();
    }
}

void TBrisolUsuario::MontarFiguras() {
    Figuras.clear();
    // Positions matter: 1 and 5 are chosen by sexo, 2 is the offline picture and 3 marks the
    // sender of an unread message. Session pictures follow from 6, so a new fixed picture would
    // shift them.
    Figuras << Figura(QColor(0, 90, 170), 'B') << Figura(QColor(30, 80, 160), 'H') << Figura(Qt::gray, '-')
            << Figura(QColor(220, 0, 0), '!') << Figura(QColor(0, 150, 150), '?') << Figura(QColor(200, 60, 140), 'M');
    const QIcon maroki = Figura(QColor(0, 0, 0), 'Z');
    QSqlQuery q;
    if (!AbreSql(q, ConexaoMensageiro(), QStringLiteral("select recno,Foto32x32,sexo,usuario from usuario order by usuario")))
        return;
    while (q.next()) {
        QPixmap foto;
        QIcon figura;
        // Only a photo of exactly 32x32 is used; any other size falls through to a letter picture.
        if (foto.loadFromData(q.value(1).toByteArray()) && foto.size() == QSize(32, 32)) figura = QIcon(foto);
        else if (q.value(3).toString().toLower().contains(QLatin1String("maroki"))) figura = maroki;
        else figura = q.value(2).toString() == QLatin1String("M") ? Figuras[1] : Figuras[5];
        // Taken before the append, so it is the position the picture is about to get: 6 for the
        // first row.
        const int indice = int(Figuras.size());
        Figuras << figura;
        ExecutaSql(QStringLiteral("update usuario set IdFoto22=") + ColocarAspas(QString::number(indice)) +
                       " where recno=" + ColocarAspas(q.value(0).toString()),
                   ConexaoMensageiro());
    }
}

// Order matters: pictures first, as they store the indexes; then the idle sessions; then the
// users. The timer is off meanwhile, so the 30 s count from the end of the rebuild.
void TBrisolUsuario::MontaX() {
    TimerAtualiza->stop();
    LvUsuario->clear();
    MontarFiguras();
    LiberarSessoesInativas();
    for (const EntradaBrisol &e : LerUsuariosBrisol(ConexaoMensageiro(), ApelidoUsuario)) {
        auto *item = new QListWidgetItem(e.nome, LvUsuario);
        // An index beyond the list, such as a stale one from the table, shows the offline picture.
        item->setIcon(Figuras.value(e.figura, Figuras.value(2)));
        item->setData(Qt::UserRole, e.figura);
    }
    TimerAtualiza->start();
}

TBrisolDialogo *TBrisolUsuario::ConversaAberta(const QString &nome) {
    for (QWidget *w : ui::FormulariosAbertos())
        if (auto *c = qobject_cast<TBrisolDialogo *>(w); c && c->windowTitle().toLower() == nome.toLower()) return c;
    return nullptr;
}

void TBrisolUsuario::VerificaMensagem() {
    TimerMensagem->stop();
    // Its destructor restarts the timer on each way out, early returns included; without it one
    // failed query would end the checks.
    struct Religar {
        QTimer *t;
        ~Religar() { t->start(); }
    } religar{TimerMensagem};
    bool ok = false;
    const QString remetente = RemetentePendente(ConexaoMensageiro(), ApelidoUsuario, &ok);
    if (!ok || remetente.isEmpty()) return;
    // Rebuilt before the search so that the row found below exists and is current. The next
    // rebuild removes the unread mark set on it.
    MontaX();
    // The same formatting as in LerUsuariosBrisol; the exact comparison with the row texts depends
    // on it.
    const QString nome = FormatarPrimeiraMaiuscula(remetente);
    int indice = -1;
    for (int i = 0; i < LvUsuario->count(); ++i)
        if (LvUsuario->item(i)->text() == nome) {
            indice = i;
            LvUsuario->item(i)->setIcon(Figuras.value(3));
            break;
        }
    if (TBrisolDialogo *aberta = ConversaAberta(nome)) {
        aberta->showNormal();
        aberta->raise();
        aberta->activateWindow();
        return;
    }
    MostrarAlertaBrisol(QStringLiteral("Mensagem"), QStringLiteral("de"), nome, indice, 0xFFFFFF, 0xFF8000);
}

TBrisolDialogo *TBrisolUsuario::AbrirConversa(const QString &nome) {
    TBrisolDialogo *conversa = ConversaAberta(nome);
    if (conversa) {
        conversa->showNormal();
    } else {
        conversa = new TBrisolDialogo(nome);
        conversa->show();
    }
    conversa->raise();
    conversa->activateWindow();
    conversa->EdTexto->setFocus();
    showMinimized();
    return conversa;
}

void TBrisolUsuario::ImComunicacaoClick() { AbrirOrganizerUsuario(true); }

// The timers stop first so that no check can start during the closing. The flag has to be set
// before close(), or closeEvent would refuse it. deleteLater leaves the object alive until control
// is back in the event loop.
void TBrisolUsuario::Fechar() {
    TimerAtualiza->stop();
    TimerMensagem->stop();
    for (int i = 0; i < LvUsuario->count(); ++i)
        if (TBrisolDialogo *c = ConversaAberta(LvUsuario->item(i)->text())) c->close();
    m_fechando = true;
    close();
    deleteLater();
}

void TBrisolUsuario::closeEvent(QCloseEvent *evento) {
    // The window frame does not close the list; only the log-out does.
    if (!m_fechando) {
        evento->ignore();
        return;
    }
    ui::ZvForm::closeEvent(evento);
}

}  // namespace zv
