// What a user types survives every way off every screen the program registers, walked in the
// running program after the first user's login:
// - a text typed over a stored row (a bound edit, else a bound grid's cell) and then each way
//   off the screen: its close buttons ("Saída", "Sair", "Fechar"), Esc, the window's close and
//   another record (a click on another row of the grid that shows the row typed over).
//   Each way either asks "os dados digitados não foram gravados" (Esc/"Cancelar" keeps the
//   screen and the text, "Sim" stores it, "Não" drops it) or stores the text; it never closes
//   with the text neither stored nor asked about;
// - an impossible date, time or number typed into each bound date, time and number field (and
//   grid cell) and Tab: a refusal keeps the focus in the field (in the cell).
// Every registered screen is opened; one without such a field has nothing to lose and passes.
// The screens are split into groups, each its own process.
#include "pastaprograma.h"
#include "censo.h"
#include "percurso.h"

#include "app/InstalarPrograma.h"
#include "core/ajuda.h"
#include "core/f3combosql.h"
#include "base/mensagens.h"
#include "base/funcoestexto.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/zvform.h"
#include "shell/frames.h"
#include "shell/menuprincipal.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>
#include <optional>

using namespace zv;
using namespace zv::teste;

// Named: the walker beside it has its own file-local helpers in the same unity unit.
namespace percurso_digitado {

constexpr int kGrupos = 4;
const QString kTexto = QStringLiteral("ZV7");

bool Aberta(const QPointer<QWidget> &w) {
    if (!w || !w->isVisible()) return false;
    auto *f = qobject_cast<ui::ZvForm *>(w.data());
    return !f || !f->Fechada();
}

sql::FieldLink *Ligacao(const QWidget *controle) {
    const auto links = controle->findChildren<sql::FieldLink *>(Qt::FindDirectChildrenOnly);
    return links.isEmpty() ? nullptr : links.first();
}

// A field typed over a stored row, and where to read what the server kept.
struct Alvo {
    QString nome;  // what the findings call it
    QPointer<QLineEdit> campo;
    QPointer<QTableView> grade;
    int coluna = -1;
    QString tabela, colunaSql, chave;
    QVariant valorChave;
    QString antes;
    QPointer<sql::Dataset> dados;  // the row's dataset: another record is another row of it
};

class Varredura {
public:
    QString tela;
    QStringList achados;
    QString respostaSaida = RespostaCancelar;
    int perguntasSaida = 0, avisos = 0;
    QString ultimoAviso;  // named in a finding, with where the focus went
    std::function<QString(const QString &)> valor;  // a value read on the test's own connection

    QString Mensagem(const PedidoMensagem &p) {
        if (TipoPergunta(p.tipo) && p.codigoEspecial == CodigoPerguntaGravar) {
            ++perguntasSaida;
            return respostaSaida;
        }
        if (!TipoPergunta(p.tipo)) {
            ++avisos;
            ultimoAviso = p.texto;
            return QStringLiteral("NAO");
        }
        // The change question and whatever the screen asks on the way: go on; the same
        // question a fourth time in a row (an offer made again after each failure) is declined.
        if (p.texto != m_pergunta) m_pergunta = p.texto, m_vezes = 0;
        return ++m_vezes > 3 ? QStringLiteral("NAO") : QStringLiteral("SIM");
    }

    // A modal screen is worked on in place of its loop.
    int Modal(ui::ZvForm *f) {
        if (qEnvironmentVariableIsSet("ZV_DBG")) std::fprintf(stderr, "  modal %s\n", f->metaObject()->className());
        const QPointer<ui::ZvForm> guarda(f);
        f->setWindowModality(Qt::ApplicationModal);
        if (m_naTela) {
            auto fazer = std::move(m_naTela);
            m_naTela = nullptr;
            Mostrar(f);
            fazer(f);
        }
        if (guarda && guarda->isVisible()) Fechar(guarda.data());
        return int(QDialog::Rejected);
    }

    // A dialog or menu that would wait for a person outside the seams: dismissed.
    void Desbloquear() {
        if (QWidget *p = QApplication::activePopupWidget()) p->close();
        QWidget *m = QApplication::activeModalWidget();
        // Anything over the screen being worked (a look-up list its focus opened, a window a
        // refusal opened) is dismissed: the sweep types only into the screen itself.
        if (!m || m == m_janela) return;
        if (auto *d = qobject_cast<QDialog *>(m)) d->reject();
        else m->close();
    }

