/*
 * Shows four small panels in one dialog: an about text, a random message, the label measures with
 * a test print, and a text-file import. The constructor builds all four panels and hides them. A
 * Preparar method then fills one panel, shows it alone through Mostrar, sizes and places the
 * window, and the entry point runs it with exec. The nine label measures travel by index:
 * PrepararEtiqueta reads nine columns into Medidas, and GravarLayout writes the same nine back.
 * The test print stores the measures first and goes on to the sample labels and their preview once
 * that has worked.
 */
#include "partners/Autoria.h"

#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "partners/ImportacaoTxt.h"
#include "partners/ListagensParceiros.h"
#include "platform/sql/entradatipada.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// The index is the contract here: entry i names the column, captions it through
// RotulosEtiqueta[i], fills Medidas[i] and matches position i of the select in PrepararEtiqueta.
// Entries 0 to 6 are handled as integers and 7 and 8 as decimals, so a reordering must be made in
// all those places at once.
const char *const ColunasEtiqueta[] = {"etqcoluna", "etqaltura", "etqcomprimento", "etqdistlat", "etqdistalt",
                                       "etqtopo",   "etqmargem", "etqalturapapel", "etqlargurapapel"};
// One caption for each entry of ColunasEtiqueta, in the same order. The accents are UTF-8 bytes,
// which is why the constructor reads them with fromUtf8, while the plain column names go through
// QLatin1String.
const char *const RotulosEtiqueta[] = {" Qtde de Colunas por página:",
                                       " Altura da Etiqueta:",
                                       " Comprimento da Etiqueta:",
                                       " Distância entre as Etiquetas:",
                                       " Distância Entre as linhas:",
                                       " Margem Superior Primeira Etiqueta:",
                                       " Margem Esquerda:",
                                       " Altura da Página em (mm):",
                                       " Largura da Página em (mm):"};

// Draws a banner of the given width and a fixed height of 120 pixels. The gradient runs from a
// lighter shade at the top left to the plain colour at the bottom right and covers the whole
// pixmap, which matters because a new QPixmap starts with undefined contents.
QPixmap Figura(QColor cor, int largura) {
    QPixmap p(largura, 120);
    QPainter pintor(&p);
    QLinearGradient g(0, 0, largura, 120);
    g.setColorAt(0, cor.lighter(160));
    g.setColorAt(1, cor);
    pintor.fillRect(p.rect(), g);
    pintor.setPen(Qt::white);
    pintor.setFont(QFont(QStringLiteral("Arial"), 28, QFont::Bold));
    pintor.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Zelvar"));
    return p;
}

