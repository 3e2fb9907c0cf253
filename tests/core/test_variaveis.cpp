/*
 * Exercises the start-up object TVariaveis and the free functions around it: default values, the
 * order of the start-up steps, the printer check, user and option lists, catalogue line parsing
 * and the machine identifier. Nearly everything under test lives in process-wide globals, so a
 * test replaces the functions in Servicos() and the printer source with fakes, runs one method,
 * compares the globals or lists, and puts the old state back. The Holder fixture does this for the
 * tests that run a full FormCreate in a temporary folder. The others build a holder without
 * FormCreate or call a function directly with a table of cases.
 */
#include "core/variaveis.h"

#include "core/variaveis.h"
#include "platform/printers/impressoras.h"
#include "support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv;

namespace {

// A private start-up folder, fixed printers and recording services for each test.
class Holder : public ::testing::Test {
protected:
    // The folder and ZELVAR_HOME are set before a test builds its holder, because FormCreate
    // derives its paths from them. The home sits one level below the temporary folder so that
    // splitting it gives two known parts: the temporary path and "/zelvar".
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        home = raiz.path() + "/zelvar";
        ASSERT_TRUE(QDir().mkpath(home));
        anterior = qgetenv("ZELVAR_HOME");
        qputenv("ZELVAR_HOME", home.toLocal8Bit());
        // A copy of the whole set of services is kept, then the set is emptied, so a function left
        // by an earlier test cannot run unnoticed. Whatever a test needs must be assigned after
        // this point.
        servicosAnteriores = Servicos();
        Servicos() = {};
        // Builds a recorder for services without arguments. The inner lambda keeps the pointer
        // itself, not a copy of the text, so the name must be a string literal, which lives as
        // long as the program.
        auto anota = [this](const char *nome) { return [this, nome] { eventos << nome; }; };
        Servicos().Passo = anota("passo");
        // The caption is trimmed before it is recorded, so padding around the text is not part of
        // what the tests compare.
        Servicos().LegendaSplash = [this](const QString &t) { eventos << "legenda:" + t.trimmed(); };
        Servicos().VersaoSplash = [] { return QStringLiteral("5.00.001-7"); };
        Servicos().CriarFundo = [this](const QString &f) { eventos << "fundo:" + f; };
        Servicos().CriarAlerta = anota("alerta");
        Servicos().LeIpLocal = anota("ip");
        Servicos().CriarSubPasta = anota("subpasta");
        Servicos().CriarIcones = anota("icones");
        Servicos().CriarConexoes = anota("conexoes");
        Servicos().CriarTempo = [this](bool tm14) { eventos << (tm14 ? "tempo:tm14" : "tempo"); };
        Servicos().Encerrar = [this](int codigo) { eventos << "encerrar:" + QString::number(codigo); };
        // One printer named HP and empty remaining fields. FormCreate needs a printer to get past
        // its check, and the fixed list makes the result the same on every machine.
        plataforma::DefinirFonteImpressoras([] { return plataforma::ImpressorasSistema{{"HP"}, {}, {}}; });
        UnidadeSistema.clear();
        PastaSistema.clear();
    }
    // GoogleTest calls this after the test body even when an ASSERT left it early, so the globals
    // are put back on failure too.
    void TearDown() override {
        Servicos() = servicosAnteriores;
        plataforma::DefinirFonteImpressoras({});
        UnidadeSistema.clear();
        PastaSistema.clear();
        // qgetenv gives an empty array for a variable that is not set, so empty is turned back
        // into unset and any other value is written again.
        if (anterior.isEmpty()) qunsetenv("ZELVAR_HOME");
        else qputenv("ZELVAR_HOME", anterior);
    }
    // GoogleTest makes a new fixture object for each test, so each one has its own folder, removed
    // with its contents when the object is destroyed.
    QTemporaryDir raiz;
    QString home;
    QByteArray anterior;
    ServicosVariaveis servicosAnteriores;
    QStringList eventos;
};

