#pragma once
// The base of every form of the system: a dialog shown with exec() (modal) or show(),
// where Enter moves to the next field, Esc follows the screen's rule (TeclaEsc: by default a
// shown panel closes, else a pending edit is cancelled, else the form closes), F1 opens the
// help, and the field that has the focus is light yellow. Every form takes the system's font (FonteSistema) and
// scales itself to the screen at the end of its constructor (AjustarResolucao), after its
// controls exist; caption controls grow to their texts then and again when it is shown.
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <functional>

class QAbstractButton;
class QAbstractItemView;

namespace zv::sql { class Dataset; }

namespace zv::ui {

class ZvForm : public QDialog {
    Q_OBJECT
public:
    explicit ZvForm(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~ZvForm() override;

    // Modal show. With a modal executor installed (tests) the executor runs in its place,
    // so nothing waits for a person; the form is then closed with the executor's result.
    int exec() override;
    void done(int resultado) override;

    // True once the form was closed (and not shown again): a closed form that frees itself
    // only waits for its deletion and counts as gone.
    bool Fechada() const { return m_fechada; }

    // The light-yellow field of the form; off for forms that colour their fields themselves.
    bool FocoAmarelo = true;
    static QColor CorEntrada();  // light yellow, 0x80FFFF
    static QColor CorSaida();    // the window colour

    using ExecutorModal = std::function<int(ZvForm *)>;
    static ExecutorModal DefinirExecutorModal(ExecutorModal executor);  // returns the old one

    // F1: the help of the form; installed by the help routines at start-up.
    using Ajuda = std::function<void(ZvForm *)>;
    static Ajuda DefinirAjuda(Ajuda ajuda);

    // Typed data never goes unasked (one rule for every screen, over the input census of
    // platform/ui/censo.h): before any way off the form (its close, reject, Esc, an exit button
    // "Saída"/"Sair"/"Esc"/"Fechar") or off one of its panels (its exit button, Esc in it) with
    // typed, unsaved data the form asks the question PerguntaSaida installs. Gravar saves (a
    // refused save keeps the form), Descartar drops, Voltar keeps all as it is. True when the
    // form may go on leaving; nothing typed, no question. Asked once per way off: the close that
    // follows does not ask again.
    enum class RespostaSaida { Gravar, Descartar, Voltar };
    using PerguntaSaida = std::function<RespostaSaida(ZvForm *)>;
    static PerguntaSaida DefinirPerguntaSaida(PerguntaSaida pergunta);  // returns the old one
    bool PodeSair();
    // What is typed and not stored: the bound datasets with a row the user changed (a new row
    // holding only its defaults is not typed) or text typed in a bound control, and every
    // unbound input of the census holding data that the user typed into (those of a hidden
    // panel left out); a screen adds what it keeps outside them.
    virtual bool DadosDigitados() const;
    // A changed row or text typed in a bound control of the dataset; a new row counts once the
    // user typed into it.
    static bool LinhaDigitada(const sql::Dataset *ds);
    // A panel laid over the form whose edits are its own (not bound): while it is shown, what
    // is typed in it counts as typed data, and `gravar` is its save (which closes it or leaves
    // nothing typed). A ZvPainel with an exit button of its own that opens and closes is such a
    // panel without being declared; its save is then its "Gravar"/"Salvar"/"Siga"/"Ok" button.
    void DeclararPainel(QWidget *painel, std::function<void()> gravar);
    // The way off a panel: asks first when it holds typed text, then runs its exit
    // (FecharPainel); false when the user stayed.
    bool SairDoPainel(QWidget *painel);
    // Before the screen drops what is typed under `escopo` (a panel; none: the whole form) by a
    // way of its own (another record, a view or a tab that reloads, another source): asks when
    // something is typed there, then saves or drops it. True when nothing typed is left pending
    // there (the screen may go on); false when the user stayed or the save was refused.
    bool ResolverDigitados(QWidget *escopo = nullptr);

    // The dataset of the grid or bound control the user last entered on this form, or `padrao`:
    // the list that Incluir, Excluir, Salvar and Cancelar act on.
    sql::Dataset *DatasetAtivo(sql::Dataset *padrao = nullptr) const;
    // The focused control, where a cell editor counts as its grid: a key handler's "on the
    // grid" test holds while a cell is being typed.
    QWidget *ControleEmFoco() const;

protected:
    // Esc, from any control of the form; it never reaches the dialog's own rule (reject). By
    // default: the panel PainelAberto() names is left (SairDoPainel: asked, then closed), never
    // the whole form; else typed data is asked about; else a new row nobody typed into (its
    // defaults only) is cancelled and the form stays; else the form closes.
    virtual void TeclaEsc();
    // By default the census panel that holds the focus, else a shown one laid over the form.
    virtual QWidget *PainelAberto() const;
    // By default its own exit button is clicked (the panel's exit undoes what opening it did);
    // without one it is hidden.
    virtual void FecharPainel(QWidget *painel);
    // Cancels the edit pending in a dataset bound on the form (the active one first): a changed
    // row or text typed and not stored. False when nothing was pending.
    bool CancelarEdicaoPendente();
    // What "Sim" and "Não" of the question do: store the typed panels (their saves) and post
    // (false when refused) or cancel the bound datasets' pending rows, and store (by the form's
    // "Gravar"/"Salvar"/"Ok" button) or forget the typed unbound inputs; a screen that declares
    // more pending data stores or drops it too.
    virtual bool GravarDigitados();
    virtual void DescartarDigitados();

    bool event(QEvent *evento) override;

    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void focoMudou(QWidget *antigo, QWidget *novo);
    QPointer<QWidget> m_focoEntrado;  // the input the last change of focus went to
    bool m_fechada = false;
    bool m_saindo = false;  // this way off was asked about already
    struct PainelDeclarado;
    QList<PainelDeclarado> *m_paineis = nullptr;
    class SaidaPorBotao;
    bool gravarPainel(QWidget *painel);
};

// A list not bound to a dataset whose rows are the records the window shows in its inputs (a
// name list beside the fields of the one chosen): another row is another record, so a click on
// another row or a key that moves its cursor first asks about what is typed (ResolverDigitados)
// and moves only when nothing typed is left pending.
void PerguntarAoSairDaLinha(QAbstractItemView *lista);

// Open forms of the program (dialogs and main windows), the closed ones left out.
QList<QWidget *> FormulariosAbertos();
// The first open form with this object name, or none.
QWidget *ProcurarFormulario(const QString &nome);

// A button that deletes (its name or caption says so): a double click on it is one click.
bool BotaoDeExclusao(const QAbstractButton *botao);

}  // namespace zv::ui
