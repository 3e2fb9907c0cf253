// Presentations of the registration lookups and of the organizer's tables.
#include "tables/montatabela.h"

namespace zv {

// Registers how the lists of the lookup tables, the organizer and the time clock are shown, one
// table key at a time. Each call hands RegistrarApresentacao a description built on the spot: the
// fields to hide, the columns with their titles and, for setor and pesquisaper, the field types as
// well. Nothing is returned and no call uses the result of another. Column values are matched by
// place, namely field, title, position text, width and attributes, so "" and -1 hold a slot open
// when only a later one matters. The named members must stay in the order in which the struct
// declares them.
void RegistrarApresentacoesCadastros() {
    using T = TipoColuna;
    // The last text of a column packs several attributes split by semicolons: codigo gets the rule
    // Maiusculas and the mark chave. The eight rate columns share one text, a number pattern plus
    // taxa. The pattern asks for grouped thousands and two decimals, so 7.5 reads as 7.50, with
    // whatever separators the locale uses.
    RegistrarApresentacao(QStringLiteral("estado"),
                          {.ocultas = "recno",
                           .colunas = {
                               {"codigo", "Código", "0", 8, "regra Maiusculas; chave"},
                               {"descricao", "Descrição", "1", 25, "regra Maiusculas"},
                               {"icmsvenda", "Icms Venda", "2", 10, "formato #,##0.00; taxa"},
                               {"icmscompra", "Icms Compra", "3", 10, "formato #,##0.00; taxa"},
                               {"icmssubstituicao", "Icms Substituição", "4", 10, "formato #,##0.00; taxa"},
                               {"margemlucropresumida", "Margem Luc Presum", "5", 10, "formato #,##0.00; taxa"},
                               {"mva", "Mva", "6", 5, "formato #,##0.00; taxa"},
                               {"picmsinterpart", "% de partilha", "7", 10, "formato #,##0.00; taxa"},
                               {"picmsinter", "% DIFAL", "8", 10, "formato #,##0.00; taxa"},
                               {"pfcpufdest", "Fundo combate a pobreza", "9", 10, "formato #,##0.00; taxa"},
                           }});
    // Two codes are involved: codigo carries the mark chave, while id_pais is merely leitura and
    // still gets a column, because recno is the one field in the hidden list.
    RegistrarApresentacao(QStringLiteral("pais"), {.ocultas = "recno",
                                                   .colunas = {
                                                       {"pais", "País", "0", 30, "regra FirstUpper"},
                                                       {"codigo", "código", "1, 2", 10, "chave"},
                                                       {"id_pais", "ID", "", -1, "leitura"},
                                                   }});
    // The digit count travels inside the attribute text, as the 7 after inteiro, and not in the
    // width slot, which stays at -1. Changing the width would therefore not change how many digits
    // the code has.
    RegistrarApresentacao(QStringLiteral("cidade"), {.ocultas = "recno",
                                                     .colunas = {
                                                         // The IBGE code: seven digits.
                                                         {"cidadecodigo", "Código Nacional", "", -1, "inteiro 7"},
                                                         {"cidade", "Nome da cidade", "", -1, "regra PriMaiuscula"},
                                                     }});
    // {SimboloMoeda} goes into the title as plain text; nothing in this function replaces it, so
    // the braces and the spelling have to be kept. The fee has three decimals, unlike the two of
    // the rates in estado: 4.5 reads as 4.500.
    RegistrarApresentacao(QStringLiteral("bairro"),
                          {.ocultas = "recno",
                           .colunas = {
                               {"bairro", "Nome do bairro", "", -1, "regra PriMaiuscula"},
                               {"taxaentrega", "{SimboloMoeda}Tx entrega delivery", "", -1, "formato #,##0.000; valor"},
                           }});
    // The outer braces are the list and the inner ones its single column. With just a field and a
    // title given, the other members keep the defaults of the struct.
    RegistrarApresentacao(QStringLiteral("logradouro"), {.ocultas = "recno", .colunas = {{"logradouro", "Logradouro"}}});
    // The mask puts a hyphen after the fifth of eight digits, so 12345678 reads as 12345-678. The
    // uf column names its lookup as table.field, estado.codigo, which is the codigo column of the
    // first registration in this function; renaming it there means changing this text too.
    RegistrarApresentacao(QStringLiteral("cep"), {.ocultas = "recno",
                                                  .colunas = {
                                                      {"cep", "Nome", "0", 10, "mascara 99999-999; cep; chave"},
                                                      {"uf", "UF", "1", 5, "centro; regra Maiusculas; consulta estado.codigo"},
                                                      {"cidade", "Cidade", "2", 25, "regra FirstUpper"},
                                                      {"bairro", "Bairro", "3", 25, "regra FirstUpper"},
                                                      {"tipologradouro", "Tipo Logradouro", "4", 10},
                                                      {"logradouro", "Logradouro", "4", 40, "regra Maiusculas"},
                                                  }});
    // The date is described by a typing mask of two, two and four digits, with no formato or date
    // rule beside it.
    RegistrarApresentacao(QStringLiteral("feriado"),
                          {.ocultas = "recno",
                           .colunas = {
                               {"dataferiado", "Data", "0", 10, "centro; mascara 99/99/9999"},
                               {"descricao", "Descreva o motivo do feríado", "1", 40},
                           }});
    // The key has no final e and the field has one. Both are matched as text, so neither may be
    // adjusted to look like the other.
    RegistrarApresentacao(QStringLiteral("atividad"),
                          {.ocultas = "recno", .colunas = {{"atividade", "Descrição", "", -1, "regra PriMaiuscula"}}});
    // The media's number is their key; "Ativo" a flag.
    RegistrarApresentacao(QStringLiteral("ciente"), {.ocultas = "recno",
                                                     .colunas = {
                                                         {"descricao", "Descrição", "", -1, "regra PriMaiuscula"},
                                                         {"id_midiaindicacao", nullptr, "", -1, "inteiro; chave"},
                                                         {"ativo", nullptr, "", -1, "centro; regra Maiusculas; lista S,N"},
                                                     }});
    // One description serves three tables whose text field has the same name. The key is a pointer
    // known at run time, which QStringLiteral can't take, hence fromLatin1; the keys are plain
    // ASCII, so the text is unchanged. These three use the rule PriMaiuscula and the next group
    // FirstUpper, which is what keeps the two loops apart.
    for (const char *chave : {"profissao", "drvstatus", "drvtipo"})
        RegistrarApresentacao(QString::fromLatin1(chave),
                              {.ocultas = "recno", .colunas = {{"descricao", "Descrição", "", -1, "regra PriMaiuscula"}}});
    // extra1 is presented like its two twins.
    for (const char *chave :
         {"civil", "extra1", "extra2", "extra3", "projetotaborigem", "projetotabtipo", "sindicatoorgao"})
        RegistrarApresentacao(QString::fromLatin1(chave),
                              {.ocultas = "recno", .colunas = {{"descricao", "Descrição", "", -1, "regra FirstUpper"}}});
    // The same presentation; this table's description column is named after it.
    RegistrarApresentacao(QStringLiteral("situacao"),
                          {.ocultas = "recno", .colunas = {{"situacao", "Descrição", "", -1, "regra FirstUpper"}}});
    // The field is called tipo and its rule is SemApostrofo, so this table fits neither of the
    // description loops above.
    RegistrarApresentacao(QStringLiteral("tipocli"),
                          {.ocultas = "recno", .colunas = {{"tipo", "Tipo", "", 30, "regra SemApostrofo"}}});
    // These three share the descricao field with the loops above but carry no rule at all. Adding
    // a key to one of those loops instead would give it a capitalization rule.
    for (const char *chave : {"tiposer", "perfilgrupo", "motivocancela"})
        RegistrarApresentacao(QString::fromLatin1(chave), {.ocultas = "recno", .colunas = {{"descricao", "Descrição"}}});
    // id_indica is an identifier that does get a column, marked mostra and leitura, and nullptr
    // leaves it without a title of its own. The slot must still be filled, or the position "0"
    // would be taken as the title. The birthday mask holds four digits and no year: 2512 reads as
    // 25/12.
    RegistrarApresentacao(QStringLiteral("indica"), {.ocultas = "recno",
                                                     .colunas = {
                                                         {"id_indica", nullptr, "0", -1, "mostra; leitura"},
                                                         {"indicacao", "Indicação", "1", 30},
                                                         {"comissao", "% comissão", "2", 15, "formato #,##0.00; taxa"},
                                                         {"telefone", "Telefone fixo", "3", 20},
                                                         {"celular", "Celular", "4", 20},
                                                         {"email", "Email", "5", 30, "email"},
                                                         {"aniversario", "Dia/Mês Aniversário", "6", 10, "mascara 99/99; diames"},
                                                         {"ativo", "Ativo (S/N)", "7", 12, "centro; lista S,N"},
                                                     }});
    // This is the one registration in the function without a hidden list: recno, hidden in the
    // others, is here a column of its own, marked mostra and leitura.
    RegistrarApresentacao(QStringLiteral("sindicatotipocontribuicao"), {.colunas = {
                                                                            {"recno", nullptr, "", -1, "mostra; leitura"},
                                                                            {"descricao", "Descrição"},
                                                                        }});
    // The field types are spelled out here, with a size for the short texts. Of the ten declared
    // fields five are hidden and five have columns, so each one is accounted for. Every hidden id
    // but recno has a CalcTexto partner that is shown in its place, for instance id_departamento
    // and nomedepartamento. A field added to declaradas should also go into ocultas or colunas,
    // spelled alike, as id_Responsavel is with its capital.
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
    // The organizer's and the time clock's tables.
    RegistrarApresentacao(QStringLiteral("funcao"),
                          {.ocultas = "id_funcao, recno, responsabilidade",
                           .colunas = {{"descricao", "Descrição das Atividades", "0", 40}}});
    // The title "Descrição do assunto" belongs to the field assunto. The table also has a field
    // named descricao, and that one is in the hidden list.
    RegistrarApresentacao(QStringLiteral("assunto"),
                          {.ocultas = "descricao, recno",
                           .colunas = {
                               {"assunto", "Descrição do assunto", "0", 60, "regra PriMaiuscula"},
                               {"pontuacao", "Pontuação", "1", 5, "inteiro"},
                               {"prazo", "Prazo (min)", "2", 5, "inteiro"},
                               {"exibirsite", "Ativo (S/N)", "3", 5, "centro; lista S,N"},
                           }});
    // Both columns leave the position text empty. tempo is a whole number, and the unit, minutes,
    // is told by its title alone.
    RegistrarApresentacao(QStringLiteral("priori"), {.ocultas = "recno",
                                                     .colunas = {
                                                         {"prioridade", "Prioridade", "", -1, "regra PriMaiuscula"},
                                                         {"tempo", "Duração min", "", -1, "inteiro"},
                                                     }});
    // The field objetivo is hidden beside recno, which leaves descricao as the single column.
    RegistrarApresentacao(QStringLiteral("pontooco"),
                          {.ocultas = "recno, objetivo",
                           .colunas = {{"descricao", "Descrição", "0", 30, "regra PriMaiuscula"}}});
    // Creation time, user and confirming person are leitura. The sending and confirmation times
    // are not, and these two carry the rule DataHoraValida in addition to the display pattern. In
    // that pattern mm stands for the month after dd and for minutes after hh.
    RegistrarApresentacao(
        QStringLiteral("correio"),
        {.ocultas = "recno",
         .colunas = {
             {"datahoracriacao", "Data Criação", "0", 20, "leitura; centro; formato dd/mm/yyyy hh:mm"},
             {"usuario", "Usuário", "1", 15, "leitura"},
             {"fantasia", "Destino [ F3 ]", "2", 30},
             {"objeto", "Objeto", "3", 20},
             {"meio", "Meio", "4", 10},
             {"documento", "Documento", "5", 20},
             {"datahoraenvio", "Data Hora Envio", "6", 18, "centro; formato dd/mm/yyyy hh:mm; regra DataHoraValida"},
             {"datahoraconfirmacao", "Confirmação Recebimento", "7", 18,
              "centro; formato dd/mm/yyyy hh:mm; regra DataHoraValida"},
             {"quemconfirmou", "Querm Confirmou Recebimento", "8", 20, "leitura"},
         }});
    // A master list and its detail are described in one call, the members ending in Detalhe being
    // for the second. The same field name is treated differently in each: recno is hidden in the
    // master and is the one visible column of the detail, whose id_pergunta and pergunta are
    // hidden.
    RegistrarApresentacao(QStringLiteral("pesquisaper"),
                          {.declaradasDetalhe = {{"recno", T::Inteiro},
                                                 {"id_pergunta", T::Inteiro},
                                                 {"pergunta", T::TextoLongo}},
                           .declaradas = {{"recno", T::Inteiro},
                                          {"id_criador", T::Inteiro},
                                          {"datacriacao", T::Data},
                                          {"nomepesquisa", T::Texto, 60},
                                          {"tipo", T::Texto, 10}},
                           .ocultas = "recno, id_criador",
                           .colunas = {
                               {"datacriacao", "Data Criação", "0", 10, "leitura; centro; formato dd/mm/yyyy"},
                               {"nomepesquisa", "Nome da Pesquisa", "1", 50},
                               {"tipo", "Tipo", "3", 14, "regra ExigePickup"},
                           },
                           .ocultasDetalhe = "id_pergunta, pergunta",
                           .colunasDetalhe = {{"recno", "Registro", "0", -1, "mostra; leitura"}}});
}

}  // namespace zv
