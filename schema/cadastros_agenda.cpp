// Agenda, reminder, messenger and follow-up tables.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

namespace {

// The live tables and their history twins keep the same columns in the same order: rows
// move across by "insert ... select" of every column.
void DefineCamposLembrete() {
    // Each entry holds a column name, its type and, for some types, a size. DefineCampos is not
    // told a table name: the list it leaves behind is what the next CriaArquivoSql builds from, so
    // the two calls belong together with no other DefineCampos between them.
    DefineCampos({{"Recno", "int"}, {"numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
                  {"usuarioorigem", "varchar", "40"}, {"usuariodestino", "varchar", "40"},
                  {"DataHoraEnviado", "datetime"}, {"DataHoraLido", "datetime"},
                  {"DataHoraArquivar", "datetime"}, {"assunto", "longblob"},
                  {"DataHoraLembrar", "datetime"}, {"prioridade", "varchar", "20"},
                  {"LembrarTimer", "int"}});
}

// Shared by CriaConversa and CriaConversaHst, so a column added here reaches both tables and their
// order cannot drift apart.
void DefineCamposConversa() {
    DefineCampos({{"Recno", "int"}, {"usuarioorigem", "varchar", "40"},
                  {"usuariodestino", "varchar", "40"}, {"DataHoraEnviado", "datetime"},
                  {"DataHoraRecebido", "datetime"}, {"assunto", "longblob"}});
}

// Three facts are held twice, as text and as number: Cliente with id_cliente, Ocorrencia with
// id_ocorrencia, Operador with id_vendedor. CriaOcorreu and CriaOcorreuHst fill the numbers by
// matching the texts against cliente, taboco and vendedor, so both columns of a pair must stay.
void DefineCamposOcorrencia() {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Cliente", "varchar", "60"},
                  {"id_cliente", "int"}, {"Ocorrencia", "varchar", "40"}, {"id_ocorrencia", "int"},
                  {"Operador", "varchar", "40"}, {"id_vendedor", "int"}, {"Documento", "varchar", "20"},
                  {"DataHoraContato", "datetime"}, {"Contato", "varchar", "20"}, {"Observacao", "blob"},
                  {"DataHoraRetornar", "datetime"}, {"DataHoraConcluido", "datetime"},
                  {"marca", "varchar", "1"}, {"Tipo", "varchar", "1"}});
}

// The kinds of occurrence come later in the structure pass of a new installation.
bool TemTabOco(ConexaoBanco *rede) {
    // "limit 0" fetches no rows: the query only shows whether it can run, which needs both the
    // table and its ocorrencia column. The pointer is dereferenced, so callers test it for null
    // first.
    return ExisteArquivoMySql(*rede, QStringLiteral("select ocorrencia from taboco limit 0"));
}

}  // namespace