// A plain TEST without the fixture, because the first check must see the globals before any
// FormCreate of its own has touched them. It therefore saves and restores the shared state by
// itself.
TEST(Globais, DefaultsBeforeAndAfterTheHolderIsCreated) {
    const auto confere = [](const char *quando) {
        // The table is built inside the lambda, so each call copies the globals as they are at
        // that moment. A static table would compare the values of the first call twice.
        const struct { const char *nome; QString valor, esperado; } casos[] = {
            {"ModuloRelatorio", ModuloRelatorio, "N"},
            {"TipoEstacao", TipoEstacao, "UNICO"},
            {"UsuarioMySql", UsuarioMySql, "root"},
            {"SenhaMySql", SenhaMySql, ""},
            {"NomeConexao", NomeConexao, "rede"},
            {"NomeEmpresaCompleto", NomeEmpresaCompleto, "Nome Completo de sua Empresa"},
            {"EnderecoEmpresa1", EnderecoEmpresa1, "Endereço Empresa 1"},
            {"EnderecoEmpresa2", EnderecoEmpresa2, "Endereço Empresa 2"},
            {"DataConfigBaseLocal", DataConfigBaseLocal, "02/01/2025"},
            {"DataConfigBase", DataConfigBase, "02/01/2025"},
            {"DataCatalogoDireitos", DataCatalogoDireitos, "21/02/2025"},
            {"DataEstrutura", DataEstrutura, "03/01/2025"},
            {"SimboloMoeda", SimboloMoeda, "R$"},
            {"ComprimentoPapel", ComprimentoPapel, "297"},
            {"LarguraPapel", LarguraPapel, "210"},
            {"IndiceImpressora", IndiceImpressora, "0"},
            {"IndiceImpressoraAnterior", IndiceImpressoraAnterior, "0"},
            {"MostrarProgressoEstrutura", MostrarProgressoEstrutura, "S"},
            {"LogDesligado", LogDesligado, ""},
            {"EmpresaSelecionada", EmpresaSelecionada, ""},
            {"ModoNuvem", ModoNuvem, ""},
        };
        for (const auto &c : casos) EXPECT_EQ(c.valor, c.esperado) << c.nome << " " << quando;
        EXPECT_FALSE(IndexacaoNaJanela) << quando;
        EXPECT_FALSE(SistemaAtivoAplicado) << quando;
        EXPECT_FALSE(BancoConectado) << quando;
    };
    confere("at program start");

    // The holder puts the defaults back even after something changed them.
    QTemporaryDir home;
    const QByteArray anterior = qgetenv("ZELVAR_HOME");
    qputenv("ZELVAR_HOME", home.path().toLocal8Bit());
    const ServicosVariaveis servicos = Servicos();
    Servicos() = {};
    Servicos().Passo = [] {};
    plataforma::DefinirFonteImpressoras([] { return plataforma::ImpressorasSistema{}; });
    // Four defaults are spoiled on purpose. Without this the second check would pass even if the
    // holder wrote nothing at all.
    TipoEstacao = "ESTACAO";
    SenhaMySql = "x";
    EmpresaSelecionada = "SP";
    SistemaAtivoAplicado = true;
    {
        // The block ends the holder's life before the services and folders it worked with are put
        // back.
        TVariaveis holder;
        holder.FormCreate();
        confere("after FormCreate");
        EXPECT_EQ(PrefixoVersao, VersaoPrograma.left(4));
        // No account is built in: without fabricante.ini there is no password either.
        EXPECT_TRUE(SenhaArquivosFabricante.isEmpty());
    }
    // The checks above are EXPECTs, which record a failure and go on, so this clean-up is reached
    // when a default is wrong.
    Servicos() = servicos;
    plataforma::DefinirFonteImpressoras({});
    UnidadeSistema.clear();
    PastaSistema.clear();
    if (anterior.isEmpty()) qunsetenv("ZELVAR_HOME");
    else qputenv("ZELVAR_HOME", anterior);
}

