// The branch/head-office exchange between two databases of the test server: the archive of
// rows, its check, the sending cuts and the merges of each side.
#include "../database/ambiente.h"
#include "core/backupdados.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "platform/zip/compactacao.h"
#include "core/ajuda.h"
#include "core/funcoesform.h"
#include "shell/antena.h"
#include "shell/informacoes.h"
#include "shell/intercambio.h"
#include "core/transferir.h"
#include "platform/net/smtp.h"
#include "support/certificados.h"
#include "support/roteiro.h"
#include "support/servidorftp.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <zip.h>

#include <tuple>

using namespace zv;
using namespace zv::teste;

namespace {

// Moves rows between a branch and a head office, played by two databases with the same tables, and
// checks what each side accepts, keeps and rewrites. Most tests build an archive with
// MontarEnvioFilial or MontarEnvioMatriz and merge it with IncorporarFilial or IncorporarMatriz;
// which database plays which side changes from test to test. Both ends need the branch's key,
// stored by SetUp for Loja1. Other tests go through the transfer, the local capture and the
// TAntena panel, using folders or local servers. Station settings and hooks are globals, so tests
// must put them back.
const char *const kTabelas[] = {
    "create table venda (recno int auto_increment primary key, empresa varchar(15), numero varchar(15), data date, "
    "tipo varchar(2), total double(14,4))",
    "create table vendadet (recno int auto_increment primary key, empresa varchar(15), numero varchar(15), "
    "codigo varchar(20), data date, tipo varchar(2), unidade varchar(5), qtde double(14,4))",
    "create table recpag (recno int auto_increment primary key, empresa varchar(15), documento varchar(20), "
    "cliente varchar(40), historico varchar(60), datadocumento date, datavencimento date, datapagamento date, "
    "valor double(14,4), valorreal double(14,4))",
    "create table cliente (recno int auto_increment primary key, empresa varchar(15), fantasia varchar(40), "
    "obs text, foto blob)",
    "create table estoque (recno int auto_increment primary key, empresa varchar(15), codigo varchar(20), "
    "descricao varchar(40))",
    "create table danfe (recno int auto_increment primary key, empresa varchar(15), numero varchar(15), "
    "datahora datetime)",
};

// `empresa` is the database of the current connection and `outro` the second one, named in full in
// the queries. Both lie on the same server, so one connection can fill and read the two sides.
class Intercambio : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // Returning here leaves `anterior` empty, which TearDown uses to know that the hook was
        // not replaced.
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(ZvDb->Rede.Conectar());
        empresa = banco->nome();
        outro = empresa + "hq";
        // Clears what an interrupted run may have left, since the create below would fail on an
        // existing database.
        Preparar("drop database if exists " + outro);
        Preparar("create database " + outro + " character set latin1");
        for (const char *t : kTabelas) {
            Preparar(t);
            // The same statement with the table name qualified by the second database, so the two
            // sides cannot drift apart in their columns.
            Preparar(QString::fromLatin1(t).replace("create table ", "create table " + outro + "."));
        }
        // ZELVAR_HOME is this test's own folder: the branch's key lives there.
        ASSERT_TRUE(GravarChaveIntercambio("Loja1", QByteArray(32, 'k')));
        recontados.clear();
        anterior = RecontagemIntercambio();
        // Replaces the stock recount by a recorder: a call with product P1 for Loja1 leaves
        // "Loja1:P1".
        RecontagemIntercambio() = [this](const QStringList &codigos, const QString &emp) {
            for (const QString &codigo : codigos) recontados << emp + ":" + codigo;
        };
    }
    // The second database is dropped while the base fixture's connection is still there. The hook
    // goes back because the recorder captures this object.
    void TearDown() override {
        if (banco) Preparar("drop database if exists " + outro);
        if (anterior) RecontagemIntercambio() = anterior;
        BancoZv::TearDown();
    }
    QString Zip(const QString &nome) const { return pasta + "/" + nome; }
    // The other database's tables as the backup writes them, in the local capture's folder.
    void GuardarParaCaptura(std::initializer_list<const char *> tabelas) {
        // The login of the current connection with only the database name changed, so the backup
        // reads the other side.
        ContaBackup conta = ContaDaConexao(ZvDb->Rede);
        conta.banco = outro;
        QTemporaryDir trabalho;
        QString erro;
        for (const char *t : tabelas)
            ASSERT_TRUE(FazBackupTabela(conta, t, trabalho.path(), PastaCapturaLocal(), erro)) << erro.toStdString();
    }

    QString empresa, outro;
    QStringList recontados;
    std::function<void(const QStringList &, const QString &)> anterior;
    RoteiroMensagens roteiro;
    // The period most tests send: rows dated in February lie outside it.
    const QDate inicio{2025, 3, 1}, fim{2025, 3, 31};
};

// The station's exchange settings for one test, cleared at its end.
struct ContaFtpTeste {
    ContaFtpTeste(const QString &endereco, const QString &usuario, const QString &matriz, const QString &filial) {
        EnderecoFTP = endereco;
        UsuarioFTP = usuario;
        SenhaFTP = "s3nha";
        MatrizFTP = matriz;
        FilialFTP = filial;
    }
    // A destructor does the clearing so that it also happens when an ASSERT leaves the test early.
    ~ContaFtpTeste() {
        EnderecoFTP.clear();
        UsuarioFTP.clear();
        SenhaFTP.clear();
        MatrizFTP.clear();
        FilialFTP.clear();
    }
};

// Replaces (or adds) one entry of an archive with the given bytes, under any name.
void PorEntrada(const QString &arquivo, const QString &nome, const QByteArray &dados) {
    int e = 0;
    // Without the create flag a missing archive is an error and not a new empty archive.
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), 0, &e);
    ASSERT_NE(z, nullptr);
    // libzip reads the buffer at zip_close, not when the entry is added, and the last argument 1
    // makes it free the memory with free(). So it needs its own malloc copy. The extra byte keeps
    // the request above zero for empty data.
    auto *copia = static_cast<char *>(malloc(size_t(dados.size()) + 1));
    memcpy(copia, dados.constData(), size_t(dados.size()));
    zip_file_add(z, nome.toUtf8().constData(), zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1),
                 ZIP_FL_OVERWRITE);
    // The archive is rewritten only here; an error in the entry added above shows up at this call
    // at the latest.
    ASSERT_EQ(zip_close(z), 0);
}

// Changes one byte of an entry's stored data, in the archive file itself.
void MudarUmByte(const QString &arquivo, const QString &nome) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype nomeEm = bytes.indexOf(nome.toUtf8());  // the entry's local header names it first
    // A local header has 30 fixed bytes before the name, so a smaller position could not be a
    // header's name.
    ASSERT_GE(nomeEm, 30);
    // Zip fields are little-endian: the low byte comes first and the high one is shifted by 8.
    const auto campo = [&](qsizetype em) { return qsizetype(uchar(bytes[em])) | qsizetype(uchar(bytes[em + 1])) << 8; };
    // The name's length and the extra field's length are the last two fields of the header, 4 and
    // 2 bytes before the name. For cliente.tsv at position 30, with 11 letters and no extra field,
    // the data begins at 30 + 11 + 0 = 41.
    const qsizetype dados = nomeEm + campo(nomeEm - 4) + campo(nomeEm - 2);
    // Flipping one bit keeps the length and leaves the headers as they were, so the recorded
    // CRC-32 no longer fits the content.
    bytes[dados + 2] = char(bytes[dados + 2] ^ 0x01);
    // Reading moved the position to the end; writing from there would append a second copy instead
    // of replacing the bytes.
    f.seek(0);
    f.write(bytes);
}

void TirarEntrada(const QString &arquivo, const QString &nome) {
    int e = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), 0, &e);
    ASSERT_NE(z, nullptr);
    // The entry is only marked here; zip_close writes the archive without it.
    zip_delete(z, zip_name_locate(z, nome.toUtf8().constData(), 0));
    ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

