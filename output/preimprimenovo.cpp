/*
 * Lays a report out into a document and then prints, exports or previews it, according to a mode
 * letter. ImprimirRelatorioFortes is the way in: it records the report, its form and the return
 * position in file-level variables, prepares the pages and hands them to the shared window. The
 * window's buttons work on that document, while the zoom edit and the save panel's caption carry
 * state between clicks as text. Text and web page exports go to a raw name first and are then
 * cleaned into the final one. Closing reads the variables again to restore the caller's dataset
 * and focus.
 */
#include "output/preimprimenovo.h"

#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/sincronizacatalogo.h"
#include "output/escolherimpressora.h"
#include "output/fontedataset.h"
#include "output/rotinasimpressao.h"
#include "platform/comum/cp1252.h"
#include "platform/printers/impressoras.h"
#include "platform/report/exportacao.h"
#include "platform/report/pintura.h"
#include "platform/report/relatorio.h"
#include "platform/report/visualizador.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"
#include "platform/ui/janelasmodais.h"
#include "platform/ui/tela.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

// Turns null by itself when the window is destroyed, and the next ImprimirRelatorioFortes then
// builds a new one.
QPointer<TPreImprimeNovo> PreImprimeNovo;
QStringList ImagensHtml;

namespace {

// The report in front and where its caller wants the rows when the window closes.
relatorio::Relatorio *RelatorioAtual = nullptr;
// Null once the form is destroyed, which FormClose and BtEmailClick test before touching it.
QPointer<QWidget> FormularioRelatorio;
QString PosicaoRetorno;

// Lets the zoom be read from a text that carries its suffix: "90 %" gives "90". A text without
// digits gives an empty string, which toInt refuses.
QString SoDigitos(const QString &texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r.append(c);
    return r;
}

// Written beside the file and renamed over it: a failure leaves the old file as it was.
bool GravarSubstituindo(const QString &arquivo, const QByteArray &dados) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The result of the write needs no test here: QSaveFile remembers a write error, and commit
    // then returns false without replacing the file.
    f.write(dados);
    return f.commit();
}

// Windows-1252 with CR LF after each line, the last one included.
bool GravarLinhas(const QString &arquivo, const QStringList &linhas) {
    QByteArray dados;
    for (const QString &l : linhas) dados += ParaCp1252(l) + "\r\n";
    return GravarSubstituindo(arquivo, dados);
}

QStringList LerLinhas(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    // Our writers give UTF-8 unless told otherwise; older files are Windows-1252.
    QString texto = QString::fromUtf8(bytes);
    // Invalid UTF-8 decodes to the replacement character, which is the sign to decode the same
    // bytes again as Windows-1252. One such byte is enough to switch the whole file.
    if (texto.contains(QChar::ReplacementCharacter)) texto = DeCp1252(bytes);
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // A file "a\r\nb\r\n" splits into "a", "b" and an empty piece after the last line end. Only
    // that piece goes; blank lines in the middle stay.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// The e-mail body and its preview both start as copies of this list and end with RodapeHtml.
const QStringList CabecalhoHtml = {
    QStringLiteral("<html>"),
    QStringLiteral("<head>"),
    QStringLiteral("<title>Nota Simples</title>"),
    QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
    QStringLiteral("</head>"),
    QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">"),
};
const QStringList RodapeHtml = {QStringLiteral("</body>"), QStringLiteral("</html>")};

// The file could not be written. Where the raw export was written and only its adjustment
// failed, the export stays under its raw name and the message says where; never a file that
// does not exist (a name the file system refuses writes neither).
bool FalhaGravacao(const QString &nome) {
    // Must be the same suffix that BtGravarClick adds to the raw text and web page exports.
    const QString bruto = nome + QLatin1Char('z');
    MostrarMensagem(QStringLiteral("Não foi possível gravar o arquivo [") + nome + "]." +
                        (QFileInfo::exists(bruto) ? "\nO arquivo exportado ficou em [" + bruto + "]." : QString()),
                    QStringLiteral("ERRO"), QStringLiteral("ERRO"));
    // A constant result lets the caller report the failure and record it in one assignment.
    return false;
}

}  // namespace

// A dot anywhere counts as an extension: "vendas" with ".pdf" becomes "vendas.pdf", while
// "vendas.2" stays as typed.
QString NomeComExtensao(const QString &nome, const QString &extensao) {
    return nome.contains(QLatin1Char('.')) ? nome : nome + extensao;
}

