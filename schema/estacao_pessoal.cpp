// Staff and time-clock tables, and the activity kinds, activity profiles and task times.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"

namespace zv {

// Creates the staff, time-clock and activity tables, then adds indexes, starting rows and derived
// ids where a table needs them. Each method first describes its columns and then calls
// CriaArquivoSql, which is given no field list; the pending description is therefore state shared
// by the two calls, and nothing may define another table between them. Seeding and updates come
// after creation because they run SQL against the new table. CriaFuncao also reads the vendedor
// table and CriaSetor updates it, so their results depend on the staff rows present when they run.
void TGenericoDb::CriaPonto(ConexaoBanco *conexao) {
    // The four clock times of a day (in and out for two shifts) appear three times: as plain
    // columns, with the Prevista prefix and with the Correcao prefix. A correction therefore has
    // its own column and need not overwrite the plain one, and a change to the shift layout has to
    // be made in all three sets.
    DefineCampos({{"Recno", "int"}, {"usuario", "varchar", "40"}, {"data", "date"},
                  {"Entradaturnoum", "time"}, {"Saidaturnoum", "time"}, {"Entradaturnodois", "time"},
                  {"Saidaturnodois", "time"}, {"EntradaPrevistaturnoum", "time"},
                  {"SaidaPrevistaturnoum", "time"}, {"EntradaPrevistaturnodois", "time"},
                  {"SaidaPrevistaturnodois", "time"}, {"CorrecaoEntradaturnoum", "time"},
                  {"CorrecaoSaidaturnoum", "time"}, {"CorrecaoEntradaturnodois", "time"},
                  {"CorrecaoSaidaturnodois", "time"}, {"HoraExtraPrevistainicio", "time"},
                  {"HoraExtraPrevistafim", "time"}, {"motivo", "varchar", "30"},
                  {"Ocorrencia", "varchar", "100"}, {"usuarioocorrencia", "varchar", "15"},
                  {"micro", "varchar", "50"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ponto"), conexao);
    // The index starts with usuario, so it serves one user's days in date order; a search by data
    // alone cannot use it efficiently.
    CriaIndice(NomeConexao, QStringLiteral("ponto"), QStringLiteral("usuariodata"),
               QStringLiteral("usuario,data"));
}

void TGenericoDb::CriaPontoOco(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "30"}, {"objetivo", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("pontooco"), conexao);
    AposCriarTabela(NomeConexao, QStringLiteral("pontooco"));
    CriaIndice(NomeConexao, QStringLiteral("pontooco"), QStringLiteral("Descricao"),
               QStringLiteral("Descricao"));
    // The sample reasons go in only while the table is empty, so deleting one of them does not
    // bring it back as long as another row remains. fromUtf8 is needed for the accented text: read
    // as Latin-1, the é of "Médico" would turn into two characters.
    if (TabelaVazia(QStringLiteral("pontooco"), QStringLiteral("descricao"), {}, {}, false, conexao))
        for (const char *motivo : {"Médico", "Dentista", "Greve de Onibus"})
            ExecutaSql(QStringLiteral("insert into pontooco (descricao) VALUES (") +
                           ColocarAspas(QString::fromUtf8(motivo)) + ")",
                       conexao);
}

void TGenericoDb::CriaFeriado(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"DataFeriado", "date"}, {"Descricao", "varchar", "40"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("feriado"), conexao);
}

// Builds the job list in three ordered steps: fixed names for an empty table, then the kinds found
// in vendedor, then ids for the rows that have none. The two later steps run on every call and are
// written so that repeating them changes nothing already settled.
void TGenericoDb::CriaFuncao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_funcao", "int"}, {"descricao", "varchar", "20"},
                  {"responsabilidade", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("funcao"), conexao);
    // These names go in before the import from vendedor, so its "not exists" test sees them: a
    // user of kind VENDEDOR does not produce a second VENDEDOR row.
    if (TabelaVazia(QStringLiteral("funcao"), QStringLiteral("descricao"), {}, {}, false, conexao))
        for (const char *funcao :
             {"COMPRADOR", "VENDEDOR", "REVENDEDOR", "MÃO DE OBRA", "FUNCIONÁRIO", "GARÇOM"})
            ExecutaSql(QStringLiteral("insert into funcao (descricao) VALUES (") +
                           ColocarAspas(QString::fromUtf8(funcao)) + ")",
                       conexao);
    // Every user kind written in vendedor becomes a job; one statement, so no kind is read back
    // into SQL text and a missing vendedor table is only logged.
    ExecutaSql(QStringLiteral("insert into funcao (descricao) select distinct v.tipo from vendedor v "
                              "where v.tipo is not null and v.tipo<>") +
                   ColocarAspas(QString()) +
                   " and not exists (select 1 from funcao f where f.descricao=v.tipo)",
               conexao);
    // Both inserts above fill descricao alone, so this must stay last to number their rows. A row
    // with recno 7 and no id_funcao gets 7, while a row already holding a nonzero id keeps it,
    // which leaves references to that id intact.
    ExecutaSql(QStringLiteral("update funcao set id_funcao=recno where id_funcao=0 or id_funcao is null"),
               conexao);
}

// Creates the sectors and then links staff to them. The starting names must be in place before the
// link runs, or a user whose sector is "Financeiro" would find no match on a fresh table.
void TGenericoDb::CriaSetor(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "30"}, {"telefones", "varchar", "40"},
                  {"missao", "longblob"}, {"id_departamento", "int"}, {"id_Responsavel", "int"},
                  {"id_substituto", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("setor"), conexao);
    if (TabelaVazia(QStringLiteral("setor"), QStringLiteral("descricao"), {}, {}, false, conexao))
        for (const char *setor : {"Financeiro", "Administração", "Diretoria"})
            ExecutaSql(QStringLiteral("insert into setor (descricao) VALUES (") +
                           ColocarAspas(QString::fromUtf8(setor)) + ")",
                       conexao);
    // Turns the sector name kept in vendedor into the recno of the matching row. With "Diretoria"
    // at recno 3, each user whose setor is "Diretoria" gets id_setor 3. The inner join leaves
    // users without a matching name untouched, and because this runs on every call, the name wins
    // over an id_setor set by other means.
    ExecutaSql(QStringLiteral("update vendedor inner join setor on vendedor.setor=setor.descricao "
                              "set vendedor.id_setor=setor.recno"),
               conexao);
}

