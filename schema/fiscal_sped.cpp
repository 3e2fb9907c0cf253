// SPED and Sintegra registers kept by hand, and the SPED code lists.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

namespace {

// Default captions of the import-cost items, given only to a caption that is null (a caption
// the user cleared to an empty text stays empty).
constexpr const char *LegendasConfigSped[][2] = {
    {"Lb_Suframa", "Suframa"},
    {"Lb_cssl", "CSSL"},
    {"Lb_uea", "UEA"},
    {"lb_fmpes", "FMPES"},
    {"Lb_creditoestimulo", "Créd estímulo"},
    {"Lb_fti", "FTI"},
    {"Lb_siscomex", "Siscomex"},
    {"Lb_seguro", "Seguro"},
    {"Lb_li", "Li"},
    {"Lb_Armazenagem", "Armazenagem"},
    {"Lb_tfc", "TFC"},
    {"Lb_gru", "GRU"},
    {"Lb_juroscartacredito", "Jur carta créd"},
    {"lb_diferfreteinternacional", "Dif frete inter"},
    {"lb_fininp", "Fininp"},
    {"Lb_TransporteLocal", "Transporte Local"},
    {"Lb_DesembaracoAduaneiro", "Desembaraço"},
    {"Lb_Ext01", "Extra 1"},
    {"Lb_Ext02", "Extra 2"},
    {"Lb_Ext03", "Extra 3"},
    {"Lb_Ext04", "Extra 4"},
    {"Lb_Ext05", "Extra 5"},
    {"Lb_Ext06", "Extra 6"},
    {"Lb_Ext07", "Extra 7"},
    {"Lb_Ext08", "Extra 8"},
};

}  // namespace

