// The day's operations in a company's fifth year: each runs through the program's own routines
// on two databases of one company side by side, one without history and one with five years of
// it (500,000 receivables, 500,000 cash entries, 300,000 sales with their items, 100,000
// activities with their progress rows), Rodadas times on each; the table gives the medians, the
// median ratio of the runs paired, and the peak memory. Each run on one database has a run on
// the other right beside it, so the machine's pace, which changes from second to second on a
// shared host, weighs on both alike. Runs against the throw-away server named by ZV_TEST_DB_* (tools/test-db start).
//
//   build/bench/bench_historico [--manter] [--explicar] [--sem-indices]
//
// --sem-indices drops the indexes the day's lookups were given, to time the tables as they were.
// --explicar prints every statement the operations ran on the filled database
// that read a growing table without an index. The exit code is 1 when an operation failed.
#include "instalacao.h"
#include "loja.h"
#include "medidas.h"

#include "app/InstalarPrograma.h"
#include "core/estoque.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/numeracao.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "crm/GravacaoAtividade.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/gravacaoconjunta.h"
#include "core/tabelasmaquina.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "finance/BaixaReceber.h"
#include "finance/Boleto.h"
#include "finance/CprBoleto.h"
#include "finance/VidaCliente.h"
#include "output/rotinasimpressao.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "schema/genericodb.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace zv;

