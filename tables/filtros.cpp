// The filter panel of the editor: one sheet per filterable table or named dataset, whose filled
// edits become criteria joined by " and ". Typed values reach the statement only as bound
// parameters (":f1", ":f2", ...); a LIKE pattern escapes the "%" and "_" typed. A criterion on a
// column the installation lacks is left out, so a filter never names a missing column.
#include "core/calendario.h"
#include "core/f3ajudasql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "tables/ferramentas_admin.h"
#include "tables/filtros.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace zv {

namespace {

using Forma = FormaFiltro;

// One edit of a sheet. edicao becomes the object name by which EdicaoFiltro finds the edit, so it
// must be unique in the whole panel, not just in its sheet. coluna and forma make the criterion in
// the general loop of SigaFiltrarClick; an item with Nenhuma or an empty column is skipped there
// and counts when a branch of its own reads it.
struct Item {
    const char *edicao, *rotulo, *coluna;
    Forma forma;
};

// A rule: the sheet, its items in the order they are read, the table, the caption prefix and
// what follows the criteria in place of " order by " + CampoOrdem ("" for that order).
struct Regra {
    // RegraDe compares it, without regard to case, with what ChaveFiltro returns, so the key of a
    // named dataset must match its object name. Some branches of SigaFiltrarClick compare the key
    // exactly.
    const char *chave;  // table of TabGen, or "@" + named dataset
    // legenda and prefixo are read as UTF-8 and may carry accents; folha, tabela and cauda are
    // read as Latin-1 and must stay plain ASCII. cauda is "" for the usual order, "-" for none, a
    // table name ending in "." to qualify the order column, or a finished text such as " group by
    // tabelacodigo".
    const char *folha, *legenda, *tabela, *prefixo, *cauda;
    std::vector<Item> itens;
};

// An input mask of required digits: an untouched edit still returns its two slashes, so isEmpty
// cannot tell whether a date was typed. DataPreenchida looks at the day instead: "05/03/2024"
// gives 5 and counts, while an untouched edit has no day.
const char *const DataMascara = "99/99/9999";

const std::vector<Regra> &Regras() {
    using F = Forma;
    // Built once and kept, so the pointers RegraDe hands out stay valid. The order of the items
    // matters: it is the order of the rows in the sheet and, in the general loop, of the criteria
    // and their parameters, and the first item receives the focus in FiltroClick. The vaccine
    // sheet also counts on four items standing before the list of animals.
    static const std::vector<Regra> regras{
        {"cidade", "PgCidade", "Cidade", "cidade", "Cidades - ", "",
         {{"FtCidadeCodigo", "Código", "cidadecodigo", F::Comeca}, {"FtCidadeDescricao", "Descrição", "cidade", F::Contem}}},
        {"conta", "PgContaCorrente", "Financeiro", "conta", " Conta Corrente - ", "",
         {{"FtCprTipo", "C=Conta ou I=Investimento", "tipo", F::Igual},
          {"FtCprAtiva", "Ativa ( S / N )", "ativa", F::Igual},
          {"FtCprTipoFJ", "J=juridica F=fisica", "tipoinscricao", F::Igual}}},
        {"assunto", "PgAssunto", "Assunto", "assunto", " Assunto do Parlivo - ", "",
         {{"FtAssunto", "Assunto Título", "assunto", F::Comeca}, {"FtAssuntoDescritiva", "Assunto Descritivo", "", F::Nenhuma}}},
        {"petpatologia", "PgPatologia", "Patologia", "petpatologia", " Tabela de patologia - ", "",
         {{"FtPatologiaCodigo", "Código", "codigo", F::Comeca},
          {"FtPatologiaDescricao", "Descrição", "descricao", F::Contem},
          {"FtPatologiaObservacao", "Observação", "observacao", F::Nenhuma}}},
        {"codorigfornec", "PgXml", "Relação código XML", "codorigfornec",
         " Relação de Produtos - Associação entre códigos - ", "",
         {{"FtCodigoXml", "Código", "codigo", F::Contem}, {"FtDescricaoXml", "Descrição", "descricaofornec", F::Igual}}},
        {"tabcest", "PgCest", "Cest", "tabcest", " Código Especificador da Substituição Tributária – CEST - ", "tabcest.",
         {{"FtCest", "Cest", "cest", F::Comeca}}},
        {"kitprima", "PgKitMateriaPrima", "Kit de Matéria Prima", "kitprima", " Kit de Matéria Prima - ", "",
         {{"FtKitPrimaCodigo", "Código do Produto", "codigoproduto", F::Igual},
          {"FtKitPrimaDescricao", "Descrição do Kit", "", F::Nenhuma},
          {"FtKitPrimaGrupo", "Grupo", "", F::Nenhuma},
          {"FtKitPrimaSubGrupo", "Sub Grupo", "", F::Nenhuma}}},
        {"versao", "PgVersao", "Versão", "versao", "Versão de Sistema - Vostin", "",
         {{"FtVersao", "Versao", "versao", F::Comeca}, {"FtModulo", "Nome Resumido", "nomeresumido", F::Comeca}}},
        {"petocorrencia", "PgPetOcorrencia", "Ocorrência", "petocorrencia", " Tabela de Ocorrência - ", "",
         {{"FtInicioOcorrencia", "Data início", "data", F::DataDe}, {"FtFimOcorrencia", "Data prevista", "data", F::DataAte}}},
        {"cep", "PgCep", "CEP", "cep", " Tabela de CEP - ", "",
         {{"FtCep", "Cep", "cep", F::Comeca},
          {"FtUf", "UF", "uf", F::Igual},
          {"FtCidade", "Cidade", "Cidade", F::Comeca},
          {"FtBairro", "Bairro", "Bairro", F::Comeca},
          {"FtLogradouro", "Logradouro", "Logradouro", F::Comeca}}},
        {"correio", "PgCorreio", "Corrêio", "correio", " Controle de Correspondência - ", "",
         {{"CorreioCliente", "Cliente", "fantasia", F::Comeca}, {"CorreioUsuario", "Usuário", "usuario", F::Comeca}}},
        {"kitprocesso", "PgKitProcesso", "Kit de Processos", "kitprocesso", " Kit de Processos - ", "kitprocesso.",
         {{"FtKitProcessoCodigo", "Código do Produto", "codigoproduto", F::Comeca},
          {"FtKitProcessoDescricao", "Descrição do Kit", "", F::Nenhuma}}},
        {"extra1", "PgExtra1", "", "extra1", "", "", {{"FtExtra1", "Descrição", "descricao", F::Contem}}},
        {"estoquepreco", "PgEstoqueMultiplo", "Multiplos Preços de produto", "estoquepreco",
         " Multiplos Preços de produto - ", " group by tabelacodigo",
         {{"FtEstoquePrecoCodigoTabela", "Código da tabela", "tabelacodigo", F::Igual}}},
        {"modulos", "PgModulos", "Módulos", "modulos", "Módulos Zelvar - ", "",
         {{"FtModuloVisivel", "Visível ( S / N )", "Visivel", F::Nenhuma}}},
        // Named datasets.
        {"@PetDoseVacina", "PgDoseVacina", "Dose vacina", "petdosevacina", " Dose de vacina por animal - ", "",
         {{"FtDataInicioVacina", "Data início prevista", "dataprevista", F::Nenhuma},
          {"FtCodigoAnimalVacina", "Código do animal", "", F::Nenhuma},
          {"FtChipAnimalVacina", "Chip", "", F::Nenhuma},
          {"FtClienteVacina", "Cliente [F3]", "", F::Nenhuma},
          {"FtDataFimVacina", "Data Fim prevista", "dataprevista", F::Nenhuma},
          {"FtDataInicioVacinaefetivada", "Data início efetivado", "dataefetivada", F::Nenhuma},
          {"FtDataFimVacinaEfetivada", "Data Fim efetivado", "dataefetivada", F::Nenhuma}}},
        {"@PetMedicamento", "PgMedicamento", "Medicamento", "petmedicamento", " Tabela de medicamentos - ", "",
         {{"FtNomeComercial", "Nome comercial", "nomecomercial", F::Comeca},
          {"FtNomeQuimico", "Nome químico", "nomequimico", F::Comeca},
          {"FtLaboratorio", "Laboratório", "laboratorio", F::Comeca}}},
        {"@SindicatoComunicacao", "PgComunicacao", "Comunicação", "sindicatocomunicacao", " Comunicação - ", "",
         {{"FtComunicacaoNumero", "Número", "numero", F::Comeca},
          {"FtComunicacaoAno", "Ano", "ano", F::Comeca},
          {"FtComunicacaoAssunto", "Assunto", "assunto", F::Comeca},
          {"FtComunicacaoImpresso", "Impresso", "impresso", F::Comeca},
          {"FtComunicacaoAutorizado", "Autorizado", "autorizado", F::Comeca},
          {"FtComunicacaoFuncionario", "Funcionário", "funcionario", F::Comeca},
          {"FtComunicacaoDataInicio", "Data início", "data", F::DataDe},
          {"FtComunicacaoDataFim", "Data fim", "data", F::DataAte}}},
        {"@NucleoPerfil", "PgNucleoPerfil", "Núcleo Perfil", "nucleoperfil", " Perfil do Núcleo Atividades - ", "-",
         {{"FtNucleoPerfilNome", "Núcleo", "nomenucleo", F::Comeca},
          {"FtNucleoPerfilAtividade", "Atividade", "nomeatividade", F::Comeca},
          {"FtNucleoPerfilAtivo", "Ativo", "ativo", F::Igual}}},
        {"@ccustop", "PgCentroResultado", "Centro de Resultado", "ccustop", "Centro de Resultado - ", "",
         {{"FtCentroResultado", "Centro de Resultado", "descricao", F::Contem}}},
        {"@SindicatoDsst", "PgDsst", "DSST", "sindicatodsst", " Acompanhamento de DSST - ", "",
         {{"FtDsstSede", "Sede", "sede", F::Comeca},
          {"FtDsstEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtDsstTipo", "Tipo", "tipo", F::Comeca},
          {"FtDsstResponsavel", "Responsável", "responsavel", F::Comeca},
          {"FtDsstData", "Data", "data", F::DataIgual},
          {"FtDsstTrabalhador", "Trabalhador", "trabalhador", F::Comeca},
          {"FtDsstAtendente", "Atendente", "atendente", F::Comeca},
          {"FtDsstLocal", "Local", "local", F::Comeca}}},
        {"@SindicatoDespesa", "PgDespesa", "Despesa", "sindicatodespesa", " Despesas - ", "",
         {{"FtDespesaSede", "Sede", "sede", F::Comeca},
          {"FtDespesaNome", "Nome", "nome", F::Comeca},
          {"FtDespesaEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtDespesaData", "Data", "data", F::DataIgual},
          {"FtDespesaTipo", "Tipo", "tipo", F::Comeca},
          {"FtDespesaDescricao", "Descrição", "descricao", F::Comeca}}},
        {"@SindicatoBeneficio", "PgBeneficio", "Beneficio", "sindicatobeneficio", " Beneficio - ", "",
         {{"FtBeneficioSede", "Sede", "sede", F::Comeca},
          {"FtBeneficioTrabalhador", "Trabalhador", "trabalhador", F::Comeca},
          {"FtBeneficioEmpresa", "Empresa", "empresa", F::Comeca}}},
        {"@SindicatoViagem", "PgViagem", "Controle de Combustível", "sindicatoviagem", " Roteiro de Viagem - ", "",
         {{"FtViagemSede", "Sede", "sede", F::Comeca},
          {"FtViagemData", "Data", "data", F::DataIgual},
          {"FtViagemDestino", "Destino", "destino", F::Comeca},
          {"FtViagemFuncionario", "Funcionário", "funcionario", F::Comeca},
          {"FtViagemVeiculo", "Veículo", "veiculo", F::Comeca}}},
        {"@SindicatoDocumento", "PgSecretariaGeral", "Secretária Geral", "sindicatodocumento", " Secretária Geral - ", "",
         {{"FtSecretariaSede", "Sede", "sede", F::Comeca},
          {"FtSecretariaSetor", "Setor", "setor", F::Comeca},
          {"FtSecretariaTipo", "Tipo", "tipo", F::Comeca},
          {"FtSecretariaEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtSecretariaModelo", "Modelo", "modelo", F::Comeca},
          {"FtSecretariaData", "Data", "data", F::DataIgual},
          {"FtSecretariaConclusao", "Conclusão", "conclusao", F::Dia}}},
        {"@SindicatoCipa", "PgCipa", "Cipa", "sindicatocipa", " Membros da Cipa - ", "",
         {{"FtCipaSede", "Sede", "sede", F::Comeca},
          {"FtCipaTrabalhador", "Trabalhador", "trabalhador", F::Comeca},
          {"FtCipaEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtCipaCargo", "Cargo", "cargo", F::Comeca},
          {"FtCipaInicioMandato", "Início do mandato", "mandato", F::DataIgual},
          {"FtCipaFimMandato", "Fim do mandato", "fimmandato", F::DataIgual}}},
        {"@SindicatoHomologacao", "PgHomologacao", "Homologação", "sindicatohomologacao", " Homologação - ", "",
         {{"FtHomologacaoSede", "Sede", "sede", F::Comeca},
          {"FtHomologacaoTrabalhador", "Trabalhador", "trabalhador", F::Comeca},
          {"FtHomologacaoAssistente", "Assistente", "atendente", F::Comeca},
          {"FtHomologacaoData", "Data", "Data", F::DataIgual},
          {"FtHomologacaoEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtHomologacaoTipo", "Tipo", "tipo", F::Comeca},
          {"FtHomologacaoFuncao", "Função", "funcao", F::Comeca},
          {"FtHomologacaoLocal", "Local", "local", F::Comeca},
          {"FtHomologacaoSituacao", "Situação", "situacao", F::Comeca}}},
        {"@SindicatoLicitacao", "PgLicitacao", "Licitacao", "sindicatolicitacao", " Licitação - ", "",
         {{"FtLicitacaoOrgao", "Órgão", "orgao", F::Comeca},
          {"FtLicitacaoEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtLicitacaoLocal", "Local da obra", "localobra", F::Comeca},
          {"FtLicitacaoCategoria", "Categoria", "categoria", F::Comeca},
          {"FtLicitacaoSubsede", "Subsede", "subsede", F::Comeca},
          {"FtLicitacaoSituacao", "Situação", "situacao", F::Comeca},
          {"FtLicitacaoData", "Data", "data", F::DataIgual},
          {"FtLicitacaoFinalizado", "Finalizado", "finalizado", F::DataIgual}}},
        {"@Trabalhador", "PgTrabalhador", "Trabalhador", "trabalhador", " Trabalhadores Sindicalizado - ", "",
         {{"FtTrabalhadorNome", "Nome", "nome", F::Comeca},
          {"FtTrabalhadorSede", "Sede", "sede", F::Comeca},
          {"FtTrabalhadorEmpresa", "Empresa", "companhia", F::Comeca},
          {"FtTrabalhadorCidade", "Cidade", "cidade", F::Comeca},
          {"FtTrabalhadorCpf", "CPF", "cpf", F::Comeca},
          {"FtTrabalhadorIdentidade", "Identidade", "identidade", F::Comeca},
          {"FtTrabalhadorFuncao", "Função", "funcao", F::Comeca},
          {"FtTrabalhadorcargo", "Cargo", "cargocipa", F::Comeca}}},
        // The triage has no "data" or "cidade": its date-time and place serve.
        {"@SindicatoTriagem", "PgTriagem", "Triagem", "sindicatotriagem", " Acompanhamento Triagem - ", "",
         {{"FtTriagemSede", "Sede", "sede", F::Comeca},
          {"FtTriagemTrabalhador", "Trabalhador", "trabalhador", F::Comeca},
          {"FtTriagemEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtTriagemTipo", "Tipo", "tipo", F::Comeca},
          {"FtTriagemAtendente", "Atendente", "atendente", F::Comeca},
          {"FtTriagemData", "Data", "datahora", F::Dia},
          {"FtTriagemCidade", "Cidade", "local", F::Comeca}}},
        {"@SindicatoBase", "PgBaseAtuacao", "Base de Atuação", "sindicatobase", " Base de Atuação - ", "",
         {{"FtBaseSede", "Sede", "sede", F::Comeca},
          {"FtBaseCidade", "Cidade", "cidade", F::Comeca},
          {"FtBaseRodovia", "Rodovia", "rodovia", F::Comeca},
          {"FtBaseObservacao", "Observação", "observacao", F::Comeca}}},
        {"@SindicatoJuridico", "PgJuridico", "Jurídico", "sindicatojuridico", " Acompanhamento Juridico - ", "",
         {{"FtJuridicoSede", "Sede", "sede", F::Comeca},
          {"FtJuridicoTrabalhador", "Trabalhador", "trabalhador", F::Comeca},
          {"FtJuridicoEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtJuridicoAdvogado", "Advogado", "advogado", F::Comeca},
          {"FtJuridicoLocal", "Local", "local", F::Comeca},
          {"FtJuridicoSituacao", "Situação", "situacao", F::Comeca},
          {"FtJuridicoDataInicio", "Data início", "datahora", F::DataHoraDe},
          {"FtJuridicoDataFim", "Data fim", "datahora", F::DataHoraAte}}},
        // The lawsuit's party is its author.
        {"@SindicatoProcesso", "PgProcesso", "Processo", "sindicatoprocesso", " Acompanhamento de Processo - ", "",
         {{"FtProcessoSede", "Sede", "sede", F::Comeca},
          {"FtProcessoEmpresa", "Empresa", "empresa", F::Comeca},
          {"FtProcessoAdvogado", "Advogado", "advogado", F::Comeca},
          {"FtProcessoLocal", "Local", "local", F::Comeca},
          {"FtProcessoAndamento", "Andamento", "andamento", F::Comeca},
          {"FtProcessoTrabalhador", "Trabalhador", "autor", F::Comeca}}},
        {"@Kit", "PgKit", "Kit", "kit", " Tabela de Kit - ", "",
         {{"EdCodigo", "Código", "KitCodigo", F::Comeca}, {"EdDescricao", "Descrição", "Descricao", F::Comeca}}},
        {"@Sint60A", "PgSintegra", "Sintegra", "sint60a", "Arquivo Sintegra Tipo 60 A - ", "",
         {{"EdEmpresa", "Empresa", "Empresa", F::Comeca},
          {"EdInicio", "Início", "emissao", F::DataDe},
          {"EdFim", "Fim", "emissao", F::DataAte}}},
    };
    return regras;
}

// The forms read from a plain date edit, whose untrimmed text is tested with DataPreenchida. The
// two date-time forms are left out because they have a longer mask of their own, and
// SigaFiltrarClick tests them separately.
bool DataMascarada(Forma f) {
    return f == Forma::DataDe || f == Forma::DataAte || f == Forma::DataIgual || f == Forma::Dia;
}

// A date edit counts when its first two characters read as a whole number above 0.
bool DataPreenchida(const QString &texto) { return ConverterTextoInteiro(texto.left(2)) > 0; }

// Columns of a table in the shared database, lower case; empty when it cannot be read.
QStringList ColunasDaTabela(const QString &tabela) {
    // Stays empty without a connection or when the query fails. Criterio takes an empty list as
    // not known and then accepts the column it is given, so a failed read here does not silently
    // drop the criteria.
    QStringList colunas;
    if (!ZvDb || !ZvDb->Rede.Conectar()) return colunas;
    QSqlQuery q(ZvDb->Rede.BancoSql());
    // database() limits the search to the schema in use, since information_schema lists the tables
    // of others too. The names come in lower case because Criterio lowers its own before
    // comparing: a rule's "Cidade" finds "cidade".
    q.prepare(QStringLiteral("select lower(column_name) from information_schema.columns where table_schema=database() "
                             "and table_name=?"));
    q.addBindValue(tabela.toLower());
    if (q.exec())
        while (q.next()) colunas << q.value(0).toString();
    return colunas;
}

}  // namespace

