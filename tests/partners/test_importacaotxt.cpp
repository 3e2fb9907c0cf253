// Importing fixed-width text files: the definition, skipped lines, product codes, and the
// rows found or added in the tables.
#include "../schema/catalogo.h"

#include "core/variaveis.h"
#include "partners/Autoria.h"
#include "partners/ImportacaoTxt.h"
#include "support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

using namespace zv;
using namespace zv::teste;

namespace {

// Needs no database: the definition is parsed from plain strings and the two helpers work on a
// single line of text.
TEST(ImportacaoTxt, LeDefinicaoEDescartes) {
    // The key is given as "codigo" while the field is written "Codigo", and it is still found at
    // index 0. The line "sem campo" has no bracketed part and adds neither a field nor a prefix.
    const DefinicaoImportacao d = LerDefinicaoImportacao(
        {"(Codigo)[ini=001 tam=006]", "(descricao)[ini=007 tam=020]", "(precovenda)[ini=027 tam=xx8]",
         "descartar[TOT, #]", "sem campo", "descartar[ -- ,  ]"},
        "codigo");
    // Fatal on purpose, because the loop below indexes three fields.
    ASSERT_EQ(d.campos.size(), 3);
    EXPECT_EQ(d.chave, 0);
    // Leading zeros are dropped, so ini=027 reads as 27. A length that is not a number, tam=xx8,
    // gives 0 and not 8.
    const struct {
        const char *nome;
        int inicio, tamanho;
    } campos[] = {{"Codigo", 1, 6}, {"descricao", 7, 20}, {"precovenda", 27, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.campos[i].nome, campos[i].nome);
        EXPECT_EQ(d.campos[i].inicio, campos[i].inicio) << campos[i].nome;
        EXPECT_EQ(d.campos[i].tamanho, campos[i].tamanho) << campos[i].nome;
    }
    // A prefix before a comma keeps its end blanks; blank ones are dropped.
    EXPECT_EQ(d.descartes, QStringList({"TOT", "#", "-- "}));
    // A prefix counts only at the start of the line, so "  12 TOT" is kept. "--x" is kept as well,
    // because the stored prefix is "-- " with its blank.
    const struct {
        const char *linha;
        bool descartada;
    } linhas[] = {{"TOTAL GERAL", true}, {"# comentario", true}, {"-- x", true}, {"--x", false}, {"  12 TOT", false}};
    for (const auto &l : linhas) EXPECT_EQ(LinhaDescartada(d, l.linha), l.descartada) << l.linha;
    // Positions count from 1 and a length past the end is cut: start 5, length 10 on six
    // characters leaves "ef".
    EXPECT_EQ(TrechoDaLinha("abcdef", 5, 10), "ef");
    // Start 0 lies before the first column and gives nothing, not the first characters.
    EXPECT_EQ(TrechoDaLinha("abcdef", 0, 3), "");
}

// Gives each test empty product and supplier tables, so queries over a whole table see only the
// rows that the test itself put there.
class ImportacaoTxtBanco : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it has to
        // be checked here before the catalogue is used.
        if (HasFatalFailure() || IsSkipped()) return;
        // Both creators have the same signature, which lets them share one list of member
        // pointers. The raw pointer is taken because smart pointers do not offer ->*.
        for (auto cria : {&TGenericoDb::CriaEstoque, &TGenericoDb::CriaFornec}) (catalogo.get()->*cria)(nullptr);
        Preparar("delete from estoque");
        Preparar("delete from fornec");
    }
};

