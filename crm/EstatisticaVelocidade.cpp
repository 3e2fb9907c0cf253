/*
 * Turns raw activity rows and per-person counts into averages and a ranking, and draws bars from
 * them. Durations are first filtered by DuracoesValidas, then averaged per group and overall.
 * MontarRanking merges five separate counts into one row per nickname, divides the points by the
 * days and sorts. Nothing here reads the database or keeps state between calls; the sorts are
 * stable, so ties keep the order of the input.
 */
#include "crm/EstatisticaVelocidade.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCore/QLocale>

#include <algorithm>

namespace zv {

std::vector<DuracaoAtividade> DuracoesValidas(std::vector<DuracaoAtividade> linhas) {
    std::erase_if(linhas, [](const DuracaoAtividade &l) {
        // 120 s is dropped and 121 s is kept; negative times fall out by the same test.
        const QString empresa = l.empresa.trimmed();
        return l.duracao <= 120 || empresa.isEmpty() || empresa == QLatin1String("0");
    });
    return linhas;
}

std::vector<MediaGrupo> MediasPor(const std::vector<DuracaoAtividade> &linhas, AgruparPor chave) {
    std::vector<MediaGrupo> grupos;
    // Runs parallel to grupos: the same index is the same group. It holds the sums until the
    // counts are final.
    std::vector<qint64> somas;
    for (const DuracaoAtividade &l : linhas) {
        const QString &nome = chave == AgruparPor::Empresa ? l.empresa : l.responsavel;
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const MediaGrupo &g) { return g.nome == nome; });
        if (it == grupos.end()) {
            grupos.push_back(MediaGrupo{nome});
            somas.push_back(0);
            // push_back may move the elements, which makes the old iterator invalid, so it is
            // taken anew.
            it = grupos.end() - 1;
        }
        ++it->qtde;
        it->abertos += l.aberto ? 1 : 0;
        somas[size_t(it - grupos.begin())] += l.duracao;
    }
    // Integer division drops the fraction: 200 s and 301 s give 501 / 2 = 250. The count is at
    // least 1, because a group is only made for a row.
    for (size_t i = 0; i < grupos.size(); ++i) grupos[i].media = somas[i] / grupos[i].qtde;
    std::stable_sort(grupos.begin(), grupos.end(), [](const MediaGrupo &a, const MediaGrupo &b) { return a.media > b.media; });
    return grupos;
}

qint64 MediaGeral(const std::vector<DuracaoAtividade> &linhas) {
    if (linhas.empty()) return 0;
    qint64 soma = 0;
    for (const DuracaoAtividade &l : linhas) soma += l.duracao;
    // The mean over the rows, not over the group averages, so a large group weighs more.
    return soma / qint64(linhas.size());
}

std::vector<LinhaRanking> MontarRanking(const ContagemPessoa &criacao, const ContagemPessoa &naoCiente,
                                        const ContagemPessoa &concluidos, const ContagemPessoa &pontos,
                                        const ContagemPessoa &pendentes, int dias) {
    std::vector<LinhaRanking> linhas;
    // Finds the row of a nickname or adds it. The reference points into the vector and holds only
    // until the next addition, so the loop below writes through it at once.
    auto linha = [&linhas](const QString &apelido) -> LinhaRanking & {
        for (LinhaRanking &l : linhas)
            if (l.apelido == apelido) return l;
        linhas.push_back(LinhaRanking{apelido});
        return linhas.back();
    };
    // The order of this table is the order in which new nicknames get their rows, and so decides
    // between equal averages later.
    const std::pair<const ContagemPessoa *, double LinhaRanking::*> colunas[] = {
        {&criacao, &LinhaRanking::criacao},
        {&naoCiente, &LinhaRanking::naociente},
        {&concluidos, &LinhaRanking::concluido},
        {&pontos, &LinhaRanking::pontuacao},
        {&pendentes, &LinhaRanking::pendente}};
    for (const auto &[contagem, coluna] : colunas)
        for (const auto &[apelido, valor] : *contagem)
            if (!apelido.trimmed().isEmpty()) linha(apelido).*coluna = valor;
    if (dias <= 0) return {};  // no whole day: no average to rank by
    // 90 points in 30 days give 3.0. Someone with activities but no points gets 0 and is removed
    // by the next step.
    for (LinhaRanking &l : linhas) l.mediageral = l.pontuacao / dias;
    std::erase_if(linhas, [](const LinhaRanking &l) { return l.mediageral == 0; });
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaRanking &a, const LinhaRanking &b) { return a.mediageral > b.mediageral; });
    for (size_t i = 0; i < linhas.size(); ++i) linhas[i].posicao = int(i) + 1;
    return linhas;
}

void AdicionarBarras(QChart *grafico, QBarSet *barras, const QStringList &nomes) {
    auto *serie = new QBarSeries;
    serie->append(barras);
    serie->setLabelsVisible(true);
    // The series has to be in the chart before an axis can be attached to it. The chart then owns
    // series and axes, and the series owns the set.
    grafico->addSeries(serie);
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(nomes);
    grafico->addAxis(eixoX, Qt::AlignBottom);
    serie->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    eixoY->setMin(0);
    grafico->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoY);
}

QWidget *GraficoRanking(const std::vector<LinhaRanking> &ranking, const QString &d1, const QString &d2,
                        QWidget *pai) {
    auto *grafico = new QChart;
    grafico->legend()->hide();
    auto *barras = new QBarSet(QStringLiteral("Média Concluído"));
    barras->setColor(QColor(0, 128, 0));
    QStringList nomes;
    double soma = 0;
    for (const LinhaRanking &l : ranking) {
        *barras << l.mediageral;
        nomes << l.apelido;
        soma += l.mediageral;
    }
    AdicionarBarras(grafico, barras, nomes);
    if (!ranking.empty())
        grafico->setTitle(QStringLiteral("Ranking Melhor Técnico de ") + d1 + QStringLiteral(" até ") + d2 +
                          QStringLiteral(" Média Geral = ") +
                          QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma / double(ranking.size()), 'f', 2));
    auto *vista = new QChartView(grafico, pai);
    // The statistics window finds the chart by this name when it swaps in a new one.
    vista->setObjectName(QStringLiteral("GraficoMedia"));
    vista->setRenderHint(QPainter::Antialiasing);
    return vista;
}

}  // namespace zv
