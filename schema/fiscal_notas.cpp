// Electronic invoices (NF-e, NFC-e, CF-e), the documents they refer to and the relations
// that turn a supplier's purchase XML into the company's own codes.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

namespace {

// Starting translation rules of purchase XMLs. They ship with the program as data and go in as
// escaped rows: nothing fetched from outside is run as SQL. None ship in this release; the
// users keep the rules in the table editor.
const std::initializer_list<std::initializer_list<const char *>> RegrasXmlEntradaIniciais = {};

// danfe and its history twin danfehst share columns and indexes; only the live table gets the
// environment repair, and it runs before the indexes.
void CriaTabelaDanfe(const QString &tabela, ConexaoBanco *conexao, bool corrigirAmbiente) {
    // A column added here reaches both tables, which lets a row be copied from one to the other
    // column by column.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Maquina", "varchar", "2"},
                  {"cliente", "varchar", "60"}, {"NotaFiscal", "varchar", "10"}, {"Danfe", "varchar", "150"},
                  {"xmlx", "longblob"}, {"xmlx_cancelado", "longblob"}, {"Numero", "varchar", "20"},
                  {"ambiente", "varchar", "20"}, {"autorizacao", "varchar", "20"},
                  {"nRegDPEC", "varchar", "70"}, {"DhRegDPEC", "varchar", "20"}, {"DataHora", "datetime"},
                  {"TipoNfcNfe", "varchar", "3"}, {"QtTentou", "int"}});
    CriaArquivoSql(NomeConexao, tabela, conexao);
    // The update names danfe itself and not tabela, so corrigirAmbiente may be true only when
    // tabela is danfe; with danfehst it would change the live table instead. A null ambiente
    // becomes Producao, while an empty text or another value stays.
    if (corrigirAmbiente)
        ExecutaSql("update danfe set ambiente=" + ColocarAspas(QStringLiteral("Producao")) +
                       " where ambiente is null",
                   conexao);
    // This index and the next two start with empresa, so they serve searches inside one company. A
    // search by note or key without the company cannot use them that way.
    CriaIndice(NomeConexao, tabela, QStringLiteral("NotaFiscal"), QStringLiteral("empresa,NotaFiscal"));
    CriaIndice(NomeConexao, tabela, QStringLiteral("Danfe"), QStringLiteral("empresa,Danfe"));
    CriaIndice(NomeConexao, tabela, QStringLiteral("numero"), QStringLiteral("empresa,numero"));
    // The few denied notes of a month, among years of authorised ones (the tax file).
    CriaIndice(NomeConexao, tabela, QStringLiteral("AutorizacaoData"), QStringLiteral("autorizacao,DataHora"));
}

}  // namespace

// No row is inserted here, so a company has no fiscal settings until something else writes them,
// and a reader has to expect an empty result. The nfe and nfce columns form parallel groups, which
// lets the two kinds of document differ in environment, form of emission and contingency.
void TGenericoDb::CriaConfigFiscal(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_Empresa", "int"}, {"hash_md5", "varchar", "32"}, {"arquivo", "blob"},
                  {"senha", "varchar", "40"}, {"caminho", "varchar", "150"}, {"serial", "varchar", "40"},
                  {"SSLLib", "int"}, {"CryptLib", "int"}, {"HttpLib", "int"}, {"XmlSignLib", "int"},
                  {"SSLType", "int"}, {"crt", "varchar", "1"}, {"nfeambiente", "varchar", "1"},
                  {"nfeformaemissao", "varchar", "1"}, {"nfetipodanfe", "varchar", "1"},
                  {"nfedatahoracontingencia", "datetime"}, {"nfemotivocontingencia", "varchar", "255"},
                  {"nfceambiente", "varchar", "1"}, {"nfceformaemissao", "varchar", "1"},
                  {"nfcetipodanfe", "varchar", "1"}, {"nfcedatahoracontingencia", "datetime"},
                  {"nfcemotivocontingencia", "varchar", "255"}, {"cfopnfcecab", "varchar", "6"},
                  {"nfcencmpadraovenda", "varchar", "15"}, {"nfcecstpadraovenda", "varchar", "4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("configfiscal"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("configfiscal"), QStringLiteral("id_Empresa"),
               QStringLiteral("id_Empresa"));
}

// Passes true because this is the table the ambiente repair names.
void TGenericoDb::CriaDanfe(ConexaoBanco *conexao) {
    CriaTabelaDanfe(QStringLiteral("danfe"), conexao, true);
}

// With false, a null ambiente in the history stays null, so a reader of danfehst has to expect
// one.
void TGenericoDb::CriaDanfehst(ConexaoBanco *conexao) {
    CriaTabelaDanfe(QStringLiteral("danfehst"), conexao, false);
}

