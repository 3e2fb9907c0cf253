/*
 * Carries reports to printers, text files and page pictures. A laid-out document is printed
 * through Qt, a raw job is fed one line per call, and a list of lines is drawn according to the
 * kind of printer. Replaceable services are consulted for several of these jobs before any
 * built-in code runs. The raw printer and the text file are shared and stay open between calls, so
 * a line-by-line job needs its opening call, its lines and its closing call in that order. Page
 * pictures follow one naming pattern that writing, finding and deleting must share.
 */
#include "output/rotinasimpressao.h"

#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "platform/comum/cp1252.h"
#include "platform/printers/impressaoraw.h"
#include "platform/printers/impressoras.h"
#include "platform/report/ghostscript.h"
#include "platform/report/pintura.h"
#include "platform/ui/tela.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

namespace zv {

// Both recipients are emptied when the report window closes, so they must be set again for each
// report.
QString ClienteEmail;
QString VendedorEmail;
// Both return targets become null when their widget is destroyed, and the report window then skips
// the return.
QPointer<QWidget> ControleRetornoRelatorio;
QPointer<QWidget> FormularioRetornoRelatorio;

// Created on first use and shared by the whole program, so a job opened in one call continues in
// the next.
TRAWPrinter &PrintDos() {
    static TRAWPrinter impressora;
    return impressora;
}

// One table for the whole program. An entry left unset means the built-in behaviour, or, for
// mostrarMemo, none.
ServicosSaida &ServicosDeSaida() {
    static ServicosSaida servicos;
    return servicos;
}

bool ImprimirDocumentoImpressora(const relatorio::Documento &documento, const QString &impressora,
                                 const relatorio::Faixa &faixa, int copias) {
    // A registered service takes over the whole job, including any message to the user.
    if (ServicosDeSaida().imprimirDocumento)
        return ServicosDeSaida().imprimirDocumento(documento, impressora, faixa, copias);
    QPrinter printer(QPrinter::HighResolution);
    // Configures the printer, so it must come before the printing. The returned path is empty when
    // the output goes to paper.
    const QString arquivo = plataforma::PrepararImpressora(printer, impressora, documento.titulo);
    const bool impresso = relatorio::ImprimirDocumento(documento, printer, faixa, copias);
    // Printing to the PDF printer writes a file, not paper: the user is told where it went.
    if (impresso && !arquivo.isEmpty())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o documento foi gravado em PDF no arquivo [") +
                            QDir::toNativeSeparators(arquivo) + QStringLiteral("]."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
    return impresso;
}

// ---- raw text job ---------------------------------------------------------------------------

namespace {

// Stays open from the opening call of ImprimirLinhaDos to the closing one, which is how separate
// calls build a single file.
QFile &ArquivoDos() {
    static QFile arquivo;
    return arquivo;
}

// "F" and "V" both go to a file; any other mode goes to the raw printer.
bool ModoArquivo(const QString &modo) { return modo == QLatin1String("F") || modo == QLatin1String("V"); }

}  // namespace

// The opening call also writes its own line, because it goes on to the writing branch. The closing
// call only finishes the job, and its line is not written.
void ImprimirLinhaDos(const QString &modo, const QString &linha, const QStringList *memo, bool mostrar,
                      const QString &arquivoDado, bool inicio, bool fim) {
    try {
        const QString arquivo = arquivoDado.trimmed().isEmpty() ? QStringLiteral("PrintDos.txt") : arquivoDado;
        QFile &f = ArquivoDos();
        if (inicio) {
            if (ModoArquivo(modo)) {
                // A job left unfinished may still hold the file open, and QFile must be closed
                // before it gets another name.
                if (f.isOpen()) f.close();
                // The text is built in the working folder and moved to the txt folder only by the
                // closing call.
                f.setFileName(QDir::current().filePath(arquivo));
                f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            } else {
                PrintDos().LerImpressoraPadrao();
                PrintDos().IniciarDocumento();
            }
        }
        if (fim) {
            if (ModoArquivo(modo)) {
                // The open file's own name comes first, so the right file is copied even if the
                // closing call passes another name.
                const QString local = f.isOpen() ? f.fileName() : QDir::current().filePath(arquivo);
                f.close();
                QDir().mkpath(CaminhoSistema(QStringLiteral("txt")));
                const QString destino = CaminhoSistema(QStringLiteral("txt/") + arquivo);
                QFile::remove(destino);
                // The working copy is deleted only after a successful copy, so a failed one still
                // leaves the text on disk.
                if (CopiarArquivo(local, destino)) QFile::remove(local);
            } else {
                PrintDos().EncerrarDocumento();
            }
        } else if (ModoArquivo(modo)) {
            if (f.isOpen()) f.write(ParaCp1252(linha) + "\r\n");
        } else {
            PrintDos().EscreverLinha(linha);
        }
        // Only file modes have something to show; for the raw printer the request is ignored.
        if (mostrar && ModoArquivo(modo)) MostrarMemo(memo, arquivo);
    } catch (const std::exception &) {
    }
}

// ---- text reports ---------------------------------------------------------------------------

namespace {

// The current printer through Qt, in its own device units.
class DestinoImpressora : public DestinoTexto {
public:
    // Printer and job name are set before the painter begins, since they cannot be counted on to
    // change in a running job. On failure the painter stays inactive and the drawing methods below
    // do nothing.
    bool Iniciar(const QString &titulo) override {
        plataforma::PrepararImpressora(m_printer, plataforma::ImpressoraAtual(), titulo);
        m_printer.setDocName(titulo);
        return m_painter.begin(&m_printer);
    }
    void NovaPagina() override {
        if (m_painter.isActive()) m_printer.newPage();
    }
    // Has no effect before Iniciar, because the font goes to the active painter. Callers must set
    // it again once the job has started. A size of zero or less becomes 8.
    void DefinirFonte(const QString &familia, int tamanho, bool negrito) override {
        QFont fonte(familia, tamanho > 0 ? tamanho : 8);
        fonte.setBold(negrito);
        if (m_painter.isActive()) m_painter.setFont(fonte);
    }
    int AlturaTexto(const QString &texto) override {
        return m_painter.isActive() ? m_painter.fontMetrics().boundingRect(texto).height() : 0;
    }
    int AlturaPagina() override { return m_printer.height(); }
    // Callers give the top of the line, while drawText expects the baseline, so the ascent is
    // added.
    void Texto(int x, int y, const QString &texto) override {
        if (m_painter.isActive()) m_painter.drawText(x, y + m_painter.fontMetrics().ascent(), texto);
    }
    void Linha(int x1, int y1, int x2, int y2) override {
        if (m_painter.isActive()) m_painter.drawLine(x1, y1, x2, y2);
    }
    void Encerrar() override {
        if (m_painter.isActive()) m_painter.end();
    }

private:
    // Declared before the painter so that it is destroyed after it: a painter must not outlive its
    // device.
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
};

std::unique_ptr<DestinoTexto> CriarDestino() {
    if (ServicosDeSaida().criarDestinoTexto) return ServicosDeSaida().criarDestinoTexto();
    return std::make_unique<DestinoImpressora>();
}

// Splits a line into text and font size: "TOTAL#$14" prints "TOTAL" in size 14.
const QString MarcaTamanho = QStringLiteral("#$");

// Receipt and card printers: lines of 30 units, sized lines of 45 (two when longer than 20).
void ImprimirCartao(const QStringList &linhas, int tamanho, bool quebrarPagina, bool esperar) {
    std::unique_ptr<DestinoTexto> d = CriarDestino();
    d->DefinirFonte(QStringLiteral("Courier New"), tamanho, true);
    d->Iniciar(QStringLiteral("Relatório"));
    int y = 0;
    for (const QString &linha : linhas) {
        const int marca = linha.indexOf(MarcaTamanho);
        if (marca < 0) {
            // Set for each plain line, because a sized line before it leaves its own font behind.
            d->DefinirFonte(QStringLiteral("Courier New"), tamanho, true);
            d->Texto(10, y, linha);
            y += 30;
        } else {
            const QString texto = linha.left(marca);
            // The size is the two characters right after the mark.
            d->DefinirFonte(QStringLiteral("Courier New"),
                            int(ConverterTextoInteiro(linha.mid(marca + 2, 2))), true);
            if (texto.size() <= 20) {
                d->Texto(10, y, texto);
                y += 45;
            } else {
                // The first 20 characters go on one line and up to 22 more on the next, so 42 is
                // the most a sized text prints. The advance of 90 is twice the 45 of a single
                // line.
                d->Texto(10, y, texto.left(20));
                d->Texto(10, y + 45, texto.mid(20, 22));
                y += 90;
            }
        }
        // Tested after the line is drawn. With plain lines of 30, the 81st takes y to 2430 and
        // starts a new page with y back at 0.
        if (quebrarPagina && y > 2400) {
            d->Linha(2400, y, 5, y);
            d->NovaPagina();
            y = 0;
        }
    }
    if (esperar) ui::Esperar(1000);
    d->Encerrar();
}

}  // namespace

// Picks the layout by the printer kind. The branches that draw through DestinoTexto end in true
// whatever the device did; only the raw branch reports a failure.
bool ImprimirRelatorioTexto(const QString &tipo, int tamanho, const QStringList *memo) {
    // Without a memo the program's support memo is used, and without that the list is empty.
    const QStringList linhas = memo ? *memo : (Variaveis ? Variaveis->MemoApoio : QStringList());
    if (tipo == QLatin1String("Laser ou Deskjet")) {
        std::unique_ptr<DestinoTexto> d = CriarDestino();
        d->Iniciar(QStringLiteral("Relatório"));
        d->DefinirFonte(QStringLiteral("Lucida Console"), 12, false);
        // Measured once on a capital and a letter with a descender, so all lines, blank ones too,
        // get the same spacing.
        const int altura = d->AlturaTexto(QStringLiteral("Tg"));
        int y = 50;
        for (const QString &linha : linhas) {
            // Tested before drawing, so a new page is started only when there is another line to
            // put on it.
            if (d->AlturaPagina() < y) {
                d->NovaPagina();
                y = 50;
            }
            d->Texto(30, y, linha);
            y += altura + 5;
        }
        d->Encerrar();
    } else if (tipo.contains(QLatin1String("cartaocredito"))) {
        ImprimirCartao(linhas, tamanho, true, true);
    } else if (tipo == QLatin1String("Procomp")) {
        QStringList relg;
        // This kind prints the contents of relg.txt and not the lines passed in. If the file
        // cannot be opened, only the blank texts around the list are drawn.
        QFile f(CaminhoSistema(QStringLiteral("txt/relg.txt")));
        if (f.open(QIODevice::ReadOnly)) {
            const QString texto = DeCp1252(f.readAll());
            relg = texto.split(QLatin1Char('\n'));
            for (QString &l : relg)
                if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
            if (!relg.isEmpty() && relg.last().isEmpty()) relg.removeLast();
        }
        std::unique_ptr<DestinoTexto> d = CriarDestino();
        d->DefinirFonte(QStringLiteral("Courier New"), 5, true);
        d->Iniciar(QStringLiteral("Relatório"));
        // Repeated after the start because DestinoImpressora ignores a font set before its painter
        // is active.
        d->DefinirFonte(QStringLiteral("Courier New"), 5, true);
        d->NovaPagina();
        d->Texto(0, 0, QStringLiteral("  "));
        int y = 15;
        for (const QString &linha : relg) {
            d->Texto(0, y, QStringLiteral("   ") + linha);
            y += 15;
        }
        ui::Esperar(1000);
        d->Texto(0, y, QStringLiteral("  "));
        ui::Esperar(1000);
        d->Encerrar();
    } else if (tipo == QLatin1String("Elgin")) {
        // Same page breaks as the card layout, but without the wait before the job ends.
        ImprimirCartao(linhas, tamanho, true, false);
    } else if (ModelosTermicas.contains(tipo.toUpper())) {
        // Receipt paper is one continuous page.
        ImprimirCartao(linhas, tamanho, false, false);
    } else {
        TRAWPrinter &raw = PrintDos();
        if (!raw.IniciarDocumento()) {
            // A start that failed is aborted, so the shared raw printer is not left in the middle
            // of a job.
            raw.AbortarDocumento();
            return false;
        }
        bool ok = true;
        // The write stands before "&& ok" so that it still runs after an earlier failure: the
        // remaining lines are sent and the failure is remembered.
        for (const QString &linha : linhas) ok = raw.EscreverLinha(linha) && ok;
        // For the same reason the job is closed first and the earlier result is joined afterwards.
        return raw.EncerrarDocumento() && ok;
    }
    return true;
}

// ---- pictures -------------------------------------------------------------------------------

QString NomeImagemPagina(const QString &pasta, int pagina, const QString &nome) {
    // Page 3 of "pdfrel.jpg" is "/p003pdfrel.jpg" under the folder. The padding must match the
    // "p%03d" in ConverterPdfJpg, or the pages written are not found again.
    return pasta + QStringLiteral("/p%1").arg(pagina, 3, 10, QLatin1Char('0')) + nome;
}

void ApagarImagensPaginas(const QString &pasta, const QString &nome) {
    // Stops at the first number that does not exist, which is enough for the continuous numbering
    // of the export.
    for (int n = 1; QFileInfo::exists(NomeImagemPagina(pasta, n, nome)); ++n)
        QFile::remove(NomeImagemPagina(pasta, n, nome));
}

// Writes one file per page, with the page prefix put before the name in jpg; no file of exactly
// that name is produced. A failure is reported to the user here, so callers need no message of
// their own.
bool ConverterPdfJpg(const QString &pdf, const QString &jpg, const QString &resolucao) {
    const QFileInfo info(jpg);
    QString nome = info.fileName();
    QString pasta = info.absolutePath();
    // The output name is a printf pattern for Ghostscript: a "%" of the names must stay itself.
    nome.replace(QLatin1Char('%'), QStringLiteral("%%"));
    pasta.replace(QLatin1Char('%'), QStringLiteral("%%"));
    QString erro;
    // With the doubling above, "a%.jpg" is passed as "a%%.jpg" and page 1 comes out as
    // "p001a%.jpg", the name NomeImagemPagina builds from the plain text.
    if (relatorio::ConverterPdfEmJpeg(pdf, pasta + QStringLiteral("/p%03d") + nome, resolucao, &erro)) return true;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" , não foi possível gravar as páginas em JPG: ") + erro,
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    return false;
}

// Saves the JPEG beside the source, which is kept: "x.1.bmp" gives "x.1.JPG". A quality of 0 means
// 100, and a picture that cannot be read returns false.
bool ConverterBmpJpg(const QString &arquivo, int qualidade) {
    QImage imagem(arquivo);
    if (imagem.isNull()) return false;
    const QFileInfo info(arquivo);
    return imagem.save(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".JPG"), "JPG",
                       qualidade == 0 ? 100 : qualidade);
}

void ExportarRelatorioImagem(const QString &motorDado, const QString &baseDada,
                             const relatorio::Documento &documento) {
    const QString base = baseDada.trimmed().isEmpty() ? QStringLiteral("relimg") : baseDada;
    const QString motor = motorDado.toLower();
    QString pasta;
    // This engine draws the pictures straight from the document and names them "base.1.jpg", while
    // the other two convert the finished PDF and get "p001base.jpg".
    if (motor == QLatin1String("fast")) {
        pasta = CaminhoSistema(QStringLiteral("tablet"));
        QDir().mkpath(pasta);
        QFile::remove(pasta + QLatin1Char('/') + base + QStringLiteral(".pdf"));
        // One function names the files for both the deletion and the writing, so the two cannot
        // drift apart.
        auto imagem = [&](int n) { return pasta + QLatin1Char('/') + base + QStringLiteral(".%1.jpg").arg(n); };
        for (int n = 1; QFileInfo::exists(imagem(n)); ++n) QFile::remove(imagem(n));
        relatorio::GravarPdf(documento, pasta + QLatin1Char('/') + base + QStringLiteral(".pdf"));
        relatorio::GravarImagensPaginas(documento, {}, imagem);
        return;
    }
    // Any other engine name leaves without writing or deleting a file.
    if (motor == QLatin1String("fortes")) pasta = CaminhoSistema(QStringLiteral("tablet"));
    else if (motor == QLatin1String("email")) pasta = CaminhoSistema(QStringLiteral("nuvem/email"));
    else return;
    QDir().mkpath(pasta);
    const QString pdf = pasta + QLatin1Char('/') + base + QStringLiteral(".pdf");
    QFile::remove(pdf);
    ui::Esperar(100);
    // Pages of an earlier, longer report under the same base would otherwise remain among the new
    // ones.
    ApagarImagensPaginas(pasta, base + QStringLiteral(".jpg"));
    relatorio::GravarPdf(documento, pdf);
    ConverterPdfJpg(pdf, pasta + QLatin1Char('/') + base + QStringLiteral(".jpg"), QStringLiteral("150x150"));
}

void MostrarMemo(const QStringList *memo, const QString &arquivo, const QString &alinhamento,
                 const QString &titulo, const QString &tipoImpressora, const QString &modelo,
                 const QString &origem, const QString &delegar) {
    // Without a registered service the call does nothing.
    if (ServicosDeSaida().mostrarMemo)
        ServicosDeSaida().mostrarMemo(memo, arquivo, alinhamento, titulo, tipoImpressora, modelo, origem, delegar);
}

namespace {

class DialogoGravacao : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        // Looks up the edit of Qt's own dialog by its object name. If no such edit is found, the
        // quote test is skipped.
        const auto *nome = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (nome && nome->text().contains(QLatin1Char('"'))) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", o nome do arquivo não pode ter aspas (\") !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"));
            // Returning without the base call keeps the dialog open, so the name can be corrected.
            return;
        }
        QFileDialog::accept();
    }
};

}  // namespace

QString EscolherArquivoGravacao(QWidget *pai, const QString &pasta, const QString &filtro) {
    DialogoGravacao dialogo(pai, QString(), pasta, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // An empty string stands for a cancelled dialog, and GravarClick writes nothing in that case.
    if (dialogo.exec() != QDialog::Accepted) return {};
    const QStringList escolhidos = dialogo.selectedFiles();
    return escolhidos.isEmpty() ? QString() : escolhidos.first();
}

}  // namespace zv
