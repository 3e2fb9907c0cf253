#pragma once
// The production data module: the datasets of production orders and quotes (heads, items,
// raw materials, process steps, receipts and expenses) and the rules bound to them. One
// instance, made by the production screen at its first opening, serves every later one.
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class QWidget;

namespace zv {

namespace sql {
class Dataset;
}
class TMovimentoProducao;

// An empty date in the production tables: null, or earlier than "1859-04-12 17:00".
bool DataProducaoVazia(const QVariant &valor);

// The item number after the given ones of a document: the greatest by value, plus one, in
// its own form ("07" -> "08", "99" -> "100", "1.5" -> "1.6"); "01" for none.
QString ProximoItem(const QStringList &itens);

// A new document number: orders from the production counter ("OP-"), quotes from the
// production quote counter ("OR-"). Numbers already held by a head are skipped.
QString NumeroNovoProducao(const QString &empresa, bool orcamento);

class TProducaoDb : public QObject {
    Q_OBJECT
public:
    explicit TProducaoDb(QObject *parent = nullptr);
    ~TProducaoDb() override;

    sql::Dataset *Producao, *Produtos, *MatPrima, *Processo, *RecPag, *Despesa, *TipoImp, *Fornec, *ImpTmp,
        *ProdutoImagem, *Estado, *Apoio, *DetalheTmp, *ServicoTmp;

    // The screen whose state the rules read (its view, its tables, its grids); none between openings.
    TMovimentoProducao *Tela = nullptr;

    // Flags kept at creation.
    bool ProjetoVisivel = false;
    bool ModeloProducao = false;
    bool FiltroEmpresas = false;  // the user sees only part of the company group

    // The list's sort field: the user's last choice for the program run.
    QString OrdenacaoProducao = QStringLiteral("Numero");
    // Names of the step grid's ids, read again at each load of the grid.
    void EsquecerNomes() { m_atividades.clear(), m_maquinas.clear(), m_operadores.clear(); }

    // Remembered values of the rules.
    QString ClienteLembrado, ResponsavelLembrado, CodigoMatPrimaLembrado, DescricaoMatPrimaLembrada;
    QVariant PrazoLembrado;

    void ProducaoDbCreate();
    // The record tests of heads and raw materials: the companies the user may see.
    void FiltrarEmpresas();

    // Rules of the heads, items, raw materials and steps.
    void ProducaoAfterInsert();
    void ProducaoBeforeEdit();
    void ProducaoBeforePost();
    void ProducaoAfterPost();
    void AfterScrollProducao();
    void Cancel();
    void ProdutosAfterInsert();
    void ProdutosBeforeEdit();
    void ProdutosBeforePost();
    void ProdutosAfterPost();
    void MatPrimaAfterInsert();
    void MatPrimaBeforeEdit();
    void MateriaPrimaBeforePost();
    void MatPrimaCODIGOSetText(const QString &texto);
    void ProcessoAfterInsert();
    void ProcessoBeforePost();
    void ProcessoCalcFields();

    // Receipts and expenses of the current head.
    void FiltrarRecPag();
    // The table the receipts (expenses) shown were read from: "recpag", or "hstconta" when paid.
    QString TabelaRecPag = QStringLiteral("recpag"), TabelaDespesa = QStringLiteral("recpag");

    // Field rules of the heads.
    void ProducaoEMPRESAValidate(const QString &anterior);
    void ProducaoDATAValidate();
    void ProducaoNFValidate();
    void ProducaoVENDEDORValidate();
    void ProducaoOCORRENCIAValidate();
    void ProducaoRESPONSAVELValidate();
    void ProducaoBeforeDelete();
    // Concludes the open raw materials, steps and items of a document at the given time; each
    // open item that is no service adds its quantity to its product's balance, once. False
    // (with the reason shown) when a write failed; nothing is then left half done on InnoDB.
    bool ConcluirPendentes(const QString &empresa, const QString &numero, const QDateTime &conclusao);
    // Removes a document's raw materials, items, steps and unreconciled receipts and
    // payables, giving back the stock an order took; false when a write failed.
    bool ExcluirDocumento(const QString &empresa, const QString &numero);

    // Field rules and events of the items.
    void ProdutosCodigoSetText(const QString &texto);
    void ProdutoscodigofornecedorSetText(const QString &texto);
    void ProdutosDESCRICAOSetText(const QString &texto);
    void ProdutosTravaValor(const QString &oque);  // quantity and price of sold or concluded orders
    void RecusarQuantidadeNegativa(const QString &texto, QWidget *grade);
    void ProdutosACRESCIMOValidate();
    void ProdutosVENDEDORValidate();
    void CalcularDimensoes();
    void ProdutosBeforeDelete();
    void ProdutosAfterDelete();
    // The document's total from its items: sum of total plus IPI, plus surcharge, less discount.
    double RecalcularTotalProducao(const QString &empresa, const QString &numero);
    // The current head's total written from its items and shown again, its items left as they are.
    void TotalDaCabeca();
    // The table of the view on screen for a live one ("producao", "produtos", "matprima",
    // "processo"): its archived twin while the history is shown.
    QString Tabela(const char *viva) const;
    // " and ..." keeping the raw materials the company filter shows (by stock company, a blank one
    // being the document's own); empty when the user sees the whole group.
    QString CondicaoEmpresasMatPrima() const;

    // Field rules and events of the raw materials.
    void MatPrimaQTDESetText(const QString &texto);
    void MatPrimaQTDEUNITARIASetText(const QString &texto);
    void MatPrimaPRECOVENDASetText(const QString &texto);
    void MatPrimaDimensaoSetText(const char *campo, const char *outra, const QString &texto);
    void MatPrimaCalcularPeso();
    void MatPrimaAfterPost();
    void MatPrimaBeforeDelete();
    bool ModeloPeso() const;  // area and weight model of the raw materials
    // Item and raw-material columns (and their typing rules) by the dimension and weight options.
    void ColunasPorOpcoes();
    bool PesoMatPrima = false;  // option "producaomatprimapeso", read with the columns

    void ProcessoBeforeEdit();
    void ProcessoINICIOSetText(const QString &texto);

    // Events detached by the screen's closing and attached again at each opening.
    void LigarEventosCancelamento(bool ligar);

private:
    void DeclararCampos(sql::Dataset *ds, const QString &tabela, const QString &historico);
    void ApresentarCampos();
    QHash<int, QString> m_atividades, m_maquinas, m_operadores;
    void LigarRegras();
    bool m_concluindo = false;  // the head being posted gets its conclusion now
    bool m_itemNovoConcluido = false;  // the item being inserted is concluded already
    bool m_preenchendo = false;  // a new head takes its defaults: the field rules are the user's
};

extern TProducaoDb *ProducaoDb;
// The module, made when none exists; it lives until the program ends.
TProducaoDb *CriarProducaoDb();

}  // namespace zv
