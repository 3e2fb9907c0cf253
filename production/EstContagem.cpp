/*
 * Runs the stock count: repairs the data, logs and deletes items whose document is gone, rebuilds
 * the serial numbers and history balances, and starts the recount of the balances. The Siga button
 * leads to ContagemCompleta with every stage; Alt+S leads to a short route of the recount and, if
 * ticked, the history. Both hold the "contagemsaldo" lock meanwhile. Statements here go through
 * one connection owned by the form: Exec runs them, Valor and TemLinhas read. AnalisarFragmentos
 * sets InicioContagem and RegistrosPerdidos, so it must run before ContagemCompleta reports.
 */
#include "production/EstContagem.h"

#include "core/estoquecontagem.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/manutencao.h"
#include "base/mensagens.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/conexaobanco.h"
#include "database/esquema.h"
#include "core/estrutura.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"
#include "shell/frames.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {


// The type is tested before the cast, because eventFilter passes events of every kind. The
// modifiers must be Alt alone, so Ctrl+Alt+S does not count.
bool AltS(QEvent *evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    return tecla->key() == Qt::Key_S && tecla->modifiers() == Qt::AltModifier;
}

// An item table and the table of its headers; AnalisarFragmentos treats an item without a header
// there as lost.
struct Par {
    const char *detalhe, *cabecalho;
};
const Par Pares[] = {{"vendadet", "venda"}, {"dethst", "movihst"}, {"osdet", "os"},
                     {"osdethst", "oshst"}, {"matprima", "produtos"}};

}  // namespace

TFrmContagemEstoque::TFrmContagemEstoque(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("FrmContagemEstoque"));
    // The form deletes itself on closing, also when TempoSaida closes it, so a caller must not
    // keep its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Contagem de Estoque"));

    PnGeral = new QFrame(this);
    PnGeral->setObjectName(QStringLiteral("PnGeral"));
    PnGeral->setAutoFillBackground(true);
    QPalette paleta = PnGeral->palette();
    paleta.setColor(QPalette::Window, QColor(255, 255, 223));
    PnGeral->setPalette(paleta);

    CkContarHistorico = new QCheckBox(QStringLiteral("Contar histórico"), PnGeral);
    CkContarHistorico->setObjectName(QStringLiteral("CkContarHistorico"));
    BtSiga = new QPushButton(QStringLiteral("Siga"), PnGeral);
    BtSiga->setObjectName(QStringLiteral("BtSiga"));
    BtSiga->setToolTip(QStringLiteral("Executar ( Alt + S )"));
    BtSiga->setIcon(FiguraShell(QStringLiteral("Siga48"), QSize(32, 32)));
    BtSiga->setIconSize(QSize(32, 32));
    BtSiga->setAutoDefault(false);
    BtSaida = new QPushButton(QStringLiteral("Esc"), PnGeral);
    BtSaida->setObjectName(QStringLiteral("BtSaida"));
    BtSaida->setToolTip(QStringLiteral("Saída ( esc )"));
    BtSaida->setIcon(FiguraShell(QStringLiteral("Saida32"), QSize(32, 32)));
    BtSaida->setIconSize(QSize(32, 32));
    BtSaida->setAutoDefault(false);
    LbProgresso = new QLabel(PnGeral);
    LbProgresso->setObjectName(QStringLiteral("LbProgresso"));
    LbProgresso->setMinimumHeight(LbProgresso->fontMetrics().height() + 4);
    PnProgresso = new QFrame(PnGeral);
    PnProgresso->setObjectName(QStringLiteral("PnProgresso"));
    Etapa = new ui::ZvGauge(ui::ZvGauge::Tipo::Pizza, PnProgresso);
    Etapa->setObjectName(QStringLiteral("Etapa"));
    Etapa->DefinirMaximo(10);
    Etapa->setFixedSize(48, 48);
    Progresso = new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, PnProgresso);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setFixedHeight(20);
    Memo1 = new QPlainTextEdit(PnGeral);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    TempoSaida = new QTimer(this);
    TempoSaida->setObjectName(QStringLiteral("TempoSaida"));
    // Twenty seconds. The timer is started only at the end of ContagemCompleta, and then closes
    // the window.
    TempoSaida->setInterval(20000);

    auto *gauges = new QHBoxLayout(PnProgresso);
    gauges->setContentsMargins(0, 0, 0, 0);
    gauges->addWidget(Etapa);
    gauges->addWidget(Progresso, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(CkContarHistorico);
    botoes->addStretch();
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    auto *painel = new QVBoxLayout(PnGeral);
    painel->addLayout(botoes);
    painel->addWidget(LbProgresso);
    painel->addWidget(PnProgresso);
    painel->addWidget(Memo1, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnGeral);
    PnGeral->setMinimumSize(520, 260);
    PnProgresso->hide();

    // The count lets window events run: a second "Siga" or the exit waits for its end.
    connect(BtSiga, &QPushButton::clicked, this, ui::EmTrabalho(this, [this] { BtSigaClick(BtSiga); }));
    connect(BtSaida, &QPushButton::clicked, this, &TFrmContagemEstoque::BtSaidaClick);
    connect(TempoSaida, &QTimer::timeout, this, &TFrmContagemEstoque::BtSaidaClick);
    // These two can hold the focus and would see a key before the form does; the filter lets
    // eventFilter catch Alt+S first.
    Memo1->installEventFilter(this);
    CkContarHistorico->installEventFilter(this);
    AjustarResolucao(this);
}

