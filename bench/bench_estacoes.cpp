// Soak of the shared tables: N stations, each a process of this program with its own connection
// and machine code, run a day's mix of the program's routines against one throw-away server for
// T seconds; then every invariant is checked and printed, with the figures of each kind of work.
//
//   eval "$(tools/test-db start)"
//   build/bench/bench_estacoes [--estacoes 8] [--segundos 120] [--manter]
//
// The exit code is 0 when no invariant was broken, 1 when one was, 77 when there is no server
// (a failure under CI=true).
#include "loja.h"

#include "app/InstalarPrograma.h"
#include "core/estoque.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/numeracao.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "crm/BsDialogo.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/gravacaoconjunta.h"
#include "core/tabelasmaquina.h"
#include "database/transacao.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "finance/BaixaReceber.h"
#include "finance/Boleto.h"
#include "finance/CprBoleto.h"
#include "platform/comum/eabort.h"
#include "platform/boleto/boleto.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "schema/genericodb.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

using namespace zv;

namespace {

const QString Empresa = QStringLiteral("LOJA");
const QString ContaBoleto = QStringLiteral("BRAD-1");
const QStringList Produtos = {"P1", "P2", "P3", "P4", "P5", "P6"};
const int JanelaReceber = 40;  // the open ones offered: stations meet on the same titles

// The only texts a station may show: the conflicts its routines tell the user about.
const QStringList TextosConflito = {QStringLiteral("já foi baixado por outra estação")};

// ---- The environment of every process ----

struct Servidor {
    // The host falls back to the local address and the password may be empty, so Existe goes by
    // the port and the user alone. A port that is missing or not a number reads as 0 and counts as
    // no server.
    QString host, usuario, senha;
    int porta = 0;
    bool Existe() const { return porta > 0 && !usuario.isEmpty(); }
};

Servidor LerServidor() {
    return {qEnvironmentVariable("ZV_TEST_DB_HOST", QStringLiteral("127.0.0.1")), qEnvironmentVariable("ZV_TEST_DB_USER"),
            qEnvironmentVariable("ZV_TEST_DB_PASSWORD"), qEnvironmentVariable("ZV_TEST_DB_PORT").toInt()};
}

// The start-up folder is named after the company database, as an installation is.
// The machine's own tables are copies of shared ones: `tabelasFeitas` false leaves them to the
// caller, once it has made the shared tables.
std::unique_ptr<TZvDb> AbrirPrograma(const Servidor &s, const QString &pasta, const QString &codigo,
                                     const QString &apelido, bool tabelasFeitas = true) {
    // The folder and the program's globals are set before TZvDb is built, so the object and the
    // calls after it start from this station's settings. The statements sent later also read these
    // globals, which is why every process of the soak comes through here with the same stock types
    // and company.
    qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
    TipoEstacao = QStringLiteral("UNICO");
    IpServidor.clear();
    MotorTabelas = QStringLiteral("innodb");
    CodigoMaquina = codigo;
    ApelidoUsuario = apelido;
    EmpresaAtual = Empresa;
    TiposEntradaEstoque = QStringLiteral("247BFZ");
    TiposSaidaEstoque = QStringLiteral("01568AHLPU");
    TiposSemEstoque = QStringLiteral("39CDEGISNMRTXVYKJW");
    numeracaomultiempresa = false;
    baixausarvalorprevisto = false;
    auto db = std::make_unique<TZvDb>();
    // ZvDb is a plain pointer to the object the caller receives. The caller owns it and must clear
    // ZvDb before the unique_ptr goes, as Coordenar and RodarEstacao do.
    ZvDb = db.get();
    db->DefinirServidor(s.host, s.porta);
    db->CarregaSenha();
    if (tabelasFeitas) DefinirTabelasMaquina();
    LeDataServidor(&db->Rede);
    return db;
}

QString Valor(const QString &sql) { return RetornaValorSql(sql, &ZvDb->Rede); }
QString Q(const QString &t) { return ColocarAspas(t); }
QString Hoje() { return FormatarDataSql(DataServidorTexto); }

// Gives 0 to n-1, so it can index a list of n directly; n must be above zero. Qt seeds the global
// generator separately in each process, so the stations do not walk through the same sequence of
// work.
int Sorteio(int n) { return static_cast<int>(QRandomGenerator::global()->bounded(n)); }

// ---- The server and its tables, made once by the first process ----

bool CriarBanco(const Servidor &s, const QString &banco, QString &erro) {
    // Makes the run's database and its "tmp" companion from nothing. The connection and its query
    // live in an inner block because Qt wants no object left on a connection when removeDatabase
    // is called. The chained ok stops at the first statement that fails, so the error read
    // afterwards belongs to that statement.
    bool ok = false;
    {
        QSqlDatabase adm = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("adm"));
        adm.setHostName(s.host);
        adm.setPort(s.porta);
        adm.setUserName(s.usuario);
        adm.setPassword(s.senha);
        ok = adm.open();
        QSqlQuery q(adm);
        for (const QString &b : {banco, banco + "tmp"})
            ok = ok && q.exec("drop database if exists `" + b + "`") &&
                 q.exec("create database `" + b + "` character set latin1");
        // When the connection itself did not open, no statement has run and the reason is on the
        // connection, not on the query.
        if (!ok) erro = adm.isOpen() ? q.lastError().text() : adm.lastError().text();
        adm.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("adm"));
    return ok;
}

// Runs one statement on the shared connection and prints it with its error when it fails, so that
// a broken preparation can be traced to its statement.
bool Preparar(const QString &sql) {
    if (ExecutaSql(sql, &ZvDb->Rede)) return true;
    std::fprintf(stderr, "preparo: %s\n  %s\n", qUtf8Printable(sql), qUtf8Printable(UltimoErroExecutaSql()));
    return false;
}

// Makes the shared tables and then the rows the stations work on; receber is the number of open
// receivables. It runs in the coordinating process before a station starts, so nothing competes
// with it. False means a seed statement failed, and the caller then starts no station.
bool CriarTabelas(int receber) {
    CriaTabelaLog();
    TGenericoDb catalogo;
    // The catalogue is local, so the global pointer is valid just while the tables are being made
    // and is cleared right after.
    GenericoDb = &catalogo;
    // The list holds pointers to methods, and a braced list in a loop needs them all of one type.
    // Each is called on the same catalogue with a null argument.
    for (auto cria : {&TGenericoDb::CriaProdtHst, &TGenericoDb::CriaMatPHst, &TGenericoDb::CriaProcHst,
                      &TGenericoDb::CriaHstConta, &TGenericoDb::CriaConfigProducao, &TGenericoDb::CriaProdAtiv,
                      &TGenericoDb::CriaMaquina, &TGenericoDb::CriaOperador, &TGenericoDb::CriaVendedor,
                      &TGenericoDb::CriaImpressaoTipo, &TGenericoDb::CriaOs, &TGenericoDb::CriaOsDet,
                      &TGenericoDb::CriaDestino, &TGenericoDb::CriaTabOcor, &TGenericoDb::CriaKitPrima,
                      &TGenericoDb::CriaProdComplexidade})
        (catalogo.*cria)(nullptr);
    for (auto cria : {&TGenericoDb::CriaContador, &TGenericoDb::CriaEmpresa, &TGenericoDb::CriaEstoque,
                      &TGenericoDb::CriaVenda, &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaProducao,
                      &TGenericoDb::CriaProdutos, &TGenericoDb::CriaMatPrima, &TGenericoDb::CriaProcesso,
                      &TGenericoDb::CriaProdHst, &TGenericoDb::CriaGradeMovimento, &TGenericoDb::CriaRecPag,
                      &TGenericoDb::CriaCaixa, &TGenericoDb::CriaCliente, &TGenericoDb::CriaFormaPag,
                      &TGenericoDb::CriaConta, &TGenericoDb::CriaBanco, &TGenericoDb::CriaConversa,
                      &TGenericoDb::CriaConversaHst, &TGenericoDb::CriaTipoImp, &TGenericoDb::CriaConcluid,
                      &TGenericoDb::CriaAtendCli, &TGenericoDb::CriaCfBlob, &TGenericoDb::CriaUnidade})
        (catalogo.*cria)(nullptr);
    GenericoDb = nullptr;
    bool ok = true;
    // Once a statement fails, ok stays false and the remaining seeds are skipped.
    for (const QString &sql : bench::SementesLoja(Empresa, ContaBoleto, QStringLiteral("0"))) ok = ok && Preparar(sql);
    // This is the one row that Tabela edits from every station. Conferir expects it to still read
    // INICIO when no save was reported.
    ok = ok && Preparar("insert into tipoimp (Tipo,Financeiro,DiasEntrega,Observacao) values ('INICIO','N',0,'INICIO')");
    QStringList produtos;
    for (const QString &p : Produtos)
        produtos << "(" + Q(p) + "," + Q(Empresa) + ",'PRODUTO " + p + "','UN','Produto',0)";
    ok = ok && Preparar("insert into estoque (codigo,empresa,descricao,unidade,tipoproduto,saldo) values " +
                        produtos.join(','));
    // Titles go in 500 to a statement, to keep each insert short. With 1200 titles the statements
    // carry 1 to 500, 501 to 1000 and 1001 to 1200; the inner test on receber cuts the last one. A
    // default run asks for 8 * 120 * 100 = 96000 titles, in 192 statements.
    for (int i = 1; ok && i <= receber; i += 500) {
        QStringList linhas;
        // Values run from 100 to 149 by j % 50. The type '2' marks a title as open: Abertos
        // selects on it, and Conferir takes '4' as settled.
        for (int j = i; j < i + 500 && j <= receber; ++j)
            linhas << "(" + Q(Empresa) + ",'MARIA','RC-" + QString::number(j) + "'," + Hoje() + "," + Hoje() + "," +
                          QString::number(100 + j % 50) + ",'2'," + Q(ContaBoleto) + ",'NORMAL','RECEITAS','VENDAS')";
        ok = Preparar("insert into recpag (empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,tipo,"
                      "clienteconta,tipolancamento,custoprincipal,custosecundario) values " +
                      linhas.join(','));
    }
    return ok;
}

