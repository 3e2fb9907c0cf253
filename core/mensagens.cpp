/*
 * Sends messages through a replaceable presenter, with an optional log writer, both held as
 * process-wide state, and turns the outcome into an answer text, a focus change or a silent
 * cancel. MostrarMensagem logs, calls the presenter and reduces its answer by message type, then
 * raises, focuses and closes queries before it may throw EAbort. A caller that passes a control to
 * focus must expect that the call may not return.
 */
#include "core/mensagens.h"

#include "core/funcoesform.h"
#include "core/funcoestexto.h"
#include "core/variaveis.h"
#include "platform/ui/tela.h"

#include <QtWidgets/QWidget>

#include <cstdio>

namespace zv {

namespace {
QString apresentadorPadrao(const PedidoMensagem &p) {
    // No dialog installed (command-line use): the message goes to standard error.
    std::fprintf(stderr, "[%s] %s\n", qPrintable(p.titulo), qPrintable(p.texto));
    return QStringLiteral("NAO");
}

ApresentadorMensagem &apresentador() {
    static ApresentadorMensagem a = apresentadorPadrao;
    return a;
}

GravadorLog &gravador() {
    static GravadorLog g;
    return g;
}

const QString crlf = QStringLiteral("\r\n");
bool encerramentoPedido = false;
}  // namespace

void PedirEncerramento(bool pedido) { encerramentoPedido = pedido; }
bool EncerramentoPedido() { return encerramentoPedido; }

void Abortar() { throw EAbort(); }

ApresentadorMensagem DefinirApresentadorMensagem(ApresentadorMensagem novo) {
    ApresentadorMensagem antigo = apresentador();
    // An empty function brings back the stderr presenter, so the stored one can be called
    // untested; the log writer may be empty, and RegistrarLog checks for that.
    apresentador() = novo ? std::move(novo) : ApresentadorMensagem(apresentadorPadrao);
    return antigo;
}

GravadorLog DefinirGravadorLog(GravadorLog novo) {
    GravadorLog antigo = gravador();
    gravador() = std::move(novo);
    return antigo;
}

void RegistrarLog(const QString &evento, const QString &detalhe, const QString &usuario) {
    if (gravador()) gravador()(evento, detalhe, usuario);
}

bool TipoPergunta(const QString &tipo) {
    return tipo == QLatin1String("?") || tipo == QLatin1String("ERRO1");
}

bool TipoCartao(const QString &tipo) {
    return tipo == QLatin1String("STOP") || tipo == QLatin1String("AVISO") ||
           tipo == QLatin1String("LIBERADO");
}

void MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                     int codigoEspecial, quint32 cor, int contagem, int largura,
                     QWidget *focar, bool gravarLog, QWidget *frente, QObject *dataset,
                     int topo, const QString & /*padrao*/, QString &resposta) {
    ui::CursorNormal();
    if (gravarLog) RegistrarLog(QStringLiteral("msg:") + titulo, texto);
    if (gravarLog) RegistrarLog(QStringLiteral("Informativo Recebido"), texto);

    PedidoMensagem p{texto, titulo, tipo, codigoEspecial, cor, contagem, largura, topo,
                     focar, gravarLog};
    // Cleared first, so a presenter that fails leaves an empty answer and not the caller's old
    // text.
    resposta.clear();
    try {
        // Once shutdown is requested the installed presenter is bypassed: the text goes to stderr
        // and a question is answered "NAO".
        const QString dada = encerramentoPedido ? apresentadorPadrao(p) : apresentador()(p);
        // Only a question can say "SIM"; a notice says "NAO", the status card nothing.
        if (TipoPergunta(tipo))
            resposta = dada;
        else if (TipoCartao(tipo))
            resposta.clear();
        else
            resposta = QStringLiteral("NAO");
    } catch (const EAbort &) {
        // A cancel raised inside the presenter skips everything below, the closing of the dataset
        // included.
        throw;
    } catch (...) {
        // The dialog could not be built: the message survives in the audit log.
        RegistrarLog(QStringLiteral("DisplayZelvar"),
                     QStringLiteral("-- antes de criar --") + texto + crlf +
                         QStringLiteral("texto:") + texto + crlf +
                         QStringLiteral("titulo:") + titulo + crlf +
                         QStringLiteral("tipo:") + tipo + crlf +
                         QStringLiteral("Linhas:") + ConverterInteiroTexto(codigoEspecial) +
                         crlf);
    }

    if (frente) frente->raise();
    if (focar) {
        // "N" moves the focus without cancelling; "S" would throw before the dataset is closed.
        FocarCampo(focar, QStringLiteral("N"));
        if (dataset) FecharConsultas(dataset);
        // Any type but "?" cancels the caller here, even "ERRO1", whose answer is by then already
        // in resposta.
        if (tipo != QLatin1String("?")) Abortar();
        return;
    }
    if (dataset) FecharConsultas(dataset);
}

QString MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                        quint32 cor, QWidget *focar) {
    QString resposta;
    // With focar set, a type other than "?" leaves through EAbort and no answer is returned.
    MostrarMensagem(texto, titulo, tipo, 0, cor, 0, 0, focar, false, nullptr, nullptr, 0,
                    QStringLiteral("SIM"), resposta);
    return resposta;
}

void FocarCampo(QWidget *controle, const QString &flag) {
    // A control that cannot take the focus now (hidden, disabled, form not shown) is skipped.
    if (controle && controle->isVisible() && controle->isEnabled() &&
        controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus(Qt::OtherFocusReason);
    // Runs whether or not the focus moved, so "S" or "s" cancels even with a null or hidden
    // control.
    if (flag.toUpper() == QLatin1String("S")) Abortar();
}

void MostrarPainel(QWidget *painel, QWidget *controle, int largura, int altura, bool mostrar,
                   const QString & /*flag*/) {
    ui::CursorNormal();
    if (!painel) return;
    painel->setEnabled(true);
    // A panel its screen never sized takes the size its controls need, or they are squeezed away.
    if (!painel->testAttribute(Qt::WA_Resized)) painel->adjustSize();
    // Centres the panel by its final size, hence after adjustSize: a width of 300 in a largura of
    // 800 gives x = 250, and a panel wider than largura gets a negative x.
    painel->move((largura - painel->width()) / 2, (altura - painel->height()) / 2);
    if (!mostrar) return;
    painel->setVisible(true);
    painel->setEnabled(true);
    painel->raise();
    // Tested only after the panel is shown, because a child of a hidden panel reports itself as
    // not visible and would never get the focus.
    if (controle && controle->isVisible() && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
}

}  // namespace zv
