/*
 * Decides which printer the program prints to, chosen by list position, by name or in a small
 * dialog. The choice lives in the platform layer's current printer, in the text global
 * IndiceImpressora and, for the DOS-style route, in PrintDos().PrinterName, and the functions here
 * move it from one to the other. A position means something only against the order of
 * ListarImpressorasDisponiveis. Reading the printers may throw: ImpressoraDefinida,
 * GuardarNomeImpressora and the dialog's constructor catch that, the other functions let it reach
 * their caller.
 */
#include "output/escolherimpressora.h"

#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "output/rotinasimpressao.h"
#include "platform/printers/impressaoraw.h"
#include "platform/printers/impressoras.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

QString NomeImpressoraEscolhida;

using namespace plataforma;

// Can still give -1 after the fallback, when the default printer has no position either, so
// callers must test the result before they index a list with it.
int IndiceImpressoraPrograma() {
    int i = IndiceImpressoraAtual();
    if (i < 0) {
        // The chosen printer left the system: back to the default, as a driver would.
        DefinirImpressoraAtual(QString());
        i = IndiceImpressoraAtual();
    }
    return i;
}

// A position outside the list becomes an empty name, which stands for the default printer. With
// three printers, 2 picks the last one, while 3 and -1 both go back to the default.
void SelecionarImpressoraPrograma(int indice) {
    const QStringList nomes = ListarImpressorasDisponiveis();
    DefinirImpressoraAtual(indice >= 0 && indice < nomes.size() ? nomes[indice] : QString());
}

// Changes the spelling but not the order, so a position in this list is the same position in
// ListarImpressorasDisponiveis. The dialog and EscolherImpressoraPorNome depend on that; sorting
// or dropping entries here would make them pick another printer.
QStringList ListaImpressorasMaiusculas() {
    QStringList nomes = ListarImpressorasDisponiveis();
    for (QString &n : nomes) n = n.trimmed().toUpper();
    return nomes;
}

