/*
 * Holds the datasets behind the production order and quote screen, and the rules that run when
 * their rows are inserted, edited, saved or scrolled. CriarProducaoDb builds the shared object,
 * and ProducaoDbCreate then declares the fields, sets how they look and attaches the handlers, in
 * that order. Moving to another head rebuilds the item, raw material and step grids through Tela
 * and reloads the receivables and expenses. Before-post handlers refuse bad rows and leave flags
 * or remembered values that the after-post handlers use to update related tables and the stock.
 * Tela may be null, so the code tests it before use.
 */
#include "production/PdArq.h"

#include "core/direitos.h"
#include "core/listas.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/numeracao.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/tela.h"
#include "production/PdInterno.h"
#include "production/PdMov.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <cmath>

namespace zv {

using namespace producao;

// CriarProducaoDb fills this pointer and the destructor empties it, so it is null whenever the
// shared object does not exist.
TProducaoDb *ProducaoDb = nullptr;

namespace {

// A date earlier than this one counts as not filled in; DataProducaoVazia is where the comparison
// is made.
const QDateTime &Sentinela() {
    static const QDateTime s(QDate(1859, 4, 12), QTime(17, 0));
    return s;
}

// Labels and presentation of the columns the grids show, in their order; the other columns
// stay in the datasets, hidden.
struct Coluna {
    // A campo the dataset does not have is skipped by Apresentar, so an entry may name a column
    // that only some databases hold.
    const char *campo, *rotulo;
    int largura;
};
// Being listed here does not settle visibility. ApresentarCampos hides Placa, OperadorAtualizado
// and DataHoraAtualizado again, and ProducaoDbCreate lets an option decide Projeto and a user
// right decide Comissao.
const Coluna kProducao[] = {
    {"Empresa", "Empresa [F3]", 10}, {"Numero", "Documento", 16}, {"Data", "Emissão", 10},
    {"Cliente", "Nome do Cliente [ F3 ]", 30}, {"Vendedor", "Funcionário [ F3 ]", 18}, {"Comissao", "% Com", 6},
    {"Titulo", "Título", 20}, {"Projeto", "Projeto", 16}, {"Destino", "Destino [F3]", 14},
    {"Ocorrencia", "Situação [F3]", 16}, {"Responsavel", "Responsável [F3]", 14}, {"PrazoEntrega", "Prazo", 10},
    {"Conclusao", "Conclusão", 11}, {"Total", "R$ Total", 12}, {"OrcamentoOrigem", "Orçamento", 14},
    {"VendaGerada", "Venda", 14}, {"NF", "NF", 10}, {"RPS", "RPS", 8}, {"Natureza", "Natureza [ F3 ]", 8},
    {"Placa", "Objeto", 14}, {"Operador", "Usuário", 12}, {"OperadorAtualizado", "Operador Alterou", 12},
    {"DataHoraAtualizado", "Alterou", 16},
};
// The calculocusto entry is a calculated field, not a stored column, so it has to be added to the
// dataset before this list is applied.
const Coluna kProdutos[] = {
    {"Item", "Ítem", 4}, {"Codigo", "Código [ F3 ]", 10}, {"CodigoFornecedor", "Cód Fábrica", 12},
    {"Descricao", "Descrição [ F3 ]", 32}, {"Unidade", "Und", 4}, {"QtdeUn", "Qtde Uni", 8},
    {"Altura", "Altura", 8}, {"Largura", "Largura", 8}, {"Comprimento", "Comprimento", 8}, {"Qtde", "Qtde", 8},
    {"PrecoCusto", "Custo", 10}, {"calculocusto", "R$ Custo Prod", 10}, {"Acrescimo", "Acres Custo %", 8},
    {"PrecoVenda", "R$ Venda", 10}, {"Desconto", "Desc %", 6}, {"Total", "Total", 11},
    {"DataEntrega", "Entregar", 11}, {"DataConclusao", "Concluído", 11}, {"Vendedor", "Vendedor [F3]", 14},
    {"Destino", "Destino [F3]", 12}, {"Icms", "% Icms", 6}, {"Iss", "% Iss", 6}, {"Ipi", "% IPI", 6},
    {"SitTrib", "Trib cst", 5},
};
// PrecoVenda carries a cost label because MatPrimaCODIGOSetText fills it from the product's
// precocusto. Altura is labelled as a length, so go by the field name when following a value from
// the grid into the code.
const Coluna kMatPrima[] = {
    {"Sequencia", "Ítem", 4}, {"empresabaixa", "Emp Produção [F3] ", 10}, {"Codigo", "Código [F3]", 10},
    {"Descricao", "Descrição da Matéria Prima [ F3 ]", 30}, {"Unidade", "Und", 4}, {"Altura", "Comprimento", 8},
    {"Largura", "Largura", 8}, {"MetroQuadrado", "M x M", 8}, {"PrecoVenda", "F.C.(custo)", 10},
    {"PrecoUnitario", "R$ Uni", 10}, {"QtdeUnitaria", "Qtde Un", 8}, {"Qtde", "Qtde", 8},
    {"PerdaPercentual", "% Perda", 6}, {"Total", "Total", 11}, {"dataconclusao", "Concluído", 11},
    {"vendedor", "Funcionário [F3]", 14}, {"operador", "Operador", 12}, {"datahoraalteracao", "Alterado", 16},
};
// Atividade, maquina and operador are calculated names. The step itself stores id_prodativ,
// id_maquina and id_operador.
const Coluna kProcesso[] = {
    {"Atividade", "Atividade [ F3 ]", 20}, {"maquina", "Máquina [ F3 ]", 16}, {"operador", "Operador [ F3 ]", 16},
    {"Previsao", "Previsão", 11}, {"Inicio", "Começo", 11}, {"Fim", "Fim", 11}, {"Qtde", "Qtde", 8},
    {"Custo", "Custo", 10},
};

// Hiding the whole field list first means a column absent from the table stays hidden. The
// position advances only for fields that were found, so no gap is left: if Numero were missing,
// Empresa would get 0 and Data 1.
template <size_t N> void Apresentar(sql::Dataset *ds, const Coluna (&colunas)[N]) {
    for (sql::Field *f : ds->FieldList()) f->SetVisible(false);
    int indice = 0;
    for (const Coluna &c : colunas) {
        sql::Field *f = ds->FindField(QString::fromUtf8(c.campo));
        if (!f) continue;
        f->SetDisplayLabel(QString::fromUtf8(c.rotulo));
        f->SetDisplayWidth(c.largura);
        f->SetVisible(true);
        f->SetIndex(indice++);
    }
}

// Like the two helpers after it, this one does nothing for a field the dataset lacks. That can
// happen because DeclararCampos leaves out columns that the history table does not have.
void Formato(sql::Dataset *ds, const char *campo, const char *formato) {
    if (sql::Field *f = ds->FindField(QLatin1String(campo))) f->SetDisplayFormat(QLatin1String(formato));
}
void SomenteLeitura(sql::Dataset *ds, const char *campo) {
    if (sql::Field *f = ds->FindField(QLatin1String(campo))) f->SetReadOnly(true);
}
void Visivel(sql::Dataset *ds, const char *campo, bool visivel) {
    if (sql::Field *f = ds->FindField(QLatin1String(campo))) f->SetVisible(visivel);
}


// Maps the first selected column, an id, to the second, a name. A failed query gives an empty map,
// and a repeated id keeps the last name read.
QHash<int, QString> Nomes(const QString &sql) {
    QHash<int, QString> nomes;
    QSqlQuery q;
    if (AbreSql(q, Rede(), sql))
        while (q.next()) nomes.insert(q.value(0).toInt(), q.value(1).toString());
    return nomes;
}

}  // namespace

// Null, invalid and unreadable values are empty, and so is a date before the sentinel: 12 April
// 1859 at 16:59 is empty, while 17:00 the same day is filled. Conclusion checks use this test
// instead of a plain null check, so such early dates do not pass for a conclusion.
bool DataProducaoVazia(const QVariant &valor) {
    if (valor.isNull() || !valor.isValid()) return true;
    const QDateTime d = valor.toDateTime();
    return !d.isValid() || d < Sentinela();
}

// Finds the highest numeric item and counts on from it in the same style. Texts that are not
// numbers are ignored, and a list without a positive number gives "01". From "01", "02" and "x"
// the highest is "02", so the next is "03".
QString ProximoItem(const QStringList &itens) {
    QString maior;
    double valorMaior = 0;
    for (const QString &item : itens) {
        QString t = item.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        // The comparison is strict, so of two items with the same value, such as "2" and "02", the
        // first one read decides the style.
        if (ok && v > valorMaior) {
            valorMaior = v;
            maior = item.trimmed();
        }
    }
    if (maior.isEmpty()) return QStringLiteral("01");
    const int largura = std::max<int>(2, int(maior.size()));
    const double inteiro = std::floor(valorMaior);
    // Zero padding goes on only if the highest item was itself written that way. A plain "5"
    // differs from its two-digit padded form, falls through, and gives "6".
    if (inteiro == valorMaior && maior == FormatarZeros(largura, qint64(inteiro)))
        return FormatarZeros(largura, qint64(inteiro) + 1);
    // An item with a decimal part advances by a tenth: "2,5" gives "2.6", written with a point.
    // Twelve significant digits hide binary rounding, so 1.1 plus 0.1 comes out as "1.2".
    const bool decimal = maior.contains(QLatin1Char('.')) || maior.contains(QLatin1Char(','));
    const double novo = valorMaior + (decimal ? 0.1 : 1.0);
    return QString::number(novo, 'g', 12);
}

QString NumeroNovoProducao(const QString &empresa, bool orcamento) {
    const QString tipo = orcamento ? QStringLiteral("OR") : QStringLiteral("OP");
    // The quote counter's own check looks at another table: the heads are checked here too.
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        // A number already used by the company, in the live heads or in the history, is dropped
        // and the next pass asks the counter again. An empty number from the counter ends the
        // search at once, and twenty taken numbers give an empty result too. ProducaoBeforePost
        // turns either into a refusal.
        const QString numero = GerarNumeroDocumento(empresa, tipo, QStringLiteral("Producao"), QString());
        if (numero.isEmpty()) return numero;
        const QString condicao = " where empresa=" + Q(empresa) + " and numero=" + Q(numero) + " limit 0,1";
        if (PrimeiroValor("select 1 from producao" + condicao).isEmpty() &&
            PrimeiroValor("select 1 from prodhst" + condicao).isEmpty())
            return numero;
    }
    return QString();
}

