// Presentations of the registration lookups and of the organizer's tables.
#include "tables/montatabela.h"

namespace zv {

void RegistrarApresentacoesCadastros() {
    using T = TipoColuna;
    RegistrarApresentacao(QStringLiteral("estado"),
                          {.ocultas = "recno",
                           .colunas = {
                               {"codigo", "Código", "0", 8, "regra Maiusculas"},
                               {"descricao", "Descrição", "1", 25, "regra Maiusculas"},
                               {"icmsvenda", "Icms Venda", "2", 10, "formato #,##0.00"},
                               {"icmscompra", "Icms Compra", "3", 10, "formato #,##0.00"},
                               {"icmssubstituicao", "Icms Substituição", "4", 10, "formato #,##0.00"},
                               {"margemlucropresumida", "Margem Luc Presum", "5", 10, "formato #,##0.00"},
                               {"mva", "Mva", "6", 5, "formato #,##0.00"},
                               {"picmsinterpart", "% de partilha", "7", 10, "formato #,##0.00"},
                               {"picmsinter", "% DIFAL", "8", 10, "formato #,##0.00"},
                               {"pfcpufdest", "Fundo combate a pobreza", "9", 10, "formato #,##0.00"},
                           }});
    RegistrarApresentacao(QStringLiteral("pais"), {.ocultas = "recno",
                                                   .colunas = {
                                                       {"pais", "País", "0", 30, "regra FirstUpper"},
                                                       {"codigo", "código", "1, 2", 10},
                                                       {"id_pais", "ID", "", -1, "leitura"},
                                                   }});
    RegistrarApresentacao(QStringLiteral("setor"),
                          {.declaradas = {{"recno", T::Inteiro},
                                          {"id_departamento", T::Inteiro},
                                          {"id_Responsavel", T::Inteiro},
                                          {"id_substituto", T::Inteiro},
                                          {"descricao", T::Texto, 30},
                                          {"telefones", T::Texto, 40},
                                          {"nomedepartamento", T::CalcTexto, 30},
                                          {"nomeresponsavel", T::CalcTexto, 40},
                                          {"nomesubstituto", T::CalcTexto, 40},
                                          {"missao", T::TextoLongo}},
                           .ocultas = "id_departamento, id_Responsavel, id_substituto, recno, missao",
                           .colunas = {
                               {"descricao", "Descrição", "0", 20, "regra PriMaiuscula"},
                               {"telefones", "Telefone", "1", 20},
                               {"nomedepartamento", "Departamento [F3]", "2", 20},
                               {"nomeresponsavel", "Responsável [F3]", "3", 20},
                               {"nomesubstituto", "Substituto [F3]", "4", 20},
                           }});
}

}  // namespace zv
