// Work tables of payments, settlements and boletos, of the customer movement reports and of the
// financial statements. Each call recreates them empty.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/tabelascriadas.h"
#include "database/zvdb.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"

namespace zv {

namespace {

// The movement totals per product, declared and created in the database of the kind.
void DefineTempMoviTot(const QString &tipo) {
    // The table has the same name in either database; tipo alone decides where it is made.
    // CriaTmpMoviTot passes "tmp" and CriaTmpMoviTotRede passes "redetmp".
    const QString &tabela = TabelaTempMoviTot;
    // The numbered company columns are not a full grid. Companies 1 to 3 have An, Cp, Vn, Pe and
    // Sd; 4 to 7 have no An; 8 has neither An nor Pe. Code that builds names such as EmpTotAn plus
    // a number has to stop at 3, and EmpTotPe at 7. SaldoAntes is text, unlike the other balances.
    DefineCampos({{"Recno", "int"}, {"Numero", "varchar", "20"}, {"CupomFiscal", "varchar", "10"},
                  {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"},
                  {"CodigoFornecedor", "varchar", "22"}, {"Descricao", "varchar", "70"}, {"Data", "date"},
                  {"QtdeEntrada", "double", "16,4"}, {"ValorEntrada", "double", "16,4"},
                  {"QtdeSaida", "double", "16,4"}, {"ValorSaida", "double", "16,4"},
                  {"DescontoEntrada", "double", "16,4"}, {"DescontoSaida", "double", "16,4"},
                  {"DescontoTotEntrada", "double", "16,4"}, {"DescontoTotSaida", "double", "16,4"},
                  {"SaldoHistorico", "double", "16,4"}, {"Minimo", "double", "16,4"},
                  {"Saldo", "double", "16,4"}, {"Perda", "double", "16,4"}, {"SaldoAntes", "varchar", "30"},
                  {"Peso", "double", "16,4"}, {"Grupo", "varchar", "30"}, {"EmpTotAn1", "double", "16,4"},
                  {"EmpTotCp1", "double", "16,4"}, {"EmpTotVn1", "double", "16,4"},
                  {"EmpTotPe1", "double", "16,4"}, {"EmpTotSd1", "double", "16,4"},
                  {"EmpTotAn2", "double", "16,4"}, {"EmpTotCp2", "double", "16,4"},
                  {"EmpTotVn2", "double", "16,4"}, {"EmpTotPe2", "double", "16,4"},
                  {"EmpTotSd2", "double", "16,4"}, {"EmpTotAn3", "double", "16,4"},
                  {"EmpTotCp3", "double", "16,4"}, {"EmpTotVn3", "double", "16,4"},
                  {"EmpTotPe3", "double", "16,4"}, {"EmpTotSd3", "double", "16,4"},
                  {"EmpTotCp4", "double", "16,4"}, {"EmpTotVn4", "double", "16,4"},
                  {"EmpTotPe4", "double", "16,4"}, {"EmpTotSd4", "double", "16,4"},
                  {"EmpTotCp5", "double", "16,4"}, {"EmpTotVn5", "double", "16,4"},
                  {"EmpTotPe5", "double", "16,4"}, {"EmpTotSd5", "double", "16,4"},
                  {"EmpTotCp6", "double", "16,4"}, {"EmpTotVn6", "double", "16,4"},
                  {"EmpTotPe6", "double", "16,4"}, {"EmpTotSd6", "double", "16,4"},
                  {"EmpTotCp7", "double", "16,4"}, {"EmpTotVn7", "double", "16,4"},
                  {"EmpTotPe7", "double", "16,4"}, {"EmpTotSd7", "double", "16,4"},
                  {"EmpTotCp8", "double", "16,4"}, {"EmpTotVn8", "double", "16,4"},
                  {"EmpTotSd8", "double", "16,4"}, {"Total", "double", "16,4"}});
    // Nothing is dropped in this function, so a caller that wants an empty table has to clear it
    // first in the same database, as CriaTmpMoviTot does.
    CriaArquivoSql(tipo, tabela);
    // The three indexes are separate, so the totals can be searched or ordered by product code, by
    // group or by description, each on its own.
    CriaIndice(tipo, tabela, QStringLiteral("Codigo"), QStringLiteral("Codigo"));
    CriaIndice(tipo, tabela, QStringLiteral("Grupo"), QStringLiteral("Grupo"));
    CriaIndice(tipo, tabela, QStringLiteral("Descricao"), QStringLiteral("Descricao"));
}

}  // namespace

// The shared first step of the workstation tables, here and in the other station file. It acts on
// ZvDb->Tmp, the database that the creates on "tmp" are meant for; tables on NomeConexao or
// "redetmp" are outside its reach.
void TGenericoDb::ApagaTabelaTmp(const QString &tabela) {
    // Before ZvDb is set there is no connection to drop on, so the call does nothing and the
    // caller carries on to its column list.
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Tmp, tabela);
}

void TGenericoDb::CriaTempPagar(ConexaoBanco *) {
    // Bound by reference to the shared variable, so the drop and the create cannot drift apart to
    // two different names.
    const QString &tabela = TabelaTempPagar;
    ApagaTabelaTmp(tabela);
    // Three amounts are kept side by side: the original, the expected and the real one, so a
    // payment that differs from what was due does not overwrite it. Historico is a blob, which
    // MySQL compares byte by byte, so a text filter on it tells upper from lower case.
    DefineCampos({{"Recno", "int"}, {"Cliente", "varchar", "60"}, {"Empresa", "varchar", "15"},
                  {"DaTaVencimento", "date"}, {"ValorOriginal", "double", "16,4"},
                  {"ValorPrevisto", "double", "16,4"}, {"DataPagamento", "date"},
                  {"ValorReal", "double", "16,4"}, {"FormaPagamento", "varchar", "30"},
                  {"Documento", "varchar", "20"}, {"ClienteConta", "varchar", "20"},
                  {"NumeroDocumento", "varchar", "30"}, {"Historico", "blob"},
                  {"Conciliado", "varchar", "3"}, {"CustoSecundario", "varchar", "30"},
                  {"CustoPrincipal", "varchar", "30"}, {"TipoLancamento", "varchar", "15"},
                  {"taxacartao", "double", "16,4"}, {"nf", "varchar", "10"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// One table for both directions, told apart by the one-letter Tipo. Beside the entry itself it has
// columns for the customer's contact data and for the amount split by days overdue.
void TGenericoDb::CriaTmpRecPag(ConexaoBanco *) {
    const QString &tabela = TabelaTempRecPag;
    ApagaTabelaTmp(tabela);
    // The overdue columns follow on without gap or overlap: 7 days belongs in Ate7, 8 and 15 in
    // De8a15, 16 and 30 in De16a30, 31 in Maisde30, and what is not yet due in AVencer. The filler
    // does the sorting; the table just stores the result. Corrigido stands apart from
    // ValorPrevisto, which keeps the uncorrected amount.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Tipo", "varchar", "1"},
                  {"CustoSecundario", "varchar", "30"}, {"CustoPrincipal", "varchar", "30"},
                  {"Historico", "blob"}, {"FormaPagamento", "varchar", "30"},
                  {"Documento", "varchar", "20"}, {"DataDocumento", "date"}, {"Cliente", "varchar", "60"},
                  {"id_Cliente", "int"}, {"DaTaVencimento", "date"}, {"ValorPrevisto", "double", "14,4"},
                  {"DataPagamento", "date"}, {"ValorReal", "double", "14,4"},
                  {"ClienteConta", "varchar", "20"}, {"NumeroDocumento", "varchar", "30"},
                  {"TipoLancamento", "varchar", "15"}, {"Conciliado", "varchar", "3"},
                  {"Telefone", "varchar", "40"}, {"Endereco", "varchar", "250"}, {"Ate7", "double", "14,4"},
                  {"De8a15", "double", "14,4"}, {"De16a30", "double", "14,4"},
                  {"Maisde30", "double", "14,4"}, {"AVencer", "double", "14,4"}, {"nf", "varchar", "10"},
                  {"Corrigido", "double", "14,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Cliente"), QStringLiteral("Cliente"));
    // Gives each customer's entries in order of due date. The column is declared as DaTaVencimento
    // and named here as DataVencimento, which works because MySQL ignores case in column names; a
    // new spelling must differ in nothing but case.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("CliData"),
               QStringLiteral("Cliente,DataVencimento"));
}

void TGenericoDb::CriaTmpBoleto(ConexaoBanco *) {
    const QString &tabela = TabelaTempBoleto;
    ApagaTabelaTmp(tabela);
    // Complemento and Instrucao are blobs because a varchar width would limit these free texts. No
    // index is made, so a search by Documento reads the whole table.
    DefineCampos({{"Recno", "int"}, {"DataDocumento", "date"}, {"DataVencimento", "date"},
                  {"ValorPrevisto", "double", "16,4"}, {"Documento", "varchar", "20"},
                  {"Complemento", "blob"}, {"Instrucao", "blob"}, {"ClienteConta", "varchar", "20"},
                  {"Cliente", "varchar", "60"}, {"NumeroDocumento", "varchar", "30"},
                  {"nf", "varchar", "10"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpParcela(ConexaoBanco *) {
    const QString &tabela = TabelaTempParcela;
    ApagaTabelaTmp(tabela);
    // Valor and ValorSemEncargos are stored separately, so the charges are the difference: an
    // instalment of 105.00 with 100.00 in the second column carries 5.00.
    DefineCampos({{"Recno", "int"}, {"Documento", "varchar", "20"}, {"Vencimento", "date"},
                  {"Valor", "double", "16,4"}, {"ValorSemEncargos", "double", "16,4"},
                  {"Cheque", "varchar", "10"}, {"Banco", "varchar", "20"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // Lets the instalments be read in due order whatever order they were inserted in.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Vencimento"), QStringLiteral("Vencimento"));
}

// Nearly the columns of CriaTmpRecPag without the contact data and the overdue split, and with no
// index.
void TGenericoDb::CriaTmpArqDistr(ConexaoBanco *) {
    const QString &tabela = TabelaTempDistr;
    ApagaTabelaTmp(tabela);
    // The two cost names have 40 characters here against 30 in CriaTmpRecPag and CriaTempPagar. A
    // name copied from here to those tables has to fit the shorter width.
    DefineCampos({{"recno", "int"}, {"Empresa", "varchar", "15"}, {"Tipo", "varchar", "1"},
                  {"CustoSecundario", "varchar", "40"}, {"CustoPrincipal", "varchar", "40"},
                  {"Historico", "blob"}, {"FormaPagamento", "varchar", "30"},
                  {"Documento", "varchar", "20"}, {"DataDocumento", "date"}, {"Cliente", "varchar", "60"},
                  {"DaTaVencimento", "date"}, {"ValorPrevisto", "double", "14,4"},
                  {"DataPagamento", "date"}, {"ValorReal", "double", "14,4"},
                  {"ClienteConta", "varchar", "20"}, {"NumeroDocumento", "varchar", "30"},
                  {"TipoLancamento", "varchar", "15"}, {"Conciliado", "varchar", "3"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Describes and creates the movement table without dropping it. Run alone it makes no promise of
// an empty table; CriaTmpMoviment is the call that drops first and then comes here. The connection
// argument is ignored.
void TGenericoDb::CriaTmpMovimentRede(ConexaoBanco *) {
    const QString &tabela = TabelaTempMoviment;
    // Up to eight companies sit side by side in each row, every one with its name in Empresa1 to
    // Empresa8. The An column exists for the first three alone, while Cp, Vn, Pe and Sd run
    // through all eight, which differs from the totals table, where company 8 has no Pe. Aliquota
    // and AliquotaSub are text, so they need converting before any sum.
    DefineCampos({{"Recno", "int"}, {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
                  {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "70"},
                  {"Data", "date"}, {"Emissao", "datetime"}, {"Documento", "varchar", "20"},
                  {"CodigoFornecedor", "varchar", "60"}, {"NF", "varchar", "25"}, {"NFes", "varchar", "10"},
                  {"QtdeEntrada", "double", "16,4"}, {"ValorEntrada", "double", "16,4"},
                  {"QtdeSaida", "double", "16,4"}, {"ValorSaida", "double", "16,4"},
                  {"Desconto", "double", "16,4"}, {"Acrescimo", "double", "16,4"},
                  {"Saldo", "double", "16,4"}, {"Perda", "double", "16,4"},
                  {"QtdeRelacionada", "double", "16,4"}, {"PrecoCompra", "double", "16,4"},
                  {"TotalCompra", "double", "16,4"}, {"PrecoCusto", "double", "16,4"},
                  {"TotalCusto", "double", "16,4"}, {"PrecoCustoMedio", "double", "16,4"},
                  {"TotalCustoMedio", "double", "16,4"}, {"PrecoVenda", "double", "16,4"},
                  {"TotalVenda", "double", "16,4"}, {"Unidade", "varchar", "3"}, {"Nome", "varchar", "60"},
                  {"Lucro", "double", "16,4"}, {"LucroPer", "double", "16,4"}, {"VN", "double", "16,4"},
                  {"Orcamento", "double", "16,4"}, {"PF", "double", "16,4"}, {"CP", "double", "16,4"},
                  {"OS", "double", "16,4"}, {"PD", "double", "16,4"}, {"EI", "double", "16,4"},
                  {"SI", "double", "16,4"}, {"DC", "double", "16,4"}, {"DF", "double", "16,4"},
                  {"VC", "double", "16,4"}, {"DV", "double", "16,4"}, {"PP", "double", "16,4"},
                  {"EX", "double", "16,4"}, {"CC", "double", "16,4"}, {"CCP", "double", "16,4"},
                  {"VNP", "double", "16,4"}, {"ORP", "double", "16,4"}, {"PFP", "double", "16,4"},
                  {"CPP", "double", "16,4"}, {"OSP", "double", "16,4"}, {"PDP", "double", "16,4"},
                  {"EIP", "double", "16,4"}, {"SIP", "double", "16,4"}, {"DCP", "double", "16,4"},
                  {"DFP", "double", "16,4"}, {"VCP", "double", "16,4"}, {"DVP", "double", "16,4"},
                  {"PPP", "double", "16,4"}, {"EXP", "double", "16,4"}, {"PE", "double", "16,4"},
                  {"PEP", "double", "16,4"}, {"Grupo", "varchar", "30"}, {"Empresa1", "varchar", "15"},
                  {"EmpAn1", "double", "16,4"}, {"EmpCp1", "double", "16,4"}, {"EmpVn1", "double", "16,4"},
                  {"EmpPe1", "double", "16,4"}, {"EmpSd1", "double", "16,4"}, {"Empresa2", "varchar", "15"},
                  {"EmpAn2", "double", "16,4"}, {"EmpCp2", "double", "16,4"}, {"EmpVn2", "double", "16,4"},
                  {"EmpPe2", "double", "16,4"}, {"EmpSd2", "double", "16,4"}, {"Empresa3", "varchar", "15"},
                  {"EmpAn3", "double", "16,4"}, {"EmpCp3", "double", "16,4"}, {"EmpVn3", "double", "16,4"},
                  {"EmpPe3", "double", "16,4"}, {"EmpSd3", "double", "16,4"}, {"Empresa4", "varchar", "15"},
                  {"EmpCp4", "double", "16,4"}, {"EmpVn4", "double", "16,4"}, {"EmpPe4", "double", "16,4"},
                  {"EmpSd4", "double", "16,4"}, {"Empresa5", "varchar", "15"}, {"EmpCp5", "double", "16,4"},
                  {"EmpVn5", "double", "16,4"}, {"EmpPe5", "double", "16,4"}, {"EmpSd5", "double", "16,4"},
                  {"Empresa6", "varchar", "15"}, {"EmpCp6", "double", "16,4"}, {"EmpVn6", "double", "16,4"},
                  {"EmpPe6", "double", "16,4"}, {"EmpSd6", "double", "16,4"}, {"Empresa7", "varchar", "15"},
                  {"EmpCp7", "double", "16,4"}, {"EmpVn7", "double", "16,4"}, {"EmpPe7", "double", "16,4"},
                  {"EmpSd7", "double", "16,4"}, {"Empresa8", "varchar", "15"}, {"EmpCp8", "double", "16,4"},
                  {"EmpVn8", "double", "16,4"}, {"EmpPe8", "double", "16,4"}, {"EmpSd8", "double", "16,4"},
                  {"Natureza", "varchar", "15"}, {"Cliente", "varchar", "60"}, {"CGC", "varchar", "30"},
                  {"UF", "varchar", "2"}, {"InscricaoEstadual", "varchar", "30"},
                  {"BaseIcms", "double", "16,4"}, {"Icms", "double", "16,4"},
                  {"BaseIcmsSubstituicao", "double", "16,4"}, {"IcmsSubstituicao", "double", "16,4"},
                  {"Isento", "double", "16,4"}, {"Aliquota", "varchar", "10"},
                  {"AliquotaSub", "varchar", "10"}, {"Tipo", "varchar", "10"}, {"SitTrib", "varchar", "4"},
                  {"TipoMovimento", "varchar", "1"}, {"Modelo", "varchar", "2"},
                  {"Importacao", "double", "16,4"}, {"TipoProduto", "varchar", "15"}});
    // Made where the movement reports empty and read it, this workstation's temporary database,
    // rather than on the server's: one database serves the creation and the use.
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // Lets the movements of one product be gathered without reading the whole table; the index on
    // Documento below does the same for one document.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Codigo"), QStringLiteral("Codigo"));
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Documento"), QStringLiteral("Documento"));
}

// The order is the point of this method: the old table goes first, then CriaTmpMovimentRede builds
// it again. Swapped, the new table would be dropped and nothing left for the filler.
void TGenericoDb::CriaTmpMoviment(ConexaoBanco *conexao) {
    ApagaTabelaTmp(TabelaTempMoviment);
    // conexao is passed on just to satisfy the signature; the called method does not name or use
    // it.
    CriaTmpMovimentRede(conexao);
}

// Empties the totals table by dropping it and has DefineTempMoviTot build it again. Column changes
// belong in that function, since CriaTmpMoviTotRede uses it too.
void TGenericoDb::CriaTmpMoviTot(ConexaoBanco *) {
    ApagaTabelaTmp(TabelaTempMoviTot);
    // Has to be "tmp", the database the drop above worked on. With another kind the drop and the
    // create would concern two different tables.
    DefineTempMoviTot(QStringLiteral("tmp"));
}

// On the server's temporary database and never dropped; no caller runs it.
void TGenericoDb::CriaTmpMoviTotRede(ConexaoBanco *) { DefineTempMoviTot(QStringLiteral("redetmp")); }

// The broadest of the entry tables: single entries, running balances by date and the split by days
// overdue share one row shape, so several reports can use it and leave the columns they do not
// need unfilled. That also explains its many indexes, one for each way of reading.
void TGenericoDb::CriaTmpReceTmp(ConexaoBanco *) {
    const QString &tabela = TabelaTempReceber;
    ApagaTabelaTmp(tabela);
    // PrincipalSecundario has 60 characters, the sum of the two 30-character cost names, so a
    // joined text with a separator between two names of full width would not fit. Month and year
    // are stored twice as text, once in each order, and the table does not keep the two in step.
    DefineCampos({{"Recno", "int"}, {"Tipo", "varchar", "1"}, {"CustoSecundario", "varchar", "30"},
                  {"CustoPrincipal", "varchar", "30"}, {"PrincipalSecundario", "varchar", "60"},
                  {"Historico", "blob"}, {"FormaPagamento", "varchar", "30"},
                  {"Documento", "varchar", "20"}, {"DataDocumento", "date"}, {"Cliente", "varchar", "60"},
                  {"DaTaVencimento", "date"}, {"ValorPrevisto", "double", "16,4"},
                  {"DataPagamento", "date"}, {"ValorReal", "double", "16,4"},
                  {"ClienteConta", "varchar", "20"}, {"NumeroDocumento", "varchar", "30"},
                  {"TipoLancamento", "varchar", "15"}, {"AnoMes", "varchar", "7"}, {"Data", "date"},
                  {"EntradaPrevista", "double", "16,4"}, {"EntradaRealizada", "double", "16,4"},
                  {"SaidaPrevista", "double", "16,4"}, {"SaidaRealizada", "double", "16,4"},
                  {"SaldoPrevisto", "double", "16,4"}, {"SaldoData", "double", "16,4"},
                  {"SaldoAcumulado", "double", "16,4"}, {"MesAno", "varchar", "7"},
                  {"Conciliado", "varchar", "3"}, {"DiasAtraso", "int"}, {"Multa", "double", "16,4"},
                  {"Empresa", "varchar", "15"}, {"Ate7", "double", "16,4"}, {"De8a15", "double", "16,4"},
                  {"De16a30", "double", "16,4"}, {"Maisde30", "double", "16,4"},
                  {"AVencer", "double", "16,4"}, {"nf", "varchar", "10"}, {"Codigo", "varchar", "10"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // One column stands for the pair of cost names here, so grouping by both needs a single
    // comparison.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("PrincipalSecundario"),
               QStringLiteral("PrincipalSecundario"));
    // AnoMes is the one indexed because text with the year first sorts by time: 2023/12 comes
    // before 2024/01. MesAno would put 01/2024 before 12/2023, so it suits display, not ordering.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("AnoMes"), QStringLiteral("AnoMes"));
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Data"), QStringLiteral("Data"));
    // Date first: for a period, with the customers ordered inside each day. ClienteData below has
    // the opposite order, for one customer's entries along time, and neither can replace the
    // other.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("DataCliente"), QStringLiteral("Data,Cliente"));
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Cliente"), QStringLiteral("Cliente"));
    // Named after the due date, not after the column Data, which is the one used in DataCliente
    // above. The name differs from the declared DaTaVencimento in case alone, which MySQL accepts.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("ClienteData"),
               QStringLiteral("Cliente,DataVencimento"));
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Custoprincipal"),
               QStringLiteral("CustoPrincipal"));
    // An index on the amount helps ordering by value or picking a range. An exact match on a
    // double is less reliable, as most decimal fractions have no exact binary form.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("ValorPrevisto"),
               QStringLiteral("ValorPrevisto"));
}

// A sales listing with cost and profit in each row. Payments are totalled in two columns, expected
// and realised, so what is still open can be told from the same row.
void TGenericoDb::CriaTmpSangria(ConexaoBanco *) {
    const QString &tabela = TabelaTempSangria;
    ApagaTabelaTmp(tabela);
    // Lucro, Total and CustoMedio are stored numbers that the table does not recalculate. After a
    // change to Descontos or Acrescimo the filler has to write them again.
    DefineCampos({{"Recno", "int"}, {"Documento", "varchar", "20"}, {"NotaFiscal", "varchar", "10"},
                  {"Cliente", "varchar", "60"}, {"Vendedor", "varchar", "40"}, {"Data", "date"},
                  {"Acrescimo", "double", "16,4"}, {"Qtde", "double", "16,4"}, {"Unidade", "varchar", "3"},
                  {"Descontos", "double", "16,4"}, {"CustoMedio", "double", "16,4"},
                  {"Lucro", "double", "16,4"}, {"Total", "double", "16,4"}, {"Descricao", "varchar", "80"},
                  {"CupomFiscal", "varchar", "10"}, {"Serie", "varchar", "5"}, {"modelo", "varchar", "2"},
                  {"TotalPagamentosPrevisto", "double", "16,4"},
                  {"TotalPagamentosRealizado", "double", "16,4"}, {"Area", "double", "16,4"},
                  {"Peso", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // Lets further rows or updates for the same Documento find it quickly while the table is being
    // filled.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Documento"), QStringLiteral("Documento"));
}

void TGenericoDb::CriaTmpFPagar(ConexaoBanco *) {
    const QString &tabela = TabelaTempFormaPagar;
    ApagaTabelaTmp(tabela);
    // Rows can describe a form of payment, with Entrada and Saida, or a product, with Codigo, Qtde
    // and PrecoVenda, since both groups of columns share the table. A reader has to know which
    // columns its own filler wrote.
    DefineCampos({{"Recno", "int"}, {"FormaPagamento", "varchar", "30"}, {"Entrada", "double", "16,4"},
                  {"Saida", "double", "16,4"}, {"Codigo", "varchar", "11"},
                  {"CodigoFornecedor", "varchar", "22"}, {"Descricao", "varchar", "80"},
                  {"PrecoVenda", "double", "16,4"}, {"Qtde", "double", "16,4"}, {"Unidade", "varchar", "3"},
                  {"Grupo", "varchar", "30"}, {"SubGrupo", "varchar", "30"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Like CriaTmpSangria in purpose of columns, but with a Placa and with services and products kept
// apart in both value and cost.
void TGenericoDb::CriaTmpSangriaOf(ConexaoBanco *) {
    const QString &tabela = TabelaTempSangriaOf;
    ApagaTabelaTmp(tabela);
    // Documento has 15 characters here against 20 in CriaTmpSangria, so the same number is not
    // sure to fit both. LucroReal is an amount and LucroPercentual a rate, yet both are 16,4, so
    // the type gives no hint when they are mixed up.
    DefineCampos({{"Recno", "int"}, {"Documento", "varchar", "15"}, {"NotaFiscal", "varchar", "10"},
                  {"Cliente", "varchar", "60"}, {"Vendedor", "varchar", "40"}, {"Data", "date"},
                  {"Acrescimo", "double", "16,4"}, {"Descontos", "double", "16,4"},
                  {"Total", "double", "16,4"}, {"Placa", "varchar", "25"},
                  {"ValorServicos", "double", "16,4"}, {"ValorProdutos", "double", "16,4"},
                  {"CustosServicos", "double", "16,4"}, {"CustosProdutos", "double", "16,4"},
                  {"LucroReal", "double", "16,4"}, {"LucroPercentual", "double", "16,4"},
                  {"ValorMateriaPrima", "double", "16,4"}, {"PrevisaoServico", "datetime"},
                  {"ConclusaoServico", "datetime"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// One row shape for a statement by month: the month as text, a one-letter tipo, the two cost names
// and a single Valor. Signs are not fixed by the table, so tipo and Valor have to be read
// together.
void TGenericoDb::CriaTmpDre(ConexaoBanco *) {
    const QString &tabela = TabelaTempDre;
    ApagaTabelaTmp(tabela);
    // The cost names are 40 wide, as in CriaTmpArqDistr; CriaTmpCustos allows 30.
    DefineCampos({{"Recno", "int"}, {"MesAno", "varchar", "7"}, {"tipo", "varchar", "1"},
                  {"CustoPrincipal", "varchar", "40"}, {"CustoSecundario", "varchar", "40"},
                  {"Valor", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// The detailed rows by seller, with products and services kept in separate amounts.
// CriaTmpTotAnali holds the totals that go with this kind of listing.
void TGenericoDb::CriaTmpAnalitic(ConexaoBanco *) {
    const QString &tabela = TabelaTempAnalitic;
    ApagaTabelaTmp(tabela);
    // Comissao and ComissaoServico, like Apagar and ApagarServico, are separate columns, and
    // TotalPagar is a stored figure of its own. If Apagar is 80.00 and ApagarServico 20.00,
    // nothing in the table makes TotalPagar 100.00; the filler has to write it. Historico is a
    // varchar of 120 here, not a blob as in the entry tables.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"},
                  {"id_vendedor", "int"}, {"Vendedor", "varchar", "40"}, {"Documento", "varchar", "30"},
                  {"Referente", "varchar", "80"}, {"DataVencimento", "date"}, {"Apagar", "double", "16,4"},
                  {"DataPagamento", "date"}, {"Pago", "double", "16,4"}, {"Data", "date"},
                  {"Comissao", "double", "16,4"}, {"Cliente", "varchar", "60"},
                  {"Contato", "varchar", "20"}, {"Fone", "varchar", "30"}, {"Desconto", "double", "16,4"},
                  {"NotaFiscal", "varchar", "10"}, {"CupomFiscal", "varchar", "10"},
                  {"Placa", "varchar", "25"}, {"Historico", "varchar", "120"}, {"DiasAtraso", "int"},
                  {"Corrigido", "double", "16,4"}, {"Servicos", "double", "16,4"},
                  {"ComissaoServico", "double", "16,4"}, {"ApagarServico", "double", "16,4"},
                  {"TotalPagar", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpTotAnali(ConexaoBanco *) {
    const QString &tabela = TabelaTempTotAnali;
    ApagaTabelaTmp(tabela);
    // Vendedor is 60 wide here and 40 in CriaTmpAnalitic, so a name from the detailed rows always
    // fits. The way back is not sure to.
    DefineCampos({{"Recno", "int"}, {"Vendedor", "varchar", "60"}, {"Tipo", "varchar", "1"},
                  {"Pago", "double", "16,4"}, {"Apagar", "double", "16,4"}, {"Vendas", "double", "16,4"},
                  {"Desconto", "double", "16,4"}, {"Servicos", "double", "16,4"},
                  {"Comissao", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // Adding to a seller's totals means finding the row by name, since there is no id_vendedor in
    // this table.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Vendedor"), QStringLiteral("Vendedor"));
}

// Amounts per cost, with expected and real values beside paid and received ones. It can be read by
// cost, by date or by month, and has an index for each.
void TGenericoDb::CriaTmpCustos(ConexaoBanco *) {
    const QString &tabela = TabelaTempCustos;
    ApagaTabelaTmp(tabela);
    // Data, AnoMes and MesAno are independent columns. A row written with one of them empty is
    // missing from reports that filter by that one.
    DefineCampos({{"Recno", "int"}, {"CustoPrincipal", "varchar", "30"},
                  {"CustoSecundario", "varchar", "30"}, {"PrincipalSecundario", "varchar", "60"},
                  {"AnoMes", "varchar", "7"}, {"MesAno", "varchar", "7"},
                  {"ValorPrevisto", "double", "16,4"}, {"ValorReal", "double", "16,4"},
                  {"Conciliado", "varchar", "3"}, {"Data", "date"}, {"Pagar", "double", "16,4"},
                  {"Pago", "double", "16,4"}, {"Receber", "double", "16,4"}, {"Recebido", "double", "16,4"},
                  {"Acumulado", "double", "16,4"}, {"Multa", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // The index is named after one column but covers two. It serves a search by CustoPrincipal
    // alone as well as one by both costs, though not one by CustoSecundario alone.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("CustoPrincipal"),
               QStringLiteral("CustoPrincipal,CustoSecundario"));
    // For the joined text of both costs. It is a column of its own, so the index above is of no
    // use when filtering by it.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("PrincipalSecundario"),
               QStringLiteral("PrincipalSecundario"));
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Data"), QStringLiteral("Data"));
    // The year-first form is indexed because its text order is also the order of time.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("AnoMes"), QStringLiteral("AnoMes"));
}

void TGenericoDb::CriaTmpTotPri(ConexaoBanco *) {
    const QString &tabela = TabelaTempTotPri;
    ApagaTabelaTmp(tabela);
    // Master and Codigo have the same widths, 10 and 15, as in CriaTmpMaster, so the totals per
    // CustoPrincipal can be matched to the rows there. Change the widths in both lists.
    DefineCampos({{"Recno", "int"}, {"CustoPrincipal", "varchar", "30"},
                  {"ValorPrevisto", "double", "16,4"}, {"ValorReal", "double", "16,4"},
                  {"Master", "varchar", "10"}, {"Codigo", "varchar", "15"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("CustoPrincipal"),
               QStringLiteral("CustoPrincipal"));
}

// The level above CriaTmpTotPri: the same two amounts, kept by Master and Codigo without a cost
// name.
void TGenericoDb::CriaTmpMaster(ConexaoBanco *) {
    const QString &tabela = TabelaTempMaster;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Master", "varchar", "10"}, {"Codigo", "varchar", "15"},
                  {"ValorPrevisto", "double", "16,4"}, {"ValorReal", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // Finds the row of one Master while amounts are being added to it.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Master"), QStringLiteral("Master"));
}

void TGenericoDb::CriaTmpGrafico(ConexaoBanco *) {
    const QString &tabela = TabelaTempGrafico;
    ApagaTabelaTmp(tabela);
    // Month is a double, not a date or a text, so it can be used as a numeric axis; MesAno keeps
    // the readable form of seven characters. Averages and percentages are stored columns, to be
    // written again whenever Entrada or Saida change.
    DefineCampos({{"recno", "int"}, {"MesAno", "varchar", "7"}, {"Empresa", "varchar", "15"},
                  {"Entrada", "double", "16,4"}, {"Saida", "double", "16,4"}, {"Month", "double", "16,4"},
                  {"Data", "date"}, {"CustoPrincipal", "varchar", "30"}, {"Indicacao", "varchar", "60"},
                  {"CustoSecundario", "varchar", "30"}, {"Percentual", "double", "16,4"},
                  {"Percentual1", "double", "16,4"}, {"Exclui", "double", "16,4"},
                  {"Saldo", "double", "16,4"}, {"MediaEntrada", "double", "16,4"},
                  {"MediaSaida", "double", "16,4"}, {"ReceitaBruta", "double", "16,4"},
                  {"Despesas", "double", "16,4"}, {"Comissoes", "double", "16,4"},
                  {"ReceitaLiquida", "double", "16,4"}, {"outros", "varchar", "100"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// A narrower relative of CriaTmpGrafico: no Empresa or Data, and with indexes.
void TGenericoDb::CriaTempGrafExtrat(ConexaoBanco *) {
    const QString &tabela = TabelaTempGrafExtrat;
    ApagaTabelaTmp(tabela);
    // CustoSecundario has 90 characters here against 30 in CriaTmpGrafico, so a longer label fits
    // in this table but not in that one. The numeric month is called Mes here, so a query cannot
    // be shared between the two unchanged.
    DefineCampos({{"recno", "int"}, {"MesAno", "varchar", "7"}, {"Entrada", "double", "16,4"},
                  {"Saida", "double", "16,4"}, {"Mes", "double", "16,4"},
                  {"CustoPrincipal", "varchar", "30"}, {"CustoSecundario", "varchar", "90"},
                  {"Saldo", "double", "16,4"}, {"MediaEntrada", "double", "16,4"},
                  {"MediaSaida", "double", "16,4"}, {"Registro", "varchar", "10"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("CustoSecundario"),
               QStringLiteral("CustoSecundario"));
    // Allows rows to be read from the largest balance to the smallest, or the reverse, without a
    // separate sort.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("Saldo"), QStringLiteral("Saldo"));
}

void TGenericoDb::CriaTempExtrato(ConexaoBanco *) {
    const QString &tabela = TabelaTempExtrato;
    ApagaTabelaTmp(tabela);
    // Entrada, Saida and Valor are three columns, and Saldo is a stored running figure: with
    // 100.00 in hand, an Entrada of 50.00 and then a Saida of 30.00 give 150.00 and 120.00.
    // Inserting a row in the middle means writing the later balances again.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Data", "date"},
                  {"CustoPrincipal", "varchar", "30"}, {"CustoSecundario", "varchar", "30"},
                  {"Historico", "varchar", "70"}, {"NumeroDocumento", "varchar", "30"},
                  {"Entrada", "double", "16,4"}, {"Saida", "double", "16,4"}, {"Valor", "double", "16,4"},
                  {"Conciliado", "varchar", "3"}, {"Saldo", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpFluxo(ConexaoBanco *) {
    const QString &tabela = TabelaTempFluxo;
    ApagaTabelaTmp(tabela);
    // PreDatado stands apart from Entrada and Saida, so post-dated amounts can be left out of or
    // added to the flow. There is no balance column, so a running total has to be worked out by
    // the reader.
    DefineCampos({{"Recno", "int"}, {"Documento", "varchar", "20"}, {"FormaPagamento", "varchar", "30"},
                  {"DataVencimento", "date"}, {"DataPagamento", "date"}, {"Historico", "varchar", "90"},
                  {"Entrada", "double", "16,4"}, {"Saida", "double", "16,4"},
                  {"PreDatado", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // The lower-case name reaches the column declared as Documento, as MySQL does not tell them
    // apart.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("documento"), QStringLiteral("documento"));
}

// Balances per bank account and month, with conciliated and unconciliated movements side by side.
// Each combination with limite or lastro has its own stored column.
void TGenericoDb::CriaTmpSaldo(ConexaoBanco *) {
    const QString &tabela = TabelaTempSaldo;
    ApagaTabelaTmp(tabela);
    // Amounts are 16,2 here while the entry tables use 16,4. MySQL rounds on storing, so 10.2345
    // becomes 10.23, and a sum of rounded rows can differ by cents from the rounded sum; add
    // first, store after. ContaMesAno allows 40 characters, enough for a 20-character account, a
    // separator and a 7-character month.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"NomeBanco", "varchar", "25"},
                  {"NumeroConta", "varchar", "20"}, {"MesAno", "varchar", "7"},
                  {"ClienteConta", "varchar", "20"}, {"ContaMesAno", "varchar", "40"},
                  {"Entrada", "double", "16,2"}, {"Saida", "double", "16,2"},
                  {"EntradaConciliada", "double", "16,2"}, {"SaidaConciliada", "double", "16,2"},
                  {"EntradaNaoConciliada", "double", "16,2"}, {"SaidaNaoConciliada", "double", "16,2"},
                  {"Processado", "varchar", "1"}, {"Saldo", "double", "16,2"},
                  {"SaldoNaoConciliado", "double", "16,2"}, {"SaldoRealComLimite", "double", "16,2"},
                  {"SaldoFuturoComLimite", "double", "16,2"}, {"SaldoRealComLastro", "double", "16,2"},
                  {"SaldoFuturoComLastro", "double", "16,2"}, {"SaldoRealizado", "double", "16,2"},
                  {"Recebervencido", "double", "16,2"}, {"Pagarvencido", "double", "16,2"},
                  {"DiasUsandoLimite", "int"}, {"limite", "double", "16,2"}, {"lastro", "double", "16,2"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// One summary row shape per reseller. Amounts from the contracts and amounts received in the
// period are separate columns, so a report has to take care not to add the two groups as if they
// were one kind.
void TGenericoDb::CriaTmpResumoRevenda(ConexaoBanco *) {
    const QString &tabela = TabelaTempResumoRevenda;
    ApagaTabelaTmp(tabela);
    // tempo is text for display, while Inclusao is the datetime to calculate or sort with.
    // totalbruto and totalliquido are stored, so a late change to comissaoperiodo or
    // despesasperiodo does not reach them by itself.
    DefineCampos({{"Recno", "int"}, {"Fantasia", "varchar", "60"}, {"Inclusao", "datetime"},
                  {"tempo", "varchar", "20"}, {"receitacontratoadesao", "double", "16,4"},
                  {"receitacontratovenda", "double", "16,4"}, {"receitacontratototal", "double", "16,4"},
                  {"receitacontratorecebidoperiodo", "double", "16,4"},
                  {"receitavendarecebidoperiodo", "double", "16,4"},
                  {"receitaadesaorecebidoperiodo", "double", "16,4"},
                  {"receitaextraperiodo", "double", "16,4"}, {"comissaoperiodo", "double", "16,4"},
                  {"despesasperiodo", "double", "16,4"}, {"totalbruto", "double", "16,4"},
                  {"totalliquido", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

}  // namespace zv
