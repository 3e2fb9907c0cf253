// Receivable, activity and follow-up definitions: their repairs, the id numbering of the
// receivable history and the logged clean-ups.
#include "catalogo.h"

#include "database/funcoessql.h"
#include "database/ganchosbanco.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Checks definitions whose repairs read other tables or delete rows, by planting bad rows, calling
// the definition again and comparing both the table and the audit log. The order of calls matters:
// customers, sellers and kinds of occurrence supply the ids that the follow-up tables look up, and
// recpag and hstconta share one numbering.
class CadastrosMovimento : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        LeDataServidor(&db->Rede);
    }
    // Rows of this month's audit table that tell of a clean-up.
    QString Exclusoes() {
        // The last line of the detail holds the statement and its row count, so what comes before
        // it is cut off. The table name carries month and year, 03 and 2025, and therefore depends
        // on the test clock staying in that month.
        return Todas("select substring_index(detalhe,'\\n',-1) from lg032025 where operacao like 'Exclus%' "
                     "order by recno");
    }
    RoteiroMensagens roteiro;
};

TEST_F(CadastrosMovimento, RecPagReparaEApagaSemTipoRegistrando) {
    catalogo->CriaRecPag();
    // Row 1 takes its id from recno, its original value from the expected 100 and its competence
    // date from the due date. Row 2 keeps an original value of 0, since 0 is not null, and with
    // tipo 4 gets no competence date in spite of its due date. Rows 4 and 5 have no tipo and are
    // to be deleted.
    Preparar("insert into recpag (recno,id_recpag,tipo,valorprevisto,valororiginal,datavencimento) values "
             "(1,0,'2',100,null,'2025-01-10'),(2,null,'4',50,0,'2025-02-10'),(3,9,'1',30,30,null),"
             "(4,null,null,1,null,null),(5,0,null,2,null,null)");
    catalogo->CriaRecPag();
    EXPECT_EQ(Todas("select concat_ws('|',recno,id_recpag,valororiginal,ifnull(datacompetencia,'-')) from recpag "
                    "order by recno"),
              "1|1|100.0000|2025-01-10|\n2|2|0.0000|-|\n3|9|30.0000|-|\n");
    EXPECT_EQ(Exclusoes(), "delete from recpag where tipo is null: 2 registro(s) removido(s)|\n");
    catalogo->CriaRecPag();  // nothing removed: nothing logged
    EXPECT_EQ(Exclusoes(), "delete from recpag where tipo is null: 2 registro(s) removido(s)|\n");
}

TEST_F(CadastrosMovimento, HstContaNumeraAcimaDasDuasTabelas) {
    // New ids start one above the higher of the two maxima: 120 against 95 gives 121, 10 against
    // 300 gives 301, and two empty tables give 1. Looking at one table alone would hand out an id
    // the other already uses.
    const struct {
        const char *recpag, *hstconta;  // highest ids already in use ("" = none)
        const char *esperado;
    } casos[] = {
        {"120", "95", "121|\n122|\n123|\n"},
        {"10", "300", "301|\n302|\n303|\n"},
        {"", "", "1|\n2|\n3|\n"},
    };
    catalogo->CriaRecPag();
    catalogo->CriaHstConta();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        Preparar("delete from recpag");
        Preparar("delete from hstconta");
        // An empty text has the terminator as its first character, so the test is false and the
        // table stays empty for that case.
        if (*c.recpag) Preparar(QStringLiteral("insert into recpag (tipo,id_recpag) values ('2',%1)").arg(c.recpag));
        if (*c.hstconta) Preparar(QStringLiteral("insert into hstconta (id_recpag) values (%1)").arg(c.hstconta));
        // Fixed recno values let the query below find these three rows whatever recno the row with
        // the highest id received.
        Preparar("insert into hstconta (recno,id_recpag,documento) values (900,null,'a'),(901,null,'b'),"
                 "(902,null,'c')");
        catalogo->CriaHstConta();
        EXPECT_EQ(Todas("select id_recpag from hstconta where recno between 900 and 902 order by recno"), c.esperado);
    }
    // The lock is given back.
    EXPECT_EQ(Valor("select is_free_lock('zelvar_id_recpag')"), "1");
}

