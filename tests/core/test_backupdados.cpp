/*
 * Backs up single tables of test databases on a real server into zip archives and restores them,
 * checking the rows, the file modes and the words of each refusal. Most tests follow one path:
 * make a table, get an archive from FazBackupTabela or build one by hand, call RestauraTabela,
 * then read the table back as text. ArquivoComProva gives hand-made exports a matching proof, and
 * RecusadoSemMudar and TomadoComNova check the outcome, so the table must start with the single
 * row they expect. The tools in ProgramasDeBackup are shared state that the fixture resets. The
 * BackupLista and BackupFalhaCarga tests work on plain values and need no server.
 */
#include "core/backupdados.h"
#include "database/esperaservidor.h"
#include "database/zvdb.h"
#include "platform/zip/compactacao.h"
#include "support/testdb.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace zv;

namespace {

// The login comes from the environment. Only the host has a default; an unset port reads as 0 and
// an unset user or password as empty text.
ContaBackup ContaTeste(const QString &banco) {
    ContaBackup c;
    c.host = qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1");
    c.porta = qEnvironmentVariable("ZV_TEST_DB_PORT").toInt();
    c.usuario = qEnvironmentVariable("ZV_TEST_DB_USER");
    c.senha = qEnvironmentVariable("ZV_TEST_DB_PASSWORD");
    c.banco = banco;
    return c;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers check for
// content they expect rather than for an error.
QByteArray LerArquivo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as failure. The file is closed when f goes out of scope, so its content is
// complete for whoever reads or zips it next.
bool GravarArquivo(const QString &caminho, const QByteArray &dados) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Every row of a table as text, in key order.
QString Linhas(QSqlDatabase db, const QString &tabela) {
    // The name is pasted into the query as it is, which lets callers pass a derived table such as
    // "(select ...) t" as well. Ordering by the first column makes two readings comparable, so
    // that column should be the key.
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("select * from ") + tabela + QStringLiteral(" order by 1")));
    QString texto;
    while (q.next()) {
        // Each value ends with a bar and each row with a line break: the row (1, 'Ana') reads
        // "1|Ana|\n". NULL and empty text both come out as nothing between the bars, so tests that
        // must tell them apart select "is null" too.
        for (int i = 0; i < q.record().count(); ++i) texto += q.value(i).toString() + QLatin1Char('|');
        texto += QLatin1Char('\n');
    }
    return texto;
}

// An archive holding the given entries (base name, content).
void MontarZip(const QString &arquivo, const QList<QPair<QString, QByteArray>> &entradas) {
    // The entries are written as files first because the archive takes its entry names from them;
    // the folder goes when the function returns. A failed ASSERT here leaves this function only,
    // and the calling test goes on.
    QTemporaryDir pasta;
    QStringList arquivos;
    for (const auto &[nome, dados] : entradas) {
        ASSERT_TRUE(GravarArquivo(pasta.filePath(nome), dados));
        arquivos << pasta.filePath(nome);
    }
    // Cases reuse one path, so what an earlier case put there is taken away before the new archive
    // is made.
    QFile::remove(arquivo);
    QString erro;
    ASSERT_TRUE(zip::AdicionarArquivos(arquivo, arquivos, erro)) << erro.toStdString();
}

// Names in key order, so a comparison with a list checks the content, the number and the order of
// the rows.
QStringList Nomes(QSqlDatabase db) {
    QStringList nomes;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("select nome from cliente order by recno")));
    while (q.next()) nomes << q.value(0).toString();
    return nomes;
}

class BackupDados : public ::testing::Test {
protected:
    // ProgramasDeBackup returns a reference to settings shared by the whole program. They go back
    // to the defaults after each test, also after a failed ASSERT, so a replaced dump tool does
    // not reach the next one.
    void TearDown() override { ProgramasDeBackup() = ProgramasBackup(); }
};

}  // namespace

TEST_F(BackupDados, BackupThenRestoreBringsTheRowsBack) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkp"));
    QSqlDatabase db = banco.conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    // Values that break careless quoting: an apostrophe, text that looks like SQL after a closing
    // quote, and a backslash followed by the letter n, which must come back as two characters and
    // not as a line break.
    const QStringList originais = {QStringLiteral("Ana d'Ávila"), QStringLiteral("x\"; drop table cliente; --"),
                                   QStringLiteral("Ção\\n")};
    for (int i = 0; i < originais.size(); ++i) {
        q.prepare(QStringLiteral("insert into cliente values (?, ?)"));
        q.addBindValue(i + 1);
        q.addBindValue(originais[i]);
        ASSERT_TRUE(q.exec());
    }
    QTemporaryDir pasta;
    // Neither "backup" nor the day's folder exists yet; the backup has to create both, which is
    // why their modes are checked further down.
    const QString destino = pasta.filePath(QStringLiteral("backup/") + PastaDataBackup(QDate(2025, 1, 3)));
    QString erro;
    // The table is asked for in capitals, while the archive and its entries are expected in lower
    // case.
    ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("CLIENTE"), pasta.filePath("tmp/copia"),
                                destino, erro))
        << erro.toStdString();
    const QString arquivo = pasta.filePath(QStringLiteral("backup/20250103/cliente.zip"));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    // Only the owner reads a backup or looks into its folders.
    const auto modo = [](const QString &caminho) { return int(QFileInfo(caminho).permissions() & 0x7077); };
    // The mask 0x7077 keeps the bits of owner, group and others and leaves out 0x0700, where Qt
    // repeats the rights of the current user. Read and write for the owner give 0x6000, and a
    // folder adds the execute bit: 0x7000. A bit for group or others would break the equality.
    EXPECT_EQ(modo(arquivo), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    for (const char *p : {"backup", "backup/20250103", "tmp/copia"})
        EXPECT_EQ(modo(pasta.filePath(p)), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            << p;
    // An archive carries two entries: the export and its proof, against which a restore compares
    // the export.
    EXPECT_EQ(zip::NomesArquivo(arquivo, erro), (QStringList{QStringLiteral("cliente.sql"), QStringLiteral("cliente.sum")}));
    // The work folder stays for the next run, but the export and proof written there are gone once
    // they are in the archive.
    EXPECT_TRUE(QDir(pasta.filePath("tmp/copia")).entryList(QDir::Files).isEmpty());

    // Two rows are removed and the one left is changed, so the restore has to bring back missing
    // rows and old values alike.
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
    // A first backup that works provides the archive which none of the failures below may touch.
    ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("cliente"), pasta.filePath("copia"),
                                destino, erro));
    const QString arquivo = QDir(destino).filePath(QStringLiteral("cliente.zip"));
    const QByteArray anterior = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // An ordinary file where a case wants a folder: "arquivo/sub" cannot be created under it.
    QFile arquivoComum(pasta.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivoComum.open(QIODevice::WriteOnly));
    arquivoComum.close();

    // An empty programa keeps the default dump tool; the other fields are filled in by each case.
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
        // Reset in each round, or the missing tool of the first case would make all the later ones
        // fail for the wrong reason.
        ProgramasDeBackup() = ProgramasBackup();
        if (!caso.programa.isEmpty()) ProgramasDeBackup().dump = caso.programa;
        ContaBackup c = ContaTeste(banco.nome());
        c.senha = caso.senha;
        // Emptied first, so the text found afterwards belongs to this case.
        erro.clear();
        EXPECT_FALSE(FazBackupTabela(c, caso.tabela, pasta.filePath("copia"), caso.destino, erro));
        EXPECT_FALSE(erro.isEmpty());
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: a failed backup must not even rewrite the archive with equal rows.
    EXPECT_EQ(f.readAll(), anterior);

    // Back to the default tools, since the restore below has to fail for its missing archive and
    // nothing else.
    ProgramasDeBackup() = ProgramasBackup();
    EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), pasta.filePath("nada.zip"), pasta.filePath("copia"), erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("não encontrado, não Restaurado.")));
}

TEST_F(BackupDados, CraftedArchiveIsRefusedAndRunsNothing) {
    ZV_REQUER_SERVIDOR();
    // The second database stands for somebody else's data on the same server. Its single row is
    // read again after each case.
    teste::BancoTeste banco(QStringLiteral("bkpc")), outro(QStringLiteral("bkpo"));
    QSqlQuery q(banco.conexao()), o(outro.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
    ASSERT_TRUE(o.exec(QStringLiteral("create table vendedor (apelido varchar(20), direitosenha varchar(128))")));
    ASSERT_TRUE(o.exec(QStringLiteral("insert into vendedor values ('ANA','resumo')")));
    QTemporaryDir pasta;
    // The file the shell cases would create with touch. As long as it does not exist, no command
    // of the archive reached a shell.
    const QString marca = pasta.filePath(QStringLiteral("marca"));
    // A proper heading and table definition, so what each case adds after them is the only thing
    // there is to refuse.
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
        // The good row 9 comes before the bad statement. A restore that ran statements as it met
        // them would leave "Nova" in the table, so finding only "Ana" shows that nothing of the
        // archive was applied.
        f.write(cabeca + "INSERT INTO `cliente` VALUES (9,'Nova');\n" + c.corpo);
        f.close();
        const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
        // Removed before the archive is made again, so each round holds its own export alone. No
        // proof goes in: these archives contain just cliente.sql.
        QFile::remove(arquivo);
        QString erro;
        ASSERT_TRUE(zip::AdicionarArquivos(arquivo, {sql}, erro));
        QFile::remove(sql);
        EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("recusado"))) << erro.toStdString();
        EXPECT_FALSE(QFileInfo::exists(marca));
        // Covers both kinds of change: an update would alter the text "ANA/resumo", and an insert
        // would add a second row, which the second next() below would find.
        ASSERT_TRUE(o.exec(QStringLiteral("select concat(apelido,'/',direitosenha) from vendedor")));
        ASSERT_TRUE(o.next());
        EXPECT_EQ(o.value(0).toString(), QStringLiteral("ANA/resumo"));
        EXPECT_FALSE(o.next());
        EXPECT_EQ(Nomes(banco.conexao()), QStringList{QStringLiteral("Ana")});
    }
}

