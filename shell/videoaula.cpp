/*
 * Connects to a lesson database described in an ini file, lists its lessons by subject in a
 * read-only grid and plays the chosen one. The form's constructor does the connecting, so a caller
 * asks Conectado() before showing the form. The first show lists the first subject; after that the
 * subject box and the header clicks both reopen the one dataset through abrirAulas, and each move
 * in it refreshes the link and description fields. Playing tries a video file on this machine
 * first and a web address second. The database connection is borrowed from the global ZvDb, so
 * closing the form only disconnects it.
 */
#include "shell/videoaula.h"

#include "core/avisos.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtSql/QSqlQuery>
#include <QtGui/QDesktopServices>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

// ---------------------------------------------------------------- settings and seams

ContaVideoAula LerContaVideoAula() {
    // The maker's account is a setting with the built-in value as its default.
    QSettings ini(PastaInicial() + QStringLiteral("/fabricante.ini"), QSettings::IniFormat);
    // The defaults below apply only when a key is absent from the ini file; a key that is present
    // but empty is taken as it stands.
    ContaVideoAula c;
    // The host has no built-in default. An empty one makes the form's constructor skip the
    // connection and show the message about the missing setting instead of the one about the
    // internet.
    c.host = ini.value(QStringLiteral("videoaulahost")).toString().trimmed();
    // Text that is not a number gives port 0, not 3306, because the default stands in only for a
    // missing key.
    c.porta = ini.value(QStringLiteral("videoaulaporta"), 3306).toInt();
    c.banco = ini.value(QStringLiteral("videoaulabanco"), QStringLiteral("videoaula")).toString();
    c.usuario = ini.value(QStringLiteral("videoaulausuario"), QStringLiteral("videoaula")).toString();
    // The account opens the maker's server: the installation gives its password, the program has none.
    c.senha = ini.value(QStringLiteral("videoaulasenha")).toString();
    return c;
}

namespace {
AbridorLink &Abridor() {
    // The function-local static is built at the first call, so the opener is ready even when
    // another unit asks for it during program start-up.
    static AbridorLink abridor = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return abridor;
}
}  // namespace

// Swaps the opener and hands back the old one, so that a caller can put it back afterwards. An
// empty function brings the desktop's opener back, which means Abridor() never holds an empty
// function and BtPlayClick can call it without a test.
AbridorLink DefinirAbridorLink(AbridorLink abridor) {
    AbridorLink anterior = Abridor();
    Abridor() = abridor ? std::move(abridor)
                        : AbridorLink([](const QUrl &url) { return QDesktopServices::openUrl(url); });
    return anterior;
}

