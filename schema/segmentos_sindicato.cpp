// Union members, contributions, cases and administration.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

namespace zv {

// Builds the union's tables and repairs or seeds some of their rows. Each method passes its
// columns to DefineCampos and then calls CriaTabelaSegmento, which relies on that list having just
// been set. Data statements come after creation because they need the table and its columns in
// place. They are written to be run again: id and default updates pick only rows still lacking a
// value, and seeds run only when the table is found empty. Two updates differ, copying the CNPJ
// and the funcao afresh from another table whenever they run.
void TGenericoDb::CriaTrabalhador(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"id_trabalhador", "int"},
                  {"Nome", "varchar", "60"},
                  {"DataAssociado", "date"},
                  {"historico", "blob"},
                  {"identidade", "varchar", "20"},
                  {"pis", "varchar", "15"},
                  {"CPF", "varchar", "14"},
                  {"nascimento", "date"},
                  {"endereco", "varchar", "60"},
                  {"referencia", "varchar", "50"},
                  {"bairro", "varchar", "30"},
                  {"cidade", "varchar", "30"},
                  {"uf", "varchar", "2"},
                  {"estado", "varchar", "40"},
                  {"id_pais", "int"},
                  {"Pais", "varchar", "30"},
                  {"CEP", "varchar", "12"},
                  {"ctps", "varchar", "19"},
                  {"foneresidencial", "varchar", "40"},
                  {"fonecomercial", "varchar", "40"},
                  {"celular", "varchar", "40"},
                  {"enderecocomercial", "varchar", "60"},
                  {"complementocomercial", "varchar", "50"},
                  {"BairroComercial", "varchar", "30"},
                  {"CEPComercial", "varchar", "12"},
                  {"CidadeComercial", "varchar", "30"},
                  {"Fax", "varchar", "20"},
                  {"Email", "varchar", "100"},
                  {"EmailConfirmadoquem", "varchar", "40"},
                  {"EmailConfirmadoquando", "datetime"},
                  {"Sexo", "varchar", "1"},
                  {"Civil", "varchar", "25"},
                  {"Foto", "longblob"},
                  {"DSR", "double", "14,4"},
                  {"QtdeFilho", "int"},
                  {"Inclusao", "datetime"},
                  {"taxaassistencial", "char", "1"},
                  {"TaxaNegocial", "char", "1"},
                  {"TaxaSindical", "char", "1"},
                  {"txcontribuicaosindical", "char", "1"},
                  {"id_CargoCipa", "int"}});
    // The index names nome in lower case although the column is declared as Nome. MySQL compares
    // column names without regard to case, so both mean the same column.
    CriaTabelaSegmento("trabalhador", conexao, {{"trabalhador", "nome"}, {"id", "id_trabalhador"}});
    // Gives a worker without an id the row's own recno: a row with recno 57 and a null or zero
    // id_trabalhador ends up with 57. Rows with another id are left alone, so references held in
    // other tables stay valid when this runs again.
    ExecutaSql(
        QStringLiteral(
            "update trabalhador set id_trabalhador=recno where id_trabalhador=0 or id_trabalhador is null"),
        conexao);
}

