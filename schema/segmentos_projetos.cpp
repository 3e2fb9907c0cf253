// Project tables; only projeto is created by the structure pass.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

// Declares the column layouts of the project tables and asks for their creation, one table per
// method. Each method first hands a list of names, types and sizes to DefineCampos, then calls
// CriaTabelaSegmento with the table name, the connection and, where wanted, index pairs. The
// columns are not passed to the second call, so they travel through state the two calls share: the
// pair must stay together and in this order, or a table would be built from another table's list.
// The methods return nothing and do not call one another.
void TGenericoDb::CriaProjeto(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Numero", "varchar", "20"},
                  {"Data", "date"},
                  {"Projeto", "varchar", "60"},
                  {"TipoProjeto", "int"},
                  {"DescritivaResumo", "longblob"},
                  {"RegraNegocioGeral", "longblob"},
                  {"AnaliseRequisitoGeral", "longblob"},
                  {"Inicio", "date"},
                  {"PrazoConclusao", "date"},
                  {"Conclusao", "date"},
                  {"id_criador", "int"},
                  {"id_responsavel", "int"},
                  {"id_solicitante", "int"},
                  {"nomearqdetalhado", "varchar", "20"},
                  {"nomearqregranegocio", "varchar", "20"},
                  {"nomearqrequisito", "varchar", "20"},
                  {"nomearqprototipo", "varchar", "20"},
                  {"parlivo", "varchar", "20"},
                  {"setor", "varchar", "30"},
                  {"Cliente", "varchar", "60"},
                  {"Modulo", "varchar", "20"},
                  {"solicitante", "varchar", "40"},
                  {"Responsavel", "varchar", "40"},
                  {"importancia", "varchar", "20"}});
    // The pair gives an index name and then the column it covers. That column has to appear in the
    // list above, so renaming parlivo there means changing it here too.
    CriaTabelaSegmento("projeto", conexao, {{"PrjPlv", "parlivo"}});
}

void TGenericoDb::CriaProjetoEtapa(ConexaoBanco *conexao) {
    // Ids and readable names sit side by side, such as id_cliente with Cliente and id_responsavel
    // with Responsavel. Nothing here ties them together, so code that writes one must also write
    // the other.
    DefineCampos({{"Recno", "int"},
                  {"parlivo", "varchar", "20"},
                  {"Numero", "varchar", "20"},
                  {"id_origem", "int"},
                  {"id_solucionador", "int"},
                  {"id_responsavel", "int"},
                  {"id_Tipo", "int"},
                  {"idc_perfil", "varchar", "15"},
                  {"id_cliente", "int"},
                  {"Cliente", "varchar", "60"},
                  {"Etapa", "varchar", "60"},
                  {"Modulo", "varchar", "30"},
                  {"versaoproblema", "varchar", "15"},
                  {"versaocompleta", "varchar", "15"},
                  {"criador", "varchar", "40"},
                  {"Responsavel", "varchar", "40"},
                  {"Solucionador", "varchar", "40"},
                  {"DescricaoResumida", "longblob"},
                  {"RegraNegocio", "longblob"},
                  {"AnaliseRequisito", "longblob"},
                  {"DicionarioDados", "longblob"},
                  {"InicioEtapa", "datetime"},
                  {"FimEtapa", "datetime"},
                  {"PrazoEtapa", "datetime"},
                  {"UsoHora", "int"},
                  {"HoraHomem", "int"},
                  {"nomearqdetalhado", "varchar", "20"},
                  {"nomearqregranegocio", "varchar", "20"},
                  {"nomearqrequisito", "varchar", "20"},
                  {"nomearqprototipo", "varchar", "20"}});
    CriaTabelaSegmento("projetoetapa", conexao, {{"EtapaPlv", "parlivo"}});
}