bool AjustaTxt(const QString &origem, const QString &destino) {
    QStringList saida;
    for (const QString &linha : LerLinhas(origem)) {
        // The loop below repeats because one replacement can uncover the next: " p p " becomes
        // three spaces and "p ", then five spaces. Pattern and replacement are both three
        // characters long, so the columns to the right do not shift, and the blanks cannot match
        // again, so the loop ends.
        QString l = FiltrarCaracteresPermitidos(linha);
        // Artefacts of the character-printer output; the capital-L rule is left out on
        // purpose: it ate the letter from real words.
        for (const auto &[de, para] : {std::pair{QStringLiteral(" p "), QStringLiteral("   ")},
                                       std::pair{QStringLiteral(" w "), QStringLiteral("   ")}})
            while (l.contains(de)) l = SubstituirPrimeira(de, para, l);
        // Trimming serves only the test; the line is kept with its indentation, which holds the
        // columns of the report.
        if (!l.trimmed().isEmpty()) saida.append(l);
    }
    if (!GravarLinhas(destino, saida)) return false;
    // The raw export goes only after the destination is in place, because FalhaGravacao offers it
    // to the user when the adjustment fails.
    QFile::remove(origem);
    return true;
}

bool AjustaHtml(const QString &origem, const QString &destino) {
    QStringList saida;
    for (QString linha : LerLinhas(origem)) {
        for (const QString &nome : ImagensHtml) {
            // BtGravarClick fills the slots from the front, so the first empty one ends the names
            // in use.
            if (nome.isEmpty()) break;
            const QString bmp = nome + QStringLiteral(".bmp");
            // One reference per picture name is changed in a line: for the name "rel1", "rel1.bmp"
            // becomes "rel1.jpg".
            if (linha.contains(bmp)) linha = SubstituirPrimeira(bmp, nome + QStringLiteral(".jpg"), linha);
        }
        saida.append(linha);
    }
    // Written as UTF-8 with a bare LF, so GravarLinhas, which gives Windows-1252 and CR LF, is not
    // used here.
    QByteArray dados;
    for (const QString &l : saida) dados += l.toUtf8() + "\n";
    if (!GravarSubstituindo(destino, dados)) return false;
    QFile::remove(origem);
    return true;
}

// Builds both pages in one pass over the pictures. The two output paths are filled in even when
// the writing fails, so the result has to be taken from the return value.
bool EscreverEmailPaginas(const QStringList &imagens, bool paragrafoPrevia, QString &webmail, QString &webxml) {
    QStringList corpo = CabecalhoHtml;
    QStringList previa = CabecalhoHtml;
    // The tag is left open on purpose of the layout: in the body, the line with src and alt that
    // follows completes it.
    const QString paragrafo = QStringLiteral("<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\"");
    for (int n = 1; n <= imagens.size(); ++n) {
        corpo.append(paragrafo);
        // Pages count from 1 and the list from 0, so imagens[0] is cid:IMAGE1. A cid reference
        // points to a part of the same message, so the sender must number the pictures in this
        // order.
        corpo.append(QStringLiteral("src=\"cid:IMAGE%1\" alt=").arg(n) + QFileInfo(imagens[n - 1]).fileName() +
                     QStringLiteral("><o:p></o:p></p>"));
        if (paragrafoPrevia) previa.append(paragrafo);
        // The preview is read from disk, so it names the picture by its path and not by a cid.
        previa.append(QStringLiteral("<img src=\"") + imagens[n - 1] + QStringLiteral("\">"));
    }
    corpo += RodapeHtml;
    previa += RodapeHtml;
    webmail = CaminhoSistema(QStringLiteral("webmail.htm"));
    webxml = CaminhoSistema(QStringLiteral("webxml.htm"));
    // The preview is written only if the body was.
    return GravarLinhas(webmail, corpo) && GravarLinhas(webxml, previa);
}

// ---- window ---------------------------------------------------------------------------------

