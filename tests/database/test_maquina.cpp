// The workstation number and the per-machine table names on this machine's local database.
#include "ambiente.h"

#include "core/maquina.h"
#include "core/tabelasmaquina.h"

#include <QtCore/QSet>

using namespace zv;
using namespace zv::teste;

namespace {

// Checks how a workstation gets its number, a letter and a digit, and how that number forms the
// names of its own tables. DefinirNumeroMaquina settles CodigoMaquina from the local database or
// the dialog, and DefinirTabelasMaquina turns it into the global table names. These values and the
// replaceable services live for the whole process, so SetUp and TearDown both reset them. Tests
// compare the globals, the rows of maq and the settings table, and the list of tables before and
// after a call.
class NumeroMaquina : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        CodigoMaquina.clear();
        ModoNuvem.clear();
        ServicosNumeroMaquina() = {};
        Preparar("create table grademovimento (recno int auto_increment primary key, id_vendadet int, "
                 "id_grade int, qtde double)");
    }
    void TearDown() override {
        ServicosNumeroMaquina() = {};
        ModoNuvem.clear();
        CodigoMaquina.clear();
        // Each entry points at a global name, so clearing through the pointer leaves no table name
        // of this test to the next one.
        for (const TabelaMaquina &t : TabelasMaquina()) t.global->clear();
        BancoZv::TearDown();
    }
    QString Tabelas() {
        QSqlQuery q(banco->conexao());
        // The fixed order lets two snapshots be compared as plain strings.
        q.exec("select table_name from information_schema.tables where table_schema='" + banco->nome() +
               "' order by 1");
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r.join(',');
    }
    // Every name is its base followed by the number.
    void NomesTerminamEm(const QString &numero) {
        for (const TabelaMaquina &t : TabelasMaquina())
            EXPECT_EQ(*t.global, QLatin1String(t.base) + numero) << t.base;
    }
    RoteiroMensagens roteiro;
};

TEST(TabelasMaquinaNomes, SetentaEDuasBasesDistintasNaOrdem) {
    // A set drops repeated names, so a base listed twice would bring the size below 72.
    QSet<QString> bases;
    for (const TabelaMaquina &t : TabelasMaquina()) bases.insert(QLatin1String(t.base));
    EXPECT_EQ(bases.size(), 72);
    // The positions are checked as well as the names, so inserting or moving an entry in the list
    // breaks these lines.
    EXPECT_STREQ(TabelasMaquina()[0].base, "tempmoviment");
    EXPECT_EQ(TabelasMaquina()[5].global, &TabelaConfigGrl);
    EXPECT_EQ(TabelasMaquina()[7].global, &TabelaVenTp);
    EXPECT_STREQ(TabelasMaquina()[30].base, "temptotgrafico");
    EXPECT_STREQ(TabelasMaquina()[31].base, "tempgrafico");
    EXPECT_STREQ(TabelasMaquina()[71].base, "temptree");
}

TEST(TabelasMaquinaNomes, SoLetraEDigitoFormamNumero) {
    for (const char *bom : {"a0", "b3", "z9"}) EXPECT_TRUE(CodigoMaquinaValido(bom)) << bom;
    // Capitals, a missing or extra character, a swapped order, a trailing space and an accented
    // letter are all refused.
    for (const char *mau : {"", "A1", "a", "1", "a10", "0a", "a'", "a0 ", "é1"})
        EXPECT_FALSE(CodigoMaquinaValido(QString::fromUtf8(mau))) << mau;
}

TEST_F(NumeroMaquina, MaquinaNovaRecebeA0ESegundaChamadaNadaMuda) {
    DefinirNumeroMaquina();
    EXPECT_EQ(CodigoMaquina, "a0");
    EXPECT_EQ(Valor("select group_concat(numero) from maq"), "a0");
    EXPECT_EQ(Valor("select numerocaixa from configgrla0"), "a0");
    NomesTerminamEm("a0");
    EXPECT_EQ(Valor("select count(*) from grademovimentoa0"), "0");
    // The shared grademovimento was created without this index; the machine's own table has it,
    // with id_vendadet first.
    EXPECT_EQ(Valor("select group_concat(column_name order by seq_in_index) from information_schema.statistics "
                    "where table_schema='" + banco->nome() + "' and table_name='grademovimentoa0' and "
                    "index_name='id_venid_gra'"),
              "id_vendadet,id_grade");
    EXPECT_TRUE(roteiro.mostradas.isEmpty());

    // A second start must neither create nor drop a table, nor add another row to maq.
    const QString antes = Tabelas();
    DefinirNumeroMaquina();
    DefinirTabelasMaquina();
    EXPECT_EQ(Tabelas(), antes);
    EXPECT_EQ(Valor("select group_concat(numero) from maq"), "a0");
    NomesTerminamEm("a0");
}