bool LinkWebValido(const QString &texto) {
    // Strict mode rejects a malformed address instead of repairing it, so what is checked here is
    // what BtPlayClick later opens; it parses the same trimmed text in the same mode.
    const QUrl url(texto.trimmed(), QUrl::StrictMode);
    // A file: link or a bare path fails on the scheme, and an http link without a server name
    // fails on the host test below.
    const QString esquema = url.scheme().toLower();
    return url.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// ---------------------------------------------------------------- grid colours

QColor DelegadoVideoAula::CorLinha(int linha) {
    // Record numbers count from 1: the even ones are the view's odd rows.
    return (linha + 1) % 2 == 0 ? QColor(255, 255, 170) : QColor();
}

// The background is filled first and the base class then draws the text over it. Row 0 is record 1
// and keeps the usual background, row 1 is record 2 and turns light yellow. A selected row keeps
// its selection colour, except for the cell that has the focus.
void DelegadoVideoAula::paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const {
    QStyleOptionViewItem o(opcao);
    initStyleOption(&o, indice);
    if ((o.state & QStyle::State_Selected) && (o.state & QStyle::State_HasFocus)) {
        pintor->fillRect(o.rect, Qt::yellow);
        // With the selected flag left on, the base class would paint its highlight over the yellow
        // just filled. Without it the text takes the palette's Text colour, hence the black set
        // next.
        o.state &= ~QStyle::State_Selected;
        o.palette.setColor(QPalette::Text, Qt::black);
    } else if (const QColor cor = CorLinha(indice.row()); cor.isValid() && !(o.state & QStyle::State_Selected)) {
        pintor->fillRect(o.rect, cor);
    }
    QStyledItemDelegate::paint(pintor, o, indice);
}

// ---------------------------------------------------------------- the catalogue

namespace {
QToolButton *Botao(const QString &nome, const QString &texto, QWidget *pai) {
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(80, 64);
    return b;
}
}  // namespace

// The order of the steps matters: the widgets come first, then the dataset and its grid model, the
// connection, the subjects, and the signals last. As the subject box is filled before its signal
// is connected, adding and sorting subjects opens no query; FormShow does the first listing.
TFrmMestre::TFrmMestre(QWidget *dono)
    : ui::ZvForm(dono, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmMestre"));
    setWindowTitle(QStringLiteral("Curso áudio visual Zelvar"));
    setAttribute(Qt::WA_DeleteOnClose);

    PnGeral = new QWidget(this);
    auto *geral = new QVBoxLayout(this);
    geral->setContentsMargins(0, 0, 0, 0);
    geral->addWidget(PnGeral);
    auto *pn = new QVBoxLayout(PnGeral);

    auto *topo = new QHBoxLayout;
    CbModulo = new QComboBox(PnGeral);
    CbModulo->setObjectName(QStringLiteral("CbModulo"));
    CbModulo->setMinimumWidth(260);
    DbModulo = new QLineEdit(PnGeral);
    DbModulo->setObjectName(QStringLiteral("DbModulo"));
    LbAulas = new QLabel(PnGeral);
    LbAulas->setObjectName(QStringLiteral("LbAulas"));
    LbAulas->setAlignment(Qt::AlignCenter);
    LbAulas->setStyleSheet(QStringLiteral("background:#800000;color:white;font-weight:bold;padding:4px"));
    topo->addWidget(CbModulo);
    topo->addWidget(DbModulo);
    topo->addWidget(LbAulas, 1);
    pn->addLayout(topo);

    DbgGeral = new QTableView(PnGeral);
    DbgGeral->setObjectName(QStringLiteral("DbgGeral"));
    DbgGeral->setMinimumSize(720, 260);
    DbgGeral->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgGeral->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgGeral->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgGeral->verticalHeader()->hide();
    // The view does not take ownership of a delegate, so the grid is given as its parent and frees
    // it.
    DbgGeral->setItemDelegate(new DelegadoVideoAula(DbgGeral));
    DbgGeral->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{background:#800000;color:white;font-weight:bold}"));
    pn->addWidget(DbgGeral, 1);

    auto *local = new QHBoxLayout;
    auto *lbLocal = new QLabel(QStringLiteral("Local"), PnGeral);
    DbLocal = new QLineEdit(PnGeral);
    DbLocal->setObjectName(QStringLiteral("DbLocal"));
    lbLocal->setBuddy(DbLocal);
    local->addWidget(lbLocal);
    local->addWidget(DbLocal, 1);
    pn->addLayout(local);

    MemoDescricao = new QPlainTextEdit(PnGeral);
    MemoDescricao->setObjectName(QStringLiteral("MemoDescricao"));
    MemoDescricao->setToolTip(QStringLiteral("Descrição do conteúdo da vidéo aula"));
    MemoDescricao->setMinimumHeight(100);
    pn->addWidget(MemoDescricao);

    auto *botoes = new QHBoxLayout;
    BtIncluir = Botao(QStringLiteral("BtIncluir"), QStringLiteral("Incluir"), PnGeral);
    BtCancelar = Botao(QStringLiteral("BtCancelar"), QStringLiteral("Cance&Lar"), PnGeral);
    BtSalvar = Botao(QStringLiteral("BtSalvar"), QStringLiteral("&Salvar"), PnGeral);
    BtExcluir = Botao(QStringLiteral("BtExcluir"), QStringLiteral("&Excluir"), PnGeral);
    BtPlay = Botao(QStringLiteral("BtPlay"), QStringLiteral("Tocar"), PnGeral);
    BtPlay->setToolTip(QStringLiteral("Click para ver o video"));
    BtSaida = Botao(QStringLiteral("BtSaida"), QStringLiteral("Sair (esc)"), PnGeral);
    for (QToolButton *b : {BtIncluir, BtCancelar, BtSalvar, BtExcluir}) botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(BtPlay);
    botoes->addWidget(BtSaida);
    pn->addLayout(botoes);

    Zq01 = new sql::Dataset(this);
    Zq01->SetReadOnly(true);
    ModeloAulas = sql::LigarGrade(DbgGeral, Zq01);

    // 1./2. The catalogue's database; unreachable counts as no internet.
    const ContaVideoAula conta = LerContaVideoAula();
    if (ZvDb && !conta.host.isEmpty()) {
        m_net = &ZvDb->Net;
        // The connection object is shared through ZvDb and may still be open with other settings.
        // It is closed before the account is changed, so that Conectar starts with the new values.
        m_net->Desconectar();
        m_net->Host = conta.host;
        m_net->Porta = conta.porta;
        m_net->NomeBanco = conta.banco;
        m_net->Usuario = conta.usuario;
        m_net->Senha = conta.senha;
        m_conectado = m_net->Conectar();
    }
    if (!m_conectado && conta.host.isEmpty()) {
        // As the program ships: no catalogue server is set, which is no fault of the network.
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não é possível acessar as vídeo aulas pois nenhum servidor "
                                                        "de vídeo aulas está configurado (videoaulahost em ") +
                            PastaInicial() + QStringLiteral("/fabricante.ini) !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    } else if (!m_conectado) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não é possível acessar as vídeo aulas pois seu dispositivo "
                                                        "não está conectado a internet !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    } else {
        // 3. Subjects, sorted.
        Zq01->SetConnection(m_net->BancoSql());
        // Grouping returns each subject once. If the query fails the box stays empty, and FormShow
        // then leaves the grid unopened.
        QSqlQuery q(m_net->BancoSql());
        if (q.exec(QStringLiteral("select modulo from videoaula group by modulo")))
            while (q.next()) CbModulo->addItem(q.value(0).toString());
        // Sorting moves the items but not the choice: the subject that was added first stays
        // current and may now stand at another position, which FormShow allows for.
        CbModulo->model()->sort(0);
    }

    // 4. Read only in this edition.
    for (QWidget *w : std::initializer_list<QWidget *>{BtIncluir, BtCancelar, BtSalvar, BtExcluir, DbModulo})
        w->hide();
    DbLocal->setReadOnly(true);
    MemoDescricao->setReadOnly(true);

    // 5.
    connect(CbModulo, &QComboBox::currentIndexChanged, this, [this] { CbModuloChange(); });
    connect(DbgGeral->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TituloClick(c); });
    // Both signals are needed: one tells that another row became current, the other that the rows
    // were replaced as a whole.
    connect(Zq01, &sql::Dataset::currentChanged, this, [this] { mostrarAtual(); });
    connect(Zq01, &sql::Dataset::reset, this, [this] { mostrarAtual(); });
    connect(BtPlay, &QToolButton::clicked, this, [this] { BtPlayClick(); });
    connect(BtSaida, &QToolButton::clicked, this, [this] { close(); });
    BtPlay->setIcon(FiguraShell(QStringLiteral("VideoAula48"), QSize(32, 32)));
    BtSaida->setIcon(FiguraShell(QStringLiteral("Saida32"), QSize(32, 32)));
    BtPlay->setIconSize(QSize(32, 32));
    BtSaida->setIconSize(QSize(32, 32));
    // These four widgets share one filter, which gives Enter its meaning in the form and stops
    // Insert and Delete in the grid.
    for (QWidget *w : std::initializer_list<QWidget *>{CbModulo, DbgGeral, DbLocal, MemoDescricao})
        w->installEventFilter(this);
    adjustSize();
}

// Covers a form deleted without ever being shown, as AbrirVideoAula does when there is no
// connection. After a normal close FormClose has already run, and a second run finds the
// connection pointer null.
TFrmMestre::~TFrmMestre() { FormClose(); }

void TFrmMestre::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    // A show event comes again when the window returns from being minimised, which BtPlayClick
    // does on each play. The flag keeps the subject and the row the user had chosen.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmMestre::FormShow() {
    setWindowTitle(QStringLiteral(" Você está conectado ao servidor nuvens da Zelvar na Google"));
    if (CbModulo->count() == 0) return;
    // Setting the index that is already current emits no signal, so the listing is then called
    // directly. With a current index of 2 the change to 0 fires CbModuloChange by itself.
    if (CbModulo->currentIndex() != 0) CbModulo->setCurrentIndex(0);  // lists it
    else CbModuloChange();
}

