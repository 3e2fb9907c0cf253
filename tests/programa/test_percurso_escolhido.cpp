// What is stored is what the user chose, on every screen the program registers, none excepted:
// each screen opened after the first user's login, and on it (and on a modal form it opens)
// - every lookup field entered: a list that opens takes "ZZZ", which begins none of its rows,
//   and Enter; it must be refused with a message and never become the field's text or value;
// - every date field (a date mask, or a bound date column) given 31/02/2026 and left: refused
//   with a message, never stored as another day; every bound number field given "abc": refused,
//   the value not changed;
// - every delete button double-clicked as the window system delivers a quick user's double
//   click: its handler runs once at most, and the grids of its window lose one row at most.
// The screens are split into groups, each its own process; the last screen printed names where
// a crash happened.
#include "pastaprograma.h"
#include "percurso.h"

#include "app/InstalarPrograma.h"
#include "core/ajuda.h"
#include "core/f3combosql.h"
#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/ui/janelasmodais.h"
#include "platform/ui/zvform.h"
#include "shell/frames.h"
#include "shell/menuprincipal.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QAbstractButton>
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

// Named apart: the suite's units are compiled together with the screen walker's.
namespace escolhido {

constexpr int kGrupos = 6;

QPointer<TF3ComboSql> ListaAberta() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) return l;
    return {};
}

void FecharLista() {
    for (int i = 0; i < 3; ++i) {
        QPointer<TF3ComboSql> l = ListaAberta();
        if (!l) return;
        Esc(l);
        if (l && l->isVisible()) l->close();
        Processar();
    }
}

class Varredura {
public:
    QString tela;
    QStringList achados;
    int mensagens = 0;
    int listas = 0, datas = 0, numeros = 0, exclusoes = 0;  // how much was tried

    QString Mensagem(const PedidoMensagem &p) {
        ++mensagens;
        if (!TipoPergunta(p.tipo)) return QStringLiteral("NAO");
        // Typed data is not kept on the way out; a row may go into edit to take the typing; a
        // delete is not confirmed (the double click counts what ran, not what was deleted).
        if (p.texto.contains(QStringLiteral("não foram gravados"))) return QStringLiteral("NAO");
        // A fetch offered again after each failure: the fourth time running, the user gives up.
        if (p.texto != m_pergunta) m_pergunta = p.texto, m_vezes = 0;
        if (++m_vezes > 3) return QStringLiteral("NAO");
        return m_excluindo ? QStringLiteral("NAO") : QStringLiteral("SIM");
    }

    // Windows the program puts up over the one being checked (a search, a password) are closed.
    void Desbloquear() {
        if (QWidget *p = QApplication::activePopupWidget()) p->close();
        QWidget *m = QApplication::activeModalWidget();
        if (!m || m_pilha.contains(m) || qobject_cast<TF3ComboSql *>(m)) return;
        if (auto *d = qobject_cast<QDialog *>(m)) d->reject();
        else m->close();
    }

    int Modal(ui::ZvForm *f) {
        if (!m_pilha.isEmpty()) return int(QDialog::Rejected);  // opened by a check: not walked
        const QPointer<ui::ZvForm> guarda(f);
        f->setWindowModality(Qt::ApplicationModal);
        Varrer(f);
        Fechar(f);
        if (guarda && !guarda->isVisible()) guarda->setWindowModality(Qt::NonModal);
        return int(QDialog::Rejected);
    }