// ---- One station ----

struct Registro {
    // One attempt at one kind of work. The keys put in dados are a contract with Conferir, which
    // reads them back by name from the station's file; a key renamed here must be renamed there
    // too.
    QString tipo;
    bool ok = false;
    double ms = 0;
    QJsonObject dados;
};

// Runs one station's work and remembers what it believes it did. The methods take turns in one
// thread, each filling a Registro that starts as not done, so returning early counts as a failure.
// Nothing is judged here: the records go to a file through Gravar, and Conferir compares them with
// the tables once the stations have ended.
class Estacao {
public:
    Estacao(int numero, int estacoes, int segundos, bool recontar, const QString &pasta)
        : m_numero(numero), m_estacoes(estacoes), m_segundos(segundos), m_recontar(recontar), m_pasta(pasta) {}

    void Rodar() {
        // Every message is answered with SIM, so no routine waits for a person, and its text is
        // kept. Conferir later counts texts found in TextosConflito and treats any other as a
        // violation.
        DefinirApresentadorMensagem([this](const PedidoMensagem &p) {
            m_mensagens.append(QJsonObject{{"texto", p.texto}, {"tipo", p.tipo}, {"titulo", p.titulo}});
            return QStringLiteral("SIM");
        });
        // Owned by the process, not by this object: RodarEstacao deletes it after the records are
        // written.
        ProducaoDb = CriarProducaoDb();
        QDir().mkpath(m_pasta + "/ret");
        struct Tipo {
            const char *nome;
            int peso;
            void (Estacao::*fazer)(Registro &);
        };
        // The weights add up to 96, so a sale comes up in about 14 of 96 draws and a return file
        // in 2 of 96. A new kind of work needs its row here and, for its effects to be checked, a
        // branch in Conferir.
        const Tipo tipos[] = {
            {"numero", 10, &Estacao::Numero},       {"venda", 14, &Estacao::Venda},
            {"ordem", 6, &Estacao::Ordem},          {"concluir", 6, &Estacao::Concluir},
            {"excluir", 3, &Estacao::Excluir},      {"baixa", 14, &Estacao::Baixa},
            {"pagamento", 6, &Estacao::Pagamento},  {"retorno", 2, &Estacao::Retorno},
            {"boleto", 6, &Estacao::Boleto},        {"lote", 3, &Estacao::Lote},
            {"tabela", 6, &Estacao::Tabela},        {"mensagem", 8, &Estacao::Mensagem},
            {"lermensagens", 4, &Estacao::LerMensagens}, {"log", 8, &Estacao::Log},
        };
        int total = 0;
        for (const Tipo &t : tipos) total += t.peso;
        QElapsedTimer relogio;
        relogio.start();
        // The first recount starts after three seconds, when there are sales to count. Later ones
        // come at least eight seconds after the previous one started.
        qint64 proximaContagem = 3000;
        while (relogio.elapsed() < m_segundos * 1000LL) {
            Registro r;
            void (Estacao::*fazer)(Registro &) = nullptr;
            // One station recounts the stock every few seconds while the others sell.
            if (m_recontar && m_numero == 0 && relogio.elapsed() >= proximaContagem) {
                r.tipo = QStringLiteral("recontagem");
                fazer = &Estacao::Recontar;
                proximaContagem = relogio.elapsed() + 8000;
            } else {
                // Walks the weights, taking each off the draw until the draw falls inside one. A
                // draw of 25 passes numero (25 - 10 = 15) and venda (15 - 14 = 1) and lands in
                // ordem, as 1 is below 6. The draw is below the total, so some row is always
                // chosen.
                int s = Sorteio(total);
                for (const Tipo &t : tipos) {
                    if (s < t.peso) {
                        r.tipo = QLatin1String(t.nome);
                        fazer = t.fazer;
                        break;
                    }
                    s -= t.peso;
                }
            }
            // The count before the work, so that the record can tell how many messages this one
            // operation showed.
            const qsizetype mensagens = m_mensagens.size();
            QElapsedTimer tempo;
            tempo.start();
            try {
                // The server's date is read again before each operation, so a run that crosses
                // midnight goes on with the new day. It is inside the try and inside the measured
                // time, so its failures and its cost belong to the operation.
                LeDataServidor(&ZvDb->Rede);
                (this->*fazer)(r);
            } catch (const EAbort &) {
                // A cancelled routine is recorded as a failure and the station goes on. An
                // exception must not end the loop, or the station's file would be missing and its
                // work could not be checked.
                r.ok = false;
                r.dados["cancelou"] = true;
            } catch (const std::exception &e) {
                r.ok = false;
                r.dados["excecao"] = QString::fromLocal8Bit(e.what());
            }
            r.ms = tempo.nsecsElapsed() / 1e6;
            if (m_mensagens.size() > mensagens) r.dados["mensagens"] = int(m_mensagens.size() - mensagens);
            m_registros.append(r);
        }
    }

    // Each record becomes one flat object: its own keys plus k, ok and ms, which would replace
    // keys of the same name in dados. The totals of repeated and abandoned units go along, because
    // Conferir uses them to bound the numbers that may be skipped.
    bool Gravar(const QString &arquivo) const {
        QJsonArray ops;
        for (const Registro &r : m_registros) {
            QJsonObject o = r.dados;
            o["k"] = r.tipo;
            o["ok"] = r.ok;
            o["ms"] = r.ms;
            ops.append(o);
        }
        const QJsonObject raiz{{"estacao", m_numero},
                               {"ops", ops},
                               {"mensagens", m_mensagens},
                               {"repeticoes", ConflitosUnidades().repeticoes},
                               {"esgotadas", ConflitosUnidades().esgotadas}};
        // Written under another name and renamed at the end, so a file with the final name is a
        // complete one. An older file is removed first because QFile::rename does not replace an
        // existing one.
        QFile f(arquivo + ".parcial");
        if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(raiz).toJson(QJsonDocument::Compact)) < 0) return false;
        f.close();
        QFile::remove(arquivo);
        return QFile::rename(arquivo + ".parcial", arquivo);
    }

