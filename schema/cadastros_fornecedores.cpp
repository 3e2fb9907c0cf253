// Supplier, reseller and carrier tables.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

// Brings the supplier, reseller, commission and carrier tables to their column lists. Each method
// sets the list through DefineCampos or DefineCamposContato and then calls CriaArquivoSql, which
// receives only the table name and so depends on the list set just before. Indexes and data
// repairs come after the table exists. In fornec and revenda, rows without an id take the value of
// recno, and an empty fornec first receives an example supplier. CriaRevenda also sees to it that
// the table revsenblob is there.
void TGenericoDb::CriaFornec(ConexaoBanco *conexao) {
    // CPF at 14 characters takes the punctuated form 000.000.000-00 exactly, and CGC at 20 has
    // room for the 18 of a punctuated company number. A narrower column would cut the punctuated
    // forms.
    DefineCampos({{"Recno", "int"}, {"Ativo", "varchar", "1"}, {"Fantasia", "varchar", "60"},
                  {"id_fornecedor", "int"}, {"Nome", "varchar", "60"}, {"Pix", "varchar", "200"},
                  {"Empresa", "varchar", "15"}, {"Contato", "varchar", "20"}, {"TipoCli", "varchar", "10"},
                  {"Historico", "blob"}, {"CPF", "varchar", "14"}, {"CGC", "varchar", "20"},
                  {"identificaestrangeiro", "varchar", "20"}, {"InscricaoEstadual", "varchar", "20"},
                  {"InscricaoMunicipal", "varchar", "20"}, {"inatividade", "date"}, {"Fundacao", "date"},
                  {"Endereco", "varchar", "60"}, {"referencia", "varchar", "50"},
                  {"Logradouro", "varchar", "10"}, {"Numero", "varchar", "10"},
                  {"Bairro", "varchar", "30"}, {"Cidade", "varchar", "30"}, {"UF", "varchar", "2"},
                  {"Estado", "varchar", "40"}, {"id_pais", "int"}, {"Pais", "varchar", "30"},
                  {"CEP", "varchar", "12"}, {"FoneResidencial", "varchar", "30"},
                  {"FoneComercial", "varchar", "30"}, {"Fax", "varchar", "20"},
                  {"Email", "varchar", "100"}, {"EmailConfirmadoquem", "varchar", "40"},
                  {"EmailConfirmadoquando", "datetime"}, {"ClienteDesde", "date"},
                  {"Atividade", "varchar", "20"}, {"DiasPagar1", "int"}, {"DiasPagar2", "int"},
                  {"DiasPagar3", "int"}, {"DiasPagar4", "int"}, {"DiasPagar5", "int"},
                  {"DiasPagar6", "int"}, {"DiasPagar7", "int"}, {"Desconto", "double", "8,2"},
                  {"ccustop", "varchar", "30"}, {"ccustos", "varchar", "30"},
                  {"DadosBancarios", "varchar", "40"}, {"Inclusao", "datetime"},
                  {"ReterIss", "varchar", "1"}, {"Extra1", "varchar", "20"}, {"Extra2", "varchar", "20"},
                  {"Contribuinte", "char", "1"}, {"suframa", "varchar", "12"},
                  {"codigoparticipante", "varchar", "60"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("fornec"), conexao);
    // The index is called cliente, but the column behind it is Fantasia.
    IndiceCadastro("fornec", "cliente", "Fantasia", conexao);
    IndiceCadastro("fornec", "Nome", "Nome", conexao);
    // Only an empty table gets the example, so it does not appear among real suppliers. If every
    // supplier is deleted, the next call inserts it again.
    if (TabelaVazia(QStringLiteral("fornec"), QStringLiteral("Fantasia"), {}, {}, false, conexao)) {
        // The values are matched to the insert's columns by position alone: eight texts for eight
        // columns. CAMPINAS is the city, SP the UF, and the final SÃO PAULO is the state name, not
        // a city. A column added to the insert needs its value at the same place in this list.
        QStringList valores;
        for (const char *v : {"Empresa", "FORNECEDOR EXEMPLO", "FORNECEDOR EXEMPLO LTDA", "COMERCIAL", "BOM",
                              "CAMPINAS", "SP", "SÃO PAULO"})
            valores.append(ColocarAspas(QString::fromUtf8(v)));
        ExecutaSql(QStringLiteral("insert into fornec (empresa,fantasia,nome,Contato,TipoCli,cidade,UF,Estado)   "
                                  "VALUES (") +
                       valores.join(",") + ")",
                   conexao);
    }
    ExecutaSql(QStringLiteral("update fornec set codigoparticipante=null where codigoparticipante<=0"), conexao);
    // Comes after the example insert, which does not name id_fornecedor, so the new row gets its
    // id in the same call. A row with recno 7 and an id of null or 0 becomes 7; other ids are
    // kept.
    ExecutaSql(QStringLiteral("update fornec set id_fornecedor=recno where id_fornecedor is null or id_fornecedor=0"),
               conexao);
}

// Aniversario is text of five characters, enough for a day and month such as 25/12 but not for a
// year. In revenda the column of the same name is a date, so values cannot be copied between them
// unchanged.
void TGenericoDb::CriaFornecContato(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Registro", "int"}, {"Cargo", "varchar", "30"},
                  {"Contato", "varchar", "50"}, {"Aniversario", "varchar", "5"},
                  {"Telefone", "varchar", "30"}, {"Email", "varchar", "100"},
                  {"EmailConfirmadoquem", "varchar", "40"}, {"EmailConfirmadoquando", "datetime"},
                  {"Endereco", "varchar", "60"}, {"Bairro", "varchar", "30"}, {"Cep", "varchar", "12"},
                  {"msg", "char", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("forneccontato"), conexao);
}

// The occurrence and its registration each have their own time and person, so an event can be
// entered later and by someone else. pontuacao is an integer and keeps no fractions.
void TGenericoDb::CriaFornecAvaliacao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Registro", "int"}, {"ocorrenciaquando", "datetime"},
                  {"ocorrenciaquem", "varchar", "40"}, {"Registradoquando", "datetime"},
                  {"registroquem", "varchar", "40"}, {"descricao", "varchar", "150"}, {"pontuacao", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("fornecavaliacao"), conexao);
}

// Prepares the reseller table, fills missing ids and then checks a second table, revsenblob, which
// is created from here when it cannot be read.
void TGenericoDb::CriaRevenda(ConexaoBanco *conexao) {
    // One row can hold a company (RazaoSocial, CGC) as well as a person (admissao, demissao,
    // Aniversario). The billing address columns ending in Cob have the same widths as the main
    // ones, for example 60 for Endereco and EnderecoCob, so the main address fits when copied.
    // Change such widths in pairs.
    DefineCampos({{"Recno", "int"}, {"Id_Revenda", "int"}, {"Empresa", "varchar", "15"},
                  {"Fantasia", "varchar", "60"}, {"RazaoSocial", "varchar", "60"},
                  {"Nome", "varchar", "60"}, {"Pix", "varchar", "200"}, {"Apelido", "varchar", "20"},
                  {"descontopercentual", "double", "10,2"}, {"Inclusao", "datetime"},
                  {"Email", "varchar", "100"}, {"EmailConfirmadoquem", "varchar", "40"},
                  {"EmailConfirmadoquando", "datetime"}, {"homepage", "varchar", "100"},
                  {"Identidade", "varchar", "20"}, {"CGC", "varchar", "20"}, {"CPF", "varchar", "14"},
                  {"InscricaoEstadual", "varchar", "20"}, {"InscricaoMunicipal", "varchar", "20"},
                  {"Endereco", "varchar", "60"}, {"Referencia", "varchar", "50"},
                  {"Bairro", "varchar", "30"}, {"CEP", "varchar", "12"},
                  {"FoneResidencial", "varchar", "40"}, {"FoneComercial", "varchar", "40"},
                  {"Celular", "varchar", "40"}, {"Voip", "varchar", "40"}, {"UF", "varchar", "2"},
                  {"Fax", "varchar", "20"}, {"admissao", "date"}, {"demissao", "date"}, {"id_pais", "int"},
                  {"Pais", "varchar", "30"}, {"Cidade", "varchar", "30"}, {"Estado", "varchar", "40"},
                  {"Aniversario", "date"}, {"Historico", "blob"}, {"Profissao", "varchar", "20"},
                  {"Saldo", "double", "16,4"}, {"Login", "varchar", "20"}, {"senha", "varchar", "10"},
                  {"Foto", "longblob"}, {"Foto48x48", "blob"}, {"Foto32x32", "blob"},
                  {"Foto22x22", "blob"}, {"id_setor", "int"}, {"Setor", "varchar", "30"},
                  {"perfil", "blob"}, {"FeriasInicio", "date"}, {"FeriasFim", "date"},
                  {"ExibirAgendaVisita", "varchar", "1"}, {"Percentual", "double", "6,2"},
                  {"Contacorrente", "varchar", "100"}, {"BancoNome", "varchar", "60"},
                  {"Bancoagencia", "varchar", "10"}, {"BancoConta", "varchar", "15"},
                  {"Credito", "double", "16,4"}, {"ordem", "int"}, {"Graduacao", "int"},
                  {"diasmaximodebito", "double", "16,4"}, {"Atividade", "varchar", "20"},
                  {"Contato", "varchar", "20"}, {"FaturaRevenda", "char", "1"},
                  {"Vendedor", "varchar", "40"}, {"EnderecoCob", "varchar", "60"},
                  {"BairroCob", "varchar", "30"}, {"CidadeCob", "varchar", "30"},
                  {"CEPCob", "varchar", "12"}, {"UFCob", "varchar", "2"}, {"Zona", "varchar", "20"},
                  {"Logradouro", "varchar", "10"}, {"Numero", "varchar", "10"},
                  {"TipoCli", "varchar", "10"}, {"Preco", "varchar", "1"},
                  {"LimiteCredito", "double", "10,2"}, {"Tabletsenha", "varchar", "10"},
                  {"DireitoSenha", "varchar", "20"}, {"TipoUsuario", "varchar", "10"},
                  {"EmailAssinatura", "varchar", "100"}, {"Emailusuario", "varchar", "100"},
                  {"Emailsenha", "varchar", "100"}, {"Sexo", "varchar", "1"}, {"SetorParlivo", "longblob"},
                  {"LoginRede", "varchar", "30"}, {"SenhaRede", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("revenda"), conexao);
    IndiceCadastro("revenda", "revendafantasiafantasia", "fantasia", conexao);
    IndiceCadastro("revenda", "revendanome", "nome", conexao);
    IndiceCadastro("revenda", "revendaapelido", "apelido", conexao);
    // Supports searches by id_revenda, which is a column of its own and can differ from recno once
    // it has been set.
    IndiceCadastro("revenda", "revendaid", "id_revenda", conexao);
    // Only null or zero ids are filled, so running it again changes nothing on rows already
    // numbered.
    ExecutaSql(QStringLiteral("update revenda set id_revenda=recno where id_revenda is null or id_revenda=0"), conexao);
    // The probe below needs a real connection object, so a null argument is resolved first. If
    // none is found, the check on revsenblob is skipped and not taken as a missing table.
    ConexaoBanco *rede = conexao ? conexao : ConexaoPorTipo(NomeConexao);
    // With limit 0 the select returns no rows and only shows whether it can run. It names
    // id_cfblob, so a table without that column counts as missing too.
    if (rede && !ExisteArquivoMySql(*rede, QStringLiteral("select id_cfblob from revsenblob limit 0")))
        CriaRevSenBlob(conexao);
}

// The columns come from DefineCamposContato and not from a list in this method, so a change to
// this table's layout has to be made there.
void TGenericoDb::CriaRevendaContato(ConexaoBanco *conexao) {
    DefineCamposContato();
    CriaArquivoSql(NomeConexao, QStringLiteral("revendacontato"), conexao);
}

// ComPer at 5,2 goes up to 999.99 and ComVal at 10,2 up to 99999999.99. Codigo is text, so leading
// zeros are kept.
void TGenericoDb::CriaVendedorCom(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"},
                  {"Nome", "varchar", "40"}, {"ComPer", "double", "5,2"}, {"ComVal", "double", "10,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("vendedorcom"), conexao);
}

// UF and UF2 are separate two-letter columns, so a carrier can have two states on record. CNPJ at
// 20 characters has room for the punctuated number, which takes 18.
void TGenericoDb::CriaTranspor(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Nome", "varchar", "60"}, {"Placa", "varchar", "15"},
                  {"Endereco", "varchar", "50"}, {"Municipio", "varchar", "30"}, {"UF", "varchar", "2"},
                  {"InscricaoEstadual", "varchar", "20"}, {"CNPJ", "varchar", "20"},
                  {"UF2", "varchar", "2"}, {"rntc", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("transpor"), conexao);
    IndiceCadastro("transpor", "Nome", "Nome", conexao);
}
}  // namespace zv
