#pragma once
// The customer account screen: one customer's open receivables with the credit position, the
// last payments and the contacts. It is also the customer picker of other screens: the first
// Enter on a customer opens the account, the second chooses the customer, who is handed back
// in the globals below after the blocks (profile, negative limit, overdue receivables, credit
// limit, blocked activity) passed or were released.
#include "platform/ui/zvform.h"

#include <QtCore/QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QHBoxLayout;
class QResizeEvent;
class QShowEvent;
class QTabWidget;
class QTableView;
class QWidget;

namespace zv {

namespace sql {
class Dataset;
}
namespace ui {
class ZvPainel;
}
struct DadosRecibo;

// The customer chosen on the account screen, for the screen that opened it.
extern QString ClienteEscolhido, ApelidoClienteEscolhido, FoneClienteEscolhido, CreditoDisponivelTexto;
// The prospects register for the name typed on the account (installed by the module that has it).
extern std::function<void(const QString &nome)> AbrirClientePotencialConta;
// The right a release of an overdue customer must hold; a caller may set another around VidaMostrar.
extern QString ChaveLiberacao;
// The paper the customer statement is printed on (configtablet), read once when empty.
extern QString VidaExtratoPapel;

class TVidaCliente : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TVidaCliente(QWidget *parent = nullptr);
    ~TVidaCliente() override;

    // Modo "P": prospects. Origem: the caller's key ("Delivery": search by phone).
    void VidaMostrar(const QString &Nome, const QString &Empresa, const QString &NomeSemSaldo,
                     const QString &Reservado, const QString &Modo, const QString &Origem);
    // Everything VidaMostrar does before showing the form.
    void PrepararVida(const QString &Nome, const QString &Empresa, const QString &NomeSemSaldo,
                      const QString &Modo, const QString &Origem);

    // The balances of the current customer; with an origin also its open receivables.
    void AnalisaCredito(QObject *origem);
    // Enter in a search field or on the customer grid; none: the search VidaMostrar starts.
    void EnterPesquisa(QWidget *campo);
    void PesquisaIncremental(QLineEdit *campo, const QString &texto);
    void SigaClienteClick();  // the choice
    void SaidaClienteClick();
    void RejeitadoClick();
    void PageChange();
    void SelecionarClick();
    void AcessoCompletoClick();
    void SigaClienteBotao();
    void FormResize();
    void PgFidelidadeTotalChange();
    void DbgPagoTitleClick(int coluna);
    void GravarEnderecoComercial();  // Enter on the last business-address field

    bool ContaAberta() const { return m_contaAberta; }  // a customer is analysed

    // Settlement of the marked receivables (one: the settlement panel; more: the distribution).
    void DbgDebitosDblClick();  // marks or unmarks the current receivable
    QString SomaMarca() const;  // the marked values, formatted
    void BaixaClick();
    void BtBoletoClick();  // the listed receivables (or the marked ones) as boletos
    void BaixaUnica();
    void SigaBaixaClick();
    void SaidaBaixaClick();
    void EdDataVencimentoChange();  // a new due date: postponement
    void EdBaixaDescontoExit();
    void EdValorRealExit();
    void EdFormaExit();                 // the instalments of the chosen method
    [[noreturn]] void AbrirListaForma();  // the drop-down list of methods under EdForma
    bool TeclaBaixa(QObject *campo, QKeyEvent *tecla);
    void EdMultaExit();
    void EdJurosExit();
    void CkProjetarClick();
    // The amount due now of a receivable with the screen's fine and interest and the customer's grace days.
    double ValorAtualDe(double valor, const QDate &vencimento) const;
    void ImprimirReciboTotal(double pago);
    void ImprimirReciboProrrogacaoUnico();
    void ImprimirReciboProrrogacaoDistribuido();
    // Distribution of a payment over new rows.
    void BaixaMultipla();
    void DistribuirClick();
    void SigaDistribuirClick();
    void SaidaDistribuirClick();
    void IncluirClick();
    void GravarClick();
    void CancelarClick();
    void ExcluirClick();
    // Statement, invoice and purchase history of the customer.
    void BtExtratoClick();
    void ImFaturaClick();
    void ImContratoClick();  // the contract print of the customer under the cursor
    void RelatoClick();
    void RelatoSigaClick();
    void RelMovimentoGeralAnalitico();
    void AdicionaPagamento(const QString &cliente, const QString &documento, const QString &nf,
                           const QString &empresa);
    // Instalment booklets.
    void BtCarneClick();
    void CbTipoCarneClick();
    void SigaImprimeCarneClick();
    void SaidaImprimeCarneClick();
    void ImprimirCarneImpressaoCompleta(const QString &empresa, const QString &indice, const QString &anterior);
    void ImprimirCarneConfiguravel(const QString &empresa, const QString &documento, const QString &consulta,
                                   const QString &endereco, const QString &bairro);

