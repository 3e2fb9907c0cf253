// The people who use the system (vendedor), their rights rows, the companies each may see,
// the session rows and the small rights-profile tables.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtSql/QSqlQuery>

namespace zv {

// Builds the tables for people, their rights rows, visible companies, sessions and rights profiles
// on the connection named by NomeConexao. Each method describes its columns through DefineCampos,
// which is given no table name, and the CriaArquivoSql call after it turns that pending list into
// the table; indexes follow because they need the columns. No method here drops its table, so rows
// from earlier runs have to be expected. CriaVendedor goes on to the data once its table stands:
// starter rows, missing ids, the rights table through CriaVenSenBlob, then phone numbers, in that
// order.
void TGenericoDb::CriaVendedor(ConexaoBanco *conexao) {
    // The password columns hold salted hashes, hence wider than the old stored form.
    DefineCampos({{"Recno", "int"}, {"id_vendedor", "int"}, {"Empresa", "varchar", "15"},
                  {"Nome", "varchar", "40"}, {"Apelido", "varchar", "40"}, {"Email", "varchar", "100"},
                  {"Pix", "varchar", "200"}, {"EmailConfirmadoquem", "varchar", "40"},
                  {"EmailConfirmadoquando", "datetime"}, {"EmailEmpresa", "varchar", "100"},
                  {"Identidade", "varchar", "20"}, {"CPF", "varchar", "14"}, {"Pis", "varchar", "15"},
                  {"Ctps", "varchar", "19"}, {"Endereco", "varchar", "150"}, {"Bairro", "varchar", "30"},
                  {"Zona", "varchar", "20"}, {"CEP", "varchar", "12"}, {"FoneResidencial", "varchar", "40"},
                  {"FoneComercial", "varchar", "40"}, {"FoneCelular", "varchar", "40"},
                  {"Ramal", "varchar", "20"}, {"admissao", "date"}, {"Cidade", "varchar", "30"},
                  {"Estado", "varchar", "40"}, {"Aniversario", "date"}, {"Historico", "varchar", "60"},
                  {"Tipo", "varchar", "20"}, {"Saldo", "double", "16,4"}, {"Credito", "double", "16,4"},
                  {"Codigo", "varchar", "4"}, {"senha", "varchar", "128"}, {"dadosbancarios", "varchar", "40"},
                  {"demissao", "date"}, {"Profissao", "varchar", "30"}, {"DataPeriodico", "date"},
                  {"SituacaoSaude", "varchar", "20"}, {"checadodireitos", "date"},
                  {"Percentual", "double", "6,2"}, {"ValorFixo", "double", "10,2"},
                  {"metadiaria", "double", "16,4"}, {"metasemanal", "double", "16,4"},
                  {"metamensal", "double", "16,4"}, {"Tabletsenha", "varchar", "10"},
                  {"Tabletemailrelatorio", "varchar", "100"}, {"Salario", "double", "16,4"},
                  {"ValorHora", "double", "16,4"}, {"Inss", "double", "16,4"},
                  {"Bonificacao", "double", "16,4"}, {"Alimentacao", "double", "16,4"},
                  {"Saude", "double", "16,4"}, {"dentista", "double", "16,4"}, {"anuenio", "double", "16,4"},
                  {"BonusTecnico", "double", "16,4"}, {"decimoterceiro", "double", "16,4"},
                  {"ferias", "double", "16,4"}, {"fgts", "double", "16,4"}, {"transporte", "double", "16,4"},
                  {"Foto", "longblob"}, {"Foto48x48", "blob"}, {"Foto32x32", "blob"}, {"Foto22x22", "blob"},
                  {"id_setor", "int"}, {"Setor", "varchar", "30"}, {"perfil", "blob"},
                  {"FeriasInicio", "date"}, {"FeriasFim", "date"}, {"ExibirAgendaVisita", "varchar", "1"},
                  {"Inclusao", "datetime"}, {"ParlivoInicioDesativar", "date"},
                  {"ParlivoFimDesativar", "date"}, {"Assinatura", "longblob"},
                  {"RegistraPontoEletronico", "varchar", "1"}, {"SegEntradaturnoum", "time"},
                  {"SegSaidaturnoum", "time"}, {"SegEntradaturnodois", "time"}, {"SegSaidaturnodois", "time"},
                  {"TerEntradaturnoum", "time"}, {"TerSaidaturnoum", "time"}, {"TerEntradaturnodois", "time"},
                  {"TerSaidaturnodois", "time"}, {"QuaEntradaturnoum", "time"}, {"QuaSaidaturnoum", "time"},
                  {"QuaEntradaturnodois", "time"}, {"QuaSaidaturnodois", "time"},
                  {"QuiEntradaturnoum", "time"}, {"QuiSaidaturnoum", "time"}, {"QuiEntradaturnodois", "time"},
                  {"QuiSaidaturnodois", "time"}, {"SexEntradaturnoum", "time"}, {"SexSaidaturnoum", "time"},
                  {"SexEntradaturnodois", "time"}, {"SexSaidaturnodois", "time"},
                  {"SabEntradaturnoum", "time"}, {"SabSaidaturnoum", "time"}, {"SabEntradaturnodois", "time"},
                  {"SabSaidaturnodois", "time"}, {"DomEntradaturnoum", "time"}, {"DomSaidaturnoum", "time"},
                  {"DomEntradaturnodois", "time"}, {"DomSaidaturnodois", "time"}, {"observacao", "longblob"},
                  {"RdeEmpresaDespesa", "blob"}, {"RdeEmpresaReceita", "blob"},
                  {"Farmaciasenha", "varchar", "20"}, {"CrfNum", "varchar", "30"}, {"CrfUf", "varchar", "2"},
                  {"DireitoSenha", "varchar", "128"}, {"TipoUsuario", "varchar", "10"},
                  {"Direitos", "longblob"}, {"LoginRede", "varchar", "30"}, {"SenhaRede", "varchar", "30"},
                  {"Algoritimo", "varchar", "40"}, {"EmailAssinatura", "varchar", "100"},
                  {"Emailusuario", "varchar", "100"}, {"Emailsenha", "varchar", "100"},
                  {"Sexo", "varchar", "1"}, {"descontopercentual", "double", "10,2"}, {"HomePage", "longblob"},
                  {"SetorParlivo", "longblob"}});
    // Uses the columns gathered just above. The list travels outside the arguments, so a
    // DefineCampos for another table placed between the two calls would end up in this one.
    CriaArquivoSql(NomeConexao, QStringLiteral("vendedor"), conexao);
    // The column is declared as Nome and named here as nome; MySQL ignores case in column names,
    // so both spellings reach the same column.
    CriaIndice(NomeConexao, QStringLiteral("vendedor"), QStringLiteral("vendedornome"), QStringLiteral("nome"));
    CriaIndice(NomeConexao, QStringLiteral("vendedor"), QStringLiteral("vendedorid"), QStringLiteral("id_vendedor"));
    CriaIndice(NomeConexao, QStringLiteral("vendedor"), QStringLiteral("vendedorapelido"), QStringLiteral("apelido"));
    // Serves a search by empresa alone or by empresa with nome. A search by nome alone can't use
    // it, since nome comes second, which is why vendedornome exists beside it.
    CriaIndice(NomeConexao, QStringLiteral("vendedor"), QStringLiteral("vendedorempresanome"),
               QStringLiteral("empresa,nome"));
    // The steps below read and change rows, so they need the open connections. Without ZvDb the
    // method ends after the table calls, even when a conexao was passed in.
    if (!ZvDb) return;
    // All the data steps share this one connection: the one given, or the shared network one when
    // conexao is null. The null test on ZvDb has to come first because ZvDb->Rede is read here.
    ConexaoBanco &rede = conexao ? *conexao : ZvDb->Rede;

    // 1. A seller and a waiter to start with; neither has a password, so neither can log in.
    if (TabelaVazia(QStringLiteral("vendedor"), QStringLiteral("recno"), QString(), QString(), false, &rede)) {
        // The text is kept as plain UTF-8 bytes, so nome, email and tipo have to be turned into
        // QString with fromUtf8 before use.
        const struct {
            const char *nome, *email, *tipo;
        } exemplos[] = {{"Vendedor", "vendedor@empresa.com.br", "VENDEDOR"},
                        {"Garçom", "garcom@empresa.com.br", "GARÇOM"}};
        for (const auto &e : exemplos) {
            // fromUtf8 matters for the ç of the second name; reading the bytes as Latin-1 would
            // store two wrong characters in its place. The result fills both nome and apelido.
            const QString nome = QString::fromUtf8(e.nome);
            // Eleven columns are matched to eleven values by position alone, so a column added to
            // the text needs its value at the same place in the list. id_vendedor is left out on
            // purpose of this list and receives its value from step 2.
            ExecutaSql(QStringLiteral("insert into vendedor (empresa,nome,apelido,sexo,salario,percentual,Email,cidade,"
                                      "estado,tipo,situacaosaude)   VALUES (") +
                           QStringList{ColocarAspas(QStringLiteral("Empresa")), ColocarAspas(nome), ColocarAspas(nome),
                                       ColocarAspas(QStringLiteral("M")), ColocarAspas(QStringLiteral("1")),
                                       ColocarAspas(QStringLiteral("2")), ColocarAspas(QString::fromUtf8(e.email)),
                                       ColocarAspas(QStringLiteral("SALVADOR")), ColocarAspas(QStringLiteral("BA")),
                                       ColocarAspas(QString::fromUtf8(e.tipo)),
                                       ColocarAspas(QStringLiteral("NORMAL"))}
                               .join(QLatin1Char(',')) +
                           ")",
                       &rede);
        }
    }

    // 2.
    ExecutaSql(QStringLiteral("update vendedor set id_vendedor=recno where id_vendedor is null or id_vendedor=0"),
               &rede);

    // 3. The rights rows of older versions lack their stable id.
    if (!ExisteFieldMySql(rede, QStringLiteral("vensenblob"), QStringLiteral("id_cfblob"))) CriaVenSenBlob(conexao);

    // 4. Mobile numbers keep only their digits.
    QStringList padroes;
    // Each sign becomes a pattern that finds it anywhere in the number, such as %(% for the
    // opening bracket. The backslash is LIKE's own escape character, so the sign goes through
    // EscaparLike before the percent signs are put around it; escaping afterwards would disable
    // them too.
    for (const char *sinal : {"(", ")", " ", "-", "/", "\\", "."})
        padroes << ColocarAspas(QStringLiteral("%") + EscaparLike(QString::fromLatin1(sinal)) + "%");
    QSqlQuery q;
    // The fixed text supplies the column for the first pattern and the join supplies it for the
    // other six, giving seven conditions tied by or. Null and empty numbers match none of them and
    // stay as they are. A failed query ends the method here, with the earlier steps already done.
    if (!AbreSql(q, &rede, QStringLiteral("select id_vendedor,fonecelular from vendedor where fonecelular like ") +
                               padroes.join(QStringLiteral(" or fonecelular like "))))
        return;
    // A rewritten number holds none of the seven signs, so it drops out of this select on the next
    // run and the step can be repeated without further changes.
    while (q.next()) {
        // For example (71) 91234-5678 is selected for its brackets, space and hyphen and becomes
        // 71912345678. A field holding just signs becomes an empty text.
        const QString digitos = FiltrarDigitos(q.value(1).toString(), 0).trimmed();
        // The row is found by id_vendedor, so step 2 must have run before: a row whose id was
        // still null would be read by the select but not matched by this condition.
        ExecutaSql(QStringLiteral("update vendedor set fonecelular=") + ColocarAspas(digitos) +
                       " where id_vendedor=" + ColocarAspas(q.value(0).toString()),
                   &rede, true);
    }
}

// Creates the rights rows, which refer to a person through id_vendedor. CriaVendedor calls it when
// id_cfblob is missing from the table, so that column has to stay in the list or the call would be
// repeated on every run.
void TGenericoDb::CriaVenSenBlob(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_cfblob", "int"}, {"id_vendedor", "int"},
                  {"principal", "varchar", "100"}, {"secundario", "varchar", "170"},
                  {"terciario", "varchar", "170"}, {"quaternario", "varchar", "170"},
                  {"mobile", "varchar", "80"}, {"nome", "varchar", "80"}, {"status", "varchar", "1"},
                  {"testado", "varchar", "1"}, {"data", "date"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("vensenblob"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("vensenblob"), QStringLiteral("id_cfblob"), QStringLiteral("id_cfblob"));
    // Finds the rows of one person, and within them one nome. The separate cfblobnome index below
    // covers searches by nome without a person.
    CriaIndice(NomeConexao, QStringLiteral("vensenblob"), QStringLiteral("id_vendedor"),
               QStringLiteral("id_vendedor,nome"));
    CriaIndice(NomeConexao, QStringLiteral("vensenblob"), QStringLiteral("cfblobnome"), QStringLiteral("nome"));
    // The key joins four columns of 100, 170, 170 and 170 characters, 610 in total. MySQL limits
    // the byte length of an index key, so widening any of them has to be weighed against that
    // limit.
    CriaIndice(NomeConexao, QStringLiteral("vensenblob"), QStringLiteral("cfblobTot"),
               QStringLiteral("principal,secundario,terciario,quaternario"));
}

// Same twelve columns, types and widths as CriaVenSenBlob, in a table of its own. The index names
// take the prefix Revenda, while the indexed columns are the same. Change both lists together if
// the two tables are to keep one shape.
void TGenericoDb::CriaRevSenBlob(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_cfblob", "int"}, {"id_vendedor", "int"},
                  {"principal", "varchar", "100"}, {"secundario", "varchar", "170"},
                  {"terciario", "varchar", "170"}, {"quaternario", "varchar", "170"},
                  {"mobile", "varchar", "80"}, {"nome", "varchar", "80"}, {"status", "varchar", "1"},
                  {"testado", "varchar", "1"}, {"data", "date"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("revsenblob"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("revsenblob"), QStringLiteral("Revendaid_cfblob"),
               QStringLiteral("id_cfblob"));
    CriaIndice(NomeConexao, QStringLiteral("revsenblob"), QStringLiteral("Revendaid_vendedor"),
               QStringLiteral("id_vendedor,nome"));
    CriaIndice(NomeConexao, QStringLiteral("revsenblob"), QStringLiteral("Revendacfblobnome"), QStringLiteral("nome"));
    CriaIndice(NomeConexao, QStringLiteral("revsenblob"), QStringLiteral("RevendacfblobTot"),
               QStringLiteral("principal,secundario,terciario,quaternario"));
}

// Ties a company to a person by text, with no id column for either. The widths agree with Empresa
// (15) and Apelido (40) in vendedor, so a name that fits there fits here; widen them together.
void TGenericoDb::CriaVisiEmp(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "15"}, {"Apelido", "varchar", "40"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("visiemp"), conexao);
    // Works on the table by name, so it has to come after CriaArquivoSql. The index calls are kept
    // after it.
    AposCriarTabela(NomeConexao, QStringLiteral("visiemp"));
    CriaIndice(NomeConexao, QStringLiteral("visiemp"), QStringLiteral("Descricao"), QStringLiteral("Descricao"));
    CriaIndice(NomeConexao, QStringLiteral("visiemp"), QStringLiteral("Apelido"), QStringLiteral("Apelido"));
}

// Session rows, with login, logoff and last activity as separate times. The picture columns repeat
// the names and types used in vendedor, so a picture that fits one table fits the other.
void TGenericoDb::CriaUsuario(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Usuario", "varchar", "40"},
                  {"id_vendedor", "int"}, {"Micro", "varchar", "40"}, {"serial", "varchar", "80"},
                  {"Sistema", "varchar", "60"}, {"Data", "datetime"}, {"DataAtividade", "datetime"},
                  {"login", "datetime"}, {"logoff", "datetime"}, {"Bloqueio", "varchar", "1"},
                  {"versao", "varchar", "15"}, {"setor", "varchar", "30"}, {"sexo", "varchar", "1"},
                  {"Foto", "longblob"}, {"Foto48x48", "blob"}, {"Foto32x32", "blob"}, {"Foto22x22", "blob"},
                  {"IdFoto22", "int"}, {"tipo", "varchar", "20"}, {"qtde", "int"}, {"parada", "varchar", "1"},
                  {"Maquina", "varchar", "2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("usuario"), conexao);
    // The one index made here; looking up a session by Usuario or Micro has no index from this
    // method to lean on.
    CriaIndice(NomeConexao, QStringLiteral("usuario"), QStringLiteral("id_vendedor"), QStringLiteral("id_vendedor"));
}

// Despite its name the table goes to NomeConexao, not to the workstation's temporary database, and
// is not dropped first, so this call is no way to empty it.
void TGenericoDb::CriaUsuTmp(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Usuario", "varchar", "40"}, {"Data", "datetime"},
                  {"DataAtividade", "datetime"}, {"status", "varchar", "1"}, {"setor", "varchar", "30"},
                  {"Foto", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("usutmp"), conexao);
    AposCriarTabela(NomeConexao, QStringLiteral("usutmp"));
    CriaIndice(NomeConexao, QStringLiteral("usutmp"), QStringLiteral("Usuario"), QStringLiteral("Usuario"));
}

// The column list is built in two calls, because Recno needs a fourth argument that the brace rows
// do not give. Both must run before CriaArquivoSql, and Recno first if it is to stay the leading
// column.
void TGenericoDb::CriaSenhaPerfil(ConexaoBanco *conexao) {
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), QString(), QStringLiteral("S"));
    DefineCampos({{"id_funcao", "int"}, {"Tipo", "varchar", "20"}, {"Direitos", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("senhaperfil"), conexao);
    // Supports finding a profile by its Tipo, the text that labels the Direitos blob stored in the
    // same row.
    CriaIndice(NomeConexao, QStringLiteral("senhaperfil"), QStringLiteral("senhatipo"), QStringLiteral("tipo"));
}

// Holds just a number and a descricao of up to 50 characters, indexed for lookup by that text.
void TGenericoDb::CriaPerfilGrupo(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "50"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("perfilgrupo"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("perfilgrupo"), QStringLiteral("descricao"), QStringLiteral("descricao"));
}

}  // namespace zv
