#include "core/estoquecontagem.h"

#include "core/avisos.h"
#include "core/estoque.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/errossql.h"
#include "database/esperaservidor.h"
#include "database/ganchosbanco.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace zv {

namespace {

// The scratch tables' engine.
const QString Memoria = QStringLiteral(" engine=memory");

// The parts of the products counted at once, each on a session of its own.
constexpr int Partes = 3;

// Positions of the bar per step: it moves within a step while a statement runs.
constexpr int Passos = 7;
constexpr int PorPasso = 100;


// The statements of a count run on a session held by a thread of its own: a long one keeps the
// server busy, not the window, which goes on painting and moving its bar. The thread touches
// nothing but its connection; what failed comes back here to be logged and shown. The session's
// temporary tables end with it.
class Sessao {
public:
    struct Resposta {
        bool ok = false;
        bool conflito = false;  // another station held a row: the statement left nothing
        QString erro;
        QVariantList linha;           // the first row of a reading
        QList<QVariantList> linhas;  // every row, when they were asked for
    };

    // The settings of the shared connection are copied before the caller goes on; the session
    // connects and runs its set-up (`preparo`) meanwhile, while the caller goes on with its own
    // work. A failure there is the answer to the first statement sent.
    explicit Sessao(const QString &preparo) : m_preparo(preparo) {
        m_fio = std::thread([this] { Laco(); });
        std::unique_lock<std::mutex> l(m_mx);
        m_cv.wait(l, [this] { return m_pronta; });
    }
    ~Sessao() {
        {
            std::lock_guard<std::mutex> l(m_mx);
            m_fim = true;
        }
        m_cv.notify_all();
        m_fio.join();
    }

    Resposta Executar(const QString &sql, const std::function<void()> &aguardando,
                      const std::function<void()> &desistir) {
        Iniciar(sql);
        return Aguardar(aguardando, desistir);
    }

    // Sends a statement and goes on; Aguardar takes its answer.
    void Iniciar(const QString &sql, bool todas = false) {
        {
            std::lock_guard<std::mutex> l(m_mx);
            m_pedido = sql;
            m_todas = todas;
            m_resposta.reset();
        }
        m_cv.notify_all();
    }

    // Waits as the program waits on the server: `aguardando` runs every few hundredths of a
    // second; past a few seconds the wait is shown with a "Desistir", which calls `desistir`.
    Resposta Aguardar(const std::function<void()> &aguardando, const std::function<void()> &desistir) {
        AguardarTrabalho(
            QStringLiteral("a contagem do estoque"),
            [&](int ms) {
                QElapsedTimer relogio;
                relogio.start();
                for (;;) {
                    {
                        std::unique_lock<std::mutex> l(m_mx);
                        const auto resta = std::chrono::milliseconds(std::clamp<qint64>(ms - relogio.elapsed(), 0, 40));
                        if (m_cv.wait_for(l, resta, [this] { return m_resposta.has_value(); })) return true;
                    }
                    aguardando();
                    if (relogio.elapsed() >= ms) return false;
                }
            },
            desistir);
        std::lock_guard<std::mutex> l(m_mx);
        Resposta r = std::move(*m_resposta);
        m_resposta.reset();
        return r;
    }

    // Cuts the statement the session waits on (the user gave the count up): it fails at once.
    void Cortar() {
        CorteConexao corte;
        {
            std::lock_guard<std::mutex> l(m_mx);
            corte = m_corte;
        }
        CortarConexao(corte);
    }

private:
    void Laco() {
        {
            ConexaoBanco c(QStringLiteral("Contagem"));
            CopiaConexaoRede(c);
            {
                std::lock_guard<std::mutex> l(m_mx);
                m_pronta = true;
            }
            m_cv.notify_all();
            std::optional<Resposta> falha;
            const auto conectar = [&] {
                if (!c.Conectar()) return false;
                std::lock_guard<std::mutex> l(m_mx);
                m_corte = PrepararCorte(c);
                return true;
            };
            if (!conectar()) {
                falha.emplace();
                falha->erro = TextoErroSql(c.Erro());
            } else if (QSqlQuery q(c.BancoSql()); !q.exec(m_preparo)) {
                falha.emplace();
                falha->erro = TextoErroSql(q.lastError());
            }
            for (;;) {
                QString sql;
                bool todas = false;
                {
                    std::unique_lock<std::mutex> l(m_mx);
                    m_cv.wait(l, [this] { return m_fim || m_pedido.has_value(); });
                    if (m_fim) break;
                    sql = *m_pedido;
                    todas = m_todas;
                    m_pedido.reset();
                }
                Resposta r;
                if (falha) {
                    r = std::move(*falha);
                    falha.reset();
                } else if (!conectar()) {
                    r.erro = TextoErroSql(c.Erro());
                } else {
                    QSqlQuery q(c.BancoSql());
                    q.setForwardOnly(true);
                    r.ok = q.exec(sql);
                    if (!r.ok) {
                        r.erro = TextoErroSql(q.lastError());
                        r.conflito = ClassificarErroSql(q.lastError()) == ClasseErroSql::Conflito;
                    }
                    else if (q.isSelect())
                        for (const int colunas = q.record().count(); q.next();) {
                            QVariantList linha;
                            for (int i = 0; i < colunas; ++i) linha << q.value(i);
                            if (r.linha.isEmpty()) r.linha = linha;
                            if (!todas) break;
                            r.linhas << std::move(linha);
                        }
                }
                {
                    std::lock_guard<std::mutex> l(m_mx);
                    m_resposta = std::move(r);
                }
                m_cv.notify_all();
            }
            c.Desconectar();
        }
    }

