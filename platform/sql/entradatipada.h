#pragma once
// The kind of an input on the widget itself (tipoentrada.h). A bound control gets its field's
// kind from its binding; a screen gives the kind of an input that is not bound with one call:
//   DefinirTipo(IncluirValor, TipoEntrada::Valor());
// From then on the input takes while typing only what the kind can become (no letter in a
// number, no character beyond the length; a list's text is checked when it is left), and the screen's
// save asks ConferirEntradas(this) first: the first input whose text its kind cannot hold is
// refused with a message naming it, the focus back in it; a list's text becomes the value it names.
#include "platform/sql/tipoentrada.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QValidator>

#include <functional>

class QLineEdit;
class QWidget;

namespace zv::ui {
struct EspecieEntrada;
}

namespace zv::sql {

// Takes while typing what PodeSerDoTipo allows.
class ValidadorTipo : public QValidator {
    Q_OBJECT
public:
    ValidadorTipo(const TipoEntrada &tipo, QObject *pai);
    State validate(QString &texto, int &posicao) const override;
    const TipoEntrada &tipo() const { return m_tipo; }

private:
    TipoEntrada m_tipo;
};

void DefinirTipo(QWidget *entrada, const TipoEntrada &tipo);
// The same from a binding or a grid: its field checks what is stored, ConferirEntradas leaves it.
void DefinirTipoLigado(QWidget *entrada, const TipoEntrada &tipo);
// The census's words for a kind (platform/ui/censo.h): what every input of a window is known as.
ui::EspecieEntrada EspecieDoTipo(const TipoEntrada &tipo);

// The kind given to the input (by its screen or its binding); nullptr when none.
const TipoEntrada *TipoDe(const QWidget *entrada);

// Where a screen that saves by its own statement keeps an input that is not bound: its table,
// its column, the key column and the key of the row the input shows now (an invalid value
// when none). The census's round trip reads the row back through it.
struct DestinoEntrada {
    QString tabela, coluna, chave;
    std::function<QVariant()> linha;
    // `linha` holds nothing of the screen and still answers once its window closed: a screen
    // whose save closes it tells the row that save wrote.
    bool depoisDeFechar = false;
    // What the column keeps for the value typed where the save stores it by a rule of its own
    // (days counted from a date become a due date); none: the value itself.
    std::function<QVariant(const QVariant &digitado)> guardado;
    // The inputs its save stores this one only together with (an entry amount with the days that
    // split the rest): a user fills them too.
    QList<QPointer<QWidget>> junto;
};
void DefinirDestino(QWidget *entrada, const DestinoEntrada &destino);
const DestinoEntrada *DestinoDe(const QWidget *entrada);

// A password input keeps a digest or a seal, never the typed text: its screen says how a typed
// password is checked against what its column keeps, the same check the password's use makes,
// so the census's round trip tells truthfully whether what was typed is what was stored.
using ConferenciaSenha = std::function<bool(const QString &digitada, const QVariant &guardada)>;
void DefinirConferenciaSenha(QWidget *entrada, ConferenciaSenha conferir);
const ConferenciaSenha *ConferenciaSenhaDe(const QWidget *entrada);
// The name the user sees for the input: its label (buddy, form row, the label left of it in a
// grid), else its tool tip, else its object name.
QString NomeDaEntrada(const QWidget *entrada);
// A line whose edit mask was typed only in part ("123  -"): neither left blank nor whole. Such a
// text would be stored padded; it is refused as it is left or saved instead.
bool MascaraIncompleta(const QLineEdit *linha);
// The refusal of that text, for the input named `nome`.
QString RecusaMascaraIncompleta(const QLineEdit *linha, const QString &nome);
// What the input holds checked against its kind (and its mask); false after the refusal's message.
bool ConferirEntrada(QWidget *entrada);
// Every input of `janela` that has a kind and is shown and enabled, in the order of the focus.
bool ConferirEntradas(QWidget *janela);

}  // namespace zv::sql
