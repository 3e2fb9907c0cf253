/*
 * Prepares a report and sends its pages either straight to the current printer or to a preview
 * window the size of the screen. ImprimirQuickRep fits the report to the printer's paper, prepares
 * it and picks the way; a preview goes on through MostrarPreImpressao, which hands the pages to
 * the window kept in the global PreImprime. That window builds its own toolbar, while paging, the
 * print panel and key handling come from TPreImprimeBase. TImpGenerico03 does not depend on the
 * window: it lays out a card report whose fields and captions the caller fills in before printing.
 */
#include "output/preimprime.h"

#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/sincronizacatalogo.h"
#include "output/escolherimpressora.h"
#include "output/rotinasimpressao.h"
#include "platform/printers/impressoras.h"
#include "platform/report/visualizador.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace zv {

// Null until the first preview and again once the closed window is destroyed: the base sets
// WA_DeleteOnClose and QPointer clears itself. Test it before use.
QPointer<TPreImprime> PreImprime;

// The order matters: the viewer must exist before LigarVisualizador connects it, and
// CriarPainelImpressao must run before Faixa copies FaixaImpressao, which that call creates.
// PnImpressao stays hidden until MostrarPreImpressao shows it.
TPreImprime::TPreImprime(QWidget *parent) : TPreImprimeBase(parent, QStringLiteral("PreImprime")) {
    PnImpressao = new QFrame(this);
    PnImpressao->setObjectName(QStringLiteral("PnImpressao"));
    PnImpressao->hide();
    Icones = new QFrame(PnImpressao);
    Icones->setObjectName(QStringLiteral("Icones"));
    Calcular = BotaoBarra(Icones, QStringLiteral("Calcular"), QString(), QStringLiteral("Calculadora"));
    Calcular->setText(QStringLiteral("Calc"));
    ImprimirPreImpressao = BotaoBarra(Icones, QStringLiteral("ImprimirPreImpressao"), QStringLiteral("Im&prima"));
    ZoomMais = BotaoBarra(Icones, QStringLiteral("ZoomMais"), QStringLiteral("+"));
    ZoomMenus = BotaoBarra(Icones, QStringLiteral("ZoomMenus"), QStringLiteral("-"));
    Help = BotaoBarra(Icones, QStringLiteral("Help"), QStringLiteral("F1 Help"),
                      QStringLiteral("Click Botão Direito do Mouse em Cima da Dúvida"));
    Primeira = BotaoBarra(Icones, QStringLiteral("Primeira"), QStringLiteral("|<"));
    Anterior = BotaoBarra(Icones, QStringLiteral("Anterior"), QStringLiteral("Pg Up"));
    Proxima = BotaoBarra(Icones, QStringLiteral("Proxima"), QStringLiteral("Pg Dn"));
    Fim = BotaoBarra(Icones, QStringLiteral("Fim"), QStringLiteral(">|"));
    Cima = BotaoBarra(Icones, QStringLiteral("Cima"), QStringLiteral("Home"));
    Baixo = BotaoBarra(Icones, QStringLiteral("Baixo"), QStringLiteral("End"));
    Sair = BotaoBarra(Icones, QStringLiteral("Sair"), QStringLiteral("Esc"));
    PaginaAtual = new QLabel(QStringLiteral("1"), Icones);
    PaginaAtual->setObjectName(QStringLiteral("PaginaAtual"));
    TotalPagina = new QLabel(QStringLiteral("1"), Icones);
    TotalPagina->setObjectName(QStringLiteral("TotalPagina"));
    PnProgresso = new QFrame(Icones);
    PnProgresso->setObjectName(QStringLiteral("PnProgresso"));
    ProgressoPreview = new QProgressBar(PnProgresso);
    ProgressoPreview->setObjectName(QStringLiteral("ProgressoPreview"));
    (new QHBoxLayout(PnProgresso))->addWidget(ProgressoPreview);
    PnProgresso->hide();
    auto *pagina = new QLabel(QStringLiteral("Página"), Icones);
    auto *de = new QLabel(QStringLiteral("de"), Icones);
    MontarBarra(Icones,
                {Calcular, ImprimirPreImpressao, ZoomMais, ZoomMenus, Help, Primeira, Anterior, Proxima, Fim, Cima, Baixo,
                 pagina, PaginaAtual, de, TotalPagina, PnProgresso},
                Sair);
    MyPrevForm = new relatorio::Visualizador(PnImpressao);
    MyPrevForm->setObjectName(QStringLiteral("MyPrevForm"));
    auto *l = new QVBoxLayout(PnImpressao);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Icones);
    l->addWidget(MyPrevForm, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnImpressao);

    CriarPainelImpressao(QString(), QStringLiteral(" Impressora "), QStringLiteral("Nome:"),
                         QStringLiteral("OK ( Enter )"));
    Faixa = FaixaImpressao;
    Faixa->DefinirMarcarAoDigitar(true);

    LigarVisualizador(MyPrevForm, Primeira, Anterior, Proxima, Fim, Cima);
    connect(ZoomMais, &QPushButton::clicked, this, &TPreImprime::ZoomMaisClick);
    connect(ZoomMenus, &QPushButton::clicked, this, &TPreImprime::ZoomMenusClick);
    // Qt limits the value to the scroll bar's range: with a maximum of 640, asking for 2000 lands
    // on 640.
    connect(Baixo, &QPushButton::clicked, this, [this] { MyPrevForm->verticalScrollBar()->setValue(2000); });
    connect(ImprimirPreImpressao, &QPushButton::clicked, this, &TPreImprime::ImprimirPreImpressaoClick);
    connect(Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(Calcular, &QPushButton::clicked, this, &TPreImprime::BtCalcularClick);
    AjustarResolucao(this);
}

