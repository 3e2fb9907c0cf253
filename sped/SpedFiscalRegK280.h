#pragma once
// The editor of the stock corrections of earlier periods (register K280): the corrections,
// one per company and reference date (k280), and the items of the selected one (k280detalhe).
// Every change is written at once by a statement; the grids then show what the table holds.
#include "platform/ui/zvform.h"

#include <functional>
#include <memory>

class QLabel;
class QTableView;
class QToolButton;
class QTabWidget;

namespace zv {
namespace sql {
class Dataset;
class DatasetModel;
}  // namespace sql
namespace ui {
class ZvPainel;
}
namespace relatorio {
class Documento;
}

// The product search every new editor starts with (company, extra condition -> code, empty =
// none); the production module installs its search dialog. Without one, a plain code prompt.
extern std::function<QString(const QString &empresa, const QString &condicao)> ListaProdutosK280;

class TFormK280 : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFormK280(QWidget *parent = nullptr);
    ~TFormK280() override;

    ui::ZvPainel *PnGeral;
    QLabel *ImFundo, *imgDetalheItem, *ImgDivisorLateral;
    QToolButton *btnSaida, *Incluir, *Excluir, *Cancelar, *Gravar, *Preview;
    QTableView *DbgK280, *DbgK280Detalhe;
    sql::Dataset *K280, *K280Detalhe;

    // Choices a test can answer: the company dialog (proposed company -> chosen, empty = none)
    // and the product search (company, extra condition -> code, empty = none).
    std::function<QString(const QString &proposta)> EscolherEmpresaK280;
    std::function<QString(const QString &empresa, const QString &condicao)> EscolherProduto;

    // The last prepared report "spedk280-13022019.fr3".
    std::shared_ptr<const relatorio::Documento> DocumentoImpresso;

    // Handlers.
    void FormCreate();
    void FormShow();
    void btnSaidaClick();
    void IncluirClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();
    void PreviewClick();
    void K280Scroll();
    void K280AfterInsert();
    void K280BeforePost();
    void K280DetalheBeforePost();
    // Leaving the list writes its pending change.
    void DbgK280Exit();
    // F3 on the company column of the list; F3 on the code column of the items.
    void TrocarEmpresa();
    void ItensF3();

    void CarregarLista();
    void CarregarItens();
    void PesquisarProduto();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString RecnoLista() const;
    QString EmpresaLista() const;
    QString RecnoProduto(const QString &codigo) const;
    void GravarLista();
    void GravarItem();
    void GravarDados(sql::Dataset *ds);
    // The list the commands act on: the grid the user last entered (the list before any).
    sql::Dataset *Ativo() const;
    void LocalizarItem(const QString &recno, const QString &coluna = QString());

    sql::DatasetModel *m_modeloLista, *m_modeloItens;
    QString m_sqlItens;
    bool m_regraItem = true;  // the item save rule, off during a product search
};

// Creates and shows the editor: docked in the page when one is given (and returned), else
// modal (it frees itself when closed; nothing is returned).
TFormK280 *AbrirFormK280(QWidget *pagina = nullptr);

}  // namespace zv
