// Service orders and quotes: headers and items with their history twins, and service types.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

namespace {

// Sets up service orders, their items, a history table for each, and the list of service types.
// Order headers have two separate column lists, while both item tables are built from this one
// array, which DefineCamposOsDet walks in order, leaving out a range and changing one size for the
// history. Position therefore matters: a column placed between vISSQN and indIncentivo exists in
// osdet only, and one placed elsewhere reaches both tables. After the item tables are created,
// MvaSeteCasas sets the precision of two tax columns. Service types are filled in only when their
// table is empty.
constexpr Campo camposOsDet[] = {
    {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
    {"PrecoVenda", "double", "16,4"}, {"Reducaoicmssubstituicao", "double", "16,4"},
    {"id_fornecedor", "int"}, {"CodigoFornecedor", "varchar", "22"}, {"ICMS", "double", "16,4"},
    {"IcmsSubstituicao", "double", "16,7"}, {"Mva", "double", "16,7"},
    {"LucroPresumido", "double", "16,4"}, {"IPI", "double", "16,4"}, {"VLIPI", "double", "16,4"},
    {"pDevol", "double", "16,2"}, {"vIPIDevol", "double", "16,2"}, {"ipicst", "varchar", "4"},
    {"Qtde", "double", "16,4"}, {"QtdeRelacionada", "double", "16,4"}, {"Desconto", "double", "16,4"},
    {"VlDesconto", "double", "16,4"}, {"Acrescimo", "double", "16,4"}, {"VlAcrescimo", "double", "16,4"},
    {"Total", "double", "16,4"}, {"SitTrib", "varchar", "4"}, {"Unidade", "varchar", "3"},
    {"Vendedor", "varchar", "40"}, {"Comissao", "double", "16,4"}, {"VlComissao", "double", "16,4"},
    {"Detalhada", "blob"}, {"Tipo", "varchar", "1"}, {"Converte", "varchar", "1"},
    {"Convertido", "varchar", "1"}, {"InicioServico", "datetime"}, {"TerminoServico", "datetime"},
    {"Altura", "double", "16,4"}, {"Largura", "double", "16,4"}, {"MetroQuadrado", "double", "12,4"},
    {"PrecoUnitario", "double", "12,4"}, {"Lote", "varchar", "20"}, {"Data", "date"},
    {"Natureza", "varchar", "5"}, {"EmpresaBaixa", "varchar", "15"},
    {"ClassificacaoFiscal", "varchar", "10"}, {"ReducaoBase", "double", "16,4"},
    {"Iss", "double", "16,4"}, {"Contagem", "varchar", "1"}, {"valorfrete", "double", "16,4"},
    {"despesaaduaneira", "double", "16,4"}, {"valorImportacao", "double", "16,4"},
    {"situacao", "varchar", "20"}, {"vbcufdest", "double", "16,4"}, {"picmsinterPart", "double", "16,4"},
    {"pfcpufdest", "double", "16,4"}, {"vfcpufdest", "double", "16,4"}, {"picmsufdest", "double", "16,4"},
    {"vicmsufdest", "double", "16,4"}, {"picmsinter", "double", "16,4"},
    {"vicmsufremet", "double", "16,4"}, {"vISSQN", "double", "16,2"}, {"cMunFG", "int"},
    {"cListServ", "varchar", "6"}, {"vDeducao", "double", "16,2"}, {"vOutro", "double", "16,2"},
    {"vDescIncond", "double", "16,2"}, {"vDescCond", "double", "16,2"}, {"vISSRet", "double", "16,2"},
    {"indISS", "int"}, {"cServico", "varchar", "20"}, {"cMun", "int"}, {"cPais", "int"},
    {"nProcesso", "varchar", "30"}, {"indIncentivo", "int"}, {"modbcst", "int"},
    {"qtd_cancelado", "double", "10,2"}, {"mesaorigem", "varchar", "4"}, {"md5", "varchar", "255"},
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
    {"cofins_nat_retencao", "varchar", "2"}, {"ValorAcrescimo", "double", "16,4"},
    {"ValorBCIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
    {"ValorBCIcmsST", "double", "16,4"}, {"ValorIcmsST", "double", "16,4"}, {"xped", "varchar", "15"},
    {"nitemped", "int"}, {"extra1", "varchar", "30"}, {"extra2", "varchar", "30"},
    {"extra3", "varchar", "30"}, {"userAltBaseReg", "varchar", "1"}, {"tipotributo", "varchar", "1"},
    {"motivoperda", "varchar", "33"}, {"Suframa", "double", "16,4"}, {"Irpj", "double", "16,4"},
    {"cssl", "double", "16,4"}, {"uea", "double", "16,4"}, {"fmpes", "double", "16,4"},
    {"creditoestimulo", "double", "16,4"}, {"pis", "double", "16,4"}, {"cofins", "double", "16,4"},
    {"imp_fti", "double", "16,4"}, {"TotalImposto", "double", "16,4"}, {"imp_frete", "double", "16,4"},
    {"imp_siscomex", "double", "16,4"}, {"imp_seguro", "double", "16,4"}, {"imp_li", "double", "16,4"},
    {"imp_armazenagem", "double", "16,4"}, {"imp_tfc", "double", "16,4"}, {"imp_gru", "double", "16,4"},
    {"imp_juroscartacredito", "double", "16,4"}, {"imp_diferfreteinternacional", "double", "16,4"},
    {"imp_fininp", "double", "16,4"}, {"imp_transportelocal", "double", "16,4"},
    {"imp_desembaracoaduaneiro", "double", "16,4"}, {"imp_ext01", "double", "16,4"},
    {"imp_ext02", "double", "16,4"}, {"imp_ext03", "double", "16,4"}, {"imp_ext04", "double", "16,4"},
    {"imp_ext05", "double", "16,4"}, {"imp_ext06", "double", "16,4"}, {"imp_ext07", "double", "16,4"},
    {"imp_ext08", "double", "16,4"}, {"indic_producao", "varchar", "1"},
    {"indic_arrend_truc", "varchar", "1"}, {"indicador_cancelado", "varchar", "1"},
    {"valor_cancelado", "double", "10,2"}, {"canc_acres_item", "double", "10,2"},
    {"totalizador", "varchar", "7"}};

// The history twin osdethst keeps osdet's order without the service-invoice columns
// (vISSQN to indIncentivo), and declares IcmsSubstituicao with 4 decimals.
void DefineCamposOsDet(bool historico) {
    // True while the loop is inside the range left out of the history. It stays false for osdet,
    // which gets the whole array.
    bool notaServico = false;
    // Columns are defined one at a time in array order, so the caller must follow with
    // CriaArquivoSql before any other table's columns are defined.
    for (const Campo &c : camposOsDet) {
        const QString nome = QString::fromLatin1(c.nome);
        // The comparison is exact, including case. If vISSQN were renamed in the array alone, the
        // range would never start and the history would gain all of these columns.
        if (historico && nome == QLatin1String("vISSQN")) notaServico = true;
        if (notaServico) {
            // The flag is cleared on indIncentivo, but the continue still skips that column, so
            // both ends are left out: 14 columns, from vISSQN to indIncentivo. Definition resumes
            // with modbcst. If the end marker were renamed or moved before vISSQN, every later
            // column would be lost from the history.
            notaServico = nome != QLatin1String("indIncentivo");
            continue;
        }
        // Only IcmsSubstituicao differs in size; Mva keeps 16,7 in both tables.
        const bool quatroCasas = historico && nome == QLatin1String("IcmsSubstituicao");
        DefineCampo(nome, QString::fromLatin1(c.tipo),
                    quatroCasas ? QStringLiteral("16,4") : QString::fromLatin1(c.tamanho));
    }
}

// The upgrade never compares the precision of a double column.
void MvaSeteCasas(const QString &tabela) {
    // Because a difference in precision goes unnoticed, a table that already has four decimals
    // would keep them, and 12.3456789 would be stored as 12.3457. Setting the type outright brings
    // old and new tables to the same seven decimals. The total stays at 16 digits, which leaves
    // nine before the point.
    AlterarTipoColuna(tabela, QStringLiteral("mva"), QStringLiteral("DOUBLE(16,7)"));
    AlterarTipoColuna(tabela, QStringLiteral("IcmsSubstituicao"), QStringLiteral("DOUBLE(16,7)"));
}

}  // namespace

// Creates the order headers. Empresa and Numero have the same widths here as in osdet, 15 and 20,
// and are the pair that ties an order to its items.
void TGenericoDb::CriaOs(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("os");
    // This list and the one for oshst are written out separately, so a new or resized column has
    // to be entered in both to keep the history complete.
    DefineCampos({
        {"Recno", "int"}, {"id_empresa", "int"}, {"id_Vendedor", "int"}, {"id_Cliente", "int"},
        {"id_clipot", "int"}, {"id_fornecedor", "int"}, {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"}, {"NumeroPAF", "varchar", "20"}, {"Maquina", "varchar", "2"},
        {"status", "varchar", "20"}, {"Abertura", "datetime"}, {"Cliente", "varchar", "60"}, {"Data", "date"},
        {"DataRetorno", "date"}, {"Vendedor", "varchar", "40"}, {"troco", "double", "16,2"},
        {"totaltroca", "double", "16,2"}, {"Total", "double", "16,4"}, {"Tipo", "varchar", "1"},
        {"DescontoTotal", "double", "14,4"}, {"AcrescimoTotal", "double", "14,4"}, {"NF", "varchar", "25"},
        {"NFes", "varchar", "10"}, {"RPS", "varchar", "10"}, {"Observacao", "blob"},
        {"Comissao", "double", "6,2"}, {"VlComissao", "double", "12,4"}, {"Placa", "varchar", "25"},
        {"cnf", "varchar", "10"}, {"Frete", "double", "14,4"}, {"IcmsFrete", "double", "10,4"},
        {"PrevisaoServico", "datetime"}, {"ConclusaoServico", "datetime"}, {"CupomFiscal", "varchar", "10"},
        {"DefeitoReclamado", "varchar", "50"}, {"Serie", "varchar", "5"}, {"modelo", "varchar", "2"},
        {"Natureza", "varchar", "5"}, {"TipoServico", "varchar", "20"}, {"Operador", "varchar", "40"},
        {"Destinatario", "varchar", "60"}, {"Km", "int"}, {"Emissao", "datetime"},
        {"TipoNota", "varchar", "1"}, {"Protocolo", "varchar", "60"}, {"Danfe", "varchar", "150"},
        {"LoteRecibo", "int"}, {"Importacao", "double", "16,4"}, {"ValorFidelidade", "double", "16,4"},
        {"TipoEmissaoNota", "varchar", "1"}, {"vfcpufdest", "double", "16,4"},
        {"vicmsufdest", "double", "16,4"}, {"vicmsufremet", "double", "16,4"},
        {"ValorBCIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
        {"ValorBCIcmsST", "double", "16,4"}, {"ValorIcmsST", "double", "16,4"},
        {"servbaseinss", "double", "16,4"}, {"servinss", "double", "16,4"}, {"servpis", "double", "16,4"},
        {"servcofins", "double", "16,4"}, {"servir", "double", "16,4"}, {"servcsll", "double", "16,4"},
        {"userAltBaseReg", "varchar", "1"}, {"Mesa", "int"}, {"PedidoInicio", "datetime"},
        {"PedidoFim", "datetime"}, {"PedidoDuracao", "double", "10,4"}, {"situacao", "varchar", "10"},
        {"QtdePessoas", "int"}, {"NumeroFabricacao", "varchar", "20"}, {"Numero_Usuario", "varchar", "20"},
        {"mf_adicional", "varchar", "1"}, {"Modelo_Ecf", "varchar", "20"}, {"ccf_cvc_cbp", "varchar", "20"},
        {"coo", "varchar", "10"}, {"coopreconta", "varchar", "8"}, {"cerpreconta", "varchar", "8"},
        {"md5", "varchar", "255"}});
    // Must run before the indexes below, which name columns of this table.
    CriaArquivoSql(NomeConexao, t, conexao);
    // Finds one order within a company. With Empresa first, it also serves a listing of one
    // company's orders.
    CriaIndice(NomeConexao, t, "empnum", "Empresa,Numero");
    CriaIndice(NomeConexao, t, "EmpNF", "Empresa,NF");
    // Lowercase names still match Empresa and NumeroFabricacao, as MySQL ignores case in column
    // names.
    CriaIndice(NomeConexao, t, "EmpNumFab", "empresa,numerofabricacao");
    // This index starts with Numero, so an order can be found by number without knowing the
    // company, which the index empnum cannot do.
    CriaIndice(NomeConexao, t, "NumEmpcodfor", "Numero,Empresa,numerofabricacao");
    // A month's orders by date, as the sales (the tax file reads both the same way).
    CriaIndice(NomeConexao, t, "DataEmp", "Data,Empresa");
}

// Creates the history of order headers, with two of the indexes that os has: by company and
// number, and by company and NF.
void TGenericoDb::CriaOsHst(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("oshst");
    // The columns and sizes are those of os, but the order differs: the seventh column is Numero
    // here and Empresa there, and the NumeroFabricacao to md5 block comes earlier. Rows copied
    // between the two must list their columns by name, since a copy by position would put the
    // company into the order number.
    DefineCampos({
        {"Recno", "int"}, {"id_empresa", "int"}, {"id_Vendedor", "int"}, {"id_Cliente", "int"},
        {"id_clipot", "int"}, {"id_fornecedor", "int"}, {"Numero", "varchar", "20"},
        {"NumeroPAF", "varchar", "20"}, {"Maquina", "varchar", "2"}, {"Abertura", "datetime"},
        {"status", "varchar", "20"}, {"Cliente", "varchar", "60"}, {"Data", "date"}, {"DataRetorno", "date"},
        {"Vendedor", "varchar", "40"}, {"troco", "double", "16,2"}, {"totaltroca", "double", "16,2"},
        {"Total", "double", "16,4"}, {"Tipo", "varchar", "1"}, {"Empresa", "varchar", "15"},
        {"DescontoTotal", "double", "14,4"}, {"AcrescimoTotal", "double", "14,4"}, {"NF", "varchar", "25"},
        {"NFes", "varchar", "10"}, {"RPS", "varchar", "10"}, {"Observacao", "blob"},
        {"Comissao", "double", "6,2"}, {"VlComissao", "double", "12,4"}, {"Placa", "varchar", "25"},
        {"cnf", "varchar", "10"}, {"Frete", "double", "14,4"}, {"IcmsFrete", "double", "10,4"},
        {"PrevisaoServico", "datetime"}, {"ConclusaoServico", "datetime"}, {"CupomFiscal", "varchar", "10"},
        {"DefeitoReclamado", "varchar", "50"}, {"Serie", "varchar", "5"}, {"modelo", "varchar", "2"},
        {"Natureza", "varchar", "5"}, {"TipoServico", "varchar", "20"}, {"Operador", "varchar", "40"},
        {"Destinatario", "varchar", "60"}, {"Km", "int"}, {"Emissao", "datetime"},
        {"TipoNota", "varchar", "1"}, {"Protocolo", "varchar", "60"}, {"Danfe", "varchar", "150"},
        {"LoteRecibo", "int"}, {"Importacao", "double", "16,4"}, {"ValorFidelidade", "double", "16,4"},
        {"TipoEmissaoNota", "varchar", "1"}, {"vfcpufdest", "double", "16,4"},
        {"vicmsufdest", "double", "16,4"}, {"vicmsufremet", "double", "16,4"},
        {"NumeroFabricacao", "varchar", "20"}, {"Numero_Usuario", "varchar", "20"},
        {"mf_adicional", "varchar", "1"}, {"Modelo_Ecf", "varchar", "20"}, {"ccf_cvc_cbp", "varchar", "20"},
        {"coo", "varchar", "10"}, {"coopreconta", "varchar", "8"}, {"cerpreconta", "varchar", "8"},
        {"md5", "varchar", "255"}, {"ValorBCIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
        {"ValorBCIcmsST", "double", "16,4"}, {"ValorIcmsST", "double", "16,4"},
        {"servbaseinss", "double", "16,4"}, {"servinss", "double", "16,4"}, {"servpis", "double", "16,4"},
        {"servcofins", "double", "16,4"}, {"servir", "double", "16,4"}, {"servcsll", "double", "16,4"},
        {"userAltBaseReg", "varchar", "1"}, {"Mesa", "int"}, {"PedidoInicio", "datetime"},
        {"PedidoFim", "datetime"}, {"PedidoDuracao", "double", "10,4"}, {"QtdePessoas", "int"},
        {"situacao", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "EmpNum", "Empresa,Numero");
    CriaIndice(NomeConexao, t, "EmpNF", "Empresa,NF");
}

// Creates the order items from the full array, service invoice columns included. The precision
// step comes last because it alters columns of a table that must already exist.
void TGenericoDb::CriaOsDet(ConexaoBanco *conexao) {
    DefineCamposOsDet(false);
    CriaArquivoSql(NomeConexao, QStringLiteral("osdet"), conexao);
    // Reads all items of one order. Numero comes first, so the index also works when only the
    // number is given.
    CriaIndice(NomeConexao, QStringLiteral("osdet"), "NumEmp", "Numero,Empresa");
    // The stock count of one product reads its movements by code, from the index alone.
    CriaIndice(NomeConexao, QStringLiteral("osdet"), "codigoemp",
               "Codigo,Empresa,Data,Tipo,Unidade,EmpresaBaixa,Qtde,MetroQuadrado");
    // Runs on every call, not only when the table is new, so a table created earlier with fewer
    // decimals is corrected too.
    MvaSeteCasas(QStringLiteral("osdet"));
}

// Creates the history of the items. It gets the index by order but not the codigoemp index of
// osdet, so a search here by product code has no index to use.
void TGenericoDb::CriaOsDetHst(ConexaoBanco *conexao) {
    // Passing true leaves out the service invoice range, so osdethst has 14 columns fewer than
    // osdet. A copy between them needs an explicit column list.
    DefineCamposOsDet(true);
    CriaArquivoSql(NomeConexao, QStringLiteral("osdethst"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("osdethst"), "NumEmp", "Numero,Empresa");
    // This also alters IcmsSubstituicao, so the 16,4 declared for the history gives way to seven
    // decimals here, as in osdet.
    MvaSeteCasas(QStringLiteral("osdethst"));
}

void TGenericoDb::CriaTipoSer(ConexaoBanco *conexao) {
    // The 20 characters match TipoServico in os and oshst, so a description fits there whole.
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tiposer"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("tiposer"), "Descricao", "Descricao");
    // The four types are added only to an empty table, so one the user deletes does not return
    // while any other row remains; if all are deleted, the next run inserts the four again.
    // fromUtf8 is needed for the accented letters: read as Latin-1, each of them would turn into
    // two wrong characters.
    if (TabelaVazia(QStringLiteral("tiposer"), QStringLiteral("descricao")))
        for (const char *tipo : {"GARANTIA", "CONTRATO", "REVISÃO", "MANUTENÇÃO"})
            ExecutaSql("insert into tiposer (descricao) VALUES (" + ColocarAspas(QString::fromUtf8(tipo)) +
                       ")");
}

}  // namespace zv
