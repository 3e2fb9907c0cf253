// The calculated columns of the editor's datasets: the names, descriptions and costs of the
// rows their ids and codes point to. Only calculated columns are written; a look-up that finds
// nothing leaves its column empty.
#include "base/funcoestexto.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "tables/filtros.h"
#include "tables/tabdb.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <optional>
#include <vector>

namespace zv {

namespace {

// The first row of a bound look-up on the shared database, by column (numbers stay numbers:
// the server's "1.5" is no Brazilian text).
std::optional<QVariantList> Linha(const QString &sql, const QVariantList &valores) {
    // A missing connection, a failed query and an empty result all come back as nullopt, so a
    // caller can't tell a row that isn't there from a server that didn't answer.
    if (!ZvDb || !ZvDb->Rede.Conectar()) return std::nullopt;
    QSqlQuery q(ZvDb->Rede.BancoSql());
    q.prepare(sql);
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec() || !q.next()) return std::nullopt;
    QVariantList r;
    for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
    return r;
}
// For look-ups of one column whose callers don't need to tell a missing row from an empty value;
// where that matters, or several columns are wanted, Linha is used.
QString Um(const QString &sql, const QVariantList &valores) { return RetornaValorSqlBind(sql, valores); }

// Reads and writes the current row by column name. It keeps only a reference, so it must not
// outlive the dataset. Reads tolerate a missing column, which lets one routine serve datasets with
// different columns.
class Calculo {
public:
    explicit Calculo(sql::Dataset &ds) : m_ds(ds) {}
    QString T(const char *c) const {
        const sql::Field *f = m_ds.FindField(QString::fromUtf8(c));
        return f ? f->AsString() : QString();
    }
    double N(const char *c) const {
        const sql::Field *f = m_ds.FindField(QString::fromUtf8(c));
        return f ? f->AsFloat() : 0.0;
    }
    // Goes through the text, so an empty, missing or non-integer value gives 0; callers treat 0 as
    // no link.
    qint64 I(const char *c) const { return T(c).toLongLong(); }
    // Writes a calculated column the dataset has.
    void Por(const char *c, const QVariant &valor) {
        // The Calculated test protects stored data: a routine may offer precovenda or precocusto
        // to a dataset where that name is a real column, and the stored value stays untouched.
        sql::Field *f = m_ds.FindField(QString::fromUtf8(c));
        if (f && f->Calculated()) f->SetValue(valor);
    }
    // Lets callers skip a query whose result Por would throw away.
    bool Tem(const char *c) const {
        const sql::Field *f = m_ds.FindField(QString::fromUtf8(c));
        return f && f->Calculated();
    }

private:
    sql::Dataset &m_ds;
};

// The stock item of a code in a company: description, cost, purchase and sale prices.
std::optional<QVariantList> ItemEstoque(const QString &codigo, const QString &empresa) {
    // Callers pick values by position: 0 descricao, 1 precocusto, 2 precocompra, 3 to 5 the sale,
    // promotion and resale prices. Reordering the select list breaks ItemKitPrima, KitPrincipal
    // and the estoquepreco branch without any error.
    return Linha(QStringLiteral("select descricao,precocusto,precocompra,precovenda,precopromocao,precorevenda "
                                "from estoque where codigo=? and empresa=? limit 1"),
                 {codigo, empresa});
}

// Fills the header row of a kit from the stock item it produces; both the kitprima and the
// kitprocesso main datasets use it.
void KitPrincipal(Calculo &c) {
    const QString produto = c.T("codigoproduto"), empresa = c.T("empresa");
    if (produto.isEmpty()) return;
    if (const auto item = ItemEstoque(produto, empresa)) {
        c.Por("descricaovirtual", item->value(0).toString());
        // The names follow the order of positions 3, 4 and 5 in ItemEstoque. A price of zero or
        // less is not written.
        const char *precos[] = {"precovenda", "precopromocao", "precorevenda"};
        for (int i = 0; i < 3; ++i)
            if (const double p = item->value(3 + i).toDouble(); p > 0) c.Por(precos[i], p);
    } else {
        // Also shown when the look-up itself could not run, since Linha returns nullopt for both
        // cases.
        c.Por("descricaovirtual", QStringLiteral("dados incorretos"));
    }
}

// Works out one component line of a kit. Without a stock row it returns early and writes none of
// its three columns, even if the line has a cost of its own.
void ItemKitPrima(Calculo &c) {
    const QString codigo = c.T("codigo");
    if (codigo.isEmpty()) return;
    // The component may be drawn from another company's stock; an empty empresabaixa means the
    // line's own company.
    const QString baixa = c.T("empresabaixa").isEmpty() ? c.T("empresa") : c.T("empresabaixa");
    const auto item = ItemEstoque(codigo, baixa);
    if (!item) return;
    c.Por("descricaorelacionada", item->value(0).toString());
    double estoque = 0;
    // Takes the first positive value among precocusto, precocompra and precovenda. With 0, 12.50
    // and 20.00 the loop stops at the second, so estoque is 12.50.
    for (int i = 1; i <= 3 && estoque <= 0; ++i) estoque = item->value(i).toDouble();
    if (estoque > 0) c.Por("custoestoque", estoque);
    const double proprio = c.N("precocusto"), qtde = c.N("qtde");
    // The line's own cost wins over the stock one. For qtde 4, an own cost of 3.00 gives 12.00; an
    // own cost of 0 with 12.50 from stock gives 50.00; with neither the total is 0.
    c.Por("totalcusto", proprio > 0 ? proprio * qtde : estoque > 0 ? estoque * qtde : 0.0);
}

}  // namespace