TPreImprimeNovo::TPreImprimeNovo(QWidget *parent) : TPreImprimeBase(parent, QStringLiteral("PreImprimeNovo")) {
    setWindowTitle(QStringLiteral("Visualizador de Relatório"));
    m_mascara = QStringLiteral("*.htm;*.html");

    PnTopx = new QFrame(this);
    PnTopx->setObjectName(QStringLiteral("PnTopx"));
    CriarBarra(PnTopx);
    BtVarias = BotaoBarra(PnTopx, QStringLiteral("BtVarias"), QStringLiteral("Várias"));
    BtCima = BotaoBarra(PnTopx, QStringLiteral("BtCima"), QStringLiteral("^"), QStringLiteral("Topo da página"));
    BtBaixo = BotaoBarra(PnTopx, QStringLiteral("BtBaixo"), QStringLiteral("v"), QStringLiteral("Fim da página"));
    spZoom->setMaximumWidth(70);
    spZoom->setMinimumWidth(spZoom->fontMetrics().horizontalAdvance(QStringLiteral("999 %")) + 12);  // zoom shown whole
    MontarBarra(PnTopx,
                {BtImpressao, BtEmail, BtVarias, BtTxt, BtPdf, BtExcel, BtHtml, BtCalcular, BtPrimeira, BtAnterior,
                 BtProxima, BtUltima, BtCima, BtBaixo, BtZoomMenus, spZoom, BtZoomMais, LblPreviewPage},
                BtSair);

    rlViewer = new relatorio::Visualizador(this);
    rlViewer->setObjectName(QStringLiteral("rlViewer"));
    {
        QPalette pal = rlViewer->palette();
        pal.setColor(QPalette::Window, QColor(0x8C, 0x9C, 0xB4));  // grey-blue
        rlViewer->setPalette(pal);
        rlViewer->setBackgroundRole(QPalette::Window);
    }

    CriarPainelImpressao(QStringLiteral(" Impressão"), QStringLiteral(" Impressora Padrão "), QString(),
                         QStringLiteral("Imprimir ( Enter )"));
    CriarPainelGravar(QSize(420, 420), true);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(PnTopx);
    raiz->addWidget(rlViewer, 1);

    // BtBaixo is not among the buttons passed here, which is why it gets its own connection below.
    LigarVisualizador(rlViewer, BtPrimeira, BtAnterior, BtProxima, BtUltima, BtCima);
    connect(BtBaixo, &QPushButton::clicked, rlViewer, &relatorio::Visualizador::Base);
    connect(BtImpressao, &QPushButton::clicked, this, &TPreImprimeNovo::BtImpressaoClick);
    // The four export buttons share one handler, which tells them apart by the pointer captured
    // here.
    for (QPushButton *b : {BtPdf, BtExcel, BtTxt, BtHtml})
        connect(b, &QPushButton::clicked, this, [this, b] { GravarClick(b); });
    connect(GravarArquivos, &QListWidget::itemDoubleClicked, this, &TPreImprimeNovo::GravarArquivosDblClick);
    connect(BtEmail, &QPushButton::clicked, this, &TPreImprimeNovo::BtEmailClick);
    connect(BtVarias, &QPushButton::clicked, this, &TPreImprimeNovo::BtVariasClick);
    connect(BtZoomMais, &QPushButton::clicked, this, &TPreImprimeNovo::BtZoomMaisClick);
    connect(BtZoomMenus, &QPushButton::clicked, this, &TPreImprimeNovo::BtZoomMenusClick);

    AjustarResolucao(this);
    rlViewer->DefinirZoom(90);
    rlViewerChangeView();
    // Replaces the page text that rlViewerChangeView has just set, since no document is loaded
    // yet.
    LblPreviewPage->setText(QStringLiteral("1/1"));
    // A fixed row of empty slots. BtGravarClick looks for the first empty one and AjustaHtml stops
    // at it, so the list must be filled before either runs. A new window also forgets the names of
    // earlier exports.
    ImagensHtml = QStringList(301, QString());
}

TPreImprimeNovo::~TPreImprimeNovo() {
    // Brings the return form to the front when the window is destroyed, and not when it is merely
    // closed.
    FormDestroy();
}

// Copies the viewer's state into the bar. The edit gets the " %" suffix, so whoever reads it back
// must go through SoDigitos.
void TPreImprimeNovo::rlViewerChangeView() {
    LblPreviewPage->setText(rlViewer->TextoPagina());
    spZoom->setText(QString::number(rlViewer->Zoom()) + QStringLiteral(" %"));
}