void TGenericoDb::CriaProjetoEtapaAnexo(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Numero", "varchar", "20"},
                  {"arquivocaminho", "varchar", "150"},
                  {"arquivoatualizado", "datetime"},
                  {"arquivotipo", "varchar", "40"},
                  {"atendente", "varchar", "40"},
                  {"Solucionador", "varchar", "40"},
                  {"Lido", "datetime"},
                  {"Ciente", "datetime"},
                  {"Fim", "datetime"},
                  {"obs", "longblob"}});
    // A second element can name several columns, separated by commas. Order counts in the
    // composite index: it serves a search on Numero, or on Numero with Solucionador, but not one
    // on Solucionador alone.
    CriaTabelaSegmento("projetoetapaanexo", conexao,
                       {{"Numero", "Numero"}, {"AnNumeroSol", "Numero,Solucionador"}});
}

void TGenericoDb::CriaProjetoEtapaInfo(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"etapa", "varchar", "20"},
                  {"Numero", "varchar", "20"},
                  {"setor", "int"},
                  {"atendente", "varchar", "40"},
                  {"atendenteorigem", "varchar", "40"},
                  {"Inicio", "datetime"},
                  {"Lido", "datetime"},
                  {"Ciente", "datetime"},
                  {"Andamento", "longblob"}});
    // The etapa,atendente index follows the same left-to-right rule, so a filter on atendente
    // alone gains nothing from it.
    CriaTabelaSegmento(
        "projetoetapainfo", conexao,
        {{"prjetpinfnum", "Numero"}, {"prjetpinfetp", "etapa"}, {"prjetpinfetpat", "etapa,atendente"}});
}

void TGenericoDb::CriaProjetoEtapaDebug(ConexaoBanco *conexao) {
    // The stage is held as the int id_etapa, whereas projetoetapainfo holds a varchar etapa. The
    // two columns are not interchangeable in a join.
    DefineCampos({{"Recno", "int"},
                  {"id_etapa", "int"},
                  {"Numero", "varchar", "20"},
                  {"atendenteorigem", "varchar", "40"},
                  {"solucionador", "varchar", "40"},
                  {"Inicio", "datetime"},
                  {"Lido", "datetime"},
                  {"Ciente", "datetime"},
                  {"fim", "datetime"},
                  {"script", "varchar", "60"},
                  {"obs", "longblob"},
                  {"programador", "varchar", "40"},
                  {"nomearquivo", "varchar", "40"},
                  {"arquivoatualizado", "datetime"},
                  {"status", "varchar", "10"}});
    // Reusing the index name Numero from projetoetapaanexo causes no clash, because MySQL scopes
    // index names to their table.
    CriaTabelaSegmento("projetoetapadebug", conexao, {{"Numero", "Numero"}});
}

void TGenericoDb::CriaProjetoOcorrencia(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"id_etapa", "int"},
                  {"tipo", "varchar", "15"},
                  {"Solucionador", "varchar", "40"},
                  {"DataHoraInicio", "datetime"},
                  {"DataHoraFim", "datetime"},
                  {"Descricao", "longblob"},
                  {"duracaomin", "int"}});
    // Without a third argument no extra index is requested, so this call adds none for searches by
    // id_etapa.
    CriaTabelaSegmento("projetoocorrencia", conexao);
}

void TGenericoDb::CriaProjetoTabTipo(ConexaoBanco *conexao) {
    // Twenty characters is the limit for a description. Depending on the SQL mode, MySQL rejects
    // or cuts a longer one.
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "20"}});
    CriaTabelaSegmento("projetotabtipo", conexao, {{"descricao", "descricao"}});
}

void TGenericoDb::CriaProjetoTabOrigem(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "20"}});
    CriaTabelaSegmento("projetotaborigem", conexao, {{"descricao", "descricao"}});
}

void TGenericoDb::CriaProjetoEtapaScript(ConexaoBanco *conexao) {
    // script has the same width, 60, as script in projetoetapadebug, so a name that fits one fits
    // the other. Widen both together.
    DefineCampos({{"Recno", "int"},
                  {"script", "varchar", "60"},
                  {"modulos", "blob"},
                  {"arquivonome", "varchar", "60"},
                  {"Descricao", "longblob"},
                  {"scriptprogramador", "longblob"},
                  {"duracaoestimada", "int"}});
    CriaTabelaSegmento("projetoetapascript", conexao, {{"script", "script"}});
}

}  // namespace zv
