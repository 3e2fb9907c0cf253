/*
 * Shows the service statistics of a period in four pages of charts and tables. The constructor
 * builds them empty, FormShow proposes the current month, and SigaGraficoClick runs the queries
 * one after another and fills everything. The charts are reached by object name through Grafico.
 * The counts are kept in members because the ranking is put together from them at the end, and
 * m_detalhe keeps the single rows so that choosing a responsible fills the detail table without
 * another query.
 */
#include "crm/EstatisticaVelocidadeTela.h"

#include "core/avisos.h"
#include "core/calendario.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "crm/InstalarCrm.h"
#include "database/funcoessql.h"
#include "platform/ui/censo.h"
#include "platform/ui/trabalho.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// Used both to read the period fields and to write the times of the detail rows.
const QString FormatoPeriodo = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// The name comes from the first column and the figure from the one asked for, so one statement can
// serve two lists. A failed query gives an empty list.
ContagemPessoa LerContagem(const QString &sql, int coluna = 1) {
    ContagemPessoa lista;
    QSqlQuery q;
    if (AbreSql(q, nullptr, sql))
        while (q.next()) lista.append({q.value(0).toString(), q.value(coluna).toDouble()});
    return lista;
}

double Soma(const ContagemPessoa &dados) {
    double s = 0;
    for (const auto &par : dados) s += par.second;
    return s;
}

QTableWidget *Grade(const QString &nome, const QStringList &titulos, QWidget *pai) {
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time: the detail table follows the current row of the responsibles.
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setAlternatingRowColors(true);
    g->setStyleSheet(QStringLiteral("alternate-background-color: rgb(255,255,157); selection-background-color: yellow; "
                                    "selection-color: black;"));
    return g;
}

void Celula(QTableWidget *g, int linha, int coluna, const QVariant &valor) {
    auto *item = new QTableWidgetItem;
    // The value is stored as a variant, so a number stays a number in the cell instead of becoming
    // text. The table owns the item.
    item->setData(Qt::DisplayRole, valor);
    g->setItem(linha, coluna, item);
}

}  // namespace

// Counts full 24 hour stretches and drops the rest: from 01 00:00:01 to 31 23:59:59 of one month
// is 30, not 31. Text that does not parse gives 0, and an end before the start gives 0 or less;
// for both MontarRanking returns no rows.
int DiasInteirosPeriodo(const QString &inicio, const QString &fim) {
    const QDateTime a = QDateTime::fromString(inicio.trimmed(), FormatoPeriodo);
    const QDateTime b = QDateTime::fromString(fim.trimmed(), FormatoPeriodo);
    if (!a.isValid() || !b.isValid()) return 0;
    return int(a.secsTo(b) / 86400);
}

