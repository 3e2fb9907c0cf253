// What the staff, system-text, workstation and work-table definitions do beyond their columns:
// seeds, repairs, the tables of this workstation and the work tables that start empty.
#include "catalogo.h"

#include "base/funcoestexto.h"

#include <QtSql/QSqlField>

using namespace zv;
using namespace zv::teste;

namespace {

// The tests reach definitions in two ways: by name through Definicao and Chamar when a table of
// cases drives them, or directly on catalogo when one definition is the subject. Linhas and Existe
// then read the database itself to see what the call left behind.
class Estacao : public CatalogoZv {
protected:
    void Chamar(CriaTabela cria) { (catalogo.get()->*cria)(nullptr); }
    // The lookup is case sensitive and covers the workstation area alone. A name that is not there
    // throws, which GoogleTest reports as a failure of the running test, so a misspelt case cannot
    // pass unnoticed.
    static const DefinicaoTabela &Definicao(const char *metodo) {
        for (const DefinicaoTabela &d : DefinicoesEstacao())
            if (qstrcmp(d.metodo, metodo) == 0) return d;
        throw std::invalid_argument(metodo);
    }
    // The table is qualified with the database of its type, so the count does not depend on which
    // database the connection has selected.
    int Linhas(const QString &tabela, const QString &tipo = QStringLiteral("rede")) {
        return Valor("select count(*) from `" + BancoDoTipo(tipo) + "`." + tabela.toLower()).toInt();
    }
    // Takes the database name itself, not a type as Linhas does, so a test can also ask about a
    // database it created on its own.
    bool Existe(const QString &banco, const QString &tabela) {
        return Valor("select count(*) from information_schema.tables where table_schema='" + banco +
                     "' and table_name='" + tabela.toLower() + "'") == QLatin1String("1");
    }
    // The vendedor columns the staff definitions read, when that table's own definition is absent.
    void CriarVendedor() {
        Preparar("create table vendedor (recno int auto_increment primary key, apelido varchar(40), "
                 "tipo varchar(20), setor varchar(30), id_setor int)");
    }
    RoteiroMensagens roteiro;
};

// ---- Seeds ----

TEST_F(Estacao, SementesSoEntramEmTabelaVazia) {
    const struct {
        const char *metodo, *tabela;
        int semeadas;
        const char *linhaPropria;
        int comLinhaPropria;  // rows after a call on a table holding one row of the user's
    } casos[] = {
        {"CriaPontoOco", "pontooco", 3, "insert into pontooco (descricao) values ('Atestado')", 1},
        {"CriaFuncao", "funcao", 6, "insert into funcao (descricao) values ('GERENTE')", 1},
        {"CriaSetor", "setor", 3, "insert into setor (descricao) values ('Compras')", 1},
        {"CriaSysTip", "systip", 4, "insert into systip (id_systip,descricao) values (9,'Outro')", 1},
        {"CriaSysMsg", "sysmsg", 16, "insert into sysmsg (id_erro) values (99)", 1},
        // the two discard kinds come back on every call
        {"CriaIcAtividade", "icatividade", 6, "insert into icatividade (nomeatividade) values ('Suporte')", 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.metodo);
        // The two calls up front show that the seeds enter an empty table and are not repeated by
        // the next call.
        const CriaTabela cria = Definicao(c.metodo).cria;
        Chamar(cria);
        EXPECT_EQ(Linhas(c.tabela), c.semeadas);
        Chamar(cria);
        EXPECT_EQ(Linhas(c.tabela), c.semeadas);

        // The rows are deleted but the table stays, so what the next call finds is an existing
        // table with one foreign row. That row alone must hold the seeds back; icatividade still
        // gains its two discard kinds, hence 1 + 2 = 3.
        Preparar(QStringLiteral("delete from ") + c.tabela);
        Preparar(c.linhaPropria);
        Chamar(cria);
        EXPECT_EQ(Linhas(c.tabela), c.comLinhaPropria);
    }
}

TEST_F(Estacao, SementesGuardamOsTextosExatos) {
    catalogo->CriaPontoOco();
    catalogo->CriaFuncao();
    catalogo->CriaSetor();
    catalogo->CriaSysTip();
    // Todas ends each value with "|" and each row with a line break, so the expected text fixes
    // the order of the seeds as well as their wording.
    EXPECT_EQ(Todas("select descricao from pontooco order by recno"),
              QStringLiteral("Médico|\nDentista|\nGreve de Onibus|\n"));
    // The comparison id_funcao=recno comes back as 1 when the link column holds the row's own
    // number, so the test needs no fixed numbers.
    EXPECT_EQ(Todas("select descricao,id_funcao=recno from funcao order by recno"),
              QStringLiteral("COMPRADOR|1|\nVENDEDOR|1|\nREVENDEDOR|1|\nMÃO DE OBRA|1|\nFUNCIONÁRIO|1|\n"
                             "GARÇOM|1|\n"));
    EXPECT_EQ(Todas("select descricao from setor order by recno"),
              QStringLiteral("Financeiro|\nAdministração|\nDiretoria|\n"));
    EXPECT_EQ(Todas("select id_systip,descricao from systip order by recno"),
              QStringLiteral("1|Crítico|\n2|Importante|\n3|Aviso|\n4|Dica|\n"));
}

TEST_F(Estacao, MensagensDoSistemaComRecnoIgualAoErroEQuebrasDeLinha) {
    catalogo->CriaSysMsg();
    // Together with the list of ids below, this proves that record numbers and error numbers both
    // run from 1 to 16 without a gap.
    EXPECT_EQ(Valor("select count(*) from sysmsg where recno=id_erro and id_pais=1 and id_tipoerro=1"), "16");
    EXPECT_EQ(Valor("select group_concat(id_erro order by id_erro) from sysmsg"),
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    EXPECT_EQ(Valor("select descricaoresumidaerro from sysmsg where id_erro=16"),
              QStringLiteral("Forma de pagamento cadastrada sem o código de referência da impressora fiscal"));
    // Line breaks are CR LF, trailing blanks before them kept.
    EXPECT_EQ(Valor("select descricaodetalhadaerro from sysmsg where id_erro=14"),
              QStringLiteral("Refere-se ao resumo diário feito com a impressora fiscal.\r\n"
                             "Cada impressora deverá ter um registro para cada data de movimento, ou seja, "
                             "realizou movimento na impressora em uma determinada data deve ter um(1) regsitro "
                             "para totalizar seu movimento !\r\nSerá utilizado para Zoza e Sintegra. "));
    // The C++ escapes put a real CR and LF into the pattern. A row with breaks in both texts
    // counts once, so 7 is a number of messages, not of texts.
    EXPECT_EQ(Valor("select count(*) from sysmsg where descricaodetalhadaerro like '%\r\n%' or "
                    "descricaodetalhadasolucao like '%\r\n%'"),
              "7");
    // The comparison is made on the strings in C++, where the blank at the end counts. The
    // wording, odd spellings included, has to match the stored text exactly.
    EXPECT_EQ(Valor("select descricaodetalhadasolucao from sysmsg where id_erro=16"),
              QStringLiteral("Vá na tela principal do sistema, Tabelas e Forma pagamento em seguida localize o "
                             "a forma de pagamento indicada e preencha o seu código de indice na impressora "
                             "fiscal. "));
}

// ---- Repairs and links ----

TEST_F(Estacao, TiposDeUsuarioViramFuncoesUmaVezSo) {
    CriarVendedor();
    // The six users cover the cases: two spellings of one type, a type that is already seeded, an
    // empty one, a null one, and one with a quote that must survive being written into another
    // statement.
    Preparar("insert into vendedor (apelido,tipo) values ('Ana','TECNICO'),('Bia','tecnico'),"
             "('Caio','VENDEDOR'),('Duda',''),('Eva',null),('Fabio','O''BRIEN')");
    catalogo->CriaFuncao();
    catalogo->CriaFuncao();
    EXPECT_EQ(Valor("select count(*) from funcao where descricao='TECNICO'"), "1");
    EXPECT_EQ(Valor("select count(*) from funcao where descricao='VENDEDOR'"), "1");
    EXPECT_EQ(Valor("select count(*) from funcao where descricao='O''BRIEN'"), "1");
    // Six seeds plus TECNICO and O'BRIEN make 8. A second row for "tecnico", a row for the empty
    // type or a repeat by the second call would each raise the total.
    EXPECT_EQ(Linhas("funcao"), 8);
    // The null test is needed because null<>recno yields null, not true, and such a row would
    // escape the count.
    EXPECT_EQ(Valor("select count(*) from funcao where id_funcao<>recno or id_funcao is null"), "0");
}

TEST_F(Estacao, UsuarioLigadoAoSetorDeMesmoNome) {
    CriarVendedor();
    // The first call creates and seeds the sectors; the users are added afterwards, so the linking
    // can only come from the second call.
    catalogo->CriaSetor();
    Preparar("insert into vendedor (apelido,setor,id_setor) values ('Ana','Diretoria',0),('Bia','Sumido',77),"
             "('Caio','financeiro',null)");
    catalogo->CriaSetor();
    // Ana starts with 0 and Caio with null, and both get the number of their sector; "financeiro"
    // finds "Financeiro" despite the case. The join leaves Bia out because no sector bears her
    // text.
    EXPECT_EQ(Todas("select v.apelido,v.id_setor=s.recno from vendedor v join setor s on s.descricao=v.setor "
                    "order by v.apelido"),
              "Ana|1|\nCaio|1|\n");
    // A user whose sector text matches nothing keeps the number already there, here 77, rather
    // than having it cleared.
    EXPECT_EQ(Valor("select id_setor from vendedor where apelido='Bia'"), "77");
}

TEST_F(Estacao, TiposDeDescarteVoltamACadaChamada) {
    catalogo->CriaIcAtividade();
    EXPECT_EQ(Todas("select nomeatividade,visivel,programada from icatividade order by recno"),
              QStringLiteral("Descartar Orçamento|S|S|\nDescartar Reserva|S|S|\nAssuntos Internos|S|N|\n"
                             "Ata de Reunião|S|N|\nMarcação de Reunião|S|N|\nAgendamento de Visita|S|N|\n"));
    // One discard kind is deleted and the other renamed, so neither is found by name any more.
    // That leaves 5 of the 6 rows, and the call brings both back for a total of 7.
    Preparar("delete from icatividade where nomeatividade='Descartar Orçamento'");
    Preparar("update icatividade set nomeatividade='Descartar Pré-reserva' "
             "where nomeatividade='Descartar Reserva'");
    catalogo->CriaIcAtividade();
    EXPECT_EQ(Valor("select count(*) from icatividade"), "7");
    // The record numbers go on after the 6 seeded ones, so recno>6 picks out just the rows added
    // by the last call.
    EXPECT_EQ(Todas("select nomeatividade,visivel,programada from icatividade where recno>6 order by recno"),
              QStringLiteral("Descartar Orçamento|S|S|\nDescartar Reserva|S|S|\n"));
}

TEST_F(Estacao, PerfilSemLogDeRegraGanhaTextoVazio) {
    catalogo->CriaPerfilBase();
    Preparar("insert into perfilbase (descricao,regranegociolog) values ('a',null),('b','log')");
    catalogo->CriaPerfilBase();
    // The middle column tells an empty text from a null, which would both print as nothing: row a
    // must show 0 there, meaning no longer null. Row b shows that an existing log is left as it
    // was.
    EXPECT_EQ(Todas("select descricao,regranegociolog is null,regranegociolog from perfilbase order by recno"),
              "a|0||\nb|0|log|\n");
}

// ---- Print layouts and tables of this workstation ----

TEST_F(Estacao, LayoutDaDuplicataSemeadoUmaVezEEdicaoMantida) {
    catalogo->CriaLocConfigDp();
    EXPECT_EQ(Todas("select papelalt,papellargura,atualizado is null,ftntop,ftvleft,clileft,extwidth "
                    "from configdp"),
              "153|213|1|45|361|129|560|\n");
    // The seeded 361 becomes 400. If the next call seeded again there would be two rows, and if it
    // rewrote the layout the maximum would no longer be 400.
    Preparar("update configdp set ftvleft=400");
    catalogo->CriaLocConfigDp();
    EXPECT_EQ(Todas("select count(*),max(ftvleft) from configdp"), "1|400|\n");
}

TEST_F(Estacao, LayoutDoCarneComDataDoServidorEValoresIrregulares) {
    const struct {
        const char *dataServidor, *atualizado;
    } casos[] = {{"02/01/2025", "2025-01-02"}, {"", "2025-03-14"}};  // clock not read yet: read it
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dataServidor);
        // The date text is day/month/year. "02/01/2025" must be stored as 2 January, a day and
        // month that would give another valid date if swapped.
        DataServidorTexto = QString::fromLatin1(c.dataServidor);
        // The layout is seeded once per table, so without the drop the second case would still see
        // the row and date of the first.
        Preparar("drop table if exists configcarne");
        catalogo->CriaLocConfigCarne();
        catalogo->CriaLocConfigCarne();
        // The call date() strips the time of day, which differs from run to run. The second call
        // inside the loop must not add a row, since one line is expected.
        EXPECT_EQ(Todas("select papelalt,papellargura,date(atualizado),cli3left,cli4left,end4top,ven1top,"
                        "val4width from configcarne"),
                  QStringLiteral("450|213|%1|202|382|228|88|133|\n").arg(c.atualizado));
    }
}

