// The compiled catalogues and the sync of the option and rights rows with them.
#include "ambiente.h"

#include "core/catalogo.h"
#include "core/direitos.h"
#include "core/sincronizacatalogo.h"
#include "core/tabelasmaquina.h"
#include "core/variaveis.h"
#include "database/travabanco.h"
#include "platform/ui/tela.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtWidgets/QProgressBar>

using namespace zv;
using namespace zv::teste;

namespace {

// Totals that Contar gathers in one pass. linhas includes blank lines and itens leaves them out.
// chaves holds the distinct keys, so itens minus chaves.size() tells how many lines repeat a key
// seen before.
struct ContagemCatalogo {
    int linhas = 0, itens = 0, t = 0, f = 0, vm = 0, gm = 0, detalhes = 0;
    QSet<QString> chaves;
    QMap<QString, int> porModulo;
};

// opcao picks the parser, because the two kinds of line write their default differently: an option
// ends in "/T\" and a right in "#T". A failed bracket check reports its line and the count goes
// on, so the totals stay complete.
ContagemCatalogo Contar(const QStringList &catalogo, bool opcao) {
    ContagemCatalogo c;
    c.linhas = int(catalogo.size());
    for (const QString &linha : catalogo) {
        if (linha.trimmed().isEmpty()) continue;
        const LinhaCatalogo l = opcao ? LerLinhaOpcao(linha) : LerLinhaDireito(linha);
        ++c.itens;
        // Keys are folded to lower case, so two spellings of one key count once. Lookups in chaves
        // must therefore pass a lower-case key.
        c.chaves.insert(l.nome.toLower());
        // A comparison adds 0 or 1. A line whose status is neither letter adds to neither total:
        // the rights have 313 + 164 = 477 such marks on 1720 lines.
        c.t += l.status == "T";
        c.f += l.status == "F";
        c.vm += l.mobile == "VM";
        c.gm += l.mobile == "GM";
        c.detalhes += !l.quaternario.isEmpty();
        // A module seen for the first time starts at 0. The map ends with one entry for each
        // principal found, so a comparison with Mapa also fails on a module that is missing from
        // the expected list.
        ++c.porModulo[l.principal];
        // Every line closes each bracket that it opens.
        for (const char *par : {"[]", "<>", "()", "{}"})
            EXPECT_EQ(linha.count(QLatin1Char(par[0])), linha.count(QLatin1Char(par[1]))) << linha.toStdString();
    }
    return c;
}

// Builds the expected counts per module. The names are decoded as UTF-8 so that accented ones
// equal the parsed text, and since insert replaces an earlier value, a name given twice would keep
// its last number.
QMap<QString, int> Mapa(std::initializer_list<std::pair<const char *, int>> pares) {
    QMap<QString, int> m;
    for (const auto &[nome, n] : pares) m.insert(QString::fromUtf8(nome), n);
    return m;
}

}  // namespace

