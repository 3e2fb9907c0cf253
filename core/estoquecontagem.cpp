#include "core/estoquecontagem.h"

#include "core/avisos.h"
#include "core/estoque.h"
#include "core/funcoestexto.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/errossql.h"
#include "database/ganchosbanco.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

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
        QVariantList linha;  // the first row of a reading
    };

    // The settings of the shared connection are copied before the caller goes on.
    Sessao() {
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

    Resposta Executar(const QString &sql, const std::function<void()> &aguardando) {
        {
            std::lock_guard<std::mutex> l(m_mx);
            m_pedido = sql;
            m_resposta.reset();
        }
        m_cv.notify_all();
        std::unique_lock<std::mutex> l(m_mx);
        while (!m_cv.wait_for(l, std::chrono::milliseconds(40), [this] { return m_resposta.has_value(); })) {
            l.unlock();
            aguardando();
            l.lock();
        }
        Resposta r = std::move(*m_resposta);
        m_resposta.reset();
        return r;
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
            for (;;) {
                QString sql;
                {
                    std::unique_lock<std::mutex> l(m_mx);
                    m_cv.wait(l, [this] { return m_fim || m_pedido.has_value(); });
                    if (m_fim) break;
                    sql = *m_pedido;
                    m_pedido.reset();
                }
                Resposta r;
                if (!c.Conectar()) {
                    r.erro = TextoErroSql(c.Erro());
                } else {
                    QSqlQuery q(c.BancoSql());
                    q.setForwardOnly(true);
                    r.ok = q.exec(sql);
                    if (!r.ok) {
                        r.erro = TextoErroSql(q.lastError());
                        r.conflito = ClassificarErroSql(q.lastError()) == ClasseErroSql::Conflito;
                    }
                    else if (q.isSelect() && q.next())
                        for (int i = 0; i < q.record().count(); ++i) r.linha << q.value(i);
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

    std::thread m_fio;
    std::mutex m_mx;
    std::condition_variable m_cv;
    std::optional<QString> m_pedido;
    std::optional<Resposta> m_resposta;
    bool m_fim = false;
    bool m_pronta = false;
};

// What one movement table gives the count, in the terms of its grouped read: the rows it reads
// (with the null and "same company" repairs as expressions), the quantity each moves, and which
// groups count and how, decided on the groups by their movement type.
struct Fonte {
    QString tabela;
    QString colunas;     // of the derived table the movement filter and the expressions see
    QString quantidade;  // per row, in the unit of its group
    QString classe;      // per row: 0 moves nothing; bit 1 adds, bit 2 subtracts
    QString cabecalho;   // fiscal mode: the documents' table
    bool reparaBaixa = false;  // the stored "same company" EmpresaBaixa is emptied in the table
    bool converte = false;     // groups in another unit count through the unit table
    bool documento = false;    // exits from another company, relations, batches
    bool reserva = false;      // the open reservations come from this table
};

class Contagem {
public:
    Contagem(const QString &tabela, const QString &dataLimite, const QString &codigo, const QString &condicao,
             const QString &modo, QObject *progresso)
        : T(tabela), D(ColocarAspas(dataLimite)), progresso(progresso),
          fiscal(modo.trimmed().toUpper() == QLatin1String("FISCAL")),
          todasDatas(dataLimite == QLatin1String("9999-12-30")) {
        if (!codigo.isEmpty()) F += QStringLiteral(" and Codigo=") + ColocarAspas(codigo);
        if (!condicao.trimmed().isEmpty()) F += QStringLiteral(" and ") + condicao;
        LigarProgresso();
    }

    bool Executar() {
        if (MotorTabelas.trimmed().isEmpty()) MotorTabelas = LerMotorTabelas();
        sessao = std::make_unique<Sessao>();

        Passo(QStringLiteral("Atualizando estoque"));
        // Plain reads: a count never holds the movement rows other stations are writing.
        Exec(QStringLiteral("set session transaction isolation level read committed"));
        // The scratch tables live in memory: they are written once and read once, and a table on
        // disk would log every row. The limit is this session's own.
        Exec(QStringLiteral("set session max_heap_table_size=1073741824"));
        Conhecer();
        Exec(QStringLiteral("create temporary table saldomovimento (codigo varchar(60), empresa varchar(60), "
                            "unidade varchar(20), qtde double, converte tinyint)") +
             Memoria);
        Exec(QStringLiteral("create temporary table saldoreserva (codigo varchar(60), empresa varchar(60), qtde double, "
                            "index (codigo,empresa))") +
             Memoria);
        if (lotes)
            Exec(QStringLiteral("create temporary table saldolote (codigo varchar(60), empresa varchar(60), "
                                "lote varchar(60), mais double, menos double)") +
                 Memoria);

        const QString semEstoque = QStringLiteral("tipo is null or locate(tipo,") + ColocarAspas(TiposSemEstoque) + ")>0";
        const QString relacionada = QStringLiteral("if(coalesce(qtderelacionada,0)=0,1,qtderelacionada) as "
                                                   "qtderelacionada");
        const auto classe = [&](const QString &entrada) {
            return QStringLiteral("if(") + semEstoque + ",0,(locate(tipo," + ColocarAspas(TiposEntradaEstoque) +
                   ")>0" + entrada + ")+2*(locate(tipo," + ColocarAspas(TiposSaidaEstoque) + ")>0))";
        };
        const Fonte fontes[] = {
            {QStringLiteral("matprima"), QStringLiteral("codigo,empresa,empresabaixa,unidade,qtde,data,tipo"),
             QStringLiteral("qtde"), QStringLiteral("if(tipo=0 or tipo=1,2,0)"), {}, false, false, false, false},
            // Items measured in square metres move their area times their quantity.
            {QStringLiteral("osdet"), Reparado(QStringLiteral("numero,unidade,qtde,metroquadrado,tipo,data")),
             QStringLiteral("if(metroquadrado>0,metroquadrado*qtde,qtde)"),
             QStringLiteral("if(") + semEstoque + " or not tipo=0,0,2)", QStringLiteral("os"), true, true, false, false},
            {QStringLiteral("vendadet"), Reparado(QStringLiteral("numero,lote,unidade,qtde,tipo,data,converte,")) + relacionada,
             QStringLiteral("qtde*qtderelacionada"), classe({}), QStringLiteral("venda"), true, true, true, true},
            // A production item adds once it is concluded; its exits count whether it is or not.
            {QStringLiteral("produtos"),
             Reparado(QStringLiteral("numero,lote,unidade,qtde,tipo,data,dataconclusao,")) + relacionada,
             QStringLiteral("qtde*qtderelacionada"), classe(QStringLiteral(" and dataconclusao is not null")), {}, false,
             true, true, false},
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
            Exec(SqlGravarReservado(QStringLiteral("saldoreserva")));
        Passo(QStringLiteral("Finalizando contagem"));
        if (ok) Gravar();
        // The scratch tables end with the session.
        sessao.reset();
        if (ok) Posicionar(Passos * PorPasso);
        return ok;
    }

private:
    // ---- Statements on the count's session ----

    // Runs one statement; after a failure the rest is skipped and nothing more is written.
    Sessao::Resposta Exec(const QString &sql, bool reportar = true) {
        if (!ok) return {};
        Sessao::Resposta r = sessao->Executar(sql, [this] { Aguardando(); });
        // The write of the balances meets the stations selling meanwhile: sent again, as a unit is.
        for (int tentativa = 1; !r.ok && r.conflito && tentativa < TentativasUnidade; ++tentativa) {
            PausaConflito(tentativa);
            r = sessao->Executar(sql, [this] { Aguardando(); });
        }
        if (!r.ok) {
            ok = false;
            GravarLogBanco(QStringLiteral("Executa Sql Temporary"), sql + QStringLiteral("\r\n") + r.erro);
            if (reportar) {
                QString resposta;
                MostrarMensagem(QStringLiteral("(ExecutaSql) ") + r.erro, QStringLiteral("Atenção"),
                                QStringLiteral("OK"), 0, Cor::Vermelho, 10, 0, nullptr, false, nullptr, nullptr, 0,
                                QStringLiteral("SIM"), resposta);
            }
        }
        return r;
    }
    QVariant Ler1(const QString &sql) {
        const Sessao::Resposta r = Exec(sql);
        return r.linha.isEmpty() ? QVariant() : r.linha.first();
    }

    // Which tables and columns there are, and which movement tables hold rows, in one read each.
    void Conhecer() {
        const QStringList tabelas{QStringLiteral("matprima"), QStringLiteral("osdet"), QStringLiteral("vendadet"),
                                  QStringLiteral("produtos"), QStringLiteral("unidade"), QStringLiteral("validade"),
                                  QStringLiteral("saldohst")};
        QStringList aspas;
        for (const QString &t : tabelas) aspas << ColocarAspas(t);
        const Sessao::Resposta r =
            Exec(QStringLiteral("select group_concat(lower(table_name)) from information_schema.tables where "
                                "table_schema=database() and table_name in (") +
                 aspas.join(QLatin1Char(',')) + ")");
        for (const QString &t : r.linha.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            existe.insert(t);
        const Sessao::Resposta c =
            Exec(QStringLiteral("select group_concat(lower(column_name)) from information_schema.columns where "
                                "table_schema=database() and table_name=") +
                 ColocarAspas(T.toLower()));
        for (const QString &t : c.linha.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            colunasT.insert(t);
        QStringList comLinhas;
        for (const char *t : {"matprima", "osdet", "vendadet", "produtos"})
            if (existe.contains(QLatin1String(t)))
                comLinhas << QStringLiteral("if(exists(select 1 from %1),'%1','')").arg(QLatin1String(t));
        if (!comLinhas.isEmpty()) {
            const Sessao::Resposta l = Exec(QStringLiteral("select concat_ws(',',") + comLinhas.join(',') + ")");
            for (const QString &t : l.linha.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                temLinhas.insert(t);
        }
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

    // Every movement table and the balance rows are read in one statement, so they are one
    // picture of the database however the other stations go on selling meanwhile: each table
    // grouped by product, company, unit, type and what else its rules need, and each row of the
    // balance table with the balance and reservation it had (in q and qtde).
    void LerTudo(const Fonte (&fontes)[4]) {
        QStringList partes{QStringLiteral("select '' as fonte,codigo,empresa,coalesce(unidade,'') as unidade,"
                                          "0 as classe,0 as conta,'' as baixa,0 as grande,'' as lote,0 as reserva,") +
                           (condicional ? QStringLiteral("saldo as q,reservado as qtde,recno") : QStringLiteral("0 as q,0 as qtde,0 as recno")) +
                           " from " + T};
        for (const Fonte &f : fontes)
            if (temLinhas.contains(f.tabela)) partes << Grupos(f);
        Exec(QStringLiteral("create temporary table saldogrupo") + Memoria + " " + partes.join(QStringLiteral(" union all ")));
        Exec(QStringLiteral("create temporary table saldoantes (index (codigo,empresa))") + Memoria +
             " select recno,q as saldo,qtde as reservado,codigo,empresa,unidade from saldogrupo where fonte=''");
    }

    QString Grupos(const Fonte &f) {
        QString conta = QStringLiteral("data<=") + D + F;
        if (fiscal && !f.cabecalho.isEmpty()) conta += QStringLiteral(" and ") + Fiscal(f.cabecalho);
        const QString baixa = f.documento || f.reparaBaixa ? QStringLiteral("baixa") : QStringLiteral("''");
        QString grande = QStringLiteral("0"), lote = QStringLiteral("''"), reserva = QStringLiteral("0");
        if (f.documento) {
            grande = QStringLiteral("qtderelacionada>1");
            if (lotes) lote = QStringLiteral("lote");
        }
        // Reservations count every open item, whatever its date or the filter.
        QString onde = QStringLiteral("(") + conta + ")";
        if (f.reparaBaixa) onde += QStringLiteral(" or baixa=empresa");
        QString juncao;
        if (f.reserva) {
            juncao = JuncaoVendaReservada(QStringLiteral("m"));
            reserva = CondicaoItemReservado(QStringLiteral("m"));
            onde += QStringLiteral(" or (") + reserva + ")";
        }
        return QStringLiteral("select ") + ColocarAspas(f.tabela) + ",codigo,empresa,unidade," + f.classe + ",(" +
               conta + ")," + baixa + "," + grande + "," + lote + ",(" + reserva + "),sum(" + f.quantidade +
               "),sum(qtde),null from (select " + f.colunas + " from " + f.tabela + ") m" + juncao + " where " + onde +
               " group by 1,2,3,4,5,6,7,8,9,10";
    }

    // Spreads one table's groups over the balances to write.
    void Espalhar(const Fonte &f) {
        if (!temLinhas.contains(f.tabela)) return;
        if (f.documento) lotesLidos = true;
        const QString fonte = QStringLiteral(" g.fonte=") + ColocarAspas(f.tabela);
        // The stored "same company" rows are emptied only where there are any.
        if (f.reparaBaixa &&
            Ler1(QStringLiteral("select count(*) from saldogrupo g where") + fonte + " and g.baixa=g.empresa").toInt() > 0)
            Exec(QStringLiteral("update ") + f.tabela + " set empresabaixa='' where empresabaixa=empresa");
        if (f.reserva)
            Exec(QStringLiteral("insert into saldoreserva select g.codigo,g.empresa,sum(g.qtde) from saldogrupo g where") +
                 fonte + " and g.reserva group by 1,2");

        const QString contados = QStringLiteral(" from saldogrupo g where") + fonte + " and g.conta and g.classe>0";
        const QString entrada = QStringLiteral("g.classe&1"), saida = QStringLiteral("g.classe&2");
        const QString converte = f.converte ? QStringLiteral("1") : QStringLiteral("0");
        if (!f.documento) {
            Exec(QStringLiteral("insert into saldomovimento select g.codigo,g.empresa,g.unidade,-g.q,") + converte +
                 contados);
            return;
        }
        // An item related to the product's unit (QtdeRelacionada above 1) is in that unit.
        const QString unidade = QStringLiteral(
            "if(g.grande and exists(select 1 from estoque e where e.codigo=g.codigo and e.empresa=g.empresa),"
            "(select e.unidade from estoque e where e.codigo=g.codigo and e.empresa=g.empresa limit 1),g.unidade)");
        const QString outraEmpresa = QStringLiteral("coalesce(g.baixa,'')<>'' and g.baixa<>g.empresa");
        const QString propria = QStringLiteral("(coalesce(g.baixa,'')='' or g.baixa=g.empresa)");
        // Entries always go to the document's company, and so do exits from its own stock.
        Exec(QStringLiteral("insert into saldomovimento select g.codigo,g.empresa,") + unidade + ",if(" + entrada +
             ",g.q,0)-if(" + saida + " and " + propria + ",g.q,0)," + converte + contados);
        // An exit from another company's stock leaves that company's balance in the same unit,
        // a box of 12 as 12 of the product's unit too.
        Exec(QStringLiteral("insert into saldomovimento select g.codigo,g.baixa,") + unidade + ",-g.q,0" + contados +
             " and " + saida + " and " + outraEmpresa);
        if (lotes)
            Exec(QStringLiteral("insert into saldolote select g.codigo,g.empresa,g.lote,sum(if(") + entrada +
                 ",g.q,0)),sum(if(" + saida + ",g.q,0))" + contados + " group by 1,2,3");
    }

    // Only items of documents with a fiscal number, or raw materials of a document.
    QString Fiscal(const QString &cabecalho) const {
        return QStringLiteral("exists (select 1 from ") + cabecalho +
               " h where h.empresa=m.empresa and h.numero=m.numero and (coalesce(h.nf,'')<>'' or "
               "coalesce(h.cupomfiscal,'')<>'' or exists (select 1 from estoque e where e.codigo=m.codigo and "
               "e.empresa=m.empresa and e.tipoproduto=" +
               ColocarAspas(QStringLiteral("Matéria Prima")) + ")))";
    }

    // The batches of the balance table's products: entries less exits of both document tables.
    void GravarLotes() {
        Exec(QStringLiteral("update validade v inner join (select distinct codigo,empresa from ") + T +
             ") t on t.codigo=v.codigo and t.empresa=v.empresa left join (select codigo,empresa,lote,"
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
        QString movimentos = QStringLiteral("select codigo,empresa,coalesce(unidade,'') as unidade,qtde from "
                                            "saldomovimento");
        const QString relacoes = QStringLiteral("(select descricao,unidade,relacao from unidade where relacao>0 "
                                                "group by descricao) u on u.descricao=m.unidade");
        if (existe.contains(QStringLiteral("unidade")) &&
            Ler1(QStringLiteral("select exists(select 1 from saldomovimento m join ") + relacoes +
                 " where m.converte=1)")
                .toBool())
            movimentos += QStringLiteral(" union all select m.codigo,m.empresa,coalesce(u.unidade,''),m.qtde*u.relacao "
                                         "from saldomovimento m join ") +
                          relacoes +
                          " left join (select distinct codigo,empresa,unidade from saldoantes) d on d.codigo=m.codigo "
                          "and d.empresa=m.empresa and d.unidade=coalesce(m.unidade,'') where m.converte=1 and "
                          "d.codigo is null";
        Exec(QStringLiteral("create temporary table saldofinal (index (codigo,empresa))") + Memoria +
             " select codigo,empresa,unidade,sum(qtde) as qtde from (" + movimentos + ") m group by 1,2,3");

        const bool historico = existe.contains(QStringLiteral("saldohst"));
        const QString h = historico ? QStringLiteral("coalesce(h.saldo,0)") : QStringLiteral("0");
        const QString movido = QStringLiteral("round(coalesce(s.qtde,0),4)");
        QString saldo = h + "+" + movido;
        if (colunasT.contains(QStringLiteral("tipoproduto")))
            saldo = QStringLiteral("if(") + T + ".tipoproduto=" + ColocarAspas(QStringLiteral("Serviço")) + ",0," +
                    saldo + ")";
        QString atualiza = QStringLiteral("update ") + T;
        if (condicional) atualiza += QStringLiteral(" inner join saldoantes a on a.recno=estoque.recno");
        atualiza += QStringLiteral(" left join saldofinal s on s.codigo=") + T +
                           ".codigo and s.empresa=" + T + ".empresa and s.unidade=coalesce(" + T + ".unidade,'')";
        if (historico)
            atualiza += QStringLiteral(" left join saldohst h on h.codigo=") + T + ".codigo and h.empresa=" + T +
                        ".empresa";
        // The reservations were rebuilt in estoque; a copy with the column takes them from there.
        const bool reserva = !Estoque() && colunasT.contains(QStringLiteral("reservado"));
        if (reserva)
            atualiza += QStringLiteral(" left join estoque e on e.codigo=") + T + ".codigo and e.empresa=" + T +
                        ".empresa";
        const bool reservaAqui = Estoque() && existe.contains(QStringLiteral("vendadet"));
        if (reservaAqui)
            atualiza += QStringLiteral(" left join saldoreserva r on r.codigo=estoque.codigo and r.empresa=estoque.empresa");
        atualiza += QStringLiteral(" set ") + T + ".saldotmp=" + movido + "," + T + ".saldohistorico=" + h + "," + T +
                    ".saldo=" + saldo;
        if (reserva) atualiza += QStringLiteral(",") + T + ".reservado=if(e.codigo is null," + T + ".reservado,e.reservado)";
        if (reservaAqui) atualiza += QStringLiteral(",estoque.reservadotmp=0,estoque.reservado=coalesce(r.qtde,0)");
        if (condicional) {
            // Each row's test and write are one step of the statement: a sale committing now
            // either moved the row before it (left as the sale made it) or comes after the write.
            atualiza += QStringLiteral(" where estoque.saldo<=>a.saldo and estoque.reservado<=>a.reservado");
        }
        Exec(atualiza);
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

    std::unique_ptr<Sessao> sessao;
    QString T, D, F;
    QObject *progresso = nullptr;
    // The window may go while the count runs.
    QPointer<QLabel> rotulo;
    QPointer<QProgressBar> barra;
    QPointer<ui::ZvGauge> medidor;
    QElapsedTimer relogio;
    QSet<QString> existe, colunasT, temLinhas;
    int passo = 0;
    bool fiscal = false;
    bool todasDatas = false;
    bool lotes = false;
    bool lotesLidos = false;
    bool condicional = false;  // estoque, shared: only the rows no other station moved are written
    bool ok = true;
};

}  // namespace

bool ContagemSaldo(const QString &tabela, const QString &dataLimite, const QString &codigo, const QString &condicao,
                   const QString &modo, QObject *progresso) {
    if (!ZvDb || !NomeSqlValido(tabela)) return false;
    TravaBanco trava(QStringLiteral("contagemsaldo"));
    if (!trava.Obtida()) return false;
    Contagem contagem(tabela, dataLimite, codigo, condicao, modo, progresso);
    return contagem.Executar();
}

}  // namespace zv
