#pragma once
// Column presentation of the tables the editor shows: per table key, which columns show, in
// which order, under which title and width, centred, read only, with which display format,
// edit mask and field rule of the data module. The presentations are data: a table's rows
// read like its description, and each area of tables adds its own list to the registry.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

namespace zv {

namespace sql {
class Dataset;
class Field;
}  // namespace sql

class TTabelasAdmin;

// Kinds of a declared column set.
enum class TipoColuna : quint8 { Inteiro, Texto, Data, DataHora, Real, TextoLongo, CalcTexto, CalcReal };

struct ColunaDeclarada {
    const char *nome;
    TipoColuna tipo;
    int tamanho = 0;  // characters, for text
};

// One row of a presentation. The column is found by name without regard to case, or by its
// position when written "#n" (0-based). Titles may hold {SimboloMoeda}, {TituloPrecoVenda},
// {TituloPrecoPromocao} and {TituloPrecoRevenda}, put in when applied. `posicoes` lists the
// moves of the column in order ("6", "1, 2"). `outros` lists further steps separated by ";":
// "centro", "leitura", "editavel", "oculta", "mostra", "formato <text>", "mascara <text>"
// (edit mask: 9 digit, A letter or digit, > upper, < lower, other characters literals kept),
// "regra <name>" (a field rule of the data module); the kind of what the column takes: "valor",
// "quantidade", "taxa" (none negative), "inteiro [digits]", "email", "cep", "diames", "lista a,b", "consulta
// tabela.coluna"; "chave": no two rows of the table hold the same value (checked at the save).
struct ColunaApresentacao {
    const char *coluna;
    const char *titulo = nullptr;  // not set when null
    const char *posicoes = "";
    int largura = -1;              // display width in characters; not set when negative
    const char *outros = "";
};

struct Apresentacao {
    // Declared once per editor: the detail dataset's set first, then the main dataset's.
    std::vector<ColunaDeclarada> declaradasDetalhe{}, declaradas{};
    const char *ocultas = "";  // "recno, missao": columns only hidden
    std::vector<ColunaApresentacao> colunas{};
    // The same for the detail dataset of the tables that have a detail list.
    const char *ocultasDetalhe = "";
    std::vector<ColunaApresentacao> colunasDetalhe{};
    const char *pintor = "";   // cell painter of the main grid, when the table has its own
    // Steps that depend on the running program (module, options), run last.
    std::function<void(TTabelasAdmin &editor, sql::Dataset &dataset)> depois{};
};

// Registry of the presentations by table key (exact, case-sensitive). Two keys name the
// presentations chosen by the markers of the main query: "|E520|" and "|E530|".
void RegistrarApresentacao(const QString &chave, Apresentacao apresentacao);
const Apresentacao *ProcurarApresentacao(const QString &chave);

// The columns of the presentation marked "chave", as named there.
QStringList ColunasChave(const QString &chave);

// Each area's list; called once, on the first look-up.
void RegistrarApresentacoesCadastros();
void RegistrarApresentacoesFiscais();
void RegistrarApresentacoesAdministracao();
void RegistrarApresentacoesFinancas();
void RegistrarApresentacoesClinicas();
void RegistrarApresentacoesProdutos();

// Carries out the steps on the dataset. A column the dataset does not have is skipped and
// written to the log; the names of the skipped columns are returned.
QStringList AplicarPassos(const char *ocultas, const std::vector<ColunaApresentacao> &colunas,
                          sql::Dataset &dataset);
// Declares the column set on the dataset (closed, created, opened again). Declared data
// columns the query does not return are left out and logged; false when it did not open.
bool DeclararColunas(const std::vector<ColunaDeclarada> &colunas, sql::Dataset &dataset,
                     QStringList &faltas);

// The edit mask of a presentation in the forms' notation "mask;1;_" (literals stored, blank
// positions shown as "_"), which the grid turns into the editor's own.
QString MascaraApresentacao(const QString &mascara);

// Width in pixels of a column of `caracteres` characters under `titulo`, in a font whose
// average character is `mediaCaractere` wide and whose title is `larguraTitulo` wide.
int LarguraColunaPixels(int caracteres, int mediaCaractere, int larguraTitulo);

}  // namespace zv
