#include "support/roteiro.h"

#include "platform/ui/zvform.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

namespace zv::teste {

RoteiroMensagens::RoteiroMensagens(QStringList r) : respostas(std::move(r)) {
    m_anterior = DefinirApresentadorMensagem([this](const PedidoMensagem &p) {
        mostradas.append(p);
        // Only questions take an answer from the script; notices answer "NAO" themselves.
        if (!TipoPergunta(p.tipo)) return QStringLiteral("NAO");
        return respostas.isEmpty() ? QStringLiteral("NAO") : respostas.takeFirst();
    });
}

RoteiroMensagens::~RoteiroMensagens() { DefinirApresentadorMensagem(m_anterior); }

}  // namespace zv::teste

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Outside a script nothing may wait for a person: messages are answered "NAO".
    zv::DefinirApresentadorMensagem([](const zv::PedidoMensagem &) { return QStringLiteral("NAO"); });
    zv::ui::ZvForm::DefinirExecutorModal([](auto *) { return int(QDialog::Rejected); });
    return RUN_ALL_TESTS();
}
