#pragma once
// Printing and report routines shared by the whole system: raw text jobs, plain-text
// reports on page and receipt printers, report pictures for tablets and e-mail, PDF pages
// to JPEG, and the globals the report windows read when they close.
#include "platform/report/documento.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace zv {

class TRAWPrinter;

// Set by report builders before they call an output window; used and cleared when it closes.
extern QString ClienteEmail;
extern QString VendedorEmail;
extern QPointer<QWidget> ControleRetornoRelatorio;
extern QPointer<QWidget> FormularioRetornoRelatorio;

// The raw printer every raw print of the system uses.
TRAWPrinter &PrintDos();

// Thermal printers printed through the page path.
inline const QString ModelosTermicas = QStringLiteral(
    "TÉRMICA FAST,EPSON TM-T20,EPSON TM-T81,TÉRMICA COM ENDEREÇO,BEMATECH - MP4200TH,"
    "BEMATECH - MP4000TH,BEMATECH - MP2100TH,BEMATECH - MP2500TH,BEMATECH - MP20MI");

// A page printer as the text reports draw on it: device units, as the printer counts them.
class DestinoTexto {
public:
    virtual ~DestinoTexto() = default;
    virtual bool Iniciar(const QString &titulo) = 0;
    virtual void NovaPagina() = 0;
    virtual void DefinirFonte(const QString &familia, int tamanho, bool negrito) = 0;
    virtual int AlturaTexto(const QString &texto) = 0;
    virtual int AlturaPagina() = 0;
    virtual void Texto(int x, int y, const QString &texto) = 0;
    virtual void Linha(int x1, int y1, int x2, int y2) = 0;
    virtual void Encerrar() = 0;
};

// Services of other units the routines call; each has a plain default or does nothing
// until installed (start-up and tests install them).
struct ServicosSaida {
    // Prints a range of a prepared report on a named printer ("PDF" writes into pdf/).
    std::function<bool(const relatorio::Documento &, const QString &impressora, const relatorio::Faixa &,
                       int copias)>
        imprimirDocumento;
    // The page printer of the text reports (default: the current printer through Qt).
    std::function<std::unique_ptr<DestinoTexto>()> criarDestinoTexto;
    // The e-mail form: body file, preview file and the inline pictures, in order.
    std::function<void(const QString &corpo, const QString &previa, const QStringList &imagens)> criarEmailUnico;
    // The text viewer: memo (or txt/ + file name when none), file name, alignment, title,
    // printer type, template name, origin key, delegate-print flag.
    std::function<void(const QStringList *memo, const QString &arquivo, const QString &alinhamento,
                       const QString &titulo, const QString &tipoImpressora, const QString &modelo,
                       const QString &origem, const QString &delegar)>
        mostrarMemo;
    std::function<void()> abrirCalculadora;
    // The save dialog of a PDF file (initial folder); empty when cancelled.
    std::function<QString(const QString &pasta)> escolherArquivoPdf;
};
ServicosSaida &ServicosDeSaida();

// The save dialog of an exported file: the name comes back as typed. A name with quotes is
// refused (the dialog reads quotes as a list of names and would keep only a piece of it).
QString EscolherArquivoGravacao(QWidget *pai, const QString &pasta, const QString &filtro);

// Prints through the installed service, else on the named printer through Qt.
bool ImprimirDocumentoImpressora(const relatorio::Documento &documento, const QString &impressora,
                                 const relatorio::Faixa &faixa = {}, int copias = 1);

// One step of a raw text job. Modes "F" and "V" write the file (default "PrintDos.txt") in
// the current folder and, at the end, move it into txt/; other modes print on PrintDos.
// A begin step also writes its line; an end step writes none. Errors are swallowed.
void ImprimirLinhaDos(const QString &modo, const QString &linha, const QStringList *memo, bool mostrar,
                      const QString &arquivo, bool inicio, bool fim);
// Prints the lines (MemoApoio when none) as the printer kind wants them: "Laser ou Deskjet",
// "cartaocredito", "Procomp", "Elgin", a thermal model of the list, or raw.
// False when a raw job found no printer that takes it (none, "PDF") or the printer refused it.
bool ImprimirRelatorioTexto(const QString &tipo, int tamanho, const QStringList *memo = nullptr);

// A report as PDF and JPEG pages for tablets ("fortes", "fast") or e-mail ("email"):
// base name "relimg" when blank; old pictures of a longer earlier report are removed first.
void ExportarRelatorioImagem(const QString &motor, const QString &base, const relatorio::Documento &documento);
// One JPEG per page of the PDF: page k becomes "p" + k in three digits + the JPEG file's name,
// in the JPEG file's folder. False after telling the user what failed.
bool ConverterPdfJpg(const QString &pdf, const QString &jpg, const QString &resolucao);
// The bitmap as a JPEG beside it (extension ".JPG"); quality 0 means 100.
bool ConverterBmpJpg(const QString &arquivo, int qualidade);
// The text viewer on the memo, or on txt/ + file name when no memo is given.
void MostrarMemo(const QStringList *memo, const QString &arquivo, const QString &alinhamento = {},
                 const QString &titulo = {}, const QString &tipoImpressora = {}, const QString &modelo = {},
                 const QString &origem = {}, const QString &delegar = {});

// Names of a report's export files: "p001" + base + ".jpg" ...
QString NomeImagemPagina(const QString &pasta, int pagina, const QString &base);
// Deletes "p001<nome>", "p002<nome>"... in the folder as long as the next one exists.
void ApagarImagensPaginas(const QString &pasta, const QString &nome);

}  // namespace zv