TEST_F(Intercambio, ArchiveCarriesHostileValuesAndATamperedArchiveIsRefused) {
    // The first customer carries what could break a tab-separated file or a statement: a quote, a
    // backslash, a semicolon, a line end, a tab, and a blob with a zero byte, 0xff, a line feed
    // and a backslash. The second sets a null beside an empty text, which must not become the same
    // thing.
    Preparar("insert into cliente (empresa,fantasia,obs,foto) values "
             "('Loja1','O''Brien \\\\ ; drop table x','linha1\\nlinha2\\tcol',x'00ff0a5c'),"
             "('Loja1',null,'',null)");
    const QString arquivo = Zip("Loja1.zip");
    QString erro;
    // A table that does not exist is left out without failing the archive: its file is missing
    // from the list below.
    ASSERT_TRUE(GravarArquivoTabelas(empresa, {"cliente", "naoexiste"}, arquivo, erro)) << erro.toStdString();
    EXPECT_EQ(zip::NomesArquivo(arquivo, erro), (QStringList{"cliente.tsv", "conteudo.sha256"}));

    QStringList carregadas;
    ASSERT_TRUE(CarregarArquivoTabelas(arquivo, outro, empresa, QString(), carregadas, erro)) << erro.toStdString();
    EXPECT_EQ(carregadas, QStringList{"cliente"});
    // A null is turned into a visible mark so it cannot pass for an empty text, and the blob is
    // compared in hexadecimal so every byte counts.
    const QString colunas = "recno,empresa,ifnull(fantasia,'<null>'),obs,hex(foto)";
    EXPECT_EQ(Todas("select " + colunas + " from " + outro + ".cliente order by recno"),
              Todas("select " + colunas + " from cliente order by recno"));

    // Columns with one value in every row, their default or not, null over a default too.
    for (const QString &b : {empresa, outro})
        Preparar("create table " + b + ".ficha (recno int auto_increment primary key, a varchar(5) default 'x', "
                 "b int default 7, c varchar(5) default 'z', d varchar(5) default null, e date default '2025-01-01')");
    // With equal rows, `a` and `e` hold their defaults, `b` holds 8 over a default of 7, `c` is
    // null over 'z' and `d` is null by default. A loader that left a column to its default would
    // give `b` and `c` the wrong value.
    Preparar("insert into ficha (a,b,c,d,e) values ('x',8,null,null,'2025-01-01'),('x',8,null,null,'2025-01-01')");
    ASSERT_TRUE(GravarArquivoTabelas(empresa, {"ficha"}, Zip("ficha.zip"), erro)) << erro.toStdString();
    ASSERT_TRUE(CarregarArquivoTabelas(Zip("ficha.zip"), outro, empresa, QString(), carregadas, erro))
        << erro.toStdString();
    const QString ficha = "select recno,a,b,ifnull(c,'<null>'),ifnull(d,'<null>'),e from ";
    EXPECT_EQ(Todas(ficha + outro + ".ficha order by recno"), Todas(ficha + "ficha order by recno"));

    // A line with a field too many, under a list of sums that matches it: none of the rows stays.
    {
        // The header names three columns. The first row fits them and the second has four fields,
        // so the error comes after a good row was read.
        const QByteArray tsv = "recno\tempresa\tfantasia\n1\tLoja1\tAna\n2\tLoja1\tBia\textra\n";
        const QString copia = Zip("linha.zip");
        ASSERT_TRUE(QFile::copy(arquivo, copia));
        PorEntrada(copia, "cliente.tsv", tsv);
        // The sum is made from the altered text, so the archive passes its content check and the
        // refusal must come from reading the lines.
        PorEntrada(copia, "conteudo.sha256",
                   QCryptographicHash::hash(tsv, QCryptographicHash::Sha256).toHex() + "  cliente.tsv\n");
        EXPECT_FALSE(CarregarArquivoTabelas(copia, outro, empresa, QString(), carregadas, erro));
        EXPECT_EQ(erro, "linha inválida na tabela cliente");
        // Zero, so neither the good first line nor the two customers loaded at the start of the
        // test remain.
        EXPECT_EQ(Valor("select count(*) from " + outro + ".cliente"), "0");
    }

    // Each refusal names the table file and the check that failed.
    const struct {
        const char *caso;
        std::function<void(const QString &)> estragar;
        const char *motivo;
    } casos[] = {
        {"a row changed", [](const QString &a) { PorEntrada(a, "cliente.tsv", "recno\tempresa\n9\tOutra\n"); },
         "arquivo recusado: conferência do conteúdo falhou (cliente.tsv)"},
        {"an entry outside its folder", [](const QString &a) { PorEntrada(a, "../cliente.tsv", "x"); },
         "arquivo recusado: entrada inválida (../cliente.tsv)"},
        {"an entry that is not a table", [](const QString &a) { PorEntrada(a, "leia.txt", "x"); },
         "arquivo recusado: entrada inválida (leia.txt)"},
        {"no list of sums", [](const QString &a) { TirarEntrada(a, "conteudo.sha256"); },
         "arquivo recusado: sem a lista de conferência"},
        {"a listed table missing", [](const QString &a) { TirarEntrada(a, "cliente.tsv"); },
         "arquivo recusado: falta cliente.tsv, da lista de conferência"},
        {"one byte of a table's data changed", [](const QString &a) { MudarUmByte(a, "cliente.tsv"); },
         "cliente.tsv: o conteúdo não confere com o CRC-32 registrado no arquivo compactado (foi alterado ou "
         "danificado)"},
    };
    for (const auto &c : casos) {
        // The table is dropped before each case, so finding it afterwards would mean the loader
        // created it before refusing the archive.
        Preparar("drop table if exists " + outro + ".cliente");
        const QString copia = Zip("estragado.zip");
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(arquivo, copia));
        c.estragar(copia);
        erro.clear();
        EXPECT_FALSE(CarregarArquivoTabelas(copia, outro, empresa, QString(), carregadas, erro)) << c.caso;
        EXPECT_EQ(erro, QString::fromUtf8(c.motivo)) << c.caso;
        // Looks in the server's catalogue, because a select on a table that should not exist would
        // fail instead of giving a count.
        EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + outro +
                        "' and table_name='cliente'"),
                  "0")
            << c.caso;
    }
}

TEST_F(Intercambio, BranchSendsItsPeriodAndTheHeadOfficeMergesIt) {
    // The branch (this database): company Loja1.
    Preparar("insert into venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',50),"
             "('Loja2','2','2025-03-10','1',70),('Loja1','3','2025-02-27','1',90)");
    // Items P1 and P2 belong to the sale that travels. P9 is another company's and P3 has a
    // February date, so neither may arrive.
    Preparar("insert into vendadet (empresa,numero,codigo,data,tipo,unidade,qtde) values "
             "('Loja1','1','P1','2025-03-10','1','UN',2),('Loja1','1','P2','2025-03-10','1','UN',3),"
             "('Loja2','2','P9','2025-03-10','1','UN',1),('Loja1','3','P3','2025-02-27','1','UN',1)");
    Preparar("insert into recpag (empresa,documento,cliente,historico,datadocumento,datapagamento,valor,valorreal) "
             "values ('Loja1','PAGO','Ana','h','2025-03-05','2025-03-06',10,10),"
             "('Loja1','ABERTO','Bia','h','2025-03-07',null,20,0),"
             "('Loja1','ANTES','Caio','h','2025-02-01','2025-03-02',30,30),"
             "('Loja1','FORA','Davi','h','2025-02-01',null,40,0)");
    // The bounds with a time of day: the note stamped exactly at midnight of the first day does
    // not travel and the one at noon does. The third belongs to Loja2.
    Preparar("insert into danfe (empresa,numero,datahora) values ('Loja1','1','2025-03-01 00:00:00'),"
             "('Loja1','2','2025-03-01 12:00:00'),('Loja2','3','2025-03-02 12:00:00')");
    Preparar("insert into cliente (empresa,fantasia) values ('Loja1','Ana'),('Loja2','Zeca')");
    const QString arquivo = Zip("Loja1.zip");
    QString erro;
    ASSERT_EQ(MontarEnvioFilial(empresa, "Loja1", inicio, fim, arquivo, erro), ResultadoIntercambio::Feito)
        << erro.toStdString();

    // The head office: a paid and an unpaid receivable of the same documents, and an older copy
    // of the branch's sale 1 with one item.
    Preparar("insert into " + outro + ".recpag (empresa,documento,cliente,historico,datadocumento,datapagamento,"
             "valor,valorreal) values ('Loja1','PAGO','Ana','h','2025-03-05','2025-03-20',11,11),"
             "('Loja1','ABERTO','Bia','h','2025-03-07',null,21,0)");
    Preparar("insert into " + outro + ".venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',5)");
    Preparar("insert into " + outro + ".vendadet (empresa,numero,codigo,data,tipo,unidade,qtde) values "
             "('Loja1','1','VELHO','2025-03-10','1','UN',9)");
    // The merge writes a log row, so the month's log table must exist first.
    CriaTabelaLogMinima();
    // The table's name carries month and year, as in lg032025. They come from the server's clock
    // and not from the period merged.
    const QString tabelaLog = "lg" + Valor("select date_format(now(),'%m%Y')");
    ASSERT_TRUE(IncorporarFilial(outro, "Loja1", inicio, fim, arquivo, erro)) << erro.toStdString();

    // The head office's total of 5 gave way to the branch's 50. Sale 2 is another company's and
    // sale 3 is outside the period.
    EXPECT_EQ(Todas("select empresa,numero,total from " + outro + ".venda order by numero"), "Loja1|1|50|\n");
    // The old item VELHO is gone: a changed sale takes the branch's items in place of its own, not
    // beside them.
    EXPECT_EQ(Todas("select codigo,qtde from " + outro + ".vendadet order by codigo"), "P1|2|\nP2|3|\n");
    // Paid stays as the head office has it; unpaid gives way; a payment in the period travels;
    // an unpaid document of another period does not.
    EXPECT_EQ(Todas("select documento,valor from " + outro + ".recpag order by documento"),
              "ABERTO|20|\nANTES|30|\nPAGO|11|\n");
    EXPECT_EQ(Todas("select numero from " + outro + ".danfe order by numero"), "2|\n");
    EXPECT_EQ(Todas("select fantasia from " + outro + ".cliente"), "Ana|\n");
    // Sorted because the order of the recount is not part of the rule. Only the products that
    // arrived are recounted.
    recontados.sort();
    EXPECT_EQ(recontados, (QStringList{"Loja1:P1", "Loja1:P2"}));
    EXPECT_EQ(Valor("select count(*) from " + tabelaLog + " where operacao='Capturar Internet' and detalhe like "
                    "'%Captura da Empresa=Loja1 Início=01/03/2025 Fim=31/03/2025 Arquivo [Clientes] ( Duração=%'"),
              "1");
}

