// Tables of a service provider's own administration: signed requests, implementation progress
// and training of contracted customers, hosting providers and their servers, hosted-service
// types, contract renewals and the older layout of usuario. The catalogue lists all but the
// signed requests and the older usuario, which only a direct call makes.
#include "schema/genericodb.h"

#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

namespace {

// The columns of a signed request and of its history twin.
void CamposAssinatura() {
    // One list serves both tables, so a column added here reaches the requests and their history
    // alike, and the two keep the same order.
    DefineCampos({{"Recno", "int"}, {"assinado", "varchar", "1"}, {"senha", "varchar", "10"},
                  {"DataHora", "datetime"}, {"expirado", "datetime"}, {"email", "varchar", "100"},
                  {"atividade", "varchar", "100"}, {"alocado", "varchar", "20"}, {"funcao", "text"},
                  {"comando1", "text"}, {"comando2", "text"}, {"comando3", "text"},
                  {"dadosatendimento", "text"}, {"atendimento", "varchar", "15"}, {"fantasia", "varchar", "60"}});
}

// The signed requests live in the database "veziza" of the server the connection reaches;
// a server without that database gets nothing.
bool ExisteBancoVeziza(ConexaoBanco *conexao) {
    // The query returns the schema's name when it exists and no row otherwise, which arrives here
    // as an empty string. MySQL lists in information_schema only the databases the login has some
    // privilege on, so a database the login cannot see counts as absent too.
    return !RetornaValorSql(
                QStringLiteral("select schema_name from information_schema.schemata where schema_name='veziza'"),
                conexao)
                .isEmpty();
}

}  // namespace

// The test comes before the declaration, so that on a server without the database no column list
// is left waiting for a table that will not be created.
void TGenericoDb::CriaAssinatura(ConexaoBanco *conexao) {
    if (!ExisteBancoVeziza(conexao)) return;
    CamposAssinatura();
    // The database name is part of the table name, because the connection may have another
    // database selected. Without it the table would be looked for in that one.
    CriaArquivoSql(NomeConexao, QStringLiteral("veziza.assinatura"), conexao);
}

void TGenericoDb::CriaAssinaturaHst(ConexaoBanco *conexao) {
    if (!ExisteBancoVeziza(conexao)) return;
    CamposAssinatura();
    CriaArquivoSql(NomeConexao, QStringLiteral("veziza.assinaturahst"), conexao);
}

void TGenericoDb::CriaImplantacaoAndamento(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Id_CliCont", "int"}, {"Data", "datetime"}, {"descricao", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("implantacaoandamento"), conexao);
    // A customer's progress entries are found through this index. It is written id_clicont while
    // the column was declared Id_CliCont; MySQL treats both as the same column.
    CriaIndice(NomeConexao, QStringLiteral("implantacaoandamento"), QStringLiteral("implantacaoandamento"),
               QStringLiteral("id_clicont"), conexao);
}

void TGenericoDb::CriaImplantacaoTreinamento(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Id_CliCont", "int"}, {"Id_Treinamento", "int"}, {"Data", "datetime"},
                  {"observacao", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("implantacaotreinamento"), conexao);
    // The index is on the training, so it serves the search for everyone who had a given one. A
    // search by Id_CliCont alone gets no help from it.
    CriaIndice(NomeConexao, QStringLiteral("implantacaotreinamento"), QStringLiteral("implantacaotreinamento"),
               QStringLiteral("Id_Treinamento"), conexao);
}

void TGenericoDb::CriaTreinamento(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Data", "date"}, {"Titulo", "varchar", "50"}, {"Modulo", "varchar", "30"},
                  {"versao", "varchar", "10"}, {"conteudobasico", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("treinamento"), conexao);
}

void TGenericoDb::CriaWebHospedagem(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"hospedagem", "varchar", "40"}, {"tiposervidor", "int"}, {"perfil", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("webhospedagem"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("webhospedagem"), QStringLiteral("webhospedagem"),
               QStringLiteral("hospedagem"), conexao);
}

