#include "censo_recusa.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/displayzelvar.h"
#include "core/f3combosql.h"
#include "platform/comum/eabort.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "platform/ui/zvform.h"
#include "support/usuario.h"

#include <QtCore/QEventLoop>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QDoubleValidator>
#include <QtGui/QIntValidator>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace zv::teste {

// Named: the unity build puts this file beside the walk's own.
namespace sob_recusa {

// What the user types: a value the input's kind refuses, the keys typed while the refusal is
// up, and those typed after Ok. `motivo`: nothing of the kind can be refused.
struct Plano {
    QString recusado, sob, depois;
    // The keys may be completed from a list (a look-up, a list of codes): what is there begins with them.
    bool completa = false;
    QString motivo;
    // Refused as it is typed (no letter gets into a number): what can be typed and is refused on leaving.
    QString outro;
};

Plano Numero(const char *depois) { return {"zz", "12", depois, false, {}, "-"}; }

bool Mascarada(const QWidget *w) {
    auto *l = qobject_cast<const QLineEdit *>(w);
    return l && !l->inputMask().isEmpty();
}

// A number the screen did not give a kind: a validator of numbers, or the figures to the right.
bool Numerica(const QLineEdit *l) {
    return qobject_cast<const QIntValidator *>(l->validator()) || qobject_cast<const QDoubleValidator *>(l->validator()) ||
           (l->alignment() & Qt::AlignRight);
}

Plano Data(bool mascara, bool hora) {
    if (mascara) return {hora ? "310220261000" : "31022026", "1510", hora ? "20261030" : "2026"};
    return {hora ? "31/02/2026 10:00" : "31/02/2026", "15/10", hora ? "/2026 10:30" : "/2026"};
}

bool CampoSenha(const QWidget *w) {
    auto *l = qobject_cast<const QLineEdit *>(w);
    return l && l->echoMode() != QLineEdit::Normal;
}

Plano PlanoDe(const ui::EspecieEntrada &e, const QWidget *w) {
    const bool mascara = Mascarada(w);
    // A password its own screen checks (a wrong one refused): the keys typed under its refusal
    // stay in it, or go nowhere when the refusal sends the caret to another input.
    if (CampoSenha(w)) return {"90909", "1357", ""};
    // A list of choices takes no typing, whatever its kind: nothing refused to type under.
    if (auto *c = qobject_cast<const QComboBox *>(w); c && !c->isEditable())
        return {.motivo = "lista fechada: só se escolhe o que ela tem"};
    switch (e.especie) {
    case ui::Especie::Data: return Data(mascara, false);
    case ui::Especie::DataHora: return Data(mascara, true);
    case ui::Especie::Hora: return mascara ? Plano{"2575", "10", "30"} : Plano{"25:75", "10", ":30"};
    case ui::Especie::Inteiro: return Numero("3");
    case ui::Especie::Valor:
    case ui::Especie::Quantidade:
    case ui::Especie::Taxa: return Numero(e.decimais == 0 ? "3" : ",5");
    case ui::Especie::CodigoLista:
        if (e.codigos.isEmpty()) return {.motivo = "lista de códigos vazia: nada a escolher"};
        return {e.codigos.contains("ZZZ") ? "ZZY" : "ZZZ", e.codigos.first(), "", true};
    case ui::Especie::Consulta: return {"ZZZZZZZZ", "", "", true};
    case ui::Especie::Texto:
        return {.motivo = e.tamanho > 0 ? QStringLiteral("texto de %1 caracteres: o que não cabe não entra ao digitar, nada a recusar")
                                              .arg(e.tamanho)
                                        : QStringLiteral("texto livre: nada a recusar")};
    case ui::Especie::Desconhecida: break;
    }
    // No kind: by what the control is.
    if (auto *l = qobject_cast<const QLineEdit *>(w)) {
        const QString m = l->inputMask();
        if (m.contains(QLatin1String("99/99/9999"))) return Data(true, m.contains(QLatin1String("99:99")));
        if (m.startsWith(QLatin1String("99:99"))) return {"2575", "10", "30"};
        if (Numerica(l)) return Numero("3");
        if (mascara) return {.motivo = "máscara sem espécie: só entra o que ela aceita"};
    }
    if (qobject_cast<const QComboBox *>(w)) return {"ZZZ", "", "", true};
    if (qobject_cast<const QAbstractSpinBox *>(w)) return {.motivo = "caixa numérica: letras não entram ao digitar"};
    return {.motivo = "texto livre: nada a recusar"};
}

// The first editable cell of a grid's first row whose kind refuses something; -1: none.
int ColunaRecusavel(const QAbstractItemView *g, Plano &plano) {
    const QAbstractItemModel *m = g->model();
    if (!m || m->rowCount() == 0) {
        plano.motivo = QStringLiteral("grade sem linhas");
        return -1;
    }
    plano.motivo = QStringLiteral("nenhuma célula editável de espécie que recuse algo");
    for (int c = 0; c < m->columnCount(); ++c) {
        if (!(m->flags(m->index(0, c)) & Qt::ItemIsEditable)) continue;
        if (auto *t = qobject_cast<const QTableView *>(g); t && t->isColumnHidden(c)) continue;
        const Plano p = PlanoDe(ui::EspecieDaColuna(g, c), g);
        if (!p.motivo.isEmpty()) continue;
        plano = p;
        return c;
    }
    return -1;
}

// What an input holds now; a grid's: the cell's editor, else the cell.
QString Valor(const QWidget *w, int linha = 0, int coluna = -1) {
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w)) return c->currentText();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w)) return s->text();
    if (auto *g = qobject_cast<const QAbstractItemView *>(w)) {
        if (auto *e = qobject_cast<QLineEdit *>(EditorAberto(g))) return e->text();
        if (auto *c = qobject_cast<QComboBox *>(EditorAberto(g))) return c->currentText();
        const QAbstractItemModel *m = g->model();
        if (!m) return {};
        if (coluna >= 0) return m->index(linha, coluna).data(Qt::EditRole).toString();
        // Another grid: all it shows.
        QString tudo;
        for (int l = 0; l < std::min(m->rowCount(), 50); ++l)
            for (int c = 0; c < m->columnCount(); ++c) tudo += m->index(l, c).data(Qt::EditRole).toString() + '\t';
        return tudo;
    }
    if (w && w->metaObject()->indexOfProperty("plainText") >= 0) return w->property("plainText").toString();
    return {};
}