TEST_F(Holder, FormCreateRunsItsStepsInOrder) {
    TVariaveis holder;
    // The constructor alone already publishes the object through the global pointer, before
    // FormCreate runs.
    ASSERT_EQ(Variaveis, &holder);
    holder.FormCreate();
    // The whole recording is compared, so a missing, extra or swapped call fails the test. The
    // eleven "passo" entries carry no name: they are told apart only by the events around them, so
    // a new step in FormCreate means adding its entry at the right place.
    const QStringList esperado = {
        "fundo:FundoVendedorMovel",
        "legenda:Zelvar Voveraro Company - Display 5.00.001-7",
        "alerta", "passo",     // 4
        "passo",               // 5 printer
        "passo",               // 6 defaults
        "passo",               // 7 paths
        "legenda:Zelvar Voveraro Company - Imagens 5.00.001-7", "ip",
        "subpasta", "icones", "passo",  // 9 (a fresh folder lacks mdfe/, cte/ ...)
        "legenda:Zelvar Voveraro Company - Conexões 5.00.001-7", "conexoes", "passo",
        "passo", "passo",      // 11
        "tempo:tm14", "passo", // 12: the name is still empty, so the 14-hour timer runs
        "passo",               // 13 printers
        "passo",               // 14 hardware
    };
    EXPECT_EQ(eventos, esperado);

    EXPECT_EQ(VersaoPrograma, "5.00.001-7");
    EXPECT_EQ(PrefixoVersao, "5.00");
    // The home splits at its last folder: the temporary path becomes UnidadeSistema and "/zelvar"
    // PastaSistema. Joined again with a relative name they must give the real path, which
    // CaminhoSistema checks below.
    EXPECT_EQ(UnidadeSistema, raiz.path());
    EXPECT_EQ(PastaSistema, "/zelvar");
    EXPECT_EQ(UnidadeMySql, UnidadeSistema);
    EXPECT_EQ(DiretorioWindows, "/etc");
    EXPECT_EQ(CaminhoSistema("txt/a.txt"), home + "/txt/a.txt");
    // QLocale() without an argument is the process default, so this checks a setting that number
    // formatting elsewhere picks up as well.
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    EXPECT_EQ(QLocale().groupSeparator(), ".");

    // No folder is made by hand in the server's data folder: the server makes the databases.
    EXPECT_TRUE(QDir(home + "/mysql/data").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // The logos, the one without a dot included, and the logo picture read back.
    for (const char *arquivo : {"logoservico.bmp", "logocobrancabmp", "brisol.bmp", "estoque.bmp",
                                "lgreg.bmp", "logotipo.bmp", "logotipo.jpg", "lg.bmp",
                                "parlivoorganizer.bmp", "logozelvar.bmp"})
        EXPECT_TRUE(QFileInfo::exists(home + "/bmp/" + arquivo)) << arquivo;
    EXPECT_FALSE(holder.LogoSql.isNull());

    // The two module tables run in parallel and may have gaps: at each index both entries are
    // filled or both are empty. Adding a module means filling the same index in both and raising
    // the expected 42.
    int preenchidos = 0;
    for (int i = 0; i < TamanhoTabelaModulos; ++i) {
        EXPECT_EQ(TabelaModulosCodigo[i].isEmpty(), TabelaModulosNome[i].isEmpty()) << i;
        if (TabelaModulosCodigo[i].isEmpty()) continue;
        ++preenchidos;
        EXPECT_TRUE(TabelaModulosCodigo[i].endsWith("SQL") || TabelaModulosCodigo[i].endsWith("PAF") ||
                    TabelaModulosCodigo[i].endsWith("ERP")) << TabelaModulosCodigo[i].toStdString();
        EXPECT_EQ(TabelaModulosNome[i], TabelaModulosNome[i].toUpper());
    }
    EXPECT_EQ(preenchidos, 42);
    EXPECT_TRUE(TabelaModulosNome.front() == "ZOZA");
    EXPECT_TRUE(ListaSistemasFiscais.startsWith("(Zelvar Desktop Zoza),(Zelvar Desktop Pis Cofins),"));
    // Each entry stands in its own parentheses, so counting "(" counts the entries. A name
    // containing a parenthesis would upset the count.
    EXPECT_EQ(ListaSistemasFiscais.count('('), 6);
    EXPECT_EQ(ListaSistemasFinanceiros.count('('), 6);
    EXPECT_EQ(ListaSistemasComerciais.count('('), 22);

    // HP comes from the fake source and "PDF" is added by the program.
    EXPECT_EQ(holder.NomeImpressora, QStringList({"HP", "PDF"}));
    // Holds with or without a readable machine-id file, since the reader answers "00000000" when
    // it cannot get a serial and the identifier starts with the same text.
    EXPECT_TRUE(IdentificadorMaquina.startsWith(LerSerialMaquina("/etc/machine-id")));
}

TEST_F(Holder, ACompleteInstallationSkipsTheFolderTreeAndKeepsTheCustomersLogo) {
    for (const char *pasta : {"mdfe", "cte", "bmp"}) QDir().mkpath(home + "/" + pasta);
    QDir().mkpath(home + "tmp");
    // An empty file is enough here, as it only has to exist.
    QFile impressora(home + "/bmp/impressora.bmp");
    ASSERT_TRUE(impressora.open(QIODevice::WriteOnly));
    impressora.close();
    QFile logo(home + "/bmp/logotipo.jpg");
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    // These bytes are not a picture, so reading the same text back later shows that the file was
    // not written over.
    logo.write("meu logo");
    logo.close();

    // The module name is read during FormCreate, so it is set first. It is a global edit that
    // outlives the test and is cleared right after the call, before any ASSERT can leave the body.
    NomeModulo.setText("Zelvar Desktop Núcleo");
    TVariaveis holder;
    holder.FormCreate();
    NomeModulo.clear();
    EXPECT_FALSE(eventos.contains("subpasta"));
    EXPECT_TRUE(eventos.contains("icones"));
    EXPECT_TRUE(eventos.contains("tempo"));  // no 14-hour timer for that edition
    // On a fresh folder both logotipo files are created. With the customer's jpg in place the bmp
    // must not appear either.
    EXPECT_FALSE(QFileInfo::exists(home + "/bmp/logotipo.bmp"));
    QFile lido(home + "/bmp/logotipo.jpg");
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), "meu logo");
}