// The steps build on each other: the table, then one blank row if there is none, then the
// captions. The captions are written by updates, which change nothing in a table without rows, so
// the blank row has to be there before them.
void TGenericoDb::CriaConfigSped(ConexaoBanco *conexao) {
    // An item has a caption column Lb_ and, for ten of them, a percentage column Per_. Suframa,
    // cssl, uea, fmpes, fti, creditoestimulo and ext01 to ext04 have both; ext05 to ext08 and the
    // items from siscomex to desembaracoaduaneiro have a caption only. A new caption needs a
    // column here and a line in LegendasConfigSped, or it stays null.
    DefineCampos({{"Recno", "int"}, {"suframa", "varchar", "12"}, {"SpedContadorNome", "varchar", "60"},
                  {"SpedContadorCnpj", "varchar", "20"}, {"SpedContadorCpf", "varchar", "14"},
                  {"SpedContadorCrc", "varchar", "20"}, {"SpedContadorCidade", "varchar", "30"},
                  {"SpedContadorCidadeCodigo", "varchar", "10"}, {"SpedContadorCep", "varchar", "12"},
                  {"SpedContadorEndereco", "varchar", "60"}, {"SpedContadorNum", "varchar", "10"},
                  {"SpedContadorComplemento", "varchar", "60"}, {"SpedContadorBairro", "varchar", "60"},
                  {"SpedContadorEmail", "varchar", "100"}, {"SpedContadorFone", "varchar", "15"},
                  {"SpedContadorFax", "varchar", "15"}, {"Lb_Suframa", "varchar", "30"},
                  {"Per_Suframa", "double", "10,4"}, {"Lb_cssl", "varchar", "30"},
                  {"Per_cssl", "double", "10,4"}, {"Lb_uea", "varchar", "30"}, {"Per_uea", "double", "10,4"},
                  {"Lb_fmpes", "varchar", "30"}, {"Per_fmpes", "double", "10,4"}, {"Lb_fti", "varchar", "30"},
                  {"Per_fti", "double", "10,4"}, {"Lb_creditoestimulo", "varchar", "30"},
                  {"Per_creditoestimulo", "double", "10,4"}, {"Lb_ext01", "varchar", "30"},
                  {"Per_ext01", "double", "10,4"}, {"Lb_ext02", "varchar", "30"},
                  {"Per_ext02", "double", "10,4"}, {"Lb_ext03", "varchar", "30"},
                  {"Per_ext03", "double", "10,4"}, {"Lb_ext04", "varchar", "30"},
                  {"Per_ext04", "double", "10,4"}, {"Lb_siscomex", "varchar", "30"},
                  {"Lb_seguro", "varchar", "30"}, {"Lb_li", "varchar", "30"},
                  {"Lb_armazenagem", "varchar", "30"}, {"Lb_tfc", "varchar", "30"},
                  {"Lb_gru", "varchar", "30"}, {"Lb_juroscartacredito", "varchar", "30"},
                  {"Lb_diferfreteinternacional", "varchar", "30"}, {"Lb_fininp", "varchar", "30"},
                  {"Lb_transportelocal", "varchar", "30"}, {"Lb_desembaracoaduaneiro", "varchar", "30"},
                  {"Lb_ext05", "varchar", "30"}, {"Lb_ext06", "varchar", "30"}, {"Lb_ext07", "varchar", "30"},
                  {"Lb_ext08", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("configsped"), conexao);
    // The row gets five empty texts, just enough to exist. The caption columns are left out of the
    // insert, so that they are still null when the loop below looks for nulls. A table that
    // already has a row is not touched here.
    if (TabelaVazia(QStringLiteral("configsped"), QStringLiteral("recno"), {}, {}, false, conexao))
        InsereLinhasFiscal(
            "configsped",
            "SpedContadorNome,SpedContadorCnpj,SpedContadorCpf,SpedContadorCrc,SpedContadorCidade",
            {{"", "", "", "", ""}}, conexao);
    // Runs one update for each of the 25 captions, such as update configsped set Lb_cssl='CSSL'
    // where Lb_cssl is null. Because of the null test a repeated call leaves the user's own
    // captions alone. Adding a test for the empty text, as CriaConta does, would bring back
    // captions the user cleared. The captions go through fromUtf8 because some, like Créd
    // estímulo, have accents.
    for (const auto &[coluna, legenda] : LegendasConfigSped)
        ExecutaSql(QStringLiteral("update configsped set %1=").arg(QLatin1String(coluna)) +
                       ColocarAspas(QString::fromUtf8(legenda)) +
                       QStringLiteral(" where %1 is null").arg(QLatin1String(coluna)),
                   conexao);
}

// The totals of a reduction lie side by side in one row, from Imp4 to Imp27 and on to
// ImpCancelamento, not in one row for each total. A total of a new kind therefore needs a new
// column here and in whatever reads the table. Counters and coupon numbers are text, so 000012
// keeps its zeros and has to be converted before any sum.
void TGenericoDb::CriaSint60A(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"NumeroSerie", "varchar", "20"},
                  {"Emissao", "date"}, {"EmissaoHora", "varchar", "6"}, {"dataMovimento", "date"},
                  {"Imp4", "double", "14,4"}, {"Imp5", "double", "14,4"}, {"Imp7", "double", "14,4"},
                  {"Imp12", "double", "14,4"}, {"Imp13", "double", "14,4"}, {"Imp17", "double", "14,4"},
                  {"Imp18", "double", "14,4"}, {"Imp19", "double", "14,4"}, {"Imp20", "double", "14,4"},
                  {"Imp25", "double", "14,4"}, {"Imp27", "double", "14,4"}, {"ImpSubs", "double", "14,4"},
                  {"ImpIsento", "double", "14,4"}, {"ImpNaoIncidente", "double", "14,4"},
                  {"ImpDesconto", "double", "14,4"}, {"ImpISS", "double", "14,4"},
                  {"ImpCancelamento", "double", "14,4"}, {"NumeroSequencial", "varchar", "3"},
                  {"PrimeiroCupom", "varchar", "6"}, {"UltimoCupom", "varchar", "6"},
                  {"ContadorZ", "varchar", "6"}, {"ContadorReinicio", "varchar", "6"},
                  {"VendaBruta", "double", "14,4"}, {"TotalizadorGeral", "double", "14,4"},
                  {"NumeroFabricacao", "varchar", "20"}, {"Numero_Usuario", "varchar", "20"},
                  {"mf_adicional", "varchar", "1"}, {"Modelo_Ecf", "varchar", "20"},
                  {"desc_issqn", "varchar", "1"}, {"md5", "varchar", "255"}});
    // The repair that follows needs the table in place. It tests for 0 as well as null because
    // MySQL can hold a zero date, 0000-00-00, which is not null. Emissao itself is not changed,
    // and where it is null too, dataMovimento simply ends up null.
    CriaArquivoSql(NomeConexao, QStringLiteral("sint60a"), conexao);
    // A reduction Z without a movement date is taken on its issue date.
    ExecutaSql(QStringLiteral(
                   "update sint60a set dataMovimento=Emissao where dataMovimento is null or dataMovimento=0"),
               conexao);
}