// Two data steps follow creation. The status default touches only nulls, but the CNPJ copy
// rewrites every site whose id_cliente matches a row in cliente, so a value typed by hand into
// cnpjexecutora does not survive the next run. The inner join leaves sites without a matching
// client as they are.
void TGenericoDb::CriaSindicatoObra(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"sede", "varchar", "15"},
                  {"id_obra", "int"},
                  {"Nome", "varchar", "60"},
                  {"id_cliente", "int"},
                  {"id_cidade", "int"},
                  {"id_OrgaoContratante", "int"},
                  {"Local", "varchar", "60"},
                  {"CNPJexecutora", "varchar", "20"},
                  {"CNPJcontratante", "varchar", "20"},
                  {"status", "varchar", "13"},
                  {"datacertificacao", "date"},
                  {"inicio", "date"},
                  {"previsaofim", "date"},
                  {"fim", "date"},
                  {"tipoobra", "varchar", "10"},
                  {"atividade", "varchar", "20"},
                  {"recertificacao", "date"},
                  {"Endereco", "varchar", "60"},
                  {"Bairro", "varchar", "30"},
                  {"CEP", "varchar", "12"},
                  {"FoneComercial", "varchar", "40"},
                  {"Cidade", "varchar", "30"},
                  {"Uf", "varchar", "2"},
                  {"email", "varchar", "150"},
                  {"Gerentecontrato", "varchar", "60"},
                  {"gerenteFone", "varchar", "40"},
                  {"gerentecelular", "varchar", "20"},
                  {"gerenteemail", "varchar", "150"},
                  {"encarregado", "varchar", "60"},
                  {"encarregadoFone", "varchar", "40"},
                  {"encarregadocelular", "varchar", "20"},
                  {"encarregadoemail", "varchar", "150"}});
    // The composite index helps searches that start with id_cliente, then id_cidade, then id_obra.
    // A search on id_obra alone cannot use it that way.
    CriaTabelaSegmento("sindicatoobra", conexao,
                       {{"sindicatoobra", "nome"}, {"idclicidobr", "id_cliente,id_cidade,id_obra"}});
    // Only null counts as missing here. An empty status, or one already set to something else, is
    // kept.
    ExecutaSql(QStringLiteral("update sindicatoobra set status='Ativa' where status is null"), conexao);
    // The executing firm's current CNPJ; without cliente this only reaches the log.
    ExecutaSql(
        QStringLiteral(
            "update sindicatoobra inner join cliente on sindicatoobra.id_cliente=cliente.id_cliente set "
            "cnpjexecutora=cliente.cgc"),
        conexao);
}

// The order is create, seed, then fill ids. Seeding supplies descriptions only, so the id update
// has to come last for new rows to be usable through id_parentesco in the same run.
void TGenericoDb::CriaParentesco(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_parentesco", "int"}, {"descricao", "varchar", "20"}});
    CriaTabelaSegmento("parentesco", conexao, {{"parentesco", "descricao"}});
    // The emptiness test keeps a second run from adding the list again, and leaves entries that
    // users have edited or removed as they are, provided at least one row remains. The longest
    // text, Sobrinho(a), has 11 characters and fits the 20 declared.
    if (TabelaVazia(QStringLiteral("parentesco"), QStringLiteral("descricao"), {}, {}, false, conexao))
        SemeiaTextos("parentesco", "descricao", conexao,
                     {"Pai", "Mãe", "Filho(a)", "Sobrinho(a)", "Cunhado(a)", "Genro", "Nora", "Neto(a)"});
    // Covers freshly seeded rows as well as older ones: a row with recno 3 and no id gets
    // id_parentesco 3. A nonzero id is never renumbered, since sindicatodependente stores that
    // number.
    ExecutaSql(
        QStringLiteral(
            "update parentesco set id_parentesco=recno where id_parentesco=0 or id_parentesco is null"),
        conexao);
}

void TGenericoDb::CriaConfigSindicato(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"sindicatotaxa", "double", "16,4"},
                  {"sindicatocontribuicao", "double", "16,4"},
                  {"sindicatovalorlimite", "double", "16,4"}});
    CriaTabelaSegmento("configsindicato", conexao);
    // Inserts a starting row with both rates at 2, only while the table is empty, so rates changed
    // later are not reset. Recno and sindicatovalorlimite are absent from the insert and take
    // whatever the table definition gives them; readers must allow for a limit that was never set.
    if (TabelaVazia(QStringLiteral("configsindicato"), QStringLiteral("recno"), {}, {}, false, conexao))
        ExecutaSql(
            QStringLiteral("insert into configsindicato (sindicatotaxa,sindicatocontribuicao)  VALUES (2,2)"),
            conexao, true);
}

void TGenericoDb::CriaSindicatoDependente(ConexaoBanco *conexao) {
    // id_trabalhador and id_parentesco correspond to the id columns of trabalhador and parentesco,
    // not to their recno. The two can differ in rows that arrived with an id of their own, so join
    // on the id columns.
    DefineCampos({{"Recno", "int"},
                  {"id_dependente", "int"},
                  {"id_trabalhador", "int"},
                  {"Nome", "varchar", "60"},
                  {"nascimento", "date"},
                  {"id_parentesco", "int"}});
    CriaTabelaSegmento("sindicatodependente", conexao, {{"sindicatodependente", "nome"}});
}