    const QString m_preparo;
    std::thread m_fio;
    std::mutex m_mx;
    std::condition_variable m_cv;
    std::optional<QString> m_pedido;
    bool m_todas = false;
    std::optional<Resposta> m_resposta;
    CorteConexao m_corte;  // of the connection the thread holds, once it connected
    bool m_fim = false;
    bool m_pronta = false;
};

// What one movement table gives the count, in the terms of its grouped read: the rows it reads
// (with the null and "same company" repairs as expressions), the quantity each moves, what else
// its rules read per group, and which groups count and how, decided on the groups.
struct Fonte {
    QString tabela;
    QString colunas;     // of the derived table the movement filter and the expressions see
    QString quantidade;  // per row, in the unit of its group
    QString classe;      // per group, over its keys: 0 moves nothing; bit 1 adds, bit 2 subtracts
    QString cabecalho;   // fiscal mode: the documents' table
    bool reparaBaixa = false;  // the stored "same company" EmpresaBaixa is emptied in the table
    bool converte = false;     // groups in another unit count through the unit table
    bool documento = false;    // exits from another company, relations, batches
    bool reserva = false;      // the open reservations come from this table
    bool conclusao = false;    // entries count once the item is concluded
};

class Contagem {
public:
    Contagem(const QString &tabela, const QString &dataLimite, const QStringList &codigos, const QString &condicao,
             const QString &modo, QObject *progresso)
        : T(tabela), D(ColocarAspas(dataLimite)), progresso(progresso),
          fiscal(modo.trimmed().toUpper() == QLatin1String("FISCAL")),
          todasDatas(dataLimite == QLatin1String("9999-12-30")) {
        umProduto = !codigos.isEmpty();
        if (umProduto) {
            QStringList aspas;
            for (const QString &c : codigos) aspas << ColocarAspas(c);
            // Only their rows are read (Linhas): the filter needs no test of the code.
            produto = aspas.size() == 1 ? QStringLiteral("=") + aspas.first()
                                        : QStringLiteral(" in (") + aspas.join(QLatin1Char(',')) + ')';
        }
        comCondicao = !condicao.trimmed().isEmpty();
        if (comCondicao) F += QStringLiteral(" and ") + condicao;
        Conectar();
    }

    bool Executar() {
        LigarProgresso();
        if (MotorTabelas.trimmed().isEmpty()) MotorTabelas = LerMotorTabelas();
        Passo(QStringLiteral("Atualizando estoque"));
        Conhecer();
        Exec(QStringLiteral("create temporary table saldoreserva (codigo varchar(60), empresa varchar(60), qtde double, "
                            "index (codigo,empresa))") +
             Memoria);
        if (lotes)
            Exec(QStringLiteral("create temporary table saldolote (codigo varchar(60), empresa varchar(60), "
                                "lote varchar(60), mais double, menos double)") +
                 Memoria);

        const auto semEstoque = [](const QString &tipo) {
            return tipo + QStringLiteral(" is null or locate(") + tipo + "," + ColocarAspas(TiposSemEstoque) + ")>0";
        };
        const QString relacionada = QStringLiteral("qtderelacionada as qr,if(coalesce(qtderelacionada,0)=0,1,"
                                                   "qtderelacionada) as qtderelacionada");
        const auto classe = [&](const QString &entrada) {
            return QStringLiteral("if(") + semEstoque(QStringLiteral("tipo")) + ",0,(locate(tipo," +
                   ColocarAspas(TiposEntradaEstoque) + ")>0" + entrada + ")+2*(locate(tipo," +
                   ColocarAspas(TiposSaidaEstoque) + ")>0))";
        };
        const Fonte fontes[] = {
            {QStringLiteral("matprima"), QStringLiteral("codigo,empresa,empresabaixa,unidade,qtde,data,tipo"),
             QStringLiteral("qtde"), QStringLiteral("if(tipo=0 or tipo=1,2,0)"), {}, false, false, false, false,
             false},
            // Items measured in square metres move their area times their quantity.
            {QStringLiteral("osdet"), Reparado(QStringLiteral("numero,unidade,qtde,metroquadrado,tipo,data")),
             QStringLiteral("if(metroquadrado>0,metroquadrado*qtde,qtde)"),
             QStringLiteral("if(") + semEstoque(QStringLiteral("tipo")) + " or not tipo=0,0,2)",
             QStringLiteral("os"), true, true, false, false, false},
            {QStringLiteral("vendadet"), Reparado(QStringLiteral("numero,lote,unidade,qtde,tipo,data,converte,")) + relacionada,
             QStringLiteral("qtde*{rel}"), classe({}), QStringLiteral("venda"), true, true, true, true, false},
            // A production item adds once it is concluded; its exits count whether it is or not.
            {QStringLiteral("produtos"),
             Reparado(QStringLiteral("numero,lote,unidade,qtde,tipo,data,dataconclusao,")) + relacionada,
             QStringLiteral("qtde*{rel}"), classe(QStringLiteral(" and dataconclusao is not null")), {}, false, true, true,
             false, true},
        };
        const QString passos[] = {QStringLiteral("Contando Estoque Matéria prima"),
                                  QStringLiteral("Contando Estoque Ordem de Serviço"),
                                  QStringLiteral("Contando Estoque [vendadet]"),
                                  QStringLiteral("Contando Estoque [produtos]")};
        for (int i = 0; i < 4; ++i) {
            Passo(passos[i]);
            if (i == 0) LerTudo(fontes);
            Espalhar(fontes[i]);
        }
        if (lotes && lotesLidos) GravarLotes();

        // The reservations, read with the sale items above; without that table, on their own.
        Passo(QStringLiteral("Contando Reserva"));
        // Counting estoque itself, they are written with the balances, each row once.
        if (!existe.contains(QStringLiteral("vendadet")))
            RecalcularSaldoReserva();
        else if (!Estoque())
            ExecUma(SqlGravarReservado(QStringLiteral("saldoreserva")));
        Passo(QStringLiteral("Finalizando contagem"));
        if (ok) Gravar();
        // The scratch tables end with the session.
        reservas.reset();
        sessoes.clear();
        if (ok) Posicionar(Passos * PorPasso);
        return ok;
    }

private:
    // The count's sessions, which connect on threads of their own and set themselves up while
    // the server's lock is taken and the first step is shown. Plain reads: a count never holds
    // the movement rows other stations are writing. The scratch tables live in memory: they are
    // written once and read once, and a table on disk would log every row. The limit is this
    // session's own.
    void Conectar() {
        const QString preparo = QStringLiteral("set session tx_isolation='READ-COMMITTED',"
                                               "max_heap_table_size=1073741824");
        // Sessions count parts of the products at once; products named need only one. The open
        // reservations are read on one more, beside the movements.
        for (int i = umProduto ? 1 : Partes; i > 0; --i) sessoes.push_back(std::make_unique<Sessao>(preparo));
        reservas = std::make_unique<Sessao>(preparo);
    }

