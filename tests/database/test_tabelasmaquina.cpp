// The per-machine configuration tables on a fresh and on an older database.
#include "ambiente.h"

#include "core/catalogo.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "core/tabelasmaquina.h"
#include "core/variaveis.h"

#include <QtCore/QSet>

using namespace zv;
using namespace zv::teste;

namespace {

// Prepares a database for machine a0. The two table names set here must end in the same number as
// CodigoMaquina, since the tests query configgrla0 and cfgrlbloba0 by their literal names.
class TabelasMaquina : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The month and year of this clock give the log table its name, lg032025, which the first
        // database test expects.
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        CodigoMaquina = "a0";
        TabelaConfigGrl = "configgrla0";
        TabelaCfGrlBlob = "cfgrlbloba0";
    }
    void TearDown() override {
        TabelaConfigGrl.clear();
        TabelaCfGrlBlob.clear();
        BancoZv::TearDown();
    }
    // What a second run must leave alone: columns, indexes and rows of the tables.
    QString Retrato(const QStringList &tabelas) {
        QString r;
        for (const QString &t : tabelas) {
            r += Todas("select column_name,column_type,is_nullable,column_default,extra from "
                       "information_schema.columns where table_schema='" + banco->nome() + "' and table_name='" + t +
                       "' order by ordinal_position");
            // Sorted by index name and then by position, so a change in the column order inside an
            // index shows too.
            r += Todas("select index_name,column_name,seq_in_index from information_schema.statistics where "
                       "table_schema='" + banco->nome() + "' and table_name='" + t + "' order by 1,3");
            r += Todas("select * from " + t + " order by recno");
        }
        return r;
    }
    RoteiroMensagens roteiro;
};

}  // namespace

TEST(ConfigBaseLocal, NoventaESeteOpcoesComSeusPadroes) {
    QStringList linhas = CatalogoConfigBaseLocal();
    linhas.removeAll(QString());  // blank lines between groups
    // An ASSERT, because the counts below mean nothing if the catalogue has another size. The same
    // 97 is expected later as the row count of cfgrlbloba0, so adding an option means changing
    // both tests.
    ASSERT_EQ(linhas.size(), 97);
    QSet<QString> chaves;
    int ligadas = 0, marcadas = 0;
    for (const QString &l : linhas) {
        const LinhaCatalogo c = LerLinhaOpcao(l);
        chaves.insert(c.nome);
        // The comparison adds 1 or 0. With 44 options on and each status limited to T or F, the
        // other 53 are off.
        ligadas += c.status == "T";
        marcadas += c.mobile == "GM";
        EXPECT_TRUE(c.status == "T" || c.status == "F") << l.toStdString();
    }
    // As many distinct keys as lines means that no key is repeated.
    EXPECT_EQ(chaves.size(), 97);
    EXPECT_EQ(ligadas, 44);
    EXPECT_EQ(marcadas, 8);
    // The braces hold the option's key and the letter after the slash its default status. The
    // doubled backslash in the literal is a single one in the line.
    EXPECT_TRUE(linhas.contains("[Financeiro]<Todos>(Na Primeira Abertura os primeiro 50 registros sem ordem)"
                                "{financeirorecarrega50}/T\\"));
    EXPECT_TRUE(linhas.contains("[Configuração Regional País]<Angola>(Frente de Caixa)|usar vida do cliente perfil "
                                "titular e dependente!{paisvidatitular}/F\\"));
}

