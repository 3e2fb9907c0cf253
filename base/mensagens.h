#pragma once
// The one message routine of the system and the silent-cancel convention. Every layer calls it,
// the data layer too; the dialog (TDisplayZelvar) and what it does on the screen are installed
// by the runtime at start-up, tests install a script, so nothing waits for a person.
#include "platform/comum/eabort.h"

#include <QtCore/QString>

#include <exception>
#include <functional>

class QWidget;
class QObject;

namespace zv {

// The title most messages carry.
inline const QString TituloAtencao = QStringLiteral("Atenção");

// Cancels the current handler silently; caught by the application's notify override
// (TZvAplicacao) and by the test helpers, never shown.
[[noreturn]] void Abortar();

// Windows colour values (0x00BBGGRR), as the callers pass them.
namespace Cor {
constexpr quint32 Preto = 0x000000;
constexpr quint32 Marrom = 0x000080;        // maroon
constexpr quint32 Vermelho = 0x0000FF;
constexpr quint32 VermelhoEscuro = 187;     // RGB 187, 0, 0: the status card's title
constexpr quint32 Amarelo = 0x00FFFF;
constexpr quint32 AmareloClaro = 0x80FFFF;  // the focused field
constexpr quint32 Branco = 0xFFFFFF;
constexpr quint32 Prata = 0xC0C0C0;
constexpr quint32 Marinho = 0x800000;
constexpr quint32 Verde = 0x008000;
constexpr quint32 Azul = 0xFF0000;
}  // namespace Cor

// What the presenter is asked to show.
struct PedidoMensagem {
    QString texto, titulo, tipo;
    int codigoEspecial = 0;
    quint32 cor = 0;
    int contagem = 0;  // seconds; > 0: the dialog answers by itself
    int largura = 0;
    int topo = 0;
    QWidget *focar = nullptr;  // the focus control of the call, or none
    bool gravarLog = false;
};

// Shows the request and returns the dialog's answer text.
using ApresentadorMensagem = std::function<QString(const PedidoMensagem &)>;
// Installs the presenter; returns the one it replaces. None: messages go to standard error.
ApresentadorMensagem DefinirApresentadorMensagem(ApresentadorMensagem apresentador);

// The audit log (event, detail, user), installed by the audit-log routines; until then
// nothing is written.
using GravadorLog = std::function<void(const QString &evento, const QString &detalhe,
                                       const QString &usuario)>;
GravadorLog DefinirGravadorLog(GravadorLog gravador);  // returns the one it replaces
void RegistrarLog(const QString &evento, const QString &detalhe, const QString &usuario = {});

// "<nick>, <texto>" while a user is logged in; the text alone, with a capital, once nobody is
// (the exit's backup runs after the session closed). Defined with the user's globals.
QString ComApelido(const QString &texto);

// The question asked before typed data would go ("?" with this special code): "Sim" keeps the
// focus and the Enter key, a third button "Cancelar" and Esc answer "CANCELAR" (back to the field).
constexpr int CodigoPerguntaGravar = -24;
inline const QString RespostaCancelar = QStringLiteral("CANCELAR");
// The one question before typed, unsaved data goes: "SIM" save, "NAO" drop, "CANCELAR" back.
QString PerguntarGravarDigitados();

// Kinds: "?" and "ERRO1" ask (Sim/Não); "STOP", "AVISO" and "LIBERADO" show the status card;
// "OK", "ERRO" and every other word show a notice with an OK button. Case-sensitive.
bool TipoPergunta(const QString &tipo);
bool TipoCartao(const QString &tipo);

// The message routine. The answer is "SIM" or "NAO" ("NAO" for a notice), empty for the
// status card. With a focus control the control takes the focus and, unless the kind is
// exactly "?", the current handler is cancelled silently (EAbort). The dataset, when given,
// is closed and freed. `padrao` is not used (callers pass "SIM").
void MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                     int codigoEspecial, quint32 cor, int contagem, int largura,
                     QWidget *focar, bool gravarLog, QWidget *frente, QObject *dataset,
                     int topo, const QString &padrao, QString &resposta);

// The system asked the program to end (a shutdown signal): from then on nobody answers, so no
// message is shown (it goes to standard error) and every question is answered "NAO".
void PedirEncerramento(bool pedido = true);  // false: tests, after their shutdown
bool EncerramentoPedido();

// Short form for the common call: returns the answer.
QString MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                        quint32 cor = 0, QWidget *focar = nullptr);

// What the routine does on the screen around the dialog: the normal cursor before it, then the
// form brought to the front and the focus control focused. The runtime installs it with the
// dialog; until then nothing is done on the screen.
struct TelaMensagem {
    std::function<void()> cursorNormal;
    std::function<void(QWidget *)> trazerFrente;
    std::function<void(QWidget *)> focar;
    // The message was answered and the routine did its part (the focus control focused): the
    // keys typed under it may go once the caller's handler ends.
    std::function<void()> respondida;
};
// A message is being shown by the routine (its presenter has not returned yet).
bool MensagemEmCurso();
TelaMensagem DefinirTelaMensagem(TelaMensagem tela);  // returns the one it replaces

// The wait alert: an empty text hides it, seconds >= 1 hide it by itself after that time. The
// runtime installs its window; until then the text goes to standard error.
using ApresentadorAlerta = std::function<void(const QString &texto, int segundos)>;
ApresentadorAlerta DefinirApresentadorAlerta(ApresentadorAlerta apresentador);
void MostrarAlerta(const QString &texto, int segundos);

}  // namespace zv