namespace {

const QString Empresa = QStringLiteral("LOJA");
const QString ContaBoleto = QStringLiteral("BRAD-1");
const QString Freguesa = QStringLiteral("MARIA");
const QString Pagador = QStringLiteral("JOAO");  // the boletos of the returns
const QString Produto = QStringLiteral("P1");
constexpr int Rodadas = 15;
constexpr int TitulosRetorno = 200;
// Open titles the operations use up in each database: its rounds and the --explicar pass.
constexpr int TitulosBaixa = Rodadas + 1;
constexpr int TitulosNumerar = Rodadas + 1;
constexpr int TitulosComNumero = (Rodadas + 1) * TitulosRetorno;
constexpr qint64 PrimeiroNossoNumero = 1000000;

// The history: a company's five years.
constexpr int HistoricoReceber = 500000, HistoricoCaixa = 500000, HistoricoVendas = 300000,
              HistoricoAtividades = 100000, ProdutosHistorico = 500;
// Customers of the history: a number prime to the twenty of the open ones, so each customer
// has some of her titles open and most settled.
constexpr int Clientes = 1999;

// The indexes the day's lookups were given.
const std::pair<const char *, const char *> IndicesDoDia[] = {{"recpag", "NumeroDocumento"}, {"recpag", "ClienteTipo"},
                                                              {"vendadet", "codigoemp"},     {"produtos", "codigoemp"},
                                                              {"matprima", "codigoemp"},     {"vendadet", "tiporeserva"},
                                                              {"vendadet", "codigogrupo"}};

QString Q(const QString &t) { return ColocarAspas(t); }
QString Hoje() { return FormatarDataSql(DataServidorTexto); }

QStringList Mensagens;

bool Preparar(const QString &sql) {
    if (ExecutaSql(sql, &ZvDb->Rede)) return true;
    std::fprintf(stderr, "bench_historico: %s\n  %s\n", qUtf8Printable(sql.left(300)), qUtf8Printable(UltimoErroExecutaSql()));
    return false;
}

bool CriarTabelas() {
    CriaTabelaLog();
    TGenericoDb catalogo;
    GenericoDb = &catalogo;
    for (auto cria : {&TGenericoDb::CriaContador, &TGenericoDb::CriaEmpresa, &TGenericoDb::CriaEstoque,
                      &TGenericoDb::CriaVenda, &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaProducao,
                      &TGenericoDb::CriaProdutos, &TGenericoDb::CriaMatPrima, &TGenericoDb::CriaProcesso,
                      &TGenericoDb::CriaProdHst, &TGenericoDb::CriaGradeMovimento, &TGenericoDb::CriaRecPag,
                      &TGenericoDb::CriaHstConta, &TGenericoDb::CriaCaixa, &TGenericoDb::CriaCliente,
                      &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaConta, &TGenericoDb::CriaBanco,
                      &TGenericoDb::CriaConcluid, &TGenericoDb::CriaAtendCli, &TGenericoDb::CriaAndamAT,
                      &TGenericoDb::CriaAndamHS, &TGenericoDb::CriaVendedor, &TGenericoDb::CriaSetor,
                      &TGenericoDb::CriaContat, &TGenericoDb::CriaClienteFidelidade, &TGenericoDb::CriaCfBlob,
                      &TGenericoDb::CriaUnidade, &TGenericoDb::CriaProdtHst, &TGenericoDb::CriaMatPHst,
                      &TGenericoDb::CriaProcHst, &TGenericoDb::CriaKitPrima, &TGenericoDb::CriaVenSenBlob,
                      &TGenericoDb::CriaConfigTablet})
        (catalogo.*cria)(nullptr);
    catalogo.CriaTmpMarca();
    catalogo.CriaTmpBoleto();
    GenericoDb = nullptr;
    return true;
}

// What every phase starts from: the company, the account, the customer, the products, and the
// open titles the operations use up.
bool Semear() {
    bool ok = true;
    for (const QString &sql : bench::SementesLoja(Empresa, ContaBoleto, QString::number(PrimeiroNossoNumero + TitulosComNumero)))
        ok = ok && Preparar(sql);
    ok = ok && Preparar("insert into estoque (codigo,empresa,descricao,unidade,tipoproduto,saldo) values (" + Q(Produto) +
                        "," + Q(Empresa) + ",'PRODUTO P1','UN','Produto',0)");
    // Open titles: the customer's to settle by hand and to number, another's with a nosso número for the returns.
    const auto titulos = [](const QString &cliente, const QString &prefixo, int quantidade, const QString &numero) {
        return Preparar("insert into recpag (empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,tipo,"
                        "clienteconta,numerodocumento,tipolancamento,custoprincipal,custosecundario,formapagamento) "
                        "select " + Q(Empresa) + "," + Q(cliente) + ",concat(" + Q(prefixo) + ",seq)," + Hoje() + "," +
                        Hoje() + ",100+seq%50,'2'," + Q(ContaBoleto) + "," + numero +
                        ",'NORMAL','RECEITAS','VENDAS','DINHEIRO' from seq_1_to_" + QString::number(quantidade));
    };
    ok = ok && titulos(Freguesa, QStringLiteral("RB-"), TitulosBaixa, QStringLiteral("''")) &&
         titulos(Freguesa, QStringLiteral("RN-"), TitulosNumerar, QStringLiteral("''")) &&
         titulos(Pagador, QStringLiteral("RC-"), TitulosComNumero, "seq+" + QString::number(PrimeiroNossoNumero));
    return ok;
}

// Five years behind today, spread evenly: the i-th of n rows.
QString DataHistorica(const QString &i, int n) {
    return "date_sub(" + Hoje() + ", interval 1825-(" + i + ")*1825 div " + QString::number(n) + " day)";
}

bool EncherHistorico() {
    const QString n = QString::number(HistoricoReceber), clientes = QString::number(Clientes);
    const QString cliente = "if(seq%" + clientes + "=0," + Q(Freguesa) + ",concat('CLI',seq%" + clientes + "))";
    const QString d = DataHistorica(QStringLiteral("seq"), HistoricoReceber);
    // Receivables: nearly all settled, a third of them boletos of the account with their nosso
    // número under the counter, a twentieth still open.
    bool ok = Preparar("insert into recpag (empresa,cliente,documento,datadocumento,datavencimento,datapagamento,"
                       "valorprevisto,valorreal,tipo,clienteconta,numerodocumento,tipolancamento,custoprincipal,"
                       "custosecundario,formapagamento) select " + Q(Empresa) + "," + cliente + ",concat('H-',seq)," + d +
                       ",date_add(" + d + ",interval 30 day),if(seq%20=0,null,date_add(" + d + ",interval 30 day)),"
                       "50+seq%500,if(seq%20=0,0,50+seq%500),if(seq%20=0,'2','4'),if(seq%3=0," + Q(ContaBoleto) +
                       ",''),if(seq%3=0,seq div 3,''),'NORMAL','RECEITAS','VENDAS','DINHEIRO' from seq_1_to_" + n);
    ok = ok && Preparar("insert into caixa (empresa,dataemissao,datahoraemissao,cliente,formapagamento,documento,"
                        "numerodocumento,valor,operador,numerocaixa) select " + Q(Empresa) + "," +
                        DataHistorica(QStringLiteral("seq"), HistoricoCaixa) + "," +
                        DataHistorica(QStringLiteral("seq"), HistoricoCaixa) + ",'Sumavia','DINHEIRO',concat('CX',seq),"
                        "concat('H-',seq),50+seq%500,'BENCH','z0' from seq_1_to_" + QString::number(HistoricoCaixa));
    // Sales with two items each; one item in fifty is the product recounted.
    const QString dv = DataHistorica(QStringLiteral("seq"), HistoricoVendas);
    ok = ok && Preparar("insert into venda (empresa,numero,data,cliente,observacao) select " + Q(Empresa) +
                        ",concat('VH-',lpad(seq,8,'0'))," + dv + ",concat('CLI',seq%" + clientes + "),'' from seq_1_to_" +
                        QString::number(HistoricoVendas));
    ok = ok && Preparar("insert into vendadet (empresa,numero,codigo,qtde,tipo,data,unidade,descricao) select " +
                        Q(Empresa) + ",concat('VH-',lpad(s.seq,8,'0')),if((s.seq+i.seq)%50=0," + Q(Produto) +
                        ",concat('Q',(s.seq*2+i.seq)%" + QString::number(ProdutosHistorico) + ")),1+s.seq%5,'1'," +
                        DataHistorica(QStringLiteral("s.seq"), HistoricoVendas) + ",'UN','' from seq_1_to_" +
                        QString::number(HistoricoVendas) + " s join seq_1_to_2 i");
    ok = ok && Preparar("insert into estoque (codigo,empresa,descricao,unidade,tipoproduto,saldo) select concat('Q',seq)," +
                        Q(Empresa) + ",concat('PRODUTO Q',seq),'UN','Produto',0 from seq_0_to_" +
                        QString::number(ProdutosHistorico - 1));
    // Activities: a fifth still open, the rest archived, three progress rows each.
    const int abertas = HistoricoAtividades / 5;
    const QString da = DataHistorica(QStringLiteral("seq"), HistoricoAtividades);
    for (const auto &[tabela, andamento, de, ate] :
         {std::tuple{"atendcli", "andamat", 1, abertas}, std::tuple{"concluid", "andamhs", abertas + 1, HistoricoAtividades}}) {
        const QString faixa = "seq_" + QString::number(de) + "_to_" + QString::number(ate);
        ok = ok && Preparar(QStringLiteral("insert into ") + tabela +
                            " (numero,empresa,atendente,cliente,responsavel,inicio,fim,resumoproblema,problema,privado) "
                            "select concat('AH-',lpad(seq,8,'0')),'LOJA','BENCH',concat('CLI',seq%" + clientes +
                            "),'BENCH'," + da + "," + da + ",'ATIVIDADE','DESCRICAO','F' from " + faixa);
        ok = ok && Preparar(QStringLiteral("insert into ") + andamento +
                            " (numero,atendente,inicio,lido,ciente,fim,andamento) select concat('AH-',lpad(s.seq,8,'0')),"
                            "concat('USU',i.seq)," + DataHistorica(QStringLiteral("s.seq"), HistoricoAtividades) + "," +
                            DataHistorica(QStringLiteral("s.seq"), HistoricoAtividades) + "," +
                            DataHistorica(QStringLiteral("s.seq"), HistoricoAtividades) + "," +
                            DataHistorica(QStringLiteral("s.seq"), HistoricoAtividades) + ",'ANDAMENTO' from " + faixa +
                            " s join seq_1_to_3 i");
    }
    for (const char *t : {"recpag", "caixa", "venda", "vendadet", "estoque", "atendcli", "concluid", "andamat", "andamhs"})
        ok = ok && Preparar(QStringLiteral("analyze table ") + QLatin1String(t));
    return ok;
}

// ---- The operations ----

struct Operacao {
    const char *nome;
    std::function<bool()> fazer;
};

class Operacoes {
public:
    explicit Operacoes(const QString &pasta) : m_pasta(pasta) { QDir().mkpath(pasta + "/ret"); }