// Pins the exact size and make-up of the compiled lists. An edit to a catalogue needs its numbers
// changed here and in the sync tests below, which expect the same 497, 97 and 1718 keys as row
// counts.
TEST(Catalogo, ContagensDosCatalogos) {
    const ContagemCatalogo d = Contar(CatalogoSenhaBase(), false);
    EXPECT_EQ(d.linhas, 2051);
    EXPECT_EQ(d.itens, 1720);
    // Two fewer than the items, because two lines repeat a key already taken. The sync makes one
    // row per key, so 1718 is also the number of rows a seller gets.
    EXPECT_EQ(d.chaves.size(), 1718);
    EXPECT_EQ(d.t, 313);
    EXPECT_EQ(d.f, 164);
    EXPECT_EQ(d.vm, 14);
    EXPECT_EQ(d.gm, 5);
    EXPECT_EQ(d.detalhes, 1257);
    // The module counts add up to the 1720 items. Names compare with their case: the rights write
    // "Pet clínica" and the options "Pet Clínica".
    EXPECT_EQ(d.porModulo,
              Mapa({{"Todos", 44}, {"Tabelas Secundárias", 50}, {"Tabelas Gerais", 93}, {"Virel", 11},
                    {"Ponto Eletrônico", 7}, {"Revenda", 11}, {"Brisol", 15}, {"Utilitários", 12}, {"Estoque", 441},
                    {"Pet clínica", 85}, {"Gráficos", 14}, {"Financeiro", 139}, {"Relatório", 109}, {"Cobrança", 9},
                    {"Dental", 36}, {"Frente de Caixa", 39}, {"Cindora", 46}, {"Oficina", 33}, {"Produção", 90},
                    {"Tele-Marketing", 23}, {"Bens", 12}, {"Maroki", 12}, {"Reruderezo", 125},
                    {"Sistemas Visiveis", 1}, {"Ótica", 12}, {"Sindicato", 89}, {"Parlivo Organizer", 71},
                    {"Zoza Pis Cofins", 35}, {"Zoza Fiscal", 20}, {"Dravos", 29}, {"Planejamento orçamentário", 7}}));

    const ContagemCatalogo r = Contar(CatalogoConfigBase(), true);
    EXPECT_EQ(r.linhas, 568);
    EXPECT_EQ(r.itens, 497);
    EXPECT_EQ(r.chaves.size(), 497);
    // Options have a default on each item: 223 + 274 = 497 here, and 44 + 53 = 97 for the
    // machine's list. Rights may come without one.
    EXPECT_EQ(r.t, 223);
    EXPECT_EQ(r.f, 274);
    EXPECT_EQ(r.vm, 59);
    EXPECT_EQ(r.gm, 0);
    EXPECT_EQ(r.porModulo,
              Mapa({{"Todos os Módulos", 32}, {"Movimentação de Estoque", 86}, {"Estoque", 35}, {"Clinica", 31},
                    {"Tabelas Gerais", 90}, {"Email", 1}, {"Parlivo", 12}, {"Financeiro", 28}, {"Produção", 52},
                    {"Cindora", 61}, {"Cobrança", 1}, {"Tavrino", 3}, {"Sintegra", 1}, {"Pet Clínica", 12},
                    {"Oficina", 26}, {"Ótica", 1}, {"Sindicato", 6}, {"Frente de Caixa", 14},
                    {"Vendedor Móvel", 5}}));

    const ContagemCatalogo m = Contar(CatalogoConfigBaseLocal(), true);
    EXPECT_EQ(m.linhas, 117);
    EXPECT_EQ(m.itens, 97);
    EXPECT_EQ(m.chaves.size(), 97);
    EXPECT_EQ(m.t, 44);
    EXPECT_EQ(m.f, 53);
    EXPECT_EQ(m.gm, 8);
    EXPECT_EQ(m.vm, 0);
    EXPECT_EQ(m.porModulo, Mapa({{"Configuração Regional País", 1}, {"Financeiro", 2}, {"Todos os Módulos", 22},
                                 {"Frente de Caixa", 49}, {"Cindora", 22}, {"Tablet", 1}}));
    // The local option test asks for a key that the catalogue does not have.
    EXPECT_FALSE(m.chaves.contains("usotouchscreen"));
    EXPECT_TRUE(m.chaves.contains("imprimeamarelo"));

    const QStringList tabelas = CatalogoArqBkp();
    EXPECT_EQ(tabelas.size(), 411);
    QStringList ordenadas = tabelas;
    ordenadas.sort(Qt::CaseInsensitive);
    // Compared with a copy sorted without regard to case, so a new table line has to go in at its
    // alphabetical place and not at the end.
    EXPECT_EQ(tabelas, ordenadas);
    int locais = 0, marcadas = 0;
    QMap<QString, int> porArea;
    QMap<QString, QString> lugar;
    for (const QString &linha : tabelas) {
        const LinhaTabelaCatalogo t = LerLinhaTabela(linha);
        // The place must be exactly "L" or "R". With 14 local lines out of 411, the other 397 are
        // "R".
        EXPECT_TRUE(t.local == "L" || t.local == "R") << linha.toStdString();
        locais += t.local == "L";
        marcadas += t.marcaC;
        ++porArea[t.area];
        // Keeps the place under the bare table name, so the checks below can ask for one table
        // without knowing the rest of its line.
        lugar[t.tabela] = t.local;
    }
    EXPECT_EQ(locais, 14);
    EXPECT_EQ(marcadas, 1);
    EXPECT_EQ(porArea.size(), 26);
    EXPECT_EQ(porArea["Ger"], 80);
    EXPECT_EQ(porArea["Est"], 73);
    EXPECT_EQ(porArea["Prd"], 29);
    EXPECT_EQ(lugar["CFGRLBLOB"], "L");
    EXPECT_EQ(lugar["CONFIGGRL"], "L");

    const QStringList impressoes = CatalogoTotalImpressao();
    EXPECT_EQ(impressoes.size(), 227);
    // A set drops repeats, so the same size as the list means that no line occurs twice.
    EXPECT_EQ(QSet<QString>(impressoes.begin(), impressoes.end()).size(), 227);
    // The lines of one kind stand together.
    QStringList tipos;
    // tipos grows by one when the kind changes from one line to the next. A kind that comes back
    // after another one is already in the list, and that fails the check.
    for (const QString &l : impressoes) {
        // Takes the text before the first "]" and drops the leading "[": "[Cancelada] Nota Simples
        // A4" gives "Cancelada".
        const QString tipo = l.section(QLatin1Char(']'), 0, 0).mid(1);
        if (tipos.isEmpty() || tipos.last() != tipo) {
            EXPECT_FALSE(tipos.contains(tipo)) << tipo.toStdString();
            // Added even after a failed check, so that last() follows the current kind and a
            // misplaced block is reported once instead of on each of its lines.
            tipos << tipo;
        }
    }
    EXPECT_EQ(tipos.size(), 24);
    EXPECT_EQ(impressoes.first(), "[Cancelada] Nota Simples A4");
}

