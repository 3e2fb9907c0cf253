/*
 * Constructors that build four forms in code: each creates its controls, names them, lays them out
 * and connects them. The controls are children of the form, so Qt deletes them with it, and the
 * object name given to each lets findChild reach it. The two methods connected here have empty
 * bodies in the header, so a choice or a click changes nothing. The service note has no controls;
 * it builds a report band and a preview window, both of which it owns.
 */
#include "shell/cascas.h"

#include "core/variaveis.h"
#include "output/preimprimenovo.h"
#include "platform/report/relatorio.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace zv {

namespace {
// T needs a constructor that takes just the parent widget.
template <typename T>
T *Controle(QWidget *pai, const char *nome) {
    auto *c = new T(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}
}  // namespace

TNotaFiscalEletronicaConsumidor::TNotaFiscalEletronicaConsumidor(QWidget *pai) : ZvForm(pai) {
    setObjectName(QStringLiteral("NotaFiscalEletronicaConsumidor"));
    setWindowTitle(QStringLiteral("NFC-e"));
}

TCprContas::TCprContas(QWidget *pai) : ZvForm(pai) {
    setObjectName(QStringLiteral("CprContas"));
    auto *layout = new QFormLayout(this);
    CbTipoConta = Controle<QComboBox>(this, "CbTipoConta");
    // The order fixes the index of each entry: Pagar is 0, Receber is 2 and Comissão Paga is 6.
    // Code that selects by index depends on it.
    CbTipoConta->addItems({QStringLiteral("Pagar"), QStringLiteral("Pagas"), QStringLiteral("Receber"),
                           QStringLiteral("Recebido"), QStringLiteral("Perdido"), QStringLiteral("Comissão Pagar"),
                           QStringLiteral("Comissão Paga")});
    // Connected after the entries are added, because the first addItems moves the index from -1 to
    // 0 and would call the method while the pointers below are still unset.
    connect(CbTipoConta, &QComboBox::currentIndexChanged, this, [this] { CbTipoContaChange(); });
    EdPrincipal = Controle<QLineEdit>(this, "EdPrincipal");
    RegistroFilter = Controle<QLineEdit>(this, "RegistroFilter");
    CbEmpresa = Controle<QListWidget>(this, "CbEmpresa");
    InicioPrevisto = Controle<QDateEdit>(this, "InicioPrevisto");
    FimPrevisto = Controle<QDateEdit>(this, "FimPrevisto");
    TipoConta = Controle<QPlainTextEdit>(this, "TipoConta");
    InicioRealizado = Controle<QDateEdit>(this, "InicioRealizado");
    FimRealizado = Controle<QDateEdit>(this, "FimRealizado");
    for (QDateEdit *d : {InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    layout->addRow(CbTipoConta);
    layout->addRow(EdPrincipal);
    layout->addRow(RegistroFilter);
    layout->addRow(CbEmpresa);
    // In the two-widget addRow the first one takes the label column, so the start date stands to
    // the left of the end date.
    layout->addRow(InicioPrevisto, FimPrevisto);
    layout->addRow(InicioRealizado, FimRealizado);
    layout->addRow(TipoConta);
}

TEstoqueSaida::TEstoqueSaida(QWidget *pai) : ZvForm(pai) {
    setObjectName(QStringLiteral("EstoqueSaida"));
    setWindowTitle(QStringLiteral("Estoque Saida"));
    auto *layout = new QFormLayout(this);
    DocumentoFiltro = Controle<QLineEdit>(this, "DocumentoFiltro");
    CbTipo = Controle<QComboBox>(this, "CbTipo");
    CkDecrescente = Controle<QCheckBox>(this, "CkDecrescente");
    CkDecrescente->setText(QStringLiteral("Decrescente"));
    RecnoFiltro = Controle<QLineEdit>(this, "RecnoFiltro");
    PlacaFiltro = Controle<QLineEdit>(this, "PlacaFiltro");
    FiltroSiga = Controle<QPushButton>(this, "FiltroSiga");
    FiltroSiga->setText(QStringLiteral("&Siga"));
    connect(FiltroSiga, &QPushButton::clicked, this, [this] { FiltroSigaClick(); });
    layout->addRow(DocumentoFiltro);
    layout->addRow(CbTipo, CkDecrescente);
    layout->addRow(RecnoFiltro);
    layout->addRow(PlacaFiltro);
    layout->addRow(FiltroSiga);
}

TZvNotaServico::TZvNotaServico(QWidget *pai) : ZvForm(pai), PrNotaServico(std::make_unique<relatorio::Relatorio>()) {
    setObjectName(QStringLiteral("ZvNotaServico"));
    using relatorio::TipoBanda;
    relatorio::Banda &titulo = PrNotaServico->AdicionarBanda(TipoBanda::Titulo, QStringLiteral("RLBand1"), 60);
    const struct {
        const char *nome, *texto;
        double x, y;
    } rotulos[] = {
        {"RLLabel1", "Emissão:", 5, 5},     {"RLLabel2", "Número:", 120, 5},  {"RLLabel3", "Nome:", 5, 15},
        {"RLLabel4", "Endereço:", 5, 25},   {"RLLabel5", "Data Visita:", 5, 35}, {"RLLabel6", "Contato:", 100, 35},
        {"RLLabel7", "Total  a Pagar R$ :", 5, 48},
    };
    // The texts hold accents, as in "Emissão:", and so are read as UTF-8; the names are plain
    // ASCII.
    for (const auto &r : rotulos)
        titulo.AdicionarTexto(QLatin1String(r.nome), QString::fromUtf8(r.texto), r.x, r.y, 40, 6);
    // The two date labels show the server's date and time when the form is made.
    titulo.AdicionarTexto(QStringLiteral("RLData1"), DataHoraServidorTexto, 25, 5, 50, 6);
    titulo.AdicionarTexto(QStringLiteral("RLData2"), DataHoraServidorTexto, 30, 35, 50, 6);
    // Made without a parent, so the destructor has to delete it.
    PreImprime = new TPreImprimeNovo;
}

// Defined here, where relatorio.h is included, because the unique_ptr needs the complete Relatorio
// type to destroy it. The preview goes first; the report is a member and is released after this
// body.
TZvNotaServico::~TZvNotaServico() { delete PreImprime; }

}  // namespace zv