// The same period merged again: what did not change stays as it is (same keys), what changed is
// rewritten, nothing doubles; a sale with one changed item is rewritten whole, in its order.
TEST_F(Intercambio, ThePeriodSentAgainRewritesOnlyWhatChanged) {
    // Sale 1 will get a changed item, sale 3 will lose one and sale 2 stays as it is, so the
    // second merge meets all three situations.
    Preparar("insert into venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',50),"
             "('Loja1','2','2025-03-11','1',60),('Loja1','3','2025-03-12','1',70)");
    Preparar("insert into vendadet (empresa,numero,codigo,data,tipo,unidade,qtde) values "
             "('Loja1','1','P1','2025-03-10','1','UN',2),('Loja1','1','P2','2025-03-10','1','UN',3),"
             "('Loja1','2','P3','2025-03-11','1','UN',1),('Loja1','3','P4','2025-03-12','1','UN',1),"
             "('Loja1','3','P5','2025-03-12','1','UN',1)");
    Preparar("insert into recpag (empresa,documento,cliente,historico,datadocumento,valor,valorreal) values "
             "('Loja1','A','Ana','h','2025-03-05',10,0),('Loja1','B','Bia','h','2025-03-06',20,0)");
    Preparar("insert into cliente (empresa,fantasia,obs) values ('Loja1','Ana','rua a'),('Loja1','Bia','rua b')");
    const QString arquivo = Zip("Loja1.zip");
    QString erro;
    CriaTabelaLogMinima();
    ASSERT_EQ(MontarEnvioFilial(empresa, "Loja1", inicio, fim, arquivo, erro), ResultadoIntercambio::Feito);
    ASSERT_TRUE(IncorporarFilial(outro, "Loja1", inicio, fim, arquivo, erro)) << erro.toStdString();
    // Each row with its key, or "nova" for a key given after `depois` (the table's largest).
    QHash<QString, QString> depois;
    // Reads four tables of the head office as lines such as "item|1P1|key|qtde|". While `depois`
    // is empty the limit is 1e9, so the real keys are shown. Once it holds each table's largest
    // key, a row inserted later shows "nova" instead of a number that could vary.
    const auto linhas = [&] {
        QStringList partes;
        for (const auto &[t, rotulo, chave, valor] :
             {std::tuple{"venda", "venda", "numero", "total"}, {"vendadet", "item", "concat(numero,codigo)", "qtde"},
              {"recpag", "receber", "documento", "valor"}, {"cliente", "cliente", "fantasia", "obs"}})
            partes << QStringLiteral("select '%1',%2,if(recno>%3,'nova',recno),%4 from %5.%6")
                          .arg(rotulo, chave, depois.value(t, "1e9"), valor, outro, t);
        return Todas(partes.join(" union all ") + " order by 1,2,3");
    };
    const QString primeira = linhas();
    for (const char *t : {"venda", "vendadet", "recpag", "cliente"})
        depois.insert(t, Valor("select max(recno) from " + outro + "." + t));

    // Sent again after a changed item of sale 1, a dropped item of sale 3, a changed receivable
    // and a customer whose text differs only in case.
    Preparar("update vendadet set qtde=5 where codigo='P1'");
    // Nothing changes in P4 itself, yet its sale has lost an item, so P4 must come back with a new
    // key.
    Preparar("delete from vendadet where codigo='P5'");
    Preparar("update recpag set valor=25 where documento='B'");
    // The usual latin1 collation treats "rua b" and "Rua b" as equal, so the merge finds this
    // change only if it compares more strictly than that.
    Preparar("update cliente set obs='Rua b' where fantasia='Bia'");
    // With the first archive gone, the second merge can only be reading the file made by the
    // second send.
    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_EQ(MontarEnvioFilial(empresa, "Loja1", inicio, fim, arquivo, erro), ResultadoIntercambio::Feito);
    ASSERT_TRUE(IncorporarFilial(outro, "Loja1", inicio, fim, arquivo, erro)) << erro.toStdString();

    const QString segunda = linhas();
    // Takes a row's key from the first reading. A row that was not there gives an empty text, and
    // the comparison then fails.
    const auto chave = [&](const QString &rotulo, const QString &k) {
        const QRegularExpression re("^" + rotulo + "\\|" + k + "\\|([^|]*)\\|", QRegularExpression::MultilineOption);
        return re.match(primeira).captured(1);
    };
    const auto mesma = [&](const QString &rotulo, const QString &k, const QString &valor) {
        return rotulo + "|" + k + "|" + chave(rotulo, k) + "|" + valor + "|\n";
    };
    const auto nova = [&](const QString &rotulo, const QString &k, const QString &valor) {
        return rotulo + "|" + k + "|nova|" + valor + "|\n";
    };
    // Item P2 is new although its quantity stayed 3, because its sale had a changed item. The
    // three sale heads keep their keys, since their own values did not change. The lines come
    // sorted by label, so the expected text follows that order.
    EXPECT_EQ(segunda, mesma("cliente", "Ana", "rua a") + nova("cliente", "Bia", "Rua b") +
                           nova("item", "1P1", "5.0000") + nova("item", "1P2", "3.0000") +
                           mesma("item", "2P3", "1.0000") + nova("item", "3P4", "1.0000") +
                           mesma("receber", "A", "10.0000") + nova("receber", "B", "25.0000") +
                           mesma("venda", "1", "50.0000") + mesma("venda", "2", "60.0000") +
                           mesma("venda", "3", "70.0000"));
    // The sale rewritten whole keeps its items' order.
    EXPECT_LT(Valor("select recno from " + outro + ".vendadet where codigo='P1'").toInt(),
              Valor("select recno from " + outro + ".vendadet where codigo='P2'").toInt());
}

TEST_F(Intercambio, OnlyAnArchiveAuthenticatedByTheBranchsKeyIsMerged) {
    Preparar("insert into venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',50),"
             "('Loja2','2','2025-03-10','1',70)");
    Preparar("insert into cliente (empresa,fantasia) values ('Loja1','Ana'),('Loja2','Zeca')");
    // The head office's older copy, with total 5, is the witness: while it still shows 5, nothing
    // was merged.
    Preparar("insert into " + outro + ".venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',5)");
    const QByteArray chave1(32, 'k');
    // A branch needs a key of its own before an archive can be built for it. Loja2's differs, so
    // its archive cannot pass for Loja1's.
    ASSERT_TRUE(GravarChaveIntercambio("Loja2", QByteArray(32, 'w')));
    EXPECT_EQ(FiliaisComChave(), (QStringList{"LOJA1", "LOJA2"}));
    // In Qt's hexadecimal layout the mask keeps owner, group and others, and leaves out the digit
    // that tells what the current user may do. The result must be read and write for the owner
    // alone.
    EXPECT_EQ(int(QFileInfo(ArquivoChavesIntercambio()).permissions() & 0x7077),
              int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QString erro;
    ASSERT_EQ(MontarEnvioFilial(empresa, "Loja1", inicio, fim, Zip("Loja1.zip"), erro), ResultadoIntercambio::Feito)
        << erro.toStdString();
    ASSERT_EQ(MontarEnvioFilial(empresa, "Loja2", inicio, fim, Zip("Loja2.zip"), erro), ResultadoIntercambio::Feito);
    QString lista;
    ASSERT_EQ(MontarEnvioMatriz(empresa, {"Cliente"}, inicio, fim, Zip("Matriz.zip"), lista, erro),
              ResultadoIntercambio::Feito);
    // `preparar` alters the received copy or the stored key. Where it is null the archive is
    // intact but comes from the wrong sender.
    const struct {
        const char *caso, *arquivo;
        std::function<void(const QString &)> preparar;
    } casos[] = {
        // A row changed and its sum listed anew: only the key tells.
        {"tampered", "Loja1.zip",
         [](const QString &a) {
             const QString x = QFileInfo(a).absolutePath() + "/x";
             QString e;
             ASSERT_TRUE(zip::ExtrairPlano(a, x, e)) << e.toStdString();
             QFile t(x + "/ftpcliente.tsv"), m(x + "/conteudo.sha256");
             ASSERT_TRUE(t.open(QIODevice::ReadOnly) && m.open(QIODevice::ReadOnly));
             const QByteArray antes = t.readAll(), tsv = QByteArray(antes).replace("Ana", "Eva");
             // Makes sure the replacement found its text; an unchanged table would make the case
             // prove nothing.
             ASSERT_NE(tsv, antes);
             // The new sum takes the old one's place in the list, so list and table agree again
             // and only the keyed code over the list is wrong.
             const QByteArray lista = m.readAll().replace(QCryptographicHash::hash(antes, QCryptographicHash::Sha256).toHex(),
                                                          QCryptographicHash::hash(tsv, QCryptographicHash::Sha256).toHex());
             PorEntrada(a, "ftpcliente.tsv", tsv);
             PorEntrada(a, "conteudo.sha256", lista);
         }},
        {"another branch's", "Loja2.zip", nullptr},
        {"the head office's", "Matriz.zip", nullptr},
        {"without its code", "Loja1.zip", [](const QString &a) { TirarEntrada(a, "conteudo.hmac"); }},
        {"another key", "Loja1.zip", [](const QString &) { ASSERT_TRUE(GravarChaveIntercambio("Loja1", QByteArray(32, 'z'))); }},
        {"no key here", "Loja1.zip", [](const QString &) { ASSERT_TRUE(GravarChaveIntercambio("Loja1", {})); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The last two rows change or remove the key, so each row starts again from the right one.
        ASSERT_TRUE(GravarChaveIntercambio("Loja1", chave1));
        const QString copia = Zip("recebido.zip");
        // QFile::copy does not overwrite, so the previous row's copy has to go first.
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(Zip(c.arquivo), copia));
        if (c.preparar) c.preparar(copia);
        erro.clear();
        EXPECT_FALSE(IncorporarFilial(outro, "Loja1", inicio, fim, copia, erro));
        EXPECT_TRUE(erro.contains("arquivo recusado")) << erro.toStdString();
        EXPECT_EQ(Todas("select empresa,numero,total from " + outro + ".venda"), "Loja1|1|5|\n");
        EXPECT_EQ(Todas("select fantasia from " + outro + ".cliente"), "");
    }
    // The same archive with the right key goes in.
    ASSERT_TRUE(GravarChaveIntercambio("Loja1", chave1));
    // The rows worked on copies, so this archive is still intact. That it is taken also shows that
    // the refusals did not mark it as merged.
    ASSERT_TRUE(IncorporarFilial(outro, "Loja1", inicio, fim, Zip("Loja1.zip"), erro)) << erro.toStdString();
    EXPECT_EQ(Todas("select empresa,numero,total from " + outro + ".venda"), "Loja1|1|50|\n");
    // Without a key nothing is written either.
    ASSERT_TRUE(GravarChaveIntercambio("Loja1", {}));
    // An empty key removes the stored one, and the send then reports failure, not cancellation,
    // and its text gives the command that creates a key.
    EXPECT_EQ(MontarEnvioFilial(empresa, "Loja1", inicio, fim, Zip("Sem.zip"), erro), ResultadoIntercambio::Falhou);
    EXPECT_TRUE(erro.contains("zelvar --chave-intercambio Loja1")) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(Zip("Sem.zip")));
}

TEST_F(Intercambio, TheSupportTelephonesComeThroughTheTransferWindow) {
    QTemporaryDir fabricante;
    QDir().mkpath(fabricante.path() + "/public/util");
    ASSERT_TRUE(GravarArquivoAtomico(fabricante.path() + "/public/util/telefonezelvar.bmp", "BM-figura"));
    const QString antes = HostArquivosFabricante;
    HostArquivosFabricante = "file://" + fabricante.path();
    RegistrarIntercambio();
    // Setting a receiver returns the one before it, so passing null is the way to get hold of what
    // RegistrarIntercambio installed.
    const ReceptorArquivoFabricante receptor = DefinirReceptorArquivoFabricante(nullptr);
    ASSERT_TRUE(receptor);
    EXPECT_TRUE(receptor("/public/util/telefonezelvar.bmp", pasta + "/telefonezelvar.bmp"));
    QFile f(pasta + "/telefonezelvar.bmp");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "BM-figura");
    // Missing at the maker's: false, and nothing is left behind.
    EXPECT_FALSE(receptor("/public/util/outro.bmp", pasta + "/outro.bmp"));
    EXPECT_FALSE(QFile::exists(pasta + "/outro.bmp"));
    // The receiver was taken out above to be called directly, so it is put back here.
    DefinirReceptorArquivoFabricante(receptor);
    HostArquivosFabricante = antes;
}