    // Opens the screen and runs `fazer` on its window (the first one it shows), then closes
    // what is left, dropping what is still typed.
    void NaTela(const QString &nome, const std::function<void(QWidget *)> &fazer) {
        if (qEnvironmentVariableIsSet("ZV_DBG")) std::fprintf(stderr, "  open %s\n", qPrintable(nome));
        m_naTela = [this, fazer](QWidget *w) {
            m_janela = w;
            fazer(w);
        };
        const QList<QWidget *> antes = QApplication::topLevelWidgets();
        try {
            AbrirFormularioModulo(nome);
        } catch (const EAbort &) {
        }
        Processar();
        if (m_naTela) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (antes.contains(w) || !w->isVisible() || qobject_cast<QMenu *>(w)) continue;
                auto f = std::move(m_naTela);
                m_naTela = nullptr;
                Mostrar(w);
                f(w);
                break;
            }
        }
        m_naTela = nullptr;
        // Closing one may free others (a dialog the screen owns): each is checked as it comes.
        QList<QPointer<QWidget>> abertas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible() && !qobject_cast<QMenu *>(w)) abertas.append(w);
        for (const QPointer<QWidget> &w : abertas)
            if (w && w->isVisible()) Fechar(w);
        m_janela = nullptr;
        Processar();
    }

    // Sweep 1: each way off the screen with a text typed.
    void Digitado(const QString &nome) {
        tela = nome;
        QStringList caminhos;
        NaTela(nome, [&](QWidget *w) { caminhos = Caminhos(w); });
        for (const QString &caminho : caminhos) {
            bool perguntou = false, tinhaAlvo = false;
            QString qual;
            NaTela(nome, [&](QWidget *w) {
                const QPointer<QWidget> janela(w);
                const auto alvo = Digitar(w);
                if (!alvo) return;
                tinhaAlvo = true;
                qual = alvo->nome;
                const QString onde = tela + " " + alvo->nome + " " + caminho;
                respostaSaida = RespostaCancelar;
                perguntasSaida = 0;
                Sair(janela, caminho, *alvo);
                perguntou = perguntasSaida > 0;
                if (perguntou) {
                    // Esc on the question: back to the screen, nothing lost.
                    if (!Aberta(janela)) achados << onde + ": Esc on the question closed the screen";
                    else if (alvo->campo && alvo->campo->text() != kTexto && Guardado(*alvo) != kTexto)
                        achados << onde + ": Esc on the question lost the text";
                    respostaSaida = QStringLiteral("SIM");
                    perguntasSaida = 0;
                    const int antes = avisos;
                    if (Aberta(janela)) Sair(janela, caminho, *alvo);
                    // A save the screen refuses says why and keeps the screen with the text.
                    const bool recusada = avisos > antes && Aberta(janela) && AindaDigitado(*alvo);
                    if (Guardado(*alvo) != kTexto && !recusada)
                        achados << onde + ": \"Sim\" neither stored the text nor kept it with a refusal";
                } else if (Guardado(*alvo) != kTexto && !(Aberta(janela) && AindaDigitado(*alvo))) {
                    achados << onde + ": the text was neither stored nor asked about";
                }
                respostaSaida = QStringLiteral("NAO");
            });
            if (!tinhaAlvo || !perguntou) continue;
            NaTela(nome, [&](QWidget *w) {
                const QPointer<QWidget> janela(w);
                const auto alvo = Digitar(w);
                if (!alvo) return;
                respostaSaida = QStringLiteral("NAO");
                perguntasSaida = 0;
                Sair(janela, caminho, *alvo);
                if (perguntasSaida > 0 && Guardado(*alvo) == kTexto)
                    achados << tela + " " + alvo->nome + " " + caminho + ": \"Não\" stored the text";
            });
        }
    }

    // Sweep 2: an impossible value in each date, time and number field keeps the focus there.
    void Recusas(const QString &nome) {
        tela = nome;
        NaTela(nome, [&](QWidget *w) {
            const QPointer<QWidget> janela(w);
            for (const QPointer<QLineEdit> &campo : CamposEditaveis(w)) {
                if (!Aberta(janela) || !campo || !campo->isVisible() || !campo->isEnabled() || campo->isReadOnly())
                    continue;
                sql::FieldLink *l = Ligacao(campo);
                const sql::Field *f = l ? l->field() : nullptr;
                if (!f || !l->dataset() || l->dataset()->IsEmpty()) continue;
                const QString impossivel = Impossivel(f->DataType());
                if (impossivel.isEmpty()) continue;
                AbrirPaginasDe(campo);
                Clicar(campo);
                if (FecharListas() || QApplication::focusWidget() != campo) continue;
                Tecla(campo->window(), Qt::Key_A, Qt::ControlModifier);
                const int antes = avisos;
                zv::teste::Digitar(campo->window(), impossivel);
                Tecla(campo->window(), Qt::Key_Tab);
                Processar();
                FecharListas();
                // The refusal may put the focus back on a queued call: given the time a user's next
                // look takes, on a loaded machine too.
                if (avisos > antes)
                    (void)QTest::qWaitFor([&] { return !campo || !Aberta(janela) || campo->window()->focusWidget() == campo; }, 1000);
                if (avisos > antes && campo && Aberta(janela) && campo->window()->focusWidget() != campo)
                    achados << tela + " " + campo->objectName() + " \"" + impossivel +
                                   "\": refused, but the focus left the field";
            }
            for (QTableView *g : w->findChildren<QTableView *>()) {
                const QPointer<QTableView> grade(g);
                auto *m = qobject_cast<sql::DatasetModel *>(g->model());
                if (!m || !g->isVisible() || !g->isEnabled() || m->rowCount() == 0) continue;
                for (int c = 0; c < m->columnCount() && Aberta(janela) && grade; ++c) {
                    const sql::Field *f = m->fieldAt(c);
                    if (!f || !f->CanModify() || grade->isColumnHidden(c) || !(m->flags(m->index(0, c)) & Qt::ItemIsEditable))
                        continue;
                    const QString impossivel = Impossivel(f->DataType());
                    if (impossivel.isEmpty()) continue;
                    const int antes = avisos;
                    if (!NaCelula(grade, c, impossivel)) continue;
                    Tecla(grade->window(), Qt::Key_Tab);
                    Processar();
                    FecharListas();
                    // A refused cell opens again on a queued call.
                    if (avisos > antes)
                        (void)QTest::qWaitFor([&] {
                            return !grade || !Aberta(janela) ||
                                   (grade->currentIndex().column() == c && grade->currentIndex().row() == 0);
                        }, 1000);
                    if (avisos > antes && grade && Aberta(janela) &&
                        (grade->currentIndex().column() != c || grade->currentIndex().row() != 0))
                        achados << tela + " " + grade->objectName() + " column " + f->FieldName() + " \"" +
                                       impossivel + "\": refused (\"" + ultimoAviso + "\"), but the cell was left for row " +
                                       QString::number(grade->currentIndex().row()) + " column " +
                                       QString::number(grade->currentIndex().column());
                    if (grade && EditorAberto(grade)) Esc(grade->window());
                    // One refused cell per grid proves the grid's rule; the next column would start
                    // from the row the refusal left in edit, and its own refusal would take the
                    // cell back from under the next check.
                    if (avisos > antes) break;
                }
            }
        });
    }

