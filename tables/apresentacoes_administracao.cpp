// Presentations of the system and administration tables and of the lists that belong to one
// transport document.
#include "tables/montatabela.h"

namespace zv {

// Registers one presentation per table, keyed by the table's name, so it has to run before any of
// these is looked up. The designated members must keep the order declaradas, ocultas, colunas,
// pintor, since C++ requires the order of declaration; those left out take their defaults. A
// column's values are positional: field, caption, position as text, width, then options separated
// by ";". Field, rule and painter names are plain strings, so a misspelt one still compiles.
void RegistrarApresentacoesAdministracao() {
    using T = TipoColuna;
    // A complete options text, so it serves only a column with no other option. The price columns
    // of "modulos" spell the format out because theirs also holds "mostra", and a pointer cannot
    // be joined to a literal at compile time.
    constexpr const char *preco = "formato #,##0.000";
    // The ids and the picture fields stay out of the grid through ocultas, while the nine columns
    // shown take positions 0 to 8. In the two login columns "mm" stands twice: after "dd/" it is
    // the month, after "hh:" the minutes, so the order inside the format has to be kept.
    RegistrarApresentacao(QStringLiteral("usuario"),
                          {.ocultas = "recno, id_vendedor, setor, sexo, tipo, Foto, Foto48x48, Foto32x32, Foto22x22, "
                                      "IdFoto22, qtde, parada, logoff",
                           .colunas = {
                               {"empresa", "Empresa", "0", 15},
                               {"usuario", "Usuário", "1", 15},
                               {"sistema", "Sistema", "2", 15},
                               {"versao", "Versão", "3", 15, "centro"},
                               {"Micro", "Micro", "4", 20},
                               {"serial", "Serial", "5", 40},
                               {"data", "Último Login", "6", 18, "centro; formato dd/mm/yyyy hh:mm"},
                               {"dataatividade", "Última Atividade", "7", 18, "centro; formato dd/mm/yyyy hh:mm"},
                               {"bloqueio", "Bloqueio", "8", 1, "centro"},
                           }});
    // Both dates carry seconds, unlike the login dates of "usuario", and make room with a
    // two-digit year. The long error detail is kept out of the grid. The painter is given by name
    // only, so renaming the drawing routine means changing this text too.
    RegistrarApresentacao(QStringLiteral("sysint"),
                          {.ocultas = "recno, detalheerro",
                           .colunas = {
                               {"empresa", "Empresa", "0", 12},
                               {"datahora", "Data Inclusão", "1", 18, "formato dd/mm/yy hh:mm:ss"},
                               {"datahorasolucao", "Data Solução", "2", 18, "formato dd/mm/yy hh:mm:ss"},
                               {"indentidademaquina", "Id máquina", "3", 18},
                               {"descricaotela", "Local", "4", 18},
                               {"id_registro", "Id Local", "5", 10},
                               {"SysTipMsg", "Tipo msg", "6", 15},
                               {"id_erro", "Id da msg", "7", 10},
                           },
                           .pintor = "DrawSysInt"});
    // There are two ways of hiding here. The fields in ocultas have no column entry at all, while
    // link is a full column with caption and width whose option is "oculta"; its position is
    // empty, so the visible ones still run from 0 to 5 without a gap. The first release shows the
    // day alone, the current one the time as well.
    RegistrarApresentacao(QStringLiteral("versao"),
                          {.ocultas = "recno, so, local, exibir, descricao",
                           .colunas = {
                               {"link", "Link para download", "", 400, "oculta"},
                               {"versao", "Versão", "0", 5, "centro"},
                               {"versaocompleta", "Versão Completa", "1", 15, "centro"},
                               {"nomeresumido", "Nome Resumido", "2", 15, "regra Maiusculas"},
                               {"dataprimeiraversao", "Data Lançamento", "3", 18, "centro; formato dd/mm/yyyy"},
                               {"dataversaoatual", "Data Versão Atual", "4", 20, "centro; formato dd/mm/yyyy hh:mm"},
                           }});
    // The name is the one InstalarTables passes when it opens this table. Positions 0 to 16 belong
    // to the seventeen columns marked "mostra"; the four hidden download columns have none, so a
    // new visible column goes in before them and shifts the numbers after it. The captions run one
    // machine ahead of the field names: precomes01 is the price for 2 machines, precomes03 for 4.
    // The format and the mask of data describe the same shape, as in 31/12/2024, and have to
    // change together.
    RegistrarApresentacao(QStringLiteral("modulos"),
                          {.ocultas = "recno, localvoveraro, funcao",
                           .colunas = {
                               {"modulo", "Módulo", "0", 30, "mostra; regra PriMaiuscula"},
                               {"versao", "Versão", "1", 15, "mostra; centro; mascara 9.99.999-999"},
                               {"data", "Data", "2", 15, "mostra; centro; formato dd/mm/yyyy; mascara 99/99/9999"},
                               {"tech", "Viravo ou Desktop", "3", 20, "mostra; regra ExigePickup"},
                               {"sigla", "Abreviatura", "4", 14, "mostra; regra BrancoNao"},
                               {"ativo", "Ativo [S/N]", "5", 12, "mostra; centro; regra ExigePickup"},
                               {"visivel", "Visível [S/N]", "6", 12, "mostra; centro; regra ExigePickup"},
                               {"adesao", "R$ Taxa adesão", "7", 15, "mostra; formato #,##0.000"},
                               {"migracao", "R$ Migração", "8", 15, "mostra"},
                               {"treinamentoremoto", "R$ Telecurso", "9", 15, "mostra; formato #,##0.000"},
                               {"treinamentopresencial", "R$ Treino Presenc", "10", 15, "mostra; formato #,##0.000"},
                               {"precoaluguel", "R$ Mensal - 1 Maq", "11", 11, "mostra; formato #,##0.000"},
                               {"precomes01", "R$ Mensal - 2 Maq", "12", 12, "mostra; formato #,##0.000"},
                               {"precomes02", "R$ Mensal - 3 Maq", "13", 13, "mostra; formato #,##0.000"},
                               {"precomes03", "R$ Mensal - 4 Maq", "14", 14, "mostra; formato #,##0.000"},
                               {"precosemestral01", "R$ Semestral 10 %", "15", 15, "mostra; formato #,##0.000"},
                               {"precoanual01", "R$ Anual 20 %", "16", 15, "mostra; formato #,##0.000"},
                               {"link", "Download versão atual", "", 300, "oculta"},
                               {"instalador", "Instalador completo", "", 300, "oculta"},
                               {"dominio", "Dominio", "", 300, "oculta"},
                               {"nomedownload", "Nome Download", "", 200, "oculta"},
                           },
                           .pintor = "DrawModulo"});
    // The one presentation here that shows recno, as a read-only "Id", and therefore has no
    // ocultas. The empty position and the -1 width only fill their places so that "leitura" can be
    // the fifth value. The other columns stop at the caption and take the defaults, so the order
    // written here is the only one given.
    RegistrarApresentacao(QStringLiteral("dsknuvstatus"), {.colunas = {
                                                               {"recno", "Id", "", -1, "leitura"},
                                                               {"descricao", "Descrição"},
                                                               {"tipofim", "Encerrado"},
                                                               {"exibirativo", "Exibir em contrato ativo"},
                                                           }});
    // With recno hidden, the description is the only column; its position, width and options are
    // left to the defaults.
    RegistrarApresentacao(QStringLiteral("tipovoveraro"), {.ocultas = "recno", .colunas = {{"descricao", "Descrição"}}});
    // Built like the table above: a single text column, captioned "Nome" although the field is
    // hospedagem.
    RegistrarApresentacao(QStringLiteral("webhospedagem"), {.ocultas = "recno", .colunas = {{"hospedagem", "Nome"}}});
    // The one table here that declares its field types. The three CalcTexto fields give readable
    // text to a grid that hides id_setor and id_Usuario, and of these only nomesetor can be
    // edited. A declared size is separate from the column's width: nomesetor is declared with 30
    // and shown with 20. Valor passes -1 as its width just to reach the options place, and
    // {SimboloMoeda} in its caption is a placeholder, not text to show as it stands.
    RegistrarApresentacao(QStringLiteral("eqpt"),
                          {.declaradas = {{"recno", T::Inteiro},
                                          {"id_setor", T::Inteiro},
                                          {"id_Usuario", T::Inteiro},
                                          {"identificacao", T::Texto, 15},
                                          {"Tipo", T::Texto, 20},
                                          {"descricao", T::TextoLongo},
                                          {"Valor", T::Real},
                                          {"nomesetor", T::CalcTexto, 30},
                                          {"inclusaousuario", T::CalcTexto, 40},
                                          {"apelidousuario", T::CalcTexto, 40}},
                           .ocultas = "recno, id_setor, id_Usuario, descricao",
                           .colunas = {
                               {"inclusaousuario", "Inclusão", "0", 20, "leitura"},
                               {"nomesetor", "Setor [F3]", "1", 20},
                               {"apelidousuario", "Responsável", "2", 20, "leitura"},
                               {"Tipo", "Tipo", "3", 20, "regra PriMaiuscula"},
                               {"identificacao", "Identificação", "4", 15},
                               {"Valor", "{SimboloMoeda} Valor", "5", -1, preco},
                           }});
    // The question is the only column, so it is given a width of 100.
    RegistrarApresentacao(QStringLiteral("emailpergunta"),
                          {.ocultas = "recno", .colunas = {{"pergunta", "Pergunta", "0", 100}}});

    // The lists of one transport document: the first columns name the document (or, for the
    // seals, the transport unit) and are stamped by the save rules, so they are read only.
    RegistrarApresentacao(QStringLiteral("transpor"),
                          {.ocultas = "recno",
                           .colunas = {
                               {"Nome", "Nome", "0", 30, "regra FirstUpper"},
                               {"placa", "Placa", "1", 10},
                               {"inscricaoestadual", "Inscrição Estadual", "2", 20},
                               {"endereco", "Endereço", "3", 30},
                               {"municipio", "Município", "4", 30, "regra FirstUpper"},
                               {"uf", "UF Veículo [F3]", "5", 2, "centro; regra Maiusculas"},
                               {"cnpj", "CNPJ ou CPF", "6", 20},
                               {"uf2", "UF Transportadora [F3]", "7", 2, "centro; regra Maiusculas"},
                               {"rntc", "RNTC", "8", 15, "centro; regra Maiusculas"},
                           }});
    // Unlike in "versao", the hidden columns here hold positions of their own: 3, 4 and 11 to 16
    // are hidden, 0 to 2 and 5 to 10 are visible. Inserting a column therefore means renumbering
    // hidden ones as well. Two fields hold a state: uf stands with the owner's data, ufveiculo is
    // the vehicle's.
    RegistrarApresentacao(QStringLiteral("veiculofiscal"),
                          {.ocultas = "recno",
                           .colunas = {
                               {"id_veiculo", "Id Veículo", "0", 15, "leitura"},
                               {"tipoproprietario", "Tipo proprietário", "1", 20},
                               {"proprietario", "Nome proprietário", "2", 40},
                               {"cpfcnpj", "CPF/CNPJ", "3", 100, "oculta"},
                               {"InscricaoEstadual", "Insc. Estadual", "4", 100, "oculta"},
                               {"uf", "UF [F3]", "5", 8},
                               {"tipoveiculo", "Tipo Veículo", "6", 20},
                               {"placa", "Placa", "7", 10},
                               {"tipocarroceria", "Tipo carroceria", "8", 20},
                               {"tiporodado", "Tipo rodado", "9", 20},
                               {"ufveiculo", "Uf Veículo [F3]", "10", 2},
                               {"renavam", "Renavam", "11", 80, "oculta"},
                               {"rntrc", "RNTRC", "12", 70, "oculta"},
                               {"capacidadekg", "Capacidade Kg", "13", 90, "oculta"},
                               {"capacidadem3", "Capacidade M3", "14", 90, "oculta"},
                               {"tarakg", "Tara Kg", "15", 30, "oculta"},
                               {"ciot", "CIOT", "16", 30, "oculta"},
                           }});
    // Each row ties one plate to a vehicle, so a vehicle with two trailers has two rows with the
    // same id_veiculo. Only the plate is open to typing.
    RegistrarApresentacao(QStringLiteral("relacaoreboque"),
                          {.ocultas = "recno",
                           .colunas = {{"id_veiculo", "Id veículo", "0", 15, "leitura"}, {"placa", "Placa [F3]", "1", 15}}});
    // The document is named by id_tabela and tipo together, as the number alone does not say
    // whether it is an MDFe or a CTe. The width of 15 holds a punctuated CPF, which has 14
    // characters.
    RegistrarApresentacao(QStringLiteral("condutores"), {.ocultas = "recno",
                                                         .colunas = {
                                                             {"id_tabela", "Id tabela", "0", 15, "leitura"},
                                                             {"tipo", "MDFe/CTe", "1", 20, "leitura"},
                                                             {"nome", "Condutor  [F3]", "2", 30},
                                                             {"cpf", "CPF", "3", 15},
                                                         }});
    // The owner here is id_undtransporte, the transport unit, though its caption is the same "Id
    // tabela" that other lists give to id_tabela. destinolacre is hidden, so the grid itself does
    // not show to which kind of destination a seal belongs.
    RegistrarApresentacao(QStringLiteral("lacres"), {.ocultas = "recno, destinolacre",
                                                     .colunas = {
                                                         {"id_undtransporte", "Id tabela", "0", 15, "leitura"},
                                                         {"tipo", "MDFe/CTe", "1", 20, "leitura"},
                                                         {"numerolacre", "Número do lacre", "2", 30},
                                                     }});
    // Two different CNPJs stand in a row: the supplier of the toll voucher and the party that pays
    // for it. A punctuated CNPJ has 18 characters, which the width of 20 holds.
    RegistrarApresentacao(QStringLiteral("valepedagio"), {.ocultas = "recno",
                                                          .colunas = {
                                                              {"id_tabela", "Id tabela", "0", 15, "leitura"},
                                                              {"tipo", "MDFe/CTe", "1", 20, "leitura"},
                                                              {"cnpjfornecvale", "CNPJ Fornec. vale", "2", 20},
                                                              {"numcomprovantecompra", "Num. comprovante", "3", 20},
                                                              {"cnpjresponsavelpagto", "CNPJ resp. pagamento", "4", 20},
                                                              {"valorvale", "Valor do vale", "5", 15},
                                                          }});
    // One state per row: a route through three states takes three rows with the same id_tabela and
    // tipo.
    RegistrarApresentacao(QStringLiteral("ufpercurso"), {.ocultas = "recno",
                                                         .colunas = {
                                                             {"id_tabela", "Id tabela", "0", 15, "leitura"},
                                                             {"tipo", "MDFe/CTe", "1", 20, "leitura"},
                                                             {"uf", "UF [F3]", "2", 8},
                                                         }});
    // Loading and unloading places share this table and differ by cargadescarga. That field is
    // hidden, so the user cannot tell the two kinds apart from the columns alone.
    RegistrarApresentacao(QStringLiteral("localcargadescarga"), {.ocultas = "recno, cargadescarga",
                                                                 .colunas = {
                                                                     {"id_tabela", "Id tabela", "0", 15, "leitura"},
                                                                     {"tipo", "MDFe/CTe", "1", 20, "leitura"},
                                                                     {"cidade", "Cidade [F3]", "2", 20},
                                                                     {"uf", "UF [F3]", "3", 8},
                                                                 }});
    // Both id_tabela and tipo are hidden here; the read-only key on show is id_referencia, under
    // the caption "Id tabela". The width of 60 holds the 44 digits of an access key. The caption
    // of dprev spells out the date form because the column has neither format nor mask to impose
    // it.
    RegistrarApresentacao(QStringLiteral("notareferencia"), {.ocultas = "recno, id_tabela, tipo",
                                                             .colunas = {
                                                                 {"id_referencia", "Id tabela", "0", 15, "leitura"},
                                                                 {"chave", "Chave de acesso", "1", 60},
                                                                 {"pin", "PIN", "2", 15},
                                                                 {"dprev", "Previsão entrega dd/mm/aaaa", "3", 15},
                                                             }});
    // The document's key fields are hidden, which leaves one column to fill in. It takes either a
    // CPF or a CNPJ, 14 or 18 characters with punctuation, so 20 holds both.
    RegistrarApresentacao(QStringLiteral("autorizadownload"),
                          {.ocultas = "recno, id_tabela, tipo", .colunas = {{"cpf_cnpj", "CPF / CNPJ", "0", 20}}});
}

}  // namespace zv
