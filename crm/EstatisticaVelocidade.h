#pragma once
// Figures of the service speed statistics: the average times per company and per responsible,
// and the technicians' ranking by points per day of the period from the per-person counts of
// creation, unacknowledged, concluded and pending activities.
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class QWidget;

class QChart;
class QBarSet;

namespace zv {

// One activity's time: opening to close (now for one still open), in seconds.
struct DuracaoAtividade {
    QString empresa, responsavel;
    qint64 duracao = 0;
    bool aberto = false;
};

struct MediaGrupo {
    QString nome;
    int qtde = 0;
    qint64 media = 0;  // whole seconds
    int abertos = 0;
};

// Drops the rows of two minutes or less and those without a company (empty or "0").
std::vector<DuracaoAtividade> DuracoesValidas(std::vector<DuracaoAtividade> linhas);
// Per company or per responsible: count, average and open ones, longest average first.
enum class AgruparPor { Empresa, Responsavel };
std::vector<MediaGrupo> MediasPor(const std::vector<DuracaoAtividade> &linhas, AgruparPor chave);
// Whole seconds of the overall average; 0 without rows.
qint64 MediaGeral(const std::vector<DuracaoAtividade> &linhas);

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

// The set as labelled bars from zero, one category per name.
void AdicionarBarras(QChart *grafico, QBarSet *barras, const QStringList &nomes);

// The ranking as bars (label the nickname, height the average), titled "Ranking Melhor Técnico
// de " d1 " até " d2 " Média Geral = " the mean of the averages; no title without rows.
QWidget *GraficoRanking(const std::vector<LinhaRanking> &ranking, const QString &d1, const QString &d2,
                        QWidget *pai = nullptr);

}  // namespace zv
