// Rights, network and workstation options, and the greying of picture buttons.
#include "ambiente.h"

#include "core/direitos.h"
#include "core/variaveis.h"
#include "platform/ui/controles.h"

#include <QtWidgets/QTreeWidget>

using namespace zv;
using namespace zv::teste;

namespace {

// A picture button that only records its state.
struct BotaoTeste : BotaoFigura {
    // The starting values describe a usable button with its normal picture and an unmarked hint. A
    // test changes only what its case needs and reads the same fields back afterwards.
    bool figura1 = true, habilitado = true, visivel = true, dicaLigada = false;
    QString dica = "Excluir", figura3;
    bool TemFigura1() const override { return figura1; }
    QString Dica() const override { return dica; }
    void DefinirDica(const QString &d) override { dica = d; }
    void MostrarDica(bool m) override { dicaLigada = m; }
    void Habilitar(bool h) override { habilitado = h; }
    void Exibir(bool v) override { visivel = v; }
    void CarregarFigura3(const QString &a) override { figura3 = a; }
    void LimparFigura3() override { figura3.clear(); }
};

class Direitos : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The functions under test take no TVariaveis argument, yet their answers depend on the
        // lists filled here, so the object must exist before a right or a local option is looked
        // up.
        holder = std::make_unique<TVariaveis>();
        // Entries are in lower case, while the tests ask for them in mixed and upper case.
        holder->ListaDireitos = {"excluircliente"};
        holder->ListaConfigLocal = {"usotouchscreen"};
        Preparar("create table cfblob (recno int auto_increment primary key, nome varchar(60), status char(1))");
        // Network options are rows here: 'T' is on, 'F' is off, and a name without a row counts as
        // off.
        Preparar("insert into cfblob (nome,status) values ('EstoqueNegativo','T'),('confirmaexclusao','F')");
        // Options kept per company are columns of this table, named after the option, so the key
        // picks the column and the company picks the row.
        Preparar("create table empresa (recno int auto_increment primary key, descricao varchar(60), "
                 "numeracaomultiempresa char(1))");
        Preparar("insert into empresa (descricao,numeracaomultiempresa) values ('MATRIZ','T'),('FILIAL','F')");
    }
    void TearDown() override {
        // Released before the base fixture shuts down, the reverse of SetUp. When SetUp returned
        // early the pointer is null and reset does nothing.
        holder.reset();
        BancoZv::TearDown();
    }
    std::unique_ptr<TVariaveis> holder;
};

}  // namespace

TEST_F(Direitos, DireitoIgnoraCaixaEAvisaSoQuandoPedido) {
    RoteiroMensagens roteiro;
    EXPECT_TRUE(VerificarDireito("ExcluirCliente", true));
    // The second argument decides whether a refusal is shown. With false the answer is the same
    // but no message may appear, which the empty list confirms.
    EXPECT_FALSE(VerificarDireito("alterarpreco", false));
    EXPECT_TRUE(roteiro.mostradas.isEmpty());

    EXPECT_FALSE(VerificarDireito("alterarpreco", true));
    // An ASSERT, because the lines below index the first message and must not run on an empty
    // list.
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].texto,
              "Ana você não tem direito a usar essa função, consulte o administrador de direitos do sistema.");
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Atenção");
    EXPECT_EQ(roteiro.mostradas[0].tipo, "OK");
    EXPECT_EQ(roteiro.mostradas[0].cor, 255u);
}

TEST_F(Direitos, OpcoesDeRedeDaEmpresaEDaMaquina) {
    EXPECT_TRUE(VerificarConfigRede("EstoqueNegativo"));
    EXPECT_FALSE(VerificarConfigRede("confirmaexclusao"));
    EXPECT_FALSE(VerificarConfigRede("semlinha"));
    // The quotes must be matched as part of the option name. If they changed the condition, a row
    // with status 'T' could be found and the answer would be true.
    EXPECT_FALSE(VerificarConfigRede("x' or 'a'='a"));

    // With a company given, the answer comes from that company's row: MATRIZ has 'T', FILIAL has
    // 'F', and an unknown company counts as off.
    EXPECT_TRUE(VerificarConfigRede("numeracaomultiempresa", "MATRIZ"));
    EXPECT_FALSE(VerificarConfigRede("numeracaomultiempresa", "FILIAL"));
    EXPECT_FALSE(VerificarConfigRede("numeracaomultiempresa", "OUTRA"));
    // A key that is not a plain column name never reaches the statement.
    EXPECT_FALSE(VerificarConfigRede("'T' as x from empresa union select 'T'", "MATRIZ"));
    EXPECT_EQ(Valor("select count(*) from empresa"), "2");

    EXPECT_TRUE(VerificarConfigLocal("UsoTouchScreen"));
    EXPECT_FALSE(VerificarConfigLocal("ImprimeAmarelo"));
}