TProducaoDb *CriarProducaoDb() {
    if (!ProducaoDb) {
        // The pointer is set before ProducaoDbCreate runs, so code reached during the set-up finds
        // this object and does not build a second one. The object gets no parent here, so no other
        // QObject deletes it.
        ProducaoDb = new TProducaoDb;
        ProducaoDb->ProducaoDbCreate();
    }
    return ProducaoDb;
}

TProducaoDb::TProducaoDb(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("ProducaoDb"));
    // The datasets are children of this object and are destroyed with it.
    auto novo = [this](const char *nome) {
        auto *ds = new sql::Dataset(this);
        ds->setObjectName(QLatin1String(nome));
        return ds;
    };
    Producao = novo("Producao");
    Produtos = novo("Produtos");
    MatPrima = novo("MatPrima");
    Processo = novo("Processo");
    RecPag = novo("RecPag");
    Despesa = novo("Despesa");
    TipoImp = novo("TipoImp");
    Fornec = novo("Fornec");
    ImpTmp = novo("ImpTmp");
    ProdutoImagem = novo("ProdutoImagem");
    Estado = novo("Estado");
    Apoio = novo("Apoio");
    DetalheTmp = novo("DetalheTmp");
    ServicoTmp = novo("ServicoTmp");
    // These are starting statements; none is opened here. Despesa reads the same table as RecPag,
    // and FiltrarRecPag later separates the two by Tipo. Apoio gets no statement.
    const struct {
        sql::Dataset *ds;
        const char *sql;
    } iniciais[] = {
        {Producao, "select * from producao"},  {Produtos, "select * from Produtos"},
        {MatPrima, "select * from matprima"},  {Processo, "select * from processo"},
        {RecPag, "select * from RecPag"},      {Despesa, "select * from RecPag"},
        {TipoImp, "select * from TipoImp"},    {Fornec, "select * from Fornec"},
        {ImpTmp, "select * from VendaDet"},    {ProdutoImagem, "select * from Produtos"},
        {Estado, "select * from estado"},      {DetalheTmp, "select * from detalhe"},
        {ServicoTmp, "select * from servico"},
    };
    for (const auto &i : iniciais) i.ds->SetSql(QLatin1String(i.sql));
    // The four edited datasets are tied to the network connection up front; without one they stay
    // unconnected.
    for (sql::Dataset *ds : {Producao, Produtos, MatPrima, Processo}) {
        if (Rede()) ds->SetConnection(Rede()->BancoSql());
    }
    // Writes go to the table the view shows, by record number.
    for (sql::Dataset *ds : {RecPag, Despesa}) ds->SetReadOnly(true);
}

TProducaoDb::~TProducaoDb() {
    // The test keeps the destruction of some other instance from clearing the pointer to the
    // shared one.
    if (ProducaoDb == this) ProducaoDb = nullptr;
}

void TProducaoDb::DeclararCampos(sql::Dataset *ds, const QString &tabela, const QString &historico) {
    // The live table's columns that its history twin also has, so one set of fields serves both.
    auto colunas = [](const QString &t) {
        // Asking for zero rows still returns the column list, and a table that cannot be read
        // gives an empty record.
        QSqlRecord r;
        QSqlQuery q;
        if (AbreSql(q, Rede(), "select * from " + t + " limit 0,0")) r = q.record();
        return r;
    };
    const QSqlRecord viva = colunas(tabela), arquivo = colunas(historico);
    sql::Dataset sonda;
    // Without a connection or a readable live table no field is declared. The helpers that look
    // fields up by name then find nothing and do nothing.
    if (!Rede() || viva.isEmpty()) return;
    sonda.SetConnection(Rede()->BancoSql());
    sonda.SetSql("select * from " + tabela + " limit 0,0");
    if (!sonda.Open()) return;
    // These long text columns become memos whatever type the probe reports for them.
    static const QStringList textos{"observacao", "detalhada", "historico"};
    for (sql::Field *f : sonda.FieldList()) {
        // A history table that could not be read gives no column list to compare with, so the live
        // columns are then taken as they are.
        if (!arquivo.isEmpty() && arquivo.indexOf(f->FieldName()) < 0) continue;
        const bool texto = textos.contains(f->FieldName().toLower());
        ds->AddField(f->FieldName(), texto ? sql::FieldType::Memo : f->DataType(), f->Size());
    }
}

