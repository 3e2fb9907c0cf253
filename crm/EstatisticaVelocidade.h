#pragma once
// The technicians' ranking of the service speed statistics: points per day of the period
// from the per-person counts of creation, unacknowledged, concluded and pending activities.
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <vector>

namespace zv {

using ContagemPessoa = QList<QPair<QString, double>>;  // name, count, in the figure's order

struct LinhaRanking {
    QString apelido;
    int posicao = 0;
    double criacao = 0, naociente = 0, pendente = 0, concluido = 0, pontuacao = 0, mediageral = 0;
};

// Rows made in the order creators, participants, responsibles (concluded, with points),
// responsibles (pending), names left empty skipped; `mediageral` = points / whole days of the
// period; rows without an average dropped; numbered by descending average. A period of no
// whole day gives no ranking.
std::vector<LinhaRanking> MontarRanking(const ContagemPessoa &criacao, const ContagemPessoa &naoCiente,
                                        const ContagemPessoa &concluidos, const ContagemPessoa &pontos,
                                        const ContagemPessoa &pendentes, int dias);

}  // namespace zv