bool Mesmo(QString valor, QString esperado, bool digitos, bool prefixo) {
    if (digitos) {
        valor.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        esperado.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    }
    return prefixo ? valor.startsWith(esperado, Qt::CaseInsensitive) : valor == esperado;
}

QString SemAcentos(const QString &t) { return RemoverAcentos(t).remove(QLatin1Char(':')).simplified(); }

bool Pertence(const QWidget *entrada, const QWidget *w) { return w && entrada && (w == entrada || entrada->isAncestorOf(w)); }

// The census input a control is part of.
QWidget *EntradaDe(QWidget *w) {
    for (QWidget *a = w; a; a = a->parentWidget())
        if (ui::EhEntrada(a)) return a;
    return w;
}

// The name the user sees for an input: its label, a grid's the title of its current column.
QString NomeVisto(const QWidget *w) {
    if (!w) return {};
    if (auto *g = qobject_cast<const QAbstractItemView *>(w); g && g->model() && g->currentIndex().isValid())
        return g->model()->headerData(g->currentIndex().column(), Qt::Horizontal).toString();
    return sql::NomeDaEntrada(w);
}

QString Descrever(const QWidget *w) {
    if (!w) return QStringLiteral("nenhum controle");
    QString d = QLatin1String(w->metaObject()->className());
    if (!w->objectName().isEmpty()) d += ' ' + w->objectName();
    if (QWidget *e = EntradaDe(const_cast<QWidget *>(w)); e != w) d += QStringLiteral(" de ") + Descrever(e);
    else d += QStringLiteral(" \"%1\"").arg(NomeVisto(w));
    if (!w->isVisible()) d += QStringLiteral(" (escondido)");
    return d;
}

// While the message window is up, what the screen let go before it (the cell editor a refusal
// closed) is not freed: the program's message runs a loop of its own, which frees only what was
// let go inside it, while the test's hands free whatever is pending at each click.
class AdiarExclusoes : public QObject {
public:
    AdiarExclusoes() {
        for (QWidget *w : QApplication::allWidgets()) m_antes.insert(w);
        qApp->installEventFilter(this);
    }
    ~AdiarExclusoes() override {
        qApp->removeEventFilter(this);
        for (const QPointer<QObject> &o : m_adiadas)
            if (o) o->deleteLater();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::DeferredDelete || !m_antes.contains(o)) return false;
        m_adiadas.append(o);
        return true;
    }