void TGenericoDb::CriaSindicatoEmprego(ConexaoBanco *conexao) {
    // Salario keeps two decimals, while salario in sindicatomensalidade keeps four. A value copied
    // from there is rounded: 1234.5678 becomes 1234.57.
    DefineCampos({{"Recno", "int"},
                  {"id_trabalhador", "int"},
                  {"id_cliente", "int"},
                  {"id_funcao", "int"},
                  {"id_obra", "int"},
                  {"Planosaude", "varchar", "1"},
                  {"Planoodontologico", "varchar", "1"},
                  {"cestabasica", "varchar", "1"},
                  {"DSR", "double", "14,4"},
                  {"Periculosidade", "double", "14,4"},
                  {"Insalubridade", "double", "14,4"},
                  {"AdicionalNoturno", "double", "14,4"},
                  {"Salario", "double", "16,2"},
                  {"Admissao", "date"},
                  {"Demissao", "date"}});
    CriaTabelaSegmento("sindicatoemprego", conexao, {{"id_trabalhador", "id_trabalhador"}});
}

// Creates the table, defaults the quantity and then derives missing reference dates row by row.
// Names are stored beside their ids, as with NomeObra and id_obra, so a row keeps the text it was
// written with even if the related record is renamed. Month and year are text columns, which is
// why they are converted before a date is built.
void TGenericoDb::CriaSindicatoMensalidade(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"Fantasia", "varchar", "60"},
                  {"CGC", "varchar", "20"},
                  {"id_cliente", "int"},
                  {"NomeTrabalhador", "varchar", "60"},
                  {"id_trabalhador", "int"},
                  {"pis", "varchar", "15"},
                  {"Funcao", "varchar", "20"},
                  {"id_funcao", "int"},
                  {"salario", "double", "16,4"},
                  {"contribuicao", "double", "16,4"},
                  {"admissao", "date"},
                  {"NomeObra", "varchar", "60"},
                  {"id_obra", "int"},
                  {"cidade", "varchar", "30"},
                  {"id_cidade", "int"},
                  {"id_TipoContribuicao", "int"},
                  {"mesprocesso", "varchar", "2"},
                  {"ano", "varchar", "4"},
                  {"quemimportou", "varchar", "40"},
                  {"quandoimportou", "datetime"},
                  {"processado", "datetime"},
                  {"data", "date"},
                  {"qtde", "int"}});
    CriaTabelaSegmento("sindicatomensalidade", conexao, {{"NomeObra", "NomeObra"}});
    // A null quantity counts as one. A stored zero is not null and stays zero.
    ExecutaSql(QStringLiteral("update sindicatomensalidade set qtde=1 where qtde is null"), conexao);
    // Imported rows refer to a month: their reference date is its first day.
    QSqlQuery q;
    // Only rows without a date are selected, so a date already present is never replaced. If the
    // query cannot be opened the method ends and the rows keep their null date, to be picked up by
    // a later run. Any step added below the loop would be skipped by this return as well.
    if (!AbreSql(
            q, conexao,
            QStringLiteral("select recno,data,ano,mesprocesso from sindicatomensalidade where data is null")))
        return;
    // A new QSqlQuery result stands before its first row, so next() must succeed before value() is
    // read. With no matching rows the loop body does not run.
    while (q.next()) {
        // Positions follow the select list: 0 is recno, 1 is data, 2 is ano and 3 is mesprocesso.
        // Changing the order of the columns in the query means changing these numbers too.
        const qint64 ano = ConverterTextoInteiro(q.value(2).toString());
        const qint64 mes = ConverterTextoInteiro(q.value(3).toString());
        // Accepts years from 2014 onward and months 1 to 12. So 2013 with month 12 is passed over,
        // while 2014 with month 1 goes on. Skipped rows keep a null date and are read again next
        // time. Checking here also keeps the month within int before the cast below; the
        // four-character ano column does the same for the year.
        if (ano <= 2013 || mes < 1 || mes > 12) continue;
        // Year 2021 and month 3 give 2021-03-01. The day is fixed because the row holds only a
        // month and a year.
        const QDate data(static_cast<int>(ano), static_cast<int>(mes), 1);
        // After the range check the first day of the month exists, so this is a second barrier: an
        // invalid QDate formats as an empty string, which must not reach the update.
        if (!data.isValid()) continue;
        // In Qt formats MM is the month and mm the minutes, so the capitals matter. For recno 42
        // the statement ends as set data='2021-03-01' where recno=42. Both inserted values are
        // produced from a QDate and an integer, not from text in the row, so they contain no
        // quotes.
        ExecutaSql("update sindicatomensalidade set data='" + data.toString(QStringLiteral("yyyy-MM-dd")) +
                       "' where recno=" + QString::number(q.value(0).toLongLong()),
                   conexao);
    }
}

