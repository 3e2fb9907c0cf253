// Tables of this workstation: the pre-printed form layouts and the data being printed on them,
// the fiscal note being prepared, the counter sale, the stock and price adjustments, the branch
// list, the task list and the messenger alerts.
#include "schema/genericodb.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/tabelascriadas.h"
#include "database/zvdb.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "core/tabelasmaquina.h"
#include "platform/sql/dataset.h"

#include <QtSql/QSqlError>

#include <span>

namespace zv {

namespace {

// A field of a pre-printed form: its place on the paper. The layout tables declare one
// Left/Top/Width triple per field, in this order, and are seeded with these values.
struct PosicaoCampo {
    // Prefix of the column names, not a full name: "Cli" becomes CliLeft, CliTop and CliWidth.
    // Renaming a prefix therefore renames three columns in the layout table.
    const char *campo;
    // The arrays fill these by position, so the order must stay left, top, width. {"Cli", 129,
    // 258, 490} means CliLeft 129, CliTop 258, CliWidth 490.
    int left, top, width;
};

// The trade bill (invoice and duplicate).
const PosicaoCampo LayoutDuplicata[] = {
    {"FTV", 361, 171, 110}, {"FTN", 707, 45, 63},   {"DPV", 194, 171, 80},  {"DPN", 35, 171, 100},
    {"FTD", 665, 171, 80},  {"Cli", 129, 258, 490}, {"CPF", 84, 308, 150},  {"Emt", 496, 103, 56},
    {"End", 84, 274, 250},  {"Bai", 348, 274, 164}, {"CEP", 463, 291, 75},  {"Mun", 84, 291, 194},
    {"UF", 637, 291, 20},   {"Fone", 624, 274, 125}, {"Ins", 531, 308, 169}, {"Ext", 140, 373, 560},
};

// A booklet page of four coupons. The uneven values (cli3Left, cli4Left, End4Top, Ven1Top) are
// the layout as it has always been printed.
const PosicaoCampo LayoutCarne[] = {
    {"cli1", 14, 38, 339},   {"cli2", 380, 38, 339},  {"cli3", 202, 204, 339}, {"cli4", 382, 204, 339},
    {"End1", 14, 62, 339},   {"End2", 380, 62, 339},  {"End3", 14, 226, 339},  {"End4", 380, 228, 339},
    {"Emi1", 14, 90, 177},   {"Emi2", 380, 90, 177},  {"Emi3", 14, 254, 177},  {"Emi4", 380, 254, 177},
    {"Ven1", 220, 88, 133},  {"Ven2", 586, 90, 133},  {"Ven3", 220, 252, 133}, {"Ven4", 586, 252, 133},
    {"Doc1", 14, 120, 177},  {"Doc2", 380, 120, 177}, {"Doc3", 14, 284, 177},  {"Doc4", 380, 284, 177},
    {"Tot1", 14, 148, 177},  {"Tot2", 380, 148, 177}, {"Tot3", 14, 312, 177},  {"Tot4", 380, 312, 177},
    {"Val1", 220, 152, 133}, {"Val2", 586, 152, 133}, {"Val3", 220, 316, 133}, {"Val4", 586, 316, 133},
};

// A table the engine could not create is not opened: opening a missing table ends the program.
bool ExisteTabelaLocal(const QString &tabela) {
    // A missing local connection counts as a missing table, so callers need just one test before
    // they read or seed.
    ConexaoBanco *local = ConexaoPorTipo(QStringLiteral("local"));
    // With limit 0 the query returns no rows, so the probe costs the same however full the table
    // is. Its success or failure is what answers the question.
    return local && ExisteArquivoMySql(*local, QStringLiteral("select recno from ") + tabela + " limit 0");
}

// Recno, the paper's height and width, the layout's time, then a triple per field.
void DefineCamposLayout(std::span<const PosicaoCampo> layout) {
    // The definition is kept by the object rather than returned, and CriaArquivoSql receives just
    // a connection type and a table name. This must therefore run right before the matching
    // CriaArquivoSql, with no other DefineCampos call in between.
    DefineCampos(
        {{"Recno", "int"}, {"PapelAlt", "double", "10,4"}, {"PapelLargura", "int"}, {"Atualizado", "datetime"}});
    // Adds three int columns per layout entry to the four fixed ones. The 16 entries of the trade
    // bill give 4 + 48 = 52 columns, and the 28 of the booklet give 4 + 84 = 88. A new entry in a
    // layout array is enough to get its columns defined and its values seeded.
    for (const PosicaoCampo &p : layout)
        for (const char *medida : {"Left", "Top", "Width"})
            DefineCampo(QString::fromLatin1(p.campo) + QLatin1String(medida), QStringLiteral("int"));
}

}  // namespace

// Creates the trade bill layout table and, if it is empty, writes one row of default positions.
// The connection argument is ignored, as everything here goes to the local database. The row is
// written field by field through a dataset, so one absent column costs that column alone;
// CriaLocConfigCarne sends a single insert instead.
void TGenericoDb::CriaLocConfigDp(ConexaoBanco *) {
    DefineCamposLayout(LayoutDuplicata);
    CriaArquivoSql(QStringLiteral("local"), QStringLiteral("configdp"));
    // The order of the two tests matters: the short circuit keeps TabelaVaziaTipo from reading a
    // table that does not exist. When the table already holds a layout the method stops here, so
    // positions changed at this workstation are not overwritten by the defaults.
    if (!ExisteTabelaLocal(QStringLiteral("configdp")) ||
        !TabelaVaziaTipo(QStringLiteral("configdp"), QStringLiteral("ZelvarLocal"), QStringLiteral("PapelAlt")))
        return;
    // An open dataset is needed both to append and to learn which columns really exist. If it
    // cannot be opened, the table simply stays without its row.
    sql::Dataset ConfigFree;
    if (!AbreSql(ConfigFree, ConexaoPorTipo(QStringLiteral("local")), QStringLiteral("select * from configdp")))
        return;
    // Must be set before Post, because the catch block below is silent and this handler is what
    // leaves a trace of the database error.
    ConfigFree.OnPostError = [](sql::Dataset &, const QSqlError &erro) {
        GravarLogBanco(QStringLiteral("Executa Sql Local"), QStringLiteral("configdp: ") + erro.text());
    };
    // A column the engine could not add is left out rather than failing the whole row.
    auto definir = [&ConfigFree](const QString &campo, int valor) {
        // FindField gives null for a column that is not in the table, so the null test is what
        // lets the remaining fields go on being filled.
        if (sql::Field *f = ConfigFree.FindField(campo)) f->SetValue(valor);
    };
    // The whole append is inside the try, so a rejected row does not stop the caller; seeding a
    // layout is not a reason to end table creation.
    try {
        ConfigFree.Append();
        // Paper size for this form, height 153 by width 213. The booklet uses the same width with
        // a height of 450.
        definir(QStringLiteral("PapelAlt"), 153);
        definir(QStringLiteral("PapelLargura"), 213);
        for (const PosicaoCampo &p : LayoutDuplicata) {
            // The names are rebuilt exactly as DefineCamposLayout built them. A suffix spelled
            // differently here would not raise an error: definir would find no field and drop the
            // value unnoticed.
            const QString campo = QString::fromLatin1(p.campo);
            definir(campo + "Left", p.left);
            definir(campo + "Top", p.top);
            definir(campo + "Width", p.width);
        }
        // Nothing reaches the table until this call; the values set above are held in the appended
        // record.
        ConfigFree.Post();
    } catch (const EAbort &) {
        // logged by OnPostError; the layout is seeded again at the next call
    }
    // Reached both after a successful Post and after an EAbort, so the dataset is closed on either
    // path.
    ConfigFree.Close();
}

// Creates the booklet layout table and seeds it when empty. The four coupons form a two by two
// grid: apart from the uneven values, a field moves 366 to the right for the second column and 164
// down for the second row. Doc1 at 14,120 thus becomes Doc2 at 380,120, Doc3 at 14,284 and Doc4 at
// 380,284.
void TGenericoDb::CriaLocConfigCarne(ConexaoBanco *) {
    DefineCamposLayout(LayoutCarne);
    CriaArquivoSql(QStringLiteral("local"), QStringLiteral("configcarne"));
    // Existence is tested first so that the emptiness test never reads a missing table. A layout
    // already stored is left as it is.
    if (!ExisteTabelaLocal(QStringLiteral("configcarne")) ||
        !TabelaVaziaTipo(QStringLiteral("configcarne"), QStringLiteral("ZelvarLocal"), QStringLiteral("recno")))
        return;
    // Copied to a local so that the fallback below can replace the text without this method
    // assigning to the shared variable.
    QString hoje = DataServidorTexto;
    if (hoje.isEmpty()) hoje = LeDataServidor();  // the clock not read yet: an empty date would store zeros
    // Two parallel lists: the value at an index belongs to the column at the same index, so every
    // addition must be made to both. Recno is left out, giving 3 + 28 × 3 = 87 columns out of the
    // 88 defined.
    QStringList campos{QStringLiteral("PapelAlt"), QStringLiteral("PapelLargura"),
                       QStringLiteral("Atualizado")};
    // The date is formatted without quotes because ColocarAspas adds them; using an already quoted
    // date would quote it twice. The numbers are quoted too, which MySQL accepts by converting
    // '450' to the type of the column.
    QStringList valores{ColocarAspas(QStringLiteral("450")), ColocarAspas(QStringLiteral("213")),
                        ColocarAspas(FormatarDataSqlSemAspas(hoje))};
    // Each entry adds three names and three values in the same order. For cli1 these are cli1Left,
    // cli1Top, cli1Width with 14, 38, 339.
    for (const PosicaoCampo &p : LayoutCarne) {
        const QString campo = QString::fromLatin1(p.campo);
        campos << campo + "Left" << campo + "Top" << campo + "Width";
        valores << ColocarAspas(QString::number(p.left)) << ColocarAspas(QString::number(p.top))
                << ColocarAspas(QString::number(p.width));
    }
    // One statement carries the whole row, so a single column missing from the table makes the
    // complete insert fail, and the table then remains empty for the next call to try again.
    ExecutaSqlLocal(QStringLiteral("insert into configcarne (") + campos.join(QLatin1Char(',')) +
                    ")   VALUES (" + valores.join(QLatin1Char(',')) + ")");
}

// Creates the table with the data printed on the booklet. One row holds a whole page: seven
// columns for each of the four coupons, told apart by the suffixes 1 to 4 that LayoutCarne also
// uses. There is no clearing step here, so whoever fills the table cannot count on finding it
// empty.
void TGenericoDb::CriaLocImpCarne(ConexaoBanco *) {
    // The names match the layout prefixes except for letter case, for example end1 here and End1
    // there. Code that pairs the two must compare them without regard to case.
    DefineCampos({{"recno", "int"}, {"Cli1", "varchar", "60"}, {"end1", "varchar", "100"}, {"emi1", "date"},
                  {"ven1", "date"}, {"doc1", "varchar", "40"}, {"tot1", "double", "16,4"},
                  {"val1", "double", "16,4"}, {"Cli2", "varchar", "60"}, {"end2", "varchar", "100"},
                  {"emi2", "date"}, {"ven2", "date"}, {"doc2", "varchar", "40"}, {"tot2", "double", "16,4"},
                  {"val2", "double", "16,4"}, {"Cli3", "varchar", "60"}, {"end3", "varchar", "100"},
                  {"emi3", "date"}, {"ven3", "date"}, {"doc3", "varchar", "40"}, {"tot3", "double", "16,4"},
                  {"val3", "double", "16,4"}, {"Cli4", "varchar", "60"}, {"end4", "varchar", "100"},
                  {"emi4", "date"}, {"ven4", "date"}, {"doc4", "varchar", "40"}, {"tot4", "double", "16,4"},
                  {"val4", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("local"), QStringLiteral("impcarne"));
}

// Rebuilds the table with the data of the trade bill being printed. Its column names do not follow
// the layout prefixes (Cliente here, Cli in LayoutDuplicata), so the pairing between data and
// position cannot be derived from the names, unlike in the booklet.
void TGenericoDb::CriaMaqImpDup(ConexaoBanco *) {
    // A reference to a shared variable, not a literal: the name must already be filled in when
    // this method runs. The same holds for the other tables below that take their name from a
    // variable.
    const QString &tabela = TabelaImpDup;
    // The older table of the same purpose, without the machine code.
    ExecutaSqlLocal(QStringLiteral("drop table if exists impdup"));
    // Clearing comes before creation, so rows of an earlier print must not be relied on after this
    // call. Without ZvDb this step is skipped and creation still goes on, in which case an
    // existing table may keep its rows.
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Local, tabela);
    DefineCampos({{"Recno", "int"}, {"NumeroNota", "varchar", "8"}, {"Cliente", "varchar", "60"},
                  {"CPFCGC", "varchar", "20"}, {"Emissao", "date"}, {"Endereco", "varchar", "60"},
                  {"Bairro", "varchar", "30"}, {"CEP", "varchar", "12"}, {"Municipio", "varchar", "30"},
                  {"FoneFax", "varchar", "40"}, {"UF", "varchar", "2"},
                  {"InscricaoEstadual", "varchar", "20"}, {"Extenso", "varchar", "200"},
                  {"ValorFatura", "double", "16,4"}, {"Fatura", "varchar", "18"},
                  {"ValorDuplicata", "double", "16,4"}, {"Duplicata", "varchar", "18"},
                  {"VencimentoFatura", "date"}});
    CriaArquivoSql(QStringLiteral("local"), tabela);
}

// Rebuilds the header table of the fiscal note and then makes sure it has its row. The steps
// depend on each other: clear, define, create, check that the table exists, and only then open it.
void TGenericoDb::CriaLocMaqDadosNF(ConexaoBanco *) {
    const QString &tabela = TabelaDadosNf;
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Local, tabela);
    // In MySQL a double of 16,4 has 16 digits in all with four after the point, so the largest
    // amount is 999999999999.9999. The transport quantity and weights are text, and need
    // converting before any arithmetic.
    DefineCampos({{"Recno", "int"}, {"Natureza", "varchar", "40"}, {"NumeroNotaFiscal", "int"},
                  {"Entrada", "char", "1"}, {"Saida", "char", "1"}, {"CFOP", "varchar", "5"},
                  {"Emissao", "date"}, {"DataES", "date"}, {"HoraES", "varchar", "5"},
                  {"BaseIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
                  {"BaseIcmsSubs", "double", "16,4"}, {"ValorIcmsSubs", "double", "16,4"},
                  {"ValorProdutos", "double", "16,4"}, {"ValorFrete", "double", "16,4"},
                  {"ValorSeguro", "double", "16,4"}, {"OutrasDespesas", "double", "16,4"},
                  {"ValorIPI", "double", "16,4"}, {"ValorTotal", "double", "16,4"},
                  {"ValorINSS", "double", "16,4"}, {"ValorPIS", "double", "16,4"},
                  {"ValorCOFINS", "double", "16,4"}, {"ValorCSLL", "double", "16,4"},
                  {"ValorIrrf", "double", "16,4"}, {"PerINSS", "double", "16,4"},
                  {"PerPIS", "double", "16,4"}, {"PerCOFINS", "double", "16,4"},
                  {"PerCSLL", "double", "16,4"}, {"PerIrrf", "double", "16,4"},
                  {"TransNome", "varchar", "50"}, {"Frete", "varchar", "1"}, {"Placa", "varchar", "15"},
                  {"UF1", "varchar", "2"}, {"TransCGC", "varchar", "20"}, {"TransEnd", "varchar", "50"},
                  {"TransMun", "varchar", "30"}, {"TransInsc", "varchar", "20"}, {"UF2", "varchar", "2"},
                  {"TransQtde", "varchar", "10"}, {"TransEspecie", "varchar", "20"},
                  {"TransMarca", "varchar", "20"}, {"TransNumero", "varchar", "20"},
                  {"TransPesoBruto", "varchar", "20"}, {"TransPesoLiquido", "varchar", "20"},
                  {"Obs1", "varchar", "100"}, {"Obs2", "varchar", "50"}, {"Obs3", "varchar", "50"},
                  {"Obs4", "varchar", "50"}, {"Obs5", "varchar", "50"}, {"Obs6", "varchar", "50"},
                  {"Obs1Cab", "varchar", "150"}, {"Obs2Cab", "varchar", "150"},
                  {"Obs3Cab", "varchar", "150"}, {"Obs4Cab", "varchar", "150"},
                  {"Obs5Cab", "varchar", "150"}, {"Obs6Cab", "varchar", "150"}});
    CriaArquivoSql(QStringLiteral("local"), tabela);
    // The header of the note being prepared: always exactly one blank row.
    sql::Dataset dados;
    // The existence test has to come before AbreSql. Reading recno alone is enough, since what
    // matters is whether there is a row at all.
    if (!ExisteTabelaLocal(tabela) ||
        !AbreSql(dados, ConexaoPorTipo(QStringLiteral("local")), QStringLiteral("select recno from ") + tabela))
        return;
    // Names the shared variable directly because the lambda captures nothing, so the local
    // reference is not available inside it.
    dados.OnPostError = [](sql::Dataset &, const QSqlError &erro) {
        GravarLogBanco(QStringLiteral("Executa Sql Local"), TabelaDadosNf + ": " + erro.text());
    };
    // The table can still hold its row when the clearing step was skipped for lack of ZvDb.
    // Without this test such a call would add a second header.
    if (dados.IsEmpty()) {
        try {
            // No field is set between Append and Post, which is what makes the row blank.
            dados.Append();
            dados.Post();
        } catch (const EAbort &) {
            // logged by OnPostError
        }
    }
    dados.Close();
}

// Rebuilds the table with the items of the counter sale. Items left from an earlier sale must be
// read before this is called.
void TGenericoDb::CriaLocMaqItBalcao(ConexaoBanco *) {
    const QString &tabela = TabelaItBalcao;
    // The older table of the same purpose, without the machine code.
    ExecutaSqlLocal(QStringLiteral("drop table if exists itbalcao"));
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Local, tabela);
    // The cancellation columns keep two decimals while Qtde and Total keep four. A quantity of
    // 1.2345 stays whole in Qtde but becomes 1.23 in qtd_cancelado, so comparing the two needs
    // rounding first.
    DefineCampos({{"Recno", "int"}, {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
                  {"Codigo", "varchar", "11"}, {"CodigoFornecedor", "varchar", "22"},
                  {"Descricao", "varchar", "70"}, {"PrecoVenda", "double", "16,4"},
                  {"ICMS", "double", "16,4"}, {"SitTrib", "varchar", "4"}, {"Natureza", "varchar", "5"},
                  {"Unidade", "varchar", "3"}, {"Qtde", "double", "16,4"},
                  {"QtdeRelacionada", "double", "16,4"}, {"Total", "double", "16,4"},
                  {"Tipo", "varchar", "1"}, {"Checado", "varchar", "2"}, {"Desconto", "double", "16,4"},
                  {"VlDesconto", "double", "16,4"}, {"Acrescimo", "double", "16,4"},
                  {"VlAcrescimo", "double", "16,4"}, {"Comissao", "double", "16,4"},
                  {"VlComissao", "double", "16,4"}, {"Ipi", "double", "16,4"},
                  {"Vendedor", "varchar", "40"}, {"TipoProduto", "varchar", "1"},
                  {"Imprimiu", "varchar", "1"}, {"Altura", "double", "16,4"}, {"Largura", "double", "16,4"},
                  {"MetroQuadrado", "double", "16,4"}, {"PrecoUnitario", "double", "16,4"},
                  {"InicioServico", "datetime"}, {"FimServico", "datetime"}, {"TipoPreco", "varchar", "1"},
                  {"Tanque", "varchar", "10"}, {"Bico", "varchar", "2"}, {"EmpresaBaixa", "varchar", "15"},
                  {"FormaPagamento", "varchar", "30"}, {"Empresa", "varchar", "15"},
                  {"ClassificacaoFiscal", "varchar", "10"}, {"ReducaoBase", "double", "16,4"},
                  {"Detalhada", "blob"}, {"numero_item", "varchar", "4"},
                  {"qtd_cancelado", "double", "10,2"}, {"mesaorigem", "varchar", "4"},
                  {"Lote", "varchar", "20"}, {"indicador_cancelado", "varchar", "1"},
                  {"indic_producao", "varchar", "1"}, {"indic_arrend_truc", "varchar", "1"},
                  {"valor_cancelado", "double", "10,2"}, {"canc_acres_item", "double", "10,2"},
                  {"totalizador", "varchar", "7"}});
    CriaArquivoSql(QStringLiteral("local"), tabela);
    // Comes after creation because an index needs its table. As codigo is first, the index helps
    // searches by codigo alone or by codigo with Empresa, but not by Empresa alone.
    CriaIndice(QStringLiteral("local"), tabela, QStringLiteral("balcaocodigoempresa"),
               QStringLiteral("codigo,Empresa"));
}

// Rebuilds a second item table, close to the one of the counter sale but without Natureza,
// QtdeRelacionada and Lote. The cancellation flag also sits at another position, so rows copied
// between the two tables must name their columns instead of relying on order. A column added to
// one table is not added to the other.
void TGenericoDb::CriaLocMaqItPet(ConexaoBanco *) {
    const QString &tabela = TabelaItPet;
    // The two removals act on different tables, so their order is free, but both stand before the
    // creation.
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Local, tabela);
    // The older table of the same purpose, without the machine code.
    ExecutaSqlLocal(QStringLiteral("drop table if exists itpet"));
    DefineCampos({{"Recno", "int"}, {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
                  {"Codigo", "varchar", "11"}, {"CodigoFornecedor", "varchar", "22"},
                  {"Descricao", "varchar", "70"}, {"PrecoVenda", "double", "16,4"},
                  {"ICMS", "double", "16,4"}, {"SitTrib", "varchar", "4"}, {"Unidade", "varchar", "3"},
                  {"Qtde", "double", "16,4"}, {"Total", "double", "16,4"}, {"Tipo", "varchar", "1"},
                  {"Checado", "varchar", "2"}, {"Desconto", "double", "16,4"},
                  {"VlDesconto", "double", "16,4"}, {"Acrescimo", "double", "16,4"},
                  {"VlAcrescimo", "double", "16,4"}, {"Comissao", "double", "16,4"},
                  {"VlComissao", "double", "16,4"}, {"Ipi", "double", "16,4"},
                  {"Vendedor", "varchar", "40"}, {"TipoProduto", "varchar", "1"},
                  {"Imprimiu", "varchar", "1"}, {"Altura", "double", "16,4"}, {"Largura", "double", "16,4"},
                  {"MetroQuadrado", "double", "16,4"}, {"PrecoUnitario", "double", "16,4"},
                  {"InicioServico", "datetime"}, {"FimServico", "datetime"}, {"TipoPreco", "varchar", "1"},
                  {"Tanque", "varchar", "10"}, {"Bico", "varchar", "2"}, {"EmpresaBaixa", "varchar", "15"},
                  {"FormaPagamento", "varchar", "30"}, {"Empresa", "varchar", "15"},
                  {"ClassificacaoFiscal", "varchar", "10"}, {"ReducaoBase", "double", "16,4"},
                  {"Detalhada", "blob"}, {"numero_item", "varchar", "4"},
                  {"qtd_cancelado", "double", "10,2"}, {"mesaorigem", "varchar", "4"},
                  {"indic_producao", "varchar", "1"}, {"indic_arrend_truc", "varchar", "1"},
                  {"indicador_cancelado", "varchar", "1"}, {"valor_cancelado", "double", "10,2"},
                  {"canc_acres_item", "double", "10,2"}, {"totalizador", "varchar", "7"}});
    CriaArquivoSql(QStringLiteral("local"), tabela);
}

// Rebuilds a work table that holds nothing but one description of up to 200 characters per row.
void TGenericoDb::CriaLocMaqPetServico(ConexaoBanco *) {
    const QString &tabela = TabelaPetServico;
    // The older table of the same purpose, without the machine code.
    ExecutaSqlLocal(QStringLiteral("drop table if exists petservico"));
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Local, tabela);
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "200"}});
    CriaArquivoSql(QStringLiteral("local"), tabela);
}