// Adds up the component lines of one product in one company. A failed connection or query returns
// 0, the same as a kit without lines.
double CustoKit(const QString &empresa, const QString &codigoProduto) {
    if (!ZvDb || !ZvDb->Rede.Conectar()) return 0;
    QSqlQuery q(ZvDb->Rede.BancoSql());
    q.prepare(QStringLiteral("select empresa,empresabaixa,codigo,qtde,precocusto from kitprima where codigoproduto=? and "
                             "empresa=?"));
    q.addBindValue(codigoProduto);
    q.addBindValue(empresa);
    if (!q.exec()) return 0;
    double soma = 0;
    while (q.next()) {
        const double qtde = q.value(3).toDouble(), proprio = q.value(4).toDouble();
        // A line with its own cost needs no stock query. The stock precocusto is looked up only
        // for the others, one query per line.
        if (proprio > 0) {
            soma += proprio * qtde;
            continue;
        }
        const QString baixa = q.value(1).toString().isEmpty() ? q.value(0).toString() : q.value(1).toString();
        const auto custo = Linha(QStringLiteral("select precocusto from estoque where codigo=? and empresa=? limit 1"),
                                 {q.value(2).toString(), baixa});
        // A component with no stock row adds nothing, and the rest of the kit is still summed.
        if (custo) soma += custo->value(0).toDouble() * qtde;
    }
    // Rounded once, after the loop, so the fractions of single lines are not lost on the way.
    return ArredondarDuasCasas(soma);
}

