#pragma once
// The text filter of a Dataset: comparisons of fields with literals joined by and/or/not.
//   ativo = 'S' and (tech = 'Viravo' or tech = 'Desktop')
//   nome = 'JO*'        prefix (unless partial compare is off)
//   valor >= 10.5       numbers with a decimal point
//   data < '31/12/2024' dates as text
//   obs is null / obs is not null
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace zv::sql {

class Field;

class ExpressaoFiltro {
public:
    // Parses the text; nullptr and `erro` filled when it is not a filter.
    static std::unique_ptr<ExpressaoFiltro> Ler(const QString &texto, QString &erro);
    ~ExpressaoFiltro();

    QStringList Campos() const;  // names the text refers to
    // Binds the names to fields; false (and the name) when one is missing.
    bool Vincular(const std::function<Field *(const QString &)> &achar, QString &faltando);
    // Evaluates for the row the fields currently read.
    bool Avaliar(unsigned opcoes) const;

    struct No;

private:
    ExpressaoFiltro() = default;
    std::unique_ptr<No> m_raiz;
};

}  // namespace zv::sql
