#pragma once
// The company block of report headers: three caption lines, the CNPJ line and the logo.
#include <QtGui/QImage>
#include <QtCore/QString>

#include <functional>

namespace zv {

// Where a header's texts go; an empty target is left alone.
struct CabecalhoRelatorio {
    std::function<void(const QString &)> linha1, linha2, linha3, cnpj;
};
using AlvoFigura = std::function<void(const QImage &)>;

// What the header found: the company's logo, else the general one (empty when neither).
extern QImage EmpresaLogo;

// Fills the Fortes-style and QuickReport-style headers of `empresa` (its `Descricao` in
// `empresa`) and the given picture targets; without picture targets, `EmpresaLogo` is set.
void MontarCabecalhoEmpresa(const QString &empresa, const CabecalhoRelatorio &fortes,
                            const CabecalhoRelatorio &quick, const QList<AlvoFigura> &figuras = {});

}  // namespace zv
