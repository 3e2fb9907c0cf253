#pragma once
// The program's application object. Its notify override is the one place where an
// exception leaves a handler: EAbort ends the handler silently, any other shows the
// "ERRO" message and is logged; nothing crosses the event loop.
#include <QtWidgets/QApplication>

#include <functional>

namespace zv {

class TZvAplicacao : public QApplication {
    Q_OBJECT
public:
    TZvAplicacao(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;

    // Runs one delivery under the convention above; false when it ended by an exception.
    static bool Entregar(const std::function<bool()> &entrega);
};

// Qt's own dialogs (file choice, print setup) in Brazilian Portuguese: loads Qt's pt_BR
// translation once; false when it is not installed.
bool InstalarTraducaoQt();

}  // namespace zv
