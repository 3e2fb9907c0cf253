#pragma once
// Every page of a form's page control at 1366x768, compared pixel by pixel with the pictures
// "<prefixo>-<page name>.png" of the folder.
#include "platform/ui/tela.h"
#include "support/telas.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

namespace zv::teste {

inline void CompararPaginas(QWidget *form, QTabWidget *paginas, const QString &pasta, const QString &prefixo) {
    form->resize(1366, 768);
    form->show();
    for (int i = 0; i < paginas->count(); ++i) {
        paginas->setCurrentIndex(i);
        QApplication::processEvents();
        CompararTela(form, pasta, prefixo + QLatin1Char('-') + paginas->widget(i)->objectName());
    }
}

}  // namespace zv::teste