// Compares sample lines whole, down to the run of spaces before "&VM" and the closing backslash.
// Reformatting one of these catalogue lines fails here even when it would still parse to the same
// fields.
TEST(Catalogo, LinhasReveladorasComoEstaoNosCatalogos) {
    // The values index the array catalogos below, so both must keep the same order.
    enum Qual { Direitos, Rede, Maquina, Tabelas };
    const struct { Qual catalogo; const char *linha; } casos[] = {
        {Direitos, "[Todos]<Geral>(Ver Mensagens Bíblicas na Entrada do Sistema){biblia}"},
        {Direitos, "[Todos]<Vida do Cliente>(Gerar Relatório de Compras){vidagerarrelatorio}#T"},
        {Direitos, "[Todos]<Parlivo>(Prioridade)|Ver!{parlivoprioridadever}"},
        {Direitos, "[Revenda]<Acesso>(Débitos)|Ver!{revendadebitosver}#F"},
        {Direitos, "[Estoque]<Movimento>(Venda)|Ver!{vendaver}      &VM"},
        {Direitos, "[Cindora]<Atendimento>(Restaurante)|Excluir Ítem impresso na cozinha!"
                   "{gourmetexcluiritemimpresso}#T    &GM"},
        {Rede, "[Todos os Módulos]<Geral>(Quando for Excluir algo peça-me confirmação){confirmaexclusao}/T\\"},
        {Rede, "[Todos os Módulos]<Geral>(Usar numeração do multi-empresa para controlar numeração de nota fiscal "
               "e Movimento){numeracaomultiempresa}/F\\  &VM"},
        {Rede, "[Estoque]<Cadastro de Estoque>(Aba visível)|Grade!{estoqueabagradever}/T\\"},
        {Maquina, "[Financeiro]<Todos>(Na Primeira Abertura os primeiro 50 registros sem ordem)"
                  "{financeirorecarrega50}/T\\"},
        {Maquina, "[Configuração Regional País]<Angola>(Frente de Caixa)|usar vida do cliente perfil titular e "
                  "dependente!{paisvidatitular}/F\\"},
        {Tabelas, "(Est - Ajuste de Estoque)                                   [AJUSTE]          @L"},
        {Tabelas, "(Est - Configuração de Carnê)                               [CONFIGCARNE]     @L      <C>"},
        {Tabelas, "(Fin - Tabela de DRE - Demonstrativo resultado do exercício)[DRE]             @R"},
    };
    const QStringList catalogos[] = {CatalogoSenhaBase(), CatalogoConfigBase(), CatalogoConfigBaseLocal(),
                                     CatalogoArqBkp()};
    for (const auto &c : casos)
        EXPECT_TRUE(catalogos[c.catalogo].contains(QString::fromUtf8(c.linha))) << c.linha;

    // The holder carries the compiled catalogues.
    TVariaveis holder;
    // The lists are equal right after construction, with no load called. The sync tests rely on
    // this: they start from the holder's own copy and cut lines out of it.
    EXPECT_EQ(holder.SenhaBase, catalogos[Direitos]);
    EXPECT_EQ(holder.ConfigBase, catalogos[Rede]);
    EXPECT_EQ(holder.ConfigBaseLocal, catalogos[Maquina]);
    EXPECT_EQ(holder.ArqBkp, catalogos[Tabelas]);
    EXPECT_EQ(holder.TotalImpressao, CatalogoTotalImpressao());
}

