// The published version read from the maker's central catalogue (a second database of the test
// server), the account chosen by module, and the question when the catalogue cannot be reached.
#include "core/atualizacao.h"
#include "core/rede.h"
#include "core/variaveis.h"
#include "database/ambiente.h"
#include "database/zvdb.h"
#include "support/roteiro.h"

#include <QtSql/QSqlQuery>

using namespace zv;
using namespace zv::teste;

namespace {

class CatalogoCentral : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        central = banco->nome() + "ct";
        Preparar("create database `" + central + "` character set latin1");
        Preparar("create table `" + central + "`.modulos (nomedownload varchar(40), versao varchar(20))");
        Preparar("insert into `" + central + "`.modulos values ('SpedDesktop','5.2.0-1'), ('Outro''x','9.9.9-9')");
        antes = {NomeModulo.text(), NomeArquivoAtualizacao};
    }
    void TearDown() override {
        if (!antes.isEmpty()) {
            NomeModulo.setText(antes[0]);
            NomeArquivoAtualizacao = antes[1];
        }
        if (banco && !central.isEmpty()) QSqlQuery(banco->conexao()).exec("drop database if exists `" + central + "`");
        BancoZv::TearDown();
    }
    // The three accounts: only `conta` can log in.
    void Contas(const QString &conta, const QString &porta = qEnvironmentVariable("ZV_TEST_DB_PORT")) {
        // The account's name makes each file a different size: a rewrite in the same instant as the
        // last one is then still seen as new by the settings cache.
        QStringList linhas{"[General]", "conta=" + conta};
        for (const char *c : {"central", "migracao", "reruderezo"}) {
            const QString n = QString::fromLatin1(c);
            linhas << n + "host=" + qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1") << n + "porta=" + porta
                   << n + "banco=" + central << n + "usuario=" + qEnvironmentVariable("ZV_TEST_DB_USER")
                   << n + "senha=" + (n == conta ? qEnvironmentVariable("ZV_TEST_DB_PASSWORD") : "errada");
        }
        Escrever("fabricante.ini", linhas);
    }
    QString central;
    QStringList antes;
};

TEST_F(CatalogoCentral, VersionReadWithTheModulesAccount) {
    RoteiroMensagens msgs;
    const struct {
        const char *modulo, *conta, *modo;
    } casos[] = {
        {"Zelvar Desktop Zoza Fiscal", "central", ""},
        {"Zelvar Desktop Núcleo Migrador", "migracao", ""},
        {"Zelvar Reruderezo", "reruderezo", ""},
        {"Zelvar Desktop Zoza Fiscal", "reruderezo", "y"},
    };
    NomeArquivoAtualizacao = "zelvardesktopsped";
    for (const auto &c : casos) {
        NomeModulo.setText(QString::fromUtf8(c.modulo));
        Contas(c.conta);
        EXPECT_TRUE(ConectaGoogle(c.modo)) << c.modulo << " " << c.modo;
        EXPECT_EQ(db->Google.Usuario, qEnvironmentVariable("ZV_TEST_DB_USER"));
        db->Google.Desconectar();
    }
    NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
    Contas("central");
    EXPECT_EQ(VersaoPublicadaCentral("SpedDesktop"), "5.2.0-1");
    EXPECT_EQ(VersaoPublicadaCentral("Outro'x"), "9.9.9-9");  // a quote in the key is a value, not SQL
    EXPECT_EQ(VersaoPublicadaCentral("x' or '1'='1"), "");
    // The update's default reads the catalogue once its host is set.
    EXPECT_EQ(ServicosDeAtualizacao().versaoPublicada("SpedDesktop"), "5.2.0-1");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();
}

TEST_F(CatalogoCentral, UnreachableCatalogueAsksAndGivesUpOnNo) {
    NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
    NomeArquivoAtualizacao = "zelvardesktopsped";
    const int limite = LimiteEsperaConexao;
    LimiteEsperaConexao = 0;  // no pauses between the attempts
    Contas("central", "1");
    RoteiroMensagens msgs({"NAO", "NAO"});
    EXPECT_FALSE(ConectaGoogle(QString()));
    LimiteEsperaConexao = limite;
    ASSERT_FALSE(msgs.mostradas.isEmpty());
    EXPECT_TRUE(msgs.ultimoTexto().startsWith("Não estou conseguindo contactar a Google com a informação ["));
    EXPECT_TRUE(msgs.ultimoTexto().endsWith("dar prosseguimento ao Sistema da Zelvar !!! Deseja que eu continue tentando ?"));
    EXPECT_EQ(VersaoPublicadaCentral("SpedDesktop"), "");

    // No central host: nothing is tried and nothing asked.
    Escrever("fabricante.ini", {"[General]"});
    msgs.mostradas.clear();
    EXPECT_FALSE(ConectaGoogle(QString()));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

}  // namespace
