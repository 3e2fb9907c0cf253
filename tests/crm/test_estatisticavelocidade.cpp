// The technicians' ranking: points per whole day, numbered by the best average.
#include "crm/EstatisticaVelocidade.h"

#include "support/telas.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace zv;

namespace {

// Name and count pairs, one list per kind of figure, which MontarRanking joins by name. BIA and
// ANA are spread over lists in different orders, and the empty name has the biggest count here, so
// a row for it would show.
const ContagemPessoa Criacao{{"ANA", 4}, {"BIA", 2}, {"", 9}};
const ContagemPessoa NaoCiente{{"CAIO", 1}, {"ANA", 3}};
const ContagemPessoa Concluidos{{"BIA", 5}, {"ANA", 2}, {"CAIO", 1}};
// The only list that decides who is ranked. Over 4 days BIA's 30 points give 7.5 and ANA's 10 give
// 2.5.
const ContagemPessoa Pontos{{"BIA", 30}, {"ANA", 10}, {"CAIO", 0}};
const ContagemPessoa Pendentes{{"DUDA", 7}, {"ANA", 1}};

TEST(TempoMedio, CutsShortAndCompanylessRowsThenAverages) {
    const std::vector<DuracaoAtividade> linhas = DuracoesValidas({
        {"LOJA", "ANA", 600, false},
        {"LOJA", "BIA", 121, true},  // just over two minutes, still open: counts
        {"LOJA", "ANA", 120, false},  // two minutes: out
        {"", "ANA", 5000, false},
        {"0", "BIA", 5000, false},
        {"BAR", "ANA", 3000, true},
    });
    // Fatal on purpose: the checks below index into results built from these three rows (600, 121
    // and 3000 seconds).
    ASSERT_EQ(linhas.size(), 3u);
    const auto empresas = MediasPor(linhas, AgruparPor::Empresa);
    ASSERT_EQ(empresas.size(), 2u);
    EXPECT_EQ(empresas[0].nome, "BAR");
    EXPECT_EQ(empresas[0].media, 3000);
    EXPECT_EQ(empresas[0].abertos, 1);
    EXPECT_EQ(empresas[1].nome, "LOJA");
    EXPECT_EQ(empresas[1].qtde, 2);
    EXPECT_EQ(empresas[1].media, 360);  // (600 + 121) / 2, whole seconds
    const auto pessoas = MediasPor(linhas, AgruparPor::Responsavel);
    ASSERT_EQ(pessoas.size(), 2u);
    EXPECT_EQ(pessoas[0].nome, "ANA");
    EXPECT_EQ(pessoas[0].media, 1800);
    // The mean over rows, not over group means: (3000 + 360) / 2 would give 1680.
    EXPECT_EQ(MediaGeral(linhas), 1240);  // 3721 / 3
    EXPECT_EQ(MediaGeral({}), 0);         // no rows: no division by zero
}

TEST(MontarRanking, PointsPerDayBestFirst) {
    const auto r = MontarRanking(Criacao, NaoCiente, Concluidos, Pontos, Pendentes, 4);
    // CAIO and DUDA have no points: no average, no row. The empty name is skipped.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].apelido, "BIA");
    EXPECT_EQ(r[0].posicao, 1);
    // A fractional division: whole-number arithmetic would give 7 here and 2 for ANA.
    EXPECT_DOUBLE_EQ(r[0].mediageral, 7.5);
    EXPECT_EQ(r[0].criacao, 2);
    EXPECT_EQ(r[0].concluido, 5);
    EXPECT_EQ(r[1].apelido, "ANA");
    EXPECT_EQ(r[1].posicao, 2);
    EXPECT_DOUBLE_EQ(r[1].mediageral, 2.5);
    EXPECT_EQ(r[1].naociente, 3);
    EXPECT_EQ(r[1].pendente, 1);
}

TEST(MontarRanking, ChartOfTheRanking) {
    const auto r = MontarRanking(Criacao, NaoCiente, Concluidos, Pontos, Pendentes, 4);
    // The caller owns the returned widget.
    std::unique_ptr<QWidget> grafico(GraficoRanking(r, "01/03/2025", "05/03/2025"));
    auto *vista = qobject_cast<QChartView *>(grafico.get());
    ASSERT_TRUE(vista);
    // The title's figure is the mean of the ranked averages, (7.5 + 2.5) / 2, written with a
    // decimal comma.
    EXPECT_EQ(vista->chart()->title(), "Ranking Melhor Técnico de 01/03/2025 até 05/03/2025 Média Geral = 5,00");
    grafico->resize(640, 400);
    grafico->show();
    teste::SalvarTela(grafico.get(), "TZvVelocidade-GraficoMedia");
    std::unique_ptr<QWidget> vazio(GraficoRanking({}, "01/03/2025", "01/03/2025"));
    EXPECT_TRUE(qobject_cast<QChartView *>(vazio.get())->chart()->title().isEmpty());
}

TEST(MontarRanking, NoWholeDayGivesNoRanking) {
    // Zero would divide the points by nothing; a negative count comes from a period that ends
    // before it starts.
    for (int dias : {0, -1}) EXPECT_TRUE(MontarRanking(Criacao, NaoCiente, Concluidos, Pontos, Pendentes, dias).empty());
}

}  // namespace