namespace {

// An archive whose export ends as the dump tool ends one and whose proof matches it, so only
// the statement check stands between its content and the server.
void ArquivoComProva(const QString &arquivo, const QByteArray &sql, qint64 linhas) {
    // The closing line belongs to the text that is measured and digested, so it is added before
    // the proof is worked out.
    const QByteArray texto = sql + "/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;\n";
    // The proof has four lines: table, rows, bytes and the SHA-256 in hex. Bytes and digest come
    // from the text itself, but the number of rows is the caller's word and has to match the
    // export when the archive is meant to be taken.
    const QByteArray prova = "tabela=cliente\nlinhas=" + QByteArray::number(linhas) + "\nbytes=" +
                             QByteArray::number(texto.size()) + "\nsha256=" +
                             QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex() + "\n";
    MontarZip(arquivo, {{QStringLiteral("cliente.sql"), texto}, {QStringLiteral("cliente.sum"), prova}});
}

// The archive refused with the live table's one row ("Ana") left as it was; the refusal's words.
QString RecusadoSemMudar(teste::BancoTeste &banco, const QString &arquivo, const QString &copia) {
    // The table must hold recno and nome with the row (1, 'Ana') and nothing more, or the
    // comparison fails whatever the restore did. The checks do not stop the test, so the message
    // is returned in either case.
    QString erro;
    EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), arquivo, copia, erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("recusado"))) << erro.toStdString();
    EXPECT_EQ(Linhas(banco.conexao(), QStringLiteral("cliente")), QStringLiteral("1|Ana|\n"));
    return erro;
}

// The archive taken: the live table holds its one row ("Nova").
void TomadoComNova(teste::BancoTeste &banco, const QString &arquivo, const QString &copia) {
    // Expects the export to hold just the row (9, 'Nova'). Since the restore replaces the table,
    // "Ana" must be gone as well.
    QString erro;
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), arquivo, copia, erro)) << erro.toStdString();
    EXPECT_EQ(Linhas(banco.conexao(), QStringLiteral("cliente")), QStringLiteral("9|Nova|\n"));
}

}  // namespace

// What the server would read apart from what the check reads: a blank the server takes after
// "--" (form feed, vertical tab, CR) that opens a text in a naive reading, conditional comments
// the server skips, a local file read, a table kept in a folder of the server's choosing.
TEST_F(BackupDados, ArchivesCraftedAgainstTheCheckAreRefusedAndReadNoFile) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpa"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(200))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
    QTemporaryDir pasta;
    // One line with a tab between two values, the shape LOAD DATA expects for the two columns of
    // the table. If a case managed to read it, row 77 would appear in cliente.
    const QString segredo = pasta.filePath(QStringLiteral("segredo"));
    ASSERT_TRUE(GravarArquivo(segredo, "77\tSEGREDO-DA-ESTACAO\n"));
    // A LOCAL read is done by the client, which runs as the owner, so closing the file to others
    // does not prevent it: only the refusal does.
    QFile::setPermissions(segredo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray cabeca = "/*M!999999\\- enable the sandbox mode */ \n/*!40101 SET NAMES utf8mb4 */;\n"
                              "DROP TABLE IF EXISTS `cliente`;\n";
    const QByteArray criacao = "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(200) DEFAULT NULL,"
                               " PRIMARY KEY (`recno`)) ENGINE=InnoDB DEFAULT CHARSET=latin1;\n";
    // The path stands in double quotes so that this statement holds no apostrophe; one here would
    // end the hidden text of oculto too early.
    const QByteArray leitura = "LOAD DATA LOCAL INFILE \"" + QFile::encodeName(segredo) + "\" INTO TABLE `cliente`;\n";
    const QByteArray linha = "INSERT INTO `cliente` VALUES (9,'Nova');\n";
    // To the server "--" and a blank is a comment, so the quote after it opens nothing and the
    // file read runs; read naively, the quote hides everything up to the line "-- '".
    const auto oculto = [&](const char *branco) {
        // The definition ends in its only ";\n", which is replaced by the comment with the
        // apostrophe, a new line and the semicolon. The file read follows, and the last "-- '"
        // supplies the second apostrophe for the naive reading, so both readings end at the same
        // place and the rest of the export looks whole.
        return QByteArray(criacao).replace(";\n", " --" + QByteArray(branco) + "'\n;\n") + leitura + "-- '\n;\n";
    };
    const struct {
        const char *nome;
        QByteArray sql;
    } casos[] = {
        {"form feed after --", cabeca + oculto("\f") + linha},
        {"vertical tab after --", cabeca + oculto("\v") + linha},
        {"carriage return after --", cabeca + oculto("\r") + linha},
        {"a local file read", cabeca + criacao + leitura},
        {"an insert the server skips", cabeca + criacao + linha + "/*!999999 INSERT INTO `cliente` VALUES (10,'X') */;\n"},
        {"rows the server skips", cabeca + criacao + "INSERT INTO `cliente` VALUES (9,'a') /*!999999 ,(10,'b') */;\n"},
        {"a table in another folder",
         cabeca + QByteArray(criacao).replace("ENGINE=InnoDB", "ENGINE=InnoDB DATA DIRECTORY='/tmp'") + linha},
        {"an index in another folder",
         cabeca + QByteArray(criacao).replace("ENGINE=InnoDB", "ENGINE=MyISAM INDEX DIRECTORY='/tmp'") + linha},
        {"a table on another server",
         cabeca + QByteArray(criacao).replace("ENGINE=InnoDB", "ENGINE=InnoDB CONNECTION='mysql://u:p@h/b/t'") + linha},
        {"a merge of other tables",
         cabeca + QByteArray(criacao).replace("ENGINE=InnoDB", "ENGINE=MyISAM UNION=(`vendedor`)") + linha},
    };
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each proof says one row, and size and digest match, so what remains to refuse is the
        // content.
        ArquivoComProva(arquivo, c.sql, 1);
        const QString erro = RecusadoSemMudar(banco, arquivo, pasta.filePath("copia"));
        // A refusal for being incomplete would mean the archive was turned away for its ending or
        // its size, and the statement the case is about would not have been tested.
        EXPECT_FALSE(erro.contains(QStringLiteral("incompleto"))) << erro.toStdString();
    }
    // The same archive without the hidden part is taken: what is refused is the crafting.
    ArquivoComProva(arquivo, cabeca + criacao + linha, 1);
    // Comes last because it replaces the row "Ana" that the cases above rely on.
    TomadoComNova(banco, arquivo, pasta.filePath("copia"));
}

// The restore writes each value anew: texts in any script, quotes, backslashes and zero bytes,
// binary columns byte for byte, a zero key, times in their own zone, NULLs.
TEST_F(BackupDados, RestoreWritesEveryValueBackAsItWas) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpv"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral(
        "create table cliente (recno int auto_increment primary key, nome varchar(60), texto text character set utf8mb4,"
        " dado blob, valor decimal(14,4), quando timestamp null default null, marca bit(3)) default charset=latin1")));
    // Without NO_AUTO_VALUE_ON_ZERO the server would turn the key 0 into the next number of the
    // sequence. The time zone belongs to this session only, so the restore, on a session of its
    // own, must not shift the time.
    ASSERT_TRUE(q.exec(QStringLiteral("set session sql_mode='NO_AUTO_VALUE_ON_ZERO', time_zone='-03:00'")));
    QByteArray binario;
    // All 256 byte values, among them zero, quotes, backslash and bytes that are not valid UTF-8.
    for (int i = 0; i < 256; ++i) binario += char(i);
    // b'101' is 5, which the query below reads as marca+0.
    q.prepare(QStringLiteral("insert into cliente values (?,?,?,?,?,?,b'101')"));
    q.addBindValue(0);
    q.addBindValue(QStringLiteral("Ção d'Ávila \\ \" ; -- /*!1 x */"));
    // A zero character in the middle: text handled as a C string would stop there and lose "fim".
    q.addBindValue(QString::fromUtf8("€ 😀 \n\t\r") + QChar(0) + QStringLiteral("fim"));
    q.addBindValue(binario);
    q.addBindValue(QStringLiteral("-12.3456"));
    q.addBindValue(QStringLiteral("2025-01-03 10:20:30"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // Gives only the key, so the other columns of this row are NULL.
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente (recno) values (7)")));
    // Hex shows the stored bytes whatever character set the connection uses, and unix_timestamp
    // gives the moment itself rather than a local time: 10:20:30 at -03:00 is 13:20:30 UTC.
    const QString consulta = QStringLiteral(
        "select recno, hex(nome), hex(texto), hex(dado), valor, unix_timestamp(quando), marca+0 from cliente");
    const QString antes = [&] {
        return Linhas(banco.conexao(), QStringLiteral("(") + consulta + QStringLiteral(") t"));
    }();
    // Proves that the key 0 was stored as 0; otherwise the comparison at the end would pass
    // without testing it.
    ASSERT_TRUE(antes.startsWith(QStringLiteral("0|"))) << antes.toStdString();
    QTemporaryDir pasta;
    QString erro;
    ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("cliente"), pasta.filePath("copia"),
                                pasta.filePath("destino"), erro))
        << erro.toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("delete from cliente")));
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), pasta.filePath("destino/cliente.zip"), pasta.filePath("copia"),
                               erro))
        << erro.toStdString();
    EXPECT_EQ(Linhas(banco.conexao(), QStringLiteral("(") + consulta + QStringLiteral(") t")), antes);
}

// An entry that inflates past the size its archive records is refused as it is read, before
// it can fill memory or disk.
TEST_F(BackupDados, EntryInflatingPastItsRecordedSizeIsRefused) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpz"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
    // 64 MB of blanks pack into less than 1 MB, as checked below, so a small file on disk stands
    // for a large one in memory.
    MontarZip(arquivo, {{QStringLiteral("cliente.sql"), QByteArray(64 << 20, ' ')}});
    QByteArray zip = LerArquivo(arquivo);
    ASSERT_LT(zip.size(), 1 << 20);
    // The recorded size, in the entry's own header and in the archive's directory, made small.
    const auto gravar32 = [&](qsizetype onde, quint32 v) {
        // Zip numbers are stored with the lowest byte first: 1000 is 0x3E8 and is written as E8 03
        // 00 00.
        for (int i = 0; i < 4; ++i) zip[onde + i] = char((v >> (8 * i)) & 0xff);
    };
    ASSERT_TRUE(zip.startsWith("PK\x03\x04"));
    // In a zip entry's own header the unpacked size is at byte 22; in the directory's record of
    // the entry it is at byte 24. Both are changed, so that they agree and the content is what
    // contradicts them.
    gravar32(22, 1000);
    // The archive has one entry, so the first directory record found is the one that belongs to
    // it.
    const qsizetype central = zip.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    gravar32(central + 24, 1000);
    ASSERT_TRUE(GravarArquivo(arquivo, zip));
    QString erro;
    EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("danificado"))) << erro.toStdString();
    QTemporaryDir aberto;
    // The same archive given straight to the extraction: it must fail there too and leave no
    // partly written file in the folder.
    EXPECT_FALSE(zip::ExtrairPlano(arquivo, aberto.path(), erro));
    EXPECT_FALSE(QFileInfo::exists(aberto.filePath(QStringLiteral("cliente.sql"))));
    EXPECT_EQ(Nomes(banco.conexao()), QStringList{QStringLiteral("Ana")});
}