namespace {

// Gives each test a fresh holder, the tables the sync writes to and two sellers. Several of the
// values it sets are globals that outlive the test, so TearDown has to put them back.
class Sincronizacao : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A fatal failure or a skip in the base SetUp ends only that function. Without this return
        // the statements below would run on a base that was never made ready.
        if (HasFatalFailure() || IsSkipped()) return;
        holder = std::make_unique<TVariaveis>();
        // Waits are added up in pausa instead of slept, which keeps the tests quick and lets one
        // of them check the total. The function holds this, so TearDown must put the earlier one
        // back before the fixture is gone.
        esperadorAnterior = ui::DefinirEsperador([this](int ms) { pausa += ms; });
        MostrarProgressoEstrutura = "N";
        // The code and the suffix of the two table names below belong together: "a0" gives
        // configgrla0 and cfgrlbloba0.
        CodigoMaquina = "a0";
        TabelaConfigGrl = "configgrla0";
        TabelaCfGrlBlob = "cfgrlbloba0";
        // Columns shared by the options and the rights. testado and data are the marks a sync
        // leaves on a row, and the date is what later decides whether the rows are still up to
        // date.
        const QString colunas =
            "recno int not null auto_increment primary key, id_cfblob int, principal varchar(100), "
            "secundario varchar(170), terciario varchar(170), quaternario varchar(170), mobile varchar(80), "
            "nome varchar(80), status varchar(1), testado varchar(1), data date";
        Preparar("create table cfblob (" + colunas + ", configuracao varchar(250))");
        Preparar("create table vensenblob (" + colunas + ", id_vendedor int)");
        Preparar("create table vendedor (recno int not null auto_increment primary key, id_vendedor int, "
                 "apelido varchar(40))");
        // Two sellers, so that a sync of one can be checked against untouched rows of the other.
        Preparar("insert into vendedor (id_vendedor,apelido) values (7,'ANA'),(9,'BIA')");
    }
    void TearDown() override {
        ui::DefinirEsperador(esperadorAnterior);
        MostrarProgressoEstrutura = "S";
        TabelaConfigGrl.clear();
        TabelaCfGrlBlob.clear();
        // Undone in the reverse order of SetUp: the fixture's own state first, the base last.
        holder.reset();
        BancoZv::TearDown();
    }
    // A catalogue without the line of a key.
    static QStringList Sem(QStringList catalogo, const QString &chave) {
        // The braces are part of the match, so a key that is merely the beginning or end of a
        // longer one leaves that line alone. The list comes in by value and the caller's copy
        // stays whole.
        catalogo.removeIf([&](const QString &l) { return l.contains("{" + chave + "}"); });
        return catalogo;
    }
    std::unique_ptr<TVariaveis> holder;
    ui::Esperador esperadorAnterior;
    int pausa = 0;
    // Collects the messages raised during a test. Most tests end by checking that there were none.
    RoteiroMensagens roteiro;
};

}  // namespace

