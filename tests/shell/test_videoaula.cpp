// The video-lesson catalogue on a second database standing in for the maker's central one:
// subjects, lessons newest first, the row colour, "Tocar" and its web-only links, closing
// and reopening, and the message when the catalogue cannot be reached.
#include "core/variaveis.h"
#include "database/ambiente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "shell/frames.h"
#include "shell/videoaula.h"
#include "support/qtprint.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Each test gets its own catalogue database, a fabricante.ini pointing at it and a link opener
// that records URLs instead of launching a browser. The forms under test read all of this by
// themselves, so a test only has to construct one.
class VideoAula : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // An early return leaves central empty, and TearDown reads that as a sign that there is no
        // catalogue to drop and no link opener to put back.
        if (IsSkipped() || HasFatalFailure()) return;
        central = banco->nome() + "va";
        Preparar("create database `" + central + "` character set latin1");
        Preparar("create table `" + central + "`.videoaula (recno int auto_increment primary key, datahora datetime,"
                 " titulo varchar(100), resumo blob, localweb varchar(200), modulo varchar(50))");
        // Insertion, date and title order all differ, so a missing sort cannot pass by luck. The
        // Vendas lessons have recno 1, 2, 3; newest first gives 2, 1, 3 and by title gives 3, 1,
        // 2.
        Preparar("insert into `" + central + "`.videoaula (datahora,titulo,resumo,localweb,modulo) values"
                 " ('2024-03-01 10:00','Cadastro de clientes','Como cadastrar','https://www.youtube.com/watch?v=a1','Vendas'),"
                 " ('2024-05-20 08:30','Emitindo o pedido','Pedido passo a passo','','Vendas'),"
                 " ('2023-11-02 14:15','Abrindo o caixa','Abertura','file:///etc/passwd','Vendas'),"
                 " ('2024-01-10 09:00','Gerando o SPED','Arquivo mensal','http://videos.zelvar.com.br/sped','Fiscal'),"
                 " ('2024-02-10 09:00','Notas de entrada','Importar XML','https://youtu.be/x','Fiscal')");
        // Only the host has a fallback; the other variables become empty values when they are not
        // set.
        Escrever("fabricante.ini", {"[General]", "videoaulahost=" + qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                                    "videoaulaporta=" + qEnvironmentVariable("ZV_TEST_DB_PORT"),
                                    "videoaulabanco=" + central,
                                    "videoaulausuario=" + qEnvironmentVariable("ZV_TEST_DB_USER"),
                                    "videoaulasenha=" + qEnvironmentVariable("ZV_TEST_DB_PASSWORD")});
        // The lambda captures the fixture, so the previous opener is kept for TearDown to restore
        // before this object goes away.
        anterior = DefinirAbridorLink([this](const QUrl &url) {
            abertos << url.toString();
            return true;
        });
    }
    void TearDown() override {
        if (!central.isEmpty()) DefinirAbridorLink(anterior);
        // Must run before the base TearDown, because it borrows the connection of banco. "if
        // exists" covers a SetUp that stopped before the database was created.
        if (banco && !central.isEmpty()) QSqlQuery(banco->conexao()).exec("drop database if exists `" + central + "`");
        BancoZv::TearDown();
    }
    // Reads titles from column 1 in the model's current row order, so the result shows the sort as
    // well as the filter.
    QStringList Titulos(TFrmMestre &f) {
        QStringList t;
        for (int i = 0; i < f.ModeloAulas->rowCount(); ++i) t << f.ModeloAulas->index(i, 1).data().toString();
        return t;
    }

    QString central;
    QStringList abertos;
    AbridorLink anterior;
    // Collects the messages shown during the test, so they can be counted and their text and
    // colour compared.
    RoteiroMensagens roteiro;
};