// What a restore killed half-way left is gone at the next start; a restore still running
// (its server lock held) keeps its scratch database.
TEST_F(BackupDados, LeftoversOfAKilledRestoreGoAtTheNextStart) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpl"));
    QSqlQuery q(banco.conexao());
    // The name is the prefix and 16 hex digits: the process number, filled up on the left with 'a'
    // or 'b'. Process 4660 is 1234 in hex and gives twelve letters followed by 1234. The number
    // keeps test runs on one server apart, and the letter tells the two databases of a run from
    // each other.
    const QString largado = QStringLiteral("zvrest_") + QString::fromLatin1(QByteArray::number(qint64(getpid()), 16).rightJustified(16, 'a'));
    const QString emUso = QStringLiteral("zvrest_") + QString::fromLatin1(QByteArray::number(qint64(getpid()), 16).rightJustified(16, 'b'));
    for (const QString &b : {largado, emUso}) {
        ASSERT_TRUE(q.exec(QStringLiteral("create database if not exists `") + b + '`'));
        ASSERT_TRUE(q.exec(QStringLiteral("create table `") + b + QStringLiteral("`.cliente (x int)")));
    }
    // The lock carries the name of the database and belongs to the session that took it. The
    // connection of q must stay open while the clean-up runs, or the server would free the lock
    // and emUso would look abandoned.
    ASSERT_TRUE(q.exec(QStringLiteral("select get_lock('") + emUso + QStringLiteral("', 0)")) && q.next());
    ASSERT_EQ(q.value(0).toInt(), 1);
    LimparRestauracoesInterrompidas(ContaTeste(banco.nome()));
    // Asks information_schema with the exact name, so the answer does not depend on rights within
    // the database.
    const auto existe = [&](const QString &b) {
        QSqlQuery e(banco.conexao());
        e.prepare(QStringLiteral("select count(*) from information_schema.schemata where schema_name=?"));
        e.addBindValue(b);
        return e.exec() && e.next() && e.value(0).toInt() == 1;
    };
    EXPECT_FALSE(existe(largado));
    EXPECT_TRUE(existe(emUso));
    // The clean-up was right to leave this one, so the test removes it itself and only then gives
    // the lock back.
    ASSERT_TRUE(q.exec(QStringLiteral("drop database `") + emUso + '`'));
    ASSERT_TRUE(q.exec(QStringLiteral("select release_lock('") + emUso + QStringLiteral("')")));
}

// A restore into a scratch database (the capture's) leaves no work database of its own behind;
// into a company database, the company's temporary twin stays with what it held.
TEST_F(BackupDados, WorkDatabaseMadeByARestoreGoesWithIt) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpt"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
    QTemporaryDir pasta;
    QString erro;
    ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("cliente"), pasta.filePath("tmp"),
                                pasta.path(), erro))
        << erro.toStdString();
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
    // Tells three states apart: "sem banco" when the database is not there, empty text when it has
    // no tables (group_concat over no rows is NULL), and otherwise the names of its tables.
    const auto tabelas = [&](const QString &b) {
        QSqlQuery e(banco.conexao());
        if (!e.exec("select count(*) from information_schema.schemata where schema_name='" + b + "'") || !e.next() ||
            e.value(0).toInt() == 0)
            return QStringLiteral("sem banco");
        e.exec("select group_concat(table_name) from information_schema.tables where table_schema='" + b + "'");
        return e.next() ? e.value(0).toString() : QString();
    };
    // No temporary database exists before this call, so whatever the restore needed under that
    // name it made itself, and has to take away.
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("tmp"), erro)) << erro.toStdString();
    EXPECT_EQ(tabelas(banco.nome() + "tmp"), QStringLiteral("sem banco"));

    // From here on the temporary database was there first, with a table in it. The restore must
    // recognise that it did not make it and leave it standing.
    ASSERT_TRUE(q.exec("create database `" + banco.nome() + "tmp`"));
    ASSERT_TRUE(q.exec("create table `" + banco.nome() + "tmp`.tempfila (x int)"));
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("tmp"), erro)) << erro.toStdString();
    EXPECT_EQ(tabelas(banco.nome() + "tmp"), QStringLiteral("tempfila"));
    // A table without rows still counts as something the database held: it has to survive the
    // restore like a full one.
    ASSERT_TRUE(q.exec("delete from `" + banco.nome() + "tmp`.tempfila"));
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("tmp"), erro)) << erro.toStdString();
    EXPECT_EQ(tabelas(banco.nome() + "tmp"), QStringLiteral("tempfila"));
    EXPECT_EQ(Linhas(banco.conexao(), QStringLiteral("cliente")), QStringLiteral("1|Ana|\n"));
}

