// Scratch table names and the drop of a deleted workstation number's tables.
#include "ambiente.h"

#include "core/tabelastemporarias.h"
#include "core/estruturamanutencao.h"
#include "core/tabelasmaquina.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

using namespace zv;
using namespace zv::teste;

namespace {

class TabelasTemporarias : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        IdVendedorUsuario = "12";
    }
    void TearDown() override {
        IdVendedorUsuario.clear();
        BancoZv::TearDown();
    }
    QStringList Tabelas() {
        QSqlQuery q(banco->conexao());
        q.exec("select table_name from information_schema.tables where table_schema='" + banco->nome() +
               "' order by 1");
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // One table per base of the per-machine list, for the number given.
    void CriarTabelasMaquina(const QString &numero) {
        for (const TabelaMaquina &t : zv::TabelasMaquina())
            Preparar("create table " + QLatin1String(t.base) + numero + " (recno int)");
    }
};

TEST_F(TabelasTemporarias, NomesNovosDoUsuarioESobraApagada) {
    CodigoMaquina = "a0";
    EXPECT_TRUE(QRegularExpression("^tmpa012g[0-9]{7}$").match(GerarTabelaTemporaria()).hasMatch());
    CodigoMaquina.clear();
    const QRegularExpression forma("^tmp12g[0-9]{7}$");
    const QString primeira = GerarTabelaTemporaria();
    const QString segunda = GerarTabelaTemporaria();
    EXPECT_TRUE(forma.match(primeira).hasMatch()) << primeira.toStdString();
    EXPECT_TRUE(forma.match(segunda).hasMatch()) << segunda.toStdString();
    EXPECT_NE(primeira, segunda);

    // An id that is not a number stays out of the name.
    IdVendedorUsuario = "1 x";
    EXPECT_TRUE(QRegularExpression("^tmpg[0-9]{7}$").match(GerarTabelaTemporaria()).hasMatch());
}

// Station B starts while station A (a0) runs a recount in a scratch table of the shared
// database: A's table stays; B's own leftovers, a dead station's and old-form ones go.
TEST_F(TabelasTemporarias, PartidaDeOutraEstacaoNaoApagaTabelaEmUso) {
    CodigoMaquina = "a0";
    const QString deA = GerarTabelaTemporaria();
    ASSERT_TRUE(ExecutaSql("create table " + deA + " (recno int)"));
    Preparar("create table tmpb012g0000001 (recno int)");
    Preparar("create table tmpc07g0000002 (recno int)");
    Preparar("create table tmp12g0000003 (recno int)");

    TZvDb *estacaoA = db.get();
    auto estacaoB = std::make_unique<TZvDb>();
    estacaoB->DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                              qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    estacaoB->CarregaSenha();
    CodigoMaquina = "b0";
    ApagaTabelasTemp();
    EXPECT_EQ(Tabelas().filter(QRegularExpression("^tmp")), QStringList{deA});

    // A ends: its session and its mark go, and the next start takes the table.
    estacaoA->Rede.Desconectar();
    // The server lets go of a closed session's mark a moment later, not at once.
    QElapsedTimer espera;
    espera.start();
    while (EstacaoViva("a0") && espera.elapsed() < 10000) QThread::msleep(50);
    ApagaTabelasTemp();
    EXPECT_TRUE(Tabelas().filter(QRegularExpression("^tmp")).isEmpty());
    ZvDb = estacaoA;
    CodigoMaquina.clear();
}

TEST_F(TabelasTemporarias, ApagarNumeroB2SoTocaNasTabelasDeB2) {
    CriarTabelasMaquina("b2");
    CriarTabelasMaquina("a0");
    // The two bases the drop list leaves out.
    const QStringList ficam{"grademovimentob2", "tempgraficomesb2", "temptotgraficob2"};

    ApagarTabelasTemporarias("", "b2");
    QStringList restantes;
    for (const QString &t : Tabelas())
        if (t.endsWith("b2")) restantes << t;
    // Without the shared grademovimento, its per-machine copy is left.
    EXPECT_EQ(restantes, ficam);
    EXPECT_EQ(Tabelas().filter(QRegularExpression("a0$")).size(), 72);

    Preparar("create table grademovimento (recno int)");
    ApagarTabelasTemporarias(banco->nome() + ".", "b2");
    EXPECT_EQ(Tabelas().filter(QRegularExpression("b2$")), (QStringList{"tempgraficomesb2", "temptotgraficob2"}));
}

TEST_F(TabelasTemporarias, NumeroOuPrefixoInvalidoNaoApagaNada) {
    CriarTabelasMaquina("b2");
    const QStringList antes = Tabelas();
    for (const auto &[prefixo, numero] : {std::pair<QString, QString>{"", "B2"}, {"", "b2;"}, {"", ""},
                                          {"x;drop database y;", "b2"}, {"banco", "b2"}}) {
        ApagarTabelasTemporarias(prefixo, numero);
        EXPECT_EQ(Tabelas(), antes) << prefixo.toStdString() << "/" << numero.toStdString();
    }
}

}  // namespace