void TPreImprimeNovo::AplicarZoom() {
    bool ok = false;
    int zoom = SoDigitos(spZoom->text()).trimmed().toInt(&ok);
    // Reached when the edit holds no digits or a number too large for an int.
    if (!ok) zoom = 100;
    rlViewer->DefinirZoom(zoom);
}

// Starts from the zoom in force and goes through the edit, so that the edit and the viewer agree.
// From 90, a width of 640 gives 100, 800 gives 80 and 1920 gives 105; other widths below 800 leave
// it at 90.
void TPreImprimeNovo::AjustarZoomTela(int larguraTela) {
    int zoom = rlViewer->Zoom();
    if (larguraTela == 640) zoom += 10;
    else if (larguraTela == 800) zoom -= 10;
    else if (larguraTela > 800) zoom += 15;
    spZoom->setText(QString::number(zoom) + QStringLiteral(" %"));
    AplicarZoom();
}

// Each click applies the value the edit showed and then shows the next step.
void TPreImprimeNovo::PassoZoom(int passo) {
    // Read once, before the zoom is applied, so a refresh of the edit in between cannot change the
    // base of the step. With "90 %" and a step of 10, the viewer gets 90 and the edit then shows
    // "100 %", which the next click applies.
    const QString digitos = SoDigitos(spZoom->text());
    spZoom->setText(digitos);
    AplicarZoom();
    spZoom->setText(QString::number(digitos.toInt() + passo) + QStringLiteral(" %"));
}

void TPreImprimeNovo::BtZoomMaisClick() { PassoZoom(10); }
void TPreImprimeNovo::BtZoomMenusClick() { PassoZoom(-10); }

// Switches between several pages and one. m_varias must follow the viewer's mode, as it alone
// decides which way the next click goes.
void TPreImprimeNovo::BtVariasClick() {
    if (!m_varias) {
        m_varias = true;
        rlViewer->DefinirVariasPaginas(true);
        return;
    }
    m_varias = false;
    rlViewer->DefinirVariasPaginas(false);
    rlViewer->AjustarPaginaInteira();
    // Only the text moves: the viewer keeps the whole-page fit until a zoom click applies the
    // number shown.
    spZoom->setText(QString::number(SoDigitos(spZoom->text()).toInt() + 40) + QStringLiteral(" %"));
}

void TPreImprimeNovo::BtImpressaoClick() { AbrirPainelImpressao(); }

void TPreImprimeNovo::SigaImpressaoClick() {
    bool ok = false;
    // The first page is parsed strictly and a bad text stops here with the edit's own content in
    // the message; the last page goes through the more general ConverterTextoInteiro.
    const int inicio = PaginaInicio->text().trimmed().toInt(&ok);
    if (!ok) {
        MostrarMensagem(QStringLiteral("'") + PaginaInicio->text() + QStringLiteral("' não é um número inteiro válido"),
                        QStringLiteral("Erro"), QStringLiteral("OK"));
        return;
    }
    const int fim = int(ConverterTextoInteiro(PaginaFim->text()));
    if (fim < inicio)
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a página final da faixa não pode ser menor que a "
                                                        "Inicial., por favor Verifique !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, PaginaInicio);
    // The program's printer index is kept across the job and put back afterwards, so a printer
    // picked for this range does not remain the program's choice. It is kept as text because
    // IndiceImpressora holds text.
    const QString mantido = QString::number(IndiceImpressoraPrograma());
    ImprimirFaixaEscolhida(inicio, fim);
    IndiceImpressora = mantido;
    DefinirImpressoraPadrao();
    activateWindow();
}

