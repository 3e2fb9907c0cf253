// The system information panel (its rows, the price-list choice and its refusal while a
// sale is in progress, the company) and the support telephones' picture.
#include "core/variaveis.h"
#include "database/ambiente.h"
#include "shell/frames.h"
#include "shell/informacoes.h"
#include "support/qtprint.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Checks the system information panel and the support telephones' window through their widgets,
// with program globals and replaced hooks in place of a running station. InfoSistema fills the
// globals the panel reads and creates the tables it queries, whose names end in the machine code
// "07". TipoPrecoAtual and EmpresaAtual are shared both ways: the panel takes its selection from
// them and writes the user's choice back. Telefones replaces the file fetch and the modal loop, so
// the window's retries run without a network and without blocking.
class InfoSistema : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A skipped or failed base has no database to prepare, so the tables below must not be
        // tried.
        if (IsSkipped() || HasFatalFailure()) return;
        // The code becomes part of the table names below, tempempresav07 and itbalcao07; changing
        // one means changing the others.
        CodigoMaquina = "07";
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
        VersaoPrograma = "5.00.001-2";
        IdentificadorMaquina = "A1B2-C3D4";
        SimboloMoeda = "R$";
        DataHoraServidorTexto = "13/12/2026 10:30:00";
        NomePrecoVenda = "Venda";
        NomePrecoPromocao = "Promoção";
        NomePrecoRevenda = "Revenda";
        NomePrecoPromocaoRevenda = "Promoção revenda";
        TipoPrecoAtual.clear();
        TipoPrecoAplicar.clear();
        EmpresaAtual = "MATRIZ";
        Preparar("create table `" + banco->nome() + "tmp`.tempempresav07 (recno int auto_increment primary key,"
                 " id_empresa int, descricao varchar(15))");
        Preparar("insert into `" + banco->nome() + "tmp`.tempempresav07 (id_empresa,descricao) values"
                 " (1,'MATRIZ'),(2,'FILIAL')");
        Preparar("create table itbalcao07 (recno int auto_increment primary key, codigo varchar(20))");
    }
    // These globals outlive the fixture, so they are emptied here for the tests that run after it.
    void TearDown() override {
        NomeModulo.clear();
        TipoPrecoAtual.clear();
        TipoPrecoAplicar.clear();
        EmpresaAtual.clear();
        CodigoMaquina.clear();
        BancoZv::TearDown();
    }
    RoteiroMensagens roteiro;
};

TEST_F(InfoSistema, TrezeLinhasComSeusValores) {
    IpServidor.clear();  // single machine
    TGeralInfoSistema f;
    f.PreencherInfo();
    f.show();
    EXPECT_EQ(f.NomeModulo->text(), " Zelvar Desktop Zoza Fiscal");
    EXPECT_EQ(f.VersaoSistema->text(), "5.00.001-2");
    EXPECT_EQ(f.NomeUsuario->text(), " Ana");
    EXPECT_EQ(f.NumeroSerie->text(), "A1B2-C3D4");
    EXPECT_EQ(f.NumeroCaixa->text(), "07");
    EXPECT_EQ(f.NomeVendedor->text(), " ");
    // The blank in front belongs to the label, so with no customer chosen a single blank is left.
    EXPECT_EQ(f.NomeCliente->text(), " ");
    EXPECT_EQ(f.LbUsar->text(), "&Usar R$ tipo de preço");
    EXPECT_EQ(f.CbTipoPreco->itemText(0), "Todos");
    EXPECT_EQ(f.CbTipoPreco->itemText(4), "Promoção revenda");
    EXPECT_EQ(f.CbEmpresa->count(), 2);
    EXPECT_EQ(f.CbEmpresa->currentText(), "MATRIZ");
    EXPECT_FALSE(f.VersaoMySql->text().isEmpty());
    EXPECT_FALSE(f.VersaoMySql->text().contains("-beta"));
    EXPECT_EQ(f.IpCliente->text(), "192.168.0.20");
    EXPECT_EQ(f.Horario->text(), " 13/12/2026 10:30:00");
    // No server address: the row is hidden.
    EXPECT_FALSE(f.IpServidor->isVisible());
    EXPECT_FALSE(f.LbIpServidor->isVisible());
    SalvarTela(&f, "TGeralInfoSistema");

    IpServidor = " 192.168.0.2 ";
    // Filling the same form again must bring back the row that the first call hid; the address is
    // shown without its outer blanks.
    f.PreencherInfo();
    EXPECT_TRUE(f.IpServidor->isVisible());
    EXPECT_EQ(f.IpServidor->text(), "192.168.0.2");
    IpServidor.clear();

    EXPECT_EQ(TextoVersaoMySql("5.0.51-beta"), "5.0.51");

    f.CbEmpresa->setCurrentText("FILIAL");
    EXPECT_EQ(EmpresaAtual, "FILIAL");
}

TEST_F(InfoSistema, MenorDigitoDoAjusteEscolheETrava) {
    struct Caso {
        const char *ajuste, *atual;
        int item;
        bool livre;
        const char *depois;
    } casos[] = {
        {"35", "", 2, false, "2"},  {"1", "", 0, true, "0"},  {"", "", 0, true, "0"},
        {"5", "", 4, false, "4"},   {"245", "", 1, false, "1"},
        {"35", "3", 3, false, "3"},  // a choice already made holds
        {"35", "0", 0, true, "0"},
    };
    for (const Caso &c : casos) {
        TipoPrecoAplicar = c.ajuste;
        TipoPrecoAtual = c.atual;
        // Nothing but the constructor runs here, so the choice and the lock must be in place once
        // the form exists.
        TGeralInfoSistema f;
        EXPECT_EQ(f.CbTipoPreco->currentIndex(), c.item) << c.ajuste << "/" << c.atual;
        EXPECT_EQ(f.CbTipoPreco->isEnabled(), c.livre) << c.ajuste << "/" << c.atual;
        EXPECT_EQ(TipoPrecoAtual, c.depois) << c.ajuste << "/" << c.atual;
    }
}

