// Sales documents: headers and items with their history twins, partial payments, loyalty
// bonuses, commission by margin, envelopes and pending sales.
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

namespace {

// venda and its history twin movihst share their columns and order: rows move by
// "insert ... select *".
void DefineCamposVenda() {
    // The order of this list is a contract between the two tables. A "select *" pairs columns by
    // position, so a column added to one table alone makes the insert fail on the column count,
    // and two columns swapped in one of them put values under the wrong names. A size of "16,4"
    // means 16 digits in all, 4 of them after the point, so Total reaches 999,999,999,999.9999,
    // while troco with "16,2" is rounded to cents.
    DefineCampos({
        {"Recno", "int"}, {"operador", "varchar", "40"}, {"id_empresa", "int"}, {"Empresa", "varchar", "15"},
        {"id_vendedor", "int"}, {"vendedor", "varchar", "40"}, {"id_cliente", "int"},
        {"Cliente", "varchar", "60"}, {"id_clipot", "int"}, {"id_fornecedor", "int"},
        {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"}, {"Data", "date"},
        {"troco", "double", "16,2"}, {"Total", "double", "16,4"}, {"totaltroca", "double", "16,2"},
        {"Tipo", "varchar", "1"}, {"DescontoTotal", "double", "14,4"}, {"AcrescimoTotal", "double", "14,4"},
        {"NF", "varchar", "25"}, {"NFes", "varchar", "10"}, {"RPS", "varchar", "10"}, {"Observacao", "blob"},
        {"Comissao", "double", "6,2"}, {"VlComissao", "double", "12,4"}, {"Placa", "varchar", "25"},
        {"cnf", "varchar", "10"}, {"DataRetorno", "date"}, {"status", "varchar", "20"},
        {"PedidoInicio", "datetime"}, {"PedidoFim", "datetime"}, {"PedidoDuracao", "double", "10,4"},
        {"Abertura", "datetime"}, {"Mesa", "int"}, {"QtdePessoas", "int"}, {"Frete", "double", "14,4"},
        {"IcmsFrete", "double", "10,4"}, {"ValorBCIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
        {"ValorBCIcmsST", "double", "16,4"}, {"ValorIcmsST", "double", "16,4"},
        {"servinss", "double", "16,4"}, {"servpis", "double", "16,4"}, {"servcofins", "double", "16,4"},
        {"servir", "double", "16,4"}, {"servcsll", "double", "16,4"}, {"userAltBaseReg", "varchar", "1"},
        {"situacao", "varchar", "10"}, {"Serie", "varchar", "5"}, {"modelo", "varchar", "2"},
        {"Natureza", "varchar", "5"}, {"Importacao", "double", "16,4"}, {"imp_siscomex", "double", "16,4"},
        {"imp_seguro", "double", "16,4"}, {"imp_li", "double", "16,4"}, {"imp_armazenagem", "double", "16,4"},
        {"imp_tfc", "double", "16,4"}, {"imp_gru", "double", "16,4"},
        {"imp_juroscartacredito", "double", "16,4"}, {"imp_diferfreteinternacional", "double", "16,4"},
        {"imp_fininp", "double", "16,4"}, {"imp_transportelocal", "double", "16,4"},
        {"imp_desembaracoaduaneiro", "double", "16,4"}, {"imp_ext05", "double", "16,4"},
        {"imp_ext06", "double", "16,4"}, {"imp_ext07", "double", "16,4"}, {"imp_ext08", "double", "16,4"},
        {"servbaseinss", "double", "16,4"}, {"vfcpufdest", "double", "16,4"},
        {"vicmsufdest", "double", "16,4"}, {"vicmsufremet", "double", "16,4"}, {"emissao", "datetime"},
        {"destinatario", "varchar", "60"}, {"TipoNota", "varchar", "1"}, {"Protocolo", "varchar", "60"},
        {"Danfe", "varchar", "150"}, {"LoteRecibo", "int"}, {"ValorFidelidade", "double", "16,4"},
        {"TipoEmissaoNota", "varchar", "1"}, {"DefeitoReclamado", "varchar", "50"},
        {"CupomFiscal", "varchar", "10"}, {"NumeroFabricacao", "varchar", "20"},
        {"Numero_Usuario", "varchar", "20"}, {"mf_adicional", "varchar", "1"},
        {"Modelo_Ecf", "varchar", "20"}, {"ccf_cvc_cbp", "varchar", "20"}, {"coo", "varchar", "10"},
        {"coopreconta", "varchar", "8"}, {"cerpreconta", "varchar", "8"}, {"md5", "varchar", "255"}});
}

// The same for vendadet and dethst.
void DefineCamposVendaDet() {
    // The indexes in CriaVendaDet name columns of this list, so a rename here has to be followed
    // there. Mva and IcmsSubstituicao hold 7 decimals where the other amounts hold 4 or 2. The
    // same DOUBLE(16,7) is spelled out again in CriaVendaDet and CriaDetHst, and the three places
    // must agree.
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Data", "date"}, {"Numero", "varchar", "20"},
        {"Tipo", "varchar", "1"}, {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"},
        {"Unidade", "varchar", "3"}, {"Descricao", "varchar", "80"}, {"Detalhada", "blob"},
        {"PrecoVenda", "double", "16,4"}, {"CodigoFornecedor", "varchar", "22"}, {"Qtde", "double", "16,4"},
        {"QtdeRelacionada", "double", "16,4"}, {"Desconto", "double", "16,4"},
        {"VlDesconto", "double", "16,4"}, {"Acrescimo", "double", "16,4"}, {"VlAcrescimo", "double", "16,4"},
        {"Vendedor", "varchar", "40"}, {"Comissao", "double", "16,4"}, {"VlComissao", "double", "16,4"},
        {"Total", "double", "16,4"}, {"id_fornecedor", "int"}, {"EmpresaBaixa", "varchar", "15"},
        {"Natureza", "varchar", "5"}, {"LucroPresumido", "double", "16,4"}, {"ICMS", "double", "16,4"},
        {"IcmsSubstituicao", "double", "16,7"}, {"Reducaoicmssubstituicao", "double", "16,4"},
        {"Mva", "double", "16,7"}, {"IPI", "double", "16,4"}, {"VLIPI", "double", "16,4"},
        {"pDevol", "double", "16,2"}, {"vIPIDevol", "double", "16,2"}, {"ipicst", "varchar", "4"},
        {"SitTrib", "varchar", "4"}, {"Iss", "double", "16,4"}, {"vISSQN", "double", "16,2"},
        {"cMunFG", "int"}, {"cListServ", "varchar", "6"}, {"vDeducao", "double", "16,2"},
        {"vOutro", "double", "16,2"}, {"vDescIncond", "double", "16,2"}, {"vDescCond", "double", "16,2"},
        {"vISSRet", "double", "16,2"}, {"indISS", "int"}, {"cServico", "varchar", "20"}, {"cMun", "int"},
        {"cPais", "int"}, {"nProcesso", "varchar", "30"}, {"indIncentivo", "int"},
        {"valorfrete", "double", "16,4"}, {"despesaaduaneira", "double", "16,4"},
        {"valorImportacao", "double", "16,4"}, {"Situacao", "varchar", "30"}, {"vbcufdest", "double", "16,4"},
        {"picmsinterPart", "double", "16,4"}, {"pfcpufdest", "double", "16,4"},
        {"vfcpufdest", "double", "16,4"}, {"picmsufdest", "double", "16,4"},
        {"vicmsufdest", "double", "16,4"}, {"picmsinter", "double", "16,4"},
        {"vicmsufremet", "double", "16,4"}, {"modbcst", "int"}, {"ValorAcrescimo", "double", "16,4"},
        {"ValorBCIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
        {"ValorBCIcmsST", "double", "16,4"}, {"ValorIcmsST", "double", "16,4"},
        {"userAltBaseReg", "varchar", "1"}, {"tipotributo", "varchar", "1"}, {"Suframa", "double", "16,4"},
        {"Irpj", "double", "16,4"}, {"cssl", "double", "16,4"}, {"uea", "double", "16,4"},
        {"fmpes", "double", "16,4"}, {"creditoestimulo", "double", "16,4"}, {"pis", "double", "16,4"},
        {"cofins", "double", "16,4"}, {"imp_fti", "double", "16,4"}, {"imp_ext01", "double", "16,4"},
        {"imp_ext02", "double", "16,4"}, {"imp_ext03", "double", "16,4"}, {"imp_ext04", "double", "16,4"},
        {"ClassificacaoFiscal", "varchar", "10"}, {"ReducaoBase", "double", "16,4"},
        {"TotalImposto", "double", "16,4"}, {"imp_frete", "double", "16,4"},
        {"imp_siscomex", "double", "16,4"}, {"imp_seguro", "double", "16,4"}, {"imp_li", "double", "16,4"},
        {"imp_armazenagem", "double", "16,4"}, {"imp_tfc", "double", "16,4"}, {"imp_gru", "double", "16,4"},
        {"imp_juroscartacredito", "double", "16,4"}, {"imp_diferfreteinternacional", "double", "16,4"},
        {"imp_fininp", "double", "16,4"}, {"imp_transportelocal", "double", "16,4"},
        {"imp_desembaracoaduaneiro", "double", "16,4"}, {"imp_ext05", "double", "16,4"},
        {"imp_ext06", "double", "16,4"}, {"imp_ext07", "double", "16,4"}, {"imp_ext08", "double", "16,4"},
        {"piscst", "varchar", "4"}, {"tipodecalculopis", "varchar", "15"}, {"pisvbc", "double", "16,4"},
        {"pisppis", "double", "16,4"}, {"pisvpis", "double", "16,4"}, {"pisvaliqprod", "double", "16,4"},
        {"tipodecalculopisst", "varchar", "15"}, {"pisstvbc", "double", "16,4"},
        {"pisstppis", "double", "16,4"}, {"pisstvaliqprod", "double", "16,4"},
        {"pisstvpis", "double", "16,4"}, {"tipodecalculocofins", "varchar", "15"}, {"cofcst", "varchar", "4"},
        {"cofvbc", "double", "16,4"}, {"cofpcofins", "double", "16,4"}, {"cofvcofins", "double", "16,4"},
        {"cofvaliqprod", "double", "16,4"}, {"tipodecalculocofinsst", "varchar", "15"},
        {"cofstvbc", "double", "16,4"}, {"cofstpcofins", "double", "16,4"},
        {"cofstvcofins", "double", "16,4"}, {"cofstvaliqprod", "double", "16,4"},
        {"vl_pis_ret", "double", "16,4"}, {"vl_cofins_ret", "double", "16,4"},
        {"nat_bc_cred", "varchar", "2"}, {"pis_nat_retencao", "varchar", "2"},
        {"cofins_nat_retencao", "varchar", "2"}, {"Lote", "varchar", "20"}, {"prazo", "datetime"},
        {"InicioServico", "datetime"}, {"TerminoServico", "datetime"}, {"xped", "varchar", "15"},
        {"nitemped", "int"}, {"mesaorigem", "varchar", "4"}, {"extra1", "varchar", "30"},
        {"extra2", "varchar", "30"}, {"extra3", "varchar", "30"}, {"motivoperda", "varchar", "33"},
        {"Converte", "varchar", "1"}, {"Convertido", "varchar", "1"}, {"Contagem", "varchar", "1"},
        {"indic_producao", "varchar", "1"}, {"indic_arrend_truc", "varchar", "1"},
        {"indicador_cancelado", "varchar", "1"}, {"canc_acres_item", "double", "10,2"},
        {"valor_cancelado", "double", "10,2"}, {"totalizador", "varchar", "7"},
        {"Qtde_vc_sd", "double", "16,4"}, {"qtd_cancelado", "double", "10,2"}, {"md5", "varchar", "255"}});
}

// The cash table comes later in the structure pass of a new installation.
bool TemCaixa(ConexaoBanco *conexao, const QString &nomeConexao) {
    ConexaoBanco *rede = conexao ? conexao : ConexaoPorTipo(nomeConexao);
    // A null connection gives false without running the query. The query asks for no rows, so the
    // answer does not depend on how much caixa holds. CriaVenda and CriaMoviHst test this before
    // the update that joins caixa, because that statement would fail where the table has not been
    // created yet.
    return rede && ExisteArquivoMySql(*rede, QStringLiteral("select documento from caixa limit 0"));
}

}  // namespace

// The data repairs come after the declaration, the table and the indexes because they write to
// columns such as status, emissao and pedidoduracao, which must exist first. They can run again on
// a repaired table, as each where clause picks only rows still in the old state. For emissao, the
// first 14 characters of caixa.documento are compared with numero, so a longer documento still
// matches. A sale with no such caixa row keeps its null and is tried again on the next run.
void TGenericoDb::CriaVenda(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("venda");
    // Leaves the column list ready for CriaArquivoSql, which receives names and a connection but
    // no columns. No other declaration may come between the two calls.
    DefineCamposVenda();
    CriaArquivoSql(NomeConexao, t, conexao);
    // Company first, then number: this finds one document and also serves a search by company
    // alone, since MySQL can use the leading columns of an index on their own. EmpNF and EmpPlaca
    // below are built the same way.
    CriaIndice(NomeConexao, t, "EmpNum", "Empresa,Numero");
    CriaIndice(NomeConexao, t, "EmpNF", "Empresa,NF");
    CriaIndice(NomeConexao, t, "EmpPlaca", "Empresa,Placa");
    // There is no company in front, so a search by this column reaches the documents of all
    // companies. The lower-case spelling still means NumeroFabricacao, because MySQL ignores case
    // in column names.
    CriaIndice(NomeConexao, t, "NumFab", "numerofabricacao");
    // A month's documents are read by date among years of them (the tax file). The date leads:
    // with the company first, a single company's month that is most of the table would be read
    // through the index instead of by a scan. Type and model ride along: the tax file looks for
    // the few documents of a model among the month's, and tells them apart in the index.
    CriaIndice(NomeConexao, t, "DataEmp", "Data,Empresa,Tipo,Modelo");
    // A document without a time of issue takes its cash movement's (none yet on a new installation).
    if (TemCaixa(conexao, NomeConexao))
        ExecutaSql(QStringLiteral("update venda inner join caixa on venda.numero=substring(caixa.documento,1,14) and "
                                  "venda.empresa=caixa.empresa set venda.emissao=caixa.datahoraemissao "
                                  "where venda.emissao is null"));
    // The first two statements depend on their order: a row with nf 'FAZENDO' first gets status
    // 'FAZENDO' and then an empty nf. Turned round, the state would be gone before it was copied.
    // Inside one statement MySQL assigns from left to right, so a row with placa 'mesa 7' and
    // icmsfrete 42.5 ends with pedidoduracao 42.5 and icmsfrete null. Null is not greater than 0,
    // so the next run passes it by.
    for (const char *sql : {
             // Order states older versions kept in NF.
             "update venda set status=nf where nf='ESPERANDO' or nf='FAZENDO' or nf='VIAJANDO'",
             "update venda set nf='' where nf='ESPERANDO' or nf='FAZENDO' or nf='VIAJANDO'",
             // Restaurant orders kept their duration and persons in the freight columns.
             "update venda set pedidoduracao=icmsfrete,icmsfrete=null "
             "where icmsfrete>0 and placa like 'mesa%'",
             "update venda set QtdePessoas=frete,frete=null where frete>0 and placa like 'mesa%'",
         })
        ExecutaSql(QString::fromLatin1(sql));
}

// The history gets the column list of venda but only two of its indexes, those on number and NF.
// Its rows need their own repair of emissao, since a document moved here with a null emissao is no
// longer reached by the update in CriaVenda.
void TGenericoDb::CriaMoviHst(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("movihst");
    DefineCamposVenda();
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "EmpNum", "Empresa,Numero");
    CriaIndice(NomeConexao, t, "EmpNF", "Empresa,NF");
    // The order states are not moved on the history.
    if (TemCaixa(conexao, NomeConexao))
        ExecutaSql(QStringLiteral("update movihst inner join caixa on movihst.numero=substring(caixa.documento,1,14) "
                                  "and movihst.empresa=caixa.empresa set movihst.emissao=caixa.datahoraemissao "
                                  "where movihst.emissao is null"));
    // These two statements may run in either order, as neither touches the columns that the other
    // one changes. A row with placa 'mesa 7' and frete 4 ends with QtdePessoas 4 and frete null. A
    // row whose placa does not begin with 'mesa' keeps both freight columns as they are.
    for (const char *sql : {
             "update movihst set pedidoduracao=icmsfrete,icmsfrete=null "
             "where icmsfrete>0 and placa like 'mesa%'",
             "update movihst set QtdePessoas=frete,frete=null where frete>0 and placa like 'mesa%'",
         })
        ExecutaSql(QString::fromLatin1(sql));
}

// Three of the indexes lead with the document number, for reading the items of one document; the
// other three lead with product code or type, for sums over many documents. The two column changes
// come last because they alter a table that must already exist.
void TGenericoDb::CriaVendaDet(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("vendadet");
    DefineCamposVendaDet();
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "NumEmp", "Numero,Empresa");
    CriaIndice(NomeConexao, t, "NumEmpcod", "Numero,Empresa,codigo");
    CriaIndice(NomeConexao, t, "NumEmpcodfor", "Numero,Empresa,codigofornecedor");
    // The stock count of one product reads its movements by code, from the index alone: a
    // best-seller has thousands of items spread over years of pages.
    CriaIndice(NomeConexao, t, "codigoemp", "Codigo,Empresa,Data,Tipo,Unidade,EmpresaBaixa,Qtde,QtdeRelacionada");
    // ... and sums them per unit, type, stock company, relation and batch in this index's order.
    CriaIndice(NomeConexao, t, "codigogrupo", "Codigo,Empresa,Unidade,Tipo,EmpresaBaixa,QtdeRelacionada,Lote,Data,Qtde");
    // The open reservations are the few items of type "H" among years of sales, summed per
    // product from this index alone, in its order.
    CriaIndice(NomeConexao, t, "tiporeserva", "Tipo,Codigo,Empresa,Converte,Numero,Qtde");
    // The upgrade never compares the precision of a double column.
    AlterarTipoColuna(QStringLiteral("vendadet"), QStringLiteral("mva"), QStringLiteral("DOUBLE(16,7)"));
    // IcmsSubstituicao needs the same explicit change as mva. A table that already had the column
    // with 4 decimals would otherwise keep them, and 0.1234567 would be stored as 0.1235.
    AlterarTipoColuna(QStringLiteral("vendadet"), QStringLiteral("IcmsSubstituicao"), QStringLiteral("DOUBLE(16,7)"));
}

