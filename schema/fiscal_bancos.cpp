// Banks, bank and cash accounts, transfer accounts and payment methods.
#include "core/avisos.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

namespace {

// The starting banks, in this order; 033 is both BANESPA and SANTANDER.
constexpr const char *BancosIniciais[][2] = {
    {"001", "BANCO DO BRASIL"},
    {"356", "REAL"},
    {"104", "CX ECONOMICA FEDERAL"},
    {"641", "BILBAO VIZCAYA"},
    {"422", "SAFRA"},
    {"347", "SUDAMERIS"},
    {"215", "AMERICA DO SUL"},
    {"399", "BAMERINDUS"},
    {"008", "MERIDIONAL"},
    {"230", "BANDEIRANTES"},
    {"351", "BOZZANO SIMONSEN"},
    {"033", "BANESPA"},
    {"028", "BANEB"},
    {"029", "BANERJ"},
    {"341", "ITAÚ"},
    {"282", "BBC"},
    {"291", "BCN"},
    {"409", "UNIBANCO"},
    {"237", "BRADESCO"},
    {"453", "RURAL"},
    {"033", "SANTANDER"},
};

// Where a cheque's fields print, the same for every starting bank; the width of the amount in
// words stays null.
constexpr const char *PosicoesCheque =
    "ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,"
    "ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,"
    "ChequeAnoLeft,ChequeExtenso2Top,ChequeExtenso2Left";
// Matched by position with PosicoesCheque: the sixteen values answer its sixteen names, so
// ChequeValorTop gets 14, ChequeValorLeft 516 and ChequeExtenso2Left, the last one, 74. A name
// added there needs its value at the same place here. A different count makes the insert in
// CriaBanco fail, while a swap moves fields on the cheque without any error.
constexpr const char *ValoresCheque = "14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74";

// The numbers are held as text because CriaFormaPag pastes them straight into its insert. Only
// descricao is quoted there, so the other three must be valid SQL numbers with a decimal point:
// 3.5 works, an empty text or 3,5 breaks the statement.
struct FormaInicial {
    const char *descricao, *administracao, *tarifa, *dias;
};
// These descriptions are read with QLatin1String, which takes each byte as one character, so they
// have to stay plain ASCII. The bank names go through fromUtf8 instead, which is why ITAÚ can
// carry its accent.
constexpr FormaInicial FormasIniciais[] = {
    {"DINHEIRO", "0", "0", "0"},   {"VISA", "3.5", "0", "30"},
    {"REDESHOP", "2.2", "0", "2"}, {"CREDICARD", "4", "0", "30"},
    {"AMERICAN", "3", "0", "30"},  {"MASTER DINNER", "4", "0", "30"},
    {"BOLETO", "0", "0", "0"},     {"TROCA", "0", "0", "0"},
    {"CHEQUE", "0", "0", "0"},     {"TICKET ELETRONICO", "0", "0", "0"},
};

}  // namespace

// The table and its indexes are handled on each call, the starting banks only when the table is
// empty. Since the seed holds 033 twice, a bank code alone does not pick out one row, and a unique
// index on codigo would refuse the second of them.
void TGenericoDb::CriaBanco(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"codigo", "varchar", "3"}, {"descricao", "varchar", "30"},
                  {"EmitirLocal", "char", "1"}, {"Instrucao", "blob"}, {"ChequeValorTop", "int"},
                  {"ChequeValorLeft", "int"}, {"ChequeExtensoTop", "int"}, {"ChequeExtensoLeft", "int"},
                  {"ChequeNominalTop", "int"}, {"ChequeNominalLeft", "int"}, {"ChequeCidadeTop", "int"},
                  {"ChequeCidadeLeft", "int"}, {"ChequeDiaTop", "int"}, {"ChequeDiaLeft", "int"},
                  {"ChequeMesTop", "int"}, {"ChequeMesLeft", "int"}, {"ChequeAnoTop", "int"},
                  {"ChequeAnoLeft", "int"}, {"ChequeExtenso2Top", "int"}, {"ChequeExtenso2Left", "int"},
                  {"ChequeExtensoWidth", "int"}});
    // The column list is not an argument: CriaArquivoSql works on the definitions the DefineCampos
    // call just left behind, so nothing that defines other columns may come between the two. The
    // indexes follow because they name columns the table must already have.
    CriaArquivoSql(NomeConexao, QStringLiteral("banco"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("banco"), QStringLiteral("Codigo"), QStringLiteral("Codigo"));
    CriaIndice(NomeConexao, QStringLiteral("banco"), QStringLiteral("BancoDescricao"),
               QStringLiteral("descricao"));
    // A single row is enough to stop here, so banks the user changed or deleted are not put back,
    // and a bank added to the list reaches only empty tables.
    if (!TabelaVazia(QStringLiteral("banco"), QStringLiteral("codigo"), {}, {}, false, conexao))
        return;
    // Each row is four values and the sixteen cheque positions, for example '001','BANCO DO
    // BRASIL','F','',14,516 and so on. The code is quoted so that 001 keeps its zeros.
    for (const auto &[codigo, descricao] : BancosIniciais)
        ExecutaSql(QStringLiteral("insert into banco (codigo,descricao,EmitirLocal,Instrucao,") +
                       QLatin1String(PosicoesCheque) + ") values (" + ColocarAspas(QLatin1String(codigo)) +
                       "," + ColocarAspas(QString::fromUtf8(descricao)) + ",'F',''," +
                       QLatin1String(ValoresCheque) + ")",
                   conexao);
}