// Text, workbook and web page only open the save panel here, and BtGravarClick writes them later.
// PDF has its own dialog and is written at once.
void TPreImprimeNovo::GravarClick(QPushButton *botao) {
    FileName->clear();
    const int paginas = rlViewer->TotalPaginas();
    FaixaGravacao->Preparar(paginas);
    // Proposes the last page of the document as the end of the range.
    GravarFim->setText(QString::number(paginas));
    if (botao == BtTxt) {
        // The caption is more than a label: BtGravarClick finds the format by looking for HTML,
        // TXT or XLS in it. A changed wording must keep that word.
        AbrirPainelGravar(QStringLiteral("*.txt"), QStringLiteral("txt"), QStringLiteral(" Defina o Nome e Local da Gravação do Arquivo TXT"));
    } else if (botao == BtExcel) {
        // The workbook written is Office Open XML: its name says so, or readers refuse it.
        AbrirPainelGravar(QStringLiteral("*.xlsx"), QStringLiteral("xls"),
                          QStringLiteral(" Defina o Nome e Local da Gravação do Arquivo XLSX"));
    } else if (botao == BtHtml) {
        AbrirPainelGravar(QStringLiteral("*.htm;*.html"), QStringLiteral("htm"),
                          QStringLiteral(" Defina o Nome e Local da Gravação do Arquivo Html"));
    } else if (botao == BtPdf) {
        const QString pasta = CaminhoSistema(QStringLiteral("pdf"));
        // The dialog must come above the window while it is open.
        // The dialog must come above the window while it is open; the window stays shown, so
        // its own modal wait goes on.
        const QPointer<TPreImprimeNovo> guarda(this);
        ui::DefinirPorCima(this, false);
        // A registered service replaces the dialog; without one the built-in dialog runs. Both
        // signal a cancelled choice with an empty name.
        const QString nome = ServicosDeSaida().escolherArquivoPdf
                                 ? ServicosDeSaida().escolherArquivoPdf(pasta)
                                 : EscolherArquivoGravacao(this, pasta, QStringLiteral("*.pdf"));
        if (!guarda) return;
        // Restored before the test for an empty name, so a cancelled dialog also leaves the window
        // on top.
        ui::DefinirPorCima(this, true);
        if (nome.isEmpty()) return;
        if (const auto documento = Documento())
            relatorio::GravarPdf(*documento, NomeComExtensao(nome, QStringLiteral(".pdf")),
                                 {int(ConverterTextoInteiro(GravarInicio->text())),
                                  int(ConverterTextoInteiro(GravarFim->text()))});
    }
}

void TPreImprimeNovo::BtGravarClick() {
    if (FileName->text().trimmed().isEmpty())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Define o Nome do Arquivos que será Gravado !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, FileName);
    const auto documento = Documento();
    // Upper case makes the caption's "Html" match as well, and "XLSX" is found through "XLS".
    const QString titulo = LbGravar->text().toUpper();
    const QString pasta = GravarDiretorio->text();
    auto caminho = [&pasta](const QString &nome) { return QDir(pasta).filePath(nome); };
    // With no document nothing is attempted, so this stays true and the panel closes.
    bool gravado = true;
    if (documento) {
        if (titulo.contains(QLatin1String("HTML"))) {
            const QString nome = caminho(NomeComExtensao(FileName->text(), QStringLiteral(".htm")));
            // Filled by the export with the pictures it wrote. Their names must reach ImagensHtml
            // before AjustaHtml runs, or the page keeps its ".bmp" references.
            QStringList imagens;
            relatorio::GravarHtml(*documento, nome + QLatin1Char('z'),
                                  {int(ConverterTextoInteiro(GravarInicio->text())),
                                   int(ConverterTextoInteiro(GravarFim->text()))},
                                  &imagens);
            for (const QString &imagem : imagens) {
                // The first empty slot is the next free one. When all 301 are taken the result is
                // -1 and the name is left out. A picture "rel.1.jpg" is stored as "rel.1", without
                // folder or last extension.
                const int livre = int(ImagensHtml.indexOf(QString()));
                if (livre >= 0) ImagensHtml[livre] = QFileInfo(imagem).completeBaseName();
            }
            // For the name "vendas" the export is written to "vendas.htmz" and cleaned into
            // "vendas.htm".
            if (!AjustaHtml(nome + QLatin1Char('z'), nome)) gravado = FalhaGravacao(nome);
        } else if (titulo.contains(QLatin1String("TXT"))) {
            const QString nome = caminho(NomeComExtensao(FileName->text(), QStringLiteral(".txt")));
            relatorio::OpcoesTexto opcoes;
            // Accents are removed before the encoding, so accented letters reach the file as their
            // plain forms.
            opcoes.codificar = [](const QString &l) { return ParaCp1252(RemoverAcentos(l)); };
            // Emptied so that no page-break sequence enters the text.
            opcoes.quebraPagina.clear();
            // AjustaTxt runs only when the raw export succeeded, so a failed export never replaces
            // an older file of that name.
            if (!relatorio::GravarTxt(*documento, nome + QLatin1Char('z'), {}, opcoes) ||
                !AjustaTxt(nome + QLatin1Char('z'), nome))
                gravado = FalhaGravacao(nome);
        } else if (titulo.contains(QLatin1String("XLS"))) {
            const QString nome = caminho(NomeComExtensao(FileName->text(), QStringLiteral(".xlsx")));
            // The workbook needs no clean-up, so it goes straight to its final name without a raw
            // file.
            if (!relatorio::GravarXlsx(*documento, nome)) gravado = FalhaGravacao(nome);
        }
    }
    // A file not written keeps the panel and its name, to be mended.
    if (!gravado) return FileName->setFocus();
    PnGravar->hide();
    activateWindow();
}

