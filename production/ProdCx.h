#pragma once
// The product search dialog "Relação de Produtos e Serviços": finds one product or service of
// a company, by typing, by a reader code or by a reference code, and hands its code back.
#include "platform/ui/zvform.h"

#include <QtCore/QString>
#include <QtGui/QColor>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace zv {

namespace sql {
class Dataset;
}
namespace ui {
class ZvPainel;
}

// The dialog's results: the chosen code and its factory code (empty when nothing was chosen),
// and the company a capture took the product from.
extern QString ProdutoEscolhido, CodigoFabricaEscolhido, EmpresaCapturada;

// Row colours of the listing by stock state and kind; the promotion price cell lime when the
// product has a promotion price.
struct CoresProduto {
    QColor fundo, texto;
};
CoresProduto CorProdutoCx(const QString &tipo, double minimo, double saldo, bool celulaPromocao, double promocao);

class TListaProdutosCaixa : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TListaProdutosCaixa(QWidget *parent = nullptr);
    ~TListaProdutosCaixa() override;

    sql::Dataset *EstoqueCx, *CapturaCx, *UnidadeCx;
    QTableView *DbgEstoque, *DbgCaptura, *DbgUnidade;
    QComboBox *CbMetodo;
    QLabel *LbDescricao, *LbFornecedor, *LbExtra1, *LbSubGrupo, *LbReferencia;
    QLineEdit *EdDescricao, *EdCodigo, *EdSubGrupo, *EdGrupo, *EdExtra1, *EdCodigoFornecedor, *EdFornecedor,
        *EdLeitor, *EdReferencia;
    QLineEdit *DbExtra1, *DbLocalizacao, *DbEmbalagem, *DbFornecedor;
    QPlainTextEdit *DbObservacao, *DbDetalhada;
    QToolButton *BtSiga, *BtCaptura, *BtGrade, *BtContar, *BtAjuda, *BtSaida;
    // The choice panel.
    ui::ZvPainel *PnEscolha;
    QLabel *LbCodigoEscolha, *LbDescricaoEscolha, *LbFabricaTitulo, *LbFabricaEscolha, *LbPrecoEscolha,
        *LbEmpresaEscolha;
    QToolButton *BtTransfere, *BtFinalizar, *BtRefazer;
    // The capture panel.
    ui::ZvPainel *PnCaptura;
    QLabel *LbCaptura;

    QString CondicaoBase, CondicaoBusca, Ordem, Operador, CuringaInicio, CuringaFim;
    QString RecnoEscolhido;  // the product the choice panel shows
    bool SoEnter = false, CapturaEscolhe = true;
    int ColunaDestaque = 3;

    // Prepares the listing for the company (empty: the current one) narrowed by the condition,
    // then shows the dialog modally. Flag "N": the capture only shows balances.
    void Mostrar(const QString &empresa, const QString &modulo, const QString &condicao, const QString &flag);
    void Preparar(const QString &empresa, const QString &condicao, const QString &flag);
    // Opens the listing: base condition, the condition, the order and the limit.
    void Listar(const QString &condicao, const QString &limite);
    void MetodoFiltro();
    // A character typed into a search field: the listing by every filled field.
    void Digitar(QLineEdit *campo, const QString &caractere);
    // Enter in a search field when searching on Enter only.
    void BuscarEnter(QLineEdit *campo);
    void LeitorEnter();
    void ReferenciaExit();
    void TitleClick(int coluna);
    void SigaClick();
    void TransfereClick();
    void FinalizarClick();
    void RefazerClick();
    void CapturaClick();
    void CapturaEnter();
    void CapturaSair(bool esc);
    void GradeClick();
    void ContarClick();
    void AjustarColunas();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MostrarEscolha(const QString &empresa);
    QString Coluna(const char *campo) const;
};

// The dialog as the callers use it: the chosen code, empty for none.
QString EscolherProdutoCaixa(const QString &empresa, const QString &modulo, const QString &condicao,
                             const QString &flag);

}  // namespace zv