TFrmContagemEstoque::~TFrmContagemEstoque() {
    if (m_conexao) m_conexao->Desconectar();
}

// The connection is made on first use, under its own name and with the settings of the network
// connection. The form owns it, so callers must not delete the pointer. Valor and TemLinhas open
// it before they read.
ConexaoBanco *TFrmContagemEstoque::Conexao() {
    if (!m_conexao) {
        m_conexao = std::make_unique<ConexaoBanco>(QStringLiteral("ContagemEstoque"));
        CopiaConexaoRede(*m_conexao);
    }
    return m_conexao.get();
}

bool TFrmContagemEstoque::Exec(const QString &sql, bool reportar) { return ExecutaSql(sql, Conexao(), reportar); }

// A missing table is no failure here: it has nothing to repair.
bool TFrmContagemEstoque::TemLinhas(const QString &tabela) {
    if (!Conexao()->Conectar()) return false;
    QSqlQuery q(Conexao()->BancoSql());
    return q.exec(QStringLiteral("select 1 from ") + tabela + " limit 1") && q.next();
}

// Answers the first column of the first row as text. achou only says that a row came back: max()
// over no rows still yields one row holding null, so such callers must test the text as well.
QString TFrmContagemEstoque::Valor(const QString &sql, bool *achou) {
    if (achou) *achou = false;
    if (!Conexao()->Conectar()) return {};
    QSqlQuery q(Conexao()->BancoSql());
    if (!q.exec(sql) || !q.next()) return {};
    if (achou) *achou = true;
    return TextoValorSql(q.value(0));
}

// Without processEvents the caption would not be painted while the count is busy. It also lets
// waiting clicks and keys run, so call it only where that does no harm.
void TFrmContagemEstoque::Rotulo(const QString &texto) {
    LbProgresso->setText(texto);
    QCoreApplication::processEvents();
}

// "M" returns only when the window is closed, another modo at once. FormShow is called by hand
// here, so each call adds the two notes to Memo1.
void TFrmContagemEstoque::MostraContagem(bool historico, const QString &modo) {
    CkContarHistorico->setChecked(historico);
    resize(PnGeral->sizeHint().width() + 20, PnGeral->sizeHint().height() + 30);
    FormShow();
    if (modo == QLatin1String("M")) exec();
    else show();
}