TEST_F(Estacao, NotaEmPreparoSempreComUmaLinhaEmBranco) {
    catalogo->CriaLocMaqDadosNF();
    // A note with content stands for work left from before; the next call has to replace it with
    // one blank row, not add to it.
    Preparar("insert into dadosnfa0 (natureza) values ('VENDA')");
    catalogo->CriaLocMaqDadosNF();
    QSqlQuery q(banco->conexao());
    ASSERT_TRUE(q.exec("select * from dadosnfa0"));
    ASSERT_TRUE(q.next());
    // Each column is asked whether it is null, and the answer must be yes for all but recno.
    // Walking the record covers a column added later without a change here.
    for (int i = 0; i < q.record().count(); ++i)
        EXPECT_EQ(q.isNull(i), q.record().fieldName(i).toLower() != QLatin1String("recno"))
            << q.record().fieldName(i).toStdString();
    EXPECT_FALSE(q.next());
}

TEST_F(Estacao, TabelasDaMaquinaRecriadasOuMantidas) {
    const struct {
        const char *metodo, *tabela, *tipo;
        bool mantemLinhas;
    } casos[] = {
        {"CriaMaqImpDup", "impdupa0", "local", false},
        {"CriaLocMaqItBalcao", "itbalcaoa0", "local", false},
        {"CriaLocMaqItPet", "itpeta0", "local", false},
        {"CriaLocMaqPetServico", "petservicoa0", "local", false},
        {"CriaLocMaqAjuste", "ajustea0", "local", false},
        {"CriaLocMaqAjustePreco", "ajusteprecoa0", "local", false},
        {"CriaLocEmpresaFtp", "empresaftp", "local", true},
        {"CriaLocIcTarefa", "ictarefaa0", "local", true},
        {"CriaLocImpCarne", "impcarne", "local", true},
        {"CriaMaqBrisolAlerta", "brisolalertaa0", "rede", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.metodo);
        const CriaTabela cria = Definicao(c.metodo).cria;
        Chamar(cria);
        // An insert without columns or values stores a row of defaults, so the same statement fits
        // tables of quite different layouts.
        Preparar(QStringLiteral("insert into ") + c.tabela + " () values ()");
        Chamar(cria);
        // The flag tells the two kinds of table apart: those rebuilt by each call lose the row and
        // count 0, the others keep it and count 1.
        EXPECT_EQ(Linhas(c.tabela, c.tipo), c.mantemLinhas ? 1 : 0);
    }
}

