// Presentations of the fiscal, tax and transport-document tables.
#include "tables/montatabela.h"

namespace zv {

void RegistrarApresentacoesFiscais() {
    constexpr const char *valor = "formato #,##0.00";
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