// Holds obligations typed in by the user, with due date, revenue code and the process they rest
// on. mes_ref is a seven-character text and not a date, so its form depends on whoever writes it.
void TGenericoDb::CriaRegistroE116(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"cod_or", "varchar", "15"}, {"empresa", "varchar", "15"},
                  {"vl_or", "double", "16,4"}, {"dt_vcto", "date"}, {"cod_rec", "varchar", "30"},
                  {"num_proc", "varchar", "15"}, {"mes_ref", "varchar", "7"}, {"ind_proc", "varchar", "30"},
                  {"proc", "varchar", "100"}, {"txt_compl", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("registroe116"), conexao);
    // The index is called EmpNum but holds the company and the due date. It suits a query for one
    // company between two due dates, which form one stretch of the index.
    CriaIndice(NomeConexao, QStringLiteral("registroe116"), QStringLiteral("EmpNum"),
               QStringLiteral("Empresa,dt_vcto"));
}

// The columns are those of registroe116 with uf added, so a change to the shared columns normally
// belongs in both methods.
void TGenericoDb::CriaRegistroE250(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"uf", "varchar", "2"}, {"cod_or", "varchar", "15"},
                  {"empresa", "varchar", "15"}, {"vl_or", "double", "16,4"}, {"dt_vcto", "date"},
                  {"cod_rec", "varchar", "30"}, {"num_proc", "varchar", "15"}, {"mes_ref", "varchar", "7"},
                  {"ind_proc", "varchar", "30"}, {"proc", "varchar", "100"},
                  {"txt_compl", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("registroe250"), conexao);
    // uf is not part of the index: a query for one state finds the company and the dates through
    // it and then filters the rows by uf.
    CriaIndice(NomeConexao, QStringLiteral("registroe250"), QStringLiteral("EmpNum"),
               QStringLiteral("Empresa,dt_vcto"));
}

// Two kinds of record share this table and registro tells them apart. The columns from
// VL_SD_ANT_IPI to VL_SD_IPI belong to the E520 balance, those from IND_AJ to DESCR_AJ to an E530
// adjustment. A query that sums a column without testing registro goes over both kinds, and a
// reader has to expect the other group's columns to be unfilled.
void TGenericoDb::CriaSpedE520_E530(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Data", "date"}, {"registro", "varchar", "10"},
                  {"Empresa", "varchar", "15"}, {"VL_SD_ANT_IPI", "double", "14,2"},
                  {"VL_DEB_IPI", "double", "14,2"}, {"VL_CRED_IPI", "double", "14,2"},
                  {"VL_OD_IPI", "double", "14,2"}, {"VL_OC_IPI", "double", "14,2"},
                  {"VL_SC_IPI", "double", "14,2"}, {"VL_SD_IPI", "double", "14,2"}, {"IND_AJ", "int"},
                  {"VL_AJ", "double", "14,2"}, {"COD_AJ", "varchar", "3"}, {"IND_DOC", "int"},
                  {"NUM_DOC", "varchar", "22"}, {"DESCR_AJ", "varchar", "60"}});
    // On servers where MySQL treats table names as case-sensitive, the capital E counts, so
    // queries have to spell the name as it stands here. The same goes for the spedF tables below.
    CriaArquivoSql(NomeConexao, QStringLiteral("spedE520_E530"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("spedE520_E530"), QStringLiteral("EmpData"),
               QStringLiteral("Empresa,Data"));
    // Serves a query for one kind of record of a company, while EmpData serves one for a period. A
    // query with both conditions gets only part of its work done by either.
    CriaIndice(NomeConexao, QStringLiteral("spedE520_E530"), QStringLiteral("EmpReg"),
               QStringLiteral("Empresa,registro"));
}

