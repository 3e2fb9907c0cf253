#pragma once
// The payment of one business document: the user spreads its total over payment lines of
// the workstation's work table (cash, instalments, card, customer account), edits them in a
// grid, and the confirm button posts them as receivables or payables and cash movements.
#include "platform/ui/zvform.h"

#include <QtCore/QDate>
#include <functional>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace zv {

namespace sql {
class Dataset;
class DatasetModel;
class Field;
}  // namespace sql

class TPagamentoVenda : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TPagamentoVenda(QWidget *parent = nullptr);
    ~TPagamentoVenda() override;

    // The caller sets the document query (Os) and the confirm caption first.
    void PagamentoMostrar(const QString &empresa, const QString &numero, const QString &principal,
                          const QString &secundario, const QString &conta, const QString &forma,
                          const QString &naoUsado, const QString &marcador, const QString &paginas,
                          const QString &cliente, const QString &vendedor, const QDate &data,
                          double naoUsadoValor, double baseDesconto, const QString &empresaAlternativa,
                          const QString &maquina);
    // Everything PagamentoMostrar does before showing the form.
    void PrepararPagamento(const QString &empresa, const QString &numero, const QString &principal,
                           const QString &secundario, const QString &conta, const QString &forma,
                           const QString &paginas, const QString &cliente, const QString &vendedor,
                           const QDate &data, double baseDesconto, const QString &empresaAlternativa,
                           const QString &maquina);

    // Handlers (tests call them directly).
    void SigaPagamentoClick();      // F7 Distribuir
    void EnviarParaContasClick();   // F8: posting
    void TSFormaChange();
    void IncluirClick();
    void ExcluirPagarClick();
    void GravarPagarClick();
    void RealizarPagarClick();
    void PagamentoDescontoSigaClick();
    void PagamentoDescontoSaidaClick();
    void OSDescontoTotalSetText(const QString &texto);
    void DbDescontoExit();
    void DescontoPercentualExit();
    void MostrarPagina(int pagina);  // F2..F5: empty the work table, then the page when visible
    void Image8Click();              // the calendar of the count start date
    // Enter and Tab inside the grid (also while a cell is being edited); false: not a move.
    bool TeclaGrade(const QKeyEvent *tecla);
    void LimparTrabalho();           // empty and reopen the work table

    // The lines of the pages.
    void PagamentoAVista();
    void PagamentoPreDatado();
    void PagamentoCartaoPre();
    void PagamentoContaCliente();

    bool Receber() const { return m_receber; }
    QString NumeroDocumento() const { return m_numero; }
    double TotalDocumento() const;

    // Set by a caller that allows one payment per document: the server lock held while posting,
    // and the check run under it just before the first write; false (the check says why) closes
    // the form with nothing written.
    QString TravaLancamento;
    std::function<bool()> ConferirAntesDeGravar;

    // The supervisor release (title, right, text); a seam for tests.
    std::function<bool(const QString &, const QString &, const QString &)> Liberar;

    // Datasets
    sql::Dataset *Os, *PagarTmp;
    QString SqlOs;  // the caller's document query

    // Header
    QLineEdit *ValorTotal, *DataEmissao, *DbDesconto, *DescontoPercentual;
    QLabel *LbMelhorDia, *MelhorDia;
    QToolButton *Calculadora, *BtHelp, *SaidaPagamento;
    QTabWidget *TSForma;
    QWidget *PgaVista, *PgPreDatado, *PgCartaoPre, *PgContaCliente;
    // Cash page
    QLineEdit *CbForma, *ChequeBanco;
    // Instalments page
    QLineEdit *DataEntrada, *Entrada, *CbFormaEntrada, *DataContagem, *P[7], *EdFrequencia, *EdQtdeParcelas,
        *juros, *CbFormaParcela;
    QToolButton *Image8;  // calendar picture beside the count start date
    QCheckBox *IncrementarMes;
    QLabel *LbFrequencia;
    // Card page
    QLineEdit *ValorEntradaCartao, *DataEntradaCartao, *CartaoPreEntrada, *NomeCartaoPre, *NumeroCartaoPre,
        *DataContagemCartao, *CartaoP[6];
    // Account page
    QLineEdit *CbFormaCc;
    QLabel *NomeContaCliente, *SaldoContaCliente, *LimiteContaCliente, *DiaContaCliente;
    // Classifications, buttons, grid
    QLineEdit *CbPrincipal, *CbSecundario, *CbConta;
    QPushButton *Incluir, *ExcluirPagar, *GravarPagar, *RealizarPagar, *SigaPagamento, *EnviarParaContas;
    QTableView *DbgPagar;
    QPlainTextEdit *Historico;
    QLineEdit *Total;
    QStatusBar *StatusBar1;
    QLabel *Painel[4];
    // Discount panel
    QFrame *PnDesconto;
    QPlainTextEdit *HistoricoDesconto;
    QLineEdit *PercentualDescontoLinha;
    QPushButton *PagamentoDescontoSiga, *PagamentoDescontoSaida;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    // The distributed lines of the work table are typed data until F8 posts them: leaving asks
    // first, and "Sim" posts them as F8 does (a refused posting keeps the form).
    bool DadosDigitados() const override;
    bool GravarDigitados() override;
    void DescartarDigitados() override;
    // Esc asks about a line being typed first, and only then closes the form (asking about the
    // lines not posted, as every way off does).
    void TeclaEsc() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontarTela();
    void AbrirTrabalho();
    void ConfigurarCampos();
    void AcrescentarLinha(const QDate &vencimento, double valor, const QDate &pagamento, double valorReal,
                          const QString &forma, const QString &documento, const QString &numeroDocumento,
                          const QString &historico);
    void PagarTmpAfterInsert();
    void PagarTmpBeforePost();
    void PagarTmpAfterPost();
    void F3Grade();
    void DefinirTipos();
    void CarregarFiguras();
    void Socorro(QObject *controle);
    struct ListaCampo {
        QString tabela, campo, clausula, rotulo;
        QWidget *proximo = nullptr;
        int linhas = 12;
    };
    bool ListaDoCampo(QLineEdit *edit, ListaCampo &lista) const;
    void AbrirLista(QLineEdit *edit);
    void ConferirLista(QLineEdit *edit);
    void SelecionarColuna(const QString &campo);
    void Recusar(const QString &texto, const QString &campo);
    void AplicarJuros(double taxa);
    bool LiberarDesconto(double desconto, QWidget *campo);
    void ValidarDataEntrada();
    void SaidaCampo(QObject *campo);
    void HistoricoExit();
    void SalvarDocumento();
    void AtualizarTotal();
    void LiberarHistorico();
    QString Empresa() const;
    bool ExisteParceiro(const QString &nome) const;
    void MarcarEntrada();  // the next line appended is the entry payment
    // The lines about to be appended take their due dates from these fields of days.
    void MarcarPrazos(QLineEdit *const *campos, const QList<int> &posicoes, const QDate &inicio);
    void DefinirDestinos();

    // What a posting wrote, kept apart from the form: it frees itself as the posting closes it.
    struct Lancamento;
    std::shared_ptr<Lancamento> m_lancamento;

    sql::DatasetModel *m_modelo = nullptr;
    QString m_empresa, m_numero, m_cliente, m_vendedor, m_empresaAlternativa, m_maquina, m_ultimoDocumento;
    QString m_tipoDocumento, m_nf;
    double m_baseDesconto = 0, m_totalBruto = 0, m_limiteCredito = 0;
    double m_descontoLiberado = 0;  // the discount a supervisor released on this document
    bool m_receber = true;
    bool m_postando = false;  // F8 under way: its own way off asks nothing
    bool m_soALinha = false;  // Esc's question is about the line being typed alone
};

// The production order's receipt: opens the payment form on the order.
void LancarRecebimentosProducao(const QString &numero, const QString &empresa, const QString &cliente,
                                const QString &vendedor);

}  // namespace zv