TEST_F(Direitos, BotaoSemDireitoCinzaEDepoisPerdeAMarca) {
    BotaoTeste b;
    // The last argument picks the picture size, so "80" loads semdireito80.bmp.
    AtualizarEstadoBotao(&b, "alterarpreco", "80");
    EXPECT_FALSE(b.habilitado);
    EXPECT_EQ(b.dica, "Excluir [você não tem direito]");
    EXPECT_TRUE(b.figura3.endsWith("/bmp/semdireito80.bmp")) << b.figura3.toStdString();
    EXPECT_TRUE(b.dicaLigada);

    // The second call finds the mark: mark and picture go, the button stays disabled.
    AtualizarEstadoBotao(&b, "alterarpreco", "80");
    EXPECT_FALSE(b.habilitado);
    EXPECT_EQ(b.dica, "Excluir");
    EXPECT_TRUE(b.figura3.isEmpty());

    // Begins in the state a refusal leaves behind, marked and disabled, and hidden as well.
    // Holding the right must undo all three, and the upper case key must still match the lower
    // case entry.
    BotaoTeste comDireito;
    comDireito.dica = "Excluir [você não tem direito]";
    comDireito.habilitado = comDireito.visivel = false;
    AtualizarEstadoBotao(&comDireito, "EXCLUIRCLIENTE", "40");
    EXPECT_TRUE(comDireito.habilitado);
    EXPECT_TRUE(comDireito.visivel);
    EXPECT_EQ(comDireito.dica, "Excluir");
}

TEST_F(Direitos, BotaoComChavesFixasEOpcoes) {
    // The fixed keys "true" and "false" decide the state without a lookup: "true" is in neither
    // list nor table and still enables. An empty tipo means a right, and "config" an option. An
    // empty escopo finds EstoqueNegativo among the network options, and the hint names the scope
    // only when one is given.
    struct Caso {
        const char *chave, *tipo, *escopo;
        bool habilitado;
        const char *dica, *figura;
    } casos[] = {
        {"true", "", "", true, "Excluir", ""},
        {"false", "", "", false, "Excluir [você não tem direito]", "semdireito40.bmp"},
        {"true", "config", "", true, "Excluir", ""},
        {"false", "config", "", false, "Excluir [desabilitado]", "config40.bmp"},
        {"EstoqueNegativo", "config", "", true, "Excluir", ""},
        {"confirmaexclusao", "config", "rede", false, "Excluir [desabilitado pela configuração rede]", "config40.bmp"},
        {"usotouchscreen", "config", "local", true, "Excluir", ""},
        {"ImprimeAmarelo", "config", "local", false, "Excluir [desabilitado pela configuração local]",
         "config40.bmp"},
    };
    for (const Caso &c : casos) {
        // A new button for each case, since a mark left by the case before would be removed
        // instead of added.
        BotaoTeste b;
        // Size "20" is passed here, yet the pictures expected in the table end in 40.
        AtualizarEstadoBotao(&b, c.chave, "20", c.tipo, c.escopo);
        EXPECT_EQ(b.habilitado, c.habilitado) << c.chave << " " << c.tipo;
        EXPECT_EQ(b.dica, c.dica) << c.chave << " " << c.tipo;
        // An empty figura needs its own check, because endsWith with an empty string is true for
        // any picture.
        EXPECT_TRUE(QString(c.figura).isEmpty() ? b.figura3.isEmpty() : b.figura3.endsWith(c.figura))
            << c.chave << " " << b.figura3.toStdString();
    }

    // Nothing happens without a key or without the normal picture.
    BotaoTeste semFigura;
    // The key "false" would grey the button, so staying enabled shows that the missing picture
    // stops the call first.
    semFigura.figura1 = false;
    AtualizarEstadoBotao(&semFigura, "false", "80");
    EXPECT_TRUE(semFigura.habilitado);
    BotaoTeste semChave;
    AtualizarEstadoBotao(&semChave, "", "80");
    EXPECT_TRUE(semChave.habilitado);
    // The hint is not even switched on, so the call returns before touching the button.
    EXPECT_FALSE(semChave.dicaLigada);
}

