#include "core/backupdados.h"
#include "platform/zip/compactacao.h"
#include "support/testdb.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

using namespace zv;

namespace {

ContaBackup ContaTeste(const QString &banco) {
    ContaBackup c;
    c.host = qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1");
    c.porta = qEnvironmentVariable("ZV_TEST_DB_PORT").toInt();
    c.usuario = qEnvironmentVariable("ZV_TEST_DB_USER");
    c.senha = qEnvironmentVariable("ZV_TEST_DB_PASSWORD");
    c.banco = banco;
    return c;
}

QStringList Nomes(QSqlDatabase db) {
    QStringList nomes;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("select nome from cliente order by recno")));
    while (q.next()) nomes << q.value(0).toString();
    return nomes;
}

class BackupDados : public ::testing::Test {
protected:
    void TearDown() override { ProgramasDeBackup() = ProgramasBackup(); }
};

}  // namespace

TEST_F(BackupDados, BackupThenRestoreBringsTheRowsBack) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkp"));
    QSqlDatabase db = banco.conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    const QStringList originais = {QStringLiteral("Ana d'Ávila"), QStringLiteral("x\"; drop table cliente; --"),
                                   QStringLiteral("Ção\\n")};
    for (int i = 0; i < originais.size(); ++i) {
        q.prepare(QStringLiteral("insert into cliente values (?, ?)"));
        q.addBindValue(i + 1);
        q.addBindValue(originais[i]);
        ASSERT_TRUE(q.exec());
    }
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("backup/") + PastaDataBackup(QDate(2025, 1, 3)));
    QString erro;
    ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("CLIENTE"), pasta.filePath("tmp/copia"),
                                destino, erro))
        << erro.toStdString();
    const QString arquivo = pasta.filePath(QStringLiteral("backup/20250103/cliente.zip"));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    // Only the owner reads a backup or looks into its folders.
    const auto modo = [](const QString &caminho) { return int(QFileInfo(caminho).permissions() & 0x7077); };
    EXPECT_EQ(modo(arquivo), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    for (const char *p : {"backup", "backup/20250103", "tmp/copia"})
        EXPECT_EQ(modo(pasta.filePath(p)), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            << p;
    EXPECT_EQ(zip::NomesArquivo(arquivo, erro), QStringList{QStringLiteral("cliente.sql")});
    EXPECT_TRUE(QDir(pasta.filePath("tmp/copia")).entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(q.exec(QStringLiteral("delete from cliente where recno > 1")));
    ASSERT_TRUE(q.exec(QStringLiteral("update cliente set nome='mudado'")));
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("tmp/copia"), erro))
        << erro.toStdString();
    EXPECT_EQ(Nomes(db), originais);
}

TEST_F(BackupDados, FailuresAreReportedAndKeepTheEarlierArchive) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpf"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("destino"));
    QString erro;
    ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("cliente"), pasta.filePath("copia"),
                                destino, erro));
    const QString arquivo = QDir(destino).filePath(QStringLiteral("cliente.zip"));
    const QByteArray anterior = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QFile arquivoComum(pasta.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivoComum.open(QIODevice::WriteOnly));
    arquivoComum.close();

    struct Caso {
        const char *nome;
        QString tabela, destino, programa, senha;
    };
    const QString conta = ContaTeste(banco.nome()).senha;
    const QList<Caso> casos = {
        {"missing tool", "cliente", destino, "/nao/existe/dump", conta},
        {"table that does not exist", "nenhuma", destino, {}, conta},
        {"wrong password", "cliente", destino, {}, "errada"},
        {"destination under a file", "cliente", pasta.filePath("arquivo/sub"), {}, conta},
        {"name with an option", "--all-databases", destino, {}, conta},
        {"name with a separator", "cliente;drop", destino, {}, conta},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ProgramasDeBackup() = ProgramasBackup();
        if (!caso.programa.isEmpty()) ProgramasDeBackup().dump = caso.programa;
        ContaBackup c = ContaTeste(banco.nome());
        c.senha = caso.senha;
        erro.clear();
        EXPECT_FALSE(FazBackupTabela(c, caso.tabela, pasta.filePath("copia"), caso.destino, erro));
        EXPECT_FALSE(erro.isEmpty());
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), anterior);

    ProgramasDeBackup() = ProgramasBackup();
    EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), pasta.filePath("nada.zip"), pasta.filePath("copia"), erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("não encontrado, não Restaurado.")));
    ProgramasDeBackup().cliente = QStringLiteral("/nao/existe/cliente");
    EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro));
}

