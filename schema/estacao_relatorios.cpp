// Work tables of the sales, production and stock reports, of labels and of generic printouts.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/esquema.h"
#include "database/tabelascriadas.h"
#include "database/zvdb.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"

namespace zv {

// Creates empty work tables that reports, labels and printouts fill afterwards; no rows are
// inserted here. The usual path takes the table name from a shared TabelaTemp variable, drops the
// table left from an earlier run, describes the columns and creates the table on the "tmp"
// connection, with indexes last. That name must be set before the call, and the connection
// parameter is unnamed because it is not used. CriaTmpPrecos and CriaTmpPrecoContrato differ by
// using fixed names without a drop, and CriaTmpGiro by working on "redetmp".
void TGenericoDb::CriaTmpVenda(ConexaoBanco *) {
    const QString &tabela = TabelaTempVenda;
    // The drop comes before the definition so that creation starts from nothing: rows of the
    // previous report cannot mix with the new ones, and a changed column list takes effect at
    // once.
    ApagaTabelaTmp(tabela);
    // This is the document level of a sale, with one set of totals per row. A size such as "16,4"
    // means 16 digits in all, 4 of them decimals, so Total reaches 999999999999.9999, while
    // Comissao at "6,2" stops at 9999.99. Code that fills the table should round with these limits
    // in mind.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"Cliente", "varchar", "60"}, {"Data", "date"},
                  {"Vendedor", "varchar", "40"}, {"Total", "double", "16,4"}, {"Tipo", "varchar", "1"},
                  {"DescontoTotal", "double", "14,4"}, {"AcrescimoTotal", "double", "14,4"},
                  {"NF", "varchar", "25"}, {"NFes", "varchar", "10"}, {"Observacao", "blob"},
                  {"Comissao", "double", "6,2"}, {"VlComissao", "double", "12,4"},
                  {"Placa", "varchar", "25"}, {"Frete", "double", "14,4"}, {"IcmsFrete", "double", "10,4"},
                  {"CupomFiscal", "varchar", "10"}, {"Serie", "varchar", "5"}, {"modelo", "varchar", "2"},
                  {"Natureza", "varchar", "5"}, {"Destinatario", "varchar", "60"},
                  {"operador", "varchar", "40"}, {"emissao", "datetime"},
                  {"NumeroFabricacao", "varchar", "20"}, {"importacao", "double", "14,4"},
                  {"ValorBCIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
                  {"ValorBCIcmsST", "double", "16,4"}, {"ValorIcmsST", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates the item level that goes with CriaTmpVenda. Empresa, Numero and Maquina have the same
// types and widths in both tables, which lets an item be matched to its document without
// conversion; a change to one of these columns belongs in both methods.
void TGenericoDb::CriaTmpVendaDet(ConexaoBanco *) {
    const QString &tabela = TabelaTempVendaDet;
    ApagaTabelaTmp(tabela);
    // Mva has seven decimals where the money columns have four, which leaves nine digits before
    // the point. Cutting it to four would turn 1.2345678 into 1.2346 and shift tax amounts
    // computed from it.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
                  {"PrecoVenda", "double", "16,4"}, {"CodigoFornecedor", "varchar", "22"},
                  {"ICMS", "double", "16,4"}, {"IcmsSubstituicao", "double", "16,4"},
                  {"Mva", "double", "16,7"}, {"LucroPresumido", "double", "16,4"},
                  {"IPI", "double", "16,4"}, {"VLIPI", "double", "16,4"}, {"pDevol", "double", "16,2"},
                  {"vIPIDevol", "double", "16,2"}, {"ipicst", "varchar", "4"}, {"Qtde", "double", "16,4"},
                  {"QtdeRelacionada", "double", "16,4"}, {"Desconto", "double", "16,4"},
                  {"VlDesconto", "double", "16,4"}, {"Acrescimo", "double", "16,4"},
                  {"VlAcrescimo", "double", "16,4"}, {"Total", "double", "16,4"},
                  {"SitTrib", "varchar", "4"}, {"Unidade", "varchar", "3"}, {"Vendedor", "varchar", "40"},
                  {"Comissao", "double", "16,4"}, {"VlComissao", "double", "16,4"}, {"Detalhada", "blob"},
                  {"Tipo", "varchar", "1"}, {"Converte", "varchar", "1"}, {"Lote", "varchar", "20"},
                  {"Data", "date"}, {"Cliente", "varchar", "50"}, {"Titulo", "varchar", "30"},
                  {"Telefone", "varchar", "20"}, {"Situacao", "varchar", "20"},
                  {"Natureza", "varchar", "5"}, {"ReducaoBase", "double", "16,4"},
                  {"ClassificacaoFiscal", "varchar", "10"}, {"FotoProduto", "longblob"},
                  {"LocalFotoProduto", "varchar", "150"}, {"ValorBCIcms", "double", "16,4"},
                  {"ValorIcms", "double", "16,4"}, {"ValorBCIcmsST", "double", "16,4"},
                  {"ValorIcmsST", "double", "16,4"}, {"valorfrete", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // Numero comes first, so the index serves a search by number alone or by number and company,
    // but not by company alone. Maquina is left out, and a query that also needs it filters the
    // rows the index finds.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("NumEmp"), QStringLiteral("Numero,Empresa"));
}

// Creates an item table with more product data than CriaTmpVendaDet: normal, unit, promotion and
// resale prices side by side, plus the extra, grade and group texts. It has no customer or date
// columns and no index, so it suits reading from start to end better than repeated lookups by
// document.
void TGenericoDb::CriaTmpDetalhe(ConexaoBanco *) {
    const QString &tabela = TabelaTempDetalhe;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"},
                  {"PrecoVenda", "double", "16,4"}, {"PrecoUnitario", "double", "16,4"},
                  {"PrecoPromocao", "double", "16,4"}, {"PrecoRevenda", "double", "16,4"},
                  {"PrecoPromocaoRevenda", "double", "16,4"}, {"ICMS", "double", "16,4"},
                  {"IPI", "double", "16,4"}, {"VLIPI", "double", "16,4"}, {"pDevol", "double", "16,2"},
                  {"vIPIDevol", "double", "16,2"}, {"ipicst", "varchar", "4"}, {"Qtde", "double", "16,4"},
                  {"Desconto", "double", "16,4"}, {"VlDesconto", "double", "16,4"},
                  {"Acrescimo", "double", "16,4"}, {"mva", "double", "16,7"}, {"Total", "double", "16,4"},
                  {"SitTrib", "varchar", "4"}, {"Unidade", "varchar", "3"},
                  {"ClassificacaoFiscal", "varchar", "15"}, {"Detalhada", "blob"},
                  {"Descricao", "varchar", "80"}, {"CodigoFornecedor", "varchar", "22"},
                  {"ReducaoBase", "double", "16,4"}, {"Lote", "varchar", "20"}, {"Local", "varchar", "15"},
                  {"Fantasia", "varchar", "70"}, {"extra1", "varchar", "70"}, {"extra2", "varchar", "70"},
                  {"extra3", "varchar", "70"}, {"gradedesc1", "varchar", "70"},
                  {"gradedesc2", "varchar", "70"}, {"grupo", "varchar", "70"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates the table of items to produce. Its counterpart for raw material is made by
// CriaTmpMatPrimaTmp, and Item, Empresa and Numero have equal widths in both so that rows can be
// matched.
void TGenericoDb::CriaTmpProdTmp(ConexaoBanco *) {
    const QString &tabela = TabelaTempProd;
    ApagaTabelaTmp(tabela);
    // Item is text, so it sorts by character: "10" comes before "2", while "000010" comes after
    // "000002". The twelve Caracteristica columns carry two-digit numbers, so code that builds a
    // column name must pad it, turning 3 into Caracteristica03.
    DefineCampos({{"Recno", "int"}, {"Item", "varchar", "6"}, {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "15"}, {"Tipo", "varchar", "1"}, {"Data", "date"},
                  {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"}, {"Detalhada", "blob"},
                  {"Unidade", "varchar", "3"}, {"Qtde", "double", "16,4"}, {"DataEntrega", "datetime"},
                  {"DataConclusao", "datetime"}, {"ProducaoHora", "double", "16,4"},
                  {"Ipi", "double", "16,4"}, {"Icms", "double", "16,4"}, {"PrecoVenda", "double", "16,4"},
                  {"PrecoCusto", "double", "16,4"}, {"Desconto", "double", "16,4"},
                  {"Acrescimo", "double", "16,4"}, {"Total", "double", "16,4"},
                  {"Caracteristica01", "varchar", "20"}, {"Caracteristica02", "varchar", "20"},
                  {"Caracteristica03", "varchar", "20"}, {"Caracteristica04", "varchar", "20"},
                  {"Caracteristica05", "varchar", "20"}, {"Caracteristica06", "varchar", "20"},
                  {"Caracteristica07", "varchar", "20"}, {"Caracteristica08", "varchar", "20"},
                  {"Caracteristica09", "varchar", "20"}, {"Caracteristica10", "varchar", "20"},
                  {"Caracteristica11", "varchar", "20"}, {"Caracteristica12", "varchar", "20"},
                  {"Marca", "varchar", "1"}, {"Titulo", "varchar", "60"}, {"Cliente", "varchar", "60"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates the raw material rows that accompany the production items. The Item, Empresa and Numero
// columns must keep the widths used in CriaTmpProdTmp, or a longer key would fit in one table and
// not in the other.
void TGenericoDb::CriaTmpMatPrimaTmp(ConexaoBanco *) {
    const QString &tabela = TabelaTempMatPrima;
    ApagaTabelaTmp(tabela);
    // CodigoRelacao and Codigo are both product codes of 11 characters, so one row can name two
    // products. Qtde and QtdeUnitaria are separate columns as well, so whoever fills the table has
    // to supply both; nothing here derives one from the other.
    DefineCampos({{"Recno", "int"}, {"Item", "varchar", "6"}, {"Tipo", "varchar", "1"},
                  {"Empresa", "varchar", "15"}, {"Numero", "varchar", "15"},
                  {"CodigoRelacao", "varchar", "11"}, {"Codigo", "varchar", "11"}, {"Data", "date"},
                  {"Descricao", "varchar", "80"}, {"Unidade", "varchar", "3"}, {"Qtde", "double", "16,4"},
                  {"QtdeUnitaria", "double", "16,4"}, {"PrecoVenda", "double", "16,4"},
                  {"PrecoUnitario", "double", "16,4"}, {"Altura", "double", "16,4"},
                  {"Largura", "double", "16,4"}, {"MetroQuadrado", "double", "12,4"},
                  {"Observacao", "blob"}, {"Total", "double", "16,4"}, {"EmpresaBaixa", "varchar", "15"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates a short list of kits with one value per row. The items of a kit have no column here, so
// a report that needs them must get them from another table.
void TGenericoDb::CriaTmpKitTmp(ConexaoBanco *) {
    const QString &tabela = TabelaTempKit;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"KitCodigo", "varchar", "10"}, {"Descricao", "varchar", "30"},
                  {"Valor", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates the list used for serial numbers, where each row names a product and the document it
// belongs to. There is no column for a serial text, and qtde is an int, so fractional quantities
// cannot be kept here as they can in the sales tables.
void TGenericoDb::CriaTempSerial(ConexaoBanco *) {
    const QString &tabela = TabelaTempSerial;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
                  {"CodigoFornecedor", "varchar", "22"}, {"Unidade", "varchar", "3"},
                  {"lancado", "varchar", "1"}, {"qtde", "int"}, {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"}, {"registro", "int"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates the twelve-month turnover table on the "redetmp" connection, unlike the other work
// tables. The drop has to reach the same temporary database as the creation, which is why it uses
// a name with the database in front. An empty table name skips the drop, since the qualified name
// would end in a bare dot, and a null ZvDb skips it too; the definition and creation still run in
// both cases.
void TGenericoDb::CriaTmpGiro(ConexaoBanco *) {
    const QString &tabela = TabelaTempGiro;
    // Dropped through the shared connection by its qualified name in the server's temporary database.
    if (!tabela.isEmpty())
        if (ZvDb) ApagaTabelaTrabalho(ZvDb->Rede, NomeBancoTemporario() + "." + tabela);
    // One row holds a product's whole year, with a column for each month from JanAtu to DezAtu. No
    // column stores the year, so rows of different years cannot be told apart and the table should
    // hold one period at a time.
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "11"}, {"CodigoFornecedor", "varchar", "22"},
                  {"Unidade", "varchar", "3"}, {"Descricao", "varchar", "80"},
                  {"UltimoCusto", "double", "16,4"}, {"PrecoVenda", "double", "16,4"},
                  {"JanAtu", "double", "16,4"}, {"FevAtu", "double", "16,4"}, {"MarAtu", "double", "16,4"},
                  {"AbrAtu", "double", "16,4"}, {"MaiAtu", "double", "16,4"}, {"JunAtu", "double", "16,4"},
                  {"JulAtu", "double", "16,4"}, {"AgoAtu", "double", "16,4"}, {"SetAtu", "double", "16,4"},
                  {"OutAtu", "double", "16,4"}, {"NovAtu", "double", "16,4"}, {"DezAtu", "double", "16,4"},
                  {"Total", "double", "16,4"}, {"Qtde", "double", "16,4"}, {"Saldo", "double", "16,4"},
                  {"MediaAtu", "double", "16,4"}, {"aprovado", "varchar", "1"}});
    CriaArquivoSql(QStringLiteral("redetmp"), tabela);
    // The two indexes allow the rows to be read by code or by description. MySQL ignores case in
    // column names, so the lowercase "descricao" of the second one refers to the column declared
    // as Descricao.
    CriaIndice(QStringLiteral("redetmp"), tabela, QStringLiteral("Codigo"), QStringLiteral("Codigo"));
    CriaIndice(QStringLiteral("redetmp"), tabela, QStringLiteral("descricao"), QStringLiteral("descricao"));
}

// Creates a wide table with three columns for each number from 01 to 31 and a closing QtdeTotal,
// so that a printout can read a whole line from one row.
void TGenericoDb::CriaTmpTotMes(ConexaoBanco *) {
    const QString &tabela = TabelaTempTotMes;
    ApagaTabelaTmp(tabela);
    // Numbers in the names always have two digits: code that builds them for 7 must produce D07,
    // Q07 and T07, not D7. The 93 numbered columns and QtdeTotal are 94 doubles of 8 bytes, or 752
    // bytes per row before the texts. An added group needs all three of its columns.
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "12"}, {"Descricao", "varchar", "60"},
                  {"Empresa", "varchar", "15"}, {"D01", "double", "16,4"}, {"Q01", "double", "16,4"},
                  {"T01", "double", "16,4"}, {"D02", "double", "16,4"}, {"Q02", "double", "16,4"},
                  {"T02", "double", "16,4"}, {"D03", "double", "16,4"}, {"Q03", "double", "16,4"},
                  {"T03", "double", "16,4"}, {"D04", "double", "16,4"}, {"Q04", "double", "16,4"},
                  {"T04", "double", "16,4"}, {"D05", "double", "16,4"}, {"Q05", "double", "16,4"},
                  {"T05", "double", "16,4"}, {"D06", "double", "16,4"}, {"Q06", "double", "16,4"},
                  {"T06", "double", "16,4"}, {"D07", "double", "16,4"}, {"Q07", "double", "16,4"},
                  {"T07", "double", "16,4"}, {"D08", "double", "16,4"}, {"Q08", "double", "16,4"},
                  {"T08", "double", "16,4"}, {"D09", "double", "16,4"}, {"Q09", "double", "16,4"},
                  {"T09", "double", "16,4"}, {"D10", "double", "16,4"}, {"Q10", "double", "16,4"},
                  {"T10", "double", "16,4"}, {"D11", "double", "16,4"}, {"Q11", "double", "16,4"},
                  {"T11", "double", "16,4"}, {"D12", "double", "16,4"}, {"Q12", "double", "16,4"},
                  {"T12", "double", "16,4"}, {"D13", "double", "16,4"}, {"Q13", "double", "16,4"},
                  {"T13", "double", "16,4"}, {"D14", "double", "16,4"}, {"Q14", "double", "16,4"},
                  {"T14", "double", "16,4"}, {"D15", "double", "16,4"}, {"Q15", "double", "16,4"},
                  {"T15", "double", "16,4"}, {"D16", "double", "16,4"}, {"Q16", "double", "16,4"},
                  {"T16", "double", "16,4"}, {"D17", "double", "16,4"}, {"Q17", "double", "16,4"},
                  {"T17", "double", "16,4"}, {"D18", "double", "16,4"}, {"Q18", "double", "16,4"},
                  {"T18", "double", "16,4"}, {"D19", "double", "16,4"}, {"Q19", "double", "16,4"},
                  {"T19", "double", "16,4"}, {"D20", "double", "16,4"}, {"Q20", "double", "16,4"},
                  {"T20", "double", "16,4"}, {"D21", "double", "16,4"}, {"Q21", "double", "16,4"},
                  {"T21", "double", "16,4"}, {"D22", "double", "16,4"}, {"Q22", "double", "16,4"},
                  {"T22", "double", "16,4"}, {"D23", "double", "16,4"}, {"Q23", "double", "16,4"},
                  {"T23", "double", "16,4"}, {"D24", "double", "16,4"}, {"Q24", "double", "16,4"},
                  {"T24", "double", "16,4"}, {"D25", "double", "16,4"}, {"Q25", "double", "16,4"},
                  {"T25", "double", "16,4"}, {"D26", "double", "16,4"}, {"Q26", "double", "16,4"},
                  {"T26", "double", "16,4"}, {"D27", "double", "16,4"}, {"Q27", "double", "16,4"},
                  {"T27", "double", "16,4"}, {"D28", "double", "16,4"}, {"Q28", "double", "16,4"},
                  {"T28", "double", "16,4"}, {"D29", "double", "16,4"}, {"Q29", "double", "16,4"},
                  {"T29", "double", "16,4"}, {"D30", "double", "16,4"}, {"Q30", "double", "16,4"},
                  {"T30", "double", "16,4"}, {"D31", "double", "16,4"}, {"Q31", "double", "16,4"},
                  {"T31", "double", "16,4"}, {"QtdeTotal", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates one table for the different kinds of line in the end-of-day report: payment forms,
// documents and products share the same row layout. A row fills only the columns that suit it, and
// Tipo is the one-character column by which the kinds can be separated, so queries should filter
// on it before adding up Valor or Total.
void TGenericoDb::CriaTmpFimDia(ConexaoBanco *) {
    const QString &tabela = TabelaTempFimDia;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Tipo", "varchar", "1"}, {"Forma", "varchar", "80"},
                  {"FormaDelivery", "longblob"}, {"Valor", "double", "16,4"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"Cliente", "varchar", "60"}, {"Vendedor", "varchar", "40"},
                  {"Data", "date"}, {"Emissao", "datetime"}, {"DescontoTotal", "double", "16,4"},
                  {"Total", "double", "16,4"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
                  {"Fornecedor", "varchar", "60"}, {"Detalhada", "blob"}, {"PrecoVenda", "double", "16,4"},
                  {"Qtde", "double", "16,4"}, {"VlDesconto", "double", "16,4"},
                  {"VlAcrescimo", "double", "16,4"}, {"TotalProdutos", "double", "16,4"},
                  {"TotalServicos", "double", "16,4"}, {"CodigoFornecedor", "varchar", "22"},
                  {"CupomFiscal", "varchar", "8"}, {"Empresa", "varchar", "20"},
                  {"Unidade", "varchar", "3"}, {"Desconto", "double", "16,4"},
                  {"Acrescimo", "double", "16,4"}, {"Totalizador", "varchar", "200"},
                  {"Operador", "varchar", "40"}, {"Mesa", "varchar", "20"}, {"QtdePessoas", "int"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // The index is named Forma but starts with Tipo. It serves a filter by Tipo, alone or with
    // Forma, and grouping by form within a type; a search by Forma alone gains little from it.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Forma"), QStringLiteral("Tipo,Forma"));
    // This index is for finding the rows of one document, in the same column order as the index of
    // CriaTmpVendaDet.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("numemp"), QStringLiteral("numero,empresa"));
}

// Creates the price table under the fixed name "precos". There is no drop beforehand, so, unlike
// with most methods here, what happens to a table that already exists is left to CriaArquivoSql;
// do not count on it being empty after this call.
void TGenericoDb::CriaTmpPrecos(ConexaoBanco *) {
    // Two series of ten prices stand side by side, Venda01 to Venda10 and Adesao01 to Adesao10.
    // The numbers are padded to two digits, and an eleventh price would need a new column in both
    // series.
    DefineCampos({{"Recno", "int"}, {"NomeDisplay", "varchar", "30"}, {"Venda01", "double", "16,4"},
                  {"Venda02", "double", "16,4"}, {"Venda03", "double", "16,4"},
                  {"Venda04", "double", "16,4"}, {"Venda05", "double", "16,4"},
                  {"Venda06", "double", "16,4"}, {"Venda07", "double", "16,4"},
                  {"Venda08", "double", "16,4"}, {"Venda09", "double", "16,4"},
                  {"Venda10", "double", "16,4"}, {"Adesao01", "double", "16,4"},
                  {"Adesao02", "double", "16,4"}, {"Adesao03", "double", "16,4"},
                  {"Adesao04", "double", "16,4"}, {"Adesao05", "double", "16,4"},
                  {"Adesao06", "double", "16,4"}, {"Adesao07", "double", "16,4"},
                  {"Adesao08", "double", "16,4"}, {"Adesao09", "double", "16,4"},
                  {"Adesao10", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), QStringLiteral("precos"));
}

// Creates the contract prices under the fixed name "precocontrato", also without a drop. Each row
// has a tipo and ten amounts, so different types of price are kept as rows and not as further
// columns.
void TGenericoDb::CriaTmpPrecoContrato(ConexaoBanco *) {
    DefineCampos({{"Recno", "int"}, {"tipo", "varchar", "20"}, {"Pr01", "double", "16,4"},
                  {"Pr02", "double", "16,4"}, {"Pr03", "double", "16,4"}, {"Pr04", "double", "16,4"},
                  {"Pr05", "double", "16,4"}, {"Pr06", "double", "16,4"}, {"Pr07", "double", "16,4"},
                  {"Pr08", "double", "16,4"}, {"Pr09", "double", "16,4"}, {"Pr10", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), QStringLiteral("precocontrato"));
}

// Creates the table for printing bar code labels several to a line: one row holds up to seven
// products, each in its own group of columns. Code that fills it moves through the groups and
// starts a new row after the last one; eight products therefore need two rows, the second with one
// group in use.
void TGenericoDb::CriaTmpCodBarra(ConexaoBanco *) {
    const QString &tabela = TabelaTempCodBarra;
    ApagaTabelaTmp(tabela);
    // Groups are marked by a digit in some names and a letter in others, with 1 to 7 matching A to
    // G. Product 4 uses Cod4, Preco4a, FantasiaD and PrecoPromocao4. The first group breaks the
    // pattern, as its promotion and resale prices carry no number. The groups also differ in
    // content: extra3, grupo and gradeDesc exist only for A to D, and Preco7 has no a, b or c
    // variant, so a loop over all seven must skip those names.
    DefineCampos({{"Recno", "int"}, {"Cod1", "varchar", "22"}, {"Descricao1", "varchar", "70"},
                  {"Preco1", "double", "16,4"}, {"Preco1a", "double", "16,4"},
                  {"Preco1b", "double", "16,4"}, {"Preco1c", "double", "16,4"}, {"Fab1", "varchar", "22"},
                  {"Local1", "varchar", "15"}, {"FantasiaA", "varchar", "70"}, {"extra1A", "varchar", "70"},
                  {"extra2A", "varchar", "70"}, {"extra3A", "varchar", "70"}, {"grupoA", "varchar", "70"},
                  {"gradeDesc1A", "varchar", "70"}, {"gradeDesc2A", "varchar", "70"},
                  {"PrecoPromocao", "double", "16,4"}, {"PrecoRevenda", "double", "16,4"},
                  {"PrecoPromocaoRevenda", "double", "16,4"}, {"PrecoPromocao2", "double", "16,4"},
                  {"PrecoRevenda2", "double", "16,4"}, {"PrecoPromocaoRevenda2", "double", "16,4"},
                  {"PrecoPromocao3", "double", "16,4"}, {"PrecoRevenda3", "double", "16,4"},
                  {"PrecoPromocaoRevenda3", "double", "16,4"}, {"PrecoPromocao4", "double", "16,4"},
                  {"PrecoRevenda4", "double", "16,4"}, {"PrecoPromocaoRevenda4", "double", "16,4"},
                  {"PrecoPromocao5", "double", "16,4"}, {"PrecoRevenda5", "double", "16,4"},
                  {"PrecoPromocaoRevenda5", "double", "16,4"}, {"PrecoPromocao6", "double", "16,4"},
                  {"PrecoRevenda6", "double", "16,4"}, {"PrecoPromocaoRevenda6", "double", "16,4"},
                  {"PrecoPromocao7", "double", "16,4"}, {"PrecoRevenda7", "double", "16,4"},
                  {"PrecoPromocaoRevenda7", "double", "16,4"}, {"Cod2", "varchar", "22"},
                  {"Descricao2", "varchar", "70"}, {"Preco2", "double", "16,4"},
                  {"Preco2a", "double", "16,4"}, {"Preco2b", "double", "16,4"},
                  {"Preco2c", "double", "16,4"}, {"Fab2", "varchar", "22"}, {"Local2", "varchar", "15"},
                  {"FantasiaB", "varchar", "70"}, {"extra1B", "varchar", "70"},
                  {"extra2B", "varchar", "70"}, {"extra3B", "varchar", "70"}, {"grupoB", "varchar", "70"},
                  {"gradeDesc1B", "varchar", "70"}, {"gradeDesc2B", "varchar", "70"},
                  {"Cod3", "varchar", "22"}, {"Descricao3", "varchar", "70"}, {"Preco3", "double", "16,4"},
                  {"Preco3a", "double", "16,4"}, {"Preco3b", "double", "16,4"},
                  {"Preco3c", "double", "16,4"}, {"Fab3", "varchar", "22"}, {"Local3", "varchar", "15"},
                  {"FantasiaC", "varchar", "70"}, {"extra1C", "varchar", "70"},
                  {"extra2C", "varchar", "70"}, {"extra3C", "varchar", "70"}, {"grupoC", "varchar", "70"},
                  {"gradeDesc1C", "varchar", "70"}, {"gradeDesc2C", "varchar", "70"},
                  {"Cod4", "varchar", "22"}, {"Descricao4", "varchar", "70"}, {"Preco4", "double", "16,4"},
                  {"Preco4a", "double", "16,4"}, {"Preco4b", "double", "16,4"},
                  {"Preco4c", "double", "16,4"}, {"Fab4", "varchar", "22"}, {"Local4", "varchar", "15"},
                  {"FantasiaD", "varchar", "70"}, {"extra1D", "varchar", "70"},
                  {"extra2D", "varchar", "70"}, {"extra3D", "varchar", "70"}, {"grupoD", "varchar", "70"},
                  {"gradeDesc1D", "varchar", "70"}, {"gradeDesc2D", "varchar", "70"},
                  {"Cod5", "varchar", "22"}, {"Descricao5", "varchar", "70"}, {"Preco5", "double", "16,4"},
                  {"Preco5a", "double", "16,4"}, {"Preco5b", "double", "16,4"},
                  {"Preco5c", "double", "16,4"}, {"Fab5", "varchar", "22"}, {"Local5", "varchar", "15"},
                  {"FantasiaE", "varchar", "70"}, {"extra1E", "varchar", "70"},
                  {"extra2E", "varchar", "70"}, {"Cod6", "varchar", "22"}, {"Descricao6", "varchar", "70"},
                  {"Preco6", "double", "16,4"}, {"Preco6a", "double", "16,4"},
                  {"Preco6b", "double", "16,4"}, {"Preco6c", "double", "16,4"}, {"Fab6", "varchar", "22"},
                  {"Local6", "varchar", "15"}, {"FantasiaF", "varchar", "70"}, {"extra1F", "varchar", "70"},
                  {"extra2F", "varchar", "70"}, {"Cod7", "varchar", "22"}, {"Descricao7", "varchar", "70"},
                  {"Preco7", "double", "16,4"}, {"Fab7", "varchar", "22"}, {"Local7", "varchar", "15"},
                  {"FantasiaG", "varchar", "70"}, {"extra1G", "varchar", "70"}, {"extra2G", "varchar", "70"}});
    // MySQL limits a row to 65535 bytes and counts each varchar at full width. The texts here add
    // up to 3493 characters, at most 13972 bytes with four bytes per character, so there is room,
    // but widening a column costs its increase once for each group.
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates a table with up to six label contents per row. They are blobs, so a long label is not
// cut at a varchar width; a MySQL blob holds up to 65535 bytes. Tipo is limited to 10 characters.
void TGenericoDb::CriaTmpEtiqueta(ConexaoBanco *) {
    const QString &tabela = TabelaTempEtiqueta;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Tipo", "varchar", "10"}, {"Etiqueta1", "blob"}, {"Etiqueta2", "blob"},
                  {"Etiqueta3", "blob"}, {"Etiqueta4", "blob"}, {"Etiqueta5", "blob"}, {"Etiqueta6", "blob"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates a table for printouts without a fixed layout: four texts of 35 characters, four of 60
// and four numbers. The column names say nothing about the content, so the code that fills the
// table and the report that reads it must agree on what each position holds.
void TGenericoDb::CriaTmpImpTab(ConexaoBanco *) {
    const QString &tabela = TabelaTempImpTab;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"CustoSecundario1", "varchar", "35"},
                  {"CustoSecundario2", "varchar", "35"}, {"CustoSecundario3", "varchar", "35"},
                  {"CustoSecundario4", "varchar", "35"}, {"varstring1", "varchar", "60"},
                  {"varstring2", "varchar", "60"}, {"varstring3", "varchar", "60"},
                  {"varstring4", "varchar", "60"}, {"Vardouble1", "double", "16,4"},
                  {"Vardouble2", "double", "16,4"}, {"Vardouble3", "double", "16,4"},
                  {"Vardouble4", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates a table that serves more than one report, with production and stock quantities next to
// sales totals. A given report uses part of the columns and leaves the others empty.
void TGenericoDb::CriaTmpGeral(ConexaoBanco *) {
    const QString &tabela = TabelaTempGeral;
    ApagaTabelaTmp(tabela);
    // Codigo has 60 characters here, against 11 in the sales tables. A longer value can therefore
    // be stored, but it would not fit if it were copied from here into one of those tables.
    DefineCampos({{"Recno", "int"}, {"empresa", "varchar", "15"}, {"Codigo", "varchar", "60"},
                  {"Produto", "varchar", "60"}, {"Produzir", "double", "16,4"},
                  {"SaldoEstoque", "double", "16,4"}, {"Documento", "varchar", "12"},
                  {"NotaFiscal", "varchar", "10"}, {"Cliente", "varchar", "60"},
                  {"Vendedor", "varchar", "40"}, {"Data", "date"}, {"Acrescimo", "double", "16,4"},
                  {"Descontos", "double", "16,4"}, {"Total", "double", "16,4"}, {"Placa", "varchar", "20"},
                  {"ValorServicos", "double", "16,4"}, {"ValorProdutos", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates a two-column text table for plain line output. Each value is limited to 200 characters,
// so longer text has to be split over several rows before it is inserted, and ordering by Recno is
// the way to read it back in sequence.
void TGenericoDb::CriaTmpTexto(ConexaoBanco *) {
    const QString &tabela = TabelaTempTexto;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Dados1", "varchar", "200"}, {"Dados2", "varchar", "200"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates a list of dates with the weekday as text. The weekday is stored and not computed, so
// whoever inserts a row must derive it from the same Data, and a later change of the date has to
// update both columns.
void TGenericoDb::CriaTmpDiaSemana(ConexaoBanco *) {
    const QString &tabela = TabelaTempDiaSemana;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Data", "date"}, {"DiaSemana", "varchar", "20"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Creates the rows behind a tree with four levels, from principal down to quaternario. A row
// carries its full path, so the parent texts repeat in each child, and the tree is built by
// starting a new node whenever the text of a level changes.
void TGenericoDb::CriaTmpTree(ConexaoBanco *) {
    const QString &tabela = TabelaTempTree;
    ApagaTabelaTmp(tabela);
    // The first three levels have their own image number in imagempri, imagemsec and imagemter.
    // There is no such column named after the fourth level, only the general imagem, so code that
    // handles the levels in a loop needs a separate case there.
    DefineCampos({{"Recno", "int"}, {"id_cfblob", "int"}, {"ano", "varchar", "4"},
                  {"cliente", "varchar", "60"}, {"principal", "varchar", "100"}, {"imagempri", "int"},
                  {"secundario", "varchar", "170"}, {"imagemsec", "int"}, {"terciario", "varchar", "170"},
                  {"imagemter", "int"}, {"quaternario", "varchar", "170"}, {"nome", "varchar", "80"},
                  {"status", "varchar", "1"}, {"imagem", "int"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("treenome"), QStringLiteral("nome"));
    // The column order follows the levels, so rows can be read in tree order and a branch can be
    // found from its upper texts; secundario without principal cannot use the index well. The key
    // spans 610 characters, or 2440 bytes at four bytes each. InnoDB allows 3072 bytes with the
    // DYNAMIC row format, so widening these columns can make the index fail.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("treeTot"),
               QStringLiteral("principal,secundario,terciario,quaternario"));
}

// Creates a list of functions with the module each belongs to. The same modulo may appear on many
// rows, one for each funcao.
void TGenericoDb::CriaTempSysFun(ConexaoBanco *) {
    const QString &tabela = TabelaTempSysFun;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"modulo", "varchar", "40"}, {"funcao", "varchar", "100"},
                  {"familia", "varchar", "4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // Lets a module's functions be fetched without reading the whole list; a search by funcao or
    // familia alone still reads every row.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("modulo"), QStringLiteral("modulo"));
}

}  // namespace zv