private:
    // A mark no other operation of the run has: station 3's seventeenth is E3-17. It is written
    // into the rows themselves, so Conferir can find what an operation left even when no document
    // number is known. The counter is also used for return file names and for the days in Tabela.
    QString Ficha() { return QStringLiteral("E%1-%2").arg(m_numero).arg(++m_fichas); }

    // Numbers of series no document holds: the counters alone decide.
    void Numero(Registro &r) {
        // Conferir groups these numbers by the text before the hyphen, AT or RTA, and compares
        // them with that series' own counter column.
        static const std::pair<const char *, const char *> series[] = {{"AT", "concluid"}, {"RTA", "x"}};
        const auto &[tipo, tabela] = series[Sorteio(2)];
        const QString n = GerarNumeroDocumento(QString(), QLatin1String(tipo), QLatin1String(tabela), QString());
        r.ok = !n.isEmpty();
        r.dados["numero"] = n;
    }

    // A sale: its number, head and items, each item's stock, as one unit.
    void Venda(Registro &r) {
        // The mark goes into the head's Observacao and each item's Descricao. Counting both tables
        // by it shows whether a sale is whole, and whether a failed one left anything behind.
        const QString ficha = Ficha();
        QString numero;
        QJsonArray itens;
        const int n = 1 + Sorteio(3);
        // Drawn before the unit starts, because a repeated unit runs the lambda again and must
        // sell the same items. A product may be drawn twice; it then makes two item rows and moves
        // the balance twice.
        QList<std::pair<QString, int>> escolha;
        for (int i = 0; i < n; ++i) escolha.append({Produtos[Sorteio(Produtos.size())], 1 + Sorteio(5)});
        // The balances are moved in product order, as the program's own units that move several do.
        std::sort(escolha.begin(), escolha.end());
        // Returning false undoes the number's sale, its items and its stock together. The number
        // is asked for inside, so each repetition draws a new one and the variable outside holds
        // that of the last attempt.
        r.ok = ExecutaTransacao(&ZvDb->Rede, [&] {
            numero = GerarNumeroDocumento(QString(), QStringLiteral("VN"), QStringLiteral("venda"), QString());
            if (numero.isEmpty() ||
                !ExecutaSql("insert into venda (Empresa,Numero,Data,Cliente,Observacao) values (" + Q(Empresa) + "," +
                                Q(numero) + "," + Hoje() + ",'MARIA'," + Q(ficha) + ")",
                            &ZvDb->Rede))
                return false;
            for (const auto &[codigo, qtde] : escolha) {
                if (!ExecutaSql("insert into vendadet (Empresa,Numero,Codigo,Qtde,Tipo,Data,Unidade,Descricao) values (" +
                                    Q(Empresa) + "," + Q(numero) + "," + Q(codigo) + "," +
                                    QString::number(qtde) + ",'1'," + Hoje() + ",'UN'," + Q(ficha) + ")",
                                &ZvDb->Rede))
                    return false;
                // Type 1 is among TiposSaidaEstoque, so the sale takes the quantity out. The move
                // is inside the unit: were it outside, a sale undone would still have changed the
                // balance, and the final recount would differ.
                AtualizarSaldoEstoque(QString(), Empresa, QStringLiteral("Codigo"), codigo, QString::number(qtde),
                                      QStringLiteral("1"), QString());
            }
            return true;
        });
        for (const auto &[codigo, qtde] : escolha) itens.append(codigo + ":" + QString::number(qtde));
        // Recorded for failed sales too, since Conferir must be able to look for rows they should
        // not have left. The number is kept just for those that were done.
        r.dados["ficha"] = ficha;
        r.dados["itens"] = itens;
        if (r.ok) r.dados["numero"] = numero;
    }

    // A production order with its items, as the screen posts it: number, head, items (which carry
    // the head's date and their product's unit).
    void Ordem(Registro &r) {
        const QString ficha = Ficha();
        QString numero;
        // The number of items is fixed outside the unit because Conferir compares it with the rows
        // found. The products and quantities are drawn inside, and a repetition may draw others
        // without harm, as they are not recorded.
        const int n = 1 + Sorteio(3);
        r.ok = ExecutaTransacao(&ZvDb->Rede, [&] {
            numero = NumeroNovoProducao(Empresa, false);
            if (numero.isEmpty() ||
                !ExecutaSql("insert into producao (Empresa,Numero,Tipo,Data,Cliente,Observacao) values (" + Q(Empresa) +
                                "," + Q(numero) + ",'Z'," + Hoje() + ",'MARIA'," + Q(ficha) + ")",
                            &ZvDb->Rede))
                return false;
            // Items are numbered with two digits, 01 to 03. Any item that fails returns false,
            // which takes the head away as well, so no order is left with part of its items.
            for (int i = 1; i <= n; ++i)
                if (!ExecutaSql("insert into produtos (Empresa,Numero,Data,Unidade,Item,Tipo,Codigo,Qtde,Descricao) values (" +
                                    Q(Empresa) + "," + Q(numero) + "," + Hoje() + ",'UN'," + Q(QString::number(i).rightJustified(2, '0')) +
                                    ",'Z'," + Q(Produtos[Sorteio(Produtos.size())]) + "," +
                                    QString::number(1 + Sorteio(4)) + "," + Q(ficha) + ")",
                                &ZvDb->Rede))
                    return false;
            return true;
        });
        r.dados["ficha"] = ficha;
        r.dados["itens"] = n;
        if (r.ok) r.dados["numero"] = numero;
    }

    // An item, or all the open items of an order, concluded: their stock comes in once.
    void Concluir(Registro &r) {
        // The pick takes no lock, so another station may conclude or delete the same item before
        // this one acts. That race is wanted: the stock must come in once whoever wins. Having
        // nothing to pick is a success, marked nada.
        QSqlQuery q;
        if (!AoAcaso(q, "recno,numero", "produtos", "dataconclusao is null and numero like 'OP%'")) {
            r.ok = true;
            r.dados["nada"] = true;
            return;
        }
        // One moment is taken for the whole operation, so all the items concluded by it carry the
        // same time.
        const QDateTime agora = DataHoraServidor;
        if (Sorteio(2) == 0) {
            // A negative result is a failure; zero or more is accepted and kept as mudou. Zero
            // therefore does not count against the station.
            const int feito = producao::MudarConclusaoItem(q.value(0).toString(), agora);
            r.ok = feito >= 0;
            r.dados["item"] = q.value(0).toString();
            r.dados["mudou"] = feito;
            // An item deleted meanwhile is no failure: another station removed its order.
            if (feito < 0 && Valor("select count(*) from produtos where recno=" + Q(q.value(0).toString())) == "0") {
                r.ok = true;
                r.dados["sumiu"] = true;
            }
        } else {
            r.ok = ProducaoDb->ConcluirPendentes(Empresa, q.value(1).toString(), agora);
            r.dados["ordem"] = q.value(1).toString();
        }
    }

    // Deletes a whole order picked by chance, possibly one that another station is concluding. The
    // number is recorded before the deletion, but Conferir demands that nothing be left of it only
    // when the deletion reported success.
    void Excluir(Registro &r) {
        QSqlQuery q;
        const QString numero = AoAcaso(q, "numero", "producao", "numero like 'OP%'") ? q.value(0).toString() : QString();
        if (numero.isEmpty()) {
            r.ok = true;
            r.dados["nada"] = true;
            return;
        }
        r.dados["numero"] = numero;
        r.ok = ProducaoDb->ExcluirDocumento(Empresa, numero);
    }

    // The first row of the condition from a random record number on, or from the first row when
    // none is there. The bench's own pick, by the primary key: sorting the whole table at random
    // would grow with the rows the run writes and weigh on every station.
    bool AoAcaso(QSqlQuery &q, const QString &colunas, const QString &tabela, const QString &condicao) {
        // With 50 as the highest record number and 38 drawn, the first try looks from 38 on and
        // the second from the start. In an empty table both start at 0 and the answer is false. On
        // true, q is left standing on the row found, and the caller reads its values from there.
        const qint64 ultimo = Valor("select coalesce(max(recno),0) from " + tabela).toLongLong();
        const qint64 de = ultimo > 0 ? QRandomGenerator::global()->bounded(ultimo) + 1 : 0;
        for (const qint64 inicio : {de, qint64(0)})
            if (AbreSql(q, &ZvDb->Rede, "select " + colunas + " from " + tabela + " where " + condicao + " and recno>=" +
                                            QString::number(inicio) + " order by recno limit 1") &&
                q.next())
                return true;
        return false;
    }

    // The open receivables the stations see: a short window, so two of them meet on one title.
    // The bench's own pick reads from the first title this station last saw open: every title
    // before it was settled, and one settled never opens again. From the first row, it would read
    // through every title the run has settled, on every call of every station.
    QList<QStringList> Abertos(const QString &condicao = QString()) {
        // Each entry holds the record number, the document, the value and the nosso número, in
        // that order; callers use the positions. It is a picture of the moment: a title in it may
        // be settled by another station before it is used, which is how the conflicts arise.
        QList<QStringList> abertos;
        QSqlQuery q;
        // A condition is applied to the first open titles only: the titles it wants may be
        // fewer than the window, and it would then read on to the last title made for the run.
        const QString janela = "select recno,documento,valorprevisto,numerodocumento from recpag where recno>=" +
                               QString::number(m_abertoDesde) + " and tipo='2' and documento like 'RC-%' order by recno";
        // Without a condition the first 40 open titles are returned. With one, the first 160 are
        // taken and the condition picks up to 40 of them, so the answer may be short or empty
        // while titles further on would fit. The condition is appended after "where true" and must
        // begin with " and ".
        if (AbreSql(q, &ZvDb->Rede,
                    condicao.isEmpty() ? janela + " limit " + QString::number(JanelaReceber)
                                       : "select * from (" + janela + " limit " + QString::number(4 * JanelaReceber) +
                                             ") a where true" + condicao + " order by recno limit " +
                                             QString::number(JanelaReceber)))
            while (q.next())
                abertos.append({q.value(0).toString(), q.value(1).toString(), TextoValorSql(q.value(2)),
                                q.value(3).toString()});
        // Under a condition the first open title may be one the condition left out.
        if (condicao.isEmpty() && !abertos.isEmpty()) m_abertoDesde = abertos.first().first().toLongLong();
        return abertos;
    }

    // Settling a receivable by hand, as the customer's account does it in full: the title is
    // taken only while open, its cash entry lands with it; a title another station took is told.
    void Baixa(Registro &r) {
        // The title comes from a list read a moment before and is not locked by that reading, so
        // two stations can go for the same one. BaixarTitulo decides who gets it.
        const QList<QStringList> abertos = Abertos();
        if (abertos.isEmpty()) {
            r.ok = true;
            r.dados["nada"] = true;
            return;
        }
        const QStringList &t = abertos[Sorteio(abertos.size())];
        const QString recno = t[0], documento = t[1], valor = t[2];
        GravacaoConjunta g;
        r.ok = bench::BaixarTitulo(g, recno, documento, valor, QStringLiteral("MARIA"));
        r.dados["recno"] = recno;
        r.dados["documento"] = documento;
        r.dados["valor"] = valor;
        // Losing the title is told apart from other failures. The message carries the words listed
        // in TextosConflito, so Conferir counts it as a conflict told to the user; changing the
        // wording in one place without the other would turn each lost race into a violation.
        if (!r.ok && g.Perdeu()) {
            r.dados["perdeu"] = true;
            MostrarMensagem(ApelidoUsuario + ", " + documento + " já foi baixado por outra estação, nada foi gravado por esta !!!",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        }
    }

    // A payment posted to the cash.
    void Pagamento(Registro &r) {
        // The mark serves as the document number in the cash table, where Conferir expects it
        // exactly once. The PG- prefix keeps it apart from the RC- documents of the receivables.
        const QString ficha = "PG-" + Ficha();
        r.ok = LancarRecebimento(ficha, "pagamento " + ficha, QStringLiteral("10,00"), QStringLiteral("DINHEIRO"));
        r.dados["ficha"] = ficha;
    }

    // A bank return file of a few titles with nosso número, read while others settle by hand.
    void Retorno(Registro &r) {
        // These are titles that Boleto has already numbered, so early in a run there may be none
        // and the operation ends as nada.
        const QList<QStringList> abertos = Abertos(QStringLiteral(" and coalesce(numerodocumento,'')<>''"));
        if (abertos.isEmpty()) {
            r.ok = true;
            r.dados["nada"] = true;
            return;
        }
        const QString data = QDate::currentDate().toString(QStringLiteral("ddMMyy"));
        QStringList linhas{bench::LinhaCnab400({{1, "02RETORNO"}, {77, "237BRADESCO"}})};
        QJsonArray titulos;
        QSet<QString> vistos;
        // Four draws with repeats left out, so the file holds one to four titles. One title twice
        // in the file would make it impossible to tell which line settled it.
        for (int i = 0; i < 4; ++i) {
            const QStringList &t = abertos[Sorteio(abertos.size())];
            if (vistos.contains(t[3])) continue;
            vistos.insert(t[3]);
            // The value goes in whole cents, rounded: 123 becomes 12300. Rounding rather than
            // cutting keeps a binary fraction just below the cent from losing one.
            linhas << bench::LinhaLiquidacao(t[3], qRound64(ConverterTextoReal(t[2]) * 100), data);
            titulos.append(QJsonArray{t[0], t[3], t[2]});
        }
        linhas << bench::LinhaCnab400({{1, "9"}});
        // The folder belongs to this station and the counter goes up with each file, so no file of
        // the run is written over by another.
        const QString nome = QStringLiteral("CB%1.RET").arg(++m_fichas);
        QFile f(m_pasta + "/ret/" + nome);
        // Latin-1 gives one byte per character, which keeps the fields at their fixed columns. If
        // the file cannot be written the method returns and the record stays as a failure.
        if (!f.open(QIODevice::WriteOnly) || f.write((linhas.join("\r\n") + "\r\n").toLatin1()) < 0) return;
        f.close();
        TBoletoBancario tela;
        QPlainTextEdit memo;
        tela.LerRetornoBaixa(nome, m_pasta + "/ret", ContaBoleto, QString(), QString(), QString(), QString(), &memo,
                             false, true);
        // The routine's outcome is read from the text it leaves in the memo, so these searches
        // depend on its exact wording. A title counts as settled when it was found and no line
        // says that its settling failed.
        const QString texto = memo.toPlainText();
        QJsonArray baixados;
        for (const QJsonValue &v : titulos) {
            // Passing through a number drops leading zeros, so 000123 is searched as 123. The line
            // end, or the end of the text, is part of what is searched; without it title 12 would
            // also match the line of title 123.
            const QString n = QString::number(v.toArray()[1].toString().toLongLong());
            const bool localizado = texto.contains(" Localizado Boleto número:" + n + "\n") ||
                                    texto.endsWith(" Localizado Boleto número:" + n);
            const bool falhou = texto.contains("esta: número " + n + "\n") || texto.endsWith("esta: número " + n) ||
                                texto.contains("A baixa do boleto número " + n + " ");
            if (localizado && !falhou) baixados.append(v);
        }
        // Reading the file is the success recorded here. Titles that were not settled, perhaps
        // because a station settled them by hand meanwhile, are absent from baixados, and Conferir
        // uses that list alone.
        r.ok = true;
        r.dados["titulos"] = titulos;
        r.dados["baixados"] = baixados;
        r.dados["falhas"] = texto.count(QStringLiteral("não foi gravada"));
    }

    void Boleto(Registro &r) {
        // Only titles still without a number are offered. Two stations may pick the same one at
        // once; the number each receives is recorded with its title so that Conferir can tell a
        // shared title from a repeated number.
        const QList<QStringList> abertos = Abertos(QStringLiteral(" and coalesce(numerodocumento,'')=''"));
        if (abertos.isEmpty()) {
            r.ok = true;
            r.dados["nada"] = true;
            return;
        }
        const QString recno = abertos[Sorteio(abertos.size())][0];
        const QString n = AlocarNossoNumero(ContaBoleto, recno);
        r.ok = !n.isEmpty();
        r.dados["recno"] = recno;
        r.dados["numero"] = n;
    }

    // A remittance batch of the account: its number raised and read back under one lock, as the
    // emission does.
    void Lote(Registro &r) {
        // The lock object stays in scope to the end of the method. Were the number read after
        // letting go, another station could raise it in between and both would report the same
        // batch.
        TravaBanco trava(QStringLiteral("numerolote"));
        if (!trava.ObtidaOuAvisa(QStringLiteral("numeração de lotes"))) return;
        // An empty batch number counts as 0, so the first batch is 1. The increment is done by the
        // server in one statement, and ConfigurarBoleto then reads the result back.
        if (!ExecutaSql("update conta set numeroLote=coalesce(numeroLote,0)+1 where clienteconta=" + Q(ContaBoleto),
                        &ZvDb->Rede, true))
            return;
        boleto::ZvBoleto b;
        DadosContaBoleto d;
        QString erro;
        r.ok = ConfigurarBoleto(ContaBoleto, b, d, &erro);
        r.dados["lote"] = d.numeroLote;
        if (!r.ok) r.dados["erro"] = erro;
    }

    // The same row of a table saved from every station, through the dataset as the table editor does.
    void Tabela(Registro &r) {
        const QString ficha = Ficha();
        sql::Dataset ds;
        // Ordering by recno makes every station edit the same row, the one Conferir reads with the
        // same order at the end.
        if (!AbreSql(ds, &ZvDb->Rede, QStringLiteral("select * from tipoimp where Tipo<>'' order by recno limit 1")) ||
            ds.IsEmpty())
            return;
        ds.Edit();
        // Three fields are given values from one save: E3-17 goes in Tipo and Observacao, and 17
        // in DiasEntrega. If two saves were ever mixed in the row, the texts would differ or the
        // pair of text and days would match no reported save.
        ds.FieldByName(QStringLiteral("Tipo"))->SetText(ficha);
        ds.FieldByName(QStringLiteral("Observacao"))->SetText(ficha);
        ds.FieldByName(QStringLiteral("DiasEntrega"))->SetValue(m_fichas);
        ds.Post();
        // Reached only when Post did not throw; an exception goes to Rodar, which records the save
        // as failed.
        r.ok = true;
        r.dados["ficha"] = ficha;
        r.dados["dias"] = m_fichas;
    }

    // Must give the same names as RodarEstacao puts in ApelidoUsuario, or messages would go to
    // users that no station reads for.
    QString Usuario(int i) const { return QStringLiteral("EST%1").arg(i); }

    // Sends a marked message to a station drawn at random, which may be the sender itself. Only
    // messages reported as sent are looked for at the end.
    void Mensagem(Registro &r) {
        const QString ficha = "MSG-" + Ficha();
        const QString para = Usuario(Sorteio(m_estacoes));
        r.ok = EnviarMensagemBrisol(&ZvDb->Rede, ApelidoUsuario, para, ficha);
        r.dados["ficha"] = ficha;
    }

    // Goes through the conversation with each station, itself included, and marks what it read.
    // The marking runs while others are sending, so a message must neither vanish nor double on
    // its way. After a first failure no further ones are marked in this call.
    void LerMensagens(Registro &r) {
        int lidas = 0;
        r.ok = true;
        for (int i = 0; i < m_estacoes; ++i) {
            bool ok = false;
            const QList<MensagemBrisol> m = LerMensagensBrisol(&ZvDb->Rede, ApelidoUsuario, Usuario(i), &ok);
            QList<qint64> recnos;
            for (const MensagemBrisol &x : m) recnos << x.recno;
            r.ok = r.ok && ok && MarcarMensagensLidas(&ZvDb->Rede, ApelidoUsuario, recnos);
            lidas += int(recnos.size());
        }
        r.dados["lidas"] = lidas;
    }

    void Log(Registro &r) {
        // The mark ends the detail text, and Conferir takes the last line of the stored detail to
        // find it.
        const QString ficha = "LOG-" + Ficha();
        GravarLog(QStringLiteral("Soak"), ficha);
        r.ok = true;
        r.dados["ficha"] = ficha;
    }

    // Recounts the stock of the live table while sales and conclusions move it. Rodar gives this
    // to station 0 alone, and its effect shows in the final comparison of balances.
    void Recontar(Registro &r) { r.ok = ContarSaldoEstoque(QStringLiteral("estoque"), QStringLiteral("9999-12-30"), {}, {}, {}); }

    int m_numero, m_estacoes, m_segundos;
    bool m_recontar;
    QString m_pasta;
    int m_fichas = 0;
    // The record number Abertos starts reading from; it moves forward as the leading titles are
    // settled.
    qint64 m_abertoDesde = 0;
    QList<Registro> m_registros;
    QJsonArray m_mensagens;
};