void TFrmContagemEstoque::FormShow() {
    Memo1->appendPlainText(QStringLiteral("1 - só é necessário contar histórico se foi enviado dados para arquivo morto "
                                          "ou já existirem dados lá."));
    Memo1->appendPlainText(QStringLiteral("2 - checagem de integridade de arquivos de rede só é feito no servidor ou se "
                                          "só existir uma única máquina ou se seu sistema estiver em modo de "
                                          "replicação."));
}

// The null sender selects the short route in BtSigaClick.
void TFrmContagemEstoque::keyPressEvent(QKeyEvent *evento) {
    if (AltS(evento)) {
        BtSigaClick(nullptr);
        return;
    }
    ZvForm::keyPressEvent(evento);
}

// Answering true keeps the key from the widget and from travelling on to keyPressEvent, which
// would start the count again.
bool TFrmContagemEstoque::eventFilter(QObject *objeto, QEvent *evento) {
    if ((objeto == Memo1 || objeto == CkContarHistorico) && AltS(evento)) {
        BtSigaClick(nullptr);
        return true;
    }
    return ZvForm::eventFilter(objeto, evento);
}

// Stopping first keeps the timer from calling this again after the window was closed by hand.
void TFrmContagemEstoque::BtSaidaClick() {
    TempoSaida->stop();
    close();
}

// The "zv::" is needed: without it the name would mean this method, which would call itself
// without end.
bool TFrmContagemEstoque::ContagemSaldo(const QString &tabela, const QString &dataLimite, const QString &codigo,
                                        const QString &condicao, const QString &modo, QObject *progresso) {
    return zv::ContagemSaldo(tabela, dataLimite, codigo, condicao, modo, progresso);
}

// The sender picks the route: BtSiga the full count, which stays on screen until TempoSaida or the
// user closes it, anything else the short one, which closes the window itself.
void TFrmContagemEstoque::BtSigaClick(QObject *sender) {
    if (sender == BtSiga) {
        ContagemCompleta();
        return;
    }
    {
        // The block ends the life of the lock object before close. When the lock is not obtained
        // the method returns and the window stays open.
        TravaBanco trava(QStringLiteral("contagemsaldo"));
        if (!trava.ObtidaOuAvisa(QStringLiteral("a contagem de estoque"))) return;
        if (CkContarHistorico->isChecked()) ContarHistorico();
        ContagemSaldo(QStringLiteral("estoque"), QStringLiteral("9999-12-30"), QString(), QString(), QString(),
                      BtSiga);
    }
    close();
}

