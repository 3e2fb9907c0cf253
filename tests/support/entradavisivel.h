#pragma once
// After any step of a walk: the window that holds the input must be one the user sees. A modal
// window hidden, minimized or left behind the window it blocks leaves a screen where no click or
// key does anything.
#include "platform/ui/janelasmodais.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace zv::teste {

// Empty when the input is where the user sees it; else the window that holds it and why.
inline QString JanelaInvisivelComEntrada() {
    const char *motivo = "";
    QWidget *w = ui::JanelaInvisivelComEntrada(&motivo);
    if (!w && !*motivo) return {};
    const QString nome = w ? QLatin1String(w->metaObject()->className()) + QLatin1Char('/') + w->objectName() +
                                 QStringLiteral(" \"") + w->windowTitle() + QLatin1Char('"')
                           : QStringLiteral("a window");
    return nome + QStringLiteral(" holds the input while ") + QLatin1String(motivo);
}

}  // namespace zv::teste
