#pragma once
#include <functional>
// The census of the inputs. Every control a user can type into, in every window and every
// panel, is known here without any screen listing it: line edits, text and plain-text edits,
// combos (editable ones and lists of choices), spin, date and time edits, and grids whose
// cells edit. A control is taken in when it is polished (before it is first shown), and
// Entradas() takes in at once what was built but never shown. The parts of another input (a
// combo's or a spin's own edit, a grid's cell editor, a list popup) are not inputs: what the
// user does in them counts for the input they belong to.
//
// What the census keeps for each input:
// - Digitada: the user changed it since its screen last loaded or saved it. A change is the
//   user's when it comes from a key, a paste, a drop, a wheel, a click or a choice from the
//   list made on the input (or in its popup or cell editor); it counts while the value differs
//   from the one loaded. A value the program sets is loading, not typing: for an unbound input
//   it is the new loaded value; a bound input (a field binding, a bound grid) stays typed until
//   its row is stored, dropped or left (its dataset back in browse, another current row, opened
//   again). EsquecerDigitado is the screen's "loaded or saved" for what is not bound.
// - SaoDados: a bound input is data; an unbound one is data where something stores it: in a
//   panel or window with a save of its own (a save declared with the panel, its "Gravar" or
//   "Salvar" button; a panel's "Siga", "Ok" or "Confirma" too) or in one its screen declares
//   (SaoDadosDe). A search or filter box is marked NaoSaoDados by its screen, once, and one
//   named so (it or its container: "Filtro", "Pesquisa", "Busca", "Procura", "Localiza") is
//   taken as one; it never holds typed data.
// - its kind (EspecieEntrada): given by the screen for an unbound input (DefinirEspecie), read
//   from the field of a bound one; Desconhecida where neither says.
// The panels: a ZvPainel that opens and closes over its window (it was hidden once and has an
// exit button of its own: "Saída", "Sair", "Esc", "Fechar") or one a form declares
// (ZvForm::DeclararPainel, DeclararPainel here). Its inputs are its own; its question is its own.
//
// Nothing here asks or speaks, and nothing here changes what an input holds: the form base
// (platform/ui/zvform.h) asks before a way off drops typed data, over this census. A test reads
// the census of a window with Entradas and Paineis.
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

namespace zv::sql { class Dataset; }