    void AbrirTela(const QString &nome) {
        tela = nome;
        std::fprintf(stderr, "[escolhido] %s\n", qPrintable(nome));
        const QList<QWidget *> antes = QApplication::topLevelWidgets();
        try {
            EXPECT_TRUE(AbrirFormularioModulo(nome)) << nome.toStdString();
        } catch (const EAbort &) {
        }
        Processar();
        for (const QPointer<QWidget> &w : Novas(antes)) {
            if (!w || !w->isVisible()) continue;
            Varrer(w);
            Fechar(w);
        }
    }

private:
    static QString Nome(const QWidget *w) {
        return QLatin1String(w->metaObject()->className()) + QLatin1Char('/') + w->objectName();
    }
    static bool Aberta(const QPointer<QWidget> &w) {
        if (!w || !w->isVisible()) return false;
        auto *f = qobject_cast<ui::ZvForm *>(w.data());
        return !f || !f->Fechada();
    }
    static QList<QPointer<QWidget>> Novas(const QList<QWidget *> &antes) {
        QList<QPointer<QWidget>> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible() && !qobject_cast<QMenu *>(w) && !qobject_cast<TF3ComboSql *>(w))
                r.append(w);
        return r;
    }
    // Closes what an action opened over the window.
    void FecharNovas(const QList<QWidget *> &antes, const QPointer<QWidget> &w) {
        FecharLista();
        for (const QPointer<QWidget> &n : Novas(antes))
            if (n && n != w && !m_pilha.contains(n)) n->close();
        Processar();
    }
    void Fechar(const QPointer<QWidget> &w) {
        FecharLista();
        if (w && w->isVisible()) w->close();
        Processar();
    }
    static sql::Field *CampoLigado(QWidget *controle) {
        for (QObject *o : controle->children())
            if (auto *l = qobject_cast<sql::FieldLink *>(o)) return l->field();
        return nullptr;
    }
    static int LinhasDasGrades(QWidget *w) {
        int n = 0;
        for (QAbstractItemView *g : w->findChildren<QAbstractItemView *>())
            if (g->window() == w && g->isVisible() && g->model()) n += g->model()->rowCount();
        return n;
    }
    static bool Digitavel(const QLineEdit *e, const QWidget *w) {
        return e->window() == w && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
               !qobject_cast<QComboBox *>(e->parentWidget());
    }

    void Varrer(const QPointer<QWidget> &w) {
        m_pilha.append(w);
        Mostrar(w);
        // The deletes first: a row the other checks begin (typing into an empty register inserts
        // one) is not a row a delete took.
        if (Aberta(w)) Exclusoes(w);
        if (Aberta(w)) Listas(w);
        if (Aberta(w)) DatasENumeros(w);
        m_pilha.removeAll(w);
        m_pilha.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    }

    // Every field whose entry opens a list: a text that begins none of its rows is refused.
    void Listas(const QPointer<QWidget> &w) {
        QList<QPointer<QLineEdit>> campos;
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            if (Digitavel(e, w)) campos.append(e);
        for (const QPointer<QLineEdit> &e : campos) {
            if (!Aberta(w) || !e || !Digitavel(e, w)) continue;
            const QList<QWidget *> antes = QApplication::topLevelWidgets();
            if (QApplication::activeWindow() != w) Mostrar(w);
            Clicar(e);
            QPointer<TF3ComboSql> lista = ListaAberta();
            if (!lista) {
                FecharNovas(antes, w);
                continue;
            }
            const QString acao = tela + ": " + Nome(w) + " " + e->objectName();
            ++listas;
            const int antesMsg = mensagens;
            Tecla(lista, Qt::Key_A, Qt::ControlModifier);
            Digitar(lista, QStringLiteral("ZZZ"));
            Tecla(lista, Qt::Key_Return);
            FecharNovas(antes, w);
            if (!e) continue;
            const sql::Field *f = CampoLigado(e);
            if (e->text() == QLatin1String("ZZZ") || (f && f->AsString() == QLatin1String("ZZZ")))
                achados << acao + ": \"ZZZ\", in no row of its list, was taken";
            else if (mensagens == antesMsg)
                achados << acao + ": \"ZZZ\", in no row of its list, was dropped without a word";
        }
    }

    // Date fields given a day their month does not have, bound number fields given letters.
    void DatasENumeros(const QPointer<QWidget> &w) {
        QList<QPointer<QLineEdit>> campos;
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            if (Digitavel(e, w)) campos.append(e);
        for (const QPointer<QLineEdit> &e : campos) {
            if (!Aberta(w) || !e || !Digitavel(e, w)) continue;
            sql::Field *f = CampoLigado(e);
            const sql::FieldType tipo = f ? f->DataType() : sql::FieldType::Unknown;
            const bool data = CampoDeData(e) || tipo == sql::FieldType::Date || tipo == sql::FieldType::DateTime;
            const bool numero = !data && f &&
                                (tipo == sql::FieldType::Float || tipo == sql::FieldType::Integer ||
                                 tipo == sql::FieldType::LargeInt);
            if (!data && !numero) continue;
            const QString acao = tela + ": " + Nome(w) + " " + e->objectName();
            const QList<QWidget *> antes = QApplication::topLevelWidgets();
            if (QApplication::activeWindow() != w) Mostrar(w);
            Clicar(e);
            if (ListaAberta() || QApplication::focusWidget() != e) {  // a list or a window took the field
                FecharNovas(antes, w);
                continue;
            }
            ++(data ? datas : numeros);
            const QVariant valorAntes = f ? f->Value() : QVariant();
            const int antesMsg = mensagens;
            Tecla(e, Qt::Key_A, Qt::ControlModifier);
            Digitar(e, data ? QStringLiteral("31/02/2026") : QStringLiteral("abc"));
            if (e && QApplication::focusWidget() == e) Tecla(e, Qt::Key_Tab);
            FecharNovas(antes, w);
            if (!e) continue;
            f = CampoLigado(e);
            if (data) {
                const bool rolou = e->text().startsWith(QLatin1String("28/02/2026")) ||
                                   (f && f->AsDate() == QDate(2026, 2, 28));
                if (rolou) achados << acao + ": 31/02/2026 was taken as 28/02/2026";
                else if (mensagens == antesMsg && e->text().startsWith(QLatin1String("31/02/2026")))
                    achados << acao + ": 31/02/2026 was not refused";
            } else if (f) {
                if (!valorAntes.isNull() && f->Value() != valorAntes && f->AsFloat() == 0)
                    achados << acao + ": \"abc\" was stored as 0";
                else if (mensagens == antesMsg && e->text() == QLatin1String("abc"))
                    achados << acao + ": \"abc\" was not refused";
            }
        }
    }

    // Each delete button given one quick double click.
    void Exclusoes(const QPointer<QWidget> &w) {
        QList<QPointer<QAbstractButton>> botoes;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->window() == w && ui::BotaoDeExclusao(b)) botoes.append(b);
        m_excluindo = true;
        for (const QPointer<QAbstractButton> &b : botoes) {
            if (!Aberta(w) || !b || !b->isVisible() || !b->isEnabled()) continue;
            if (QApplication::activeWindow() != w) Mostrar(w);
            const QString acao = tela + ": " + Nome(w) + " " + (b->objectName().isEmpty() ? b->text() : b->objectName());
            std::fprintf(stderr, "  %s\n", qPrintable(acao));
            ++exclusoes;
            int cliques = 0;
            const auto ligacao = QObject::connect(b, &QAbstractButton::clicked, [&cliques] { ++cliques; });
            const int linhas = LinhasDasGrades(w);
            const QList<QWidget *> antes = QApplication::topLevelWidgets();
            ClicarDuasVezes(b);
            QObject::disconnect(ligacao);
            FecharNovas(antes, w);
            if (cliques > 1) achados << acao + QStringLiteral(": a double click ran %1 deletes").arg(cliques);
            if (Aberta(w) && linhas - LinhasDasGrades(w) > 1)
                achados << acao + QStringLiteral(": a double click took %1 rows").arg(linhas - LinhasDasGrades(w));
        }
        m_excluindo = false;
    }

    QList<QPointer<QWidget>> m_pilha;
    bool m_excluindo = false;
    QString m_pergunta;
    int m_vezes = 0;
};

class PercursoEscolhido : public PercursoDasTelas {};

TEST_P(PercursoEscolhido, CadaTelaGuardaSoOQueOUsuarioEscolheu) {
    Varredura varredura;
    Andanca andanca;
    andanca.mensagem = [&](const PedidoMensagem &p) { return varredura.Mensagem(p); };
    andanca.modal = [&](ui::ZvForm *f) { return varredura.Modal(f); };
    andanca.desbloquear = [&] { varredura.Desbloquear(); };
    andanca.tela = [&](const QString &tela) { varredura.AbrirTela(tela); };
    // Registers with rows: a grid has rows a delete could take.
    Percorrer(kGrupos,
              QStringLiteral("insert into cliente (fantasia,nome,ativo) values ('SEGUNDO','SEGUNDO','S'),"
                             "('TERCEIRO','TERCEIRO','S')"),
              andanca);
    std::fprintf(stderr, "[escolhido] tried: %d lists, %d date fields, %d number fields, %d delete buttons\n",
                 varredura.listas, varredura.datas, varredura.numeros, varredura.exclusoes);
    EXPECT_TRUE(varredura.achados.isEmpty()) << varredura.achados.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grupos, PercursoEscolhido, ::testing::Range(0, kGrupos));

}  // namespace escolhido