TEST_F(Sincronizacao, OpcoesDeRedeSeguemOCatalogo) {
    // What a first fill leaves: undated rows, one of an older build under "Gourmet", one changed by the user.
    Preparar("insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status) values "
             "(1,'Todos os Módulos','Geral','Texto antigo','confirmaexclusao','F'),"
             "(2,'Gourmet','Mesa','Antiga','opcaoremovida','T'),"
             "(3,'Gourmet','Mesa','Outra','maiorvalorpizza','F')");
    // Of the three rows, one key is gone from the catalogue and is deleted, two are kept and
    // brought up to date, and 495 are inserted: 2 + 495 = 497.
    AtualizaCfBlob();
    EXPECT_EQ(Valor("select count(*) from cfblob"), "497");
    EXPECT_EQ(Valor("select count(distinct nome) from cfblob"), "497");
    EXPECT_EQ(Valor("select count(*) from cfblob where testado='S' and data='2025-01-02'"), "497");
    EXPECT_EQ(Valor("select count(*) from cfblob where nome='opcaoremovida'"), "0");
    // The status stays; the texts follow the line.
    EXPECT_EQ(Valor("select concat(status,'|',terciario,'|',id_cfblob) from cfblob where nome='confirmaexclusao'"),
              "F|Quando for Excluir algo peça-me confirmação|1");
    EXPECT_EQ(Valor("select concat(status,principal) from cfblob where nome='maiorvalorpizza'"), "FCindora");
    // New rows: their default, the mark, ids after the largest in line order.
    EXPECT_EQ(Valor("select concat(status,mobile,id_cfblob) from cfblob where nome='numeracaomultiempresa'"),
              "FVM7");
    // The largest id before the sync was 3, so the first new key takes 4 and the fourth,
    // numeracaomultiempresa, takes 7. The deleted row's 2 is not given out again.
    EXPECT_EQ(Valor("select concat(status,id_cfblob) from cfblob where nome='naocontarnumeracaonfenfce'"), "T4");
    EXPECT_EQ(Valor("select count(distinct id_cfblob) from cfblob"), "497");
    // The catalogue has 223 defaults of "T". Both kept rows stand on lines with that default but
    // hold the "F" they had before: 223 - 2 = 221.
    EXPECT_EQ(Valor("select count(*) from cfblob where status='T'"), "221");  // two kept their F

    // Every row dated: a second sync touches nothing, not even a row changed since.
    Preparar("update cfblob set status='T', quaternario='mexido' where nome='confirmaexclusao'");
    // A key the catalogue does not know, yet dated like the others. It survives the next call,
    // which shows that the date alone decides whether the sync runs.
    Preparar("insert into cfblob (nome,status,data) values ('estranha','T','2025-01-02')");
    const QString antes = Todas("select * from cfblob order by recno");
    AtualizaCfBlob();
    EXPECT_EQ(Todas("select * from cfblob order by recno"), antes);

    // One row older than the catalogue runs the whole sync again; a key gone from the catalogue goes.
    holder->ConfigBase = Sem(holder->ConfigBase, "trocorelogio");
    // One old date among 498 rows is enough. The run then drops "estranha" and "trocorelogio",
    // which leaves 496. The shortened list takes effect because the sync reads the holder's copy.
    Preparar("update cfblob set data='2024-12-31' where nome='exibirsaldo'");
    AtualizaCfBlob();
    EXPECT_EQ(Valor("select count(*) from cfblob"), "496");
    EXPECT_EQ(Valor("select count(*) from cfblob where nome in ('estranha','trocorelogio')"), "0");
    // The user's "T" stays while "mexido" gives way to the line's empty text, so the parts join to
    // "T", nothing and "|".
    EXPECT_EQ(Valor("select concat(status,quaternario,'|') from cfblob where nome='confirmaexclusao'"), "T|");
    EXPECT_EQ(Valor("select count(*) from cfblob where testado='S' and data='2025-01-02'"), "496");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// Two stations sync cfblob at once. Station B starts its pass between A's confirm and A's
// delete and is still walking the catalogue when A deletes: every row must survive.
TEST_F(Sincronizacao, OpcoesDeRedeSobrevivemADuasEstacoes) {
    // The undated row makes station A's sync necessary, and its "F" and id 1 are the values that
    // must still be there at the end.
    Preparar("insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status) values "
             "(1,'Todos os Módulos','Geral','Texto antigo','confirmaexclusao','F')");
    // A borrows the fixture's connection. B has a second one of its own to the same server, so the
    // database sees two separate sessions.
    TZvDb *estacaoA = db.get();
    auto estacaoB = std::make_unique<TZvDb>();
    estacaoB->DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                              qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    estacaoB->CarregaSenha();
    // The global says which station is acting. Swapping it lets one thread play both, and the hook
    // below tells them apart by comparing it.
    ZvDb = estacaoA;
    // Thrown to leave B's sync in the middle of its walk. It is a local type, so the catch below
    // cannot swallow a different exception.
    struct BParou {};
    // Shortened so that B gives up soon on a lock A is holding, since A cannot go on until B
    // returns. The old value is put back after the run.
    const int espera = TravaBanco::Espera;
    TravaBanco::Espera = 1;
    // Called at named steps of the sync. At A's "confirmado" it runs B's whole attempt inside A's
    // pass, and B's own steps return early here, so the nesting stops at one level.
    GanchoSincronizacao = [&](const QString &passo) {
        if (ZvDb == estacaoB.get()) {
            if (passo == "marcado") throw BParou{};  // B is still walking its catalogue
            return;
        }
        if (passo != "confirmado") return;
        ZvDb = estacaoB.get();
        try {
            AtualizaCfBlob();
        } catch (const BParou &) {
        }
        // Given back before A goes on to its delete. Otherwise the rest of A's pass would run on
        // B's connection.
        ZvDb = estacaoA;
    };
    AtualizaCfBlob();
    // The hook refers to local variables of this test, so it has to be cleared before they go, and
    // before the later sync by B.
    GanchoSincronizacao = nullptr;
    TravaBanco::Espera = espera;
    EXPECT_EQ(Valor("select count(*) from cfblob"), "497");
    EXPECT_EQ(Valor("select concat(status,id_cfblob) from cfblob where nome='confirmaexclusao'"), "F1");
    // Exactly one message: B was turned away by the lock and A had nothing to report. It is an
    // ASSERT because the next check reads the text of that message.
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Outra estação está executando a atualização das configurações"))
        << roteiro.ultimoTexto().toStdString();

    // B's next start finds the work done and leaves the rows as they are.
    const QString antes = Todas("select * from cfblob order by recno");
    ZvDb = estacaoB.get();
    AtualizaCfBlob();
    // estacaoB is destroyed at the end of the test, so the global must not be left pointing at it.
    ZvDb = estacaoA;
    EXPECT_EQ(Todas("select * from cfblob order by recno"), antes);
}

// The same rules for the machine's own table, cfgrlbloba0, which CriaConfigMaq creates and fills
// with the 97 lines in one call.
TEST_F(Sincronizacao, OpcoesDaMaquinaSeguemOCatalogo) {
    db->CriaConfigMaq();
    EXPECT_EQ(Valor("select count(*) from cfgrlbloba0"), "97");
    EXPECT_EQ(Valor("select count(*) from cfgrlbloba0 where testado='S' and data='2025-01-02'"), "97");
    EXPECT_EQ(Valor("select concat(cfgrlbloba0.status,brisol.status) from cfgrlbloba0, cfgrlbloba0 brisol "
                    "where cfgrlbloba0.nome='backupautomatico' and brisol.nome='brisolativo'"),
              "TT");
    // The machine's options with status "T", as the configuration load lists them.
    holder->ListaConfigLocal =
        Todas("select lower(nome) from cfgrlbloba0 where status='T'").remove('|').split('\n', Qt::SkipEmptyParts);
    // The list holds lower-case names, yet the mixed-case name is found. The second name has no
    // line in the catalogue, hence no row and no entry in the list.
    EXPECT_TRUE(VerificarConfigLocal("ImprimeAmarelo"));
    EXPECT_FALSE(VerificarConfigLocal("UsoTouchScreen"));

    // Neither the sync nor a second creation may change a table that is already up to date.
    const QString antes = Todas("select * from cfgrlbloba0 order by recno");
    AtualizaCfGrlBlob();
    db->CriaConfigMaq();
    EXPECT_EQ(Todas("select * from cfgrlbloba0 order by recno"), antes);

    // A lost row comes back with its default and the next numbers; a removed key goes; statuses stay.
    holder->ConfigBaseLocal = Sem(holder->ConfigBaseLocal, "zerarestoque");
    Preparar("delete from cfgrlbloba0 where nome='caixatablet'");
    // The null date marks the table as due for a sync. From 97 rows, one is deleted by hand and
    // comes back, and zerarestoque goes for good, which gives 96.
    Preparar("update cfgrlbloba0 set status='F', principal='Gourmet', data=null where nome='delivery'");
    AtualizaCfGrlBlob();
    EXPECT_EQ(Valor("select count(*) from cfgrlbloba0"), "96");
    EXPECT_EQ(Valor("select count(*) from cfgrlbloba0 where nome='zerarestoque'"), "0");
    EXPECT_EQ(Valor("select concat(status,principal) from cfgrlbloba0 where nome='delivery'"), "FFrente de Caixa");
    EXPECT_EQ(Valor("select concat(status,'|',recno,'|',id_cfblob) from cfgrlbloba0 where nome='caixatablet'"),
              "F|97|97");
    EXPECT_EQ(Valor("select count(*) from cfgrlbloba0 where testado='S' and data='2025-01-02'"), "96");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

TEST_F(Sincronizacao, PrimeiroAcessoDaTodosOsDireitos) {
    MostrarProgressoEstrutura = "S";
    // The second argument becomes the status of each created row and overrides the line's default:
    // the catalogue has 164 lines with "F", yet the rows are all "T".
    CriaDireitosVendedor("ANA", "T");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=7"), "1718");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=7 and status='T' and data='2025-02-21' "
                    "and id_cfblob=recno"),
              "1718");
    // A key on two lines keeps the row of its first line.
    EXPECT_EQ(Valor("select count(*) from vensenblob where nome='drvatividaderelatorio'"), "1");
    EXPECT_EQ(Valor("select concat(principal,'|',secundario,'|',terciario,'|',quaternario,'|',mobile) from "
                    "vensenblob where nome='gourmetexcluiritemimpresso'"),
              "Cindora|Atendimento|Restaurante|Excluir Ítem impresso na cozinha|GM");
    // The waits asked for during the call, in milliseconds, as added up by the replacement from
    // SetUp.
    EXPECT_EQ(pausa, 2000);
    EXPECT_EQ(holder->MemoApoio, holder->SenhaBase);

    // Nothing more for the same seller; an unknown nick gets nothing.
    CriaDireitosVendedor("ANA", "F");
    // The total is unchanged, so neither call inserted a row. No status turned "F" either, so the
    // repeated call for ANA did not rewrite what the first one gave.
    CriaDireitosVendedor("NINGUEM", "T");
    EXPECT_EQ(Valor("select count(*) from vensenblob"), "1718");
    EXPECT_EQ(Valor("select count(*) from vensenblob where status<>'T'"), "0");
}