void TGenericoDb::CriaDepartamento(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"empresa", "varchar", "15"}, {"descricao", "varchar", "30"},
                  {"missao", "longblob"}, {"id_substituto", "int"}, {"id_Responsavel", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("departamento"), conexao);
}

void TGenericoDb::CriaRotina(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "30"}, {"procedimento", "longblob"},
                  {"id_Responsavel", "int"}, {"id_substituto", "int"}, {"periodicidade", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("rotina"), conexao);
}

void TGenericoDb::CriaVendedorRotina(ConexaoBanco *conexao) {
    // recno is defined by itself because it needs the extra "S" argument, which the short lists do
    // not pass. The next call must add to this definition and not replace it, so the order of the
    // two matters.
    DefineCampo(QStringLiteral("recno"), QStringLiteral("int"), {}, QStringLiteral("S"));
    DefineCampos({{"id_vendedor", "int"}, {"id_rotina", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("vendedorrotina"), conexao);
}

void TGenericoDb::CriaVendedorAtividade(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_Vendedor", "int"}, {"id_atividade", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("vendedoratividade"), conexao);
    // Leading with id_Vendedor lets the index answer both "which activities has this user" and
    // "has this user this activity".
    CriaIndice(NomeConexao, QStringLiteral("vendedoratividade"), QStringLiteral("vendedoratividade"),
               QStringLiteral("id_Vendedor,id_atividade"));
}

void TGenericoDb::CriaVendedorGrupoSalario(ConexaoBanco *conexao) {
    // The sizes are total digits and decimals: salarioinicial reaches 99999999.99 and percentual
    // 999.99.
    DefineCampos({{"Recno", "int"}, {"grupo", "varchar", "30"}, {"funcao", "longblob"},
                  {"salarioinicial", "double", "10,2"}, {"percentual", "double", "5,2"},
                  {"qtdenivel", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("vendedorgruposalario"), conexao);
}

void TGenericoDb::CriaEscVendedor(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Vendedor", "varchar", "40"}, {"Data", "date"}, {"qtde", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("escvendedor"), conexao);
}

void TGenericoDb::CriaHomeWork(ConexaoBanco *conexao) {
    // Atividade has the same 70 characters as NomeAtividade in icatividade, so a full activity
    // name fits; widen the two together.
    DefineCampos({{"Recno", "int"}, {"id_vendedor", "int"}, {"Atividade", "varchar", "70"},
                  {"datahora", "datetime"}, {"paradainicio", "datetime"}, {"paradafim", "datetime"},
                  {"localprint", "varchar", "200"}, {"localfoto", "varchar", "200"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("homework"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("homework"), QStringLiteral("id_vendedor"),
               QStringLiteral("id_vendedor"));
    CriaIndice(NomeConexao, QStringLiteral("homework"), QStringLiteral("Atividade"),
               QStringLiteral("Atividade"));
}

void TGenericoDb::CriaProcedimento(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Identidade", "varchar", "20"}, {"Titulo", "varchar", "100"},
                  {"Operador", "varchar", "40"}, {"DataHoraCriacao", "datetime"},
                  {"DataHoraAtualizado", "datetime"}, {"Direitos", "longblob"}, {"Texto", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("procedimento"), conexao);
    AposCriarTabela(NomeConexao, QStringLiteral("procedimento"));
    // The index is called posicao but covers Identidade, so code that refers to it by name must
    // use posicao.
    CriaIndice(NomeConexao, QStringLiteral("procedimento"), QStringLiteral("posicao"),
               QStringLiteral("Identidade"));
}

// Creates the activity kinds and makes sure the two discard kinds exist. An empty table gets the
// whole starting list; the check at the end then runs on every call, also for tables filled long
// ago.
void TGenericoDb::CriaIcAtividade(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"NomeAtividade", "varchar", "70"}, {"DescricaoAtividade", "blob"},
                  {"Periodicidade", "varchar", "20"}, {"UltimoAtividade", "datetime"},
                  {"EnviarPara", "varchar", "100"}, {"EnviarIsso", "blob"}, {"EnviarTexto", "blob"},
                  {"Simbolo", "blob"}, {"Prazo", "int"}, {"Visivel", "varchar", "1"}, {"id_setor", "int"},
                  {"Ativo", "varchar", "1"}, {"Programada", "varchar", "1"}, {"id_responsavel", "int"},
                  {"Acompanhamento", "blob"}, {"TipoAtividade", "varchar", "30"}, {"pontuacao", "int"},
                  {"procedimento", "longblob"}, {"id_vendedor", "int"}, {"InclusaoQuando", "datetime"},
                  {"linknuvemdoc", "varchar", "200"}, {"linknuvempdf", "varchar", "200"},
                  {"doclog", "longblob"}, {"pdflog", "longblob"}, {"Responsavel", "varchar", "40"},
                  {"InclusaoQuem", "varchar", "40"}, {"Setor", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("icatividade"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("icatividade"), QStringLiteral("NomeAtividade"),
               QStringLiteral("NomeAtividade"));
    // Shared by the first filling and by the later repair, so both write visivel as "S" in the
    // same way. Only three columns are set; the rest keep the table's defaults.
    auto insere = [conexao](const QString &nome, const char *programada) {
        ExecutaSql(QStringLiteral("insert into icatividade (NomeAtividade,visivel,programada) VALUES (") +
                       ColocarAspas(nome) + "," + ColocarAspas(QStringLiteral("S")) + "," +
                       ColocarAspas(QString::fromLatin1(programada)) + ")",
                   conexao);
    };
    // On an empty table all six kinds go in, two marked "S" for scheduled and four marked "N". The
    // check further down then finds both discard kinds and adds nothing.
    if (TabelaVazia(QStringLiteral("icatividade"), QStringLiteral("recno"), {}, {}, false, conexao)) {
        const struct {
            const char *nome, *programada;
        } tipos[] = {{"Descartar Orçamento", "S"}, {"Descartar Reserva", "S"},
                     {"Assuntos Internos", "N"},   {"Ata de Reunião", "N"},
                     {"Marcação de Reunião", "N"}, {"Agendamento de Visita", "N"}};
        for (const auto &t : tipos) insere(QString::fromUtf8(t.nome), t.programada);
    }
    // The discard routines need their two scheduled kinds: a deleted or renamed one comes back.
    // A table the engine could not create is not looked up: opening a missing table ends the program.
    ConexaoBanco *rede = conexao ? conexao : ConexaoPorTipo(QStringLiteral("rede"));
    // The null test must come first because the connection is dereferenced right after it. "limit
    // 0" makes the server check the table and the recno column without returning a row.
    if (!rede || !ExisteArquivoMySql(*rede, QStringLiteral("select recno from icatividade limit 0"))) return;
    for (const char *nome : {"Descartar Orçamento", "Descartar Reserva"}) {
        const QString n = QString::fromUtf8(nome);
        // The lookup is by name, and an empty recno means that no such row exists. If "Descartar
        // Reserva" was renamed, the renamed row stays and a new one is inserted beside it.
        if (BuscaCamposSql(QStringLiteral("icatividade"), conexao, QStringLiteral("NomeAtividade"), n,
                           QStringLiteral("recno"))
                .isEmpty())
            insere(n, "S");
    }
}

void TGenericoDb::CriaMarokiPerfil(ConexaoBanco *conexao) {
    // NomeAtividade keeps the 70 characters used in icatividade, so names can be matched between
    // the two tables without being cut.
    DefineCampos({{"Recno", "int"}, {"NomeMaroki", "varchar", "40"}, {"NomeAtividade", "varchar", "70"},
                  {"Periodicidade", "varchar", "20"}, {"HoraExecutar", "datetime"}, {"Simbolo", "blob"},
                  {"ativo", "char", "1"}, {"SimboloConclusao", "blob"}, {"DescricaoAtividade", "blob"},
                  {"UltimaAtividade", "datetime"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("marokiperfil"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("marokiperfil"), QStringLiteral("NomeMaroki"),
               QStringLiteral("NomeMaroki"));
}

void TGenericoDb::CriaTempo(ConexaoBanco *conexao) {
    // inicio is a datetime but fim is text of up to 30 characters, so SQL that compares the two
    // has to convert fim first.
    DefineCampos({{"Recno", "int"}, {"Tarefa", "varchar", "45"}, {"datahora", "datetime"},
                  {"inicio", "datetime"}, {"fim", "varchar", "30"}, {"duracao", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tempo"), conexao);
}

}  // namespace zv