TEST_F(Intercambio, BranchReceivesRegistersAndKeepsOtherCompaniesProducts) {
    // The head office's database sends; this database is the branch Loja1.
    Preparar("insert into " + outro + ".estoque (empresa,codigo,descricao) values ('Loja1','P1','novo'),"
             "('Loja1','P2','novo'),('Loja2','P1','da outra')");
    Preparar("insert into " + outro + ".cliente (empresa,fantasia) values ('Loja2','Zeca'),('Loja1','Ana')");
    // The branch starts with an older P1 of its own and a product of Loja3, to tell replaced rows
    // from kept ones.
    Preparar("insert into estoque (empresa,codigo,descricao) values ('Loja1','P1','velho'),('Loja3','P7','minha')");
    Preparar("insert into cliente (empresa,fantasia) values ('Loja1','Velho')");

    const struct {
        QStringList entradas;
        QStringList nomes;
        const char *lista;
    } casos[] = {
        {{"Estoque"}, {"ftpestoque.tsv", "conteudo.sha256", "conteudo.hmac"}, "[Estoque]"},
        {{"Cliente", "Estoque"},
         {"ftpcliente.tsv", "ftpestoque.tsv", "conteudo.sha256", "conteudo.hmac"},
         "[Cliente][Estoque]"},
    };
    for (const auto &c : casos) {
        // Both rows write the same path, so the archive merged after the loop is the second one,
        // with customers and products.
        const QString arquivo = Zip("Matriz.zip");
        QString lista, erro;
        ASSERT_EQ(MontarEnvioMatriz(outro, c.entradas, inicio, fim, arquivo, lista, erro), ResultadoIntercambio::Feito)
            << erro.toStdString();
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(zip::NomesArquivo(arquivo, erro), c.nomes);
    }
    QString lista, erro;
    ASSERT_TRUE(IncorporarMatriz(empresa, "Loja1", Zip("Matriz.zip"), lista, erro)) << erro.toStdString();
    // The merge follows its own order, products first, and not the order in which the tables were
    // sent.
    EXPECT_EQ(lista, "[Estoque][Cliente]");
    // Products are taken for Loja1 only: P1 is renewed, P2 is added, Loja2's P1 stays out and
    // Loja3's P7 is untouched.
    EXPECT_EQ(Todas("select empresa,codigo,descricao from estoque order by empresa,codigo"),
              "Loja1|P1|novo|\nLoja1|P2|novo|\nLoja3|P7|minha|\n");
    // Customers are replaced as a whole table: Loja2's comes in too and the branch's "Velho" goes.
    EXPECT_EQ(Todas("select empresa,fantasia from cliente order by fantasia"), "Loja1|Ana|\nLoja2|Zeca|\n");
}