// The order text goes into the SQL unquoted, so callers must pass a column name they control:
// CbModuloChange passes a constant and TituloClick one of two names it has compared. The subject
// comes from data and is quoted.
void TFrmMestre::abrirAulas(const QString &ordem) {
    Zq01->Close();
    if (!m_conectado || CbModulo->currentIndex() < 0) return;
    Zq01->SetSql(QStringLiteral("select * from videoaula where modulo=") + ColocarAspas(CbModulo->currentText()) +
                 QStringLiteral(" order by ") + ordem);
    if (!Zq01->Open()) return;
    // Every column is hidden and locked except the date and the title. The hidden ones stay
    // readable by name, which is how mostrarAtual gets the link and the summary.
    for (sql::Field *f : Zq01->FieldList()) {
        const QString n = f->FieldName().toLower();
        f->SetVisible(n == QLatin1String("datahora") || n == QLatin1String("titulo"));
        f->SetReadOnly(true);
    }
    if (sql::Field *f = Zq01->FindField(QStringLiteral("datahora"))) {
        f->SetDisplayLabel(QStringLiteral("Data hora atualizado"));
        f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:mm"));
        // Positions 0 and 1 tie in with ajustarGrade, which gives its widths to columns 0 and 1 by
        // number.
        f->SetIndex(0);
    }
    if (sql::Field *f = Zq01->FindField(QStringLiteral("titulo"))) {
        f->SetDisplayLabel(QStringLiteral("Título da vídeo aula"));
        f->SetIndex(1);
    }
    LbAulas->setText(QStringLiteral("Vídeo aula = ") + QString::number(Zq01->RecordCount()));
    mostrarAtual();
}

