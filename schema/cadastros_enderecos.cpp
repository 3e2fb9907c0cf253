// Address and personal-data look-up tables.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

namespace {

// Brings each look-up table to its column list and gives several of them starting rows. A method
// first hands the columns to DefineCampos and then calls CriaArquivoSql with only the table name,
// so the list travels between the two as shared state and no other DefineCampos may come in
// between. Indexes and seed rows follow, because they need the table. One-column lists are seeded
// through SemeiaLista, while estado, orgaoexpedidor and documentoidentificacao fill several
// columns per row and test TabelaVazia themselves. The connection argument is passed on to each
// database step and may be null.
struct EstadoSemente {
    const char *codigo, *descricao, *icmsVenda, *icmsCompra;
};
// The rates are text because CriaEstado pastes them, quoted, into its insert. Decimals need a
// point, as in 17.5 for RO, since MySQL does not read a comma as a decimal sign. IcmsCompra is 7
// for SP and GO and 0 for the rest. EX stands for sales abroad, so a loop over estado also meets a
// row that is no Brazilian state.
constexpr EstadoSemente Estados[] = {
    {"AM", "AMAZONAS", "18", "0"},
    {"PA", "PARÁ", "17", "0"},
    {"AC", "ACRE", "17", "0"},
    {"RO", "RONDÔNIA", "17.5", "0"},
    {"RR", "RORAIMA", "17", "0"},
    {"AP", "AMAPÁ", "18", "0"},
    {"MA", "MARANHÃO", "18", "0"},
    {"PI", "PIAUÍ", "17", "0"},
    {"CE", "CEARÁ", "17", "0"},
    {"RN", "RIO GRANDE DO NORTE", "18", "0"},
    {"PB", "PARAÍBA", "18", "0"},
    {"PE", "PERNAMBUCO", "18", "0"},
    {"AL", "ALAGOAS", "17", "0"},
    {"FN", "FERNANDO DE NORONHA", "18", "0"},
    {"SE", "SERGIPE", "18", "0"},
    {"BA", "BAHIA", "18", "0"},
    {"TO", "TOCANTINS", "18", "0"},
    {"RJ", "RIO DE JANEIRO", "18", "0"},
    {"SP", "SÃO PAULO", "18", "7"},
    {"MG", "MINAS GERAIS", "18", "0"},
    {"ES", "ESPÍRITO SANTO", "17", "0"},
    {"PR", "PARANÁ", "18", "0"},
    {"SC", "SANTA CATARINA", "17", "0"},
    {"RS", "RIO GRANDE DO SUL", "18", "0"},
    {"DF", "DISTRITO FEDERAL", "18", "0"},
    {"GO", "GOIÁS", "17", "7"},
    {"MT", "MATO GROSSO", "17", "0"},
    {"MS", "MATO GROSSO DO SUL", "17", "0"},
    {"EX", "EXTERIOR", "4", "0"},
};

// The cities of the example customer and supplier (table cliente, fornec).
struct CidadeSemente {
    // cidade is matched against the text stored in the table, so it must be spelled as it is
    // there, accents included.
    const char *cidade, *codigo;
};
// CAMPINAS is the city CriaFornec gives its example supplier. If that row moves to another city,
// the new city and its code belong here too.
const CidadeSemente CidadesSemeadas[] = {
    {"SÃO PAULO", "3550308"},
    {"CAMPINAS", "3509502"},
};

// The literals hold accented text in UTF-8, so they are decoded as such before quoting. A plain
// Latin-1 conversion would store PARÁ garbled.
QString Aspas(const char *texto) { return ColocarAspas(QString::fromUtf8(texto)); }

}  // namespace

