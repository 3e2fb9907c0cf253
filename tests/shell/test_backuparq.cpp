/*
 * These tests drive the backup window against a real test database, from writing one zip per table
 * to bringing the rows back. The fixture builds the tables, the list of what to back up and a
 * fixed server clock, and each test then calls the registered backup routine or opens the window
 * itself. A modal executor stands in for the user: it receives the form, clicks in it and returns
 * the dialog result. Clock, hooks, tool paths and executor are process-wide, so whatever a test
 * replaces has to be put back.
 */
#include "../database/ambiente.h"
#include "core/ajuda.h"
#include "core/backupdados.h"
#include "core/janelaespera.h"
#include "database/esperaservidor.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "core/tabelasmaquina.h"
#include "platform/zip/compactacao.h"
#include "shell/backuparq.h"
#include "support/rele.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

using namespace zv;
using namespace zv::teste;

namespace {

class BackupArq : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A fatal failure or skip in the base only leaves the base's own SetUp, so it is tested
        // again here before any table is created.
        if (HasFatalFailure() || IsSkipped()) return;
        holder = std::make_unique<TVariaveis>();
        // One entry per case: a table with rows, an empty one, an empty one marked Site, and one
        // that is never created. Only the first and third are expected to produce a zip.
        holder->ArqBkp = QStringList{
            "(Ger - Clientes)            [CLIENTE]       @R",
            "(Ger - Vazia)               [VAZIA]         @R",
            "(Ger - Site Vazia)          [SITEVAZIA]     @R  Site",
            "(Ger - Sem Tabela)          [FALTANTE]      @R",
        };
        Preparar("create table cliente (recno int auto_increment primary key, nome varchar(60))");
        Preparar("insert into cliente (nome) values ('Ana'),('Bruno d''Ávila')");
        Preparar("create table vazia (recno int auto_increment primary key)");
        Preparar("create table sitevazia (recno int auto_increment primary key)");
        TabelaConfigGrl = "configgrl01";
        Preparar("create table configgrl01 (recno int auto_increment primary key, ultimobackup datetime)");
        // The date starts as null, so a test can tell a recorded backup from one that failed.
        Preparar("insert into configgrl01 (ultimobackup) values (null)");
        // This moment decides the day folder, 20250103, and the value expected in ultimobackup.
        // Changing it means changing Dia() too.
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 1, 3), QTime(22, 0)));
        DataUltimoBackup.clear();
        // TearDown empties the two backup hooks, so registration has to run again for every test.
        RegistrarBackup();
    }
    void TearDown() override {
        // Tests point the dump tool at a path that does not exist; resetting it here keeps that
        // from reaching the next test, even when an assertion ends the test early.
        ProgramasDeBackup() = ProgramasBackup();
        ServicosTemporizadores().backupGenerico = nullptr;
        ServicosTemporizadores().backupAberto = nullptr;
        holder.reset();
        BancoZv::TearDown();
    }
    // Ends in a slash so that file names can be appended. The window and the final message use the
    // folder without it, hence the added "/" and the chopped(1) in the restore test.
    QString Dia() const { return pasta + "/backup/20250103/"; }

    std::unique_ptr<TVariaveis> holder;
    RoteiroMensagens roteiro;
};

}  // namespace

TEST_F(BackupArq, ScheduledBackupWritesTheDayFolderThenRestoreBringsTheRowsBack) {
    ASSERT_TRUE(ServicosTemporizadores().backupGenerico(6, pasta)) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(QFileInfo::exists(Dia() + "cliente.zip"));
    EXPECT_TRUE(QFileInfo::exists(Dia() + "sitevazia.zip"));
    EXPECT_FALSE(QFileInfo::exists(Dia() + "vazia.zip"));
    EXPECT_FALSE(QFileInfo::exists(Dia() + "faltante.zip"));
    EXPECT_TRUE(Valor("select ultimobackup from configgrl01").startsWith("2025-01-03T22:00:00"));
    EXPECT_FALSE(DataUltimoBackup.isEmpty());
    EXPECT_FALSE(ServicosTemporizadores().backupAberto());

    // Two kinds of damage, a missing row and changed names, so the restore has to bring back both
    // the row count and the contents.
    Preparar("delete from cliente where recno=2");
    Preparar("update cliente set nome='mudado'");
    // The restore a day later: its window opens on the last backup, not on the new day's empty folder.
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 1, 4), QTime(9, 0)));
    roteiro.respostas = {"SIM"};
    // The checks inside the executor run only if the window opens. This flag makes the test fail
    // when it never does.
    bool restaurado = false;
    // The previous executor is kept and put back after the call, because this one captures local
    // variables by reference.
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *janela = static_cast<TBackupArq *>(f);
        EXPECT_EQ(janela->windowTitle(), "Restaurar BackUp");
        EXPECT_TRUE(ServicosTemporizadores().backupAberto());
        Mostrar(janela);
        EXPECT_EQ(janela->NomeDiretorio->text() + "/", Dia());
        const auto itens = janela->Box->findItems("Ger - Clientes", Qt::MatchExactly);
        EXPECT_EQ(itens.size(), 1);
        // The row clicked and its box ticked with the space bar.
        for (auto *item : itens) {
            ClicarCelula(janela->Box, janela->Box->row(item));
            Tecla(janela, Qt::Key_Space);
            EXPECT_EQ(item->checkState(), Qt::Checked);
        }
        Clicar(janela->ExecutaBackup);
        restaurado = true;
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE((new TBackupArq)->BackupGenerico(2, pasta)) << roteiro.ultimoTexto().toStdString();
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_TRUE(restaurado);
    // Each column ends in "|" and each row in a line break. The apostrophe in the second name also
    // checks that quoting survives the dump and the reload.
    EXPECT_EQ(Todas("select nome from cliente order by recno"), "Ana|\nBruno d'Ávila|\n");
    // And it says so.
    EXPECT_EQ(roteiro.ultimoTexto(), "Restauração concluída: 1 tabela restaurada de " + Dia().chopped(1) + ".");
    EXPECT_TRUE(QFileInfo(pasta + "/backup/20250104").isDir());
}