// A correction is tied to its invoice by the danfe text, as wide here as in the danfe table, and
// not by an id. Several corrections of one invoice are told apart by nSeqEvento, which the index
// does not hold, so a reader who wants the latest one has to ask for that order.
void TGenericoDb::CriaDanfecc(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"danfe", "varchar", "150"}, {"Correcao", "varchar", "1000"},
                  {"nSeqEvento", "int"}, {"xmlResp", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("danfecc"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("danfecc"), QStringLiteral("Danfecc"), QStringLiteral("Danfe"));
}

// Both ids depend on the table name stored with them: id_clifor is read with tabelacadastro and
// id_movimento with tabelamov. Movement 7 of two tables is two different movements, so a query by
// the id alone can mix their addresses.
void TGenericoDb::CriaEnderecoDanfe(ConexaoBanco *conexao) {
    DefineCampos({{"recno", "int"}, {"id_clifor", "int"}, {"tabelacadastro", "varchar", "15"},
                  {"tabelamov", "varchar", "15"}, {"id_movimento", "int"}, {"retiradaentrada", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("enderecodanfe"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("enderecodanfe"), QStringLiteral("indmovtabmov"),
               QStringLiteral("id_movimento,tabelamov,retiradaentrada"));
}

// The list has no company column, so a number recorded for one company counts for the others in
// the same database. Numero is text, so 15 and 015 are different entries.
void TGenericoDb::CriaNFImp(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Numero", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("nfimp"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("nfimp"), QStringLiteral("Numero"), QStringLiteral("Numero"));
}

// The vehicle data hangs on a sale item through id_vendadet, and the field names follow the
// vehicle group of the NF-e. VIN has room for a single character and is only a mark; the chassis
// number goes in chassi, which has the seventeen characters it needs.
void TGenericoDb::CriaDetEspecificoVeicNovos(ConexaoBanco *conexao) {
    // Starts from an empty definition, so that columns of a table created before cannot slip into
    // this one.
    LimpaDefinicaoCampos();
    DefineCampos({{"recno", "int"}, {"id_vendadet", "int"}, {"tpop", "int"}, {"chassi", "varchar", "17"},
                  {"ccor", "varchar", "4"}, {"xcor", "varchar", "40"}, {"pot", "varchar", "4"},
                  {"cilin", "varchar", "4"}, {"pesol", "double", "16,4"}, {"pesob", "double", "16,2"},
                  {"nserie", "varchar", "9"}, {"tpcomb", "varchar", "2"}, {"nmotor", "varchar", "21"},
                  {"cmt", "double", "16,4"}, {"dist", "varchar", "4"}, {"anomod", "int"}, {"anofab", "int"},
                  {"tppint", "varchar", "1"}, {"tpveic", "int"}, {"espveic", "int"}, {"VIN", "varchar", "1"},
                  {"condveic", "int"}, {"cmod", "int"}, {"ccordenatran", "int"}, {"lota", "int"},
                  {"tprest", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("detespecificoveicnovos"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("detespecificoveicnovos"), QStringLiteral("idpesquisa"),
               QStringLiteral("id_vendadet"));
}

// The sale, authorised and cancelled XML have columns of their own, and DataHoraCancel is apart
// from DataHora, so a cancellation can be recorded without overwriting the sale. CHV_CFE takes the
// 44-digit key even with its CFe prefix, 47 characters in all.
void TGenericoDb::CriaDanfeCFe(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"data", "date"}, {"DataHora", "datetime"},
                  {"DataHoraCancel", "datetime"}, {"cliente", "varchar", "60"}, {"cnf", "varchar", "6"},
                  {"NR_SAT", "varchar", "60"}, {"CHV_CFE", "varchar", "50"}, {"xmlvenda", "longblob"},
                  {"xmlautorizado", "longblob"}, {"xmlcancelado", "longblob"},
                  {"ambiente", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("danfecfe"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("danfecfe"), QStringLiteral("empcnf"),
               QStringLiteral("empresa,cnf"));
    CriaIndice(NomeConexao, QStringLiteral("danfecfe"), QStringLiteral("empchv"),
               QStringLiteral("empresa,CHV_CFE"));
    CriaIndice(NomeConexao, QStringLiteral("danfecfe"), QStringLiteral("empnum"),
               QStringLiteral("empresa,numero"));
}

// chavedfe has exactly the 44 characters of an access key, so the key has to be stored without
// spaces and without the NFe prefix.
void TGenericoDb::CriaDanfeManifesto(ConexaoBanco *conexao) {
    LimpaDefinicaoCampos();
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"fornec_cnpj", "varchar", "15"},
                  {"fornec_ie", "varchar", "15"}, {"dhEmi", "datetime"}, {"situacao", "varchar", "15"},
                  {"xml", "longblob"}, {"nf", "int"}, {"chavedfe", "varchar", "44"}, {"cstat", "int"},
                  {"nsu", "int"}, {"manifdestconfirmacao", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("danfemanifesto"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("danfemanifesto"), QStringLiteral("empcodse"),
               QStringLiteral("empresa,fornec_cnpj"));
    // Unlike its two neighbours, this index leaves out empresa: an access key identifies a
    // document by itself, so it can be looked up before the company is known.
    CriaIndice(NomeConexao, QStringLiteral("danfemanifesto"), QStringLiteral("empcodbarse"),
               QStringLiteral("chavedfe"));
    // With empresa first and nsu second, the highest nsu of a company stands at the end of its
    // stretch of the index and can be read without going through the rows.
    CriaIndice(NomeConexao, QStringLiteral("danfemanifesto"), QStringLiteral("empnsu"),
               QStringLiteral("empresa,nsu"));
}

void TGenericoDb::CriaNfeConhecimento(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"numero", "varchar", "15"}, {"empresa", "varchar", "15"},
                  {"mesemis", "varchar", "7"}, {"tipo", "varchar", "20"}, {"chvacesso", "varchar", "50"},
                  {"uf", "varchar", "2"}, {"cnpj", "varchar", "18"}, {"modelo", "varchar", "10"},
                  {"serie", "varchar", "5"}, {"numeronf", "varchar", "10"}, {"inscestadual", "varchar", "20"},
                  {"numecf", "varchar", "3"}, {"numcoo", "varchar", "9"}, {"export_nre", "varchar", "15"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("nfeconhecimento"), conexao);
    // With Numero first, the index serves a number with or without its company, but not a listing
    // of one company. It covers numero; the separate numeronf has no index.
    CriaIndice(NomeConexao, QStringLiteral("nfeconhecimento"), QStringLiteral("NumEmp"),
               QStringLiteral("Numero,Empresa"));
}

// A row sets the supplier's values beside the company's own: cfopfornec, UnidadeXml, QtdeXml and
// cstxml stand against cfop, Unidade, QtdeRelacionada and cst. When one side is changed, the other
// has to be looked at with it.
void TGenericoDb::CriaCodOrigFornec(ConexaoBanco *conexao) {
    LimpaDefinicaoCampos();
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "11"},
                  {"CodigoBarra", "varchar", "22"}, {"descricaofornec", "varchar", "80"},
                  {"cst", "varchar", "5"}, {"cfop", "varchar", "5"}, {"cfopfornec", "varchar", "5"},
                  {"Unidade", "varchar", "4"}, {"QtdeRelacionada", "double", "16,4"},
                  {"PrecoVenda", "double", "16,4"}, {"Precocompra", "double", "16,4"},
                  {"UnidadeXml", "varchar", "4"}, {"QtdeXml", "double", "16,4"}, {"cstxml", "varchar", "5"},
                  {"relacao", "int"}, {"cean", "varchar", "22"}, {"vuncom", "double", "16,4"},
                  {"qtdetotal", "double", "16,4"}, {"nitem", "int"}, {"cstpis", "varchar", "4"},
                  {"cstcofins", "varchar", "4"}, {"Ncm", "varchar", "15"}, {"fornecedor", "varchar", "18"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("codorigfornec"), conexao);
    // This index and the next start from codigo or codigobarra. Neither holds fornecedor or cean,
    // so a search that starts from the supplier's side gets no help from them.
    CriaIndice(NomeConexao, QStringLiteral("codorigfornec"), QStringLiteral("empcodse"),
               QStringLiteral("codigo,empresa"));
    CriaIndice(NomeConexao, QStringLiteral("codorigfornec"), QStringLiteral("empcodbarse"),
               QStringLiteral("codigobarra,empresa"));
}

// A rule has two halves: crt, cfopxml and sittribxml are what is looked up, and cfopmovimento,
// sittribcadastro and cfopcadastrosaida are the answer.
void TGenericoDb::CriaTabelaRelacaoXmlentrada(ConexaoBanco *conexao) {
    LimpaDefinicaoCampos();
    DefineCampos({{"Recno", "int"}, {"crt", "int"}, {"cfopxml", "varchar", "5"},
                  {"sittribxml", "varchar", "5"}, {"cfopmovimento", "varchar", "5"},
                  {"sittribcadastro", "varchar", "5"}, {"cfopcadastrosaida", "varchar", "5"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tabelarelacaoxmlentrada"), conexao);
    // The columns stand in lookup order, so crt alone, or crt with cfopxml, can use the index as
    // well as the full triple.
    CriaIndice(NomeConexao, QStringLiteral("tabelarelacaoxmlentrada"), QStringLiteral("geral"),
               QStringLiteral("crt,cfopxml,sittribxml"));
    // With RegrasXmlEntradaIniciais empty, a new table stays without rules. A rule added there
    // needs six texts in the order of the column list below, and it would reach only databases
    // whose table is still empty, not those where users already keep rules.
    if (TabelaVazia(QStringLiteral("tabelarelacaoxmlentrada"), QStringLiteral("recno"), {}, {}, false,
                    conexao))
        InsereLinhasFiscal("tabelarelacaoxmlentrada",
                           "crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida",
                           RegrasXmlEntradaIniciais, conexao);
}

}  // namespace zv
