#pragma once
// The store of the modules' backgrounds and logos, and the routine that dresses a module form
// with them.
#include "platform/ui/zvform.h"

#include <QtGui/QImage>

class QLabel;

namespace zv {

class TFrmFundo : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmFundo(QWidget *parent = nullptr);
    // The picture of the named image component ("FundoSefaz", "LogoMedia", ...); a null
    // picture for a name the store does not hold.
    QImage Figura(const QString &nome) const;
    // The component of that name, or none.
    QLabel *Imagem(const QString &nome) const;
    // Every name the store holds.
    static QStringList Nomes();
};

// The background of a module word ("Zoza" gives "FundoSefaz"); empty for a word without one.
QString FundoDoModulo(const QString &modulo);

// Dresses a module form: logo2 shows LogoMedia for "Expedição"; logo shows logo2's picture;
// the background takes the module's picture; extra shows the source image's picture. Any of
// the images may be none.
void CarregarLogoModulo(QLabel *logo, QLabel *logo2, QLabel *fundo, const QString &modulo, QLabel *extra,
                        QLabel *origem);

}  // namespace zv
