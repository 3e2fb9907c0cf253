#pragma once
// The census walk: each registered screen opened in the running program and, inside it, every
// panel and window that a button, a button's menu item or a key of that screen opens (Insert,
// F2..F12), reached as a user reaches it; every input of the platform's census there (pages
// included) becomes one line of `censo-entradas.tsv`, written in the test executable's working
// folder. Inputs it could not reach are lines too, with why.
//
// A sweep plugs in with one callback per input: the walk opens the screen again for each input,
// reaches its window and panel the same way, opens its page and hands it over (VisitaEntrada);
// whatever the sweep leaves open is closed after it, its typed data dropped. The sweep marks its
// column of the line (digitado, recusa, valor) when it exercised the input, and says why not in
// `motivo` when it could not. Several processes (groups, sweeps) merge their lines into the one
// file: a line is its window, panel, way and input; the sweep columns add up.
#include "percurso.h"

#include "platform/ui/censo.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <initializer_list>

class QPushButton;
namespace zv { class TDisplayZelvar; }
namespace zv::ui { class ZvForm; }

namespace zv::teste {

struct LinhaCenso {
    QString tela;        // the registered screen it was reached from
    QString janela;      // the class of its window
    QString painel;      // "painel <name>", "página <caption>", or empty: the window itself
    // The screen, then what was done there: "<screen>", "<screen> > botão <name>",
    // "<screen> > menu <button> > <item>", "<screen> > tecla <key>".
    QString como;
    QString nome;        // the input's object name, "<container>#<n>" (its place among the unnamed inputs of its nearest named container) if it has none
    QString classe;
    QString especie;     // ui::DescreverEspecie
    bool ligada = false, dados = true;
    bool busca = false;  // a search or filter box: no data, reached or not
    QString motivo;      // why it could not be reached or typed into; empty when it was
    bool digitado = false, recusa = false, valor = false;  // the sweeps that exercised it
    bool idaEVolta = false;  // a valid value typed came back from the database as typed
    bool teclas = false;     // keys typed under its window's question went where the caret was
    QString Chave() const;
};

// One input reached again for a sweep: its window open, its panel shown, its page open.
struct VisitaEntrada {
    LinhaCenso &linha;
    QPointer<QWidget> janela;
    QPointer<QWidget> painel;   // its census panel, or none
    QPointer<QWidget> entrada;
    // The answer to the question "os dados digitados não foram gravados" and how many times it
    // came since the sweep last set it; the walk answers every other question "NAO".
    QString &respostaSaida;
    int &perguntasSaida;
    // The answer to every other question (the edit's "Deseja alterar ?", a screen's own): "NAO"
    // while the walk opens things, as the sweep sets it while it types and leaves.
    QString &respostaOutras;
    int &avisos;                // notices shown so far
    QStringList &achados;       // "<screen> ...: <what went wrong>"
    const QStringList &textosAvisos;  // their texts, in order
};
using VarreduraEntrada = std::function<void(VisitaEntrada &)>;

class CensoDasTelas {
public:
    // The screen, its pages, panels and the windows its actions open: lines added.
    void Recensear(const QString &tela);
    // Each line of that screen (that could be reached) handed to the sweep, the screen opened
    // afresh for each.
    void Varrer(const QString &tela, const VarreduraEntrada &varredura);

    // The walker's hands for the program's seams (an Andanca).
    QString Mensagem(const PedidoMensagem &p);
    int Modal(ui::ZvForm *f);
    void Desbloquear();
    Andanca Andar(const std::function<void(const QString &)> &tela);
    // What the walk opens: every registered screen, and the table editor on every table it opens
    // by name ("tabela <name>", as the program's callers and look-ups open it), so that the pages
    // it shows only for some tables are reached through one of them.
    static QStringList Telas();

    QList<LinhaCenso> linhas;
    QStringList achados;
    QStringList telas;   // the screens walked
    QString respostaSaida = QStringLiteral("NAO"), respostaOutras = QStringLiteral("NAO");
    int perguntasSaida = 0, avisos = 0;

