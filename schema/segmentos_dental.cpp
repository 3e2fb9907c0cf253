// Dental professionals, agenda, treatment records and chart.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

namespace {

// The weekday appointment tables and their history share one layout.
void CamposAgenda() {
    // Only queues the columns; the caller must create its table straight afterwards. Eight tables
    // use this layout, the seven weekdays and agnhst, so a column added here reaches all of them
    // and a row can move between a day and the history without losing fields. Each stage of a
    // visit has a user and a time, such as QuemMarcou with DataHoraMarcou.
    DefineCampos({{"Recno", "int"},
                  {"Dentista", "varchar", "50"},
                  {"Atendente", "varchar", "40"},
                  {"Data", "datetime"},
                  {"Motivo", "varchar", "30"},
                  {"Telefone", "varchar", "40"},
                  {"Paciente", "varchar", "60"},
                  {"Servico", "varchar", "60"},
                  {"Retorno", "varchar", "60"},
                  {"QuemGerou", "varchar", "20"},
                  {"DataHoraGerou", "datetime"},
                  {"QuemMarcou", "varchar", "20"},
                  {"DataHoraMarcou", "datetime"},
                  {"QuemConfirmou", "varchar", "20"},
                  {"DataHoraConfirmado", "datetime"},
                  {"QuemConfirmouChegada", "varchar", "20"},
                  {"DataHoraChegada", "datetime"},
                  {"QuemIniciouAtendimento", "varchar", "20"},
                  {"DataHoraAtendimento", "datetime"},
                  {"QuemFezConclusao", "varchar", "20"},
                  {"DataHoraConclusao", "datetime"},
                  {"Observacao", "varchar", "100"},
                  {"Empresa", "varchar", "15"}});
}

// Queues the treatment line layout shared by radiogdt and radiogdthst, so the current and history
// tables cannot drift apart.
void CamposRadiogDt() {
    // Dente0 to Dente15 give one line sixteen tooth slots, each 10 characters wide like Dente in
    // reldente and reloc. Desenho is a single character here, whereas reloc uses the same name for
    // a longblob.
    DefineCampos({{"Recno", "int"},
                  {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"},
                  {"Empresa", "varchar", "15"},
                  {"Tipo", "varchar", "1"},
                  {"Ocorrencia", "varchar", "60"},
                  {"Dente0", "varchar", "10"},
                  {"Dente1", "varchar", "10"},
                  {"Dente2", "varchar", "10"},
                  {"Dente3", "varchar", "10"},
                  {"Dente4", "varchar", "10"},
                  {"Dente5", "varchar", "10"},
                  {"Dente6", "varchar", "10"},
                  {"Dente7", "varchar", "10"},
                  {"Dente8", "varchar", "10"},
                  {"Dente9", "varchar", "10"},
                  {"Dente10", "varchar", "10"},
                  {"Dente11", "varchar", "10"},
                  {"Dente12", "varchar", "10"},
                  {"Dente13", "varchar", "10"},
                  {"Dente14", "varchar", "10"},
                  {"Dente15", "varchar", "10"},
                  {"Simbolo", "blob"},
                  {"Desenho", "char", "1"},
                  {"Desconto", "double", "14,4"},
                  {"Acrescimo", "double", "14,4"},
                  {"Total", "double", "14,4"},
                  {"PlanoSaude", "varchar", "20"},
                  {"Dentista", "varchar", "50"},
                  {"DentistaConvidado", "varchar", "50"},
                  {"QtdeUs", "double", "14,4"},
                  {"Fator", "double", "14,4"},
                  {"Fatura", "varchar", "12"},
                  {"Inicio", "datetime"},
                  {"Fim", "datetime"},
                  {"Sequencia", "varchar", "10"}});
}

// Queues the layout shared by fotorad and fotoradhst.
void CamposFotoRad() {
    // Foto is a longblob because a plain blob in MySQL stops at 65,535 bytes, which a photograph
    // easily passes. Observacao stays a plain blob.
    DefineCampos({{"Recno", "int"},
                  {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"},
                  {"Cliente", "varchar", "60"},
                  {"Descricao", "varchar", "60"},
                  {"Data", "date"},
                  {"Observacao", "blob"},
                  {"Foto", "longblob"}});
}

// The chart-finding lists: a description and the picture that marks it.
void CamposAchado() {
    // SemeiaSimbolos selects recno, descricao and simbolo by name, so these three columns must
    // keep their names for the seeding of outros, periapic, periodonto and anomalia to work.
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "60"}, {"Simbolo", "blob"}});
}

}  // namespace

