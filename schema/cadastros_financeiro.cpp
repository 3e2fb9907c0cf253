// Receivables, payables and collection tables.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

namespace {

// recpag and its history twin hstconta: the same 39 columns in the same order.
void DefineCamposConta() {
    // Both tables take their columns from this one list, so a column added here reaches recpag and
    // hstconta alike, and a row can pass from one to the other without a column map. MySQL ignores
    // case in column names, which is why DaTaVencimento here and datavencimento in the updates are
    // the same column. The amounts at 14,4 leave ten digits before the decimal point.
    DefineCampos({{"Recno", "int"}, {"id_RecPag", "int"}, {"id_Empresa", "int"},
                  {"id_arquivo", "varchar", "20"}, {"Empresa", "varchar", "15"},
                  {"Maquina", "varchar", "2"}, {"Tipo", "varchar", "1"}, {"id_CentroResultado", "int"},
                  {"CustoPrincipal", "varchar", "40"}, {"id_PlanoConta", "int"},
                  {"CustoSecundario", "varchar", "40"}, {"Historico", "blob"}, {"id_FormaPag", "int"},
                  {"FormaPagamento", "varchar", "30"}, {"Documento", "varchar", "20"},
                  {"DataDocumento", "date"}, {"id_Cliente", "int"}, {"Cliente", "varchar", "60"},
                  {"DaTaVencimento", "date"}, {"ValorPrevisto", "double", "14,4"},
                  {"DataPagamento", "date"}, {"ValorReal", "double", "14,4"}, {"id_ContaCorrente", "int"},
                  {"ClienteConta", "varchar", "20"}, {"NumeroDocumento", "varchar", "30"},
                  {"TipoLancamento", "varchar", "15"}, {"Conciliado", "varchar", "3"},
                  {"Anexado", "varchar", "5"}, {"DataHoraAtualizado", "datetime"}, {"id_vendedor", "int"},
                  {"Operador", "varchar", "40"}, {"nf", "varchar", "10"},
                  {"ValorOriginal", "double", "14,4"}, {"DataCompetencia", "date"},
                  {"DocumentoAuxiliar", "varchar", "20"}, {"DocFtp", "varchar", "20"},
                  {"numeroprotocolo", "varchar", "90"}, {"LoteConta", "varchar", "20"},
                  {"Projeto", "varchar", "40"}});
}

}  // namespace

// After the table and its indexes come three repairs that run on every call. Each selects only
// rows still in need of it, so a repeated call leaves finished rows alone.
void TGenericoDb::CriaRecPag(ConexaoBanco *conexao) {
    DefineCamposConta();
    CriaArquivoSql(NomeConexao, QStringLiteral("recpag"), conexao);
    IndiceCadastro("recpag", "Documento", "Documento", conexao);
    IndiceCadastro("recpag", "cliente", "cliente", conexao);
    // Serves searches by company, alone or with the document. A search by document alone cannot
    // use it and relies on the index on Documento.
    IndiceCadastro("recpag", "empnum", "Empresa,documento", conexao);
    IndiceCadastro("recpag", "id_recpag", "id_recpag", conexao);
    // The nosso número is probed and a bank return finds each title by it.
    IndiceCadastro("recpag", "NumeroDocumento", "NumeroDocumento", conexao);
    // A customer's account and statement read only the open titles of years of history.
    IndiceCadastro("recpag", "ClienteTipo", "Cliente,Tipo", conexao);
    // Runs before the updates so that they do not work on rows about to go. Only null counts: a
    // row with an empty tipo stays.
    ExcluiRegistrando(QStringLiteral("delete from recpag where tipo is null"), conexao, false);
    // A null valororiginal marks a row to be completed. With valorprevisto 150 and a due date of
    // 10 May, the row gets valororiginal 150 and datacompetencia 10 May. Both are set together, so
    // a datacompetencia already present on such a row is replaced.
    ExecutaSql(QStringLiteral("update recpag set valororiginal=valorprevisto,datacompetencia=datavencimento where "
                              "valororiginal is null"),
               conexao);
    // A title with recno 812 and no id becomes 812. CriaHstConta takes the highest of these ids as
    // a starting point.
    ExecutaSql(QStringLiteral("update recpag set id_recpag=recno where id_recpag is null or id_recpag=0"), conexao);
}