    // ---- Statements on the count's sessions ----

    // Each session runs every step for the products of its part of the codes, whatever table
    // a statement reads. A mark of this count's own stands in a statement for that part: no
    // text typed into a condition or stored in a row can hold it.
    QString Parte(const QString &coluna) const { return marca + coluna + "}"; }
    // The movement rows a statement reads: this session's part and, counting one product, only
    // that product's, which its (Codigo,Empresa) index finds among years of movements.
    QString Linhas(const QString &coluna) const {
        return produto.isEmpty() ? Parte(coluna) : Parte(coluna) + " and " + coluna + produto;
    }
    QString NaSessao(const QString &sql, size_t sessao) const {
        QString r;
        qsizetype fim = 0;
        for (qsizetype i; (i = sql.indexOf(marca, fim)) >= 0;) {
            const qsizetype fecha = sql.indexOf(QLatin1Char('}'), i + marca.size());
            const QString c = sql.mid(i + marca.size(), fecha - i - marca.size());
            r += sql.mid(fim, i - fim);
            // Part i holds the codes after cut i-1 up to cut i; the last also those without a code.
            const size_t k = size_t(cortes.size());
            if (k == 0) r += QStringLiteral("1");
            else if (sessao == 0) r += QStringLiteral("(") + c + "<=" + ColocarAspas(cortes[0]) + ")";
            else if (sessao < k)
                r += QStringLiteral("(") + c + ">" + ColocarAspas(cortes[sessao - 1]) + " and " + c +
                     "<=" + ColocarAspas(cortes[sessao]) + ")";
            else r += QStringLiteral("(") + c + ">" + ColocarAspas(cortes[k - 1]) + " or " + c + " is null)";
            fim = fecha + 1;
        }
        return r + sql.mid(fim);
    }

    // Runs one statement on every session at once, or on the first alone (`uma`): a statement
    // over a whole table. After a failure the rest is skipped and nothing more is written.
    std::vector<Sessao::Resposta> ExecEm(const QString &sql, bool uma, bool reportar) {
        if (!ok) return {};
        const size_t n = uma ? 1 : sessoes.size();
        for (size_t i = 0; i < n; ++i) sessoes[i]->Iniciar(NaSessao(sql, i));
        std::vector<Sessao::Resposta> respostas;
        for (size_t i = 0; i < n; ++i) {
            Sessao::Resposta r = Esperar(*sessoes[i]);
            // The write of the balances meets the stations selling meanwhile: sent again, as a unit is.
            // It takes every product's row at once, so on a busy day it loses far more deadlocks
            // to the sales than a sale does; it is tried more times before the count gives up.
            for (int tentativa = 1; !r.ok && r.conflito && !desistiu && tentativa < 4 * TentativasUnidade; ++tentativa) {
                PausaConflito(tentativa);
                sessoes[i]->Iniciar(NaSessao(sql, i));
                r = Esperar(*sessoes[i]);
            }
            respostas.push_back(std::move(r));
        }
        for (const Sessao::Resposta &r : respostas)
            if (!r.ok) {
                Falhou(sql, r, reportar);
                break;
            }
        return respostas;
    }
    Sessao::Resposta Exec(const QString &sql, bool reportar = true) {
        std::vector<Sessao::Resposta> r = ExecEm(sql, false, reportar);
        return r.empty() ? Sessao::Resposta() : std::move(r.front());
    }
    Sessao::Resposta ExecUma(const QString &sql) {
        std::vector<Sessao::Resposta> r = ExecEm(sql, true, true);
        return r.empty() ? Sessao::Resposta() : std::move(r.front());
    }
    // Whether a session reads a first value other than zero.
    bool Algum(const QString &sql) { return Alguns(sql).value(0); }
    // The same for each value of the first row.
    QList<bool> Alguns(const QString &sql) {
        QList<bool> alguns;
        for (const Sessao::Resposta &r : ExecEm(sql, false, true)) {
            alguns.resize(std::max(alguns.size(), r.linha.size()));
            for (qsizetype i = 0; i < r.linha.size(); ++i) alguns[i] = alguns[i] || r.linha[i].toDouble() != 0;
        }
        return alguns;
    }
    // A session's answer, waited for as the program waits on the server.
    Sessao::Resposta Esperar(Sessao &sessao) {
        return sessao.Aguardar([this] { Aguardando(); }, [this] { DesistirDaContagem(); });
    }
    // The user gave the count up under the wait: every statement of it is cut at once, and it
    // ends with nothing more sent.
    void DesistirDaContagem() {
        desistiu = true;
        for (const auto &s : sessoes) s->Cortar();
        if (reservas) reservas->Cortar();
    }