// The scratch tables a restore keeps in the company's temporary database: one whose run is gone
// goes at the next start; one whose run holds its lock stays, and so does a table that is not the
// program's own. The account an earlier version made for a restore goes only when no session
// uses it (that version may be restoring on another station).
TEST_F(BackupDados, OnlyTheProgramsOwnAbandonedScratchIsRemoved) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpk"));
    QSqlQuery q(banco.conexao());
    const QString tmp = banco.nome() + QStringLiteral("tmp");
    // Fifteen digits here and a letter added to each name make up the 16 hex digits that follow
    // the prefix.
    const QString id = QString::number(qint64(getpid()), 16).rightJustified(15, QLatin1Char('0'));
    // largada and antiga share one number and no session holds its lock. emUso has a number of its
    // own, locked below. alheia begins with the same prefix, but what follows is a word and not a
    // number, which is what marks it as foreign.
    const QString largada = QStringLiteral("zvrest_") + id + 'a', antiga = QStringLiteral("zvantiga_") + id + 'a',
                  emUso = QStringLiteral("zvrest_") + id + 'b', alheia = QStringLiteral("zvrest_dados");
    ASSERT_TRUE(q.exec(QStringLiteral("create database if not exists `") + tmp + '`'));
    for (const QString &t : {largada, antiga, emUso, alheia})
        ASSERT_TRUE(q.exec(QStringLiteral("create table `") + tmp + QStringLiteral("`.`") + t + QStringLiteral("` (x int)")));
    // Held by this connection until the end of the test, so that emUso looks like a restore still
    // at work through both clean-ups.
    ASSERT_TRUE(q.exec(QStringLiteral("select get_lock('") + emUso + QStringLiteral("', 0)")) && q.next());
    ASSERT_EQ(q.value(0).toInt(), 1);
    // An earlier version's account, in use by a restore of that version.
    const QString conta = QStringLiteral("zvrest") + id + 'c';
    const QString usuario = QLatin1Char('\'') + conta + QStringLiteral("'@'127.0.0.1'");
    // Drops the account however the test ends. It is declared after banco and so runs before it is
    // destroyed, while the connection can still be used.
    const auto removerConta = qScopeGuard([&] { QSqlQuery(banco.conexao()).exec(QStringLiteral("drop user if exists ") + usuario); });
    // Reads the server's own table of accounts, because the account may exist without any session
    // being open.
    const auto contaExiste = [&] {
        QSqlQuery e(banco.conexao());
        return e.exec(QStringLiteral("select count(*) from mysql.user where user='") + conta + '\'') && e.next() &&
               e.value(0).toInt() == 1;
    };
    {
        // The block makes this handle go out of scope before removeDatabase below; Qt expects that
        // no copy of a connection is left when its name is removed.
        QSqlDatabase sessao = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bkpk_antiga"));
        sessao.setHostName(QStringLiteral("127.0.0.1"));
        sessao.setPort(qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
        sessao.setUserName(conta);
        sessao.setPassword(QStringLiteral("x-1"));
        // Another test's clean-up on the same server may drop the account before its session
        // opens, as it would one no session uses: made again until the session holds it.
        for (int vez = 0; vez < 5 && !sessao.isOpen(); ++vez) {
            // Each of the up to five tries makes the account again if it has gone, and then
            // connects. An account that still exists is left as it is.
            ASSERT_TRUE(q.exec(QStringLiteral("create user if not exists ") + usuario + QStringLiteral(" identified by 'x-1'")));
            sessao.open();
        }
        ASSERT_TRUE(sessao.isOpen()) << sessao.lastError().text().toStdString();
        // First clean-up, with the session open: the account is in use and has to stay.
        LimparRestauracoesInterrompidas(ContaTeste(banco.nome()));
        EXPECT_TRUE(contaExiste());
        sessao.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bkpk_antiga"));
    // The server ends the closed session on its own time.
    for (int i = 0; i < 100; ++i) {
        // Looks every 20 ms, up to 100 times, so for about two seconds at most. Without the pause
        // the second clean-up could still see the old session and rightly keep the account.
        QSqlQuery e(banco.conexao());
        if (e.exec(QStringLiteral("select count(*) from information_schema.processlist where user='") + conta + '\'') &&
            e.next() && e.value(0).toInt() == 0)
            break;
        QThread::msleep(20);
    }
    LimparRestauracoesInterrompidas(ContaTeste(banco.nome()));
    EXPECT_FALSE(contaExiste());
    QStringList restam;
    ASSERT_TRUE(q.exec(QStringLiteral("select table_name from information_schema.tables where table_schema='") + tmp +
                       QStringLiteral("' order by 1")));
    while (q.next()) restam << q.value(0).toString();
    // Sorted by name: the number of emUso begins with 0 and comes before the word "dados". Both
    // tables of the abandoned run are gone.
    EXPECT_EQ(restam, (QStringList{emUso, alheia}));
    ASSERT_TRUE(q.exec(QStringLiteral("select release_lock('") + emUso + QStringLiteral("')")));
}

// Whatever is wrong with an archive, the live table stays as it was, row for row, and the
// refusal says why; a sound archive still puts the table back.
TEST_F(BackupDados, DamagedOrMisnamedArchivesLeaveTheTableAsItWas) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpd"));
    QSqlDatabase db = banco.conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana'),(2,'Bia'),(3,'Caio'),(4,'Duda')")));
    ASSERT_TRUE(q.exec(QStringLiteral("create table recpag (recno int primary key, valor decimal(10,2))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into recpag values (1,10.00),(2,20.00)")));
    QTemporaryDir pasta;
    const ContaBackup conta = ContaTeste(banco.nome());
    const QString destino = pasta.filePath(QStringLiteral("destino")), trabalho = pasta.filePath(QStringLiteral("copia"));
    QString erro;
    // The second table gives some cases an archive that is sound but belongs to another table, and
    // shows that a failed restore does not touch its neighbour.
    for (const char *t : {"cliente", "recpag"})
        ASSERT_TRUE(FazBackupTabela(conta, QString::fromLatin1(t), trabalho, destino, erro)) << erro.toStdString();
    const QString bom = QDir(destino).filePath(QStringLiteral("cliente.zip"));
    // The rows as backed up. They are compared at the end with what the good archive restores,
    // while vivas below is what each refused one must leave.
    const QString feitas = Linhas(db, QStringLiteral("cliente"));
    // The export and its proof as the backup wrote them.
    QTemporaryDir aberto;
    ASSERT_TRUE(zip::ExtrairPlano(bom, aberto.path(), erro)) << erro.toStdString();
    // The cases change a real export rather than one written by hand, so each differs from an
    // acceptable archive only in the damage it describes.
    const QByteArray sql = LerArquivo(aberto.filePath(QStringLiteral("cliente.sql")));
    const QByteArray prova = LerArquivo(aberto.filePath(QStringLiteral("cliente.sum")));
    ASSERT_TRUE(sql.contains("(2,'Bia')")) << sql.constData();
    ASSERT_TRUE(prova.contains("linhas=4")) << prova.constData();
    // One past the semicolon that ends the definition: left(fimCriacao) is an export with its
    // table whole and not one row.
    const qsizetype fimCriacao = sql.indexOf(';', sql.indexOf("CREATE TABLE")) + 1;
    // Just after the first of the four rows, in the middle of the INSERT. The case adds a
    // semicolon there, so the cut export is still valid SQL and nothing but the missing ending
    // gives it away.
    const qsizetype primeiraLinha = sql.indexOf("(1,'Ana')") + int(strlen("(1,'Ana')"));

    // Since the backup: a row changed, one deleted, one added; so are receivables.
    ASSERT_TRUE(q.exec(QStringLiteral("update cliente set nome='Ana Maria' where recno=1")));
    ASSERT_TRUE(q.exec(QStringLiteral("delete from cliente where recno=3")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (5,'Eva')")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into recpag values (3,30.00)")));
    // Taken after the changes above. If a failed restore put the archive's rows in place, "Ana
    // Maria" and "Eva" would be lost and the texts would differ.
    const QString vivas = Linhas(db, QStringLiteral("cliente")), receber = Linhas(db, QStringLiteral("recpag"));

    const QString alvo = pasta.filePath(QStringLiteral("cliente.zip"));
    // Adds a fifth row with key 1, used already by "Ana". The export still reads as whole, so
    // without a proof it takes the server's primary key to find the repetition.
    const QByteArray repetida = QByteArray(sql).replace("(2,'Bia')", "(2,'Bia'),(1,'Outra Ana')");
    // One byte changed, the size kept; and rows sent to the table under the database's name.
    const QByteArray umByte = QByteArray(sql).replace("(2,'Bia')", "(2,'Bio')");
    ASSERT_NE(umByte, sql);
    const QByteArray qualificada =
        QByteArray(sql).replace("INSERT INTO `cliente`", "INSERT INTO `" + banco.nome().toUtf8() + "`.`cliente`");
    ASSERT_NE(qualificada, sql);
    QByteArray zipCortado = LerArquivo(bom);
    // The second half goes, and with it the directory a zip keeps at its end, without which the
    // entries cannot be listed.
    zipCortado.chop(zipCortado.size() / 2);
    using Entradas = QList<QPair<QString, QByteArray>>;
    const struct {
        const char *caso;
        // Called in the loop just before its restore, because all cases write to the same path.
        std::function<void()> montar;
        QString motivo;
    } casos[] = {
        // Whole as far as the file shows: the server refuses it half-way through the load.
        {"a repeated key", [&] { MontarZip(alvo, Entradas{{"cliente.sql", repetida}}); },
         "Não foi possível restaurar a tabela cliente, nada foi alterado: o backup da tabela cliente tem a "
         "chave '1' repetida (índice PRIMARY)"},
        {"a repeated key, proof rewritten to match",
         [&] {
             // The digest's 64 hex digits start 7 characters after "sha256=", and the bytes line
             // is replaced up to its line break. Both now fit the changed export, but linhas still
             // says 4 while it holds 5, so the count alone exposes it.
             QByteArray p = prova;
             p.replace(p.indexOf("sha256=") + 7, 64, QCryptographicHash::hash(repetida, QCryptographicHash::Sha256).toHex());
             p.replace(p.indexOf("bytes="), p.indexOf('\n', p.indexOf("bytes=")) - p.indexOf("bytes="),
                       "bytes=" + QByteArray::number(repetida.size()));
             MontarZip(alvo, Entradas{{"cliente.sql", repetida}, {"cliente.sum", p}});
         },
         "o arquivo cliente.sql de cliente.zip tem 5 linhas; a prova cliente.sum registra 4"},
        {"cut after its definition", [&] { MontarZip(alvo, Entradas{{"cliente.sql", sql.left(fimCriacao)}}); },
         "o arquivo cliente.sql de cliente.zip está incompleto: não termina como uma exportação"},
        {"cut after its definition, with the proof",
         [&] { MontarZip(alvo, Entradas{{"cliente.sql", sql.left(fimCriacao)}, {"cliente.sum", prova}}); },
         QStringLiteral("o arquivo cliente.sql de cliente.zip está incompleto: tem %1 bytes; a prova cliente.sum "
                        "registra %2")
             .arg(fimCriacao)
             .arg(sql.size())},
        {"cut after one row",
         [&] { MontarZip(alvo, Entradas{{"cliente.sql", sql.left(primeiraLinha) + ";\nUNLOCK TABLES;\n"}}); },
         "o arquivo cliente.sql de cliente.zip está incompleto: não termina como uma exportação"},
        {"one byte changed, with the proof",
         [&] { MontarZip(alvo, Entradas{{"cliente.sql", umByte}, {"cliente.sum", prova}}); },
         "o arquivo cliente.sql de cliente.zip foi alterado: o seu SHA-256 não confere com o que a prova cliente.sum "
         "registra"},
        // The database's name is no table: the refusal names the file and the command refused.
        {"rows for the table named through its database",
         [&] { MontarZip(alvo, Entradas{{"cliente.sql", qualificada}}); },
         "o arquivo cliente.sql de cliente.zip foi recusado: comando não permitido: INSERT INTO " + banco.nome()},
        {"another table's archive under this name",
         [&] {
             // QFile::copy does not overwrite, so the archive of the case before has to go first.
             QFile::remove(alvo);
             QFile::copy(QDir(destino).filePath(QStringLiteral("recpag.zip")), alvo);
         },
         "o arquivo cliente.zip é um backup da tabela recpag"},
        {"another table's export renamed inside the archive",
         [&] {
             QTemporaryDir outro;
             zip::ExtrairPlano(QDir(destino).filePath(QStringLiteral("recpag.zip")), outro.path(), erro);
             // Only the entry's name is changed: the statements inside still speak of recpag, and
             // the refusal has to name that table.
             MontarZip(alvo, Entradas{{"cliente.sql", LerArquivo(outro.filePath(QStringLiteral("recpag.sql")))}});
         },
         "o arquivo cliente.zip é um backup da tabela recpag"},
        {"a truncated zip", [&] { GravarArquivo(alvo, zipCortado); },
         "não é um arquivo zip válido ou está danificado"},
        {"a text file named .zip", [&] { GravarArquivo(alvo, "isto não é um zip\n"); },
         "não é um arquivo zip válido ou está danificado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.montar();
        erro.clear();
        EXPECT_FALSE(RestauraTabela(conta, alvo, trabalho, erro));
        EXPECT_TRUE(erro.contains(c.motivo)) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("nada foi alterado"))) << erro.toStdString();
        // The message must not take the database's name for a table, as a hasty reading of
        // `banco`.`cliente` would.
        EXPECT_FALSE(erro.contains(QStringLiteral("backup da tabela ") + banco.nome())) << erro.toStdString();
        // One short line, not the export's statements nor a row's values.
        EXPECT_LT(erro.size(), 300) << erro.toStdString();
        EXPECT_FALSE(erro.contains(QLatin1String("VALUES"), Qt::CaseInsensitive)) << erro.toStdString();
        EXPECT_FALSE(erro.contains(QLatin1Char('\n')));
        // Both tables are compared after each case, so a change made by one case is reported under
        // that case and not at the end.
        EXPECT_EQ(Linhas(db, QStringLiteral("cliente")), vivas);
        EXPECT_EQ(Linhas(db, QStringLiteral("recpag")), receber);
    }
    // Nothing of the attempts is left on the server.
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from information_schema.schemata where schema_name like 'zvrest%'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // Uses the untouched archive after all the refusals, which shows that they left nothing behind
    // that blocks a sound one.
    ASSERT_TRUE(RestauraTabela(conta, bom, trabalho, erro)) << erro.toStdString();
    EXPECT_EQ(Linhas(db, QStringLiteral("cliente")), feitas);
    EXPECT_EQ(Linhas(db, QStringLiteral("recpag")), receber);
    // An archive written before the proof existed, whole as the dump tool ends it, is accepted.
    MontarZip(alvo, Entradas{{"cliente.sql", sql}});
    // Emptied first, so the rows found afterwards can only come from the archive without a proof.
    ASSERT_TRUE(q.exec(QStringLiteral("delete from cliente")));
    ASSERT_TRUE(RestauraTabela(conta, alvo, trabalho, erro)) << erro.toStdString();
    EXPECT_EQ(Linhas(db, QStringLiteral("cliente")), feitas);
}