// Queues the personal data, then adds the weekly hours in a loop, and creates the table once both
// are queued. Ids are repaired before the indexes are built, which is why creation and indexing
// are separate calls here.
void TGenericoDb::CriaDentista(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"id_dentista", "int"},
                  {"Empresa", "varchar", "15"},
                  {"Nome", "varchar", "50"},
                  {"CRO", "varchar", "13"},
                  {"Especialidade", "varchar", "22"},
                  {"Identidade", "varchar", "20"},
                  {"Cpf", "varchar", "20"},
                  {"ResidencialEndereco", "varchar", "60"},
                  {"ResidencialBairro", "varchar", "40"},
                  {"ResidencialCidade", "varchar", "40"},
                  {"ResidencialUf", "varchar", "2"},
                  {"ResidencialCep", "varchar", "10"},
                  {"ResidencialTelefone", "varchar", "40"},
                  {"ResidencialFax", "varchar", "40"},
                  {"ComercialEndereco", "varchar", "60"},
                  {"ComercialBairro", "varchar", "40"},
                  {"ComercialCidade", "varchar", "40"},
                  {"ComercialUf", "varchar", "2"},
                  {"ComercialCep", "varchar", "10"},
                  {"ComercialTelefone", "varchar", "40"},
                  {"ComercialFax", "varchar", "40"},
                  {"email", "varchar", "100"},
                  {"EmailConfirmadoquem", "varchar", "40"},
                  {"EmailConfirmadoquando", "datetime"},
                  {"Nascimento", "date"},
                  {"Demissao", "date"},
                  {"Comissao", "double", "16,4"}});
    // Weekly hours: weekday + period + start, end, slot minutes and chairs.
    for (const char *dia : {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"})
        for (const char *periodo : {"Man", "Tar", "Noi"}) {
            // The names are assembled, so searching the code for a whole column name finds nothing
            // here. Seg and Man give SegManIni, SegManFim, SegManInt and SegManCad. Seven days
            // with three periods and four columns make 84 columns, and changing an abbreviation
            // would declare new ones, leaving the stored hours under the old names.
            const QString base = QString::fromUtf8(dia) + QString::fromUtf8(periodo);
            DefineCampo(base + "Ini", QStringLiteral("time"));
            DefineCampo(base + "Fim", QStringLiteral("time"));
            DefineCampo(base + "Int", QStringLiteral("int"));
            DefineCampo(base + "Cad", QStringLiteral("int"));
        }
    // Takes both the fixed columns and the 84 from the loop, so it cannot move above either.
    CriaArquivoSql(NomeConexao, QStringLiteral("dentista"), conexao);
    // A dentist stored without an id takes the record number, so recno 7 becomes id_dentista 7.
    // Null and 0 both count as missing, and an id already given is not changed.
    ExecutaSql(
        QStringLiteral("update dentista set id_dentista=recno where id_dentista is null or id_dentista=0"),
        conexao);
    // Name and id each get an index. The agenda and treatment tables hold the dentist's name as
    // text, in a column of the same 50 characters.
    IndexaSegmento("dentista", {{"nome", "nome"}, {"id_dentista", "id_dentista"}});
    // The sample name goes only into a table without rows, so it does not reappear beside real
    // dentists.
    if (TabelaVazia(QStringLiteral("dentista"), QStringLiteral("recno"), {}, {}, false, conexao))
        SemeiaTextos("dentista", "nome", conexao, {"Dr. Exemplo"});
}

// Creates the list of specialties and puts one entry into an empty table. Once the list has a row,
// later runs leave it alone.
void TGenericoDb::CriaEspDente(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "50"}});
    CriaTabelaSegmento("espdente", conexao);
    if (TabelaVazia(QStringLiteral("espdente"), QStringLiteral("descricao"), {}, {}, false, conexao))
        SemeiaTextos("espdente", "descricao", conexao, {"Cirurgião Dentista"});
}