TEST_F(Holder, WithoutADefaultPrinterTheProgramEndsAtOnce) {
    // The error text chooses the message: "No default printer" becomes the long fixed instruction,
    // and any other text is appended to a general sentence, as "cups down" shows.
    const struct { const char *erro; QString mensagem; } casos[] = {
        {"No default printer",
         "Não existe impressora padrão definida no windows, impossível continuar, entre nas "
         "configurações de impressora do windows e defina a impressora padrão mesmo que você não "
         "tenha uma fisicamente conectada ao seu equipamento !!!"},
        {"cups down", "Erro ao ler as impressoras do windows com a mensagem:cups down"},
    };
    for (const auto &c : casos) {
        eventos.clear();
        const std::string erro = c.erro;
        // The return type is spelled out because a body that only throws would be deduced as void.
        // The text is captured by value, since the source stays installed after this pass of the
        // loop has ended.
        plataforma::DefinirFonteImpressoras([erro]() -> plataforma::ImpressorasSistema {
            throw std::runtime_error(erro);
        });
        teste::RoteiroMensagens roteiro;
        TVariaveis holder;
        holder.FormCreate();
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.mostradas[0].texto, c.mensagem);
        EXPECT_EQ(roteiro.mostradas[0].titulo, "Atenção");
        EXPECT_EQ(roteiro.mostradas[0].tipo, "OK");
        EXPECT_EQ(roteiro.mostradas[0].cor, 255u);
        // The fake Encerrar only records the code, so FormCreate carries on in a live process and
        // has to return by itself. The missing "conexoes" shows that it stopped before opening
        // connections.
        EXPECT_EQ(eventos.last(), "encerrar:1");
        EXPECT_FALSE(eventos.contains("conexoes"));
    }
    // With the printer layer's "PDF" a machine without printers starts normally.
    plataforma::DefinirFonteImpressoras([] { return plataforma::ImpressorasSistema{}; });
    teste::RoteiroMensagens roteiro;
    EXPECT_TRUE(ExisteImpressoraWindows());
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

TEST(PastaSistema, SplitsTheStartUpFolder) {
    // The last folder becomes the second part and what precedes it the first, which is empty for
    // "/zelvar". A trailing slash is dropped. Below a "bill" folder the cut is made at that
    // folder, so "/opt/bill05/debug/x" gives "/opt" and "/bill05", losing "/debug/x".
    const struct { const char *pasta, *unidade, *resto; } casos[] = {
        {"/opt/zelvar", "/opt", "/zelvar"},
        {"/zelvar", "", "/zelvar"},
        {"/home/Ana/Zelvar/", "/home/Ana", "/Zelvar"},  // case kept: Linux paths are case-sensitive
        {"/opt/bill05/debug/x", "/opt", "/bill05"},     // inside a "bill" folder: that folder
        {"/opt/BILL05", "/opt", "/BILL05"},
    };
    for (const auto &c : casos) {
        QString unidade, pasta;
        DividirPastaSistema(c.pasta, unidade, pasta);
        EXPECT_EQ(unidade, c.unidade) << c.pasta;
        EXPECT_EQ(pasta, c.resto) << c.pasta;
    }
}