// ---- The checks ----

struct Verificacao {
    // Collects the violations instead of stopping at the first, so one run shows everything that
    // went wrong.
    QStringList violacoes;
    void Falha(const QString &texto) { violacoes << texto; }
    void Conferir(bool ok, const QString &texto) {
        if (!ok) Falha(texto);
    }
};

QStringList Coluna(const QString &sql) {
    QStringList r;
    QSqlQuery q;
    // A statement that fails gives a list with one text in it, not an empty list. The checks that
    // demand an empty list therefore fail too, and a broken query cannot pass as nothing found.
    if (!AbreSql(q, &ZvDb->Rede, sql)) return {"<falhou: " + sql + ">"};
    while (q.next()) r << TextoValorSql(q.value(0));
    return r;
}

// The rows of a grouped statement: its first column to its second (a count, a number).
QHash<QString, QString> Pares(const QString &sql, bool *ok) {
    // The flag is only ever lowered, so several readings can share one: the caller sets it to
    // true, makes all the calls and tests it once. When a first column repeats, the later row
    // replaces the earlier one, so counts must come grouped.
    QHash<QString, QString> r;
    QSqlQuery q;
    if (!AbreSql(q, &ZvDb->Rede, sql)) {
        *ok = false;
        return r;
    }
    while (q.next()) r.insert(TextoValorSql(q.value(0)), TextoValorSql(q.value(1)));
    return r;
}

