// The head office's merge of a branch's month: a branch archive of N receivables, N customers and
// N sales with two items each, written by the branch's own send, merged by the head office into
// its tables, and merged again after the branch sends the same period anew (every row already
// there). Against the floor: the same rows bulk-loaded into empty copies of the same tables
// (LOAD DATA of the archive's own files where the server may read them, and one INSERT ... SELECT
// per table from the loaded batch; the ratios are to the faster of the two). Prints per N the
// seconds of both merges, rows a second, both floors, the ratios and the peak memory of the merge. Runs against the throw-away server named by
// ZV_TEST_DB_* (tools/test-db start).
//
//   build/bench/bench_intercambio [N ...]        (default 10000 30000 100000)
//
// ZV_BENCH_INTERCAMBIO_ARQUIVO names a path to keep each first archive (path.<N>), made for the
// branch "Loja1" of March 2025 with the key of 32 'k' bytes: to merge it from the screen.
//
// The exit code is 1 when a merge failed or left other rows than the branch's.
#include "instalacao.h"
#include "medidas.h"

#include "app/InstalarPrograma.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/zip/compactacao.h"
#include "schema/genericodb.h"
#include "shell/intercambio.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace zv;

namespace {

const QString Filial = QStringLiteral("Loja1");
const QDate Inicio(2025, 3, 1), Fim(2025, 3, 31);
constexpr int Produtos = 50;
// The tables the merge fills, as the floor loads them.
const char *const Tabelas[] = {"recpag", "cliente", "venda", "vendadet"};

bool Preparar(const QString &sql) {
    if (ExecutaSql(sql, &ZvDb->Rede)) return true;
    std::fprintf(stderr, "bench_intercambio: %s\n  %s\n", qUtf8Printable(sql.left(300)),
                 qUtf8Printable(UltimoErroExecutaSql()));
    return false;
}

qint64 Contar(const QString &sql) { return RetornaValorSql(sql, &ZvDb->Rede).toLongLong(); }

bool CriarTabelas(const QString &matriz) {
    CriaTabelaLog();
    TGenericoDb catalogo;
    GenericoDb = &catalogo;
    for (auto cria : {&TGenericoDb::CriaRecPag, &TGenericoDb::CriaCliente, &TGenericoDb::CriaVenda,
                      &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaEstoque, &TGenericoDb::CriaDanfe,
                      &TGenericoDb::CriaUnidade})
        (catalogo.*cria)(nullptr);
    GenericoDb = nullptr;
    bool ok = Preparar("create database " + matriz + " character set latin1");
    const QString log = RetornaValorSql(
        "select table_name from information_schema.tables where table_schema=database() and table_name like 'lg%'",
        &ZvDb->Rede);
    for (const QString &t : QStringList{"recpag", "cliente", "venda", "vendadet", "estoque", "danfe", "unidade", log})
        ok = ok && (t.isEmpty() || Preparar("create table " + matriz + "." + t + " like " + t));
    return ok;
}

// The branch's month: receivables (half of them paid in it), customers, sales with two items of
// the shop's products, and the products at both ends.
bool EncherFilial(const QString &matriz, int n) {
    const QString f = ColocarAspas(Filial), quantos = QString::number(n);
    const QString dia = "date_add('2025-03-01',interval seq%31 day)";
    bool ok = Preparar("delete from recpag") && Preparar("delete from cliente") && Preparar("delete from venda") &&
              Preparar("delete from vendadet");
    ok = ok && Preparar("insert into recpag (empresa,documento,cliente,historico,datadocumento,datavencimento,"
                        "datapagamento,valorprevisto,valorreal,tipo,tipolancamento,formapagamento) select " + f +
                        ",concat('R-',seq),concat('CLIENTE ',seq%997),'VENDA A PRAZO'," + dia + ",date_add(" + dia +
                        ",interval 30 day),if(seq%2=0," + dia + ",null),10+seq%500,if(seq%2=0,10+seq%500,0),"
                        "if(seq%2=0,'4','2'),'NORMAL','DINHEIRO' from seq_1_to_" + quantos);
    ok = ok && Preparar("insert into cliente (empresa,fantasia,nome,codigo,ativo) select " + f +
                        ",concat('CLIENTE ',seq),concat('CLIENTE DA FILIAL ',seq),lpad(seq,10,'0'),'S' from seq_1_to_" +
                        quantos);
    ok = ok && Preparar("insert into venda (empresa,numero,data,cliente,tipo,observacao) select " + f +
                        ",concat('V',lpad(seq,8,'0'))," + dia + ",concat('CLIENTE ',seq%997),'1','' from seq_1_to_" +
                        quantos);
    ok = ok && Preparar("insert into vendadet (empresa,numero,codigo,qtde,tipo,data,unidade,descricao) select " + f +
                        ",concat('V',lpad(s.seq,8,'0')),concat('P',(s.seq*2+i.seq)%" + QString::number(Produtos) +
                        "),1+s.seq%5,'1',date_add('2025-03-01',interval s.seq%31 day),'UN','' from seq_1_to_" +
                        quantos + " s join seq_1_to_2 i");
    for (const QString &banco : {QString(), matriz + "."})
        ok = ok && Preparar("delete from " + banco + "estoque") &&
             Preparar("insert into " + banco + "estoque (codigo,empresa,descricao,unidade,tipoproduto,saldo) select "
                      "concat('P',seq)," + f + ",concat('PRODUTO ',seq),'UN','Produto',0 from seq_0_to_" +
                      QString::number(Produtos - 1));
    return ok;
}

bool EsvaziarMatriz(const QString &matriz) {
    bool ok = true;
    for (const char *t : Tabelas) ok = ok && Preparar("delete from " + matriz + "." + QLatin1String(t));
    return ok;
}

// The branch's send of the period: the archive.
bool Enviar(const QString &arquivo) {
    QString erro;
    if (MontarEnvioFilial(NomeBancoEmpresa(), Filial, Inicio, Fim, arquivo, erro) == ResultadoIntercambio::Feito)
        return true;
    std::fprintf(stderr, "bench_intercambio: send failed: %s\n", qUtf8Printable(erro));
    return false;
}

struct Medida {
    double segundos = 0;
    long picoKb = 0;
    bool ok = false;
};

Medida Incorporar(const QString &matriz, const QString &arquivo) {
    Medida m;
    QString erro;
    bench::ZerarPico();
    QElapsedTimer t;
    t.start();
    m.ok = IncorporarFilial(matriz, Filial, Inicio, Fim, arquivo, erro);
    m.segundos = t.nsecsElapsed() / 1e9;
    m.picoKb = bench::PicoDesdeZeroKb();
    if (!m.ok) std::fprintf(stderr, "bench_intercambio: merge failed: %s\n", qUtf8Printable(erro));
    return m;
}

// The branch's rows must be at the head office once each: a second merge doubles nothing.
bool Conferir(const QString &matriz, int n) {
    bool ok = true;
    for (const char *t : Tabelas) {
        const qint64 esperado = QLatin1String(t) == QLatin1String("vendadet") ? 2 * n : n;
        const qint64 ha = Contar("select count(*) from " + matriz + "." + QLatin1String(t));
        if (ha != esperado) {
            std::fprintf(stderr, "bench_intercambio: %s has %lld rows, %lld expected\n", t, ha, esperado);
            ok = false;
        }
    }
    return ok;
}

// The columns of the table the floor loads: its own but the key.
QStringList Colunas(const QString &banco, const QString &tabela) {
    QStringList r;
    QSqlQuery q;
    if (AbreSql(q, &ZvDb->Rede, "select lower(column_name) from information_schema.columns where table_schema=" +
                                    ColocarAspas(banco) + " and table_name=" + ColocarAspas(tabela) +
                                    " and column_name<>'recno' order by ordinal_position"))
        while (q.next()) r << q.value(0).toString();
    return r;
}

// LOAD DATA of the archive's files into empty copies: the seconds, or a negative number when
// the server may not read them.
double PisoLoadData(const QString &piso, const QString &arquivo, const QString &pasta) {
    QString erro;
    if (!zip::ExtrairPlano(arquivo, pasta, erro)) return -1;
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                     QFile::ExeOther);
    QElapsedTimer t;
    t.start();
    for (const char *tabela : Tabelas) {
        const QString tsv = pasta + "/ftp" + QLatin1String(tabela) + ".tsv";
        QFile f(tsv);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        // The file's columns in its order; the key goes to a variable, the rows take new ones.
        QStringList colunas;
        for (const QByteArray &c : f.readLine().trimmed().split('\t'))
            colunas << (c == "recno" ? QStringLiteral("@recno") : QString::fromLatin1(c));
        f.close();
        if (!ExecutaSql("load data infile " + ColocarAspas(tsv) + " into table " + piso + "." + QLatin1String(tabela) +
                            " character set utf8mb4 fields terminated by '\\t' escaped by '\\\\' lines terminated by "
                            "'\\n' ignore 1 lines (" + colunas.join(',') + ")",
                        &ZvDb->Rede, false))
            return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

// One INSERT ... SELECT per table from the batch loaded as the merge loads it.
double PisoInsertSelect(const QString &piso, const QString &lote, const QString &arquivo) {
    QStringList carregadas;
    QString erro;
    if (!CarregarArquivoTabelas(arquivo, lote, piso, QStringLiteral("ftp"), carregadas, erro)) {
        std::fprintf(stderr, "bench_intercambio: batch not loaded: %s\n", qUtf8Printable(erro));
        return -1;
    }
    QElapsedTimer t;
    t.start();
    for (const char *tabela : Tabelas) {
        const QString c = Colunas(piso, QLatin1String(tabela)).join(',');
        if (!Preparar("insert into " + piso + "." + QLatin1String(tabela) + " (" + c + ") select " + c + " from " + lote +
                      ".ftp" + QLatin1String(tabela)))
            return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

bool NovoPiso(const QString &piso, const QString &matriz) {
    bool ok = Preparar("drop database if exists " + piso) && Preparar("create database " + piso + " character set latin1");
    for (const char *t : Tabelas)
        ok = ok && Preparar("create table " + piso + "." + QLatin1String(t) + " like " + matriz + "." + QLatin1String(t));
    return ok;
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> tamanhos;
    for (const QString &a : app.arguments().mid(1))
        if (a.toInt() > 0) tamanhos << a.toInt();
    if (tamanhos.isEmpty()) tamanhos = {10000, 30000, 100000};
    QSqlDatabase adm;
    QString banco;
    if (int codigo = 0; !bench::ConectarServidorBench("bench_intercambio", adm, banco, codigo))
        return codigo == 0 && qEnvironmentVariable("CI") == QLatin1String("true") ? 1 : codigo;
    QTemporaryDir raiz;
    const QString pasta = bench::InstalarNoBanco(adm, banco, raiz.path());
    InstalarPrograma();
    DefinirApresentadorMensagem([](const PedidoMensagem &) { return QStringLiteral("SIM"); });
    bench::DefinirEstacao(Filial);
    const QString matriz = banco + "hq", piso = banco + "piso", lote = banco + "lote";
    int codigo = 0;
    {
        TZvDb db;
        ZvDb = &db;
        bench::ApontarServidor(db);
        LeDataServidor(&db.Rede);
        if (!CriarTabelas(matriz) || !GravarChaveIntercambio(Filial, QByteArray(32, 'k'))) {
            std::fprintf(stderr, "bench_intercambio: tables not made\n");
            codigo = 1;
        }
        if (codigo == 0) {
            std::printf("bench_intercambio: %s linhas = N receber + N clientes + N vendas + 2N itens\n",
                        "head office merge of a branch's month;");
            std::printf("%8s %9s %9s %9s %10s %9s %9s %7s %7s %9s\n", "N", "linhas", "1ª s", "2ª s", "linhas/s",
                        "load s", "ins-sel s", "razão1", "razão2", "pico kB");
        }
        for (const int n : tamanhos) {
            if (codigo != 0) break;
            const QString arquivo = pasta + "/Loja1.zip";
            // The server reads files only from its own folder (tools/test-db).
            QTemporaryDir arquivos(qEnvironmentVariable("ZV_TEST_DB_ARQUIVOS", QDir::tempPath()) + "/lote-XXXXXX");
            if (!EncherFilial(matriz, n) || !EsvaziarMatriz(matriz) || !Enviar(arquivo)) {
                codigo = 1;
                break;
            }
            if (const QString copia = qEnvironmentVariable("ZV_BENCH_INTERCAMBIO_ARQUIVO"); !copia.isEmpty()) {
                QFile::remove(copia + "." + QString::number(n));
                QFile::copy(arquivo, copia + "." + QString::number(n));
            }
            const Medida primeira = Incorporar(matriz, arquivo);
            // The floors, from the first archive's rows.
            double loadData = -1, insertSelect = -1;
            if (NovoPiso(piso, matriz)) loadData = PisoLoadData(piso, arquivo, arquivos.path());
            if (NovoPiso(piso, matriz) && Preparar("drop database if exists " + lote) &&
                Preparar("create database " + lote + " character set latin1"))
                insertSelect = PisoInsertSelect(piso, lote, arquivo);
            Preparar("drop database if exists " + piso);
            Preparar("drop database if exists " + lote);
            // The same period sent again: every row is there already.
            const bool enviou = Enviar(arquivo);
            const Medida segunda = enviou ? Incorporar(matriz, arquivo) : Medida{};
            const bool certo = primeira.ok && segunda.ok && Conferir(matriz, n);
            // The stricter floor of the two measured (one alone when the other could not run).
            const double pisoS = loadData > 0 && (insertSelect <= 0 || loadData < insertSelect) ? loadData : insertSelect;
            const qint64 linhas = 5LL * n;
            if (!certo || pisoS <= 0) {
                std::printf("%8d %9lld %9s\n", n, linhas, "falhou");
                codigo = 1;
                continue;
            }
            std::printf("%8d %9lld %9.2f %9.2f %10.0f %9.2f %9.2f %7.2f %7.2f %9ld\n", n, linhas, primeira.segundos,
                        segunda.segundos, linhas / primeira.segundos, loadData, insertSelect, primeira.segundos / pisoS,
                        segunda.segundos / pisoS,
                        std::max(primeira.picoKb, segunda.picoKb));
            std::fflush(stdout);
        }
        ZvDb = nullptr;
    }
    QSqlQuery(adm).exec("drop database if exists `" + banco + "`");
    QSqlQuery(adm).exec("drop database if exists `" + banco + "tmp`");
    QSqlQuery(adm).exec("drop database if exists `" + matriz + "`");
    QSqlQuery(adm).exec("drop database if exists `" + matriz + "_captura`");
    return codigo;
}
