// Production orders and quotes: headers, items, raw materials, process steps, their history
// twins and measurements, with the migrations of older layouts.
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

// Converts one old text column into an id and then drops it. The column's presence is the only
// sign that work remains: once it is dropped, later runs return false at once. The caller must
// already have created the new id column and filled the table that the relink statement joins. For
// example, a kitprocesso row with operador "Ana" takes the id_operador of the operator "Ana", and
// then the operador column goes. Both names are placed in the statements as they are, so they must
// be plain identifiers.
bool TGenericoDb::RelinkaColunaProducao(const QString &tabela, const QString &coluna, const QString &relink,
                                        bool mostrarFalha) {
    // The field test below dereferences this pointer, so the null check has to stay first in the
    // condition.
    ConexaoBanco *rede = ConexaoPorTipo(NomeConexao);
    if (!rede || !ExisteFieldMySql(*rede, tabela, coluna)) return false;
    // Dropping after a failed relink would lose the text for good; the next run tries again.
    if (ExecutaSql(relink, nullptr, mostrarFalha))
        ExecutaSql("alter table " + tabela + " drop " + coluna, nullptr, true);
    // True means that the old column was found on entry, not that the conversion worked; a failed
    // relink or drop also ends here. CriaProcesso uses this to recognise the old layout.
    return true;
}

// Orders and quotes share this header table and are told apart by Tipo. Items and raw materials
// refer to a header by company and number, not by recno. The history twin prodhst has its own list
// in another order and lacks the four ICMS base and value columns and userAltBaseReg, so rows
// moved between the two must be copied by column name, never by position.
void TGenericoDb::CriaProducao(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
        {"VendaGerada", "varchar", "20"}, {"Maquina", "varchar", "2"}, {"Titulo", "varchar", "60"},
        {"id_Cliente", "int"}, {"id_clipot", "int"}, {"Cliente", "varchar", "60"}, {"Data", "date"},
        {"PrazoEntrega", "date"}, {"Conclusao", "datetime"}, {"Vendedor", "varchar", "40"},
        {"Comissao", "double", "16,4"}, {"AcrescimoTotal", "double", "16,4"},
        {"DescontoTotal", "double", "16,4"}, {"Total", "double", "16,4"}, {"totaltroca", "double", "16,2"},
        {"NF", "varchar", "25"}, {"NFes", "varchar", "10"}, {"RPS", "varchar", "10"}, {"Observacao", "blob"},
        {"Ocorrencia", "varchar", "40"}, {"Responsavel", "varchar", "20"}, {"Destino", "varchar", "20"},
        {"Tipo", "varchar", "1"}, {"VlComissao", "double", "12,4"}, {"Frete", "double", "14,4"},
        {"cnf", "varchar", "10"}, {"Placa", "varchar", "25"}, {"IcmsFrete", "double", "10,4"},
        {"CupomFiscal", "varchar", "10"}, {"Serie", "varchar", "5"}, {"modelo", "varchar", "2"},
        {"Natureza", "varchar", "5"}, {"SitTrib", "varchar", "4"}, {"Operador", "varchar", "40"},
        {"Destinatario", "varchar", "60"}, {"Emissao", "datetime"}, {"TipoNota", "varchar", "1"},
        {"DataHoraAtualizado", "datetime"}, {"OperadorAtualizado", "varchar", "40"},
        {"OrcamentoOrigem", "varchar", "15"}, {"Protocolo", "varchar", "60"}, {"Danfe", "varchar", "150"},
        {"Projeto", "varchar", "40"}, {"LoteRecibo", "int"}, {"Importacao", "double", "16,4"},
        {"ValorFidelidade", "double", "16,4"}, {"ValorBCIcms", "double", "16,4"},
        {"ValorIcms", "double", "16,4"}, {"ValorBCIcmsST", "double", "16,4"},
        {"ValorIcmsST", "double", "16,4"}, {"servinss", "double", "16,4"}, {"servpis", "double", "16,4"},
        {"servcofins", "double", "16,4"}, {"servir", "double", "16,4"}, {"servcsll", "double", "16,4"},
        {"servbaseinss", "double", "16,4"}, {"userAltBaseReg", "varchar", "1"}, {"PedidoInicio", "datetime"},
        {"PedidoFim", "datetime"}, {"PedidoDuracao", "double", "10,4"}, {"situacao", "varchar", "10"},
        {"CustoMatPrima", "double", "16,4"}, {"CustoMaoObra", "double", "16,4"},
        {"CustoComplexidade", "double", "16,4"}, {"CustoOperacional", "double", "16,4"},
        {"CustoTerceiros", "double", "16,4"}, {"LucroDesejado", "double", "16,4"},
        {"Impostos", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("producao"), conexao);
    // Company and number together identify an order for its items, so both belong in the index,
    // and in this order.
    CriaIndice(NomeConexao, QStringLiteral("producao"), "EmpNum", "Empresa,Numero");
    // A header without a number cannot be joined to its items. Null needs its own test because in
    // SQL a comparison with '' is never true for null.
    ExecutaSql(QStringLiteral("delete from producao where Numero='' or Numero is null"));
    // Older codes: "2" production order, "0" quote.
    ExecutaSql(QStringLiteral("update producao Set Tipo='Z' where Tipo='2'"));
    // The new codes 'Z' and '3' are not among the old ones, so neither update picks up rows
    // changed by the other and repeated runs find nothing more to do. CriaProdutos applies the
    // same mapping, which must stay equal so that a header and its items agree on Tipo.
    ExecutaSql(QStringLiteral("update producao Set Tipo='3' where Tipo='0'"));
}