// Gives the primary screen's rectangle, or 1024 x 768 when there is no screen, so that the
// centring sums have a size to work with. The rectangle need not begin at 0,0, hence the callers
// add its x and y.
QRect Tela() {
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QList<QStringList> EtiquetasDeTeste() {
    // A carriage return parts the lines inside one label, and the entries of the list part the
    // labels of a row. With k = 2 the first line reads "2 - Nome Cliente" and four more lines
    // follow it.
    const QChar cr(13);
    QStringList linha;
    for (int k = 1; k <= 6; ++k)
        linha << QString::number(k) + QStringLiteral(" - Nome Cliente") + cr + QStringLiteral("Rua do Cliente") + cr +
                     QStringLiteral("Bairro do Cliente") + cr + QStringLiteral("Cidade + Estado do Cliente") + cr +
                     QStringLiteral("CEP do Cliente");
    // The same row four times over: 4 rows of 6 labels give 24 labels on the test print.
    return {linha, linha, linha, linha};
}

TAutoria::TAutoria(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("Autoria"));
    // QDialog::exec honours this attribute too: the form is already deleted when exec returns. It
    // must therefore be created with new, and an entry point may not touch a member after its
    // exec.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    PnAutor = new QWidget(this);
    PnAutor->setObjectName(QStringLiteral("PnAutor"));
    auto *vAutor = new QVBoxLayout(PnAutor);
    const QColor cores[] = {QColor(0, 64, 128), QColor(0, 96, 64), QColor(96, 32, 96)};
    // All three banners are built hidden; PrepararLob picks the one to show.
    for (int i = 0; i < 3; ++i) {
        auto *f = new QLabel(PnAutor);
        f->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        f->setPixmap(Figura(cores[i], 380));
        f->hide();
        vAutor->addWidget(f, 0, Qt::AlignTop);
        Figuras[size_t(i)] = f;
    }
    Memo1 = new QTextEdit(PnAutor);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("background: silver"));
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPixelSize(12);
    fonte.setBold(true);
    fonte.setItalic(true);
    Memo1->setFont(fonte);
    Memo1->setPlainText(QStringLiteral("Zelvar - Sistema de Gestão Empresarial\n"
                                       "Todos os direitos reservados ao seu autor.\n"
                                       "A cópia, a distribuição ou a alteração deste programa sem autorização "
                                       "do autor é proibida."));
    Memo1->setMinimumHeight(110);
    // A 640-pixel screen takes the small font and a slightly wider panel.
    if (Tela().width() == 640) {
        QFont pequena(QStringLiteral("Small Fonts"));
        pequena.setPointSize(7);
        Memo1->setFont(pequena);
        PnAutor->setMinimumWidth(PnAutor->sizeHint().width() + 20);
    }
    vAutor->addWidget(Memo1);
    raiz->addWidget(PnAutor);

    PnPapiro = new QWidget(this);
    PnPapiro->setObjectName(QStringLiteral("PnPapiro"));
    PnPapiro->setAutoFillBackground(true);
    QPalette papiro = PnPapiro->palette();
    papiro.setColor(QPalette::Window, QColor(238, 220, 170));
    PnPapiro->setPalette(papiro);
    auto *vPapiro = new QVBoxLayout(PnPapiro);
    L01 = new QLabel(PnPapiro);
    L01->setObjectName(QStringLiteral("L01"));
    L01->setAlignment(Qt::AlignCenter);
    vPapiro->addStretch();
    vPapiro->addWidget(L01);
    vPapiro->addStretch();
    SigaProverbios = new QPushButton(QStringLiteral("Enter"), PnPapiro);
    SigaProverbios->setObjectName(QStringLiteral("SigaProverbios"));
    vPapiro->addWidget(SigaProverbios, 0, Qt::AlignRight);
    connect(SigaProverbios, &QPushButton::clicked, this, &QDialog::accept);
    raiz->addWidget(PnPapiro);

    PnConfiguracao = new QWidget(this);
    PnConfiguracao->setObjectName(QStringLiteral("PnConfiguracao"));
    auto *vConfig = new QVBoxLayout(PnConfiguracao);
    auto *form = new QFormLayout;
    for (int i = 0; i < 9; ++i) {
        auto *e = new QLineEdit(PnConfiguracao);
        e->setObjectName(QLatin1String(ColunasEtiqueta[i]));
        // The layout's measures are whole units; the page's, millimetres with decimals.
        sql::DefinirTipo(e, i < 7 ? sql::TipoEntrada::Inteiro() : sql::TipoEntrada::Quantidade(4));
        form->addRow(QString::fromUtf8(RotulosEtiqueta[i]), e);
        Medidas[size_t(i)] = e;
    }
    vConfig->addLayout(form);
    auto *botoes = new QHBoxLayout;
    ImprimirMalaDireta = new QPushButton(QStringLiteral("Teste de Impressão"), PnConfiguracao);
    ImprimirMalaDireta->setObjectName(QStringLiteral("ImprimirMalaDireta"));
    SaidaConfiguracao = new QPushButton(QStringLiteral("Esc"), PnConfiguracao);
    SaidaConfiguracao->setObjectName(QStringLiteral("SaidaConfiguracao"));
    botoes->addStretch();
    botoes->addWidget(ImprimirMalaDireta);
    botoes->addWidget(SaidaConfiguracao);
    vConfig->addLayout(botoes);
    connect(ImprimirMalaDireta, &QPushButton::clicked, this, [this] { ImprimirMalaDiretaClick(); });
    // Leaving this way stores nothing: the measures are written by the test-print button, through
    // GravarLayout.
    connect(SaidaConfiguracao, &QPushButton::clicked, this, &QDialog::reject);
    raiz->addWidget(PnConfiguracao);

    PnCaptura = new QWidget(this);
    PnCaptura->setObjectName(QStringLiteral("PnCaptura"));
    auto *vCaptura = new QVBoxLayout(PnCaptura);
    BoxFilial = new QListWidget(PnCaptura);
    BoxFilial->setObjectName(QStringLiteral("BoxFilial"));
    BoxFilial->setMinimumSize(220, 80);
    PnImportar = new QLabel(PnCaptura);
    PnImportar->setObjectName(QStringLiteral("PnImportar"));
    PnImportar->setAlignment(Qt::AlignCenter);
    PnImportar->hide();
    SigaImportar = new QPushButton(QStringLiteral("(Enter) Siga"), PnCaptura);
    SaidaImportar = new QPushButton(QStringLiteral("(Esc) Saída"), PnCaptura);
    auto *botoesCaptura = new QHBoxLayout;
    botoesCaptura->addWidget(SigaImportar);
    botoesCaptura->addWidget(SaidaImportar);
    vCaptura->addWidget(BoxFilial);
    vCaptura->addWidget(PnImportar);
    vCaptura->addLayout(botoesCaptura);
    connect(SigaImportar, &QPushButton::clicked, this, [this] { ImportarTxtSiga(); });
    connect(SaidaImportar, &QPushButton::clicked, this, &QDialog::reject);
    raiz->addWidget(PnCaptura);

    // The explicit hide is needed because child widgets otherwise appear together with their
    // parent. After it, a panel shows up when Mostrar asks for it.
    for (QWidget *p : {PnAutor, PnPapiro, PnConfiguracao, PnCaptura}) p->hide();
}