// Sorts its own copy and takes the value at position p times the size, rounded down and held
// inside the list. With ten times, 0.50 gives the sixth smallest and 0.99 the largest. An empty
// list gives 0.
double Percentil(QList<double> v, double p) {
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    const qsizetype i = std::min<qsizetype>(v.size() - 1, qsizetype(p * double(v.size())));
    return v[i];
}

// The numbers of one series, drawn by every station: each once and none above the counter. A
// number is reserved at once, so one drawn by a unit that was then undone is skipped when
// another station drew after it: the numbers skipped, which the caller bounds.
qint64 ConferirSerie(Verificacao &v, const QString &serie, const QStringList &numeros, qint64 contador) {
    QSet<qint64> vistos;
    for (const QString &n : numeros) {
        // Takes the digits between the first hyphen and a slash, if there is one: VN-123 and
        // VN-123/4 both give 123. A text without such a number gives 0, which the range test below
        // reports.
        const qint64 valor = n.section('-', 1).section('/', 0, 0).toLongLong();
        v.Conferir(!vistos.contains(valor), "número repetido na série " + serie + ": " + n);
        v.Conferir(valor >= 1 && valor <= contador,
                   QStringLiteral("série %1: número %2 fora do contador %3").arg(serie, n).arg(contador));
        vistos.insert(valor);
    }
    // With the counter at 105 and 100 different numbers reported, 5 were skipped. This holds when
    // the series began at 1 and no one but the stations drew from it.
    return contador - vistos.size();
}