// Seeds the states once and fills the interstate rates either with the seeds or when the columns
// for them are new. On an installed table that already has those columns, neither happens, so
// rates a user has changed survive the next call.
void TGenericoDb::CriaEstado(ConexaoBanco *conexao) {
    // The column probe takes a reference, so a null argument is first resolved to the connection
    // for NomeConexao. That may be null as well, in which case tinhaPartilha is false and the rate
    // updates below run.
    ConexaoBanco *rede = conexao ? conexao : ConexaoPorTipo(NomeConexao);
    // Must be read before CriaArquivoSql, which brings in picmsinterpart from the column list.
    // Asked afterwards, the answer would be yes even on an old table, and its rows would never get
    // their interstate rates.
    const bool tinhaPartilha = rede && ExisteFieldMySql(*rede, QStringLiteral("estado"), QStringLiteral("picmsinterpart"));
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "2"}, {"Descricao", "varchar", "40"},
                  {"IcmsVenda", "double", "8,2"}, {"IcmsCompra", "double", "8,2"},
                  {"IcmsSubstituicao", "double", "8,7"}, {"MargemLucroPresumida", "double", "8,2"},
                  {"Mva", "double", "16,7"}, {"picmsinterpart", "double", "10,4"},
                  {"picmsinter", "double", "10,4"}, {"pfcpufdest", "double", "10,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("estado"), conexao);
    IndiceCadastro("estado", "Codigo", "Codigo", conexao);
    IndiceCadastro("estado", "Descricao", "Descricao", conexao);
    // The engine does not compare double precisions: set on every call.
    AlterarTipoColuna(QStringLiteral("estado"), QStringLiteral("mva"), QStringLiteral("DOUBLE(16,7)"), conexao);
    // The column list gives IcmsSubstituicao as 8,7, which leaves one digit before the decimal
    // point. DOUBLE(16,7) leaves nine.
    AlterarTipoColuna(QStringLiteral("estado"), QStringLiteral("IcmsSubstituicao"), QStringLiteral("DOUBLE(16,7)"), conexao);
    // Kept in a variable because the inserts below change the answer, and the rate updates still
    // need to know that the table started out empty.
    const bool semear = TabelaVazia(QStringLiteral("estado"), QStringLiteral("codigo"), {}, {}, false, conexao);
    if (semear)
        for (const EstadoSemente &e : Estados)
            ExecutaSql(QStringLiteral("insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES (") +
                           Aspas(e.codigo) + "," + Aspas(e.descricao) + "," + Aspas(e.icmsVenda) + "," +
                           Aspas(e.icmsCompra) + ")",
                       conexao);
    // The inserts name only four columns, so fresh rows also depend on these two updates for
    // picmsinter and pfcpufdest.
    if (semear || !tinhaPartilha) {
        // Worked example: BA is not in the list and gets 12, while SP falls to the second update
        // and gets 7. Both get 2 in pfcpufdest. The two lists must stay identical, or a state
        // would be set twice or not at all. A row whose codigo is null matches neither condition
        // and keeps its values.
        ExecutaSql(QStringLiteral("update estado set picmsinter='12',pfcpufdest=2 where codigo not in "
                                  "('MG','PR','RS','RJ','SC','SP')"),
                   conexao);
        ExecutaSql(QStringLiteral("update estado set picmsinter='7',pfcpufdest=2 where codigo in "
                                  "('MG','PR','RS','RJ','SC','SP')"),
                   conexao);
    }
}

// PreencheCidades comes before the loop at the end because an update reaches only rows that exist.
// The loop fills a code only where it is null or empty: SÃO PAULO without a code gets 3550308, and
// a code already present stays.
void TGenericoDb::CriaCidade(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"cidade", "varchar", "30"}, {"Atualizado", "datetime"},
                  {"cidadecodigo", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("cidade"), conexao);
    IndiceCadastro("cidade", "cidade", "cidade", conexao);
    IndiceCadastro("cidade", "cidadecodigo", "cidadecodigo", conexao);
    PreencheCidades(conexao);
    // The cities of the example rows a new installation starts with carry their IBGE code, so
    // that a company placed in one of them can generate its tax files.
    for (const CidadeSemente &c : CidadesSemeadas)
        ExecutaSql(QStringLiteral("update cidade set cidadecodigo=") + Aspas(c.codigo) + " where cidade=" +
                       Aspas(c.cidade) + " and (cidadecodigo is null or cidadecodigo='')",
                   conexao);
}

// Adds no rows of its own. The width of 9 takes a code written with its hyphen, as in 00000-000.
void TGenericoDb::CriaCep(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"cep", "varchar", "9"}, {"TipoLogradouro", "varchar", "10"},
                  {"Uf", "char", "2"}, {"Cidade", "varchar", "30"}, {"Bairro", "varchar", "30"},
                  {"Logradouro", "varchar", "60"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("cep"), conexao);
    IndiceCadastro("cep", "cep", "cep", conexao);
    IndiceCadastro("cep", "bairro", "bairro", conexao);
}

