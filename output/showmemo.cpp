/*
 * Shows a plain-text report in a modal window and prints it on request. ExecutarMostrarMemo
 * creates the form and ExecutarShowMemo fills it from a list of lines or from a file in txt/,
 * keeping the printer type, template name and delegate flag for later. The print button reads the
 * text back from the memo and picks one route: a .fr3 template, a plain close when printing is
 * delegated, the text-report printer, or a raw job on PrintDos. The form frees itself on closing,
 * so the opener keeps no pointer to it.
 */
#include "output/showmemo.h"

#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "output/preimprimefast.h"
#include "output/rotinasimpressao.h"
#include "platform/printers/impressaoraw.h"
#include "platform/ui/tela.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// Searched as one long string together with the second list, so the commas merely keep names
// apart. A new name must be written in capitals, because the type is upper-cased before the
// search.
const QString ImpressorasTexto1 = QStringLiteral(
    "TÉRMICA FAST,EPSON TM-T20,EPSON TM-T81,EPSON TM-T20,BEMATECH - MP4200TH,BEMATECH - MP2100TH,"
    "BEMATECH - MP2500TH");
const QString ImpressorasTexto2 = QStringLiteral(
    "BOBINA 7 CM,BEMATECH - MP20CI,PAPEL DE CARTÃO DE CRÉDITO,BEMATECH - MP20MI,BEMATECH - TERMICA,"
    "BEMATECH - MP4200,BOBINA 15 CM,BOBINA 10 CM,BOBINA 12 CM");

const int LarguraPainel = 760;

}  // namespace

// Looks for the type as a substring of the two lists and compares it whole with the last two
// names. "Bobina 10 cm" becomes BOBINA 10 CM and is found in the second list; "Procomp" becomes
// PROCOMP and matches by equality. The answer decides between ImprimirRelatorioTexto and a raw
// job.
bool ImpressoraTextoRelatorio(const QString &tipo) {
    const QString t = tipo.toUpper();
    // An empty type is part of every text, and means no printer type at all.
    if (t.isEmpty()) return false;
    return ImpressorasTexto1.contains(t) || ImpressorasTexto2.contains(t) || t == QLatin1String("PROCOMP") ||
           t == QLatin1String("BEMATECH - MP4000TH");
}

TShowMemoForm::TShowMemoForm(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ShowMemoForm"));
    setWindowTitle(QStringLiteral("Form show"));
    // Closing destroys the form, so no code may touch its members once exec has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    FocoAmarelo = false;

    PnMemo = new QFrame(this);
    PnMemo->setObjectName(QStringLiteral("PnMemo"));
    auto *topo = new QFrame(PnMemo);
    topo->setObjectName(QStringLiteral("PnTopo"));
    LbExibeRelatorio = new QLabel(QStringLiteral(" Relatório"), topo);
    LbExibeRelatorio->setObjectName(QStringLiteral("LbExibeRelatorio"));
    QFont negrito = LbExibeRelatorio->font();
    negrito.setBold(true);
    LbExibeRelatorio->setFont(negrito);
    BtImprime = new QPushButton(QStringLiteral("&Imprimir"), topo);
    BtImprime->setObjectName(QStringLiteral("BtImprime"));
    BtImprime->setToolTip(QStringLiteral("Imprimir ( Alt + I )"));
    BtSaida = new QPushButton(QStringLiteral("Esc"), topo);
    BtSaida->setObjectName(QStringLiteral("BtSaida"));
    BtSaida->setToolTip(QStringLiteral("Saída ( esc )"));
    auto *lt = new QHBoxLayout(topo);
    lt->addWidget(LbExibeRelatorio, 1);
    lt->addWidget(BtImprime);
    lt->addWidget(BtSaida);

    Memo = new QPlainTextEdit(PnMemo);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, and with the fixed-pitch font below, columns lined up with spaces stay
    // lined up.
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::Monospace);
    Memo->setFont(fixa);
    // The memo receives the keys while it has the focus, so eventFilter catches Esc and the focus
    // changes there.
    Memo->installEventFilter(this);

    PnRodape = new QFrame(PnMemo);
    PnRodape->setObjectName(QStringLiteral("PnRodape"));
    LbImpressora = new QLabel(PnRodape);
    LbImpressora->setObjectName(QStringLiteral("LbImpressora"));
    (new QHBoxLayout(PnRodape))->addWidget(LbImpressora);

    auto *lm = new QVBoxLayout(PnMemo);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(topo);
    lm->addWidget(Memo, 1);
    lm->addWidget(PnRodape);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnMemo);

    connect(BtImprime, &QPushButton::clicked, this, &TShowMemoForm::BtImprimeClick);
    connect(BtSaida, &QPushButton::clicked, this, &TShowMemoForm::BtSaidaClick);
    AjustarResolucao(this);
}