    // A title settled by hand, as the customer's account settles one in full.
    bool Baixa() {
        QSqlQuery q;
        if (!AbreSql(q, &ZvDb->Rede,
                     "select recno,documento,valorprevisto from recpag where cliente=" + Q(Freguesa) +
                         " and documento like 'RB-%' and tipo='2' order by recno limit 1") ||
            !q.next())
            return false;
        GravacaoConjunta g;
        return bench::BaixarTitulo(g, q.value(0).toString(), q.value(1).toString(), TextoValorSql(q.value(2)), Freguesa);
    }

    bool NossoNumero() {
        const QString recno = RetornaValorSql("select recno from recpag where documento like 'RN-%' and tipo='2' and "
                                              "numerodocumento='' order by recno limit 1",
                                              &ZvDb->Rede);
        return !recno.isEmpty() && !AlocarNossoNumero(ContaBoleto, recno).isEmpty();
    }

    // A return file of the bank settling the next titles with a nosso número.
    bool Retorno() {
        const QString data = QDate::currentDate().toString(QStringLiteral("ddMMyy"));
        QStringList linhas{bench::LinhaCnab400({{1, "02RETORNO"}, {77, "237BRADESCO"}})};
        for (int i = 0; i < TitulosRetorno; ++i)
            linhas << bench::LinhaLiquidacao(QString::number(PrimeiroNossoNumero + 1 + m_retornados++), 10000, data);
        linhas << bench::LinhaCnab400({{1, "9"}});
        const QString nome = QStringLiteral("CB%1.RET").arg(m_retornados);
        QFile f(m_pasta + "/ret/" + nome);
        if (!f.open(QIODevice::WriteOnly) || f.write((linhas.join("\r\n") + "\r\n").toLatin1()) < 0) return false;
        f.close();
        TBoletoBancario tela;
        QPlainTextEdit memo;
        tela.LerRetornoBaixa(nome, m_pasta + "/ret", ContaBoleto, QString(), QString(), QString(), QString(), &memo, false,
                             false);
        return memo.toPlainText().count(QStringLiteral("Localizado Boleto número:")) == TitulosRetorno;
    }