TEST_F(Intercambio, UsersTravelWithoutSecretsAndNeverEmptyTheBranch) {
    // Three of the columns hold secrets: direitosenha, emailsenha and senharede. The test is about
    // these not travelling in either direction.
    const char *usuarios = "create table vendedor (recno int auto_increment primary key, empresa varchar(15), "
                           "apelido varchar(20), direitosenha varchar(128), emailsenha varchar(40), "
                           "senharede varchar(40))";
    Preparar(usuarios);
    Preparar(QString::fromLatin1(usuarios).replace("create table ", "create table " + outro + "."));
    Preparar("insert into vendedor (empresa,apelido,direitosenha,emailsenha) values "
             "('Loja1','ANA','resumo-da-filial','mail-da-filial'),('Loja1','BETO','resumo-beto',null)");
    // The branch's users in full, keys included, so that rows deleted and inserted again would
    // also show.
    const QString filial = Todas("select * from vendedor order by recno");
    const QString arquivo = Zip("Matriz.zip");
    QString lista, erro;

    // Only another company's users: refused whole, the branch's users as they were.
    Preparar("insert into " + outro + ".vendedor (empresa,apelido,direitosenha,emailsenha,senharede) values "
             "('Loja2','ZECA','resumo-matriz','mail-matriz','rede-matriz')");
    ASSERT_EQ(MontarEnvioMatriz(outro, {"Vendedor", "Cliente"}, inicio, fim, arquivo, lista, erro),
              ResultadoIntercambio::Feito)
        << erro.toStdString();
    // Keeps the owner, group and other digits of Qt's permissions and drops the one for the
    // current user.
    const auto modo = [](const QString &c) { return int(QFileInfo(c).permissions() & 0x7077); };
    EXPECT_EQ(modo(arquivo), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A folder needs the execute permission to be entered, so private to its owner means 0700 for
    // it and 0600 for the archive.
    EXPECT_EQ(modo(pasta), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    {
        QTemporaryDir aberto;
        ASSERT_TRUE(zip::ExtrairPlano(arquivo, aberto.path(), erro));
        QFile tsv(aberto.filePath("ftpvendedor.tsv"));
        ASSERT_TRUE(tsv.open(QIODevice::ReadOnly));
        const QByteArray conteudo = tsv.readAll();
        // The secret columns are left out of the header altogether, not sent empty.
        EXPECT_TRUE(conteudo.startsWith("recno\tempresa\tapelido\n")) << conteudo.left(80).constData();
        // The three secret values stored at the head office end in "matriz", so one search covers
        // them.
        EXPECT_FALSE(conteudo.contains("matriz"));
    }
    Preparar("insert into " + outro + ".cliente (empresa,fantasia) values ('Loja2','Zeca')");
    EXPECT_FALSE(IncorporarMatriz(empresa, "Loja1", arquivo, lista, erro));
    EXPECT_TRUE(erro.startsWith("arquivo recusado: [Vendedor]")) << erro.toStdString();
    // Merging a list without this branch's users would have left it with nobody able to enter; the
    // refusal keeps every row.
    EXPECT_EQ(Todas("select * from vendedor order by recno"), filial);
    EXPECT_EQ(Valor("select count(*) from cliente"), "0");

    // With the branch's users: replaced, each keeping the secrets the branch has for it.
    Preparar("insert into " + outro + ".vendedor (empresa,apelido,direitosenha) values "
             "('Loja1','ANA','resumo-matriz'),('Loja1','CAIO','resumo-caio')");
    ASSERT_EQ(MontarEnvioMatriz(outro, {"Vendedor"}, inicio, fim, arquivo, lista, erro), ResultadoIntercambio::Feito);
    ASSERT_TRUE(IncorporarMatriz(empresa, "Loja1", arquivo, lista, erro)) << erro.toStdString();
    // ANA keeps the branch's own secrets, not the head office's "resumo-matriz". BETO was not sent
    // and goes. CAIO arrives without a digest, although the head office has one for him.
    EXPECT_EQ(Todas("select apelido,ifnull(direitosenha,'-'),ifnull(emailsenha,'-') from vendedor order by apelido"),
              "ANA|resumo-da-filial|mail-da-filial|\nCAIO|-|-|\n");

    // An archive forged with the branch's key that carries a password digest does not set it.
    const QByteArray tsv = "recno\tempresa\tapelido\tdireitosenha\n7\tLoja1\tANA\tforjado\n8\tLoja1\tNOVO\tforjado\n";
    // The sequence is far above that of the archive merged before; a lower one would be refused as
    // old before the users were looked at.
    const QByteArray lista1 = "# data 2099-01-01T00:00:00Z\n# sequencia 9999999999999\n" +
                              QCryptographicHash::hash(tsv, QCryptographicHash::Sha256).toHex() + "  ftpvendedor.tsv\n";
    PorEntrada(arquivo, "ftpvendedor.tsv", tsv);
    PorEntrada(arquivo, "conteudo.sha256", lista1);
    // The code covers the sender, the branch and the whole list of sums, joined in this order. The
    // list covers the tables, so a code that fits vouches for them through it.
    PorEntrada(arquivo, "conteudo.hmac",
               "LOJA1 " + QMessageAuthenticationCode::hash("matriz\nLOJA1\n" + lista1, QByteArray(32, 'k'),
                                                          QCryptographicHash::Sha256)
                              .toHex() +
                   "\n");
    ASSERT_TRUE(IncorporarMatriz(empresa, "Loja1", arquivo, lista, erro)) << erro.toStdString();
    // The archive is accepted, yet ANA keeps her digest and NOVO gets none: the column is ignored
    // even when the archive authenticates.
    EXPECT_EQ(Todas("select apelido,ifnull(direitosenha,'-') from vendedor order by apelido"),
              "ANA|resumo-da-filial|\nNOVO|-|\n");
}

TEST_F(Intercambio, AMergeThatFailsHalfWayLeavesTheTablesAsTheyWere) {
    Preparar("insert into venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',50)");
    Preparar("insert into vendadet (empresa,numero,codigo,data,tipo,unidade,qtde) values "
             "('Loja1','1','P1','2025-03-10','1','UN',2)");
    Preparar("insert into cliente (empresa,fantasia) values ('Loja1','Ana')");
    const QString arquivo = Zip("Loja1.zip");
    QString erro;
    ASSERT_EQ(MontarEnvioFilial(empresa, "Loja1", inicio, fim, arquivo, erro), ResultadoIntercambio::Feito);
    // The head office's older sale, item and customer differ from the branch's, so the merge has
    // rows to delete and meets the trigger below.
    Preparar("insert into " + outro + ".venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',5)");
    Preparar("insert into " + outro + ".vendadet (empresa,numero,codigo,data,tipo,unidade,qtde) values "
             "('Loja1','1','VELHO','2025-03-10','1','UN',9)");
    Preparar("insert into " + outro + ".cliente (empresa,fantasia) values ('Loja1','Velha')");
    CriaTabelaLogMinima();
    // The server refuses the last write of a merge: the customers' old rows, or the sale heads'
    // (the customers merged by then, as the merge goes on to the sales only when they are in).
    const struct {
        const char *recusa;
        QStringList tabelas;  // what that merge writes
    } casos[] = {{"cliente", {"cliente"}}, {"venda", {"vendadet", "venda"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.recusa);
        // Every column in key order, so a row deleted and inserted again with equal values would
        // still count as a change.
        const auto estado = [&] {
            QString r;
            for (const QString &t : c.tabelas) r += Todas("select * from " + outro + "." + t + " order by recno");
            return r;
        };
        const QString antes = estado();
        // SQLSTATE 45000 is the server's code for an error raised by the user: each delete on that
        // table fails, while inserts still pass. The merge is therefore stopped after it has
        // already written something.
        Preparar(QStringLiteral("create trigger %1.recusa before delete on %1.%2 for each row "
                                "signal sqlstate '45000' set message_text='recusado'")
                     .arg(outro, c.recusa));
        EXPECT_FALSE(IncorporarFilial(outro, "Loja1", inicio, fim, arquivo, erro));
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(estado(), antes);
        // The next case must get past the customers to reach the sales, so the refusal cannot
        // stay.
        Preparar("drop trigger " + outro + ".recusa");
    }
}

TEST_F(Intercambio, ABranchWhoseLoadFailsKeepsAllItsRowsAndTheArchive) {
    // 450 customers from the head office; the branch's table refuses a repeated name, and the
    // repeat sits in the second batch of rows.
    QStringList valores;
    // Row 300 repeats the name C10. With batches of 200 rows it falls in the second, rows 201 to
    // 400, after a first batch that went in without error.
    for (int i = 1; i <= 450; ++i) valores << QStringLiteral("('Loja1','C%1')").arg(i == 300 ? 10 : i);
    Preparar("insert into " + outro + ".cliente (empresa,fantasia) values " + valores.join(','));
    // Only the branch has this index, so the head office can hold and send the repeated name.
    Preparar("create unique index fantasiaunica on cliente (fantasia)");
    Preparar("insert into cliente (empresa,fantasia) values ('Loja1','Ana'),('Loja1','Bia'),('Loja1','Caio')");
    const QString antes = Todas("select * from cliente order by recno");
    QTemporaryDir servidor;
    // The folder plays the file server, and the archive is looked for there under the head
    // office's name, as Matriz.zip.
    const ContaFtpTeste conta("file://" + servidor.path(), "filial", "Matriz", "Loja1");
    QString lista, erro;
    ASSERT_EQ(MontarEnvioMatriz(outro, {"Cliente"}, inicio, fim, servidor.path() + "/Matriz.zip", lista, erro),
              ResultadoIntercambio::Feito)
        << erro.toStdString();

    EXPECT_FALSE(FilialReceberMatriz(inicio, fim));
    // The same rows with the same keys: the 200 customers of the first batch were taken back and
    // the three old ones are still there.
    EXPECT_EQ(Todas("select * from cliente order by recno"), antes);
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Operação mal Sucedida, tente outra vez.")) << roteiro.ultimoTexto().toStdString();
    // The message says which batch failed, so the user can tell where in the table the problem
    // lies.
    EXPECT_TRUE(roteiro.ultimoTexto().contains("ftpcliente (linhas 201 a 400)")) << roteiro.ultimoTexto().toStdString();
    for (const auto &m : roteiro.mostradas) EXPECT_FALSE(m.texto.startsWith("Sucesso")) << m.texto.toStdString();
    // The received archive stays, so the load can be tried again or examined.
    EXPECT_TRUE(QFile::exists(pasta + "/internet/recebido/Matriz.zip"));
}

TEST_F(Intercambio, AnArchiveAlreadyMergedOrOlderIsRefused) {
    Preparar("insert into " + outro + ".cliente (empresa,fantasia) values ('Loja1','Ana')");
    QString lista, erro;
    // The order of the two sends is what the test is about: this archive is made first and so
    // counts as older than Novo.zip.
    ASSERT_EQ(MontarEnvioMatriz(outro, {"Cliente"}, inicio, fim, Zip("Velho.zip"), lista, erro),
              ResultadoIntercambio::Feito);
    Preparar("update " + outro + ".cliente set fantasia='Bia'");
    ASSERT_EQ(MontarEnvioMatriz(outro, {"Cliente"}, inicio, fim, Zip("Novo.zip"), lista, erro),
              ResultadoIntercambio::Feito);
    ASSERT_TRUE(IncorporarMatriz(empresa, "Loja1", Zip("Novo.zip"), lista, erro)) << erro.toStdString();
    // The first is older than the one merged and the second is that same one; equal is refused as
    // well as older.
    for (const char *arquivo : {"Velho.zip", "Novo.zip"}) {
        SCOPED_TRACE(arquivo);
        erro.clear();
        EXPECT_FALSE(IncorporarMatriz(empresa, "Loja1", Zip(arquivo), lista, erro));
        EXPECT_TRUE(erro.contains("não é mais novo que o último já incorporado de matriz")) << erro.toStdString();
        EXPECT_EQ(Todas("select fantasia from cliente"), "Bia|\n");
    }

    // The same at the head office for a branch's archive.
    Preparar("insert into venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',50)");
    ASSERT_EQ(MontarEnvioFilial(empresa, "Loja1", inicio, fim, Zip("Loja1.zip"), erro), ResultadoIntercambio::Feito);
    ASSERT_TRUE(IncorporarFilial(outro, "Loja1", inicio, fim, Zip("Loja1.zip"), erro)) << erro.toStdString();
    // With the sales gone, a repeated merge would bring the row back, so the count of 0 shows that
    // nothing was written.
    Preparar("delete from " + outro + ".venda");
    EXPECT_FALSE(IncorporarFilial(outro, "Loja1", inicio, fim, Zip("Loja1.zip"), erro));
    EXPECT_TRUE(erro.contains("não é mais novo que o último já incorporado de Loja1")) << erro.toStdString();
    EXPECT_EQ(Valor("select count(*) from " + outro + ".venda"), "0");
}

// A send shows its steps, letting the window system run: another send started meanwhile on
// the station (an impatient second click) first clears the leftovers of earlier runs, and
// leaves the exchange database of the send under way alone.
TEST_F(Intercambio, AnotherSendStartedMeanwhileLeavesTheRunningOneItsTables) {
    Preparar("insert into venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',50)");
    Preparar("insert into vendadet (empresa,numero,codigo,data,tipo,unidade,qtde) values "
             "('Loja1','1','P1','2025-03-10','1','UN',2)");
    QStringList limpezas;
    const auto anterior = DefinirApresentadorAlerta([&](const QString &texto, int) {
        // The first of the seven steps is a moment when the send has begun; later notices are
        // ignored, so the clearing runs once.
        if (!texto.startsWith("1/7")) return;
        // The clearing another send would start with, called here from inside the running one.
        LimparDiretorio(empresa);
        limpezas << texto;
    });
    QString erro;
    const auto r = MontarEnvioFilial(empresa, "Loja1", inicio, fim, Zip("Loja1.zip"), erro);
    // The presenter captures locals of this test, so it must not stay installed after them.
    DefinirApresentadorAlerta(anterior);
    // Without this check the test would also pass if the step text changed and the clearing never
    // ran.
    EXPECT_EQ(limpezas.size(), 1);
    EXPECT_EQ(r, ResultadoIntercambio::Feito) << erro.toStdString();
}

TEST_F(Intercambio, EmptySalesAskBeforeSendingAndNaoSendsNothing) {
    QString erro;
    roteiro.respostas = {"NAO"};
    // Cancelled is a result of its own, apart from failed, so that a caller can tell a user's
    // choice from an error.
    EXPECT_EQ(MontarEnvioFilial(empresa, "Loja1", inicio, fim, Zip("Loja1.zip"), erro), ResultadoIntercambio::Cancelado);
    EXPECT_FALSE(QFile::exists(Zip("Loja1.zip")));
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Não existe Movimento no Arquivo de Vendas"));
}

// A branch with no sales in the period answers "Não" to sending an empty archive: the send says
// it stopped, its notice and its panel close, and nothing reaches the server.
TEST_F(Intercambio, NaoToTheEmptySalesStopsTheBranchsSendAndSaysSo) {
    QTemporaryDir servidor;
    const ContaFtpTeste conta("file://" + servidor.path(), "filial", "Matriz", "Loja1");
    // Keeps the notices in order; an empty text is how a notice is closed, which the last one must
    // be.
    QStringList avisos;
    const ApresentadorAlerta alertaAntes =
        DefinirApresentadorAlerta([&](const QString &texto, int) { avisos << texto; });
    TAntena antena;
    antena.Preparar("FILIAL");
    Mostrar(&antena);
    Clicar(antena.BtFilialEnviarMatriz);
    ASSERT_EQ(antena.windowTitle(), "Defina o Período");
    DigitarNoCampo(antena.Inicio, QStringLiteral("01/03/2025"));
    DigitarNoCampo(antena.Fim, QStringLiteral("31/03/2025"));
    // Set just before the click that starts the send, so the answer is there when the question
    // about the empty sales comes.
    roteiro.respostas = {"NAO"};
    Clicar(antena.SigaPeriodo);
    DefinirApresentadorAlerta(alertaAntes);
    // Exactly two: the question, then the statement that the send stopped. A failure message after
    // the user's own "Não" would make a third.
    ASSERT_EQ(roteiro.mostradas.size(), 2) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("Não existe Movimento no Arquivo de Vendas"));
    EXPECT_EQ(roteiro.mostradas[1].texto, "Envio interrompido: nada foi enviado para a Matriz.");
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos.last(), QString()) << avisos.join(" / ").toStdString();
    EXPECT_FALSE(antena.isVisible());
    EXPECT_TRUE(QDir(servidor.path()).isEmpty());
}

// A branch sends its period to a file server that takes the connection and never answers: the
// send gives it up as soon as a fetch would, the transfer window stays up until the user is told
// why, and then the send says it did not go.
TEST_F(Intercambio, ABranchsSendToASilentFileServerSaysSoWithItsWindowUp) {
    // One sale inside the period, so the question about empty sales does not come up and the send
    // reaches the server.
    Preparar("insert into venda (empresa,numero,data,tipo,total) values ('Loja1','1','2025-03-10','1',50)");
    QTcpServer mudo;  // connections wait in its queue, unanswered
    // With no port given the system picks a free one, which serverPort returns for the address
    // below.
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    const ContaFtpTeste conta(QStringLiteral("ftp://127.0.0.1:%1").arg(mudo.serverPort()), "filial", "Matriz", "Loja1");
    QStringList textos;
    QList<bool> comJanela;
    // The windows are looked at while the message is being shown, because by the time the click
    // returns the transfer window has closed. `textos` and `comJanela` grow together, one entry
    // per message.
    const ApresentadorMensagem antes = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        textos << p.texto;
        bool visivel = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            visivel = visivel || (dynamic_cast<TTransferir *>(w) && w->isVisible());
        comJanela << visivel;
        // Declines whatever is offered, so the send ends instead of trying again.
        return QStringLiteral("NAO");
    });
    TAntena antena;
    antena.Preparar("FILIAL");
    Mostrar(&antena);
    Clicar(antena.BtFilialEnviarMatriz);
    DigitarNoCampo(antena.Inicio, QStringLiteral("01/03/2025"));
    DigitarNoCampo(antena.Fim, QStringLiteral("31/03/2025"));
    QElapsedTimer relogio;
    relogio.start();
    Clicar(antena.SigaPeriodo);
    const qint64 ms = relogio.elapsed();
    DefinirApresentadorMensagem(antes);
    // A wide limit: it tells giving up from waiting on the silent server, and is not a measure of
    // speed.
    EXPECT_LT(ms, 20000);
    ASSERT_EQ(textos.size(), 2) << textos.join("\n").toStdString();
    EXPECT_TRUE(textos[0].contains("o servidor não responde")) << textos[0].toStdString();
    // The reason is told over the open transfer window, and the final notice comes after it has
    // closed.
    EXPECT_EQ(comJanela, (QList<bool>{true, false}));
    EXPECT_EQ(textos[1], "Não foi possível enviar, verifique!");
}

