// The start-up checks of the catalogue, the old-rights conversion and the field text handlers.
#include "catalogo.h"

#include "core/avisos.h"
#include "base/funcoestexto.h"
#include "core/maquina.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "core/tabelasmaquina.h"
#include "database/consultadataset.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace zv;
using namespace zv::teste;

namespace {

// Runs the start-up sequence of the catalogue and checks which tables, log rows and package
// installs result, then the conversion of old rights and the handlers that filter field text.
// Tests replace the service hooks with lambdas that record the calls, and what exists at the
// moment of a call reveals the order of the steps. SetUp keeps the original hooks and TearDown
// restores them, since they are shared by the whole process. The clock and marker files steer the
// start: a new month opens a new log table, and installed packages are not installed again.
class Inicio : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        variaveis = std::make_unique<TVariaveis>();
        variaveis->ConfigBase = {QStringLiteral("[Vendas]<Pedido>(Exigir vendedor){exigirvendedor}/F\\")};
        servicos = ServicosGenericoDb();
        maquina = ServicosNumeroMaquina().verificaConfigMaquina;
    }
    void TearDown() override {
        // The lambdas set by the tests capture locals by reference, so they must not stay in place
        // after the test ends.
        ServicosGenericoDb() = servicos;
        ServicosNumeroMaquina().verificaConfigMaquina = maquina;
        variaveis.reset();
        CatalogoZv::TearDown();
    }
    bool Existe(const QString &tabela, const QString &tipo = QStringLiteral("rede")) {
        // A table that does not exist has no columns, so a count of 0 serves as "absent".
        return Colunas(tabela, tipo) > 0;
    }
    void CriarArquivo(const QString &relativo) {
        const QString caminho = CaminhoSistema(relativo);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        // An ASSERT in a helper leaves only the helper; the calling test goes on. The file stays
        // empty, as its presence is all that matters.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString Log(const QString &tabela) {
        // Counts the start-up entries, which is how the tests tell that one start writes exactly
        // one.
        return Valor("select count(*) from " + tabela + " where operacao='Iniciando Sistemas' and "
                     "detalhe like '%Iniciando Sistemas'");
    }

    RoteiroMensagens roteiro;
    std::unique_ptr<TVariaveis> variaveis;
    ServicosCatalogo servicos;
    std::function<void()> maquina;
};

TEST_F(Inicio, BancoVazioCriaAsTabelasCentraisNaOrdem) {
    // What exists when each later step runs shows the order of the steps.
    QStringList passos;
    ServicosNumeroMaquina().verificaConfigMaquina = [&] {
        // Records 1 only when all six tables are there, so "maquina:1" proves that they are
        // defined before the machine check.
        passos << QStringLiteral("maquina:") +
                      QString::number(Existe("lg032025") && Existe("usuario") && Existe("configmaroki") &&
                                      Existe("empresa") && Existe("grademovimento") && Existe("configversao"));
        DefinirTabelasMaquina();
    };
    ServicosGenericoDb().instalarImagensBotoes = [&] {
        passos << QStringLiteral("imagens:") + QString::number(Existe("configgrla0"));
    };
    ServicosGenericoDb().instalarModelosFastReport = [&] { passos << QStringLiteral("modelos"); };
    // Counts the log entry at the moment of the clean-up: "apaga:1" means the start was logged
    // before the temporary tables are dropped.
    ServicosGenericoDb().apagaTabelasTemp = [&] { passos << QStringLiteral("apaga:") + Log("lg032025"); };

    catalogo->DataModuleCreate();

    EXPECT_EQ(TabelaLogMes, "lg032025");
    // The machine check appears twice, once before the packages and once more after the temporary
    // tables have been cleared.
    EXPECT_EQ(passos, QStringList({"maquina:1", "imagens:1", "modelos", "apaga:1", "maquina:1"}));
    EXPECT_EQ(Valor("select concat(count(*),'|',count(cobendereco)) from configmaroki"), "1|0");
    EXPECT_EQ(Valor("select concat(descricao,'|',ativo,'|',nfetentativasreenviar) from empresa"), "Empresa|S|5");
    EXPECT_EQ(Valor("select count(*) from configgeral"), "1");
    EXPECT_EQ(Valor("select nome from cfblob"), "exigirvendedor");
    EXPECT_TRUE(Existe("configgrla0", "local"));
    EXPECT_EQ(CodigoMaquina, "a0");
    EXPECT_EQ(Log("lg032025"), "1");
}

TEST_F(Inicio, SegundoInicioEMesNovo) {
    catalogo->DataModuleCreate();
    // An older session table without logoff, and the packages installed this time.
    Preparar("alter table usuario drop column logoff");
    Preparar("insert into usuario (usuario) values ('Ana')");
    // One image and two report models act as marks of installed packages. With all three present
    // neither install may run, so pacotes stays 0.
    CriarArquivo("btn/control/comissaopagarrateio1.bmp");
    CriarArquivo("fastreport/centroresultadoanalitica.fr3");
    CriarArquivo("fastreport/listagemdecustosstoque27.fr3");
    int pacotes = 0;
    ServicosGenericoDb().instalarImagensBotoes = [&] { ++pacotes; };
    ServicosGenericoDb().instalarModelosFastReport = [&] { ++pacotes; };
    // Moving the clock from March to 1 April 2025 changes the log table from lg032025 to lg042025,
    // month first and then year. The March entry must remain.
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 4, 1), QTime(7, 30)));

    catalogo->DataModuleCreate();

    EXPECT_EQ(TabelaLogMes, "lg042025");
    EXPECT_EQ(Log("lg042025"), "1");
    EXPECT_EQ(Log("lg032025"), "1");
    EXPECT_EQ(Colunas("usuario"), 24);
    EXPECT_EQ(Valor("select usuario from usuario"), "Ana");
    EXPECT_EQ(pacotes, 0);
    EXPECT_EQ(Valor("select count(*) from configmaroki"), "1");
    EXPECT_EQ(Valor("select count(*) from empresa"), "1");
}