// Built from the list of vendadet, so that rows can move over by position. The only index is by
// number and company: one old document is found through it, while the product sums that vendadet
// answers from its indexes have none to use here. The two columns are widened as on vendadet,
// because a move into a column with fewer decimals would round the values.
void TGenericoDb::CriaDetHst(ConexaoBanco *conexao) {
    DefineCamposVendaDet();
    CriaArquivoSql(NomeConexao, QStringLiteral("dethst"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("dethst"), "NumEmp", "Numero,Empresa");
    AlterarTipoColuna(QStringLiteral("dethst"), QStringLiteral("mva"), QStringLiteral("DOUBLE(16,7)"));
    AlterarTipoColuna(QStringLiteral("dethst"), QStringLiteral("IcmsSubstituicao"), QStringLiteral("DOUBLE(16,7)"));
}

// A sale can have several rows here, tied to it by IdVenda, which is why that column is indexed.
// The form of payment is stored twice, as Id_formapag and as the text FormaPagamento. Nothing here
// keeps the two equal, so code that writes a row has to fill them together.
void TGenericoDb::CriaPagParcial(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"IdVenda", "int"}, {"Id_formapag", "int"}, {"obs", "varchar", "30"},
        {"Total", "double", "16,4"}, {"datahora", "datetime"}, {"Id_vendedor", "int"},
        {"Apelido", "varchar", "40"}, {"FormaPagamento", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("PagParcial"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("PagParcial"), "PagParcial", "IdVenda");
}

void TGenericoDb::CriaClienteFidelidade(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Fantasia", "varchar", "60"}, {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"}, {"dataprocessado", "datetime"}, {"valorBonus", "double", "10,2"},
        {"dataconverssao", "datetime"}, {"valorutilizado", "double", "10,2"},
        {"Numeroutilizado", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("clientefidelidade"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("clientefidelidade"), "Fantasia", "Fantasia");
}

// The table accepts any bounds, so whoever writes the rows must keep the ranges apart: 10 to 20
// and 15 to 30 can both be stored, and a margin of 17 then falls in both. With 4 decimals, a range
// that ends at 19.9999 and one that starts at 20 leave no storable value between them.
void TGenericoDb::CriaMargem(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"MargemInicio", "double", "16,4"}, {"MargemFim", "double", "16,4"},
        {"Comissao", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("margem"), conexao);
}