TEST_F(Intercambio, HeadOfficeReportsAMissingBranchAndStillMergesTheNext) {
    QTemporaryDir servidor;
    EnderecoFTP = "file://" + servidor.path();
    UsuarioFTP = "matriz";
    SenhaFTP = "s3nha";
    // Here the second database plays the branch and the current one the head office, the reverse
    // of the first merge tests.
    Preparar("insert into " + outro + ".venda (empresa,numero,data,tipo,total) values ('Loja1','7','2025-03-10','1',5)");
    QString erro;
    ASSERT_EQ(MontarEnvioFilial(outro, "Loja1", inicio, fim, servidor.path() + "/Loja1.zip", erro),
              ResultadoIntercambio::Feito)
        << erro.toStdString();

    // The branch without an archive comes first, so the test fails if the missing one ends the
    // loop. The result is false although Loja1 was merged.
    EXPECT_FALSE(MatrizReceberFilial({"Loja0", "Loja1"}, inicio, fim));
    QStringList textos;
    for (const auto &m : roteiro.mostradas) textos << m.texto;
    EXPECT_TRUE(textos.contains("Arquivo da Filial [ Loja0 ] não encontrado.")) << textos.join("\n").toStdString();
    // The end says what came in, never "concluída" with a branch missing.
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Captura Internet parcial: incorporado somente o arquivo da Filial [ "
                                                 "Loja1 ]; as demais filiais não foram incorporadas. Duracao = "))
        << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Todas("select empresa,numero from venda"), "Loja1|7|\n");
    EXPECT_TRUE(QFile::exists(pasta + "/internet/recebido/Control.db"));

    // The same archive fetched again: told as merged before, not as corrupted.
    roteiro.mostradas.clear();
    EXPECT_FALSE(MatrizReceberFilial({"Loja1"}, inicio, fim));
    // One message for the refused archive and one for the end of the capture.
    ASSERT_EQ(roteiro.mostradas.size(), 2);
    EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("Arquivo da Filial [ Loja1 ] já foi incorporado antes: nada foi "
                                                      "alterado."))
        << roteiro.mostradas[0].texto.toStdString();
    // After the only archive was refused nothing is "concluída".
    EXPECT_TRUE(roteiro.mostradas[1].texto.startsWith(
        "Captura Internet sem dados: nenhum arquivo das filiais foi incorporado. Duracao = "))
        << roteiro.mostradas[1].texto.toStdString();
    // Still a single row: the refused archive neither doubled the sale nor removed it.
    EXPECT_EQ(Todas("select empresa,numero from venda"), "Loja1|7|\n");

    // The branch sends again (the archive merged above is not taken twice).
    ASSERT_EQ(MontarEnvioFilial(outro, "Loja1", inicio, fim, servidor.path() + "/Loja1.zip", erro),
              ResultadoIntercambio::Feito);
    roteiro.mostradas.clear();
    // The new send has a later sequence, so the same sale is accepted again and the result is true
    // with nothing missing.
    EXPECT_TRUE(MatrizReceberFilial({"Loja1"}, inicio, fim));
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Captura Internet concluída com Sucesso Duracao = "));
    EnderecoFTP.clear();
    UsuarioFTP.clear();
    SenhaFTP.clear();
}

// A branch's archive whose download stops half-way (the line stalls and the user cancels): one
// message says the download was interrupted, none says the archive is missing or the capture
// done, and nothing of it is merged.
TEST_F(Intercambio, ADownloadCutHalfWaySaysSoOnce) {
    // Static, so the certificates are made once for the run and outlive the server that uses them.
    static const CertificadosTeste certificados;
    ASSERT_FALSE(certificados.ca.isEmpty()) << certificados.erro.toStdString();
    // The client must accept the test's own authority, or the transfer would end at the handshake
    // and not half-way.
    net::DefinirArquivoCa(certificados.ca);
    QTemporaryDir servido;
    Preparar("insert into " + outro + ".venda (empresa,numero,data,tipo,total) values ('Loja1','7','2025-03-10','1',5)");
    QString erro;
    ASSERT_EQ(MontarEnvioFilial(outro, "Loja1", inicio, fim, servido.path() + "/Loja1.zip", erro),
              ResultadoIntercambio::Feito)
        << erro.toStdString();
    // The server gets half of the real size as the place to stop, so it falls inside the archive
    // whatever its length is.
    const qint64 tamanho = QFileInfo(servido.path() + "/Loja1.zip").size();
    ServidorFtpTeste servidor(RoteiroFtp{servido.path(), "matriz", "s3nha", true, tamanho / 2}, certificados);
    EnderecoFTP = servidor.Endereco();
    UsuarioFTP = "matriz";
    SenhaFTP = "s3nha";
    // The user gives up on the stalled download with the transfer window's "Cancelar".
    QTimer desistir;
    // The receive call below does not return while the download is stalled, so the click has to
    // come from a timer served by the event loop it runs meanwhile.
    QObject::connect(&desistir, &QTimer::timeout, [&] {
        // The window does not exist at the first ticks, so the search is repeated until its button
        // can be seen.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = dynamic_cast<TTransferir *>(w); t && t->isVisible() && t->CancelBtn->isVisible()) {
                // Stopped before the click, since the click may run the event loop and the timer
                // would press the button again.
                desistir.stop();
                ClicarBotao(t, t->CancelBtn->text());
            }
    });
    desistir.start(500);
    EXPECT_FALSE(MatrizReceberFilial({"Loja1"}, inicio, fim));
    desistir.stop();
    // The authority is a setting of the whole program, so it is cleared before a failed ASSERT can
    // leave the test.
    net::DefinirArquivoCa(QString());
    ASSERT_EQ(roteiro.mostradas.size(), 1) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro.ultimoTexto().contains("interrompido")) << roteiro.ultimoTexto().toStdString();
    // The texts of the neighbouring outcomes, which would send the user after the wrong cause.
    for (const char *nao : {"não encontrado", "concluída", "corrompido"})
        EXPECT_FALSE(roteiro.ultimoTexto().contains(QString::fromUtf8(nao))) << nao;
    EXPECT_EQ(Valor("select count(*) from venda"), "0");
    EnderecoFTP.clear();
    UsuarioFTP.clear();
    SenhaFTP.clear();
}

