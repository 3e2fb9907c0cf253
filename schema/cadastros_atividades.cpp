// Activity and ticket tables.
#include "schema/genericodb.h"

#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

namespace {

// andamat and its history twin andamhs.
void DefineCamposAndamento() {
    // One list for both tables keeps their columns and order equal, so a change here reaches
    // andamat and andamhs together. The type codes checado and tipo are single characters, and the
    // text of the step itself is a longblob, so its length is not bound by a varchar size.
    DefineCampos({{"Recno", "int"}, {"setor", "int"}, {"id_setor", "int"}, {"atendente", "varchar", "40"},
                  {"atendenteorigem", "varchar", "40"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"Inicio", "datetime"}, {"Lido", "datetime"},
                  {"Ciente", "datetime"}, {"InicioTrabalho", "datetime"}, {"Fim", "datetime"},
                  {"Prazo", "datetime"}, {"Andamento", "longblob"}, {"arquivocaminho", "varchar", "150"},
                  {"arquivotipo", "varchar", "20"}, {"arquivoatualizado", "datetime"},
                  {"arquivovisto", "datetime"}, {"Alerta", "datetime"}, {"Remarcado", "int"},
                  {"QtdeSolucao", "int"}, {"checado", "char", "1"}, {"tipo", "char", "1"}});
}

// atendclianexo and concluidanexo.
void DefineCamposAnexo() {
    // id_Atendimento is the column both attachment tables are indexed on. The file itself is not
    // stored: a row keeps its path, in at most 150 characters, with its type and time.
    DefineCampos({{"Recno", "int"}, {"id_Atendimento", "integer"}, {"arquivocaminho", "varchar", "150"},
                  {"arquivoatualizado", "datetime"}, {"arquivotipo", "varchar", "20"},
                  {"atendente", "varchar", "40"}, {"obs", "longblob"}});
}

}  // namespace

// Creates the table of tickets, with its own column list. CriaConcluid below has nearly the same
// list written out separately, so a column added to one has to be added to the other by hand.
void TGenericoDb::CriaAtendCli(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"classificacao", "varchar", "2"}, {"id_cliente", "int"},
                  {"id_clipot", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"Inicio", "datetime"}, {"PrevisaoConclusao", "datetime"},
                  {"Fim", "datetime"}, {"RetornoCliente", "datetime"}, {"Duracao", "varchar", "12"},
                  {"Atendente", "varchar", "40"}, {"Sistema", "varchar", "20"},
                  {"Versao", "varchar", "15"}, {"Cliente", "varchar", "60"},
                  {"ResumoProblema", "varchar", "100"}, {"Contato", "varchar", "40"},
                  {"Responsavel", "varchar", "40"}, {"Problema", "longblob"}, {"Solucao", "longblob"},
                  {"Prioridade", "varchar", "30"}, {"PrazoConclusao", "datetime"}, {"Situacao", "blob"},
                  {"Total", "double", "16,4"}, {"DescontoTotal", "double", "16,4"},
                  {"Objeto", "varchar", "40"}, {"Assunto", "varchar", "100"}, {"perfil", "varchar", "80"},
                  {"Privado", "char", "1"}, {"Sugestao", "longblob"}, {"Setor", "varchar", "30"},
                  {"Som", "varchar", "50"}, {"Alerta", "datetime"}, {"Remarcado", "int"},
                  {"nf", "varchar", "10"}, {"CobradoMaroki", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("atendcli"), conexao);
    IndiceCadastro("atendcli", "Numero", "Numero", conexao);
    // Only atendcli gets this second index; concluid is indexed by Numero alone.
    IndiceCadastro("atendcli", "objeto", "objeto", conexao);
}

