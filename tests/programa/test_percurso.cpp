// Every screen the program registers, driven as an impatient user drives it: the program's own
// start on a fresh start-up folder, the first user's login, then each screen opened and every
// enabled button clicked twice (the second click lands while the first still runs when the
// handler pumps events), each function key and Esc pressed with and without a cell being
// typed, questions answered "SIM" on one round and "NAO" on the other, and each window a click
// opens walked the same way, one level down, and closed. A form the program opens modally is
// modal here too; over it each field is entered and the look-up list it opens must take an Esc
// the window system delivers and close. Nothing may crash, no server error
// (unknown column, missing table, syntax) may reach a message, and the window must still close.
// The screens are split into groups, each its own process, so a crash fails one group and the
// last screen printed names where.
#include "pastaprograma.h"
#include "percurso.h"

#include "app/InstalarPrograma.h"
#include "core/ajuda.h"
#include "core/inicio.h"
#include "core/f3combosql.h"
#include "base/mensagens.h"
#include "platform/comum/eabort.h"
#include "platform/ui/janelasmodais.h"
#include "platform/ui/zvform.h"
#include "shell/frames.h"
#include "shell/login.h"
#include "shell/menuprincipal.h"
#include "support/entradavisivel.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cstdio>

using namespace zv;
using namespace zv::teste;