TEST_F(VideoAula, ListaAssuntosEAulasMaisNovasPrimeiro) {
    auto *f = new TFrmMestre;
    // Connecting and loading the subjects happen in the constructor, so both are checked before
    // the form is shown.
    ASSERT_TRUE(f->Conectado()) << roteiro.ultimoTexto().toStdString();
    ASSERT_EQ(f->CbModulo->count(), 2);
    EXPECT_EQ(f->CbModulo->itemText(0), "Fiscal");
    EXPECT_EQ(f->CbModulo->itemText(1), "Vendas");
    // isHidden() is true only for a widget hidden explicitly; isVisible() would be false for every
    // child here, since the form has not been shown yet.
    EXPECT_TRUE(f->BtIncluir->isHidden());
    EXPECT_TRUE(f->DbModulo->isHidden());
    EXPECT_TRUE(f->DbLocal->isReadOnly());

    Mostrar(f);  // first show lists the first subject
    EXPECT_EQ(f->windowTitle(), " Você está conectado ao servidor nuvens da Zelvar na Google");
    EXPECT_EQ(Titulos(*f), QStringList({"Notas de entrada", "Gerando o SPED"}));
    EXPECT_EQ(f->LbAulas->text(), "Vídeo aula = 2");
    EXPECT_EQ(f->ModeloAulas->headerData(0, Qt::Horizontal).toString(), "Data hora atualizado");
    EXPECT_EQ(f->ModeloAulas->headerData(1, Qt::Horizontal).toString(), "Título da vídeo aula");
    EXPECT_EQ(f->ModeloAulas->index(0, 0).data().toString(), "10/02/2024 09:00");
    EXPECT_EQ(f->DbLocal->text(), "https://youtu.be/x");

    EscolherNoCombo(f->CbModulo, "Vendas");
    EXPECT_EQ(Titulos(*f), QStringList({"Emitindo o pedido", "Cadastro de clientes", "Abrindo o caixa"}));
    EXPECT_EQ(f->LbAulas->text(), "Vídeo aula = 3");
    // Record numbers 2, 4, ... are light yellow.
    EXPECT_FALSE(DelegadoVideoAula::CorLinha(0).isValid());
    // The argument is a zero-based row, so record 2 is row 1. An invalid QColor means the row has
    // no colour of its own.
    EXPECT_EQ(DelegadoVideoAula::CorLinha(1), QColor(255, 255, 170));
    EXPECT_FALSE(DelegadoVideoAula::CorLinha(2).isValid());

    // The first click on the title header sorts ascending, and the lesson count must stay the
    // same.
    ClicarTitulo(f->DbgGeral, 1);  // by title
    EXPECT_EQ(Titulos(*f), QStringList({"Abrindo o caixa", "Cadastro de clientes", "Emitindo o pedido"}));
    EXPECT_EQ(f->LbAulas->text(), "Vídeo aula = 3");
    SalvarTela(f, "TFrmMestre");

    // Nothing the grid's keys do writes a lesson.
    ClicarCelula(f->DbgGeral, 0);
    Tecla(f, Qt::Key_Insert);
    Tecla(f, Qt::Key_Return);
    EXPECT_EQ(Valor("select count(*) from `" + central + "`.videoaula"), "5");

    f->close();
    delete f;
    // The catalogue connection belongs to the shared ZvDb rather than to the form, so it can still
    // be checked after the delete. Closing must release it, and the next form must be able to
    // connect again.
    EXPECT_FALSE(ZvDb->Net.Conectado());
    TFrmMestre outra;  // opens again
    EXPECT_TRUE(outra.Conectado());
    EXPECT_EQ(outra.CbModulo->count(), 2);
}

// "Tocar" plays the lesson the user clicked (or moved to with the keys).
TEST_F(VideoAula, TocarAbreAAulaClicada) {
    TFrmMestre f;
    ASSERT_TRUE(f.Conectado());
    Mostrar(&f);
    EscolherNoCombo(f.CbModulo, "Vendas");  // "Emitindo o pedido" (no link), "Cadastro de clientes", ...
    ClicarCelula(f.DbgGeral, 1);
    EXPECT_EQ(f.DbLocal->text(), "https://www.youtube.com/watch?v=a1");
    ClicarBotao(&f, "BtPlay");
    EXPECT_EQ(abertos, QStringList{"https://www.youtube.com/watch?v=a1"});
    // "Tocar" minimised the list for the browser; the user brings it back to move up a row.
    f.showNormal();
    Mostrar(&f);
    Tecla(&f, Qt::Key_Up);
    // Up moves from row 1 to row 0, "Emitindo o pedido", whose link is empty. The link field
    // therefore follows the keyboard as well as the mouse.
    EXPECT_EQ(f.DbLocal->text(), "");
}