TEST_F(Estacao, TabelasAntigasSemCodigoDaMaquinaSaemDoBancoLocal) {
    const struct {
        const char *metodo, *antiga;
    } casos[] = {{"CriaMaqImpDup", "impdup"},           {"CriaLocMaqItBalcao", "itbalcao"},
                 {"CriaLocMaqItPet", "itpet"},          {"CriaLocMaqPetServico", "petservico"},
                 {"CriaLocMaqAjuste", "ajuste"},        {"CriaLocMaqAjustePreco", "ajustepreco"},
                 {"CriaMaqBrisolAlerta", "brisolalerta"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.metodo);
        // The old table carries the bare name, such as "impdup". The call must remove it and leave
        // "impdupa0", the same name followed by the machine code.
        Preparar(QStringLiteral("create table ") + c.antiga + " (recno int)");
        Chamar(Definicao(c.metodo).cria);
        EXPECT_FALSE(Existe(banco->nome(), c.antiga));
        EXPECT_TRUE(Existe(banco->nome(), QString::fromLatin1(c.antiga) + "a0"));
    }
}

TEST_F(Estacao, CadaMaquinaComSuasTabelas) {
    for (const char *codigo : {"a0", "b1"}) {
        CodigoMaquina = QString::fromLatin1(codigo);
        // The code has to be set first, because the table names of the machine are worked out from
        // it. With the order reversed the second round would work on the tables of a0 again.
        DefinirTabelasMaquina();
        catalogo->CriaLocMaqDadosNF();
        catalogo->CriaMaqImpDup();
        catalogo->CriaMaqBrisolAlerta();
        catalogo->CriaLocConfigDp();
    }
    for (const char *tabela :
         {"dadosnfa0", "dadosnfb1", "impdupa0", "impdupb1", "brisolalertaa0", "brisolalertab1"})
        EXPECT_TRUE(Existe(banco->nome(), tabela)) << tabela;
    // The blank row of machine a0 is still there after the round for b1, so one machine's call
    // does not touch the other's table.
    EXPECT_EQ(Linhas("dadosnfa0", "local"), 1);
    // The name configdp has no machine code, so both rounds meet in one table and the second finds
    // the layout already seeded.
    EXPECT_EQ(Linhas("configdp", "local"), 1);
}

