#include "output/preimprime.h"

#include "core/funcoesform.h"
#include "core/funcoestexto.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "database/sincronizacatalogo.h"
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

QPointer<TPreImprime> PreImprime;

namespace {
QPushButton *Botao(QWidget *pai, const QString &nome, const QString &texto, const QString &dica = {}) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    if (!dica.isEmpty()) b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}  // namespace

TPreImprime::TPreImprime(QWidget *parent) : ZvForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("PreImprime"));
    setAttribute(Qt::WA_DeleteOnClose);
    FocoAmarelo = false;
    PnImpressao = new QFrame(this);
    PnImpressao->setObjectName(QStringLiteral("PnImpressao"));
    PnImpressao->hide();
    Icones = new QFrame(PnImpressao);
    Icones->setObjectName(QStringLiteral("Icones"));
    Calcular = Botao(Icones, QStringLiteral("Calcular"), QString(), QStringLiteral("Calculadora"));
    Calcular->setText(QStringLiteral("Calc"));
    ImprimirPreImpressao = Botao(Icones, QStringLiteral("ImprimirPreImpressao"), QStringLiteral("Im&prima"));
    ZoomMais = Botao(Icones, QStringLiteral("ZoomMais"), QStringLiteral("+"));
    ZoomMenus = Botao(Icones, QStringLiteral("ZoomMenus"), QStringLiteral("-"));
    Help = Botao(Icones, QStringLiteral("Help"), QStringLiteral("F1 Help"),
                 QStringLiteral("Click Botão Direito do Mouse em Cima da Dúvida"));
    Primeira = Botao(Icones, QStringLiteral("Primeira"), QStringLiteral("|<"));
    Anterior = Botao(Icones, QStringLiteral("Anterior"), QStringLiteral("Pg Up"));
    Proxima = Botao(Icones, QStringLiteral("Proxima"), QStringLiteral("Pg Dn"));
    Fim = Botao(Icones, QStringLiteral("Fim"), QStringLiteral(">|"));
    Cima = Botao(Icones, QStringLiteral("Cima"), QStringLiteral("Home"));
    Baixo = Botao(Icones, QStringLiteral("Baixo"), QStringLiteral("End"));
    Sair = Botao(Icones, QStringLiteral("Sair"), QStringLiteral("Esc"));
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
    auto *barra = new QHBoxLayout(Icones);
    for (QWidget *w : std::initializer_list<QWidget *>{Calcular, ImprimirPreImpressao, ZoomMais, ZoomMenus, Help,
                                                        Primeira, Anterior, Proxima, Fim, Cima, Baixo})
        barra->addWidget(w);
    barra->addWidget(new QLabel(QStringLiteral("Página"), Icones));
    barra->addWidget(PaginaAtual);
    barra->addWidget(new QLabel(QStringLiteral("de"), Icones));
    barra->addWidget(TotalPagina);
    barra->addWidget(PnProgresso);
    barra->addStretch();
    barra->addWidget(Sair);
    MyPrevForm = new relatorio::Visualizador(PnImpressao);
    MyPrevForm->setObjectName(QStringLiteral("MyPrevForm"));
    auto *l = new QVBoxLayout(PnImpressao);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Icones);
    l->addWidget(MyPrevForm, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnImpressao);

    EscolherImpressora = new QGroupBox(this);
    EscolherImpressora->setObjectName(QStringLiteral("EscolherImpressora"));
    EscolherImpressora->setAutoFillBackground(true);
    ui::ColocarSobre(EscolherImpressora);  // over the page
    auto *grupo = new QGroupBox(QStringLiteral(" Impressora "), EscolherImpressora);
    NomeImpressora = new QComboBox(grupo);
    NomeImpressora->setObjectName(QStringLiteral("NomeImpressora"));
    NomeImpressora->setMinimumWidth(300);
    auto *lg = new QHBoxLayout(grupo);
    lg->addWidget(new QLabel(QStringLiteral("Nome:"), grupo));
    lg->addWidget(NomeImpressora);
    Faixa = new relatorio::PainelFaixaPaginas(QStringLiteral(" Faixa de Impressão "), EscolherImpressora);
    Faixa->DefinirMarcarAoDigitar(true);
    Todas = Faixa->Todas;
    FaixaPagina = Faixa->FaixaPagina;
    PaginaInicio = Faixa->PaginaInicio;
    PaginaFim = Faixa->PaginaFim;
    SigaImpressao = new QPushButton(QStringLiteral("OK ( Enter )"), EscolherImpressora);
    SigaImpressao->setObjectName(QStringLiteral("SigaImpressao"));
    CancelaImpressao = new QPushButton(QStringLiteral("Cancela ( Esc )"), EscolherImpressora);
    CancelaImpressao->setObjectName(QStringLiteral("CancelaImpressao"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(SigaImpressao);
    botoes->addWidget(CancelaImpressao);
    auto *lp = new QVBoxLayout(EscolherImpressora);
    lp->addWidget(grupo);
    lp->addWidget(Faixa);
    lp->addLayout(botoes);
    EscolherImpressora->hide();

    connect(MyPrevForm, &relatorio::Visualizador::visaoMudou, this, &TPreImprime::AtualizarPagina);
    connect(ZoomMais, &QPushButton::clicked, this, &TPreImprime::ZoomMaisClick);
    connect(ZoomMenus, &QPushButton::clicked, this, &TPreImprime::ZoomMenusClick);
    connect(Primeira, &QPushButton::clicked, MyPrevForm, &relatorio::Visualizador::Primeira);
    connect(Anterior, &QPushButton::clicked, MyPrevForm, &relatorio::Visualizador::Anterior);
    connect(Proxima, &QPushButton::clicked, MyPrevForm, &relatorio::Visualizador::Proxima);
    connect(Fim, &QPushButton::clicked, MyPrevForm, &relatorio::Visualizador::Ultima);
    connect(Cima, &QPushButton::clicked, MyPrevForm, &relatorio::Visualizador::Topo);
    connect(Baixo, &QPushButton::clicked, this, [this] { MyPrevForm->verticalScrollBar()->setValue(2000); });
    connect(ImprimirPreImpressao, &QPushButton::clicked, this, &TPreImprime::ImprimirPreImpressaoClick);
    connect(SigaImpressao, &QPushButton::clicked, this, &TPreImprime::SigaImpressaoClick);
    connect(CancelaImpressao, &QPushButton::clicked, this, &TPreImprime::CancelaImpressaoClick);
    connect(Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(Calcular, &QPushButton::clicked, this, [] {
        if (ServicosDeSaida().abrirCalculadora) ServicosDeSaida().abrirCalculadora();
    });
    AjustarResolucao(this);
}

void TPreImprime::FormOrigem(QWidget *formulario, relatorio::Relatorio *relatorio) {
    m_formulario = formulario;
    m_relatorio = relatorio;
}

void TPreImprime::DefinirDocumento(std::shared_ptr<const relatorio::Documento> documento) {
    m_documento = documento;
    MyPrevForm->DefinirDocumento(std::move(documento));
    AtualizarPagina();
}

void TPreImprime::AtualizarPagina() {
    PaginaAtual->setText(QString::number(MyPrevForm->PaginaAtual()));
    TotalPagina->setText(QString::number(MyPrevForm->TotalPaginas()));
}

void TPreImprime::ZoomMaisClick() { MyPrevForm->DefinirZoom(MyPrevForm->Zoom() + 30); }
void TPreImprime::ZoomMenusClick() { MyPrevForm->DefinirZoom(MyPrevForm->Zoom() - 30); }

void TPreImprime::ImprimirPreImpressaoClick() {
    if (!ImpressoraDefinida()) return;
    const int indice = IndiceImpressoraPrograma();
    IndiceImpressoraAnterior = QString::number(indice);
    IndiceImpressora = IndiceImpressoraAnterior;
    NomeImpressora->clear();
    NomeImpressora->addItems(plataforma::ListarImpressorasDisponiveis());
    NomeImpressora->setCurrentIndex(indice);
    Faixa->Preparar(MyPrevForm->TotalPaginas());
    EscolherImpressora->adjustSize();
    MostrarPainel(EscolherImpressora, NomeImpressora, width(), height(), true, QStringLiteral("N"));
}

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
    EscolherImpressora->hide();
    const int escolhido = NomeImpressora->currentIndex();
    SelecionarImpressoraPrograma(escolhido);
    IndiceImpressora = QString::number(escolhido);
    if (IndiceImpressora != IndiceImpressoraAnterior) DefinirImpressoraPadrao();
    if (m_documento) ImprimirDocumentoImpressora(*m_documento, plataforma::ImpressoraAtual(), {inicio, fim}, 1);
    activateWindow();
}

void TPreImprime::CancelaImpressaoClick() {
    EscolherImpressora->hide();
    activateWindow();
}

void TPreImprime::keyPressEvent(QKeyEvent *evento) {
    const int tecla = evento->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (EscolherImpressora->isVisible() && (enter || tecla == Qt::Key_Escape)) {
        enter ? SigaImpressaoClick() : CancelaImpressaoClick();
        return;
    }
    if (MyPrevForm->TratarTeclaNavegacao(tecla)) return;
    switch (tecla) {
    case Qt::Key_Plus: ZoomMaisClick(); return;
    case Qt::Key_Minus: ZoomMenusClick(); return;
    case Qt::Key_Escape: close(); return;
    default: break;
    }
    ZvForm::keyPressEvent(evento);
}

void TPreImprime::closeEvent(QCloseEvent *evento) {
    if (!m_fechou) {
        m_fechou = true;
        FormClose();
    }
    ZvForm::closeEvent(evento);
}

void TPreImprime::FormClose() {
    try {
        if (IndiceImpressora != IndiceImpressoraAnterior) {
            IndiceImpressora = IndiceImpressoraAnterior;
            DefinirImpressoraPadrao();
        }
    } catch (const std::exception &) {
    }
    FechaFormEmpilhado();
}

// ---- entry ----------------------------------------------------------------------------------

void MostrarPreImpressao(std::shared_ptr<const relatorio::Documento> documento) {
    if (!PreImprime) PreImprime = new TPreImprime;
    TPreImprime *janela = PreImprime;
    janela->setWindowTitle(QStringLiteral("Pré Impressão"));
    const QSize tela = ui::TamanhoTela();
    janela->setGeometry(0, 0, tela.width(), tela.height());
    janela->PnImpressao->show();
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
        const QSizeF papel = plataforma::PapelImpressora(plataforma::ImpressoraAtual());
        relatorio->papel.largura = papel.width() / 10;
        relatorio->papel.altura = papel.height() / 10;
    } catch (const std::exception &) {
    }
    for (relatorio::Elemento *titulo : {titulo1, titulo2, titulo3})
        if (titulo) titulo->x = std::trunc((relatorio->LarguraUtil() - titulo->largura) / 2);
    auto documento = std::make_shared<relatorio::Documento>();
    // Preview and print errors end here, as the callers expect nothing back.
    QString erro;
    if (!relatorio->Preparar(*documento, &erro)) {
        qWarning("ImprimirQuickRep: %s", qPrintable(erro));
        return;
    }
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
    QuickRep.antesPreparar = [this](Relatorio &) { ImpGenerico03BeforePrint(); };
    AjustarResolucao(this);
}

void TImpGenerico03::ImpGenerico03BeforePrint() {
    QrVersao->texto = VersaoPrograma;
    QrLinha->y = BandaDados->altura - 1;
    for (size_t i = 0; i < Db.size(); ++i) {
        Db[i]->visivel = !Db[i]->campo.isEmpty() && Db[i]->campo != Db[i]->nome;
        // The placeholder names no real field: a hidden text reads nothing.
        if (!Db[i]->visivel) Db[i]->campo.clear();
        Lb[i]->visivel = Db[i]->visivel;
    }
}

}  // namespace zv