// False means only that the lock was not obtained. A recount that failed is told to the user
// through contou and still answers true.
bool TFrmContagemEstoque::ContagemCompleta() {
    // The recount takes the same lock: the whole count runs as one turn across the stations.
    TravaBanco trava(QStringLiteral("contagemsaldo"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("a contagem de estoque"))) return false;
    const auto etapa = [this] {
        Etapa->Avancar();
        QCoreApplication::processEvents();
    };
    Etapa->DefinirPosicao(0);

    // 1.
    PnProgresso->show();
    etapa();

    // 2. The history balances, one row per product when there are none.
    if (VerificaCampoTabela(*Conexao(), QStringLiteral("saldohst"), QStringLiteral("saldo")) != 2)
        if (const DefinicaoExecutavel cria = ResolverDefinicao(QStringLiteral("CriaSaldoHst"))) cria(nullptr);
    // Read before the insert below fills the table: the answer is needed again further down, where
    // an empty history is counted even if the box is not ticked.
    const bool historicoVazio = TabelaVazia(QStringLiteral("saldohst"), QString(), QString(), QString(), false,
                                            Conexao());
    if (historicoVazio)
        Exec(QStringLiteral("insert into saldohst (codigo,descricao,empresa,unidade,saldo) "
                            "select codigo,descricao,empresa,unidade,0 from estoque"),
             true);
    etapa();

    // 3. Empty balances and units. The balances themselves are left for the recount to
    // rewrite: zeroing them first would leave every product at 0 should the count fail.
    for (const char *coluna : {"saldohistorico", "saldo", "saldotmp"})
        Exec(QStringLiteral("update estoque set ") + QLatin1String(coluna) + "=0 where " + QLatin1String(coluna) +
                 " is null",
             true);
    Exec(QStringLiteral("update estoque set saldotmp=0"), true);
    Exec(QStringLiteral("update unidade set relacao=0 where relacao is null"), true);
    Exec(QStringLiteral("update unidade set unidade=") + ColocarAspas(QString()) + " where unidade is null", true);
    etapa();

    // 4.-8.
    AjustarDados();
    etapa();
    // Comes after AjustarDados, whose types and dates it reads, and before the counts, so that
    // lost items are gone by then.
    AnalisarFragmentos();
    etapa();
    if (CkContarHistorico->isChecked() || historicoVazio) ContarHistorico();
    etapa();
    const bool contou = ContagemSaldo(QStringLiteral("estoque"), QStringLiteral("9999-12-30"), QString(), QString(),
                                      QString(), BtSiga);
    etapa();
    RepararIdsDuplicados();
    etapa();

    // 9.-10.
    const QString duracao = DescreverTempoDecorrido(InicioContagem);
    // A failed recount comes first, so it hides the message about lost records, though these are
    // in the log. Success shows no box, only the caption; the duration is logged in all three
    // cases.
    if (!contou) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a contagem de estoque não foi concluída: a recontagem dos "
                                                        "saldos falhou."),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    } else if (RegistrosPerdidos > 0) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", foram detectados registros perdidos em seus arquivos, ") +
                            "estes registros foram colocados no arquivo de Log, " + "Qtde=" +
                            QString::number(RegistrosPerdidos) + QStringLiteral(" !!! Duração da Contagem = ") + duracao,
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
    } else {
        LbProgresso->setText(ApelidoUsuario + QStringLiteral(", contagem concluída com sucesso !!! duração da contagem = ") +
                             duracao);
    }
    GravarLog(QStringLiteral("Contagem Saldo"), QStringLiteral("Duração da Contagem = ") + duracao);
    TempoSaida->start();
    return true;
}