// ---- Work tables ----

TEST_F(Estacao, TabelasDeTrabalhoComecamVaziasSalvoAsQueGuardamLinhas) {
    // Work tables without a drop keep their rows and only gain missing columns.
    const QSet<QString> guardam{"CriaTmpTabletPizza", "CriaTmpSolicitacaoTablet", "CriaTmpPrecos",
                                "CriaTmpPrecoContrato", "CriaTmpRelMov",           "CriaTmpBuscaAjuda",
                                "CriaTmpMoviTotRede"};
    int vistas = 0;
    for (const DefinicaoTabela &d : DefinicoesEstacao()) {
        const QString tipo = QString::fromLatin1(d.tipo);
        if (tipo != QLatin1String("tmp") && tipo != QLatin1String("redetmp")) continue;
        SCOPED_TRACE(d.metodo);
        ++vistas;
        // A table left by an earlier run, holding a row.
        const QString tabela = "`" + BancoDoTipo(tipo) + "`." + NomeCriado(d);
        // The leftover table has nothing but recno. The column check below therefore proves that
        // the definition either rebuilt the table or added what was missing, and the row count
        // tells which of the two it did.
        Preparar("create table if not exists " + tabela + " (recno int auto_increment primary key)");
        Preparar("insert into " + tabela + " () values ()");
        Chamar(d.cria);
        EXPECT_EQ(Colunas(NomeCriado(d), tipo), d.colunas);
        EXPECT_EQ(Linhas(NomeCriado(d), tipo), guardam.contains(QString::fromLatin1(d.metodo)) ? 1 : 0);
    }
    // Without this floor, a filter that matched nothing would skip the whole loop and the test
    // would pass having checked no table.
    EXPECT_GT(vistas, 60);
}