// Rebuilds the work table of the stock adjustment. After creation come two further steps, the
// AposCriarTabela hook and the index, and both need the table to be there.
void TGenericoDb::CriaLocMaqAjuste(ConexaoBanco *) {
    const QString &tabela = TabelaAjuste;
    // The older table of the same purpose, without the machine code.
    ExecutaSqlLocal(QStringLiteral("drop table if exists ajuste"));
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Local, tabela);
    // The balances and their difference are plain stored columns: nothing in the definition
    // computes one from another, so code that changes a balance must also update SaldoDiferenca.
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
                  {"CodigoFornecedor", "varchar", "22"}, {"SaldoDesejado", "double", "16,4"},
                  {"SaldoAtual", "double", "16,4"}, {"SaldoRecalculado", "double", "16,4"},
                  {"SaldoDiferenca", "double", "16,4"}, {"Unidade", "varchar", "3"},
                  {"Empresa", "varchar", "15"}, {"Valor", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("local"), tabela);
    AposCriarTabela(NomeConexao, tabela);
    // The index has the same name as the one in the price adjustment table. MySQL requires index
    // names to be unique within a table only, so they do not clash.
    CriaIndice(QStringLiteral("local"), tabela, QStringLiteral("Codigo"), QStringLiteral("codigo"));
}