// The holder is tracked by a QPointer and turns null when destroyed. The report is a plain pointer
// that the window does not own, so it stays the caller's to keep alive.
void TPreImprime::FormOrigem(QWidget *formulario, relatorio::Relatorio *relatorio) {
    m_formulario = formulario;
    m_relatorio = relatorio;
}

// Reached through AtualizarVisao, on the viewer's visaoMudou signal and after DefinirDocumento, so
// the labels follow paging without the buttons touching them.
void TPreImprime::AtualizarPagina() {
    PaginaAtual->setText(QString::number(MyPrevForm->PaginaAtual()));
    TotalPagina->setText(QString::number(MyPrevForm->TotalPaginas()));
}

// Equal steps both ways, so 100 goes to 130 and back to 100. No limit is applied here. The + and -
// keys arrive through Ampliar.
void TPreImprime::ZoomMaisClick() { MyPrevForm->DefinirZoom(MyPrevForm->Zoom() + 30); }
void TPreImprime::ZoomMenusClick() { MyPrevForm->DefinirZoom(MyPrevForm->Zoom() - 30); }

void TPreImprime::ImprimirPreImpressaoClick() { AbrirPainelImpressao(); }

// Runs from the panel's confirm button and from Enter while the panel is open. Both fields must
// hold whole numbers, blanks around them allowed; otherwise nothing is printed. The message quotes
// the first bad field: with "a" and "b" it shows "a".
void TPreImprime::SigaImpressaoClick() {
    bool okInicio = false, okFim = false;
    const int inicio = PaginaInicio->text().trimmed().toInt(&okInicio);
    const int fim = PaginaFim->text().trimmed().toInt(&okFim);
    if (!okInicio || !okFim) {
        const QString errado = okInicio ? PaginaFim->text() : PaginaInicio->text();
        MostrarMensagem(QStringLiteral("'") + errado + QStringLiteral("' não é um número inteiro válido"),
                        QStringLiteral("Erro"), QStringLiteral("OK"));
        return;
    }
    if (fim < inicio)
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a página final da faixa não pode ser menor ") +
                            QStringLiteral("que a Inicial., por favor Verifique !!!"),
                        QStringLiteral("Erro"), QStringLiteral("OK"), 0, PaginaInicio);
    ImprimirFaixaEscolhida(inicio, fim);
    activateWindow();
}

// Undoes a printer change made by a print from this window: with "0" noted by AbrirPainelImpressao
// and "2" chosen for printing, the index returns to "0" and DefinirImpressoraPadrao is called
// again.
void TPreImprime::FormClose() {
    try {
        if (IndiceImpressora != IndiceImpressoraAnterior) {
            IndiceImpressora = IndiceImpressoraAnterior;
            DefinirImpressoraPadrao();
        }
    } catch (const std::exception &) {
    }
    // Stands after the try block so that a std::exception from the printer code does not skip it.
    FechaFormEmpilhado();
}

// ---- entry ----------------------------------------------------------------------------------

