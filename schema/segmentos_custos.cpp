// Result centres, chart of accounts, contracts and the law office.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

namespace zv {

// Creates the tables for result centres, accounts, their pairing, apportionment and contracts, and
// brings existing rows up to the current layout. Each method queues its columns, creates the
// table, seeds it if it is empty and then repairs blank fields, in that order, since seeded rows
// rely on the repairs too. CriaPriSec reads ids from ccustop and ccustos, so CriaCcustop and
// CriaCcustos have to run before it on the same connection. CriaDrvAtividade likewise needs the
// vendedor table.
void TGenericoDb::CriaMaster(ConexaoBanco *conexao) {
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), {}, QStringLiteral("S"));
    DefineCampo(QStringLiteral("descricao"), QStringLiteral("varchar"), QStringLiteral("30"));
    CriaTabelaSegmento("master", conexao, {{"MasterDescricao", "descricao"}});
}

// Creates the result centres, seeds six of them into an empty table and then fills the gaps. The
// seeds set neither an id nor a company, so the updates at the end apply to them as much as to
// older rows.
void TGenericoDb::CriaCcustop(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Ativo", "varchar", "1"},
                  {"id_CentroResultado", "int"},
                  {"Empresa", "varchar", "15"},
                  {"descricao", "varchar", "30"},
                  {"Tipox", "varchar", "1"},
                  {"Master", "varchar", "30"},
                  {"Codigo", "varchar", "15"},
                  {"DT_ALT", "date"}});
    CriaTabelaSegmento("ccustop", conexao,
                       {{"Descricao", "Descricao"}, {"id_CentroResultado", "id_CentroResultado"}});
    // Tested after creation, so a new table reads as empty. A user who deletes one centre does not
    // get it back, but a table emptied completely is seeded again.
    if (TabelaVazia(QStringLiteral("ccustop"), QStringLiteral("descricao"), {}, {}, false, conexao)) {
        // The first text is the description and the second goes into tipox. CriaPriSec looks these
        // descriptions up by their exact text, so renaming one here means renaming it there as
        // well.
        static const char *const centros[][2] = {{"ADMINISTRATIVO", "D"}, {"PESSOAL", "D"},
                                                 {"DESPESAS", "D"},       {"COMPRAS", "D"},
                                                 {"COMERCIAL", "R"},      {"VENDAS", "R"}};
        for (const auto &c : centros)
            ExecutaSql("insert into ccustop (descricao,ativo,tipox) VALUES (" +
                           ColocarAspas(QString::fromUtf8(c[0])) + ",'S'," +
                           ColocarAspas(QString::fromUtf8(c[1])) + ")",
                       conexao);
    }
    // A row without its own id takes its record number: recno 4 gets id_CentroResultado 4, while a
    // row that already has an id keeps it. This has to follow the inserts above, because
    // CriaPriSec drops any pair whose centre still has id 0.
    ExecutaSql(
        QStringLiteral("update ccustop set id_CentroResultado=recno where id_CentroResultado is null or "
                       "id_centroresultado=0"),
        conexao);
    // A null never equals '' in SQL, so a filter on empresa='' would miss these rows. The seeds
    // leave empresa and codigo unset and are completed here.
    ExecutaSql(QStringLiteral("update ccustop set empresa='' where empresa is null"), conexao);
    ExecutaSql(QStringLiteral("update ccustop set ativo='' where ativo is null"), conexao);
    ExecutaSql(QStringLiteral("update ccustop set codigo='' where codigo is null"), conexao);
}