void TGenericoDb::CriaSindicatoJuridico(ConexaoBanco *conexao) {
    // The worker and the company are kept as text, with no id columns. Renaming either in its own
    // table leaves these rows unchanged.
    DefineCampos({{"Recno", "int"},
                  {"numero", "varchar", "20"},
                  {"trabalhador", "varchar", "60"},
                  {"empresa", "varchar", "60"},
                  {"datahora", "datetime"},
                  {"local", "varchar", "60"},
                  {"advogado", "varchar", "60"},
                  {"sede", "varchar", "15"},
                  {"situacao", "varchar", "20"},
                  {"observacao", "longblob"},
                  {"texto", "longblob"}});
    CriaTabelaSegmento("sindicatojuridico", conexao, {{"numero", "numero"}});
}

void TGenericoDb::CriaSindicatoProcesso(ConexaoBanco *conexao) {
    // With 10,2 the amounts valor and pago can reach 99999999.99. They are separate columns, and
    // nothing here derives an outstanding balance from them.
    DefineCampos({{"Recno", "int"},
                  {"numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"},
                  {"Autor", "varchar", "60"},
                  {"empresa", "varchar", "60"},
                  {"local", "varchar", "60"},
                  {"datahora", "datetime"},
                  {"advogado", "varchar", "60"},
                  {"andamento", "varchar", "20"},
                  {"sede", "varchar", "15"},
                  {"valor", "double", "10,2"},
                  {"pago", "double", "10,2"},
                  {"pauta", "longblob"}});
    CriaTabelaSegmento("sindicatoprocesso", conexao, {{"numero", "numero"}});
}

void TGenericoDb::CriaSindicatoCalculo(ConexaoBanco *conexao) {
    // Salaries carry three decimals and the other amounts two, so 1234.5678 is held as 1234.568 in
    // salariobase but as 1234.57 in ferias. Totals are stored columns, not computed by the table:
    // code that changes a part must also rewrite total and TotalDescontos.
    DefineCampos({{"Recno", "int"},
                  {"numeracao", "varchar", "20"},
                  {"dtadmissao", "datetime"},
                  {"dtdemissao", "datetime"},
                  {"salariobase", "double", "12,3"},
                  {"salariodevido", "double", "12,3"},
                  {"trabalhador", "varchar", "60"},
                  {"funcao", "varchar", "20"},
                  {"ctps", "varchar", "20"},
                  {"contato", "varchar", "20"},
                  {"empresa", "varchar", "60"},
                  {"cnpj", "varchar", "20"},
                  {"horatrabalho", "int"},
                  {"avisoprevio", "double", "12,2"},
                  {"salario13", "double", "12,2"},
                  {"ferias", "double", "12,2"},
                  {"feriasPropor", "double", "12,2"},
                  {"fgts", "double", "12,2"},
                  {"fgtsD", "double", "12,2"},
                  {"inss", "double", "12,2"},
                  {"ir", "double", "12,2"},
                  {"leiaviso", "double", "12,2"},
                  {"qtdiaslei", "int"},
                  {"horaextra", "double", "12,2"},
                  {"valorextra", "double", "12,2"},
                  {"adicionalnoturno", "double", "12,2"},
                  {"adicionalinsalub", "double", "12,2"},
                  {"adicionalperic", "double", "12,2"},
                  {"repousosemanal", "double", "12,2"},
                  {"multas", "double", "12,2"},
                  {"qtdias", "int"},
                  {"mes13", "int"},
                  {"feriasM", "int"},
                  {"feriasP", "int"},
                  {"RSR", "int"},
                  {"MesFGTS", "int"},
                  {"total", "double", "12,2"},
                  {"TotalDescontos", "double", "12,2"},
                  {"dataatual", "datetime"}});
    // The indexed key here is numeracao, whereas sindicatojuridico and sindicatoprocesso use
    // numero.
    CriaTabelaSegmento("sindicatocalculo", conexao, {{"numeracao", "numeracao"}});
}