// Works by marks for each pair: all items get "1", those with a header get " ", and what still
// holds "1" is lost. Lost rows are read, logged, counted and deleted. The duration of the count is
// measured from here.
void TFrmContagemEstoque::AnalisarFragmentos() {
    GravarLog(QStringLiteral("Contagem"), QStringLiteral("Contagem de Estoque"));
    InicioContagem = AgoraLocal();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Rotulo(QStringLiteral("Analisando registros fragmentados venda"));

    // Production items of an order still typed as a quote, raw materials of a quote.
    Exec(QStringLiteral("update produtos set tipo=") + ColocarAspas(QStringLiteral("Z")) + " where numero like " +
         ColocarAspas(QStringLiteral("OP%")) + " and tipo=" + ColocarAspas(QStringLiteral("3")));
    Exec(QStringLiteral("update matprima set tipo=") + ColocarAspas(QStringLiteral("3")) + " where numero like " +
         ColocarAspas(QStringLiteral("OR%")) + " and coalesce(tipo," + ColocarAspas(QString()) + ")<>" + ColocarAspas(QStringLiteral("3")));

    RegistrosPerdidos = 0;
    const QString perdido = ColocarAspas(QStringLiteral("1"));
    for (const Par &p : Pares) {
        const QString d = QLatin1String(p.detalhe), h = QLatin1String(p.cabecalho);
        // Headers without a number go first, so that their items fail the match below and are
        // logged and deleted in the same pass.
        Exec(QStringLiteral("delete from ") + h + " where numero=" + ColocarAspas(QString()) + " or numero is null", true);
        Exec(QStringLiteral("update ") + d + " set contagem=" + perdido, true);
        // Raw materials point to their produtos row by id; the other items match on number and
        // company together, as two companies may use the same number.
        const QString casa = d == QLatin1String("matprima") ? QStringLiteral("h.recno=d.id_produto")
                                                             : QStringLiteral("h.numero=d.numero and h.empresa=d.empresa");
        Exec(QStringLiteral("update ") + d + " d inner join " + h + " h on " + casa + " set d.contagem=" +
                 ColocarAspas(QStringLiteral(" ")),
             true);

        // Each lost row is logged before it goes; only the rows logged are deleted.
        QList<qint64> recnos;
        QStringList detalhes;
        {
            QSqlQuery q(Conexao()->BancoSql());
            if (Conexao()->Conectar() &&
                q.exec(QStringLiteral("select recno,codigo,empresa,numero,qtde,precovenda from ") + d +
                       " where contagem=" + perdido))
                while (q.next()) {
                    recnos << q.value(0).toLongLong();
                    const QString empresa = TextoValorSql(q.value(2));
                    detalhes << QStringLiteral("Cod:") + TextoValorSql(q.value(1)) +
                                    (empresa.isEmpty() ? QString() : QStringLiteral("  Empresa:") + empresa) +
                                    "   Numero:" + TextoValorSql(q.value(3)) + "  Qtde:" + TextoValorSql(q.value(4)) +
                                    "  Valor Unitario:" + QString::number(q.value(5).toDouble(), 'f', 6);
                }
        }
        Progresso->DefinirMaximo(int(recnos.size()));
        Progresso->DefinirPosicao(0);
        for (const QString &detalhe : detalhes) {
            ++RegistrosPerdidos;
            GravarLog(QStringLiteral("Fragmento"), detalhe);
            Progresso->Avancar();
        }
        // Batches of 500 bound the length of a statement: 1200 rows give 500, 500 and 200. With no
        // lost rows the loop does not run, so "in ()" is never sent. The test on contagem spares a
        // row whose mark changed meanwhile.
        for (qsizetype i = 0; i < recnos.size(); i += 500) {
            QStringList lista;
            for (qint64 r : recnos.mid(i, 500)) lista << QString::number(r);
            Exec(QStringLiteral("delete from ") + d + " where contagem=" + perdido + " and recno in (" +
                     lista.join(QLatin1Char(',')) + ")",
                 true);
        }
        QCoreApplication::processEvents();
    }

    // Sale items of type 1, and of type 6 dated today.
    Exec(QStringLiteral("update vendadet set contagem=") + ColocarAspas(QStringLiteral("C")) +
         " where (tipo=1 or tipo=6) and data=curdate()");

    const QString vazio = ColocarAspas(QString()), falso = ColocarAspas(QStringLiteral("F"));
    for (const char *coluna : {"CobrarIcms", "CobrarIcmsSN", "TributarApenasSaida", "CobrarIcmsSubstituicao"})
        Exec(QStringLiteral("update estoque set ") + QLatin1String(coluna) + "=" + falso + " where " +
                 QLatin1String(coluna) + "=" + vazio + " or " + QLatin1String(coluna) + " is null",
             true);
    // An empty Tributaria becomes "000" only where CobrarIcms is "T"; a null one becomes "000" in
    // any case.
    Exec(QStringLiteral("update estoque set Tributaria=") + ColocarAspas(QStringLiteral("000")) + " where (CobrarIcms=" +
             ColocarAspas(QStringLiteral("T")) + " and Tributaria=" + vazio + ") or (Tributaria is null)",
         true);
    Exec(QStringLiteral("update estoque set Ativo=") + ColocarAspas(QStringLiteral("S")) + " where Ativo=" + vazio +
             " or Ativo is null",
         true);

    // Without a single entry in seriecp the table serie is left as it is.
    if (TemLinhas(QStringLiteral("seriecp"))) ReconstruirSeries();
    QGuiApplication::restoreOverrideCursor();
}

