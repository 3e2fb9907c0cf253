// The technicians' ranking: points per whole day, numbered by the best average.
#include "crm/EstatisticaVelocidade.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

const ContagemPessoa Criacao{{"ANA", 4}, {"BIA", 2}, {"", 9}};
const ContagemPessoa NaoCiente{{"CAIO", 1}, {"ANA", 3}};
const ContagemPessoa Concluidos{{"BIA", 5}, {"ANA", 2}, {"CAIO", 1}};
const ContagemPessoa Pontos{{"BIA", 30}, {"ANA", 10}, {"CAIO", 0}};
const ContagemPessoa Pendentes{{"DUDA", 7}, {"ANA", 1}};

TEST(MontarRanking, PointsPerDayBestFirst) {
    const auto r = MontarRanking(Criacao, NaoCiente, Concluidos, Pontos, Pendentes, 4);
    // CAIO and DUDA have no points: no average, no row. The empty name is skipped.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].apelido, "BIA");
    EXPECT_EQ(r[0].posicao, 1);
    EXPECT_DOUBLE_EQ(r[0].mediageral, 7.5);
    EXPECT_EQ(r[0].criacao, 2);
    EXPECT_EQ(r[0].concluido, 5);
    EXPECT_EQ(r[1].apelido, "ANA");
    EXPECT_EQ(r[1].posicao, 2);
    EXPECT_DOUBLE_EQ(r[1].mediageral, 2.5);
    EXPECT_EQ(r[1].naociente, 3);
    EXPECT_EQ(r[1].pendente, 1);
}

TEST(MontarRanking, NoWholeDayGivesNoRanking) {
    for (int dias : {0, -1}) EXPECT_TRUE(MontarRanking(Criacao, NaoCiente, Concluidos, Pontos, Pendentes, dias).empty());
}

}  // namespace
