#pragma once
// The system's idea of "the printer": the printer list, the printer chosen for reports
// (IndiceImpressora, a position in that list), its paper, and the printer choice dialog.
// On this system the choice sets the program's own current printer; the system's default
// printer is never changed (see platform/printers/impressoras.h).
#include "platform/ui/zvform.h"

#include <QtCore/QString>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zv {

// Name of the current printer, kept for the print options of the template reports.
extern QString NomeImpressoraEscolhida;

// Stores the current printer's position in IndiceImpressoraAnterior; false, after telling
// the user, when the printers cannot be read.
bool ImpressoraDefinida();
// LarguraPapel and ComprimentoPapel (tenths of a millimetre) from the current printer's paper.
void MedidasPapel();
// The current printer's name in capitals, trimmed, without the characters SQL dislikes.
QString NomeImpressoraAtual();
void GuardarNomeImpressora();
// Makes the printer at IndiceImpressora (0 when not a number) the current printer; a
// negative index changes nothing. Throws when the printers cannot be read.
void DefinirImpressoraPadrao();
// Chooses a printer by name (any case, blanks around ignored) or, with an empty name, by
// list position; a name not in the list or a negative position goes back to the default.
void EscolherImpressoraPorNome(const QString &nome, int indice);
// True when the name is in the list (any case). A missing printer is written to the audit
// log with the subject, and told to the user when `mostrar` is "S" and the subject is not
// one of "tablet,terminal,pocket".
bool ImpressoraExiste(const QString &nome, const QString &mostrar, const QString &assunto);
void MostrarEscolhaImpressora();

// The program's printer list position of the current printer, and choosing by position
// (-1: the default), as the report windows need them.
int IndiceImpressoraPrograma();
void SelecionarImpressoraPrograma(int indice);
// The printer list as the dialogs show it: trimmed, in capitals.
QStringList ListaImpressorasMaiusculas();

class TFrmEscolherImpressora : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmEscolherImpressora(QWidget *parent = nullptr);

    QFrame *PnGeral;
    QLabel *LbTitulo;
    QComboBox *NomeImpressora;
    QPushButton *BtSiga, *BtSaida;

    void FormShow();
    void BtSigaClick();
    void BtSaidaClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
};

}  // namespace zv