void TGenericoDb::CriaSindicatoTriagem(ConexaoBanco *conexao) {
    // texto is a blob, which MySQL limits to 65535 bytes. The longblob columns used for long text
    // elsewhere do not have that limit.
    DefineCampos({{"Recno", "int"},
                  {"trabalhador", "varchar", "60"},
                  {"empresa", "varchar", "60"},
                  {"local", "varchar", "60"},
                  {"Funcao", "varchar", "20"},
                  {"datahora", "datetime"},
                  {"situacao", "varchar", "20"},
                  {"tipo", "varchar", "20"},
                  {"sede", "varchar", "15"},
                  {"atendente", "varchar", "20"},
                  {"texto", "blob"}});
    CriaTabelaSegmento("sindicatotriagem", conexao);
}

// After creation, funcao may be filled from trabalhador. The column list in CriaTrabalhador has no
// funcao, so on a database built only from these layouts the check fails and nothing is copied.
void TGenericoDb::CriaSindicatoHomologacao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"sede", "varchar", "15"},
                  {"empresa", "varchar", "60"},
                  {"trabalhador", "varchar", "60"},
                  {"funcao", "varchar", "20"},
                  {"avisoprevio", "date"},
                  {"data", "date"},
                  {"situacao", "varchar", "20"},
                  {"tipo", "varchar", "20"},
                  {"valor", "double", "10,2"},
                  {"dataresalva", "date"},
                  {"valorresalva", "double", "10,2"},
                  {"prazo", "int"},
                  {"atendente", "varchar", "20"},
                  {"local", "varchar", "60"},
                  {"observacao", "blob"}});
    CriaTabelaSegmento("sindicatohomologacao", conexao);
    // Only an older trabalhador still has funcao: elsewhere there is nothing to copy, and the
    // statement would only write an error into the audit log at every start.
    ConexaoBanco *rede = conexao ? conexao : ConexaoPorTipo(NomeConexao);
    // conexao may be null, in which case a connection is looked up by NomeConexao for the column
    // check; if that gives null too, the copy is skipped. The update still receives conexao as it
    // came in. Rows are matched by worker name, and matches are overwritten on each run, so an
    // edited funcao lasts only while the old column is absent.
    if (rede && ExisteFieldMySql(*rede, QStringLiteral("trabalhador"), QStringLiteral("funcao")))
        ExecutaSql(QStringLiteral("update sindicatohomologacao inner join trabalhador on "
                                  "sindicatohomologacao.Trabalhador=trabalhador.nome set "
                                  "sindicatohomologacao.funcao=trabalhador.funcao"),
                   conexao);
}

void TGenericoDb::CriaSindicatoComunicacao(ConexaoBanco *conexao) {
    // valor is an int here, unlike the double amounts in other tables. MySQL rounds on storing, so
    // 12.75 becomes 13.
    DefineCampos({{"Recno", "int"},
                  {"ano", "varchar", "10"},
                  {"numero", "varchar", "10"},
                  {"impresso", "varchar", "20"},
                  {"qtde", "int"},
                  {"valor", "int"},
                  {"autorizado", "varchar", "60"},
                  {"assunto", "varchar", "60"},
                  {"data", "date"},
                  {"funcionario", "varchar", "60"},
                  {"localfoto", "varchar", "200"},
                  {"parecer", "longblob"}});
    CriaTabelaSegmento("sindicatocomunicacao", conexao);
}

void TGenericoDb::CriaSindicatoDocumento(ConexaoBanco *conexao) {
    // texto and resposta are blobs limited to 65535 bytes, while envolvidos and complemento are
    // longblobs. Moving long content from the second pair to the first can exceed the limit.
    DefineCampos({{"Recno", "int"},
                  {"numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"},
                  {"Setor", "varchar", "30"},
                  {"sede", "varchar", "15"},
                  {"empresa", "varchar", "60"},
                  {"data", "date"},
                  {"pauta", "varchar", "60"},
                  {"texto", "blob"},
                  {"resposta", "blob"},
                  {"tipo", "varchar", "15"},
                  {"modelo", "varchar", "20"},
                  {"envolvidos", "longblob"},
                  {"prazo", "date"},
                  {"retorno", "datetime"},
                  {"destinatario", "varchar", "60"},
                  {"status", "varchar", "20"},
                  {"conclusao", "datetime"},
                  {"complemento", "longblob"}});
    CriaTabelaSegmento("sindicatodocumento", conexao, {{"numero", "numero"}});
}