void TFrmMestre::ajustarGrade(int destaque) {
    // Before the layout has run, the panel can still be very narrow, and the grid's minimum width
    // stands in. At 720 pixels the date column gets 144 and the title 504, leaving 72 spare.
    const int largura = PnGeral->width() > 100 ? PnGeral->width() : DbgGeral->minimumWidth();
    DbgGeral->setColumnWidth(0, largura * 20 / 100);
    DbgGeral->setColumnWidth(1, largura * 70 / 100);
    // The clicked (or first) column is the highlighted one.
    DbgGeral->horizontalHeader()->setProperty("destaque", destaque);
}

void TFrmMestre::CbModuloChange() {
    abrirAulas(QStringLiteral("datahora desc"));
    ajustarGrade(0);
}

void TFrmMestre::TituloClick(int coluna) {
    // The model translates the view's column into the field, so the sort follows the title clicked
    // and not a fixed position. A click with no field behind it is ignored.
    sql::Field *campo = ModeloAulas->fieldAt(coluna);
    if (!campo) return;
    // The field name comes from our own columns, never from typed text.
    const QString nome = campo->FieldName().toLower();
    if (nome != QLatin1String("datahora") && nome != QLatin1String("titulo")) return;
    // The grid is held still while the dataset closes and opens again, so the user does not see
    // the empty state between the two.
    Zq01->DisableControls();
    abrirAulas(nome);
    Zq01->EnableControls();
    ajustarGrade(coluna);
}

