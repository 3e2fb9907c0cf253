// Prospect, survey and mailing tables.
#include "schema/genericodb.h"

#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

// Sets up the tables for prospects, their contacts, surveys and mailings, one table per method.
// Each method first defines the columns, then passes the table name to CriaArquivoSql, then adds
// an index if the table has one. The column definition names no table and CriaArquivoSql receives
// no columns, so the list travels between the two calls as shared state. No other table's columns
// may be defined between them, or the wrong layout would reach the table. Indexes come last
// because the table and the indexed column must already exist.
void TGenericoDb::CriaCliPot(ConexaoBanco *conexao) {
    // A size of 10,2 means ten digits in all, two of them after the point, so LimiteCredito and
    // Credito go up to 99999999.99, while Juros and Multa at 5,2 go up to 999.99. Historico is a
    // blob, which in MySQL ends at 65,535 bytes; Assinatura, Foto and Concorrenteobs are longblob
    // and can hold far larger content.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"id_cliente", "int"},
                  {"Inclusao", "datetime"}, {"Contato", "datetime"}, {"TipoCli", "varchar", "20"},
                  {"Fantasia", "varchar", "60"}, {"Nome", "varchar", "60"}, {"Apelido", "varchar", "20"},
                  {"FoneComercial", "varchar", "40"}, {"FoneCobranca", "varchar", "40"},
                  {"FoneResidencial", "varchar", "40"}, {"Celular", "varchar", "30"},
                  {"Identidade", "varchar", "20"}, {"CPF", "varchar", "14"}, {"Nascimento", "date"},
                  {"Aniversario", "varchar", "5"}, {"CGC", "varchar", "20"}, {"Fax", "varchar", "20"},
                  {"Indicacao", "varchar", "60"}, {"Id_vendedor", "int"}, {"vendedorArquivo", "int"},
                  {"Vendedor", "varchar", "40"}, {"Atividade", "varchar", "20"},
                  {"Logradouro", "varchar", "10"}, {"Endereco", "varchar", "60"},
                  {"Numero", "varchar", "10"}, {"Bairro", "varchar", "30"}, {"Cidade", "varchar", "30"},
                  {"Cep", "varchar", "12"}, {"id_pais", "int"}, {"Pais", "varchar", "30"},
                  {"Estado", "varchar", "40"}, {"UF", "varchar", "2"},
                  {"InscricaoEstadual", "varchar", "20"}, {"InscricaoMunicipal", "varchar", "20"},
                  {"PlanoSaude", "varchar", "20"}, {"Historico", "blob"},
                  {"LimiteCredito", "double", "10,2"}, {"FormaPagamento", "varchar", "30"},
                  {"Extra1", "varchar", "20"}, {"Extra2", "varchar", "20"},
                  {"Referencia", "varchar", "50"}, {"Assinatura", "longblob"}, {"Foto", "longblob"},
                  {"EnderecoComercial", "varchar", "60"}, {"ComplementoComercial", "varchar", "50"},
                  {"BairroComercial", "varchar", "30"}, {"CEPComercial", "varchar", "12"},
                  {"CidadeComercial", "varchar", "30"}, {"ClienteDesde", "date"},
                  {"Credito", "double", "10,2"}, {"Preco", "varchar", "1"}, {"DiasBloqueio", "int"},
                  {"DiasJuros", "int"}, {"Vencimento", "tinyint", "0"}, {"Juros", "double", "5,2"},
                  {"Multa", "double", "5,2"}, {"Codigo", "varchar", "10"}, {"Ciente", "varchar", "20"},
                  {"Situacao", "varchar", "30"}, {"facebook", "varchar", "60"},
                  {"twitter", "varchar", "60"}, {"whatsapp", "varchar", "20"}, {"Email", "varchar", "100"},
                  {"EmailConfirmadoquem", "varchar", "40"}, {"EmailConfirmadoquando", "datetime"},
                  {"Email1", "varchar", "100"}, {"Email1Confirmadoquem", "varchar", "40"},
                  {"Email1Confirmadoquando", "datetime"}, {"Email1Pergunta1", "varchar", "200"},
                  {"Email1Pergunta2", "varchar", "200"}, {"Email1Pergunta3", "varchar", "200"},
                  {"Email1Resposta1", "varchar", "50"}, {"Email1Resposta2", "varchar", "50"},
                  {"Email1Resposta3", "varchar", "50"}, {"Concorrenteservico", "varchar", "40"},
                  {"Concorrentenome", "varchar", "40"}, {"Concorrentevalor", "double", "10,2"},
                  {"Concorrenteobs", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("clipot"), conexao);
    // The arguments are table, index name and indexed column. Fantasia and Nome get separate
    // indexes, so a search on either one alone can use its own.
    IndiceCadastro("clipot", "Fantasia", "Fantasia", conexao);
    IndiceCadastro("clipot", "Nome", "Nome", conexao);
}