TEST_F(CadastrosMovimento, ListasDeAtividadeSemeadasNaOrdem) {
    catalogo->CriaPriori();
    catalogo->CriaAssunto();
    catalogo->CriaTabOco();
    EXPECT_EQ(Todas("select prioridade from priori order by recno"), "URGENTE|\nIMEDIATO|\nNORMAL|\n");
    EXPECT_EQ(Todas("select assunto from assunto order by recno"),
              "ASSUNTOS INTERNOS|\nATA DE REUNIÃO|\nMARCAÇÃO DE REUNIÃO|\n");
    EXPECT_EQ(Valor("select count(*) from taboco"), "26");
    EXPECT_EQ(Valor("select ocorrencia from taboco order by recno desc limit 1"), "TÍTULO RENEGOCIADO");
    // Leaves one of the three seeded rows: a partly emptied list counts as filled and is not
    // completed.
    Preparar("delete from priori where prioridade<>'NORMAL'");
    catalogo->CriaPriori();
    EXPECT_EQ(Valor("select count(*) from priori"), "1");
}

// A new installation makes the sales and follow-up tables before the cash and the kinds of
// occurrence: their repairs wait for those tables instead of logging failed updates.
TEST_F(CadastrosMovimento, ReparosSemTabelaAindaNaoCriadaNaoRegistramFalha) {
    catalogo->CriaCliente();
    catalogo->CriaVendedor();
    // Guards the premise of the test. If either table existed already, the repairs would have
    // nothing to wait for and the test would pass without proving anything.
    ASSERT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name in ('caixa','taboco')"),
              "0");
    QStringList falhas;
    const auto anterior = Ganchos().gravarLog;
    // Replaces the log hook and keeps just the entries that name one of the two absent tables;
    // other log lines are dropped.
    Ganchos().gravarLog = [&](const QString &operacao, const QString &detalhe, const QString &) {
        if (detalhe.contains(QLatin1String("caixa")) || detalhe.contains(QLatin1String("taboco")))
            falhas << operacao + ": " + detalhe;
    };
    // venda and movihst fill their issue time from caixa, while ocorreu and ocorreuhst take the id
    // of the occurrence from taboco.
    catalogo->CriaVenda();
    catalogo->CriaMoviHst();
    catalogo->CriaOcorreu();
    catalogo->CriaOcorreuHst();
    // The hook holds a reference to the local list, so it must be put back before the test ends or
    // a later log call would write to a destroyed object.
    Ganchos().gravarLog = anterior;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

// Adds the rows that the follow-up repairs look up: two customers, one seller and the seeded kinds
// of occurrence. The ids 7, 8 and 31 are fixed here because the expected texts repeat them.
class Ocorrencias : public CadastrosMovimento {
protected:
    void SetUp() override {
        CadastrosMovimento::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaCliente();
        catalogo->CriaVendedor();
        catalogo->CriaTabOco();
        // Removes the example customer, so that names can match just the two customers planted
        // next.
        Preparar("delete from cliente");
        Preparar("insert into cliente (recno,id_cliente,fantasia) values (7,7,'LOJA NOVA'),(8,8,'BAR')");
        Preparar("insert into vendedor (apelido,id_vendedor) values ('ANA',31)");
    }
};

TEST_F(Ocorrencias, SeguimentoLigaPorTextoEApagaSemOcorrencia) {
    catalogo->CriaOcorreu();
    // Row 1 finds all three links by text: BAR is 8, JUDICIAL is 15 in the seeded list and ANA is
    // 31. INVENTADA and OUTRA are not in the list, so rows 2 and 3 stay without an occurrence id
    // and are deleted, which gives the logged count of 2.
    Preparar("insert into ocorreu (recno,cliente,ocorrencia,id_ocorrencia,operador) values "
             "(1,'BAR','JUDICIAL',0,'ANA'),(2,'BAR','INVENTADA',0,'ANA'),(3,'LOJA NOVA','OUTRA',null,'ZE')");
    catalogo->CriaOcorreu();
    EXPECT_EQ(Todas("select concat_ws('|',recno,id_cliente,id_ocorrencia,ifnull(id_vendedor,'-')) from ocorreu"),
              "1|8|15|31|\n");
    EXPECT_EQ(Exclusoes(),
              "delete from ocorreu where ocorreu.id_ocorrencia=0 or ocorreu.id_ocorrencia is null: 2 registro(s) "
              "removido(s)|\n");
}

