#include "core/aplicacao.h"
#include "core/displayzelvar.h"
#include "platform/ui/zvform.h"
#include "schema/instalarcatalogo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    // A screen as large as the stations' (no scaling rule of its own), so that a maximised
    // form is drawn whole in the pictures; tests set the size the forms scale to.
    QFile tela(QDir::temp().filePath(QStringLiteral("zv-tela-%1.json").arg(QCoreApplication::applicationPid())));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && tela.open(QIODevice::WriteOnly)) {
        tela.write(R"({"screens": [{"name": "Teste", "x": 0, "y": 0, "width": 1400, "height": 1050,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        tela.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + tela.fileName().toLocal8Bit());
    }
    // The program's own application object: a refusal ends a clicked handler silently, as on a
    // station, so a test sees what the user sees and never an exception out of a click.
    zv::TZvAplicacao app(argc, argv);
    tela.remove();
    ::testing::InitGoogleTest(&argc, argv);
    // Outside a script nothing may wait for a person: messages are answered "NAO".
    zv::DefinirApresentadorMensagem([](const zv::PedidoMensagem &) { return QStringLiteral("NAO"); });
    // What the program's dialog does on the screen around a message (focus, alert window) stays.
    zv::InstalarTelaMensagem();
    // The structure pass and the workstation number reach the table catalogue through its hooks.
    zv::InstalarCatalogoNoRuntime();
    zv::ui::ZvForm::DefinirExecutorModal([](auto *) { return int(QDialog::Rejected); });
    return RUN_ALL_TESTS();
}