void TFrmContagemEstoque::ReconstruirSeries() {
    // Serial numbers in stock: those that came in more often than they went out.
    Exec(QStringLiteral("drop table if exists seriecontagem"), true);
    // Entries count 1 and exits -1: two in and one out give 1 and stay, one in and one out give 0
    // and drop out. Exits carry a null numero, which max ignores, so the number is that of an
    // entry.
    bool ok = Exec(QStringLiteral("create table seriecontagem select empresa,codigo,codigobarra,max(numero) as numero,"
                                  "sum(movimento) as qtde from (select empresa,codigo,codigobarra,numero,1 as movimento "
                                  "from seriecp union all select empresa,codigo,codigobarra,null,-1 from serievn) s "
                                  "group by empresa,codigobarra,codigo having sum(movimento)>0"),
                   true);
    ok = ok && Exec(QStringLiteral("alter table seriecontagem add index teste (empresa,codigo,codigobarra)"), true);
    if (!ok) return;
    // The new rows go in before the old ones go, so a failure never leaves the stock empty.
    ExecutaTransacao(Conexao(), [this] {
        bool achou = false;
        // The highest recno before the insert separates old from new: at 840, the delete takes 840
        // and below, and the new rows must number from 841, so recno has to be assigned upwards by
        // the database. An empty serie gives 0 and nothing is deleted.
        const QString ultimo = Valor(QStringLiteral("select coalesce(max(recno),0) from serie"), &achou);
        return achou &&
               Exec(QStringLiteral("insert into serie (empresa,codigo,codigobarra,numero) "
                                   "select empresa,codigo,codigobarra,numero from seriecontagem"),
                    true) &&
               Exec(QStringLiteral("delete from serie where recno<=") + QString::number(ConverterTextoInteiro(ultimo)),
                    true);
    });
}