TEST_F(Ocorrencias, HistoricoTomaNomeEIdDoCliente) {
    catalogo->CriaOcorreuHst();
    // In row 1 the id wins over the text: customer 7 is now LOJA NOVA, so the old name is
    // replaced. Row 2 has no id and finds 8 by its name. Row 3 names an unknown occurrence and is
    // removed.
    Preparar("insert into ocorreuhst (recno,cliente,id_cliente,ocorrencia,datahoraretornar,datahoraconcluido) values "
             "(1,'LOJA VELHA',7,'JUDICIAL','2025-01-05 10:00:00',null),"
             "(2,'BAR',null,'NEGOCIADO',null,null),"
             "(3,'BAR',null,'SEM NOME',null,null)");
    catalogo->CriaOcorreuHst();
    // The return time fills a conclusion time that is null, as in row 1; with both null, as in row
    // 2, it stays null.
    EXPECT_EQ(Todas("select concat_ws('|',recno,cliente,id_cliente,id_ocorrencia,ifnull(datahoraconcluido,'-')) "
                    "from ocorreuhst order by recno"),
              "1|LOJA NOVA|7|15|2025-01-05 10:00:00|\n2|BAR|8|17|-|\n");
}

TEST_F(CadastrosMovimento, HistoricoDeConversaTemIndiceProprio) {
    catalogo->CriaConversa();
    catalogo->CriaConversaHst();
    // The statistics view has one row for each column of an index, so a count of 1 means the index
    // exists and has a single column.
    for (const char *tabela : {"conversa", "conversahst"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from information_schema.statistics where table_schema='%1' "
                                       "and table_name='%2' and index_name='usuarioorigem'")
                            .arg(banco->nome(), tabela)),
                  "1")
            << tabela;
}

// The lookups of the day's work find their rows by an index, on a new installation and on an
// existing one whose tables were made before the index.
TEST_F(CadastrosMovimento, IndicesDasBuscasDoDiaTambemEmInstalacaoExistente) {
    // Tables with several indexes appear once for each index, so a failure points to the one
    // concerned and each round drops no more than its own.
    const struct {
        CriaTabela cria;
        const char *tabela, *indice, *colunas;
    } casos[] = {
        {&TGenericoDb::CriaRecPag, "recpag", "NumeroDocumento", "NumeroDocumento"},
        {&TGenericoDb::CriaRecPag, "recpag", "ClienteTipo", "Cliente,Tipo"},
        {&TGenericoDb::CriaVendaDet, "vendadet", "codigoemp",
         "Codigo,Empresa,Data,Tipo,Unidade,EmpresaBaixa,Qtde,QtdeRelacionada"},
        {&TGenericoDb::CriaVendaDet, "vendadet", "codigogrupo",
         "Codigo,Empresa,Unidade,Tipo,EmpresaBaixa,QtdeRelacionada,Lote,Data,Qtde"},
        {&TGenericoDb::CriaVendaDet, "vendadet", "tiporeserva", "Tipo,Codigo,Empresa,Converte,Numero,Qtde"},
        {&TGenericoDb::CriaProdutos, "produtos", "codigoemp",
         "Codigo,Empresa,Data,Tipo,Unidade,EmpresaBaixa,Qtde,QtdeRelacionada,DataConclusao"},
        {&TGenericoDb::CriaMatPrima, "matprima", "codigoemp", "Codigo,Empresa,Data,Tipo,Unidade,EmpresaBaixa,Qtde"},
        {&TGenericoDb::CriaOsDet, "osdet", "codigoemp",
         "Codigo,Empresa,Data,Tipo,Unidade,EmpresaBaixa,Qtde,MetroQuadrado"},
    };
    // The order of the columns is part of the check, because an index serves a search from its
    // leftmost column onwards.
    const auto colunas = [this](const char *tabela, const char *indice) {
        return Valor(QStringLiteral("select group_concat(column_name order by seq_in_index) from "
                                    "information_schema.statistics where table_schema='%1' and table_name='%2' and "
                                    "index_name='%3'")
                         .arg(banco->nome(), tabela, indice));
    };
    for (const auto &c : casos) {
        // The call goes through a member pointer, which knows no default arguments; that is why
        // the nullptr is written out in both calls.
        SCOPED_TRACE(c.tabela);
        (catalogo.get()->*c.cria)(nullptr);
        // Both sides are lowered, so the spelling of a column in the table's definition does not
        // matter.
        EXPECT_EQ(colunas(c.tabela, c.indice).toLower(), QString::fromUtf8(c.colunas).toLower());
        // Dropping the index leaves the table as an installation made before it would have it; the
        // second call has to add it to a table that already exists.
        Preparar(QStringLiteral("alter table %1 drop index %2").arg(c.tabela, c.indice));
        (catalogo.get()->*c.cria)(nullptr);
        EXPECT_EQ(colunas(c.tabela, c.indice).toLower(), QString::fromUtf8(c.colunas).toLower());
    }
}

}  // namespace