TZvVelocidade::TZvVelocidade(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TZvVelocidade"));
    setWindowTitle(QStringLiteral(" Statistica de Atividades da Zelvar"));
    // The window deletes itself on closing, so it has to be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    // Builds label, masked field and calendar button for one end of the period and stores the
    // field in the member passed by reference.
    const auto periodo = [&](QLineEdit *&campo, const QString &nome, const QString &rotulo) {
        topo->addWidget(new QLabel(rotulo, this));
        campo = new QLineEdit(this);
        campo->setObjectName(nome);
        // The mask fixes each digit's place, which lets the date be cut out later as the first 10
        // characters.
        campo->setInputMask(QStringLiteral("99/99/9999 99:99:99"));
        campo->setMinimumWidth(150);
        topo->addWidget(campo);
        auto *calendario = new QPushButton(QStringLiteral("..."), this);
        calendario->setObjectName(nome == QLatin1String("GraficoInicio") ? QStringLiteral("Image2")
                                                                         : QStringLiteral("Image1"));
        calendario->setFixedWidth(28);
        connect(calendario, &QPushButton::clicked, this, [campo, calendario] { AbrirCalendarioSob(campo, calendario); });
        topo->addWidget(calendario);
    };
    periodo(GraficoInicio, QStringLiteral("GraficoInicio"), QStringLiteral("Data Hora Começo"));
    periodo(GraficoFim, QStringLiteral("GraficoFim"), QStringLiteral("Data Hora Fim"));
    // The period the chart shows: a filter, not data.
    ui::NaoSaoDados(GraficoInicio);
    ui::NaoSaoDados(GraficoFim);
    SigaGrafico = new QPushButton(QStringLiteral("&Siga"), this);
    SigaGrafico->setObjectName(QStringLiteral("SigaGrafico"));
    Saida = new QPushButton(QStringLiteral("&Esc"), this);
    Saida->setObjectName(QStringLiteral("Saida"));
    topo->addWidget(SigaGrafico);
    topo->addWidget(Saida);
    PnEvolucao = new QWidget(this);
    PnEvolucao->setObjectName(QStringLiteral("PnEvolucao"));
    auto *evolucao = new QHBoxLayout(PnEvolucao);
    evolucao->setContentsMargins(0, 0, 0, 0);
    Evolucao = new QProgressBar(PnEvolucao);
    Evolucao->setObjectName(QStringLiteral("Evolucao"));
    // A range of 0 to 0 makes Qt show a moving busy bar instead of a percentage.
    Evolucao->setRange(0, 0);
    Evolucao->setValue(0);
    evolucao->addWidget(Evolucao);
    // Its room is kept while hidden, so showing it moves no button under the mouse.
    QSizePolicy politica = PnEvolucao->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    PnEvolucao->setSizePolicy(politica);
    PnEvolucao->hide();
    topo->addWidget(PnEvolucao, 1);
    topo->addStretch();
    raiz->addLayout(topo);
    connect(SigaGrafico, &QPushButton::clicked, this, ui::EmTrabalho(this, [this] { SigaGraficoClick(); }));
    connect(Saida, &QPushButton::clicked, this, &QWidget::close);

    Paginas = new QTabWidget(this);
    raiz->addWidget(Paginas, 1);
    // The name given here is the key by which MostrarContagem finds the view. If the two differ,
    // that method returns quietly and the chart stays empty.
    const auto grafico = [this](const QString &nome, QWidget *pai) {
        auto *v = new QChartView(new QChart, pai);
        v->setObjectName(nome);
        v->setRenderHint(QPainter::Antialiasing);
        v->setMinimumSize(200, 150);
        return v;
    };

    // Average time.
    auto *tempo = new QWidget(Paginas);
    auto *gTempo = new QGridLayout(tempo);
    PnMedia = new QLabel(tempo);
    PnMedia->setObjectName(QStringLiteral("PnMedia"));
    DbgMedia = Grade(QStringLiteral("DbgMedia"), {"Empresa", "Qtde", "Média", "Abertos"}, tempo);
    DbgFuncionario = Grade(QStringLiteral("DbgFuncionario"), {"Responsável", "Qtde", "Média", "Abertos"}, tempo);
    DbgAtendimento = Grade(QStringLiteral("DbgAtendimento"),
                           {"Número", "Cliente", "Empresa", "Abertura", "Fechamento", "Tempo"}, tempo);
    gTempo->addWidget(grafico(QStringLiteral("GraficoTempoMedio"), tempo), 0, 0);
    auto *colMedia = new QVBoxLayout;
    colMedia->addWidget(PnMedia);
    colMedia->addWidget(DbgMedia);
    gTempo->addLayout(colMedia, 0, 1);
    gTempo->addWidget(DbgFuncionario, 1, 0);
    gTempo->addWidget(grafico(QStringLiteral("ChResponsavel"), tempo), 1, 1);
    auto *colDetalhe = new QVBoxLayout;
    colDetalhe->addWidget(new QLabel(QStringLiteral("Total por Responsável"), tempo));
    colDetalhe->addWidget(DbgAtendimento);
    gTempo->addLayout(colDetalhe, 2, 0, 1, 2);
    Paginas->addTab(tempo, QStringLiteral("Tempo Médio"));
    // Fires for a choice by the user as well as for the selectRow call made after the tables are
    // filled.
    connect(DbgFuncionario, &QTableWidget::itemSelectionChanged, this, &TZvVelocidade::MediaAtendimentoAfterScroll);
    connect(DbgAtendimento, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { DbgAtendimentoDblClick(linha); });

    auto *atividades = new QWidget(Paginas);
    auto *hAtiv = new QHBoxLayout(atividades);
    hAtiv->addWidget(grafico(QStringLiteral("GraficoMaroki"), atividades));
    hAtiv->addWidget(grafico(QStringLiteral("GraficoAtividade"), atividades));
    Paginas->addTab(atividades, QStringLiteral("Atividades"));

    auto *situacao = new QWidget(Paginas);
    auto *vSit = new QVBoxLayout(situacao);
    auto *cima = new QHBoxLayout, *baixo = new QHBoxLayout;
    cima->addWidget(grafico(QStringLiteral("GraficoCriacao"), situacao));
    cima->addWidget(grafico(QStringLiteral("GraficoConclusao"), situacao));
    baixo->addWidget(grafico(QStringLiteral("GraficoPendente"), situacao));
    baixo->addWidget(grafico(QStringLiteral("GraficoNaoCiente"), situacao));
    baixo->addWidget(grafico(QStringLiteral("GraficoNaoVisto"), situacao));
    vSit->addLayout(cima, 1);
    vSit->addLayout(baixo, 1);  // the lower panel takes half the page
    Paginas->addTab(situacao, QStringLiteral("Situação do Atendimento"));

    m_paginaMedia = new QWidget(Paginas);
    auto *vMedia = new QVBoxLayout(m_paginaMedia);
    // An empty ranking holds the place, so the first run already finds a "GraficoMedia" to
    // replace.
    vMedia->addWidget(GraficoRanking({}, QString(), QString(), m_paginaMedia), 1);
    DbgVelocidade = Grade(QStringLiteral("DbgVelocidade"),
                          {"Posição", "Apelido", "Criação", "Não Ciente", "Pendente", "Concluído", "Pontuação",
                           "Média Concluído"},
                          m_paginaMedia);
    // Each cell of this table gets its own background when it is filled, so striped rows would
    // have no use.
    DbgVelocidade->setAlternatingRowColors(false);
    vMedia->addWidget(DbgVelocidade, 1);
    Paginas->addTab(m_paginaMedia, QStringLiteral("Médias e Ranking"));
    resize(1000, 700);
}