// The folder a user picks keeps its modes; only what the backup makes is closed to others.
TEST_F(BackupDados, ChosenFolderKeepsItsModesAndArchivesAreOwnerOnly) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpm"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    // stat is used because QFileInfo does not report the sticky bit; the mask 07777 keeps it
    // beside the nine ordinary bits. -1 marks a path that cannot be read and equals no real mode.
    const auto modo = [](const QString &caminho) {
        struct stat st {};
        return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // An ordinary folder and one open to everybody with the sticky bit, like /tmp. The trace
    // prints them in decimal, as 493 and 1023.
    for (const int inicial : {0755, 01777}) {
        SCOPED_TRACE(inicial);
        QTemporaryDir pasta;
        const QString escolhida = pasta.filePath(QStringLiteral("pendrive"));
        ASSERT_TRUE(QDir().mkdir(escolhida));
        // Set apart from mkdir because the process's umask would take bits away from a mode given
        // at creation.
        ASSERT_EQ(::chmod(QFile::encodeName(escolhida).constData(), mode_t(inicial)), 0);
        QString erro, aviso;
        ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("cliente"), pasta.filePath("copia"),
                                    escolhida, erro, &aviso))
            << erro.toStdString();
        // The chosen folder existed before, so its mode is the user's business; the archive inside
        // it is new and is 0600 whatever the folder allows.
        EXPECT_EQ(modo(escolhida), inicial);
        EXPECT_EQ(modo(QDir(escolhida).filePath(QStringLiteral("cliente.zip"))), 0600);
        EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
        // A day's folder the backup makes inside it is the owner's only.
        const QString dia = QDir(escolhida).filePath(QStringLiteral("20250103"));
        ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("cliente"), pasta.filePath("copia"), dia,
                                    erro))
            << erro.toStdString();
        // A folder the backup creates gets 0700, and creating it must not change the folder around
        // it.
        EXPECT_EQ(modo(dia), 0700);
        EXPECT_EQ(modo(escolhida), inicial);
    }
}

TEST(BackupLista, CatalogueRowsByStationExistenceAndContent) {
    // One row for each reason to keep or drop a table: kept in both lists or in one, empty, empty
    // but marked Site, missing, with a name that is not valid, and a line without the format.
    const QStringList catalogo = {
        QStringLiteral("(Ger - Clientes)          [CLIENTE]       @R"),
        QStringLiteral("(Ger - Configuração)      [CONFIGGRL01]   @L"),
        QStringLiteral("(Ger - Vazia Local)       [VAZIALOCAL]    @L"),
        QStringLiteral("(Ger - Site Vazia)        [SITEVAZIA]     @R  Site"),
        QStringLiteral("(Est - Sem Tabela)        [FALTANTE]      @R"),
        QStringLiteral("(Cx  - Inválida)          [X Y]           @R"),
        QStringLiteral("linha sem formato"),
    };
    // These two stand in for the server. They compare in lower case, so the names have to be
    // lowered before the questions are asked.
    const auto existe = [](const QString &t) { return t != QLatin1String("faltante"); };
    const auto vazia = [](const QString &t) { return t.contains(QLatin1String("vazia")); };
    const auto tabelas = [&](bool estacao) {
        QStringList r;
        for (const LinhaBackup &l : MontaListaBackup(catalogo, estacao, existe, vazia)) r << l.tabela;
        return r;
    };
    // VAZIALOCAL is empty and drops out, while SITEVAZIA is just as empty and stays, its row
    // ending in Site. On a station only the @L rows count, which leaves configgrl01.
    EXPECT_EQ(tabelas(false), (QStringList{"cliente", "configgrl01", "sitevazia"}));
    EXPECT_EQ(tabelas(true), QStringList{"configgrl01"});
    EXPECT_EQ(MontaListaBackup(catalogo, false, existe, vazia).first().descricao, QStringLiteral("Ger - Clientes"));
}

TEST(BackupLista, MonthlyLogsOfTheLast31MonthsThatExist) {
    // Names are built as lg, month and year, so January 2025 is lg012025. The third table exists
    // too but lies five years back, beyond the months looked at, so two rows remain, the newest
    // first.
    const QStringList linhas = LinhasLogBackup(QDate(2025, 1, 3), [](const QString &t) {
        return t == QLatin1String("lg012025") || t == QLatin1String("lg122024") || t == QLatin1String("lg012020");
    });
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringLiteral("(Ger - Log de Atividades Mês/Ano 01/2025)   [lg012025]      @R  <C>"));
    // The generated row goes back through the reader of catalogue rows, so the two must agree on
    // the format.
    EXPECT_EQ(LerLinhaBackup(linhas[1])->tabela, QStringLiteral("lg122024"));
    EXPECT_EQ(PastaDataBackup(QDate(2025, 1, 3)), QStringLiteral("20250103"));
}

// The server's refusal of a load, in Portuguese where it has a known cause: a repeated key is
// named when the server names it.
TEST(BackupFalhaCarga, RepeatedKeyInPortuguese) {
    // Three outcomes: 1062 names the key and index the server gave, 1180 arrives at the commit
    // without naming a key, and an error with no translation of its own is passed on with its
    // number.
    const struct {
        int codigo;
        const char *servidor, *esperado;
    } casos[] = {
        {1062, "Duplicate entry '7' for key 'PRIMARY'", "o backup da tabela cliente tem a chave '7' repetida (índice PRIMARY)"},
        {1180, "Got error 1 \"Operation not permitted\" during COMMIT", "o backup da tabela cliente tem uma chave repetida"},
        {1146, "Table 'x.y' doesn't exist", "Table 'x.y' doesn't exist (erro 1146)"},
    };
    for (const auto &c : casos) {
        const QString texto = TextoFalhaCarga(c.codigo, QString::fromUtf8(c.servidor), QStringLiteral("cliente"));
        // Only the beginning is compared, so the text may go on after it; the check below keeps
        // the server's misleading words out of the rest.
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.esperado))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Operation not permitted"))) << texto.toStdString();
    }
}

namespace {

// The server's packet for the session of a test; put back when it ends.
class PacoteServidor {
public:
    // The global value is taken by sessions opened afterwards; one already open keeps its own. A
    // test that needs the new limit on its own connection has to close and open it again.
    PacoteServidor(QSqlDatabase db, qint64 bytes) : m_db(db) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select @@global.max_allowed_packet")) && q.next()) m_antes = q.value(0).toLongLong();
        EXPECT_TRUE(q.exec(QStringLiteral("set global max_allowed_packet=") + QString::number(bytes)));
    }
    ~PacoteServidor() {
        // Runs on the same connection, so the object has to be declared after the database it uses
        // and be destroyed before it.
        if (m_antes > 0) QSqlQuery(m_db).exec(QStringLiteral("set global max_allowed_packet=") + QString::number(m_antes));
    }

private:
    QSqlDatabase m_db;
    // Stays 0 if the old value could not be read, and the destructor then leaves the server's
    // setting alone.
    qint64 m_antes = 0;
};

// The same seed gives the same bytes, so a failure can be repeated. Random bytes hardly compress
// and hold every kind of character that needs escaping.
QByteArray Aleatorios(qsizetype n, quint32 semente) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gerador(semente);
    // Fills whole 32-bit words and leaves the rest to the loop: for n = 10 two words cover bytes 0
    // to 7, and the loop writes 8 and 9.
    gerador.fillRange(reinterpret_cast<quint32 *>(b.data()), n / 4);
    for (qsizetype i = n / 4 * 4; i < n; ++i) b[i] = char(gerador.generate());
    return b;
}

// Every value of a table as the server holds it, byte for byte (blobs by digest and size).
QString Impressao(QSqlDatabase db, const QString &consulta) {
    // The brackets and the alias turn the query into a derived table that Linhas can select from.
    // Its first column has to be the key, since the rows are ordered by it.
    return Linhas(db, QStringLiteral("(") + consulta + QStringLiteral(") t"));
}

}  // namespace

// A table of pictures comes back byte for byte: blobs of 0, 3, 9 and 64 MB of random bytes
// (larger than the old limit of a statement, and than their hex), values beginning with the
// UTF-8 byte-order mark or made of it alone, in a blob and in a text column, latin1 text, BIT,
// NULL and a zero-length value.
TEST_F(BackupDados, EveryByteOfLargeAndOddValuesComesBack) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpb"));
    QSqlDatabase db = banco.conexao();
    // 160 MB leaves room for the largest value in any writing: 64 MB become 128 MB in hex, where
    // each byte takes two characters.
    PacoteServidor pacote(db, 160 << 20);
    // Opened again so that this session, which inserts the 64 MB value, works under the new limit.
    db.close();
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "create table foto (recno int primary key, dado longblob, texto text character set utf8mb4,"
        " nome varchar(60), marca bit(8)) engine=InnoDB default charset=latin1")));
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Linha {
        int recno;
        QVariant dado, texto, nome, marca;
    };
    // A QVariant without a value is bound as NULL, which must stay different from the empty texts
    // of row 1.
    const QVariant nulo;
    const QList<Linha> linhas = {
        {1, QByteArray(""), QString(""), QString(""), 0},
        {2, Aleatorios(3 << 20, 2), nulo, QStringLiteral("Ação"), 1},
        {3, Aleatorios(9 << 20, 3), nulo, nulo, nulo},
        {4, Aleatorios(64 << 20, 4), nulo, QStringLiteral("é"), 255},
        {5, QByteArray(bom + QByteArray(17, 'x')), QString::fromUtf8(bom + "texto com marca"), QStringLiteral("Ç"), 165},
        {6, bom, QString::fromUtf8(bom), nulo, nulo},
        {7, nulo, nulo, nulo, nulo},
        {8, QByteArray("\xE7\x00\xFF\\'\"", 6), QStringLiteral("ç"), QStringLiteral("\\'\""), 2},
    };
    for (const Linha &l : linhas) {
        q.prepare(QStringLiteral("insert into foto values (?,?,?,?,?)"));
        q.addBindValue(l.recno);
        q.addBindValue(l.dado);
        q.addBindValue(l.texto);
        q.addBindValue(l.nome);
        q.addBindValue(l.marca);
        ASSERT_TRUE(q.exec()) << l.recno << q.lastError().text().toStdString();
    }
    // Large values are compared by length, digest and first 24 bytes, so a failure prints a
    // readable line. The three "is null" columns are needed because hex gives nothing to see for
    // NULL and for empty text alike; marca does without, as 0 and NULL already print differently.
    const QString consulta = QStringLiteral(
        "select recno, length(dado), md5(dado), hex(left(dado,24)), hex(texto), hex(nome), marca+0, dado is null, "
        "texto is null, nome is null from foto");
    const QString antes = Impressao(db, consulta);
    // 67108864 has to appear as a length, which proves that the largest value was stored whole
    // before the backup starts.
    ASSERT_TRUE(antes.contains(QString::number(64 << 20))) << antes.toStdString();
    QTemporaryDir pasta;
    QString erro;
    ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("foto"), pasta.filePath("copia"),
                                pasta.filePath("destino"), erro))
        << erro.toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("delete from foto")));
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), pasta.filePath("destino/foto.zip"), pasta.filePath("copia"), erro))
        << erro.toStdString();
    EXPECT_EQ(Impressao(db, consulta), antes);
}