// Picks the look-ups for the row by the identity of the dataset. TabGen and AuxGen can hold
// different tables, so there the table name decides as well; other datasets are matched by pointer
// alone, and the last branch by object name.
void CalcularCamposPadrao(TTabela &dados, sql::Dataset &ds) {
    Calculo c(ds);
    const QString tabela = TTabela::TabelaDoDataset(ds);
    // Resolves one id to one name. The query runs only if the dataset has the calculated column
    // and the id reaches minimo. With the default of 1 an empty id, read as 0, is skipped; callers
    // passing 0 let it be looked up.
    const auto porId = [&](const char *coluna, const char *sql, const char *id, qint64 minimo = 1) {
        if (c.Tem(coluna) && c.I(id) >= minimo) c.Por(coluna, Um(QString::fromUtf8(sql), {c.I(id)}));
    };
    // The same table name means different work here and under TabGen: kitprima as AuxGen is a
    // component line, as TabGen it is the kit's header with the total.
    if (&ds == dados.AuxGen) {
        if (tabela == QLatin1String("estoquepreco")) {
            if (c.T("codigo").isEmpty()) return;
            if (const auto item = ItemEstoque(c.T("codigo"), c.T("empresa"))) {
                c.Por("descricaoestoque", item->value(0).toString());
                c.Por("precocusto", item->value(1).toDouble());
            }
        } else if (tabela == QLatin1String("kitprocesso")) {
            porId("operador", "select operador from operador where id_operador=?", "id_operador");
            porId("maquina", "select maquina from maquina where id_maquina=?", "id_maquina");
            porId("atividade", "select atividade from prodativ where id_prodativ=?", "id_prodativ");
        } else if (tabela == QLatin1String("kitprima")) {
            ItemKitPrima(c);
        }
        return;
    }
    if (&ds == dados.TabGen) {
        if (tabela == QLatin1String("kitprima")) {
            KitPrincipal(c);
            // Tem comes first because CustoKit may run one stock query for each component.
            if (c.Tem("custo") && !c.T("codigoproduto").isEmpty()) c.Por("custo", CustoKit(c.T("empresa"), c.T("codigoproduto")));
        } else if (tabela == QLatin1String("kitprocesso")) {
            KitPrincipal(c);
            if (c.Tem("custototal"))
                c.Por("custototal", Linha(QStringLiteral("select sum(custo*qtde) from kitprocesso where "
                                                         "codigoproduto=? and empresa=?"),
                                          {c.T("codigoproduto"), c.T("empresa")})
                                        .value_or(QVariantList{0})
                                        .value(0)
                                        .toDouble());
        } else if (tabela == QLatin1String("ocorreuhst")) {
            porId("nomecliente", "select fantasia from cliente where id_cliente=?", "id_cliente");
            porId("apelidovendedor", "select apelido from vendedor where id_vendedor=?", "id_vendedor");
            porId("nomeocorrencia", "select ocorrencia from taboco where recno=?", "id_ocorrencia");
        } else if (tabela == QLatin1String("setor")) {
            porId("nomeresponsavel", "select apelido from vendedor where recno=?", "id_responsavel");
            porId("nomesubstituto", "select apelido from vendedor where recno=?", "id_substituto");
            porId("nomedepartamento", "select descricao from departamento where recno=?", "id_departamento");
        } else if (tabela == QLatin1String("codorigfornec")) {
            if (!c.T("codigo").isEmpty())
                c.Por("descricaoproduto", Um(QStringLiteral("select descricao from estoque where codigo=? and empresa=? limit 1"),
                                             {c.T("codigo"), c.T("empresa")}));
        }
        return;
    }
    if (&ds == dados.AuxPrisec) {
        if (!c.T("secundario").isEmpty())
            c.Por("codigocontabil", Um(QStringLiteral("select codigo from ccustos where descricao=? limit 1"), {c.T("secundario")}));
    } else if (&ds == dados.PetMedicamento) {
        // Without a link both columns get a placeholder text. A link whose stock row is not found
        // writes neither of them.
        if (c.T("id_estoque").isEmpty() || c.I("id_estoque") == 0) {
            c.Por("estoquedescricao", QStringLiteral("sem vínculo com estoque"));
            c.Por("estoquesaldo", QStringLiteral("---"));
        } else if (const auto l = Linha(QStringLiteral("select descricao,saldo from estoque where recno=?"), {c.I("id_estoque")})) {
            c.Por("estoquedescricao", l->value(0).toString());
            c.Por("estoquesaldo", l->value(1).toDouble());
        }
    } else if (&ds == dados.PetDoseVacina) {
        porId("laboratorio", "select descricao from petlaboratorio where id_laboratorio=?", "id_laboratorio", 0);
        if (!c.T("id_vacina").isEmpty())
            if (const auto l = Linha(QStringLiteral("select tipo,descricao from petvacina where recno=?"), {c.I("id_vacina")})) {
                c.Por("tipo", l->value(0).toString());
                c.Por("vacina", l->value(1).toString());
            }
        porId("nomeproprietario", "select fantasia from cliente where id_cliente=?", "id_cliente", 0);
        porId("nomeanimal", "select nome from petanimal where id_animal=?", "id_animal", 0);
    } else if (&ds == dados.PetVacina) {
        // Three outcomes share one column: no link, a stock row shown as company and code (company
        // 1 and code A7 give "1 A7"), or a link that finds no row.
        if (c.T("id_estoque").isEmpty() || c.I("id_estoque") == 0) {
            c.Por("codigo", QStringLiteral("sem vinc est"));
        } else if (const auto l = Linha(QStringLiteral("select empresa,codigo from estoque where recno=?"), {c.I("id_estoque")})) {
            c.Por("codigo", l->value(0).toString() + QLatin1Char(' ') + l->value(1).toString());
        } else {
            c.Por("codigo", QStringLiteral("vinc est err"));
        }
    } else if (&ds == dados.GradeMovimento) {
        // Two hops: the grid row gives two description ids, and each is then looked up in its own
        // table.
        if (const auto g = Linha(QStringLiteral("select id_gradedesc1,id_gradedesc2 from grade where recno=?"), {c.I("id_grade")})) {
            c.Por("descricao1", Um(QStringLiteral("select gradedesc1 from gradedesc1 where recno=?"), {g->value(0).toLongLong()}));
            c.Por("descricao2", Um(QStringLiteral("select gradedesc2 from gradedesc2 where recno=?"), {g->value(1).toLongLong()}));
        }
    } else if (&ds == dados.Departamento) {
        porId("responsavel", "select apelido from vendedor where recno=?", "id_responsavel");
        porId("substituto", "select apelido from vendedor where recno=?", "id_substituto");
    } else if (&ds == dados.Kit) {
        if (!c.T("codigoproduto").isEmpty())
            c.Por("descricaoproduto", Um(QStringLiteral("select descricao from estoque where codigo=? and empresa=? limit 1"),
                                         {c.T("codigoproduto"), c.T("empresa")}));
    } else {
        // Maps the object name of a dataset to the prefix its records carry in atendcli.objeto. A
        // dataset not listed here gets no calculated column from this branch.
        static const struct {
            const char *dataset, *prefixo;
        } uniao[] = {{"SindicatoComunicacao", "Com="}, {"SindicatoLicitacao", "Lic="}, {"SindicatoProcesso", "Prc="},
                     {"SindicatoJuridico", "Jur="},    {"SindicatoDespesa", "Dps="},   {"SindicatoDocumento", "Sdc="}};
        for (const auto &u : uniao) {
            if (ds.objectName() != QLatin1String(u.dataset)) continue;
            const QString chave = ds.objectName() == QLatin1String("SindicatoDocumento") ? c.T("numero") : c.T("recno");
            // The text must equal the stored objeto exactly. Record 57 of SindicatoLicitacao gives
            // "Lic=57[57]"; a SindicatoDocumento row with numero 12 and recno 57 gives
            // "Sdc=12[57]".
            const QString objeto = QString::fromLatin1(u.prefixo) + chave + QLatin1Char('[') + c.T("recno") + QLatin1Char(']');
            // Only the first character of the recno is kept, so 4312 shows as "4": the column
            // tells that a linked row exists, not which one.
            c.Por("imagemparlivo", Um(QStringLiteral("select recno from atendcli where objeto=? limit 1"), {objeto}).left(1));
        }
    }
}

}  // namespace zv
