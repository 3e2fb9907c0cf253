// Production definitions: the migrations of older layouts (type codes, documents without a
// number, text columns turned into id links), the id filling of the look-ups and the seeds.
#include "catalogo.h"

#include "database/funcoessql.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Builds old production tables by hand, runs the catalogue's definitions over them and checks the
// layout and the rows that come out. The helpers lay down look-ups and documents in their old
// shape, CriarTudo runs the nine definitions, and the tests read the result back as text. Look-ups
// and items have to exist before the tables that point to them, because a text column becomes an
// id link by searching their rows. Further tests cover relinks that cannot run yet and the seeded
// print types and titles.
class ComercialProducao : public CatalogoZv {
protected:
    bool TemColuna(const QString &tabela, const QString &coluna) {
        // The schema filter keeps a table of the same name in another database from being counted.
        // The count comes back as text, hence the comparison with "1".
        return Valor("select count(*) from information_schema.columns where table_schema='" + banco->nome() +
                     "' and table_name='" + tabela + "' and column_name='" + coluna + "'") == "1";
    }
    // The look-ups of the process steps, as an older database had them (ids missing).
    void LookupsAntigos() {
        // Recnos run on across the three look-ups (1-2, 3-4, 5-6), so an id taken from the wrong
        // table shows up in the expected links.
        Preparar("create table operador (recno int auto_increment primary key, operador varchar(30))");
        Preparar("insert into operador (recno,operador) values (1,'ANA'),(2,'BETO')");
        Preparar("create table maquina (recno int auto_increment primary key, maquina varchar(30))");
        Preparar("insert into maquina (recno,maquina) values (3,'PRENSA'),(4,'TORNO')");
        Preparar("create table prodativ (recno int auto_increment primary key, atividade varchar(30))");
        Preparar("insert into prodativ (recno,atividade) values (5,'CORTE'),(6,'SOLDA')");
    }
    void DocumentosAntigos() {
        Preparar("create table producao (recno int auto_increment primary key, empresa varchar(15), "
                 "numero varchar(20), tipo varchar(1))");
        // Two documents have codes to convert, two have no number and must go, and the one of type
        // "Y" must come through unchanged.
        Preparar("insert into producao (empresa,numero,tipo) values ('L','OP-1','2'),('L','OR-1','0'),"
                 "('L','',  '2'),('L',null,'0'),('L','OP-2','Y')");
        Preparar("create table produtos (recno int auto_increment primary key, item varchar(6), "
                 "empresa varchar(15), numero varchar(20), tipo varchar(1), codigo varchar(11))");
        // Items 10 and 11 share everything but recno and item, so a link that ignored the item
        // could pick the wrong one. Rows 13 and 14 tell an empty number from a null one: the first
        // is deleted, the second stays.
        Preparar("insert into produtos (recno,item,empresa,numero,tipo,codigo) values "
                 "(10,'001','L','OP-1','2','P1'),(11,'002','L','OP-1','2','P1'),(12,'001','L','OR-1','0','P2'),"
                 "(13,'001','L','','2','P3'),(14,'001','L',null,'0','P4')");
        for (const char *tabela : {"matprima", "matphst"})
            Preparar(QStringLiteral("create table %1 (recno int auto_increment primary key, item varchar(6), "
                                    "empresa varchar(15), numero varchar(20), tipo varchar(1), "
                                    "codigorelacao varchar(11), codigo varchar(11))")
                         .arg(QLatin1String(tabela)));
        // Row 1 fits item 11, row 2 fits item 12, row 3 has an item number that no product
        // carries, and row 4 has an empty document number. Both tables get the same rows so that
        // their different treatment can be compared.
        const QString materias = "(1,'002','L','OP-1','2','P1','M1'),(2,'001','L','OR-1','0','P2','M2'),"
                                 "(3,'009','L','OP-1','2','P1','M3'),(4,'001','L','','2','P1','M4')";
        Preparar("insert into matprima (recno,item,empresa,numero,tipo,codigorelacao,codigo) values " + materias);
        Preparar("insert into matphst (recno,item,empresa,numero,tipo,codigorelacao,codigo) values " + materias);
        // There are two machine columns here: maquinaoperacao holds the name that is looked up in
        // maquina, while the two-character maquina is dropped without giving a link.
        Preparar("create table processo (recno int auto_increment primary key, empresa varchar(15), "
                 "numero varchar(20), codigo varchar(11), operador varchar(30), maquina varchar(2), "
                 "maquinaoperacao varchar(30), atividade varchar(30))");
        // Row 1 finds a match in the items and in all three look-ups; row 2 finds none, so its
        // links must stay null.
        Preparar("insert into processo (recno,empresa,numero,codigo,operador,maquina,maquinaoperacao,atividade) "
                 "values (1,'L','OR-1','P2','BETO','a0','TORNO','SOLDA'),"
                 "(2,'L','OP-9','P9','NINGUEM','a1','X','Y')");
        Preparar("create table kitprocesso (recno int auto_increment primary key, empresa varchar(15), "
                 "codigoproduto varchar(11), codigokit varchar(11), operador varchar(30), maquina varchar(30), "
                 "atividade varchar(30))");
        Preparar("insert into kitprocesso (empresa,codigoproduto,codigokit,operador,maquina,atividade) values "
                 "('L','P1','K1','ANA','PRENSA','CORTE')");
    }
    void CriarTudo() {
        // Order matters: processo searches operador, maquina, prodativ and produtos for its ids,
        // and matprima and matphst search produtos, so those four come first.
        catalogo->CriaOperador();
        catalogo->CriaMaquina();
        catalogo->CriaProdAtiv();
        catalogo->CriaProducao();
        catalogo->CriaProdutos();
        catalogo->CriaMatPrima();
        catalogo->CriaMatPHst();
        catalogo->CriaProcesso();
        catalogo->CriaKitProcesso();
    }
    // The second-run check pairs tabelas[i] with the snapshot antes[i], so both must be walked in
    // this order.
    static constexpr const char *tabelas[] = {"operador", "maquina",  "prodativ", "producao",   "produtos",
                                              "matprima", "matphst", "processo", "kitprocesso"};
    RoteiroMensagens roteiro;
};

