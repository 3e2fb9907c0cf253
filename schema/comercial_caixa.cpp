// Cash movements and their history, the closings of each till and of the company, and the
// one-row table of document counters.
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

// Sets up the cash movement tables, the closings with their breakdown by payment form, and the
// counter table. Each method defines its columns and then lets CriaArquivoSql apply them to the
// named table, so those two calls must stay together and in that order. Only caixa gets indexes
// here, and only contador gets a row. That row is inserted after the table exists and only while
// it is empty, so running the setup again leaves the stored counters alone.
void TGenericoDb::CriaCaixa(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("caixa");
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"DataEmissao", "date"},
        {"DataHoraEmissao", "datetime"}, {"Cliente", "varchar", "60"}, {"FormaPagamento", "varchar", "100"},
        {"Documento", "varchar", "20"}, {"NumeroDocumento", "varchar", "30"}, {"Valor", "double", "16,4"},
        {"Vendedor", "varchar", "40"}, {"Desconto", "double", "16,4"}, {"Operador", "varchar", "40"},
        {"NumeroCaixa", "varchar", "2"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // Empresa leads the index, so it serves a search by company or by company and document, but
    // not one by Documento alone.
    CriaIndice(NomeConexao, t, "CaixaEmpDoc", "Empresa,Documento");
    // DataEmissao has no time part, so one day's movements share a single index value;
    // DataHoraEmissao keeps the exact moment but has no index.
    CriaIndice(NomeConexao, t, "CaixaData", "DataEmissao");
}

// Has the same columns in the same order as caixa, but its own widths: FormaPagamento takes 40
// characters instead of 100, and Vendedor and Operador take 30 instead of 40. A change to caixa
// does not reach this list by itself.
void TGenericoDb::CriaCaixaHst(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"DataEmissao", "date"},
        {"DataHoraEmissao", "datetime"}, {"Cliente", "varchar", "60"}, {"FormaPagamento", "varchar", "40"},
        {"Documento", "varchar", "20"}, {"NumeroDocumento", "varchar", "30"}, {"Valor", "double", "16,4"},
        {"Vendedor", "varchar", "30"}, {"Desconto", "double", "16,4"}, {"Operador", "varchar", "30"},
        {"NumeroCaixa", "varchar", "2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("caixahst"), conexao);
}

// One till's closing: the balance by the system, the balance by the operator and their difference
// each have a column, so the difference is stored and must be updated whenever either balance
// changes.
void TGenericoDb::CriaApurado(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"NumeroCaixa", "varchar", "2"},
        {"Operador", "varchar", "40"}, {"Data", "date"}, {"inicioturno", "datetime"},
        {"fimturno", "datetime"}, {"Abertura", "datetime"}, {"Fechamento", "datetime"},
        {"Supervisao", "datetime"}, {"OperadorSupervisor", "varchar", "40"},
        {"SaldoSistema", "double", "16,4"}, {"SaldoOperadora", "double", "16,4"},
        {"DiferencaValor", "double", "16,4"}, {"ApuradoValor", "double", "16,4"}, {"DiferencaQtde", "int"},
        {"Observacao", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("apurado"), conexao);
}

void TGenericoDb::CriaApuradoDet(ConexaoBanco *conexao) {
    // There is no column for the Recno of the apurado row. Empresa, NumeroCaixa, Operador and Data
    // are the columns both tables share for matching them.
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"NumeroCaixa", "varchar", "2"},
        {"Operador", "varchar", "40"}, {"Data", "date"}, {"datahora", "datetime"},
        {"FormaPagamento", "varchar", "40"}, {"QtdeSistema", "int"}, {"QtdeOperadora", "int"},
        {"QtdeDiferenca", "int"}, {"ValorSistema", "double", "16,4"}, {"ValorOperadora", "double", "16,4"},
        {"ValorDiferenca", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("apuradodet"), conexao);
}

// The company-wide counterpart of apurado, without NumeroCaixa, Operador and Fechamento, since a
// row does not belong to a single till.
void TGenericoDb::CriaApuradoMae(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Data", "date"}, {"inicioturno", "datetime"},
        {"fimturno", "datetime"}, {"Abertura", "datetime"}, {"Supervisao", "datetime"},
        {"OperadorSupervisor", "varchar", "40"}, {"SaldoSistema", "double", "16,4"},
        {"SaldoOperadora", "double", "16,4"}, {"DiferencaValor", "double", "16,4"},
        {"ApuradoValor", "double", "16,4"}, {"DiferencaQtde", "int"}, {"Observacao", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("apuradomae"), conexao);
}