TEST_F(Intercambio, CaptureListChecksItsArchivesAndConflicts) {
    QDir().mkpath(PastaCapturaLocal());
    // The content is no zip on purpose: this check looks at whether the archives are there, not at
    // what they hold.
    for (const char *a : {"estoque.zip", "precos.zip", "venda.zip", "vendadet.zip"})
        ASSERT_TRUE(GravarArquivoAtomico(PastaCapturaLocal() + a, "x"));
    // `ficam` is what remains ticked. The log's file name comes from the start of the period,
    // March 2025 giving lg032025.zip. A full product capture wins over the partial one, while two
    // kinds of stock movement cancel each other. A null message means that nothing may be said.
    const struct {
        QStringList marcadas, ficam;
        const char *mensagem;
    } casos[] = {
        {{"Cliente"}, {}, "cliente.zip não será possível capturar !!!"},
        {{"Ordem de Serviço e Orçamento"}, {}, "osdet.zip não será possível capturar !!!"},
        {{"Log de Atividades"}, {}, "lg032025.zip não será possível capturar !!!"},
        {{"Cadastro de Estoque", "Produtos com Alterações Cadastrais"}, {"Cadastro de Estoque"},
         "Não tem sentido capturar [Cadastro de Estoque] e [Produtos com Alteração]"},
        {{"Movimento de Estoque", "Movimento de Estoque ( Entrada Interna + Compra )"}, {},
         "Não é possível ter marcado dois tipos de captura de Movimento"},
        {{"Movimento de Estoque", "Danfe"}, {"Movimento de Estoque", "Danfe"}, nullptr},
    };
    for (const auto &c : casos) {
        roteiro.mostradas.clear();
        EXPECT_EQ(ConferirAreasCaptura(c.marcadas, inicio), c.ficam) << c.marcadas.join(",").toStdString();
        if (c.mensagem) EXPECT_TRUE(roteiro.ultimoTexto().contains(QString::fromUtf8(c.mensagem))) << c.mensagem;
        else EXPECT_TRUE(roteiro.mostradas.isEmpty());
    }
    // An area made of two archives needs both: venda.zip alone does not keep it ticked.
    QFile::remove(PastaCapturaLocal() + "vendadet.zip");
    EXPECT_EQ(ConferirAreasCaptura({"Movimento de Estoque"}, inicio), QStringList());
}

TEST_F(Intercambio, CaptureReplacesTheCompanysProductsAndKeepsPaidReceivables) {
    // The archives come from another database, as the backup writes them.
    Preparar("insert into " + outro + ".estoque (empresa,codigo,descricao) values ('Loja1','P1','capturado'),"
             "('Loja2','P9','de outra')");
    Preparar("insert into " + outro + ".recpag (empresa,documento,cliente,historico,datadocumento,valor,valorreal) "
             "values ('Loja1','PAGO','Ana','h','2025-03-05',1,0),('Loja1','ABERTO','Bia','h','2025-03-07',2,0),"
             "('Loja1','NOVO','Caio','h','2025-03-08',3,0)");
    // The helper's ASSERT leaves only the helper; this wrapper ends the test too if an archive
    // could not be made.
    ASSERT_NO_FATAL_FAILURE(GuardarParaCaptura({"estoque", "recpag"}));
    Preparar("insert into estoque (empresa,codigo,descricao) values ('Loja1','P0','velho'),('Loja3','P7','minha')");
    // Neither row has a payment date. They differ in valorreal, 10 against 0, and that decides
    // which one counts as paid.
    Preparar("insert into recpag (empresa,documento,cliente,historico,datadocumento,valor,valorreal) values "
             "('Loja1','PAGO','Ana','h','2025-03-05',10,10),('Loja1','ABERTO','Bia','h','2025-03-07',20,0)");

    EXPECT_TRUE(CapturarWinchester("Loja1", inicio, fim, {"Cadastro de Estoque", "Movimento Financeiro"}));
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Captura concluída com Sucesso Duracao = "))
        << roteiro.ultimoTexto().toStdString();
    // P0 is gone because the company's products are replaced as a whole; P9 came in the archive
    // but belongs to another company.
    EXPECT_EQ(Todas("select empresa,codigo,descricao from estoque order by empresa,codigo"),
              "Loja1|P1|capturado|\nLoja3|P7|minha|\n");
    // The paid one keeps its 10, the open one takes the captured 2 and the new one is added.
    EXPECT_EQ(Todas("select documento,valor from recpag order by documento"), "ABERTO|2|\nNOVO|3|\nPAGO|10|\n");
    // An archive that was captured is deleted, so the same files are not offered again.
    EXPECT_FALSE(QFile::exists(PastaCapturaLocal() + "estoque.zip"));
    EXPECT_FALSE(QFile::exists(PastaCapturaLocal() + "recpag.zip"));

    // An area whose archive is gone is skipped, and the end does not claim success.
    EXPECT_FALSE(CapturarWinchester("Loja1", inicio, fim, {"Cliente"}));
    // The end is told without "com Sucesso", which is how the user learns that an area was left
    // out.
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Captura concluída Duracao = ")) << roteiro.ultimoTexto().toStdString();

    // Archives that cannot be extracted: the areas' own texts, and the archives stay.
    const struct {
        const char *area, *texto;
        QStringList arquivos;
    } estragados[] = {
        {"Ordem de Serviço e Orçamento", "Não foi possível descompactar o arquivo de Ordem de Serviço. Verifique !!!",
         {"os.zip", "osdet.zip"}},
        {"Apuração de Caixa", "Não foi possível descompactar o arquivo de [Apurado]. Verifique !!!",
         {"apurado.zip", "apuradodet.zip"}},
        {"Movimento de Estoque", "Não foi possível descompactar o arquivo de Vendas. Verifique !!!",
         {"venda.zip", "vendadet.zip"}},
    };
    for (const auto &c : estragados) {
        SCOPED_TRACE(c.area);
        for (const QString &a : c.arquivos) ASSERT_TRUE(GravarArquivoAtomico(PastaCapturaLocal() + a, "não é zip"));
        roteiro.mostradas.clear();
        EXPECT_FALSE(CapturarWinchester("Loja1", inicio, fim, {QString::fromUtf8(c.area)}));
        // The area's refusal is followed by the closing message, so the one to read is the last
        // but one.
        ASSERT_GE(roteiro.mostradas.size(), 2);
        // The area's text, then the archive refused and why.
        const QString texto = roteiro.mostradas[roteiro.mostradas.size() - 2].texto;
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.texto) + " (Arquivo de backup recusado, nada foi alterado: " +
                                     c.arquivos.first() + ": não é um arquivo zip válido"))
            << texto.toStdString();
        // Unlike captured archives, refused ones stay in the folder.
        for (const QString &a : c.arquivos) EXPECT_TRUE(QFile::exists(PastaCapturaLocal() + a)) << a.toStdString();
    }

    // Without a company nothing runs.
    EXPECT_FALSE(CapturarWinchester(" ", inicio, fim, {"Cadastro de Estoque"}));
    EXPECT_EQ(roteiro.ultimoTexto(), "Defina a Empresa a Capturar !!!");
}

// A local capture of a period captured before: what did not change keeps its row, a changed sale
// is rewritten, nothing doubles.
TEST_F(Intercambio, CaptureOfAPeriodAgainRewritesOnlyWhatChanged) {
    Preparar("insert into " + outro + ".venda (empresa,numero,data,tipo,total) values "
             "('Loja1','1','2025-03-10','1',50),('Loja1','2','2025-03-11','1',60)");
    Preparar("insert into " + outro + ".vendadet (empresa,numero,codigo,data,tipo,unidade,qtde) values "
             "('Loja1','1','P1','2025-03-10','1','UN',2),('Loja1','2','P2','2025-03-11','1','UN',3)");
    ASSERT_NO_FATAL_FAILURE(GuardarParaCaptura({"venda", "vendadet"}));
    Preparar("insert into venda (empresa,numero,data,tipo,total) values "
             "('Loja1','1','2025-03-10','1',50),('Loja1','2','2025-03-11','1',60)");
    // Only the second item differs from the archive, 9 against 3; all else is equal and should
    // keep its key.
    Preparar("insert into vendadet (empresa,numero,codigo,data,tipo,unidade,qtde) values "
             "('Loja1','1','P1','2025-03-10','1','UN',2),('Loja1','2','P2','2025-03-11','1','UN',9)");
    const QString vendas = Todas("select numero,recno from venda order by numero");
    const QString item1 = Valor("select recno from vendadet where numero='1'");
    const QString item2 = Valor("select recno from vendadet where numero='2'");

    EXPECT_TRUE(CapturarWinchester("Loja1", inicio, fim, {"Movimento de Estoque"}));
    EXPECT_EQ(Todas("select numero,codigo,qtde from vendadet order by numero"), "1|P1|2|\n2|P2|3|\n");
    // Sale 2 had an item rewritten, but its own row did not change and keeps its key.
    EXPECT_EQ(Todas("select numero,recno from venda order by numero"), vendas);
    EXPECT_EQ(Valor("select recno from vendadet where numero='1'"), item1);
    // A new key shows that the row was replaced; the quantity alone could not tell that from an
    // update.
    EXPECT_NE(Valor("select recno from vendadet where numero='2'"), item2);
}