// Searches all levels below the window, since the charts sit inside the pages. Null when the name
// is unknown.
QWidget *TZvVelocidade::Grafico(const QString &nome) const { return findChild<QWidget *>(nome); }

void TZvVelocidade::FormShow() {
    Paginas->setCurrentIndex(0);
    // The server's date comes first; the local clock serves only while that date is not set.
    const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    // Day and month are padded to two digits to fit the mask: March 2024 gives 01/03/2024
    // 00:00:01.
    GraficoInicio->setText(QStringLiteral("01/%1/%2 00:00:01")
                               .arg(hoje.month(), 2, 10, QLatin1Char('0'))
                               .arg(hoje.year(), 4, 10, QLatin1Char('0')));
    // 16 characters are exactly dd/MM/yyyy HH:mm, so the seconds of the server's text are cut off
    // and replaced below.
    const QString agora = DataHoraServidorTexto.isEmpty()
                              ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                              : DataHoraServidorTexto.left(16);
    // Up to the end of the current minute, so an activity of this minute counts too.
    GraficoFim->setText(agora + QStringLiteral(":59"));
    // Where no window manager maximises, the window is still nearly the screen's free area, its
    // frame included.
    if (const QScreen *tela = screen()) resize(tela->availableGeometry().size() - QSize(16, 40));
    showMaximized();
}

void TZvVelocidade::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Draws a list of names and counts as a pie or as bars in the view of that name. A fresh chart is
// made each time, so no series or axis of the previous run remains.
void TZvVelocidade::MostrarContagem(const QString &nome, const QString &titulo, const ContagemPessoa &dados,
                                    bool pizza) {
    auto *vista = qobject_cast<QChartView *>(Grafico(nome));
    if (!vista) return;
    auto *grafico = new QChart;
    // The total goes behind the title, without decimals and with Brazilian separators, which is
    // why the titles passed in end in "= " or "- ".
    grafico->setTitle(titulo + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Soma(dados), 'f', 0));
    if (pizza) {
        auto *serie = new QPieSeries;
        for (const auto &[nomeFatia, valor] : dados) serie->append(nomeFatia, valor);
        serie->setLabelsVisible(true);
        grafico->addSeries(serie);
    } else {
        grafico->legend()->hide();
        auto *barras = new QBarSet(titulo);
        QStringList nomes;
        for (const auto &[n, valor] : dados) {
            *barras << valor;
            nomes << n;
        }
        AdicionarBarras(grafico, barras, nomes);
    }
    // setChart leaves the old chart to the caller, so it is remembered here and deleted once the
    // view no longer shows it.
    QChart *antigo = vista->chart();
    vista->setChart(grafico);
    delete antigo;
}