namespace {

// A dump tool that adds options of its own to the backup's (the account file stays first).
QString DumpCom(const QTemporaryDir &pasta, const QString &opcoes) {
    const QString script = pasta.filePath(QStringLiteral("dump.sh"));
    // The dump tool accepts an option naming its account file only as the first argument, so the
    // script takes $1 out, puts it back in front and adds the extra options after it. They stand
    // unquoted so that the shell splits two options into two arguments. With exec the tool
    // replaces the shell, and its exit code reaches the backup directly.
    EXPECT_TRUE(GravarArquivo(script, "#!/bin/sh\nconta=$1\nshift\nexec mariadb-dump \"$conta\" " + opcoes.toUtf8() +
                                          " \"$@\"\n"));
    // The script is started as a program, so it needs the owner's execute right, which a newly
    // written file does not have.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return script;
}

}  // namespace

// Exports written otherwise than the backup writes them come back as they were: binary values
// in hex, text in latin1, both.
TEST_F(BackupDados, HexAndLatin1ExportsAreRestoredAsWritten) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkph"));
    QSqlDatabase db = banco.conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, dado blob, nome varchar(60),"
                                      " codigo varbinary(8), marca bit(5)) default charset=latin1")));
    QByteArray todos;
    for (int i = 0; i < 256; ++i) todos += char(i);
    q.prepare(QStringLiteral("insert into cliente values (?,?,?,?,b'10101')"));
    q.addBindValue(1);
    q.addBindValue(todos);
    q.addBindValue(QStringLiteral("Ação é ç"));
    q.addBindValue(QByteArray("\x41\xFF", 2));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // The second row holds the edge cases: an empty text, an empty varbinary and a NULL bit.
    q.prepare(QStringLiteral("insert into cliente values (2,?,'',x'',null)"));
    // The three bytes of the UTF-8 mark and then E7, which is ç in latin1 but not valid UTF-8 on
    // its own: reading the value as text would change or lose bytes.
    q.addBindValue(QByteArray("\xEF\xBB\xBF\xE7", 4));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // "codigo is null" is there because an empty value and NULL give the same empty hex.
    const QString consulta =
        QStringLiteral("select recno, hex(dado), hex(nome), hex(codigo), marca+0, codigo is null from cliente");
    const QString antes = Impressao(db, consulta);
    for (const char *opcoes : {"--hex-blob", "--default-character-set=latin1", "--hex-blob --default-character-set=latin1"}) {
        SCOPED_TRACE(opcoes);
        QTemporaryDir pasta;
        // The script lives in this round's folder and goes with it. The next round sets a new one,
        // and the fixture puts the default back after the last.
        ProgramasDeBackup().dump = DumpCom(pasta, QString::fromLatin1(opcoes));
        QString erro;
        ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("cliente"), pasta.filePath("copia"),
                                    pasta.filePath("destino"), erro))
            << erro.toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("delete from cliente")));
        ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), pasta.filePath("destino/cliente.zip"),
                                   pasta.filePath("copia"), erro))
            << erro.toStdString();
        // All three ways of writing are compared with the one reading taken before the loop, so a
        // loss in one round would also show in the next.
        EXPECT_EQ(Impressao(db, consulta), antes);
    }
}

// On a network server station the login holds rights on the company database and its
// temporary twin only, as the set-up form grants them: backup and restore still work.
TEST_F(BackupDados, RestoreWorksUnderTheSetUpFormsLogin) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpg"));
    QSqlDatabase db = banco.conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(60))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana'),(2,'Bia')")));
    ContaBackup conta = ContaTeste(banco.nome());
    // The process number keeps the account apart from that of another run on the same server.
    conta.usuario = QStringLiteral("zvbkpg") + QString::number(getpid());
    conta.senha = QStringLiteral("Senha-da-rede-1");
    const QString usuario = QLatin1Char('\'') + conta.usuario + QStringLiteral("'@'127.0.0.1'");
    // An account left by an interrupted run with the same number would make the creation below
    // fail.
    QSqlQuery(db).exec(QStringLiteral("drop user if exists ") + usuario);
    ASSERT_TRUE(q.exec(QStringLiteral("create user ") + usuario + QStringLiteral(" identified by '") + conta.senha + '\''));
    const auto remover = qScopeGuard([&] { QSqlQuery(db).exec(QStringLiteral("drop user if exists ") + usuario); });
    for (QString b : {banco.nome(), banco.nome() + QStringLiteral("tmp")}) {
        // In a grant the underscore of a database name stands for any one character. Escaped as \_
        // it means itself, so the login gets these two databases and not others with similar
        // names.
        b.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        ASSERT_TRUE(q.exec(QStringLiteral("grant all on `") + b + QStringLiteral("`.* to ") + usuario))
            << q.lastError().text().toStdString();
    }
    QTemporaryDir pasta;
    QString erro;
    // Only the calls that get conta work under the limited login; db and q remain with the test's
    // own account, which creates the user and checks the result.
    ASSERT_TRUE(FazBackupTabela(conta, QStringLiteral("cliente"), pasta.filePath("copia"), pasta.filePath("destino"), erro))
        << erro.toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("update cliente set nome='mudado'")));
    ASSERT_TRUE(RestauraTabela(conta, pasta.filePath("destino/cliente.zip"), pasta.filePath("copia"), erro))
        << erro.toStdString();
    EXPECT_EQ(Nomes(db), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bia")}));
    // Nothing of the run is left in the temporary database.
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from information_schema.tables where table_schema='") +
                       banco.nome() + QStringLiteral("tmp'")));
    ASSERT_TRUE(q.next());
    // Zero covers both good ends: a temporary database without tables and none at all.
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// A table definition that would compute anything is refused while the archive is read, with
// nothing sent to the server: a call the server would make waits 4 s, so a refusal in well
// under a second shows nothing ran.
TEST_F(BackupDados, DefinitionsThatComputeAreRefusedAtOnce) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpe"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(200))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
    const QByteArray cabeca = "/*!40101 SET NAMES utf8mb4 */;\nDROP TABLE IF EXISTS `cliente`;\n";
    // Left open after the second column, so a case can add a column, a key or a check before fim
    // closes the definition.
    const QByteArray colunas = "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(200) DEFAULT NULL";
    const QByteArray fim = ", PRIMARY KEY (`recno`)) ENGINE=InnoDB DEFAULT CHARSET=latin1";
    // Begins with the semicolon that ends the definition, which lets a case also append something
    // after the table options.
    const QByteArray linha = ";\nINSERT INTO `cliente` VALUES (9,'Nova');\n";
    const struct {
        const char *nome;
        QByteArray criacao;
    } casos[] = {
        {"values with a back-quoted function", colunas + fim + " VALUES (`sleep`(4),'x')"},
        {"values with a function", colunas + fim + " VALUES (sleep(4),'x')"},
        {"a select", colunas + fim + " SELECT `sleep`(4), 'x'"},
        {"a generated column", colunas + ", `extra` int AS (`sleep`(4)) VIRTUAL" + fim},
        {"a stored generated column", colunas + ", `extra` int GENERATED ALWAYS AS (`sleep`(4)) STORED" + fim},
        {"a default with a function", colunas + ", `extra` int DEFAULT `sleep`(4)" + fim},
        {"a default with an expression", colunas + ", `extra` int DEFAULT (`sleep`(4) + 1)" + fim},
        {"a default reading a file", colunas + ", `extra` blob DEFAULT `load_file`('/etc/passwd')" + fim},
        {"a default taking a lock", colunas + ", `extra` int DEFAULT `get_lock`('zelvar', 4)" + fim},
        {"a check", colunas + ", CONSTRAINT `c` CHECK (`sleep`(4) = 0)" + fim},
        {"a column check", colunas + ", `extra` int CHECK (`sleep`(4) = 0)" + fim},
        {"an update with a function", colunas + ", `extra` timestamp ON UPDATE `sleep`(4)" + fim},
        {"a key on an expression", colunas + ", KEY `k` ((`sleep`(4)))" + fim},
    };
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoComProva(arquivo, cabeca + c.criacao + linha, 1);
        QString erro;
        // Measures the restore alone: the archive is built before the clock starts.
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro));
        // The longest time allowed is a quarter of the 4 s a single call would take, so one sleep
        // run by the server is enough to fail.
        EXPECT_LT(relogio.elapsed(), 1000);
        EXPECT_TRUE(erro.contains(QStringLiteral("recusado"))) << erro.toStdString();
        EXPECT_EQ(Linhas(banco.conexao(), QStringLiteral("cliente")), QStringLiteral("1|Ana|\n"));
    }
    // Defaults as literals, the current time among them, keys of plain columns: taken, over a
    // live table of the same definition.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "alter table cliente add `quando` timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE "
        "current_timestamp(), add `valor` decimal(10,2) DEFAULT -1.50, add `marca` bit(1) DEFAULT b'0', add `tipo` "
        "enum('a','b') DEFAULT 'a', add UNIQUE KEY `u` (`nome`(10))")));
    // The INSERT names just recno and nome, so the other columns take the defaults of the
    // definition: -1.50, b'0' and 'a'. That shows they were carried over and not merely tolerated.
    ArquivoComProva(arquivo,
                    cabeca + colunas +
                        ", `quando` timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),"
                        " `valor` decimal(10,2) DEFAULT -1.50, `marca` bit(1) DEFAULT b'0', `tipo` enum('a','b')"
                        " CHARACTER SET latin1 COLLATE latin1_bin DEFAULT 'a' COMMENT 'tipo', UNIQUE KEY `u` (`nome`(10))"
                        " USING BTREE" + fim + " COMMENT='clientes';\nINSERT INTO `cliente` (`recno`,`nome`) VALUES (9,'Nova');\n",
                    1);
    QString erro;
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro)) << erro.toStdString();
    // quando is left out because its default is the moment of the restore. The cast keeps the
    // decimal as the server writes it, with both places: -1.50.
    EXPECT_EQ(Linhas(banco.conexao(), QStringLiteral("(select recno, nome, cast(valor as char), marca+0, tipo from cliente) t")),
              QStringLiteral("9|Nova|-1.50|0|a|\n"));
}