struct CasoNumero {
    const char *maq;           // maq.numero stored before the start
    bool caixaEmBranco;        // configgrl<maq> exists with a blank NumeroCaixa
    const char *numero;        // the number afterwards
    const char *configLida;    // the settings table that was read and rewritten
};

class CasosNumero : public NumeroMaquina, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(CasosNumero, NumeroVemDoBancoLocal) {
    const CasoNumero c = GetParam();
    Preparar("create table maq (Recno int auto_increment primary key, numero varchar(2))");
    Preparar(QStringLiteral("insert into maq (numero) values ('%1')").arg(c.maq));
    // The first call creates the settings table. Blanking its numerocaixa and forgetting
    // CodigoMaquina then imitates a new start with a number in maq but none in the settings.
    if (c.caixaEmBranco) {
        DefinirNumeroMaquina();
        Preparar(QStringLiteral("update %1 set numerocaixa=''").arg(c.configLida));
        CodigoMaquina.clear();
    }
    DefinirNumeroMaquina();
    EXPECT_EQ(CodigoMaquina, c.numero);
    EXPECT_EQ(Valor("select group_concat(numero) from maq"), c.numero);
    // The settings table is found by the number in maq, while its own numerocaixa has the last
    // word: with b3 stored and a blank there, the number becomes a0 and is written back into
    // configgrlb3.
    EXPECT_EQ(Valor(QStringLiteral("select numerocaixa from %1").arg(c.configLida)), c.numero);
    NomesTerminamEm(c.numero);
}

INSTANTIATE_TEST_SUITE_P(Tabela, CasosNumero,
                         ::testing::Values(CasoNumero{"B3", false, "b3", "configgrlb3"},
                                           CasoNumero{"b3", true, "a0", "configgrlb3"},
                                           CasoNumero{"", false, "a0", "configgrla0"},
                                           // Not a letter and a digit: it never reaches a table name.
                                           CasoNumero{"9;", false, "a0", "configgrla0"}));

TEST_F(NumeroMaquina, NomesComNumeroEmMaiusculasEInvalido) {
    CodigoMaquina = "A1";
    DefinirTabelasMaquina();
    EXPECT_EQ(CodigoMaquina, "a1");
    EXPECT_EQ(TabelaTempVendaDet, "tempvendadeta1");
    // The base name is found without regard to case; a table that is not kept per machine gives an
    // empty name.
    EXPECT_EQ(NomeTabelaMaquina("TempVendaDet"), "tempvendadeta1");
    EXPECT_EQ(NomeTabelaMaquina("cliente"), "");
    EXPECT_EQ(Valor("select count(*) from grademovimentoa1"), "0");

    const QString antes = Tabelas();
    CodigoMaquina = "a1;drop table maq";
    DefinirTabelasMaquina();
    // An invalid number empties the names, so those ending in a1 from the call above cannot stay
    // in use.
    EXPECT_TRUE(TabelaConfigGrl.isEmpty());
    EXPECT_TRUE(TabelaGradeMovimento.isEmpty());
    EXPECT_EQ(Tabelas(), antes);
}

TEST_F(NumeroMaquina, SemNumeroPerguntaEEncerraOuUsaODialogo) {
    ModoNuvem = "S";  // the local steps are skipped, so no number is read
    try {
        DefinirNumeroMaquina();
        // Closing the program arrives as an exception, so reaching this line means that the call
        // returned normally.
        ADD_FAILURE() << "devia encerrar";
    } catch (const ProgramaEncerrado &e) {
        EXPECT_EQ(e.codigo, 0);
    }
    // The count is asserted because the first message is read by index right after.
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Responda-me");
    EXPECT_EQ(roteiro.mostradas[0].tipo, "?");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, você não definiu o número da máquina será impossível continuar "
                                     "gostaria de definir agora, caso contrário o sistema será encerrado ?");

    // "SIM" runs the dialog again; there the number is chosen.
    roteiro.mostradas.clear();
    roteiro.respostas = {"SIM"};
    int dialogos = 0;
    ServicosNumeroMaquina().escolherMaquina = [&] {
        // The first run of the dialog chooses nothing, which brings up the question; the answer
        // "SIM" opens it again and c4 is chosen. That makes two dialogs and one question.
        if (++dialogos == 2) CodigoMaquina = "c4";
    };
    ServicosNumeroMaquina().verificaConfigMaquina = [] {};
    DefinirNumeroMaquina();
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(CodigoMaquina, "c4");
}

}  // namespace