TEST_F(InfoSistema, VendaIniciadaRecusaTrocarOPreco) {
    // This setting leaves the list enabled, so a refusal below comes from the sale and not from
    // the lock.
    TipoPrecoAplicar = "1";
    TGeralInfoSistema f;
    Mostrar(&f);
    EscolherNoCombo(f.CbTipoPreco, f.CbTipoPreco->itemText(3));
    EXPECT_EQ(TipoPrecoAtual, "3");
    EXPECT_TRUE(roteiro.mostradas.isEmpty());

    // One row in the counter's item table is what makes a sale count as started.
    Preparar("insert into itbalcao07 (codigo) values ('001')");
    EscolherNoCombo(f.CbTipoPreco, f.CbTipoPreco->itemText(1));
    // The list has already moved when the refusal comes, so the panel must put item 3 back to
    // agree with the global.
    EXPECT_EQ(f.CbTipoPreco->currentIndex(), 3);
    EXPECT_EQ(TipoPrecoAtual, "3");
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.ultimoTexto(),
              "Ana, não é possível alterar o tipo de preço uma vez já iniciada a venda de produtos !!!");
    EXPECT_EQ(roteiro.mostradas[0].cor, Cor::Vermelho);
    EXPECT_EQ(roteiro.mostradas[0].focar, f.CbTipoPreco);
}

class Telefones : public PastaZv {
protected:
    void SetUp() override {
        PastaZv::SetUp();
        // Records what was asked for and fails until `entregar` is set; then it writes a real 200
        // by 100 bitmap, whose size the layout checks rely on.
        anterior = DefinirReceptorArquivoFabricante([this](const QString &origem, const QString &destino) {
            pedidos << origem;
            if (!entregar) return false;
            QImage figura(200, 100, QImage::Format_RGB32);
            figura.fill(Qt::white);
            return figura.save(destino, "BMP");
        });
        // Counts the window instead of running a modal loop, which would wait for a user; the
        // comma expression returns 0 as the modal result.
        executor = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *) { return ++mostradas, 0; });
    }
    // Both hooks capture this fixture, so they are put back before it is destroyed.
    void TearDown() override {
        DefinirReceptorArquivoFabricante(anterior);
        ui::ZvForm::DefinirExecutorModal(executor);
        PastaZv::TearDown();
    }
    ReceptorArquivoFabricante anterior;
    ui::ZvForm::ExecutorModal executor;
    QStringList pedidos;
    bool entregar = false;
    int mostradas = 0;
};

TEST_F(Telefones, SemFiguraPerguntaAteBaixarOuDesistir) {
    // Two failed fetches, then the user gives up: the question came back each time.
    RoteiroMensagens roteiro({"SIM", "SIM", "NAO"});
    auto *f = new TFrmTelefonesZelvar;
    f->AtivarTelefone(nullptr);  // the opener the menu's button calls
    // Three answers but two fetches: the final "NAO" asks for none.
    EXPECT_EQ(pedidos, QStringList({"/public/util/telefonezelvar.bmp", "/public/util/telefonezelvar.bmp"}));
    QStringList textos;
    for (const PedidoMensagem &m : roteiro.mostradas) textos << m.titulo;
    // Each round shows two messages, the missing file and then the question, so three rounds give
    // six.
    EXPECT_EQ(textos, QStringList({"Falta de arquivo", "Atualização de Contatos", "Falta de arquivo",
                                   "Atualização de Contatos", "Falta de arquivo", "Atualização de Contatos"}));
    EXPECT_EQ(roteiro.mostradas[0].texto, "Ana, não encontrei o arquivo de contatos da Zelvar !!!");
    EXPECT_EQ(roteiro.mostradas[1].texto, "Ana, deseja atualizar o telefones da Zelvar via internet ?");
    // Giving up on the picture does not stop the window from being shown, once.
    EXPECT_EQ(mostradas, 1);

    entregar = true;
    RoteiroMensagens sim({"SIM"});
    auto *g = new TFrmTelefonesZelvar;
    Mostrar(g);
    Clicar(g->BtAtualizarTelefone);
    EXPECT_EQ(g->ImContatoZelvar->geometry(), QRect(10, 10, 200, 100));
    // The button sits right under the picture: its top at 10 plus its height of 100 gives 110.
    EXPECT_EQ(g->BtAtualizarTelefone->pos(), QPoint(10, 110));
    // The 200-pixel picture is narrower than the two 110-pixel buttons side by side.
    EXPECT_EQ(g->size(), QSize(110 + 110 + 30 + 20, 100 + g->BtAtualizarTelefone->height() + 20 + 30));
    SalvarTela(g, "TFrmTelefonesZelvar");
    g->close();
}

TEST(RegistroInformacoes, FormulariosInstalados) {
    EXPECT_TRUE(FormulariosModulos().contains("TGeralInfoSistema"));
    EXPECT_TRUE(FormulariosModulos().contains("TFrmTelefonesZelvar"));
}

}  // namespace