// Laid out like spedE520_E530, with two kinds of record told apart by registro. COD_AJ_APUR to
// SLD_CRED_FIM describe a 1200 credit balance; TIPO_UTIL, NR_DOC and VL_CRED_UTIL describe one use
// of it, a 1210. No column holds the recno of the 1200 a use belongs to, so the two can be brought
// together only by shared values such as Empresa and Data.
void TGenericoDb::CriaSped1200_1210(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Data", "date"}, {"registro", "varchar", "10"},
                  {"Empresa", "varchar", "15"}, {"COD_AJ_APUR", "varchar", "8"},
                  {"SLD_CRED", "double", "14,2"}, {"CRED_APR", "double", "14,2"},
                  {"CRED_RECEB", "double", "14,2"}, {"CRED_UTIL", "double", "14,2"},
                  {"SLD_CRED_FIM", "double", "14,2"}, {"TIPO_UTIL", "varchar", "4"},
                  {"NR_DOC", "varchar", "40"}, {"VL_CRED_UTIL", "double", "14,2"}});
    // SLD_CRED_FIM is stored, not calculated by the table. With an opening 100, 50 earned, 10
    // received and 30 used, the writer has to supply the 130 itself, and again after changing any
    // of the four.
    CriaArquivoSql(NomeConexao, QStringLiteral("sped1200_1210"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("sped1200_1210"), QStringLiteral("EmpData"),
               QStringLiteral("Empresa,Data"));
    CriaIndice(NomeConexao, QStringLiteral("sped1200_1210"), QStringLiteral("EmpReg"),
               QStringLiteral("Empresa,registro"));
}