// The code "  12" has its blanks turned into zeros and so finds product 0012, which keeps its unit
// CX. "  13" finds nothing and is added as 0013 with the defaults UND, Produto and S. concat_ws
// leaves out NULL columns, which is why the updated row shows fewer parts than the new one.
TEST_F(ImportacaoTxtBanco, ProdutosPorCodigoComBrancosEFornecedoresPorNome) {
    Preparar("insert into estoque (codigo,descricao,precovenda,unidade) values ('0012','VELHO',1,'CX')");
    // The columns join without gaps: code 1-4, description 5-14, price 15-22. A test line must pad
    // each piece to that width.
    const DefinicaoImportacao produtos = LerDefinicaoImportacao(
        {"(codigo)[ini=001 tam=004]", "(descricao)[ini=005 tam=010]", "(precovenda)[ini=015 tam=008]",
         "descartar[TOT,#]"},
        "codigo");
    // Every line counts; the skipped ones add nothing.
    const ResultadoImportacao r = ImportarLinhasTxt(TipoImportacao::Estoque, produtos,
                                                    {"  12" "PARAFUSO  " "1.234,50", "TOTAL          9,00",
                                                     "  13" "PORCA     " "    0,75", "# fim"});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 4);
    // Values are stored as cut from the line, blanks included.
    EXPECT_EQ(Valor("select group_concat(concat_ws('|',codigo,concat('[',descricao,']'),round(precovenda*100),unidade,"
                    "tipoproduto,ativo) order by codigo separator ';') from estoque"),
              "0012|[PARAFUSO  ]|123450|CX;0013|[PORCA     ]|75|UND|Produto|S");

    // The existing supplier has a tipocli other than the default, which shows that an update
    // leaves columns outside the definition alone: ALFA stays OTIMO while the new BETA gets BOM.
    Preparar("insert into fornec (fantasia,nome,tipocli) values ('ALFA','Alfa velha','OTIMO')");
    const DefinicaoImportacao fornecedores =
        LerDefinicaoImportacao({"(fantasia)[ini=001 tam=006]", "(nome)[ini=007 tam=012]"}, "FANTASIA");
    // A line without a name is removed again at the end.
    const ResultadoImportacao f =
        ImportarLinhasTxt(TipoImportacao::Fornecedor, fornecedores, {"ALFA  Alfa Ltda", "BETA  Beta SA", "      Sem nome"});
    ASSERT_TRUE(f.ok) << f.erro.toStdString();
    // The values are trimmed here because the cut pieces keep their padding, such as "ALFA  " for
    // six columns.
    EXPECT_EQ(Valor("select group_concat(concat_ws('|',trim(fantasia),trim(nome),tipocli) order by fantasia "
                    "separator ';') from fornec"),
              "ALFA|Alfa Ltda|OTIMO;BETA|Beta SA|BOM");

    // A definition without the key column imports nothing.
    const ResultadoImportacao semChave =
        ImportarLinhasTxt(TipoImportacao::Fornecedor, LerDefinicaoImportacao({"(nome)[ini=001 tam=010]"}, "fantasia"),
                          {"GAMA"});
    EXPECT_FALSE(semChave.ok);
    // Still the two suppliers from the import above, so the refused one added nothing.
    EXPECT_EQ(Valor("select count(*) from fornec"), "2");
}

// The first line is valid and would change product 0001. The second fails, and the change of the
// first must then not remain.
TEST_F(ImportacaoTxtBanco, ValorInvalidoNomeiaLinhaEColunaENadaFicaGravado) {
    Preparar("insert into estoque (codigo,descricao,validadedias) values ('0001','VELHO',7)");
    // Taken before the import, so the later comparison covers content as well as the number of
    // rows.
    const QString antes = Valor("select group_concat(concat_ws('|',codigo,descricao,validadedias)) from estoque");
    const DefinicaoImportacao d = LerDefinicaoImportacao(
        {"(codigo)[ini=001 tam=004]", "(descricao)[ini=005 tam=010]", "(validadedias)[ini=015 tam=003]"}, "codigo");
    // Has to exist before the import runs, so that a message shown during it would be recorded.
    RoteiroMensagens roteiro;
    // In the second line the five letters of OUTRO and five blanks fill columns 5-14, so columns
    // 15-17 hold " 3x", which is not a number.
    const ResultadoImportacao r = ImportarLinhasTxt(TipoImportacao::Estoque, d,
                                                    {"0001NOVO       10", "0002OUTRO      3x", "    SEM CODIGO  5"});
    EXPECT_FALSE(r.ok);
    // The place given is the line in the file, counted from 1, and the first column of the field
    // as the definition states it.
    EXPECT_TRUE(r.erro.contains("linha 2, coluna 15 (validadedias)")) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains("' 3x'")) << r.erro.toStdString();
    // Neither the first line nor a row of the third: the table as it was, and nothing shown yet.
    EXPECT_EQ(Valor("select group_concat(concat_ws('|',codigo,descricao,validadedias)) from estoque"), antes);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// Follows one import through its stages: no definition, a definition without a file, then both