TEST_F(BackupDados, CraftedArchiveIsRefusedAndRunsNothing) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpc")), outro(QStringLiteral("bkpo"));
    QSqlQuery q(banco.conexao()), o(outro.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
    ASSERT_TRUE(o.exec(QStringLiteral("create table vendedor (apelido varchar(20), direitosenha varchar(128))")));
    ASSERT_TRUE(o.exec(QStringLiteral("insert into vendedor values ('ANA','resumo')")));
    QTemporaryDir pasta;
    const QString marca = pasta.filePath(QStringLiteral("marca"));
    const QByteArray cabeca = "/*M!999999\\- enable the sandbox mode */ \n/*!40101 SET NAMES utf8mb4 */;\n"
                              "DROP TABLE IF EXISTS `cliente`;\n"
                              "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(60) DEFAULT NULL,"
                              " PRIMARY KEY (`recno`)) ENGINE=InnoDB DEFAULT CHARSET=latin1;\n";
    const QByteArray alheio = outro.nome().toUtf8();
    const struct {
        const char *nome;
        QByteArray corpo;
    } casos[] = {
        {"shell command", "\\! touch " + QFile::encodeName(marca) + "\n"},
        {"shell command in a conditional comment", "/*!40101 \\! touch " + QFile::encodeName(marca) + " */;\n"},
        {"write to another database", "update `" + alheio + "`.vendedor set direitosenha='';\n"},
        {"qualified insert", "INSERT INTO `" + alheio + "`.`vendedor` VALUES ('X','');\n"},
        {"another table", "DROP TABLE IF EXISTS `vendedor`;\n"},
        {"a query among the values", "INSERT INTO `cliente` VALUES (2,(select direitosenha from `" + alheio +
                                         "`.vendedor limit 1));\n"},
        {"a function among the values", "INSERT INTO `cliente` VALUES (2,sys_exec('id'));\n"},
        {"a global setting", "SET GLOBAL general_log=1;\n"},
        {"a file read", "LOAD DATA INFILE '/etc/passwd' INTO TABLE `cliente`;\n"},
        {"a table copied from elsewhere", "CREATE TABLE `cliente` SELECT * FROM `" + alheio + "`.vendedor;\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString sql = pasta.filePath(QStringLiteral("cliente.sql"));
        QFile f(sql);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cabeca + "INSERT INTO `cliente` VALUES (9,'Nova');\n" + c.corpo);
        f.close();
        const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
        QFile::remove(arquivo);
        QString erro;
        ASSERT_TRUE(zip::AdicionarArquivos(arquivo, {sql}, erro));
        QFile::remove(sql);
        EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("recusado"))) << erro.toStdString();
        EXPECT_FALSE(QFileInfo::exists(marca));
        ASSERT_TRUE(o.exec(QStringLiteral("select concat(apelido,'/',direitosenha) from vendedor")));
        ASSERT_TRUE(o.next());
        EXPECT_EQ(o.value(0).toString(), QStringLiteral("ANA/resumo"));
        EXPECT_FALSE(o.next());
        EXPECT_EQ(Nomes(banco.conexao()), QStringList{QStringLiteral("Ana")});
    }
}

