// The clock timer's daily scheduled backup and the timers the exit switches off.
#include "database/ambiente.h"

#include "core/funcoesform.h"
#include "core/temporizadores.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

using namespace zv;
using namespace zv::teste;

namespace {

// Drives the clock timer's handler by hand on a fixed server clock, so days pass in a test without
// any waiting. Tique sets the computer's date and the server's time together and then calls
// TmRelogioTimer. The backup service is replaced by a counter whose result each test picks, and
// the effect is read back from the counter, the server time text and the log table lg032025.
// Scheduled hour, last backup and services are program-wide state, so SetUp fills them and
// TearDown clears them. A separate test without a database covers which timers DesligarTimers
// stops.
class Relogio : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        NomeComputador = "caixa1";
        EnderecoIpLocal = "192.168.0.20";
        HoraBackupProgramado = "22:00";
        DataUltimoBackup.clear();
        ServicosTemporizadores().backupGenerico = [this](int modo, const QString &destino) {
            ++backups;
            EXPECT_EQ(modo, 6);
            EXPECT_EQ(destino, pasta);
            // A refused backup leaves before DataUltimoBackup changes, so that text cannot tell
            // the handler that today's attempt was made.
            if (!feito) return false;
            DataUltimoBackup = DataHoraServidorTexto;  // as the backup rewrites it when it ends
            return true;
        };
        ServicosTemporizadores().backupAberto = [this] { return formularioAberto; };
        ServicosTemporizadores().dataComputador = [this] { return hoje; };
    }
    void TearDown() override {
        // The services hold lambdas that capture this fixture; they are dropped here, before the
        // object they point to is destroyed.
        ServicosTemporizadores() = ServicosTempo{};
        HoraBackupProgramado.clear();
        DataUltimoBackup.clear();
        BancoZv::TearDown();
    }
    void Tique(const QDate &dia, const QTime &hora) {
        // The handler can ask for the computer's date through dataComputador as well as use the
        // server clock, so both must name the same day.
        hoje = dia;
        DefinirRelogioServidorTeste(QDateTime(dia, hora));
        tempo.TmRelogioTimer();
    }
    TZvTempo tempo;
    int backups = 0;
    bool formularioAberto = false, feito = true;
    QDate hoje;
};

TEST_F(Relogio, BackupProgramadoUmaVezPorDia) {
    const QDate dia(2025, 3, 5);
    // The clock stands in March 2025 before the log table is created, because the queries below
    // read lg032025, named after that month and year.
    DefinirRelogioServidorTeste(QDateTime(dia, QTime(21, 0)));
    CriaTabelaLogMinima();
    Tique(dia, QTime(21, 59));
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(DataHoraServidorTexto, "05/03/2025 21:59:00");
    Tique(dia, QTime(22, 0));
    EXPECT_EQ(backups, 1);
    // The leading % accepts whatever text comes before, while the end must match the machine name
    // and address given in SetUp, including the two spaces before IP.
    const QString registro = "select count(*) from lg032025 where operacao='BACKUP PROGRAMADO' and "
                             "detalhe like '%Backup Programado Micro:caixa1  IP=192.168.0.20'";
    EXPECT_EQ(Valor(registro), "1");
    Tique(dia, QTime(22, 1));
    Tique(dia, QTime(23, 59));
    EXPECT_EQ(backups, 1);
    // Yesterday's backup does not count for today.
    Tique(dia.addDays(1), QTime(8, 0));
    EXPECT_EQ(backups, 1);
    // The exact minute need not be hit: at 22:05 the hour 22:00 has passed and the last backup is
    // still dated the day before, so one is due.
    Tique(dia.addDays(1), QTime(22, 5));
    EXPECT_EQ(backups, 2);
    // The backup window already open at the scheduled time: nothing more.
    formularioAberto = true;
    Tique(dia.addDays(2), QTime(22, 0));
    EXPECT_EQ(backups, 2);
    EXPECT_EQ(Valor(registro), "2");
}