// Numero is an int, while the other two number columns are text. Text keeps leading zeros, so
// '0012' and '12' differ there, but both become 12 in the int column.
void TGenericoDb::CriaEnvelope(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Numero", "int"}, {"Usado", "varchar", "1"}, {"NumeroOrcamento", "varchar", "15"},
        {"NumeroVenda", "varchar", "15"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("envelope"), conexao);
}

// A pending sale keeps its payments side by side in one row: four amounts, but forms and dates
// only for the second to the fourth. A fifth payment would need new columns. The columns differ
// from those of venda, so rows cannot pass between the two with "select *"; copying code has to
// name the columns.
void TGenericoDb::CriaTransito(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
        {"Cliente", "varchar", "60"}, {"TipoPreco", "varchar", "20"}, {"Data", "date"},
        {"Vendedor", "varchar", "40"}, {"Total", "double", "16,4"}, {"Origem", "varchar", "1"},
        {"Empresa", "varchar", "15"}, {"Forma2", "varchar", "30"}, {"Forma3", "varchar", "30"},
        {"Forma4", "varchar", "30"}, {"Pagamento1", "double", "16,4"}, {"Pagamento2", "double", "16,4"},
        {"Pagamento3", "double", "16,4"}, {"Pagamento4", "double", "16,4"}, {"Data2", "date"},
        {"Data3", "date"}, {"Data4", "date"}, {"Q2", "int"}, {"Q3", "int"}, {"Q4", "int"},
        {"Banco", "varchar", "15"}, {"Agencia", "varchar", "15"}, {"NumeroCheque", "int"},
        {"NumeroCartao", "varchar", "30"}, {"DescontoTotal", "double", "16,4"},
        {"Observacoes", "varchar", "80"}, {"TipoVenda", "varchar", "20"}, {"Desconto", "double", "16,4"},
        {"FormaPagamento", "blob"}, {"P1", "int"}, {"P2", "int"}, {"P3", "int"}, {"P4", "int"}, {"P5", "int"},
        {"P6", "int"}, {"P7", "int"}, {"P8", "int"}, {"P9", "int"}, {"P10", "int"},
        {"CupomFiscal", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("transito"), conexao);
}

