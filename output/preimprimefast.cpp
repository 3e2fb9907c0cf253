/*
 * Turns a JSON template and the currently open numbered queries into laid-out pages, then
 * previews, prints or exports them. CarregarRelatorioFast drives the whole path: it reads the
 * layout, builds a fresh window, sets the titles and values, calls CarregarModelo to bind the
 * active queries, and then lays out through Preparar. The preview, the printer and the exports all
 * work on the one document that Preparar hands to the base window. The data module must exist and
 * its queries must be open before CarregarModelo runs, because only active queries become sources.
 * The module and the window are each held by one global pointer, so there is a single current
 * instance of both.
 */
#include "output/preimprimefast.h"

#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "output/fontedataset.h"
#include "output/preimprimenovo.h"
#include "output/rotinasimpressao.h"
#include "platform/printers/impressoras.h"
#include "platform/report/exportacao.h"
#include "platform/report/ghostscript.h"
#include "platform/report/layoutjson.h"
#include "platform/report/pintura.h"
#include "platform/report/relatorio.h"
#include "platform/report/visualizador.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace zv {

// QPointer goes back to null when its object is destroyed, so a window or module freed elsewhere
// is seen as absent and deleting through data() again does nothing.
QPointer<TDbFrp> DbFrp;
QPointer<TPreImprimeFast> PreImprimeFast;

// ---- data module ----------------------------------------------------------------------------