void TProducaoDb::ProducaoDbCreate() {
    // The order counts. Calculated fields must exist before ApresentarCampos looks them up, and
    // the option-driven hiding must follow it, because it makes listed columns visible. Calling
    // ApresentarCampos again later would show Projeto, Comissao, the item's Destino and the
    // dimensions until these settings are repeated.
    DeclararCampos(Producao, QStringLiteral("producao"), QStringLiteral("prodhst"));
    DeclararCampos(Produtos, QStringLiteral("produtos"), QStringLiteral("prodthst"));
    Produtos->AddCalcField(QStringLiteral("calculocusto"), sql::FieldType::Float);
    DeclararCampos(MatPrima, QStringLiteral("matprima"), QStringLiteral("matphst"));
    DeclararCampos(Processo, QStringLiteral("processo"), QStringLiteral("prochst"));
    for (const char *nome : {"Atividade", "maquina", "operador"})
        Processo->AddCalcField(QLatin1String(nome), sql::FieldType::String, 30);
    ApresentarCampos();

    // 1. Projects.
    ProjetoVisivel = VerificarConfigRede(QStringLiteral("producaoprojeto"));
    Visivel(Producao, "Projeto", ProjetoVisivel);
    // 3. Raw-material dimensions.
    ModeloProducao = VerificarConfigRede(QStringLiteral("modeloproducao"));
    for (const char *c : {"Altura", "Largura", "MetroQuadrado"}) Visivel(MatPrima, c, ModeloProducao);
    // 4. Companies: heads by their company, raw materials by their stock company.
    const QStringList visiveis = Variaveis ? Variaveis->EmpresaVisivel : QStringList();
    const QStringList grupo = Variaveis ? Variaveis->EmpresaGrupo : QStringList();
    // The two lists are compared by size. A user who sees 3 of 5 companies gets the filter, and
    // one who sees 5 of 5 does not. With no Variaveis both lists are empty and the filter stays
    // off.
    FiltroEmpresas = visiveis.size() != grupo.size();
    FiltrarEmpresas();
    // 5. Commission by right; 6. item destination by option.
    Visivel(Producao, "Comissao", VerificarDireito(QStringLiteral("ProducaoVerComissao"), false));
    Visivel(Produtos, "Destino", VerificarConfigRede(QStringLiteral("producaodestinoproduto")));

    // The head's defaults, as the rows' below, are not the user's typing: Esc or a second Down
    // on a head nobody typed into drops it without asking, and never stores an empty order.
    Producao->OnNewRecord = [this](sql::Dataset &) { ProducaoAfterInsert(); };
    Producao->BeforeEdit = [this](sql::Dataset &) { ProducaoBeforeEdit(); };
    Producao->BeforePost = [this](sql::Dataset &) { ProducaoBeforePost(); };
    Producao->AfterPost = [this](sql::Dataset &) { ProducaoAfterPost(); };
    Producao->AfterScroll = [this](sql::Dataset &) { AfterScrollProducao(); };
    // A new row's defaults are not the user's typing: a row nobody typed into stays unchanged,
    // so leaving it drops it instead of saving it empty or refusing it.
    Produtos->OnNewRecord = [this](sql::Dataset &) { ProdutosAfterInsert(); };
    Produtos->BeforeEdit = [this](sql::Dataset &) { ProdutosBeforeEdit(); };
    Produtos->BeforePost = [this](sql::Dataset &) { ProdutosBeforePost(); };
    Produtos->AfterPost = [this](sql::Dataset &) { ProdutosAfterPost(); };
    // PrecoCusto covers the item's whole quantity, so the unit cost is a division: 50 for 4 units
    // shows 12.5. A quantity of zero or less shows 0, which avoids dividing by zero.
    Produtos->OnCalcFields = [](sql::Dataset &ds) {
        const double qtde = ds.FieldByName(QStringLiteral("Qtde"))->AsFloat();
        ds.FieldByName(QStringLiteral("calculocusto"))
            ->SetValue(qtde > 0 ? ds.FieldByName(QStringLiteral("PrecoCusto"))->AsFloat() / qtde : 0.0);
    };
    // The footer follows the selected item, except while an item is being edited, so typing is not
    // disturbed by a reload.
    Produtos->AfterScroll = [this](sql::Dataset &) {
        if (Tela && !Editando(Produtos)) Tela->PgRodapeChange();
    };
    MatPrima->OnNewRecord = [this](sql::Dataset &) { MatPrimaAfterInsert(); };
    MatPrima->BeforeEdit = [this](sql::Dataset &) { MatPrimaBeforeEdit(); };
    // Keeps the code and description as they stood when editing began. MateriaPrimaBeforePost
    // compares the row with them to refuse a changed code or description.
    MatPrima->AfterEdit = [this](sql::Dataset &) {
        CodigoMatPrimaLembrado = Texto(MatPrima, "Codigo");
        DescricaoMatPrimaLembrada = Texto(MatPrima, "Descricao");
    };
    MatPrima->BeforePost = [this](sql::Dataset &) { MateriaPrimaBeforePost(); };
    // A typed code goes through the lookup, which writes the code and the columns that depend on
    // it.
    if (sql::Field *f = MatPrima->FindField(QStringLiteral("Codigo")))
        f->OnSetText = [this](sql::Field &, const QString &texto) { MatPrimaCODIGOSetText(texto); };
    Processo->OnNewRecord = [this](sql::Dataset &) { ProcessoAfterInsert(); };
    Processo->BeforePost = [this](sql::Dataset &) { ProcessoBeforePost(); };
    Processo->OnCalcFields = [this](sql::Dataset &) { ProcessoCalcFields(); };
    LigarRegras();
    LigarEventosCancelamento(true);
}

void TProducaoDb::FiltrarEmpresas() {
    // Both handlers are removed first, so a call made with FiltroEmpresas off leaves no filter
    // from an earlier call.
    Producao->OnFilterRecord = nullptr;
    MatPrima->OnFilterRecord = nullptr;
    if (FiltroEmpresas) {
        // Read while the dataset opens, too: the row being tested, not the "active" one.
        auto valor = [](const sql::Dataset &ds, const char *campo) {
            const sql::Field *f = ds.FindField(QLatin1String(campo));
            return f ? f->AsString().trimmed() : QString();
        };
        // The helper is captured by copy because the handler outlives this method. The visible
        // companies are read at the time of each test, and without Variaveis no row passes.
        Producao->OnFilterRecord = [valor](sql::Dataset &ds) {
            return Variaveis && Variaveis->EmpresaVisivel.contains(valor(ds, "Empresa"));
        };
        // A blank stock company is the document's own.
        MatPrima->OnFilterRecord = [valor](sql::Dataset &ds) {
            QString empresa = valor(ds, "EmpresaBaixa");
            if (empresa.isEmpty()) empresa = valor(ds, "Empresa");
            return Variaveis && Variaveis->EmpresaVisivel.contains(empresa);
        };
    }
    Producao->SetFiltered(FiltroEmpresas);
    MatPrima->SetFiltered(FiltroEmpresas);
}

// The SQL counterpart of the raw material row filter, for queries that bypass the dataset. The
// text begins with " and ", so it must follow an existing where clause, and it is empty when no
// filter applies.
QString TProducaoDb::CondicaoEmpresasMatPrima() const {
    if (!FiltroEmpresas) return QString();
    QStringList empresas;
    for (const QString &e : Variaveis ? Variaveis->EmpresaVisivel : QStringList()) empresas << Q(e.trimmed());
    // With no visible company, an empty "in ()" would be invalid SQL; this condition matches no
    // row instead.
    if (empresas.isEmpty()) return QStringLiteral(" and 1=0");
    return " and (case when trim(coalesce(empresabaixa,''))='' then trim(empresa) else trim(empresabaixa) end) in (" +
           empresas.join(QLatin1Char(',')) + ")";
}

