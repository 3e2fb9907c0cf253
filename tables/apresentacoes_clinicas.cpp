// Presentations of the veterinary, dental, clinic and optics tables.
#include "tables/montatabela.h"

namespace zv {

// Registers the lists of the veterinary, dental, clinic and optics tables through one local
// helper, uma, which turns a key, a hidden list, columns and an optional painter name into a
// RegistrarApresentacao call. Tables that differ just in their key share a loop. The calls are
// independent of each other, so their order carries no meaning here.
void RegistrarApresentacoesClinicas() {
    // The painter defaults to an empty name, so callers name one just where they need it.
    const auto uma = [](const char *chave, const char *ocultas, std::vector<ColunaApresentacao> colunas,
                        const char *pintor = "") {
        // The list was received by value, so it can be moved on without another copy.
        RegistrarApresentacao(QString::fromLatin1(chave), {.ocultas = ocultas, .colunas = std::move(colunas), .pintor = pintor});
    };
    // The attributes have no space after the semicolon here, unlike most others; code that splits
    // them has to accept both forms.
    uma("petocorrencia", "recno, id_animal, ocorrencia",
        {{"codigo", "Código animal", "0", 10, "leitura"},
         {"operador", "Operador", "1", 20, "leitura"},
         {"data", "Data Lançamento", "2", 10, "leitura;centro;formato dd/mm/yyyy"},
         {"hora", "Hora", "3", 10, "leitura;centro;formato hh:mm"}});
    uma("petexame", "recno, aplicacao, mascara", {{"descricao", "Descrição", "0", 50, "regra PriMaiuscula"}});
    uma("petpatologia", "recno, observacao",
        {{"codigo", "Código", "0"}, {"descricao", "Descrição", "1", 40, "regra PriMaiuscula"}});
    uma("pethabitacao", "recno",
        {{"id_habitacao", "Id", "0", 5, "leitura"}, {"descricao", "Descrição", "1", -1, "regra FirstUpper"}});
    for (const char *t : {"petpelagem", "petespecie"})
        uma(t, "recno", {{"descricao", "Descrição", "", -1, "regra FirstUpper"}, {"codigo", "Código", "", 15}});
    for (const char *t : {"petsituacao", "espdente"})
        uma(t, "recno", {{"descricao", "Descrição", "", -1, "regra PriMaiuscula"}});
    uma("petlaboratorio", "recno",
        {{"id_laboratorio", "id", "0", -1, "leitura"}, {"descricao", "Nome do laboratório", "1", -1, "regra PriMaiuscula"}});
    uma("motivo", "recno, simbolo",
        {{"descricao", "Motivo da Consulta [F3]", "0", 40, "regra UseF3"},
         {"duracao", "Duração (Min)", "1"},
         {"comissao", "Comissão % ", "2", -1, "formato #,##0.000; taxa"}},
        "DrawDental");
    uma("procede", "recno, simbolo",
        {{"descricao", "Descrição", "", 40, "regra PriMaiuscula"},
         {"valor", "Valor {SimboloMoeda}", "", -1, "formato #,##0.000"}},
        "DrawDental");
    // The seven tables registered with DrawDental, motivo and procede included, are also the ones
    // that hide simbolo.
    for (const char *t : {"outros", "orgaodt", "periapic", "periodonto", "anomalia"})
        uma(t, "recno, simbolo", {{"descricao", "Ocorrência Dentária", "", 50, "regra PriMaiuscula"}}, "DrawDental");
    uma("convenious", "recno",
        {{"planosaude", "Convênio [ F3 ]", "0"}, {"indice", "Valor em R$", "1", -1, "formato #,##0.00; valor"}});
    uma("clinica", "recno", {{"clinica", "Clínica", "", -1, "regra FirstUpper"}});
    uma("tipooculos", "recno", {{"tipooculos", "Tipo de Óculos", "", -1, "regra FirstUpper"}});
}

}  // namespace zv
