#pragma once
// A person typing at speed under a question: the real message window is shown and made
// active, `sob` is typed where the keyboard goes (the question's focused button), then, once the
// question has been read, it is answered with a key. When it closes the window under it gets the
// focus back a moment later (`voltaEm` ms), as a desktop hands the activation back; a window that
// closed meanwhile (a look-up list) gets nothing. Notices are answered as read, or, with
// `avisosNaTela`, shown and typed under as questions are. A key 0 answers with a click on "Sim"
// (a notice's "Ok").
#include "core/displayzelvar.h"
#include "base/mensagens.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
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
    // When the window under it gets the activation back after the question closes.
    int voltaEm = 0;
    bool avisosNaTela = false;
    // The hand's pace under the question: ms between two keys (0: as fast as they go).
    int pausaEntreTeclas = 0;
    // Answers with a click on the button of this caption ("Cancelar") instead of the key.
    QString clicarEm;

private:
    QString apresentar(const PedidoMensagem &p) {
        mostradas.append(p);
        if (!TipoPergunta(p.tipo) && !avisosNaTela) return QStringLiteral("NAO");
        const QPointer<QWidget> debaixo = QApplication::activeWindow();
        TDisplayZelvar d;
        d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
        int cliques = 0;
        for (QPushButton *b : {d.BtSim, d.BtNao, d.BtNovoSim, d.BtNovoNao})
            QObject::connect(b, &QPushButton::clicked, &d, [&cliques] { ++cliques; });
        Mostrar(&d);
        if (soltaMouseSob) SoltarMouse();
        if (!(soNaPrimeira && m_digitou)) {
            if (pausaEntreTeclas <= 0) Digitar(&d, m_sob);
            for (qsizetype i = 0; pausaEntreTeclas > 0 && i < m_sob.size(); ++i) {
                Digitar(&d, m_sob.mid(i, 1));
                QTest::qWait(pausaEntreTeclas);
            }
        }
        m_digitou = true;
        cliquesSobADigitacao += cliques;
        if (d.isVisible()) {
            ++respondidasPelaTecla;
            // A person reads the question before answering it.
            QTest::qWait(TDisplayZelvar::MomentoResposta + 50);
            if (!clicarEm.isEmpty()) {
                for (QPushButton *b : d.findChildren<QPushButton *>())
                    if (b->isVisible() && b->text().remove(QLatin1Char('&')) == clicarEm) {
                        Clicar(b);
                        break;
                    }
            } else if (m_tecla) {
                Tecla(&d, m_tecla, m_modificadores);
            } else {
                for (QPushButton *b : {d.BtSim, d.BtOk, d.BtNovoOk})
                    if (b->isVisible()) {
                        Clicar(b);
                        break;
                    }
            }
        }
        const QString resposta = d.Resposta->text();
        d.hide();
        // Until the desktop hands the activation back, no window is the active one.
        if (voltaEm > 0) QApplication::setActiveWindow(nullptr);
        QTimer::singleShot(voltaEm, [debaixo] {
            if (debaixo && debaixo->isVisible()) Mostrar(debaixo);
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