void TProducaoDb::LigarEventosCancelamento(bool ligar) {
    // While the handlers are off, cancelling a row does not clear the remembered customer and
    // deadline.
    if (!ligar) {
        Produtos->AfterCancel = nullptr;
        MatPrima->AfterCancel = nullptr;
        Producao->AfterCancel = nullptr;
        return;
    }
    Producao->AfterCancel = [this](sql::Dataset &) { Cancel(); };
    MatPrima->AfterCancel = [this](sql::Dataset &) { Cancel(); };
    Produtos->AfterCancel = [](sql::Dataset &) {};
}

void TProducaoDb::ApresentarCampos() {
    // Apresentar must come first, because it shows what it lists and the calls further down hide
    // some of it again.
    Apresentar(Producao, kProducao);
    Apresentar(Produtos, kProdutos);
    Apresentar(MatPrima, kMatPrima);
    Apresentar(Processo, kProcesso);
    for (const char *c : {"Total", "AcrescimoTotal", "DescontoTotal"}) Formato(Producao, c, "#,##0.00");
    Formato(Producao, "Comissao", "0.00");
    Formato(Producao, "Data", "dd/mm/yyyy");
    Formato(Producao, "PrazoEntrega", "dd/mm/yyyy");
    Formato(Producao, "Conclusao", "dd/mm hh:mm");
    // These columns are closed to typing. Numero, for one, is filled by ProducaoBeforePost on the
    // first save.
    for (const char *c : {"Numero", "Total", "OrcamentoOrigem", "VendaGerada", "Operador"}) SomenteLeitura(Producao, c);
    // Shown only where the screen's options ask.
    for (const char *c : {"Placa", "OperadorAtualizado", "DataHoraAtualizado"}) Visivel(Producao, c, false);
    for (const char *c : {"PrecoCusto", "Total"}) {
        Formato(Produtos, c, "#,##0.00");
        SomenteLeitura(Produtos, c);
    }
    SomenteLeitura(Produtos, "calculocusto");
    Formato(Produtos, "calculocusto", "#,##0.0000");
    Formato(Produtos, "DataEntrega", "dd/mm hh:mm");
    Formato(Produtos, "DataConclusao", "dd/mm hh:mm");
    for (const char *c : {"QtdeUn", "Altura", "Largura", "Comprimento"}) Visivel(Produtos, c, false);
    for (const char *c : {"Altura", "Largura"}) Formato(MatPrima, c, "#,##0.000");
    // Descricao comes from the product lookup and Total from the save, so neither is typed.
    for (const char *c : {"MetroQuadrado", "PrecoUnitario", "Total", "Descricao"}) SomenteLeitura(MatPrima, c);
    // ProcessoBeforePost works out the step's cost from its activity.
    SomenteLeitura(Processo, "Custo");
    // A step's activity, machine and operator are typed by name as their tables list them: the
    // name (or the first one the typed start begins) gives the step its id; another is refused.
    static const struct {
        const char *campo, *tabela, *id;
    } nomes[] = {{"Atividade", "prodativ", "id_prodativ"}, {"maquina", "maquina", "id_maquina"},
                 {"operador", "operador", "id_operador"}};
    for (const auto &n : nomes) {
        sql::Field *f = Processo->FindField(QLatin1String(n.campo));
        if (!f) continue;
        const QString tabela = QLatin1String(n.tabela), coluna = QString::fromLatin1(n.campo).toLower();
        f->SetTipo(sql::TipoEntrada::Consulta([tabela, coluna] { return ValoresTabela(Rede(), tabela, coluna); },
                                              tabela, coluna));
        // The table, column and id names are captured by value because the handler outlives the
        // loop. The id is a view of a string literal, which lasts as long as the program.
        f->OnSetText = [this, tabela, coluna, id = QLatin1String(n.id)](sql::Field &, const QString &nome) {
            const QString valor = nome.isEmpty() ? QString()
                                                 : PrimeiroValor("select " + id + " from " + tabela + " where " + coluna +
                                                                 "=" + Q(nome) + " limit 0,1");
            // An empty or unknown name stores a null id, and the calculated name then shows blank.
            // For the activity, ProcessoBeforePost refuses the step on that ground.
            Processo->FieldByName(id)->SetValue(valor.isEmpty() ? QVariant() : QVariant(valor.toInt()));
        };
    }
    Formato(Processo, "Previsao", "dd/mm hh:mm");
    Formato(Processo, "Inicio", "dd/mm hh:mm");
    Formato(Processo, "Fim", "dd/mm hh:mm");
}

// ---- Heads ----

void TProducaoDb::ProducaoAfterInsert() {
    // A new head has no previous person in charge to compare with. The scroll handler is then
    // called by hand so that the detail grids stop showing the previous document.
    ResponsavelLembrado.clear();
    AfterScrollProducao();
    // The flag is up while the defaults are written. The small guard object lowers it on every way
    // out, including an exception.
    m_preenchendo = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_preenchendo};
    // No number is given here: it is drawn at the first save, so an abandoned head uses none up.
    Valor(Producao, "Empresa", EmpresaAtual);
    Valor(Producao, "Data", Hoje());
    Valor(Producao, "Emissao", Agora());
    Valor(Producao, "Operador", ApelidoUsuario);
    Valor(Producao, "Maquina", CodigoMaquina);
    const bool orcamento = Tela && Tela->MostraOrcamento();
    if (Tela) Valor(Producao, "Ocorrencia", Tela->TipoServicoPadraoProducao);
    // Type 3 marks a quote and Z an order. ProducaoBeforePost reads this value again to choose the
    // counter. Without a screen the head becomes an order.
    Valor(Producao, "Tipo", orcamento ? QStringLiteral("3") : QStringLiteral("Z"));
    if (Tela)
        Valor(Producao, "Observacao", orcamento ? Tela->ObservacaoOrcamentoProducao : Tela->ObservacaoProducao);
}

void TProducaoDb::ProducaoBeforeEdit() {
    // A cancelled order is refused before rights are looked at, so no right opens it.
    if (Texto(Producao, "Tipo") == QLatin1String("Y"))
        Recusar(QStringLiteral(" não é possível alterar uma Ordem de Produção Cancelada."));
    const bool producao = Tela && Tela->MostraProducao();
    const bool orcamento = Tela && Tela->MostraOrcamento();
    // The date limit applies to orders, not quotes: a head dated before today needs
    // DireitoAlterarAnterior as well as the ordinary right to change.
    if (producao && !(Tela && Tela->DireitoAlterarAnterior) &&
        Producao->FieldByName(QStringLiteral("Data"))->AsDate() < Hoje())
        Recusar(QStringLiteral(" você não tem Direito a Alterar dados em OP com data Anterior."));
    if ((producao && !Tela->DireitoAlterar) || (orcamento && !Tela->DireitoOrAlterar))
        Recusar(QStringLiteral(" você não tem direito a Alterar este Arquivo"));
    ResponsavelLembrado = Texto(Producao, "Responsavel");
}