// Creates the visit reasons and seeds twenty of them by description alone. Duration, commission
// and symbol stay unset in those rows, so readers must accept nulls there.
void TGenericoDb::CriaMotivo(ConexaoBanco *conexao) {
    // Descricao has the same 30 characters as Motivo in the agenda and espera tables, so a reason
    // copied there is not cut. Widening it means widening those columns too.
    DefineCampos({{"Recno", "int"},
                  {"Descricao", "varchar", "30"},
                  {"Duracao", "int"},
                  {"Comissao", "double", "14,4"},
                  {"Simbolo", "blob"}});
    CriaTabelaSegmento("motivo", conexao);
    if (TabelaVazia(QStringLiteral("motivo"), QStringLiteral("descricao"), {}, {}, false, conexao))
        SemeiaTextos(
            "motivo", "descricao", conexao,
            {"ARCO LINGUAL", "BANDA",      "CASO ESTUDADO", "COLOCAR ARCOS",      "CONSERTO",
             "CONSULTA",     "CONTENÇÃO",  "CONVERSAR",     "DOCUMENTAÇÃO",       "MANUTENÇÃO",
             "MONTAGEM",     "PLACA",      "RETORNO",       "RETIRAR APARELHO",   "RETRAÇÃO",
             "SEPARADOR",    "TRATAMENTO", "TROCA DE ARCO", "TROCA DE ELASTIQUE", "TROCA DE RETRAÇÃO"});
}

// Creates the waiting list. It cannot reuse CamposAgenda because it adds DataEvento and has no
// DataHoraGerou or DataHoraMarcou. The columns both layouts share have the same types and widths,
// so an entry can be copied into a day's table, but the copy has to name its columns.
void TGenericoDb::CriaEspera(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Dentista", "varchar", "50"},
                  {"Atendente", "varchar", "40"},
                  {"Data", "datetime"},
                  {"DataEvento", "date"},
                  {"Motivo", "varchar", "30"},
                  {"Telefone", "varchar", "40"},
                  {"Paciente", "varchar", "60"},
                  {"Servico", "varchar", "60"},
                  {"Retorno", "varchar", "60"},
                  {"DataHoraConfirmado", "datetime"},
                  {"DataHoraChegada", "datetime"},
                  {"DataHoraAtendimento", "datetime"},
                  {"DataHoraConclusao", "datetime"},
                  {"Observacao", "varchar", "100"},
                  {"QuemGerou", "varchar", "20"},
                  {"QuemMarcou", "varchar", "20"},
                  {"QuemConfirmou", "varchar", "20"},
                  {"QuemConfirmouChegada", "varchar", "20"},
                  {"QuemIniciouAtendimento", "varchar", "20"},
                  {"QuemFezConclusao", "varchar", "20"},
                  {"Empresa", "varchar", "15"}});
    CriaTabelaSegmento("espera", conexao);
}

// Creates the procedures with price, plan and commission columns, seeds three into an empty table
// and then sets the default plan. The order matters because the seeds carry only description,
// symbol and price, and get their plan from the updates that follow.
void TGenericoDb::CriaProcede(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Descricao", "varchar", "60"},
                  {"Simbolo", "blob"},
                  {"Valor", "double", "14,4"},
                  {"PlanoSaude", "varchar", "20"},
                  {"CodigoPlano", "varchar", "20"},
                  {"DescricaoPlano", "varchar", "40"},
                  {"IndiceRelacionado", "varchar", "30"},
                  {"Grupo", "varchar", "1"},
                  {"ComPer", "double", "14,4"},
                  {"ComVal", "double", "14,4"},
                  {"Custo", "double", "14,4"}});
    CriaTabelaSegmento("procede", conexao, {{"descricao", "descricao"}});
    // Passing values makes SemeiaSimbolos write valor as well, pairing by position: IMPLANTE
    // STANDARD gets 900, IMPLANTE OSSEOTITE 1900 and COROA CERAMICA 990.
    if (TabelaVazia(QStringLiteral("procede"), QStringLiteral("recno"), {}, {}, false, conexao))
        SemeiaSimbolos("procede", conexao, {"IMPLANTE STANDARD", "IMPLANTE OSSEOTITE", "COROA CERAMICA"},
                       {900, 1900, 990});
    // Unlike the other repairs in these tables, this one treats empty text as missing too.
    // PARTICULAR is the plan that CriaConvenio seeds, so a procedure without a plan ends up under
    // one that exists there.
    ExecutaSql(QStringLiteral(
                   "update procede set PlanoSaude='PARTICULAR' where PlanoSaude is null or PlanoSaude=''"),
               conexao);
    // PARTICULAR is also the IndiceRelacionado of the seeded convenio row, and CriaConvenioUs
    // seeds a plan of that name with index 1. The text has to stay the same in all three tables
    // for them to match.
    ExecutaSql(
        QStringLiteral("update procede set IndiceRelacionado='PARTICULAR' where IndiceRelacionado is null or "
                       "IndiceRelacionado=''"),
        conexao);
}

