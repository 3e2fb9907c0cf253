/*
 * Shows messages, questions and alerts through replaceable functions, so the same calls work with
 * dialogs or with plain output on standard error. The Definir functions install a presenter,
 * screen hooks or log writer and hand back the previous one. The long MostrarMensagem is the
 * common path: it logs if asked, counts notices, gets the answer, frees the given dataset and,
 * when a widget is to be focused, usually ends by raising EAbort. The installed functions and the
 * shutdown flag are shared by the whole process.
 */
#include "base/mensagens.h"

#include "base/funcoestexto.h"
#include "platform/comum/avisos.h"

#include <QtCore/QObject>

#include <cstdio>

namespace zv {

namespace {
// Answers NAO, so a question that nobody can see is never taken as agreement.
QString apresentadorPadrao(const PedidoMensagem &p) {
    // No dialog installed (command-line use): the message goes to standard error.
    std::fprintf(stderr, "[%s] %s\n", qPrintable(p.titulo), qPrintable(p.texto));
    return QStringLiteral("NAO");
}

// A static inside the function is built on first use, so messages shown while other global objects
// are still being built find a working presenter. The Definir functions assign through the
// returned reference.
ApresentadorMensagem &apresentador() {
    static ApresentadorMensagem a = apresentadorPadrao;
    return a;
}

GravadorLog &gravador() {
    static GravadorLog g;
    return g;
}

TelaMensagem &tela() {
    static TelaMensagem t;
    return t;
}

void alertaPadrao(const QString &texto, int) {
    if (!texto.isEmpty()) std::fprintf(stderr, "[alerta] %s\n", qPrintable(texto));
}

ApresentadorAlerta &alerta() {
    static ApresentadorAlerta a = alertaPadrao;
    return a;
}

const QString crlf = QStringLiteral("\r\n");
bool encerramentoPedido = false;
}  // namespace

// While the flag is set, MostrarMensagem no longer calls the installed presenter. Alerts do not
// look at it.
void PedirEncerramento(bool pedido) { encerramentoPedido = pedido; }
bool EncerramentoPedido() { return encerramentoPedido; }

void Abortar() { throw EAbort(); }

// Returns the previous presenter so that a caller can put it back later. An empty argument
// restores the default, so apresentador() can be called without a test.
ApresentadorMensagem DefinirApresentadorMensagem(ApresentadorMensagem novo) {
    ApresentadorMensagem antigo = apresentador();
    apresentador() = novo ? std::move(novo) : ApresentadorMensagem(apresentadorPadrao);
    return antigo;
}

TelaMensagem DefinirTelaMensagem(TelaMensagem nova) {
    TelaMensagem antiga = tela();
    tela() = std::move(nova);
    return antiga;
}

ApresentadorAlerta DefinirApresentadorAlerta(ApresentadorAlerta novo) {
    ApresentadorAlerta antigo = alerta();
    alerta() = novo ? std::move(novo) : ApresentadorAlerta(alertaPadrao);
    return antigo;
}

void MostrarAlerta(const QString &texto, int segundos) { alerta()(texto, segundos); }

// An empty writer is allowed and turns logging off; RegistrarLog tests for it before each call.
GravadorLog DefinirGravadorLog(GravadorLog novo) {
    GravadorLog antigo = gravador();
    gravador() = std::move(novo);
    return antigo;
}

void RegistrarLog(const QString &evento, const QString &detalhe, const QString &usuario) {
    if (gravador()) gravador()(evento, detalhe, usuario);
}

// For these types the presenter's answer reaches the caller and no notice is counted. They differ
// when a widget is to be focused: "?" returns normally, while ERRO1 still ends in EAbort.
bool TipoPergunta(const QString &tipo) {
    return tipo == QLatin1String("?") || tipo == QLatin1String("ERRO1");
}

bool TipoCartao(const QString &tipo) {
    return tipo == QLatin1String("STOP") || tipo == QLatin1String("AVISO") ||
           tipo == QLatin1String("LIBERADO");
}

// Takes ownership of dataset and deletes it, so the caller must not use it afterwards. If the
// presenter fails with anything but EAbort, the failure is logged and resposta stays empty.
void MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                     int codigoEspecial, quint32 cor, int contagem, int largura,
                     QWidget *focar, bool gravarLog, QWidget *frente, QObject *dataset,
                     int topo, const QString & /*padrao*/, QString &resposta) {
    if (tela().cursorNormal) tela().cursorNormal();
    if (gravarLog) RegistrarLog(QStringLiteral("msg:") + titulo, texto);
    if (gravarLog) RegistrarLog(QStringLiteral("Informativo Recebido"), texto);

    PedidoMensagem p{texto, titulo, tipo, codigoEspecial, cor, contagem, largura, topo,
                     focar, gravarLog};
    if (!TipoPergunta(tipo)) ++AvisosMostrados();
    resposta.clear();
    try {
        // The program is ending on its own: nobody is there to answer, and a question printed
        // on the output would wait for no one. It is answered "Não" unseen.
        const QString dada = !encerramentoPedido ? apresentador()(p)
                             : TipoPergunta(tipo) ? QStringLiteral("NAO")
                                                  : apresentadorPadrao(p);
        // Only a question can say "SIM"; a notice says "NAO", the status card nothing.
        if (TipoPergunta(tipo))
            resposta = dada;
        else if (TipoCartao(tipo))
            resposta.clear();
        else
            resposta = QStringLiteral("NAO");
    } catch (const EAbort &) {
        // Caught ahead of the general handler, which would otherwise log an intended abort as a
        // dialog failure and carry on.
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

    if (frente && tela().trazerFrente) tela().trazerFrente(frente);
    // The dataset of the call is closed (freed) once the message was shown.
    if (dataset) delete dataset;
    // Comes last because Abortar leaves by exception, and anything placed after it would be
    // skipped, including the release of the dataset.
    if (focar) {
        if (tela().focar) tela().focar(focar);
        if (tipo != QLatin1String("?")) Abortar();
    }
}

// Anything other than SIM or NAO counts as cancel, including the empty answer left by a failed
// dialog.
QString PerguntarGravarDigitados() {
    QString resposta;
    MostrarMensagem(ComApelido(QStringLiteral("os dados digitados não foram gravados. Deseja gravar ?")),
                    TituloAtencao, QStringLiteral("?"), CodigoPerguntaGravar, 0, 0, 0, nullptr, false, nullptr,
                    nullptr, 0, QStringLiteral("SIM"), resposta);
    if (resposta == QLatin1String("SIM") || resposta == QLatin1String("NAO")) return resposta;
    return RespostaCancelar;
}

// Short form without logging, dataset or special code. With a widget to focus and a type other
// than "?", it raises EAbort instead of returning an answer.
QString MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                        quint32 cor, QWidget *focar) {
    QString resposta;
    MostrarMensagem(texto, titulo, tipo, 0, cor, 0, 0, focar, false, nullptr, nullptr, 0,
                    QStringLiteral("SIM"), resposta);
    return resposta;
}

}  // namespace zv