// This is the heading of a stock correction: one company, one reference date. The corrected items
// are rows of k280detalhe, which point back here through id_k280.
void TGenericoDb::Criak280(ConexaoBanco *conexao) {
    LimpaDefinicaoCampos();
    DefineCampos(
        {{"Recno", "int"}, {"id_empresa", "int"}, {"descricao", "varchar", "15"}, {"data_ref_est", "date"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("k280"), conexao);
    // Despite the name DataId, the company comes first and the date second, so a range of dates
    // inside one company is one stretch of the index, while a date without a company cannot be
    // looked up this way.
    CriaIndice(NomeConexao, QStringLiteral("k280"), QStringLiteral("DataId"),
               QStringLiteral("id_empresa,data_ref_est"));
}

// Increases and decreases have a column each, qtde_cor_pos and qtde_cor_neg, so a correction does
// not depend on the sign of one number. No foreign key is declared in this method, so code that
// deletes a k280 row has to remove its details itself.
void TGenericoDb::Criak280Detalhe(ConexaoBanco *conexao) {
    LimpaDefinicaoCampos();
    DefineCampos({{"Recno", "int"}, {"id_k280", "int"}, {"id_estoque", "int"},
                  {"qtde_cor_pos", "double", "14,4"}, {"qtde_cor_neg", "double", "14,4"}, {"ind_est", "int"},
                  {"cod_part", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("k280detalhe"), conexao);
    // Fetching the items of one heading is the lookup this index is for; id_estoque is not covered
    // by it.
    CriaIndice(NomeConexao, QStringLiteral("k280detalhe"), QStringLiteral("idpesq"),
               QStringLiteral("id_k280"));
}

void TGenericoDb::CriaSpedF100(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"DT_OPER", "date"},
                  {"IND_OPER", "varchar", "1"}, {"COD_ITEM", "varchar", "22"}, {"COD_PART", "varchar", "60"},
                  {"VL_OPER", "double", "14,2"}, {"CST_PIS", "varchar", "2"}, {"VL_BC_PIS", "double", "14,2"},
                  {"ALIQ_PIS", "double", "8,4"}, {"VL_PIS", "double", "14,2"}, {"CST_COFINS", "varchar", "2"},
                  {"VL_BC_COFINS", "double", "14,2"}, {"ALIQ_COFINS", "double", "8,4"},
                  {"VL_COFINS", "double", "14,2"}, {"NAT_BC_CRED", "varchar", "2"},
                  {"IND_ORIG_CRED", "varchar", "1"}, {"COD_CTA", "varchar", "60"},
                  {"COD_CCUS", "varchar", "60"}, {"DESC_DOC_OPER", "longblob"}});
    // No index is created for this table, nor for the other spedF tables, sped1 or receitabruta: a
    // query by company and period reads the rows one by one.
    CriaArquivoSql(NomeConexao, QStringLiteral("spedF100"), conexao);
}

// Unlike spedF100, a row here belongs to a month and not to a day: MesAno is a seven-character
// text. Date functions and date ranges do not work on it directly, and a query has to write the
// month exactly as it was saved.
void TGenericoDb::CriaSpedF120(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"MesAno", "varchar", "7"},
                  {"NAT_BC_CRED", "varchar", "2"}, {"IDENT_BEM_IMOB", "varchar", "2"},
                  {"IND_ORIG_CRED", "varchar", "1"}, {"IND_UTIL_BEM_IMOB", "varchar", "1"},
                  {"VL_OPER_DEP", "double", "14,2"}, {"PARC_OPER_NAO_BC_CRED", "double", "14,2"},
                  {"CST_PIS", "varchar", "2"}, {"VL_BC_PIS", "double", "14,2"}, {"ALIQ_PIS", "double", "8,4"},
                  {"VL_PIS", "double", "14,2"}, {"CST_COFINS", "varchar", "2"},
                  {"VL_BC_COFINS", "double", "14,2"}, {"ALIQ_COFINS", "double", "8,4"},
                  {"VL_COFINS", "double", "14,2"}, {"COD_CTA", "varchar", "60"},
                  {"COD_CCUS", "varchar", "60"}, {"DESC_BEM_IMOB", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("spedF120"), conexao);
}

// Close to spedF120, but built on the purchase and not on depreciation: MES_OPER_AQUIS,
// VL_OPER_AQUIS, VL_BC_CRED and IND_NR_PARC come in and VL_OPER_DEP goes out. The row has two
// months that must not be confused: MesAno is the month the record is for, MES_OPER_AQUIS the
// month the asset was bought.
void TGenericoDb::CriaSpedF130(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"MesAno", "varchar", "7"},
                  {"NAT_BC_CRED", "varchar", "2"}, {"IDENT_BEM_IMOB", "varchar", "2"},
                  {"IND_ORIG_CRED", "varchar", "1"}, {"IND_UTIL_BEM_IMOB", "varchar", "1"},
                  {"MES_OPER_AQUIS", "varchar", "7"}, {"VL_OPER_AQUIS", "double", "14,2"},
                  {"PARC_OPER_NAO_BC_CRED", "double", "14,2"}, {"VL_BC_CRED", "double", "14,2"},
                  {"IND_NR_PARC", "varchar", "1"}, {"CST_PIS", "varchar", "2"},
                  {"VL_BC_PIS", "double", "14,2"}, {"ALIQ_PIS", "double", "8,4"},
                  {"VL_PIS", "double", "14,2"}, {"CST_COFINS", "varchar", "2"},
                  {"VL_BC_COFINS", "double", "14,2"}, {"ALIQ_COFINS", "double", "8,4"},
                  {"VL_COFINS", "double", "14,2"}, {"COD_CTA", "varchar", "60"},
                  {"COD_CCUS", "varchar", "60"}, {"DESC_BEM_IMOB", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("spedF130"), conexao);
}

