#pragma once
// The production order screen: the heads of one view (orders, quotes or cancelled orders,
// live or archived), the items of the current head and, per item, its raw materials and
// process steps, with the receipts, expenses and costs of the document.
#include "platform/ui/zvform.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace zv {

class ConexaoBanco;
namespace relatorio {
class FonteDados;
}
namespace sql {
class Dataset;
class DatasetModel;
}  // namespace sql
namespace ui {
class ZvPainel;
}
class TNotaA4;

class TMovimentoProducao : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TMovimentoProducao(QWidget *parent = nullptr);
    ~TMovimentoProducao() override;

    // Top bar.
    QToolButton *BtSaida, *BtParlivo, *BtEstoque, *BtCalcular, *BtCliente, *BtPreview, *BtVerProduto, *BtAtivo,
        *BtHistorico, *BtVerVenda, *BtFiltro;
    QLabel *LbTipo;
    QComboBox *CbTipo;
    // The list and the items.
    QTableView *DbgProducao, *DbgProdutos, *DbgMateriaPrima, *DbgProcesso, *DbgReceita, *DbgDespesa;
    QPlainTextEdit *MemoProducao, *MemoDetalhe, *MemoMateriaPrima, *MemoProcesso;
    QTabWidget *PgSuperior, *PgRodape;
    QWidget *PgProdutos, *PgFotos, *PgFotoHd, *PgMateriaPrima, *PgProcesso, *PgComplexidade, *PgPagamentos, *PgCustos;
    QWidget *PnLinhaProducao, *PnBase, *PnTitulo, *PnLucro, *PnHistorico, *PnEsquerdo;
    QPlainTextEdit *PnNomeOutro;
    QLabel *ImLogo, *ImagemHd;
    QToolButton *ImZoomPedido, *ImZoomDetalhe;
    QLabel *LbCaracteristica[12];
    QComboBox *CbCaracteristica[12];
    QLineEdit *EdQtdeProduzir, *EdQtdeProcesso, *EdCustoComplexidade, *DbProdutoComplexidade;
    QLineEdit *EdCustos[7];
    QLineEdit *DescontoTotal, *AcrescimoTotal, *TotalGeral, *EdCustoMatPrima, *LucroReal, *EdLucroPercentual;
    QToolButton *Receita, *Despesa;
    QComboBox *CbTipoListagem;
    QListWidget *CbDestinoListagem;  // check list: the destinations (copies) of a print
    // The print panel, opened by the print command.
    ui::ZvPainel *PnImprimir;
    QLabel *PnDestino;
    QLineEdit *Att;
    QToolButton *SigaImprimir, *SigaPreview, *SaidaImprimir;
    // Filter panel.
    ui::ZvPainel *PnFiltro;
    QLineEdit *DocumentoFiltro, *NotaFiscalFiltro, *RecnoFiltro, *ClienteFiltro, *OrcamentoFt, *TituloFt, *ObjetoFt,
        *UsuarioFt, *CodigoFiltro, *AtividadeFiltro, *MaquinaFiltro, *OperadorFiltro;
    QLineEdit *EmissaoInicioFiltro, *EmissaoFimFiltro, *PrazoInicioFiltro, *PrazoFimFiltro, *ConclusaoInicioFiltro,
        *ConclusaoFimFiltro;
    QComboBox *EmpresaFiltro, *FuncionarioFiltro, *DestinoFiltro, *OcorrenciaFiltro, *ResponsavelFiltro;
    QCheckBox *CkNaoConcluida, *CkLucroNegativo, *CkAtraso, *Ck50;
    QRadioButton *CkDecrescente, *CkCrescente, *CkPendente, *CkConcluido, *CkPendenteConcluido, *CkProcessoConcluido,
        *CkProcessoPendente, *CkAmbos;
    QToolButton *FiltroSiga, *LimpaCampos, *CancelaFiltro, *SaidaObjetos, *Del;
    // Price and roll-up door calculators.
    QToolButton *BtCalcularPrecoVenda;
    ui::ZvPainel *PnCalcularPreco;
    QTabWidget *PgCalcularPreco;
    QWidget *PgPreco, *PgPorta;
    QLineEdit *EdCustoMateriaPrima, *EdCustoProcesso, *EdCustoComissaoOR, *EdPrecoVenda, *EdCustoOperacional,
        *EdCustoFrete, *EdCustoDebitoIcms, *EdCustoImposto, *EdCustoCreditoIcms, *EdCustoMargemLucroCliente, *EdCustoIpi;
    QLineEdit *EdHr, *EdHva, *EdLva, *EdHpl, *EdHg, *EdRg, *EdPortinhola, *EdMotor, *EdAcessorios, *EdPintura;
    QLineEdit *EdCp, *EdCr, *EdCs, *EdCg, *EdQp, *EdA, *EdP, *EdxQp;
    QComboBox *CbPosicaoRolo, *CbPerfil;
    QToolButton *BtSigaCalcularPreco, *BtSaidaCalcularPreco;
    QLabel *LbProdComplexidade, *LbEnderecoImagem;
    // Converting a quote: the delivery panel, opened by "Converter" in the quote view.
    QToolButton *BtConverter;
    ui::ZvPainel *PnEntrega;
    QLineEdit *EdEntrega;
    QToolButton *EntregaSiga, *EntregaSaida;
    // The expense of an order.
    ui::ZvPainel *PnPagarDespesa;
    QComboBox *FornecedorDespesa;
    QLineEdit *ValorDespesa, *HistoricoDespesa;
    QToolButton *SigaDespesa, *SaidaDespesa;
    QLabel *LbClienteReceita;

    // Screen state.
    sql::Dataset *DatasetAtivo = nullptr;
    QString TabelaProducao = QStringLiteral("producao"), TabelaProdutos = QStringLiteral("produtos"),
            TabelaMatPrima = QStringLiteral("matprima"), TabelaProcesso = QStringLiteral("processo");
    QString CondicaoBase, CondicaoLista, CriteriosFiltro, CondicaoMatPrima, CondicaoProcesso, DescricaoFiltro;
    int ColunaOrdenacaoProducao = 1;
    QString TituloOrdenacaoProducao;
    QString OrdenacaoProdutos = QStringLiteral("Item"), OrdenacaoMatPrima = QStringLiteral("Codigo"),
            OrdenacaoProcesso = QStringLiteral("Codigo");
    int ColunaOrdenacaoProdutos = 0, ColunaOrdenacaoMatPrima = 0;
    QString LimiteLista, SentidoLista;
    bool ItensSemNumero = false;  // the items were loaded for a head without number
    // Defaults of configproducao.
    QString TipoServicoPadraoProducao, ObservacaoProducao, ObservacaoOrcamentoProducao, PagamentoClienteProducao,
        PagamentoPrincipalProducao, PagamentoSecundarioProducao, PagamentoFormaProducao;
    // Rights kept at creation.
    bool DireitoOrAlterar = false, DireitoAlterar = false, DireitoAlterarAnterior = false,
         DireitoIncluiOcorrencia = false, DireitoAlteraOcorrencia = false, DireitoProdutosAlterar = false,
         DireitoProcessosAlterar = false, DireitoProcessosAlterarDataComeco = false;

    // The product search (company, module, condition -> chosen code, empty for none); tests answer it.
    std::function<QString(const QString &empresa, const QString &modulo, const QString &condicao)> EscolherProduto;

    bool MostraProducao() const;   // the view is "Produção"
    bool MostraOrcamento() const;  // the view is "Orçamento"
    bool Historico() const;        // the archived tables are shown

    // Handlers.
    void FormCreate();
    void FormShow();
    void DefineDireitos();
    void EditarProducao();
    void HistoricoClick();
    void AtivoClick();
    void CbTipoChange();
    void FiltroSigaClick(QObject *sender);
    void MontaProducao(const QString &ordenacao);
    // The list's statement under the view's present criteria and order.
    QString SqlLista(const QString &ordenacao);
    void DbgProducaoTitleClick(int coluna);
    void MontaProdutos(const QString &ordenacao);
    void MontaMateriaPrima(const QString &ordenacao);
    void MontaProcesso(const QString &ordenacao);
    void FiltroOffClick();
    void LimpaCamposClick();
    void CancelaFiltroClick();
    void SaidaObjetosClick(QObject *sender);
    void PreencherCombosFiltro();
    void MontaComplexidade();
    void MontaComboCaracteristica();
    void LbCaracteristicaClick(int numero);  // 1 to 12
    void PgRodapeChange();
    void DbgProdutosTitleClick(int coluna);
    void DbgMateriaPrimaTitleClick(int coluna);
    void CalcularClick();
    void BtCalcularPrecoVendaClick();
    void BtSigaCalcularPrecoClick();
    void BtSaidaCalcularPrecoClick();
    // The column of a field in a grid becomes the current one.
    void SelecionarColuna(QTableView *grade, const QString &campo);
    void SairClick();
    bool LinhaNovaVazia(QTableView *grade) const;
    void RecusarOrcamentoSemProdutos();
    void GravarPendentes();
    void Nota();
    void VerProdutosClick();
    void VerClienteClick();
    // F3 (the account of the order's customer) or F4 in quotes (the account with no company nor
    // caller) on the list's customer column: the customer chosen there becomes the head's.
    void EscolherClienteCabecalho(int tecla);
    // The activity text of the current head: "Prd=" number "[" record "]"; empty without a head.
    QString TextoParlivo() const;
    void BtParlivoClick();
    void ReceitaClick();
    void BtVerVendaClick();
    void ImZoomPedidoClick();
    void ImZoomDetalheClick();
    void DbgReceitaDblClick(QTableView *grade);
    void DbgProcessoDblClick();
    void PgChange(int pagina);
    // Double click on the list, the items or the raw materials: conclusion, look-up or mark.
    void DuploClick(QTableView *grade);
    // A click on the list: the marks go unless the current item is marked.
    void DbgProducaoCellClick();
    // Unmarks the company's items and empties this station's marks table.
    void LimparMarcas();
    void ConverterClick();
    void EntregaSigaClick();
    void EntregaSaidaClick();
    void DespesaClick();
    void SigaDespesaClick();
    void SaidaDespesaClick();
    // Printing: the type's destinations and contact, the print itself (sender SigaImprimir
    // prints, anything else previews), the next ticked copy, and closing the panel.
    void CbTipoListagemClick();
    void SigaImprimirClick(QObject *sender);
    void ImpressaoContinua();
    void SaidaImprimirClick();
    // The A4 fills of the layout just created (PdLayoutA4.h); the company of "OP por Empresa Baixa".
    void ColocaDadosA4ProducaoNova();
    void ColocaDadosA4Lucro(const QString &empresaBaixa);
    void ColocaDadosA4OrcamentoNovo(const QString &financeiro);
    // The listings of the documents in the list ("Listagem", "Listagem com Valor", "Listagem de
    // Produtos", "Listagem com Nota Fiscal") on the generic list report.
    void ListagemProducao(const QString &tipo);
    // The photo documents: the current item's sheet, and the priced document with the first item's photo.
    void ListagemComFoto();
    void ListagemComFotoEspecial();
    // A template the company registered (its file name; empty prints nothing).
    void ImprimirModeloRegistrado(const QString &nome);
    // The grid reports: kind "Produção", "Orçamento" (one document) or "Produção Listagem",
    // "Orçamento Listagem" (every document of the list); the photo variant for marked items.
    void ImpProducaoGrade(const QString &tipo, const QString &destino, const QString &empresa, const QString &numero);
    void ImpProducaoGradeFoto(const QString &tipo, const QString &destino, const QString &empresa,
                              const QString &numero);
    void MontandoImpressao(const QString &titulo, std::shared_ptr<relatorio::FonteDados> linhas);
    QString ModoImpressao = QStringLiteral("V");
    bool ContinuaImpressao = false;  // the destination list's entry runs ImpressaoContinua
    TNotaA4 *LayoutA4 = nullptr;  // the layout being filled, until its report is handed over
    // F3 on the current cell of a grid.
    void AjudaF3(QTableView *grade);
    // Entering a grid or memo: the current dataset and the posting of the levels above.
    void EntrarControle(QWidget *controle);
    // Leaving the surcharge: the head is saved and the list takes the focus.
    void AcrescimoTotalExit();
    // A new row in a grid: what moving below its last row does.
    void IncluirLinha(QTableView *grade);
    // Ctrl+Del on the raw materials: the stored row under the cursor, once confirmed.
    void ExcluirMateriaPrima();
    // The key rules of the grids, memos and edits; true when the key was taken.
    bool AtalhoDawn(QWidget *controle, int tecla, Qt::KeyboardModifiers estado);
    bool AtalhoPress(QWidget *controle, QChar &caractere, int tecla);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void TeclaEsc() override;
    // "Sim" and "Não" to the question about typed data; "Esc" then leaves without its own question.
    bool GravarDigitados() override;
    void DescartarDigitados() override;