// The server stops answering a restore: the program's wait comes within a few seconds, naming the
// restore, and "Desistir" ends it at once. The user is told what became of the table (as it was;
// to be checked when the swap itself was cut) and the window stays open with its "Esc".
TEST_F(BackupArq, RestoreTheServerStopsAnsweringShowsTheWaitAndDesistirEndsIt) {
    // The archive is made before the connection goes through the relay, so only the restore meets
    // the silence.
    ASSERT_TRUE(ServicosTemporizadores().backupGenerico(6, pasta)) << roteiro.ultimoTexto().toStdString();
    Preparar("update cliente set nome='mudado'");
    std::unique_ptr<Rele> rele = ReleServidorTeste();
    ASSERT_TRUE(ConectarPeloRele(db->Rede, *rele)) << db->Rede.Erro().text().toStdString();
    InstalarJanelaEspera();
    QElapsedTimer relogio;
    // -1 means the wait window was never shown, which the EXPECT_GE below turns into a failure.
    qint64 janelaAos = -1;
    QString textoJanela;
    // Runs while the click on ExecutaBackup is still in progress: it notes the time and the text,
    // then gives up, which lets that click return.
    DefinirAoMostrarEspera([&](QWidget *janela) {
        janelaAos = relogio.elapsed();
        if (auto *t = janela->findChild<QLabel *>()) textoJanela = t->text();
        ClicarBotao(janela, "Desistir");
    });
    // marca is the statement text at which the relay goes silent. linhas is null for the rename
    // because the table may or may not have been swapped by then, so its rows are not compared.
    const struct {
        const char *marca, *mensagem, *linhas;
    } casos[] = {
        {"INSERT INTO", "nada foi alterado, a tabela continua como estava", "mudado|\nmudado|\n"},
        {"rename table", "pode ter sido restaurada, confira", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.marca);
        rele->Armar(c.marca, Rele::Acao::Calar);
        roteiro.respostas = {"SIM"};
        roteiro.mostradas.clear();
        janelaAos = -1;
        bool aberta = false, esc = false;
        const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            auto *janela = static_cast<TBackupArq *>(f);
            Mostrar(janela);
            for (auto *item : janela->Box->findItems("Ger - Clientes", Qt::MatchExactly)) {
                ClicarCelula(janela->Box, janela->Box->row(item));
                Tecla(janela, Qt::Key_Space);
            }
            // Started right before the click, so the five-second limit measures the restore alone
            // and not the opening of the window.
            relogio.start();
            Clicar(janela->ExecutaBackup);
            // Read inside the executor, while the window is still running; once it returns, the
            // form must not be touched.
            aberta = janela->isVisible();
            esc = janela->Saida->isEnabled();
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE((new TBackupArq)->BackupGenerico(2, pasta));
        ui::ZvForm::DefinirExecutorModal(anterior);
        EXPECT_GE(janelaAos, 0);
        EXPECT_LT(janelaAos, 5000);
        EXPECT_TRUE(textoJanela.contains("a restauração da tabela cliente")) << textoJanela.toStdString();
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(esc);
        EXPECT_TRUE(roteiro.ultimoTexto().contains("foi abandonada (Desistir)")) << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().contains(c.mensagem)) << roteiro.ultimoTexto().toStdString();
        // Looks at every message shown, since a false success could come before the final one.
        for (const auto &m : roteiro.mostradas) EXPECT_FALSE(m.texto.contains("concluída")) << m.texto.toStdString();
        if (c.linhas) {
            EXPECT_EQ(Todas("select nome from cliente order by recno"), c.linhas);
        }
        // Clears the giving up of this case so that the next one starts afresh.
        EsquecerDesistencia();
    }
    // The callback refers to locals of this test, so it must be removed before they go out of
    // scope.
    DefinirAoMostrarEspera({});
    DefinirMostradorEspera({});
}