// Rebuilds the work table of the price adjustment in the same sequence as CriaLocMaqAjuste, with
// the current and new price in place of the balances.
void TGenericoDb::CriaLocMaqAjustePreco(ConexaoBanco *) {
    const QString &tabela = TabelaAjustePreco;
    // The older table of the same purpose, without the machine code.
    ExecutaSqlLocal(QStringLiteral("drop table if exists ajustepreco"));
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Local, tabela);
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
                  {"CodigoFornecedor", "varchar", "22"}, {"precoatual", "double", "16,4"},
                  {"preconovo", "double", "16,4"}, {"Empresa", "varchar", "15"}, {"id_estoque", "int"}});
    CriaArquivoSql(QStringLiteral("local"), tabela);
    AposCriarTabela(NomeConexao, tabela);
    CriaIndice(QStringLiteral("local"), tabela, QStringLiteral("Codigo"), QStringLiteral("codigo"));
}

// The branch list has a fixed name and no clearing step. Its description holds 15 characters, the
// same width as the Empresa columns of the item and adjustment tables, so widening one calls for
// widening the others.
void TGenericoDb::CriaLocEmpresaFtp(ConexaoBanco *) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "15"}});
    CriaArquivoSql(QStringLiteral("local"), QStringLiteral("empresaftp"));
}