private:
    QTableView *Grade(const char *nome, sql::Dataset *ds, QWidget *pai);
    void Respondido();
    void LigarMemo(QPlainTextEdit *memo, sql::Dataset *ds, const QString &campo);
    void ColunaAtual(QTableView *grade, int coluna);
    QString CampoSelecionado(QTableView *grade) const;
    QTableView *GradeDoControle(QObject *objeto) const;
    void Ampliar(bool cabecalho);
    bool ListaEditavel = true;
    QString m_recnoEstoquePreco;  // the product whose percentages the price panel shows
    QString m_recnoEntrega;       // the quote the delivery panel converts
    QString m_recnoDespesa;       // the expense the expense panel stored last
    void CriarFiltro();
    void CriarCalculadoraPreco();
    void CriarEntregaEDespesa();
    void CriarPainelImpressao();
    bool GradeSemMovimento(const QString &empresa, const QString &numero);
    bool MontarTabelaGrade(ConexaoBanco *conexao, const QString &tabela, const QString &tipo, const QString &destino,
                           const QString &condicao, bool foto);
    void MostrarGrade(ConexaoBanco *conexao, const QString &tabela, bool listagem, const QString &modelo,
                      const QString &titulo);
    void CabecalhoDocumento(TNotaA4 *layout);
    // The CPF of the customer's first row when it has digits, else its CNPJ; quotes look at prospects too.
    QString CpfCnpjCliente(const QString &cliente, bool prospecto);
    QStringList LinhasPagamento();
    // The first ticked destination in TipoImp order, unticked, its TipoImp row current; false for none.
    bool ProximoDestino(QString &destino);
    TNotaA4 *NovoLayoutA4(int modelo);
    // Every item of the current document, in the list's order.
    QString SqlItensDocumento() const;
    // Hands the layout's report to the output window, which ends the print command.
    void EntregarLayoutA4();
    void FormClose();
    bool m_fechou = false;
    int m_tipoMostrado = -1;  // the view the lists show, taken back when its typing is kept
    bool m_respondido = false;  // the question about typed data was answered in this event
};

// Colours of a head in the list: late orders red, concluded green, cancelled silver; an
// invalid background leaves the grid's own.
struct CoresLinha {
    QColor fundo, texto;
};
CoresLinha CorProducao(bool ordens, const QVariant &prazo, const QVariant &conclusao, const QString &tipo,
                       const QDate &hoje);

// Colours of a receivable: overdue red, due later green, paid blue; due today black.
CoresLinha CorRecPag(const QVariant &vencimento, const QVariant &pagamento, const QDate &hoje);

// Opens the screen on one record number, modally (the module opener "Produção").
void AbrirProducaoRegistro(const QString &registro);

}  // namespace zv
