// Restaurant: dining tables, kitchen queue, pre-bill printers, kitchen notes, settings, touch
// screen pictures, delivery-platform orders and the tablet and phone ordering tables.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

// Creates or upgrades the restaurant tables, from the dining tables and the kitchen queue to the
// pictures and the tablet requests. Each method declares its columns with DefineCampos and then
// lets CriaArquivoSql build the table from that declaration, so the two calls must stay together
// and in this order. Indexes and data statements follow because they name those columns. The
// tables mesas, obscoz and configgourmet also receive starter rows, but only while they are empty,
// so a table in use is left as it is.
void TGenericoDb::CriaMesas(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("mesas");
    DefineCampos({
        {"Recno", "int"}, {"id_venda", "int"}, {"MesaNumero", "int"}, {"catracaNumero", "varchar", "15"},
        {"Situacao", "varchar", "12"}, {"Fumante", "varchar", "1"}, {"id_garcom", "int"},
        {"id_garcompadrao", "int"}, {"ComissaoPer", "double", "16,4"}, {"ComissaoRs", "double", "16,4"},
        {"Imagem", "blob"}, {"id_cliente", "int"}, {"CobrarServicos", "varchar", "1"},
        {"Setor", "varchar", "20"}, {"id_empresa", "int"}, {"UltimoPedido", "datetime"},
        {"Abertura", "datetime"}, {"SemComissaoTmp", "varchar", "1"}, {"precopromocao", "varchar", "1"},
        {"Empresa", "varchar", "15"}, {"NumeroVenda", "varchar", "15"}, {"Mesa", "varchar", "4"},
        {"Garcom", "varchar", "40"}, {"GarcomPadrao", "varchar", "40"}, {"Total", "double", "16,4"},
        {"Cliente", "varchar", "60"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "mesaempresa", "mesa,Empresa");
    // The number of a table is the numeric value of its code; "BLC" and the like get 0.
    ExecutaSql(QStringLiteral("update mesas set mesanumero=mesa where mesa>0"));
    // Codes without a positive numeric value are passed over by the update above, and this turns
    // their null into 0. A number already stored for such a code is kept.
    ExecutaSql(QStringLiteral("update mesas set mesanumero=0 where mesanumero is null"));
    // One row of any kind is enough to stop the numbered tables from being added.
    if (!TabelaVazia(t, QStringLiteral("mesa"))) return;
    // Free, of no company, with the service charge, non-smoking.
    const QString resto =
        ValoresAspas({QStringLiteral("L"), QString(), QStringLiteral("S"), QStringLiteral("N")});
    // Codes are padded to three digits, so 7 becomes "007" and 100 stays "100"; as text they then
    // sort in numeric order. The number is written along with the code because the updates above
    // have already run. The four texts in resto must stay in the order situacao, empresa,
    // CobrarServicos, fumante.
    for (int n = 1; n <= 100; ++n)
        ExecutaSql("insert into mesas (mesa,MesaNumero,situacao,empresa,CobrarServicos,fumante)   VALUES (" +
                   ColocarAspas(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))) + "," +
                   QString::number(n) + "," + resto + ")");
}

// Garcom, Mesa and descricao are held as text, as wide as the matching columns in mesas and
// estoque. Widening one of those calls for the same change here, or longer values will not fit.
void TGenericoDb::CriaCozinha(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"recnovendadet", "int"}, {"recnovenda", "int"}, {"obs", "varchar", "60"},
        {"entrada", "datetime"}, {"saida", "datetime"}, {"atraso", "int"}, {"Qtde", "double", "16,4"},
        {"duracao", "int"}, {"tempopreparo", "int"}, {"Garcom", "varchar", "40"}, {"Mesa", "varchar", "4"},
        {"descricao", "varchar", "80"}, {"Numero", "varchar", "20"}, {"Maquina", "varchar", "2"},
        {"empresa", "varchar", "15"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("cozinha"), conexao);
}

void TGenericoDb::CriaTermPreConta(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"ipterminal", "varchar", "20"}, {"Impressora", "varchar", "150"},
        {"PreContaPapel", "varchar", "60"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("termpreconta"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("termpreconta"), "ipterminal", "ipterminal");
}

// The code is text of up to three characters, so ordering by it puts "10" before "2". Descriptions
// are not unique: 15, 16 and 18 share the same one, so a note has to be identified by its code.
void TGenericoDb::CriaObsCoz(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"codigo", "varchar", "3"}, {"descricao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("obscoz"), conexao);
    // A single remaining note stops the seeding, so notes deleted one by one do not come back.
    if (!TabelaVazia(QStringLiteral("obscoz"), QStringLiteral("codigo"))) return;
    static const char *const notas[][2] = {
        {"1", "VIAGEM"},           {"2", "C/ACUCAR"},         {"3", "S/ACUCAR"},
        {"4", "C/GELO"},           {"5", "S/GELO"},           {"6", "C/GELO E LIMAO"},
        {"7", "S/GELO E S/ACUCAR"}, {"8", "S/SAL"},           {"9", "S/CEBOLA"},
        {"10", "S/COENTRO"},       {"11", "S/TOMATE/CEBOLA"}, {"12", "S/TOMATE"},
        {"13", "POUCO AZEITE"},    {"14", "POUCO SAL"},       {"15", "BEM PASSADO"},
        {"16", "BEM PASSADO"},     {"18", "BEM PASSADO"},     {"19", "AO PONTO"},
        {"20", "NA CHAPA"},        {"41", "MAIS MOLHO"},      {"50", "AGUARDAR ENTRADA"},
        {"56", "NA REFEICAO"}};
    for (const auto &nota : notas)
        ExecutaSql("insert into obscoz (codigo,descricao) VALUES (" +
                   ValoresAspas({QString::fromLatin1(nota[0]), QString::fromLatin1(nota[1])}) + ")");
}