// An archive with a right proof whose table is not the live one's (rows kept in memory that
// vanish at the server's next restart, a key dropped or added, a column of another type) is
// refused, saying what differs, and the live table stays as it was, engine and rows.
TEST_F(BackupDados, ArchiveOfAnotherDefinitionIsRefusedNamingTheDifference) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpd"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(200), "
                                      "key nome (nome)) engine=InnoDB")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
    const QByteArray cabeca = "/*!40101 SET NAMES utf8mb4 */;\nDROP TABLE IF EXISTS `cliente`;\n";
    // 'Nova' fits every definition used here, a varchar(20) included, so a refusal can only come
    // from comparing the definitions.
    const QByteArray linha = ";\nINSERT INTO `cliente` VALUES (9,'Nova');\n";
    const struct {
        const char *nome;
        QByteArray criacao;
        // The words expected in the message: which part differs, and for a column both the
        // backup's version and the one in use.
        const char *diz;
    } casos[] = {
        {"another engine",
         "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(200) DEFAULT NULL, PRIMARY KEY (`recno`), "
         "KEY `nome` (`nome`)) ENGINE=MEMORY",
         "motor da tabela no backup é MEMORY"},
        {"a key dropped",
         "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(200) DEFAULT NULL, KEY `nome` (`nome`)) "
         "ENGINE=InnoDB",
         "falta no backup o índice PRIMARY KEY (recno)"},
        {"a unique key added",
         "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(200) DEFAULT NULL, PRIMARY KEY (`recno`), "
         "UNIQUE KEY `nome` (`nome`)) ENGINE=InnoDB",
         "o backup tem o índice UNIQUE KEY nome (nome)"},
        {"a column of another type",
         "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(20) DEFAULT NULL, PRIMARY KEY (`recno`), "
         "KEY `nome` (`nome`)) ENGINE=InnoDB",
         "a coluna 2 é nome varchar(20) no backup e nome varchar(200) na tabela em uso"},
    };
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoComProva(arquivo, cabeca + c.criacao + linha, 1);
        const QString erro = RecusadoSemMudar(banco, arquivo, pasta.filePath("copia"));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.diz))) << erro.toStdString();
        // Asked of the server apart from the rows: a table remade with another engine could hold
        // the same row and pass the check of the content.
        QSqlQuery motor(banco.conexao());
        ASSERT_TRUE(motor.exec("select engine from information_schema.tables where table_schema='" + banco.nome() +
                               "' and table_name='cliente'") &&
                    motor.next());
        EXPECT_EQ(motor.value(0).toString(), QStringLiteral("InnoDB"));
    }
    // The same archive with the live table's definition is taken.
    ArquivoComProva(arquivo,
                    cabeca +
                        "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(200) DEFAULT NULL, "
                        "PRIMARY KEY (`recno`), KEY `nome` (`nome`)) ENGINE=InnoDB" + linha,
                    1);
    // Taking an archive with the live table's own definition shows that the cases above fell for
    // their difference and not for how they were built.
    TomadoComNova(banco, arquivo, pasta.filePath("copia"));
}

namespace {

// A small archive whose export makes the table with `criacao` and inserts one row holding a value
// of `megas` MB in one statement; written and digested in pieces, so the test holds little of it.
QString ArquivoDeValorEnorme(const QTemporaryDir &pasta, const QByteArray &criacao, int megas) {
    const QString sql = pasta.filePath(QStringLiteral("cliente.sql"));
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    qint64 bytes = 0;
    {
        // The block closes the file before it is zipped; until then part of the text may still be
        // in its buffer.
        QFile f(sql);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Each piece is written, digested and counted in one step, so the proof fits the file
        // without reading it again.
        const auto escrever = [&](const QByteArray &b) {
            EXPECT_EQ(f.write(b), b.size());
            resumo.addData(b);
            bytes += b.size();
        };
        escrever("/*!40101 SET NAMES utf8mb4 */;\nDROP TABLE IF EXISTS `cliente`;\n" + criacao +
                 ";\nINSERT INTO `cliente` VALUES (9,'");
        // One block of 1 MB written again and again: 300 MB on disk cost the test 1 MB of memory.
        const QByteArray bloco(1 << 20, 'a');
        for (int i = 0; i < megas; ++i) escrever(bloco);
        escrever("');\n/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;\n");
    }
    const QString prova = pasta.filePath(QStringLiteral("cliente.sum"));
    // The same four lines as in ArquivoComProva, here from the running digest and count.
    EXPECT_TRUE(GravarArquivo(prova, "tabela=cliente\nlinhas=1\nbytes=" + QByteArray::number(bytes) + "\nsha256=" +
                                         resumo.result().toHex() + "\n"));
    // The archive lies in a folder of its own, apart from the two files that go into it.
    const QString arquivo = pasta.filePath(QStringLiteral("zip/cliente.zip"));
    EXPECT_TRUE(QDir().mkpath(pasta.filePath(QStringLiteral("zip"))));
    QString erro;
    EXPECT_TRUE(zip::AdicionarArquivos(arquivo, {sql, prova}, erro)) << erro.toStdString();
    // The export is several hundred MB; only the archive is needed from here on.
    QFile::remove(sql);
    return arquivo;
}

}  // namespace

namespace {

// A line of /proc/self/status, in kB.
qint64 StatusKb(const char *campo) {
    // A line reads like "VmRSS:   123456 kB": the name is cut off, the blanks around the rest are
    // trimmed and the first word, 123456, is the number. The name is given with its colon.
    const QList<QByteArray> linhas = LerArquivo(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray &l : linhas)
        if (l.startsWith(campo)) return l.mid(qsizetype(strlen(campo))).trimmed().split(' ').value(0).toLongLong();
    // No such line, which cannot be confused with an amount of memory.
    return -1;
}

}  // namespace

// A small archive inflating to one huge value, for a table of short rows and for one whose column
// takes a value of any size (a picture's), on a server that takes a packet of 1 GB: the restore
// reads a bounded statement whatever the table's columns, refuses the value naming its row and
// column and saying what to do, and leaves the table as it was; neither the program nor any
// session of a restore on the server grows by more than 200 MB meanwhile.
TEST_F(BackupDados, RestoreMemoryIsBoundWhateverTheTablesColumns) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpm"));
    QSqlDatabase db = banco.conexao();
    // The global limit applies to connections opened from now on, so the ones the restore makes
    // may send up to 1 GB. The server would therefore not stop a huge statement, and the bound has
    // to come from the restore.
    PacoteServidor pacote(db, 1LL << 30);
    const struct {
        const char *coluna, *tipo;
        int megas;
    } casos[] = {{"nome", "varchar(200)", 300}, {"foto", "longblob", 200}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        QSqlQuery q(db);
        // Both cases use the name cliente with different columns, so the table of the round before
        // goes first.
        ASSERT_TRUE(q.exec(QStringLiteral("drop table if exists cliente")));
        ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, %1 %2)").arg(c.coluna, c.tipo)));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
        QTemporaryDir pasta;
        const QString arquivo = ArquivoDeValorEnorme(pasta,
                                                     "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `" +
                                                         QByteArray(c.coluna) + "` " + c.tipo +
                                                         ", PRIMARY KEY (`recno`)) ENGINE=InnoDB",
                                                     c.megas);
        // Checks that the archive really is small: less than 1 MB for a value of 200 or 300 MB.
        ASSERT_LT(QFileInfo(arquivo).size(), 1 << 20);

        // The server's sessions that load a restore, watched while it runs.
        std::atomic<bool> fim = false;
        // Shared with the watching thread, hence atomic. It keeps the highest reading seen.
        std::atomic<qint64> servidor = 0;
        std::thread vigia([&] {
            {
                // The thread has a connection of its own, since a Qt connection belongs to the
                // thread that opened it. The inner block ends the query and the handle before
                // removeDatabase is called.
                QSqlDatabase v = QSqlDatabase::cloneDatabase(db, QStringLiteral("vigia"));
                if (!v.open()) return;
                QSqlQuery m(v);
                while (!fim) {
                    // max_memory_used is the peak of each session, so a rise between two looks is
                    // still seen while the session lasts. Sessions are picked by the restore's
                    // prefix in the statement they are running, and ifnull gives 0 when there is
                    // none.
                    if (m.exec(QStringLiteral("select ifnull(max(max_memory_used), 0) from information_schema.processlist "
                                              "where info like '%zvrest%'")) &&
                        m.next())
                        servidor = qMax<qint64>(servidor, m.value(0).toLongLong());
                    QThread::msleep(10);
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("vigia"));
        });
        const qint64 inicio = StatusKb("VmRSS:");
        // Writing 5 to this file makes Linux reset the process's peak, VmHWM, to its present size.
        // Without it the peak of an earlier test would be counted here.
        ASSERT_TRUE(GravarArquivo(QStringLiteral("/proc/self/clear_refs"), "5"));  // the peak starts again here
        QString erro;
        EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro));
        // Read right after the restore, before the checks use memory of their own.
        const qint64 pico = StatusKb("VmHWM:");
        fim = true;
        // Joined before servidor is compared, so the last reading is in and the connection of the
        // thread is closed.
        vigia.join();
        EXPECT_TRUE(erro.contains(QStringLiteral("recusado"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("a linha 1 tem na coluna ") + QLatin1String(c.coluna) +
                                  QStringLiteral(" um valor de mais de")))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("restaure um backup anterior"))) << erro.toStdString();
        // Both figures are in kB, so 200 * 1024 is 200 MB. A restore that held the 300 MB value
        // whole would go past it.
        EXPECT_LT(pico - inicio, 200L * 1024) << "kB more at the peak";
        EXPECT_LT(servidor, 200LL << 20) << "bytes of a session on the server";
        EXPECT_EQ(Linhas(db, QStringLiteral("cliente")), QStringLiteral("1|Ana|\n"));
    }
}