// VL_RET is the whole amount withheld, and VL_RET_PIS and VL_RET_COFINS are its parts, such as
// 3.65 made of 0.65 and 3.00. The base VL_BC_RET is declared with four decimals and the withheld
// amounts with two, so a calculated 45.0617 is kept as 45.06.
void TGenericoDb::CriaSpedF600(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"IND_NAT_RET", "varchar", "2"},
                  {"DT_RET", "date"}, {"VL_BC_RET", "double", "14,4"}, {"VL_RET", "double", "14,2"},
                  {"COD_REC", "varchar", "4"}, {"IND_NAT_REC", "varchar", "1"}, {"CNPJ", "varchar", "20"},
                  {"VL_RET_PIS", "double", "14,2"}, {"VL_RET_COFINS", "double", "14,2"},
                  {"IND_DEC", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("spedF600"), conexao);
}

// Deductions are kept by month, with the PIS and COFINS amounts in separate columns on the same
// row, so one entry covers both taxes. INF_COMP is limited to 90 characters.
void TGenericoDb::CriaSpedF700(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"MesAno", "varchar", "7"},
                  {"IND_ORI_DED", "varchar", "2"}, {"IND_NAT_DED", "varchar", "1"},
                  {"VL_DED_PIS", "double", "14,2"}, {"VL_DED_COFINS", "double", "14,2"},
                  {"VL_BC_OPER", "double", "14,2"}, {"CNPJ", "varchar", "20"},
                  {"INF_COMP", "varchar", "90"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("spedF700"), conexao);
}

// Two periods meet in a row: DT_EVEN is the full date of the event, while PA_CONT_CRED is a
// seven-character text for the period the credit comes from. A comparison between them needs a
// conversion first.
void TGenericoDb::CriaSpedF800(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"IND_NAT_EVEN", "varchar", "2"},
                  {"DT_EVEN", "date"}, {"CNPJ_SUCED", "varchar", "20"}, {"PA_CONT_CRED", "varchar", "7"},
                  {"COD_CRED", "varchar", "3"}, {"VL_CRED_PIS", "double", "14,2"},
                  {"VL_CRED_COFINS", "double", "14,2"}, {"PER_CRED_CIS", "double", "6,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("spedF800"), conexao);
}

// A row follows one credit from start to end: what was earned, what earlier periods used, what is
// available, what this period uses and what is left. With 900 plus 100 earned the total is 1000;
// 300 used before leaves 700 in SD_CRED_DISP_EFD; 200 used now leaves 500 in SLD_CRED_FIM. The
// totals are stored like the other amounts, so a change to one figure has to be carried through to
// those after it.
void TGenericoDb::CriaSped1(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"MesAno", "varchar", "7"},
                  {"PER_APU_CRED", "varchar", "6"}, {"ORIG_CRED", "varchar", "2"},
                  {"CNPJ_SUC", "varchar", "20"}, {"COD_CRED", "varchar", "3"},
                  {"VL_CRED_APU", "double", "14,2"}, {"VL_CRED_EXT_APU", "double", "14,2"},
                  {"VL_TOT_CRED_APU", "double", "14,2"}, {"VL_CRED_DESC_PA_ANT", "double", "14,2"},
                  {"VL_CRED_PER_PA_ANT", "double", "14,2"}, {"VL_CRED_DCOMP_PA_ANT", "double", "14,2"},
                  {"SD_CRED_DISP_EFD", "double", "14,2"}, {"VL_CRED_DESC_EFD", "double", "14,2"},
                  {"VL_CRED_PER_EFD", "double", "14,2"}, {"VL_CRED_DCOMP_EFD", "double", "14,2"},
                  {"VL_CRED_TRANS", "double", "14,2"}, {"VL_CRED_OUT", "double", "14,2"},
                  {"SLD_CRED_FIM", "double", "14,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("sped1"), conexao);
}