// The seeds supply only the name, so id_pais is copied from recno afterwards. The update runs on
// every call and also reaches rows added later with a null or zero id, while an id already set is
// left alone. The codigo column is not filled here.
void TGenericoDb::CriaPais(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_pais", "int"}, {"codigo", "varchar", "5"},
                  {"pais", "varchar", "50"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("pais"), conexao);
    SemeiaLista("pais", "pais", "pais", {"BRASIL", "JAPÃO", "ANGOLA"}, conexao);
    ExecutaSql(QStringLiteral("update pais set id_pais=recno where id_pais=0 or id_pais is null"), conexao);
}

// Ten characters is also the width of TipoLogradouro in cep and of Logradouro in fornec and
// revenda. Widening one without the others would let a value in here that does not fit there.
void TGenericoDb::CriaLogradouro(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"logradouro", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("logradouro"), conexao);
    SemeiaLista("logradouro", "logradouro", "logradouro", {"Rua", "Trav", "Av"}, conexao);
}

void TGenericoDb::CriaCivil(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "25"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("civil"), conexao);
    SemeiaLista("civil", "descricao", "descricao", {"CASADO", "SOLTEIRO", "DESQUITADO", "VIUVO", "OUTROS"}, conexao);
}

// The longest seed, the one beginning with Mormons, has 33 characters and fits the 40 of the
// column.
void TGenericoDb::CriaReligiao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "40"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("religiao"), conexao);
    SemeiaLista("religiao", "descricao", "descricao",
                {"Congregação Cristã", "Adventista", "Testemunha de Jeová", "Espirita", "Catolica", "Ateu",
                 "Assembleia de Deus", "Presbiteriana", "Deus é Amor", "Universal do Reino de Deus",
                 "Mormons - Santos dos últimos dias", "Batista Tradicional", "Batista Renovada", "Candomblé",
                 "Agnostico", "Evangelho Quadrangular", "Budista", "Seicho no ie", "outra"},
                conexao);
}