// ------------------------------------------------------------------------ criteria

QString MontagemFiltro::Valor(const QVariant &valor) {
    // The name comes from how many values are already held: the first is :f1, the second :f2. The
    // value is stored here and the marker returned for the text, so call it just when the marker
    // really goes into the statement; SigaFiltrarClick sets every stored value as a parameter.
    const QString nome = QStringLiteral(":f") + QString::number(valores.size() + 1);
    valores.append({nome, valor});
    return nome;
}

// Adds the text as it is, without looking for the column. A caller whose column may be missing has
// to test it with Tem, and anything typed has to go through Valor.
void MontagemFiltro::Criterio(const QString &texto) { criterios << texto; }

void MontagemFiltro::Criterio(const QString &coluna, FormaFiltro forma, const QString &texto) {
    // Leaves before Valor is called, so a criterion dropped for a missing column leaves no
    // parameter behind without its marker.
    if (!colunas.isEmpty() && !colunas.contains(coluna.toLower())) return;
    switch (forma) {
    // "12" on cidadecodigo as the first criterion gives "cidadecodigo like :f1" with the value
    // "12%". The closing % is added after EscaparLike, so it stays a wildcard while one typed by
    // the user does not.
    case FormaFiltro::Comeca: Criterio(coluna + QStringLiteral(" like ") + Valor(EscaparLike(texto) + QLatin1Char('%'))); break;
    case FormaFiltro::Contem:
        Criterio(coluna + QStringLiteral(" like ") + Valor(QLatin1Char('%') + EscaparLike(texto) + QLatin1Char('%')));
        break;
    case FormaFiltro::Igual: Criterio(coluna + QLatin1Char('=') + Valor(texto)); break;
    // The date goes as a bound value, so it carries no quotes of its own. The limit itself is
    // included, here and in DataAte, so equal dates in both edits select that one day of a date
    // column.
    case FormaFiltro::DataDe: Criterio(coluna + QStringLiteral(">=") + Valor(FormatarDataSqlSemAspas(texto))); break;
    case FormaFiltro::DataAte: Criterio(coluna + QStringLiteral("<=") + Valor(FormatarDataSqlSemAspas(texto))); break;
    case FormaFiltro::DataIgual: Criterio(coluna + QLatin1Char('=') + Valor(FormatarDataSqlSemAspas(texto))); break;
    case FormaFiltro::Dia: {
        // The whole day from 00:01 to 23:59, as the conclusions are stamped.
        const QString dia = FormatarDataSqlSemAspas(texto);
        // The two Valor calls may be evaluated in either order, which does no harm: each stores
        // its value under the very marker it returns.
        Criterio(coluna + QStringLiteral(">=") + Valor(dia + QStringLiteral(" 00:01:00")) + QStringLiteral(" and ") + coluna +
                 QStringLiteral("<=") + Valor(dia + QStringLiteral(" 23:59:00")));
        break;
    }
    case FormaFiltro::DataHoraDe: Criterio(coluna + QStringLiteral(">=") + Valor(FormatarDataHoraSqlSemAspas(texto))); break;
    case FormaFiltro::DataHoraAte: Criterio(coluna + QStringLiteral("<=") + Valor(FormatarDataHoraSqlSemAspas(texto))); break;
    case FormaFiltro::Nenhuma: break;
    }
}

