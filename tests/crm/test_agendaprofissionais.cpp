// Appointment slots generated from a professional's weekly hours.
#include "schema/catalogo.h"

#include "crm/AgendaProfissionais.h"

using namespace zv;
using namespace zv::teste;

namespace {

TEST(HorariosDoPeriodo, StepsFromStartToEndInclusive) {
    const struct {
        int inicio, fim, intervalo;
        std::vector<int> esperados;
    } casos[] = {
        {8 * 60, 12 * 60, 30, {480, 510, 540, 570, 600, 630, 660, 690, 720}},  // the end on the step
        {8 * 60, 12 * 60, 45, {480, 525, 570, 615, 660, 705}},                 // 08:00 ... 11:45
        {600, 603, 0, {600, 601, 602, 603}},                                   // interval 0: one minute
        {600, 600, -5, {600}},
        {700, 600, 30, {}},  // end before start
    };
    for (const auto &c : casos)
        EXPECT_EQ(HorariosDoPeriodo(c.inicio, c.fim, c.intervalo), c.esperados) << c.intervalo;
}

class AgendaProfissionais : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("drop table if exists dentista");
        for (const char *t : {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"})
            Preparar(QStringLiteral("drop table if exists ") + t);
        for (auto cria : {&TGenericoDb::CriaDentista, &TGenericoDb::CriaSegunda, &TGenericoDb::CriaTerca,
                          &TGenericoDb::CriaQuarta, &TGenericoDb::CriaQuinta, &TGenericoDb::CriaSexta,
                          &TGenericoDb::CriaSabado, &TGenericoDb::CriaDomingo})
            (catalogo.get()->*cria)(nullptr);
        // Monday mornings 08:00-12:00, 30 minutes, 2 chairs; Tuesday afternoons with no
        // interval nor chairs.
        Preparar("insert into dentista (nome,SegManIni,SegManFim,SegManInt,SegManCad,TerTarIni,TerTarFim) values "
                 "('Dr. O''Neil','08:00','12:00',30,2,'14:00','14:02')");
    }
    bool Gerar(QDate inicio, QDate fim) { return GerarAgenda(&db->Rede, "Dr. O'Neil", inicio, fim, "ANA"); }
};

const QDate Segunda(2025, 3, 17), Terca(2025, 3, 18);

TEST_F(AgendaProfissionais, SlotsPerChairKeepBookingsAndRegenerate) {
    ASSERT_TRUE(Gerar(Segunda, Terca));
    EXPECT_EQ(Valor("select count(*) from segunda where Dentista='Dr. O''Neil' and quemgerou='ANA'"), "18");
    EXPECT_EQ(Valor("select count(distinct Data) from segunda"), "9");
    EXPECT_EQ(Valor("select concat(date_format(min(Data),'%d/%m %H:%i'),'-',date_format(max(Data),'%H:%i')) "
                    "from segunda"),
              "17/03 08:00-12:00");
    // Interval and chairs of 0 count as one minute and one row.
    EXPECT_EQ(Valor("select group_concat(date_format(Data,'%d/%m %H:%i') order by Data) from terca"),
              "18/03 14:00,18/03 14:01,18/03 14:02");

    // One row of 08:30 booked: regenerating keeps it and adds one free row beside it.
    Preparar("update segunda set Paciente='MARIA' where Data='2025-03-17 08:30:00' limit 1");
    ASSERT_TRUE(Gerar(Segunda, Segunda));
    EXPECT_EQ(Valor("select count(*) from segunda"), "18");
    EXPECT_EQ(Valor("select count(*) from segunda where Data='2025-03-17 08:30:00' and Paciente='MARIA'"), "1");
    EXPECT_EQ(Valor("select count(*) from terca"), "3");  // outside the period: untouched

    // An end before the start removes and creates nothing, and succeeds.
    EXPECT_TRUE(Gerar(Terca, Segunda));
    EXPECT_EQ(Valor("select count(*) from segunda"), "18");
    EXPECT_EQ(Valor("select count(*) from terca"), "3");
}

}  // namespace