    // The customer's account opened on her name: her open titles and balances.
    bool Conta() {
        TVidaCliente tela;
        tela.PrepararVida(Freguesa, Empresa, QString(), QString(), QString());
        return tela.ContaAberta() && tela.RecPag->Active() && !tela.RecPag->IsEmpty();
    }

    // Her statement, as the account prints it (the viewer is replaced by a count of its lines).
    bool Extrato() {
        TVidaCliente tela;
        tela.PrepararVida(Freguesa, Empresa, QString(), QString(), QString());
        m_linhasExtrato = 0;
        try {
            tela.BtExtratoClick();
        } catch (const EAbort &) {
            return false;
        }
        return m_linhasExtrato > 0;
    }

    // A sale: its number, head and items, each item's stock, as one unit.
    bool Venda() {
        return ExecutaTransacao(&ZvDb->Rede, [&] {
            const QString numero = GerarNumeroDocumento(QString(), QStringLiteral("VN"), QStringLiteral("venda"), QString());
            if (numero.isEmpty() ||
                !ExecutaSql("insert into venda (Empresa,Numero,Data,Cliente) values (" + Q(Empresa) + "," + Q(numero) + "," +
                                Hoje() + "," + Q(Freguesa) + ")",
                            &ZvDb->Rede))
                return false;
            for (int i = 0; i < 3; ++i) {
                if (!ExecutaSql("insert into vendadet (Empresa,Numero,Codigo,Qtde,Tipo,Data,Unidade) values (" + Q(Empresa) +
                                    "," + Q(numero) + "," + Q(Produto) + ",1,'1'," + Hoje() + ",'UN')",
                                &ZvDb->Rede))
                    return false;
                AtualizarSaldoEstoque(QString(), Empresa, QStringLiteral("Codigo"), Produto, QStringLiteral("1"),
                                      QStringLiteral("1"), QString());
            }
            return true;
        });
    }

