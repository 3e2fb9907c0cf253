// The prepared program the sweeps start from: made once, and copied whole into a sweep's own
// databases: the same tables with the same columns, indexes and engines, the first user's rows
// with them, so a sweep walks what a new installation would show after its first login.
#include "censo.h"
#include "pastaprograma.h"
#include "programapronto.h"

#include "base/funcoestexto.h"

using namespace zv;
using namespace zv::teste;

namespace {

class ProgramaPronto : public PastaPrograma {
protected:
    // Every column, index and engine of a database, one line each.
    QString Estrutura(const QString &base) {
        const QString onde = " where table_schema=" + ColocarAspas(base);
        return Todas("select table_name,engine from information_schema.tables" + onde + " order by 1") +
               Todas("select table_name,ordinal_position,column_name,column_type,column_default,extra from "
                     "information_schema.columns" + onde + " order by 1,2") +
               Todas("select table_name,index_name,seq_in_index,column_name,non_unique from "
                     "information_schema.statistics" + onde + " order by 1,2,3");
    }
};

TEST_F(ProgramaPronto, CopiaTemOCatalogoEOPrimeiroUsuario) {
    // A run's census starts here: the walkers' groups merge into a file of this run alone. Only
    // the run's preparation empties it; the same test run again later keeps what the groups wrote.
    if (qEnvironmentVariableIsSet("ZV_CENSO_NOVO"))
        QFile::remove(PastaDoCenso() + QStringLiteral("/censo-entradas.tsv"));
    QString erro;
    ASSERT_TRUE(GarantirProgramaPronto(erro)) << erro.toStdString();
    ASSERT_TRUE(CopiarProgramaPronto(banco->conexao(), banco->nome(), erro)) << erro.toStdString();
    for (const QString &sufixo : {QString(), QStringLiteral("tmp")})
        EXPECT_EQ(Estrutura(banco->nome() + sufixo), Estrutura(BancoPronto() + sufixo)) << sufixo.toStdString();
    EXPECT_EQ(Valor("select count(*) > 300 from information_schema.tables where table_schema=database()"), "1");
    // The rows came along: the user of the first login, the version its first start recorded.
    EXPECT_EQ(Valor("select count(*) from vendedor where apelido='ANA'"), "1");
    EXPECT_EQ(Valor("select count(*) from configversao"), Valor("select count(*) from `" + BancoPronto() + "`.configversao"));
    // What a month of work leaves came along, each row linked as the screens read it.
    const struct {
        const char *oQue, *sql;
    } ligacoes[] = {
        {"receivables open, paid, distributed, a boleto, of customers",
         "select count(distinct r.tipo,r.tipolancamento,r.formapagamento) from recpag r join cliente c on c.fantasia=r.cliente"},
        {"supplier contacts", "select count(*) from forneccontato x join fornec f on f.recno=x.registro"},
        {"supplier evaluations", "select count(*) from fornecavaliacao x join fornec f on f.recno=x.registro"},
        {"products with stock in a kit", "select count(*) from kit k join estoque e on e.codigo=k.codigoproduto and e.saldo>0"},
        {"price tables", "select count(*) from estoquepreco p join estoque e on e.codigo=p.codigo and e.empresa=p.empresa"},
        {"a quote and an order with items", "select count(distinct p.tipo) from producao p join produtos i on i.numero=p.numero"},
        {"activities of customers", "select (select count(*) from atendcli a join cliente c on c.fantasia=a.cliente)"
                                    "+(select count(*) from concluid a join cliente c on c.fantasia=a.cliente)"},
        {"visits", "select count(*) from agenda a join cliente c on c.fantasia=a.fantasia"},
        {"phone book", "select count(*) from amigos"},
        {"tax-file month", "select (select count(*) from registroe116)+(select count(*) from registroe250)+"
                           "(select count(distinct registro) from spede520_e530)"},
    };
    for (const auto &l : ligacoes) EXPECT_GE(Valor(l.sql).toInt(), 2) << l.oQue;
    EXPECT_EQ(Valor("select count(*) from bairro join treinamento join cep join drvstatus"), "1")
        << "a first row in the small tables";
    // Asked again, the prepared program is the one already made.
    const QString criado = Valor("select create_time from information_schema.tables where table_schema=" +
                                 ColocarAspas(BancoPronto()) + " and table_name='vendedor'");
    ASSERT_TRUE(GarantirProgramaPronto(erro)) << erro.toStdString();
    EXPECT_EQ(Valor("select create_time from information_schema.tables where table_schema=" +
                    ColocarAspas(BancoPronto()) + " and table_name='vendedor'"),
              criado);
}

}  // namespace