namespace {

constexpr int kGrupos = 8;

// Screens whose faults other work is mending: a group skips them while the fault stands, so
// the suite stays green. Remove each line once its screen walks clean.
const QStringList kConhecidas = {
};

// A server error that reached the user: unknown column, missing table, bad syntax.
bool ErroDoServidor(const QString &texto) {
    static const QRegularExpression erro(QStringLiteral(
        "Unknown column|doesn't exist|error in your SQL syntax|\\b(1054|1146|1064)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return erro.match(texto).hasMatch();
}

class Andarilho {
public:
    explicit Andarilho(const QString &grupo) : m_grupo(grupo) {}

    QString tela;          // the screen being walked
    QString resposta;      // answer to every question of this round
    QStringList achados;   // "<screen>: <what>"
    // A button that closes the screen ends its walk there: the screen is opened again and
    // the walk goes on from the next button.
    int pular = 0, parouEm = -1;

    // The window and every window its clicks open, to one level below it.
    void Andar(QWidget *janela) {
        QPointer<QWidget> w(janela);
        const QString nome = Nome(janela);
        if (m_pilha.size() > 1 || (!m_pilha.isEmpty() && m_andadas.contains(nome))) return;
        m_andadas.insert(nome);
        const bool topo = m_pilha.isEmpty();
        if (topo) parouEm = -1;
        m_pilha.append(w);
        Mostrar(w);
        QList<QPointer<QAbstractButton>> botoes;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)) botoes.append(b);
        for (int i = topo ? pular : 0; i < botoes.size(); ++i) {
            const QPointer<QAbstractButton> &b = botoes[i];
            if (b && b->window() == w && b->isVisible() && b->isEnabled()) DuasVezes(w, b);
            if (!Aberta(w)) {
                if (topo) parouEm = i;
                break;
            }
        }
        if (Aberta(w) && w->isModal() && !m_listasVistas.contains(nome)) Listas(w);
        // Function keys on the window, then with a cell (or a field) being typed, then Esc.
        for (bool digitando : {false, true}) {
            if (digitando && Aberta(w)) Digitar(w);
            for (int tecla = Qt::Key_F1; tecla <= Qt::Key_F12 && Aberta(w); ++tecla) Acao(w, nome + " " + NomeTecla(tecla), [&] { Tecla(w, tecla); });
        }
        if (Aberta(w)) Digitar(w);
        if (Aberta(w)) Acao(w, nome + " Esc", [&] { Esc(w); });
        if (Aberta(w)) Acao(w, nome + " Esc", [&] { Esc(w); });
        // Whatever the round, the user who closes the window means it.
        if (w && w->isVisible()) {
            const QString antes = resposta;
            resposta = QStringLiteral("SIM");
            m_pergunta.clear();
            m_fechando = true;  // what is still typed goes: "Não" to keeping it
            w->close();
            Processar();
            m_fechando = false;
            resposta = antes;
            if (w && w->isVisible()) achados << tela + ": " + nome + " could not be closed";
        }
        m_pilha.removeAll(w);
        m_pilha.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    }

    // A modal form the program opens: walked in place of its loop.
    int Modal(ui::ZvForm *f) {
        const QPointer<ui::ZvForm> guarda(f);
        f->setWindowModality(Qt::ApplicationModal);
        Andar(f);
        if (guarda && !guarda->isVisible()) guarda->setWindowModality(Qt::NonModal);
        return int(QDialog::Rejected);
    }

    // A message the program shows; a server error in it is a finding. A screen may ask again
    // until the user gives up (a fetch offered again after each failure): the same question a
    // fourth time within one action is answered "NAO", as a person would.
    QString Mensagem(const PedidoMensagem &p) {
        if (ErroDoServidor(p.texto)) achados << tela + ": " + m_acao + ": " + p.texto.simplified();
        if (!TipoPergunta(p.tipo)) return QStringLiteral("NAO");
        if (m_fechando && p.codigoEspecial == CodigoPerguntaGravar) return QStringLiteral("NAO");
        if (p.texto != m_pergunta) m_pergunta = p.texto, m_vezes = 0;
        return ++m_vezes > 3 ? QStringLiteral("NAO") : resposta;
    }

    // A dialog or menu that would wait for a person outside the seams: dismissed.
    void Desbloquear() {
        if (QWidget *p = QApplication::activePopupWidget()) p->close();
        QWidget *m = QApplication::activeModalWidget();
        // A window shown over a modal form is modal too, and the walker's: walked as it opens.
        if (!m || m_pilha.contains(m) || ui::ModalPelaRegra(m)) return;
        if (auto *d = qobject_cast<QDialog *>(m)) d->reject();
        else m->close();
    }

    // The registered screen, opened again after each button that closed it.
    void AndarTela(const QString &nome, const QString &respostaRodada) {
        if (tela != nome) m_listasVistas.clear();
        tela = nome;
        resposta = respostaRodada;
        pular = 0;
        do {
            m_andadas.clear();
            m_pergunta.clear();
            parouEm = -1;
            std::fprintf(stderr, "[%s] %s (%s) from button %d\n", qPrintable(m_grupo), qPrintable(nome),
                         qPrintable(resposta), pular);
            const QList<QWidget *> antes = QApplication::topLevelWidgets();
            try {
                EXPECT_TRUE(AbrirFormularioModulo(nome)) << nome.toStdString();
            } catch (const EAbort &) {
            }
            Processar();
            QList<QPointer<QWidget>> novas;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (!antes.contains(w) && w->isVisible() && !qobject_cast<QMenu *>(w)) novas.append(w);
            for (const QPointer<QWidget> &w : novas)
                if (w && w->isVisible()) Andar(w);
            pular = parouEm + 1;
        } while (parouEm >= 0);
    }

private:
    static QString Nome(QWidget *w) {
        return QLatin1String(w->metaObject()->className()) + QLatin1Char('/') + w->objectName();
    }
    static QString NomeTecla(int tecla) { return QStringLiteral("F%1").arg(tecla - Qt::Key_F1 + 1); }
    static bool Aberta(const QPointer<QWidget> &w) {
        if (!w || !w->isVisible()) return false;
        auto *f = qobject_cast<ui::ZvForm *>(w.data());
        return !f || !f->Fechada();
    }

    // Runs one action of the user; a window it opens without a modal loop is walked and closed.
    template <class F> void Acao(const QPointer<QWidget> &w, const QString &acao, F &&fazer) {
        const QString anterior = m_acao;
        m_acao = acao;
        m_pergunta.clear();
        const QList<QWidget *> antes = QApplication::topLevelWidgets();
        fazer();
        Processar();
        if (const QString j = JanelaInvisivelComEntrada(); !j.isEmpty()) achados << tela + ": " + acao + ": " + j;
        QList<QPointer<QWidget>> novas;
        for (QWidget *nova : QApplication::topLevelWidgets())
            if (!antes.contains(nova) && nova->isVisible() && nova != w && !m_pilha.contains(nova) &&
                !qobject_cast<QMenu *>(nova))
                novas.append(nova);
        for (const QPointer<QWidget> &nova : novas) {
            if (nova && nova->isVisible()) Andar(nova);
            if (nova && nova->isVisible()) nova->close();
        }
        m_acao = anterior;
    }

    // A double click: the second click waits in the queue, so it lands inside the first when
    // the handler pumps events, and right after it otherwise.
    void DuasVezes(const QPointer<QWidget> &w, const QPointer<QAbstractButton> &b) {
        const QString acao = Nome(w) + " " + (b->objectName().isEmpty() ? b->text() : b->objectName());
        std::fprintf(stderr, "  %s\n", qPrintable(acao));
        Acao(w, acao, [&] { ClicarDuasVezes(b.data()); });
    }

    // Each field of a modal form entered with a click; a look-up list it opens must take the
    // window system's Esc (a list that a modal form blocks would stay open) and close.
    void Listas(const QPointer<QWidget> &w) {
        m_listasVistas.insert(Nome(w));
        QList<QPointer<QLineEdit>> campos;
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            if (e->window() == w && !qobject_cast<QComboBox *>(e->parentWidget())) campos.append(e);
        for (const QPointer<QLineEdit> &e : campos) {
            if (!Aberta(w) || !e || !e->isVisible() || !e->isEnabled()) continue;
            const QString acao = Nome(w) + " " + e->objectName() + " look-up";
            Acao(w, acao, [&] {
                if (QApplication::activeWindow() != w) Mostrar(w);
                Clicar(e);
                QPointer<TF3ComboSql> lista;
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (auto *l = qobject_cast<TF3ComboSql *>(t); l && l->isVisible()) lista = l;
                if (!lista) return;
                if (!RecebeEntrada(lista)) achados << tela + ": " + acao + ": the list takes no input";
                TeclaPelaJanela(lista, Qt::Key_Escape);
                if (lista && lista->isVisible()) {
                    achados << tela + ": " + acao + ": Esc left the list open";
                    lista->close();
                }
            });
        }
    }

    // Text typed into the first cell of a grid with rows, or else into the first field.
    void Digitar(const QPointer<QWidget> &w) {
        for (QAbstractItemView *grade : w->findChildren<QAbstractItemView *>()) {
            QPointer<QAbstractItemView> g(grade);
            if (g->window() != w || !g->isVisible() || !g->isEnabled() || !g->model() || g->model()->rowCount() == 0)
                continue;
            Acao(w, Nome(w) + " " + g->objectName() + " typing", [&] {
                ClicarCelula(g, 0);
                if (!g || !Aberta(w)) return;
                if (!EditorAberto(g)) Tecla(g, Qt::Key_F2);
                if (g && Aberta(w) && EditorAberto(g)) zv::teste::Digitar(g, QStringLiteral("1"));
            });
            return;
        }
        for (QLineEdit *campo : w->findChildren<QLineEdit *>()) {
            QPointer<QLineEdit> e(campo);
            if (e->window() != w || !e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
            if (qobject_cast<QComboBox *>(e->parentWidget())) continue;
            Acao(w, Nome(w) + " " + e->objectName() + " typing", [&] {
                Clicar(e);
                if (e && Aberta(w)) zv::teste::Digitar(e, QStringLiteral("1"));
            });
            return;
        }
    }

    QString m_grupo, m_acao;
    QString m_pergunta;  // the last question and how many times in a row it came in this action
    int m_vezes = 0;
    bool m_fechando = false;
    QList<QPointer<QWidget>> m_pilha;
    QSet<QString> m_andadas;  // windows below the screen already walked on this screen
    QSet<QString> m_listasVistas;  // modal forms whose look-up lists were tried
};

class Percurso : public PercursoDasTelas {};

TEST_P(Percurso, CadaTelaAguentaOUsuarioApressado) {
    Andarilho andarilho(QStringLiteral("grupo %1").arg(GetParam()));
    Andanca andanca;
    andanca.mensagem = [&](const PedidoMensagem &p) { return andarilho.Mensagem(p); };
    andanca.modal = [&](ui::ZvForm *f) { return andarilho.Modal(f); };
    andanca.desbloquear = [&] { andarilho.Desbloquear(); };
    andanca.tela = [&](const QString &tela) {
        if (qEnvironmentVariableIsEmpty("ZV_PERCURSO_TELAS") && kConhecidas.contains(tela)) return;
        for (const char *r : {"SIM", "NAO"}) andarilho.AndarTela(tela, QLatin1String(r));
    };
    // A second row in the registers, so that a grid has a row to move to.
    Percorrer(kGrupos, QStringLiteral("insert into cliente (fantasia,nome,ativo) values ('SEGUNDO','SEGUNDO','S')"),
              andanca);
    EXPECT_TRUE(andarilho.achados.isEmpty()) << andarilho.achados.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grupos, Percurso, ::testing::Range(0, kGrupos));

}  // namespace