// The order of the steps counts: the table and its indexes, then either a first account or
// defaults for the existing rows, and last id_ContaCorrente, so that a row inserted a moment
// earlier gets its id in the same call.
void TGenericoDb::CriaConta(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Ativa", "varchar", "1"},
                  {"id_ContaCorrente", "int"}, {"ClienteConta", "varchar", "20"},
                  {"NomeBanco", "varchar", "30"}, {"NumeroConta", "varchar", "20"},
                  {"Agencia", "varchar", "20"}, {"Lastro", "double", "16,2"}, {"Limite", "double", "16,2"},
                  {"JurosChequeEspecial", "double", "9,2"}, {"Tipo", "varchar", "20"},
                  {"TipoConta", "varchar", "2"}, {"Ativavendas", "varchar", "1"},
                  {"PodeRealizar", "varchar", "1"}, {"NomeCedente", "varchar", "60"},
                  {"CodigoCedente", "varchar", "30"}, {"DigitoCodigoCedente", "varchar", "3"},
                  {"NossoNumero", "varchar", "30"}, {"NossoNumeroProtesto", "varchar", "30"},
                  {"Carteira", "varchar", "30"}, {"CarteiraProtesto", "varchar", "30"},
                  {"CarteiraProtestoCodigo", "varchar", "1"}, {"QtdeDiasJuros", "int"},
                  {"JurosMora", "double", "16,2"}, {"multa", "double", "16,2"}, {"especie", "varchar", "2"},
                  {"Convenio", "varchar", "30"}, {"ConvenioProtesto", "varchar", "30"},
                  {"TipoInscricao", "varchar", "1"}, {"NumeroLote", "int", "0"}, {"aceite", "varchar", "1"},
                  {"Cip", "varchar", "4"}, {"diasprotesto", "varchar", "2"}, {"CpfCnpj", "varchar", "20"},
                  {"SacadorAvalista", "varchar", "60"}, {"EmpresaAvalista", "varchar", "60"},
                  {"DirecionamentoCobranca", "varchar", "1"}, {"ModalidadeCobrancaoutros", "varchar", "3"},
                  {"ModalidadeCobrancaCedente", "varchar", "3"}, {"layoutboleto", "varchar", "20"},
                  {"layoutcnab", "varchar", "10"}, {"localpagamento", "varchar", "120"},
                  {"codinstrucao1", "varchar", "2"}, {"codinstrucao2", "varchar", "2"},
                  {"OperacaoDeposito", "varchar", "5"}, {"diaslimiteretorno", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("conta"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("conta"), QStringLiteral("ClienteConta"),
               QStringLiteral("ClienteConta"));
    CriaIndice(NomeConexao, QStringLiteral("conta"), QStringLiteral("id_ContaCorrente"),
               QStringLiteral("id_ContaCorrente"));
    if (TabelaVazia(QStringLiteral("conta"), QStringLiteral("clienteconta"), {}, {}, false, conexao)) {
        // The insert does not name ativavendas or tipoinscricao. The other branch fills them on a
        // later call, when the table has a row, if they are still blank.
        InsereLinhasFiscal("conta", "ativa,clienteconta,tipo,limite", {{"S", "CAIXA", "C", "0"}}, conexao);
    } else {
        // Each pair makes one update, such as update conta set ativa='S' where ativa='' or ativa
        // is null. Both tests are needed, as in SQL a null is not equal to an empty text. A value
        // already chosen, such as N, matches neither and is kept.
        for (const auto &[coluna, valor] : {std::pair{"ativa", "S"}, std::pair{"ativavendas", "S"},
                                            std::pair{"tipoinscricao", "F"}, std::pair{"tipo", "C"}})
            ExecutaSql(QStringLiteral("update conta set %1=").arg(QLatin1String(coluna)) +
                           ColocarAspas(QLatin1String(valor)) +
                           QStringLiteral(" where %1='' or %1 is null").arg(QLatin1String(coluna)),
                       conexao);
    }
    // An account with recno 7 and a null or zero id gets 7. An id already set stays even if it
    // differs from recno, since changing it would cut off whatever refers to it.
    const QString copiaId = QStringLiteral(
        "update conta set id_ContaCorrente=recno where id_ContaCorrente is null or id_ContaCorrente=0");
    ExecutaSql(copiaId, conexao);
    QSqlQuery resto;
    // If next() finds an account still without an id, the same update runs once more. It is a
    // single retry, not a loop, and it is skipped when AbreSql reports false.
    if (AbreSql(
            resto, conexao,
            QStringLiteral("select recno from conta where id_ContaCorrente is null or id_ContaCorrente=0")) &&
        resto.next())
        ExecutaSql(copiaId, conexao);
}

// Only the table and its indexes are made. Unlike in CriaConta, no row is inserted and id_DocConta
// is not copied from recno, so it stays as the writer of the row left it.
void TGenericoDb::CriaDocConta(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Ativa", "varchar", "1"}, {"id_DocConta", "int"},
                  {"NomeConta", "varchar", "20"}, {"NomeBanco", "varchar", "30"},
                  {"NumeroConta", "varchar", "20"}, {"Agencia", "varchar", "20"},
                  {"NomeDestinatario", "varchar", "60"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("docconta"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("docconta"), QStringLiteral("NomeConta"),
               QStringLiteral("NomeConta"));
    CriaIndice(NomeConexao, QStringLiteral("docconta"), QStringLiteral("id_DocConta"),
               QStringLiteral("id_DocConta"));
}

void TGenericoDb::CriaFormaPag(ConexaoBanco *conexao) {
    // Clears the definitions before the new list is given. The list reaches CriaArquivoSql as
    // shared state, so a column left from another table could otherwise end up in formapag.
    LimpaDefinicaoCampos();
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"id_FormaPag", "int"},
                  {"Ativo", "varchar", "1"}, {"UsarVenda", "varchar", "1"}, {"UsarBoleto", "varchar", "1"},
                  {"Descricao", "varchar", "30"}, {"Administracao", "double", "6,2"},
                  {"desconto", "double", "6,2"}, {"acrescimo", "double", "6,2"}, {"Tarifa", "double", "8,2"},
                  {"Dias", "int"}, {"ClienteConta", "varchar", "20"},
                  {"CodigoFormaPagamento", "varchar", "20"}, {"TefRedeCartao", "varchar", "20"},
                  {"MaxDias", "int"}, {"PercentualPreco", "double", "16,2"},
                  {"valorcontemplado", "double", "16,2"}, {"qtdediv", "int"}, {"Avista", "varchar", "1"},
                  {"AvistaOuParcelado", "varchar", "1"}, {"Promocao", "varchar", "1"},
                  {"Revenda", "varchar", "1"}, {"PromocaoRevenda", "varchar", "1"},
                  {"DebitarLimiteCreditoCliente", "varchar", "1"}, {"ExibirInternet", "varchar", "1"},
                  {"pagarsoweb", "varchar", "1"}, {"comissao", "double", "16,2"},
                  {"TipoPagamento", "varchar", "30"}, {"NomeOperadora", "varchar", "60"},
                  {"CGC", "varchar", "18"}, {"Codparticipante", "varchar", "10"}, {"Per01", "double", "16,4"},
                  {"val01", "double", "16,4"}, {"par01", "double", "16,4"}, {"Per02", "double", "16,4"},
                  {"val02", "double", "16,4"}, {"par02", "double", "16,4"}, {"Per03", "double", "16,4"},
                  {"val03", "double", "16,4"}, {"par03", "double", "16,4"}, {"Per04", "double", "16,4"},
                  {"val04", "double", "16,4"}, {"par04", "double", "16,4"}, {"Per05", "double", "16,4"},
                  {"val05", "double", "16,4"}, {"par05", "double", "16,4"}, {"Per06", "double", "16,4"},
                  {"val06", "double", "16,4"}, {"par06", "double", "16,4"}, {"Per07", "double", "16,4"},
                  {"val07", "double", "16,4"}, {"par07", "double", "16,4"}, {"Per08", "double", "16,4"},
                  {"val08", "double", "16,4"}, {"par08", "double", "16,4"}, {"Per09", "double", "16,4"},
                  {"val09", "double", "16,4"}, {"par09", "double", "16,4"}, {"Per10", "double", "16,4"},
                  {"val10", "double", "16,4"}, {"par10", "double", "16,4"}, {"Per11", "double", "16,4"},
                  {"val11", "double", "16,4"}, {"par11", "double", "16,4"}, {"Per12", "double", "16,4"},
                  {"val12", "double", "16,4"}, {"par12", "double", "16,4"}, {"p1", "int"}, {"p2", "int"},
                  {"p3", "int"}, {"p4", "int"}, {"p5", "int"}, {"p6", "int"}, {"x", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("formapag"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("formapag"), QStringLiteral("Descricao"),
               QStringLiteral("Descricao"));
    CriaIndice(NomeConexao, QStringLiteral("formapag"), QStringLiteral("id_formapag"),
               QStringLiteral("id_formapag"));
    // With Descricao first, this index serves a description with or without its company, but not a
    // search by empresa alone.
    CriaIndice(NomeConexao, QStringLiteral("formapag"), QStringLiteral("DescEmp"),
               QStringLiteral("Descricao,empresa"));
    // VISA, for example, goes in as 'S','VISA',3.5,0,30. The insert leaves out id_formapag,
    // usarvenda and usarboleto, so the two updates below must stay after it: they complete the new
    // rows in the same call.
    if (TabelaVazia(QStringLiteral("formapag"), QStringLiteral("recno"), {}, {}, false, conexao))
        for (const FormaInicial &f : FormasIniciais)
            ExecutaSql(QStringLiteral(
                           "insert into formapag (ativo,descricao,administracao,tarifa,dias) VALUES ('S',") +
                           ColocarAspas(QLatin1String(f.descricao)) + "," + QLatin1String(f.administracao) +
                           "," + QLatin1String(f.tarifa) + "," + QLatin1String(f.dias) + ")",
                       conexao);
    ExecutaSql(
        QStringLiteral("update formapag set id_formapag=recno where id_formapag is null or id_formapag=0"),
        conexao);
    // This runs on each call, so a flag cleared to an empty text turns back to S. To keep a method
    // switched off, the flag needs a value of its own, such as N. One arg call replaces all three
    // %1 marks with the column name.
    for (const char *coluna : {"Ativo", "usarvenda", "usarboleto"})
        ExecutaSql(QStringLiteral("update formapag set %1='S' where (%1 is null) or (%1='')")
                       .arg(QLatin1String(coluna)),
                   conexao);
}

// The connection passed in is not used, hence the parameter without a name: the statement goes
// through ExecutaSqlLocal. DefineCampos and CriaArquivoSql are bypassed too, so the columns are
// the ones written in the SQL text.
void TGenericoDb::CriaTefTemp(ConexaoBanco *) {
    MostrarAlerta(QStringLiteral("Criando teftemp"), 1);
    // IF NOT EXISTS lets the call be repeated without an error and keeps the rows already there.
    // It also means that a column added to this text does not reach a teftemp that already exists.
    ExecutaSqlLocal(
        QStringLiteral("CREATE TABLE IF NOT EXISTS teftemp (   recno int(11) NOT NULL auto_increment,  valor "
                       "double(16,4) ,  "
                       "formapagamento varchar(30) ,  numerodocumento varchar(30) ,  rede varchar(30) ,  "
                       "datahora datetime ,  "
                       "PRIMARY KEY (recno) );"));
}

}  // namespace zv
