// Price tables, customer prices, prices by hour, promotions, lots, serial numbers, quotations,
// transfer suggestions and the history balances of the stock recount.
#include "base/funcoesdata.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

// Reads the server clock only when the held text does not parse as a date and time, so later calls
// return the same moment rather than the current one. If the read leaves the text unparsable, that
// text is returned as it stands and the next call reads again.
QString TGenericoDb::DataHoraServidorLida() {
    if (!ConverterTextoDataHora(DataHoraServidorTexto).isValid()) LeDataServidor();
    return DataHoraServidorTexto;
}

// Shows the order the table methods here follow: declare columns, create the table, add indexes,
// then repair data. CriaArquivoSql is given no columns, so it depends on the list DefineCampos has
// just left behind; another declaration between the two would mix up the tables.
void TGenericoDb::CriaEstoquePreco(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("estoquepreco");
    // Sizes give total digits and decimals: "7,2" holds up to 99999.99, while "16,4" leaves twelve
    // digits before the point.
    DefineCampos({
        {"Recno", "int"}, {"TabelaCodigo", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"},
        {"descricao", "varchar", "15"}, {"ajustepercentual", "double", "7,2"},
        {"margemlucro", "double", "7,2"}, {"Preco", "double", "16,4"}, {"MenorPreco", "double", "16,4"},
        {"Atualizado", "datetime"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // The table code leads here, so this index serves searches within one price table; the Empresa
    // index serves those that name no table.
    CriaIndice(NomeConexao, t, "TabelaCodigo", "TabelaCodigo,codigo,empresa");
    CriaIndice(NomeConexao, t, "Empresa", "Empresa,codigo");
    // Only rows without a date are stamped, so repeated runs keep the dates already set. It has to
    // follow the table creation, which supplies the column.
    ExecutaSql("update estoquepreco set atualizado=" + FormatarDataHoraSql(DataHoraServidorLida()) +
               " where atualizado is null");
}

// A row is tied to its customer by name text, with no customer id and no product code.
void TGenericoDb::CriaPreco(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Cliente", "varchar", "60"}, {"Preco", "double", "14,4"},
        {"Desconto", "double", "14,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("Preco"), conexao);
}

void TGenericoDb::CriaPrecoHora(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("precohora");
    // Recno is declared apart because it carries a fourth argument that the list entries lack. The
    // method counts on DefineCampos adding to this declaration, not replacing it.
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), QString(), QStringLiteral("s"));
    DefineCampos({
        {"id_estoque", "int"}, {"diasemana", "varchar", "1"}, {"horainicio", "time"},
        {"horafim", "time"}, {"PrecoVenda", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "id_estoque", "id_estoque");
    // Narrows one product's rows to a weekday, which is stored as a single character.
    CriaIndice(NomeConexao, t, "id_estUnd", "id_estoque,diasemana");
}

void TGenericoDb::CriaPromocoes(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("promocoes");
    // The hours are five-character text, unlike the time columns of precohora. They sort correctly
    // only when zero-padded: "09:00" comes before "10:00", but "9:00" would come after it.
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"},
        {"Descricao", "varchar", "80"}, {"DataInicio", "date"}, {"HoraInicio", "varchar", "5"},
        {"DataFim", "date"}, {"HoraFim", "varchar", "5"}, {"NomePromocao", "varchar", "40"},
        {"operador", "varchar", "40"}, {"dataCriacao", "datetime"}, {"operadorAlteracao", "varchar", "40"},
        {"dataAlteracao", "datetime"}, {"PrecoVenda", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "EmpCod", "Empresa,Codigo");
    CriaIndice(NomeConexao, t, "EmpNom", "Empresa,NomePromocao");
}

void TGenericoDb::CriaValidade(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"},
        {"NumeroSerie", "varchar", "22"}, {"Lote", "varchar", "20"}, {"Validade", "date"},
        {"Saldo", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("validade"), conexao);
    // Go by the column list, not the index name: it covers company, product and lot, while
    // NumeroSerie is not part of it.
    CriaIndice(NomeConexao, QStringLiteral("validade"), "EmpNumeroCodigo", "Empresa,Codigo,Lote");
}

void TGenericoDb::CriaSerie(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("serie");
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"}, {"CodigoBarra", "varchar", "22"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // Both indexes put the company last, so a product or a bar code can also be searched across
    // companies.
    CriaIndice(NomeConexao, t, "empcodse", "codigo,empresa");
    CriaIndice(NomeConexao, t, "empcodbarse", "codigobarra,empresa");
}

void TGenericoDb::CriaSerieCp(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("seriecp");
    // The columns of serie plus Contagem; serievn repeats this same list, so a change here usually
    // concerns both.
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"}, {"CodigoBarra", "varchar", "22"},
        {"Contagem", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // Serves a bar code search that knows the company but not the product.
    CriaIndice(NomeConexao, t, "empcodcp", "CodigoBarra,empresa");
    // A name of its own: under the first index's name the server would refuse it.
    CriaIndice(NomeConexao, t, "empcodbarcp", "CodigoBarra,codigo,empresa");
}

void TGenericoDb::CriaSerieVn(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"}, {"CodigoBarra", "varchar", "22"},
        {"Contagem", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("serievn"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("serievn"), "empcodvn", "CodigoBarra,codigo,empresa");
}

void TGenericoDb::CriaCotacao(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("cotacao");
    DefineCampos({
        {"Recno", "int"}, {"Codigo", "varchar", "11"}, {"Fornecedor", "varchar", "60"}, {"Data", "date"},
        {"Peso", "double", "16,4"}, {"PrecoVenda", "double", "16,4"}, {"Nota", "varchar", "10"},
        {"Tamanho", "varchar", "10"}, {"PrecoTonelada", "double", "16,4"}, {"Qtde", "double", "16,4"},
        {"CustoLiquido", "double", "16,4"}, {"CustoBruto", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // This index covers recno alone, whatever its name suggests.
    CriaIndice(NomeConexao, t, "codrec", "recno");
    CriaIndice(NomeConexao, t, "codigo", "codigo");
}

void TGenericoDb::CriaTransfere(ConexaoBanco *conexao) {
    // Origin and destination figures sit side by side in one row. No column names either company,
    // so the row alone does not tell which two are compared.
    DefineCampos({
        {"Recno", "int"}, {"Codigo", "varchar", "11"}, {"transfere", "char", "1"},
        {"Descricao", "varchar", "80"}, {"CodigoFornecedor", "varchar", "22"}, {"Unidade", "varchar", "3"},
        {"Fornecedor", "varchar", "60"}, {"PrecoCusto", "double", "16,4"}, {"minimoOrigem", "double", "16,4"},
        {"SaldoOrigem", "double", "16,4"}, {"DisponivelOrigem", "double", "16,4"},
        {"minimoDestino", "double", "16,4"}, {"SaldoDestino", "double", "16,4"},
        {"sugestao", "double", "16,4"}, {"Peso", "double", "16,4"}, {"QtdeRelacionada", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("transfere"), conexao);
}

void TGenericoDb::CriaSaldoHst(ConexaoBanco *conexao) {
    // The row holds a balance per product and company but no date, so it cannot tell when the
    // balance was valid.
    DefineCampos({
        {"Recno", "int"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
        {"Empresa", "varchar", "15"}, {"unidade", "varchar", "3"}, {"Saldo", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("saldohst"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("saldohst"), "codigoEmp", "codigo,Empresa");
}

}  // namespace zv
