// The data layer's tests run without widgets: a core application, and nothing may wait for a
// person, so every message is answered "NAO" outside a script.
#include "base/mensagens.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    zv::DefinirApresentadorMensagem([](const zv::PedidoMensagem &) { return QStringLiteral("NAO"); });
    return RUN_ALL_TESTS();
}