void TGenericoDb::CriaCliPotContato(ConexaoBanco *conexao) {
    // The columns come from a shared contact definition instead of a list written here, so a
    // change to that definition also changes clipotcontato.
    DefineCamposContato();
    CriaArquivoSql(NomeConexao, QStringLiteral("clipotcontato"), conexao);
}

// Close to clipot but shorter: the seller is kept only as text in Vendedor, with no id_vendedor or
// id_cliente, and free text goes into Observacao instead of Historico. No index is created, so a
// search by name has none to use.
void TGenericoDb::CriaCliStdBy(ConexaoBanco *conexao) {
    // Widths are set separately from clipot even where the names match: FoneComercial holds 30
    // characters here and 40 there. Check both lists before moving a value from one table to the
    // other.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Inclusao", "datetime"},
                  {"Contato", "datetime"}, {"TipoCli", "varchar", "20"}, {"Fantasia", "varchar", "60"},
                  {"Nome", "varchar", "60"}, {"Apelido", "varchar", "20"},
                  {"FoneComercial", "varchar", "30"}, {"FoneResidencial", "varchar", "30"},
                  {"Celular", "varchar", "30"}, {"Identidade", "varchar", "20"}, {"CPF", "varchar", "14"},
                  {"Nascimento", "date"}, {"Aniversario", "varchar", "5"}, {"CGC", "varchar", "20"},
                  {"InscricaoEstadual", "varchar", "20"}, {"Fax", "varchar", "20"},
                  {"Email", "varchar", "100"}, {"EmailConfirmadoquem", "varchar", "40"},
                  {"EmailConfirmadoquando", "datetime"}, {"Indicacao", "varchar", "60"},
                  {"Vendedor", "varchar", "40"}, {"Logradouro", "varchar", "10"},
                  {"Endereco", "varchar", "60"}, {"Bairro", "varchar", "30"}, {"Cidade", "varchar", "30"},
                  {"Cep", "varchar", "12"}, {"Estado", "varchar", "40"}, {"UF", "varchar", "2"},
                  {"InscricaoMunicipal", "varchar", "20"}, {"Observacao", "blob"},
                  {"Extra1", "varchar", "20"}, {"Extra2", "varchar", "20"}, {"Atividade", "varchar", "20"},
                  {"Situacao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("clistdby"), conexao);
}

// Holds much the same kind of data as clipot under partly different names and sizes:
// TelefoneComercial instead of FoneComercial, Indicacao with 20 characters instead of 60, and
// Estado with 30 instead of 40. Code that moves rows between the two has to map columns by name
// and mind the shorter widths.
void TGenericoDb::CriaCliMkt(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Nome", "varchar", "60"}, {"Tipo", "varchar", "20"},
                  {"Empresa", "varchar", "15"}, {"ContatoNome", "varchar", "30"},
                  {"TelefoneComercial", "varchar", "30"}, {"TelefoneResidencial", "varchar", "30"},
                  {"Celular", "varchar", "30"}, {"Fax", "varchar", "30"}, {"Email", "varchar", "100"},
                  {"EmailConfirmadoquem", "varchar", "40"}, {"EmailConfirmadoquando", "datetime"},
                  {"Indicacao", "varchar", "20"}, {"Vendedor", "varchar", "40"},
                  {"Logradouro", "varchar", "10"}, {"Endereco", "varchar", "60"},
                  {"Bairro", "varchar", "30"}, {"Cidade", "varchar", "30"}, {"Cep", "varchar", "12"},
                  {"Estado", "varchar", "30"}, {"UF", "varchar", "2"}, {"Ligacao", "date"},
                  {"Observacao", "blob"}, {"Extra1", "varchar", "20"}, {"Extra2", "varchar", "20"},
                  {"Atividade", "varchar", "20"}, {"Situacao", "varchar", "30"}, {"CPF", "varchar", "14"},
                  {"CGC", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("climkt"), conexao);
    // The index is named after the table, not after its column. The column is declared as Nome;
    // MySQL ignores case in column names, so nome finds it.
    IndiceCadastro("climkt", "climkt", "nome", conexao);
}

void TGenericoDb::CriaPesquisa(ConexaoBanco *conexao) {
    // Each row has room for the question and its answer together: pergunta is a longblob, resposta
    // a single character. The id columns are plain integers, and no foreign key is declared here
    // for them.
    DefineCampos({{"Recno", "int"}, {"id_criador", "int"}, {"id_executor", "int"}, {"id_cliente", "int"},
                  {"id_venda", "int"}, {"Numero", "varchar", "20"}, {"documento", "varchar", "20"},
                  {"nomepesquisa", "varchar", "60"}, {"DataCriacao", "date"}, {"Dataconclusao", "date"},
                  {"tipo", "varchar", "10"}, {"resposta", "varchar", "1"}, {"pergunta", "longblob"},
                  {"observacao", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("pesquisa"), conexao);
    // Numero is text of up to 20 characters, so the index sorts it as text: "10" comes before "9"
    // unless the numbers are padded to one length.
    IndiceCadastro("pesquisa", "Numero", "Numero", conexao);
}

// Holds only the survey's name, type, creator and creation date; the question texts have their own
// table, pesquisaperdet. nomepesquisa has 60 characters here and in pesquisa, so a name fits both.
void TGenericoDb::CriaPesquisaPer(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_criador", "int"}, {"DataCriacao", "date"},
                  {"nomepesquisa", "varchar", "60"}, {"tipo", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("pesquisaper"), conexao);
    IndiceCadastro("pesquisaper", "nomepesquisa", "nomepesquisa", conexao);
}

void TGenericoDb::CriaPesquisaPerDet(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_pergunta", "int"}, {"pergunta", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("pesquisaperdet"), conexao);
    // id_pergunta is the only column besides Recno that can tie a question text to something else,
    // and the index lets the rows for one value be read without scanning the longblob table.
    IndiceCadastro("pesquisaperdet", "id_pergunta", "id_pergunta", conexao);
}

void TGenericoDb::CriaMalaCli(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Assunto", "varchar", "60"}, {"DataHoraCriacao", "datetime"},
                  {"DataHoraEnviar", "datetime"}, {"Executado", "varchar", "1"}, {"Conteudo", "blob"},
                  {"Texto", "blob"}, {"EnviarPara", "blob"}, {"LinkImagem", "varchar", "100"},
                  {"nomeimagem", "varchar", "40"}, {"Conta", "varchar", "60"}, {"Senha", "varchar", "60"},
                  {"Servidor", "varchar", "60"}, {"emailporta", "varchar", "10"},
                  {"emailprotocolossl", "varchar", "30"}});
    // The name is in mixed case, unlike most tables here. MySQL can treat table names as case
    // sensitive, depending on the server's platform and settings, so queries should keep this
    // exact spelling.
    CriaArquivoSql(NomeConexao, QStringLiteral("MalaCli"), conexao);
}

void TGenericoDb::CriaMalaCliDet(ConexaoBanco *conexao) {
    // Id_MalaCli ties a row to its mailing. Enviar and Enviado are separate datetimes, so the
    // planned and the actual moment can both be kept for one address.
    DefineCampos({{"Recno", "int"}, {"Id_MalaCli", "int"}, {"Arquivo", "varchar", "20"},
                  {"Nome", "varchar", "100"}, {"email", "varchar", "150"}, {"DataCriacao", "date"},
                  {"Enviar", "datetime"}, {"Enviado", "datetime"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("MalaCliDet"), conexao);
}

void TGenericoDb::CriaEmailPergunta(ConexaoBanco *conexao) {
    // The 200 characters match Email1Pergunta1 to Email1Pergunta3 in clipot, so a question from
    // this table fits there uncut. Widen all four columns together.
    DefineCampos({{"Recno", "int"}, {"pergunta", "varchar", "200"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("emailpergunta"), conexao);
    IndiceCadastro("emailpergunta", "emailpergunta", "pergunta", conexao);
}
}  // namespace zv
