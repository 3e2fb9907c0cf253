#pragma once
// Free-text observations are never edited in place: the user adds a complement, written in
// front of the column's text with the server time and the user's nickname:
//     [ 14/03/2025 08:00:00 - ANA ] newest
//     [ 13/03/2025 17:10:00 - JOSE ] older
#include "platform/ui/zvform.h"

#include <QtCore/QString>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace zv {

class TFrmComplementarMemo : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmComplementarMemo(QWidget *parent = nullptr);

    // Shows the dialog for the column of the row (recno) of the table; true when the column
    // was rewritten. An empty caption keeps the default one. The form frees itself on close.
    bool Ativar(const QString &tabela, const QString &coluna, const QString &recno, const QString &titulo);

    // What "&Siga" does before closing: writes the complement; true when the column was rewritten.
    bool Complementar();
    bool Resultado() const { return m_resultado; }

    QFrame *PnGeral;
    QPlainTextEdit *MemoDestino;
    QPushButton *BtSiga, *BtEsc;

    void BtSigaClick();
    void BtEscClick();

    // The new text of the column: the stamped complement, then the old lines, each line
    // ending in CR LF.
    static QString MontarTexto(const QString &carimbo, const QString &complemento, const QString &antigo);

private:
    QString m_tabela, m_coluna, m_recno;
    bool m_resultado = false;
    bool *m_saida = nullptr;  // Ativar's own flag: the form may be gone when exec returns
};

// Whether a key pressed in a read-only observation memo opens the complement dialog: not with
// exactly one of Shift, Alt or Ctrl held, and not for the navigation, lock and pause keys.
bool TeclaAbreComplemento(int tecla, Qt::KeyboardModifiers modificadores);

}  // namespace zv