void TProducaoDb::ProducaoBeforePost() {
    // The customer the row holds on the server: only a real change of it moves the receivables,
    // whatever a cancel or an earlier row left remembered.
    const sql::Field *cliente = Producao->FieldByName(QStringLiteral("Cliente"));
    // If the stored customer is "Ana" and "Bia" was typed, "Ana" is remembered and
    // ProducaoAfterPost sees a change. On an insert the new name itself is remembered, so a new
    // head moves no accounts.
    ClienteLembrado = (Producao->State() == sql::DatasetState::Insert ? cliente->AsString() : cliente->OldValue().toString())
                          .trimmed();
    // Must be worked out before the save, while the old value is still there to compare. The flag
    // goes up when the conclusion passes from empty to filled; changing one filled time to another
    // does not raise it.
    const sql::Field *conclusao = Producao->FieldByName(QStringLiteral("Conclusao"));
    m_concluindo = !DataProducaoVazia(conclusao->Value()) &&
                   (Producao->State() == sql::DatasetState::Insert || DataProducaoVazia(conclusao->OldValue()));
    if (Producao->State() != sql::DatasetState::Insert || !Texto(Producao, "Numero").isEmpty()) return;
    // A new head takes its number when it is first saved.
    const bool orcamento = Texto(Producao, "Tipo") == QLatin1String("3");
    // Type 3 draws from the quote counter and other types from the order counter. A refusal here
    // stops the save, so no head is stored without a number.
    const QString numero = NumeroNovoProducao(Texto(Producao, "Empresa"), orcamento);
    if (numero.isEmpty())
        Recusar(QStringLiteral(" não foi possível numerar o documento, verifique o contador !!!"), Cor::Vermelho,
                QStringLiteral("ERRO"));
    Valor(Producao, "Numero", numero);
}

void TProducaoDb::ProducaoAfterPost() {
    ui::CursorEspera();
    const QString recno = Texto(Producao, "Recno");
    // A posted head stays in the filtered list: its record joins the criteria as one more choice.
    if (Tela && !Tela->CriteriosFiltro.isEmpty()) {
        const QString registro = Tela->TabelaProducao + ".recno=" + Q(recno);
        // Saving the same head again must not lengthen the criteria, so a record already named in
        // them is not added twice.
        if (!Tela->CriteriosFiltro.contains(registro)) {
            // With criteria "x" and record 7 this gives "(x) or" the record test. The outer
            // parentheses added when there is a base condition keep that "or" from letting rows
            // past CondicaoBase.
            Tela->CriteriosFiltro = "(" + Tela->CriteriosFiltro + ") or " + registro;
            Tela->CondicaoLista =
                Tela->CondicaoBase.isEmpty() ? Tela->CriteriosFiltro : Tela->CondicaoBase + " and (" + Tela->CriteriosFiltro + ")";
        }
    }
    const QString empresa = Texto(Producao, "Empresa"), numero = Texto(Producao, "Numero");
    const QVariant prazo = Producao->FieldByName(QStringLiteral("PrazoEntrega"))->Value();
    // A changed, valid deadline is written to the document's items as their delivery date,
    // replacing dates typed on single items. Clearing the deadline leaves the items alone.
    if (prazo.toDate() != PrazoLembrado.toDate() && prazo.toDate().isValid()) {
        ExecutaSql("update " + Tabela("produtos") + " set dataentrega=" + Q(prazo.toDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                                          QStringLiteral(" 00:00:01")) +
                       " where Numero=" + Q(numero) + " and Empresa=" + Q(empresa),
                   Rede());
        if (Produtos->Active()) Produtos->Refresh();
    }
    const QString cliente = Texto(Producao, "Cliente");
    // The remembered name was set in ProducaoBeforePost from the stored row. Failing to update the
    // accounts gives a warning and no rollback, since the head is already saved.
    if (cliente != ClienteLembrado) {
        // The open accounts of that number are a live document's: an archived one's are paid history.
        const bool arquivo = Tela && Tela->Historico();
        if (!arquivo && !ExecutaSql("update recpag set cliente=" + Q(cliente) + " where " + CondicaoDocumentoRecPag(empresa, numero) +
                            " and Tipo in ('2','4')",
                        Rede()))
            Avisar(" não foi possível levar o cliente às contas de [" + numero + "], verifique !!!", Cor::Vermelho,
                   QStringLiteral("ERRO"));
        ClienteLembrado = cliente;
    }
    if (m_concluindo) {
        // The flag is lowered before the question, so a later save does not ask again for the same
        // conclusion.
        m_concluindo = false;
        if (Perguntar(QStringLiteral(", deseja que eu conclua todos os processos e produtos pendentes ?"))) {
            ConcluirPendentes(empresa, numero, Producao->FieldByName(QStringLiteral("Conclusao"))->AsDateTime());
            // The pending rows may have changed on the server, so the detail grids are rebuilt.
            AfterScrollProducao();
        }
    }
    PrazoLembrado = QVariant();
    FiltrarRecPag();
    ui::CursorNormal();
}

void TProducaoDb::AfterScrollProducao() {
    // A head still being inserted has no stored values to remember, so the remembered ones are
    // taken from existing rows only.
    if (Producao->State() != sql::DatasetState::Insert && Producao->Active()) {
        ClienteLembrado = Texto(Producao, "Cliente");
        PrazoLembrado = Producao->FieldByName(QStringLiteral("PrazoEntrega"))->Value();
    }
    if (Tela) {
        Tela->MontaProdutos(Tela->OrdenacaoProdutos);
        Tela->MontaMateriaPrima(Tela->OrdenacaoMatPrima);
        Tela->MontaProcesso(Tela->OrdenacaoProcesso);
    }
    FiltrarRecPag();
}

void TProducaoDb::Cancel() {
    // What was remembered belonged to the abandoned edit. ProducaoBeforePost takes the customer
    // afresh from the row before it is compared.
    ClienteLembrado.clear();
    PrazoLembrado = QVariant();
}

void TProducaoDb::FiltrarRecPag() {
    const QString numero = Producao->Active() ? Texto(Producao, "Numero") : QString();
    // Without an open head or a number, both lists are opened with no rows, which empties them but
    // keeps their columns.
    if (numero.isEmpty()) {
        for (sql::Dataset *ds : {RecPag, Despesa}) AbreSql(*ds, Rede(), QStringLiteral("Select * from recpag limit 0,0"));
        TabelaRecPag = TabelaDespesa = QStringLiteral("recpag");
        return;
    }
    const QString condicao = " where " + CondicaoDocumentoRecPag(Texto(Producao, "Empresa"), numero);
    const bool historico = Tela && Tela->Historico();
    // A live document looks in recpag first and in hstconta second; an archived one looks in the
    // opposite order.
    const QString primeira = historico ? QStringLiteral("hstconta") : QStringLiteral("recpag");
    const QString segunda = historico ? QStringLiteral("recpag") : QStringLiteral("hstconta");
    auto carregar = [&](sql::Dataset *ds, const char *tipos) {
        const QString filtro = condicao + " and Tipo in (" + QLatin1String(tipos) + ") order by Documento";
        QString &tabela = ds == RecPag ? TabelaRecPag : TabelaDespesa;
        tabela = primeira;
        // The second table is read only if the first opened and had no row, so one list does not
        // mix the two. If a live order's expenses are all in hstconta, Despesa shows them from
        // there and TabelaDespesa says "hstconta", which tells where its rows live.
        if (AbreSql(*ds, Rede(), "select * from " + primeira + filtro) && ds->IsEmpty()) {
            AbreSql(*ds, Rede(), "select * from " + segunda + filtro);
            tabela = segunda;
        }
        for (sql::Field *f : ds->FieldList()) f->SetVisible(false);
        const struct {
            const char *campo, *rotulo, *formato;
        } vistos[] = {{"DATAVENCIMENTO", "Vencimento", "dd/mm/yy"},
                      {"VALORPREVISTO", "Valor R$", "#,##0.00"},
                      {"DATAPAGAMENTO", "Pagamento", "dd/mm/yy"},
                      {"VALORREAL", "Valor R$", "#,##0.00"}};
        for (const auto &v : vistos)
            if (sql::Field *f = ds->FindField(QLatin1String(v.campo))) {
                // Receivables show all four columns. Expenses show the due date and the expected
                // value, the two whose names start with DATAV and VALORP, and keep payment date
                // and paid value hidden.
                f->SetVisible(ds == RecPag || QLatin1String(v.campo).startsWith(QLatin1String("DATAV")) ||
                              QLatin1String(v.campo).startsWith(QLatin1String("VALORP")));
                f->SetDisplayLabel(QString::fromUtf8(v.rotulo));
                f->SetDisplayFormat(QLatin1String(v.formato));
            }
    };
    carregar(RecPag, "'2','4'");
    carregar(Despesa, "'1','3'");
}