TEST_F(Estacao, MovimentoCriadoOndeEEsvaziadoELido) {
    // The server's temporary database apart from this workstation's.
    Preparar("create database `" + banco->nome() + "srv` character set latin1");
    // The link is closed before the name changes, so that the next use opens the new database
    // instead of going on with the old one.
    db->RedeTmp.Desconectar();
    db->RedeTmp.NomeBanco = banco->nome() + "srv";
    catalogo->CriaTmpMovimentRede();
    Preparar("insert into `" + banco->nome() + "tmp`.tempmovimenta0 (codigo) values ('1')");
    catalogo->CriaTmpMovimentRede();
    // The first definition creates the table and keeps its rows when called again; CriaTmpMoviment
    // is the one that empties it. Both must work in the workstation's temporary database, so the
    // row count goes from 1 to 0 in the same place.
    EXPECT_EQ(Linhas("tempmovimenta0", "tmp"), 1);
    catalogo->CriaTmpMoviment();
    EXPECT_EQ(Linhas("tempmovimenta0", "tmp"), 0);
    EXPECT_EQ(Colunas("tempmovimenta0", "tmp"), 127);
    EXPECT_FALSE(Existe(banco->nome() + "srv", "tempmovimenta0"));
    // The checks above are EXPECTs, so the test goes on after a failed one and still removes this
    // extra database.
    Preparar("drop database `" + banco->nome() + "srv`");
}

TEST_F(Estacao, Registro1400CriadoEApagadoNoMesmoBanco) {
    catalogo->CriaSpedTmp1400(nullptr, QStringLiteral("sped1400a0"));
    Preparar("insert into sped1400a0 (codigo,valor) values ('X',1.5)");
    catalogo->CriaSpedTmp1400(nullptr, QStringLiteral("sped1400a0"));
    // The row can only vanish if the drop hits the same database as the create. A drop sent
    // elsewhere would leave the old table and its row in place.
    EXPECT_EQ(Linhas("sped1400a0"), 0);
    EXPECT_EQ(Colunas("sped1400a0"), 4);
    // The statistics view has one row per indexed column, so distinct is needed to count indexes;
    // 2 means that both names exist.
    EXPECT_EQ(Valor("select count(distinct index_name) from information_schema.statistics where "
                    "table_schema='" + banco->nome() +
                    "' and table_name='sped1400a0' and index_name in ('codcid','codprod')"),
              "2");

    // A name that is not plain drops and creates nothing, and says so.
    catalogo->CriaSpedTmp1400(nullptr, QStringLiteral("sped1400a0; drop table x"));
    // The bad name begins with the name of the real table, so a statement built from it unchecked
    // would have hit that table first.
    EXPECT_TRUE(Existe(banco->nome(), "sped1400a0"));
    EXPECT_TRUE(roteiro.ultimoTexto().contains(QStringLiteral("inválido")));
}

}  // namespace