TEST_F(Intercambio, PanelAsksTheSettingsThenThePeriodThenTheTables) {
    TAntena antena;
    antena.Preparar("MATRIZ");  // the opener of the exchange panel
    Mostrar(&antena);
    EXPECT_EQ(antena.windowTitle(), "Capturar Dados FTP");
    EXPECT_FALSE(antena.PgAntena->isTabVisible(antena.PgAntena->indexOf(antena.PertinenteFilial)));
    SalvarTela(&antena, "TAntena");
    {
        // A right click on an exchange button opens the exchange's help page.
        QString pagina;
        int contexto = -1;
        // The accessor gives a reference, so the current function is copied here, replaced, and
        // put back after the click.
        auto mostrador = MostradorAjuda();
        MostradorAjuda() = [&](const QString &arquivo, int ctx) { pagina = arquivo, contexto = ctx; };
        ClicarEm(antena.BtMatrizReceberFilial, QPoint(2, 2), Qt::RightButton);
        MostradorAjuda() = mostrador;
        EXPECT_EQ(contexto, 162);
        // The right click must not leave the button looking pressed.
        EXPECT_FALSE(antena.BtMatrizReceberFilial->isDown());
    }

    EnderecoFTP.clear();
    Clicar(antena.BtMatrizEnviarFilial);
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("É necessário Configurar os Dados referentes a Conexão"));
    // With no server address the panel asks for the settings and does not enter a mode, so no
    // later step can run by accident.
    EXPECT_TRUE(antena.ModoAntena.isEmpty());

    // Enough for the settings check to pass. The address is never contacted, because the test
    // leaves the panel before a send starts.
    EnderecoFTP = "file:///nada";
    UsuarioFTP = "u";
    SenhaFTP = "s";
    FilialFTP = "Matriz";
    MatrizFTP = "Matriz";
    const QDate dataAntes = DataServidor;
    // A fixed server date makes the proposed dates predictable.
    DataServidor = QDate(2025, 3, 14);
    Clicar(antena.BtMatrizEnviarFilial);
    EXPECT_EQ(antena.ModoAntena, "MATRIZ-ENVIAR-FILIAL");
    EXPECT_EQ(antena.windowTitle(), "Defina o Período");
    // The exchange proposes the server's own day, while the local capture further down starts at
    // the first of that month.
    EXPECT_EQ(antena.Inicio->text(), "14/03/2025");
    Clicar(antena.SigaPeriodo);
    EXPECT_EQ(antena.windowTitle(), "Escolha os Arquivos");
    ASSERT_EQ(antena.BoxFilial->count(), 10);
    EXPECT_EQ(antena.Marcados(), QStringList{"Estoque"});
    Clicar(antena.SaidaPeriodo);
    EXPECT_EQ(antena.windowTitle(), "Capturar Dados FTP");

    // The local panel is opened with a company table in place, which the other tests of this
    // fixture do not create.
    Preparar("create table empresa (recno int auto_increment primary key, descricao varchar(40))");
    Preparar("insert into empresa (descricao) values ('Loja1')");
    TAntena local;
    local.Preparar("LOCAL");
    EXPECT_EQ(local.windowTitle(), "Capturar Dados");
    EXPECT_EQ(local.InicioWinchester->text(), "01/03/2025");
    EXPECT_EQ(local.CbCaptura->count(), 12);
    SalvarTela(&local, "TAntenaLocal");
    // Set by hand above, so they are emptied here for the tests that follow.
    EnderecoFTP.clear();
    UsuarioFTP.clear();
    SenhaFTP.clear();
    FilialFTP.clear();
    MatrizFTP.clear();
    DataServidor = dataAntes;
}

// A day its month does not have is refused as typed, never sent as the month's last day.
TEST_F(Intercambio, PeriodoComDiaQueOMesNaoTemERecusado) {
    AjustarResolucao(nullptr);  // the date fields' own refusal, there since the login
    TAntena antena;
    antena.Preparar("MATRIZ");
    Mostrar(&antena);
    EnderecoFTP = "file:///nada";
    UsuarioFTP = "u";
    SenhaFTP = "s";
    FilialFTP = "Matriz";
    MatrizFTP = "Matriz";
    Clicar(antena.BtMatrizEnviarFilial);
    ASSERT_EQ(antena.windowTitle(), "Defina o Período");
    // The end typed first: leaving a start of an impossible day for the end would have the field's
    // own refusal take the keys typed for the end.
    for (const char *dia : {"31/02/2026", "30/02/2026", "abc"}) {
        DigitarNoCampo(antena.Fim, QStringLiteral("31/03/2026"));
        DigitarNoCampo(antena.Inicio, QString::fromLatin1(dia));
        // The count is taken after the typing, so that messages raised by the fields themselves do
        // not pass for the panel's refusal.
        const qsizetype antes = roteiro.mostradas.size();
        Clicar(antena.SigaPeriodo);
        // More than before, not exactly one more, since a field may add a message of its own; the
        // last text must be the panel's.
        EXPECT_GT(roteiro.mostradas.size(), antes) << dia;
        EXPECT_EQ(roteiro.ultimoTexto(), "Período inválido, verifique as datas de Início e Fim.") << dia;
        // Still on the period step: the refusal does not move on to the choice of tables.
        EXPECT_EQ(antena.windowTitle(), "Defina o Período") << dia;
        DigitarNoCampo(antena.Inicio, QStringLiteral("01/03/2026"));  // corrected before the next case
    }
    EnderecoFTP.clear();
    UsuarioFTP.clear();
    SenhaFTP.clear();
    FilialFTP.clear();
    MatrizFTP.clear();
}

// The text NULL in a nullable column without a default is a value of its own, also when every
// row of the file holds it (a one-row file does): it arrives as the text, not as a null.
TEST_F(Intercambio, TheTextNullArrivesAsText) {
    // The photo is left as a real null, so one row holds both the text and the null that must not
    // be mixed up.
    Preparar("insert into cliente (empresa,fantasia,obs) values ('Loja1','NULL','NULL')");
    const QString arquivo = Zip("Loja1.zip");
    QString erro;
    ASSERT_TRUE(GravarArquivoTabelas(empresa, {"cliente"}, arquivo, erro)) << erro.toStdString();
    QStringList carregadas;
    ASSERT_TRUE(CarregarArquivoTabelas(arquivo, outro, empresa, QString(), carregadas, erro)) << erro.toStdString();
    // ifnull marks only real nulls: the two texts must come out as NULL and the photo as the mark.
    EXPECT_EQ(Todas("select ifnull(fantasia,'<null>'),ifnull(obs,'<null>'),ifnull(foto,'<null>') from " + outro +
                    ".cliente"),
              "NULL|NULL|<null>|\n");
}

// A branch's archive whose tables inflate to 300 MB each, under a code no key made, is refused
// before any table is written out: the temporary folder a table would go to is not even needed.
TEST_F(Intercambio, AnUnauthenticatedArchiveIsRefusedBeforeAnyTableIsExtracted) {
    QTemporaryDir fontes;
    ASSERT_TRUE(fontes.isValid());
    const QString arquivo = Zip("Loja1.zip");
    int e = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    // The list has the form of a real one, with its date and sequence, so the archive is not
    // refused merely for a malformed list.
    QByteArray lista = "# data 2025-03-31T10:00:00\n# sequencia 99\n";
    for (const char *nome : {"ftpvenda.tsv", "ftpcliente.tsv"}) {
        // Sparse: 300 MB of zeros that take no disk here.
        QFile f(fontes.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(300LL << 20));
        f.close();
        // libzip keeps the path and reads the file at zip_close, so the source folder has to last
        // until then; 0 and -1 mean the whole file.
        ASSERT_GE(zip_file_add(z, nome, zip_source_file(z, QFile::encodeName(f.fileName()).constData(), 0, -1), 0), 0);
        // Sums of the right length that fit no content: a check of the tables would fail too, but
        // with another message.
        lista += QByteArray(64, 'a') + "  " + nome + '\n';
    }
    // The last argument 0 leaves the memory with `lista`, which must neither change nor go away
    // before zip_close.
    zip_source_t *l = zip_source_buffer(z, lista.constData(), zip_uint64_t(lista.size()), 0);
    ASSERT_GE(zip_file_add(z, "conteudo.sha256", l, 0), 0);
    // The code has the right branch and the right length, so only its comparison with the key can
    // refuse it.
    const QByteArray codigo = "LOJA1 " + QByteArray(64, '0') + '\n';
    ASSERT_GE(zip_file_add(z, "conteudo.hmac", zip_source_buffer(z, codigo.constData(), zip_uint64_t(codigo.size()), 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    // The zeros compress from 600 MB to under 4 MB, so the small file shows nothing of what it
    // would unpack to.
    ASSERT_LT(QFileInfo(arquivo).size(), 4 << 20);

    // No temporary folder can be made: a table written out would fail on that first.
    const QByteArray antes = qgetenv("TMPDIR");
    // Names a regular file, inside which no folder can be created.
    qputenv("TMPDIR", QFile::encodeName(arquivo));
    QString erro;
    QElapsedTimer relogio;
    relogio.start();
    const bool aceito = IncorporarFilial(outro, "Loja1", inicio, fim, arquivo, erro);
    const qint64 decorrido = relogio.elapsed();
    // A variable that was unset gives a null array and is unset again; one set to empty is put
    // back as empty.
    if (antes.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", antes);
    EXPECT_FALSE(aceito);
    // This text, and not one about a temporary folder, shows that the key was checked first.
    EXPECT_TRUE(erro.contains("não autenticado pela chave da filial")) << erro.toStdString();
    // A second bound on the same rule: checking the code takes little time, while unpacking the
    // tables would add to it.
    EXPECT_LT(decorrido, 1000);
    EXPECT_EQ(Todas("select count(*) from " + outro + ".venda"), "0|\n");
}