    // A new activity with its responsible's and a follower's progress rows, as the organizer saves it.
    bool Atividade() {
        const QString numero = GerarNumeroDocumento(EmpresaAtual, QStringLiteral("AT"), QStringLiteral("concluid"), QString());
        NovaAtividade d;
        d.cliente = Freguesa;
        d.assunto = QStringLiteral("VISITA");
        d.prioridade = QStringLiteral("NORMAL");
        d.responsavel = QStringLiteral("USU1");
        d.atividade = QStringLiteral("VISITAR A CLIENTE");
        d.descricao = QStringLiteral("Levar o catálogo novo.");
        d.prazo = DataServidor.addDays(3).toString(QStringLiteral("dd/MM/yyyy")) + " 10:00";
        d.valor = QStringLiteral("0,00");
        d.seguidores = {QStringLiteral("USU2")};
        return !numero.isEmpty() && CriarAtividade(d, numero);
    }

    bool Recontagem() {
        RecontarProduto(Produto, Empresa, false, false);
        return Mensagens.isEmpty();
    }

    int m_linhasExtrato = 0;

private:
    QString m_pasta;
    int m_retornados = 0;
};

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One of the two databases: its installation folder names it to the program.
struct Base {
    Base(const QString &banco, const QString &instalacao) : nome(banco), pasta(instalacao) {}
    QString nome, pasta;
    std::unique_ptr<Operacoes> operacoes;
    std::vector<std::vector<double>> tempos;  // per operation, in ms
    std::vector<bool> falhou;
};

Operacoes *Atual = nullptr;

// Points the program at one database: every connection is made again, on that one.
bool Usar(TZvDb &db, Base &b) {
    qputenv("ZELVAR_HOME", QFile::encodeName(b.pasta));
    db.DataModuleDestroy();
    db.CarregaSenha();
    LeDataServidor(&db.Rede);
    Atual = b.operacoes.get();
    if (RetornaValorSql(QStringLiteral("select database()"), &db.Rede) == b.nome) return true;
    std::fprintf(stderr, "bench_historico: the program did not reach %s\n", qUtf8Printable(b.nome));
    return false;
}

// One run of an operation on the database in use, timed; one that failed is not run again.
void MedirUma(const Operacao &op, size_t i, Base &b) {
    if (b.falhou[i]) return;
    Mensagens.clear();
    LeDataServidor(&ZvDb->Rede);
    QElapsedTimer t;
    t.start();
    bool ok = false;
    try {
        ok = op.fazer();
    } catch (const EAbort &) {
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ok || !Mensagens.isEmpty()) {
        std::fprintf(stderr, "bench_historico: %s failed on %s%s\n", op.nome, qUtf8Printable(b.nome),
                     Mensagens.isEmpty() ? "" : qUtf8Printable(": " + Mensagens.join(" | ")));
        b.falhou[i] = true;
        return;
    }
    b.tempos[i].push_back(ms);
}

// Rodadas runs of every operation on each database, a run on one right beside a run on the
// other, and which goes first alternating: both see the machine at the same pace.
void Medir(TZvDb &db, const std::vector<Operacao> &ops, Base &vazia, Base &cheia) {
    for (Base *b : {&vazia, &cheia}) {
        b->tempos.assign(ops.size(), {});
        b->falhou.assign(ops.size(), false);
    }
    for (int r = 0; r < Rodadas; ++r)
        for (size_t i = 0; i < ops.size(); ++i)
            for (Base *b : (r + i) % 2 == 0 ? std::array<Base *, 2>{&vazia, &cheia} : std::array<Base *, 2>{&cheia, &vazia}) {
                if (Usar(db, *b)) MedirUma(ops[i], i, *b);
                else b->falhou[i] = true;
            }
}

// The statements run on the filled database that read a growing table whole: the slow log of
// the server keeps those that used no index.
// The fill leaves the server writing it out (dirty pages, the purge of old row versions) for a
// while: the filled company is measured once that is done, as a fifth year is lived in, not
// while its rows are still being flushed.
void Assentar(QSqlDatabase &adm) {
    QSqlQuery q(adm);
    const auto numero = [&q](const char *sql) { return q.exec(sql) && q.next() ? q.value(1).toLongLong() : -1; };
    const qint64 antes = numero("show global variables like 'innodb_max_dirty_pages_pct'");
    q.exec("set global innodb_max_dirty_pages_pct=0");
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        const qint64 sujas = numero("show global status like 'Innodb_buffer_pool_pages_dirty'");
        const qint64 historia = q.exec("select count from information_schema.innodb_metrics where name='trx_rseg_history_len'") &&
                                        q.next()
                                    ? q.value(0).toLongLong()
                                    : 0;
        if (sujas >= 0 && sujas < 50 && historia < 1000) break;
        QThread::msleep(200);
    }
    if (antes >= 0) q.exec(QStringLiteral("set global innodb_max_dirty_pages_pct=%1").arg(antes));
    std::printf("bench_historico: server settled in %.1f s\n", t.elapsed() / 1000.0);
}