void TFrmMestre::mostrarAtual() {
    // A closed or empty dataset clears both fields, so the link of an earlier lesson cannot be
    // played by mistake.
    const bool tem = Zq01->Active() && !Zq01->IsEmpty();
    sql::Field *local = tem ? Zq01->FindField(QStringLiteral("localweb")) : nullptr;
    sql::Field *resumo = tem ? Zq01->FindField(QStringLiteral("resumo")) : nullptr;
    DbLocal->setText(local ? local->AsString() : QString());
    MemoDescricao->setPlainText(resumo ? resumo->AsString() : QString());
}

// Starts out empty until some module installs a player, so callers must test it before the call,
// as BtPlayClick does.
std::function<void(const QString &arquivo)> &ReprodutorVideoLocal() {
    static std::function<void(const QString &)> reprodutor;
    return reprodutor;
}

QString VideoLocal(const QString &texto) {
    const QString link = texto.trimmed();
    if (link.isEmpty()) return {};
    const QUrl url(link, QUrl::StrictMode);
    QString caminho = url.isLocalFile() ? url.toLocalFile() : link;
    // A relative path is taken from the system folder. A web address also counts as relative here,
    // but it leads to no existing file and so ends as empty text, which sends BtPlayClick on to
    // its web branch.
    if (QFileInfo(caminho).isRelative()) caminho = CaminhoSistema(caminho);
    static const QStringList formatos = {"wmv", "avi", "mp4", "mpg", "mpeg", "mkv", "webm", "mov"};
    const QFileInfo arquivo(caminho);
    // Only the last suffix counts, in any case: "aula.final.MP4" gives "mp4" and passes. A folder
    // with such a name fails the isFile test.
    return arquivo.isFile() && formatos.contains(arquivo.suffix().toLower()) ? arquivo.absoluteFilePath() : QString();
}

void TFrmMestre::BtPlayClick() {
    const QString link = DbLocal->text().trimmed();
    if (link.isEmpty()) return;
    // A lesson kept as a video file of this machine plays in the program's own player.
    const QString video = VideoLocal(link);
    if (!video.isEmpty()) {
        if (!ReprodutorVideoLocal()) return;
        // The form stays on top of other windows, so it is minimised before the player opens or it
        // would cover the picture.
        showMinimized();
        ReprodutorVideoLocal()(video);
        return;
    }
    // A link read from the database leaves the program only as a web address.
    if (!LinkWebValido(link)) return;
    MostrarAlerta(QStringLiteral("Um momento enquanto conecto com YouTube..."), 5);
    showMinimized();
    Abridor()(QUrl(link, QUrl::StrictMode));
}

bool TFrmMestre::eventFilter(QObject *objeto, QEvent *evento) {
    // Everything but a key press goes straight to the base class.
    if (evento->type() != QEvent::KeyPress) return ui::ZvForm::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && objeto == DbLocal) {
        MemoDescricao->setFocus();
        return true;
    }
    if (enter) {
        const int colunas = ModeloAulas->columnCount();
        if (colunas > 0) {
            const QModelIndex atual = DbgGeral->currentIndex();
            const int linha = atual.isValid() ? atual.row() : 0;
            // Enter walks along the row and wraps round: with two columns, column 0 leads to 1 and
            // 1 back to 0. Without a current cell it starts at row 0, column 0.
            const int coluna = atual.isValid() ? (atual.column() + 1) % colunas : 0;
            DbgGeral->setCurrentIndex(ModeloAulas->index(linha, coluna));
        }
        // The key is consumed even when the grid has no columns, so Enter does not go on to the
        // dialog.
        return true;
    }
    // Nothing adds, changes or deletes a lesson here.
    if (objeto == DbgGeral && (tecla->key() == Qt::Key_Insert || tecla->key() == Qt::Key_Delete))
        return true;
    return ui::ZvForm::eventFilter(objeto, evento);
}

