#pragma once
// A double click as the window system delivers it: press, release, press, release on the
// window at the control's centre, both clicks stamped at one moment (Qt then makes the second
// press a double click, as a quick user's is).
#include "support/usuario.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace zv::teste {

inline void CliqueDuploReal(QWidget *controle) {
    QWidget *janela = controle->window();
    if (!janela->windowHandle() || !RecebeEntrada(janela)) return;
    QTest::mouseDClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       controle->mapTo(janela, controle->rect().center()));
    Processar();
}

}  // namespace zv::teste