private:
    static QString Impossivel(sql::FieldType t) {
        switch (t) {
        case sql::FieldType::Date:
        case sql::FieldType::DateTime: return QStringLiteral("31/02/2026");
        case sql::FieldType::Time: return QStringLiteral("25:99");
        case sql::FieldType::Integer:
        case sql::FieldType::LargeInt:
        case sql::FieldType::Float: return QStringLiteral("1x2");
        default: return {};
        }
    }

    static QList<QPointer<QLineEdit>> CamposEditaveis(QWidget *w) {
        QList<QPointer<QLineEdit>> campos;
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            if (e->window() == w && !qobject_cast<QComboBox *>(e->parentWidget()) && Ligacao(e)) campos.append(e);
        return campos;
    }

    // The text typed over the first row's cell, its editor left open; false when the cell opens
    // no editor (the screen keeps the column for its own keys).
    static bool NaCelula(const QPointer<QTableView> &grade, int coluna, const QString &texto) {
        if (!grade || grade->editTriggers() == QAbstractItemView::NoEditTriggers) return false;
        ClicarCelula(grade, 0, coluna);
        if (grade && !EditorAberto(grade) && !FecharListas()) Tecla(grade->window(), Qt::Key_F2);
        if (!grade || FecharListas() || !EditorAberto(grade)) return false;
        Tecla(grade->window(), Qt::Key_A, Qt::ControlModifier);
        zv::teste::Digitar(grade->window(), texto);
        return grade && EditorAberto(grade);
    }

    // The ways off the window: its close buttons, Esc, the window's close.
    static QStringList Caminhos(QWidget *w) {
        static const QRegularExpression saida(QStringLiteral("^(Bt|Im)?(Saida|Sair|Sai|Fechar)$|^(Sa[ií]da|Sair|Fechar)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        QStringList caminhos;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (b->window() != w || !b->isVisible() || !b->isEnabled()) continue;
            QString legenda = b->text();
            legenda.remove(QLatin1Char('&'));
            if (saida.match(b->objectName()).hasMatch() || saida.match(legenda.trimmed()).hasMatch())
                caminhos << QStringLiteral("button:") + (b->objectName().isEmpty() ? legenda : b->objectName());
        }
        caminhos << QStringLiteral("Esc") << QStringLiteral("close");
        // Another record: a click on another row of a grid that shows the screen's rows.
        for (QTableView *g : w->findChildren<QTableView *>()) {
            auto *m = qobject_cast<sql::DatasetModel *>(g->model());
            if (m && g->window() == w && g->isVisible() && g->isEnabled() && m->rowCount() > 1) {
                caminhos << QStringLiteral("record");
                break;
            }
        }
        return caminhos;
    }

    void Sair(const QPointer<QWidget> &janela, const QString &caminho, const Alvo &alvo) {
        if (!Aberta(janela)) return;
        if (qEnvironmentVariableIsSet("ZV_DBG")) std::fprintf(stderr, "  way %s\n", qPrintable(caminho));
        try {
            if (caminho == QLatin1String("record")) {
                OutroRegistro(janela, alvo);
            } else if (caminho == QLatin1String("Esc")) {
                Esc(janela);
            } else if (caminho == QLatin1String("close")) {
                janela->close();
            } else {
                const QString nome = caminho.mid(int(qstrlen("button:")));
                for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
                    if (b->window() == janela && b->isVisible() && (b->objectName() == nome || (b->objectName().isEmpty() && QString(b->text()).remove('&') == nome))) {
                        Clicar(b);
                        break;
                    }
            }
        } catch (const EAbort &) {
        }
        Processar();
    }

    // A click on another row of the grid that shows the row typed over (none: nothing to do).
    static void OutroRegistro(const QPointer<QWidget> &janela, const Alvo &a) {
        for (QTableView *g : janela->findChildren<QTableView *>()) {
            auto *m = qobject_cast<sql::DatasetModel *>(g->model());
            if (!m || g->window() != janela || !g->isVisible() || !g->isEnabled() || m->rowCount() < 2) continue;
            if (!a.dados || m->dataset() != a.dados) continue;
            const int atual = qMax(0, g->currentIndex().row());
            const int coluna = g->currentIndex().isValid() ? g->currentIndex().column() : -1;
            ClicarCelula(g, atual == 0 ? 1 : 0, coluna);
            return;
        }
    }

    void Fechar(const QPointer<QWidget> &w) {
        const QString antes = respostaSaida;
        respostaSaida = QStringLiteral("NAO");
        if (w && w->isVisible()) w->close();
        Processar();
        respostaSaida = antes;
    }

    // The key of the row and where it is stored, read before anything is typed.
    static bool Localizar(sql::Dataset *ds, const sql::Field *f, Alvo &a) {
        if (!ds || !f || !ds->Active() || ds->IsEmpty() || !ds->CanModify() || !f->CanModify()) return false;
        if (f->DataType() != sql::FieldType::String || f->Size() < kTexto.size() || !f->EditMask().isEmpty()) return false;
        const sql::Field *chave = ds->FindField(ds->KeyField());
        if (!chave || chave->IsNull()) return false;
        a.tabela = ds->UpdateTable();
        a.colunaSql = f->FieldName();
        a.chave = chave->FieldName();
        a.valorChave = chave->Value();
        a.antes = f->AsString();
        a.dados = ds;
        return !a.tabela.isEmpty() && a.antes != kTexto;
    }

    QString Guardado(const Alvo &a) const {
        if (a.tabela.isEmpty()) return {};
        return valor(QStringLiteral("select %1 from %2 where %3=%4")
                         .arg(a.colunaSql, a.tabela, a.chave, ColocarAspas(a.valorChave.toString())))
            .trimmed();
    }

    static bool AindaDigitado(const Alvo &a) {
        if (a.campo) return a.campo->text() == kTexto;
        return a.grade && (TextoCelula(a.grade, a.grade->currentIndex().row(), a.coluna) == kTexto ||
                           (EditorAberto(a.grade) && qobject_cast<QLineEdit *>(EditorAberto(a.grade)) &&
                            static_cast<QLineEdit *>(EditorAberto(a.grade))->text() == kTexto));
    }

    // The text typed into the first bound text field over a stored row that takes it, and left
    // with Tab; else into such a cell of a bound grid. None when the screen has no such field.
    std::optional<Alvo> Digitar(QWidget *w) {
        const QPointer<QWidget> janela(w);
        int tentativas = 0;
        for (const QPointer<QLineEdit> &campo : CamposEditaveis(w)) {
            if (!Aberta(janela) || !campo || !campo->isVisible() || !campo->isEnabled() || campo->isReadOnly() ||
                !campo->inputMask().isEmpty())
                continue;
            sql::FieldLink *l = Ligacao(campo);
            Alvo a;
            if (!l || !Localizar(l->dataset(), l->field(), a)) continue;
            if (++tentativas > 4) break;
            AbrirPaginasDe(campo);
            Clicar(campo);
            if (FecharListas() || !campo || QApplication::focusWidget() != campo) continue;
            const int antes = avisos;
            Tecla(campo->window(), Qt::Key_A, Qt::ControlModifier);
            zv::teste::Digitar(campo->window(), kTexto);
            if (!campo || campo->text() != kTexto) continue;
            Tecla(campo->window(), Qt::Key_Tab);
            Processar();
            if (FecharListas() || avisos != antes || !campo || campo->text() != kTexto) return std::nullopt;
            a.nome = campo->objectName();
            a.campo = campo;
            return a;
        }
        for (QTableView *g : w->findChildren<QTableView *>()) {
            QPointer<QTableView> grade(g);
            auto *m = qobject_cast<sql::DatasetModel *>(g->model());
            if (!m || g->window() != w || !g->isVisible() || !g->isEnabled() || m->rowCount() == 0) continue;
            for (int c = 0; c < m->columnCount() && grade; ++c) {
                Alvo a;
                if (grade->isColumnHidden(c) || !(m->flags(m->index(0, c)) & Qt::ItemIsEditable)) continue;
                ClicarCelula(grade, 0, c);
                if (!grade || !Localizar(m->dataset(), m->fieldAt(c), a)) continue;
                if (++tentativas > 6) return std::nullopt;
                const int antes = avisos;
                if (!NaCelula(grade, c, kTexto) || FecharListas() || avisos != antes) return std::nullopt;
                Tecla(grade->window(), Qt::Key_Return);
                Processar();
                if (!grade || FecharListas() || avisos != antes || TextoCelula(grade, 0, c) != kTexto) return std::nullopt;
                a.nome = grade->objectName() + "." + a.colunaSql;
                a.grade = grade;
                a.coluna = c;
                return a;
            }
        }
        return std::nullopt;
    }

    std::function<void(QWidget *)> m_naTela;
    QPointer<QWidget> m_janela;
    QString m_pergunta;
    int m_vezes = 0;
};