// Works like CriaCcustop for the chart of accounts, with one step in front that shortens long
// descriptions. That step needs ZvDb and is skipped when the column does not exist yet, as on a
// first run. The existence check uses ZvDb->Rede when no connection is passed. A 45-character
// description keeps its first 30 characters.
void TGenericoDb::CriaCcustos(ConexaoBanco *conexao) {
    // Older tables held longer names: cut them before the column is narrowed to 30.
    if (ZvDb && ExisteFieldMySql(conexao ? *conexao : ZvDb->Rede, QStringLiteral("ccustos"),
                                 QStringLiteral("descricao")))
        ExecutaSql(QStringLiteral("update ccustos set descricao=substring(descricao,1,30)"), conexao);
    // Queued only after the old descriptions were cut, since CriaTabelaSegmento applies this
    // layout, with descricao at 30, to a table that already holds rows.
    DefineCampos({{"Recno", "int"},
                  {"Ativo", "varchar", "1"},
                  {"id_PlanoConta", "int"},
                  {"Empresa", "varchar", "15"},
                  {"descricao", "varchar", "30"},
                  {"Tipox", "varchar", "1"},
                  {"Codigo", "varchar", "15"},
                  {"DT_ALT", "date"},
                  {"COD_NAT_CC", "varchar", "2"},
                  {"IND_CTA", "varchar", "1"},
                  {"Nivel", "varchar", "5"},
                  {"COD_CTA", "varchar", "60"}});
    CriaTabelaSegmento("ccustos", conexao, {{"Descricao", "Descricao"}, {"id_PlanoConta", "id_PlanoConta"}});
    // The same rule as for the centres: the starting accounts go only into a table with no rows,
    // so an edited chart is not mixed with them.
    if (TabelaVazia(QStringLiteral("ccustos"), QStringLiteral("descricao"), {}, {}, false, conexao)) {
        // tipox takes a third value here, A, on SERVICOS PRESTADOS, so code reading this column
        // cannot assume just D and R. COMPRA and FRETE are seeded without a partner in the
        // starting plan of CriaPriSec.
        static const char *const contas[][2] = {{"ALUGUEL", "D"},
                                                {"COMPRA", "D"},
                                                {"FRETE", "D"},
                                                {"TELEFONE", "D"},
                                                {"ELETRICIDADE", "D"},
                                                {"FGTS", "D"},
                                                {"INSS", "D"},
                                                {"FERIAS", "D"},
                                                {"SALARIO", "D"},
                                                {"VENDA DE PRODUTOS", "R"},
                                                {"SERVICOS PRESTADOS", "A"}};
        for (const auto &c : contas)
            ExecutaSql("insert into ccustos (descricao,ativo,tipox) VALUES (" +
                           ColocarAspas(QString::fromUtf8(c[0])) + ",'S'," +
                           ColocarAspas(QString::fromUtf8(c[1])) + ")",
                       conexao);
    }
    // Gives seeded and older rows their id from recno. CriaPriSec reads this id by description, so
    // it must be set before that method runs.
    ExecutaSql(QStringLiteral(
                   "update ccustos set id_PlanoConta=recno where id_PlanoConta is null or id_PlanoConta=0"),
               conexao);
    // Turns nulls into empty text in the three optional columns, so that comparisons with '' find
    // these rows. Values already present are left as they are.
    ExecutaSql(QStringLiteral("update ccustos set empresa='' where empresa is null"), conexao);
    ExecutaSql(QStringLiteral("update ccustos set ativo='' where ativo is null"), conexao);
    ExecutaSql(QStringLiteral("update ccustos set codigo='' where codigo is null"), conexao);
}

// Links centres to accounts, keeping both the names and the ids in each row. On an empty table it
// writes the starting plan from the ids found by name, and afterwards it fills in ids for rows
// that carry only names. Both depend on the descriptions matching exactly in the two source
// tables.
void TGenericoDb::CriaPriSec(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Ativo", "varchar", "1"},
                  {"id_CentroResultado", "int"},
                  {"Principal", "varchar", "30"},
                  {"id_PlanoConta", "int"},
                  {"Secundario", "varchar", "30"}});
    CriaTabelaSegmento("prisec", conexao,
                       {{"Principal", "Principal"},
                        {"Secundario", "Secundario"},
                        {"id_CentroResultado", "id_CentroResultado"}});
    // Only an empty table gets the plan, so pairs a user removed do not return while at least one
    // row is left.
    if (TabelaVazia(QStringLiteral("prisec"), QStringLiteral("recno"), {}, {}, false, conexao)) {
        // The starting plan pairs the seeded centres and accounts by their ids; a pairing whose
        // centre or account the user changed first is left out.
        static const char *const pares[][2] = {{"ADMINISTRATIVO", "ALUGUEL"},
                                               {"ADMINISTRATIVO", "TELEFONE"},
                                               {"ADMINISTRATIVO", "ELETRICIDADE"},
                                               {"PESSOAL", "FGTS"},
                                               {"PESSOAL", "INSS"},
                                               {"PESSOAL", "FERIAS"},
                                               {"PESSOAL", "SALARIO"},
                                               {"VENDAS", "VENDA DE PRODUTOS"},
                                               {"COMERCIAL", "SERVICOS PRESTADOS"}};
        for (const auto &par : pares) {
            const QString principal = QString::fromUtf8(par[0]), secundario = QString::fromUtf8(par[1]);
            // The id is fetched by description instead of being assumed, because record numbers
            // depend on the order of the inserts. A description that is not found yields no number
            // and ends up as 0.
            const qint64 idCentro = ConverterTextoInteiro(
                BuscaCamposSql(QStringLiteral("ccustop"), conexao, QStringLiteral("descricao"), principal,
                               QStringLiteral("id_CentroResultado")));
            // The account side works the same way: for the pair VENDAS and VENDA DE PRODUTOS, the
            // second name is looked up in ccustos and its id_PlanoConta is taken.
            const qint64 idConta = ConverterTextoInteiro(
                BuscaCamposSql(QStringLiteral("ccustos"), conexao, QStringLiteral("descricao"), secundario,
                               QStringLiteral("id_PlanoConta")));
            // Zero is never a valid id here, since the repairs in both source tables replace it
            // with recno. Without this test a pair could be stored pointing at no centre or no
            // account.
            if (idCentro == 0 || idConta == 0) continue;
            // Names are quoted and the ids go in as bare numbers. Ativo is not set here, so the
            // update after the loop turns it into empty text.
            ExecutaSql("insert into prisec (Principal,Secundario,id_CentroResultado,id_PlanoConta) VALUES (" +
                           ColocarAspas(principal) + "," + ColocarAspas(secundario) + "," +
                           QString::number(idCentro) + "," + QString::number(idConta) + ")",
                       conexao);
        }
    }
    ExecutaSql(QStringLiteral("update prisec set ativo='' where ativo is null"), conexao);
    // Rows that have a centre name but no id take the id from ccustop. Only null counts as
    // missing, so an id already stored is kept even if the centre was renamed later. A name with
    // no match in ccustop is left null by the inner join and is tried again on the next run.
    ExecutaSql(QStringLiteral("update prisec inner join ccustop on prisec.Principal=ccustop.descricao set "
                              "prisec.id_CentroResultado=ccustop.id_CentroResultado where "
                              "prisec.id_CentroResultado is null"),
               conexao);
    // The same repair for the account side. It is a separate statement so that a row whose centre
    // cannot be found still gets its account id.
    ExecutaSql(
        QStringLiteral("update prisec inner join ccustos on prisec.Secundario=ccustos.descricao set "
                       "prisec.id_PlanoConta=ccustos.id_PlanoConta where prisec.id_PlanoConta is null"),
        conexao);
}