// Meant to run once on a new form, since memo text is appended to what is already there. A
// non-null memo wins over the file name. The fields stored first are what BtImprimeClick goes by
// later.
void TShowMemoForm::ExecutarShowMemo(const QStringList *memo, const QString &arquivo, const QString &alinhamento,
                                     const QString &titulo, const QString &tipoImpressora, const QString &modelo,
                                     const QString & /*origem*/, const QString &delegar, bool mostrar) {
    TipoImpressora = tipoImpressora;
    NomeModelo = modelo;
    Delegar = delegar;
    // The same case-sensitive .fr3 test comes first in BtImprimeClick, so the footer names the
    // template route whenever printing will take it.
    if (modelo.contains(QLatin1String(".fr3")))
        LbImpressora->setText(QStringLiteral(" Fast impressora = ") + FormatarPrimeiraMaiuscula(tipoImpressora));
    else if (!tipoImpressora.isEmpty())
        LbImpressora->setText(QStringLiteral(" Tipo de impressora = ") + FormatarPrimeiraMaiuscula(tipoImpressora));
    else
        LbImpressora->setText(QStringLiteral(" Não definido impressora sistema assumirá genérica"));
    // A report without a title can be read but not printed: the footer disappears and the button
    // is disabled.
    if (titulo.isEmpty()) {
        PnRodape->hide();
        BtImprime->setEnabled(false);
    }
    LbExibeRelatorio->setText(QStringLiteral(" ") + titulo);
    setWindowTitle(titulo);
    // Four fifths of the screen height: 1080 pixels give 864.
    const int altura = ui::TamanhoTela().height() * 80 / 100;
    setFixedSize(LarguraPainel, altura);
    // Values other than "C" and "E", the empty default included, leave the document's alignment as
    // it is.
    if (alinhamento == QLatin1String("C")) Memo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    else if (alinhamento == QLatin1String("E")) Memo->document()->setDefaultTextOption(QTextOption(Qt::AlignLeft));
    if (memo) {
        // Carriage returns are dropped because printing splits the text at line feeds alone; one
        // left over would go to the printer at the end of its line.
        Memo->appendPlainText(memo->join(QLatin1Char('\n')).remove(QLatin1Char('\r')));
    } else {
        // Folders in the given name are discarded: a/b/rel.txt is read from txt/rel.txt.
        QFile f(CaminhoSistema(QStringLiteral("txt/") + QFileInfo(arquivo).fileName()));
        if (!f.open(QIODevice::ReadOnly)) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível abrir o arquivo [") + f.fileName() +
                                QStringLiteral("] !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
            // exec has not run yet, so after the message the viewer is not shown, and close
            // disposes of the form.
            close();
            return;
        }
        const QByteArray bytes = f.readAll();
        QString texto = QString::fromUtf8(bytes);
        // Bytes that are not valid UTF-8 decode to the replacement character, which is the sign to
        // read the file again as Latin-1. For example, C9 followed by 52 is broken UTF-8 but reads
        // as "ÉR" in Latin-1.
        if (texto.contains(QChar::ReplacementCharacter)) texto = QString::fromLatin1(bytes);
        Memo->setPlainText(texto.remove(QLatin1Char('\r')));
    }
    if (mostrar) exec();
}

// The routes are tried in a fixed order, and the first that fits ends the method. The template and
// delegated routes close the window; the text-report and raw routes leave it open, so the report
// can be printed again.
void TShowMemoForm::BtImprimeClick() {
    const QString texto = Memo->toPlainText();
    if (NomeModelo.contains(QLatin1String(".fr3"))) {
        // The report runs between the "1" and "0" calls, so an early return added here must still
        // reach the second one. The whole text goes to the template as the value "forma".
        GerenciarDbFrp(QStringLiteral("1"));
        CarregarRelatorioFast(NomeModelo, NomeEmpresaCompleto, QString(), QString(), nullptr, QStringLiteral("P"), {},
                              1, {{QStringLiteral("forma"), texto}});
        GerenciarDbFrp(QStringLiteral("0"));
        close();
        return;
    }
    // Closes without printing anything from here.
    if (Delegar == QLatin1String("S")) {
        close();
        return;
    }
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    if (ImpressoraTextoRelatorio(TipoImpressora)) {
        ImprimirRelatorioTexto(TipoImpressora, 7, &linhas);
        return;
    }
    // The document is opened and closed here, around the loop. That is why ImprimirLinhaDos gets
    // false for both begin and end: each call adds one line to the open job, and mode "P" is
    // neither "F" nor "V", so it prints instead of writing a file.
    PrintDos().LerImpressoraPadrao();
    if (!PrintDos().IniciarDocumento()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a impressora [") + PrintDos().PrinterName +
                            QStringLiteral("] não aceitou o documento !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    for (const QString &linha : linhas) ImprimirLinhaDos(QStringLiteral("P"), linha, nullptr, false, {}, false, false);
    PrintDos().EncerrarDocumento();
}

void TShowMemoForm::BtSaidaClick() { close(); }

bool TShowMemoForm::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == Memo) {
        // Returning true consumes the key, so Esc closes the window once and goes no further.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
            // The background follows the focus; the event is not consumed and still reaches the
            // memo.
            QPalette p = Memo->palette();
            p.setColor(QPalette::Base, evento->type() == QEvent::FocusIn ? CorEntrada() : CorSaida());
            Memo->setPalette(p);
        }
    }
    return ZvForm::eventFilter(objeto, evento);
}

void ExecutarMostrarMemo(const QStringList *memo, const QString &arquivo, const QString &alinhamento,
                         const QString &titulo, const QString &tipoImpressora, const QString &modelo,
                         const QString &origem, const QString &delegar) {
    // Not deleted here: the form frees itself on close, so the pointer must not be used after the
    // call.
    auto *janela = new TShowMemoForm;
    janela->ExecutarShowMemo(memo, arquivo, alinhamento, titulo, tipoImpressora, modelo, origem, delegar);
}

}  // namespace zv