// ---- Items ----

void TProducaoDb::ProdutosAfterInsert() {
    // The unit count starts at 1 only where the user can see and correct it.
    if (sql::Field *f = Produtos->FindField(QStringLiteral("QtdeUn")); f && f->Visible()) f->SetValue(1.0);
    const QString empresa = Texto(Producao, "Empresa"), numero = Texto(Producao, "Numero");
    const QVariant prazo = Producao->FieldByName(QStringLiteral("PrazoEntrega"))->Value();
    // The item inherits the head's deadline at the start of that day, or stays without a delivery
    // date when the head has no valid one.
    Valor(Produtos, "DataEntrega", prazo.toDate().isValid() ? QVariant(prazo.toDate().startOfDay()) : QVariant());
    Valor(Produtos, "Empresa", empresa);
    Valor(Produtos, "Numero", numero);
    Valor(Produtos, "Data", Producao->FieldByName(QStringLiteral("Data"))->Value());
    Valor(Produtos, "Tipo", Tela && Tela->MostraOrcamento() ? QStringLiteral("3") : QStringLiteral("Z"));
    Valor(Produtos, "Maquina", CodigoMaquina);
    QStringList itens;
    QSqlQuery q;
    // Item numbers come from the table and not the grid, so saved items count even if the grid
    // does not show them.
    if (AbreSql(q, Rede(), "select item from " + Tabela("produtos") + " where empresa=" + Q(empresa) +
                               " and numero=" + Q(numero)))
        while (q.next()) itens << q.value(0).toString();
    Valor(Produtos, "Item", ProximoItem(itens));
}

void TProducaoDb::ProdutosBeforeEdit() {
    if (Texto(Produtos, "Tipo") == QLatin1String("Y"))
        Recusar(QStringLiteral(" não é possível alterar Produtos ") +
                QStringLiteral("de uma Ordem de Produção Cancelada."));
    const bool producao = Tela && Tela->MostraProducao();
    // Rights and the date limit are checked for orders alone. The date compared is the head's, so
    // the items of an old order are closed together.
    if (producao && !Tela->DireitoProdutosAlterar) Recusar(QStringLiteral("Você não tem Direito a Alterar este Arquivo"));
    if (producao && !Tela->DireitoAlterarAnterior && Producao->FieldByName(QStringLiteral("Data"))->AsDate() < Hoje())
        Recusar(QStringLiteral("Você não tem Direito a Alterar dados em OP com data Anterior."));
    // Editing a concluded item could clear its conclusion, so opening it at all needs the separate
    // right.
    if (!DataProducaoVazia(Produtos->FieldByName(QStringLiteral("DataConclusao"))->Value()) &&
        !VerificarDireito(QStringLiteral("produtosdesconcluir"), false))
        Recusar(QStringLiteral(", você não tem direito a desconcluir um produto !!!"));
}

void TProducaoDb::ProdutosBeforePost() {
    // An item belongs to a saved head.
    if (Texto(Produtos, "Numero").isEmpty()) {
        // An item without a number takes the head's. If that is empty too, the head has not been
        // saved yet, because its number is given on the first save, and the item is refused.
        Valor(Produtos, "Numero", Texto(Producao, "Numero"));
        Valor(Produtos, "Empresa", Texto(Producao, "Empresa"));
    }
    if (Texto(Produtos, "Numero").isEmpty())
        Recusar(QStringLiteral(", grave primeiro a Ordem de Produção !!!"));
    if (Texto(Produtos, "Item").isEmpty()) Recusar(QStringLiteral("Item não pode ficar em Branco !!!"));
    // Three units at 10.00 with 10 percent off give 3 x 10 x 0.9 = 27.00. The stored Total is
    // replaced by this on each save.
    const double total = Produtos->FieldByName(QStringLiteral("Qtde"))->AsFloat() *
                         Produtos->FieldByName(QStringLiteral("PrecoVenda"))->AsFloat() *
                         (1 - Produtos->FieldByName(QStringLiteral("Desconto"))->AsFloat() / 100);
    Valor(Produtos, "Total", total);
    // A conclusion typed or cleared on a saved item moves the stock as the double click does (the
    // post then writes the same time again); a new item's conclusion moves it once it is saved.
    const sql::Field *conclusao = Produtos->FieldByName(QStringLiteral("DataConclusao"));
    // Only a switch between open and concluded matters. Changing one filled time to another keeps
    // both sides concluded, so it does not move the stock.
    const bool concluida = !DataProducaoVazia(conclusao->Value());
    m_itemNovoConcluido = false;
    // A new item just raises the flag for ProdutosAfterPost. For a saved one the stock change runs
    // now, with an empty time meaning reopened, and a negative result refuses the save before the
    // row is written.
    if (Produtos->State() == sql::DatasetState::Insert) {
        m_itemNovoConcluido = concluida;
    } else if (concluida != !DataProducaoVazia(conclusao->OldValue()) &&
               MudarConclusaoItem(Texto(Produtos, "Recno"), concluida ? conclusao->AsDateTime() : QDateTime(), nullptr,
                                  Tabela("produtos")) < 0) {
        Recusar(" não foi possível concluir o produto [" + Texto(Produtos, "Descricao") + "], verifique !!!",
                Cor::Vermelho, QStringLiteral("ERRO"));
    }
}

void TProducaoDb::ProdutosAfterPost() {
    // The head's total follows every saved item, so what is printed and received agrees with them.
    TotalDaCabeca();
    if (!m_itemNovoConcluido) return;
    // Lowered first, so the refresh below or a later save cannot add the same quantity twice.
    m_itemNovoConcluido = false;
    const QString recno = Texto(Produtos, "Recno"), numero = Texto(Produtos, "Numero");
    // A document that does not move stock ends here, and so does one whose quantity was added
    // successfully.
    if (!MovimentaEstoque(numero) ||
        MoverSaldo(BuscarProduto(Texto(Produtos, "Codigo"), Texto(Produtos, "Empresa")), QStringLiteral("+"),
                   Numero(Produtos, "Qtde")))
        return;
    // The stock did not take it: the item stays open, as its stock says.
    ExecutaSql("update " + Tabela("produtos") + " set DataConclusao=null where recno=" + Q(recno), Rede());
    Produtos->Refresh();
    // The refresh reloads the rows, so the saved item is looked up again to keep it selected.
    Produtos->Locate(QStringLiteral("Recno"), recno);
    Avisar(" o produto foi gravado sem a conclusão, não foi possível somá-lo ao estoque, verifique !!!", Cor::Vermelho,
           QStringLiteral("ERRO"));
}

// ---- Raw materials ----