void TGenericoDb::CriaRateio(ConexaoBanco *conexao) {
    // The format "5,2" means five digits with two after the point, so 33.333 is kept as 33.33 and
    // the largest value is 999.99.
    DefineCampos({{"Recno", "int"},
                  {"EmpresaRateio", "varchar", "15"},
                  {"secundario", "varchar", "30"},
                  {"Empresa", "varchar", "15"},
                  {"PrincipalRatiar", "varchar", "30"},
                  {"SecundarioRatiar", "varchar", "30"},
                  {"Percentual", "double", "5,2"}});
    CriaTabelaSegmento("rateio", conexao);
}

// Has no seed and no index, so the list is empty until rows are entered. The same holds for
// CriaDrvTipo.
void TGenericoDb::CriaDrvStatus(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "20"}});
    CriaTabelaSegmento("drvstatus", conexao);
}

void TGenericoDb::CriaDrvTipo(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "20"}});
    CriaTabelaSegmento("drvtipo", conexao);
}

// Contracts point to client, lawyer, type and status by number only. No foreign key is declared,
// so nothing in the table stops a contract from keeping the id of a deleted record.
void TGenericoDb::CriaDrvContrato(ConexaoBanco *conexao) {
    // contratonumero and numeroprocesso appear with the same types in drvatividade. Changing one
    // here without the other would make the two tables hold different lengths or ranges for the
    // same value.
    DefineCampos({{"Recno", "int"},
                  {"Empresa", "varchar", "15"},
                  {"id_cliente", "int"},
                  {"id_advogado", "int"},
                  {"id_tipo", "int"},
                  {"id_status", "int"},
                  {"inicio", "date"},
                  {"fim", "date"},
                  {"inclusao", "datetime"},
                  {"id_usuario", "int"},
                  {"diavencimento", "varchar", "2"},
                  {"contratonumero", "int"},
                  {"horascontratadas", "int"},
                  {"valorcontrato", "double", "16,2"},
                  {"numeroprocesso", "varchar", "30"},
                  {"valorcausa", "double", "16,2"},
                  {"termos", "longblob"},
                  {"clausulaexito", "longblob"},
                  {"contratodigitalizado", "varchar", "200"}});
    CriaTabelaSegmento("drvcontrato", conexao, {{"id_cliente", "id_cliente"}});
}

