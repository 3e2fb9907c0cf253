// Presentations of the fiscal, tax and transport-document tables.
#include "tables/montatabela.h"

namespace zv {

// Hands the shared registry one presentation per call for four grids, each under a key and built
// from plain strings: a column's source, title, optional position, number and option text. Two of
// the keys are markers with bars around them and the other two are plain names, and the style of
// the key goes with the way columns are named, by place (#0, #1) or by field. The option texts
// used more than once are held in constants at the top, so editing one changes each column that
// names it. Because options are text, the compiler cannot notice a misspelt word in them.
void RegistrarApresentacoesFiscais() {
    // Holds a number pattern and nothing else, although valor is also an option word. A column
    // that needs that option must spell it out after the semicolon, as apuracao does, so swapping
    // one constant for the other changes more than the display.
    constexpr const char *valor = "formato #,##0.00";
    // The IPI assessment's amounts are balances and totals: none is negative.
    constexpr const char *apuracao = "formato #,##0.00; valor";
    // The register's company: one of the companies, and a row is not stored without it.
    constexpr const char *empresa = "consulta empresa.descricao; obrigatoria";
    // The two SPED adjustment lists share one table; their queries carry a marker and their
    // columns are taken by position.
    RegistrarApresentacao(QStringLiteral("|E520|"), {.colunas = {
                                                         {"#0", "Recno", "", 10, "leitura; mascara"},
                                                         {"#1", "EMPRESA [F3]", "", 16, empresa},
                                                         {"#2", "Registro", "", 16, "leitura"},
                                                         {"#3", "Data", "", 12, "formato dd/mm/yyyy"},
                                                         {"#4", "VL_SD_ANT_IPI", "", 12, apuracao},
                                                         {"#5", "VL_DEB_IPI", "", 12, apuracao},
                                                         {"#6", "VL_CRED_IPI", "", 12, apuracao},
                                                         {"#7", "VL_OD_IPI", "", 12, apuracao},
                                                         {"#8", "VL_OC_IPI", "", 12, apuracao},
                                                         {"#9", "VL_SC_IPI", "", 12, apuracao},
                                                         {"#10", "VL_SD_IPI", "", 12, apuracao},
                                                     }});
    // Matching by place means a column added in the middle of the query shifts all the entries
    // after it: #5 would no longer be VL_AJ, and its money format would land on another field.
    // Change the query and this list together. Both indicators are held to the codes in their
    // lista option, 0 or 1 for the adjustment and 0, 1, 2 or 9 for the document, and those codes
    // are repeated in the titles, so a new code has to be written in both places.
    RegistrarApresentacao(QStringLiteral("|E530|"), {.colunas = {
                                                         {"#0", "Recno", "", 10, "leitura; mascara"},
                                                         {"#1", "EMPRESA [F3]", "", 16, empresa},
                                                         {"#2", "Registro", "", 16, "leitura"},
                                                         {"#3", "Data", "", 12, "formato dd/mm/yyyy"},
                                                         {"#4", "IND_AJ(0,1)", "", 16, "formato; lista 0,1"},
                                                         {"#5", "VL_AJ", "", 12, "formato #,##0.00; valor"},
                                                         {"#6", "COD_AJ", "", 12},
                                                         {"#7", "IND_DOC(0,1,2,9)", "", 16, "formato; lista 0,1,2,9"},
                                                         {"#8", "NUM_DOC", "", 20},
                                                         {"#9", "DESCR_AJ", "", 20},
                                                     }});
    // Entries here name their fields instead of using # places. Where a column has options but no
    // number of its own, -1 fills the fourth place so that the option text can stand in the fifth;
    // without it the text would be read as the number and not compile. The date carries two
    // patterns, formato for the value and mascara for the characters typed.
    RegistrarApresentacao(QStringLiteral("spedf100"),
                          {.ocultas = "recno, desc_doc_oper",
                           .colunas = {
                               {"empresa", "Empresa", "0"},
                               {"dt_oper", "Data Operação", "1", -1, "centro; formato dd/mm/yyyy; mascara 99/99/9999"},
                               {"ind_orig_cred", "Ind Origem crédito", "2"},
                               {"cod_item", "Código ítem", "3"},
                               {"cod_part", "cod_part", "4"},
                               {"vl_oper", "vl_oper", "5", -1, valor},
                               {"cst_pis", "cst_pis", "6"},
                               {"vl_bc_pis", "vl_bc_pis", "6", -1, valor},
                               {"aliq_pis", "aliq_pis", "7"},
                               {"vl_pis", "vl_pis", "8", -1, valor},
                               {"cst_cofins", "cst_cofins", "9"},
                               {"vl_bc_cofins", "vl_bc_cofins", "10", -1, valor},
                               {"aliq_cofins", "aliq_cofins", "11", -1, valor},
                               {"vl_cofins", "vl_cofins", "12", -1, valor},
                               {"nat_bc_cred", "nat_bc_cred", "13"},
                               {"cod_cta", "cod_cta", "14"},
                               {"cod_ccus", "cod_ccus", "15"},
                           }});
    // The three columns that tie a row to its source (id_referencia, tipo and id_undtransporte)
    // are marked leitura, while the transport type, identification and apportioned quantity are
    // not. Removing the mark from the first three would open the link itself to editing.
    RegistrarApresentacao(QStringLiteral("unidadetransportecarga"),
                          {.ocultas = "recno, destino",
                           .colunas = {
                               {"id_referencia", "Id tabela", "0", 15, "leitura"},
                               {"tipo", "MDFe/CTe", "2", 20, "leitura"},
                               {"id_undtransporte", "ID und Transp", "3", 15, "leitura"},
                               {"tipotransporte", "Tipo transp", "4", 30},
                               {"identificacao", "Identificação", "5", 20},
                               {"qtderateada", "Qtde Rateada", "5", 20},
                           }});
}

}  // namespace zv
