// F3 in the editor's grid: the look-up dialog over the table that feeds the selected column.
#include "core/direitos.h"
#include "core/f3ajudasql.h"
#include "core/listas.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "core/tabelasmaquina.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QComboBox>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <array>

namespace zv {

namespace {

// Opens a look-up dialog for the current grid column and puts the chosen value into the row. The
// Buscas table drives two paths: BuscaF3 takes the first entry that fits the dataset and column
// when the key is pressed, and TiposDasBuscasF3 turns entries into entry types for the columns of
// TabGen and AuxGen. Both match with Pressionado and fill the filters with PreencherFiltro, so an
// edit to an entry can change what the dialog lists and what the column's type lists. Two columns
// whose table or filter depends on other data are handled in BuscaF3 before the table is searched.
// Columns with a fixed list come last and open that list in the cell.
constexpr const char *FiltroFuncionarios =
    " where (Demissao<'1867-10-01' or Demissao is null) and apelido<>'' and direitosenha<>''";
// The workstation's company work table.
constexpr const char *TabelaEmpresas = "{empresas}";

// What a look-up does after writing its choice.
enum class Depois { Nada, DescricaoProduto, PlanoConta };

// One look-up: where F3 was pressed (`onde`: comma-separated dataset names, or "Dataset.tabela"
// for a dataset on that table) and on which fields ("*" any). {campo} in the filter is the row's
// quoted value of that column, {TabGen.campo} the main row's.
struct BuscaTabela {
    // Entries are filled by position, so a new member has to go at the end with a default, as the
    // last ones do. Texts must be "" and not null, since the code dereferences destino and builds
    // strings from the others. These are read as Latin-1, so names with accents do not belong
    // here.
    const char *onde, *campos, *sobre, *conexao, *c1, *c2, *c3;
    int p1, p2, p3, largura;
    // retorno is the column of the looked-up table that supplies the value, and destino the row's
    // field that receives it; an empty destino means the column where F3 was pressed. For example,
    // Departamento's responsavel shows apelido but writes recno into id_responsavel. filtro and
    // titulo are read as UTF-8 and may hold accents; the other three are read as Latin-1.
    const char *retorno, *destino, *filtro, *titulo, *direito, *editar;
    bool direita = false;  // on a choice the cursor moves one column right
    Depois depois = Depois::Nada;
    const char *c4 = "";
    // TiposDasBuscasF3 skips these entries, so no list type is set on the column from them, while
    // BuscaF3 still opens their dialog.
    bool livre = false;  // the column also takes what the list lacks (a driver who is no employee)
};

// Has the same conditions as FiltroFuncionarios and differs only in spacing. Departamento's
// substituto uses this one and setor's nomesubstituto the other, so a changed rule about who may
// be chosen must be made in both.
constexpr const char *FiltroFuncionariosSubstituto =
    " where (Demissao<'1867-10-01' or Demissao is null) and apelido<>''  and direitosenha<>''";
// The adjacent literals join into one comma-separated list, so each piece but the last must end
// with its comma, or two dataset names would run together and match nothing.
constexpr const char *Sedes =
    "SindicatoDespesa,SindicatoBeneficio,SindicatoViagem,SindicatoCipa,SindicatoDsst,SindicatoDocumento,"
    "SindicatoHomologacao,Trabalhador,SindicatoTriagem,SindicatoBase,SindicatoJuridico,SindicatoProcesso";

// clang-format off
const BuscaTabela Buscas[] = {
    // The detail grid.
    {"AuxGen.kitprocesso", "atividade", "ProdAtiv", "rede", "Atividade", "id_prodativ", "", 110, 0, 0, 250, "id_prodativ", "id_prodativ", "", "Relação de Atividades", "", ""},
    {"AuxGen.kitprocesso", "maquina", "Maquina", "rede", "Maquina", "id_maquina", "", 110, 0, 0, 250, "id_maquina", "id_maquina", "", "Relação de Maquinas", "", ""},
    {"AuxGen.kitprocesso", "operador", "Operador", "rede", "Operador", "id_operador", "", 110, 0, 0, 250, "id_operador", "id_operador", "", "Relação de Operadores", "", ""},
    {"AuxGen.kitprima", "empresabaixa", "Empresa", "rede", "Descricao", "", "", 100, 0, 0, 250, "Descricao", "EmpresaBaixa", "", "Tabela de Empresas", "", ""},
    {"AuxGen.kitprima", "codigo", "Estoque", "rede", "Codigo", "Descricao", "TipoProduto", 20, 60, 20, 400, "Codigo", "Codigo", " where (TipoProduto='Matéria Prima' or TipoProduto='Serviço' or TipoProduto='Produto') and Empresa={empresabaixa}", "Relação de Matéria Prima, Produto e serviços", "", ""},
    {"AuxGen.estoquepreco", "codigo", "estoque", "rede", "Descricao", "codigo", "", 80, 25, 0, 450, "codigo", "Codigo", " where empresa={TabGen.Empresa}", "Tabela de Produtos", "", ""},
    {"AuxPrisec", "secundario", "ccustos", "rede", "descricao", "tipox", "codigo", 70, 20, 10, 400, "descricao", "secundario", " where (ativo<>'N' or ativo is null) ", "Plano de Contas", "CprVerCSecundario", "ccustos", false, Depois::PlanoConta},
    // The named datasets of the main grid.
    {"PetVacina", "codigo", "estoque", "rede", "descricao", "empresa", "recno", 70, 20, 10, 250, "recno", "id_estoque", "", "Tabela de estoque", "", ""},
    {"PetMedicamento", "id_estoque", "estoque", "rede", "empresa", "descricao", "saldo", 20, 60, 15, 450, "recno", "id_estoque", "", "Tabela de estoque", "", "", false, Depois::Nada, "estoque.recno"},
    {"Treinamento", "modulo", "modulos", "rede", "modulo", "tech", "versao", 60, 20, 20, 450, "modulo", "modulo", "where modulos.ativo='S' and modulos.visivel='S'", "Relação de Módulos", "sitevostinmodulosver", "modulos"},
    {"ccustop", "empresa", "Empresa", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Empresas", "", ""},
    {"ccustop", "master", "master", "rede", "descricao", "", "", 110, 0, 0, 300, "descricao", "", "", "Relação de Master", "masterver", "master"},
    {"Departamento", "empresa", "Empresa", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Empresas", "", ""},
    {"Departamento", "responsavel", "vendedor", "rede", "apelido", "setor", "recno", 125, 125, 50, 300, "recno", "id_responsavel", FiltroFuncionarios, "Relação de Funcionários", "vendedorver", "vendedor"},
    {"Departamento", "substituto", "vendedor", "rede", "apelido", "setor", "recno", 125, 125, 50, 300, "recno", "id_substituto", FiltroFuncionariosSubstituto, "Relação de Funcionários", "vendedorver", "vendedor"},
    {"NucleoPerfil", "nomeatividade", "icatividade", "rede", "nomeatividade", "setor", "", 70, 30, 0, 450, "nomeatividade", "", " where tipoatividade='Automática Núcleo' and ativo='S'", "Relação de Atividades", "", ""},
    {"NucleoPerfil", "nomenucleo", "vendedor", "rede", "Apelido", "", "", 110, 0, 0, 250, "Apelido", "", " where apelido like 'Nucleo%'", "Relação de Atividades", "utilitariodireitos", "senhagrapelido"},
    {"Kit,Sint60A", "empresa", "Empresa", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Empresas", "", ""},
    {Sedes, "sede", "Empresa", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Sedes", "", ""},
    {"SindicatoDocumento", "setor", "Empresa", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Setor", "", ""},
    {"SindicatoDespesa,SindicatoBeneficio,SindicatoCipa,SindicatoDsst,SindicatoHomologacao", "empresa", "cliente", "rede", "fantasia", "nome", "cgc", 60, 40, 0, 450, "fantasia", "", "", "Relação de Empresas", "aeivercliente", "cliente"},
    {"SindicatoDocumento", "empresa", "cliente", "rede", "fantasia", "nome", "cgc", 50, 30, 20, 550, "fantasia", "", "", "Relação de Empresas", "aeivercliente", "cliente"},
    {"SindicatoLicitacao,SindicatoTriagem,SindicatoJuridico,SindicatoProcesso", "empresa", "cliente", "rede", "fantasia", "nome", "", 60, 40, 0, 450, "fantasia", "", "", "Relação de Empresas", "aeivercliente", "cliente"},
    {"Trabalhador", "companhia", "cliente", "rede", "fantasia", "nome", "", 60, 40, 0, 450, "fantasia", "", "", "Relação de Empresas", "aeivercliente", "cliente"},
    {"SindicatoBeneficio,SindicatoCipa,SindicatoHomologacao,SindicatoTriagem,SindicatoJuridico", "trabalhador", "Trabalhador", "rede", "nome", "identidade", "cpf", 60, 20, 20, 450, "nome", "", "", "Relação de Trabalhadores", "", ""},
    {"SindicatoProcesso", "autor", "Trabalhador", "rede", "nome", "identidade", "cpf", 60, 20, 20, 450, "nome", "", "", "Relação de Trabalhadores", "", ""},
    {"SindicatoViagem", "funcionario", "Vendedor", "rede", "Empresa", "Nome", "Tipo", 20, 50, 30, 450, "Nome", "", " where (Demissao='' or Demissao is null)", "Relação de Funcionários", "", ""},
    {"Convenio", "tabelaprocedimento", "Procede", "rede", "PlanoSaude", "Descricao", "", 40, 60, 0, 400, "PlanoSaude", "", " where PlanoSaude={planosaude}", "Tabela de Procedimentos", "", ""},
    {"Convenio", "indicerelacionado", "ConvenioUs", "rede", "PlanoSaude", "Indice", "", 70, 30, 0, 300, "PlanoSaude", "", "", "Tabela de Índice (US)", "", ""},
    {"Rateio", "empresarateio,empresa", TabelaEmpresas, "tmp", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Empreas do Grupo", "", ""},
    {"Rateio", "secundario", "ccustos", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Plano de Contas Ratiado", "", ""},
    {"Rateio", "principalratiar", "ccustop", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Centro de Resultado Destino", "", ""},
    // The main dataset, by the table of its statement.
    {"TabGen.correio", "fantasia", "Cliente", "rede", "Fantasia", "Nome", "", 50, 50, 0, 400, "fantasia", "", "", "Clientes", "aeivercliente", "cliente", true},
    {"TabGen.grusub", "grupo", "grupo", "rede", "descricao", "", "", 50, 0, 0, 400, "descricao", "", "", "Grupo de Produto", "", "", true},
    {"TabGen.grusub", "subgrupo", "subgrupo", "rede", "descricao", "", "", 50, 0, 0, 400, "descricao", "", "", "Subgrupo de Produto", "", "", true},
    {"TabGen.preco", "cliente", "Cliente", "rede", "Fantasia", "", "", 110, 0, 0, 250, "fantasia", "", "", "Relação de Clientes", "aeivercliente", "Cliente"},
    {"TabGen.estoquepreco", "empresa", "Empresa", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Empresas", "", ""},
    {"TabGen.formapag", "clienteconta", "Conta", "rede", "ClienteConta", "", "", 110, 0, 0, 250, "ClienteConta", "", "", "Conta Corrente", "CprVerConta", "conta"},
    {"TabGen.formapag,TabGen.ccustos,TabGen.mesas,TabGen.conta,TabGen.kitprocesso", "empresa", TabelaEmpresas, "tmp", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Empresas", "", ""},
    {"TabGen.tribpiscofins,TabGen.tributo,TabGen.bomba,TabGen.spede520_e530,TabGen.sped1200_1210", "empresa", TabelaEmpresas, "tmp", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", " ", "Relação de Empresas", "", ""},
    {"TabGen.kitprima", "empresa", TabelaEmpresas, "tmp", "Descricao", "", "", 100, 0, 0, 250, "Descricao", "Empresa", "", "Tabela de Empresas", "", ""},
    {"TabGen.setor", "nomedepartamento", "departamento", "rede", "Descricao", "recno", "", 80, 30, 0, 300, "recno", "Id_departamento", "", "Departamentos da Empresa", "tabelasdepartamentover", "departamento"},
    {"TabGen.setor", "nomeresponsavel", "vendedor", "rede", "apelido", "setor", "recno", 125, 125, 50, 300, "recno", "id_Responsavel", FiltroFuncionarios, "Relação de Funcionários", "vendedorver", "vendedor"},
    {"TabGen.setor", "nomesubstituto", "vendedor", "rede", "apelido", "setor", "recno", 125, 125, 50, 300, "recno", "id_substituto", FiltroFuncionarios, "Relação de Funcionários", "vendedorver", "vendedor"},
    {"TabGen.motivo", "*", "procede", "rede", "Descricao", "planosaude", "", 80, 30, 0, 400, "descricao", "Descricao", "", "Tabela de Procedimentos", "", ""},
    {"TabGen.conta", "nomebanco", "Banco", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "NomeBanco", "", "Relação de Bancos", "CprVerBanco", "banco"},
    {"TabGen.bomba", "tanque", "Tanque", "rede", "Nome", "material", "", 45, 60, 0, 350, "nome", "", " where empresa={empresa}", "Relação de Tanques", "", ""},
    {"TabGen.condutores", "nome", "vendedor", "rede", "nome", "cpf", "", 20, 50, 0, 400, "nome", "", "", "Tabela de funcionarios", "", "", false, Depois::Nada, "", true},
    {"TabGen.relacaoreboque", "placa", "veiculofiscal", "rede", "placa", "proprietario", "tipoveiculo", 20, 50, 20, 400, "placa", "", "", "Tabela de reboque", "", "", false, Depois::Nada, "", true},
    {"TabGen.ufpercurso,TabGen.localcargadescarga,TabGen.veiculofiscal", "uf", "estado", "rede", "codigo", "descricao", "", 30, 80, 0, 400, "codigo", "", "", "Tabela de Estados", "", ""},
    {"TabGen.veiculofiscal", "ufveiculo", "estado", "rede", "codigo", "descricao", "", 30, 80, 0, 400, "codigo", "", "", "Tabela de Estados", "", ""},
    {"TabGen.transpor", "uf,uf2", "estado", "rede", "codigo", "descricao", "", 30, 80, 0, 400, "codigo", "", "", "Tabela de Estados", "", ""},
    {"TabGen.localcargadescarga", "cidade", "cidade", "rede", "cidade", "", "", 80, 0, 0, 400, "cidade", "", "", "Tabela de cidades", "", ""},
    {"TabGen.kitprocesso", "codigoproduto", "Estoque", "rede", "Codigo", "Descricao", "TipoProduto", 20, 60, 20, 400, "Codigo", "", " where (TipoProduto='Serviço' or Tipoproduto='Produto' or TipoProduto='Matéria Prima') and Empresa={empresa}", "Relação de serviços", "", ""},
    {"TabGen.kitprima", "codigoproduto", "Estoque", "rede", "Codigo", "Descricao", "TipoProduto", 20, 60, 20, 400, "Codigo", "", " where (TipoProduto='Produto' or TipoProduto='Serviço') and Empresa={Empresa}", "Relação de Produtos e Serviços", "", ""},
    {"TabGen.codorigfornec", "codigo", "Estoque", "rede", "Codigo", "Descricao", "TipoProduto", 20, 60, 20, 400, "Codigo", "", " where (TipoProduto='Produto' or TipoProduto='Matéria Prima') and Empresa={empresa} and ativo<>'N'", "Relação de Produtos e Matéria prima", "", "", false, Depois::DescricaoProduto},
    {"TabGen.codorigfornec", "cfop", "Natureza", "rede", "Codigo", "Descricao", "", 20, 80, 0, 400, "Codigo", "", "", "Natureza da Operação", "", ""},
    {"TabGen.unidade", "unidade", "Unidade", "Tab", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Tabela de Unidades", "", ""},
    {"TabGen.convenious", "planosaude", "Convenio", "rede", "PlanoSaude", "", "", 110, 0, 0, 250, "PlanoSaude", "", "", "Relação de Convênios", "", ""},
    {"TabGen.mesas", "garcompadrao", "Vendedor", "rede", "Nome", "", "", 110, 0, 0, 250, "Nome", "", " where (Demissao='' or Demissao is null)", "Relação de Garçons", "", ""},
};
// clang-format on

bool NaLista(const char *lista, const QString &nome) {
    // The star is recognised only as the entire list; inside a longer list it would be compared as
    // an ordinary column name.
    if (QLatin1String(lista) == QLatin1String("*")) return true;
    // Names are not trimmed after the split, so "uf,uf2" matches both columns but a space after
    // the comma would make the second name unmatchable.
    const QStringList nomes = QString::fromLatin1(lista).split(QLatin1Char(','));
    return nomes.contains(nome, Qt::CaseInsensitive);
}

// The dataset is one the look-up names, on its table when the name gives one.
bool Pressionado(const char *onde, const TTabela &dados, sql::Dataset *ds) {
    // One matching item is enough. "AuxGen.kitprocesso" splits at the dot into the dataset AuxGen
    // and the table kitprocesso; "PetVacina" has no dot and matches on the dataset alone.
    for (const QString &item : QString::fromLatin1(onde).split(QLatin1Char(','))) {
        const qsizetype ponto = item.indexOf(QLatin1Char('.'));
        if (dados.Consulta(ponto < 0 ? item : item.left(ponto)) != ds) continue;
        // The table comes from the dataset's current statement, so the same AuxGen answers to
        // different entries as its SQL changes. A wrong table does not end the loop, because a
        // later item may name the same dataset with another table, as the lists of TabGen tables
        // do.
        if (ponto < 0 || TabelaDoSql(ds->Sql()).compare(item.mid(ponto + 1), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// A null dataset or an unknown field gives empty text instead of failing, so a caller cannot tell
// a missing column from a blank one. In a filter, a misspelt {campo} therefore compares with a
// quoted empty value.
QString TextoCampo(sql::Dataset *ds, const QString &nome) {
    const sql::Field *f = ds ? ds->FindField(nome) : nullptr;
    return f ? f->AsString() : QString();
}

// The filter with each {campo} replaced by the row's quoted value ({TabGen.campo}: the main row's).
QString PreencherFiltro(QString filtro, sql::Dataset *linha, sql::Dataset *principal) {
    qsizetype inicio = 0;
    while ((inicio = filtro.indexOf(QLatin1Char('{'), inicio)) >= 0) {
        const qsizetype fim = filtro.indexOf(QLatin1Char('}'), inicio);
        // An opening brace without its closing one ends the replacement, and the rest of the
        // filter stays as written.
        if (fim < 0) break;
        QString nome = filtro.mid(inicio + 1, fim - inicio - 1);
        sql::Dataset *origem = linha;
        // The prefix is matched with its exact case, unlike the names in the look-up lists, and
        // its 7 characters are cut off. So {TabGen.Empresa} reads Empresa from the main row even
        // when the look-up was opened on the detail row.
        if (nome.startsWith(QLatin1String("TabGen."))) {
            origem = principal;
            nome = nome.mid(7);
        }
        const QString valor = ColocarAspas(TextoCampo(origem, nome));
        filtro.replace(inicio, fim - inicio + 1, valor);
        // Moving past the inserted text also keeps the loop finite: a row value that itself holds
        // {empresa} goes into the filter literally and is not expanded again.
        inicio += valor.size();  // a value is never read as a mark
    }
    return filtro;
}


// The one column of the row of `tabela` whose key columns equal the values; empty when none.
QString ValorExato(const QString &tabela, const QStringList &chaves, const QStringList &valores, const QString &campo) {
    // chaves and valores pair up by position and must have the same length. The requested column
    // is read from slot 1 of the result, not slot 0.
    std::array<QString, 16> achado;
    // Any outcome other than Achou becomes empty text, so a row whose column is blank looks the
    // same to callers as no row at all.
    return BuscaExata(achado, tabela, Rede(), chaves, valores, campo) == ResultadoBusca::Achou ? achado[1] : QString();
}

// Puts the target's dataset in edit and opens the dialog; the choice is written by the dialog.
QString AbrirBusca(sql::Dataset *ds, sql::Field *destino, const QString &sobre, const QString &conexao,
                   const QString &c1, const QString &c2, const QString &c3, int p1, int p2, int p3, int largura,
                   const QString &retorno, const QString &filtro, const QString &titulo, const QString &direito,
                   const QString &editar, const QString &c4 = QString()) {
    // A row being edited or inserted keeps its state. An empty dataset in browse has no row to
    // edit, so Edit is not called on it.
    if (ds->State() == sql::DatasetState::Browse && !ds->IsEmpty()) ds->Edit();
    QString resultado;
    // The dialog receives the destination field so that it can write the choice itself, and
    // reports it through resultado. That text is empty if nothing was reported, which is how
    // BuscaF3 knows to skip its follow-up steps.
    AbrirF3Sql(sobre, conexao, c1, c2, c3, titulo, p1, p2, p3, largura, destino, retorno, filtro, nullptr, QString(),
               true, editar, direito, c4, 0, resultado);
    return resultado;
}

// Sets a companion column after a choice. A dataset whose statement lacks the column is left
// untouched, and an edit or insert already under way is not restarted.
void Escrever(sql::Dataset *ds, const QString &campo, const QString &valor) {
    sql::Field *f = ds->FindField(campo);
    if (!f) return;
    if (ds->State() == sql::DatasetState::Browse) ds->Edit();
    f->SetAsString(valor);
}

// What F3 lists in a column it fills itself (not through another column's key), as its dialog
// would list it for the row: a filter's {campo} is read from the row when the value is checked.
sql::TipoEntrada TipoDaBusca(const BuscaTabela &b, sql::Dataset *linha, sql::Dataset *principal) {
    // The marker is no real table name and must be swapped for TabelaTempEmpresaV, here and again
    // in BuscaF3; otherwise the column's list and the dialog would look in different places.
    const bool empresas = QLatin1String(b.sobre) == QLatin1String(TabelaEmpresas);
    const QString sobre = empresas ? TabelaTempEmpresaV : QString::fromLatin1(b.sobre);
    const QString retorno = QString::fromLatin1(b.retorno);
    const QString conexao = QString::fromLatin1(b.conexao).toLower();
    const QString filtro = QString::fromUtf8(b.filtro);
    // The lambda copies the texts but holds the two datasets as plain pointers, so both must
    // outlive the type set on the field. The entry itself is not captured by reference.
    return sql::TipoEntrada::Consulta(
        [=] {
            // The connection is picked when the list is asked for, not when the type is built, so
            // ZvDb may still be null at setup. Only "tmp" selects the temporary database; any
            // other name, such as "Tab" in the unidade entry, goes to Rede.
            ConexaoBanco *c = !ZvDb ? nullptr : conexao == QLatin1String("tmp") ? &ZvDb->Tmp : &ZvDb->Rede;
            static const QRegularExpression onde(QStringLiteral("^\\s*where\\s+"),
                                                 QRegularExpression::CaseInsensitiveOption);
            // Filling happens on every call, so a filter such as empresa={empresa} follows the
            // value the row has at that moment.
            QString condicao = PreencherFiltro(filtro, linha, principal);
            // The entries carry their own "where" for the dialog, but the condition goes to
            // ValoresTabela without it. The pattern is anchored and takes optional leading blanks,
            // so both " where ..." and "where ..." lose just that first word.
            return ValoresTabela(c, sobre, retorno, condicao.remove(onde));
        },
        sobre, retorno);
}

}  // namespace

// Matches entries against each dataset's current statement and its existing fields, so both must
// be in place before the call. After a change of statement, other entries may apply and the types
// have to be set again.
void TTabelasAdmin::TiposDasBuscasF3() {
    for (sql::Dataset *ds : {Dados->TabGen, Dados->AuxGen}) {
        for (const BuscaTabela &b : Buscas) {
            if (b.livre || !Pressionado(b.onde, *Dados, ds)) continue;
            // A look-up F3 opens on any column fills its target: that column is the look-up.
            const bool qualquer = QLatin1String(b.campos) == QLatin1String("*");
            // An entry for any column says which column it fills only through destino; without one
            // there is no column to give the type to. For motivo, "*" with destino "Descricao"
            // gives the type to Descricao alone.
            if (qualquer && !*b.destino) continue;
            for (const QString &nome : QString::fromLatin1(qualquer ? b.destino : b.campos).split(QLatin1Char(','))) {
                // With destino set, only a column of that same name gets the type: conta's
                // nomebanco fills NomeBanco and qualifies, since case is ignored, while setor's
                // nomedepartamento fills Id_departamento and is passed over.
                sql::Field *f = ds->FindField(nome);
                // A name whose row's key F3 writes elsewhere is chosen through F3 only; a column
                // the screen already gave a list keeps it.
                if (!f || f->Tipo().Listado() ||
                    (*b.destino && nome.compare(QLatin1String(b.destino), Qt::CaseInsensitive) != 0))
                    continue;
                f->SetTipo(TipoDaBusca(b, ds, Dados->TabGen));
            }
        }
    }
}

// Builds the product filter for Kit from four network settings, joined with "or", plus the
// company. With services and products enabled and a company given, it reads where (tipoproduto=...
// or tipoproduto=...) and empresa=...; with no setting enabled only the company restricts, and
// with neither the result is empty and does not filter.
QString FiltroProdutosKit(const QString &empresa) {
    QStringList partes;
    if (VerificarConfigRede(QStringLiteral("kitexibirservico")))
        partes << QStringLiteral("tipoproduto=") + ColocarAspas(QStringLiteral("Serviço"));
    if (VerificarConfigRede(QStringLiteral("kitexibirproduto")))
        partes << QStringLiteral(" tipoproduto=") + ColocarAspas(QStringLiteral("produto"));
    if (VerificarConfigRede(QStringLiteral("kitexibirmatprima")))
        partes << QStringLiteral(" tipoproduto=") + ColocarAspas(QStringLiteral("matéria prima"));
    if (VerificarConfigRede(QStringLiteral("kitexibirlocacao")))
        partes << QStringLiteral(" tipoproduto=") + ColocarAspas(QStringLiteral("locação"));
    // The parentheses are needed because "and" binds tighter than "or" in SQL: without them the
    // company test would apply to the last product type only.
    QString filtro = partes.isEmpty() ? QString() : QStringLiteral(" where (") + partes.join(QStringLiteral(" or ")) + ")";
    if (!empresa.isEmpty())
        filtro += (filtro.isEmpty() ? QStringLiteral(" where empresa=") : QStringLiteral(" and empresa=")) +
                  ColocarAspas(empresa);
    return filtro;
}

// Runs in a fixed order: rights on the detail grid, the two special columns, the Buscas table,
// then the column's own list. Each special case returns when done, so an entry added to Buscas for
// one of those columns would not be reached.
void TTabelasAdmin::BuscaF3(QTableView *grade) {
    auto *m = qobject_cast<sql::DatasetModel *>(grade->model());
    sql::Dataset *ds = m ? m->dataset() : nullptr;
    if (!ds || !ds->Active()) return;
    // F3 in an open cell: what was typed is the row's before the chosen value replaces it.
    ds->EntregarTextoPendente();
    const int coluna = grade->currentIndex().column();
    sql::Field *campo = m->fieldAt(coluna);
    if (!campo) return;
    const QString nome = campo->FieldName();
    const auto eh = [&nome](const char *n) { return nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };

    if (grade == DbgQuery) {
        // A look-up writes into the detail row, so it needs the right to change or add one.
        const bool alterando = ds->State() == sql::DatasetState::Edit ||
                               (ds->State() == sql::DatasetState::Browse && !ds->IsEmpty());
        // The state of the detail grid's buttons serves as the user's right. A disabled
        // BtAlterarAux stops a change to an existing row, a disabled BtIncluirAux stops a row
        // being inserted, and null lets the look-up go on. Code that disables these buttons for
        // another reason also blocks F3 here.
        const char *recusa = alterando && !BtAlterarAux->isEnabled() ? "você não tem direito a alterar essa tabela !!!"
                             : ds->State() == sql::DatasetState::Insert && !BtIncluirAux->isEnabled()
                                 ? "você não tem direito a incluir nessa tabela !!!"
                                 : nullptr;
        if (recusa) {
            MostrarMensagem(QString::fromUtf8(recusa), QStringLiteral("Atenção"), QStringLiteral("Erro"), Cor::Vermelho,
                            DbgQuery);
            return;
        }
    }

    if (ds == Dados->Kit && eh("codigoproduto")) {
        sql::Field *empresa = ds->FindField(QStringLiteral("empresa"));
        // The company is demanded only when its column is visible, since the user could not fill a
        // hidden one. In that case an empty company goes on to FiltroProdutosKit, which then
        // leaves the company test out.
        if (empresa && empresa->Visible() && empresa->AsString().isEmpty()) {
            // The cursor goes to the company column before the message is shown, so the user
            // returns to the cell that has to be filled.
            if (const int c = m->columnOf(empresa->FieldName()); c >= 0)
                grade->setCurrentIndex(m->index(grade->currentIndex().row(), c));
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", defina primeiro qual a empresa !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, grade);
            return;
        }
        // The column's caption decides which table is searched: exactly this text means products
        // from Estoque, anything else means procedures from procede. Rewording the caption, even
        // by a space, therefore switches the look-up.
        if (campo->DisplayLabel() != QStringLiteral("Código do Produto [ F3 ]"))
            AbrirBusca(ds, campo, QStringLiteral("procede"), QStringLiteral("rede"), QStringLiteral("Descricao"),
                       QStringLiteral("planosaude"), QString(), 80, 20, 0, 450, QStringLiteral("Descricao"), QString(),
                       QStringLiteral("Código do Procedimento"), QString(), QString());
        else
            AbrirBusca(ds, campo, QStringLiteral("Estoque"), QStringLiteral("rede"), QStringLiteral("Codigo"),
                       QStringLiteral("Descricao"), QStringLiteral("Saldo"), 25, 60, 15, 450, QStringLiteral("Codigo"),
                       FiltroProdutosKit(empresa ? empresa->AsString() : QString()),
                       QStringLiteral("Código de Produtos"), QString(), QString());
        return;
    }
    if (ds == Dados->Rateio && eh("secundarioratiar")) {
        // The destination plans of the chosen result centre, or every plan when it has none.
        const QString principal = TextoCampo(ds, QStringLiteral("principalratiar"));
        // The search asks prisec for the same column it filters on, so a non-empty answer simply
        // proves that the centre has at least one plan there. Such a centre limits the list to its
        // own secundario values; one without plans, or an empty one, offers everything in ccustos.
        if (!principal.isEmpty() &&
            !ValorExato(QStringLiteral("prisec"), {QStringLiteral("principal")}, {principal}, QStringLiteral("principal"))
                 .isEmpty())
            AbrirBusca(ds, campo, QStringLiteral("prisec"), QStringLiteral("rede"), QStringLiteral("secundario"),
                       QString(), QString(), 110, 0, 0, 250, QStringLiteral("secundario"),
                       QStringLiteral(" where principal=") + ColocarAspas(principal),
                       QStringLiteral("Plano de Contas Destino"), QString(), QString());
        else
            AbrirBusca(ds, campo, QStringLiteral("ccustos"), QStringLiteral("rede"), QStringLiteral("descricao"),
                       QString(), QString(), 110, 0, 0, 250, QStringLiteral("descricao"), QString(),
                       QStringLiteral("Plano de Contas Destino"), QString(), QString());
        return;
    }

    // Only the first entry that fits both column and dataset is used, since every path below
    // returns. Where two entries could match the same column, their order in Buscas decides, so a
    // "*" entry belongs after the specific ones for its table.
    for (const BuscaTabela &b : Buscas) {
        if (!NaLista(b.campos, nome) || !Pressionado(b.onde, *Dados, ds)) continue;
        sql::Field *destino = *b.destino ? ds->FindField(QString::fromLatin1(b.destino)) : campo;
        // A destination absent from the dataset ends the key press without a dialog; later entries
        // are not tried.
        if (!destino) return;
        const QString sobre = QLatin1String(b.sobre) == QLatin1String(TabelaEmpresas) ? TabelaTempEmpresaV
                                                                                      : QString::fromLatin1(b.sobre);
        const QString escolhido =
            AbrirBusca(ds, destino, sobre, QString::fromLatin1(b.conexao), QString::fromLatin1(b.c1),
                       QString::fromLatin1(b.c2), QString::fromLatin1(b.c3), b.p1, b.p2, b.p3, b.largura,
                       QString::fromLatin1(b.retorno), PreencherFiltro(QString::fromUtf8(b.filtro), ds, Dados->TabGen),
                       QString::fromUtf8(b.titulo), QString::fromLatin1(b.direito), QString::fromLatin1(b.editar),
                       QString::fromLatin1(b.c4));
        // Without a choice the cursor stays where it is, and the description and plan columns keep
        // their values.
        if (escolhido.isEmpty()) return;
        // In the last column there is nothing further right, so the cursor does not move.
        if (b.direita && coluna + 1 < m->columnCount())
            grade->setCurrentIndex(m->index(grade->currentIndex().row(), coluna + 1));
        // Both follow-ups read the key back from the row, so they rely on the dialog having
        // already written it there. DescricaoProduto searches by codigo and empresa together,
        // PlanoConta by the plan's description in secundario. If no row is found, empty text is
        // written, which clears the value left by an earlier choice.
        if (b.depois == Depois::DescricaoProduto)
            Escrever(ds, QStringLiteral("descricaoproduto"),
                     ValorExato(QStringLiteral("estoque"), {QStringLiteral("codigo"), QStringLiteral("empresa")},
                                {TextoCampo(ds, QStringLiteral("codigo")), TextoCampo(ds, QStringLiteral("empresa"))},
                                QStringLiteral("descricao")));
        else if (b.depois == Depois::PlanoConta)
            Escrever(ds, QStringLiteral("id_planoconta"),
                     ValorExato(QStringLiteral("ccustos"), {QStringLiteral("descricao")},
                                {TextoCampo(ds, QStringLiteral("secundario"))}, QStringLiteral("id_planoconta")));
        return;
    }
    // A column of a fixed list has no table to look in: F3 opens its own list.
    const auto *delegado = qobject_cast<sql::DatasetDelegate *>(grade->itemDelegate());
    // The list may come from the field's type or from the grid's delegate. A column with neither
    // has nothing to show, so F3 does nothing there.
    if (campo->Tipo().especie != sql::Especie::Lista && (!delegado || delegado->PickList(nome).isEmpty())) return;
    // Read-only cells stop here, because opening the list means opening the cell's editor.
    if (!(m->flags(grade->currentIndex()) & Qt::ItemIsEditable)) return;
    grade->edit(grade->currentIndex());
    // The editor exists only after edit() has run, and indexWidget then returns it, so the order
    // matters. The popup is opened only if that editor is a combo box; with another kind the cell
    // just stays in edit.
    if (auto *lista = qobject_cast<QComboBox *>(grade->indexWidget(grade->currentIndex()))) lista->showPopup();
}

}  // namespace zv