TEST_F(TabelasMaquina, BancoNovoESegundaPassagemSemMudanca) {
    // One start of the program as far as these tables go. It is run twice, and the second run must
    // change nothing.
    auto passagem = [&] {
        CriaTabelaLog();
        db->CriaConfigVersao();
        db->CriaConfigMaq();
    };
    passagem();
    const QStringList tabelas{"lg032025", "configversao", "configgrla0", "cfgrlbloba0"};
    auto colunas = [&](const QString &t) {
        return Valor("select count(*) from information_schema.columns where table_schema='" + banco->nome() +
                     "' and table_name='" + t + "'");
    };
    EXPECT_EQ(colunas("lg032025"), "7");
    EXPECT_EQ(colunas("configversao"), "34");
    EXPECT_EQ(colunas("configgrla0"), "199");
    EXPECT_EQ(colunas("cfgrlbloba0"), "12");
    EXPECT_EQ(Valor("select count(*) from configversao"), "1");
    EXPECT_EQ(Valor("select count(*) from configgrla0"), "1");
    EXPECT_EQ(Valor("select count(*) from cfgrlbloba0"), "97");
    // The comparison yields 1 when true, so T1 means status T together with an id_cfblob above
    // zero.
    EXPECT_EQ(Valor("select concat(status,id_cfblob>0) from cfgrlbloba0 where nome='backupautomatico'"), "T1");
    EXPECT_EQ(Valor("select status from cfgrlbloba0 where nome='paisvidatitular'"), "F");
    // statistics has one row per indexed column, so distinct names are counted to get the number
    // of indexes.
    EXPECT_EQ(Valor("select count(distinct index_name) from information_schema.statistics where table_schema='" +
                    banco->nome() + "' and table_name='cfgrlbloba0'"),
              "4");

    // The default row.
    const struct { const char *coluna, *valor; } padroes[] = {
        {"etqcoluna", "3"}, {"etqcomprimento", "250"}, {"comprimentobarra", "3"}, {"alturabarra", "250"},
        {"distancialinhas", "0"}, {"portabalanca", "2"}, {"balancabaudrate", "3 - br9600"},
        {"balancaparity", "0 - paNone"}, {"portafiscal", "1"}, {"fiscal03", "msg rodape promocao 3"},
        {"msgdelivery01", "msg rodape Delivery 1"}, {"caixapapel", "A4"}, {"viatef", "2"},
        {"titulobalcao", "Nota de Balcão"}, {"tituloexpedicao", "Nota de Expedição"},
        {"ordemimpressao", "CRONOLÓGICA"}, {"caixacliente", "Varledo"}, {"motoboypadrao", "Tesmo Garçom"},
        {"tipocaixa", "Loja"}, {"metodoaproximacao", "T"}, {"expedicaovias", "2"}, {"expedicaofiscalvias", "2"},
        {"caixapapelordemservico", ""}, {"numerocaixa", "a0"}, {"modelodocfiscalcx", "NFCe"}};
    // The values are UTF-8 literals, some with accents, so they are converted explicitly before
    // comparing. The column name is printed on failure to tell which default is wrong.
    for (const auto &p : padroes)
        EXPECT_EQ(Valor(QString("select %1 from configgrla0").arg(p.coluna)), QString::fromUtf8(p.valor)) << p.coluna;

    // Taken after the first run and before any manual update, so a difference can only come from
    // the second run.
    const QString antes = Retrato(tabelas);
    passagem();
    EXPECT_EQ(Retrato(tabelas), antes);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();

    // Gaps of later columns are filled on every run, without a second row.
    Preparar("update configgrla0 set expedicaovias=null, modelodocfiscalcx='', numerocaixa='b1'");
    db->EfetivaCriacaoConfigLocal();
    // Read as count 1, expedicaovias 2, NFCe and a0. The null and the empty column get their
    // defaults back, while numerocaixa is rewritten although it held b1: it always follows the
    // machine's number.
    EXPECT_EQ(Valor("select concat(count(*),expedicaovias,modelodocfiscalcx,numerocaixa) from configgrla0"),
              "12NFCea0");

    // An older machine: the single table configgrl and no configgrl<m>. (Made here from the table
    // just created, since every column of a new table costs a statement.)
    Preparar("rename table configgrla0 to configgrl");
    // Two marks to tell the columns apart after the move: zz must give way to the machine's
    // number, HP must survive as the machine's own setting.
    Preparar("update configgrl set numerocaixa='zz', impressorapadraolocal='HP'");
    db->CriaConfigMaq();
    // The old table must be gone, not copied; its row is now the one in configgrla0.
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name='configgrl'"),
              "0");
    // Read as count 1, numerocaixa a0, printer HP and etqcoluna 3, the last carried over with the
    // row.
    EXPECT_EQ(Valor("select concat(count(*),numerocaixa,impressorapadraolocal,etqcoluna) from configgrla0"),
              "1a0HP3");
}

TEST_F(TabelasMaquina, OpcoesDasLinhasAntigasDaMaquina) {
    Preparar("create table configgrla0 (recno int not null auto_increment primary key, configuracaolocal longblob)");
    // Two options in the old line form, with the status in square brackets, a blank line between
    // them and a trailing mark on the second.
    Preparar("insert into configgrla0 (configuracaolocal) values ('[Todos]<Geral>(Gaveta){existegaveta}[T]\r\n"
             "\r\n[Caixa]<Geral>(Troco){fornecetroco}[F]  &GM')");
    db->CriaMaqCfGrlBlob();
    // The machine's own statuses stay; the sync that follows the fill gives the rows the
    // catalogue's texts and adds the options the old lines lacked.
    EXPECT_EQ(Todas("select nome,status,principal,secundario,terciario,mobile from cfgrlbloba0 where recno<3 "
                    "order by recno"),
              "existegaveta|T|Todos os Módulos|Geral|Existe gaveta||\n"
              "fornecetroco|F|Frente de Caixa|Caixa|Fornece troco||\n");
    // The 2 old options plus the 95 that the sync adds from the catalogue.
    EXPECT_EQ(Valor("select count(*) from cfgrlbloba0"), "97");
}

// The wide machine table must come out whole on InnoDB too (its worst-case row is too big
// for the strict row-size check).
TEST_F(TabelasMaquina, ConfigGrlInteiraEmInnoDb) {
    // MotorTabelas is global, so the previous engine is kept and put back right after the
    // creation, before the checks.
    const QString motorAntes = MotorTabelas;
    MotorTabelas = "innodb";
    // Connections that are already open are closed and opened again, so that whatever is set up on
    // connecting follows the new engine. Those not in use are left closed.
    for (ConexaoBanco *c : {&db->Rede, &db->Local, &db->Tmp, &db->RedeTmp, &db->zCriar, &db->zComparador})
        if (c->Conectado()) { c->Desconectar(); c->Conectar(); }
    db->CriaConfigMaq();
    MotorTabelas = motorAntes;
    // The same 199 columns as with the default engine in the first database test; a lower number
    // would mean that some were lost on InnoDB.
    EXPECT_EQ(Valor("select count(*) from information_schema.columns where table_schema='" + banco->nome() +
                    "' and table_name='configgrla0'"),
              "199");
    EXPECT_EQ(Valor("select engine from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name='configgrla0'"),
              "InnoDB");
    EXPECT_EQ(Valor("select count(*) from configgrla0"), "1");
}