TEST_F(BackupArq, FailuresAreReportedAndNotRecorded) {
    // The dump tool missing: the table is reported, and the day's backup is not recorded.
    ProgramasDeBackup().dump = "/nao/existe/dump";
    EXPECT_FALSE(ServicosTemporizadores().backupGenerico(6, pasta));
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Ana, Não foi possível fazer o backup do Arquivo ("))
        << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select ultimobackup is null from configgrl01"), "1");
    EXPECT_TRUE(DataUltimoBackup.isEmpty());
    // With the tools back to their defaults, the refusal below can come only from the empty
    // selection.
    ProgramasDeBackup() = ProgramasBackup();

    // Nothing checked: the click is refused and nothing is written.
    roteiro.mostradas.clear();
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *janela = static_cast<TBackupArq *>(f);
        SalvarTela(janela, "TBackupArq");
        Mostrar(janela);
        // In this mode the rows start checked, as the button's caption shows, so one click on it
        // clears them all.
        EXPECT_EQ(janela->Marcar->text(), "Desmarcar Tudo");
        Clicar(janela->Marcar);
        Clicar(janela->ExecutaBackup);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE((new TBackupArq)->BackupGenerico(1, pasta));
    ui::ZvForm::DefinirExecutorModal(anterior);
    // Has to stop the test here: last() on an empty list is undefined.
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    EXPECT_EQ(roteiro.mostradas.last().titulo, "Arquivo não Selecionado");
    EXPECT_FALSE(QFileInfo::exists(Dia() + "cliente.zip"));
}

// The exit's backup runs after the session closed: its window shows the work from the first
// step (before the table list is read), and its messages begin with their own words.
TEST_F(BackupArq, ExitBackupShowsItsWorkAndSpeaksWithoutANick) {
    ApelidoUsuario.clear();
    ProgramasDeBackup().dump = "/nao/existe/dump";
    bool vistaAntesDaLista = false;
    // Queued for the first time the backup lets events run. If that came only after the list was
    // filled, count() would not be 0 and the flag would stay false.
    QTimer::singleShot(0, [&] {
        auto *janela = static_cast<TBackupArq *>(ui::ProcurarFormulario("TBackupArq"));
        // The null test comes first so that a window not found gives false and not a crash.
        vistaAntesDaLista = janela && janela->isVisible() && janela->Box->count() == 0 &&
                            !janela->Atuando->text().isEmpty();
    });
    EXPECT_FALSE(ServicosTemporizadores().backupGenerico(3, pasta));
    EXPECT_TRUE(vistaAntesDaLista);
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    for (const auto &m : roteiro.mostradas)
        EXPECT_TRUE(m.texto.startsWith("Não foi possível fazer o backup do Arquivo (")) << m.texto.toStdString();
    EXPECT_FALSE(ServicosTemporizadores().backupAberto());
}

TEST_F(BackupArq, RightClickOpensTheControlsHelp) {
    int aberturas = 0;
    // This is a copy of the handler, not a reference, so it still holds the old one after the
    // replacement below.
    const auto mostrador = MostradorAjuda();
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *janela = static_cast<TBackupArq *>(f);
        EXPECT_FALSE(janela->Animacao->isVisible());  // moves only while archives are copied
        MostradorAjuda() = [&](const QString &, int) { ++aberturas; };
        Mostrar(janela);
        // The casts give both pointers the same type, which a braced list in a range loop needs.
        for (QWidget *w : {static_cast<QWidget *>(janela->ExecutaBackup), static_cast<QWidget *>(janela->TituloArquivos)}) {
            const int antes = aberturas;
            ClicarEm(w, QPoint(2, 2), Qt::RightButton);
            EXPECT_EQ(aberturas, antes + 1) << w->objectName().toStdString();
        }
        ClicarEm(janela->TituloArquivos, QPoint(2, 2));
        return int(QDialog::Rejected);
    });
    (new TBackupArq)->BackupGenerico(1, pasta);
    ui::ZvForm::DefinirExecutorModal(anterior);
    MostradorAjuda() = mostrador;
    // The exact total, one per right click, also fails if the executor never ran.
    EXPECT_EQ(aberturas, 2);  // the left button opens nothing
}