void TZvVelocidade::SigaGraficoClick() {
    // Tested before anything is changed, so after a refusal the figures of the last run remain on
    // the screen.
    if (!ConverterTextoDataHora(GraficoInicio->text()).isValid() || !ConverterTextoDataHora(GraficoFim->text()).isValid()) {
        MostrarMensagem(QStringLiteral("Período inválido !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
                        Cor::Amarelo);
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Takes the progress notice down and the wait cursor off on leaving, however the method ends.
    // Override cursors are stacked, so each one set needs its own restore.
    struct Restaura {
        ~Restaura() {
            MostrarAlerta(QString(), 0);
            QGuiApplication::restoreOverrideCursor();
        }
    } restaura;
    const QString inicio = FormatarDataHoraSql(GraficoInicio->text());
    const QString fim = FormatarDataHoraSql(GraficoFim->text());
    const QString d1 = GraficoInicio->text().left(10), d2 = GraficoFim->text().left(10);
    // These two are tails of SQL conditions: the queries below put them directly behind a column
    // name or expression.
    const QString periodo = QStringLiteral(" between %1 and %2").arg(inicio, fim);
    const QString semMaroki = QStringLiteral(" not like 'MAROKI%'");
    // "union all" keeps rows that look the same. A plain union would merge two activities with
    // equal fields and the counts would come out too low.
    const QString ambas = QStringLiteral(
        "(select atendente, responsavel, resumoproblema, inicio from concluid union all "
        "select atendente, responsavel, resumoproblema, inicio from atendcli) x");

    // The three series are off until their figure fills them again.
    for (const char *nome : {"GraficoNaoCiente", "GraficoConclusao", "GraficoPendente"})
        if (auto *vista = qobject_cast<QChartView *>(Grafico(QLatin1String(nome))))
            for (QAbstractSeries *serie : vista->chart()->series()) serie->setVisible(false);

    MostrarAlerta(QStringLiteral("Gerando Statistica Não Ciente"), 0);
    // This count and the next two have no period: they show the present state, whatever dates are
    // entered. The second sort key puts equal counts in order of name.
    NaoCiente = LerContagem(QStringLiteral("select atendente, count(*) c from andamat where ciente is null "
                                           "group by atendente order by c desc, 1"));
    MostrarContagem(QStringLiteral("GraficoNaoCiente"), QStringLiteral("Não Ciente = "), NaoCiente, true);
    MostrarAlerta(QStringLiteral("Gerando Statistica Não Visto"), 0);
    NaoVisto = LerContagem(QStringLiteral("select atendente, count(*) c from andamat where lido = '' or lido is null "
                                          "group by atendente order by c desc, 1"));
    MostrarContagem(QStringLiteral("GraficoNaoVisto"), QStringLiteral("Não Visto = "), NaoVisto, true);
    MostrarAlerta(QStringLiteral("Gerando Statistica Pendente"), 0);
    Pendente = LerContagem(QStringLiteral("select responsavel, count(*) c from atendcli group by responsavel order by c desc, 1"));
    MostrarContagem(QStringLiteral("GraficoPendente"), QStringLiteral("Pendente = "), Pendente, false);
    MostrarAlerta(QStringLiteral("Gerando Statistica Concluido"), 0);
    {
        // A kind without points counts 0; the sub-select keeps a kind listed twice from doubling rows.
        const QString sql = QStringLiteral(
                                "select responsavel, count(*) qtde, sum(coalesce((select max(i.pontuacao) from icatividade i "
                                "where i.nomeatividade = c.resumoproblema), 0)) pontos from concluid c where "
                                "c.retornocliente%1 and coalesce(c.responsavel, '')%2 group by responsavel "
                                "order by qtde desc, 1")
                                .arg(periodo, semMaroki);
        // The same statement runs twice, once for the number of activities and once for their
        // points. Both lists come in the order of the number, not of the points.
        Concluido = LerContagem(sql, 1);
        Pontos = LerContagem(sql, 2);
    }
    MostrarContagem(QStringLiteral("GraficoConclusao"),
                    QStringLiteral("Concluído de ") + d1 + QStringLiteral(" até ") + d2 + QStringLiteral(" = "),
                    Concluido, false);
    MostrarAlerta(QStringLiteral("Gerando Statistica Criação"), 0);
    Criacao = LerContagem(QStringLiteral("select atendente, count(*) c from %1 where inicio%2 and "
                                         "coalesce(atendente, '')%3 group by atendente order by c desc, 1")
                              .arg(ambas, periodo, semMaroki));
    MostrarContagem(QStringLiteral("GraficoCriacao"),
                    QStringLiteral("Criação de ") + d1 + QStringLiteral(" até ") + d2 + QStringLiteral(" = "), Criacao,
                    false);
    // Counts the activities of the period by kind, over concluded and open ones together. The
    // condition on the responsible separates the two groups shown side by side; the names are only
    // capitalised after the database has grouped them.
    const auto porTipo = [&](const QString &condicao) {
        ContagemPessoa lista = LerContagem(QStringLiteral("select resumoproblema, count(*) c from %1 where inicio%2 and "
                                                          "coalesce(responsavel, '')%3 group by resumoproblema "
                                                          "order by c desc, 1")
                                               .arg(ambas, periodo, condicao));
        for (auto &par : lista) par.first = FormatarPrimeiraMaiuscula(par.first);
        return lista;
    };
    MostrarAlerta(QStringLiteral("Gerando Statistica Atividades"), 0);
    Atividades = porTipo(semMaroki);
    MostrarContagem(QStringLiteral("GraficoAtividade"),
                    QStringLiteral("Atividades de ") + d1 + QStringLiteral(" até ") + d2 + QStringLiteral(" = "),
                    Atividades, true);
    MostrarAlerta(QStringLiteral("Gerando Statistica Atividades Maroki"), 0);
    Maroki = porTipo(QStringLiteral(" like 'MAROKI%'"));
    MostrarContagem(QStringLiteral("GraficoMaroki"),
                    QStringLiteral("Maroki de ") + d1 + QStringLiteral(" até ") + d2 + QStringLiteral(" = "), Maroki,
                    true);

    MostrarAlerta(QStringLiteral("Calculando Tempo Médio"), 0);
    // This step writes: concluded rows with a null total hold 0 from then on.
    ExecutaSql(QStringLiteral("update concluid set total = 0 where total is null"));
    {
        std::vector<DuracaoAtividade> linhas;
        QSqlQuery q;
        // Concluded activities count if they began in the period; the open table is read whole,
        // with the time running up to now where there is no return yet. Both halves must list the
        // same eight columns in the same order, because the loop below reads them by position.
        const QString sql = QStringLiteral(
                                "select numero, cliente, empresa, responsavel, inicio, retornocliente, 0 aberto, "
                                "timestampdiff(second, inicio, retornocliente) from concluid where inicio%1 and "
                                "coalesce(responsavel, '')%2 and coalesce(resumoproblema, '') <> 'Informativo' "
                                "union all select numero, cliente, empresa, responsavel, inicio, retornocliente, "
                                "retornocliente is null, timestampdiff(second, inicio, coalesce(retornocliente, now())) "
                                "from atendcli where coalesce(resumoproblema, '') <> 'Informativo'")
                                .arg(periodo, semMaroki);
        m_detalhe.clear();
        // The gauge counts the open activities, then every row read.
        PnEvolucao->show();
        Evolucao->setRange(0, 0);
        Evolucao->setValue(0);
        {
            QSqlQuery abertos;
            if (AbreSql(abertos, nullptr,
                        QStringLiteral("select count(*) from atendcli where coalesce(resumoproblema, '') <> 'Informativo'")) &&
                abertos.next()) {
                const int n = abertos.value(0).toInt();
                Evolucao->setRange(0, n);
                Evolucao->setValue(n);
            }
        }
        if (AbreSql(q, nullptr, sql)) {
            // size() is -1 when the driver cannot tell the number of rows; the lower limit of 0
            // then leaves the busy bar.
            Evolucao->setRange(0, std::max(q.size(), 0));
            Evolucao->setValue(0);
        }
        // After a failed query the loop is skipped and the averages are made from no rows.
        if (q.isActive())
            while (q.next()) {
                // The guard stops the bar at its maximum, so with an unknown number of rows it
                // stays in the busy state.
                if (Evolucao->value() < Evolucao->maximum()) Evolucao->setValue(Evolucao->value() + 1);
                DuracaoAtividade d{q.value(2).toString(), q.value(3).toString(), q.value(7).toLongLong(),
                                   q.value(6).toInt() != 0};
                linhas.push_back(d);
                // Each row is kept here unfiltered, as text: number, customer, company,
                // responsible, opening, closing and the seconds at index 6.
                // MediaAtendimentoAfterScroll relies on these positions and does the filtering
                // itself.
                m_detalhe.push_back({q.value(0).toString(), q.value(1).toString(), d.empresa, d.responsavel,
                                     q.value(4).toDateTime().toString(FormatoPeriodo),
                                     q.value(5).toDateTime().toString(FormatoPeriodo), QString::number(d.duracao)});
            }
        Duracoes = DuracoesValidas(std::move(linhas));
    }
    // Needs Duracoes and m_detalhe complete, since it also selects the first responsible and so
    // fills the detail table.
    MostrarTempoMedio(d1, d2);

    MostrarAlerta(QStringLiteral("Gerando Média / Ranking"), 0);
    // Built from the lists read above, so it has to come after all five. Creation and conclusion
    // cover the period, the unacknowledged and pending counts the present state.
    Ranking = MontarRanking(Criacao, NaoCiente, Concluido, Pontos, Pendente,
                            DiasInteirosPeriodo(GraficoInicio->text(), GraficoFim->text()));
    auto *layout = static_cast<QVBoxLayout *>(m_paginaMedia->layout());
    // Looked up before the new chart is created: both bear the same name on the same page, and a
    // later search could return the wrong one.
    QWidget *antigo = m_paginaMedia->findChild<QWidget *>(QStringLiteral("GraficoMedia"));
    QWidget *novo = GraficoRanking(Ranking, d1, d2, m_paginaMedia);
    layout->replaceWidget(antigo, novo);
    // replaceWidget only takes the old chart out of the layout; it would remain a child of the
    // page and still be found by name on the next run.
    delete antigo;
    // Going through 0 removes the items of the last run instead of leaving them in rows that are
    // used again.
    DbgVelocidade->setRowCount(0);
    DbgVelocidade->setRowCount(int(Ranking.size()));
    for (int i = 0; i < int(Ranking.size()); ++i) {
        const LinhaRanking &l = Ranking[size_t(i)];
        // Eight values in the order of the table's headings; the loop bound below has to change
        // with them.
        const QVariant valores[] = {l.posicao, l.apelido, l.criacao, l.naociente, l.pendente, l.concluido, l.pontuacao,
                                    QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.mediageral, 'f', 2)};
        for (int c = 0; c < 8; ++c) {
            Celula(DbgVelocidade, i, c, valores[c]);
            // The user's own row stands out.
            const bool proprio = l.apelido == ApelidoUsuario;
            DbgVelocidade->item(i, c)->setBackground(proprio ? QColor(255, 128, 0) : QColor(Qt::white));
            DbgVelocidade->item(i, c)->setForeground(QColor(Qt::black));
        }
    }
}

// Shows the averages of the filtered rows: the overall one in the panel, then one table and one
// pie each for companies and responsibles.
void TZvVelocidade::MostrarTempoMedio(const QString &d1, const QString &d2) {
    const qint64 geral = MediaGeral(Duracoes);
    PnMedia->setText(QStringLiteral("Média da Empresa = ") + FormatarDuracao(geral));
    // Shared by both tables, which have the same four columns. The groups arrive sorted by longest
    // average, and the rows keep that order.
    const auto preencher = [](QTableWidget *g, const std::vector<MediaGrupo> &grupos) {
        g->setRowCount(0);
        g->setRowCount(int(grupos.size()));
        for (int i = 0; i < int(grupos.size()); ++i) {
            const MediaGrupo &m = grupos[size_t(i)];
            Celula(g, i, 0, m.nome);
            Celula(g, i, 1, m.qtde);
            Celula(g, i, 2, FormatarDuracao(m.media));
            Celula(g, i, 3, m.abertos);
        }
    };
    const auto empresas = MediasPor(Duracoes, AgruparPor::Empresa);
    const auto responsaveis = MediasPor(Duracoes, AgruparPor::Responsavel);
    preencher(DbgMedia, empresas);
    preencher(DbgFuncionario, responsaveis);
    const QString titulo = QStringLiteral("Tempo Médio de ") + d1 + QStringLiteral(" até ") + d2 +
                           QStringLiteral(" Média Geral = ") + FormatarDuracao(geral);
    // The slices are sized by the number of activities, not by their time; the average time
    // appears only in the title.
    const auto contagens = [](const std::vector<MediaGrupo> &grupos) {
        ContagemPessoa lista;
        for (const MediaGrupo &m : grupos) lista.append({m.nome, double(m.qtde)});
        return lista;
    };
    MostrarContagem(QStringLiteral("GraficoTempoMedio"), titulo + QStringLiteral(" - "), contagens(empresas), true);
    MostrarContagem(QStringLiteral("ChResponsavel"), titulo + QStringLiteral(" - "), contagens(responsaveis), true);
    if (DbgFuncionario->rowCount() > 0) DbgFuncionario->selectRow(0);
    // Selecting a row has normally filled the details through the signal already. This call also
    // covers the case without responsibles, where no row is selected and old details must go.
    MediaAtendimentoAfterScroll();
}

// Fills the detail table for the responsible in the current row. It is emptied first, so it stays
// empty when there is no such row.
void TZvVelocidade::MediaAtendimentoAfterScroll() {
    DbgAtendimento->setRowCount(0);
    const int linha = DbgFuncionario->currentRow();
    if (linha < 0 || !DbgFuncionario->item(linha, 0)) return;
    const QString responsavel = DbgFuncionario->item(linha, 0)->text();
    // Pointers into m_detalhe save copying the rows while sorting. They are good only within this
    // call, as the next run clears that list.
    std::vector<const std::array<QString, 7> *> rows;
    for (const auto &d : m_detalhe) {
        const qint64 s = d[6].toLongLong();
        const QString empresa = d[2].trimmed();
        // The same limits as in DuracoesValidas, so the rows listed are those behind the average
        // above them. A change to one needs the same change in the other, or count and list
        // disagree.
        if (d[3] == responsavel && s > 120 && !empresa.isEmpty() && empresa != QLatin1String("0")) rows.push_back(&d);
    }
    // Longest time first, like the tables of averages. The seconds are stored as text and
    // converted for the comparison, because as text "900" would come before "1000".
    std::stable_sort(rows.begin(), rows.end(),
                     [](auto *a, auto *b) { return (*a)[6].toLongLong() > (*b)[6].toLongLong(); });
    DbgAtendimento->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const auto &d = *rows[size_t(i)];
        // Number, customer and company, then the opening and closing times (the responsible is
        // the row chosen above, not a column here).
        for (int c = 0; c < 3; ++c) Celula(DbgAtendimento, i, c, d[size_t(c)]);
        Celula(DbgAtendimento, i, 3, d[4]);
        Celula(DbgAtendimento, i, 4, d[5]);
        Celula(DbgAtendimento, i, 5, FormatarDuracao(d[6].toLongLong()));
    }
}

void TZvVelocidade::DbgAtendimentoDblClick(int linha) {
    // The activity's number is read back from the first column, so that column has to stay first.
    if (linha < 0 || !DbgAtendimento->item(linha, 0)) return;
    MostrarOrganizerNumero(DbgAtendimento->item(linha, 0)->text(), false);
}

}  // namespace zv