// present. Each stage relies on what the previous one left behind.
TEST_F(ImportacaoTxtBanco, DefinicaoEArquivoDaPastaDoSistema) {
    // The definitions are read from migratxt; emptying it produces the first refusal.
    catalogo->CriaMigraTxt(nullptr);
    Preparar("delete from migratxt");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Both globals are kept here, since the next call points them at the temporary folder; they
    // are put back at the end.
    const QString unidade = UnidadeSistema, sistema = PastaSistema;
    DividirPastaSistema(pasta.path(), UnidadeSistema, PastaSistema);
    RoteiroMensagens roteiro;
    const struct {
        TipoImportacao tipo;
        const char *mensagem;
    } semDefinicao[] = {
        {TipoImportacao::Estoque, "Não existe definição dos campos para importação do estoque, defina isso em "
                                  "Configuração Global !!!"},
        {TipoImportacao::Fornecedor, "Não existe definição dos campos para importação de fornecedor, defina isso em "
                                     "Configuração Global !!!"},
    };
    // Each kind of import has its own text, so a message taken from the wrong kind would show.
    for (const auto &c : semDefinicao) {
        EXPECT_FALSE(ImportarTxt(c.tipo, nullptr));
        EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.mensagem));
    }
    // One column holds the whole definition, its lines separated by CR LF. With it in place the
    // supplier import gets past the first refusal and stops at the missing file.
    Preparar("insert into migratxt (fornecedor) values ('(fantasia)[ini=001 tam=006]\r\n(cidade)[ini=007 tam=010]')");
    EXPECT_FALSE(ImportarTxt(TipoImportacao::Fornecedor, nullptr));
    EXPECT_EQ(roteiro.ultimoTexto(), "Não foi encontrado o arquivo [fornecedor.txt] na pasta " + pasta.path() +
                                         "/txt impossível fazer importação !!!");
    // A Windows-1252 file with CR LF lines; every line is read.
    ASSERT_TRUE(QDir().mkpath(pasta.path() + "/txt"));
    QFile arquivo(pasta.path() + "/txt/fornecedor.txt");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Byte C3 is Ã in Windows-1252. The escape ends there because the letter O is not a
    // hexadecimal digit.
    arquivo.write("ALFA  S\xC3O PAULO\r\nBETA  LINS\r\n");
    // Closing flushes the buffered bytes, so the import reads a complete file.
    arquivo.close();
    ResultadoImportacao r;
    EXPECT_TRUE(ImportarTxt(TipoImportacao::Fornecedor, nullptr, &r)) << roteiro.ultimoTexto().toStdString();
    // The third argument is optional and receives the counts; the earlier calls leave it out.
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(Valor("select group_concat(concat(trim(fantasia),'|',trim(cidade)) order by fantasia) from fornec")
                  .toStdString(),
              "ALFA|SÃO PAULO,BETA|LINS");

    // The choice panel runs the ticked imports only; a stopped one keeps the rest from running.
    TAutoria janela;
    // Fills the list with the import kinds. The rows are ticked by index below, so their order
    // matters: products at 1, suppliers at 2.
    janela.PrepararCapturarTxt();
    ASSERT_EQ(janela.BoxFilial->count(), 3);
    EXPECT_EQ(janela.BoxFilial->item(1)->text(), "Estoque");
    janela.BoxFilial->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(janela.ImportarTxtSiga());
    // The two lines of the file are counted although both suppliers already exist from the direct
    // import.
    EXPECT_EQ(janela.PnImportar->text(), "Qtde Importado = 2");
    janela.BoxFilial->item(1)->setCheckState(Qt::Checked);  // products have no definition
    const int mostradas = roteiro.mostradas.size();
    EXPECT_FALSE(janela.ImportarTxtSiga());
    // Suppliers are still ticked, yet just one message is added: the refusal for products.
    EXPECT_EQ(roteiro.mostradas.size(), mostradas + 1);
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Não existe definição dos campos para importação do estoque"));
    UnidadeSistema = unidade;
    PastaSistema = sistema;
}

}  // namespace