TEST_F(ComercialProducao, BancoAntigoTerminaNoLayoutAtual) {
    LookupsAntigos();
    DocumentosAntigos();
    Preparar("insert into operador (recno,operador) values (7,'CAIO')");
    Preparar("alter table operador add id_operador int");
    // Gives one operator for each state of the id: 0 for recno 1, null for recno 2 and a real 70
    // for recno 7. The first two must take their recno as id; 70 must survive.
    Preparar("update operador set id_operador=case recno when 1 then 0 when 7 then 70 else null end");
    CriarTudo();

    EXPECT_EQ(Todas("select recno,id_operador from operador order by recno"), "1|1|\n2|2|\n7|70|\n");
    EXPECT_EQ(Todas("select recno,id_maquina from maquina order by recno"), "3|3|\n4|4|\n");
    EXPECT_EQ(Todas("select recno,id_prodativ from prodativ order by recno"), "5|5|\n6|6|\n");
    // Documents: empty or null numbers go; "2" and "0" become "Z" and "3".
    EXPECT_EQ(Todas("select numero,tipo from producao order by recno"), "OP-1|Z|\nOR-1|3|\nOP-2|Y|\n");
    // Items: only the empty number goes.
    EXPECT_EQ(Todas("select recno,ifnull(numero,'-'),tipo from produtos order by recno"),
              "10|OP-1|Z|\n11|OP-1|Z|\n12|OR-1|3|\n14|-|3|\n");
    // Raw materials: "0" stays; linked to the item by company, number, product and item.
    for (const char *t : {"matprima", "matphst"}) {
        SCOPED_TRACE(t);
        const bool vivo = QLatin1String(t) == QLatin1String("matprima");
        // matprima turns "2" into "Z" and loses row 4 with its empty number; matphst keeps both
        // the old code and the row. Row 3 finds no item 009, so its id_produto is null and prints
        // as "-".
        EXPECT_EQ(Todas(QStringLiteral("select recno,tipo,ifnull(id_produto,'-') from %1 order by recno")
                            .arg(QLatin1String(t))),
                  vivo ? "1|Z|11|\n2|0|12|\n3|Z|-|\n" : "1|2|11|\n2|0|12|\n3|2|-|\n4|2|-|\n");
        // The column goes although row 3 was not linked: a row without a match does not hold it
        // back, only a relink that cannot run does.
        EXPECT_FALSE(TemColuna(t, "item"));
    }
    // Row 1 traced: OR-1 with P2 gives item 12, BETO gives 2, TORNO gives 4 and SOLDA gives 6.
    EXPECT_EQ(Todas("select recno,ifnull(id_produto,'-'),ifnull(id_operador,'-'),ifnull(id_maquina,'-'),"
                    "ifnull(id_prodativ,'-') from processo order by recno"),
              "1|12|2|4|6|\n2|-|-|-|-|\n");
    for (const char *coluna : {"operador", "maquina", "maquinaoperacao", "atividade"})
        EXPECT_FALSE(TemColuna("processo", coluna)) << coluna;
    // In kitprocesso the maquina column holds the name itself, so PRENSA gives 3 directly.
    EXPECT_EQ(Todas("select id_operador,id_maquina,id_prodativ from kitprocesso"), "1|3|5|\n");
    for (const char *coluna : {"operador", "maquina", "atividade", "codigokit"})
        EXPECT_FALSE(TemColuna("kitprocesso", coluna)) << coluna;
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();

    // A second run changes nothing.
    QStringList antes;
    for (const char *t : tabelas) antes << Retrato(t);
    CriarTudo();
    for (int i = 0; i < antes.size(); ++i) EXPECT_EQ(Retrato(tabelas[i]), antes[i]) << tabelas[i];
}