// Judges the run in two passes: the stations' records are first sorted into what they claim, then
// each claim is compared with the tables. The stations have ended by then, so the tables no longer
// change. A difference either way is a violation: a claim without its rows, or rows without a
// claim. The answer is the exit code, 0 or 1.
int Conferir(const QList<QJsonObject> &estacoes, int segundos) {
    Verificacao v;
    std::map<QString, QList<double>> tempos;
    std::map<QString, int> feitos, falhos;
    qint64 repeticoes = 0, esgotadas = 0, contados = 0;
    std::map<QString, QStringList> series;
    QHash<QString, QStringList> reivindicados;  // receivable -> the stations that say they settled it
    QHash<QString, QString> valorBaixa;
    // Counts only titles settled by hand. Those settled through a return file must have no cash
    // row under their own document, so for them the expected count stays 0.
    QHash<QString, int> caixaEsperado;
    QSet<QString> tokensLog, tokensMensagem, tokensPagamento, tokensTabela;
    QList<std::pair<QString, QString>> nossos;  // the title and the number a station was given for it
    QStringList lotes;
    QStringList vendasFeitas, vendasFalhas, ordensFeitas, ordensFalhas;
    QHash<QString, int> itensVenda, itensOrdem;
    QSet<QString> ordensExcluidas;

    for (const QJsonObject &e : estacoes) {
        const QString estacao = QString::number(e["estacao"].toInt());
        repeticoes += e["repeticoes"].toInteger();
        esgotadas += e["esgotadas"].toInteger();
        for (const QJsonValue &m : e["mensagens"].toArray()) {
            // A text is accepted when it contains one of the known conflict phrases; anything else
            // shown to a user is a violation, even if the operation itself succeeded.
            const QString texto = m.toObject()["texto"].toString();
            bool permitido = false;
            for (const QString &c : TextosConflito) permitido = permitido || texto.contains(c);
            if (permitido) ++contados;
            else v.Falha("estação " + estacao + " mostrou: [" + m.toObject()["tipo"].toString() + "] " + texto);
        }
        for (const QJsonValue &valor : e["ops"].toArray()) {
            const QJsonObject o = valor.toObject();
            const QString k = o["k"].toString();
            const bool ok = o["ok"].toBool();
            // Failed operations are timed as well, so the percentiles and the rate cover every
            // attempt.
            tempos[k] << o["ms"].toDouble();
            ++(ok ? feitos : falhos)[k];
            if (k == "numero" && ok) {
                const QString n = o["numero"].toString();
                series[n.section('-', 0, 0)] << n;
            } else if (k == "venda") {
                (ok ? vendasFeitas : vendasFalhas) << o["ficha"].toString();
                // Kept for failed sales too, though the number of items is only compared for those
                // that were done.
                itensVenda[o["ficha"].toString()] = int(o["itens"].toArray().size());
                if (ok) series["VN"] << o["numero"].toString();
            } else if (k == "ordem") {
                (ok ? ordensFeitas : ordensFalhas) << o["ficha"].toString();
                itensOrdem[o["ficha"].toString()] = o["itens"].toInt();
                if (ok) series["OP"] << o["numero"].toString();
            } else if (k == "excluir" && ok && o.contains("numero")) {
                ordensExcluidas.insert(o["numero"].toString());
            } else if (k == "baixa" && ok) {
                reivindicados[o["recno"].toString()] << "baixa:" + estacao;
                valorBaixa[o["recno"].toString()] = o["valor"].toString();
                ++caixaEsperado[o["documento"].toString()];
            } else if (k == "retorno") {
                // A return file is taken by its list of settled titles and not by ok, since one
                // file may settle some titles and miss others.
                for (const QJsonValue &t : o["baixados"].toArray())
                    reivindicados[t.toArray()[0].toString()] << "retorno:" + estacao;
            } else if (k == "boleto" && ok && o.contains("numero")) {
                // An operation that found nothing to do is also ok but has no number, so the key
                // is tested as well.
                nossos.append({o["recno"].toString(), o["numero"].toString()});
            } else if (k == "lote" && ok) {
                lotes << QString::number(o["lote"].toInt());
            } else if (k == "log") {
                tokensLog.insert(o["ficha"].toString());
            } else if (k == "mensagem" && ok) {
                tokensMensagem.insert(o["ficha"].toString());
            } else if (k == "pagamento" && ok) {
                tokensPagamento.insert(o["ficha"].toString());
            } else if (k == "tabela" && ok) {
                tokensTabela.insert(o["ficha"].toString() + "|" + QString::number(o["dias"].toInt()));
            }
        }
    }

    // Numbers: unique in each series; a number is skipped only by a unit undone after drawing it.
    qint64 saltados = 0;
    // Pairs each series with its column in the counter table. Asking series for a name no station
    // reported gives an empty list, in which case the whole counter would count as skipped.
    for (const auto &[serie, coluna] : std::map<QString, QString>{{"AT", "Maroki"}, {"RTA", "RateioAutomatico"},
                                                                   {"VN", "Venda"}, {"OP", "Producao"}})
        saltados += ConferirSerie(v, serie, series[serie], Valor("select coalesce(" + coluna + ",0) from contador").toLongLong());
    // Each repetition, abandoned unit, failed sale or failed order can waste a number. With 5
    // numbers skipped and 3 such units the check fails, because two numbers were lost with nothing
    // to explain them. The sum is an upper bound: a unit undone before drawing also counts.
    const qint64 desfeitas = repeticoes + esgotadas + falhos["venda"] + falhos["ordem"];
    v.Conferir(saltados <= desfeitas, QStringLiteral("%1 números saltados, mais que as %2 unidades desfeitas")
                                          .arg(saltados)
                                          .arg(desfeitas));
    v.Conferir(Coluna("select numero from venda group by empresa,numero having count(*)>1").isEmpty(),
               "venda com número repetido");

    // Sales and orders: the ones done are there whole, the failed ones not at all. Each table is
    // read once, grouped, and the stations' records are looked up in memory.
    bool leu = true;
    const QHash<QString, QString> cabecalhosVenda =
        Pares("select observacao,count(*) from venda where observacao like 'E%' group by observacao", &leu);
    const QHash<QString, QString> itensVendaGravados =
        Pares("select descricao,count(*) from vendadet where descricao like 'E%' group by descricao", &leu);
    const QHash<QString, QString> numeroOrdem =
        Pares("select observacao,numero from producao where observacao like 'E%'", &leu);
    const QHash<QString, QString> itensOrdemGravados =
        Pares("select descricao,count(*) from produtos where descricao like 'E%' group by descricao", &leu);
    const QHash<QString, QString> ordensPorNumero =
        Pares("select numero,count(*) from producao where numero like 'OP%' group by numero", &leu);
    const QHash<QString, QString> itensPorNumero =
        Pares("select numero,count(*) from produtos where numero like 'OP%' group by numero", &leu);
    const QHash<QString, QString> caixaPorDocumento =
        Pares("select numerodocumento,count(*) from caixa group by numerodocumento", &leu);
    v.Conferir(leu, "a leitura das tabelas para a conferência falhou");
    // A key that is absent counts as 0, which is what a group with no rows means.
    const auto contagem = [](const QHash<QString, QString> &h, const QString &chave) { return h.value(chave, "0").toInt(); };
    // A finished sale has exactly one head and as many item rows as it drew; two heads would mean
    // that a repeated unit was stored twice.
    for (const QString &f : vendasFeitas) {
        v.Conferir(contagem(cabecalhosVenda, f) == 1, "venda " + f + " sem cabeçalho");
        v.Conferir(contagem(itensVendaGravados, f) == itensVenda[f], "venda " + f + " sem todos os itens");
    }
    for (const QString &f : vendasFalhas)
        v.Conferir(contagem(cabecalhosVenda, f) + contagem(itensVendaGravados, f) == 0, "venda " + f + " falhou mas deixou linhas");
    for (const QString &f : ordensFeitas) {
        // An order that is gone altogether is accepted, as another station may have deleted it.
        // What is not accepted is a head without all its items, or items whose head is gone.
        const QString numero = numeroOrdem.value(f);
        const int itens = contagem(itensOrdemGravados, f);
        if (numero.isEmpty() && itens == 0) continue;  // deleted later by a station (checked below)
        v.Conferir(!numero.isEmpty() && itens == itensOrdem[f], "ordem " + f + " pela metade");
    }
    for (const QString &f : ordensFalhas)
        v.Conferir(!numeroOrdem.contains(f) && contagem(itensOrdemGravados, f) == 0, "ordem " + f + " falhou mas deixou linhas");
    for (const QString &n : ordensExcluidas)
        v.Conferir(contagem(ordensPorNumero, n) + contagem(itensPorNumero, n) == 0, "ordem " + n + " excluída mas deixou linhas");
    // Finds item rows that outlived their head, for instance items added or changed while the
    // order was being deleted.
    v.Conferir(Coluna("select p.numero from produtos p left join producao h on h.empresa=p.empresa and h.numero=p.numero "
                      "where h.recno is null and p.numero like 'OP%' limit 5").isEmpty(),
               "itens de ordem sem cabeçalho");

    // Receivables: settled at most once, by the one station that says so, with its cash row.
    QSqlQuery q;
    AbreSql(q, &ZvDb->Rede, "select recno,documento,tipo,valorreal,conciliado from recpag where documento like 'RC-%'");
    int baixados = 0;
    while (q.next()) {
        const QString recno = q.value(0).toString(), documento = q.value(1).toString();
        // The stations that claim the title, by hand or through a return file. More than one means
        // the same money was received twice.
        const QStringList quem = reivindicados.value(recno);
        const bool baixado = q.value(2).toString() == "4";
        baixados += baixado;
        v.Conferir(quem.size() <= 1, "título " + documento + " baixado por " + quem.join(", "));
        // Works in both directions: a settled title needs one claim, and a claimed title must be
        // settled. An open title with no claim passes.
        v.Conferir(baixado == (quem.size() == 1), "título " + documento + (baixado ? " baixado sem dono" : " dado como baixado mas aberto"));
        const int caixa = contagem(caixaPorDocumento, documento);
        v.Conferir(caixa == caixaEsperado.value(documento),
                   QStringLiteral("título %1: %2 lançamentos de caixa para %3 baixas à mão").arg(documento).arg(caixa).arg(caixaEsperado.value(documento)));
        // Only settlings by hand are compared, as theirs is the recorded value. The margin of half
        // a cent allows for binary fractions and still catches a difference of one cent.
        if (quem.size() == 1 && quem[0].startsWith("baixa"))
            v.Conferir(qAbs(ConverterTextoReal(TextoValorSql(q.value(3))) - ConverterTextoReal(valorBaixa[recno])) < 0.005,
                       "título " + documento + " com valor pago diferente do baixado");
    }
    for (const QString &f : std::as_const(tokensPagamento))
        v.Conferir(contagem(caixaPorDocumento, f) == 1, "pagamento " + f + " ausente ou dobrado");
    // Covers the whole cash table, including documents that no station reported.
    v.Conferir(Coluna("select numerodocumento from caixa group by numerodocumento having count(*)>1 limit 5").isEmpty(),
               "lançamento de caixa dobrado");

    // Boletos and batches: each nosso número and batch once.
    {
        // Two stations numbering one title at once are both given the number the title keeps;
        // a number is repeated only when given for two titles, and lost when its title holds another.
        bool leu = true;
        // The number each title holds now, by record number. The stations' claims are checked
        // against it.
        const QHash<QString, QString> guardado =
            Pares("select recno,numerodocumento from recpag where clienteconta=" + Q(ContaBoleto) +
                      " and coalesce(numerodocumento,'')<>''",
                  &leu);
        v.Conferir(leu, QStringLiteral("os nossos números dos títulos não foram lidos"));
        QHash<QString, QString> titulo;
        for (const auto &[recno, n] : nossos) {
            // The first time a number appears, the lookup falls back to the title itself and
            // passes. Number 7 given to title 10 twice also passes; given to title 10 and then to
            // title 11 it fails, since 7 is already tied to 10.
            v.Conferir(titulo.value(n, recno) == recno, "nosso número repetido: " + n);
            titulo.insert(n, recno);
            v.Conferir(guardado.value(recno) == n,
                       "título " + recno + " guarda o nosso número " + guardado.value(recno) + ", não o " + n + " dado");
        }
        v.Conferir(Coluna("select numerodocumento from recpag where clienteconta=" + Q(ContaBoleto) +
                          " and coalesce(numerodocumento,'')<>'' and documento like 'RC-%' group by numerodocumento having count(*)>1 limit 5")
                       .isEmpty(),
                   "dois títulos com o mesmo nosso número");
        // Batches are bare numbers, so each gets an L- prefix to fit the form ConferirSerie takes
        // apart. The count of skipped ones is not used: what matters is that no batch repeats or
        // passes the account's number.
        ConferirSerie(v, "lote", [&] {
            QStringList l;
            for (const QString &x : lotes) l << "L-" + x;
            return l;
        }(), Valor("select numeroLote from conta where clienteconta=" + Q(ContaBoleto)).toLongLong());
    }

    // Stock: every balance equal to a fresh recount of a copy.
    Preparar("drop table if exists estoqueconfere");
    // The copy keeps recno, which pairs the rows afterwards. Recounting the copy leaves the live
    // balances as the stations left them, so the two can still be compared.
    Preparar("create table estoqueconfere select * from estoque");
    v.Conferir(ContarSaldoEstoque(QStringLiteral("estoqueconfere"), QStringLiteral("9999-12-30"), {}, {}, {}),
               "a recontagem de conferência falhou");
    // Balances kept up to date sale by sale must equal those counted from the movements. A failed
    // comparison also arrives here as a text and is reported.
    for (const QString &d : Coluna("select concat(e.codigo,': saldo ',e.saldo,', recontado ',c.saldo) from estoque e join "
                                   "estoqueconfere c on c.recno=e.recno where abs(e.saldo-c.saldo)>0.0001"))
        v.Falha("estoque " + d);

    // The table row: whole, from one save that a station reported.
    {
        // Reads the row as text|text|days. With saves reported, both texts must be equal and the
        // pair, such as E3-17|17, must be among those saves; which station saved last does not
        // matter.
        const QString linha = Valor("select concat(tipo,'|',observacao,'|',diasentrega) from tipoimp order by recno limit 1");
        const QString tipo = linha.section('|', 0, 0), obs = linha.section('|', 1, 1), dias = linha.section('|', 2, 2);
        v.Conferir(tokensTabela.isEmpty() ? tipo == "INICIO"
                                          : tipo == obs && tokensTabela.contains(tipo + "|" + dias),
                   "linha da tabela misturada ou de gravação não relatada: " + linha);
    }

    // Messages and the audit log: each sent line once, read or not.
    {
        // Both tables are read with union all, which keeps repeats: a message present in the two
        // at once counts as two and is reported, and one lost between them counts as zero.
        QHash<QString, int> vistos;
        for (const QString &t : Coluna("select assunto from conversa union all select assunto from conversahst")) ++vistos[t];
        for (const QString &t : std::as_const(tokensMensagem))
            v.Conferir(vistos.value(t) == 1, QStringLiteral("mensagem %1 aparece %2 vezes").arg(t).arg(vistos.value(t)));
        // The stored detail may have lines before the mark, so the text after the last line break
        // is used as the key.
        QHash<QString, int> log;
        for (const QString &d : Coluna("select detalhe from " + TabelaLogMes + " where operacao='Soak'"))
            ++log[d.section(QStringLiteral("\r\n"), -1)];
        for (const QString &t : std::as_const(tokensLog))
            v.Conferir(log.value(t) == 1, QStringLiteral("linha de log %1 aparece %2 vezes").arg(t).arg(log.value(t)));
    }

    // The figures.
    std::printf("\n%-14s %8s %8s %8s %9s %9s %9s\n", "tipo", "feitas", "falhas", "ops/s", "p50 ms", "p95 ms", "p99 ms");
    // The rate divides all attempts by the planned seconds of the run, not by the time the
    // stations took.
    for (const auto &[k, lista] : tempos)
        std::printf("%-14s %8d %8d %8.2f %9.1f %9.1f %9.1f\n", qUtf8Printable(k), feitos[k], falhos[k],
                    double(lista.size()) / segundos, Percentil(lista, 0.50), Percentil(lista, 0.95), Percentil(lista, 0.99));
    std::printf("\nestações: %d, segundos: %d\n", int(estacoes.size()), segundos);
    std::printf("unidades repetidas: %lld, desistências: %lld, conflitos contados ao usuário: %lld, títulos baixados: %d\n",
                repeticoes, esgotadas, contados, baixados);
    std::printf("números saltados por unidades desfeitas: %lld\n", saltados);
    std::printf("violações: %d\n", int(v.violacoes.size()));
    // At most 60 are listed, to keep the output readable; the total printed above counts them all.
    for (const QString &x : v.violacoes.mid(0, 60)) std::printf("  - %s\n", qUtf8Printable(x));
    std::fflush(stdout);
    return v.violacoes.isEmpty() ? 0 : 1;
}