    // Seams for tests: the supervisor release (title, right, text) and the register opened on a
    // name that was not found.
    std::function<bool(const QString &, const QString &, const QString &)> Liberar;
    std::function<void(const QString &nome)> Cadastrar;

    // State
    QString NomeInicial, NomeSemSaldo, EmpresaOrigem, TabelaClientes, CondicaoAtivo, OrigemChamada,
        ColunaBuscaCpf, ColunaBuscaCnpj, UsuarioMaquina;
    bool PodeIncluirCliente = false, FocarCpf = false, FocarCnpj = false, ManterDataDocumento = false,
         TitularPaciente = false;  // the clinic's patient/holder naming

    double ValorAtual = 0, TotalBaixa = 0, MultaAnterior = 0, JurosAnterior = 0;
    bool Prorrogacao = false;

    // Datasets
    sql::Dataset *PagarTmp;
    sql::Dataset *Cliente, *RecPag, *Pago, *Contat, *ClienteFidelidade, *PetAnimal, *Creditos;

    // Search bar
    QLabel *LbNomeFantasia, *LbRazaoSocial, *LbIdentidade, *LbCpf, *LbCnpj;
    QLineEdit *NomePesquisaCliente, *RazaoSocialCliente, *DocumentoFinanceiro, *CodigoCliente, *IdentidadeCliente,
        *CpfCliente, *CnpjCliente;
    QPushButton *SigaCliente, *SaidaCliente;
    // Grids and pages
    QTableView *DbgCliente, *DbgDebitos, *DbgPago, *DbgContato, *DbgCreditos, *DbgBonus, *DbgBonusUtilizado,
        *DbgPetAnimal;
    QTabWidget *Page, *PgFidelidadeTotal;
    QWidget *PgDebitos, *PgPago, *PgContato, *PgAssinatura, *PgCreditos, *PgFidelidade, *PgBonus, *PgBonusUtilizado,
        *PgAnimal;
    QLabel *Assinatura, *FotoAnimal, *SaldoCreditos;  // the customer's credit balance
    QLineEdit *EdEndereco, *EdComplemento, *EdCep, *EdCidade, *EdBairro;  // the business address
    QPushButton *Selecionar, *Rejeitado, *AcessoCompleto, *Baixa;
    QPushButton *BtBoleto = nullptr;
    QPushButton *CriarBtBoleto(QWidget *pai);
    // Settlement panel
    ui::ZvPainel *PnBaixa;
    QLabel *LbBaixaDesconto, *LbVencimento = nullptr, *LbDataPrevista = nullptr;
    QLineEdit *DbValorPrevisto, *EdBaixaDesconto, *EdDataVencimento, *EdDataPagamento, *EdBaixaDocumento, *EdForma,
        *EdQtde, *EdValorReal, *EdDataPagamentoDiferenca;
    QGroupBox *GrDiferenca;
    QComboBox *DbFormaPagamentoDiferenca;
    QPushButton *BtSigaBaixa, *BtDistribuir, *BtSaidaBaixa;
    // Distribution panel
    ui::ZvPainel *PnDistribuir;
    QLineEdit *DtValorAtual, *DtValorDistribuir, *DtValorPrevisto, *DtVencimento, *DtDocumento, *DtForma;
    QWidget *DtReceber;  // the receivable's read-only fields, single distribution only
    QTableView *DbgPagarTmp;
    QPushButton *Incluir, *Gravar, *Cancelar, *Excluir, *SigaDistribuir, *SaidaDistribuir;
    QCheckBox *ProjetarMulta;
    QLabel *TotalSelecionado;
    // Footer and balance panel
    QPlainTextEdit *HistoricoPagamento, *HistoricoCliente;
    QLabel *FormaPagamento, *Vencimento, *LbExtra1, *Extra1, *LbExtra2, *Extra2, *Endereco, *Bairro, *Referencia,
        *DiasJuros;
    QFrame *PnSaldo;
    QLabel *LimiteCredito, *SaldoDisponivel, *Saldo, *SaldoCorrigidoLb, *TipoCli, *LbAtividade, *Atividade;
    QLineEdit *EdMulta, *EdJuros;
    // Statement, booklet, invoice and purchase-history buttons and their panels
    QPushButton *BtExtrato, *BtCarne, *ImFatura, *ImContrato, *BtRelatorio;
    QFrame *PnTipoCarne, *PnRelatorio;
    QLineEdit *CarneEmissao, *CarneVenda, *InicioRelato, *FimRelato;
    QComboBox *CbTipoCarne, *NomeImpressora;
    QLabel *LbEscolhaImpressora;
    QPushButton *SigaImprimeCarne, *SaidaImprimeCarne, *RelatoSiga, *RelatoSaida;
    QProgressBar *GaugeEtapa, *GaugeProgresso;
    sql::Dataset *Sangria, *Moviment, *ReceTmp, *FPagar;
    QString RecnoHistorico, SubTituloHistorico;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    // The settlement's and the distribution's own exits (what their "Saída" did before asking).
    void FecharPainel(QWidget *painel) override;
    // The rows of a distribution not yet made are typed data until "Siga" records them: "Sim"
    // goes on with the distribution as "Siga" does (the panel stays while value remains), "Não"
    // closes the panel without them.
    bool DadosDigitados() const override;
    bool GravarDigitados() override;
    void DescartarDigitados() override;

private:
    // Another station settled what this one was writing: says so, closes the panels, shows the
    // list as it now is and cancels the handler.
    [[noreturn]] void BaixadoPorOutraEstacao(const QString &documentos);
    void MontarTela();
    void ArrumarCliente();
    void ArrumarRecPag();
    void LargurasDebitos();
    void ArrumarPago();
    void ArrumarPetAnimal();
    void CarregarAnimais();
    void CarregarCreditos();  // the credits page  // the current customer's animals, on the animal page
    void MostrarCliente();  // the footer and the business address of the current row
    void MostrarConta(bool mostrar);
    void EsconderConta();
    bool TeclaPesquisa(QLineEdit *campo, QKeyEvent *tecla);
    bool TeclaGrade(QTableView *grade, QKeyEvent *tecla);
    void TeclaAlt(int tecla);
    void FocarPrimeiroCampo();
    bool Buscar(const QString &sql);
    bool BuscarExato(const QString &coluna, const QString &valor);
    bool ForaDoPerfil(QWidget *focar);
    bool AtividadeLiberada();
    void Escolher(const QString &fantasia, const QString &apelido, const QString &fone);
    void LimparEscolha();
    bool LiberarFora(const QString &titulo, const QString &direito, const QString &texto);
    QString Fantasia() const;  // the current row's trade name
    QString RotuloNome() const;  // caption of the trade-name label