void TGenericoDb::CriaAgenda(ConexaoBanco *conexao) {
    // Sizes such as "16,4" are total digits and decimals: Valor holds up to 999999999999.9999.
    DefineCampos({{"Recno", "int"}, {"Vendedor", "varchar", "40"}, {"Fantasia", "varchar", "60"},
                  {"DataInicio", "datetime"}, {"DataFim", "datetime"}, {"VendaGerada", "varchar", "15"},
                  {"Tipo", "varchar", "20"}, {"Contato", "varchar", "20"}, {"Observacao", "blob"},
                  {"Conclusao", "blob"}, {"Valor", "double", "16,4"}, {"Situacao", "varchar", "30"},
                  {"Extra1", "varchar", "20"}, {"Extra2", "varchar", "20"},
                  {"QuemMarcou", "varchar", "20"}, {"DataHoraMarcou", "datetime"},
                  {"QuemConfirmou", "varchar", "20"}, {"DataHoraConfirmado", "datetime"},
                  {"local", "varchar", "20"}, {"NumeroAtendimento", "varchar", "20"},
                  {"ResumoProblema", "varchar", "100"}, {"Assunto", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("agenda"), conexao);
}

void TGenericoDb::CriaLembrete(ConexaoBanco *conexao) {
    DefineCamposLembrete();
    CriaArquivoSql(NomeConexao, QStringLiteral("lembrete"), conexao);
}

void TGenericoDb::CriaLembreteHst(ConexaoBanco *conexao) {
    DefineCamposLembrete();
    CriaArquivoSql(NomeConexao, QStringLiteral("lembreteHst"), conexao);
}

void TGenericoDb::CriaConversa(ConexaoBanco *conexao) {
    DefineCamposConversa();
    CriaArquivoSql(NomeConexao, QStringLiteral("conversa"), conexao);
    // The index carries the name of its column. conversahst uses the same name again without a
    // clash, since MySQL index names only have to be unique within one table.
    IndiceCadastro("conversa", "usuarioorigem", "usuarioorigem", conexao);
}

void TGenericoDb::CriaConversaHst(ConexaoBanco *conexao) {
    DefineCamposConversa();
    CriaArquivoSql(NomeConexao, QStringLiteral("conversahst"), conexao);
    IndiceCadastro("conversahst", "usuarioorigem", "usuarioorigem", conexao);
}

void TGenericoDb::CriaLigacao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Operador", "varchar", "40"}, {"Fantasia", "varchar", "60"},
                  {"NumeroLigado", "varchar", "40"}, {"inicio", "datetime"}, {"fim", "datetime"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ligacao"), conexao);
}

void TGenericoDb::CriaCorreio(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Usuario", "varchar", "40"}, {"DataHoraCriacao", "datetime"},
                  {"Fantasia", "varchar", "60"}, {"objeto", "varchar", "80"}, {"meio", "varchar", "40"},
                  {"Documento", "varchar", "20"}, {"DataHoraEnvio", "datetime"},
                  {"DataHoraConfirmacao", "datetime"}, {"QuemConfirmou", "varchar", "40"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("correio"), conexao);
    IndiceCadastro("correio", "Fantasia", "Fantasia", conexao);
}

void TGenericoDb::CriaEmail(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"NumeroEmail", "varchar", "20"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"DataHora", "datetime"}, {"Usuario", "varchar", "40"},
                  {"Destino", "varchar", "100"}, {"Assinatura", "varchar", "100"},
                  {"Copia", "varchar", "100"}, {"Assunto", "varchar", "100"}, {"Corpo", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("email"), conexao);
}

void TGenericoDb::CriaPosVenda(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
                  {"Fantasia", "varchar", "60"}, {"DataVenda", "date"}, {"Vendedor", "varchar", "40"},
                  {"VendedorPosVenda", "varchar", "40"}, {"Contato", "varchar", "20"},
                  {"Telefones", "varchar", "40"}, {"DataPosVenda", "date"},
                  {"DescricaoProblema", "varchar", "100"}, {"Situacao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("posvenda"), conexao);
}

// Unlike the reminder and conversation pairs, this history table has its own list, without Numero
// and Maquina. A copy from posvenda must therefore name its columns: selecting every column would
// give twelve values for ten.
void TGenericoDb::CriaPosVendaHst(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Fantasia", "varchar", "60"}, {"DataVenda", "date"},
                  {"Vendedor", "varchar", "40"}, {"VendedorPosVenda", "varchar", "40"},
                  {"Contato", "varchar", "20"}, {"Telefones", "varchar", "40"}, {"DataPosVenda", "date"},
                  {"DescricaoProblema", "varchar", "100"}, {"Situacao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("posvendahst"), conexao);
}

// Creates the table and then repairs its links on each call: customer first, then kind of
// occurrence, then operator. The steps rely on the texts already stored in the rows, so a new,
// empty table passes through them unchanged.
void TGenericoDb::CriaOcorreu(ConexaoBanco *conexao) {
    DefineCamposOcorrencia();
    CriaArquivoSql(NomeConexao, QStringLiteral("ocorreu"), conexao);
    // In the live table the customer's name leads: a row whose name matches a cliente.fantasia
    // gets that customer's id, even if it held another. The inner join leaves rows without a match
    // as they were.
    ExecutaSql(QStringLiteral("update ocorreu inner join cliente on ocorreu.cliente=cliente.fantasia set "
                              "ocorreu.id_cliente=cliente.id_cliente"),
               conexao, true);
    // A null conexao stands for the default connection of NomeConexao. The existence checks take a
    // reference and need the real object, while ExecutaSql is still given the original pointer.
    // The result may be null too, hence the tests of rede below.
    ConexaoBanco *rede = conexao ? conexao : ConexaoPorTipo(NomeConexao);
    // This guard protects the rows: without taboco the update could link nothing, and the delete
    // after it would remove each occurrence that has no id yet. The null test comes first because
    // the other two dereference rede.
    if (rede && ExisteFieldMySql(*rede, QStringLiteral("ocorreu"), QStringLiteral("Ocorrencia")) &&
        TemTabOco(rede)) {
        // The id is the recno of the kind with the same text: if "JUDICIAL" has recno 15 in
        // taboco, an occurrence "JUDICIAL" gets id_ocorrencia 15.
        ExecutaSql(QStringLiteral("update ocorreu inner join taboco on ocorreu.ocorrencia=taboco.ocorrencia set "
                                  "ocorreu.id_ocorrencia=taboco.recno"),
                   conexao, true);
        // Must follow the update, which gives an id to the rows that can have one. A row whose
        // text matches no kind is dropped only if its id is null or 0; one linked earlier keeps
        // its old id and stays.
        ExcluiRegistrando(
            QStringLiteral("delete from ocorreu where ocorreu.id_ocorrencia=0 or ocorreu.id_ocorrencia is null"),
            conexao, true);
    }
    // Operators are matched by vendedor.apelido. A row without a match keeps its id_vendedor and
    // is not deleted, unlike one without a kind.
    if (rede && ExisteFieldMySql(*rede, QStringLiteral("ocorreu"), QStringLiteral("Operador")))
        ExecutaSql(QStringLiteral("update ocorreu inner join vendedor on ocorreu.operador=vendedor.apelido set "
                                  "ocorreu.id_vendedor=vendedor.id_vendedor"),
                   conexao, true);
}

void TGenericoDb::CriaOcorreuHst(ConexaoBanco *conexao) {
    DefineCamposOcorrencia();
    CriaArquivoSql(NomeConexao, QStringLiteral("ocorreuhst"), conexao);
    // A history row without a completion time takes its planned return time; with neither, it
    // stays null.
    ExecutaSql(QStringLiteral("update ocorreuhst set DataHoraConcluido=datahoraretornar where datahoraretornar is not "
                              "null and datahoraconcluido is null"),
               conexao, true);
    // Here the id leads, the reverse of CriaOcorreu: a row with id_cliente 7 takes the present
    // fantasia of customer 7, so history follows a renamed customer. Rows with a null id match
    // nothing in this join and wait for the next statement.
    ExecutaSql(QStringLiteral("update ocorreuhst inner join cliente on ocorreuhst.id_cliente=cliente.id_cliente set "
                              "ocorreuhst.cliente=cliente.fantasia"),
               conexao, true);
    // Only null ids are looked up by name. Dropping that condition would let the name overwrite
    // ids that the statement above has just treated as the authority.
    ExecutaSql(QStringLiteral("update ocorreuhst inner join cliente on ocorreuhst.cliente=cliente.fantasia set "
                              "ocorreuhst.id_cliente=cliente.id_cliente where ocorreuhst.id_cliente is null"),
               conexao, true);
    // Without the kinds table yet (a new installation) there is nothing to link, and nothing to drop.
    ConexaoBanco *rede = conexao ? conexao : ConexaoPorTipo(NomeConexao);
    // The same order as in CriaOcorreu, link and then delete, and the same reason for the guard.
    if (rede && TemTabOco(rede)) {
        ExecutaSql(QStringLiteral("update ocorreuhst inner join taboco on ocorreuhst.ocorrencia=taboco.ocorrencia set "
                                  "ocorreuhst.id_ocorrencia=taboco.recno"),
                   conexao, true);
        ExcluiRegistrando(QStringLiteral("delete from ocorreuhst where ocorreuhst.id_ocorrencia=0 or "
                                         "ocorreuhst.id_ocorrencia is null"),
                          conexao, true);
    }
    ExecutaSql(QStringLiteral("update ocorreuhst inner join vendedor on ocorreuhst.operador=vendedor.apelido set "
                              "ocorreuhst.id_vendedor=vendedor.id_vendedor"),
               conexao, true);
}

void TGenericoDb::CriaTabOco(ConexaoBanco *conexao) {
    // Ocorrencia is as wide as the column of that name in ocorreu and ocorreuhst, whose rows are
    // joined to it by text. The longest seed, "TELEFONE NÃO PERTENCE AO DEVEDOR", takes 32 of the
    // 40 characters.
    DefineCampos({{"Recno", "int"}, {"Ocorrencia", "varchar", "40"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("taboco"), conexao);
    IndiceCadastro("taboco", "Ocorrencia", "Ocorrencia", conexao);
    // The recno each text receives ends up as id_ocorrencia in ocorreu and ocorreuhst, so
    // renumbering these rows later would break those links.
    SemeiaLista("taboco", "Ocorrencia", "recno",
                {"CARTA VOLTOU", "CARTEIRA EXTERNA", "CLIENTE RETORNOU A LIGAÇÃO", "DEIXAMOS RECADO", "DEVEDOR ALEGA",
                 "DEVEDOR DESEMPREGADO", "DEVEDOR PEDE PRAZO", "DEVEDOR PROPÕE", "EMITIDA CARTA 1. AVISO",
                 "EMITIDA CARTA 2. AVISO", "EMITIDA CARTA 3. AVISO", "EMITIDA CARTA 4. AVISO",
                 "EMPRESA EM CONCORDATA", "EM NEGOCIAÇÃO", "JUDICIAL", "NEGA DÉBITO", "NEGOCIADO",
                 "SEM PREVISÃO DE NEGOCIAÇÃO", "SEM CONTATO", "TELEFONE FORA DE SERVIÇO", "TELEFONE NÃO ATENDE",
                 "TELEFONE NÃO PERTENCE AO DEVEDOR", "PAGAMENTO PARCIAL", "PROPOSTA NEGADA", "TÍTULO PAGO",
                 "TÍTULO RENEGOCIADO"},
                conexao);
}

// Has the columns of taboco but neither its index nor its seeds. The id_ocorrencia values set
// above refer to taboco, not to this table.
void TGenericoDb::CriaTabOcor(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Ocorrencia", "varchar", "40"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tabocor"), conexao);
}
}  // namespace zv