void TGenericoDb::CriaSindicatoLicitacao(ConexaoBanco *conexao) {
    // valor and valoraditivo are held apart, so a reader who needs the full amount must add them.
    // subsede allows 20 characters, against 15 for sede in the other tables, so a long value may
    // not fit when copied across.
    DefineCampos({{"Recno", "int"},
                  {"orgao", "varchar", "40"},
                  {"categoria", "varchar", "30"},
                  {"tipoobra", "varchar", "60"},
                  {"subsede", "varchar", "20"},
                  {"localobra", "varchar", "40"},
                  {"empresa", "varchar", "60"},
                  {"data", "date"},
                  {"finalizado", "date"},
                  {"edital", "varchar", "40"},
                  {"enderecoobra", "blob"},
                  {"trabalhadores", "int"},
                  {"prazodias", "int"},
                  {"valor", "double", "10,2"},
                  {"valoraditivo", "double", "10,2"},
                  {"situacao", "varchar", "25"},
                  {"obs", "longblob"}});
    CriaTabelaSegmento("sindicatolicitacao", conexao);
}

void TGenericoDb::CriaSindicatoCipa(ConexaoBanco *conexao) {
    // cargo holds text of the same width as descricao in cargocipa, while trabalhador refers to a
    // post by id_CargoCipa. Rewording a post therefore shows through the id but not in rows
    // already written here.
    DefineCampos({{"Recno", "int"},
                  {"sede", "varchar", "15"},
                  {"trabalhador", "varchar", "60"},
                  {"empresa", "varchar", "60"},
                  {"local", "varchar", "60"},
                  {"cargo", "varchar", "20"},
                  {"funcao", "varchar", "20"},
                  {"mandato", "date"},
                  {"fimmandato", "date"},
                  {"livre", "longblob"}});
    CriaTabelaSegmento("sindicatocipa", conexao);
}

void TGenericoDb::CriaSindicatoDsst(ConexaoBanco *conexao) {
    // An image can be held in two ways, as a path of up to 200 characters in caminhoimagem or as
    // content in imagemjpg. Nothing in the layout makes them agree.
    DefineCampos({{"Recno", "int"},
                  {"sede", "varchar", "15"},
                  {"empresa", "varchar", "60"},
                  {"data", "date"},
                  {"qtdetraba", "int"},
                  {"local", "varchar", "60"},
                  {"responsavel", "varchar", "60"},
                  {"participante", "varchar", "60"},
                  {"funcionario", "varchar", "200"},
                  {"conformidade", "longblob"},
                  {"solicitacao", "longblob"},
                  {"posicao", "longblob"},
                  {"parecer", "longblob"},
                  {"texto", "longblob"},
                  {"oficio", "longblob"},
                  {"prazo", "date"},
                  {"caminhoimagem", "varchar", "200"},
                  {"tipo", "varchar", "20"},
                  {"Atendente", "varchar", "20"},
                  {"trabalhador", "varchar", "60"},
                  {"funcao", "varchar", "20"},
                  {"imagemjpg", "longblob"}});
    CriaTabelaSegmento("sindicatodsst", conexao);
}

void TGenericoDb::CriaSindicatoDsstPrg(ConexaoBanco *conexao) {
    // Dsst is a plain int, with neither an index nor a constraint requested in this method. Code
    // that joins on it has to keep its values consistent.
    DefineCampos({{"Recno", "int"},
                  {"Dsst", "int"},
                  {"empresa", "varchar", "60"},
                  {"programa", "varchar", "30"},
                  {"prazo", "date"},
                  {"entregue", "date"},
                  {"responsavel", "varchar", "60"},
                  {"contato", "varchar", "30"},
                  {"inicio", "date"},
                  {"fim", "date"},
                  {"parecer", "varchar", "40"},
                  {"conclusao", "varchar", "40"}});
    CriaTabelaSegmento("sindicatodsstprg", conexao);
}

