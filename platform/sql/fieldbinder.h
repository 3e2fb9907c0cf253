#pragma once
// Data-aware edits: a control shows a field of the dataset's current row and stores what the
// user types into it (putting the row into edit; the field's handlers run). The link finds
// its field by name whenever the dataset opens again, and belongs to the control.
//   BindField(EdtNome, &Cliente, "Nome");
//   BindField(CbAtivo, &Cliente, "Ativo", "S", "N");
//   BindField(MemoObs, &Cliente, "Observacao");
// A bound control is one of the dataset's controls: text typed and not yet stored is handed
// over before any record command (a Post from a button or a key stores it) and dropped by
// Cancel; while the user types, changes of the row elsewhere do not overwrite the text.
// Focus in the control makes its dataset the form's active one (sql::DatasetAtivo).
// The first change the user makes to a listed row puts the row into edit before it lands (the
// key is held while the edit's own question is asked); a refused edit drops that key only.
#include "platform/sql/dataset.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QLineEdit;
class QComboBox;
class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace zv::sql {

class Dataset;
class Field;

class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(Dataset *dataset, const QString &nomeCampo, QWidget *controle);
    Field *field() const;  // nullptr while closed or absent
    Dataset *dataset() const { return m_ds; }
    const QString &fieldName() const { return m_campo; }
    void refresh();        // dataset -> control
    // Text given from outside the control (the on-screen keyboard), stored as if typed.
    bool GravarTexto(const QString &texto) { return gravar(texto); }

protected:
    virtual void mostrar(Field *f) = 0;          // f may be nullptr: show empty
    virtual void permitir(bool editavel) = 0;
    // Text typed and not stored yet, and storing it (what leaving the control does).
    virtual bool pendente() const { return false; }
    virtual void entregar() {}
    // control -> dataset; on a refusal the control shows the field again.
    bool gravar(const QString &texto);
    bool gravarValor(const QVariant &valor);
    bool atualizando() const { return m_atualizando; }
    // What the user does to the control may change its text from now on: the dataset's edit
    // begins first. False when the edit was refused (the change is not to land).
    bool iniciarEdicao();
    // The keys (and pastes) that change the control's text start the edit before they land;
    // a change that came another way (a menu's paste, the mouse) starts it as it happens.
    void vigiarDigitacao(QWidget *alvo);
    void mudouPorOutraVia();
    // The control takes typing now (not read-only, not disabled).
    virtual bool aceitaDigitacao() const { return true; }
    // What the control holds as typed, and putting it back (selected, still to be stored)
    // after a refusal that left the field's old value; a field the rule emptied stays empty.
    virtual QString textoBruto() const { return {}; }
    virtual void reporTexto(const QString &) {}
    // The text typed is refused before it reaches the field (a mask typed in part): the message,
    // the row held back from its save, the caret back in the control with its text.
    void recusar(const QString &mensagem);

private:
    template <class F> bool aplicar(F &&fn);
    void atualizarSeLivre();

    QPointer<Dataset> m_ds;
    QString m_campo;
    bool m_atualizando = false;
    // This control's text was refused and the row holds back its save: the value the user
    // types next (the row's own one included) takes that back.
    bool m_recusou = false;
    // The same text as the field's: nothing to store, but a refusal of this control is over.
    void mesmoValor();
};

// The label the user sees beside a control bound to the dataset's field (the label whose
// buddy it is), without its '&' and colon; empty when no bound control has one.
QString RotuloDoCampo(const Dataset *dataset, const QString &nomeCampo);

FieldLink *BindField(QLineEdit *controle, Dataset *dataset, const QString &nomeCampo);
// Editable combos store the text; fixed ones store the chosen item's text.
FieldLink *BindField(QComboBox *controle, Dataset *dataset, const QString &nomeCampo);
FieldLink *BindField(QCheckBox *controle, Dataset *dataset, const QString &nomeCampo,
                     const QString &valorMarcado = QStringLiteral("S"),
                     const QString &valorDesmarcado = QStringLiteral("N"));
// A null date shows blank (the control's minimum date).
FieldLink *BindField(QDateEdit *controle, Dataset *dataset, const QString &nomeCampo);
// Memos store their plain text when they lose the focus (or when handed over).
FieldLink *BindField(QPlainTextEdit *controle, Dataset *dataset, const QString &nomeCampo);
FieldLink *BindField(QTextEdit *controle, Dataset *dataset, const QString &nomeCampo);

}  // namespace zv::sql
