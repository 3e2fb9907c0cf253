#pragma once
// A person typing at speed under a question: the real message window is shown and made
// active, `sob` is typed where the keyboard goes (the question's focused button), then the
// question is answered with a key. When it closes the window under it gets the focus back a
// moment later, as a desktop hands the activation back. Notices are answered as read.
#include "core/displayzelvar.h"
#include "base/mensagens.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace zv::teste {

class PerguntaNaTela {
public:
    PerguntaNaTela(QString sob, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
        : m_sob(std::move(sob)), m_tecla(tecla), m_modificadores(modificadores) {
        m_anterior = DefinirApresentadorMensagem([this](const PedidoMensagem &p) { return apresentar(p); });
    }
    ~PerguntaNaTela() { DefinirApresentadorMensagem(m_anterior); }
    PerguntaNaTela(const PerguntaNaTela &) = delete;
    PerguntaNaTela &operator=(const PerguntaNaTela &) = delete;

    QList<PedidoMensagem> mostradas;
    // Questions still up when their answering key came (a typed key closed none of them).
    int respondidasPelaTecla = 0;
    // What the first question's buttons were pressed by, other than the answering key.
    int cliquesSobADigitacao = 0;
    // Keys typed under the next questions: only the first one is typed under.
    bool soNaPrimeira = true;
    // A question raised by a press comes up before the hand lets go: the release happens while
    // it is up (SoltarMouse).
    bool soltaMouseSob = false;

private:
    QString apresentar(const PedidoMensagem &p) {
        mostradas.append(p);
        if (!TipoPergunta(p.tipo)) return QStringLiteral("NAO");
        const QPointer<QWidget> debaixo = QApplication::activeWindow();
        TDisplayZelvar d;
        d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
        int cliques = 0;
        for (QPushButton *b : {d.BtSim, d.BtNao, d.BtNovoSim, d.BtNovoNao})
            QObject::connect(b, &QPushButton::clicked, &d, [&cliques] { ++cliques; });
        Mostrar(&d);
        if (soltaMouseSob) SoltarMouse();
        if (!(soNaPrimeira && m_digitou)) Digitar(&d, m_sob);
        m_digitou = true;
        cliquesSobADigitacao += cliques;
        if (d.isVisible()) {
            ++respondidasPelaTecla;
            Tecla(&d, m_tecla, m_modificadores);
        }
        const QString resposta = d.Resposta->text();
        d.hide();
        QTimer::singleShot(0, [debaixo] {
            if (debaixo) Mostrar(debaixo);
        });
        return resposta;
    }

    QString m_sob;
    int m_tecla;
    Qt::KeyboardModifiers m_modificadores;
    bool m_digitou = false;
    ApresentadorMensagem m_anterior;
};

}  // namespace zv::teste
