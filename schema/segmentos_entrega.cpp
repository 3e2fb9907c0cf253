// Furniture delivery and assembly; workshop, pharmacy and optics.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

// Turns column lists held in code into database tables, and fills two of them with starting rows.
// In each method DefineCampos gets the columns but no table name or connection, and
// CriaTabelaSegmento gets a name but no columns, so the list travels through the object and the
// two calls must stay together in this order. The optional last argument pairs an index name with
// its comma-separated columns. Seeding comes after creation and only into an empty table, because
// these methods run again on databases already in use. Rows refer to one another through plain int
// columns, with no foreign key declared.
void TGenericoDb::CriaEtOcorrencia(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "40"}});
    CriaTabelaSegmento("etocorrencia", conexao);
}

void TGenericoDb::CriaEtEntrega(ConexaoBanco *conexao) {
    // PrazoEntrega and DataEntrega are plain dates, while DataHoraEntrega and PrazoMontagem also
    // carry a time. Comparing PrazoMontagem with DataMontagem therefore mixes a datetime with a
    // date, which MySQL reads as midnight of that day.
    DefineCampos({{"Recno", "int"},
                  {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "20"},
                  {"PrazoEntrega", "date"},
                  {"DataEntrega", "date"},
                  {"DataMontagem", "date"},
                  {"DataHoraEntrega", "datetime"},
                  {"PrazoMontagem", "datetime"},
                  {"id_usuario", "int"},
                  {"id_motorista", "int"},
                  {"id_ocorrencia", "int"},
                  {"observacao", "longblob"}});
    // Numero comes first, so the index also serves a search by Numero alone, but not one by
    // Empresa alone.
    CriaTabelaSegmento("etentrega", conexao, {{"NumEmp", "Numero,Empresa"}});
}

void TGenericoDb::CriaEtMontagem(ConexaoBanco *conexao) {
    // id_entrega ties the row to etentrega, which has no column of that name, leaving Recno as the
    // key to match. Nothing declared here removes these rows when the delivery is deleted.
    DefineCampos({{"Recno", "int"},
                  {"id_entrega", "int"},
                  {"id_montador", "int"},
                  {"id_vendadet", "int"},
                  {"id_ocorrencia", "int"},
                  {"id_usuario", "int"},
                  {"montadortelefone", "varchar", "40"},
                  {"observacao", "longblob"},
                  {"DataMontagem", "date"},
                  {"permontador", "double", "16,4"}});
    // A plain index on the parent id lets all assembly rows of one delivery be found without
    // reading the whole table.
    CriaTabelaSegmento("etmontagem", conexao, {{"id_entrega", "id_entrega"}});
}

void TGenericoDb::CriaEtManutencao(ConexaoBanco *conexao) {
    // Prazosolucao and Solucionado are both datetimes, so deadline and solution can be compared to
    // the minute. id_montagem points up to etmontagem, one level below etentrega.
    DefineCampos({{"Recno", "int"},
                  {"id_montagem", "int"},
                  {"id_ocorrencia", "int"},
                  {"RegistroDataHora", "datetime"},
                  {"tipo", "varchar", "20"},
                  {"Prazosolucao", "datetime"},
                  {"Solucionado", "datetime"},
                  {"observacao", "longblob"},
                  {"id_usuario", "int"}});
    CriaTabelaSegmento("etmanutencao", conexao, {{"id_montagem", "id_montagem"}});
}

void TGenericoDb::CriaEtFabrica(ConexaoBanco *conexao) {
    // Hangs from etmontagem just like etmanutencao, but Conclusao is a date without a time and
    // there is no tipo column. Code shared by the two tables has to allow for both differences.
    DefineCampos({{"Recno", "int"},
                  {"id_montagem", "int"},
                  {"id_ocorrencia", "int"},
                  {"RegistroDataHora", "datetime"},
                  {"Prazosolucao", "datetime"},
                  {"Conclusao", "date"},
                  {"observacao", "longblob"},
                  {"id_usuario", "int"}});
    CriaTabelaSegmento("etfabrica", conexao, {{"id_montagem", "id_montagem"}});
}

void TGenericoDb::CriaVeiculos(ConexaoBanco *conexao) {
    // Cliente is the customer's text here, not an id as in otica, so renaming a customer elsewhere
    // leaves this row unchanged. Ano is text too, with room for a form such as 2019/2020.
    DefineCampos({{"Recno", "int"},
                  {"Placa", "varchar", "25"},
                  {"Marca", "varchar", "20"},
                  {"Modelo", "varchar", "20"},
                  {"Ano", "varchar", "20"},
                  {"Cor", "varchar", "20"},
                  {"Cliente", "varchar", "60"},
                  {"Chassi", "varchar", "20"},
                  {"Descricao", "blob"},
                  {"Data", "date"},
                  {"ContratoNumero", "varchar", "20"},
                  {"ContratoVencimento", "date"},
                  {"Preventiva", "varchar", "1"}});
    CriaTabelaSegmento("veiculos", conexao, {{"Placa", "Placa"}});
}