// Shows the given panel and hides the other three in one pass, so a form prepared twice for
// different uses doesn't keep the earlier panel on screen.
void TAutoria::Mostrar(QWidget *painel) {
    for (QWidget *p : {PnAutor, PnPapiro, PnConfiguracao, PnCaptura}) p->setVisible(p == painel);
}

void TAutoria::PrepararLob() {
    setWindowTitle(QStringLiteral("Direitos Autorais"));
    for (QLabel *f : Figuras) f->hide();
    // The draw gives 0 to 9: a 1 picks the first banner, a 2 the second, and the other eight
    // values the third, which is thus seen about 80% of the time.
    const int sorteio = int(QRandomGenerator::global()->bounded(10));
    QLabel *escolhida = Figuras[sorteio == 1 ? 0 : sorteio == 2 ? 1 : 2];
    escolhida->show();
    Mostrar(PnAutor);
    adjustSize();
    const QRect t = Tela();
    // Centring needs the final size, so it comes after adjustSize. A window 400 wide on a screen
    // of 1024 starts at (1024 - 400) / 2 = 312 from the screen's left edge.
    move(t.x() + (t.width() - width()) / 2, t.y() + (t.height() - height()) / 2);
}

int TAutoria::Lob() {
    PrepararLob();
    return exec();
}

