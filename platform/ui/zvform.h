#pragma once
// The base of every form of the system: a dialog shown with exec() (modal) or show(),
// where Enter moves to the next field, Esc follows the screen's rule (TeclaEsc: by default a
// shown panel closes, else a pending edit is cancelled, else the form closes), F1 opens the
// help, and the field that has the focus is light yellow. Every form takes the system's font (FonteSistema) and
// scales itself to the screen at the end of its constructor (AjustarResolucao), after its
// controls exist; caption controls grow to their texts then and again when it is shown.
#include <QtWidgets/QDialog>

#include <functional>

class QAbstractButton;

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

    // Typed data never goes unasked (one rule for every screen): before any way off the form
    // (its close, a close button, Esc, reject) with typed, unsaved data the form asks the
    // question PerguntaSaida installs. Gravar saves (a refused save keeps the form), Descartar
    // drops, Voltar keeps all as it is. True when the form may go on leaving; nothing typed,
    // no question. Asked once per way off: the close that follows does not ask again.
    enum class RespostaSaida { Gravar, Descartar, Voltar };
    using PerguntaSaida = std::function<RespostaSaida(ZvForm *)>;
    static PerguntaSaida DefinirPerguntaSaida(PerguntaSaida pergunta);  // returns the old one
    bool PodeSair();
    // What is typed and not stored: by default the bound datasets with a changed row or text
    // typed in a bound control; a screen adds what it keeps outside them.
    virtual bool DadosDigitados() const;
    // A changed row or text typed in a bound control of the dataset.
    static bool LinhaDigitada(const sql::Dataset *ds);
    // A panel laid over the form whose edits are its own (not bound): while it is shown, text
    // typed in it counts as typed data, and `gravar` is its save (which closes it or leaves
    // nothing typed). Its ways off (its exit button, Esc) go through SairDoPainel.
    void DeclararPainel(QWidget *painel, std::function<void()> gravar);
    // The way off a panel: asks first when it holds typed text, then runs its exit
    // (FecharPainel); false when the user stayed.
    bool SairDoPainel(QWidget *painel);

    // The dataset of the grid or bound control the user last entered on this form, or `padrao`:
    // the list that Incluir, Excluir, Salvar and Cancelar act on.
    sql::Dataset *DatasetAtivo(sql::Dataset *padrao = nullptr) const;
    // The focused control, where a cell editor counts as its grid: a key handler's "on the
    // grid" test holds while a cell is being typed.
    QWidget *ControleEmFoco() const;

protected:
    // Esc, from any control of the form; it never reaches the dialog's own rule (reject). By
    // default: the panel PainelAberto() names is closed (FecharPainel: hidden); else a pending
    // edit of a dataset bound on the form is cancelled and the form stays; else the form closes.
    virtual void TeclaEsc();
    virtual QWidget *PainelAberto() const { return nullptr; }
    virtual void FecharPainel(QWidget *painel);
    // Cancels the edit pending in a dataset bound on the form (the active one first): a changed
    // row or text typed and not stored. False when nothing was pending.
    bool CancelarEdicaoPendente();
    // What "Sim" and "Não" of the question do: post (false when refused) or cancel the bound
    // datasets' pending rows; a screen that declares more pending data stores or drops it too.
    virtual bool GravarDigitados();
    virtual void DescartarDigitados();
    // Asks, then saves or drops; true when nothing typed is left pending.
    bool ResolverDigitados();

    bool event(QEvent *evento) override;

    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void focoMudou(QWidget *antigo, QWidget *novo);
    bool m_fechada = false;
    bool m_saindo = false;  // this way off was asked about already
    struct PainelDeclarado;
    QList<PainelDeclarado> *m_paineis = nullptr;
};

// Open forms of the program (dialogs and main windows), the closed ones left out.
QList<QWidget *> FormulariosAbertos();
// The first open form with this object name, or none.
QWidget *ProcurarFormulario(const QString &nome);

// A button that deletes (its name or caption says so): a double click on it is one click.
bool BotaoDeExclusao(const QAbstractButton *botao);

}  // namespace zv::ui