// Prepares the database and folder, starts the stations, waits for them and judges the result. It
// does none of the stations' work itself. A station count or duration that is missing, not a
// number or below one becomes one.
int Coordenar(const QCommandLineParser &p, const Servidor &s) {
    const int estacoes = qMax(1, p.value("estacoes").toInt());
    const int segundos = qMax(1, p.value("segundos").toInt());
    // The process number is in both the folder and the database name, so two soaks on one machine
    // do not share either.
    const QString raiz = QDir::tempPath() + QStringLiteral("/zvestacoes-%1").arg(QCoreApplication::applicationPid());
    const QString banco = QStringLiteral("zvest%1").arg(QCoreApplication::applicationPid());
    const QString pasta = raiz + "/" + banco;
    QDir().mkpath(pasta);
    // Set before the settings are written, because GravarZelsqlIni is given no folder.
    qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
    if (!GravarArquivoTexto(pasta + "/zelvar.ini", {QStringLiteral("LOCAL IP")}) ||
        !GravarZelsqlIni(s.senha, s.usuario)) {
        std::fprintf(stderr, "bench_estacoes: settings files not written in %s\n", qUtf8Printable(pasta));
        return 1;
    }
    QString erro;
    if (!CriarBanco(s, banco, erro)) {
        std::fprintf(stderr, "bench_estacoes: %s\n", qUtf8Printable(erro));
        return 1;
    }
    // Starts as a failure, so when the tables cannot be made the run still goes through the
    // clean-up below and ends with 1.
    int resultado = 1;
    {
        // The machine code z0 keeps this process apart from the stations, whose codes begin at a0.
        auto db = AbrirPrograma(s, pasta, QStringLiteral("z0"), QStringLiteral("BENCH"), false);
        // Enough open receivables that the window never runs dry.
        if (!CriarTabelas(qMax(600, 100 * estacoes * segundos))) {
            std::fprintf(stderr, "bench_estacoes: tables not made\n");
        } else {
            // Called here because AbrirPrograma was told to leave it: the shared tables it copies
            // from exist only now.
            DefinirTabelasMaquina();
            std::printf("bench_estacoes: %d estações, %d s, banco %s\n", estacoes, segundos, qUtf8Printable(banco));
            std::fflush(stdout);
            QList<QProcess *> filhos;
            for (int i = 0; i < estacoes; ++i) {
                // Each station is this same program started with --estacao. Its error output is
                // passed straight through, while its results come back in the file named by
                // --saida.
                auto *f = new QProcess;
                f->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                f->start(QCoreApplication::applicationFilePath(),
                         QStringList{"--estacao", QString::number(i), "--estacoes", QString::number(estacoes), "--segundos",
                                     QString::number(segundos), "--pasta", pasta, "--saida",
                                     raiz + QStringLiteral("/estacao%1.json").arg(i)} +
                             (p.isSet("sem-recontagem") ? QStringList{"--sem-recontagem"} : QStringList{}));
                filhos << f;
            }
            bool todas = true;
            for (QProcess *f : filhos) {
                // Each station gets its running time plus five minutes for start-up and its last
                // operation; with 120 seconds that is 420000 ms. They are waited for one after
                // another, and the ones that end meanwhile are simply found finished.
                f->waitForFinished(segundos * 1000 + 300000);
                if (f->exitStatus() != QProcess::NormalExit || f->exitCode() != 0) {
                    todas = false;
                    std::fprintf(stderr, "bench_estacoes: a station ended badly (%d)\n", f->exitCode());
                }
                delete f;
            }
            QList<QJsonObject> diarios;
            for (int i = 0; i < estacoes; ++i) {
                QFile f(raiz + QStringLiteral("/estacao%1.json").arg(i));
                // A file that is missing leaves the list short, and the size test below turns that
                // into a failure.
                if (f.open(QIODevice::ReadOnly)) diarios << QJsonDocument::fromJson(f.readAll()).object();
            }
            QElapsedTimer conferindo;
            conferindo.start();
            // The tables are checked even when a station ended badly, since the violations may
            // show why.
            resultado = Conferir(diarios, segundos);
            std::printf("verificação: %.1f s\n", conferindo.elapsed() / 1000.0);
            if (!todas || diarios.size() != estacoes) {
                std::printf("violação: %d de %d estações não terminaram\n", int(estacoes - diarios.size()), estacoes);
                resultado = 1;
            }
        }
        // Cleared while the object still exists, which the end of this block destroys. Its
        // connections are then gone before the databases are dropped.
        ZvDb = nullptr;
    }
    if (!p.isSet("manter")) {
        QSqlDatabase adm = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("fim"));
        adm.setHostName(s.host);
        adm.setPort(s.porta);
        adm.setUserName(s.usuario);
        adm.setPassword(s.senha);
        if (adm.open()) {
            QSqlQuery(adm).exec("drop database if exists `" + banco + "`");
            QSqlQuery(adm).exec("drop database if exists `" + banco + "tmp`");
        }
        // Lets go of the last reference to the connection, so that it can be removed by name.
        adm = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fim"));
        QDir(raiz).removeRecursively();
    }
    return resultado;
}