TEST_F(Sincronizacao, DireitosDoVendedorSeguemOCatalogoSemMudarOStatus) {
    CriaDireitosVendedor("ANA", "F");
    // Ana's rows as they were before the other seller's sync, kept for the comparison near the
    // end.
    const QString daAna = Todas("select * from vensenblob order by recno");
    Preparar("insert into vensenblob (id_vendedor,nome,status,principal,terciario) values "
             "(9,'vendaver','F','Velho','Velha'),(9,'direitoantigo','T','X','Y'),(9,'DOUTORVER','T','X','Y')");
    QWidget painel;
    QProgressBar barra;
    // The bar ends at 2051, the number of lines with the blank ones, and not at the 1720 items, so
    // it moves on for skipped lines too.
    AtualizaDireitosVendedor("9", QString(), &painel, &barra, "vensenblob");
    EXPECT_EQ(barra.maximum(), 2051);
    EXPECT_EQ(barra.value(), 2051);
    EXPECT_TRUE(painel.isHidden());
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=9"), "1718");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=9 and testado='S' and data='2025-02-21' "
                    "and id_cfblob=recno"),
              "1718");
    EXPECT_EQ(Valor("select count(*) from vensenblob where nome='direitoantigo'"), "0");
    // DOUTORVER was stored in capitals and is still matched with its line: it keeps its "T" and no
    // second row appears. The values are joined by "|", so an empty mobile leaves a bar at the
    // end.
    const struct { const char *nome, *esperado; } casos[] = {
        // Existing rows keep their status and take the line's texts.
        {"vendaver", "F|Estoque|Movimento|Venda|Ver|VM"},
        {"doutorver", "T|Tabelas Gerais|Doutor|Doutor|Ver|"},
        // New rows take the line's default: none, "#T", "#F".
        {"recibobaixafinanceiro", "|Todos|Recibo|Recibo Baixa Financeiro||"},
        {"cidadever", "T|Tabelas Secundárias|Cidade|Cidade|Ver|"},
        {"revendadebitosver", "F|Revenda|Acesso|Débitos|Ver|"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Valor(QString("select concat(status,'|',principal,'|',secundario,'|',terciario,'|',quaternario,"
                                "'|',mobile) from vensenblob where id_vendedor=9 and nome='%1'")
                            .arg(c.nome)),
                  QString::fromUtf8(c.esperado))
            << c.nome;
    // A key on two lines: one row, the texts of its later line, the status of the first.
    QString ultimaLinha;
    // There is no break, so the last line with the key is the one that stays.
    for (const QString &l : std::as_const(holder->SenhaBase))
        if (l.contains("{drvatividaderelatorio}")) ultimaLinha = l;
    const LinhaCatalogo ultima = LerLinhaDireito(ultimaLinha);
    EXPECT_EQ(ultima.status, "F");
    // The later line's default is "F", but the row's status is empty, as the key's first line
    // leaves it. The parts are one row, an empty status and the later line's text.
    EXPECT_EQ(Valor("select concat(count(*),'|',max(status),'|',max(terciario)) from vensenblob where id_vendedor=9 "
                    "and nome='drvatividaderelatorio'"),
              "1||" + ultima.terciario);

    // A second sync changes nothing, and the other seller's rows were never touched.
    Preparar("update vensenblob set status='T' where id_vendedor=9 and nome='cidadever'");
    const QString antes = Todas("select * from vensenblob where id_vendedor=9 order by recno");
    AtualizaDireitosVendedor("9");
    EXPECT_EQ(Todas("select * from vensenblob where id_vendedor=9 order by recno"), antes);
    EXPECT_EQ(Todas("select * from vensenblob where id_vendedor=7 order by recno"), daAna);
    // A table name is an identifier, never a statement.
    AtualizaDireitosVendedor("9", QString(), nullptr, nullptr, "vensenblob where 1=1 or");
    // With that text as the table name the call leaves the seller's rows as they were and raises
    // no message.
    EXPECT_EQ(Todas("select * from vensenblob where id_vendedor=9 order by recno"), antes);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}