// The numbering reads recpag, so that table has to exist first. Worked example: with 120 as the
// highest id in recpag and 95 in hstconta, the variable starts at 120 and the history rows without
// an id get 121, 122 and so on in recno order. An empty table counts as 0.
void TGenericoDb::CriaHstConta(ConexaoBanco *conexao) {
    DefineCamposConta();
    CriaArquivoSql(NomeConexao, QStringLiteral("hstconta"), conexao);
    IndiceCadastro("hstconta", "DaTaVencimento", "DaTaVencimento", conexao);
    IndiceCadastro("hstconta", "DataPagamento", "DataPagamento", conexao);
    // Also helps the numbering below, which looks for null ids and for the highest one.
    IndiceCadastro("hstconta", "id_recpag", "id_recpag", conexao);
    IndiceCadastro("hstconta", "Cliente", "Cliente", conexao);
    IndiceCadastro("hstconta", "Documento", "Documento", conexao);
    IndiceCadastro("hstconta", "NumeroDocumento", "NumeroDocumento", conexao);

    // History rows without an id get new ones above every id of both tables. Stations that
    // renumber at the same time queue on a named lock, and the numbering is one statement.
    if (ConverterTextoInteiro(
            RetornaValorSql(QStringLiteral("select count(*) from hstconta where id_recpag is null"), conexao)) == 0)
        return;
    // get_lock waits up to 30 seconds and gives 1 only when the lock is held; a timeout gives 0
    // and an error null. The lock and the variable belong to the session, so all these statements
    // must use the same connection. If another station finished numbering during the wait, the
    // update simply finds no null ids.
    if (RetornaValorSql(QStringLiteral("select get_lock('zelvar_id_recpag',30)"), conexao) != QLatin1String("1")) {
        // Nothing is lost by leaving here: the rows keep their null id, and the next call finds
        // them again.
        GravarLog(QStringLiteral("Estrutura hstconta"),
                  QStringLiteral("Numeração de id_recpag adiada: outra estação está numerando"));
        return;
    }
    // Without the variable (a session lost in between) the update writes null: nothing changes.
    if (ExecutaSql(QStringLiteral("set @zv_id_recpag=greatest(coalesce((select max(id_recpag) from recpag),0),"
                                  "coalesce((select max(id_recpag) from hstconta),0))"),
                   conexao))
        ExecutaSql(QStringLiteral("update hstconta set id_recpag=(@zv_id_recpag:=@zv_id_recpag+1) where id_recpag "
                                  "is null order by recno"),
                   conexao);
    // Reached whether or not the numbering worked. Without it the lock would stay with this
    // session, and other stations would wait out their 30 seconds in vain.
    RetornaValorSql(QStringLiteral("select release_lock('zelvar_id_recpag')"), conexao);
}

// A shorter layout than the one recpag and hstconta share, so rows cannot be copied across without
// naming the columns.
void TGenericoDb::CriaHstCobra(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Historico", "varchar", "90"},
                  {"FormaPagamento", "varchar", "30"}, {"Documento", "varchar", "20"},
                  {"DataDocumento", "date"}, {"Cliente", "varchar", "60"}, {"DaTaVencimento", "date"},
                  {"ValorPrevisto", "double", "16,4"}, {"DataPagamento", "date"},
                  {"ValorReal", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("hstcobra"), conexao);
}

// The index pairs company and document, with the company first, like empnum in recpag.
void TGenericoDb::CriaBordero(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Cliente", "varchar", "90"},
                  {"Documento", "varchar", "20"}, {"DataEmissao", "date"}, {"DataVencimento", "date"},
                  {"ValorPrincipal", "double", "14,4"}, {"ValorNegociado", "double", "14,4"},
                  {"ValorSemEncargos", "double", "14,4"}, {"Plano", "varchar", "5"},
                  {"ValorParcela", "double", "14,4"}, {"ValorRepasse", "double", "14,4"},
                  {"DataPagamento", "date"}, {"Ocorrencia", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("bordero"), conexao);
    IndiceCadastro("bordero", "EmpDoc", "Empresa,Documento", conexao);
}

// Keeps two values per row, Valor and ValorOficial, each with four decimals. No rate is inserted
// here.
void TGenericoDb::CriaDolar(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Data", "date"}, {"Valor", "double", "16,4"},
                  {"ValorOficial", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("dolar"), conexao);
}
}  // namespace zv