namespace zv::ui {

// What an input holds, for the rules that keep out what it cannot store.
enum class Especie {
    Desconhecida,
    Texto,        // text of `tamanho` characters (0: no limit known)
    Inteiro,
    Valor,        // money
    Quantidade,
    Taxa,         // a rate, a percentage
    Data,
    Hora,
    DataHora,
    CodigoLista,  // a code of a fixed list (`codigos`)
    Consulta,     // a row of a look-up over a table (`tabela`, `coluna`)
    Marca,        // a check (a grid's yes/no column)
    Grade,        // a grid: the kinds of its editable columns (`colunas`, "caption: kind")
};

struct EspecieEntrada {
    Especie especie = Especie::Desconhecida;
    int tamanho = 0;        // Texto: the characters it stores
    int decimais = -1;      // Valor, Quantidade, Taxa: digits after the comma (-1: not known)
    QStringList codigos;    // CodigoLista: the codes it takes
    QString tabela, coluna;  // Consulta: where its rows come from
    QStringList colunas;     // Grade: "caption: kind" of each editable column shown
    // Known: a kind, and for a grid one for each of its editable columns.
    bool Conhecida() const;
};

// "texto(40)", "inteiro", "valor", "data", "lista(A|B)", "consulta(cliente.fantasia)",
// "desconhecida": the census file's words for a kind.
QString DescreverEspecie(const EspecieEntrada &especie);

// Starts the census over the running application; once is enough, more is harmless. The form
// base calls it; a census without it knows only what Entradas takes in.
void InstalarCenso();

// A control of the census's classes that is not a part of another input.
bool EhEntrada(const QWidget *controle);
// Takes the input in now (Entradas does it for a whole window); true when it is an input.
bool Recensear(QWidget *controle);

// A change the screen makes for the user with what he typed (a comment panel's text added to
// the notes): the input counts as typed, as if he had typed it there.
void MudarComoDigitado(QWidget *entrada, const std::function<void()> &mudar);

// The one call a screen makes for a search or filter box: what is typed there is not data.
void NaoSaoDados(QWidget *entrada);
bool SaoDados(const QWidget *entrada);
// Marked so by its screen, or named as a search or filter box (it or its container): never
// data, whatever the window around it has or shows.
bool BuscaOuFiltro(const QWidget *entrada);
// A part of the window its screen keeps hidden for a reason the user cannot change from it (the
// edition of the program): the census names that reason for the inputs it hides.
void OcultaPorque(QWidget *parte, const QString &porque);
QString PorqueOculta(const QWidget *parte);
// The unbound inputs under `escopo` (a window, a panel) are data though it has no save button
// (its screen stores them in a way of its own: its GravarDigitados, a declared panel's save).
void SaoDadosDe(QWidget *escopo);
// The button that stores what is typed in a window ("Gravar", "Salvar") or a panel (also its
// "Siga", "Ok", "Confirma"), by name or caption, one the user can reach there now (not on a
// hidden part of it); none when it has none.
QAbstractButton *BotaoDeGravar(const QWidget *escopo);
// The save button beside an input, on the part of the window that holds it (a page's own
// "Salvar" for what is typed on that page); none when only the window's own is there.
QAbstractButton *BotaoDeGravarDaEntrada(const QWidget *entrada);
// A button named as a save that stores less than its window (one line of a grid): not the
// window's save, so pressing it leaves what else is typed there still typed.
void NaoGravaAJanela(QAbstractButton *botao);

// The kind of an unbound input, given by its screen; the kind of any input: the given one,
// else read from its binding (the field it shows), else what the widget itself keeps to (a spin
// an integer or a number of its decimals, a date edit a date, a list of choices its items, a
// free text editor a text, a line edit with a length or a date mask), else Desconhecida. For a
// grid: Grade with the kind of each editable column (EspecieDaColuna: its field's, its pick list).
void DefinirEspecie(QWidget *entrada, const EspecieEntrada &especie);
EspecieEntrada EspecieDe(const QWidget *entrada);
EspecieEntrada EspecieDaColuna(const QAbstractItemView *grade, int coluna);

// A spare input a screen binds to a column only for some of what it shows (a page of spare
// edits, a detail grid): unbound, it is no input of what is shown and Entradas leaves it out;
// bound, it is one, of its column's kind. Its typing is followed all the same.
void Reserva(QWidget *entrada);

// Bound: a field binding (BindField) or a grid bound to a dataset (LigarGrade). Its dataset.
bool Ligada(const QWidget *entrada);
sql::Dataset *DatasetDaEntrada(const QWidget *entrada);

// Typed by the user since it was loaded or saved (false for what is not data).
bool Digitada(const QWidget *entrada);
// An input holding data under `escopo` (a window, a panel, a page) is typed; `soSemLigacao`
// looks only at the unbound ones (the bound ones are their datasets' business). The inputs of a
// panel that is hidden count for nothing.
bool HaDigitado(const QWidget *escopo, bool soSemLigacao = false);
// An input bound to the dataset was typed since its row was last loaded or stored.
bool DigitadoNoDataset(const sql::Dataset *dataset);
// The screen loaded or saved what is under `escopo` (an input, a panel, a window): nothing
// there is typed any more.
void EsquecerDigitado(QWidget *escopo);

// Another record: a click on another row of a grid leaves a row that may hold typed data. By
// default the row is stored as it is left (a grid whose rows post when left); the dataset of a
// register, whose other record must ask first, is marked here, and then the form asks its
// question before the move ("Cancelar" keeps the row).
void PerguntarAoSairDaLinha(sql::Dataset *dataset, bool perguntar = true);
bool PerguntaAoSairDaLinha(const sql::Dataset *dataset);

// The panels: see above. DeclararPainel makes any container one (the form base does it for
// the panels a form declares).
void DeclararPainel(QWidget *painel);
bool EhPainel(const QWidget *controle);
// The panel the control is in (the nearest, inside its own window), or none.
QWidget *PainelDe(const QWidget *controle);
// Its own exit buttons ("Saída", "Sair", "Esc", "Fechar", by name or caption; those of a panel
// inside it are that panel's), and whether a button is one of a window or panel at all.
QList<QWidget *> BotoesDeSaida(const QWidget *escopo);
bool BotaoDeSaida(const QWidget *botao);
// The panels of a window (shown or not), outermost first.
QList<QWidget *> Paineis(const QWidget *janela);

// One input as the census lists it.
struct EntradaCenso {
    QPointer<QWidget> controle;
    QPointer<QWidget> painel;  // its panel, or none
    QString classe, nome;      // class name and object name
    EspecieEntrada especie;
    bool ligada = false;
    bool dados = true;         // not marked NaoSaoDados
    bool digitada = false;
    bool aceitaDigitacao = false;  // shown, enabled, not read-only now
};
// Every input under `escopo` (those of other windows it owns left out), in the order of the
// widget tree; what was never polished is taken in first.
QList<EntradaCenso> Entradas(const QWidget *escopo);

}  // namespace zv::ui