bool TAutoria::PrepararProverbios(int margem) {
    setWindowTitle(QStringLiteral(" Mensagens Bíblicas"));
    QSqlQuery q;
    // A failed query and an empty table both return false before the panel is shown, so the caller
    // can leave out the modal run.
    if (!AbreSql(q, ConexaoPorTipo(QStringLiteral("rede")), QStringLiteral("select descricao from biblia"))) return false;
    QStringList mensagens;
    while (q.next()) mensagens << TextoValorSql(q.value(0));
    if (mensagens.isEmpty()) return false;
    // Every row can be drawn, the last one included.
    L01->setText(mensagens.at(qsizetype(QRandomGenerator::global()->bounded(quint32(mensagens.size())))));
    Mostrar(PnPapiro);
    const QSize texto = L01->sizeHint();
    // The panel is half again as wide as the text and twice as high, but at least 175 pixels high:
    // a text of 200 x 20 asks for 300 x 175.
    PnPapiro->setMinimumSize(texto.width() + texto.width() / 2, std::max(2 * texto.height(), 175));
    adjustSize();
    const QRect t = Tela();
    // The strip of height margem at the top stays free and the window is centred in what remains.
    // With margem 100, a screen 768 high and a window 268 high, y is 100 + (768 - 100 - 268) / 2 =
    // 300.
    move(t.x() + (t.width() - width()) / 2, t.y() + margem + (t.height() - margem - height()) / 2);
    return true;
}

void TAutoria::DefineProverbios(int margem) {
    // With nothing to show, close also disposes of the form, since it is set to be deleted on
    // close.
    if (PrepararProverbios(margem)) exec();
    else close();
}

bool TAutoria::PrepararEtiqueta() {
    setWindowTitle(QStringLiteral("Configuração de Etiqueta"));
    QSqlQuery q;
    // The row counts as read when the query opened and has a first row. Otherwise the panel still
    // appears, with blank fields, and the result is false.
    const bool lido = AbreSql(q, ConexaoPorTipo(QStringLiteral("local")),
                              QStringLiteral("select etqcoluna,etqaltura,etqcomprimento,etqdistlat,etqdistalt,etqtopo,"
                                             "etqmargem,etqalturapapel,etqlargurapapel from ") +
                                  TabelaConfigGrl + QStringLiteral(" limit 0,1")) &&
                      q.next();
    for (int i = 0; i < 9; ++i) {
        const QVariant v = lido ? q.value(i) : QVariant();
        // A null measure is shown blank rather than as 0. The first seven are shown as whole
        // numbers, the two page sizes with their decimals.
        Medidas[size_t(i)]->setText(v.isNull() ? QString() : i < 7 ? QString::number(v.toInt()) : QString::number(v.toDouble()));
    }
    Mostrar(PnConfiguracao);
    adjustSize();
    const QRect t = Tela();
    move(t.x() + (t.width() - width()) / 2, t.y() + MargemSuperior + (t.height() - MargemSuperior - height()) / 2);
    return lido;
}