void Explicar(QSqlDatabase &adm, const QString &banco, const std::vector<Operacao> &ops) {
    QSqlQuery q(adm);
    q.exec("set global log_output='TABLE'");
    q.exec("set global long_query_time=1000");
    q.exec("set global log_queries_not_using_indexes=ON");
    q.exec("truncate table mysql.slow_log");
    q.exec("set global slow_query_log=ON");
    for (const Operacao &o : ops) {
        try {
            o.fazer();
        } catch (const EAbort &) {
        }
    }
    q.exec("set global slow_query_log=OFF");
    std::printf("\nbench_historico: statements that used no index on the filled database\n");
    if (q.exec("select rows_examined,convert(sql_text using utf8) from mysql.slow_log where db=" + ColocarAspas(banco) +
               " and rows_examined>1000 order by rows_examined desc"))
        while (q.next())
            std::printf("  %9lld rows: %s\n", q.value(0).toLongLong(), qUtf8Printable(q.value(1).toString().left(400)));
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"manter", "keep the databases"},
                  {"explicar", "list the statements that used no index"},
                  {"sem-indices", "without the indexes of the day's lookups"}});
    p.process(app);
    QSqlDatabase adm;
    QString banco;
    if (int codigo = 0; !bench::ConectarServidorBench("bench_historico", adm, banco, codigo))
        return codigo == 0 && qEnvironmentVariable("CI") == QLatin1String("true") ? 1 : codigo;
    QTemporaryDir raiz;
    Base vazia(banco, bench::InstalarNoBanco(adm, banco, raiz.path()));
    Base cheia(banco + "h", bench::InstalarNoBanco(adm, banco + "h", raiz.path()));
    InstalarPrograma();
    DefinirApresentadorMensagem([](const PedidoMensagem &m) {
        Mensagens << "[" + m.tipo + "] " + m.texto;
        // A fatal notice ends the program right after; say why first.
        if (m.tipo == QLatin1String("ERRO")) std::fprintf(stderr, "bench_historico: %s\n", qUtf8Printable(m.texto));
        return QStringLiteral("SIM");
    });
    bench::DefinirEstacao(Empresa);
    int codigo = 0;
    {
        TZvDb db;
        ZvDb = &db;
        bench::ApontarServidor(db);
        for (Base *b : {&vazia, &cheia}) b->operacoes = std::make_unique<Operacoes>(b->pasta);
        ServicosDeSaida().mostrarMemo = [](const QStringList *memo, const QString &, const QString &, const QString &,
                                           const QString &, const QString &, const QString &, const QString &) {
            Atual->m_linhasExtrato = memo ? int(memo->size()) : 0;
        };
        const std::vector<Operacao> ops = {
            {"baixa de um título", [] { return Atual->Baixa(); }},
            {"nosso número", [] { return Atual->NossoNumero(); }},
            {"retorno de 200 títulos", [] { return Atual->Retorno(); }},
            {"conta da cliente", [] { return Atual->Conta(); }},
            {"extrato da cliente", [] { return Atual->Extrato(); }},
            {"venda", [] { return Atual->Venda(); }},
            {"atividade", [] { return Atual->Atividade(); }},
            {"recontagem de um produto", [] { return Atual->Recontagem(); }},
        };
        bench::ZerarPico();
        bool criou = true;
        for (Base *b : {&vazia, &cheia}) {
            criou = criou && Usar(db, *b) && CriarTabelas();
            // The machine's own copies are made from the shared tables, so only once these exist.
            DefinirTabelasMaquina();
            if (criou && p.isSet("sem-indices"))
                for (const auto &[tabela, indice] : IndicesDoDia)
                    criou = Preparar(QStringLiteral("alter table %1 drop index %2").arg(QLatin1String(tabela), QLatin1String(indice))) && criou;
            criou = criou && Semear();
        }
        if (!criou) {
            std::fprintf(stderr, "bench_historico: tables not made\n");
            codigo = 1;
        } else {
            std::printf("bench_historico: filling five years...\n");
            std::fflush(stdout);
            QElapsedTimer enchendo;
            enchendo.start();
            if (!Usar(db, cheia) || !EncherHistorico()) {
                std::fprintf(stderr, "bench_historico: history not written\n");
                codigo = 1;
            } else {
                std::printf("bench_historico: filled in %.1f s\n", enchendo.elapsed() / 1000.0);
                Assentar(adm);
                Medir(db, ops, vazia, cheia);
                std::printf("\nbench_historico: median of %d runs (ms), the two databases side by side\n", Rodadas);
                std::printf("%-28s %12s %12s %8s\n", "operação", "vazio ms", "cheio ms", "razão");
                for (size_t i = 0; i < ops.size(); ++i) {
                    if (vazia.falhou[i] || cheia.falhou[i]) {
                        std::printf("%-28s %12s\n", ops[i].nome, "falhou");
                        codigo = 1;
                        continue;
                    }
                    // The ratio of each run to the one beside it, then their median: a change of pace
                    // between two runs of a pair is rarer than one between runs far apart.
                    std::vector<double> razoes;
                    for (size_t k = 0; k < vazia.tempos[i].size() && k < cheia.tempos[i].size(); ++k)
                        if (vazia.tempos[i][k] > 0) razoes.push_back(cheia.tempos[i][k] / vazia.tempos[i][k]);
                    std::printf("%-28s %12.1f %12.1f %8.2f\n", ops[i].nome, Mediana(vazia.tempos[i]),
                                Mediana(cheia.tempos[i]), Mediana(razoes));
                }
                std::printf("pico de memória: %ld kB\n", bench::PicoDesdeZeroKb());
                if (p.isSet("explicar")) {
                    if (Usar(db, cheia)) Explicar(adm, cheia.nome, ops);
                }
            }
        }
        std::fflush(stdout);
        ServicosDeSaida().mostrarMemo = nullptr;
        Atual = nullptr;
        ZvDb = nullptr;
    }
    if (!p.isSet("manter"))
        for (const QString &b : {vazia.nome, cheia.nome})
            for (const QString &nome : {b, b + "tmp"}) QSqlQuery(adm).exec("drop database if exists `" + nome + "`");
    return codigo;
}
