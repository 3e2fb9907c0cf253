// The calendar date picker: where it opens, how months and years move the date, and what it
// writes back.
#include "core/calendario.h"
#include "core/variaveis.h"
#include "support/usuario.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace zv;

namespace {

// The server's clock at 31 Jan 2025, 14:05, and every modal show of the picker runs `passos`.
class Calendario : public ::testing::Test {
protected:
    void SetUp() override {
        antes = {DataServidor, HoraServidorTexto};
        DataServidor = QDate(2025, 1, 31);
        HoraServidorTexto = QStringLiteral("14:05");
        executor = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            auto *c = qobject_cast<TCalendario *>(f);
            if (!c) return int(QDialog::Rejected);
            aberta = c->Data();
            posicao = c->pos();
            if (passos) {
                teste::Mostrar(c);
                passos(c);
            }
            return c->result();
        });
    }
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(executor);
        DataServidor = antes.first;
        HoraServidorTexto = antes.second;
    }
    QPair<QDate, QString> antes;
    ui::ZvForm::ExecutorModal executor;
    std::function<void(TCalendario *)> passos;
    QDate aberta;
    QPoint posicao;
};

TEST_F(Calendario, OpensOnTheServerDateAndWritesThePickedDate) {
    QLineEdit edicao;
    edicao.setText("10/10/2010");
    passos = [](TCalendario *c) { teste::Clicar(c->BtOk); };
    AbrirCalendario(&edicao, nullptr, 0, 0);
    EXPECT_EQ(aberta, QDate(2025, 1, 31));
    EXPECT_EQ(edicao.text(), "31/01/2025");

    // A date-and-time edit gets the server's hours and minutes.
    edicao.setText("10/10/2010 08:00");
    AbrirCalendario(&edicao, nullptr, 0, 0);
    EXPECT_EQ(edicao.text(), "31/01/2025 14:05");

    // Esc writes nothing.
    edicao.setText("10/10/2010");
    passos = [](TCalendario *c) { teste::Clicar(c->BtEsc); };
    AbrirCalendario(&edicao, nullptr, 0, 0);
    EXPECT_EQ(edicao.text(), "10/10/2010");
}

TEST_F(Calendario, MonthsAndYearsMoveTheShownDay) {
    QLineEdit edicao;
    const struct {
        int ano, mes;
        QDate esperada;
    } casos[] = {
        {2025, 2, QDate(2025, 2, 28)},  // the 31st steps back to the month's last day
        {2024, 2, QDate(2024, 2, 29)},
        {2025, 4, QDate(2025, 4, 30)},
        {2026, 12, QDate(2026, 12, 31)},
    };
    for (const auto &c : casos) {
        passos = [&c](TCalendario *t) {
            // The year is stepped with the arrow keys, never typed; it keeps the server's month.
            teste::Clicar(t->AnoCalendario);
            const int anos = c.ano - t->AnoCalendario->value();
            for (int i = 0; i < std::abs(anos); ++i) teste::Tecla(t, anos > 0 ? Qt::Key_Up : Qt::Key_Down);
            EXPECT_EQ(t->Data(), QDate(c.ano, 1, 31));
            teste::Clicar(t->Meses[c.mes - 1]);
            EXPECT_EQ(t->Meses[c.mes - 1]->property("escolhido").toBool(), true);
            EXPECT_EQ(t->Meses[0]->property("escolhido").toBool(), c.mes == 1);
            // A double click on the month button transfers.
            teste::ClicarDuasVezes(t->Meses[c.mes - 1]);
        };
        AbrirCalendario(&edicao, nullptr, 0, 0);
        EXPECT_EQ(edicao.text(), c.esperada.toString("dd/MM/yyyy")) << c.ano << "/" << c.mes;
    }
}

TEST(PosicaoCalendario, UnderThePointOrPulledBackInsideTheScreen) {
    const QSize tela(1024, 768), painel(370, 237);
    const struct {
        int topo, esquerda;
        QPoint esperada;
    } casos[] = {
        {100, 50, {55, 100}},
        {600, 50, {55, 768 - 237 - 25}},   // would not fit below: its bottom 25 px above the edge
        {100, 900, {1024 - 370 - 5, 100}},  // too far right: 5 px inside
        {0, 900, {(1024 - 370) / 2, (768 - 237) / 2}},  // no top: centred
    };
    for (const auto &c : casos)
        EXPECT_EQ(PosicaoCalendario(tela, painel, c.topo, c.esquerda), c.esperada) << c.topo << "," << c.esquerda;
}

}  // namespace