void TAutoria::PrepararCapturarTxt() {
    setWindowTitle(QStringLiteral("Importar Arquivo Txt"));
    // Without this, preparing the panel a second time would list each table twice.
    BoxFilial->clear();
    // ImportarTxtSiga finds these entries by their exact text, so a name changed here must be
    // changed there too, or its tick is passed over.
    for (const char *t : {"Cliente", "Estoque", "Fornecedor"}) {
        auto *item = new QListWidgetItem(QLatin1String(t), BoxFilial);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    PnImportar->hide();
    Mostrar(PnCaptura);
    adjustSize();
    const QRect t = Tela();
    move(t.x() + (t.width() - width()) / 2, t.y() + (t.height() - height()) / 2);
    BoxFilial->setFocus();
}

int TAutoria::MostraCapturarTxt() {
    PrepararCapturarTxt();
    return exec();
}

bool TAutoria::ImportarTxtSiga() {
    // The imports run in this order whatever the order on screen: stock, customers, suppliers. The
    // list shows customers first.
    const struct {
        const char *nome;
        TipoImportacao tipo;
    } ordem[] = {{"Estoque", TipoImportacao::Estoque},
                 {"Cliente", TipoImportacao::Cliente},
                 {"Fornecedor", TipoImportacao::Fornecedor}};
    for (const auto &o : ordem) {
        const auto achados = BoxFilial->findItems(QLatin1String(o.nome), Qt::MatchExactly);
        if (achados.isEmpty() || achados.first()->checkState() != Qt::Checked) continue;
        PnImportar->show();
        ResultadoImportacao r;
        const bool ok = ImportarTxt(o.tipo, nullptr, &r);
        // The label is reused, so with several ticks the count left standing is that of the last
        // import run. It is set before the failure test and therefore shows the count of a failed
        // import as well.
        PnImportar->setText(QStringLiteral("Qtde Importado = ") + QString::number(r.linhas));
        // The first failure ends the run: with all three ticked and customers failing, the stock
        // has been imported and the suppliers are not tried.
        if (!ok) {
            BoxFilial->setFocus();
            return false;
        }
    }
    return true;
}

void TAutoria::ConfigurarEtiqueta() {
    // Takes off an override cursor, such as an hourglass set by the caller, which would otherwise
    // stay over the modal form.
    QGuiApplication::restoreOverrideCursor();
    PrepararEtiqueta();
    exec();
}

// The edited measures go to the workstation's settings row; an empty one counts as 0.
bool TAutoria::GravarLayout() {
    ConexaoBanco *local = ConexaoPorTipo(QStringLiteral("local"));
    if (!local || !local->Conectar()) return false;
    QStringList atribuicoes;
    // Builds "etqcoluna=?,etqaltura=?," and so on, nine placeholders in the order of the array.
    // The values are bound by position below, so both loops must walk the same order.
    for (const char *c : ColunasEtiqueta) atribuicoes << QLatin1String(c) + QStringLiteral("=?");
    QSqlQuery grava(local->BancoSql());
    grava.prepare(QStringLiteral("update ") + TabelaConfigGrl + QStringLiteral(" set ") + atribuicoes.join(QLatin1Char(',')));
    for (int i = 0; i < 9; ++i) {
        // Read by the measure's kind: "1.234,5" is a thousand and more, never 0.
        QString t, motivo;
        if (const sql::TipoEntrada *tipo = sql::TipoDe(Medidas[size_t(i)]);
            !tipo || !sql::LerPeloTipo(*tipo, Medidas[size_t(i)]->text(), t, motivo))
            return false;
        if (i < 7) grava.addBindValue(t.toInt());
        else grava.addBindValue(t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    return grava.exec();
}

bool TAutoria::ImprimirMalaDiretaClick() {
    // A measure its kind refuses is refused in its field, before anything is stored.
    if (!sql::ConferirEntradas(PnConfiguracao)) return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    bool ok = GravarLayout();
    if (!ok) erro = QStringLiteral("as medidas não foram gravadas");
    else ok = GravarEtiquetas(EtiquetasDeTeste(), erro);
    // The wait cursor goes before any message is shown, and on success as well as on failure,
    // because each override set needs its own restore.
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível fazer o teste de impressão: ") + erro + " !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    }
    // Keeping the pointer in a member lets the preview outlive this call. Another test print
    // replaces it and lets go of the earlier one.
    m_previa = PreverEtiquetas(this, LerLayoutEtiqueta());
    return true;
}

// Enter means "import" on the import panel and "close" on the other three, where it does the same
// as Esc. These keys don't reach the base class, so QDialog's own press of a default button on
// Enter doesn't happen from here.
void TAutoria::keyPressEvent(QKeyEvent *evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && PnCaptura->isVisible()) {
        ImportarTxtSiga();
        return;
    }
    if (evento->key() == Qt::Key_Escape || enter) {
        reject();
        return;
    }
    ui::ZvForm::keyPressEvent(evento);
}

void TAutoria::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    // The focus is set once the form is being shown, when the message panel counts as visible;
    // PrepararProverbios runs too early for that. Enter then presses the button straight away.
    if (PnPapiro->isVisible()) SigaProverbios->setFocus();
}

}  // namespace zv