private:
    QSet<QObject *> m_antes;
    QList<QPointer<QObject>> m_adiadas;
};

// The first notice while it is armed is shown on the screen as the message window shows it,
// `sob` is typed while it is up, and it is answered with a click on Ok; every other message goes
// to the walker. Records what the notice said and what the inputs of the window held then.
class RecusaNaTela {
public:
    RecusaNaTela(QString sob, QPointer<QWidget> janela) : m_sob(std::move(sob)), m_janela(std::move(janela)) {
        m_anterior = DefinirApresentadorMensagem([this](const PedidoMensagem &p) { return Apresentar(p); });
    }
    ~RecusaNaTela() { DefinirApresentadorMensagem(m_anterior); }
    RecusaNaTela(const RecusaNaTela &) = delete;
    RecusaNaTela &operator=(const RecusaNaTela &) = delete;

    bool armada = false, mostrada = false;
    QString texto;
    QPointer<QWidget> focar;
    QList<QPair<QPointer<QWidget>, QString>> antes;  // the window's inputs as the refusal came up

    // For the next refusal: the one shown was another's.
    void Rearmar() {
        mostrada = false;
        texto.clear();
        focar.clear();
        antes.clear();
        armada = true;
    }

private:
    // The message window runs in a loop of its own, as its exec() does in the program.
    QString Apresentar(const PedidoMensagem &p) {
        if (!armada || mostrada || TipoPergunta(p.tipo)) return m_anterior(p);
        const AdiarExclusoes adiar;
        QString resposta;
        QEventLoop laco;
        QTimer::singleShot(0, &laco, [&] {
            resposta = Responder(p);
            laco.quit();
        });
        laco.exec();
        return resposta;
    }

    QString Responder(const PedidoMensagem &p) {
        mostrada = true;
        texto = p.texto;
        focar = p.focar;
        if (m_janela)
            for (const ui::EntradaCenso &e : ui::Entradas(m_janela))
                if (e.controle) antes.append({e.controle, Valor(e.controle)});
        return ResponderNaTela(p, m_janela, m_sob,
                               {&TDisplayZelvar::BtOk, &TDisplayZelvar::BtNovoOk, &TDisplayZelvar::BtSim, &TDisplayZelvar::BtNovoSim});
    }

    QString m_sob;
    QPointer<QWidget> m_janela;
    ApresentadorMensagem m_anterior;
};

// Types the refused value as a user does: the text selected first, replaced. A refusal raised
// as the caret came in (the input left before refused what it had) stops it before the typing.
bool DigitarRecusado(QWidget *entrada, int coluna, const QString &texto, const RecusaNaTela *recusa = nullptr) {
    const QPointer<QWidget> w(entrada);
    if (auto *g = qobject_cast<QAbstractItemView *>(entrada)) {
        ClicarCelula(g, 0, coluna);
        if (!w) return false;
        FecharListas();
        if (!EditorAberto(g)) Tecla(g->window(), Qt::Key_F2);
        if (!w || !EditorAberto(g)) return false;
    } else {
        QWidget *alvo = entrada;
        if (auto *c = qobject_cast<QComboBox *>(entrada); c && c->lineEdit()) alvo = c->lineEdit();
        Clicar(alvo);
        if (!w) return false;
        FecharListas();
    }
    if (recusa && recusa->mostrada) return w != nullptr;
    Tecla(w->window(), Qt::Key_A, Qt::ControlModifier);
    zv::teste::Digitar(w->window(), texto);
    return w != nullptr;
}

}  // namespace sob_recusa

using namespace sob_recusa;

