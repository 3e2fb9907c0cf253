// Transport documents (MDF-e and CT-e) and their child rows, keyed by id_tabela and tipo.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

// Creates the tables that hold electronic transport documents and the rows that hang off them, one
// method per table. Each method runs the same steps: DefineCampos lists the columns as name, type
// and optional size, CriaArquivoSql creates the table, and CriaIndice adds its indexes. The table
// call receives no column list, so it depends on what DefineCampos left behind and the order must
// hold. Rows refer to each other by plain integer ids with no foreign key requested, so the code
// that writes or deletes a parent has to keep its children in step.
void TGenericoDb::CriaDanfeMdfe(ConexaoBanco *conexao) {
    // MySQL reads "10,4" as ten digits in all with four after the point, so valortotalcarga and
    // pesototalcarga top out at 999999.9999. The three xml columns are separate, so one row can
    // keep the plain, authorised and cancelled documents side by side.
    DefineCampos({{"Recno", "int"}, {"id_mdfe", "int"}, {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "20"}, {"serie", "varchar", "3"}, {"nf", "varchar", "25"},
                  {"id_veiculo", "int"}, {"rntrc", "varchar", "15"}, {"ciot", "varchar", "15"},
                  {"emissao", "datetime"}, {"inicioviagem", "datetime"}, {"uf", "varchar", "2"},
                  {"ufdescarregamento", "varchar", "2"}, {"emitprestaservicotransp", "varchar", "30"},
                  {"modalidade", "varchar", "12"}, {"autorizacao", "varchar", "20"},
                  {"codagendamentoporto", "varchar", "20"}, {"ambiente", "varchar", "20"},
                  {"CHV_MDFe", "varchar", "50"}, {"valortotalcarga", "double", "10,4"},
                  {"pesototalcarga", "double", "10,4"}, {"undmedidapeso", "varchar", "5"},
                  {"xml", "longblob"}, {"xmlautorizado", "longblob"}, {"xmlcancelado", "longblob"},
                  {"observacao", "blob"}, {"observacaofisco", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("danfemdfe"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("danfemdfe"), QStringLiteral("idmdfe"), QStringLiteral("id_mdfe"));
    // A composite index works from its left column: it serves a search by empresa, or by empresa
    // and nf, but not by nf alone. The column is declared as Empresa; MySQL ignores case in column
    // names.
    CriaIndice(NomeConexao, QStringLiteral("danfemdfe"), QStringLiteral("empcnf"),
               QStringLiteral("empresa,nf"));
    // An access key has 44 digits and fits the 50 characters of CHV_MDFe. A search by key must
    // also give empresa to use this index.
    CriaIndice(NomeConexao, QStringLiteral("danfemdfe"), QStringLiteral("empchv"),
               QStringLiteral("empresa,CHV_MDFe"));
}

// Stores the CT-e itself, while its ICMS figures go to impostocte, joined through id_cte. The
// indexes mirror those of danfemdfe, so both document types can be looked up the same way.
void TGenericoDb::CriaDanfeCTe(ConexaoBanco *conexao) {
    // Sizes differ between amounts: vTPrest and vRec at "13,2" reach 99999999999.99, while
    // valortotalcarga at "10,4" stops at 999999.9999. Delivery dates and hours are separate
    // columns, so a full moment needs both halves read together. Of the three key columns only
    // CHV_CTe is indexed below.
    DefineCampos({{"Recno", "int"}, {"id_cte", "int"}, {"Operador", "varchar", "40"},
                  {"Empresa", "varchar", "15"}, {"serie", "varchar", "3"}, {"nf", "varchar", "25"},
                  {"rntrc", "varchar", "15"}, {"ciot", "varchar", "15"}, {"emissao", "datetime"},
                  {"Natureza", "varchar", "5"}, {"uf", "varchar", "2"}, {"Cidade", "varchar", "30"},
                  {"ufdescarregamento", "varchar", "2"}, {"cidadedescarregamento", "varchar", "30"},
                  {"tiposervico", "varchar", "30"}, {"tipoemissao", "varchar", "30"},
                  {"tipodataentrega", "varchar", "30"}, {"tipohoraentrega", "varchar", "30"},
                  {"tipotomador", "varchar", "30"}, {"indicadortomador", "int"}, {"tipocte", "varchar", "1"},
                  {"dataentregainicio", "date"}, {"dataentregafim", "date"}, {"horaentregainicio", "time"},
                  {"horaentregafim", "time"}, {"xCaracAd", "varchar", "15"}, {"xCaracSer", "varchar", "30"},
                  {"xRota", "varchar", "10"}, {"xOrig", "varchar", "15"}, {"xDest", "varchar", "15"},
                  {"fantasiatomador", "varchar", "60"}, {"fantasiaremetente", "varchar", "60"},
                  {"fantasiaexpedidor", "varchar", "60"}, {"fantasiarecebedor", "varchar", "60"},
                  {"fantasiadestinatario", "varchar", "60"}, {"modalidade", "varchar", "12"},
                  {"autorizacao", "varchar", "20"}, {"codagendamentoporto", "varchar", "20"},
                  {"ambiente", "varchar", "20"}, {"CHV_CTe", "varchar", "50"},
                  {"CHV_CTe_Referenciada", "varchar", "50"}, {"dataemissreferenciada", "date"},
                  {"CHV_CTe_complementar", "varchar", "50"}, {"lota", "varchar", "1"},
                  {"valortotalcarga", "double", "10,4"}, {"propred", "varchar", "60"},
                  {"xoutcat", "varchar", "30"}, {"vTPrest", "double", "13,2"}, {"vRec", "double", "13,2"},
                  {"xml", "longblob"}, {"xmlautorizado", "longblob"}, {"xmlcancelado", "longblob"},
                  {"observacao", "blob"}, {"detalheretirada", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("danfecte"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("danfecte"), QStringLiteral("idcte"), QStringLiteral("id_cte"));
    CriaIndice(NomeConexao, QStringLiteral("danfecte"), QStringLiteral("empcnf"),
               QStringLiteral("empresa,nf"));
    CriaIndice(NomeConexao, QStringLiteral("danfecte"), QStringLiteral("empchv"),
               QStringLiteral("empresa,CHV_CTe"));
}

// Rows are tied to the document by id_cte instead of id_tabela and tipo, so reading them needs no
// filter on tipo.
void TGenericoDb::CriaImpostoCTe(ConexaoBanco *conexao) {
    // Rates keep four decimals and amounts two: a vBC of 1000.00 at a pICMS of 12.0000 percent
    // gives 120.00. The amounts are ordinary stored columns, so changing a base or rate does not
    // recalculate them.
    DefineCampos({{"Recno", "int"}, {"id_cte", "int"}, {"CST", "varchar", "15"}, {"vBC", "double", "10,2"},
                  {"pRedBC", "double", "10,4"}, {"pICMS", "double", "10,4"}, {"vICMS", "double", "10,2"},
                  {"vBCSTRet", "double", "10,2"}, {"vICMSSTRet", "double", "10,2"},
                  {"pICMSSTRet", "double", "10,4"}, {"vCred", "double", "10,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("impostocte"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("impostocte"), QStringLiteral("idcte"), QStringLiteral("id_cte"));
}

// Vehicles are kept once here, and danfemdfe and RelacaoReboque carry an id_veiculo of their own
// to point at them.
void TGenericoDb::CriaVeiculoFiscal(ConexaoBanco *conexao) {
    // cpfcnpj holds 14 characters, enough for a CNPJ or CPF as bare digits; a CNPJ with its
    // punctuation takes 18 and would not fit.
    DefineCampos({{"Recno", "int"}, {"id_veiculo", "int"}, {"tipoveiculo", "varchar", "20"},
                  {"placa", "varchar", "10"}, {"ufveiculo", "varchar", "2"},
                  {"tipocarroceria", "varchar", "20"}, {"tiporodado", "varchar", "20"},
                  {"capacidadekg", "int"}, {"capacidadem3", "int"}, {"tarakg", "int"},
                  {"renavam", "varchar", "10"}, {"tipoproprietario", "varchar", "20"},
                  {"proprietario", "varchar", "60"}, {"rntrc", "varchar", "15"}, {"ciot", "varchar", "15"},
                  {"cpfcnpj", "varchar", "14"}, {"InscricaoEstadual", "varchar", "20"},
                  {"uf", "varchar", "2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("veiculofiscal"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("veiculofiscal"), QStringLiteral("idveiculo"),
               QStringLiteral("id_veiculo"));
    CriaIndice(NomeConexao, QStringLiteral("veiculofiscal"), QStringLiteral("indplaca"),
               QStringLiteral("placa"));
}

// Each driver is a row, so one document can have several. The index covers id_tabela only, so
// queries must still filter on tipo: an MDF-e and a CT-e that both have id 7 would otherwise share
// drivers.
void TGenericoDb::CriaCondutores(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"}, {"nome", "varchar", "40"},
                  {"Cpf", "varchar", "20"}});
    // Keep this spelling identical in every use, since MySQL table names are case-sensitive on a
    // usual Linux server.
    CriaArquivoSql(NomeConexao, QStringLiteral("Condutores"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("Condutores"), QStringLiteral("idtabela"),
               QStringLiteral("id_tabela"));
}

// placa is stored beside id_veiculo, so correcting a plate in veiculofiscal does not change the
// rows already written here.
void TGenericoDb::CriaRelacaoReboque(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"}, {"id_veiculo", "int"},
                  {"placa", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("RelacaoReboque"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("RelacaoReboque"), QStringLiteral("idtabela"),
               QStringLiteral("id_tabela"));
}

// One row holds one state. There is no sequence column, so Recno is the only field that could tell
// the order of the route.
void TGenericoDb::CriaUfPercurso(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"}, {"uf", "varchar", "2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("UfPercurso"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("UfPercurso"), QStringLiteral("idtabelaTipo"),
               QStringLiteral("id_tabela,tipo"));
}

// Loading and unloading places share this table, and the one-character cargadescarga tells them
// apart, so a query for one kind must filter on it as well as on tipo.
void TGenericoDb::Crialocalcargadescarga(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"},
                  {"cargadescarga", "varchar", "1"}, {"cidade", "varchar", "40"}, {"uf", "varchar", "2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("localcargadescarga"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("localcargadescarga"), QStringLiteral("idtabela"),
               QStringLiteral("id_tabela"));
}

// id_tabela with tipo finds the owning document, while id_referencia is a separate number that
// unidadetransportecarga also carries.
void TGenericoDb::CriaNotaReferencia(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"}, {"id_referencia", "int"},
                  {"chave", "varchar", "60"}, {"segundachave", "varchar", "60"}, {"pin", "varchar", "10"},
                  {"dPrev", "date"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("notareferencia"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("notareferencia"), QStringLiteral("idTipo"),
               QStringLiteral("id_tabela,tipo"));
}

// This table has no id_tabela; its rows are reached through id_undtransporte or id_referencia, and
// only the first is indexed.
void TGenericoDb::CriaUnidadeTransporteCarga(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_undtransporte", "int"}, {"id_referencia", "int"},
                  {"tipo", "varchar", "5"}, {"destino", "varchar", "5"}, {"tipotransporte", "varchar", "20"},
                  {"identificacao", "varchar", "25"}, {"qtderateada", "double", "10,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("unidadetransportecarga"), conexao);
    // The index is named idtabela although it covers id_undtransporte, so anything that looks it
    // up by name must use idtabela.
    CriaIndice(NomeConexao, QStringLiteral("unidadetransportecarga"), QStringLiteral("idtabela"),
               QStringLiteral("id_undtransporte"));
}

// Seals share id_undtransporte with unidadetransportecarga and do not name the document directly.
// Reusing the index name idtabela works because MySQL index names only need to be unique within a
// table.
void TGenericoDb::CriaLacres(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_undtransporte", "int"}, {"tipo", "varchar", "5"},
                  {"numerolacre", "varchar", "25"}, {"destinolacre", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("lacres"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("lacres"), QStringLiteral("idtabela"),
               QStringLiteral("id_undtransporte"));
}

// Both CNPJ columns allow 20 characters, so a punctuated number of 18 fits, unlike cpfcnpj in
// veiculofiscal.
void TGenericoDb::CriaValePedagio(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"},
                  {"cnpjfornecvale", "varchar", "20"}, {"numcomprovantecompra", "varchar", "40"},
                  {"cnpjresponsavelpagto", "varchar", "20"}, {"valorvale", "double", "10,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ValePedagio"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("ValePedagio"), QStringLiteral("idtabela"),
               QStringLiteral("id_tabela"));
}

// vCarga at "14,2" reaches 999999999999.99, far above the limit of valortotalcarga in the document
// tables, so a value that fits here may not fit there.
void TGenericoDb::CriaSeguro(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"},
                  {"respSeg", "varchar", "20"}, {"xSeg", "varchar", "60"}, {"nApol", "varchar", "20"},
                  {"nAver", "varchar", "20"}, {"vCarga", "double", "14,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("seguro"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("seguro"), QStringLiteral("pesqpadrao"),
               QStringLiteral("id_tabela,tipo"));
}

// A document can have several measures, one per row, so qcarga means nothing without the cunid and
// tpmed of the same row. Its "11,4" size allows up to 9999999.9999.
void TGenericoDb::CriaDetalheCarga(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"},
                  {"cunid", "varchar", "10"}, {"tpmed", "varchar", "20"}, {"qcarga", "double", "11,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("detalhecarga"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("detalhecarga"), QStringLiteral("pesqpadrao"),
               QStringLiteral("id_tabela,tipo"));
}

void TGenericoDb::CriaObsFisco(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"},
                  {"xcampo", "varchar", "20"}, {"xtexto", "varchar", "60"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("obsfisco"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("obsfisco"), QStringLiteral("pesqpadrao"),
               QStringLiteral("id_tabela,tipo"));
}

// Same layout as obsfisco except that xtexto takes 160 characters instead of 60, so text moved
// from here to obsfisco may be too long.
void TGenericoDb::CriaObsContribuinte(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"},
                  {"xcampo", "varchar", "20"}, {"xtexto", "varchar", "160"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("obscontribuinte"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("obscontribuinte"), QStringLiteral("pesqpadrao"),
               QStringLiteral("id_tabela,tipo"));
}

// Each row names one CPF or CNPJ, so a document can list several.
void TGenericoDb::CriaAutorizaDownload(ConexaoBanco *conexao) {
    DefineCampos(
        {{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"}, {"cpf_cnpj", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("autorizadownload"), conexao);
    // Here idtabela covers id_tabela and tipo, while in codpass the same name covers id_tabela
    // alone.
    CriaIndice(NomeConexao, QStringLiteral("autorizadownload"), QStringLiteral("idtabela"),
               QStringLiteral("id_tabela,tipo"));
}

void TGenericoDb::CriaCodPass(ConexaoBanco *conexao) {
    DefineCampos(
        {{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"}, {"xpass", "varchar", "15"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("codpass"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("codpass"), QStringLiteral("idtabela"),
               QStringLiteral("id_tabela"));
}

// The issuer's cnpj, ie, uf and fone are written into the row itself, with cnpj sized for 14 bare
// digits.
void TGenericoDb::CriaOrdemColeta(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_tabela", "int"}, {"tipo", "varchar", "5"}, {"serie", "varchar", "3"},
                  {"nocc", "varchar", "6"}, {"demi", "date"}, {"cnpj", "varchar", "14"},
                  {"cint", "varchar", "10"}, {"ie", "varchar", "14"}, {"uf", "varchar", "2"},
                  {"fone", "varchar", "14"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ordemcoleta"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("ordemcoleta"), QStringLiteral("idtabela"),
               QStringLiteral("id_tabela,tipo"));
}

}  // namespace zv