// A server that takes the connection and never answers: the restore's wait is shown, naming it,
// and given up the restore ends (at the connect's own time limit) saying the table is as it was.
TEST_F(BackupDados, RestoreToAServerThatDoesNotAnswerShowsTheWaitAndEndsWhenGivenUp) {
    ZV_REQUER_SERVIDOR();
    QTcpServer mudo;
    // The system completes connections to a listening socket by itself, but nobody here ever sends
    // the greeting a database client waits for. No port is given, so a free one is chosen and read
    // back below.
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
    // A sound archive, so that the restore gets past its checks and reaches the connection.
    ArquivoComProva(arquivo,
                    "/*!40101 SET NAMES utf8mb4 */;\nCREATE TABLE `cliente` (`recno` int(11) NOT NULL) ENGINE=InnoDB;\n"
                    "INSERT INTO `cliente` VALUES (9);\n",
                    1);
    ContaBackup conta = ContaTeste(QStringLiteral("qualquer"));
    conta.porta = mudo.serverPort();
    QStringList esperas;
    // Does what a user does who gives up: notes what is being waited for, asks to stop, and stays
    // until the wait reports its end.
    const auto anterior = DefinirMostradorEspera([&](const EsperaServidor &e) {
        esperas << e.oQue;
        e.desistir();
        // The empty loop is the point: aguardar returns true when the work behind the wait has
        // ended, and returning earlier would leave it running.
        while (!e.aguardar(50)) {
        }
    });
    QString erro;
    bool abandonada = false;
    EXPECT_FALSE(RestauraTabela(conta, arquivo, pasta.filePath("copia"), erro, &abandonada));
    // The display and the memory of having given up are shared by the whole program, so both are
    // undone before another test connects.
    DefinirMostradorEspera(anterior);
    EsquecerDesistencia();
    EXPECT_EQ(esperas, QStringList{QStringLiteral("a restauração da tabela cliente")});
    // Tells the caller that the restore was abandoned rather than refused, which the false result
    // alone does not show.
    EXPECT_TRUE(abandonada);
    EXPECT_TRUE(erro.contains(QStringLiteral("foi abandonada (Desistir)"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("nada foi alterado"))) << erro.toStdString();
}

// A value its column cannot hold refuses the archive whole, naming the table, the column and the
// row, also when the export turns the server's checks off: nothing is cut and the live table stays
// as it was. Sixty accented characters fill a varchar(60) and are taken.
TEST_F(BackupDados, ValueLargerThanItsColumnRefusesTheArchiveWhole) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkps"));
    QSqlDatabase db = banco.conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "create table cliente (recno int primary key, nome varchar(60), historico blob) default charset=latin1")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana',null)")));
    const QByteArray cabeca =
        "/*!40101 SET NAMES utf8mb4 */;\nDROP TABLE IF EXISTS `cliente`;\nCREATE TABLE `cliente` (`recno` int(11) NOT "
        "NULL, `nome` varchar(60) DEFAULT NULL, `historico` blob DEFAULT NULL, PRIMARY KEY (`recno`)) ENGINE=InnoDB "
        "DEFAULT CHARSET=latin1;\n";
    const QByteArray bia = "INSERT INTO `cliente` VALUES (7,'Bia',NULL);\n";
    // The value that is too long sits in the second row of one INSERT, while the first case splits
    // its rows over two statements. Both must be reported as row 2, so rows are counted across the
    // export.
    const QByteArray longo = "INSERT INTO `cliente` VALUES (7,'Bia',NULL),(8,'" + QByteArray(300, 'n') + "',NULL);\n";
    const struct {
        const char *nome;
        QByteArray sql;
        const char *diz;
    } casos[] = {
        {"9 MB for a 64 KB blob", bia + "INSERT INTO `cliente` VALUES (8,'Caio','" + QByteArray(9 << 20, 'h') + "');\n",
         "na linha 2 um valor maior do que cabe na coluna historico"},
        {"300 characters for 60", longo, "na linha 2 um valor maior do que cabe na coluna nome"},
        {"61 accented characters for 60", "INSERT INTO `cliente` VALUES (8,'" + QString(61, QChar(0xC7)).toUtf8() + "',NULL);\n",
         "na linha 1 um valor maior do que cabe na coluna nome"},
        {"the export turning the checks off", "/*!40101 SET SQL_MODE='' */;\n" + longo,
         "na linha 2 um valor maior do que cabe na coluna nome"},
    };
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each "VALUES (" is a statement's first row and each "),(" one more row: longo gives 1 +
        // 1 = 2, and the case with bia has two statements, 2 + 0 = 2. The proof's count is
        // therefore right and the refusal comes from the value.
        ArquivoComProva(arquivo, cabeca + c.sql, c.sql.count("VALUES (") + c.sql.count("),("));
        QString erro;
        EXPECT_FALSE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("recusado"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("o backup da tabela cliente tem ") + QString::fromUtf8(c.diz)))
            << erro.toStdString();
        // The table has a third column, NULL here and printed as nothing, so the row reads
        // "1|Ana||". RecusadoSemMudar expects two columns and does not fit this test.
        EXPECT_EQ(Linhas(db, QStringLiteral("cliente")), QStringLiteral("1|Ana||\n"));
    }
    // Sixty times Ç are 120 bytes in UTF-8 but 60 characters, just what varchar(60) holds: the
    // limit has to be counted in characters of the column and not in bytes of the export.
    ArquivoComProva(arquivo, cabeca + "INSERT INTO `cliente` VALUES (8,'" + QString(60, QChar(0xC7)).toUtf8() + "',NULL);\n", 1);
    QString erro;
    ASSERT_TRUE(RestauraTabela(ContaTeste(banco.nome()), arquivo, pasta.filePath("copia"), erro)) << erro.toStdString();
    EXPECT_EQ(Linhas(db, QStringLiteral("cliente")), QStringLiteral("8|") + QString(60, QChar(0xC7)) + QStringLiteral("||\n"));
}

// An export that starts with an editor's byte-order mark, makes its table with an engine the
// system does not use, holds a statement without a word to name it by, or a value past what a
// restore reads, is refused saying what it refuses (never a value).
TEST_F(BackupDados, RefusalsNameWhatTheyRefuse) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpo"));
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("create table cliente (recno int primary key, nome varchar(200))")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into cliente values (1,'Ana')")));
    const QByteArray cabeca = "/*!40101 SET NAMES utf8mb4 */;\nDROP TABLE IF EXISTS `cliente`;\n";
    const QByteArray criacao = "CREATE TABLE `cliente` (`recno` int(11) NOT NULL, `nome` varchar(200) DEFAULT NULL,"
                               " PRIMARY KEY (`recno`)) ENGINE=InnoDB DEFAULT CHARSET=latin1;\n";
    // Comes after the damage in most cases, so a restore that skipped what it did not understand
    // would show "Nova".
    const QByteArray linha = "INSERT INTO `cliente` VALUES (9,'Nova');\n";
    const struct {
        const char *nome;
        QByteArray sql;
        const char *diz;
    } casos[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + cabeca + criacao + linha, "marca de ordem de bytes (BOM) EF BB BF"},
        {"UTF-16 mark", "\xFF\xFE" + cabeca + criacao + linha, "marca de ordem de bytes (BOM) FF FE"},
        {"BLACKHOLE", cabeca + QByteArray(criacao).replace("InnoDB", "BLACKHOLE") + linha, "o motor BLACKHOLE não é um dos"},
        {"FEDERATED", cabeca + QByteArray(criacao).replace("InnoDB", "FEDERATED") + linha, "o motor FEDERATED não é um dos"},
        {"a statement starting with a value", cabeca + "'senha-secreta' INTO `cliente`;\n" + criacao + linha,
         "comando não permitido: um comando que começa com um texto"},
        {"a value past the bound in the third row",
         cabeca + criacao + "INSERT INTO `cliente` VALUES (7,'Bia');\nINSERT INTO `cliente` VALUES (8,'Caio'),(9,'" +
             QByteArray(70 << 20, 'a') + "');\n",
         "a linha 3 tem na coluna nome um valor de mais de"},
    };
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.zip"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The proof says one row in every case, though the last export holds three. The value past
        // the bound has to be what is reported there, with its row number, and not the difference
        // in the count.
        ArquivoComProva(arquivo, c.sql, 1);
        const QString erro = RecusadoSemMudar(banco, arquivo, pasta.filePath("copia"));
        // The outcome is the same in all cases, so the words are what tells them apart: the bytes
        // of the mark, the engine, the kind of statement, or the row and column.
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.diz))) << erro.toStdString();
    }
}

// A backup this server could not take back (a row larger than its packet) is refused when it is
// made, and the earlier archive stays; it is never reported as done.
TEST_F(BackupDados, BackupThatCouldNotBeRestoredIsRefusedWhenMade) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco(QStringLiteral("bkpr"));
    QSqlDatabase db = banco.conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table foto (recno int primary key, dado longblob)")));
    q.prepare(QStringLiteral("insert into foto values (1, ?)"));
    // 3 MB: within the limit the server has at first, and above the 2 MB set for the second
    // backup.
    q.addBindValue(Aleatorios(3 << 20, 7));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QTemporaryDir pasta;
    QString erro;
    ASSERT_TRUE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("foto"), pasta.filePath("copia"),
                                pasta.filePath("destino"), erro))
        << erro.toStdString();
    const QString arquivo = pasta.filePath(QStringLiteral("destino/foto.zip"));
    // Kept in full, because the refused backup must leave the file as it is and not write another
    // of the same rows.
    const QByteArray anterior = LerArquivo(arquivo);
    {
        // Holds only within this block; the old limit is back before the last comparison. The
        // test's own connection is not opened again, as the backup makes its own with the account
        // it is given.
        PacoteServidor pacote(db, 2 << 20);
        EXPECT_FALSE(FazBackupTabela(ContaTeste(banco.nome()), QStringLiteral("foto"), pasta.filePath("copia"),
                                     pasta.filePath("destino"), erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("não poderia ser restaurado"))) << erro.toStdString();
        // The message names the setting, so the reader learns what to raise on the server.
        EXPECT_TRUE(erro.contains(QStringLiteral("max_allowed_packet"))) << erro.toStdString();
    }
    EXPECT_EQ(LerArquivo(arquivo), anterior);
}
