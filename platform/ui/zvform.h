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

    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void focoMudou(QWidget *antigo, QWidget *novo);
    bool m_fechada = false;
};

// Open forms of the program (dialogs and main windows), the closed ones left out.
QList<QWidget *> FormulariosAbertos();
// The first open form with this object name, or none.
QWidget *ProcurarFormulario(const QString &nome);

// A button that deletes (its name or caption says so): a double click on it is one click.
bool BotaoDeExclusao(const QAbstractButton *botao);

}  // namespace zv::ui
