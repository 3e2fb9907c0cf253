#pragma once
// A memo field's text shown large, on half the screen, and saved back where the caller
// says it is stored: a dataset's current record, or a column of a table row.
#include "platform/ui/zvform.h"

#include <QtCore/QPointer>

class QPlainTextEdit;
class QPushButton;

namespace zv::sql { class Dataset; }

namespace zv {

class TVisualizar : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TVisualizar(QWidget *parent = nullptr);

    QPlainTextEdit *MemoView;
    QPushButton *BtSalvar;

    QPointer<QWidget> Controle;
    QString Tabela, Campo, Condicao;
    QPointer<sql::Dataset> Dados;
    // A screen whose row lives in its own fields: "Salvar" writes the text back into this memo.
    QPointer<QPlainTextEdit> MemoDestino;

    void BtSalvarClick();
    void done(int resultado) override;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void AoFechar();
    bool m_fechou = false;
};

// The viewer open now, if any.
extern QPointer<TVisualizar> Visualizar;

// Shows the text (trimmed) under the caption and returns when the viewer closes; the text
// left in it is then in MemoApoio. With a dataset the Save button writes the field of its
// current record; else with a table it updates the column of the rows the condition picks
// (a condition the caller built with quoted values, without the word "where").
void VisualizarTexto(const QString &texto, const QString &titulo, QWidget *controle, const QString &tabela,
                     const QString &campo, const QString &condicao, sql::Dataset *dados);

// The memo's text shown large; while the memo can be edited, "Salvar" writes the edited text back
// into it, for a screen that keeps the row being edited in its own fields until it saves.
void VisualizarTexto(QPlainTextEdit *memo, const QString &titulo);

}  // namespace zv