void MostrarPreImpressao(std::shared_ptr<const relatorio::Documento> documento) {
    // An open window is reused and its pages are swapped; a new one is made when the last has been
    // destroyed.
    if (!PreImprime) PreImprime = new TPreImprime;
    TPreImprime *janela = PreImprime;
    janela->setWindowTitle(QStringLiteral("Pré Impressão"));
    const QSize tela = ui::TamanhoTela();
    janela->setGeometry(0, 0, tela.width(), tela.height());
    janela->PnImpressao->show();
    // Starting values only: DefinirDocumento refreshes both labels from the viewer, so setting
    // them after it would overwrite the real page numbers.
    janela->TotalPagina->setText(QStringLiteral("1"));
    janela->PaginaAtual->setText(QStringLiteral("1"));
    janela->PnProgresso->hide();
    janela->DefinirDocumento(std::move(documento));
    janela->show();
    ui::CursorNormal();
}

void ImprimirQuickRep(QWidget *formulario, relatorio::Relatorio *relatorio, relatorio::Elemento *titulo1,
                      relatorio::Elemento *titulo2, relatorio::Elemento *titulo3, const QString &modo) {
    if (!relatorio) return;
    if (PreImprime) TrazerFormulario(PreImprime, Qt::WindowNoState, true);
    try {
        // A size of 2100 by 2970 becomes 210 by 297. If the printer query throws, the report keeps
        // the paper size it had. The centring below works from the usable width, so the paper is
        // set first.
        const QSizeF papel = plataforma::PapelImpressora(plataforma::ImpressoraAtual());
        relatorio->papel.largura = papel.width() / 10;
        relatorio->papel.altura = papel.height() / 10;
    } catch (const std::exception &) {
    }
    // Null titles are skipped. A title 110 wide on a usable width of 190 starts at (190 - 110) / 2
    // = 40; one 111 wide starts at 39, as trunc drops the half. This must precede Preparar, which
    // makes the pages from the layout.
    for (relatorio::Elemento *titulo : {titulo1, titulo2, titulo3})
        if (titulo) titulo->x = std::trunc((relatorio->LarguraUtil() - titulo->largura) / 2);
    auto documento = std::make_shared<relatorio::Documento>();
    // Preview and print errors end here, as the callers expect nothing back.
    QString erro;
    if (!relatorio->Preparar(*documento, &erro)) {
        qWarning("ImprimirQuickRep: %s", qPrintable(erro));
        return;
    }
    // The test is case-sensitive: "V" opens the preview, while "v" and an empty mode print at
    // once.
    if (modo.left(1) == QLatin1String("V")) {
        if (!PreImprime) PreImprime = new TPreImprime;
        PreImprime->FormOrigem(formulario, relatorio);
        PreImprime->PnProgresso->show();
        PreImprime->ProgressoPreview->setValue(0);
        MostrarPreImpressao(documento);
    } else {
        ImprimirDocumentoImpressora(*documento, plataforma::ImpressoraAtual(), {}, 1);
    }
}

// ---- generic listing ------------------------------------------------------------------------