void VarrerRecusa(VisitaEntrada &v, int vez) {
    const QPointer<QWidget> janela = v.janela, painel = v.painel, entrada = v.entrada;
    Plano plano = PlanoDe(ui::EspecieDe(entrada), entrada);
    int coluna = -1;
    if (auto *g = qobject_cast<QAbstractItemView *>(entrada.data())) coluna = ColunaRecusavel(g, plano);
    if (!plano.motivo.isEmpty()) {
        v.linha.motivo = plano.motivo;
        return;
    }
    const bool porTab = vez % 2 == 0;
    const auto onde = [&] {
        return v.linha.tela + " " + v.linha.janela + (v.linha.painel.isEmpty() ? "" : " " + v.linha.painel) + " " +
                         v.linha.nome + " (" + v.linha.como + ") " + plano.recusado + (porTab ? " Tab" : " Enter");
    };
    v.respostaOutras = QStringLiteral("SIM");
    RecusaNaTela recusa(plano.sob, janela);
    recusa.armada = true;
    try {
        if (!DigitarRecusado(entrada, coluna, plano.recusado, &recusa) || !entrada || !JanelaAberta(janela)) {
            v.linha.motivo = QStringLiteral("não se conseguiu digitar nela");
            return;
        }
        Processar();
        // Refused as the caret came in: the keys typed under it are where the caret is, and the
        // input is typed into once that refusal is over.
        if (recusa.mostrada) {
            QWidget *foco = QApplication::focusWidget();
            if (!foco || !ui::EhEntrada(EntradaDe(foco)) || !foco->isVisible())
                v.achados << v.linha.tela + " " + v.linha.nome + ": after \"" + recusa.texto +
                                 "\", raised as the caret came in, the caret is in " + Descrever(foco);
            recusa.Rearmar();
            if (!entrada || !JanelaAberta(janela) || !DigitarRecusado(entrada, coluna, plano.recusado, &recusa)) {
                v.linha.motivo = QStringLiteral("não se conseguiu digitar nela");
                return;
            }
        }
    } catch (const EAbort &) {
    }
    Processar();
    // The refusal came as the caret left the input before (its value refused, checked as that
    // input was swept): the caret must be in the input the message sends the user to.
    if (recusa.mostrada && recusa.focar && !Pertence(recusa.focar, entrada)) {
        recusa.armada = false;
        QWidget *foco = QApplication::focusWidget();
        if (!Pertence(recusa.focar, foco) || !foco->isVisible())
            v.achados << onde() + ": after \"" + recusa.texto + "\", raised on leaving the input before, the caret is in " +
                             Descrever(foco) + ", not in " + Descrever(recusa.focar);
        v.linha.motivo = QStringLiteral("a entrada deixada antes recusou o que tinha: \"%1\"").arg(recusa.texto);
        return;
    }
    const auto naoEntrou = [&] {
        const QString tem = Valor(entrada, 0, coluna);
        return !recusa.mostrada && entrada && !Mesmo(tem, plano.recusado, false, false) &&
               !Mesmo(tem, plano.recusado, Mascarada(entrada), false);
    };
    if (naoEntrou() && !plano.outro.isEmpty()) {
        const QString primeiro = plano.recusado;
        plano.recusado = plano.outro;
        try {
            DigitarRecusado(entrada, coluna, plano.recusado);
        } catch (const EAbort &) {
        }
        Processar();
        if (naoEntrou()) plano.recusado = primeiro + "\" nem \"" + plano.outro;
    }
    // Refused as it was typed: nothing left to type under.
    if (naoEntrou()) {
        v.linha.motivo = QStringLiteral("recusa ao digitar: \"%1\" não entra").arg(plano.recusado);
        return;
    }
    const auto agir = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const EAbort &) {
        }
        Processar();
    };
    if (!recusa.mostrada && entrada) agir([&] { Tecla(entrada->window(), porTab ? Qt::Key_Tab : Qt::Key_Return); });
    if (!recusa.mostrada && JanelaAberta(janela)) {
        QAbstractButton *gravar = ui::BotaoDeGravar(painel ? painel.data() : janela.data());
        if (gravar && gravar->isVisible() && gravar->isEnabled()) agir([&] { Clicar(gravar); });
    }
    recusa.armada = false;
    if (!recusa.mostrada) {
        v.linha.motivo = QStringLiteral("não recusou \"%1\" ao sair nem ao gravar").arg(plano.recusado);
        return;
    }
    // The panel did what it was asked and closed: what it said then (a receipt not printed) is
    // no refusal of the input, which kept what it held.
    if (painel && painel->isHidden() && JanelaAberta(janela)) {
        v.linha.motivo = QStringLiteral("não recusou \"%1\": o painel gravou e fechou (\"%2\")").arg(plano.recusado, recusa.texto.left(60));
        return;
    }
    // The keys held under the refusal go once the refusal has had its effect and the window is
    // the active one again; the user goes on typing.
    for (int i = 0; i < 20 && JanelaAberta(janela) && QApplication::activeWindow() != janela->window(); ++i) QTest::qWait(10);
    QTest::qWait(20);
    Processar();
    if (!JanelaAberta(janela)) {
        v.achados << onde() + ": the window closed under the refusal \"" + recusa.texto + "\"";
        return;
    }
    if (qEnvironmentVariableIsSet("ZV_DBG"))
        qWarning() << "recusa" << onde() << recusa.texto << QApplication::focusWidget() << Valor(entrada, 0, coluna);
    if (!plano.depois.isEmpty()) zv::teste::Digitar(janela, plano.depois);
    FecharListas();
    Processar();
    v.linha.recusa = true;
    v.linha.motivo.clear();

    QWidget *foco = QApplication::focusWidget();
    QWidget *alvo = entrada;
    if (!Pertence(entrada, foco)) {
        QWidget *noFoco = EntradaDe(foco);
        const QString nome = NomeVisto(noFoco);
        if ((recusa.focar && Pertence(recusa.focar, foco)) ||
            (ui::EhEntrada(noFoco) && nome.size() > 2 && SemAcentos(recusa.texto).contains(SemAcentos(nome), Qt::CaseInsensitive))) {
            alvo = noFoco;
        } else {
            v.achados << onde() + ": after \"" + recusa.texto + "\" the caret is in " + Descrever(foco) + ", not in the refused input" +
                             (recusa.focar ? " nor in " + Descrever(recusa.focar) : QString());
            return;
        }
    }
    if (!foco->isVisible() || foco->visibleRegion().isEmpty())
        v.achados << onde() + ": after \"" + recusa.texto + "\" the caret rests on " + Descrever(foco) + ", which is not shown";
    // Keys under a refusal of the input typed in replace its text, and so do they in the input the
    // message sends the caret back to (its text selected); an input the screen itself moved the
    // caret to gets them after what it held (a grid's cell: what the cell holds, its editor not
    // taken in yet). A password's keys go to no other input.
    QString esperado = plano.sob + plano.depois;
    const bool devolvida = recusa.focar && Pertence(recusa.focar, alvo);
    if (auto *g = qobject_cast<QAbstractItemView *>(alvo); g && alvo != entrada && !devolvida)
        esperado = g->currentIndex().data(Qt::EditRole).toString() + esperado;
    else if (alvo != entrada)
        for (const auto &[w, era] : recusa.antes)
            if (w == alvo)
                esperado = CampoSenha(entrada) || CampoSenha(alvo) ? era : devolvida ? esperado : era + esperado;
    QString tem = Valor(alvo, 0, alvo == entrada ? coluna : -1);
    // Nothing typed under it: the cell the caret was sent to, not opened.
    if (auto *g = qobject_cast<QAbstractItemView *>(alvo); g && alvo != entrada && !EditorAberto(g))
        tem = g->currentIndex().data(Qt::EditRole).toString();
    QWidget *editor = qobject_cast<QAbstractItemView *>(alvo) ? EditorAberto(static_cast<QAbstractItemView *>(alvo)) : alvo;
    if (auto *c = qobject_cast<QComboBox *>(editor); c && c->lineEdit()) editor = c->lineEdit();
    if (auto *e = qobject_cast<QLineEdit *>(editor); alvo != entrada && e && e->inputMask().isEmpty())
        esperado = esperado.left(e->maxLength());  // what does not fit is not typed
    // Keys sent on to a look-up or a list are its own typing: it keeps only what its list has.
    ui::EspecieEntrada doAlvo = ui::EspecieDe(alvo);
    if (auto *g = qobject_cast<QAbstractItemView *>(alvo)) doAlvo = ui::EspecieDaColuna(g, g->currentIndex().column());
    const bool listada = alvo != entrada && (doAlvo.especie == ui::Especie::CodigoLista || doAlvo.especie == ui::Especie::Consulta);
    if (!listada && !Mesmo(tem, esperado, Mascarada(editor), plano.completa))
        v.achados << onde() + ": after \"" + recusa.texto + "\", \"" + plano.sob + "\" typed under it and \"" + plano.depois +
                         "\" after Ok, " + Descrever(alvo) + " holds \"" + tem + "\"";
    for (const auto &[w, era] : recusa.antes) {
        if (!w || w == alvo || w == entrada || Valor(w) == era) continue;
        v.achados << onde() + ": keys typed under \"" + recusa.texto + "\" changed " + Descrever(w) + ": \"" + era + "\" -> \"" +
                         Valor(w) + "\"";
    }
}

}  // namespace zv::teste