void TProducaoDb::MatPrimaAfterInsert() {
    // A quote's raw materials are no exit yet: the conversion makes them one.
    Valor(MatPrima, "Tipo", MovimentaEstoque(Texto(Producao, "Numero")) ? QStringLiteral("1") : QStringLiteral("3"));
    // Ties the raw material to the item selected at this moment, through the item's record number.
    Valor(MatPrima, "id_produto", Produtos->FieldByName(QStringLiteral("Recno"))->Value());
    Valor(MatPrima, "Numero", Texto(Producao, "Numero"));
    // The document's company, not the stock company. A blank EmpresaBaixa stands for this one in
    // the filter and in the save checks.
    Valor(MatPrima, "Empresa", Texto(Producao, "Empresa"));
    Valor(MatPrima, "Data", Producao->FieldByName(QStringLiteral("Data"))->Value());
    Valor(MatPrima, "CodigoRelacao", Texto(Produtos, "Codigo"));
    Valor(MatPrima, "Maquina", CodigoMaquina);
    // Leftovers from a row edited earlier must not be taken as this row's old code and
    // description.
    CodigoMatPrimaLembrado.clear();
    DescricaoMatPrimaLembrada.clear();
}

void TProducaoDb::MatPrimaBeforeEdit() {
    const bool producao = Tela && Tela->MostraProducao();
    if (producao) {
        // On an order a concluded entry cannot be edited, whatever the rights. A quote goes to the
        // other branch, which checks its own right and nothing about conclusion.
        if (!DataProducaoVazia(MatPrima->FieldByName(QStringLiteral("DataConclusao"))->Value()))
            Recusar(QStringLiteral("Não é possível alterar um lançamento concluído !!!"));
        if (!VerificarDireito(QStringLiteral("materiaprimaalterar"), false))
            Recusar(QStringLiteral("Você não tem Direito a Alterar este Arquivo"));
    } else if (!VerificarDireito(QStringLiteral("orcamentomateriaprimaalterar"), false)) {
        Recusar(QStringLiteral("Você não tem Direito a Alterar este Arquivo"));
    }
    if (producao && !Tela->DireitoAlterarAnterior && Producao->FieldByName(QStringLiteral("Data"))->AsDate() < Hoje())
        Recusar(QStringLiteral("Você não tem Direito a Alterar dados em OP com data Anterior."));
}

namespace {
// Shared by the code lookup and the save check, so both accept the same kinds. An ordinary product
// passes only when the network option allows it.
bool TipoMateriaPrimaAceito(const QString &tipo) {
    return tipo == QStringLiteral("Matéria Prima") || tipo == QStringLiteral("Serviço") ||
           (tipo == QLatin1String("Produto") && VerificarConfigRede(QStringLiteral("opmatprimapermiteproduto")));
}
}  // namespace

void TProducaoDb::MatPrimaCODIGOSetText(const QString &texto) {
    // A stored row's own code typed again changes nothing: its quantity, and the stock counted
    // from it, stand. Only a new row or another code starts from one unit.
    if (MatPrima->State() != sql::DatasetState::Insert &&
        ConverterMaiusculas(texto.trimmed()) == ConverterMaiusculas(Texto(MatPrima, "Codigo").trimmed()))
        return;
    // The product is looked up in the document's company. MateriaPrimaBeforePost checks the code
    // again in the stock company, which may be another.
    const QString empresa = Texto(MatPrima, "Empresa");
    QSqlQuery q;
    if (!AbreSql(q, Rede(), "select recno,descricao,detalhada,unidade,precocusto,tipoproduto from estoque where Codigo=" +
                                Q(texto.trimmed()) + " and Empresa=" + Q(empresa)) ||
        !q.next())
        Recusar("[" + empresa + " " + texto + "] código não encontrado !!!");
    // Both refusals come before the first write, so a rejected code leaves the row as it was. They
    // count on Recusar not returning, since the lines below read the record found.
    if (!TipoMateriaPrimaAceito(q.value(5).toString()))
        Recusar("[" + empresa + " " + texto + "] esse código não é de Matéria Prima nem serviço");
    Valor(MatPrima, "Codigo", ConverterMaiusculas(texto.trimmed()));
    Valor(MatPrima, "Descricao", q.value(1).toString());
    Valor(MatPrima, "Observacao", q.value(2).toString());
    Valor(MatPrima, "Unidade", q.value(3).toString());
    // The material's working price is the product's cost, the fifth column selected.
    Valor(MatPrima, "PrecoVenda", q.value(4).toDouble());
    Valor(MatPrima, "Qtde", 1.0);
}