// Creates the health plans. An empty table gets the PARTICULAR plan, which the updates in
// CriaProcede assign to procedures that name none.
void TGenericoDb::CriaConvenio(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"PlanoSaude", "varchar", "20"},
                  {"Tipo", "varchar", "20"},
                  {"TabelaProcedimento", "varchar", "30"},
                  {"IndiceRelacionado", "varchar", "30"},
                  {"RegraFaturamento", "varchar", "20"}});
    CriaTabelaSegmento("convenio", conexao);
    if (TabelaVazia(QStringLiteral("convenio"), QStringLiteral("PlanoSaude"), {}, {}, false, conexao))
        ExecutaSql(
            QStringLiteral("insert into convenio (PlanoSaude,Tipo,TabelaProcedimento,IndiceRelacionado,"
                           "RegraFaturamento)   VALUES ('PARTICULAR','CLINICA','PARTICULAR','PARTICULAR',"
                           "'PAGAR REALIZADO')"),
            conexao);
}

// Creates the index value per plan. Its starting row gives PARTICULAR an index of 1, so the
// default plan has an entry here from the first run.
void TGenericoDb::CriaConvenioUs(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"PlanoSaude", "varchar", "20"}, {"Indice", "double", "14,4"}});
    CriaTabelaSegmento("convenious", conexao);
    if (TabelaVazia(QStringLiteral("convenious"), QStringLiteral("planosaude"), {}, {}, false, conexao))
        ExecutaSql(QStringLiteral("insert into convenious (PlanoSaude,indice) VALUES ('PARTICULAR',1)"),
                   conexao);
}

// Creates the link between a tooth code and its name. It is not seeded and has no index.
void TGenericoDb::CriaRelDente(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Dente", "varchar", "10"}, {"NomeDente", "varchar", "50"}});
    CriaTabelaSegmento("reldente", conexao);
}

// Creates the findings per tooth, indexed on the tooth code.
void TGenericoDb::CriaRelOc(ConexaoBanco *conexao) {
    // Simbolo is a longblob here but a blob in radiogdt and the finding lists, where MySQL limits
    // it to 65,535 bytes. A larger picture accepted by this table would not fit in those.
    DefineCampos({{"Recno", "int"},
                  {"Dente", "varchar", "10"},
                  {"Ocorrencia", "varchar", "60"},
                  {"Simbolo", "longblob"},
                  {"Desenho", "longblob"}});
    // The index shares the table's name and covers dente, so all findings of one tooth are found
    // without reading the whole table.
    CriaTabelaSegmento("reloc", conexao, {{"reloc", "dente"}});
}

// Creates the treatment headers, indexed by client and by number. The lines are in radiogdt, which
// repeats Numero, Maquina and Empresa with the same types.
void TGenericoDb::CriaRadiog(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"},
                  {"NF", "varchar", "10"},
                  {"Cliente", "varchar", "60"},
                  {"PlanoSaude", "varchar", "20"},
                  {"Data", "date"},
                  {"Denticao", "blob"},
                  {"DentistaResponsavel", "varchar", "50"},
                  {"Estilo", "varchar", "20"},
                  {"Tipo", "varchar", "1"},
                  {"Dentista", "varchar", "50"},
                  {"Observacao", "blob"},
                  {"DescontoTotal", "double", "14,4"},
                  {"Total", "double", "14,4"},
                  {"Conclusao", "datetime"},
                  {"Origem", "varchar", "15"},
                  {"DentistaOutro", "varchar", "50"}});
    CriaTabelaSegmento("radiog", conexao, {{"cliente", "cliente"}, {"numero", "numero"}});
}

