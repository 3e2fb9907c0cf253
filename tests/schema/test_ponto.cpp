// Time-clock day rows: one row per employee and day, expected times from the weekly schedule,
// and punches that survive the schedule being filled in.
#include "catalogo.h"

#include "core/ponto.h"

using namespace zv;
using namespace zv::teste;

namespace {

class Ponto : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaPonto();
        catalogo->CriaVendedor();
        // JOAO works Monday to Friday 08-12 and 13-17, Saturday and Sunday blank; ANA has no schedule.
        QString dias;
        for (const char *d : {"Seg", "Ter", "Qua", "Qui", "Sex"})
            dias += QString(",%1Entradaturnoum='08:00',%1Saidaturnoum='12:00',%1Entradaturnodois='13:00',"
                            "%1Saidaturnodois='17:00'").arg(d);
        Preparar("insert into vendedor (apelido,RegistraPontoEletronico) values ('JOAO','S'),('ANA',null),"
                 "('D''Ávila','N')");
        Preparar("update vendedor set " + dias.mid(1) + " where apelido='JOAO'");
    }
    // The four expected times of the user's day ("-" for null), or the count of rows when not one.
    QString Previstos(const QString &usuario, const QString &data) {
        const QString filtro = " from ponto where usuario='" + usuario + "' and data='" + data + "'";
        const QString n = Valor("select count(*)" + filtro);
        if (n != "1") return n + " linhas";
        return Valor("select concat_ws('|',ifnull(entradaprevistaturnoum,'-'),ifnull(saidaprevistaturnoum,'-'),"
                     "ifnull(entradaprevistaturnodois,'-'),ifnull(saidaprevistaturnodois,'-'))" + filtro);
    }
    RoteiroMensagens roteiro;
};

TEST_F(Ponto, SemanaComEscalaESemEscala) {
    RegistrarPontoEletronico("JOAO", "1", QDate(2025, 3, 10), QDate(2025, 3, 16));  // Monday to Sunday
    RegistrarPontoEletronico("ANA", "1", QDate(2025, 3, 10), QDate(2025, 3, 16));
    RegistrarPontoEletronico("NINGUEM", "", QDate(2025, 3, 16), QDate(2025, 3, 16));
    const struct {
        const char *usuario, *data, *previstos;
    } casos[] = {
        {"JOAO", "2025-03-10", "08:00:00|12:00:00|13:00:00|17:00:00"},
        {"JOAO", "2025-03-14", "08:00:00|12:00:00|13:00:00|17:00:00"},
        {"JOAO", "2025-03-15", "00:00:00|00:00:00|00:00:00|00:00:00"},  // blank Saturday: "0"
        {"JOAO", "2025-03-16", "00:00:00|00:00:00|00:00:00|00:00:00"},
        {"ANA", "2025-03-12", "00:00:00|00:00:00|00:00:00|00:00:00"},  // empty texts
        {"ANA", "2025-03-16", "-|-|-|-"},                             // Sunday: user and date only
        {"NINGUEM", "2025-03-16", "-|-|-|-"},
    };
    for (const auto &c : casos) EXPECT_EQ(Previstos(c.usuario, c.data), QString(c.previstos)) << c.usuario << c.data;
    EXPECT_EQ(Valor("select count(*) from ponto"), "15");
    EXPECT_EQ(Valor("select count(*) from ponto where entradaturnoum is not null or ocorrencia is not null"), "0");
}

TEST_F(Ponto, MesInteiroUmaLinhaPorDiaMesmoRepetindo) {
    for (int vez = 0; vez < 2; ++vez)
        RegistrarPontoEletronico("D'Ávila", "1", QDate(2025, 1, 1), QDate(2025, 1, 31));
    EXPECT_EQ(Valor("select concat(count(*),'/',count(distinct data),'/',min(data),'/',max(data)) from ponto "
                    "where usuario='D''Ávila'"),
              "31/31/2025-01-01/2025-01-31");
    // A period given backwards makes its first day only.
    RegistrarPontoEletronico("JOAO", "", QDate(2025, 2, 10), QDate(2025, 2, 1));
    EXPECT_EQ(Valor("select group_concat(data) from ponto where usuario='JOAO'"), "2025-02-10");
}

TEST_F(Ponto, EscalaPreencheLinhaSemPrevistoEMantemBatidas) {
    // A Sunday made while JOAO had no schedule, already punched, and a Monday that has its times.
    Preparar("insert into ponto (usuario,data,entradaturnoum,saidaturnoum,correcaoentradaturnoum,ocorrencia,micro) "
             "values ('JOAO','2025-03-16','09:02','11:58','09:00','Plantão','a1')");
    Preparar("insert into ponto (usuario,data,entradaprevistaturnoum,saidaprevistaturnoum,entradaprevistaturnodois,"
             "saidaprevistaturnodois,entradaturnoum) values ('JOAO','2025-03-17','07:00','11:00','12:00','16:00','07:05')");
    const QString recno = Valor("select recno from ponto where data='2025-03-16'");
    Preparar("update vendedor set DomEntradaturnoum='09:00',DomSaidaturnoum='12:00' where apelido='JOAO'");
    RegistrarPontoEletronico("JOAO", "1", QDate(2025, 3, 16), QDate(2025, 3, 17));
    EXPECT_EQ(Previstos("JOAO", "2025-03-16"), "09:00:00|12:00:00|00:00:00|00:00:00");
    EXPECT_EQ(Valor("select concat_ws('|',recno,entradaturnoum,saidaturnoum,correcaoentradaturnoum,ocorrencia,micro) "
                    "from ponto where data='2025-03-16'"),
              recno + "|09:02:00|11:58:00|09:00:00|Plantão|a1");
    // Times already expected are not changed by a new schedule.
    EXPECT_EQ(Previstos("JOAO", "2025-03-17"), "07:00:00|11:00:00|12:00:00|16:00:00");
    EXPECT_EQ(Valor("select entradaturnoum from ponto where data='2025-03-17'"), "07:05:00");
}

}  // namespace
