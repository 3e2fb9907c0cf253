#pragma once
// The layout of the "Dados Complementares" page: five rows of label-and-edit pairs named by
// CamposComplementares (places 0-10, 11-20, 21-30, 31-40, 41-51).
#include <QtCore/QString>

#include <array>
#include <functional>

namespace zv {

inline constexpr int AlturaLinhaComplementar = 47;

struct LugarComplementar {
    bool visivel = false;
    int esquerda = 0;  // of the label; its edit stands at the same left
    int largura = 30;
};

// The row (0-4) of a place, and the place's left as laid out at design.
int LinhaComplementar(int k);
int EsquerdaProjetoComplementar(int k);
// Where each named place goes: the first of a row at its design place, the others 10 pixels
// after the place before (at its design place and width when that one is empty). `largura`
// gives the width of a named place.
std::array<LugarComplementar, 52> LugaresComplementares(const std::array<QString, 52> &nomes,
                                                         const std::function<int(int k)> &largura);
// A row shows only when its first place is named.
std::array<bool, 5> LinhasComplementares(const std::array<QString, 52> &nomes);
// The page area's height: one row more than the lowest shown row (the tabs take one), or
// 30 % of the window when none shows.
int AlturaPaginasComplementar(const std::array<bool, 5> &linhas, int alturaJanela);

}  // namespace zv