// Rebuilds saldohst from the archives: every product starts at 0 in a copy, each source adds or
// subtracts its quantities through aplicar, and the copy is then swapped in. ok turns false at the
// first failure there and keeps the old table.
void TFrmContagemEstoque::ContarHistorico() {
    Rotulo(QStringLiteral("Criando histórico"));
    // novo is the copy, grupo the sums of one source at a time, velho the name the old saldohst
    // takes during the swap.
    const QString novo = GerarTabelaTemporaria(), grupo = GerarTabelaTemporaria(), velho = GerarTabelaTemporaria();
    const QString sem = ColocarAspas(TiposSemEstoque), entrada = ColocarAspas(TiposEntradaEstoque), saida = ColocarAspas(TiposSaidaEstoque);
    Exec(QStringLiteral("drop table if exists ") + novo);
    // The balances are built in a copy that takes the table's place in one rename, so the
    // history never stands half counted.
    bool ok = Exec(QStringLiteral("create table ") + novo + " like saldohst", true) &&
              Exec(QStringLiteral("insert into ") + novo + " (recno,codigo,descricao,empresa,unidade,saldo) "
                                                           "select recno,codigo,descricao,empresa,unidade,0 from estoque",
                   true);
    Exec(QStringLiteral("update estoque set saldotmp=0"));

    // Moves the history balances by the groups (codigo, empresa, qtde) of the select.
    const auto aplicar = [&](const QString &selecao) {
        // grupo is reused by each source, so the last one's table goes first. A saldo of 10 and a
        // qtde of -3 give 7; a group without a row in the copy is passed over.
        Exec(QStringLiteral("drop table if exists ") + grupo);
        ok = ok && Exec(QStringLiteral("create table ") + grupo + " " + selecao, true) &&
             Exec(QStringLiteral("update ") + novo + " n inner join " + grupo +
                      " g on g.codigo=n.codigo and g.empresa=n.empresa set n.saldo=n.saldo+g.qtde",
                  true);
    };
    // The item's quantity in the product's own unit: the relation of the unit table for an item
    // recorded in another unit; none adds nothing.
    const auto fator = [](const QString &d) {
        // max reduces several estoque rows of the same product and company to one value, as a
        // subselect used as a value must not return more.
        const QString unidade = QStringLiteral("(select max(e.unidade) from estoque e where e.codigo=") + d +
                                ".codigo and e.empresa=" + d + ".empresa)";
        // An item in boxes of a product kept in pieces, with relacao 12, gets 12, so 2 boxes count
        // as 24. The same unit, or none on both sides, gives 1.
        return QStringLiteral("(case when coalesce(") + d + ".unidade,'')=coalesce(" + unidade +
               ",'') then 1 else coalesce((select max(u.relacao) from unidade u where u.descricao=" + d +
               ".unidade and u.unidade=" + unidade + " and u.relacao>0),0) end)";
    };

    // The extra condition applies to entries only: production adds to the balance once it has a
    // dataconclusao, while exits count regardless.
    for (const auto &[fonte, conclusao] : {std::pair{"dethst", ""}, std::pair{"prodthst", " and d.dataconclusao is not null"}}) {
        const QString f = QLatin1String(fonte);
        if (!TemLinhas(f)) continue;
        Rotulo(QStringLiteral("Contando histórico [") + f + "]");
        Exec(QStringLiteral("update ") + f + " set empresabaixa=" + ColocarAspas(QString()) + " where empresabaixa=empresa");
        // A qtde of 5 with qtderelacionada 6 gives 30, and the unit is not applied. With
        // qtderelacionada 0 or null it is 5 times fator, so 60 for a relacao of 12.
        const QString qtde = QStringLiteral("d.qtde*(case when coalesce(d.qtderelacionada,0)=0 then 1 else "
                                            "d.qtderelacionada end)*(case when d.qtderelacionada>1 then 1 else ") +
                             fator(QStringLiteral("d")) + " end)";
        // Exits are charged to empresabaixa when it is filled, other rows to empresa. locate tests
        // whether the type occurs in a list; in MySQL it answers 1 for an empty type and null for
        // a null one, so neither passes the "=0" filter.
        aplicar(QStringLiteral("select d.codigo,case when locate(d.tipo,") + saida +
                ")>0 and coalesce(d.empresabaixa,'')<>'' then d.empresabaixa else d.empresa end as empresa,"
                "sum(case when locate(d.tipo," +
                entrada + ")>0" + QLatin1String(conclusao) + " then " + qtde + " when locate(d.tipo," + saida +
                ")>0 then -" + qtde + " else 0 end) as qtde from " + f + " d where locate(d.tipo," + sem +
                ")=0 group by 1,2");
    }
    // The sum is negated because these quantities leave the stock; only types 0 and 1 count.
    if (TemLinhas(QStringLiteral("matphst"))) {
        Rotulo(QStringLiteral("Contando histórico [") + "matphst" + "]");
        aplicar(QStringLiteral("select codigo,empresa,-sum(qtde) as qtde from matphst where tipo=0 or tipo=1 "
                               "group by codigo,empresa"));
    }
    if (TemLinhas(QStringLiteral("osdethst"))) {
        Rotulo(QStringLiteral("Contando histórico Ordem de Serviço"));
        // Where metroquadrado is above 0 the quantity is area times pieces: 2.5 by 4 gives 10,
        // then converted by fator.
        aplicar(QStringLiteral("select d.codigo,d.empresa,-sum((case when d.metroquadrado>0 then d.metroquadrado*d.qtde "
                               "else d.qtde end)*") +
                fator(QStringLiteral("d")) + ") as qtde from osdethst d where locate(d.tipo," + sem +
                ")=0 and d.tipo=0 group by 1,2");
    }

    Exec(QStringLiteral("drop table if exists ") + grupo);
    Exec(QStringLiteral("update estoque set saldotmp=0"));
    // MySQL carries out both renames as one step, so no reader finds saldohst absent or half
    // built.
    if (ok)
        ok = Exec(QStringLiteral("rename table saldohst to ") + velho + ", " + novo + " to saldohst", true);
    // Drops what is left over: the old table after a swap, the copy after a failure.
    Exec(QStringLiteral("drop table if exists ") + (ok ? velho : novo));
}

}  // namespace zv