TEST_F(Inicio, ModelosInstaladosQuandoFaltaUmaMarca) {
    CriarArquivo("btn/control/comissaopagarrateio1.bmp");
    // Only the second report model is left out, so the models are installed again while the
    // images, whose mark exists, are not.
    CriarArquivo("fastreport/centroresultadoanalitica.fr3");
    QStringList chamados;
    ServicosGenericoDb().instalarImagensBotoes = [&] { chamados << "imagens"; };
    ServicosGenericoDb().instalarModelosFastReport = [&] { chamados << "modelos"; };
    catalogo->DataModuleCreate();
    EXPECT_EQ(chamados, QStringList{"modelos"});
}

// ---------------------------------------------------------------- old rights

TEST_F(Inicio, TransfereDireitoAntigoSemDuplicar) {
    catalogo->CriaVendedor();
    catalogo->CriaVenSenBlob();
    Preparar("delete from vendedor");
    // Blobs keep their text in Windows-1252, as the register stores it.
    Preparar("insert into vendedor (id_vendedor,apelido,direitos) values (7,'Ana',convert(" +
             ColocarAspas("[Vendas]<Pedidos>(Excluir pedido){excluirpedido}[T]\r\n"
                          "[Vendas]<Pedidos>(Alterar)|Preço!{alterarpreco}&precoapp\r\n"
                          "   \r\n"
                          "[Caixa]<Fechamento>(Reabrir){reabrircaixa} [T]\r\n") +
             " using latin1)),(8,'Bia',null)");
    // A right that has its row already stays as it is.
    Preparar("insert into vensenblob (id_vendedor,nome,status) values (7,'reabrircaixa','F')");
    QString resposta;
    PerguntarAviso("Transferindo direitos modelo antigo", "Atenção", "+", 0, 0, 0, nullptr, 0, resposta);

    catalogo->TransfereDireitoAntigo("7");
    ASSERT_TRUE(AvisoAberto());
    // The bar counts all four text lines, the blank one included, and must reach the end although
    // that line gives no right.
    EXPECT_EQ(AvisoAberto()->ProDisplay->Maximo(), 4);
    EXPECT_EQ(AvisoAberto()->ProDisplay->Posicao(), 4);
    // The repeat for 7 finds each name already stored, and 8 has null rights, so neither call may
    // add a row.
    catalogo->TransfereDireitoAntigo("7");
    catalogo->TransfereDireitoAntigo("8");
    PerguntarAviso("", "", "x", 0, 0, 0, nullptr, 0, resposta);

    // reabrircaixa comes first because it was inserted before the transfer. Its id, not given in
    // that insert, has been filled as well.
    EXPECT_EQ(Todas("select id_vendedor,nome,principal,secundario,terciario,quaternario,mobile,status,"
                    "id_cfblob=recno from vensenblob order by recno")
                  .split('\n', Qt::SkipEmptyParts),
              QStringList({"7|reabrircaixa||||||F|1|", "7|excluirpedido|Vendas|Pedidos|Excluir pedido|||T|1|",
                           "7|alterarpreco|Vendas|Pedidos|Alterar|Preço|precoapp|F|1|"}));
}

// ---------------------------------------------------------------- field text handlers

TEST_F(Inicio, ManipuladoresDeTexto) {
    catalogo->CriaPerfilGrupo();
    Preparar("insert into perfilgrupo (descricao) values ('original')");
    sql::Dataset ds;
    ASSERT_TRUE(AbreSql(ds, &db->Rede, "select recno,descricao from perfilgrupo"));
    sql::Field *descricao = ds.FieldByName("descricao");
    // Puts the record in edit mode so that SetText may change the field; the Cancel at the end
    // drops the change.
    ds.Edit();

    // The upper-case handler comes last because the field is not reset between cases: the two
    // blocking ones need "original" still there. It also removes the apostrophes, turning "ação de
    // 'teste'" into "AÇÃO DE TESTE".
    const struct {
        void (*manipulador)(sql::Field &, const QString &);
        const char *valor, *mensagem;
    } casos[] = {
        {&TGenericoDb::ReadOnly, "original", "Este campo não pode ser alterado !!! "},
        {&TGenericoDb::AjusteEmpresaSetText, "original",
         "Este Campo não pode ser Alterado dessa Forma, é necessário definir a Empresa Acima !!!"},
        {&TGenericoDb::Maiusculas, "AÇÃO DE TESTE", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        // Clearing the list keeps a message of the previous case from being read in the last one,
        // which expects none.
        roteiro.mostradas.clear();
        descricao->OnSetText = c.manipulador;
        descricao->SetText("ação de 'teste'");
        EXPECT_EQ(descricao->AsString(), c.valor);
        EXPECT_EQ(roteiro.ultimoTexto(), c.mensagem);
    }
    ds.Cancel();
}

}  // namespace