TEST_F(Direitos, ArvoreDeDireitosComIdsEBusca) {
    Preparar("create table vensenblob (recno int auto_increment primary key, id_cfblob int, principal varchar(40), "
             "secundario varchar(40), terciario varchar(60), quaternario varchar(60), nome varchar(40), "
             "status char(1))");
    Preparar("insert into vensenblob (id_cfblob,principal,secundario,terciario,quaternario,nome,status) values "
             "(42,'Vendas','Pedidos','Excluir pedido','','excluirpedido','T'),"
             "(43,'Vendas','Pedidos','Alterar preço','','alterarpreco','F'),"
             "(44,'Vendas','Pedidos','Desconto','Acima do máximo','descontomax','T'),"
             "(45,'Vendas','Pedidos','Desconto','Abaixo do custo','descontocusto','F'),"
             "(100,'Estoque','Ajuste','Excluir lote','','excluirlote','T'),"
             "(1234,'Estoque','Ajuste','EXCLUIR ajuste','','excluirajuste','F')");
    QTreeWidget arvore;
    ui::ZvGauge barra;
    // The order keeps rows of the same branch together and fixes the child positions checked
    // below.
    const QString sql = "select * from vensenblob order by principal,secundario,terciario,quaternario";
    // The result counts the leaves whose text contains "Excluir" in any case: 42, 100 and 1234.
    // The search only marks them, and all six rows still enter the tree.
    EXPECT_EQ(MontarArvoreOpcoes(&arvore, &barra, nullptr, &db->Rede, sql, true, false, "Excluir"), 3);

    ASSERT_EQ(arvore.topLevelItemCount(), 2);
    QTreeWidgetItem *estoque = arvore.topLevelItem(0), *vendas = arvore.topLevelItem(1);
    EXPECT_EQ(estoque->text(0), "Estoque");
    ASSERT_EQ(estoque->child(0)->childCount(), 2);
    // The number is id_cfblob, not recno, padded to four digits: 100 becomes [0100].
    EXPECT_EQ(estoque->child(0)->child(0)->text(0), "[1234] EXCLUIR ajuste");
    EXPECT_EQ(estoque->child(0)->child(1)->text(0), "[0100] Excluir lote");
    // The picture number combines status and search: 1 is 'F' and 2 is 'T' for a leaf that does
    // not match, 3 and 4 are the same for one that does. Here 1234 is 'F' and matches, so 3.
    EXPECT_EQ(estoque->child(0)->child(0)->data(0, PapelFigura).toInt(), 3);
    EXPECT_EQ(estoque->child(0)->child(1)->data(0, PapelFigura).toInt(), 4);
    QTreeWidgetItem *pedidos = vendas->child(0);
    ASSERT_EQ(pedidos->childCount(), 3);
    EXPECT_EQ(pedidos->child(0)->text(0), "[0043] Alterar preço");
    EXPECT_EQ(pedidos->child(0)->data(0, PapelFigura).toInt(), 1);
    // Two rows share Desconto and have a fourth level, so it becomes a branch without an id. Rows
    // with an empty quaternario end at the third level as leaves.
    EXPECT_EQ(pedidos->child(1)->text(0), "Desconto");
    ASSERT_EQ(pedidos->child(1)->childCount(), 2);
    EXPECT_EQ(pedidos->child(1)->child(0)->text(0), "[0045] Abaixo do custo");
    EXPECT_EQ(pedidos->child(1)->child(1)->data(0, PapelFigura).toInt(), 2);
    EXPECT_EQ(pedidos->child(2)->text(0), "[0042] Excluir pedido");
    EXPECT_EQ(pedidos->child(2)->data(0, PapelFiguraSelecionada).toInt(), 4);
    // The gauge counts the rows read, six, not the three matches.
    EXPECT_EQ(barra.Posicao(), 6);
    EXPECT_TRUE(pedidos->isExpanded());
    EXPECT_EQ(arvore.currentItem(), estoque);
}