TEST(IdentificadorMaquina, ComputesTheSystemsFormat) {
    // The result is the serial, the sum, and then the decimal character code of each of those
    // twelve characters. "1A2B3C4D" gives 49 65 50 66 51 67 52 68 and "3153" gives 51 49 53 51, so
    // the text is 12 + 24 = 36 characters long.
    EXPECT_EQ(CalcularIdentificadorMaquina("1A2B3C4D", 3153), "1A2B3C4D3153496550665167526851495351");

    QTemporaryDir dir;
    // The file object is local to the lambda, so it is closed and its contents are written out
    // before the returned path is used.
    const auto grava = [&](const char *nome, const QByteArray &texto) {
        QFile f(dir.path() + "/" + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return f.fileName();
    };
    const QString id = grava("machine-id", "1a2b3c4d9e8f00112233445566778899\n");
    const QString curto = grava("curto", "1a2b\n");
    // Two processors with different values, plus a "model name" line that must not be taken for
    // "model".
    const QString cpu = grava("cpuinfo",
        "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 85\n"
        "model name\t: Intel(R) Xeon(R)\nstepping\t: 7\n\nprocessor\t: 1\nmodel\t\t: 99\nstepping\t: 1\n");
    // The first eight characters in upper case. A file with fewer, or no file, gives eight zeros
    // instead of a partial serial.
    EXPECT_EQ(LerSerialMaquina(id), "1A2B3C4D");
    EXPECT_EQ(LerSerialMaquina(curto), "00000000");
    EXPECT_EQ(LerSerialMaquina(dir.path() + "/nada"), "00000000");
    // The first processor's model times 256, plus its stepping, plus a number for the
    // architecture: 21760 + 7 + 8664 = 30431. Using the second processor would give 99 * 256 + 1
    // instead. For arm64 the sum is 0 although the file has both values.
    EXPECT_EQ(LerSomaProcessador(cpu, "x86_64"), 85 * 256 + 7 + 8664);
    EXPECT_EQ(LerSomaProcessador(cpu, "i386"), 85 * 256 + 7 + 586);
    EXPECT_EQ(LerSomaProcessador(cpu, "arm64"), 0);
}

// Builds one row as the users query returns it. Omitted dates are invalid QDates, meaning no pause
// on that side.
QVariantMap Usuario(const char *apelido, const char *setor, QDate inicio = {}, QDate fim = {}) {
    return {{"apelido", apelido}, {"setor", setor},
            {"ParlivoInicioDesativar", inicio}, {"ParlivoFimDesativar", fim}};
}

TEST(MontaUsuarios, GroupsBySectorAndLeavesPausedUsersOutOfTheActiveList) {
    // DataServidor plays the part of today when pauses are judged, so the test does not depend on
    // the real date.
    DataServidor = QDate(2025, 3, 10);
    const QDate ontem = DataServidor.addDays(-1), amanha = DataServidor.addDays(1);
    QList<QString> sqls;
    const ServicosVariaveis anteriores = Servicos();
    // Answers by the start of the SQL text. The lambda refers to locals of this test, so the old
    // services must be back before the test ends.
    Servicos().AbrirConsulta = [&](const QString &conexao, const QString &sql) -> QList<QVariantMap> {
        EXPECT_EQ(conexao, "Rede");
        sqls << sql;
        if (sql.startsWith("select id_vendedor,apelido"))
            return {Usuario("JOAO", "caixa", ontem, amanha), Usuario("ana maria", "vendas", {}, ontem),
                    Usuario("BETO", "vendas"), Usuario("SEM SETOR", "")};
        if (sql.startsWith("select id_vendedor from vensenblob"))
            return {{{"id_vendedor", 1}}, {{"id_vendedor", 2}}, {{"id_vendedor", 3}}, {{"id_vendedor", 4}}};
        // Takes what stands between the first two quotes, so "id_vendedor='3'" gives "3".
        const QString id = sql.section('\'', 1, 1);
        // One user for each outcome of the project list: CARLA qualifies, DANI has a dismissal
        // date, EVA has an empty direitosenha, and FABIO's pause ends today, which still counts as
        // paused.
        if (id == "1") return {{{"apelido", "CARLA"}, {"direitosenha", "x"}, {"demissao", QDate()}}};
        if (id == "2") return {{{"apelido", "DANI"}, {"direitosenha", "x"}, {"demissao", QDate(2024, 1, 1)}}};
        if (id == "3") return {{{"apelido", "EVA"}, {"direitosenha", ""}}};
        return {{{"apelido", "FABIO"}, {"direitosenha", "x"},
                 {"ParlivoInicioDesativar", ontem}, {"ParlivoFimDesativar", DataServidor}}};
    };
    TVariaveis holder;
    holder.LbxUsuarios << "velho";
    holder.MontaUsuarios();
    Servicos() = anteriores;
    DataServidor = QDate();

    // The stale "velho" is gone. A heading precedes each sector and names are capitalised word by
    // word. The user with an empty sector is listed without a heading, and no empty entry goes
    // into LbxSetor.
    EXPECT_EQ(holder.LbxUsuarios, QStringList({" --- > Caixa", "Joao", " --- > Vendas", "Ana Maria",
                                               "Beto", "Sem Setor"}));
    EXPECT_EQ(holder.LbxSetor, QStringList({"Caixa", "Vendas"}));
    EXPECT_EQ(holder.LbxUsuariosTotal, QStringList({"Joao", "Ana Maria", "Beto", "Sem Setor"}));
    // Joao's pause runs from yesterday to tomorrow, so he is left out. Ana Maria's ended yesterday
    // and she counts as active.
    EXPECT_EQ(holder.LbxUsuariosAtivos, QStringList({"Ana Maria", "Beto", "Sem Setor"}));
    EXPECT_EQ(holder.LbxUsuariosProjeto, QStringList({"Carla"}));
    ASSERT_GE(sqls.size(), 3);
    EXPECT_EQ(sqls[0], "select id_vendedor,apelido,setor,ParlivoInicioDesativar,ParlivoFimDesativar,"
                       "Foto32x32,assinatura,recno from vendedor where (demissao is null or demissao=0) "
                       "and (direitosenha is not null) and direitosenha<>'' order by setor,apelido");
    EXPECT_EQ(sqls[1], "select id_vendedor from vensenblob where nome='reruderezoprojetoocorrenciaincluir'"
                       " and status='T'");
    EXPECT_EQ(sqls[2], "select apelido,demissao,direitosenha,ParlivoInicioDesativar,ParlivoFimDesativar"
                       " from vendedor  where id_vendedor='1'");
}

TEST(MontaUsuarios, AQueryThatDoesNotOpenLeavesTheListsEmpty) {
    const ServicosVariaveis anteriores = Servicos();
    // The service has no other sign of failure than an empty list, so a query that did not open
    // and one without rows look the same to the caller.
    Servicos().AbrirConsulta = [](const QString &, const QString &) { return QList<QVariantMap>(); };
    TVariaveis holder;
    holder.LbxUsuariosAtivos << "velho";
    holder.MontaUsuarios();
    Servicos() = anteriores;
    EXPECT_TRUE(holder.LbxUsuarios.isEmpty());
    EXPECT_TRUE(holder.LbxUsuariosAtivos.isEmpty());
}

TEST(MontaMemoConfigDireito, FillsTheOptionListsAndNeverPutsABadMachineCodeInSql) {
    const ServicosVariaveis anteriores = Servicos();
    QStringList sqls;
    // Both queries get the same two rows, one with status T and one with F, so the lists differ
    // only by what the method filters: the plain list keeps T, the "Total" list keeps both.
    Servicos().AbrirConsulta = [&](const QString &conexao, const QString &sql) -> QList<QVariantMap> {
        sqls << conexao + ":" + sql;
        return {{{"nome", "a"}, {"status", "T"}}, {{"nome", "b"}, {"status", "F"}}};
    };
    TVariaveis holder;
    CodigoMaquina = "a1";
    holder.MontaMemoConfigDireito();
    EXPECT_EQ(sqls, QStringList({"Rede:select nome,status from cfblob", "Local:select nome,status from cfgrlbloba1"}));
    EXPECT_EQ(holder.ListaConfigRede, QStringList({"a"}));
    EXPECT_EQ(holder.ListaConfigLocalTotal, QStringList({"a", "b"}));
    sqls.clear();
    // The machine code becomes part of a table name, cfgrlblob plus "a1" above, which quoting as a
    // value does not cover. With this code the local query is not sent at all, while the network
    // query still runs.
    CodigoMaquina = "a1;drop table x";
    holder.MontaMemoConfigDireito();
    EXPECT_EQ(sqls, QStringList({"Rede:select nome,status from cfblob"}));
    EXPECT_TRUE(holder.ListaConfigLocal.isEmpty());
    CodigoMaquina.clear();
    Servicos() = anteriores;
}

TEST(Catalogos, ReadsOptionAndRightsLines) {
    // The layout is [principal]<secundario>(terciario)|quaternario!{nome}, then the status and an
    // optional "&" code. A rights line writes the status as "#F", an option line as "/F" and a
    // backslash, which is why the flag chooses between two parsers. Parts that are absent come
    // back empty.
    const struct { const char *linha; bool opcao; LinhaCatalogo esperado; } casos[] = {
        {"[Todos]<Geral>(Ver Mensagens Bíblicas na Entrada do Sistema){biblia}", false,
         {"Todos", "Geral", "Ver Mensagens Bíblicas na Entrada do Sistema", "", "biblia", "", ""}},
        {"[Revenda]<Acesso>(Débitos)|Ver!{revendadebitosver}#F", false,
         {"Revenda", "Acesso", "Débitos", "Ver", "revendadebitosver", "F", ""}},
        {"[Estoque]<Movimento>(Venda)|Ver!{vendaver}      &VM", false,
         {"Estoque", "Movimento", "Venda", "Ver", "vendaver", "", "VM"}},
        {"[Cindora]<Atendimento>(Restaurante)|Excluir Ítem impresso na cozinha!{gourmetexcluiritemimpresso}#T    &GM",
         false, {"Cindora", "Atendimento", "Restaurante", "Excluir Ítem impresso na cozinha",
                 "gourmetexcluiritemimpresso", "T", "GM"}},
        {"[Todos os Módulos]<Geral>(Quando for Excluir algo peça-me confirmação){confirmaexclusao}/T\\", true,
         {"Todos os Módulos", "Geral", "Quando for Excluir algo peça-me confirmação", "", "confirmaexclusao", "T", ""}},
        {"[Todos os Módulos]<Geral>(Usar numeração do multi-empresa para controlar numeração de nota fiscal e "
         "Movimento){numeracaomultiempresa}/F\\  &VM", true,
         {"Todos os Módulos", "Geral",
          "Usar numeração do multi-empresa para controlar numeração de nota fiscal e Movimento", "",
          "numeracaomultiempresa", "F", "VM"}},
        {"[Estoque]<Cadastro de Estoque>(Aba visível)|Grade!{estoqueabagradever}/T\\", true,
         {"Estoque", "Cadastro de Estoque", "Aba visível", "Grade", "estoqueabagradever", "T", ""}},
        // Without "}" the key is empty; without "{" it is what comes before "}".
        {"[X]<Y>(Z){semfim", true, {"X", "Y", "Z", "", "", "", ""}},
        {"", true, {}},
    };
    for (const auto &c : casos) {
        const LinhaCatalogo l = c.opcao ? LerLinhaOpcao(c.linha) : LerLinhaDireito(c.linha);
        EXPECT_EQ(l.principal, c.esperado.principal) << c.linha;
        EXPECT_EQ(l.secundario, c.esperado.secundario) << c.linha;
        EXPECT_EQ(l.terciario, c.esperado.terciario) << c.linha;
        EXPECT_EQ(l.quaternario, c.esperado.quaternario) << c.linha;
        EXPECT_EQ(l.nome, c.esperado.nome) << c.linha;
        EXPECT_EQ(l.status, c.esperado.status) << c.linha;
        EXPECT_EQ(l.mobile, c.esperado.mobile) << c.linha;
    }
    EXPECT_EQ(LerLinhaOpcao("[X]abc}").nome, "[X]abc");
}

TEST(Catalogos, ReadsTableLines) {
    // The area is the trimmed text before the first dash, so a second dash in the description does
    // no harm: "Cx  - Caixa" gives "Cx" while the description keeps its double space. The blanks
    // between the parts may be missing, as in the DRE line.
    const struct { const char *linha; const char *descricao, *area, *tabela, *local; bool c; } casos[] = {
        {"(Est - Ajuste de Estoque)                                   [AJUSTE]          @L",
         "Est - Ajuste de Estoque", "Est", "AJUSTE", "L", false},
        {"(Est - Configuração de Carnê)                               [CONFIGCARNE]     @L      <C>",
         "Est - Configuração de Carnê", "Est", "CONFIGCARNE", "L", true},
        {"(Fin - Tabela de DRE - Demonstrativo resultado do exercício)[DRE]             @R",
         "Fin - Tabela de DRE - Demonstrativo resultado do exercício", "Fin", "DRE", "R", false},
        {"(Cx  - Caixa)      [CAIXA]      @R", "Cx  - Caixa", "Cx", "CAIXA", "R", false},
    };
    for (const auto &c : casos) {
        const LinhaTabelaCatalogo l = LerLinhaTabela(c.linha);
        EXPECT_EQ(l.descricao, c.descricao) << c.linha;
        EXPECT_EQ(l.area, c.area) << c.linha;
        EXPECT_EQ(l.tabela, c.tabela) << c.linha;
        EXPECT_EQ(l.local, c.local) << c.linha;
        EXPECT_EQ(l.marcaC, c.c) << c.linha;
    }
}

TEST(TipoNegocio, SetsTheActiveSystem) {
    const struct { const char *tipo, *sistemaAntes, *modulo, *sistema, *tipoModulo; } casos[] = {
        {"Restaurante", "Zoza", "", "Cindora", "x"},
        {"Padaria", "Zoza", "", "Zoza", "padaria"},
        {"Loja", "Zoza", "", "Frente de Caixa", "caixa"},
        {"Loja", "Pet", "", "Pet", "x"},
        {"Loja", "Oficina", "", "Oficina", "x"},
        {"Pet shop", "Zoza", "", "Pet", "x"},
        {"Outro", "Zoza", "", "Zoza", "x"},
        {"Loja", "Zoza", "Zelvar Cindora", "cindora", "gourmet"},
    };
    // No FormCreate here: the edit's handler already works once the object is constructed.
    TVariaveis holder;
    for (const auto &c : casos) {
        SistemaAtivo.setText(c.sistemaAntes);
        NomeModulo.setText(c.modulo);
        // A marker value: a case that expects "x" says that the handler left TipoModulo alone.
        TipoModulo = "x";
        // Several cases in a row use "Loja", and setting the same text again would not count as a
        // change. Clearing first makes the handler run for each case.
        holder.TipoNegocio.clear();
        holder.TipoNegocio.setText(c.tipo);  // the edit's change runs the handler
        EXPECT_EQ(SistemaAtivo.text(), c.sistema) << c.tipo << " " << c.sistemaAntes;
        EXPECT_EQ(TipoModulo, c.tipoModulo) << c.tipo << " " << c.sistemaAntes;
    }
    EXPECT_EQ(holder.CorSolida.cor, 20639u);
    EXPECT_EQ(holder.CorSolida.corFonte, 0xFFFFFFu);
    SistemaAtivo.clear();
    NomeModulo.clear();
    TipoModulo.clear();
}

TEST(FiltrarEmpresa, AcceptsOnlyVisibleCompanies) {
    TVariaveis holder;
    // An empty list of visible companies accepts nothing, rather than everything. Once filled, it
    // is compared without regard to case.
    EXPECT_FALSE(holder.FiltrarEmpresa("01"));
    EXPECT_FALSE(holder.FiltrarEmpresa(""));
    holder.EmpresaVisivel = {"01", "MATRIZ"};
    EXPECT_TRUE(holder.FiltrarEmpresa("01"));
    EXPECT_TRUE(holder.FiltrarEmpresa("matriz"));
    EXPECT_FALSE(holder.FiltrarEmpresa("02"));
}

TEST(FundoSplash, FirstTitleWordInTheOrderOfTests) {
    // A title may contain several known words and the first test that matches decides, so moving a
    // test in EscolherFundoSplash changes the result for such titles.
    const struct { const char *titulo, *fundo; } casos[] = {
        {"Zelvar Desktop Zoza Fiscal", "FundoSefaz"},
        {"Zelvar Pet Oficina", "FundoOficina"},  // "Oficina" is tested before "Pet"
        {"Zelvar Caixa", "MktCaixa"},
        {"Zelvar Produção", "FundoProducao"},
        {"Zelvar Vendedor", "FundoVendedorMovel"},
    };
    for (const auto &c : casos) EXPECT_EQ(TVariaveis::EscolherFundoSplash(c.titulo), c.fundo) << c.titulo;
}

}  // namespace