void TGenericoDb::CriaApuradoMaeDet(ConexaoBanco *conexao) {
    // Without a till or operator, Empresa and Data are what this table shares with apuradomae.
    // Counts and values are compared separately, so a matching total can still show a difference
    // in quantity.
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Data", "date"}, {"Datahora", "datetime"},
        {"FormaPagamento", "varchar", "40"}, {"QtdeSistema", "int"}, {"QtdeOperadora", "int"},
        {"QtdeDiferenca", "int"}, {"ValorSistema", "double", "16,4"}, {"ValorOperadora", "double", "16,4"},
        {"ValorDiferenca", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("apuradomaedet"), conexao);
}

void TGenericoDb::CriaContador(ConexaoBanco *conexao) {
    // Every counter is a column of the same row, so a new kind of document needs a new column
    // here. PreVenda and Dav are bigint and can pass 2147483647, the limit of the int counters.
    DefineCampos({
        {"Recno", "int"}, {"AnoAtual", "varchar", "2"}, {"NumDocumento", "int"}, {"NumNotaFiscal", "int"},
        {"NumNotaFiscalServico", "int"}, {"OS", "int"}, {"Venda", "int"}, {"Reserva", "int"},
        {"ReservaCancelada", "int"}, {"VendaConsignada", "int"}, {"VendaCancelada", "int"}, {"Compra", "int"},
        {"CompraConsignada", "int", "0"}, {"Orcamento", "int"}, {"OrcamentoCancelado", "int"},
        {"PrePedido", "int"}, {"EntradaInterna", "int"}, {"Saidainterna", "int"}, {"Pedido", "int"},
        {"Pesquisa", "int"}, {"PreVenda", "bigint"}, {"Dav", "bigint"}, {"PedidoFornecedor", "int"},
        {"DevolucaoFornecedor", "int"}, {"DevolucaoCliente", "int"}, {"Gradeentrada", "int"},
        {"Gradesaida", "int"}, {"DevolucaoConsignacao", "int"}, {"Expedicao", "int"}, {"Transporte", "int"},
        {"Frete", "int"}, {"Tef", "int"}, {"Cobranca", "int"}, {"Producao", "int"}, {"Atendimento", "int"},
        {"Maroki", "int"}, {"Seletor", "int"}, {"Consumo", "int"}, {"Rateio", "int"},
        {"RateioAutomatico", "int"}, {"ProducaoOrcamento", "int"}, {"ProducaoOrcamentoCancelado", "int"},
        {"Bens", "int"}, {"Doc", "int"}, {"Distribuir", "int"}, {"perda", "int"}, {"parlivo", "int"},
        {"locacao", "int"}, {"teste", "int"}, {"desktopnuvens", "int"}, {"webproducao", "int"},
        {"webteste", "int"}, {"rps", "int"}, {"Projeto", "int"}, {"ContratoDravos", "int"},
        {"NumMDFe", "int"}, {"NumCTe", "int"}, {"Atendido", "int"}, {"Pendente", "int"},
        {"ClienteAtendendo", "int"}, {"ServicoAtendendo", "int"}, {"NumNotaFiscalEletronica", "int"},
        {"NumNotaFiscalEletronicaServico", "int"}, {"NumNotaFiscalConsumidorEletronica", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("contador"), conexao);
    // Without this test each run would add another row, and the counters would no longer have a
    // single place.
    if (TabelaVazia(QStringLiteral("contador"), QStringLiteral("recno"))) {
        // The one row starts with this year and every counter null (read as 0).
        QDate hoje = ConverterTextoDataHora(DataHoraServidorLida()).date();
        // If the server's date cannot be read, the year comes from 1899 and AnoAtual starts as 99,
        // instead of being taken from an invalid date.
        if (!hoje.isValid()) hoje = QDate(1899, 12, 30);
        // right(2) keeps the year within the two characters of AnoAtual: 2031 gives 31, whether
        // the helper returns two digits or four.
        ExecutaSql("insert into contador (anoatual) VALUES (" + ColocarAspas(ExtrairAnoCurto(hoje).right(2)) +
                   ")");
    }
}

}  // namespace zv