// No criteria gives an empty text without "where"; SigaFiltrarClick adds that word when there is
// something to follow it.
QString MontagemFiltro::Texto() const { return criterios.join(QStringLiteral(" and ")); }

// ------------------------------------------------------------------------ the panel's sheets

void TTabelasAdmin::MontarFolhasFiltro() {
    // Builds the sheets from Regras, then adds by hand the controls that are not plain edits, and
    // hides all the tabs. The edits have to exist before the initial texts, the lookups by name
    // and the connections further down.
    auto *barra = new QHBoxLayout;
    SigaFiltrar = new QPushButton(QStringLiteral("Filtrar"), PnFiltrar);
    SigaFiltrar->setObjectName(QStringLiteral("SigaFiltrar"));
    SigaFiltrar->setToolTip(QStringLiteral("Executar"));
    FtCancelar = new QPushButton(QStringLiteral("Cancelar"), PnFiltrar);
    FtCancelar->setObjectName(QStringLiteral("FtCancelar"));
    FtCancelar->setToolTip(QStringLiteral("Cancelar filtro"));
    SaidaFiltrar = new QPushButton(QStringLiteral("Esc"), PnFiltrar);
    SaidaFiltrar->setObjectName(QStringLiteral("SaidaFiltrar"));
    SaidaFiltrar->setToolTip(QStringLiteral("Sair"));
    for (QPushButton *b : {SigaFiltrar, FtCancelar, SaidaFiltrar}) barra->addWidget(b);
    static_cast<QVBoxLayout *>(PnFiltrar->layout())->addLayout(barra);
    LbFiltro->setText(QStringLiteral(" Filtrar"));

    // Finds a sheet by its object name or creates it, so a page that already exists is reused. The
    // later calls for PgCorreio, PgModulos and PgDoseVacina get the sheets the loop has prepared,
    // and their empty caption is not used.
    const auto folha = [this](const char *nome, const QString &legenda) -> QWidget * {
        QWidget *f = PgFiltro->findChild<QWidget *>(QString::fromLatin1(nome));
        if (!f) {
            f = new QWidget(PgFiltro);
            f->setObjectName(QString::fromLatin1(nome));
            PgFiltro->addTab(f, legenda);
        }
        if (!f->layout()) new QFormLayout(f);
        return f;
    };
    for (const Regra &r : Regras()) {
        QWidget *f = folha(r.folha, QString::fromUtf8(r.legenda));
        auto *form = static_cast<QFormLayout *>(f->layout());
        for (const Item &i : r.itens) {
            const QString nome = QString::fromLatin1(i.edicao);
            auto *e = new QLineEdit(f);
            e->setObjectName(nome);
            // The vaccine dates have the form Nenhuma because FiltrarVacinas reads them, so the
            // form cannot tell that they are dates; the word "Data" in the object name does.
            // FtSecretariaData and FtViagemData stay free of a mask although their form is
            // DataIgual.
            const bool dataVacina = QLatin1String(r.chave) == QLatin1String("@PetDoseVacina") && nome.contains(QLatin1String("Data"));
            const bool simples = nome == QLatin1String("FtSecretariaData") || nome == QLatin1String("FtViagemData");
            if ((DataMascarada(i.forma) || dataVacina) && !simples) e->setInputMask(QString::fromLatin1(DataMascara));
            if (i.forma == Forma::DataHoraDe || i.forma == Forma::DataHoraAte) e->setInputMask(QStringLiteral("99/99/9999 99:99"));
            if (nome == QLatin1String("FtExtra1")) {
                if (LbExtra1->text().isEmpty()) LbExtra1->setText(QString::fromUtf8(i.rotulo));
                form->addRow(LbExtra1, e);
            } else {
                form->addRow(QString::fromUtf8(i.rotulo), e);
            }
        }
    }
    // The initial texts and the controls that are not edits.
    if (auto *e = PgFiltro->findChild<QLineEdit *>(QStringLiteral("FtCprAtiva"))) e->setText(QStringLiteral("S"));
    if (auto *e = PgFiltro->findChild<QLineEdit *>(QStringLiteral("FtModuloVisivel"))) e->setText(QStringLiteral("S"));
    QWidget *correio = folha("PgCorreio", QString());
    CkConfirmado = new QCheckBox(QStringLiteral("Confirmado Recebimento"), correio);
    CkConfirmado->setObjectName(QStringLiteral("CkConfirmado"));
    CkPendenteConfirmacao = new QCheckBox(QStringLiteral("Pendente de Confirmação"), correio);
    CkPendenteConfirmacao->setObjectName(QStringLiteral("CkPendenteConfirmacao"));
    static_cast<QFormLayout *>(correio->layout())->addRow(CkConfirmado);
    static_cast<QFormLayout *>(correio->layout())->addRow(CkPendenteConfirmacao);
    QWidget *modulos = folha("PgModulos", QString());
    // Pairs the address of each member with its caption; nomes below gives the object names and
    // must keep the same order, since both are walked in step.
    const std::pair<QRadioButton **, const char *> radios[] = {
        {&RbDesktop, "Desktop"}, {&RbNuvens, "Viravo"}, {&RbNuvensDesktop, "Viravo + Desktop"},
        {&RbApp, "App"},         {&RbZelvar, "Zelvar Exclusivo"}, {&RbInativo, "Inativo"}};
    const char *nomes[] = {"RbDesktop", "RbNuvens", "RbNuvensDesktop", "RbApp", "RbZelvar", "RbInativo"};
    int n = 0;
    for (const auto &[r, texto] : radios) {
        *r = new QRadioButton(QString::fromUtf8(texto), modulos);
        (*r)->setObjectName(QString::fromLatin1(nomes[n++]));
        // n was already advanced when the name was taken, so n - 1 is the row of this button:
        // RbDesktop goes to row 0 and RbInativo to row 5, above the FtModuloVisivel edit.
        static_cast<QFormLayout *>(modulos->layout())->insertRow(n - 1, *r);
    }
    // Radio buttons under one parent exclude one another, so one stays chosen from here on, and
    // FiltrarModulos depends on that.
    RbDesktop->setChecked(true);
    QWidget *vacina = folha("PgDoseVacina", QString());
    FtClienteVacina = vacina->findChild<QLineEdit *>(QStringLiteral("FtClienteVacina"));
    FtAnimalVacina = new QComboBox(vacina);
    FtAnimalVacina->setObjectName(QStringLiteral("FtAnimalVacina"));
    LbAnimal = new QLabel(QStringLiteral("Animal"), vacina);
    LbAnimal->setObjectName(QStringLiteral("LbAnimal"));
    LbAnimal->setToolTip(QStringLiteral("click para limpar animais"));
    // Rows 0 to 3 are the start date, the animal's code, the chip and the customer, so row 4 puts
    // the animals right under the customer that fills them. An item added before FtClienteVacina
    // in the rule would require another number.
    static_cast<QFormLayout *>(vacina->layout())->insertRow(4, LbAnimal, FtAnimalVacina);
    FtNaoVacinado = new QCheckBox(QStringLiteral("Não vacinados"), vacina);
    FtNaoVacinado->setObjectName(QStringLiteral("FtNaoVacinado"));
    // Checked from the start: the sheet lists the doses still without an effective date until the
    // box is cleared.
    FtNaoVacinado->setChecked(true);
    static_cast<QFormLayout *>(vacina->layout())->addRow(FtNaoVacinado);
    // All tabs start hidden; FiltroClick shows the one that belongs to the grid's table.
    for (int i = 0; i < PgFiltro->count(); ++i) PgFiltro->setTabVisible(i, false);

    connect(SigaFiltrar, &QPushButton::clicked, this, [this] { SemAborto([this] { SigaFiltrarClick(); }); });
    connect(FtCancelar, &QPushButton::clicked, this, [this] { FtCancelarClick(); });
    connect(SaidaFiltrar, &QPushButton::clicked, this, [this] { SaidaFiltrarClick(); });
    connect(BtFiltro, &QPushButton::clicked, this, [this] { FiltroClick(); });
    connect(FtClienteVacina, &QLineEdit::editingFinished, this,
            [this] { SemAborto([this] { FtClienteVacinaExit(); }); });
    // Looks up the animal's id as soon as the code is left; an empty code empties it.
    // FiltrarVacinas looks it up again, so the filter does not depend on this event having
    // happened.
    if (auto *codigo = PgFiltro->findChild<QLineEdit *>(QStringLiteral("FtCodigoAnimalVacina")))
        connect(codigo, &QLineEdit::editingFinished, this, [this, codigo] {
            IdAnimalFiltro = codigo->text().trimmed().isEmpty()
                                 ? QString()
                                 : RetornaValorSqlBind(QStringLiteral("select id_animal from petanimal where codigo=?"),
                                                       {codigo->text().trimmed()});
        });
    LbAnimal->installEventFilter(this);
    // The date labels open the calendar for their edit.
    for (const char *nome : {"FtInicioOcorrencia", "FtFimOcorrencia", "FtDataInicioVacina", "FtDataFimVacina",
                             "FtDataInicioVacinaefetivada", "FtDataFimVacinaEfetivada", "EdInicio", "EdFim"}) {
        QLineEdit *e = EdicaoFiltro(QString::fromLatin1(nome));
        auto *form = e ? qobject_cast<QFormLayout *>(e->parentWidget()->layout()) : nullptr;
        QWidget *rotulo = form ? form->labelForField(e) : nullptr;
        if (!rotulo) continue;
        rotulo->setObjectName(QStringLiteral("Lb") + QString::fromLatin1(nome));
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);
        CalendariosFiltro.insert(rotulo, e);
    }
    FtClienteVacina->installEventFilter(this);
    // The kit edits exclude one another.
    const QStringList kit{QStringLiteral("FtKitPrimaCodigo"), QStringLiteral("FtKitPrimaDescricao"),
                          QStringLiteral("FtKitPrimaGrupo"), QStringLiteral("FtKitPrimaSubGrupo")};
    for (const QString &nome : kit) {
        auto *e = PgFiltro->findChild<QLineEdit *>(nome);
        // textEdited is sent for typing and not for clear(), so emptying the other edits does not
        // set off their own handlers. Typing a group empties the code, the description and the
        // subgroup; typing a description empties the code alone, and a group left filled then
        // yields to it, because SigaFiltrarClick reads the description first.
        connect(e, &QLineEdit::textEdited, this, [this, nome, kit] {
            for (const QString &outra : kit) {
                if (outra == nome) continue;
                // The description leaves the group edits alone; the code empties every other.
                if (nome == QLatin1String("FtKitPrimaDescricao") && outra != QLatin1String("FtKitPrimaCodigo")) continue;
                if (auto *o = PgFiltro->findChild<QLineEdit *>(outra)) o->clear();
            }
        });
    }
}