// The settings are read from columns, not from name and value pairs, so a new setting means a new
// column here. The starter row sets only the item limit, 100000, and leaves the other settings at
// their column defaults; code that reads them must cope with that. The quoted number is converted
// by the database, as the column is an int.
void TGenericoDb::CriaConfigGourmet(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"gourmetqtdelinhastopo", "int"}, {"gourmetqtdelinhasrodape", "int"},
        {"gourmettemposempedido", "int"}, {"gourmetqtdemaximaitens", "int"},
        {"CindoraOrdemProdutos", "varchar", "20"}, {"Cindoraprodutossemcomissao", "varchar", "200"},
        {"gourmetviascozinha", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("configgourmet"), conexao);
    if (TabelaVazia(QStringLiteral("configgourmet"), QStringLiteral("recno")))
        ExecutaSql("insert into configgourmet (gourmetqtdemaximaitens) VALUES (" +
                   ColocarAspas(QStringLiteral("100000")) + ")");
}

// The picture is stored in the row itself and found through the index on imfast.
void TGenericoDb::CriaImgFastFood(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"imfast", "int"}, {"imreal", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("imgfastfood"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("imgfastfood"), "imfast", "imfast");
}

// Has the same layout as imgfastfood but is a separate table, so the same imfast number can stand
// for one picture there and another here.
void TGenericoDb::CriaImgGrupoFastFood(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"imfast", "int"}, {"imreal", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("imggrupofastfood"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("imggrupofastfood"), "imfast", "imfast");
}

// Links an iFood order to the local sale and customer through id_venda and id_cliente. Searches by
// correlation, status, sale or event time have an index; those by id_ifood or id_cliente get none
// from here.
void TGenericoDb::Criaifood_pedidos(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("ifood_pedidos");
    DefineCampos({
        {"recno", "int"}, {"id_ifood", "varchar", "80"}, {"correlation_id", "varchar", "30"},
        {"cod_status", "varchar", "40"}, {"id_cliente", "int"}, {"id_venda", "int"},
        {"datahoraevento", "datetime"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // The plain index names can be reused elsewhere, since MySQL needs them to be unique only
    // within one table.
    CriaIndice(NomeConexao, t, "indice01", "correlation_id");
    CriaIndice(NomeConexao, t, "indice02", "cod_status");
    CriaIndice(NomeConexao, t, "indice03", "id_venda");
    CriaIndice(NomeConexao, t, "indice04", "datahoraevento");
}

void TGenericoDb::CriaLogTablet(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"tabletserial", "varchar", "20"}, {"Data", "date"}, {"operacao", "varchar", "40"},
        {"Empresa", "varchar", "15"}, {"NumGeradoTablet", "varchar", "20"}, {"Numero", "varchar", "20"},
        {"mensagem", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("logtablet"), conexao);
    // The order of the columns matters: the index helps a search by company, or by company and
    // number, but not one by tabletserial alone.
    CriaIndice(NomeConexao, QStringLiteral("logtablet"), "EmpNumTab", "Empresa,numero,tabletserial");
}

// One row carries both a report request and its answer, with a time for each in enviorequisicao
// and dataresposta. Unlike in the other tables, empresa is a blob here, so it is not limited to 15
// characters, and MySQL could index it only with a prefix length.
void TGenericoDb::CriaGrSolRel(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"imei", "varchar", "60"}, {"dadosrelatorio", "blob"},
        {"nomerelatorio", "varchar", "100"}, {"empresa", "blob"}, {"datainicio", "datetime"},
        {"datafim", "datetime"}, {"operador", "varchar", "40"}, {"operadortablet", "varchar", "40"},
        {"marcacoes", "blob"}, {"enviorequisicao", "datetime"}, {"dataresposta", "datetime"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("grsolrel"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("grsolrel"), "ImEmp", "imei,nomerelatorio");
}

// Pictures sit apart from grsolrel, so reading the requests does not load them. The spelling
// id_soicitatablet is the real column name and appears again in the index below; both must change
// together.
void TGenericoDb::CriaGrSolRelImg(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"id_soicitatablet", "int"}, {"imagemresposta", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("grsolrelimg"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("grsolrelimg"), "idimg", "id_soicitatablet");
}

// The table name has capitals, and MySQL on Linux tells table names apart by case by default, so
// statements should spell it exactly as here. The index finds rows by company and registro; a
// search by tablet or nuMovTablet does not benefit from it.
void TGenericoDb::CriaGrSolMovTablet(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"tarefa", "varchar", "30"}, {"empresa", "varchar", "15"},
        {"nuMovTablet", "varchar", "20"}, {"numeroservidor", "varchar", "20"}, {"tablet", "varchar", "60"},
        {"Fantasia", "varchar", "60"}, {"dataretorno", "date"}, {"codigo", "varchar", "11"},
        {"qtde", "double", "16,4"}, {"QtdeRelacionada", "double", "16,4"}, {"vldesconto", "double", "16,4"},
        {"desconto", "double", "16,4"}, {"precovenda", "double", "16,4"}, {"total", "double", "16,4"},
        {"operador", "varchar", "40"}, {"registro", "varchar", "20"}, {"Observacao", "blob"},
        {"captura", "datetime"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("GrSolMovTablet"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("GrSolMovTablet"), "empreg", "empresa,registro");
}

}  // namespace zv