    void Falhou(const QString &sql, const Sessao::Resposta &r, bool reportar = true) {
        const bool primeira = ok;
        ok = false;
        GravarLogBanco(QStringLiteral("Executa Sql Temporary"), sql + QStringLiteral("\r\n") + r.erro);
        if (desistiu) {
            // The cut statement's error says nothing to the user; what became of the balances does
            // (a task that counts as one of its steps says what became of it all).
            if (primeira && !TarefaServidor::Ativa())
                MostrarMensagem(ComApelido(gravandoSaldos
                                               ? QStringLiteral("a contagem do estoque foi abandonada (Desistir) "
                                                                "enquanto os saldos eram gravados: podem ter sido "
                                                                "gravados, confira (ou conte de novo) quando o servidor "
                                                                "de banco de dados responder.")
                                               : QStringLiteral("a contagem do estoque foi abandonada (Desistir) "
                                                                "antes que o servidor de banco de dados respondesse: "
                                                                "os saldos continuam como estavam; conte de novo "
                                                                "quando o servidor responder.")),
                                TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
            // The click that closed the message is no new action: the count's lock is let go
            // without waiting on the server again.
            Desistir();
            return;
        }
        if (reportar) {
            QString resposta;
            MostrarMensagem(QStringLiteral("(ExecutaSql) ") + r.erro, QStringLiteral("Atenção"), QStringLiteral("OK"),
                            0, Cor::Vermelho, 10, 0, nullptr, false, nullptr, nullptr, 0, QStringLiteral("SIM"),
                            resposta);
        }
    }

    // Which tables and columns there are, and which movement tables hold rows, in one read each.
    void Conhecer() {
        const QStringList tabelas{QStringLiteral("matprima"), QStringLiteral("osdet"), QStringLiteral("vendadet"),
                                  QStringLiteral("produtos"), QStringLiteral("unidade"), QStringLiteral("validade"),
                                  QStringLiteral("saldohst")};
        QStringList aspas;
        for (const QString &t : tabelas) aspas << ColocarAspas(t);
        // The tables, the sale items' index and the balance table's columns: one read.
        const Sessao::Resposta r =
            ExecUma(QStringLiteral("select (select group_concat(lower(table_name)) from information_schema.tables "
                                   "where table_schema=database() and table_name in (") +
                    aspas.join(QLatin1Char(',')) +
                    ")),(select count(*) from information_schema.statistics where table_schema=database() and "
                    "table_name='vendadet' and index_name='codigogrupo' and seq_in_index=1),(select "
                    "group_concat(lower(column_name)) from information_schema.columns where "
                    "table_schema=database() and table_name=" +
                    ColocarAspas(T.toLower()) +
                    "),(select lower(index_name) from information_schema.statistics where table_schema=database() and "
                    "table_name='vendadet' and lower(index_name) in ('tiporeserva','tipo') and seq_in_index=1 and "
                    "lower(column_name)='tipo' order by lower(index_name)='tipo' limit 1),(select "
                    "table_rows from information_schema.tables where table_schema=database() and table_name=" +
                    ColocarAspas(T.toLower()) + ")");
        for (const QString &t : r.linha.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            existe.insert(t);
        // The sale items' index in the order of their groups: the items are then summed as the
        // index lists them, with no table and no sort of the server's own. The server left to
        // itself picks the (Codigo,Empresa,Data) index, which costs a sort of the whole history.
        // Counting every product, the index must hold every column read: a caller's condition
        // may read others, and the fiscal mode reads the documents' numbers.
        indiceGrupos = (umProduto || !comCondicao) && !fiscal && existe.contains(QStringLiteral("vendadet")) &&
                       r.linha.value(1).toInt() > 0;
        for (const QString &t : r.linha.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            colunasT.insert(t);
        // The open reservations are the few items of type "H": read through their type's index,
        // the one that holds every column they read where there is one (an installation made
        // before it has only the type's). Left to itself the server reads every item in the
        // (Codigo,Empresa,...) index's order to spare the grouping a sort, and with years of
        // items that outgrow its memory this took ten times as long as the whole rest of the count.
        indiceReservas = r.linha.value(3).toString();
        QStringList comLinhas;
        for (const char *t : {"matprima", "osdet", "vendadet", "produtos"})
            if (existe.contains(QLatin1String(t)))
                comLinhas << QStringLiteral("if(exists(select 1 from %1),'%1','')").arg(QLatin1String(t));
        // The sessions part the products at codes found in the same read, at even steps through
        // the balance table. The server's own estimate of its rows places them: the parts need
        // not be even, and counting the rows would cost a read of the whole table.
        const qint64 linhasT = r.linha.value(4).toLongLong();
        QStringList cortesT;
        for (size_t i = 1; i < sessoes.size() && linhasT >= qint64(sessoes.size()); ++i)
            cortesT << QStringLiteral("(select codigo from ") + T +
                           " where codigo is not null order by codigo limit 1 offset " +
                           QString::number(linhasT * qint64(i) / qint64(sessoes.size()) - 1) + ")";
        if (!comLinhas.isEmpty() || !cortesT.isEmpty()) {
            comLinhas << QStringLiteral("''");
            const Sessao::Resposta l = ExecUma(QStringLiteral("select concat_ws(',',") + comLinhas.join(',') + ")" +
                                               (cortesT.isEmpty() ? QString() : "," + cortesT.join(',')));
            for (const QString &t : l.linha.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                temLinhas.insert(t);
            // A cut beyond the table's end (the estimate was high) ends the parts there.
            for (qsizetype i = 1; i < l.linha.size() && !l.linha[i].isNull(); ++i)
                cortes << l.linha[i].toString();
        }
        // With fewer products than sessions, or an estimate beyond the table's end, fewer
        // sessions count them all.
        sessoes.resize(size_t(cortes.size()) + 1);
        // Batch balances hold today's stock: only a count of every date sets them.
        lotes = todasDatas && existe.contains(QStringLiteral("validade"));
        condicional = Estoque() && colunasT.contains(QStringLiteral("recno")) &&
                      colunasT.contains(QStringLiteral("saldo")) && colunasT.contains(QStringLiteral("reservado"));
    }

    // The columns of a movement table as the count sees them: an EmpresaBaixa equal to the
    // document's company means the document's own stock, as an empty one does.
    // The groups keep the stored value (baixa), which the rules read the same way.
    static QString Reparado(const QString &outras) {
        return QStringLiteral("codigo,empresa,if(empresabaixa=empresa,'',empresabaixa) as empresabaixa,"
                              "empresabaixa as baixa,") +
               outras;
    }

    // Each row of the balance table with the balance and reservation it has (in q and a), and
    // every movement table grouped by product, company, unit, type and what else its rules
    // need, read by one statement: one picture of the database however the other stations go
    // on selling. The write then takes a balance only where it still holds what was read, so
    // what moved it since (even out and back) has its movements outside the count as well.
    void LerTudo(const Fonte (&fontes)[4]) {
        // Counting estoque, its rows come with what the write compares: the stored values and
        // the product's type (in tipo). An empty source marks them among the groups.
        QStringList partes{
            QStringLiteral("select '' as fonte,codigo,empresa,coalesce(unidade,'') as unidade,") +
            (condicional && colunasT.contains(QStringLiteral("tipoproduto")) ? QStringLiteral("tipoproduto")
                                                                         : QStringLiteral("''")) +
            " as tipo,'' as baixa,0 as grande,'' as lote,0 as classe," +
            (condicional ? QStringLiteral("saldo as q,reservado as a,recno,") + Guardado("saldotmp", "st") + "," +
                               Guardado("saldohistorico", "sh") + "," + Guardado("reservadotmp", "rt")
                         : QStringLiteral("0 as q,0 as a,0 as recno,0 as st,0 as sh,0 as rt")) +
            " from " + T + " where " + Parte(QStringLiteral("codigo"))};
        // The open reservations, of every date and whatever the filter, are summed on a session
        // of their own meanwhile: another thread of the server, beside the grouped read.
        if (!ok || !temLinhas.contains(QStringLiteral("vendadet"))) {
            reservas.reset();
        } else {
            sqlReservas = QStringLiteral("select codigo,empresa,sum(qtde) from vendadet m") +
                          (indiceReservas.isEmpty() ? QString()
                                                    : QStringLiteral(" force index (") + indiceReservas + ")") +
                          " where " +
                          CondicaoItemReservado(QStringLiteral("m")) +
                          " group by codigo,empresa having sum(qtde) is not null";  // no quantity, no reservation
            reservas->Iniciar(sqlReservas, true);
        }
        for (const Fonte &f : fontes)
            if (temLinhas.contains(f.tabela)) partes << Grupos(f);
        // The balance rows and the groups stay in this one table, each read by its source. It
        // has no index: each part's few thousand rows are read whole a few times, and keeping an
        // index as they are written cost more than the reads it spared.
        Exec(QStringLiteral("create temporary table saldoleitura (fonte varchar(20))") + Memoria + " " +
             partes.join(QStringLiteral(" union all ")));
    }

    // A stored column of the balance table for the first branch; null where the table lacks it.
    QString Guardado(const char *coluna, const char *nome) const {
        const QString c = QLatin1String(coluna);
        return (colunasT.contains(c) ? c : QStringLiteral("null")) + " as " + QLatin1String(nome);
    }

    // The groups are of stored values only, so the server groups plain columns; what a row
    // counts for (its date, the filter, the fiscal mode, its reservation) is summed, not grouped.
    QString Grupos(const Fonte &f) {
        QString conta = QStringLiteral("data<=") + D + F;
        if (fiscal && !f.cabecalho.isEmpty()) conta += QStringLiteral(" and ") + Fiscal(f.cabecalho);
        // A caller's condition reads the columns as the count sees them (EmpresaBaixa repaired),
        // so it runs over a derived table; without one the server reads the table's own columns.
        const QString empresaBaixa = comCondicao ? QStringLiteral("baixa") : QStringLiteral("empresabaixa");
        const QString relacao = comCondicao ? QStringLiteral("qr") : QStringLiteral("qtderelacionada");
        QString quantidade = f.quantidade;
        quantidade.replace(QStringLiteral("{rel}"), comCondicao ? QStringLiteral("qtderelacionada")
                                                                : QStringLiteral("if(coalesce(qtderelacionada,0)=0,1,"
                                                                                 "qtderelacionada)"));
        // The stored unit, not the one the group lands in, which is named alike.
        QStringList chaves{QStringLiteral("codigo"), QStringLiteral("empresa"), QStringLiteral("m.unidade"),
                           QStringLiteral("tipo")};
        QString baixa = QStringLiteral("''"), grande = QStringLiteral("0"), lote = QStringLiteral("''");
        if (f.documento || f.reparaBaixa) chaves << (baixa = empresaBaixa);
        // The unit a group lands in; a unit never stored counts as an empty one.
        QString unidade = QStringLiteral("coalesce(unidade,'')");
        if (f.documento) {
            // Only whether an item is related to the product's unit matters; the groups part by the
            // stored relation itself, so that the server groups in the order of an index of these
            // columns, with no table of its own and no sort. Groups of one product, company, unit
            // and type are summed alike afterwards.
            grande = relacao + ">1";
            // An item related to the product's unit (QtdeRelacionada above 1) is in that unit:
            // looked up once per group, as the group is read, by one look-up that is null only
            // where the product has no row (a row without a unit gives an empty one).
            unidade = QStringLiteral("coalesce(if(") + grande +
                      ",(select coalesce(e.unidade,'') from estoque e where e.codigo=m.codigo and "
                      "e.empresa=m.empresa limit 1),null),unidade,'')";
            chaves << relacao;
            if (lotes) chaves << (lote = QStringLiteral("lote"));
        }
        if (f.conclusao) chaves << QStringLiteral("dataconclusao is not null");
        QString onde = QStringLiteral("(") + conta + ")";
        if (f.reparaBaixa) onde += QStringLiteral(" or ") + empresaBaixa + "=empresa";
        // Grouped by a prefix of that index (lote is its next column), so read in its order.
        // The hint follows the table's alias, where there is one.
        const QString indice = indiceGrupos && f.tabela == QLatin1String("vendadet")
                                   ? QStringLiteral(" force index (codigogrupo)")
                                   : QString();
        return QStringLiteral("select ") + ColocarAspas(f.tabela) + " as fonte,codigo,empresa," + unidade +
               " as unidade,tipo," + baixa +
               " as baixa," + grande + " as grande," + lote + " as lote," + f.classe + " as classe,sum(if(" + conta +
               "," + quantidade + ",0)) as q,0 as a,0 as recno,0 as st,0 as sh,0 as rt from " +
               (comCondicao ? QStringLiteral("(select ") + f.colunas + " from " + f.tabela + indice + " where " +
                                  Linhas(QStringLiteral("codigo")) + ") m where " + onde
                            : f.tabela + " m" + indice + " where (" + onde + ") and " +
                                  Linhas(QStringLiteral("m.codigo"))) +
               " group by " + chaves.join(QLatin1Char(','));
    }

    // Spreads one table's groups over the balances to write.
    void Espalhar(const Fonte &f) {
        if (!temLinhas.contains(f.tabela)) return;
        if (f.documento) lotesLidos = true;
        const QString fonte = QStringLiteral(" g.fonte=") + ColocarAspas(f.tabela);
        const QString classe = QStringLiteral("g.classe");
        const QString onde = Contados(f);
        const QString contados = QStringLiteral(" from saldoleitura g where ") + onde;
        const QString entrada = classe + "&1", saida = classe + "&2";
        const QString outraEmpresa = QStringLiteral("coalesce(g.baixa,'')<>'' and g.baixa<>g.empresa");
        // Whether there are exits from another company's stock: looked for in the same read.
        bool deOutraEmpresa = f.documento;
        if (f.reparaBaixa) {
            // The stored "same company" rows are emptied only where there are any.
            const QList<bool> ha = Alguns(QStringLiteral("select sum(g.baixa=g.empresa)") +
                                          (f.documento ? QStringLiteral(",sum(") + classe + ">0 and " + saida + " and " +
                                                             outraEmpresa + ")"
                                                       : QString()) +
                                          " from saldoleitura g where" + fonte);
            if (ha.value(0))
                ExecUma(QStringLiteral("update ") + f.tabela + " set empresabaixa='' where empresabaixa=empresa");
            deOutraEmpresa = deOutraEmpresa && ha.value(1);
        }
        if (f.reserva) GravarReservas();

        const QString converte = f.converte ? QStringLiteral("1") : QStringLiteral("0");
        if (!f.documento) {
            movimentos.push_back({QStringLiteral("g.empresa"), QStringLiteral("-g.q"), onde, converte});
            return;
        }
        const QString propria = QStringLiteral("(coalesce(g.baixa,'')='' or g.baixa=g.empresa)");
        // Entries always go to the document's company, and so do exits from its own stock.
        movimentos.push_back({QStringLiteral("g.empresa"),
                              QStringLiteral("if(") + entrada + ",g.q,0)-if(" + saida + " and " + propria + ",g.q,0)",
                              onde, converte});
        // An exit from another company's stock leaves that company's balance in the same unit,
        // a box of 12 as 12 of the product's unit too.
        if (deOutraEmpresa)
            movimentos.push_back(
                {QStringLiteral("g.baixa"), QStringLiteral("-g.q"), onde + " and " + saida + " and " + outraEmpresa,
                 QStringLiteral("0")});
        if (lotes)
            Exec(QStringLiteral("insert into saldolote select g.codigo,g.empresa,g.lote,sum(if(") + entrada +
                 ",g.q,0)),sum(if(" + saida + ",g.q,0))" + contados + " group by 1,2,3");
    }

    // The groups of a table that move a balance.
    static QString Contados(const Fonte &f) { return QStringLiteral("g.fonte=") + ColocarAspas(f.tabela) + " and g.classe>0"; }

    // Only items of documents with a fiscal number, or raw materials of a document.
    QString Fiscal(const QString &cabecalho) const {
        return QStringLiteral("exists (select 1 from ") + cabecalho +
               " h where h.empresa=m.empresa and h.numero=m.numero and (coalesce(h.nf,'')<>'' or "
               "coalesce(h.cupomfiscal,'')<>'' or exists (select 1 from estoque e where e.codigo=m.codigo and "
               "e.empresa=m.empresa and e.tipoproduto=" +
               ColocarAspas(QStringLiteral("Matéria Prima")) + ")))";
    }

    // The reservations summed on the second session, into this session's table.
    void GravarReservas() {
        if (!reservas || !ok) return;
        const Sessao::Resposta r = Esperar(*reservas);
        reservas.reset();
        if (!r.ok) return Falhou(sqlReservas, r);
        Inserir(QStringLiteral("saldoreserva"), r.linhas, false);
    }

    // Rows read on another session, into the table of the same columns on every session, or on
    // the first alone, a thousand a statement. 17 digits bring a double back as it was.
    void Inserir(const QString &tabela, const QList<QVariantList> &linhas, bool soNaPrimeira) {
        QStringList valores;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            QStringList campos;
            for (const QVariant &v : linhas[i]) {
                const int tipo = v.typeId();
                campos << (v.isNull()                   ? QStringLiteral("null")
                           : tipo == QMetaType::Double  ? QString::number(v.toDouble(), 'g', 17)
                           : tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::UInt ||
                                   tipo == QMetaType::ULongLong
                               ? v.toString()
                               : ColocarAspas(v.toString()));
            }
            valores << QStringLiteral("(") + campos.join(QLatin1Char(',')) + ")";
            if (valores.size() == 1000 || i == linhas.size() - 1) {
                const QString sql = QStringLiteral("insert into ") + tabela + " values " + valores.join(QLatin1Char(','));
                if (soNaPrimeira) ExecUma(sql);
                else Exec(sql);
                valores.clear();
            }
        }
    }

    // The batches of the balance table's products: entries less exits of both document tables.
    void GravarLotes() {
        Exec(QStringLiteral("update validade v inner join (select distinct codigo,empresa from ") + T + " where " +
             Parte(QStringLiteral("codigo")) + ") t on t.codigo=v.codigo and t.empresa=v.empresa left join (select codigo,empresa,lote,"
             "sum(mais)-sum(menos) as qtde from saldolote group by codigo,empresa,lote) l on l.codigo=v.codigo and "
             "l.empresa=v.empresa and l.lote=v.lote set v.Saldo=coalesce(l.qtde,0)");
    }

    // Every group lands on the balance row of its product, company and unit; a group in another
    // unit lands through the unit table (unidade.Relacao of one `descricao` in `Unidade`), or
    // nowhere when there is no relation. Then each row of the balance table is written once:
    // its movements, its history balance, services at 0.
    void Gravar() {
        // A group in its product's unit lands as it is; a group in no unit of the product, when
        // there are any such to convert, also lands converted to the unit of the relation.
        // What each table moves, read from the groups where it is summed: no table of its own.
        QStringList selecoes;
        for (const Movimento &m : movimentos)
            selecoes << QStringLiteral("select g.codigo,") + m.empresa + " as empresa,g.unidade," + m.qtde + " as qtde," +
                            m.converte + " as converte from saldoleitura g where " + m.onde;
        const QString movido = QStringLiteral("(") +
                               (selecoes.isEmpty() ? QStringLiteral("select '' as codigo,'' as empresa,'' as unidade,0 as qtde,0 as converte "
                                                                    "from dual where false")
                                                   : selecoes.join(QStringLiteral(" union all "))) +
                               ")";
        QString parcelas = QStringLiteral("select codigo,empresa,coalesce(unidade,'') as unidade,qtde from ") + movido +
                           " m";
        const QString relacoes = QStringLiteral("(select descricao,unidade,relacao from unidade where relacao>0 "
                                                "group by descricao) u on u.descricao=m.unidade");
        const bool converter = existe.contains(QStringLiteral("unidade")) &&
                               Algum(QStringLiteral("select exists(select 1 from ") + movido + " m join " + relacoes +
                                     " where m.converte=1)");
        if (converter)
            parcelas += QStringLiteral(" union all select m.codigo,m.empresa,coalesce(u.unidade,''),m.qtde*u.relacao "
                                       "from ") +
                        movido + " m join " + relacoes +
                          " left join (select distinct codigo,empresa,unidade from saldoleitura where fonte='') d on "
                          "d.codigo=m.codigo "
                          "and d.empresa=m.empresa and d.unidade=coalesce(m.unidade,'') where m.converte=1 and "
                          "d.codigo is null";
        saldofinal = QStringLiteral("(select codigo,empresa,unidade,sum(qtde) as qtde from (") + parcelas +
                     ") m group by 1,2,3)";
        // The groups of one table in their own company and unit: summed in the order of the
        // read's index.
        if (movimentos.size() == 1 && !converter)
            saldofinal = QStringLiteral("(select g.codigo,g.empresa,g.unidade,sum(") + movimentos.front().qtde +
                         ") as qtde from saldoleitura g where " + movimentos.front().onde +
                         " group by g.codigo,g.empresa,g.unidade)";

        const bool historico = existe.contains(QStringLiteral("saldohst"));
        const QString h = historico ? QStringLiteral("coalesce(h.saldo,0)") : QStringLiteral("0");
        const QString quantidade = QStringLiteral("round(coalesce(s.qtde,0),4)");
        const bool reservaAqui = Estoque() && existe.contains(QStringLiteral("vendadet"));
        if (condicional) return GravarMudados(historico, h, quantidade, reservaAqui);
        QString saldo = h + "+" + quantidade;
        if (colunasT.contains(QStringLiteral("tipoproduto")))
            saldo = QStringLiteral("if(") + T + ".tipoproduto=" + ColocarAspas(QStringLiteral("Serviço")) + ",0," +
                    saldo + ")";
        QString atualiza = QStringLiteral("update ") + T + " left join " + saldofinal + " s on s.codigo=" + T +
                           ".codigo and s.empresa=" + T + ".empresa and s.unidade=coalesce(" + T + ".unidade,'')";
        if (historico)
            atualiza += QStringLiteral(" left join saldohst h on h.codigo=") + T + ".codigo and h.empresa=" + T +
                        ".empresa";
        // The reservations were rebuilt in estoque; a copy with the column takes them from there.
        const bool reserva = !Estoque() && colunasT.contains(QStringLiteral("reservado"));
        if (reserva)
            atualiza += QStringLiteral(" left join estoque e on e.codigo=") + T + ".codigo and e.empresa=" + T +
                        ".empresa";
        if (reservaAqui)
            atualiza += QStringLiteral(" left join saldoreserva r on r.codigo=estoque.codigo and r.empresa=estoque.empresa");
        atualiza += QStringLiteral(" set ") + T + ".saldotmp=" + quantidade + "," + T + ".saldohistorico=" + h + "," + T +
                    ".saldo=" + saldo;
        if (reserva) atualiza += QStringLiteral(",") + T + ".reservado=if(e.codigo is null," + T + ".reservado,e.reservado)";
        if (reservaAqui) atualiza += QStringLiteral(",estoque.reservadotmp=0,estoque.reservado=coalesce(r.qtde,0)");
        gravandoSaldos = true;
        Exec(atualiza + " where " + Parte(T + ".codigo"));
    }

    // estoque, shared: the new values are worked out among the scratch tables, and a row is
    // written only where a value moves and the row still holds the balance and reservation it
    // had when the movements were read. A row another station moved meanwhile is left as that
    // station made it; the next count finds it.
    void GravarMudados(bool historico, const QString &h, const QString &movido, bool reservaAqui) {
        QString saldo = h + "+" + movido;
        if (colunasT.contains(QStringLiteral("tipoproduto")))
            saldo = QStringLiteral("if(a.tipo=") + ColocarAspas(QStringLiteral("Serviço")) + ",0," + saldo + ")";
        const QString reservado = reservaAqui ? QStringLiteral("coalesce(r.qtde,0)") : QStringLiteral("a.a");
        // Stored columns hold 4 decimals: a value equal to them once rounded is no change.
        QString igual = QStringLiteral("round(") + saldo + ",4)<=>a.q and round(" + movido + ",4)<=>a.st and round(" + h +
                        ",4)<=>a.sh and round(" + reservado + ",4)<=>a.a";
        if (reservaAqui) igual += QStringLiteral(" and a.rt<=>0");
        // A product with two history rows takes the first, as a join in the write would.
        QString novos = QStringLiteral("create temporary table saldonovo (primary key (recno))") + Memoria +
                        " ignore select a.recno,a.q as saldoantes,a.a as reservadoantes," + movido +
                        " as saldotmp," + h + " as saldohistorico," + saldo + " as saldo," + reservado +
                        " as reservado from saldoleitura a left join " + saldofinal + " s on s.codigo=a.codigo and "
                        "s.empresa=a.empresa and s.unidade=a.unidade";
        if (historico) novos += QStringLiteral(" left join saldohst h on h.codigo=a.codigo and h.empresa=a.empresa");
        if (reservaAqui) novos += QStringLiteral(" left join saldoreserva r on r.codigo=a.codigo and r.empresa=a.empresa");
        Exec(novos + " where a.fonte='' and not (" + igual + ")");
        TrazerOutrasPartes();
        QString atualiza = QStringLiteral("update estoque inner join saldonovo n on n.recno=estoque.recno set "
                                          "estoque.saldotmp=n.saldotmp,estoque.saldohistorico=n.saldohistorico,"
                                          "estoque.saldo=n.saldo");
        if (reservaAqui) atualiza += QStringLiteral(",estoque.reservadotmp=0,estoque.reservado=n.reservado");
        // Each row's test and write are one step of the statement: a sale committing now
        // either moved the row before it (left as the sale made it) or comes after the write.
        gravandoSaldos = true;
        ExecUma(atualiza + " where estoque.saldo<=>n.saldoantes and estoque.reservado<=>n.reservadoantes");
    }

    // The rows the other parts change join the first part's, so one statement writes every
    // balance and a failure leaves none written.
    void TrazerOutrasPartes() {
        if (!ok || sessoes.size() < 2) return;
        const QString sql = QStringLiteral("select * from saldonovo");
        for (size_t i = 1; i < sessoes.size(); ++i) sessoes[i]->Iniciar(sql, true);
        std::vector<Sessao::Resposta> respostas;
        for (size_t i = 1; i < sessoes.size(); ++i) respostas.push_back(Esperar(*sessoes[i]));
        for (const Sessao::Resposta &r : respostas)
            if (!r.ok) return Falhou(sql, r);
        for (const Sessao::Resposta &r : respostas) Inserir(QStringLiteral("saldonovo"), r.linhas, true);
    }

    bool Estoque() const { return T.compare(QLatin1String("estoque"), Qt::CaseInsensitive) == 0; }

    // ---- Progress ----

    void LigarProgresso() {
        if (!progresso) return;
        rotulo = qobject_cast<QLabel *>(progresso);
        barra = qobject_cast<QProgressBar *>(progresso);
        // Any other object (the stock-count form's button): the form's label and gauge.
        if (!rotulo && !barra && progresso->isWidgetType()) {
            QWidget *janela = static_cast<QWidget *>(progresso)->window();
            rotulo = janela->findChild<QLabel *>(QStringLiteral("LbProgresso"));
            medidor = janela->findChild<ui::ZvGauge *>(QStringLiteral("Progresso"));
        }
        if (barra) {
            barra->setRange(0, Passos * PorPasso);
            barra->setValue(0);
        }
        if (medidor) {
            medidor->DefinirMaximo(Passos * PorPasso);
            medidor->DefinirPosicao(0);
        }
    }

    void Passo(const QString &texto) {
        ++passo;
        if (!progresso) {
            MostrarAlertaBrisol(passo == 1 ? QStringLiteral("Contagem de estoque automática") : texto, QString(),
                                QString(), -1, 0, 0);
        } else {
            if (rotulo) rotulo->setText(texto);
            if (barra) barra->setFormat(texto + QStringLiteral("  %p%"));
        }
        relogio.start();
        Posicionar((passo - 1) * PorPasso);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // While a statement runs: the bar creeps on within its step, never reaching the next, and
    // the window paints. What the user types waits for the count's end.
    void Aguardando() {
        const double segundos = relogio.isValid() ? relogio.elapsed() / 1000.0 : 0;
        const int dentro = int((PorPasso - 5) * (1 - std::exp(-segundos / 2.0)));
        Posicionar((passo - 1) * PorPasso + dentro);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    void Posicionar(int valor) {
        if (barra && valor > barra->value()) barra->setValue(valor);
        if (medidor && valor > medidor->Posicao()) medidor->DefinirPosicao(valor);
    }

    std::vector<std::unique_ptr<Sessao>> sessoes;  // the first also runs what reads or writes a whole table
    QStringList cortes;                             // the last code of each part but the last
    const QString marca = QStringLiteral("{") + QUuid::createUuid().toString(QUuid::Id128) + ":";
    bool umProduto = false;  // the products are named: one session reads them by their index
    bool indiceGrupos = false;  // vendadet has its index in the order of the groups
    QString indiceReservas;     // and its index of the movement type, by name
    QString produto;  // the products counted, as an SQL test of a code ("='x'", " in ('x','y')")
    std::unique_ptr<Sessao> reservas;  // the open reservations, read beside the movements
    QString sqlReservas;
    QString T, D, F;
    QObject *progresso = nullptr;
    // The window may go while the count runs.
    QPointer<QLabel> rotulo;
    QPointer<QProgressBar> barra;
    QPointer<ui::ZvGauge> medidor;
    QElapsedTimer relogio;
    QSet<QString> existe, colunasT, temLinhas;
    // Per table: what its groups move, in which company's balance (g the group).
    struct Movimento {
        QString empresa, qtde, onde, converte;
    };
    std::vector<Movimento> movimentos;
    QString saldofinal;      // the movements summed per product, company and unit
    int passo = 0;
    bool fiscal = false;
    bool todasDatas = false;
    bool lotes = false;
    bool lotesLidos = false;
    bool comCondicao = false;  // the caller's condition, over the columns as the count sees them
    bool condicional = false;  // estoque, shared: only the rows no other station moved are written
    bool ok = true;
    bool desistiu = false;        // the user gave the count up under a wait
    bool gravandoSaldos = false;  // the balances' write was sent
};

}  // namespace

bool ContagemSaldo(const QString &tabela, const QString &dataLimite, const QString &codigo, const QString &condicao,
                   const QString &modo, QObject *progresso) {
    return ContagemSaldoProdutos(tabela, dataLimite, codigo.isEmpty() ? QStringList() : QStringList{codigo}, condicao,
                                 modo, progresso);
}

bool ContagemSaldoProdutos(const QString &tabela, const QString &dataLimite, const QStringList &codigos,
                           const QString &condicao, const QString &modo, QObject *progresso) {
    if (!ZvDb || !NomeSqlValido(tabela)) return false;
    Contagem contagem(tabela, dataLimite, codigos, condicao, modo, progresso);
    TravaBanco trava(QStringLiteral("contagemsaldo"));
    if (!trava.Obtida()) return false;
    return contagem.Executar();
}

}  // namespace zv