bool ImpressoraDefinida() {
    try {
        // Reading the position is itself the test: an exception means there are no printers to
        // work with. A result of -1 does not count as failure and is stored as "-1".
        IndiceImpressoraAnterior = QString::number(IndiceImpressoraPrograma());
        return true;
    } catch (const std::exception &) {
    }
    MostrarMensagem(QStringLiteral("Não existe impressora definida no seu Sistema Operacional, as funções de "
                                   "Impressão não estarão disponíveis por este motivo!!! ") +
                        QLatin1Char('\n') +
                        QStringLiteral("   Solução: Entre no seu administrador de impressoras do seu Sistema "
                                       "Operacional e defina a Impressora que vai usar mesmo que não exista uma "
                                       "impressora fisicamente falando (ligada ao seu micro), isto é necessário "
                                       "para poder pré-visualizar as impressões em tela !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
}

namespace {
// The globals hold text in whole units, so a sheet of 2100 by 2970 is kept as "2100" and "2970".
void GuardarPapel(const QString &impressora) {
    const QSizeF papel = PapelImpressora(impressora);
    LarguraPapel = QString::number(qRound(papel.width()));
    ComprimentoPapel = QString::number(qRound(papel.height()));
}
}  // namespace

void MedidasPapel() { GuardarPapel(ImpressoraAtual()); }

void GuardarNomeImpressora() {
    try {
        NomeImpressoraEscolhida = ImpressoraAtual();
    } catch (const std::exception &) {
    }
}

QString NomeImpressoraAtual() {
    // Asking for the name also refreshes NomeImpressoraEscolhida, which keeps the printer's own
    // spelling while the result goes in capitals.
    GuardarNomeImpressora();
    const int i = IndiceImpressoraPrograma();
    const QStringList nomes = ListarImpressorasDisponiveis();
    return i < 0 ? QString() : ConverterMaiusculas(nomes[i]).trimmed();
}

void DefinirImpressoraPadrao() {
    const qint64 indice = ConverterTextoInteiro(IndiceImpressora);
    if (indice < 0) return;
    const QStringList nomes = ListarImpressorasDisponiveis();
    // Unlike SelecionarImpressoraPrograma, a position past the end or a blank entry keeps the
    // current printer instead of going back to the default.
    if (indice >= nomes.size() || nomes[int(indice)].isEmpty()) return;
    DefinirImpressoraAtual(nomes[int(indice)]);
}

void EscolherImpressoraPorNome(const QString &nomeDado, int indice) {
    const QString nome = nomeDado.trimmed();
    // A name wins over the position. With neither a name nor a position of 0 or more,
    // IndiceImpressora keeps its earlier value and that printer is applied again below.
    if (!nome.isEmpty()) {
        PrintDos().PrinterName = nome;
        IndiceImpressora = QString::number(ListaImpressorasMaiusculas().indexOf(nome.toUpper()));
    } else if (indice >= 0) {
        IndiceImpressora = QString::number(indice);
    }
    const qint64 escolhido = ConverterTextoInteiro(IndiceImpressora);
    // A name that is not in the list arrives here as -1. The default printer is taken and the
    // paper measures stay as they were, though PrintDos() already has the name given.
    if (escolhido < 0) {
        DefinirImpressoraAtual(QString());
        return;
    }
    SelecionarImpressoraPrograma(int(escolhido));
    // The name found by NomeImpressoraLista replaces the one given, for both the current printer
    // and PrintDos(); when it finds none, the name given stays in PrintDos().
    if (!nome.isEmpty()) {
        const QString daLista = NomeImpressoraLista(nome);
        if (!daLista.isEmpty()) DefinirImpressoraAtual(daLista);
        PrintDos().PrinterName = daLista.isEmpty() ? nome : daLista;
    }
    const QStringList nomes = ListarImpressorasDisponiveis();
    if (escolhido < nomes.size()) GuardarPapel(nomes[int(escolhido)]);
}

bool ImpressoraExiste(const QString &nome, const QString &mostrar, const QString &assunto) {
    // An empty name is answered without a message and without a log entry.
    if (nome.isEmpty()) return false;
    const QString procurado = nome.trimmed().toUpper();
    int achado = -1;
    const QStringList nomes = ListaImpressorasMaiusculas();
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes[i] == procurado) achado = i;
    if (achado >= 0) return true;
    // The subject is compared in lower case, so "Tablet" is silent like "tablet". The log entry
    // below is written in either case.
    if (mostrar == QLatin1String("S") && !QStringLiteral("tablet,terminal,pocket").contains(assunto.toLower()))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a impressora [") + nome +
                            QStringLiteral("] não foi encontrada na lista de impressoras disponiveis não será "
                                           "possível Imprimir !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    RegistrarLog(assunto, QStringLiteral("Impressora [") + nome +
                              QStringLiteral("] não encontrada na relação de impressoras disponiveis para o micro [") +
                              IdentificadorMaquina + QLatin1Char(']'));
    return false;
}

void MostrarEscolhaImpressora() {
    // The form frees itself when it closes, so the pointer must not be used after exec() returns.
    auto *form = new TFrmEscolherImpressora;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

// ---- dialog ---------------------------------------------------------------------------------

TFrmEscolherImpressora::TFrmEscolherImpressora(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmEscolherImpressora"));
    setWindowTitle(QStringLiteral("Escolher Impressora"));
    PnGeral = new QFrame(this);
    PnGeral->setObjectName(QStringLiteral("PnGeral"));
    PnGeral->setFrameShape(QFrame::StyledPanel);
    PnGeral->hide();
    LbTitulo = new QLabel(QStringLiteral("Defina a impressora"), PnGeral);
    NomeImpressora = new QComboBox(PnGeral);
    NomeImpressora->setObjectName(QStringLiteral("NomeImpressora"));
    NomeImpressora->setMinimumWidth(320);
    BtSiga = new QPushButton(QStringLiteral("Siga"), PnGeral);
    BtSiga->setObjectName(QStringLiteral("BtSiga"));
    BtSiga->setToolTip(QStringLiteral("Executar função"));
    BtSaida = new QPushButton(QStringLiteral("Esc"), PnGeral);
    BtSaida->setObjectName(QStringLiteral("BtSaida"));
    BtSaida->setToolTip(QStringLiteral("Saída"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    auto *painel = new QVBoxLayout(PnGeral);
    painel->addWidget(LbTitulo);
    painel->addWidget(NomeImpressora);
    painel->addLayout(botoes);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnGeral);

    connect(BtSiga, &QPushButton::clicked, this, &TFrmEscolherImpressora::BtSigaClick);
    connect(BtSaida, &QPushButton::clicked, this, &TFrmEscolherImpressora::BtSaidaClick);

    try {
        NomeImpressora->addItems(ListaImpressorasMaiusculas());
        // The items have the same order as the printer list, so the combo's index is the printer's
        // position; -1 leaves nothing selected.
        NomeImpressora->setCurrentIndex(IndiceImpressoraPrograma());
    } catch (const std::exception &) {
        // No list: the dialog opens empty and "Siga" changes nothing.
    }
    AjustarResolucao(this);
}

void TFrmEscolherImpressora::showEvent(QShowEvent *evento) {
    ZvForm::showEvent(evento);
    FormShow();
}

void TFrmEscolherImpressora::FormShow() {
    PnGeral->show();
    // The window takes the panel's size: built while the panel was hidden it had none, and a
    // window of no size would hold the input unseen.
    if (layout()) layout()->activate();
    adjustSize();
    setMinimumSize(size());
}

void TFrmEscolherImpressora::BtSigaClick() {
    const int indice = NomeImpressora->currentIndex();
    // There is no current item when the list could not be read or is empty, and the printer then
    // stays as it was.
    if (indice >= 0) {
        SelecionarImpressoraPrograma(indice);
        // Must come before DefinirImpressoraPadrao, which takes the printer from this global.
        IndiceImpressora = QString::number(indice);
        DefinirImpressoraPadrao();
    }
    close();
}

void TFrmEscolherImpressora::BtSaidaClick() { close(); }

void TFrmEscolherImpressora::keyPressEvent(QKeyEvent *evento) {
    // Handled before the base class sees the key, so Enter accepts and Esc leaves through the same
    // methods as the buttons.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        BtSigaClick();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        BtSaidaClick();
        return;
    }
    ZvForm::keyPressEvent(evento);
}

}  // namespace zv