QLineEdit *TTabelasAdmin::EdicaoFiltro(const QString &nome) const { return PgFiltro->findChild<QLineEdit *>(nome); }

// ------------------------------------------------------------------------ commands

namespace {
// Null means the table has no filter sheet: FiltroClick then opens nothing, while FtCancelarClick
// falls back on a plain select.
const Regra *RegraDe(const QString &chave) {
    for (const Regra &r : Regras())
        if (chave.compare(QLatin1String(r.chave), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// The rule's statement over the criteria (none: the whole table, grouped as its list shows it).
QString SqlDaRegra(const Regra &r, const QString &filtro) {
    // Builds table, criteria and order in that sequence. For tabcest ordered by cest, " where cest
    // like :f1" gives "select * from tabcest  where cest like :f1 order by tabcest.cest".
    // FtCancelarClick passes an empty filtro to get the whole table back.
    const QString chave = QString::fromLatin1(r.chave);
    const QString cauda = QString::fromLatin1(r.cauda);
    // A column name cannot be a bound parameter, so it is joined to the statement as text and must
    // pass NomeSqlValido first; otherwise the order is left out.
    const QString campoOrdem = NomeSqlValido(CampoOrdem) ? CampoOrdem : QString();
    const QString ordem = campoOrdem.isEmpty() ? QString() : QStringLiteral(" order by ") + campoOrdem;
    // A kit's grid shows kit rows only, also when joined to the stock for its group.
    QString sql = (chave == QLatin1String("kitprima") ? QStringLiteral("select kitprima.* from ")
                                                     : QStringLiteral("select * from ")) +
                  QString::fromLatin1(r.tabela) + QStringLiteral(" ") + filtro;
    // The components of one product appear as a single row per company and product. The order
    // column carries the table's name because the join with estoque may bring a column of the same
    // name.
    if (chave == QLatin1String("kitprima"))
        sql += QStringLiteral(" group by kitprima.empresa,codigoproduto") +
               (campoOrdem.isEmpty() ? QString() : QStringLiteral(" order by kitprima.") + campoOrdem);
    else if (cauda == QLatin1String("-"))
        ;  // no order
    else if (cauda == QLatin1String("kitprocesso."))
        sql += QStringLiteral(" group by kitprocesso.empresa,codigoproduto") +
               (campoOrdem.isEmpty() ? QString() : QStringLiteral(" order by kitprocesso.") + campoOrdem);
    else if (cauda.endsWith(QLatin1Char('.')))
        sql += campoOrdem.isEmpty() ? QString() : QStringLiteral(" order by ") + cauda + campoOrdem;
    else if (!cauda.isEmpty())
        sql += cauda;
    else
        sql += ordem;
    // The tests above go from the particular to the general: "kitprocesso." also ends in a dot and
    // has to be met before the dot test, or its grouping would be lost. A tail that is a finished
    // text, as for estoquepreco, replaces the order altogether, so CampoOrdem plays no part there.
    return sql;
}
}  // namespace

QString TTabelasAdmin::ChaveFiltro() const {
    sql::Dataset *ds = DatasetGrade();
    if (!ds) return QString();
    // The key is read from the statement now in the dataset, so it has to be taken before the
    // dataset is reopened, and a statement given to TabGen must keep naming its table.
    if (ds == Dados->TabGen) return TabelaDoSql(ds->Sql());
    return QLatin1Char('@') + ds->objectName();
}

void TTabelasAdmin::FiltroClick() {
    // Another panel open is left by its own exit first: only one is drawn over the grid.
    if (PnImprimir->isVisible() || PnClonar->isVisible()) SaidaFiltrarClick();
    LbFiltro->setText(QStringLiteral(" Filtrar"));
    const Regra *r = RegraDe(ChaveFiltro());
    if (!r) return;
    QWidget *folha = PgFiltro->findChild<QWidget *>(QString::fromLatin1(r->folha));
    if (folha) {
        PgFiltro->setTabVisible(PgFiltro->indexOf(folha), true);
        PgFiltro->setCurrentWidget(folha);
    }
    QWidget *foco = QLatin1String(r->chave) == QLatin1String("modulos") || r->itens.empty()
                        ? nullptr
                        : static_cast<QWidget *>(EdicaoFiltro(QString::fromLatin1(r->itens.front().edicao)));
    MostrarFlutuante(PnFiltrar, foco);
}

void TTabelasAdmin::SigaFiltrarClick() {
    if (SigaNumeracaoEnvelope(*this)) return;  // the envelope numbering sheet
    // The last filter is forgotten before the new one is built. The early exits below then leave
    // no old text or values for SaidaFiltrarClick, which words the button's tooltip from
    // FiltroAtual.
    FiltroAtual.clear();
    DescricaoFiltro.clear();
    ValoresFiltro.clear();
    const QString chave = ChaveFiltro();
    const Regra *r = RegraDe(chave);
    sql::Dataset *ds = DatasetGrade();
    if (!r || !ds) {
        MontaPickup();
        SaidaFiltrarClick();
        return;
    }
    const QString tabela = QString::fromLatin1(r->tabela);
    MontagemFiltro m;
    // Must be set before the first Criterio, which consults it to leave out missing columns. It
    // covers the rule's own table and not estoque, so the parts that name estoque go in as ready
    // text.
    m.colunas = ColunasDaTabela(tabela);
    const auto texto = [this](const char *edicao) {
        const QLineEdit *e = EdicaoFiltro(QString::fromLatin1(edicao));
        return e ? e->text().trimmed() : QString();
    };
    // The plain dates are read untrimmed, so that the first two characters are still the ones
    // typed as the day, which DataPreenchida looks at.
    const auto bruto = [this](const char *edicao) {
        const QLineEdit *e = EdicaoFiltro(QString::fromLatin1(edicao));
        return e ? e->text() : QString();
    };
    QString juncao;  // kitprima: a join in place of the where
    if (chave == QLatin1String("modulos")) {
        FiltrarModulos();
        MontaPickup();
        SaidaFiltrarClick();
        return;
    }
    if (chave == QLatin1String("@PetDoseVacina")) {
        FiltrarVacinas(m);
    } else if (chave == QLatin1String("kitprima")) {
        // The first filled edit wins, in the order code, description, group, subgroup; the rest
        // are not read.
        if (const QString c = texto("FtKitPrimaCodigo"); !c.isEmpty()) {
            m.Criterio(QStringLiteral("codigoproduto"), FormaFiltro::Igual, c);
        } else if (const QString d = texto("FtKitPrimaDescricao"); !d.isEmpty()) {
            // The product whose description is the one typed (a "%" in it matches parts).
            const QString codigo = RetornaValorSqlBind(
                QStringLiteral("select codigo from estoque where descricao ") +
                    (d.contains(QLatin1Char('%')) ? QStringLiteral("like ?") : QStringLiteral("=?")) + QStringLiteral(" limit 1"),
                {d});
            // An unknown description leaves codigo empty, and the criterion is added all the same:
            // the grid looks for an empty product code instead of showing every kit.
            m.Criterio(QStringLiteral("codigoproduto"), FormaFiltro::Igual, codigo);
        } else if (const QString g = texto("FtKitPrimaGrupo"); !g.isEmpty()) {
            // The group is taken from the stock, not from the kit, so this text brings its own
            // join and its own "where" and later takes the place of the criteria. The value still
            // goes through Valor and is bound like the others. The subgroup works the same way.
            juncao = QStringLiteral(" inner join estoque on codigoproduto=estoque.codigo where estoque.grupo=") + m.Valor(g);
        } else if (const QString s = texto("FtKitPrimaSubGrupo"); !s.isEmpty()) {
            juncao = QStringLiteral(" inner join estoque on codigoproduto=estoque.codigo where estoque.subgrupo=") + m.Valor(s);
        }
    } else if (chave == QLatin1String("codorigfornec")) {
        // The code has precedence: the description is read when the code is empty, not joined to
        // it.
        if (const QString c = texto("FtCodigoXml"); !c.isEmpty()) m.Criterio(QStringLiteral("codigo"), FormaFiltro::Contem, c);
        else if (const QString d = texto("FtDescricaoXml"); !d.isEmpty())
            m.Criterio(QStringLiteral("descricaofornec"), FormaFiltro::Igual, d);
    } else {
        for (const Item &i : r->itens) {
            if (i.forma == Forma::Nenhuma || !*i.coluna) continue;
            const QString valor = DataMascarada(i.forma) ? bruto(i.edicao) : texto(i.edicao);
            // For a plain date, emptiness means no day, because the slashes of the mask remain;
            // for the rest it means no text.
            if (DataMascarada(i.forma) ? !DataPreenchida(valor) : valor.isEmpty()) continue;
            // The date-time edits are read as trimmed text but are also masked, so their
            // separators pass the test above; without this check an untouched edit would become a
            // criterion without a date.
            if ((i.forma == Forma::DataHoraDe || i.forma == Forma::DataHoraAte) && !DataPreenchida(valor)) continue;
            // On the city sheet, "12" and "sa" give "cidadecodigo like :f1 and cidade like :f2"
            // with the values "12%" and "%sa%".
            m.Criterio(QString::fromLatin1(i.coluna), i.forma, valor);
        }
        if (chave == QLatin1String("petpatologia")) {
            // The note is searched as typed, in capitals and in small letters anywhere in the
            // text, and with a capital first letter at its start. The four alternatives stand in
            // parentheses: without them "or" would escape the other criteria joined by "and". Tem
            // is asked by hand because a ready text is not checked for its column.
            if (const QString o = texto("FtPatologiaObservacao"); !o.isEmpty() && m.Tem(QStringLiteral("observacao")))
                m.Criterio(QStringLiteral("(observacao like ") + m.Valor(QLatin1Char('%') + EscaparLike(o) + QLatin1Char('%')) +
                           QStringLiteral(" or observacao like ") +
                           m.Valor(QLatin1Char('%') + EscaparLike(ConverterMaiusculas(o)) + QLatin1Char('%')) +
                           QStringLiteral(" or observacao like ") +
                           m.Valor(QLatin1Char('%') + EscaparLike(ConverterMinusculas(o)) + QLatin1Char('%')) +
                           QStringLiteral(" or observacao like ") +
                           m.Valor(EscaparLike(FormatarPrimeiraMaiuscula(o)) + QLatin1Char('%')) + QLatin1Char(')'));
        } else if (chave == QLatin1String("correio") && CkConfirmado->isChecked() != CkPendenteConfirmacao->isChecked() &&
                   m.Tem(QStringLiteral("quemconfirmou"))) {
            // Reached when exactly one of the two boxes is ticked. Both or neither mean the same,
            // letters confirmed or not, and add no criterion.
            m.Criterio(CkPendenteConfirmacao->isChecked() ? QStringLiteral("quemconfirmou=''")
                                                          : QStringLiteral("quemconfirmou<>''"));
        } else if (chave == QLatin1String("kitprocesso")) {
            // Kits of products whose description holds the text typed.
            if (const QString d = texto("FtKitProcessoDescricao"); !d.isEmpty())
                m.Criterio(QStringLiteral("codigoproduto in (select codigo from estoque where descricao like ") +
                           m.Valor(QLatin1Char('%') + EscaparLike(d) + QLatin1Char('%')) + QLatin1Char(')'));
        }
    }
    // Sintegra reopens nothing without a criterion.
    if (chave == QLatin1String("@Sint60A") && m.criterios.isEmpty()) {
        MontaPickup();
        SaidaFiltrarClick();
        return;
    }
    // A join already carries its "where", so it is taken as it is; criteria get the word in front,
    // and none at all leaves the text empty, which lists the whole table.
    FiltroAtual = juncao.isEmpty() ? m.Texto() : juncao;
    if (juncao.isEmpty() && !FiltroAtual.isEmpty()) FiltroAtual = QStringLiteral(" where ") + FiltroAtual;
    ValoresFiltro = m.valores;
    const QString sql = SqlDaRegra(*r, FiltroAtual);
    // The order counts: close, drop the old parameters, set the new ones, and then open with the
    // statement that names them. A parameter left from the last filter might have no marker in
    // this one.
    ds->Close();
    ds->ClearParams();
    for (const auto &[nome, valor] : ValoresFiltro) ds->SetParam(nome, valor);
    if (ZvDb) AbreSql(*ds, ConexaoDoEditor(*Dados, ds), sql);
    if (ds == Dados->TabGen) MontaTabela(TabelaAtual.isEmpty() ? tabela : TabelaAtual);
    FormatarTitulosTema(Grid1, 0);
    const QString prefixo = chave == QLatin1String("extra1") ? LbExtra1->toolTip() + QStringLiteral(" - ")
                                                              : QString::fromUtf8(r->prefixo);
    setWindowTitle(prefixo + QString::number(ds->Active() ? ds->RecordCount() : 0) + QStringLiteral(" Registro(s)"));
    MontaPickup();
    SaidaFiltrarClick();
}

// The vaccine doses: each filled item a criterion and a piece of the description.
void TTabelasAdmin::FiltrarVacinas(MontagemFiltro &m) {
    const auto texto = [this](const char *nome) {
        const QLineEdit *e = EdicaoFiltro(QString::fromLatin1(nome));
        return e ? e->text() : QString();
    };
    const auto data = [&](const char *nome, const char *coluna, FormaFiltro forma, const char *validar, const char *descricao) {
        const QString t = texto(nome);
        if (!DataPreenchida(t)) return;
        // The check comes before the criterion and the description, so if it throws, neither has
        // been touched by this date.
        ValidarData(t, QString::fromUtf8(validar), EdicaoFiltro(QString::fromLatin1(nome)));
        m.Criterio(QString::fromLatin1(coluna), forma, t);
        DescricaoFiltro += QString::fromUtf8(descricao) + t.trimmed() + QStringLiteral(") ");
    };
    // An id that was not found becomes -1, so a mistyped code or chip asks for animal -1 instead
    // of leaving the filter wide open. Code, chip and name each add a criterion of their own, and
    // joined by "and" they must all point to the same animal.
    const auto animal = [&](const QString &id) { m.Criterio(QStringLiteral("id_animal=") + m.Valor(id.isEmpty() ? QVariant(-1) : QVariant(id))); };
    data("FtDataInicioVacina", "dataprevista", FormaFiltro::DataDe, "a data Inicial", "(data prevista >= ");
    if (const QString c = texto("FtCodigoAnimalVacina").trimmed(); !c.isEmpty()) {
        IdAnimalFiltro = RetornaValorSqlBind(QStringLiteral("select id_animal from petanimal where codigo=?"), {c});
        animal(IdAnimalFiltro);
        DescricaoFiltro += QStringLiteral("(cod animal=") + c + QStringLiteral(") ");
    }
    if (const QString c = texto("FtChipAnimalVacina").trimmed(); !c.isEmpty()) {
        IdAnimalFiltro = RetornaValorSqlBind(QStringLiteral("select id_animal from petanimal where chip=?"), {c});
        animal(IdAnimalFiltro);
        DescricaoFiltro += QStringLiteral("(cod chip=") + c + QStringLiteral(") ");
    }
    // The list is filled by FtClienteVacinaExit after it has found the customer, which also sets
    // IdClienteFiltro. The name is looked up within that customer, since animals of different
    // customers may share it.
    if (FtAnimalVacina->count() > 0) {
        IdAnimalFiltro.clear();
        IdAnimalFiltro = RetornaValorSqlBind(QStringLiteral("select id_animal from petanimal where id_cliente=? and nome=?"),
                                             {IdClienteFiltro, FtAnimalVacina->currentText()});
        animal(IdAnimalFiltro);
        DescricaoFiltro += QStringLiteral("(Animal=") + FtAnimalVacina->currentText() + QStringLiteral(") ");
    }
    if (const QString c = texto("FtClienteVacina").trimmed(); !c.isEmpty()) {
        // The id is the one FtClienteVacinaExit left; if there is none, -1 keeps the typed name
        // from being ignored.
        m.Criterio(QStringLiteral("id_cliente=") + m.Valor(IdClienteFiltro.isEmpty() ? QVariant(-1) : QVariant(IdClienteFiltro)));
        DescricaoFiltro += QStringLiteral("(Cliente=") + c + QStringLiteral(") ");
    }
    data("FtDataFimVacina", "dataprevista", FormaFiltro::DataAte, "a data final", "(data prevista <= ");
    data("FtDataInicioVacinaefetivada", "dataefetivada", FormaFiltro::DataDe, "a data Inicial", "(data efetivada >= ");
    data("FtDataFimVacinaEfetivada", "dataefetivada", FormaFiltro::DataAte, "a data final", "(data efetivada <= ");
    if (FtNaoVacinado->isChecked()) {
        // Excludes the doses that have an effective date, so the two effective-date edits can
        // select something only with the box cleared.
        m.Criterio(QStringLiteral("dataefetivada is null"));
        DescricaoFiltro += QStringLiteral("(nao vacinados) ");
    } else {
        // A comparison with null is not true in SQL, so a very early limit keeps the rows that
        // have some date: the doses already given.
        m.Criterio(QStringLiteral("dataefetivada"), FormaFiltro::DataDe, QStringLiteral("01/01/1900"));
        DescricaoFiltro += QStringLiteral("(vacinados) ");
    }
}

// The modules: a filter of the dataset, kept out of the statement.
void TTabelasAdmin::FiltrarModulos() {
    // Left empty by RbInativo, which means no test of the technology; that button selects by ativo
    // "N" instead. FiltroTecnologia is not changed in that case and keeps its last value.
    QStringList tecnologias;
    if (RbDesktop->isChecked()) tecnologias = {QStringLiteral("Desktop")}, FiltroTecnologia = QStringLiteral("Desktop");
    else if (RbNuvens->isChecked()) tecnologias = {QStringLiteral("Viravo")}, FiltroTecnologia = QStringLiteral("Viravo");
    else if (RbNuvensDesktop->isChecked())
        tecnologias = {QStringLiteral("Viravo"), QStringLiteral("Desktop")}, FiltroTecnologia = QStringLiteral("Viravo");
    else if (RbApp->isChecked()) tecnologias = {QStringLiteral("App")}, FiltroTecnologia = QStringLiteral("APP");
    else if (RbZelvar->isChecked()) tecnologias = {QStringLiteral("Zelvar")}, FiltroTecnologia = QStringLiteral("Zelvar");
    const QString ativo = RbInativo->isChecked() ? QStringLiteral("N") : QStringLiteral("S");
    const QString visivel = EdicaoFiltro(QStringLiteral("FtModuloVisivel"))->text().trimmed();
    sql::Dataset *ds = Dados->TabGen;
    CampoOrdem = QStringLiteral("modulo");
    ds->Close();
    ds->ClearParams();
    if (ZvDb) AbreSql(*ds, &ZvDb->Rede, QStringLiteral("select * from modulos order by modulo"));
    const auto valor = [](sql::Dataset &d, const char *c) {
        const sql::Field *f = d.FindField(QString::fromLatin1(c));
        return f ? f->AsString() : QString();
    };
    // The function is stored in the dataset and can run after this method has returned, so it
    // holds copies of what it uses. With Desktop and "S", a module passes with tech "Desktop",
    // ativo "S" and visivel "S"; an empty visibility edit drops that last test. FtCancelarClick
    // removes the function.
    ds->OnFilterRecord = [tecnologias, ativo, visivel, valor](sql::Dataset &d) {
        if (!tecnologias.isEmpty() && !tecnologias.contains(valor(d, "tech"))) return false;
        if (valor(d, "ativo") != ativo) return false;
        return visivel.isEmpty() || valor(d, "visivel") == visivel;
    };
    ds->SetFiltered(true);
    ds->Refilter();
    setWindowTitle(QStringLiteral("Módulos Zelvar - ") + QString::number(ds->Active() ? ds->RecordCount() : 0) +
                   QStringLiteral(" Registro(s)"));
}

void TTabelasAdmin::FtClienteVacinaExit() {
    const QString cliente = FtClienteVacina->text().trimmed();
    // The animals and the id of the former customer go first, so that an empty or unknown name
    // cannot be filtered with them.
    FtAnimalVacina->clear();
    IdClienteFiltro.clear();
    if (cliente.isEmpty()) return;
    IdClienteFiltro = RetornaValorSqlBind(QStringLiteral("select id_cliente from cliente where fantasia=? limit 1"), {cliente});
    if (IdClienteFiltro.isEmpty()) {
        // The rejected name is erased too; otherwise FiltrarVacinas would take it for a customer
        // and filter on -1.
        FtClienteVacina->clear();
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", cliente não encontrado !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho, FtClienteVacina);
        return;
    }
    if (!ZvDb) return;
    QSqlQuery q(ZvDb->Rede.BancoSql());
    q.prepare(QStringLiteral("select nome from petanimal where id_cliente=? order by nome"));
    q.addBindValue(IdClienteFiltro);
    if (q.exec())
        while (q.next()) FtAnimalVacina->addItem(q.value(0).toString());
    // The first animal by name is selected, so naming a customer also restricts the filter to that
    // animal while the list has items.
    if (FtAnimalVacina->count() > 0) FtAnimalVacina->setCurrentIndex(0);
}

// F3 in the customer edit: the customers, the chosen name into the edit.
void TTabelasAdmin::BuscaClienteVacina() {
    QString escolhido;
    AbrirF3Sql(QStringLiteral("cliente"), QStringLiteral("rede"), QStringLiteral("Fantasia"), QStringLiteral("nome"), QString(),
               QStringLiteral("Relação de clientes"), 40, 45, 0, 500, nullptr, QStringLiteral("Fantasia"), QString(),
               FtClienteVacina, QString(), false, QString(), QString(), QString(), 0, escolhido);
}

void TTabelasAdmin::FtCancelarClick() {
    FiltroAtual.clear();
    ValoresFiltro.clear();
    // The Sintegra edits are the ones emptied; the edits of the other sheets keep what was typed
    // for the next use.
    for (const char *nome : {"EdEmpresa", "EdInicio", "EdFim"})
        if (QLineEdit *e = EdicaoFiltro(QString::fromLatin1(nome))) e->clear();
    sql::Dataset *ds = DatasetGrade();
    const QString campoOrdem = NomeSqlValido(CampoOrdem) ? CampoOrdem : QString();
    if (ds && ZvDb) {
        ds->ClearParams();
        // Undoes what FiltrarModulos left in the dataset; a new statement alone would not remove
        // this filter, because it works on the records and is not part of the SQL.
        ds->OnFilterRecord = nullptr;
        ds->SetFiltered(false);
        if (ds == Dados->TabGen) {
            // Every generic table comes back whole, as its list shows it (one row per price table
            // or kit): a filtered grid must not look like the table.
            const QString tabela = TabelaDoSql(ds->Sql());
            // The table is taken from the old statement before that is replaced. A table with a
            // rule keeps its grouping through an empty filter; another is selected plainly, with
            // "1", the first column, as the order when CampoOrdem is not usable.
            QString sql;
            if (const Regra *r = RegraDe(tabela))
                sql = SqlDaRegra(*r, QString());
            else if (NomeSqlValido(tabela))
                sql = OrdenarSql(QStringLiteral("select * from ") + tabela + QLatin1Char(' '), campoOrdem.isEmpty() ? QStringLiteral("1") : campoOrdem);
            if (!sql.isEmpty()) AbreSql(*ds, ConexaoDoEditor(*Dados, ds), sql);
        } else {
            // The object name of a named dataset, in lower case, is taken as its table name.
            AbreSql(*ds, ConexaoDoEditor(*Dados, ds),
                    QStringLiteral("select * from ") + ds->objectName().toLower() + QStringLiteral("  ") +
                        (campoOrdem.isEmpty() ? QString() : QStringLiteral(" order by ") + campoOrdem));
        }
    }
    FormatarTitulosTema(Grid1, ColunaOrdem);
    if (ds)
        setWindowTitle(QStringLiteral("Tabela de ") + FormatarPrimeiraMaiuscula(ds->objectName()) + QStringLiteral(" - ") +
                       QString::number(ds->Active() ? ds->RecordCount() : 0) + QStringLiteral(" Registro(s)"));
    SaidaFiltrarClick();
}

void TTabelasAdmin::SaidaFiltrarClick() {
    // This is the common exit of the panels, so controls that an operation left disabled are
    // turned on again here; otherwise the grid would stop following the dataset.
    if (sql::Dataset *ds = DatasetGrade(); ds && ds->ControlsDisabled()) ds->EnableControls();
    PnClonar->hide();
    PnFiltrar->hide();
    PnImprimir->hide();
    BtFiltro->setToolTip(FiltroAtual.isEmpty() ? QStringLiteral("Filtrar") : QStringLiteral("Filtro ativo"));
    FocarCampo(Grid1, QString());
}

// Returns the first column of the first row as text. No connection, a failed query and no row all
// give the same empty text, so a caller can tell only that nothing was found. The ? marks are
// filled in the order of valores: the customer's id, then the name, for "id_cliente=? and nome=?".
QString RetornaValorSqlBind(const QString &sql, const QVariantList &valores) {
    if (!ZvDb || !ZvDb->Rede.Conectar()) return QString();
    QSqlQuery q(ZvDb->Rede.BancoSql());
    q.prepare(sql);
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec() || !q.next()) return QString();
    return q.value(0).toString();
}

}  // namespace zv