// Holds the items of orders and quotes. Its recno is the value that id_produto carries in
// matprima, matphst and processo, so this table must be ready before those methods relink their
// rows, and renumbering recno would break the links.
void TGenericoDb::CriaProdutos(ConexaoBanco *conexao) {
    // Detalhada is a blob, which MySQL limits to 64 KB, while FotoProduto is a longblob because
    // pictures easily exceed that. CaminhoFoto holds up to 150 characters of path beside it.
    DefineCampos({
        {"Recno", "int"}, {"Item", "varchar", "6"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"}, {"Tipo", "varchar", "1"}, {"Data", "date"}, {"Codigo", "varchar", "11"},
        {"Descricao", "varchar", "80"}, {"Detalhada", "blob"}, {"Unidade", "varchar", "3"},
        {"Qtde", "double", "16,4"}, {"QtdeRelacionada", "double", "16,4"}, {"QtdeUn", "double", "16,4"},
        {"Altura", "double", "16,4"}, {"Largura", "double", "16,4"}, {"Comprimento", "double", "16,4"},
        {"DataEntrega", "datetime"}, {"DataConclusao", "datetime"}, {"ProducaoHora", "double", "16,4"},
        {"Ipi", "double", "16,4"}, {"Icms", "double", "16,4"}, {"Iss", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"}, {"PrecoCusto", "double", "16,4"},
        {"ComplexidadeCusto", "double", "16,4"}, {"Desconto", "double", "16,4"},
        {"Acrescimo", "double", "16,4"}, {"Total", "double", "16,4"}, {"Caracteristica01", "varchar", "20"},
        {"Caracteristica02", "varchar", "20"}, {"Caracteristica03", "varchar", "20"},
        {"Caracteristica04", "varchar", "20"}, {"Caracteristica05", "varchar", "20"},
        {"Caracteristica06", "varchar", "20"}, {"Caracteristica07", "varchar", "20"},
        {"Caracteristica08", "varchar", "20"}, {"Caracteristica09", "varchar", "20"},
        {"Caracteristica10", "varchar", "20"}, {"Caracteristica11", "varchar", "20"},
        {"Caracteristica12", "varchar", "20"}, {"Marca", "varchar", "1"}, {"Vendedor", "varchar", "40"},
        {"CodigoFornecedor", "varchar", "22"}, {"VLIPI", "double", "16,4"}, {"pDevol", "double", "16,2"},
        {"vIPIDevol", "double", "16,2"}, {"ipicst", "varchar", "4"}, {"VlDesconto", "double", "16,4"},
        {"VlAcrescimo", "double", "16,4"}, {"Comissao", "double", "16,4"}, {"VlComissao", "double", "16,4"},
        {"IcmsSubstituicao", "double", "16,7"}, {"Mva", "double", "16,7"},
        {"LucroPresumido", "double", "16,4"}, {"Lote", "varchar", "20"}, {"Natureza", "varchar", "5"},
        {"SitTrib", "varchar", "4"}, {"EmpresaBaixa", "varchar", "15"}, {"ReducaoBase", "double", "16,4"},
        {"FotoProduto", "longblob"}, {"CaminhoFoto", "varchar", "150"}, {"Destino", "varchar", "20"},
        {"ClassificacaoFiscal", "varchar", "10"}, {"ValorAcrescimo", "double", "16,4"},
        {"ValorBCIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
        {"ValorBCIcmsST", "double", "16,4"}, {"ValorIcmsST", "double", "16,4"}, {"modbcst", "int"},
        {"userAltBaseReg", "varchar", "1"}, {"tipotributo", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("Produtos"), conexao);
    // Fetches all the items of one order, and also supports the joins on company and number used
    // by the relink statements.
    CriaIndice(NomeConexao, QStringLiteral("Produtos"), "empnum", "Empresa,Numero");
    // The stock count of one product reads its movements by code, from the index alone.
    CriaIndice(NomeConexao, QStringLiteral("Produtos"), "codigoemp",
               "Codigo,Empresa,Data,Tipo,Unidade,EmpresaBaixa,Qtde,QtdeRelacionada,DataConclusao");
    // The statements run one by one without a check of their results, so a failure in one does not
    // stop the next. The two Tipo updates repeat the mapping applied to the headers in producao.
    for (const char *sql : {
             "delete from produtos where Numero=''",
             "update produtos Set Tipo='Z' where Tipo='2'",
             "update produtos Set Tipo='3' where Tipo='0'",
         })
        ExecutaSql(QString::fromLatin1(sql));
    // Brings a column that already exists to the type declared in the list above; the two must
    // stay equal. With four decimals 1.2345678 would be stored as 1.2346, while seven keep it
    // whole. The price is range: DOUBLE(16,7) leaves nine digits before the point instead of
    // twelve.
    AlterarTipoColuna(QStringLiteral("produtos"), QStringLiteral("mva"), QStringLiteral("DOUBLE(16,7)"));
    // The same change is made in prodthst, so an item's tax value keeps its decimals in the
    // history too.
    AlterarTipoColuna(QStringLiteral("produtos"), QStringLiteral("IcmsSubstituicao"), QStringLiteral("DOUBLE(16,7)"));
}

// Holds the materials used by each item. The link to the item is id_produto, the recno in
// produtos; CodigoRelacao repeats the item's product code, while Codigo belongs to the material
// row itself. CriaProdutos must have run first, because the relink at the end reads recno from
// that table.
void TGenericoDb::CriaMatPrima(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("matprima");
    // The old item column must stay out of this list: declaring it would bring back what the
    // relink at the end drops, and the conversion would start again on each run.
    DefineCampos({
        {"Recno", "int"}, {"id_produto", "int"}, {"Sequencia", "varchar", "6"}, {"Tipo", "varchar", "1"},
        {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
        {"CodigoRelacao", "varchar", "11"}, {"Codigo", "varchar", "11"}, {"Data", "date"},
        {"Descricao", "varchar", "80"}, {"Unidade", "varchar", "3"}, {"Qtde", "double", "16,4"},
        {"QtdeUnitaria", "double", "16,4"}, {"QtdeRelacionada", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"}, {"PrecoUnitario", "double", "16,4"}, {"Altura", "double", "16,4"},
        {"Largura", "double", "16,4"}, {"MetroQuadrado", "double", "12,4"}, {"Observacao", "blob"},
        {"Total", "double", "16,4"}, {"EmpresaBaixa", "varchar", "15"}, {"DataConclusao", "datetime"},
        {"Vendedor", "varchar", "40"}, {"Operador", "varchar", "40"}, {"Datahoraalteracao", "datetime"},
        {"Contagem", "varchar", "1"}, {"PerdaPercentual", "double", "10,4"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "empnum", "Empresa,Numero");
    // Finds the materials of one item directly once the link is by id.
    CriaIndice(NomeConexao, t, "id_produto", "id_produto");
    // The stock count of one product reads its movements by code, from the index alone.
    CriaIndice(NomeConexao, t, "codigoemp", "Codigo,Empresa,Data,Tipo,Unidade,EmpresaBaixa,Qtde");
    // Rows with an empty number belong to no order, so they are removed before the relink tries to
    // match rows by number.
    ExecutaSql(QStringLiteral("delete from matprima where Numero=''"));
    // Quotes kept their code here.
    ExecutaSql(QStringLiteral("update matprima Set Tipo='Z' where Tipo='2'"));
    // All four keys are needed, since one order may list the same product twice. If items 1 and 2
    // both have code 100 and recnos 50 and 51, a material row of item 2 must get 51, and only the
    // item number decides that. The test for null leaves links that are already set untouched, so
    // the statement can be repeated after a failure.
    const QString relink = QStringLiteral(
        "update matprima inner join produtos on produtos.empresa=matprima.empresa and  "
        "produtos.numero=matprima.numero and  produtos.codigo=matprima.codigorelacao and  "
        "produtos.item=matprima.item set matprima.id_produto=produtos.recno "
        "where matprima.id_produto is null");
    // Failures are shown here, unlike in the look-up conversions, which pass false. Once this
    // succeeds the item column is gone and later runs skip the statement.
    RelinkaColunaProducao(t, QStringLiteral("item"), relink, true);
}

// The history twin of matprima has the same columns, but QtdeRelacionada and the pair
// DataConclusao and EmpresaBaixa stand in other positions. Copy rows by column name; a positional
// insert would put quantities and dates in the wrong fields. A column added to one list should be
// added to the other.
void TGenericoDb::CriaMatPHst(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("matphst");
    DefineCampos({
        {"Recno", "int"}, {"id_produto", "int"}, {"Sequencia", "varchar", "6"}, {"Tipo", "varchar", "1"},
        {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
        {"CodigoRelacao", "varchar", "11"}, {"Codigo", "varchar", "11"}, {"Data", "date"},
        {"Descricao", "varchar", "80"}, {"Unidade", "varchar", "3"}, {"Qtde", "double", "16,4"},
        {"QtdeUnitaria", "double", "16,4"}, {"PrecoVenda", "double", "16,4"},
        {"PrecoUnitario", "double", "16,4"}, {"Altura", "double", "16,4"}, {"Largura", "double", "16,4"},
        {"MetroQuadrado", "double", "12,4"}, {"QtdeRelacionada", "double", "16,4"}, {"Observacao", "blob"},
        {"Total", "double", "16,4"}, {"DataConclusao", "datetime"}, {"EmpresaBaixa", "varchar", "15"},
        {"Vendedor", "varchar", "40"}, {"Operador", "varchar", "40"}, {"Datahoraalteracao", "datetime"},
        {"Contagem", "varchar", "1"}, {"PerdaPercentual", "double", "10,4"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "EmpNum", "Empresa,Numero");
    CriaIndice(NomeConexao, t, "id_produto", "id_produto");
    // The history rows are matched against the live items.
    const QString relink = QStringLiteral(
        "update matphst inner join produtos on produtos.empresa=matphst.empresa and  "
        "produtos.numero=matphst.numero and  produtos.codigo=matphst.codigorelacao and  "
        "produtos.item=matphst.item set matphst.id_produto=produtos.recno where matphst.id_produto is null");
    // After this, id_produto refers to recno in produtos, not in the history table prodthst, so it
    // must not be used to join the two history tables.
    RelinkaColunaProducao(t, QStringLiteral("item"), relink, true);
}

// Holds the process steps of each item and replaces four text links with ids. The operator,
// machine and activity tables must already have their ids, and produtos must be filled, since
// every statement below joins one of them. Each conversion tests for its own column, so a run that
// stopped halfway is resumed by the next one.
void TGenericoDb::CriaProcesso(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("processo");
    DefineCampos({
        {"Recno", "int"}, {"id_Produto", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"},
        {"Numero", "varchar", "20"}, {"id_Maquina", "int"}, {"id_prodativ", "int"}, {"id_operador", "int"},
        {"Previsao", "datetime"}, {"Inicio", "datetime"}, {"Fim", "datetime"}, {"Observacao", "blob"},
        {"Qtde", "double", "16,4"}, {"Custo", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // Company, number and code are the three columns that the last statement of this method joins
    // on.
    CriaIndice(NomeConexao, t, "empnumcod", "Empresa,Numero,codigo");
    CriaIndice(NomeConexao, t, "id_produto", "id_produto");
    // The return value is used as the sign of an old layout: the branch is entered whenever the
    // operador text column was present, even if its relink failed. When that column is already
    // gone, maquina is not looked at.
    if (RelinkaColunaProducao(t, QStringLiteral("operador"),
                              QStringLiteral("update processo inner join operador on "
                                             "operador.operador=processo.operador set "
                                             "processo.id_operador=operador.id_operador"),
                              false)) {
        // The old workstation column goes with the operator's; the machine is MaquinaOperacao.
        ConexaoBanco *rede = ConexaoPorTipo(NomeConexao);
        // Tested separately because a table may have the operator text without this column, and
        // dropping a missing column is an error in MySQL.
        if (rede && ExisteFieldMySql(*rede, t, QStringLiteral("maquina")))
            ExecutaSql(QStringLiteral("alter table processo drop maquina"), nullptr, true);
    }
    // The join compares the machine's name with MaquinaOperacao, so dropping the maquina column of
    // processo above does not affect it. In maquina.maquina the first word is the look-up table
    // and the second its name column.
    RelinkaColunaProducao(t, QStringLiteral("MaquinaOperacao"),
                          QStringLiteral("update processo inner join maquina on "
                                         "maquina.maquina=processo.MaquinaOperacao set "
                                         "processo.id_maquina=maquina.id_maquina"),
                          false);
    // Independent of the two conversions before it: a failure there leaves this one free to run,
    // and its text column is dropped only if its own relink succeeds.
    RelinkaColunaProducao(t, QStringLiteral("atividade"),
                          QStringLiteral("update processo inner join prodativ on "
                                         "prodativ.Atividade=processo.Atividade set "
                                         "processo.id_prodativ=prodativ.id_prodativ"),
                          false);
    // There is no item number here, so the match rests on company, number and product code, which
    // points to a single item only when the code appears once in the order. No column is dropped
    // afterwards, so this runs each time; it touches only rows whose link is null, and those
    // without a matching item stay null and are tried again on the next run.
    ExecutaSql(QStringLiteral("update processo inner join produtos on produtos.empresa=processo.empresa and  "
                              "produtos.numero=processo.numero and  produtos.codigo=processo.codigo set "
                              "processo.id_produto=produtos.recno where processo.id_produto is null"),
               nullptr, true);
}

// Machine, activity and operator are kept here as names of thirty characters, the width used in
// their look-up tables, and are not converted to ids as in processo. A later rename in those
// tables therefore does not reach the measurements already stored.
void TGenericoDb::CriaMedicao(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("medicao");
    // There is one date for both times, so a measurement from 23:00 to 01:00 has a final time
    // smaller than the initial one, and a duration must allow for that. The kilometre readings
    // keep one decimal and reach 9999999.9.
    DefineCampos({
        {"Recno", "int"}, {"id_Produto", "int"}, {"data", "date"}, {"numeroos", "varchar", "8"},
        {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"}, {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "30"}, {"Atividade", "varchar", "30"}, {"Operador", "varchar", "30"},
        {"horainicial", "time"}, {"horafinal", "time"}, {"kminicial", "double", "8,1"},
        {"kmfinal", "double", "8,1"}, {"Observacao", "blob"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "medempnumcod", "Empresa,Numero,codigo");
    // The link to the item is only indexed here; this method does not fill id_produto, so whoever
    // writes the row must supply it.
    CriaIndice(NomeConexao, t, "id_produto", "id_produto");
}

// History twin of the producao header. Cliente and the customer ids come first here, ahead of the
// company, so the column order differs from the live table from the second field on.
void TGenericoDb::CriaProdHst(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Cliente", "varchar", "60"}, {"id_cliente", "int"}, {"id_clipot", "int"},
        {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"}, {"VendaGerada", "varchar", "20"},
        {"Maquina", "varchar", "2"}, {"Titulo", "varchar", "60"}, {"Data", "date"}, {"PrazoEntrega", "date"},
        {"Conclusao", "datetime"}, {"Vendedor", "varchar", "40"}, {"Comissao", "double", "16,4"},
        {"AcrescimoTotal", "double", "16,4"}, {"DescontoTotal", "double", "16,4"},
        {"Total", "double", "16,4"}, {"projeto", "varchar", "40"}, {"totaltroca", "double", "16,2"},
        {"NF", "varchar", "25"}, {"NFes", "varchar", "10"}, {"RPS", "varchar", "10"}, {"Observacao", "blob"},
        {"Ocorrencia", "varchar", "40"}, {"Responsavel", "varchar", "20"}, {"Destino", "varchar", "20"},
        {"Tipo", "varchar", "1"}, {"VlComissao", "double", "12,4"}, {"Frete", "double", "14,4"},
        {"cnf", "varchar", "10"}, {"Placa", "varchar", "25"}, {"IcmsFrete", "double", "10,4"},
        {"CupomFiscal", "varchar", "10"}, {"Serie", "varchar", "5"}, {"modelo", "varchar", "2"},
        {"Natureza", "varchar", "5"}, {"SitTrib", "varchar", "4"}, {"Operador", "varchar", "40"},
        {"Destinatario", "varchar", "60"}, {"Emissao", "datetime"}, {"TipoNota", "varchar", "1"},
        {"DataHoraAtualizado", "datetime"}, {"OperadorAtualizado", "varchar", "40"},
        {"OrcamentoOrigem", "varchar", "15"}, {"Protocolo", "varchar", "60"}, {"Danfe", "varchar", "150"},
        {"LoteRecibo", "int"}, {"Importacao", "double", "16,4"}, {"servbaseinss", "double", "16,4"},
        {"servinss", "double", "16,4"}, {"servpis", "double", "16,4"}, {"servcofins", "double", "16,4"},
        {"servir", "double", "16,4"}, {"servcsll", "double", "16,4"}, {"ValorFidelidade", "double", "16,4"},
        {"PedidoInicio", "datetime"}, {"PedidoFim", "datetime"}, {"PedidoDuracao", "double", "10,4"},
        {"situacao", "varchar", "10"}, {"CustoMatPrima", "double", "16,4"},
        {"CustoMaoObra", "double", "16,4"}, {"CustoComplexidade", "double", "16,4"},
        {"CustoOperacional", "double", "16,4"}, {"CustoTerceiros", "double", "16,4"},
        {"LucroDesejado", "double", "16,4"}, {"Impostos", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("prodhst"), conexao);
    // Same key as in producao, so an order can be looked up by company and number in either table.
    CriaIndice(NomeConexao, QStringLiteral("prodhst"), "EmpNum", "Empresa,Numero");
}

// History twin of produtos, with the same widths for the columns they share. It has no
// ValorAcrescimo, no ICMS base and value columns, no userAltBaseReg and no tipotributo, so a copy
// from the live table must leave those out and name the rest. Adding a column to produtos alone
// means that it will not be kept in the history.
void TGenericoDb::CriaProdtHst(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Item", "varchar", "6"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"}, {"Tipo", "varchar", "1"}, {"Data", "date"}, {"Codigo", "varchar", "11"},
        {"Descricao", "varchar", "80"}, {"Detalhada", "blob"}, {"Unidade", "varchar", "3"},
        {"Qtde", "double", "16,4"}, {"QtdeRelacionada", "double", "16,4"}, {"QtdeUn", "double", "16,4"},
        {"Altura", "double", "16,4"}, {"Largura", "double", "16,4"}, {"Comprimento", "double", "16,4"},
        {"DataEntrega", "datetime"}, {"DataConclusao", "datetime"}, {"ProducaoHora", "double", "16,4"},
        {"Ipi", "double", "16,4"}, {"Icms", "double", "16,4"}, {"Iss", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"}, {"PrecoCusto", "double", "16,4"},
        {"ComplexidadeCusto", "double", "16,4"}, {"Desconto", "double", "16,4"},
        {"Acrescimo", "double", "16,4"}, {"Total", "double", "16,4"}, {"Caracteristica01", "varchar", "20"},
        {"Caracteristica02", "varchar", "20"}, {"Caracteristica03", "varchar", "20"},
        {"Caracteristica04", "varchar", "20"}, {"Caracteristica05", "varchar", "20"},
        {"Caracteristica06", "varchar", "20"}, {"Caracteristica07", "varchar", "20"},
        {"Caracteristica08", "varchar", "20"}, {"Caracteristica09", "varchar", "20"},
        {"Caracteristica10", "varchar", "20"}, {"Caracteristica11", "varchar", "20"},
        {"Caracteristica12", "varchar", "20"}, {"Marca", "varchar", "1"}, {"Vendedor", "varchar", "40"},
        {"CodigoFornecedor", "varchar", "22"}, {"VLIPI", "double", "16,4"}, {"pDevol", "double", "16,2"},
        {"vIPIDevol", "double", "16,2"}, {"modbcst", "int"}, {"ipicst", "varchar", "4"},
        {"VlDesconto", "double", "16,4"}, {"VlAcrescimo", "double", "16,4"}, {"Comissao", "double", "16,4"},
        {"VlComissao", "double", "16,4"}, {"IcmsSubstituicao", "double", "16,7"}, {"Mva", "double", "16,7"},
        {"LucroPresumido", "double", "16,4"}, {"Lote", "varchar", "20"}, {"Natureza", "varchar", "5"},
        {"SitTrib", "varchar", "4"}, {"Destino", "varchar", "20"}, {"EmpresaBaixa", "varchar", "15"},
        {"ReducaoBase", "double", "16,4"}, {"FotoProduto", "longblob"}, {"CaminhoFoto", "varchar", "150"},
        {"ClassificacaoFiscal", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("prodthst"), conexao);
    // Only the search by order is indexed; the wide index by product code that serves the stock
    // count exists on the live table alone.
    CriaIndice(NomeConexao, QStringLiteral("prodthst"), "EmpNum", "Empresa,Numero");
    // Keeps the same seven decimals as produtos; with fewer, a rate copied into the history would
    // be rounded and would no longer equal the original.
    AlterarTipoColuna(QStringLiteral("prodthst"), QStringLiteral("mva"), QStringLiteral("DOUBLE(16,7)"));
    AlterarTipoColuna(QStringLiteral("prodthst"), QStringLiteral("IcmsSubstituicao"), QStringLiteral("DOUBLE(16,7)"));
}

// Has the same columns as processo with Codigo moved behind the ids, so rows must be copied by
// name. It stores the ids of machine, activity and operator and no names, which means that a
// look-up row has to remain for as long as history rows refer to it. No text columns are converted
// here and no indexes are added.
void TGenericoDb::CriaProcHst(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"id_Produto", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
        {"id_Maquina", "int"}, {"id_prodativ", "int"}, {"id_operador", "int"}, {"Codigo", "varchar", "11"},
        {"Previsao", "datetime"}, {"Inicio", "datetime"}, {"Fim", "datetime"}, {"Observacao", "blob"},
        {"Qtde", "double", "16,4"}, {"Custo", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("prochst"), conexao);
}

}  // namespace zv