// The table has no company and no period column, so its rows cannot be told apart by either.
// rec_bru_total is stored beside its four parts and is not calculated here: with parts of 100, 20,
// 30 and 50, the writer has to put in 200.
void TGenericoDb::CriaReceitaBruta(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"rec_bru_ncum_trib_mi", "double", "14,2"},
                  {"rec_bru_ncum_nt_mi", "double", "14,2"}, {"rec_bru_ncum_exp", "double", "14,2"},
                  {"rec_bru_cum", "double", "14,2"}, {"rec_bru_total", "double", "14,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("receitabruta"), conexao);
}

// Holds nothing but the participant's number, so name and address have to come from elsewhere.
// Index and table share the name participante, which MySQL allows because index names belong to
// their table.
void TGenericoDb::CriaParticipante(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"codigoparticipante", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("participante"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("participante"), QStringLiteral("participante"),
               QStringLiteral("codigoparticipante"));
}

// Codigo is text of two characters because the zeros count: 00 and 01 are codes as they stand, and
// a query with the number 1 does not have the same form as the stored 01.
void TGenericoDb::CriaGeneroItem(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "2"}, {"Descricao", "varchar", "170"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("generoitem"), conexao);
    // The code lists of this file use the same test before they are filled: a table with even one
    // row is left as it is. A description corrected in the list below therefore does not reach a
    // database that already has its rows; that needs an update of its own.
    if (!TabelaVazia(QStringLiteral("generoitem"), QStringLiteral("codigo"), {}, {}, false, conexao))
        return;
    // Each inner pair follows the column list, code first and description second. The codes are
    // not consecutive, since 09 is followed by 17, so a description has to be found by its code
    // and not by its position, and a lookup can come back empty.
    InsereLinhasFiscal(
        "generoitem", "codigo,descricao",
        {
            {"00", "Serviço"},
            {"01", "Animais vivos"},
            {"02", "Carnes e miudezas, comestíveis"},
            {"03", "Peixes e crustáceos, moluscos e os outros invertebrados aquáticos"},
            {"04",
             "Leite e laticínios, ovos de aves, mel natural, produtos comestíveis de origem animal, não "
             "especificados"},
            {"05", "Outros produtos de origem animal, não especificados nem compreendidos em outros"},
            {"06", "Plantas vivas e produtos de floricultura"},
            {"07", "Produtos hortícolas, plantas, raízes e tubérculos, comestíveis"},
            {"08", "Frutas, cascas de cítricos e de melões"},
            {"09", "Café, chá, mate e especiarias"},
            {"17", "Açúcares e produtos de confeitaria"},
            {"26", "Minérios, escórias e cinzas"},
            {"31", "Adubos ou fertilizantes"},
            {"39", "Plásticos e suas obras"},
            {"48", "Papel e cartão, obras de pasta de celulose, de papel ou de cartão"},
            {"57", "Tapetes e outros revestimentos para pavimentos, de matérias têxteis"},
            {"83", "Obras diversas de metais comuns"},
            {"95", "Brinquedos, jogos, artigos para divertimento ou para esporte; suas partes e acessórios"},
            {"96", "Obras diversas"},
        },
        conexao);
}

// The codes are text with a point, and the point is not a decimal sign: read as numbers, 4.10 and
// 4.1 would be the same. Text order also differs from numeric order: 4.19 comes before 40, but a
// code such as 10.01 would come before 3.03.
void TGenericoDb::CriaPisServico(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "5"}, {"Descricao", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("pisservico"), conexao);
    if (!TabelaVazia(QStringLiteral("pisservico"), QStringLiteral("codigo"), {}, {}, false, conexao))
        return;
    // Headings such as 1 and items such as 1.01 go into the same table with nothing but the form
    // of the code to separate them, so a list meant to offer items only has to filter out the
    // codes without a point.
    InsereLinhasFiscal(
        "pisservico", "codigo,descricao",
        {
            {"1", "Serviços de informática e congêneres"},
            {"1.01", "Análise e desenvolvimento de sistemas"},
            {"1.02", "Programação"},
            {"1.03", "Processamento de dados e congêneres"},
            {"1.04", "Elaboração de programas de computadores, inclusive de jogos eletrônicos"},
            {"3.03", "Cessão de direito de uso de marcas e de sinais de propaganda"},
            {"4.04", "Instrumentação cirúrgica"},
            {"4.12", "Odontologia"},
            {"4.19", "Bancos de sangue, leite, pele, olhos, óvulos, sêmen e congêneres"},
            {"40", "Serviços relativos a obras de arte sob encomenda"},
        },
        conexao);
}