// The dataset closes before the connection it reads from. The pointer is cleared but not deleted,
// since the object belongs to ZvDb; this also makes a repeated call harmless.
void TFrmMestre::FormClose() {
    if (Zq01) Zq01->Close();
    if (m_net) m_net->Desconectar();
    m_net = nullptr;
}

// The connection is released before the base class ends the dialog, while the dataset still
// exists.
void TFrmMestre::done(int resultado) {
    FormClose();
    ui::ZvForm::done(resultado);
}

void AbrirVideoAula() {
    auto *form = new TFrmMestre(FormPrincipal);
    if (!form->Conectado()) {
        // This form was never shown, so its delete-on-close attribute cannot act and it is freed
        // by hand. After exec() the form must not be used again.
        delete form;
        return;
    }
    form->exec();
}

// ---------------------------------------------------------------- module frame

TFrameMenuVideoAula::TFrameMenuVideoAula(QWidget *dono)
    : TFrameMenuUmBotao(dono, QStringLiteral("FrameMenuVideoAula"), QStringLiteral("BtVideoAula"),
                        QStringLiteral("Vídeo aula"), QStringLiteral("Treinamento com vídeo aula"), 100),
      BtVideoAula(Botao) {
    connect(BtVideoAula, &QToolButton::clicked, this, [this] { BtVideoAulaClick(); });
}

void TFrameMenuVideoAula::MontaMenu() {
    static constexpr Regra Regras[] = {
        {"Relatório", "Relatorio", "BaseCinza1"}, {"Cobrança", "Cobrança", "BaseVerde1"},
        {"Produção", "Producao", "BaseCinza1"},   {"Financeiro", "", "BaseAzul1"},
        {"Oficina", "", "BaseAmarelo1"},          {"Virel", "Virel", "BaseAmarelo1"},
        {"Pet", "Pet", "BaseVerde1"},             {"Zoza", "Zoza", "BaseAzul1"},
        {"Ótica", "Otica", ""},                   {"Reruderezo", "", "BaseAzul1"},
        {"Sintegra", "Sintegra", "BaseAzul1"},    {"Caixa", "Frente de Caixa", "BaseAzul1"},
        {"Núcleo", "Frente de Caixa", "BaseAzul1"}, {"Estoque", "", "BaseMarrom1"},
        {"Cindora", "", "BaseMarrom1"},           {"Sindicato", "", "BaseMarrom1"},
        {"Dravos", "", "BaseMarrom1"},
    };
    Montar(Regras, QStringLiteral("VideoAula48"));
}

void TFrameMenuVideoAula::BtVideoAulaClick() {
    if (FormPrincipal) FormPrincipal->showMinimized();
    // The destructor brings the main form back on each way out, including an exception or a return
    // without a connection. It tests FormPrincipal again because the pointer may have changed
    // while the dialog ran.
    struct Restaurar {
        ~Restaurar() {
            if (FormPrincipal) FormPrincipal->showMaximized();
        }
    } restaurar;
    AbrirVideoAula();
}

void RegistrarVideoAula() {
    FormulariosModulos().insert(QStringLiteral("TFrmMestre"), [] { AbrirVideoAula(); });
    FormulariosFrames().insert(QStringLiteral("TFrameMenuVideoAula"),
                               [](QWidget *dono) -> QWidget * { return new TFrameMenuVideoAula(dono); });
}

namespace {
// Installed as soon as this unit is linked in.
const bool Registrado = (RegistrarVideoAula(), true);
}  // namespace

}  // namespace zv