// The text column is the only source of its link, so it may be dropped only after the relink has
// run. With produtos and prodativ absent, both definitions must leave it in place.
TEST_F(ComercialProducao, RelinkQueFalhaGuardaAColunaDeTexto) {
    // Neither the items nor the activities exist yet: their relinks cannot run.
    Preparar("create table matprima (recno int auto_increment primary key, item varchar(6), empresa varchar(15), "
             "numero varchar(20), codigorelacao varchar(11))");
    Preparar("insert into matprima (item,empresa,numero,codigorelacao) values ('001','L','OP-1','P1')");
    Preparar("create table processo (recno int auto_increment primary key, empresa varchar(15), "
             "numero varchar(20), codigo varchar(11), atividade varchar(30))");
    Preparar("insert into processo (empresa,numero,codigo,atividade) values ('L','OP-1','P1','CORTE')");
    catalogo->CriaMatPrima();
    catalogo->CriaProcesso();
    EXPECT_TRUE(TemColuna("matprima", "item"));
    EXPECT_TRUE(TemColuna("processo", "atividade"));
    EXPECT_EQ(Valor("select atividade from processo"), "CORTE");

    // Once the look-ups exist the next run links and drops.
    catalogo->CriaProdutos();
    Preparar("insert into produtos (recno,item,empresa,numero,codigo) values (20,'001','L','OP-1','P1')");
    catalogo->CriaProdAtiv();
    Preparar("insert into prodativ (atividade) values ('CORTE')");
    // The first call created the table; this one gives the row just inserted its id_prodativ,
    // which the relink of processo needs.
    catalogo->CriaProdAtiv();
    catalogo->CriaMatPrima();
    catalogo->CriaProcesso();
    EXPECT_FALSE(TemColuna("matprima", "item"));
    EXPECT_FALSE(TemColuna("processo", "atividade"));
    EXPECT_EQ(Valor("select id_produto from matprima"), "20");
    // This processo has no item column, so company, number and code alone lead to item 20.
    EXPECT_EQ(Todas("select id_produto,id_prodativ from processo"), "20|1|\n");
}

// Here maquina stands without the operador column beside it and must be kept. In the old layout
// above, where both exist, it is dropped.
TEST_F(ComercialProducao, ProcessoSemOperadorGuardaMaquina) {
    Preparar("create table processo (recno int auto_increment primary key, maquina varchar(2))");
    catalogo->CriaProcesso();
    EXPECT_TRUE(TemColuna("processo", "maquina"));
}

TEST_F(ComercialProducao, TiposDeImpressaoEConfiguracao) {
    catalogo->CriaTipoImp();
    catalogo->CriaConfigProducao();
    EXPECT_EQ(Todas("select tipo,financeiro,diasentrega from tipoimp order by recno"),
              QStringLiteral("Administração|S|0|\nCliente|S|0|\nCriação|N|0|\nEmbalagem|N|0|\nRevelação|N|0|\n"
                             "Silk|N|0|\n"));
    QString titulos;
    // The number is padded to two digits, so n=7 gives "Titulo 07".
    for (int n = 1; n <= 12; ++n) titulos += QStringLiteral("Titulo %1|").arg(n, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(Todas("select titulo01,titulo02,titulo03,titulo04,titulo05,titulo06,titulo07,titulo08,titulo09,"
                    "titulo10,titulo11,titulo12,observacaoproducao is null from configproducao"),
              titulos + "1|\n");

    // A table that already holds a row gets no seed.
    Preparar("drop table tipoimp");
    Preparar("create table tipoimp (recno int auto_increment primary key, tipo varchar(30))");
    // A single row is enough to hold back all six seeds, so the list must come back with this one
    // alone.
    Preparar("insert into tipoimp (tipo) values ('Própria')");
    catalogo->CriaTipoImp();
    EXPECT_EQ(Todas("select tipo from tipoimp"), QStringLiteral("Própria|\n"));
}

}  // namespace