// Creation and indexing are called separately so that the company repair can run in between. The
// repair joins on id_advogado, so an activity whose lawyer is not in vendedor stays without a
// company. If the lawyer has no company either, the row remains blank and is picked up again on
// later runs.
void TGenericoDb::CriaDrvAtividade(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Empresa", "varchar", "15"},
                  {"id_cliente", "int"},
                  {"id_atividade", "int"},
                  {"id_assunto", "int"},
                  {"contratonumero", "int"},
                  {"numeroprocesso", "varchar", "30"},
                  {"id_advogado", "int"},
                  {"inicio", "datetime"},
                  {"fim", "datetime"},
                  {"inclusao", "datetime"},
                  {"id_usuario", "int"},
                  {"origem", "varchar", "20"},
                  {"obs", "longblob"},
                  {"duracao", "int"},
                  {"tiposervico", "varchar", "1"},
                  {"faturar", "varchar", "1"}});
    // Called directly instead of through CriaTabelaSegmento, which would create the index before
    // the update below.
    CriaArquivoSql(NomeConexao, QStringLiteral("drvatividade"), conexao);
    // An activity without a company takes its lawyer's.
    ExecutaSql(QStringLiteral(
                   "update drvatividade inner join vendedor on drvatividade.id_advogado=vendedor.id_vendedor "
                   "set drvatividade.empresa=vendedor.empresa where drvatividade.empresa='' or "
                   "drvatividade.empresa is null"),
               conexao);
    IndexaSegmento("drvatividade", {{"id_advogado", "id_advogado"}});
}

// Holds settings in one row. The row is inserted when the table is empty, so code that saves the
// folder can update it without first checking that it exists.
void TGenericoDb::CriaConfigDravos(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"pastaarquivoservidor", "varchar", "80"}});
    CriaTabelaSegmento("configdravos", conexao);
    if (TabelaVazia(QStringLiteral("configdravos"), QStringLiteral("recno"), {}, {}, false, conexao))
        ExecutaSql("insert into configdravos (pastaarquivoservidor) VALUES (" + ColocarAspas(QString()) + ")",
                   conexao, true);
}

// Creates the client contracts, then repairs the first-contract date before building the indexes.
void TGenericoDb::CriaCliCont(ConexaoBanco *conexao) {
    // NumeroContrato is text of up to 7 characters, unlike the integer contratonumero in the drv
    // tables, so the two cannot be compared without conversion. id_motivocancelamento is also
    // text, unlike id_cliente.
    DefineCampos({{"Recno", "int"},
                  {"Empresa", "varchar", "15"},
                  {"id_cliente", "int"},
                  {"Cliente", "varchar", "60"},
                  {"Email", "varchar", "100"},
                  {"DataPrimeiroContrato", "date"},
                  {"Inicio", "date"},
                  {"Termino", "date"},
                  {"DiaVencimento", "int"},
                  {"Valor", "double", "16,4"},
                  {"Tipo", "varchar", "60"},
                  {"AutoAtualiza", "varchar", "1"},
                  {"NumeroContrato", "varchar", "7"},
                  {"Vendedor", "varchar", "40"},
                  {"Status", "varchar", "20"},
                  {"Comissao", "double", "16,4"},
                  {"DataCancelado", "date"},
                  {"id_motivocancelamento", "varchar", "50"},
                  {"MotivoCancelamento", "varchar", "50"},
                  {"UltimoContato", "date"},
                  {"QuemContactou", "varchar", "40"},
                  {"Versao", "varchar", "5"},
                  {"VersaoContrato", "varchar", "10"},
                  {"VersaoAtual", "varchar", "5"},
                  {"ContratoObservacao", "longblob"},
                  {"qtdemeses", "varchar", "2"},
                  {"GraduacaoCliente", "int"},
                  {"QtdeSalarioMinimo", "double", "16,4"},
                  {"Familia", "varchar", "20"},
                  {"Motivo", "blob"},
                  {"TEF", "varchar", "1"},
                  {"DataSuporteGratis", "date"},
                  {"DataSuporteImplantacao", "date"},
                  {"ClienteDesde", "date"},
                  {"DataAssinaturaContrato", "date"},
                  {"DataAssinaturaContratoPrevisao", "date"},
                  {"DataInstalacao", "date"},
                  {"DataInstalacaoPrevisao", "date"},
                  {"PrazoImplantacao", "date"},
                  {"ImplantacaoObservacao", "longblob"},
                  {"Perfil", "blob"},
                  {"novoperfil", "longblob"},
                  {"ContratoRevenda", "varchar", "1"},
                  {"LinkContrato", "varchar", "100"},
                  {"LinkAcordoP", "varchar", "100"},
                  {"LinkAcordoR", "varchar", "100"},
                  {"nfes", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("clicont"), conexao);
    // A contract with no first date takes its start date: inicio 2010-03-01 becomes
    // DataPrimeiroContrato 2010-03-01. A first date already stored is kept, which matters once
    // inicio moves on with a renewal. If both are null, the row stays null.
    ExecutaSql(
        QStringLiteral("update clicont set DataPrimeiroContrato=inicio where DataPrimeiroContrato is null"),
        conexao);
    // The second field of each pair is the column: clicont indexes the client name and numcont the
    // contract number.
    IndexaSegmento("clicont", {{"clicont", "cliente"}, {"numcont", "numerocontrato"}});
}

}  // namespace zv