void TGenericoDb::CriaWebServidor(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_hospedagem", "int"}, {"id_tiposervidor", "int"}, {"tiposervidor", "int"},
                  {"HostNameId", "varchar", "30"}, {"MySqlPasta", "varchar", "20"}, {"MySqlLogin", "varchar", "20"},
                  {"MySqlSenha", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("webservidor"), conexao);
    // Servers point to their provider by number, and this index finds the servers of one provider.
    // On webhospedagem the provider's text is indexed instead.
    CriaIndice(NomeConexao, QStringLiteral("webservidor"), QStringLiteral("webservidor"),
               QStringLiteral("id_hospedagem"), conexao);
}

void TGenericoDb::CriaTipoVoveraro(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tipovoveraro"), conexao);
    // The list is filled after the table is made, as the rows need somewhere to go. A text added
    // here must fit the 20 characters of descricao: "Sistema na nuvem" takes 16. MySQL counts
    // characters and not bytes for a varchar, so each accented letter of "Produção web" counts as
    // one.
    SemeiaLista("tipovoveraro", "descricao", "descricao",
                {"Sistema na nuvem", "Produção web", "Teste web"}, conexao);
}

// The adjustment, the sending and the confirmation each have their own pair of person and time, so
// recording a later step does not overwrite an earlier one. The amounts keep 2 decimals.
void TGenericoDb::CriaZvRenovar(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"tipo", "varchar", "15"}, {"Origem", "varchar", "60"}, {"qtde", "int"},
                  {"id_cliente", "int"}, {"ValorAtual", "double", "16,2"}, {"ValorNovo", "double", "16,2"},
                  {"ValorReajusteReais", "double", "16,2"}, {"ValorReajustePer", "double", "16,2"},
                  {"QuemReajustou", "varchar", "40"}, {"QuandoReajustou", "datetime"},
                  {"QuemEnviouBoleto", "varchar", "40"}, {"QuandoEnviou", "datetime"},
                  {"QuemConfirmouRecebimento", "varchar", "40"}, {"QuandoConfirmou", "datetime"},
                  {"ContatoQuemConfirmouRecebimento", "varchar", "40"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ZvRenovar"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("ZvRenovar"), QStringLiteral("ZvRenovarCliente"),
               QStringLiteral("id_cliente"), conexao);
}

// The older layout of usuario: the one of CriaUsuario less its login column.
void TGenericoDb::CriaControleAcesso(ConexaoBanco *conexao) {
    // This declares the same table name as CriaUsuario, so a column changed in one list has to be
    // changed in the other to keep the login column the only difference. The small pictures are
    // blobs, which hold at most 65,535 bytes: 48 by 48 pixels at 4 bytes each need 9,216. Foto
    // itself is a longblob, as a full picture can exceed that limit.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Usuario", "varchar", "40"},
                  {"id_vendedor", "int"}, {"Micro", "varchar", "40"}, {"serial", "varchar", "80"},
                  {"Sistema", "varchar", "60"}, {"Data", "datetime"}, {"DataAtividade", "datetime"},
                  {"logoff", "datetime"}, {"Bloqueio", "varchar", "1"}, {"versao", "varchar", "15"},
                  {"setor", "varchar", "30"}, {"sexo", "varchar", "1"}, {"Foto", "longblob"},
                  {"Foto48x48", "blob"}, {"Foto32x32", "blob"}, {"Foto22x22", "blob"}, {"IdFoto22", "int"},
                  {"tipo", "varchar", "20"}, {"qtde", "int"}, {"parada", "varchar", "1"}, {"Maquina", "varchar", "2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("usuario"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("usuario"), QStringLiteral("id_vendedor"), QStringLiteral("id_vendedor"),
               conexao);
}

}  // namespace zv