void TPreImprimeNovo::GravarArquivosDblClick() {
    // Without a current item the name already in the edit is used, and an empty one saves nothing.
    if (QListWidgetItem *item = GravarArquivos->currentItem()) FileName->setText(item->text());
    if (!FileName->text().isEmpty()) BtGravarClick();
}

void TPreImprimeNovo::BtEmailClick() {
    // Back on the screen however the sending ends (a refusal ends it early): minimized, this
    // modal window would hold the input unseen.
    const QPointer<TPreImprimeNovo> guarda(this);
    // Runs on return and on an exception alike. After a normal sending the window is already
    // maximized, so it then does nothing.
    const auto devolver = qScopeGuard([guarda] {
        if (guarda && guarda->isVisible() && guarda->isMinimized()) guarda->showMaximized();
    });
    showMinimized();
    m_mascara = QStringLiteral("*.pdf");
    const auto documento = Documento();
    const QString pdf = CaminhoSistema(QStringLiteral("pdfrel.pdf"));
    // Removed first so that, if no new PDF is written, an old one is not converted and sent in its
    // place.
    QFile::remove(pdf);
    if (documento) relatorio::GravarPdf(*documento, pdf);
    ui::Esperar(100);
    const QString pasta = CaminhoSistema();
    // The loop below collects pages for as long as the next number exists. If the last report had
    // five pages and this one has two, p003 to p005 would otherwise be sent too.
    ApagarImagensPaginas(pasta, QStringLiteral("pdfrel.jpg"));
    ConverterPdfJpg(pdf, CaminhoSistema(QStringLiteral("pdfrel.jpg")), QStringLiteral("150x150"));
    ui::Esperar(100);
    QStringList imagens;
    // Numbering is continuous from 1, so the first missing file marks the end of the report.
    for (int n = 1; QFileInfo::exists(NomeImagemPagina(pasta, n, QStringLiteral("pdfrel.jpg"))); ++n)
        imagens.append(NomeImagemPagina(pasta, n, QStringLiteral("pdfrel.jpg")));

    QString webmail, webxml;
    EscreverEmailPaginas(imagens, false, webmail, webxml);

    // Only a report form on the screen is put aside: a hidden one would be shown by it, an
    // empty window left over this preview.
    if (FormularioRelatorio && FormularioRelatorio->isVisible()) FormularioRelatorio->showMinimized();
    showMinimized();
    EnviarPaginasEmail(webmail, webxml, imagens);
    showMaximized();
}

void TPreImprimeNovo::FormClose() {
    // An exception in this clean-up ends it quietly, so it cannot escape from the closing of the
    // window.
    try {
        // The recipients are program-wide, so they are cleared here to keep them from the next
        // report.
        ClienteEmail.clear();
        VendedorEmail.clear();
        FechaFormEmpilhado();
        sql::Dataset *dados = nullptr;
        // The report is held by a plain pointer and is asked for its source only while its form
        // still exists. A source of another type leaves dados null, and the dataset steps are
        // skipped.
        if (RelatorioAtual && FormularioRelatorio)
            if (auto *fonte = dynamic_cast<FonteDataset *>(RelatorioAtual->BuscarFonte(QString())))
                dados = fonte->Dataset();
        if (dados && dados->Active()) {
            // With "57" the row whose recno is 57 is looked up; "N" leaves the row alone; an empty
            // text or "0" goes to the first row.
            const qint64 recno = ConverterTextoInteiro(PosicaoRetorno);
            if (recno > 0) dados->Locate(QStringLiteral("recno"), recno, sql::LocateCaseInsensitive);
            else if (PosicaoRetorno != QLatin1String("N")) dados->First();
            // Comes after the move, so the bound controls wake up on the final row.
            dados->EnableControls();
        }
        // The test against this window keeps it from closing itself again from within its own
        // close.
        if (FormularioRelatorio && FormularioRelatorio != this) FormularioRelatorio->close();
        if (QWidget *controle = ControleRetornoRelatorio) {
            auto *mascarado = qobject_cast<QLineEdit *>(controle);
            // Returning to a line edit with an input mask closes the report's dataset; other
            // controls leave it open.
            if (mascarado && !mascarado->inputMask().isEmpty() && dados) {
                dados->Close();
                dados->EnableControls();
            }
            FocarCampo(controle, QStringLiteral("N"));
        }
    } catch (const std::exception &) {
    }
}