// The life of one station process: open the program under its own machine code, make its temporary
// tables, run, write the records. The exit code tells only whether the records were written;
// failed operations are inside them and are judged by Coordenar's process.
int RodarEstacao(const QCommandLineParser &p, const Servidor &s) {
    const int numero = p.value("estacao").toInt();
    const QString pasta = p.value("pasta");
    // Two characters, as the machine codes are.
    const QString codigo = QString(QChar('a' + numero / 10)) + QString::number(numero % 10);
    auto db = AbrirPrograma(s, pasta, codigo, QStringLiteral("EST%1").arg(numero));
    TGenericoDb catalogo;
    GenericoDb = &catalogo;
    catalogo.CriaTmpMarca();
    catalogo.CriaTmpBoleto();
    // A folder of its own under the shared one, where its return files are written.
    Estacao e(numero, p.value("estacoes").toInt(), p.value("segundos").toInt(), !p.isSet("sem-recontagem"),
              pasta + QStringLiteral("/est%1").arg(numero));
    e.Rodar();
    const bool gravou = e.Gravar(p.value("saida"));
    // ProducaoDb goes first, while the catalogue and the connections it may use still exist. The
    // globals are cleared before the local objects they point to are destroyed on return.
    delete ProducaoDb;
    ProducaoDb = nullptr;
    GenericoDb = nullptr;
    ZvDb = nullptr;
    return gravou ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
    // Set before QApplication is built, which is when the platform is chosen. The return file
    // reader needs widgets, so a full application is required even though nothing is displayed; a
    // platform already named in the environment is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"estacoes", "stations", "n", "8"},
                  {"segundos", "seconds each station runs", "s", "120"},
                  {"manter", "keep the database and files"},
                  {"sem-recontagem", "no stock recount while the others sell"},
                  {"estacao", "internal: run as station n", "n"},
                  {"pasta", "internal", "dir"},
                  {"saida", "internal", "file"}});
    p.process(app);
    const Servidor s = LerServidor();
    if (!s.Existe()) {
        std::fprintf(stderr, "bench_estacoes: no server (eval \"$(tools/test-db start)\")\n");
        return qEnvironmentVariable("CI") == QLatin1String("true") ? 1 : 77;
    }
    InstalarPrograma();
    // Until a station captures them, messages go to standard error and nothing waits for a person.
    DefinirApresentadorMensagem([](const PedidoMensagem &m) {
        std::fprintf(stderr, "bench_estacoes: [%s] %s\n", qUtf8Printable(m.tipo), qUtf8Printable(m.texto));
        return QStringLiteral("SIM");
    });
    // The presence of --estacao alone decides the role. The coordinating process passes it to its
    // children, which therefore never start stations of their own.
    return p.isSet("estacao") ? RodarEstacao(p, s) : Coordenar(p, s);
}