// Creates the history of the headers, indexed only by client, so a search by number reads the
// whole table.
void TGenericoDb::CriaRadiogHst(ConexaoBanco *conexao) {
    // These are the same 19 columns as in radiog but in another order: DentistaResponsavel comes
    // after Dentista here, and Conclusao before Total. Copying rows with "select *" would put
    // values into the wrong columns, so a copy has to name them. A column added to one table must
    // be added to the other.
    DefineCampos({{"Recno", "int"},
                  {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"},
                  {"NF", "varchar", "10"},
                  {"Cliente", "varchar", "60"},
                  {"PlanoSaude", "varchar", "20"},
                  {"Data", "date"},
                  {"Denticao", "blob"},
                  {"Estilo", "varchar", "20"},
                  {"Tipo", "varchar", "1"},
                  {"Dentista", "varchar", "50"},
                  {"DentistaResponsavel", "varchar", "50"},
                  {"Observacao", "blob"},
                  {"DescontoTotal", "double", "14,4"},
                  {"Conclusao", "datetime"},
                  {"Total", "double", "14,4"},
                  {"Origem", "varchar", "15"},
                  {"DentistaOutro", "varchar", "50"}});
    CriaTabelaSegmento("radioghst", conexao, {{"Cliente", "Cliente"}});
}

// Creates Monday's appointments. The other six weekday methods repeat this with their own table
// name and patient index, so a change to one of them normally belongs in all seven.
void TGenericoDb::CriaSegunda(ConexaoBanco *conexao) {
    CamposAgenda();
    // DentData begins with the dentist, so it serves one dentist's day in time order, but not a
    // search by date alone. Its name can repeat in each weekday table because MySQL index names
    // only have to be unique within their table.
    CriaTabelaSegmento("segunda", conexao, {{"DentData", "Dentista,Data"}, {"SegPac", "Paciente"}});
}

void TGenericoDb::CriaTerca(ConexaoBanco *conexao) {
    CamposAgenda();
    CriaTabelaSegmento("terca", conexao, {{"DentData", "Dentista,Data"}, {"TerPac", "Paciente"}});
}

void TGenericoDb::CriaQuarta(ConexaoBanco *conexao) {
    CamposAgenda();
    CriaTabelaSegmento("quarta", conexao, {{"DentData", "Dentista,Data"}, {"QuaPac", "Paciente"}});
}

void TGenericoDb::CriaQuinta(ConexaoBanco *conexao) {
    CamposAgenda();
    CriaTabelaSegmento("quinta", conexao, {{"DentData", "Dentista,Data"}, {"QuiPac", "Paciente"}});
}

void TGenericoDb::CriaSexta(ConexaoBanco *conexao) {
    CamposAgenda();
    CriaTabelaSegmento("sexta", conexao, {{"DentData", "Dentista,Data"}, {"SexPac", "Paciente"}});
}

void TGenericoDb::CriaSabado(ConexaoBanco *conexao) {
    CamposAgenda();
    CriaTabelaSegmento("sabado", conexao, {{"DentData", "Dentista,Data"}, {"SabPac", "Paciente"}});
}

void TGenericoDb::CriaDomingo(ConexaoBanco *conexao) {
    CamposAgenda();
    CriaTabelaSegmento("domingo", conexao, {{"DentData", "Dentista,Data"}, {"DomPac", "Paciente"}});
}

// Uses the weekday layout for past appointments but builds none of the weekday indexes, so
// searches by dentist or patient read the whole table.
void TGenericoDb::CriaAgnHst(ConexaoBanco *conexao) {
    CamposAgenda();
    CriaTabelaSegmento("agnhst", conexao);
}

// The only table with the finding layout that gets no starting rows here.
void TGenericoDb::CriaOrgaoDt(ConexaoBanco *conexao) {
    CamposAchado();
    CriaTabelaSegmento("orgaodt", conexao);
}

// Creates the catch-all finding list with a single entry. Since no values are passed,
// SemeiaSimbolos leaves out valor, which this layout does not have.
void TGenericoDb::CriaOutros(ConexaoBanco *conexao) {
    CamposAchado();
    CriaTabelaSegmento("outros", conexao);
    if (TabelaVazia(QStringLiteral("outros"), QStringLiteral("descricao"), {}, {}, false, conexao))
        SemeiaSimbolos("outros", conexao, {"Outros"});
}

// The table is named periapic, shorter than the method's name, and that is the name queries must
// use.
void TGenericoDb::CriaPeriapical(ConexaoBanco *conexao) {
    CamposAchado();
    CriaTabelaSegmento("periapic", conexao);
    // Each seeded finding gets the same tooth picture from SimboloDental, so at first the rows can
    // be told apart only by their descriptions.
    if (TabelaVazia(QStringLiteral("periapic"), QStringLiteral("descricao"), {}, {}, false, conexao))
        SemeiaSimbolos("periapic", conexao,
                       {"Aumento  do espaço periamentário", "Condensação óssea",
                        "Rarefação óssea periapica circunscrita",
                        "Rarefação óssea periapica circunscrita com contorno radiopaco (imagem cistica)",
                        "Rarefação óssea periapical difusa"});
}

// Creates the periodontal findings and seeds twelve of them. Severity or shape is part of the
// description, so each variant of bone loss is a separate row and not a value in another column.
void TGenericoDb::CriaPeriodonto(ConexaoBanco *conexao) {
    CamposAchado();
    CriaTabelaSegmento("periodonto", conexao);
    if (TabelaVazia(QStringLiteral("periodonto"), QStringLiteral("descricao"), {}, {}, false, conexao))
        SemeiaSimbolos(
            "periodonto", conexao,
            {"Cálculo dentário", "Perda óssea generalizada (Leve)", "Perda óssea generalizada (Moderada)",
             "Perda óssea generalizada (Severa)", "Perda óssea Localizada (Circunferencial)",
             "Perda óssea Localizada (Horizontal)", "Perda óssea Localizada (Com extensão apical)",
             "Perda óssea Localizada (Semi-Circunferencial)", "Perda óssea Localizada (Vertical)",
             "Perda óssea Localizada (Crateriforme)", "Perda óssea Localizada (Comprometimento da furca)",
             "Perda óssea Localizada (Vestibular/lingual)"});
}

// Creates the anomaly list with twenty starting entries. The emptiness test protects the whole
// list: as soon as one row exists, nothing is added, so an entry appended here later does not
// reach databases already in use.
void TGenericoDb::CriaAnomalia(ConexaoBanco *conexao) {
    CamposAchado();
    CriaTabelaSegmento("anomalia", conexao);
    if (TabelaVazia(QStringLiteral("anomalia"), QStringLiteral("descricao"), {}, {}, false, conexao))
        SemeiaSimbolos("anomalia", conexao,
                       {"Anodontia",
                        "Dens in dente",
                        "Dente não irrompido",
                        "Dente parcialmente irrompido",
                        "Dente supranumerário",
                        "Dilaceração (Coronária)",
                        "Dilaceração (Radicular)",
                        "Geminação/Fusão",
                        "Giroversão",
                        "Hipoplasia de esmalte",
                        "Infra-oclusão",
                        "Macrodontia",
                        "Microdontia",
                        "Pérola de esmalte",
                        "Raiz fusionada",
                        "Raiz supranumerária",
                        "Retenção dentária",
                        "Supra-Oclusão",
                        "Taurodontia",
                        "Transposição"});
}

// Creates the current treatment lines, then replaces null sequences.
void TGenericoDb::CriaRadiogDT(ConexaoBanco *conexao) {
    CamposRadiogDt();
    CriaTabelaSegmento("radiogdt", conexao);
    // Lines saved before they had a sequence hold null, which a comparison with '' would miss.
    // CriaRadiogDTHst has no such update, so code reading the history must expect null as well as
    // empty text.
    ExecutaSql(QStringLiteral("update radiogdt set sequencia='' where sequencia is null"), conexao);
}

// Takes its columns from the same helper as radiogdt, in the same order, so a line can be moved to
// the history unchanged.
void TGenericoDb::CriaRadiogDTHst(ConexaoBanco *conexao) {
    CamposRadiogDt();
    CriaTabelaSegmento("radiogdthst", conexao);
}

// Creates the pictures kept with treatments. Without an index, finding the pictures of one number
// means reading the table.
void TGenericoDb::CriaFotoRad(ConexaoBanco *conexao) {
    CamposFotoRad();
    CriaTabelaSegmento("fotorad", conexao);
}

// The history copy of fotorad, with an identical layout from the shared helper.
void TGenericoDb::CriaFotoRadHst(ConexaoBanco *conexao) {
    CamposFotoRad();
    CriaTabelaSegmento("fotoradhst", conexao);
}

}  // namespace zv