void TGenericoDb::CriaConfigOficina(ConexaoBanco *conexao) {
    // The seven NomeLabel columns match the veiculos columns Placa, Marca, Modelo, Ano, Cor,
    // Chassi and Descricao, so the captions can differ while the stored columns keep their names.
    DefineCampos({{"Recno", "int"},
                  {"TipoImpressaoOficina", "blob"},
                  {"LogomarcaOficina", "longblob"},
                  {"NumeroOrcamentoInicial", "int"},
                  {"NumeroOsInicial", "int"},
                  {"tempoprevisaoconclusao", "double", "16,4"},
                  {"OrcamentoTitulo", "varchar", "20"},
                  {"ServicoTitulo", "varchar", "20"},
                  {"NomeLabelPlaca", "varchar", "20"},
                  {"NomeLabelMarca", "varchar", "30"},
                  {"NomeLabelModelo", "varchar", "20"},
                  {"NomeLabelAno", "varchar", "20"},
                  {"NomeLabelCor", "varchar", "20"},
                  {"NomeLabelChassi", "varchar", "30"},
                  {"NomeLabelDescricao", "varchar", "30"},
                  {"pesquisacampofoco", "varchar", "30"},
                  {"TipoOficina", "varchar", "20"}});
    // Has to come before the emptiness check, which queries this table.
    CriaTabelaSegmento("configoficina", conexao);
    // The check keeps a later run from adding a second settings row beside one whose captions may
    // have been changed. Columns that the insert does not name, such as LogomarcaOficina, are left
    // to their defaults.
    if (TabelaVazia(QStringLiteral("configoficina"), QStringLiteral("recno"), {}, {}, false, conexao)) {
        QStringList valores;
        // Values are matched to the insert's columns by position, ten to ten: the first seven are
        // captions, the eighth, VEICULO, goes to tipooficina, and the last two are the titles.
        // Adding or moving one means doing the same in the column list. The accented texts need
        // this source saved as UTF-8, since fromUtf8 decodes their bytes.
        for (const char *v : {"Placa", "Marca", "Modelo", "Ano", "Cor", "Chassi", "Descrição", "VEICULO",
                              "Orçamento", "Nota de Serviço"})
            valores << ColocarAspas(QString::fromUtf8(v));
        // Shown when it fails: the table stays empty and the next run tries again.
        ExecutaSql(QStringLiteral("insert into configoficina (NomeLabelPlaca,NomeLabelMarca,NomeLabelModelo,"
                                  "NomeLabelAno,NomeLabelCor,NomeLabelChassi,NomeLabelDescricao,tipooficina,"
                                  "OrcamentoTitulo,servicotitulo)  VALUES (") +
                       valores.join(QLatin1Char(',')) + QLatin1Char(')'),
                   conexao, true);
    }
}

void TGenericoDb::CriaVirelReceita(ConexaoBanco *conexao) {
    // idade means nothing without unidadeidade: 8 may count months or years. Code that compares
    // ages has to read both columns.
    DefineCampos({{"Recno", "int"},
                  {"empresa", "varchar", "15"},
                  {"numero", "varchar", "15"},
                  {"maquina", "varchar", "2"},
                  {"medico", "varchar", "60"},
                  {"dataprescricao", "date"},
                  {"registro", "varchar", "30"},
                  {"tiporeceita", "varchar", "60"},
                  {"tipouso", "varchar", "40"},
                  {"conselho", "varchar", "40"},
                  {"conselhouf", "varchar", "2"},
                  {"paciente", "varchar", "60"},
                  {"idade", "int", "3"},
                  {"unidadeidade", "varchar", "5"},
                  {"sexo", "varchar", "9"},
                  {"cid", "varchar", "10"},
                  {"comprador", "varchar", "60"},
                  {"numerodocumento", "varchar", "20"},
                  {"documento", "varchar", "30"},
                  {"orgaoexpedidor", "varchar", "40"},
                  {"expedidoruf", "varchar", "2"}});
    // Both indexes begin with empresa, the reverse of etentrega's order, so a search that gives
    // only numero or only registro cannot use them well.
    CriaTabelaSegmento("virelreceita", conexao,
                       {{"EmpNum", "empresa,numero"}, {"EmpNf", "empresa,registro"}});
}