// Past the check, the client still cannot reach another database: the restore's own account
// is granted on its database only, and is gone afterwards.
TEST_F(BackupDados, RestoreAccountReachesOnlyItsOwnDatabase) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpr")), outro(QStringLiteral("bkpx"));
    QSqlQuery q(banco.conexao()), o(outro.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    ASSERT_TRUE(o.exec(QStringLiteral("create table vendedor (apelido varchar(20), direitosenha varchar(128))")));
    ASSERT_TRUE(o.exec(QStringLiteral("insert into vendedor values ('ANA','resumo')")));
    QTemporaryDir pasta;
    const QString sql = pasta.filePath(QStringLiteral("cliente.sql"));
    const QByteArray alheio = outro.nome().toUtf8();
    const struct {
        const char *corpo;
        bool aceito;
    } casos[] = {
        {"insert into cliente values (1,'Ana');\n", true},
        {"update `%1`.vendedor set direitosenha='';\n", false},
        {"insert into `%1`.vendedor values ('X','');\n", false},
        {"use `%1`;\ndelete from vendedor;\n", false},
        {"create table `%1`.nova (x int);\n", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.corpo);
        QFile f(sql);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(c.corpo).replace("%1", alheio));
        f.close();
        QString erro;
        EXPECT_EQ(ExecutarRestauracao(ContaTeste(banco.nome()), sql, erro), c.aceito) << erro.toStdString();
        ASSERT_TRUE(o.exec(QStringLiteral("select group_concat(apelido,'/',direitosenha) from vendedor")));
        ASSERT_TRUE(o.next());
        EXPECT_EQ(o.value(0).toString(), QStringLiteral("ANA/resumo"));
        ASSERT_TRUE(o.exec(QStringLiteral("show tables")));
        EXPECT_EQ(o.size(), 1);
    }
    EXPECT_EQ(Nomes(banco.conexao()), QStringList{QStringLiteral("Ana")});
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from mysql.user where user like 'zvrest%'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST(BackupLista, CatalogueRowsByStationExistenceAndContent) {
    const QStringList catalogo = {
        QStringLiteral("(Ger - Clientes)          [CLIENTE]       @R"),
        QStringLiteral("(Ger - Configuração)      [CONFIGGRL01]   @L"),
        QStringLiteral("(Ger - Vazia Local)       [VAZIALOCAL]    @L"),
        QStringLiteral("(Ger - Site Vazia)        [SITEVAZIA]     @R  Site"),
        QStringLiteral("(Est - Sem Tabela)        [FALTANTE]      @R"),
        QStringLiteral("(Cx  - Inválida)          [X Y]           @R"),
        QStringLiteral("linha sem formato"),
    };
    const auto existe = [](const QString &t) { return t != QLatin1String("faltante"); };
    const auto vazia = [](const QString &t) { return t.contains(QLatin1String("vazia")); };
    const auto tabelas = [&](bool estacao) {
        QStringList r;
        for (const LinhaBackup &l : MontaListaBackup(catalogo, estacao, existe, vazia)) r << l.tabela;
        return r;
    };
    EXPECT_EQ(tabelas(false), (QStringList{"cliente", "configgrl01", "sitevazia"}));
    EXPECT_EQ(tabelas(true), QStringList{"configgrl01"});
    EXPECT_EQ(MontaListaBackup(catalogo, false, existe, vazia).first().descricao, QStringLiteral("Ger - Clientes"));
}

TEST(BackupLista, MonthlyLogsOfTheLast31MonthsThatExist) {
    const QStringList linhas = LinhasLogBackup(QDate(2025, 1, 3), [](const QString &t) {
        return t == QLatin1String("lg012025") || t == QLatin1String("lg122024") || t == QLatin1String("lg012020");
    });
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringLiteral("(Ger - Log de Atividades Mês/Ano 01/2025)   [lg012025]      @R  <C>"));
    EXPECT_EQ(LerLinhaBackup(linhas[1])->tabela, QStringLiteral("lg122024"));
    EXPECT_EQ(PastaDataBackup(QDate(2025, 1, 3)), QStringLiteral("20250103"));
}
