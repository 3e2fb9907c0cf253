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
