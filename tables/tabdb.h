#pragma once
// The table editor's data module: every dataset the editor shows and edits, and the handlers
// that run when a row of one of them is inserted, edited, cancelled, scrolled or saved. It
// lives exactly as long as its editor window, which it reads (buttons, grid, status bar,
// active page) and calls back (cancel command).
//
// Every write is an explicit statement that reaches the table: the datasets post an edited row
// as one UPDATE, a new row as one INSERT, and a delete as one DELETE (platform/sql/dataset.h).
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace zv {

namespace sql {
class Dataset;
class Field;
}  // namespace sql

class TTabelasAdmin;
class TravaBanco;

// The named datasets: member name, declared statement, calculated columns (text unless
// "name:real"), columns read only, and the set of event handlers they carry.
#define ZV_CONSULTAS_TABELA(X)                                                                          \
    X(ccustop, "select * from ccustop order by descricao", "", "recno", Centro)                          \
    X(AuxPrisec, "select * from prisec order by secundario", "codigocontabil", "recno", Prisec)          \
    X(ImpTab, "select * from imptab order by custosecundario1", "", "", Nenhum)                          \
    X(Geral, "select * from geral", "", "recno", Nenhum)                                                 \
    X(Saldo, "select * from saldo order by clienteconta", "", "recno", Nenhum)                           \
    X(bordero, "select * from bordero", "", "recno", Bordero)                                            \
    X(TabBase, "select * from mesas order by mesa", "alinhar", "", Simples)                              \
    X(Convenio, "select * from convenio order by planosaude", "", "recno", Simples)                      \
    X(DescConvenio, "select * from descconvenio order by descricao", "", "recno, id_convenio", Calculo)  \
    X(Sint60A, "select * from sint60a order by emissao", "", "recno", Simples)                           \
    X(Rateio, "select * from rateio", "", "recno", Simples)                                              \
    X(AgnHst, "select * from agnhst order by data", "", "recno", Historico)                              \
    X(Kit, "select * from kit order by kitcodigo,sequencia", "descricaoproduto", "recno", Kit)           \
    X(BrisolAlerta, "select * from brisolalerta", "", "recno", Simples)                                  \
    X(SindicatoProcesso, "select * from sindicatoprocesso", "imagemparlivo", "recno", Calculo)           \
    X(SindicatoJuridico, "select * from sindicatojuridico", "imagemparlivo", "recno", Calculo)           \
    X(SindicatoHomologacao, "select * from sindicatohomologacao", "", "recno", Simples)                  \
    X(SindicatoTriagem, "select * from sindicatotriagem", "", "recno", Simples)                          \
    X(SindicatoBase, "select * from sindicatobase", "", "recno", Simples)                                \
    X(Trabalhador, "select * from trabalhador", "", "recno", Simples)                                    \
    X(SindicatoDocumento, "select * from sindicatodocumento", "imagemparlivo", "recno", Calculo)         \
    X(SindicatoComunicacao, "select * from sindicatocomunicacao", "imagemparlivo", "recno", Calculo)     \
    X(SindicatoDsst, "select * from sindicatodsst", "", "recno", Dsst)                                   \
    X(SindicatoDstPrg, "select * from sindicatodsstprg", "", "recno", Simples)                           \
    X(SindicatoCipa, "select * from sindicatocipa", "", "recno", Simples)                                \
    X(SindicatoViagem, "select * from sindicatoviagem", "", "recno", Simples)                            \
    X(SindicatoDespesa, "select * from sindicatodespesa", "imagemparlivo", "recno", Calculo)             \
    X(SindicatoBeneficio, "select * from sindicatobeneficio", "", "recno", Simples)                      \
    X(SindicatoLicitacao, "select * from sindicatolicitacao", "imagemparlivo", "recno", Calculo)         \
    X(Sincronia, "select * from sincronia order by quandoorigem desc", "", "recno", Simples)             \
    X(SincroniaSrv, "select * from sincroniasrv", "", "recno", Simples)                                  \
    X(PetRaca, "select * from petraca order by descricao", "", "recno", Simples)                         \
    X(PetVacina, "select * from petvacina order by descricao", "codigo", "recno, descricao", Calculo)    \
    X(PetMedicamento, "select * from petmedicamento", "estoquedescricao, estoquesaldo:real",             \
      "recno, id_medicamento", Calculo)                                                                  \
    X(PetDoseVacina, "select * from petdosevacina", "vacina, Tipo, nomeproprietario, nomeanimal, laboratorio", \
      "recno, operador", Calculo)                                                                        \
    X(Departamento, "select * from departamento", "responsavel, substituto", "recno", Calculo)           \
    X(Treinamento, "select * from treinamento", "", "recno", Geral)                                      \
    X(VendedorGrupoSalario, "select * from vendedorgruposalario", "", "recno", Calculo)                  \
    X(TabelaSalario, "select * from tabelasalario", "", "recno", Calculo)                                \
    X(GradeMovimento, "select * from grademovimento", "Descricao1, Descricao2", "recno", Grade)          \
    X(IcAtividade, "select * from icatividade", "", "recno, inclusaoquem, inclusaoquando", Calculo)      \
    X(NucleoPerfil, "select * from nucleoperfil order by nomenucleo,nomeatividade", "",                  \
      "recno, ultimaatividade, simbolo, simboloconclusao, descricaoatividade", Simples)

// A field rule of the data module (input rule, validator or change handler), bound to a
// column by the editor's presentations. False when no rule has that name.
using RegraCampo = std::function<void(sql::Field &campo)>;
bool VincularRegraCampo(const QString &nome, sql::Field &campo);
// Later rules join the list under their name.
void RegistrarRegraCampo(const QString &nome, RegraCampo vincular);
// The rules that check values against pick lists, dates, numbers and other tables.
void RegistrarRegrasValidacao();
// The rules the data module declares on the columns of a named dataset.
void VincularRegrasDeclaradas(sql::Dataset &dataset);
// A typed value occurs, in any case, within the text of the pick list.
bool ValorNaListaEscolha(const QString &texto, const QStringList &lista);

class TTabela : public QObject {
    Q_OBJECT
public:
    explicit TTabela(TTabelasAdmin *editor);
    ~TTabela() override;

    // General datasets: the editor's main table and the detail rows of its current row.
    sql::Dataset *TabGen;
    sql::Dataset *AuxGen;
#define ZV_MEMBRO_CONSULTA(nome, sqlDeclarado, calculados, leitura, eventos) sql::Dataset *nome;
    ZV_CONSULTAS_TABELA(ZV_MEMBRO_CONSULTA)
#undef ZV_MEMBRO_CONSULTA

    // The dataset of a member name ("Rateio"), or none.
    sql::Dataset *Consulta(const QString &nome) const;

    // Handlers bound to the datasets' events.
    void TabelaCreate();
    void AntesIncluir(sql::Dataset &dataset);
    void AborteInclusao(sql::Dataset &dataset);
    void Inserir(sql::Dataset &dataset);
    void AntesEditar(sql::Dataset &dataset);
    void Alterar(sql::Dataset &dataset);
    void AntesGravar(sql::Dataset &dataset);
    void Gravado(sql::Dataset &dataset);
    void Cancel(sql::Dataset &dataset);
    void Scroll(sql::Dataset *dataset);
    void ScrollFigura(sql::Dataset &dataset);
    void CalcFieldGenerico(sql::Dataset &dataset);
    void AntesExcluir(sql::Dataset &dataset);
    void Deletado(sql::Dataset &dataset);
    void AuxAntesIncluir(sql::Dataset &dataset);
    void AuxAntesEditar(sql::Dataset &dataset);
    void AuxAntesExcluir(sql::Dataset &dataset);
    void AuxDepoisIncluir(sql::Dataset &dataset);
    void AuxAntesGravar(sql::Dataset &dataset);
    void AuxScroll(sql::Dataset &dataset);
    void AuxDepoisExcluir(sql::Dataset &dataset);

    // The detail rows of the main dataset's current row: the statement and the dataset it fills
    // (none for a dataset without detail), and the reload; without `sempre` an unchanged
    // statement keeps the rows as they are.
    QString SqlDetalhe(sql::Dataset &principal, sql::Dataset *&destino) const;
    void RecarregarDetalhe(sql::Dataset &principal, bool sempre);

    // The table whose rows the dataset holds: its update table, else the one of its statement.
    static QString TabelaDoDataset(const sql::Dataset &dataset);

    // Remembered stored value of the cascade column of the row being altered, by table.
    QHash<QString, QString> DescricaoAnterior;
    void LimparVar(const QString &tabela);
    // Work of other parts of the editor that runs inside these events: the row's picture and
    // detail rows on a scroll, and the calculated columns.
    std::function<void(sql::Dataset &)> TabelaRolada, CalcularCampos;

    // Counts of the built-in pictures of the touch sale screen's groups and foods; the first
    // number of a new picture row of an empty picture table follows them.
    int QuantidadeGrupoBase = 0;
    int QuantidadeAlimentosBase = 0;

    TTabelasAdmin *Editor;

private:
    void ligarEventos(sql::Dataset &dataset, const char *perfil);
    void padroesTabGen(sql::Dataset &dataset, const QString &tabela);
    void padroesNomeados(sql::Dataset &dataset);
    void escreverStatus(int painel, const QString &texto);
    void confirmarNovoId(sql::Dataset &dataset, const QString &tabela);
    void soltarTrava();
    void selarSenhas(sql::Dataset &dataset, const QString &tabela);
    void anotarAlteracoes(sql::Dataset &dataset, const QString &tabela);
    void GravadoKit(sql::Dataset &dataset, const QString &tabela);

    QHash<QString, sql::Dataset *> m_consultas;  // lower-case member name
    QStringList m_alteracoes;  // audit lines of the altered row being written
    std::unique_ptr<TravaBanco> m_trava;       // held from before a new row's write to its end
};

// The calculated columns of a dataset of the data module (names, descriptions and costs of the
// rows its ids and codes point to), and the cost of a raw-material kit rounded to cents.
void CalcularCamposPadrao(TTabela &dados, sql::Dataset &dataset);
double CustoKit(const QString &empresa, const QString &codigoProduto);

// The connection a dataset of the editor opens on: the balance view on the temporary database,
// a dataset marked "conexaolocal" on the workstation's own, every other one on the shared one.
class ConexaoBanco;
ConexaoBanco *ConexaoDoEditor(const TTabela &dados, const sql::Dataset *dataset);

// The data module of the open editor (one at a time; the editor creates and frees it).
extern TTabela *Tabela;

// State shared by the editor and its data module.
extern QString ValorAnterior;        // name of the Convenio/ccustop row being altered
extern QString UltimaContaRateio, UltimaEmpresaRateio;
extern QString UltimoKitCodigo, UltimoKitDescricao, UltimoKitEmpresa;
extern QString UltimaEmpresaBaixa;
// Order of the centre's account plans: the column name and its index in the detail grid.
extern QString OrdemCampoDetalhe;
extern int OrdemColunaDetalhe;

// Column of each table whose old value a rename cascade needs (table -> column).
QHash<QString, QString> &ColunasCascata();
// New ids of the main table that are the largest + 1 of a column: table -> column.
const QHash<QString, QString> &ColunasIdSequencial();

}  // namespace zv