void TPreImprimeNovo::FormDestroy() {
    // The pointer is null when the form is already gone, and then nothing is brought forward.
    if (FormularioRetornoRelatorio) TrazerFormulario(FormularioRetornoRelatorio, Qt::WindowMaximized, true);
}

// ---- entry ----------------------------------------------------------------------------------

void ImprimirRelatorioFortes(QWidget *formulario, relatorio::Relatorio *relatorio, const QString &abortar,
                             bool /*preparado*/, const QString &modo, int copias, const QString &posicao,
                             const QString &nomeExportacao) {
    PosicaoRetorno = posicao;
    if (RelatorioAtual) {
        RegistrarLog(QStringLiteral("PreImpNw1"), QStringLiteral("Limpando Report anterior"));
        RegistrarLog(QStringLiteral("PreImpNw2"), QStringLiteral("Destruído Report anterior"));
        // Only the pointer is dropped here; the report object is not deleted.
        RelatorioAtual = nullptr;
    }
    RelatorioAtual = relatorio;
    FormularioRelatorio = formulario;
    ui::CursorNormal();

    // The paper measures are set before Preparar, because the page layout depends on them. The
    // texts are divided by ten: "2970" becomes 297.
    MedidasPapel();
    if (relatorio) {
        relatorio->papel.altura = ConverterTextoReal(ComprimentoPapel) / 10;
        relatorio->papel.largura = ConverterTextoReal(LarguraPapel) / 10;
    }
    if (!PreImprimeNovo) PreImprimeNovo = new TPreImprimeNovo;
    TPreImprimeNovo *janela = PreImprimeNovo;

    // Our engine always lays the pages out here: the flag of prepared pages has nothing to spare.
    auto documento = std::make_shared<relatorio::Documento>();
    QString erro;
    // A null report takes the same path as a failed layout, with nothing after the colon in the
    // message.
    if (!relatorio || !relatorio->Preparar(*documento, &erro)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível montar o relatório: ") + erro,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        janela->close();
        // The caller's handler is ended after a failed layout too, not only after a finished
        // output.
        if (abortar == QLatin1String("S")) Abortar();
        return;
    }
    janela->DefinirDocumento(documento);

    if (modo == QLatin1String("P")) {
        const QString impressora = plataforma::ImpressoraAtual();
        // Each copy is a job of its own, and the first failure stops the rest. Zero or negative
        // copies still print one.
        bool impresso = true;
        for (int i = 0; impresso && i < std::max(1, copias); ++i)
            impresso = ImprimirDocumentoImpressora(*documento, impressora, {}, 1);
        janela->close();
        if (!impresso)
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", a impressão não foi concluída na impressora [") +
                                impressora + QStringLiteral("] !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    } else if (modo == QLatin1String("G")) {
        // The first argument picks the output folder in ExportarRelatorioImagem, which compares it
        // in lower case.
        ExportarRelatorioImagem(QStringLiteral("Fortes"), nomeExportacao, *documento);
        janela->close();
    } else if (modo == QLatin1String("E")) {
        ExportarRelatorioImagem(QStringLiteral("email"), nomeExportacao, *documento);
        janela->close();
    } else {
        janela->showMaximized();
        // Applied once the window is shown, on top of whatever zoom the viewer has at that moment.
        janela->AjustarZoomTela(ui::TamanhoTela().width());
        janela->activateWindow();
        janela->rlViewer->setFocus();
    }
    // Must stay the last step, since nothing after it would run when the caller asked to be ended.
    if (abortar == QLatin1String("S")) Abortar();
}

}  // namespace zv
