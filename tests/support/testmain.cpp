#include "core/aplicacao.h"
#include "core/displayzelvar.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/zvform.h"
#include "schema/instalarcatalogo.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Outside a test's own executor a modal form is closed at once, as refused.
int Recusar(zv::ui::ZvForm *) { return int(QDialog::Rejected); }

// Nothing may wait for a person. Every test starts and ends with modal forms refused, so that a
// test that left its own executor, or none, behind leaves no real modal loop to the tests after
// it. A window that still holds the input as a modal one (or an open popup) after a while means a
// modal loop no test drives: it fails the running test and is closed, so the run goes on.
class SemEsperaPorPessoa : public ::testing::EmptyTestEventListener {
public:
    SemEsperaPorPessoa() {
        m_vigia.setInterval(500);
        QObject::connect(&m_vigia, &QTimer::timeout, [this] { Vigiar(); });
    }
    void OnTestStart(const ::testing::TestInfo &) override {
        zv::ui::ZvForm::DefinirExecutorModal(Recusar);
        m_aberta = nullptr;
        m_vigia.start();
    }
    void OnTestEnd(const ::testing::TestInfo &) override {
        m_vigia.stop();
        zv::ui::ZvForm::DefinirExecutorModal(Recusar);
    }

private:
    static constexpr int Limite = 30000;  // ms a modal window may hold the input
    void Vigiar() {
        QWidget *janela = QApplication::activePopupWidget();
        if (!janela) janela = QApplication::activeModalWidget();
        if (janela != m_aberta) {
            m_aberta = janela;
            m_desde.start();
            return;
        }
        if (!janela || m_desde.elapsed() < Limite) return;
        ADD_FAILURE() << "a modal window waited for a person for " << Limite / 1000
                      << " s and was closed: " << janela->metaObject()->className() << " \""
                      << janela->objectName().toStdString() << "\" \"" << janela->windowTitle().toStdString() << "\"";
        m_aberta = nullptr;
        if (auto *dialogo = qobject_cast<QDialog *>(janela)) dialogo->reject();
        if (janela->isVisible()) janela->close();
    }
    QTimer m_vigia;
    QPointer<QWidget> m_aberta;
    QElapsedTimer m_desde;
};

}  // namespace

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
    // A blank required field's refusal sends the caret to its cell, as in the program.
    zv::sql::InstalarCamposEmBrancoNaGrade();
    zv::ui::ZvForm::DefinirExecutorModal(Recusar);
    auto *vigia = new SemEsperaPorPessoa;
    ::testing::UnitTest::GetInstance()->listeners().Append(vigia);
    const int resultado = RUN_ALL_TESTS();
    // Each test is a process of its own, and tearing the application down cost more than the
    // test itself: the offscreen font database loads every font configuration just to free it.
    // The tests' own cleanup has run by now; the system takes back the rest.
    std::fflush(nullptr);
    std::_Exit(resultado);
}