class PercursoDigitado : public PercursoDasTelas {
protected:
    void Percorrer(const std::function<void(Varredura &, const QString &)> &cadaTela) {
        Varredura varredura;
        varredura.valor = [this](const QString &sql) { return Valor(sql); };
        Andanca andanca;
        andanca.mensagem = [&](const PedidoMensagem &p) { return varredura.Mensagem(p); };
        andanca.modal = [&](ui::ZvForm *f) { return varredura.Modal(f); };
        andanca.desbloquear = [&] { varredura.Desbloquear(); };
        andanca.tela = [&](const QString &tela) { cadaTela(varredura, tela); };
        PercursoDasTelas::Percorrer(
            kGrupos, QStringLiteral("insert into cliente (fantasia,nome,ativo) values ('SEGUNDO','SEGUNDO','S')"), andanca);
        EXPECT_TRUE(varredura.achados.isEmpty()) << varredura.achados.join('\n').toStdString();
    }
};

TEST_P(PercursoDigitado, NenhumaSaidaPerdeODigitadoSemPerguntar) {
    Percorrer([](Varredura &v, const QString &tela) { v.Digitado(tela); });
}

TEST_P(PercursoDigitado, ValorRecusadoMantemOFocoNoCampo) {
    Percorrer([](Varredura &v, const QString &tela) { v.Recusas(tela); });
}

INSTANTIATE_TEST_SUITE_P(Grupos, PercursoDigitado, ::testing::Range(0, kGrupos));

}  // namespace percurso_digitado