    // A handler for a signal: a silent cancel ends it quietly.
    std::function<void()> Seguro(void (TVidaCliente::*metodo)());
    void MontarBaixa();
    void MontarDistribuir();
    bool TeclaDistribuir(QKeyEvent *tecla);
    bool DistribuicaoAberta() const;  // the panel is up with its grid
    bool DistribuicaoPendente() const;  // ... with a row typed or rows not yet distributed
    void FecharDistribuir();          // the panel's exit, without moving the focus
    void FecharBaixa();               // the settlement panel's exit, nothing asked
    // After a settlement or a distribution: the marks are spent and the list is read again and
    // shown with what is still open.
    void ReverConta(QWidget *foco = nullptr);  // focus: the debts grid unless named
    void ArrumarPagarTmp();
    void PagarTmpAfterInsert();
    void PagarTmpBeforePost();
    void PagarTmpAfterPost();
    // What the distribution's stored rows come to as they will be written (a paid row its paid
    // value, an open one its forecast), leaving out the row `exceto`; and what the total to
    // distribute less `soma` leaves, below 0 when the rows pass it.
    double SomaDistribuida(const QString &exceto = QString()) const;
    double RestoDistribuir(double soma) const;
    [[noreturn]] void RecusarExcesso(double soma, QWidget *foco);
    bool LocalizarRecPag(const QString &recno);
    QString PrimeiraMarca() const;
    int DiasJurosCliente() const;
    DadosRecibo Recibo();
    void MontarImpressos(QHBoxLayout *barra);  // the print buttons of page 1 and their panels
    bool TeclaImpressos(QObject *objeto, QKeyEvent *tecla);

    bool m_contaAberta = false;
    // The search field last entered, and whether the customer list was entered after it: what
    // "Siga" and "Acesso completo" act on.
    QPointer<QLineEdit> m_ultimaPesquisa;
    bool m_gradeEscolhida = false;
    bool m_vencimentoLigado = false;  // the due-date change still asks for a postponement
    bool m_marcando = false;
    bool m_incluindo = false;         // "Ins" stores the row being typed before adding another
    double m_valorProrrogado = 0;     // the receivable's value once the postponement is confirmed
};

// Opens the account screen for a caller and returns when it closes.
void AbrirVidaCliente(const QString &nome, const QString &empresa, const QString &modo, const QString &origem);

}  // namespace zv