TEST_F(Relogio, BackupNaoFeitoNaoGravaNemInsisteNoMesmoDia) {
    const QDate dia(2025, 3, 5);
    DefinirRelogioServidorTeste(QDateTime(dia, QTime(21, 0)));
    CriaTabelaLogMinima();
    const QString registro = "select count(*) from lg032025 where operacao='BACKUP PROGRAMADO'";
    // The backup window refuses or fails: asked once that day, no row.
    feito = false;
    Tique(dia, QTime(22, 0));
    // One minute later the fake backup is not asked again, although it left DataUltimoBackup
    // empty.
    Tique(dia, QTime(22, 1));
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(Valor(registro), "0");
    // The next day it is asked again, and a backup made is recorded.
    feito = true;
    Tique(dia.addDays(1), QTime(22, 0));
    EXPECT_EQ(backups, 2);
    EXPECT_EQ(Valor(registro), "1");
    // No backup window in the program at all: nothing recorded either.
    ServicosTemporizadores().backupGenerico = nullptr;
    Tique(dia.addDays(2), QTime(22, 0));
    EXPECT_EQ(Valor(registro), "1");
}

TEST_F(Relogio, SemHorarioSoAtualizaAHora) {
    // SetUp scheduled 22:00, so without this the tick at 23:00 would be due for a backup.
    HoraBackupProgramado.clear();
    Tique(QDate(2025, 3, 5), QTime(23, 0));
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(DataHoraServidorTexto, "05/03/2025 23:00:00");

}

TEST(Temporizadores, DesligadosAoSairMenosTm14) {
    TZvTempo tempo;
    EXPECT_FALSE(tempo.TmRelogio->isActive());
    // In milliseconds: 50400000 is 14 hours, 60000 is one minute and 30000 is half a minute.
    EXPECT_EQ(tempo.Tm14->interval(), 50400000);
    EXPECT_EQ(tempo.TmRelogio->interval(), 60000);
    EXPECT_EQ(tempo.TempoMemoria->interval(), 30000);
    // Tm14 and tempofilme are started too, since finding them active afterwards proves that
    // DesligarTimers passed them over.
    for (QTimer *t : {tempo.TmRelogio, tempo.TempoMemoria, tempo.Tm14, tempo.tempofilme, tempo.TmUsuario})
        t->start();
    DesligarTimers();
    EXPECT_FALSE(tempo.TmRelogio->isActive());
    EXPECT_FALSE(tempo.TempoMemoria->isActive());
    EXPECT_FALSE(tempo.TmUsuario->isActive());
    EXPECT_TRUE(tempo.Tm14->isActive());
    EXPECT_TRUE(tempo.tempofilme->isActive());
}

TEST_F(Relogio, EstacaoSemDireitoDoServidorNaoRegistraFalhaACadaMinuto) {
    const QDate dia(2025, 3, 5);
    DefinirRelogioServidorTeste(QDateTime(dia, QTime(8, 0)));
    CriaTabelaLogMinima();
    HoraBackupProgramado.clear();
    // A workstation's network login: rights on the company databases, nothing server-wide.
    const QString usuario = "zvrel" + QString::number(QCoreApplication::applicationPid());
    Preparar("drop user if exists '" + usuario + "'@'%'");
    Preparar("create user '" + usuario + "'@'%' identified by 'Rel0gio-teste'");
    Preparar("grant all on `" + banco->nome() + "`.* to '" + usuario + "'@'%'");
    const QString tipoAntes = TipoEstacao;
    TipoEstacao = "ESTACAO";
    ZvDb->Rede.Desconectar();
    ZvDb->Rede.Usuario = usuario;
    ZvDb->Rede.Senha = "Rel0gio-teste";
    ASSERT_TRUE(ZvDb->Rede.Conectar()) << ZvDb->Rede.Erro().text().toStdString();
    // Three ticks, at 08:01, 08:02 and 08:03, so a failure repeated each minute would show up in
    // the log more than once.
    for (int minuto = 0; minuto < 3; ++minuto) Tique(dia, QTime(8, minuto + 1));
    EXPECT_EQ(DataHoraServidorTexto, "05/03/2025 08:03:00");
    QStringList falhas;
    for (const LinhaLog &l : log) falhas << l.operacao + ": " + l.detalhe;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
    EXPECT_EQ(Valor("select count(*) from lg032025 where detalhe like '%flush%' or detalhe like '%denied%'"), "0");
    TipoEstacao = tipoAntes;
    ZvDb->Rede.Desconectar();
    Preparar("drop user '" + usuario + "'@'%'");
}

}  // namespace