TImpGenerico03::TImpGenerico03(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("ImpGenerico03"));
    using namespace relatorio;
    // Bands and elements belong to QuickRep; the members are plain pointers into it that let
    // callers change captions and fields. They need the report to keep earlier items at the same
    // address while more are added.
    QuickRep.nome = QStringLiteral("QuickRep");
    QuickRep.imprimirSeVazio = false;
    Banda &cab = QuickRep.AdicionarBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 24);
    TituloPrincipal = &cab.AdicionarTexto(QStringLiteral("TituloPrincipal"), QString(), 40, 0, 110, 6);
    TituloPrincipal->fonte = Fonte{QStringLiteral("Arial"), 12, true};
    TituloPrincipal->alinhamento = Alinhamento::Centro;
    TituloSecundario = &cab.AdicionarTexto(QStringLiteral("TituloSecundario"), QString(), 40, 7, 110, 5);
    TituloSecundario->alinhamento = Alinhamento::Centro;
    TituloTerciario = &cab.AdicionarTexto(QStringLiteral("TituloTerciario"), QString(), 40, 13, 110, 5);
    TituloTerciario->alinhamento = Alinhamento::Centro;
    Imagem = &cab.Adicionar(TipoElemento::Imagem, QStringLiteral("Imagem"), 0, 0, 35, 18);
    cab.AdicionarTexto(QStringLiteral("LbPagina"), QStringLiteral("Página:"), 155, 0, 14, 4);
    cab.AdicionarSistema(QStringLiteral("QrPagina"), CampoSistema::Pagina, 170, 0, 20, 4);
    cab.AdicionarTexto(QStringLiteral("LbData"), QStringLiteral("Data:"), 155, 4, 14, 4);
    cab.AdicionarSistema(QStringLiteral("QrData"), CampoSistema::Data, 170, 4, 20, 4, QStringLiteral("dd/MM/yyyy"));
    cab.AdicionarTexto(QStringLiteral("LbHora"), QStringLiteral("Hora:"), 155, 8, 14, 4);
    cab.AdicionarSistema(QStringLiteral("QrHora"), CampoSistema::Hora, 170, 8, 20, 4, QStringLiteral("HH:mm:ss"));
    cab.AdicionarTexto(QStringLiteral("LbVersao"), QStringLiteral("Versão:"), 155, 12, 14, 4);
    QrVersao = &cab.AdicionarTexto(QStringLiteral("QrVersao"), QString(), 170, 12, 20, 4);
    cab.AdicionarLinha(QStringLiteral("LinhaCabecalho"), 0, 22, 190, 0);

    BandaDados = &QuickRep.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("BandaDados"), 46);
    BandaDados->fundo = Qt::white;
    // Two columns of eleven pairs; the integer division picks the column. Index 12 gets the number
    // 13, x = 1 * 95 = 95 and y = 1 * 4 = 4; its value starts at 121 and, 68 wide, ends at 189,
    // within the 190 of the separator line.
    for (int i = 0; i < 22; ++i) {
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const double x = (i / 11) * 95.0, y = (i % 11) * 4.0;
        Lb[size_t(i)] = &BandaDados->AdicionarTexto(QStringLiteral("Lb") + n, QString(), x, y, 25, 4);
        Db[size_t(i)] = &BandaDados->AdicionarCampo(QStringLiteral("Db") + n, QStringLiteral("Db") + n, x + 26, y, 68, 4);
        Db[size_t(i)]->fonte = Fonte{QStringLiteral("Arial"), 8};
        Db[size_t(i)]->visivel = i == 0;
    }
    Lb[0]->texto = QStringLiteral("Cli/For");
    QrLinha = &BandaDados->AdicionarLinha(QStringLiteral("QrLinha"), 0, 45, 190, 0);

    QuickRep.AdicionarBanda(TipoBanda::RodapePagina, QStringLiteral("Rodape"), 6);
    QrSumario = &QuickRep.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("QrSumario"), 10);
    // Totals stay off until a caller makes this band visible. The two summing elements start with
    // an empty field, which the caller has to set as well.
    QrSumario->visivel = false;
    QrTotal1 = &QrSumario->AdicionarTexto(QStringLiteral("QrTotal1"), QString(), 0, 1, 40, 4);
    QrTotal2 = &QrSumario->AdicionarTexto(QStringLiteral("QrTotal2"), QString(), 60, 1, 40, 4);
    QrTotal3 = &QrSumario->AdicionarTexto(QStringLiteral("QrTotal3"), QString(), 120, 1, 40, 4);
    QrExpressao1 = &QrSumario->AdicionarCampo(QStringLiteral("QrExpressao1"), QString(), 0, 5, 40, 4);
    QrExpressao2 = &QrSumario->AdicionarCampo(QStringLiteral("QrExpressao2"), QString(), 60, 5, 40, 4);
    for (Elemento *e : {QrExpressao1, QrExpressao2}) {
        e->formato = QStringLiteral("#,##0.00");
        e->agregacao = Agregacao::Soma;
    }
    // The callback holds a pointer to this form. QuickRep is a member, so both end together, but a
    // copy of the report would still point here.
    QuickRep.antesPreparar = [this](Relatorio &) { ImpGenerico03BeforePrint(); };
    AjustarResolucao(this);
}

// Fields and band height must be set before this runs. A column hidden here loses its field, so it
// stays hidden in later runs until a real field is assigned.
void TImpGenerico03::ImpGenerico03BeforePrint() {
    QrVersao->texto = VersaoPrograma;
    // Taken from the current band height, which a caller may have changed: 46 gives 45 and 30
    // gives 29, keeping the line at the foot of each card.
    QrLinha->y = BandaDados->altura - 1;
    for (size_t i = 0; i < Db.size(); ++i) {
        Db[i]->visivel = !Db[i]->campo.isEmpty() && Db[i]->campo != Db[i]->nome;
        // The placeholder names no real field: a hidden text reads nothing.
        if (!Db[i]->visivel) Db[i]->campo.clear();
        Lb[i]->visivel = Db[i]->visivel;
    }
}

}  // namespace zv
