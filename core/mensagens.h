#pragma once
// The one message routine of the system and the silent-cancel convention.
// The dialog itself is installed as the presenter at start-up; tests install a script.
#include <QtCore/QString>

#include <exception>
#include <functional>

class QWidget;
class QObject;

namespace zv {

// Cancels the current handler silently; caught by the application's event filter
// and by the test helpers, never shown.
struct EAbort : std::exception {
    const char *what() const noexcept override { return "EAbort"; }
};
[[noreturn]] void Abortar();

// Windows colour values (0x00BBGGRR), as the callers pass them.
namespace Cor {
constexpr quint32 Vermelho = 0x0000FF;
constexpr quint32 Amarelo = 0x00FFFF;
constexpr quint32 Branco = 0xFFFFFF;
constexpr quint32 Marinho = 0x800000;
constexpr quint32 Verde = 0x008000;
constexpr quint32 Azul = 0xFF0000;
}  // namespace Cor

struct PedidoMensagem {
    QString texto, titulo, tipo;
    int codigoEspecial = 0;
    quint32 cor = 0;
    int contagem = 0;
    int largura = 0;
    int topo = 0;
};

// Shows the request and returns the answer text ("SIM", "NAO" or empty).
using ApresentadorMensagem = std::function<QString(const PedidoMensagem &)>;
// Installs the presenter; returns the one it replaces.
ApresentadorMensagem DefinirApresentadorMensagem(ApresentadorMensagem apresentador);

void MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                     int codigoEspecial, quint32 cor, int contagem, int largura,
                     QWidget *focar, bool gravarLog, QWidget *frente, QObject *dataset,
                     int topo, const QString &padrao, QString &resposta);

// Short form for the common call: returns the answer.
QString MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                        quint32 cor = 0, QWidget *focar = nullptr);

// Focuses the control when it can take the focus; flag "S" then cancels silently.
void FocarCampo(QWidget *controle, const QString &flag);

}  // namespace zv
