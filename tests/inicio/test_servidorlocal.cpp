// The program's own server: initialised in a private folder, started once, reached with the
// generated account of zelsql.ini, stopped by its own process id.
#include "database/ambiente.h"

#include "database/servidorlocal.h"

#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>

using namespace zv;
using namespace zv::teste;

namespace {

class ServidorLocal : public PastaZv {
protected:
    void SetUp() override {
        PastaZv::SetUp();
        if (ProcurarPrograma("mariadbd").isEmpty() || ProcurarPrograma("mariadb-install-db").isEmpty())
            GTEST_SKIP() << "mariadb-server is not installed";
        UsarPasta("empresa_teste");
        DefinirEnderecoEscutaServidor("127.0.0.1");
    }
    void TearDown() override {
        ParaServidorLocal();
        DefinirEnderecoEscutaServidor({});
        PastaZv::TearDown();
    }
};

TEST_F(ServidorLocal, IniciaUmaVezComContaGeradaEBancosDaEmpresa) {
    ASSERT_TRUE(InstalaArquivosMySql(false));
    EXPECT_TRUE(QFileInfo::exists(pasta + "/mysqlon.ini"));
    EXPECT_TRUE(QFileInfo::exists(pasta + "/mysql/data/mysql"));
    EXPECT_EQ(UnidadeExisteMysql(), pasta);
    ASSERT_TRUE(IniciaServicoMySql());
    const qint64 pid = PidServidorLocal();
    ASSERT_GT(pid, 0);

    // The generated account, readable by its owner only.
    const QString zelsql = pasta + "/zelsql.ini";
    EXPECT_EQ(QFileInfo(zelsql).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                 QFile::WriteOther),
              QFile::Permissions());
    TipoEstacao = "SERVIDOR";
    TZvDb db;
    db.LerSenha();
    EXPECT_FALSE(SenhaMySql.isEmpty());
    ApontarServidorLocal(db);
    db.Local.Host = "localhost";
    db.Local.NomeBanco = "empresa_teste";
    db.Local.Usuario = UsuarioMySql;
    db.Local.Senha = SenhaMySql;
    ASSERT_TRUE(db.Local.Conectar()) << db.Local.Erro().text().toStdString();
    QSqlQuery q(db.Local.BancoSql());
    ASSERT_TRUE(q.exec("select @@lower_case_table_names, @@character_set_server, @@sql_mode"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "latin1");
    EXPECT_EQ(q.value(2).toString(), "");
    ASSERT_TRUE(q.exec("show databases like 'empresa_teste%'"));
    QStringList bancos;
    while (q.next()) bancos << q.value(0).toString();
    EXPECT_EQ(bancos, (QStringList{"empresa_teste", "empresa_testetmp"}));
    db.Local.Desconectar();

    // A second start finds the running server.
    ASSERT_TRUE(IniciaServicoMySql());
    EXPECT_EQ(PidServidorLocal(), pid);

    EXPECT_TRUE(ParaServidorLocal());
    EXPECT_EQ(PidServidorLocal(), 0);
}

}  // namespace