// The starting codes have nine digits and the column takes 22, so longer codes fit without a
// change to the table.
void TGenericoDb::CriaPisAnp(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "22"}, {"Descricao", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("pisanp"), conexao);
    if (!TabelaVazia(QStringLiteral("pisanp"), QStringLiteral("codigo"), {}, {}, false, conexao))
        return;
    InsereLinhasFiscal("pisanp", "codigo,descricao",
                       {
                           {"740101001", "Aditivos para Gasolina"},
                           {"740101002", "Aditivos para Óleo diesel"},
                       },
                       conexao);
}

// Gives the descriptions for a two-character code. IND_NAT_RET in spedF600 has the same width, so
// a code can be compared there without padding or conversion.
void TGenericoDb::CriaPisRetencao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "2"}, {"Descricao", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("pisretencao"), conexao);
    if (!TabelaVazia(QStringLiteral("pisretencao"), QStringLiteral("codigo"), {}, {}, false, conexao))
        return;
    // 99 is the code for whatever the others do not cover. Being text of equal length, the codes
    // sort with 99 last, so a list ordered by codigo ends with it.
    InsereLinhasFiscal("pisretencao", "codigo,descricao",
                       {
                           {"01", "Retenção por Órgãos, Autarquias e Fundações Federais"},
                           {"02", "Retenção por outras Entidades da Administração Pública Federal"},
                           {"03", "Retenção por Pessoas Jurídicas de Direito Privado"},
                           {"04", "Recolhimento por Sociedade Cooperativa"},
                           {"05", "Retenção por Fabricante de Máquinas e Veículos"},
                           {"99", "Outras Retenções"},
                       },
                       conexao);
}

// The two-character codes have the width of NAT_BC_CRED in spedF100, spedF120 and spedF130. As
// with the other code lists here, no index is created on codigo; the starting list has only
// eighteen rows.
void TGenericoDb::CriaPisCredito(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "2"}, {"Descricao", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("piscredito"), conexao);
    // Emptying the table is the one way to get the starting rows back through this method: the
    // next call then finds no row and inserts the whole list again.
    if (!TabelaVazia(QStringLiteral("piscredito"), QStringLiteral("codigo"), {}, {}, false, conexao))
        return;
    // The dash of rows 14 to 16 is the en dash (Windows-1252 150), kept by the latin1 column.
    InsereLinhasFiscal(
        "piscredito", "codigo,descricao",
        {
            {"01", "Aquisição de bens para revenda"},
            {"02", "Aquisição de bens utilizados como insumo"},
            {"03", "Aquisição de serviços utilizados como insumo"},
            {"04", "Energia elétrica e térmica, inclusive sob a forma de vapor"},
            {"05", "Aluguéis de prédios"},
            {"06", "Aluguéis de máquinas e equipamentos"},
            {"07", "Armazenagem de mercadoria e frete na operação de venda"},
            {"08", "Contraprestações de arrendamento mercantil"},
            {"09", "Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado, depreciação"},
            {"10", "Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado"},
            {"11", "Amortização e Depreciação de edificações e benfeitorias em imóveis"},
            {"12", "Devolução de Vendas Sujeitas à Incidência Não-Cumulativa"},
            {"13", "Outras Operações com Direito a Crédito"},
            {"14", "Atividade de Transporte de Cargas – Subcontratação"},
            {"15", "Atividade Imobiliária – Custo Incorrido de Unidade Imobiliária"},
            {"16", "Atividade Imobiliária – Custo Orçado de unidade não concluída"},
            {"17", "Atividade de Prestação de Serviços de Limpeza"},
            {"18", "Estoque de abertura de bens"},
        },
        conexao);
}

}  // namespace zv