void TProducaoDb::MateriaPrimaBeforePost() {
    // Checks run first and totals last, and a refusal on the way stops the save. Without a screen
    // the checks on the data still apply, but no column is selected for the user.
    const bool inserindo = MatPrima->State() == sql::DatasetState::Insert;
    QWidget *grade = Tela ? Tela->DbgMateriaPrima : nullptr;
    auto selecionar = [this](const char *campo) {
        if (Tela) Tela->SelecionarColuna(Tela->DbgMateriaPrima, QLatin1String(campo));
    };
    // 1. Changing a stored raw material needs the right; a new one does not.
    sql::Dataset *ativo = Tela ? Tela->DatasetAtivo : nullptr;
    const bool producao = Tela && Tela->MostraProducao();
    // The row judged here is the one in the screen's active dataset, which need not be the raw
    // materials. Its pending edit is cancelled before the refusal so that it is not left half
    // open.
    if (ativo && ativo->State() != sql::DatasetState::Insert &&
        !VerificarDireito(producao ? QStringLiteral("materiaprimaalterar") : QStringLiteral("orcamentomateriaprimaalterar"),
                          false)) {
        if (sql::EmEdicao(ativo)) ativo->Cancel();
        Recusar(producao ? QStringLiteral(" Você não tem direito a alterar matéria prima, operação Abortarda !!!")
                         : QStringLiteral(" Você não tem Direito a Alterar esta Tabela, operação Abortarda !!!"),
                Cor::Vermelho, QStringLiteral("OK"), producao && Tela ? Tela->DbgProducao : nullptr);
    }
    // 2. The stock company, where the screen shows it.
    QString empresa = Texto(MatPrima, "EmpresaBaixa");
    const sql::Field *baixa = MatPrima->FindField(QStringLiteral("EmpresaBaixa"));
    // The stock company is demanded only where its column is visible, since a user who cannot see
    // it could not fill it in.
    if (baixa && baixa->Visible()) {
        if (empresa.isEmpty()) {
            if (Tela) Tela->PgRodape->setCurrentWidget(Tela->PgMateriaPrima);
            selecionar("EmpresaBaixa");
            Recusar(QStringLiteral(" empresa da Produção da Matéria Prima não pode ficar em branco, verifique !!!"),
                    Cor::Vermelho, QStringLiteral("OK"), grade);
        }
        if (PrimeiroValor("select 1 from empresa where descricao=" + Q(empresa) + " limit 0,1").isEmpty())
            Recusar(" empresa [" + empresa + "] não encontrada, verifique !!!", Cor::Vermelho, QStringLiteral("OK"),
                    Tela ? Tela->PgMateriaPrima : nullptr);
    }
    // 3. A stored row keeps its code and description.
    if (!inserindo) {
        // A changed code cancels the whole edit before refusing. A changed description is refused
        // with the edit still open, and an empty one is not compared.
        if (Texto(MatPrima, "Codigo") != CodigoMatPrimaLembrado) {
            MatPrima->Cancel();
            Recusar(QStringLiteral("Não é Permitido alterar um Código Digitado !!! Exclua o Registro (Ctrl+Del) e inclua "
                                   "Outro."),
                    Cor::Vermelho, QStringLiteral("OK"), grade);
        }
        const QString descricao = Texto(MatPrima, "Descricao");
        if (!descricao.isEmpty() && descricao != DescricaoMatPrimaLembrada)
            Recusar(QStringLiteral("Não é Permitido alterar uma Descrição já Digitado !!! Exclua o Registro (Ctrl+Del) e "
                                   "inclua Outro."),
                    Cor::Vermelho, QStringLiteral("OK"), grade);
    }
    // 4. The code, in the stock company.
    const QString codigo = Texto(MatPrima, "Codigo");
    if (codigo.isEmpty()) {
        selecionar("Codigo");
        Recusar(QStringLiteral("Código do Produto não pode Ficar em Branco !!!"), Cor::Vermelho, QStringLiteral("OK"),
                grade);
    }
    // From here on the checks use the document's company when no stock company was given.
    if (empresa.isEmpty()) empresa = Texto(MatPrima, "Empresa");
    QSqlQuery produto;
    const bool existe = AbreSql(produto, Rede(), "select tipoproduto from estoque where Codigo=" + Q(codigo) +
                                                     " and Empresa=" + Q(empresa)) &&
                        produto.next();
    if (!existe) {
        selecionar("Codigo");
        Recusar("[" + empresa + " " + codigo + "]" + " código da matéria prima/serviço não Existe !!!", Cor::Vermelho,
                QStringLiteral("OK"), grade);
    }
    // Checked again because the lookup ran in the document's company, and the same code may be of
    // another kind in the stock company.
    if (!TipoMateriaPrimaAceito(produto.value(0).toString())) {
        selecionar("Codigo");
        Recusar("[" + empresa + " " + codigo + "] não é uma Matéria Prima !!!", Cor::Vermelho, QStringLiteral("OK"),
                grade);
    }
    // 5. The quantity.
    if (Numero(MatPrima, "Qtde") <= 0) {
        // Sends the user to the column where the quantity is entered: the unit quantity when it is
        // shown, otherwise Qtde.
        const sql::Field *un = MatPrima->FindField(QStringLiteral("QtdeUnitaria"));
        selecionar(un && un->Visible() ? "QtdeUnitaria" : "Qtde");
        Recusar(QStringLiteral("Quantidade do Produto tem que ser Maior que Zero !!!"), Cor::Vermelho,
                QStringLiteral("OK"), grade);
    }
    // 6. The employee must be an active one (of the stock company, where the screen shows it).
    const QString funcionario = Texto(MatPrima, "vendedor");
    if (!funcionario.isEmpty()) {
        // A dismissal date before 1900 is treated like none, so such an employee still counts as
        // active.
        QString sql = "select 1 from vendedor where nome=" + Q(funcionario) +
                      " and (demissao is null or demissao<'1900-01-01')";
        if (baixa && baixa->Visible()) sql += " and empresa=" + Q(empresa);
        if (PrimeiroValor(sql + " limit 0,1").isEmpty()) {
            selecionar("vendedor");
            Recusar(QStringLiteral("Funcionário não localizado !!!"), Cor::Vermelho, QStringLiteral("OK"), grade);
        }
    }
    // 7. The kit's suggested quantity.
    if (!VerificarConfigRede(QStringLiteral("producaomatprimapeso"))) {
        // The kit gives a quantity per finished unit. With 2 in the kit and 5 products the
        // suggestion is 10, so 12 asks for confirmation. A material without a kit quantity asks
        // nothing, and the small tolerance ignores rounding differences.
        const double kit = PrimeiroValor("select qtde from kitprima where empresa=" + Q(Texto(MatPrima, "Empresa")) +
                                         " and codigo=" + Q(codigo) + " and codigoproduto=" +
                                         Q(Texto(Produtos, "Codigo")) + " limit 0,1")
                               .toDouble();
        const double itens = Numero(Produtos, "Qtde");
        if (kit != 0 && std::abs(itens * kit - Numero(MatPrima, "Qtde")) > 1e-9 &&
            !Perguntar("Quantidade do Produto está diferente que a sugerida no Kit que é de [" +
                       FormatarGeral(kit) + " mat prima X " + FormatarGeral(itens) + " produtos] Total=[" +
                       FormatarGeral(kit * itens) + "] " + "confirma quantidade informada ?")) {
            // Answering no zeroes the quantity, so the row cannot pass the check above until a new
            // one is typed.
            Valor(MatPrima, "Qtde", 0.0);
            selecionar("Qtde");
            if (grade) grade->setFocus();
            Abortar();
        }
    }
    // 8. Totals.
    if (ModeloPeso()) MatPrimaCalcularPeso();
    else
        Valor(MatPrima, "Total", Numero(MatPrima, "Qtde") * Numero(MatPrima, ModeloProducao ? "PrecoUnitario" : "PrecoVenda"));
    // Stamps who saved the row and when, on changes as well as on new rows.
    Valor(MatPrima, "operador", ApelidoUsuario);
    Valor(MatPrima, "datahoraalteracao", Agora());
    if (inserindo)
        GravarLog(QStringLiteral("Inclusão de Matéria Prima"),
                  "Incluído Matéria Prima " + codigo + " Descrição=" + Texto(MatPrima, "Descricao"));
}

// ---- Process steps ----

void TProducaoDb::ProcessoAfterInsert() {
    // A step hangs from the selected item, not the head, and takes the item's delivery date as its
    // forecast.
    Valor(Processo, "Empresa", Texto(Produtos, "Empresa"));
    Valor(Processo, "Numero", Texto(Produtos, "Numero"));
    Valor(Processo, "Codigo", Texto(Produtos, "Codigo"));
    Valor(Processo, "id_produto", Produtos->FieldByName(QStringLiteral("Recno"))->Value());
    Valor(Processo, "Previsao", Produtos->FieldByName(QStringLiteral("DataEntrega"))->Value());
}

void TProducaoDb::ProcessoBeforePost() {
    const int atividade = Processo->FieldByName(QStringLiteral("id_prodativ"))->AsInteger();
    if (atividade == 0) Recusar(QStringLiteral(" A Atividade não pode Ficar em Branco !!!"));
    // An activity costing 12.50 with a quantity of 4 gives 50.00. The result is stored in the
    // step, so a later change of the activity's cost reaches it only when the step is saved again.
    const double custo =
        PrimeiroValor("select custo from prodativ where id_prodativ=" + Q(QString::number(atividade))).toDouble();
    Valor(Processo, "Custo", custo * Processo->FieldByName(QStringLiteral("Qtde"))->AsFloat());
}

void TProducaoDb::ProcessoCalcFields() {
    // The names are read once per load of the step grid.
    if (m_atividades.isEmpty() && m_maquinas.isEmpty() && m_operadores.isEmpty()) {
        // The maps keep the grid from running three queries for each row. One filled map is enough
        // to skip the reading, so newly added names appear after the maps have been emptied.
        m_atividades = Nomes(QStringLiteral("select id_prodativ,atividade from prodativ"));
        m_maquinas = Nomes(QStringLiteral("select id_maquina,maquina from maquina"));
        m_operadores = Nomes(QStringLiteral("select id_operador,operador from operador"));
    }
    auto nome = [this](const char *id, const QHash<int, QString> &nomes, const char *campo) {
        const sql::Field *f = Processo->FieldByName(QLatin1String(id));
        // A null id shows a blank name, and so does an id missing from its map.
        Processo->FieldByName(QLatin1String(campo))->SetValue(f->IsNull() ? QString() : nomes.value(f->AsInteger()));
    };
    nome("id_prodativ", m_atividades, "Atividade");
    nome("id_maquina", m_maquinas, "maquina");
    nome("id_operador", m_operadores, "operador");
}

}  // namespace zv