TDbFrp::TDbFrp(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("DbFrp"));
    // The number is padded to two digits, so index 0 becomes "Zq01" and index 19 becomes "Zq20".
    // The datasets are children of the module, which therefore owns them.
    for (int i = 0; i < int(m_zq.size()); ++i) {
        m_zq[i] = new sql::Dataset(this);
        m_zq[i]->setObjectName(QStringLiteral("Zq%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    // Shortcuts to the first five entries of the array. They own nothing, and the remaining
    // queries are reached through Zq().
    Zq01 = m_zq[0];
    Zq02 = m_zq[1];
    Zq03 = m_zq[2];
    Zq04 = m_zq[3];
    Zq05 = m_zq[4];
}

// Only closes the queries. The dataset objects are deleted afterwards by the QObject destructor,
// as children of the module.
TDbFrp::~TDbFrp() {
    for (sql::Dataset *q : m_zq) q->Close();
}

// Numbers count from 1, so Zq(1) reads index 0 and Zq(20) index 19. Zq(0) and Zq(21) give null
// instead of reading outside the array.
sql::Dataset *TDbFrp::Zq(int numero) const {
    return numero >= 1 && numero <= int(m_zq.size()) ? m_zq[numero - 1] : nullptr;
}

// A second "1" keeps the existing module along with its open queries and source names. Texts other
// than "0" and "1" are ignored.
void GerenciarDbFrp(const QString &acao) {
    if (acao == QLatin1String("1")) {
        if (!DbFrp) DbFrp = new TDbFrp;
    } else if (acao == QLatin1String("0")) {
        delete DbFrp.data();
        delete PreImprimeFast.data();
    }
}

// ---- templates ------------------------------------------------------------------------------

namespace {

// A name read from the database or typed: only its last part, so it cannot leave the folder.
QString NomeBase(const QString &nome) { return QFileInfo(nome.trimmed().toLower()).fileName(); }

void FalhaExportacao(const QString &arquivo, const QString &erro) {
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar o arquivo [") + arquivo +
                        QStringLiteral("] ") + erro,
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
}

}  // namespace

// The name is trimmed, lower-cased and cut to its last part: " Sub/Pedido.FR3" becomes
// "pedido.fr3", which is tried as fastreport/pedido.fr3 and then as :/output/layouts/pedido.json.
// The first file that opens decides the result, even when it is empty, and `arquivo` is written
// only when a file was opened.
QByteArray LerModeloFast(const QString &nome, QString *arquivo) {
    const QString base = NomeBase(nome);
    if (base.isEmpty()) return {};
    QString interno = base;
    if (interno.endsWith(QLatin1String(".fr3"))) interno.chop(4);
    for (const QString &caminho : {CaminhoSistema(QStringLiteral("fastreport/") + base),
                                   QStringLiteral(":/output/layouts/") + interno + QStringLiteral(".json")}) {
        QFile f(caminho);
        if (f.exists() && f.open(QIODevice::ReadOnly)) {
            if (arquivo) *arquivo = caminho;
            return f.readAll();
        }
    }
    return {};
}

// ---- window ---------------------------------------------------------------------------------

std::function<void(const QString &)> &TPreImprimeFast::AbrirDesigner() {
    // The function lives in a static returned by reference, so assigning to the result replaces
    // the designer for the whole program from then on.
    static std::function<void(const QString &)> abrir = [](const QString &arquivo) {
        QString caminho = arquivo;
        // A path starting with ":" is a Qt resource, which can't be written, so editing needs a
        // copy on disk: :/output/layouts/pedido.json becomes fastreport/pedido.fr3. A copy that
        // already exists is kept and opened, so earlier edits aren't overwritten. When the copy
        // can't be made, nothing is opened.
        if (caminho.startsWith(QLatin1Char(':'))) {
            // The shipped template is the start of the company's own.
            QString nome = QFileInfo(arquivo).completeBaseName() + QStringLiteral(".fr3");
            caminho = CaminhoSistema(QStringLiteral("fastreport/") + nome);
            QDir().mkpath(QFileInfo(caminho).path());
            if (!QFile::exists(caminho) && !QFile::copy(arquivo, caminho)) return;
            // A file copied out of the Qt resources is read-only. Without this the editor could
            // open the template but not save it.
            QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    };
    return abrir;
}

// Replaceable in the same way as the designer, so the Excel export can run without showing a
// dialog.
std::function<QString(const QString &)> &TPreImprimeFast::EscolherArquivoXls() {
    static std::function<QString(const QString &)> escolher = [](const QString &pasta) {
        return EscolherArquivoGravacao(nullptr, pasta, QStringLiteral("*.xlsx"));
    };
    return escolher;
}

TPreImprimeFast::TPreImprimeFast(QWidget *parent) : TPreImprimeBase(parent, QStringLiteral("PreImprimeFast")) {
    setWindowTitle(QStringLiteral("Visualizador de Impressão - Fast"));

    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    // Has to come first: the zoom edit, the page label and the buttons used below are null until
    // the base creates them.
    CriarBarra(pnlTop);
    spZoom->setText(QStringLiteral("1"));
    spZoom->setMaximumWidth(50);
    lblPrevPct = new QLabel(QStringLiteral("%"), pnlTop);
    lblPrevPct->setObjectName(QStringLiteral("lblPrevPct"));
    MontarBarra(pnlTop,
                {BtImpressao, BtEmail, BtPdf, BtExcel, BtTxt, BtHtml, BtCalcular, BtPrimeira, BtAnterior, BtProxima,
                 BtUltima, BtZoomMenus, spZoom, lblPrevPct, BtZoomMais, LblPreviewPage},
                BtSair);
    // Both stay in the bar's layout but out of sight. The text export is still connected, so
    // showing BtTxt is enough to offer it.
    BtHtml->hide();
    BtTxt->hide();

    frxPreview1 = new relatorio::Visualizador(this);
    frxPreview1->setObjectName(QStringLiteral("frxPreview1"));

    CriarPainelGravar(QSize(460, 360), false);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(pnlTop);
    raiz->addWidget(frxPreview1, 1);

    LigarVisualizador(frxPreview1, BtPrimeira, BtAnterior, BtProxima, BtUltima);
    connect(BtImpressao, &QPushButton::clicked, this, &TPreImprimeFast::ImprimirPreImpressaoClick);
    connect(BtPdf, &QPushButton::clicked, this, &TPreImprimeFast::BtPdfClick);
    connect(BtTxt, &QPushButton::clicked, this, &TPreImprimeFast::BtTxtClick);
    connect(BtExcel, &QPushButton::clicked, this, &TPreImprimeFast::BtXlsClick);
    connect(BtEmail, &QPushButton::clicked, this, &TPreImprimeFast::BtEmailClick);
    // Takes the listed file's name without its last extension, since BtGravarClick adds the
    // extension itself: "vendas.pdf" fills in "vendas", where keeping the suffix would save
    // "vendas.pdf.pdf".
    connect(GravarArquivos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { FileName->setText(QFileInfo(item->text()).completeBaseName()); });
    connect(BtZoomMais, &QPushButton::clicked, this, [this] { MudarZoom(1); });
    connect(BtZoomMenus, &QPushButton::clicked, this, [this] { MudarZoom(-1); });
    connect(spZoom, &QLineEdit::editingFinished, this, &TPreImprimeFast::spZoomExit);
    // Lets eventFilter see the edit gaining focus and unlock it. spZoomExit is the other half and
    // locks it again.
    spZoom->installEventFilter(this);

    AjustarResolucao(this);
}

// Runs each time a window is freed, including when its template failed to load, so the form that
// asked for the report comes back to the front in those cases too.
TPreImprimeFast::~TPreImprimeFast() {
    if (FormularioRetornoRelatorio) TrazerFormulario(FormularioRetornoRelatorio, Qt::WindowMaximized, true);
}

// The layout is parsed into a new report first, so a defective template returns false with the
// previous report and its sources untouched. Without a data module the template still loads, just
// with no query sources.
bool TPreImprimeFast::CarregarModelo(const QByteArray &json, QString *erro) {
    auto relatorio = std::make_unique<relatorio::Relatorio>();
    if (!relatorio::CarregarLayoutJson(*relatorio, json, erro)) return false;
    relatorio->pastaBase = CaminhoSistema();
    // The window owns the source adapters and the report receives only plain pointers to them, so
    // they must stay in m_fontes for as long as this report is laid out.
    m_fontes.clear();
    bool principal = false;
    for (int n = 1; DbFrp && n <= 20; ++n) {
        sql::Dataset *q = DbFrp->Zq(n);
        if (!q->Active()) continue;
        m_fontes.push_back(std::make_unique<FonteDataset>(q));
        relatorio->DefinirFonte(QStringLiteral("Frx%1").arg(n, 2, 10, QLatin1Char('0')), m_fontes.back().get());
        if (!DbFrp->NomeFonte(n).isEmpty()) relatorio->DefinirFonte(DbFrp->NomeFonte(n), m_fontes.back().get());
        // The active query with the lowest number also becomes the unnamed main source. With only
        // Zq02 and Zq05 open, the report gets "Frx02" and "Frx05", and Zq02 is the main one.
        if (!principal) relatorio->DefinirFonte(m_fontes.back().get());
        principal = true;
    }
    m_relatorio = std::move(relatorio);
    return true;
}

// Can be called repeatedly: each run sets the variables again and builds a new document from the
// loaded report. It returns false without a reason when no template has been loaded.
bool TPreImprimeFast::Preparar(QString *erro) {
    if (!m_relatorio) return false;
    relatorio::Relatorio &r = *m_relatorio;
    // The caller's values go in first, so a value named like one of the fixed variables below,
    // such as "Operador", is replaced by the window's own.
    for (auto it = Valores.cbegin(); it != Valores.cend(); ++it) r.variaveis.insert(it.key(), it.value());
    r.variaveis.insert(QStringLiteral("TituloPrincipal"), TituloPrincipal);
    r.variaveis.insert(QStringLiteral("TituloSecundario"), TituloSecundario);
    r.variaveis.insert(QStringLiteral("TituloTerciario"), TituloTerciario);
    r.variaveis.insert(QStringLiteral("Operador"), Operador);
    r.variaveis.insert(QStringLiteral("versaosistema"), versaosistema);
    r.variaveis.insert(QStringLiteral("LogoTipo"), LogoTipo);
    r.variaveis.insert(QStringLiteral("DataHoraCriacao"), DataHoraServidorTexto);
    // Points each image element bound to LogoTipo at the logo file. Group headers and footers are
    // held outside r.bandas, which is why they need their own pass.
    auto logotipo = [this](relatorio::Banda &b) {
        for (const auto &e : b.elementos)
            if (e->tipo == relatorio::TipoElemento::Imagem && e->variavel == QLatin1String("LogoTipo"))
                e->arquivo = LogoTipo;
    };
    for (const auto &b : r.bandas) logotipo(*b);
    for (const auto &g : r.grupos) logotipo(g->cabecalho), logotipo(g->rodape);
    PaginasTotal = QStringLiteral("0");
    r.variaveis.insert(QStringLiteral("PaginasTotal"), PaginasTotal);
    auto documento = std::make_shared<relatorio::Documento>();
    if (!r.Preparar(*documento, erro)) return false;
    PaginasTotal = QString::number(documento->TotalPaginas());
    // The total is known only after a layout, so the first run works with "0". If it yields 3
    // pages and the variable still reads "0", the report is laid out again with "3" into a new
    // document, and the first one is dropped. An empty result already matches "0" and needs no
    // second run.
    if (r.variaveis.value(QStringLiteral("PaginasTotal")).toString() != PaginasTotal) {
        // The template shows the count: lay it out again with it.
        r.variaveis.insert(QStringLiteral("PaginasTotal"), PaginasTotal);
        documento = std::make_shared<relatorio::Documento>();
        if (!r.Preparar(*documento, erro)) return false;
    }
    // Reached only when the layout succeeded, so a failed run leaves the previously shown pages in
    // place.
    DefinirDocumento(documento);
    return true;
}

// Called directly by CarregarRelatorioFast before the modal loop starts, and it does the layout
// for the preview mode.
void TPreImprimeFast::FormShow() {
    m_fator = 1;
    spZoom->setText(QStringLiteral("1"));
    frxPreview1->DefinirZoom(100);
    // This title asks for the template itself rather than a report. Nothing is laid out, so a new
    // window keeps a null document and its print, Excel and e-mail buttons return at once.
    if (TituloPrincipal == QLatin1String("DESIGNREPORT")) {
        AbrirDesigner()(ArquivoModelo);
        return;
    }
    QString erro;
    if (!Preparar(&erro))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível montar o relatório: ") + erro,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
}

void TPreImprimeFast::frxPreview1PageChanged() {
    LblPreviewPage->setText(QString::number(frxPreview1->PaginaAtual()) + QStringLiteral(" / ") +
                            QString::number(frxPreview1->TotalPaginas()));
}

// Zoom moves in whole steps of 100%: factor 2 shows the pages at 200%. The factor stops at 1, so
// "-" at 100% changes nothing.
void TPreImprimeFast::MudarZoom(int passo) {
    m_fator = std::max(1, m_fator + passo);
    frxPreview1->DefinirZoom(m_fator * 100);
    spZoom->setText(QString::number(m_fator));
}

// Text that isn't a whole number above zero falls back to 1: "3" gives 300%, while "0", "-2",
// "abc" or an empty edit give 100%. The edit is rewritten so that it shows the factor really in
// use.
void TPreImprimeFast::spZoomExit() {
    bool ok = false;
    const int fator = spZoom->text().trimmed().toInt(&ok);
    m_fator = ok && fator > 0 ? fator : 1;
    spZoom->setText(QString::number(m_fator));
    frxPreview1->DefinirZoom(m_fator * 100);
    spZoom->setReadOnly(true);
}

void TPreImprimeFast::ImprimirPreImpressaoClick() {
    if (!m_documento) return;
    if (!ImprimirDocumentoImpressora(*m_documento, plataforma::ImpressoraAtual()))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a impressão não foi concluída na impressora [") +
                            plataforma::ImpressoraAtual() + QStringLiteral("] !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    // Lays the pages out again from the sources after printing. The result is ignored here, so if
    // that fails the pages already shown remain.
    Preparar();
}

// `tipo` must stay at the end of the title, because BtGravarClick reads the panel's caption to
// choose the file format. The name is cleared so that one left from an earlier save isn't reused.
void TPreImprimeFast::AbrirGravar(const QString &mascara, const QString &pasta, const QString &tipo) {
    FileName->clear();
    AbrirPainelGravar(mascara, pasta, QStringLiteral("Defina o Nome e Local de Gravação do Arquivo ") + tipo);
}

void TPreImprimeFast::BtPdfClick() { AbrirGravar(QStringLiteral("*.pdf"), QStringLiteral("pdf"), QStringLiteral("PDF")); }

void TPreImprimeFast::BtTxtClick() { AbrirGravar(QStringLiteral("*.txt"), QStringLiteral("txt"), QStringLiteral("TXT")); }

void TPreImprimeFast::BtGravarClick() {
    const QString nome = FileName->text().trimmed();
    // A name is required, and the panel stays open with its folder intact so the user can type
    // one.
    if (nome.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Define o Nome do Arquivos que será Gravado !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, FileName);
        return;
    }
    PnGravar->hide();
    const QString titulo = LbGravar->text().toUpper();
    const QString pasta = GravarDiretorio->text();
    QString erro;
    // The format comes from the last letters of the panel's caption, compared in upper case. The
    // matching extension is added to the typed name, so "vendas" is saved as "vendas.pdf" or
    // "vendas.txt".
    if (m_documento && titulo.endsWith(QLatin1String("TXT"))) {
        const QString arquivo = QDir(pasta).filePath(nome + QStringLiteral(".txt"));
        if (!relatorio::GravarTxt(*m_documento, arquivo, {}, {}, &erro)) FalhaExportacao(arquivo, erro);
    } else if (m_documento && titulo.endsWith(QLatin1String("PDF"))) {
        const QString arquivo = QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
        if (!relatorio::GravarPdf(*m_documento, arquivo, {}, &erro)) FalhaExportacao(arquivo, erro);
    }
    Preparar();
}

void TPreImprimeFast::BtCancelarClick() { PnGravar->hide(); }

void TPreImprimeFast::BtXlsClick() {
    if (!m_documento) return;
    const QString pasta = CaminhoSistema(QStringLiteral("xls"));
    QDir().mkpath(pasta);
    const QString arquivo = EscolherArquivoXls()(pasta);
    // An empty path means the user cancelled, and the window stays open. It also stays open when
    // writing fails, and closes only after the spreadsheet was written.
    if (arquivo.isEmpty()) return;
    QString erro;
    if (!relatorio::GravarXlsx(*m_documento, NomeComExtensao(arquivo, QStringLiteral(".xlsx")), QStringLiteral("Planilha1"),
                               &erro)) {
        FalhaExportacao(arquivo, erro);
        return;
    }
    close();
}

// Works in stages that depend on each other: the pages are written to one PDF, the PDF is
// converted to numbered JPEG files, and those pictures are handed to the e-mail form. A failure at
// any of these stages reports the file and stops before the form is reached.
void TPreImprimeFast::BtEmailClick() {
    if (!m_documento) return;
    m_mascara = QStringLiteral("*.pdf");
    const QString pdf = CaminhoSistema(QStringLiteral("pdfrel.pdf"));
    QFile::remove(pdf);
    QString erro;
    if (!relatorio::GravarPdf(*m_documento, pdf, {}, &erro)) {
        FalhaExportacao(pdf, erro);
        return;
    }
    ui::Esperar(100);
    auto imagem = [](int n) { return CaminhoSistema(QStringLiteral("pdfrel.%1.jpg").arg(n)); };
    // Old page pictures must go before converting, because the list sent is built by counting
    // files until a number is missing. If an earlier report left 5 pictures and this one has 3
    // pages, pdfrel.4.jpg and pdfrel.5.jpg would otherwise be mailed as well.
    for (int n = 1; QFileInfo::exists(imagem(n)); ++n) QFile::remove(imagem(n));
    if (!relatorio::ConverterPdfEmJpeg(pdf, CaminhoSistema(QStringLiteral("pdfrel.%d.jpg")), QStringLiteral("150x150"),
                                       &erro)) {
        FalhaExportacao(imagem(1), erro);
        return;
    }
    Preparar();
    ui::Esperar(100);
    QStringList imagens;
    // Uses the same numbering as the "%d" pattern given to the converter, starting at 1, so the
    // pictures are listed in page order.
    for (int n = 1; QFileInfo::exists(imagem(n)); ++n) imagens.append(imagem(n));
    QString webmail, webxml;
    if (!EscreverEmailPaginas(imagens, true, webmail, webxml)) {
        FalhaExportacao(webmail, QString());
        return;
    }
    EnviarPaginasEmail(webmail, webxml, imagens);
}

// The zoom edit is read-only until the user enters it; leaving it makes it read-only again.
bool TPreImprimeFast::eventFilter(QObject *objeto, QEvent *evento) {
    // Only unlocks the edit. The event still goes on to the base filter, so normal focus handling
    // isn't disturbed.
    if (objeto == spZoom && evento->type() == QEvent::FocusIn) spZoom->setReadOnly(false);
    return TPreImprimeBase::eventFilter(objeto, evento);
}

// The up and down arrows change the zoom here and so never reach the viewer. Other keys go to its
// page navigation, whose result tells the caller whether the key was used.
bool TPreImprimeFast::TratarTecla(int tecla) {
    switch (tecla) {
    case Qt::Key_Plus:
    case Qt::Key_Up: MudarZoom(1); return true;
    case Qt::Key_Minus:
    case Qt::Key_Down: MudarZoom(-1); return true;
    case Qt::Key_Escape: close(); return true;
    default: return frxPreview1->TratarTeclaNavegacao(tecla);
    }
}

void TPreImprimeFast::FormClose() {
    // Gives the focus back to the control the report was called from. An exception thrown while
    // focusing it is swallowed, so it can't interrupt the closing of the window.
    if (QWidget *controle = ControleRetornoRelatorio) {
        try {
            FocarCampo(controle, QStringLiteral("N"));
        } catch (const std::exception &) {
        }
    }
}

// ---- entry ----------------------------------------------------------------------------------

bool CarregarRelatorioFast(const QString &nome, const QString &titulo, const QString &titulo2,
                           const QString &titulo3, QWidget *controle, const QString &modo,
                           const QString &exportacao, int copias, const QHash<QString, QVariant> &valores) {
    QString arquivo;
    const QByteArray json = LerModeloFast(nome, &arquivo);
    if (json.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o modelo de impressão [") + NomeBase(nome) +
                            QStringLiteral("] não foi encontrado na pasta fastreport !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        if (controle) FocarCampo(controle, QStringLiteral("N"));
        return false;
    }
    // Frees a window left from an earlier report, so the global pointer refers to the one created
    // next.
    delete PreImprimeFast.data();
    PreImprimeFast = new TPreImprimeFast;
    TPreImprimeFast *janela = PreImprimeFast;
    // These must be set before the layout: Preparar copies them into the report's variables, and
    // FormShow needs the title and the template path to decide between report and designer.
    janela->ArquivoModelo = arquivo;
    janela->TituloPrincipal = titulo;
    janela->TituloSecundario = titulo2;
    janela->TituloTerciario = titulo3;
    janela->Operador = ApelidoUsuario;
    janela->versaosistema = VersaoPrograma;
    janela->LogoTipo = CaminhoSistema(QStringLiteral("bmp/logotipo.bmp"));
    janela->Valores = valores;
    QString erro;
    if (!janela->CarregarModelo(json, &erro)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o modelo de impressão [") + NomeBase(nome) +
                            QStringLiteral("] está com defeito: ") + erro,
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        delete janela;
        if (controle) FocarCampo(controle, QStringLiteral("N"));
        return false;
    }
    // Preview leaves the layout to FormShow, which shows its own error. The other modes skip the
    // window and call Preparar here, so the document exists before it is exported or printed.
    if (modo.isEmpty() || modo == QLatin1String("S")) {
        janela->FormShow();
        janela->setWindowState(Qt::WindowMaximized);
        janela->exec();
    } else if (!janela->Preparar(&erro)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível montar o relatório: ") + erro,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    } else if (modo == QLatin1String("G")) {
        ExportarRelatorioImagem(QStringLiteral("Fast"), exportacao, *janela->Documento());
    } else {
        const QString impressora = plataforma::ImpressoraAtual();
        // Each copy is sent to the printer by its own call. A count of 3 prints three times, while
        // 0 or a negative count still prints once.
        for (int i = 0; i < std::max(1, copias); ++i) ImprimirDocumentoImpressora(*janela->Documento(), impressora);
    }
    // Goes through the global pointer instead of `janela`, since a previewed window is freed when
    // it closes and the pointer is then null. In the other modes the window still exists and is
    // freed here.
    delete PreImprimeFast.data();
    // True says that the template was found and loaded. A layout error in the steps above is shown
    // to the user but doesn't change the result.
    return true;
}

}  // namespace zv