void TGenericoDb::CriaSindicatoBeneficio(ConexaoBanco *conexao) {
    // The dependant is described by text in dependente and parentesco, not by the ids that
    // sindicatodependente uses, so the two tables can only be compared by name.
    DefineCampos({{"Recno", "int"},
                  {"sede", "varchar", "15"},
                  {"trabalhador", "varchar", "60"},
                  {"empresa", "varchar", "60"},
                  {"localobra", "varchar", "100"},
                  {"admissao", "date"},
                  {"demissao", "date"},
                  {"numerodependente", "int"},
                  {"dependente", "varchar", "50"},
                  {"parentesco", "varchar", "30"},
                  {"nascimento", "date"},
                  {"telefone", "varchar", "50"},
                  {"associado", "varchar", "1"},
                  {"motivo", "longblob"}});
    CriaTabelaSegmento("sindicatobeneficio", conexao);
}

void TGenericoDb::CriaSindicatoDespesa(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"sede", "varchar", "15"},
                  {"nome", "varchar", "60"},
                  {"empresa", "varchar", "60"},
                  {"localobra", "varchar", "100"},
                  {"data", "date"},
                  {"situacao", "varchar", "20"},
                  {"tipo", "varchar", "20"},
                  {"Valor", "double", "16,2"},
                  {"descricao", "varchar", "20"},
                  {"associado", "varchar", "1"},
                  {"motivo", "longblob"}});
    CriaTabelaSegmento("sindicatodespesa", conexao);
}

void TGenericoDb::CriaSindicatoViagem(ConexaoBanco *conexao) {
    // ticket is a whole number and ValorTicket a separate amount with two decimals. No total is
    // stored, so a reader has to work it out.
    DefineCampos({{"Recno", "int"},
                  {"sede", "varchar", "15"},
                  {"data", "date"},
                  {"origem", "varchar", "60"},
                  {"destino", "varchar", "60"},
                  {"km", "int"},
                  {"ticket", "int"},
                  {"ValorTicket", "double", "16,2"},
                  {"funcionario", "varchar", "40"},
                  {"motivo", "varchar", "60"},
                  {"historico", "longblob"},
                  {"veiculo", "varchar", "20"},
                  {"placa", "varchar", "8"},
                  {"combustivel", "varchar", "20"}});
    CriaTabelaSegmento("sindicatoviagem", conexao);
}

void TGenericoDb::CriaSindicatoBase(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"sede", "varchar", "15"},
                  {"cidade", "varchar", "40"},
                  {"rodovia", "varchar", "40"},
                  {"km", "int"},
                  {"observacao", "varchar", "80"}});
    CriaTabelaSegmento("sindicatobase", conexao);
}

void TGenericoDb::CriaSindicatoOutros(ConexaoBanco *conexao) {
    // One row has room for a credit and a debit, each with its own description and an amount of
    // four decimals. Summing one side must allow for rows where that side is unset.
    DefineCampos({{"Recno", "int"},
                  {"credito", "varchar", "50"},
                  {"valorC", "double", "12,4"},
                  {"debito", "varchar", "50"},
                  {"valorD", "double", "12,4"}});
    CriaTabelaSegmento("sindicatooutros", conexao, {{"Recno", "Recno"}});
}

void TGenericoDb::CriaSindicatoTipoContribuicao(ConexaoBanco *conexao) {
    // No list is seeded here, in contrast to parentesco, so the table starts without entries from
    // this method.
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "30"}});
    CriaTabelaSegmento("sindicatotipocontribuicao", conexao, {{"descricao", "descricao"}});
}

void TGenericoDb::CriaSindicatoOrgao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "30"}});
    CriaTabelaSegmento("sindicatoorgao", conexao, {{"descricao", "descricao"}});
}

// Follows the parentesco pattern without the seed: posts come from elsewhere, and the update only
// supplies missing ids.
void TGenericoDb::CriaCargoCipa(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_cargocipa", "int"}, {"descricao", "varchar", "20"}});
    CriaTabelaSegmento("cargocipa", conexao);
    // Runs after creation because it reads both columns. A post with recno 4 and a null or zero id
    // gets id_cargocipa 4; other ids stay, since trabalhador may already store them in
    // id_CargoCipa.
    ExecutaSql(QStringLiteral(
                   "update cargocipa set id_cargocipa=recno where id_cargocipa=0 or id_cargocipa is null"),
               conexao);
}

}  // namespace zv