    // Windows, panels and inputs among the lines.
    struct Contagem {
        int janelas = 0, paineis = 0, entradas = 0;
    };
    static Contagem Contar(const QList<LinhaCenso> &linhas);

private:
    void NaTela(const QString &tela, const std::function<void(QWidget *)> &fazer);
    // The window's inputs into the lines; `soRevelados`: only those an action brought within
    // reach (or made), the rest already listed.
    void Registrar(QWidget *janela, const QString &tela, const QString &como, bool soRevelados);
    QStringList Acoes(QWidget *janela) const;
    void Agir(const QPointer<QWidget> &janela, const QString &acao);
    void MarcarParaMostrar(const QString &tela);
    void Fechar(const QPointer<QWidget> &w);
    void Visitar(QWidget *janela, LinhaCenso &linha, const VarreduraEntrada &varredura);
    static bool AVista(QWidget *janela, const LinhaCenso &linha);

    std::function<void(QWidget *)> m_naTela;       // the screen's first window, when it opens modally
    std::function<void(ui::ZvForm *)> m_noModal;   // a modal window an action opens
    QPointer<QWidget> m_janela;
    QHash<QString, int> m_indice;  // screen, window, panel or page, input: its line
    QList<QPointer<QWidget>> m_pilha;  // the windows being worked on: never dismissed
    QString m_pergunta;
    int m_vezes = 0;
    QStringList m_avisos;  // the notices shown, in order
    // Per screen, the actions that brought new ones in its window (a choice made there): what a
    // way in the census found after them is reached again after them.
    QHash<QString, QStringList> m_escolhas;
};

// A reason for an input left unreached that does not say why ("não está à vista" and no more):
// what the census test does not accept.
bool MotivoVago(const QString &motivo);

// The folder the test executable started in (the census file goes there).
QString PastaDoCenso();
// Merges the lines into `censo-entradas.tsv` there (under a lock: groups run at once); gives
// every line of the file after the merge.
QList<LinhaCenso> GravarCenso(const QList<LinhaCenso> &linhas);

// An input its screen never shows in this program, whoever uses it (a page it does not show, a
// part it hides for a reason no user can change): not one that takes typing.
bool NuncaMostrada(const QString &motivo);
// Over the file's lines, each input once however many ways reached it: the data inputs that
// take typing, those sweep 1 typed into, those of them stored round trip, and the data inputs
// without a kind.
struct ContasDoAlvo {
    int comDigitacao = 0, digitadas = 0, idaEVolta = 0, semEspecie = 0;
};
ContasDoAlvo ContarAlvo(const QList<LinhaCenso> &arquivo);

// Sweep 1: typed data never goes unasked. Types into the input, leaves its panel or window by
// one of its ways off (exit buttons, Esc, the window's close): `vez` counts the inputs of the
// same window or panel, the first ones take each way once, the rest Esc (a panel's take turns),
// answers the question "Cancelar" (the input and its text must still be there), then leaves
// again with "Não". Without a question the text must have been stored (a bound row posted) or
// still be there.
void VarrerDigitado(VisitaEntrada &v, int vez);

// The key sweep: types into the input, leaves its panel or window by one of its ways off (as
// sweep 1 takes them), types keys while the question "os dados digitados não foram gravados" is
// up and answers "Cancelar": the input holds what was typed with the keys at the caret, as typed
// there with no question, nothing selected, and no other input changed. Then leaves again, keys
// under the question, "Não": the input that then has the caret holds what it held and the keys
// after it, and no other input outside the panel or window left changed (a password field's keys
// reach none).
void VarrerTeclasSobPergunta(VisitaEntrada &v, int vez);

// The sweeps' hands: closes any look-up list up (true when one was); a window still open (a form
// not closed).
bool FecharListas();
// The list entering a field opens, closed as the user closes it (Esc): the caret goes back to the
// field, in its window, which the window manager makes active again.
void EscNasListas(QWidget *janela);
bool JanelaAberta(const QPointer<QWidget> &w);
// Closes the window as a user who drops what is typed: a question on the way is answered as the
// walk answers it; a form that keeps itself open (a refused save) loses its edits and closes.
void FecharSemGravar(const QPointer<QWidget> &w);
// A message shown on the screen as the message window shows it (over `janela`'s window when no
// window is active), `sob` typed while it is up, answered with a click on the first of `botoes`
// shown; then the desktop hands the activation back to the window beneath. Gives the answer.
QString ResponderNaTela(const PedidoMensagem &p, const QPointer<QWidget> &janela, const QString &sob,
                        std::initializer_list<QPushButton *TDisplayZelvar::*> botoes);

}  // namespace zv::teste