TEST_F(VideoAula, TocarAbreSoLinksDaInternet) {
    TFrmMestre f;
    ASSERT_TRUE(f.Conectado());
    Mostrar(&f);
    EscolherNoCombo(f.CbModulo, "Vendas");
    // Sorting by title fixes the rows the cases rely on: 0 "Abrindo o caixa", 1 "Cadastro de
    // clientes", 2 "Emitindo o pedido".
    ClicarTitulo(f.DbgGeral, 1);  // by title
    struct Caso {
        int linha;
        QStringList esperado;
    } casos[] = {
        {0, {}},                                       // file:///etc/passwd
        {1, {"https://www.youtube.com/watch?v=a1"}},  // https
        {2, {}},                                       // no link: nothing happens
    };
    for (const Caso &c : casos) {
        // Without this, the link opened for row 1 would still be in the list when row 2 is
        // checked.
        abertos.clear();
        ClicarCelula(f.DbgGeral, c.linha);
        ClicarBotao(&f, "BtPlay");
        EXPECT_EQ(abertos, c.esperado) << "linha " << c.linha << " " << f.DbLocal->text().toStdString();
    }
    EXPECT_TRUE(LinkWebValido("http://videos.zelvar.com.br/sped"));
    for (const char *ruim : {"javascript:alert(1)", "ftp://x/y", "https://", "cmd.exe /c calc", "\\\\srv\\c$"})
        EXPECT_FALSE(LinkWebValido(ruim)) << ruim;
}

TEST_F(VideoAula, SemServidorAvisaENaoAbre) {
    // A closed port stands in for an unreachable central database.
    Escrever("fabricante.ini", {"[General]", "videoaulahost=127.0.0.1", "videoaulaporta=1"});
    int mostradas = 0;
    // Replaces the modal loop with a counter that returns 0 at once, so a form opened by mistake
    // would be counted instead of blocking the test. It captures a local by reference and must be
    // put back before the test ends.
    auto executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *) { return ++mostradas, 0; });
    RegistrarVideoAula();
    // The result is true even though no form appears: the failure is reported through the message,
    // not the return value.
    EXPECT_TRUE(AbrirFormularioModulo("TFrmMestre"));
    ui::ZvForm::DefinirExecutorModal(executor);
    EXPECT_EQ(mostradas, 0);
    // An ASSERT, because mostradas[0] is read below and needs an element.
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, não é possível acessar as vídeo aulas pois seu dispositivo não está "
                                     "conectado a internet !!!");
    EXPECT_EQ(roteiro.mostradas[0].cor, Cor::Vermelho);

    // As the program ships, with no catalogue server set: that is what it says.
    Escrever("fabricante.ini", {"[General]"});
    // Cleared so that the size check below counts only the message of the second attempt.
    roteiro.mostradas.clear();
    RegistrarVideoAula();
    executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *) { return ++mostradas, 0; });
    EXPECT_TRUE(AbrirFormularioModulo("TFrmMestre"));
    ui::ZvForm::DefinirExecutorModal(executor);
    EXPECT_EQ(mostradas, 0);
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_TRUE(roteiro.ultimoTexto().contains("nenhum servidor de vídeo aulas está configurado"))
        << roteiro.ultimoTexto().toStdString();
    EXPECT_FALSE(roteiro.ultimoTexto().contains("internet"));
}

// ZELVAR_HOME points at a new, empty folder, so the account can only come from the built-in
// defaults: a database and user name, but no host and no password.
TEST(VideoAulaConta, SemSenhaEmbutida) {
    QTemporaryDir pasta;
    qputenv("ZELVAR_HOME", QFile::encodeName(pasta.path()));
    const ContaVideoAula c = LerContaVideoAula();
    qunsetenv("ZELVAR_HOME");
    EXPECT_TRUE(c.host.isEmpty());
    EXPECT_EQ(c.banco, "videoaula");
    EXPECT_EQ(c.usuario, "videoaula");
    EXPECT_TRUE(c.senha.isEmpty());
}

TEST(FrameVideoAula, EdicaoZozaVoltaOSistemaAtivo) {
    // "Zoza" inside the module name is what must make MontaMenu replace the active system set on
    // the next line.
    NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
    SistemaAtivo.setText("Frente de Caixa");
    // Fixes the screen scale, since the position expected below is in pixels at 100.
    EscalaTela = 100;
    QWidget dono;
    // An ASSERT, because value() on a missing key returns an empty factory that cannot be called.
    ASSERT_TRUE(FormulariosFrames().contains("TFrameMenuVideoAula"));
    auto *frame = static_cast<TFrameMenuVideoAula *>(FormulariosFrames().value("TFrameMenuVideoAula")(&dono));
    frame->MontaMenu();
    EXPECT_EQ(SistemaAtivo.text(), "Zoza");
    EXPECT_EQ(frame->NomeFiguraBase, "BaseAzul1");
    EXPECT_EQ(frame->BtVideoAula->text(), "Vídeo aula");
    EXPECT_EQ(frame->geometry().topLeft(), QPoint(130, 80));
    // These are globals shared with the other tests in the program, so they are not left holding
    // this test's names.
    NomeModulo.clear();
    SistemaAtivo.clear();
}

}  // namespace