// Holds the same 37 column names as atendcli, but not in the same order: Cliente is second here
// and sixteenth there, and classificacao is fifth here and second there. Rows must be copied
// between the two with the columns named, since a plain select of every column would put values
// under the wrong names.
void TGenericoDb::CriaConcluid(ConexaoBanco *conexao) {
    // PrazoConclusao is a date here and a datetime in atendcli, so a deadline at 15:30 keeps its
    // day but loses its time when it is copied over.
    DefineCampos({{"Recno", "int"}, {"Cliente", "varchar", "60"}, {"id_cliente", "int"},
                  {"id_clipot", "int"}, {"classificacao", "varchar", "2"}, {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"}, {"Inicio", "datetime"},
                  {"PrevisaoConclusao", "datetime"}, {"Fim", "datetime"}, {"RetornoCliente", "datetime"},
                  {"Duracao", "varchar", "12"}, {"Atendente", "varchar", "40"},
                  {"Sistema", "varchar", "20"}, {"Versao", "varchar", "15"},
                  {"ResumoProblema", "varchar", "100"}, {"Contato", "varchar", "40"},
                  {"Responsavel", "varchar", "40"}, {"Problema", "longblob"}, {"Solucao", "longblob"},
                  {"Prioridade", "varchar", "30"}, {"PrazoConclusao", "date"}, {"Situacao", "blob"},
                  {"Total", "double", "16,4"}, {"DescontoTotal", "double", "16,4"},
                  {"Objeto", "varchar", "40"}, {"Assunto", "varchar", "100"}, {"perfil", "varchar", "80"},
                  {"Privado", "char", "1"}, {"Sugestao", "longblob"}, {"Setor", "varchar", "30"},
                  {"Som", "varchar", "50"}, {"Alerta", "datetime"}, {"Remarcado", "int"},
                  {"nf", "varchar", "10"}, {"CobradoMaroki", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("concluid"), conexao);
    IndiceCadastro("concluid", "Numero", "Numero", conexao);
}

void TGenericoDb::CriaAndamAT(ConexaoBanco *conexao) {
    DefineCamposAndamento();
    CriaArquivoSql(NomeConexao, QStringLiteral("andamat"), conexao);
    // Numero is indexed but not declared unique in this call, and the table has its own Recno, so
    // nothing here limits a number to one row.
    IndiceCadastro("andamat", "Numero", "Numero", conexao);
}

void TGenericoDb::CriaAndamHS(ConexaoBanco *conexao) {
    DefineCamposAndamento();
    CriaArquivoSql(NomeConexao, QStringLiteral("andamhs"), conexao);
    // The index has the same name as the one on andamat, which MySQL allows because the tables
    // differ.
    IndiceCadastro("andamhs", "Numero", "Numero", conexao);
}

void TGenericoDb::CriaAtendcliAnexo(ConexaoBanco *conexao) {
    DefineCamposAnexo();
    CriaArquivoSql(NomeConexao, QStringLiteral("atendclianexo"), conexao);
    // The index bears the name of its column, as in concluidanexo, so attachments can be found by
    // id_Atendimento without reading the whole table.
    IndiceCadastro("atendclianexo", "id_Atendimento", "id_Atendimento", conexao);
}

void TGenericoDb::CriaConcluidAnexo(ConexaoBanco *conexao) {
    DefineCamposAnexo();
    CriaArquivoSql(NomeConexao, QStringLiteral("concluidanexo"), conexao);
    IndiceCadastro("concluidanexo", "id_Atendimento", "id_Atendimento", conexao);
}

void TGenericoDb::CriaParlivoClassificacao(ConexaoBanco *conexao) {
    // classificacao has the two characters of the column of that name in atendcli and concluid;
    // widening it here alone would allow codes that do not fit there.
    DefineCampos({{"Recno", "int"}, {"classificacao", "varchar", "2"}, {"Descricao", "varchar", "60"},
                  {"Simbolo", "blob"}, {"comando", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("parlivoclassificacao"), conexao);
}

void TGenericoDb::CriaAssunto(ConexaoBanco *conexao) {
    // Assunto is as wide as the Assunto column of atendcli and concluid, 100 characters, so a
    // subject chosen from this list fits in a ticket uncut.
    DefineCampos({{"Recno", "int"}, {"Assunto", "varchar", "100"}, {"Descricao", "longblob"},
                  {"pontuacao", "int"}, {"prazo", "int"}, {"exibirsite", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("assunto"), conexao);
    // The emptiness test uses the text column itself, where most other lists use recno. The seeds
    // fill only Assunto; pontuacao, prazo and exibirsite are not set by them.
    SemeiaLista("assunto", "Assunto", "Assunto", {"ASSUNTOS INTERNOS", "ATA DE REUNIÃO", "MARCAÇÃO DE REUNIÃO"},
                conexao);
}

void TGenericoDb::CriaPriori(ConexaoBanco *conexao) {
    // Prioridade matches the 30 characters of the Prioridade column in the ticket tables.
    DefineCampos({{"Recno", "int"}, {"Prioridade", "varchar", "30"}, {"Tempo", "int", "0"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("priori"), conexao);
    // Only the names are inserted. Tempo is not part of the insert, so the three priorities start
    // with whatever the column gives by default.
    SemeiaLista("priori", "Prioridade", "prioridade", {"URGENTE", "IMEDIATO", "NORMAL"}, conexao);
}

// A row holds figures for one Setor, Nome and data. No index is added here and nothing in this
// method makes that combination unique, so code that writes a day's result must look for an
// existing row itself if it wants just one.
void TGenericoDb::CriaHomeTecnicoResultado(ConexaoBanco *conexao) {
    // The two averages differ in range: Tma, at 5,2, ends at 999.99, while Tmb, at 10,2, reaches
    // 99999999.99. The counters are plain integers.
    DefineCampos({{"Recno", "int"}, {"Setor", "varchar", "30"}, {"Nome", "varchar", "40"},
                  {"data", "date"}, {"QtAtAbertoDia", "int"}, {"QtAtNaoCiente", "int"},
                  {"QtAtAbertoFechadoDia", "int"}, {"QtAtAbertoPendente", "int"},
                  {"QtAtConcluidoAbertoOutroDia", "int"}, {"QtAtAbertoSolucionador", "int"},
                  {"QtAtAbertoResponsavel", "int"}, {"QtRetornoLigacao", "int"},
                  {"QtRetornoLigacaoPendnete", "int"}, {"QtLigacaoEntrada", "int"},
                  {"QtLigacaoSaia", "int"}, {"QtLigacaoPerdida", "int"}, {"QtTotalEntradaSaida", "int"},
                  {"Tma", "double", "5,2"}, {"Tmb", "double", "10,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("hometecnicoresultado"), conexao);
}

// Has no Nome column, so its figures are for a whole Setor on a day, while hometecnicoresultado
// goes down to the person.
void TGenericoDb::CriaHomeAtendimentoResultado(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Setor", "varchar", "30"}, {"data", "date"}, {"QtAtAbertoDia", "int"},
                  {"QtAtRetornoLigacao", "int"}, {"QtRetornoEfetivado", "int"},
                  {"QtRetornoPendente", "int"}, {"QtLigacoesAbandonadas", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("homeatendimentoresultado"), conexao);
}
}  // namespace zv