// Items share Empresa, Numero and Maquina with their row in transito, with equal types; there is
// no column for its Recno. The list is close to that of vendadet but not the same: Numero stands
// third here, where vendadet has Data, and Descricao holds 70 characters instead of 80. A copy
// between them must name its columns and mind the shorter text.
void TGenericoDb::CriaItTrans(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "70"},
        {"PrecoVenda", "double", "16,4"}, {"CodigoFornecedor", "varchar", "22"}, {"ICMS", "double", "16,4"},
        {"Qtde", "double", "16,4"}, {"QtdeRelacionada", "double", "16,4"}, {"Total", "double", "16,4"},
        {"Tipo", "varchar", "1"}, {"Unidade", "varchar", "3"}, {"Desconto", "double", "16,4"},
        {"VlDesconto", "double", "16,4"}, {"Acrescimo", "double", "16,4"}, {"VlAcrescimo", "double", "16,4"},
        {"SitTrib", "varchar", "4"}, {"Comissao", "double", "16,4"}, {"VlComissao", "double", "16,4"},
        {"Vendedor", "varchar", "40"}, {"Checado", "varchar", "2"}, {"TipoProduto", "varchar", "1"},
        {"TipoPreco", "varchar", "1"}, {"EmpresaBaixa", "varchar", "15"}, {"FormaPagamento", "varchar", "30"},
        {"ClassificacaoFiscal", "varchar", "10"}, {"BaseReducao", "double", "16,4"}, {"Detalhada", "blob"},
        {"IPI", "double", "16,4"}, {"VLIPI", "double", "16,4"}, {"ipicst", "varchar", "4"},
        {"Lote", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ittrans"), conexao);
}

}  // namespace zv