// The task list takes its name from a shared variable like the work tables, but is not cleared
// first, so this method does not itself discard tasks already recorded.
void TGenericoDb::CriaLocIcTarefa(ConexaoBanco *) {
    const QString &tabela = TabelaIcTarefa;
    DefineCampos({{"Recno", "int"}, {"NomeAtividade", "varchar", "70"}, {"Periodicidade", "varchar", "20"},
                  {"HoraExecutar", "datetime"}, {"Concluido", "datetime"}, {"Simbolo", "blob"},
                  {"SimboloConclusao", "blob"}});
    CriaArquivoSql(QStringLiteral("local"), tabela);
}

// The one method here that uses its connection argument: the alerts are created on the connection
// received, under NomeConexao, while the others name the local database themselves. Alerts already
// stored are not cleared beforehand.
void TGenericoDb::CriaMaqBrisolAlerta(ConexaoBanco *conexao) {
    const QString &tabela = TabelaBrisolAlerta;
    DefineCampos({{"Recno", "int"}, {"RecnoRelacionado", "int"}, {"AplicativoRelacionado", "varchar", "50"},
                  {"ClienteAssunto", "varchar", "60"}, {"Atividade", "varchar", "100"},
                  {"Situacao", "varchar", "30"}, {"Responsavel", "varchar", "40"},
                  {"DataHoraAviso", "datetime"}, {"DataHoraCriacao", "datetime"},
                  {"usuario", "varchar", "40"}, {"Documento", "varchar", "20"}});
    // The table is created where the caller asked, yet the removal that follows goes through
    // ExecutaSqlLocal and so acts on the local database, whatever connection was passed in.
    CriaArquivoSql(NomeConexao, tabela, conexao);
    // The older table of the same purpose, without the machine code.
    ExecutaSqlLocal(QStringLiteral("drop table if exists brisolalerta"));
}

}  // namespace zv
