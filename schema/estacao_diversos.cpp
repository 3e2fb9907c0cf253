// Work tables of the fiscal files, the agenda, the service desk, the salary table, the task runs
// and of trade screens (pizza, tablets, glass, fuel pumps, help search).
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"

#include <QtCore/QRegularExpression>

namespace zv {

// Recreates work tables for fiscal files, agenda, task runs and trade screens. The usual path is
// to take the table's name from a shared variable, drop that table with ApagaTabelaTmp, gather the
// columns with DefineCampos and create it on "tmp", so the filler starts with an empty table.
// Methods with a fixed table name skip the drop. CriaIcExecutado and CriaSpedTmp1400 write to
// NomeConexao instead and honour the connection given; the methods whose parameter has no name
// ignore it.
void TGenericoDb::CriaTmpSint61(ConexaoBanco *) {
    // A reference to the shared name, so the drop and the create below act on the same table.
    const QString &tabela = TabelaTemp61;
    // Has to come before the create: without it the rows of the previous run could still be there
    // when the filler starts.
    ApagaTabelaTmp(tabela);
    // Amounts of 14,4 keep 14 digits, four after the point, so the largest value is
    // 9999999999.9999. The two document numbers are text of six characters, which keeps leading
    // zeros.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Emissao", "date"},
                  {"NumeroInicial", "varchar", "6"}, {"NumeroFinal", "varchar", "6"},
                  {"Total", "double", "14,4"}, {"Base", "double", "14,4"},
                  {"ValorImposto", "double", "14,4"}, {"Isencao", "double", "14,4"},
                  {"Outras", "double", "14,4"}, {"Aliquota", "double", "14,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// Same routine as CriaTmpSint61 but with product columns, CodigoProduto, QtdeProduto and
// ValorProduto, in place of a range of document numbers.
void TGenericoDb::CriaTmpSint61R(ConexaoBanco *) {
    const QString &tabela = TabelaTemp61R;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Emissao", "date"},
                  {"CodigoProduto", "varchar", "14"}, {"QtdeProduto", "double", "14,4"},
                  {"ValorProduto", "double", "14,4"}, {"Base", "double", "14,4"},
                  {"Aliquota", "double", "14,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpSintegra(ConexaoBanco *) {
    const QString &tabela = TabelaTempSintegra;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Tipo", "varchar", "2"}, {"Data", "date"}, {"CGC", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
    // Reads one Tipo in date order, or all rows of a Tipo. A search by Data alone gets no help,
    // since Tipo leads the key.
    CriaIndice(QStringLiteral("tmp"), tabela, QStringLiteral("TipoData"), QStringLiteral("Tipo,Data"));
}

// Here the caller chooses the table's name and the connection, unlike the other methods. The name
// is pasted into SQL text, because SQL has no bound parameter for a table name, so it is checked
// against a pattern first.
void TGenericoDb::CriaSpedTmp1400(ConexaoBanco *conexao, const QString &tabela) {
    // Dropped on the database it is created in (the connection given, else the shared one), so
    // that every call starts it empty. The name comes from the caller: a plain name only.
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    // The pattern takes letters, digits and underscore, 1 to 64 characters, 64 being MySQL's own
    // limit for a table name. So sped_1400 is dropped, while db.tabela with its dot, or an empty
    // name, skips the drop and is left to CriaArquivoSql to refuse.
    if (nomeSimples.match(tabela).hasMatch())
        ExecutaSql(QStringLiteral("drop TABLE IF EXISTS ") + tabela, conexao);
    DefineCampos({{"Recno", "int"}, {"codigocidade", "varchar", "10"}, {"codigo", "varchar", "20"},
                  {"valor", "double", "14,2"}});
    CriaArquivoSql(NomeConexao, tabela, conexao);  // refuses, with its message, a name that is not plain
    // The index names are fixed although the table name varies. That works because MySQL keeps
    // index names per table, so two such tables may both have a codcid.
    CriaIndice(NomeConexao, tabela, QStringLiteral("codcid"), QStringLiteral("codigocidade"));
    CriaIndice(NomeConexao, tabela, QStringLiteral("codprod"), QStringLiteral("codigo"));
}

void TGenericoDb::CriaTmpAgendaTmp(ConexaoBanco *) {
    const QString &tabela = TabelaTempAgenda;
    ApagaTabelaTmp(tabela);
    // The moment is stored whole in DataHora and again split into Data and Hora; the table derives
    // none from the others, so a filler has to write all three in agreement. Six steps each have a
    // person and a time, with names that do not quite match: QuemConfirmou goes with
    // DataHoraConfirmado, and QuemFezConclusao with DataHoraConclusao.
    DefineCampos({{"Recno", "int"}, {"Dentista", "varchar", "50"}, {"Atendente", "varchar", "40"},
                  {"DataHora", "datetime"}, {"Data", "date"}, {"Hora", "time"}, {"Motivo", "varchar", "30"},
                  {"Telefone", "varchar", "40"}, {"Paciente", "varchar", "60"},
                  {"Servico", "varchar", "60"}, {"Retorno", "varchar", "60"},
                  {"Observacao", "varchar", "100"}, {"QuemGerou", "varchar", "20"},
                  {"DataHoraGerou", "datetime"}, {"QuemMarcou", "varchar", "20"},
                  {"DataHoraMarcou", "datetime"}, {"QuemConfirmou", "varchar", "20"},
                  {"DataHoraConfirmado", "datetime"}, {"QuemConfirmouChegada", "varchar", "20"},
                  {"DataHoraChegada", "datetime"}, {"QuemIniciouAtendimento", "varchar", "20"},
                  {"DataHoraAtendimento", "datetime"}, {"QuemFezConclusao", "varchar", "20"},
                  {"DataHoraConclusao", "datetime"}, {"Livre", "blob"}, {"Empresa", "varchar", "15"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpRelMkt(ConexaoBanco *) {
    const QString &tabela = TabelaTempMkt;
    ApagaTabelaTmp(tabela);
    // Observacao is a blob, so its length is not held to a varchar width, but MySQL compares it
    // byte by byte and upper and lower case differ.
    DefineCampos({{"Recno", "int"}, {"Vendedor", "varchar", "40"}, {"Cliente", "varchar", "60"},
                  {"Endereco", "varchar", "60"}, {"Bairro", "varchar", "20"}, {"Data", "datetime"},
                  {"Telefone", "varchar", "20"}, {"NumeroVenda", "varchar", "10"},
                  {"ValorVenda", "double", "16,4"}, {"Qtde", "int"}, {"Observacao", "blob"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpTotalMkt(ConexaoBanco *) {
    const QString &tabela = TabelaTempTotalMkt;
    ApagaTabelaTmp(tabela);
    // Vendedor, ValorVenda and Qtde have the same types as in CriaTmpRelMkt, so totals per
    // Vendedor can be copied over without losing width or decimals.
    DefineCampos({{"Recno", "int"}, {"Vendedor", "varchar", "40"}, {"ValorVenda", "double", "16,4"},
                  {"Qtde", "int"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpVelocidade(ConexaoBanco *) {
    const QString &tabela = TabelaTempVelocidade;
    ApagaTabelaTmp(tabela);
    // Pendente, Concluido and naociente are whole counts, each with a column ending in Per for its
    // share. Four decimals are kept there, so 2 of 3 can be stored as 66.6667.
    DefineCampos({{"Recno", "int"}, {"Apelido", "varchar", "40"}, {"Posicao", "int", "0"},
                  {"Pendente", "int", "0"}, {"Concluido", "int", "0"}, {"naociente", "int", "0"},
                  {"Criacao", "int", "0"}, {"Pontuacao", "int", "0"}, {"ConcluidoPer", "double", "16,4"},
                  {"PendentePer", "double", "16,4"}, {"naocientePer", "double", "16,4"},
                  {"MediaGeral", "double", "16,4"}, {"MediaCriacao", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpTabelaSalario(ConexaoBanco *) {
    const QString &tabela = TabelaTempTabSal;
    ApagaTabelaTmp(tabela);
    // The groups are columns, not rows, so a sixteenth group means a new column. Their numbers are
    // padded to two digits: code that builds the name must write grupo07, not grupo7.
    DefineCampos({{"Recno", "int"}, {"nivel", "varchar", "2"}, {"grupo01", "double", "16,4"},
                  {"grupo02", "double", "16,4"}, {"grupo03", "double", "16,4"},
                  {"grupo04", "double", "16,4"}, {"grupo05", "double", "16,4"},
                  {"grupo06", "double", "16,4"}, {"grupo07", "double", "16,4"},
                  {"grupo08", "double", "16,4"}, {"grupo09", "double", "16,4"},
                  {"grupo10", "double", "16,4"}, {"grupo11", "double", "16,4"},
                  {"grupo12", "double", "16,4"}, {"grupo13", "double", "16,4"},
                  {"grupo14", "double", "16,4"}, {"grupo15", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// The ten columns match those of CriaIcExecutado in name, type and width, so a row can move from
// this workstation table to that lasting one. Change both lists together.
void TGenericoDb::CriaTmpIcExecutando(ConexaoBanco *) {
    const QString &tabela = TabelaTempIcExe;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Atividade", "varchar", "70"}, {"HoraExecutar", "datetime"},
                  {"Comecou", "datetime"}, {"Concluido", "datetime"}, {"Duracao", "int"},
                  {"Arquivo", "varchar", "70"}, {"Local", "varchar", "70"}, {"Obs", "varchar", "100"},
                  {"Periodicidade", "varchar", "20"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// No drop here: the table is on NomeConexao and earlier runs stay in it.
void TGenericoDb::CriaIcExecutado(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Atividade", "varchar", "70"}, {"HoraExecutar", "datetime"},
                  {"Comecou", "datetime"}, {"Concluido", "datetime"}, {"Duracao", "int"},
                  {"Arquivo", "varchar", "70"}, {"Local", "varchar", "70"}, {"Obs", "varchar", "100"},
                  {"Periodicidade", "varchar", "20"}});
    // The name has mixed case. On servers where MySQL tells table names apart by case, queries
    // must spell it exactly like this.
    CriaArquivoSql(NomeConexao, QStringLiteral("IcExecutado"), conexao);
}

void TGenericoDb::CriaTmpRadioTmp(ConexaoBanco *) {
    const QString &tabela = TabelaTempRadio;
    ApagaTabelaTmp(tabela);
    DefineCampos({{"Recno", "int"}, {"Ocorrencia", "varchar", "60"}, {"Dentes", "varchar", "200"},
                  {"Simbolo", "blob"}, {"Desenho", "char", "1"}, {"Descontos", "double", "14,4"},
                  {"Total", "double", "14,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTempPizza(ConexaoBanco *) {
    const QString &tabela = TabelaTempPizza;
    ApagaTabelaTmp(tabela);
    // Fatias is a whole number of slices while qtde allows fractions, so the two cannot stand in
    // for each other.
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
                  {"CodigoFornecedor", "varchar", "22"}, {"Fatias", "int"}, {"qtde", "double", "16,4"},
                  {"Valor", "double", "16,4"}, {"EmpresaBaixa", "varchar", "15"},
                  {"Unidade", "varchar", "3"}, {"ValorCheio", "double", "16,4"}, {"obs", "varchar", "30"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTempTermPizza(ConexaoBanco *) {
    const QString &tabela = TabelaTempTermPizza;
    ApagaTabelaTmp(tabela);
    // Unlike CriaTempPizza, rows carry a terminal and both Fatias and totalFatias, so one table
    // can hold the slices of several terminals apart.
    DefineCampos({{"Recno", "int"}, {"terminal", "varchar", "20"}, {"codigo", "varchar", "11"},
                  {"totalFatias", "int"}, {"obscozinha", "varchar", "30"}, {"Fatias", "int"},
                  {"valor", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

// The name is fixed and nothing is dropped, so this method does not clear rows that are already in
// tabletpizza.
void TGenericoDb::CriaTmpTabletPizza(ConexaoBanco *) {
    DefineCampos({{"Recno", "int"}, {"Cliente", "varchar", "60"}, {"garcom", "varchar", "40"},
                  {"Codigo", "varchar", "11"}, {"qtde", "double", "16,4"}, {"Valor", "double", "16,4"},
                  {"sequencia", "varchar", "1"}, {"obs", "varchar", "100"}});
    CriaArquivoSql(QStringLiteral("tmp"), QStringLiteral("tabletpizza"));
}

void TGenericoDb::CriaTmpSolicitacaoTablet(ConexaoBanco *) {
    // The request and its mensagemretorno share one row, so emptying the table would lose answers
    // along with requests. That is a reason to keep the missing drop in mind before adding one.
    DefineCampos({{"Recno", "int"}, {"empresa", "varchar", "15"}, {"tablet", "varchar", "60"},
                  {"mesa", "varchar", "6"}, {"mesadestino", "varchar", "6"}, {"id_cliente", "int"},
                  {"codigo", "varchar", "11"}, {"tarefa", "varchar", "30"}, {"qtde", "double", "16,4"},
                  {"garcom", "varchar", "40"}, {"registro", "varchar", "20"}, {"Observacao", "blob"},
                  {"captura", "datetime"}, {"mensagemretorno", "blob"}, {"lidomsnretorno", "datetime"}});
    CriaArquivoSql(QStringLiteral("tmp"), QStringLiteral("solicitacaotablet"));
}

void TGenericoDb::CriaTmpVidro(ConexaoBanco *) {
    const QString &tabela = TabelaTempVidro;
    ApagaTabelaTmp(tabela);
    // Altura, Largura, Cortar and Cobrar are separate stored numbers; the table calculates none of
    // them, so a changed measure means writing the others again.
    DefineCampos({{"Recno", "int"}, {"Qtde", "double", "16,4"}, {"Codigo", "varchar", "11"},
                  {"Descricao", "varchar", "80"}, {"Altura", "double", "16,4"},
                  {"Largura", "double", "16,4"}, {"Cortar", "double", "16,4"}, {"Cobrar", "double", "16,4"},
                  {"Unitario", "double", "16,4"}, {"Base", "double", "16,4"}, {"Total", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), tabela);
}

void TGenericoDb::CriaTmpRelMov(ConexaoBanco *) {
    // Readings of 12,4 leave eight digits before the point, up to 99999999.9999 litres. The start
    // and the end are both stored, as is Total, which the table does not work out.
    DefineCampos({{"Recno", "int"}, {"Tanque", "varchar", "10"}, {"Bomba", "varchar", "2"},
                  {"Material", "varchar", "20"}, {"InicioLitros", "double", "12,4"},
                  {"FimLitros", "double", "12,4"}, {"Afericao", "double", "12,4"},
                  {"Total", "double", "12,4"}, {"TotalFisico", "double", "12,4"}});
    CriaArquivoSql(QStringLiteral("tmp"), QStringLiteral("relmov"));
}

// Registro is a plain number with no declared link to another table, and Tipo stands beside it in
// the row. The fixed table name is not dropped here.
void TGenericoDb::CriaTmpBuscaAjuda(ConexaoBanco *) {
    DefineCampos({{"Recno", "int"}, {"Tipo", "varchar", "30"}, {"DataHora", "datetime"},
                  {"Registro", "int"}, {"Titulo", "varchar", "100"}, {"Audio", "varchar", "200"},
                  {"Imagem", "varchar", "200"}});
    CriaArquivoSql(QStringLiteral("tmp"), QStringLiteral("buscaajuda"));
}

}  // namespace zv
