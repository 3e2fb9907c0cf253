#include "crm/EstatisticaVelocidade.h"

#include <algorithm>

namespace zv {

std::vector<LinhaRanking> MontarRanking(const ContagemPessoa &criacao, const ContagemPessoa &naoCiente,
                                        const ContagemPessoa &concluidos, const ContagemPessoa &pontos,
                                        const ContagemPessoa &pendentes, int dias) {
    std::vector<LinhaRanking> linhas;
    auto linha = [&linhas](const QString &apelido) -> LinhaRanking & {
        for (LinhaRanking &l : linhas)
            if (l.apelido == apelido) return l;
        linhas.push_back(LinhaRanking{apelido});
        return linhas.back();
    };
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
    for (LinhaRanking &l : linhas) l.mediageral = l.pontuacao / dias;
    std::erase_if(linhas, [](const LinhaRanking &l) { return l.mediageral == 0; });
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaRanking &a, const LinhaRanking &b) { return a.mediageral > b.mediageral; });
    for (size_t i = 0; i < linhas.size(); ++i) linhas[i].posicao = int(i) + 1;
    return linhas;
}

}  // namespace zv