void TGenericoDb::CriaFarmaciaPopular(ConexaoBanco *conexao) {
    // CpfCli holds 11 characters, just the digits of a CPF; with its dots and dash it would need
    // 14. The quantity and value columns keep four decimals, so 10.12345 is stored with its last
    // digit rounded away.
    DefineCampos({{"Recno", "int"},
                  {"Empresa", "varchar", "15"},
                  {"Numero", "varchar", "20"},
                  {"CodigoSolicitaFarmacia", "varchar", "20"},
                  {"CodigoAutSus", "varchar", "20"},
                  {"CodigoCanSus", "varchar", "20"},
                  {"Maquina", "varchar", "2"},
                  {"CpfCli", "varchar", "11"},
                  {"crm", "varchar", "15"},
                  {"crmuf", "varchar", "2"},
                  {"DataReceita", "datetime"},
                  {"DataSolicitacao", "date"},
                  {"DataConfirmacao", "date"},
                  {"vendedor", "varchar", "40"},
                  {"CodigoFornecedor", "varchar", "22"},
                  {"unidade", "varchar", "3"},
                  {"Descricao", "varchar", "80"},
                  {"QtdePrescrita", "double", "16,4"},
                  {"QtdeSolicitada", "double", "16,4"},
                  {"QtdeAutorizada", "double", "16,4"},
                  {"QtdeDevolvida", "double", "16,4"},
                  {"PrecoVenda", "double", "16,4"},
                  {"VLPaciente", "double", "16,4"},
                  {"VLSus", "double", "16,4"},
                  {"Status", "varchar", "40"},
                  {"cupomfiscal", "varchar", "40"},
                  {"Ambiente", "varchar", "20"},
                  {"mensagem", "blob"},
                  {"vinccupom", "blob"}});
    // Index columns may be written in another case than in the list above, as codigofornecedor is,
    // because MySQL ignores case in column names. DatSus and numDat end in a date, so they serve
    // one code or number narrowed to a period.
    CriaTabelaSegmento("farmaciapopular", conexao,
                       {{"CodEmp", "CodigoSolicitaFarmacia,Empresa"},
                        {"ForMaq", "codigofornecedor,maquina"},
                        {"DatSus", "codigoautsus,datasolicitacao"},
                        {"numDat", "numero,dataconfirmacao"}});
}

void TGenericoDb::CriaOtica(ConexaoBanco *conexao) {
    // The prescription takes 28 columns: 2 eyes, near and far for each, and 7 measurements per
    // combination. They are text, so a value such as +1.25 keeps its sign as typed, but sorting or
    // arithmetic needs a conversion first. A new measurement means four new columns.
    DefineCampos({{"Recno", "int"},
                  {"Cliente", "int"},
                  {"Medico", "int"},
                  {"data", "date"},
                  {"obs", "longblob"},
                  {"tipo", "varchar", "20"},
                  {"Id_Os", "int"},
                  {"Id_clinica", "int"},
                  {"olhodirpertoadicao", "varchar", "14"},
                  {"olhodirpertoesferico", "varchar", "14"},
                  {"olhodirpertocilindrico", "varchar", "14"},
                  {"olhodirpertoeixo", "varchar", "14"},
                  {"olhodirpertodnp", "varchar", "14"},
                  {"olhodirpertopelicula", "varchar", "14"},
                  {"olhodirpertoalturapupilar", "varchar", "14"},
                  {"olhodirlongeadicao", "varchar", "14"},
                  {"olhodirlongeesferico", "varchar", "14"},
                  {"olhodirlongecilindrico", "varchar", "14"},
                  {"olhodirlongeeixo", "varchar", "14"},
                  {"olhodirlongednp", "varchar", "14"},
                  {"olhodirlongepelicula", "varchar", "14"},
                  {"olhodirlongealturapupilar", "varchar", "14"},
                  {"olhoesqpertoadicao", "varchar", "14"},
                  {"olhoesqpertoesferico", "varchar", "14"},
                  {"olhoesqpertocilindrico", "varchar", "14"},
                  {"olhoesqpertoeixo", "varchar", "14"},
                  {"olhoesqpertodnp", "varchar", "14"},
                  {"olhoesqpertopelicula", "varchar", "14"},
                  {"olhoesqpertoalturapupilar", "varchar", "14"},
                  {"olhoesqlongeadicao", "varchar", "14"},
                  {"olhoesqlongeesferico", "varchar", "14"},
                  {"olhoesqlongecilindrico", "varchar", "14"},
                  {"olhoesqlongeeixo", "varchar", "14"},
                  {"olhoesqlongednp", "varchar", "14"},
                  {"olhoesqlongepelicula", "varchar", "14"},
                  {"olhoesqlongealturapupilar", "varchar", "14"},
                  {"ArmacaoPA", "varchar", "14"},
                  {"ArmacaoAM", "varchar", "14"},
                  {"ArmacaoPONTE", "varchar", "14"},
                  {"ArmacaoAV", "varchar", "14"}});
    // The index called otica covers cliente; its name is the table's, not a column's.
    CriaTabelaSegmento("otica", conexao, {{"otica", "cliente"}, {"id_os", "id_os"}});
}

void TGenericoDb::CriaClinica(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"clinica", "varchar", "70"}});
    CriaTabelaSegmento("clinica", conexao, {{"clinica", "clinica"}});
}

void TGenericoDb::CriaTipoOculos(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"tipooculos", "varchar", "20"}});
    CriaTabelaSegmento("tipooculos", conexao, {{"tipooculos", "tipooculos"}});
    // Adds the three basic types only while the table has no rows, so a list edited by the user is
    // kept. Deleting every type brings these back on the next run.
    if (TabelaVazia(QStringLiteral("tipooculos"), QStringLiteral("tipooculos"), {}, {}, false, conexao))
        SemeiaTextos("tipooculos", "tipooculos", conexao, {"Normal", "Bifocal", "Multifocal"});
}

}  // namespace zv