void TGenericoDb::CriaProfissao(ConexaoBanco *conexao) {
    DefineCampos({{"recno", "int"}, {"Descricao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("Profissao"), conexao);
    IndiceCadastro("profissao", "Descricao", "descricao", conexao);
    SemeiaLista("profissao", "descricao", "descricao",
                {"ANALISTA DE SISTEMA", "PROGRAMADOR", "DIGITADOR", "ADMINISTRADOR DE EMPRESA", "ENGENHEIRO CIVIL",
                 "ENGENHEIRO MECÂNICO"},
                conexao);
}

// Each text starts with the grade number, so sorting by the indexed descricao keeps the two
// entries of one grade together: 1. GRAU COMPLETO, then 1. GRAU INCOMPLETO.
void TGenericoDb::CriaInstrucao(ConexaoBanco *conexao) {
    DefineCampos({{"recno", "int"}, {"Descricao", "varchar", "25"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("instrucao"), conexao);
    IndiceCadastro("instrucao", "descricao", "descricao", conexao);
    SemeiaLista("instrucao", "descricao", "descricao",
                {"1. GRAU COMPLETO", "2. GRAU COMPLETO", "3. GRAU COMPLETO", "1. GRAU INCOMPLETO",
                 "2. GRAU INCOMPLETO", "3. GRAU INCOMPLETO"},
                conexao);
}

// Only the table and its index are set up; no languages are inserted by this method.
void TGenericoDb::CriaIdioma(ConexaoBanco *conexao) {
    DefineCampos({{"recno", "int"}, {"Descricao", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("idioma"), conexao);
    IndiceCadastro("idioma", "Descricao", "descricao", conexao);
}

void TGenericoDb::CriaCursos(ConexaoBanco *conexao) {
    DefineCampos({{"recno", "int"}, {"Nome", "varchar", "60"}, {"Cursos", "varchar", "30"},
                  {"Realizada", "datetime"}, {"Duracao", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("cursos"), conexao);
}

void TGenericoDb::CriaTipoCurso(ConexaoBanco *conexao) {
    DefineCampos({{"recno", "int"}, {"Descricao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tipocurso"), conexao);
    IndiceCadastro("tipocurso", "Descricao", "Descricao", conexao);
}

// Rows need a description and an abbreviation together, which a one-value list cannot carry, so
// the method builds its own inserts.
void TGenericoDb::CriaOrgaoExpedidor(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "40"}, {"sigla", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("orgaoexpedidor"), conexao);
    // The column order matters: MySQL can use this index to search by descricao, alone or with
    // sigla, but not by sigla alone.
    IndiceCadastro("orgaoexpedidor", "DescricaoSigla", "descricao,sigla", conexao);
    // The test is on the whole table. Deleting one seeded row does not bring it back, but emptying
    // the table brings back all six on the next call.
    if (TabelaVazia(QStringLiteral("orgaoexpedidor"), QStringLiteral("recno"), {}, {}, false, conexao)) {
        // The ANVISA description has exactly 40 characters, the full width of the column. MySQL
        // counts characters here and not bytes, so the accents take no extra room, but a longer
        // text needs a wider column first.
        static const char *const orgaos[][2] = {{"SECRETARIA DE SEGURANÇA PÚBLICA", "SSP"},
                                                {"POLICIA MILITAR", "PM"},
                                                {"CONSELHO REGIONAL DE MEDICINA", "CRM"},
                                                {"CORPO DE BOMBEIROS MILITAR", "CBM"},
                                                {"ORDEM DOS ADVOGADOS DO BRASIL", "OAB"},
                                                {"AGÊNCIA NACIONAL DE VIGILÂNCIA SANITÁRIA", "ANVISA"}};
        for (const auto &o : orgaos)
            ExecutaSql(QStringLiteral("insert into orgaoexpedidor (descricao,sigla) VALUES (") + Aspas(o[0]) + "," +
                           Aspas(o[1]) + ")",
                       conexao);
    }
}

// Works like CriaOrgaoExpedidor, except that the second value goes into an integer column. It is
// sent as quoted text and MySQL converts it, so '13' is stored as 13.
void TGenericoDb::CriaDocumentoIdentificacao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "40"}, {"codigo", "int", "2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("documentoidentificacao"), conexao);
    IndiceCadastro("documentoidentificacao", "DescricaoCodigo", "descricao,codigo", conexao);
    if (TabelaVazia(QStringLiteral("documentoidentificacao"), QStringLiteral("recno"), {}, {}, false, conexao)) {
        // The codes have gaps, going from 2 to 5 and from 7 to 13. They are data and not positions
        // in the list, so a new entry must bring its own code and must not renumber the others.
        static const char *const documentos[][2] = {{"CARTEIRA DE REGISTRO PROFISSIONAL", "1"},
                                                    {"CARTEIRA DE IDENTIDADE", "2"},
                                                    {"CERTIDÃO DE NASCIMENTO", "5"},
                                                    {"CERTIDÃO DE CASAMENTO", "6"},
                                                    {"CERTIFICADO DE RESERVISTA", "7"},
                                                    {"PASSAPORTE", "13"}};
        for (const auto &d : documentos)
            ExecutaSql(QStringLiteral("insert into documentoidentificacao (descricao,codigo) VALUES (") +
                           Aspas(d[0]) + "," + Aspas(d[1]) + ")",
                       conexao);
    }
}

void TGenericoDb::CriaSituacao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Situacao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("situacao"), conexao);
}

// The reasons are starting entries for a list that can grow; new ones must fit in 30 characters.
void TGenericoDb::CriaMotivoCancela(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("motivocancela"), conexao);
    SemeiaLista("motivocancela", "Descricao", "recno", {"Custos", "Suporte nao atende", "Demora resolver bugs"},
                conexao);
}

// CriaExtra2 and CriaExtra3 repeat this layout for their own tables. Nothing is shared between the
// three, so a width changed here does not reach the others.
void TGenericoDb::CriaExtra1(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "70"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("extra1"), conexao);
    IndiceCadastro("extra1", "Descricao", "Descricao", conexao);
}

void TGenericoDb::CriaExtra2(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "70"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("extra2"), conexao);
    IndiceCadastro("extra2", "Descricao", "Descricao", conexao);
}

void TGenericoDb::CriaExtra3(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "70"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("extra3"), conexao);
    IndiceCadastro("extra3", "Descricao", "Descricao", conexao);
}
}  // namespace zv
