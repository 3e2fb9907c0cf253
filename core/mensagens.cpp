#include "core/mensagens.h"

#include <QtCore/QObject>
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
}  // namespace

void Abortar() { throw EAbort(); }

ApresentadorMensagem DefinirApresentadorMensagem(ApresentadorMensagem novo) {
    ApresentadorMensagem antigo = apresentador();
    apresentador() = novo ? std::move(novo) : ApresentadorMensagem(apresentadorPadrao);
    return antigo;
}

void MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                     int codigoEspecial, quint32 cor, int contagem, int largura,
                     QWidget *focar, bool /*gravarLog*/, QWidget *frente, QObject *dataset,
                     int topo, const QString & /*padrao*/, QString &resposta) {
    PedidoMensagem p{texto, titulo, tipo, codigoEspecial, cor, contagem, largura, topo};
    resposta = apresentador()(p);
    if (frente) frente->raise();
    if (dataset) dataset->deleteLater();
    if (focar) {
        FocarCampo(focar, QStringLiteral("N"));
        if (tipo != QLatin1String("?")) Abortar();
    }
}

QString MostrarMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                        quint32 cor, QWidget *focar) {
    QString resposta;
    MostrarMensagem(texto, titulo, tipo, 0, cor, 0, 0, focar, false, nullptr, nullptr, 0,
                    QStringLiteral("SIM"), resposta);
    return resposta;
}

void FocarCampo(QWidget *controle, const QString &flag) {
    if (controle && controle->isVisible() && controle->isEnabled() &&
        controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus(Qt::OtherFocusReason);
    if (flag.toUpper() == QLatin1String("S")) Abortar();
}

}  // namespace zv
