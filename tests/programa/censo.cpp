#include "censo.h"
#include "censo_valor.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/displayzelvar.h"
#include "core/editartabela.h"
#include "core/f3combosql.h"
#include "platform/comum/avisos.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/janelasmodais.h"
#include "platform/ui/zvform.h"
#include "shell/frames.h"
#include "support/usuario.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QLockFile>
#include <QtCore/QMap>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <cstdio>

namespace zv::teste {

namespace {

const QString kCabecalho = QStringLiteral(
    "janela\tpainel ou página\tcomo\tentrada\tclasse\tespécie\tligada\tdigitado\trecusa\tvalor\tida e volta\tteclas\tmotivo");

const QString kAlcancada = QStringLiteral("alcançada por ");
const QString kEm = QStringLiteral(" em ");
const QString kSemDigitacao = QStringLiteral("não aceita digitação (desabilitada ou só leitura)");
const QString kPaginaOculta = QStringLiteral("página que a tela não mostra");
// Reopened afresh, the screen's way in did not open it: it opened after the actions the walk did
// before it there (the state they left: a new row, a field's focus).
const QString kCaminhoDeEstado =
    QStringLiteral("o caminho só a abriu depois das ações feitas antes na tela (o estado que deixaram)");
const QString kNaoSaoDados = QStringLiteral("não são dados");
const QString kNaoSaoDadosBusca = QStringLiteral("não são dados (busca ou filtro)");
const QString kPainelFechado = QStringLiteral("painel que nenhum botão, menu ou tecla da tela abriu");
const QString kPainelDeOutraJanela =
    QStringLiteral("painel de uma janela que uma ação da tela abriu (o percurso age só na janela da tela)");

bool Aberta(const QPointer<QWidget> &w) {
    if (!w || !w->isVisible()) return false;
    auto *f = qobject_cast<ui::ZvForm *>(w.data());
    return !f || !f->Fechada();
}

QString Classe(const QWidget *w) { return QLatin1String(w->metaObject()->className()); }

QString SemAtalho(QString t) { return t.remove(QLatin1Char('&')).simplified(); }

QString NomeBotao(const QAbstractButton *b) { return b->objectName().isEmpty() ? SemAtalho(b->text()) : b->objectName(); }

// The page an input lies on, by the caption of its tab ("" outside pages).
QString PaginaDe(const QWidget *w, const QWidget *janela) {
    for (const QWidget *a = w; a && a != janela; a = a->parentWidget()) {
        auto *pilha = qobject_cast<const QStackedWidget *>(a->parentWidget());
        if (!pilha) continue;
        if (auto *abas = qobject_cast<const QTabWidget *>(pilha->parentWidget()))
            return SemAtalho(abas->tabText(abas->indexOf(const_cast<QWidget *>(a))));
        return QStringLiteral("%1").arg(pilha->indexOf(const_cast<QWidget *>(a)));
    }
    return {};
}

// A page of a tab whose tab the screen hides or disables can be opened by no user.
bool PaginaMostrada(const QWidget *w, const QWidget *janela) {
    for (const QWidget *a = w; a && a != janela; a = a->parentWidget()) {
        auto *pilha = qobject_cast<const QStackedWidget *>(a->parentWidget());
        auto *abas = pilha ? qobject_cast<const QTabWidget *>(pilha->parentWidget()) : nullptr;
        if (!abas) continue;
        const int i = abas->indexOf(const_cast<QWidget *>(a));
        if (i >= 0 && (!abas->isTabVisible(i) || !abas->isTabEnabled(i))) return false;
    }
    return true;
}

// The part of the window that hides the input, though its page were opened and its panel shown:
// what the screen hid (a frame it shows in some state, a page of a stack no tab switches).
const QWidget *Escondida(const QWidget *w, const QWidget *janela) {
    for (const QWidget *a = w; a && a != janela; a = a->parentWidget()) {
        if (!a->isHidden() || ui::EhPainel(a)) continue;
        // A page its tab opens; not one whose tabs the screen hid (its own buttons open it).
        auto *pilha = qobject_cast<const QStackedWidget *>(a->parentWidget());
        auto *abas = pilha ? qobject_cast<const QTabWidget *>(pilha->parentWidget()) : nullptr;
        if (abas && !abas->tabBar()->isHidden()) continue;
        return a;
    }
    return nullptr;
}

QString Lugar(const ui::EntradaCenso &e, const QWidget *janela) {
    if (e.painel) return QStringLiteral("painel ") + (e.painel->objectName().isEmpty() ? Classe(e.painel) : e.painel->objectName());
    const QString pagina = PaginaDe(e.controle, janela);
    return pagina.isEmpty() ? QString() : QStringLiteral("página ") + pagina;
}

QString EscondidoPelaTela(const QWidget *oculta) {
    const QString nome = oculta->objectName().isEmpty() ? Classe(oculta) : oculta->objectName();
    if (const QString porque = ui::PorqueOculta(oculta); !porque.isEmpty())
        return QStringLiteral("não está à vista (%1 escondido pela tela: %2)").arg(nome, porque);
    return QStringLiteral("não está à vista (%1 escondido pela tela)").arg(nome);
}

// Why the input cannot be reached as the window stands; empty when it can.
QString ForaDeAlcance(const ui::EntradaCenso &e, const QWidget *janela) {
    // A panel its screen says it never shows is not one no action happened to open.
    if (e.painel && e.painel->isHidden()) return ui::PorqueOculta(e.painel).isEmpty() ? kPainelFechado : EscondidoPelaTela(e.painel);
    if (!PaginaMostrada(e.controle, janela)) return kPaginaOculta;
    if (const QWidget *oculta = Escondida(e.controle, janela)) return EscondidoPelaTela(oculta);
    // Off until the screen enables it (its "Alterar", a choice): the action that does is its way.
    if (!e.controle->isEnabledTo(const_cast<QWidget *>(janela)) || ui::SomenteLeitura(e.controle)) return kSemDigitacao;
    return {};
}

// A click at the input's middle reaches it: inside its window and the part of it shown, over
// nothing that covers it.
bool AoAlcanceDoMouse(const QWidget *w) {
    const QWidget *janela = w->window();
    const QPoint centro = w->mapTo(janela, w->rect().center());
    const QWidget *alvo = janela->childAt(centro);
    return alvo && (alvo == w || w->isAncestorOf(alvo)) && w->visibleRegion().boundingRect().contains(w->rect().center());
}

// The names of a window's inputs: the object name, or for one without a name its place among
// the unnamed inputs of its nearest named container ("PnDados#1"): a place counted in the whole
// window would shift with every input a screen adds as it goes.
QStringList NomesEntradas(const QList<ui::EntradaCenso> &todas) {
    QStringList nomes;
    QHash<QString, int> contagem;
    for (const ui::EntradaCenso &e : todas) {
        if (!e.nome.isEmpty() || !e.controle) {
            nomes << (e.nome.isEmpty() ? QStringLiteral("#") : e.nome);
            continue;
        }
        QString dono;
        for (const QWidget *a = e.controle->parentWidget(); a && dono.isEmpty(); a = a->parentWidget()) {
            if (a->isWindow()) break;
            dono = a->objectName().startsWith(QLatin1String("qt_")) ? QString() : a->objectName();
        }
        nomes << dono + QStringLiteral("#%1").arg(contagem[dono]++);
    }
    return nomes;
}

QList<QWidget *> JanelasNovas(const QList<QWidget *> &antes, const QList<QPointer<QWidget>> &fora) {
    QList<QWidget *> novas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible() && !qobject_cast<QMenu *>(w) && !fora.contains(w) &&
            !qobject_cast<TF3ComboSql *>(w) && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            novas << w;
    return novas;
}

QString Teclas(int tecla) {
    if (tecla == Qt::Key_Insert) return QStringLiteral("Insert");
    return QStringLiteral("F%1").arg(tecla - Qt::Key_F1 + 1);
}

int TeclaDe(const QString &nome) {
    if (nome == QLatin1String("Insert")) return Qt::Key_Insert;
    return Qt::Key_F1 + nome.mid(1).toInt() - 1;
}

QString Sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

// A button the user reaches: shown, or on a page of the window not open now (its tab opens it).
bool BotaoAlcancavel(const QAbstractButton *b, const QWidget *janela) {
    if (b->window() != janela || !b->isEnabled()) return false;
    if (b->isVisible()) return true;
    if (b->isHidden()) return false;
    if (const QWidget *p = ui::PainelDe(b); p && p->isHidden()) return false;
    return PaginaMostrada(b, janela) && !Escondida(b, janela);
}

const QString kLinha = QStringLiteral("linha ");
const QString kMarca = QStringLiteral("marca ");

// The grids and trees of the window that hold rows: a user picks one before the buttons that act
// on a row (a customer's account, an activity's pages).
QStringList LinhasAEscolher(const QWidget *janela) {
    QStringList r;
    for (QAbstractItemView *g : janela->findChildren<QAbstractItemView *>())
        if (g->window() == janela && g->isVisible() && g->isEnabled() && !g->objectName().isEmpty() &&
            !g->objectName().startsWith(QLatin1String("qt_")) && g->model() && g->model()->rowCount() > 0)
            r << kLinha + g->objectName();
    return r;
}

// A choice of a list the screen offers for what it shows (a view, a kind of document), not for
// data: each item a user can pick there, "escolha <list>: <item>". What a view shows (its rows,
// its buttons) is reached after the choice, one level further.
const QString kEscolha = QStringLiteral("escolha ");

QStringList EscolhasAFazer(const QWidget *janela) {
    QStringList r;
    for (const QComboBox *c : janela->findChildren<QComboBox *>())
        if (c->window() == janela && !ui::PainelDe(c) && c->isVisible() && c->isEnabled() && !c->isEditable() &&
            !ui::SaoDados(c) && !c->objectName().isEmpty() && c->count() > 1 && c->count() <= 6)
            for (int i = 0; i < c->count(); ++i)
                if (i != c->currentIndex()) r << kEscolha + c->objectName() + QStringLiteral(": ") + c->itemText(i);
    return r;
}

// The deepest first leaf of a tree (a row of data, under its groups).
QModelIndex FolhaMaisFunda(const QAbstractItemModel *m, const QModelIndex &pai, int &profundidade) {
    QModelIndex melhor;
    int maior = -1;
    for (int r = 0; r < m->rowCount(pai); ++r) {
        const QModelIndex i = m->index(r, 0, pai);
        int p = 0;
        QModelIndex f = m->hasChildren(i) ? FolhaMaisFunda(m, i, p) : i;
        if (f.isValid() && p > maior) melhor = f, maior = p;
    }
    profundidade = maior + 1;
    return melhor;
}

// A click on the row: in a grid the first; in a tree the deepest first leaf, each group above it
// clicked and opened with the arrow key.
void EscolherLinha(QAbstractItemView *g) {
    const QAbstractItemModel *m = g->model();
    if (!m || m->rowCount() == 0) return;
    auto *arvore = qobject_cast<QTreeView *>(g);
    if (!arvore) {
        ClicarCelula(g, 0);
        return;
    }
    int profundidade = 0;
    const QPersistentModelIndex folha = FolhaMaisFunda(m, QModelIndex(), profundidade);
    QList<QPersistentModelIndex> caminho;
    for (QModelIndex i = folha; i.isValid(); i = i.parent()) caminho.prepend(i);
    for (const QPersistentModelIndex &i : caminho) {
        if (!g || !i.isValid()) return;
        arvore->scrollTo(i);
        const QRect r = arvore->visualRect(i).intersected(arvore->viewport()->rect());
        if (!r.isValid()) return;
        ClicarEm(arvore->viewport(), r.center());
        if (g && i != folha && !arvore->isExpanded(i)) Tecla(g->window(), Qt::Key_Right);
    }
}

// The steps of a way in: "botão A > menu B > item" is the button, then the menu's item.
QStringList Passos(const QString &acao) {
    const QStringList partes = acao.split(QStringLiteral(" > "));
    QStringList passos;
    for (int i = 0; i < partes.size(); ++i) {
        if (partes[i].startsWith(QLatin1String("menu ")) && i + 1 < partes.size()) {
            passos << partes[i] + QStringLiteral(" > ") + partes[i + 1];
            ++i;
        } else {
            passos << partes[i];
        }
    }
    return passos;
}


// The reasons the walk gives for not reaching an input there (not the sweeps' findings about
// one it reached): the same input reached by another way is "alcançada por" that way.
bool NaoAlcancada(const QString &motivo) {
    static const QStringList motivos{
        kPainelFechado,
        kPainelDeOutraJanela,
        QStringLiteral("página que a tela não mostra"),
        QStringLiteral("não está à vista"),
        QStringLiteral("fora da parte visível da janela"),
        QStringLiteral("o painel não abriu pelo mesmo caminho"),
        QStringLiteral("não foi achada ao abrir a janela de novo"),
        QStringLiteral("não aceita digitação (desabilitada ou só leitura)"),
        kCaminhoDeEstado,
    };
    return motivo.startsWith(kAlcancada) || motivo.startsWith(QStringLiteral("não está à vista")) ||
           motivo.startsWith(QStringLiteral("fora da parte visível da janela")) ||
           motivo.startsWith(kPainelFechado) || motivos.contains(motivo);
}

// A reason that does not say why: what the census test takes for an input left unreached.
bool Vaga(const QString &motivo) {
    static const QStringList vagas{
        kPainelFechado,
        QStringLiteral("não está à vista"),
        QStringLiteral("o painel não abriu pelo mesmo caminho"),
        QStringLiteral("não foi achada ao abrir a janela de novo"),
    };
    return vagas.contains(motivo);
}

}  // namespace

bool FecharListas() {
    bool havia = false;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<TF3ComboSql *>(t); l && l->isVisible()) {
            havia = true;
            l->close();
        }
    return havia;
}

void EscNasListas(QWidget *janela) {
    bool havia = false;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<TF3ComboSql *>(t); l && l->isVisible()) Esc(l), havia = true;
    if (havia && janela && !QApplication::activeWindow()) Mostrar(janela);
}

bool JanelaAberta(const QPointer<QWidget> &w) {
    auto *f = qobject_cast<ui::ZvForm *>(w.data());
    return w && w->isVisible() && (!f || !f->Fechada());
}

bool MotivoVago(const QString &motivo) { return Vaga(motivo); }

QString ResponderNaTela(const PedidoMensagem &p, const QPointer<QWidget> &janela, const QString &sob,
                        std::initializer_list<QPushButton *TDisplayZelvar::*> botoes) {
    QPointer<QWidget> debaixo = QApplication::activeWindow();
    // A window that went just before (an alert hidden ahead of the message): the window
    // manager has handed the activation back to the window beneath.
    if ((!debaixo || !debaixo->isVisible()) && janela && janela->isVisible()) {
        debaixo = janela->window();
        Mostrar(debaixo);
    }
    TDisplayZelvar d;
    d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
    Mostrar(&d);
    zv::teste::Digitar(&d, sob);
    for (QPushButton *TDisplayZelvar::*b : botoes)
        if (d.isVisible() && (d.*b)->isVisible()) {
            Clicar(d.*b);
            break;
        }
    const QString resposta = d.Resposta->text();
    d.hide();
    // The desktop hands the activation back to the window beneath.
    QTimer::singleShot(0, [debaixo] {
        if (debaixo && debaixo->isVisible()) Mostrar(debaixo);
    });
    return resposta;
}

QString LinhaCenso::Chave() const { return janela + '\t' + painel + '\t' + como + '\t' + nome; }

QString PastaDoCenso() {
    static const QString pasta = QDir::currentPath();
    return pasta;
}
// Taken as the executable starts, before the program changes its folder.
[[maybe_unused]] static const QString pastaInicial = PastaDoCenso();

Andanca CensoDasTelas::Andar(const std::function<void(const QString &)> &tela) {
    Andanca a;
    a.mensagem = [this](const PedidoMensagem &p) { return Mensagem(p); };
    a.modal = [this](ui::ZvForm *f) { return Modal(f); };
    a.desbloquear = [this] { Desbloquear(); };
    a.tela = tela;
    a.telas = &CensoDasTelas::Telas;
    return a;
}

namespace {
const QString kTabela = QStringLiteral("tabela ");

// A table of the editor, opened the way the program reaches it: by name through the dispatcher;
// the tax-file screen's adjustment and credit tables with the register its picture hands over;
// a table the dispatcher does not list on a new editor through its own entry point, as the
// screens that own one do. Nothing opened and nothing said: the entry point is tried.
void AbrirTabelaDoEditor(const QString &tabela, const std::function<bool()> &nadaAbriu) {
    static const QHash<QString, QString> registros{{QStringLiteral("spede520_e530"), QStringLiteral("E520")},
                                                   {QStringLiteral("sped1200_1210"), QStringLiteral("1200")}};
    EditarTabela(tabela, registros.value(tabela, QStringLiteral("M")), QString(), 0, QString(), FormPrincipal);
    if (!nadaAbriu()) return;
    const EntradaTabela entrada = EntradasTabelas().value(tabela, EntradasDiretas().value(tabela));
    if (!entrada) return;
    auto *editor = new TTabelasAdmin(FormPrincipal);
    const QPointer<TTabelasAdmin> guarda(editor);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    entrada(*editor, QStringLiteral("M"));
    if (guarda && !guarda->isVisible() && !guarda->ModalMostrada) guarda->deleteLater();
}
}  // namespace

QStringList CensoDasTelas::Telas() {
    QStringList telas = FormulariosModulos().keys();
    QStringList tabelas = EntradasTabelas().keys() + EntradasDiretas().keys();
    tabelas.removeDuplicates();
    for (const QString &t : tabelas) telas << kTabela + t;
    return telas;
}

QString CensoDasTelas::Mensagem(const PedidoMensagem &p) {
    if (qEnvironmentVariableIsSet("ZV_DBG")) std::fprintf(stderr, "  mensagem: %s\n", qPrintable(p.texto.simplified().left(200)));
    if (TipoPergunta(p.tipo) && p.codigoEspecial == CodigoPerguntaGravar) {
        ++perguntasSaida;
        return respostaSaida;
    }
    if (!TipoPergunta(p.tipo)) {
        ++avisos;
        m_avisos << p.texto.simplified();
        return QStringLiteral("NAO");
    }
    // Whatever else the screen asks; the same question a fourth time within one action (an offer
    // made again after each failure) is declined, as a person would.
    if (p.texto != m_pergunta) m_pergunta = p.texto, m_vezes = 0;
    return ++m_vezes > 3 ? QStringLiteral("NAO") : respostaOutras;
}

int CensoDasTelas::Modal(ui::ZvForm *f) {
    const QPointer<ui::ZvForm> guarda(f);
    const QPointer<QWidget> naPilha(f);
    f->setWindowModality(Qt::ApplicationModal);
    m_pilha.append(naPilha);
    if (m_naTela) {
        auto fazer = std::move(m_naTela);
        m_naTela = nullptr;
        Mostrar(f);
        fazer(f);
    } else if (m_noModal) {
        auto fazer = std::move(m_noModal);
        m_noModal = nullptr;
        Mostrar(f);
        fazer(f);
    }
    m_pilha.removeAll(naPilha);
    if (guarda && guarda->isVisible()) Fechar(guarda.data());
    return int(QDialog::Rejected);
}

void CensoDasTelas::Desbloquear() {
    // A menu runs its own loop and holds the walk until it closes. A list the walk has just
    // opened to choose in (a combo's) holds nothing: it is closed only when still up a while
    // later, nobody working in it.
    static QPointer<QWidget> popup;
    static QElapsedTimer desde;
    QWidget *p = QApplication::activePopupWidget();
    if (p != popup) {
        popup = p;
        desde.start();
    }
    if (p && (qobject_cast<QMenu *>(p) || desde.elapsed() >= 1000)) {
        popup = nullptr;
        p->close();
    }
    QWidget *m = QApplication::activeModalWidget();
    if (!m || m_pilha.contains(m) || m == m_janela || ui::ModalPelaRegra(m)) return;
    if (auto *d = qobject_cast<QDialog *>(m)) d->reject();
    else m->close();
}

void FecharSemGravar(const QPointer<QWidget> &w) {
    if (w && w->isVisible()) w->close();
    Processar();
    // A form that kept itself open (a refused save): its edits dropped, then closed.
    if (auto *f = qobject_cast<ui::ZvForm *>(w.data()); f && f->isVisible()) {
        ui::EsquecerDigitado(f);
        for (sql::Dataset *ds : sql::DatasetsDaJanela(f))
            if (ds->State() != sql::DatasetState::Browse) ds->Cancel();
        f->close();
        Processar();
    }
}

void CensoDasTelas::Fechar(const QPointer<QWidget> &w) {
    const QString antes = respostaSaida;
    respostaSaida = QStringLiteral("NAO");
    FecharSemGravar(w);
    respostaSaida = antes;
}

void CensoDasTelas::NaTela(const QString &tela, const std::function<void(QWidget *)> &fazer) {
    m_naTela = [this, fazer](QWidget *w) {
        m_janela = w;
        fazer(w);
    };
    const QList<QWidget *> antes = QApplication::topLevelWidgets();
    QList<QWidget *> ocultas;  // a window kept for the session (one instance) the screen shows again
    for (QWidget *w : antes)
        if (!w->isVisible()) ocultas << w;
    try {
        if (tela.startsWith(kTabela)) {
            const qsizetype avisos = m_avisos.size();
            AbrirTabelaDoEditor(tela.mid(kTabela.size()), [&] {
                return m_naTela && m_avisos.size() == avisos && JanelasNovas(antes, {}).isEmpty();
            });
        } else {
            AbrirFormularioModulo(tela);
        }
    } catch (const EAbort &) {
    }
    Processar();
    QList<QWidget *> reabertas;
    for (QWidget *w : JanelasNovas({}, {}))
        if (ocultas.contains(w)) reabertas << w;
    if (m_naTela) {
        QList<QWidget *> novas = JanelasNovas(antes, {});
        if (novas.isEmpty()) novas = reabertas;
        // Or the screen's one window for the session, already up: brought to the front.
        if (novas.isEmpty())
            for (QWidget *w : JanelasNovas({}, {}))
                if (Classe(w) == tela || Classe(w).endsWith(QStringLiteral("::") + tela)) novas << w;
        if (!novas.isEmpty()) {
            auto f = std::move(m_naTela);
            m_naTela = nullptr;
            const QPointer<QWidget> w(novas.first());
            m_pilha.append(w);
            Mostrar(w);
            f(w);
            m_pilha.removeAll(w);
        }
    }
    m_naTela = nullptr;
    m_noModal = nullptr;
    QList<QPointer<QWidget>> abertas;
    for (QWidget *w : JanelasNovas(antes, {}) + reabertas) abertas.append(w);
    for (const QPointer<QWidget> &w : abertas)
        if (w && w->isVisible()) Fechar(w);
    m_janela = nullptr;
    Processar();
}

// What a user does to open what lies below the screen: its buttons (not its exits, deletions
// or saves), the items of a button's menu, and the keys.
QStringList CensoDasTelas::Acoes(QWidget *janela) const {
    QStringList acoes = LinhasAEscolher(janela);
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (!BotaoAlcancavel(b, janela)) continue;
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b)) continue;
        if (ui::BotaoDeSaida(b) || ui::BotaoDeExclusao(b)) continue;
        QMenu *menu = qobject_cast<QPushButton *>(b) ? static_cast<QPushButton *>(b)->menu()
                                                     : static_cast<QToolButton *>(b)->menu();
        if (menu) {
            for (QAction *a : menu->actions())
                if (!a->isSeparator() && a->isEnabled() && !a->menu())
                    acoes << QStringLiteral("menu %1 > %2").arg(NomeBotao(b), SemAtalho(a->text()));
            continue;
        }
        acoes << QStringLiteral("botão ") + NomeBotao(b);
    }
    acoes << QStringLiteral("tecla Insert");
    for (int t = Qt::Key_F2; t <= Qt::Key_F12; ++t) acoes << QStringLiteral("tecla ") + Teclas(t);
    // Last, so that the other actions act on the view the screen opened on.
    acoes << EscolhasAFazer(janela);
    return acoes;
}

void CensoDasTelas::Agir(const QPointer<QWidget> &janela, const QString &acao) {
    if (!Aberta(janela)) return;
    // A way of several steps: what the last one opens is the way's (a window an earlier step
    // opens is dismissed).
    if (const QStringList passos = Passos(acao); passos.size() > 1) {
        auto noModal = std::move(m_noModal);
        m_noModal = nullptr;
        for (int i = 0; i < passos.size() && Aberta(janela); ++i) {
            if (i == passos.size() - 1) m_noModal = std::move(noModal);
            Agir(janela, passos[i]);
        }
        return;
    }
    if (QApplication::activeWindow() != janela) Mostrar(janela);
    try {
        if (acao.startsWith(kLinha)) {
            if (auto *g = janela->findChild<QAbstractItemView *>(acao.mid(kLinha.size())); g && g->window() == janela && g->isVisible())
                EscolherLinha(g);
        } else if (acao.startsWith(kMarca)) {
            if (auto *c = janela->findChild<QCheckBox *>(acao.mid(kMarca.size()));
                c && c->window() == janela && c->isVisible() && c->isEnabled() && !c->isChecked())
                Clicar(c);
        } else if (acao.startsWith(kEscolha)) {
            const QString nome = acao.mid(kEscolha.size()).section(QStringLiteral(": "), 0, 0);
            const QString item = acao.section(QStringLiteral(": "), 1);
            if (auto *c = janela->findChild<QComboBox *>(nome);
                c && c->window() == janela && c->isVisible() && c->isEnabled() && c->findText(item) >= 0) {
                // Its list opened by a click and the item taken with the keys; a list that did
                // not open (the click taken for the second of a double click) takes them itself.
                const QPointer<QComboBox> lista(c);
                const int i = c->findText(item);
                Clicar(c);
                const QPointer<QWidget> teclas(lista && lista->view()->isVisible() ? static_cast<QWidget *>(lista->view())
                                                                                   : lista.data());
                if (teclas) Tecla(teclas, Qt::Key_Home);
                for (int k = 0; k < i && teclas; ++k) Tecla(teclas, Qt::Key_Down);
                if (lista && lista->view()->isVisible()) Tecla(lista->view(), Qt::Key_Return);
            }
        } else if (acao.startsWith(QLatin1String("tecla "))) {
            // A key pressed in a field ("tecla F3 em EdCidade"): the field clicked first, as the
            // key's meaning is the field's.
            const QString tecla = acao.mid(6).section(kEm, 0, 0), campo = acao.section(kEm, 1).section(':', 0, 0);
            const int coluna = acao.section(kEm, 1).section(':', 1).toInt();
            if (!campo.isEmpty())
                if (auto *c = janela->findChild<QWidget *>(campo); c && c->window() == janela && c->isVisible() && c->isEnabled()) {
                    if (auto *g = qobject_cast<QAbstractItemView *>(c); g && g->model() && g->model()->rowCount() > 0)
                        ClicarCelula(g, 0, qMin(coluna, g->model()->columnCount() - 1));
                    else
                        Clicar(c);
                    FecharListas();
                }
            if (Aberta(janela)) Tecla(janela, TeclaDe(tecla));
        } else if (acao.startsWith(QStringLiteral("botão "))) {
            const QString nome = acao.mid(6);
            for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
                if (BotaoAlcancavel(b, janela) && NomeBotao(b) == nome) {
                    AbrirPaginasDe(b);
                    if (b->isVisible()) Clicar(b);
                    break;
                }
        } else if (acao.startsWith(QLatin1String("menu "))) {
            const QStringList partes = acao.mid(5).split(QStringLiteral(" > "));
            for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
                if (b->window() != janela || !b->isVisible() || !b->isEnabled() || NomeBotao(b) != partes.value(0)) continue;
                QMenu *menu = qobject_cast<QPushButton *>(b) ? static_cast<QPushButton *>(b)->menu()
                                                             : qobject_cast<QToolButton *>(b) ? static_cast<QToolButton *>(b)->menu() : nullptr;
                if (!menu) break;
                Clicar(b);
                if (!menu->isVisible()) break;
                for (QAction *a : menu->actions())
                    if (SemAtalho(a->text()) == partes.value(1)) {
                        ClicarNoMenu(menu, a);
                        break;
                    }
                if (menu->isVisible()) menu->close();
                break;
            }
        }
    } catch (const EAbort &) {
    }
    Processar();
    FecharListas();
}

void CensoDasTelas::Registrar(QWidget *janela, const QString &tela, const QString &como, bool soRevelados) {
    const QList<ui::EntradaCenso> todas = ui::Entradas(janela);
    const QString classe = Classe(janela);
    if (todas.isEmpty() && !soRevelados) {
        LinhaCenso l;
        l.tela = tela;
        l.janela = classe;
        l.como = como;
        l.nome = QStringLiteral("-");
        l.classe = QStringLiteral("-");
        l.motivo = QStringLiteral("a janela não tem entradas");
        linhas << l;
        return;
    }
    const QStringList nomes = NomesEntradas(todas);
    for (int i = 0; i < todas.size(); ++i) {
        const ui::EntradaCenso &e = todas[i];
        const QString painel = Lugar(e, janela), nome = nomes[i];
        const QString chave = tela + '\t' + classe + '\t' + painel + '\t' + nome;
        const auto ja = m_indice.constFind(chave);
        // Already reached, or (after an action) still out of reach: nothing new.
        if (ja != m_indice.cend() && linhas[*ja].motivo.isEmpty()) continue;
        LinhaCenso l;
        l.tela = tela;
        l.janela = classe;
        l.painel = painel;
        l.como = como;
        l.nome = nome;
        l.classe = e.classe;
        l.especie = ui::DescreverEspecie(e.especie);
        l.ligada = e.ligada;
        l.dados = e.dados;
        l.busca = ui::BuscaOuFiltro(e.controle);
        l.motivo = ForaDeAlcance(e, janela);
        // The walk acts in the screen's own window, not in the windows its actions open.
        if (l.motivo == kPainelFechado && janela != m_janela) l.motivo = kPainelDeOutraJanela;
        if (ja == m_indice.cend()) {
            m_indice.insert(chave, int(linhas.size()));
            linhas << l;
        } else if (l.motivo.isEmpty() || (l.motivo == kSemDigitacao && linhas[*ja].motivo != kSemDigitacao)) {
            // Out of reach when the screen opened, reached now by an action: that way is its
            // (shown read-only, the line says so rather than that it is hidden).
            linhas[*ja] = l;
        }
    }
}

void CensoDasTelas::Recensear(const QString &tela) {
    telas << tela;
    QMap<QString, QString> recusas;  // action: the first notice it brought up
    QStringList desabilitados;
    int pular = 0;
    bool abriu = false;
    QSet<QString> aprofundadas;  // actions tried one level further
    const qsizetype avisosAoAbrir = m_avisos.size();
    for (int rodada = 0; rodada < 12; ++rodada) {
        int parouEm = -1;
        NaTela(tela, [&](QWidget *w) {
            const QPointer<QWidget> janela(w);
            if (rodada == 0) {
                Registrar(w, tela, tela, false);
                // Buttons of the window itself (not of a panel) that the screen hid or disabled.
                for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                    if (b->window() == w && !ui::PainelDe(b) && (b->isHidden() || !b->isEnabled()) &&
                        !ui::BotaoDeSaida(b) && (qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)))
                        desabilitados << NomeBotao(b);
            }
            abriu = true;
            const QStringList acoes = Acoes(w);
            int janelasAbertas = 0;  // windows the actions opened so far
            // Does `acao` there, the way in named `caminho`; false when the window closed.
            const auto fazer = [&](const QString &acao, const QString &caminho) {
                QList<QWidget *> shownPaineis;
                for (QWidget *p : ui::Paineis(janela))
                    if (p->isVisible()) shownPaineis << p;
                const QList<QWidget *> antes = QApplication::topLevelWidgets();
                // A key goes to the field with the focus: the way in names it.
                QString emCampo;
                if (acao.startsWith(QLatin1String("tecla ")))
                    for (const QWidget *f = janela ? janela->focusWidget() : nullptr; f && f != janela && emCampo.isEmpty(); f = f->parentWidget())
                        if (!f->objectName().isEmpty() && !f->objectName().startsWith(QLatin1String("qt_"))) {
                            emCampo = kEm + f->objectName();
                            // In a grid the key is the column's: the column goes with it.
                            if (auto *g = qobject_cast<const QAbstractItemView *>(f); g && g->currentIndex().isValid())
                                emCampo += QStringLiteral(":%1").arg(g->currentIndex().column());
                        }
                const QString como = tela + QStringLiteral(" > ") + caminho + emCampo;
                m_noModal = [&](ui::ZvForm *f) {
                    ++janelasAbertas;
                    Registrar(f, tela, como, false);
                };
                QElapsedTimer relogio;
                relogio.start();
                const int avisosAntes = int(m_avisos.size());
                Agir(janela, acao);
                if (qEnvironmentVariableIsSet("ZV_DBG")) std::fprintf(stderr, "  %s %lld ms\n", qPrintable(acao), relogio.elapsed());
                if (m_avisos.size() > avisosAntes && !recusas.contains(caminho))
                    recusas.insert(caminho, m_avisos.value(avisosAntes));
                m_noModal = nullptr;
                for (QWidget *nova : JanelasNovas(antes, m_pilha)) {
                    const QPointer<QWidget> n(nova);
                    ++janelasAbertas;
                    Registrar(nova, tela, como, false);
                    if (n) Fechar(n);
                }
                if (!Aberta(janela)) return false;
                // What the action showed in the window (a panel, a frame, a page) is reached by it.
                Registrar(janela, tela, como, true);
                for (QWidget *p : ui::Paineis(janela)) {
                    if (!p->isVisible() || shownPaineis.contains(p)) continue;
                    // Left the way a user leaves it; what it asks, "Não".
                    const QList<QWidget *> saidas = ui::BotoesDeSaida(p);
                    if (!saidas.isEmpty() && saidas.first()->isVisible()) Clicar(saidas.first());
                    else Esc(janela);
                    Processar();
                    break;
                }
                return Aberta(janela);
            };
            for (int i = pular; i < acoes.size(); ++i) {
                if (!Aberta(janela)) {
                    parouEm = i;
                    break;
                }
                const int janelasAntes = janelasAbertas;
                if (!fazer(acoes[i], acoes[i])) {
                    parouEm = i + 1;
                    break;
                }
                const bool abriuJanela = janelasAbertas > janelasAntes;
                // What the action brought within reach (a row's buttons, an account's): tried
                // after it, one level further, once on the screen.
                bool aberta = true, trouxe = false;
                for (const QString &nova : Acoes(janela)) {
                    if (acoes.contains(nova)) continue;
                    trouxe = true;
                    if (aprofundadas.contains(nova)) continue;
                    aprofundadas.insert(nova);
                    if (!(aberta = fazer(nova, acoes[i] + QStringLiteral(" > ") + nova))) break;
                }
                // A choice made in the window itself (the customer whose account opens), not
                // actions a window it opened gave back as it closed.
                if (trouxe && aberta && !abriuJanela && rodada == 0 && !m_escolhas[tela].contains(acoes[i]))
                    m_escolhas[tela] << acoes[i];
                if (!aberta) {
                    parouEm = i + 1;
                    break;
                }
            }
        });
        if (parouEm < 0 || parouEm <= pular) break;
        pular = parouEm;
    }
    MarcarParaMostrar(tela);
    // A panel no action opened: the screen said why when the actions that lead to it were tried
    // (a row of a kind the walk's data does not hold, a choice to make first).
    // Else, the buttons the screen kept disabled (they wait for a row or a choice).
    QString porque;
    // The buttons it kept off are named too: a panel only a hidden button opens is never opened.
    const QString ocultos = desabilitados.isEmpty() ? QString()
                            : QStringLiteral("botões que a tela deixou ocultos ou desabilitados: ") +
                                  desabilitados.mid(0, 8).join(QStringLiteral(", ")) + (desabilitados.size() > 8 ? QStringLiteral(", ...") : QString());
    if (!recusas.isEmpty()) {
        QStringList ditas;
        for (auto r = recusas.cbegin(); r != recusas.cend() && ditas.size() < 3; ++r)
            ditas << r.key() + QStringLiteral(": \"") + r.value() + '"';
        porque = QStringLiteral(" (a tela recusou: ") + ditas.join(QStringLiteral("; ")) +
                 (ocultos.isEmpty() ? QString() : QStringLiteral("; ") + ocultos) + ')';
    } else if (!desabilitados.isEmpty()) {
        porque = QStringLiteral(" (") + ocultos + ')';
    } else {
        porque = QStringLiteral(" (nem recusa nem botão oculto: abre por um caminho que o percurso não tenta, como Enter num "
                                "campo com texto, duplo clique ou menu de contexto)");
    }
    if (!porque.isEmpty())
        for (LinhaCenso &l : linhas)
            if (l.tela == tela && l.motivo == kPainelFechado) l.motivo += porque;
    if (!abriu) {
        LinhaCenso l;
        l.tela = tela;
        l.janela = tela;
        l.como = tela;
        l.nome = l.classe = QStringLiteral("-");
        l.motivo = tela.startsWith(kTabela) ? QStringLiteral("o editor não mostra esta tabela")
                                            : QStringLiteral("a tela não abriu uma janela");
        // A table the database does not have holds nothing to type: the editor's refusal is right.
        if (tela.startsWith(kTabela) && m_avisos.value(avisosAoAbrir).contains(QStringLiteral("não existe neste banco de dados")))
            l.motivo = QStringLiteral("não são dados: o banco não tem esta tabela");
        // What the program said instead (a right missing, a table this version does not edit).
        if (m_avisos.size() > avisosAoAbrir) l.motivo += QStringLiteral(" (a tela disse: \"%1\")").arg(m_avisos.value(avisosAoAbrir));
        linhas << l;
    }
}

// A page the screen shows for a setting: the window's check boxes ticked one at a time, as a
// user looks for what shows it; what a tick shows is reached by that tick.
void CensoDasTelas::MarcarParaMostrar(const QString &tela) {
    const auto haOculta = [&] {
        return std::any_of(linhas.cbegin(), linhas.cend(),
                           [&](const LinhaCenso &l) { return l.tela == tela && l.motivo == kPaginaOculta; });
    };
    if (!haOculta()) return;
    NaTela(tela, [&](QWidget *w) {
        const QPointer<QWidget> janela(w);
        QStringList caixas;
        for (const QCheckBox *c : w->findChildren<QCheckBox *>())
            if (c->window() == w && !ui::PainelDe(c) && !c->objectName().isEmpty() && c->isVisible() && c->isEnabled() &&
                !c->isChecked())
                caixas << c->objectName();
        for (const QString &caixa : caixas) {
            if (!Aberta(janela) || !haOculta()) break;
            Agir(janela, kMarca + caixa);
            if (Aberta(janela)) Registrar(janela, tela, tela + QStringLiteral(" > ") + kMarca + caixa, true);
        }
    });
}

void CensoDasTelas::Visitar(QWidget *janela, LinhaCenso &linha, const VarreduraEntrada &varredura) {
    const QList<ui::EntradaCenso> todas = ui::Entradas(janela);
    const QStringList nomes = NomesEntradas(todas);
    for (int i = 0; i < todas.size(); ++i) {
        if (nomes[i] != linha.nome || todas[i].classe != linha.classe || Lugar(todas[i], janela) != linha.painel) continue;
        const QPointer<QWidget> entrada = todas[i].controle;
        if (todas[i].painel && todas[i].painel->isHidden()) {
            linha.motivo = QStringLiteral("o painel não abriu pelo mesmo caminho");
            return;
        }
        AbrirPaginasDe(entrada);
        if (!entrada || !entrada->isVisible()) {
            linha.motivo = QStringLiteral("não está à vista");
            return;
        }
        // A form taller than the screen scrolls: the user brings the input into view first.
        for (QWidget *a = entrada->parentWidget(); a && a != janela; a = a->parentWidget())
            if (auto *rolagem = qobject_cast<QScrollArea *>(a)) rolagem->ensureWidgetVisible(entrada);
        Processar();
        if (!entrada || !AoAlcanceDoMouse(entrada)) {
            const QWidget *alvo = entrada ? janela->childAt(entrada->mapTo(janela, entrada->rect().center())) : nullptr;
            linha.motivo = QStringLiteral("fora da parte visível da janela") +
                           (alvo && alvo != entrada.data() && !entrada->isAncestorOf(alvo)
                                ? QStringLiteral(" (coberta por %1)").arg(alvo->objectName().isEmpty() ? Classe(alvo) : alvo->objectName())
                                : QStringLiteral(" (além do que a janela mostra)"));
            return;
        }
        if (!entrada->isEnabled() || ui::SomenteLeitura(entrada)) {
            linha.motivo = kSemDigitacao;
            return;
        }
        VisitaEntrada v{linha, janela, todas[i].painel, entrada, respostaSaida, perguntasSaida, respostaOutras, avisos, achados, m_avisos};
        m_pergunta.clear();
        varredura(v);
        respostaOutras = QStringLiteral("NAO");
        return;
    }
    linha.motivo = QStringLiteral("não foi achada ao abrir a janela de novo");
}

// The line's panel is shown, or its input is not hidden by the screen (a page of its is opened
// when it is visited).
bool CensoDasTelas::AVista(QWidget *janela, const LinhaCenso &linha) {
    if (linha.painel.startsWith(QLatin1String("painel "))) {
        for (QWidget *p : ui::Paineis(janela))
            if (p->objectName() == linha.painel.mid(7)) return p->isVisible();
        return true;
    }
    const QWidget *w = janela->findChild<QWidget *>(linha.nome);
    return !w || !Escondida(w, janela);
}

void CensoDasTelas::Varrer(const QString &tela, const VarreduraEntrada &varredura) {
    // The lines of one way in, in order: worked one after the other in the same opening while
    // its window (and the panel of the line) stays open; opened again when a sweep closed it.
    QMap<QString, QList<LinhaCenso *>> porCaminho;
    QStringList ordem;
    for (LinhaCenso &linha : linhas) {
        if (linha.tela != tela || !linha.motivo.isEmpty() || linha.nome == QLatin1String("-")) continue;
        if (!porCaminho.contains(linha.como)) ordem << linha.como;
        porCaminho[linha.como] << &linha;
    }
    for (const QString &como : ordem) {
        const QList<LinhaCenso *> &grupo = porCaminho[como];
        const QString acao = como.section(QStringLiteral(" > "), 1);
        int proxima = 0;
        while (proxima < grupo.size()) {
            const int antesDaVolta = proxima;
            const auto trabalhar = [&](QWidget *jan) {
                const QPointer<QWidget> janela(jan);
                while (proxima < grupo.size() && Aberta(janela)) {
                    LinhaCenso &linha = *grupo[proxima];
                    if (Classe(janela) != linha.janela) return;
                    ++proxima;
                    if (qEnvironmentVariableIsSet("ZV_DBG"))
                        std::fprintf(stderr, "  %s %s %s\n", qPrintable(como), qPrintable(linha.painel), qPrintable(linha.nome));
                    Visitar(janela, linha, varredura);
                    // A save that ended the window's editing (its "Incluir" done) leaves the next
                    // inputs read-only: they are worked in a new opening, by the same way in.
                    if (linha.motivo == kSemDigitacao && !acao.isEmpty() && proxima - 1 > antesDaVolta) {
                        linha.motivo.clear();
                        --proxima;
                        return;
                    }
                    // A panel left is opened again by its way in, with the window.
                    if (!linha.painel.startsWith(QLatin1String("painel ")) || !Aberta(janela)) continue;
                    bool aberto = false;
                    for (QWidget *p : ui::Paineis(janela)) aberto = aberto || p->isVisible();
                    if (!aberto) return;
                }
            };
            NaTela(tela, [&](QWidget *w) {
                const QPointer<QWidget> janela(w);
                if (acao.isEmpty()) return trabalhar(w);
                const QList<QWidget *> antes = QApplication::topLevelWidgets();
                bool noModal = false;
                m_noModal = [&](ui::ZvForm *f) {
                    noModal = true;
                    trabalhar(f);
                };
                Agir(janela, acao);
                // A panel or part the census reached by this way after the screen's choice was
                // made there (the customer's account opened): the choice first, then the way.
                for (const QString &escolha : m_escolhas.value(tela)) {
                    if (noModal || !Aberta(janela) || AVista(janela, *grupo[proxima]) || escolha == acao) break;
                    Agir(janela, escolha);
                    Agir(janela, acao);
                }
                m_noModal = nullptr;
                if (noModal) return;
                for (QWidget *nova : JanelasNovas(antes, m_pilha)) {
                    const QPointer<QWidget> n(nova);
                    m_pilha.append(n);
                    trabalhar(nova);
                    m_pilha.removeAll(n);
                    return;
                }
                if (Aberta(janela)) trabalhar(janela);
            });
            if (proxima == antesDaVolta) {
                grupo[proxima]->motivo = kCaminhoDeEstado;
                ++proxima;
            }
        }
    }
}

CensoDasTelas::Contagem CensoDasTelas::Contar(const QList<LinhaCenso> &linhas) {
    Contagem c;
    QSet<QString> janelas, paineis;
    for (const LinhaCenso &l : linhas) {
        janelas.insert(l.tela + '\t' + l.janela + '\t' + l.como);
        if (l.painel.startsWith(QLatin1String("painel "))) paineis.insert(l.tela + '\t' + l.janela + '\t' + l.painel);
        if (l.nome != QLatin1String("-")) ++c.entradas;
    }
    c.janelas = int(janelas.size());
    c.paineis = int(paineis.size());
    return c;
}

// A sweep's note that it had nothing to try on the input (its kind refuses nothing, the list
// offers only its items): no reason, and it never hides another sweep's.
bool SoNota(const QString &motivo) {
    static const QRegularExpression nota(
        QStringLiteral("nada a recusar$|não recusa nada$|só se escolhe o que ela tem$|só oferece seus itens$|"
                       "letras não entram ao digitar$|só sim ou não$|só entra o que ela aceita$"));
    return nota.match(motivo).hasMatch();
}

static QString MotivoNoArquivo(const LinhaCenso &l) {
    // A search or filter box stays one in the file, whatever kept it out of reach.
    return l.busca && !l.motivo.startsWith(kNaoSaoDados) ? kNaoSaoDadosBusca + "; " + l.motivo : l.motivo;
}

bool NuncaMostrada(const QString &motivo) {
    static const QRegularExpression escondida(QStringLiteral("^não está à vista \\(\\S+ escondido pela tela: "));
    return motivo.startsWith(kPaginaOculta) || escondida.match(motivo).hasMatch();
}

ContasDoAlvo ContarAlvo(const QList<LinhaCenso> &arquivo) {
    // One input of one window, panel or page, whatever way reached it: what any of its lines says.
    QSet<QString> todas, naoDados, semDigitacao, digitadas, idaEVolta, semEspecie;
    for (const LinhaCenso &l : arquivo) {
        const QString motivo = MotivoNoArquivo(l);
        if (l.nome == QLatin1String("-")) continue;
        const QString k = l.janela + '\t' + l.painel + '\t' + l.nome + '\t' + l.classe;
        todas.insert(k);
        if (motivo.startsWith(kNaoSaoDados)) naoDados.insert(k);
        if (NuncaMostrada(motivo) || motivo.startsWith(QStringLiteral("não aceita digitação"))) semDigitacao.insert(k);
        if (l.digitado) digitadas.insert(k);
        if (l.idaEVolta) idaEVolta.insert(k);
        if (l.especie.contains(QLatin1String("desconhecida"))) semEspecie.insert(k);
    }
    ContasDoAlvo c;
    for (const QString &k : std::as_const(todas)) {
        if (naoDados.contains(k)) continue;
        if (semEspecie.contains(k)) ++c.semEspecie;
        if (semDigitacao.contains(k)) continue;
        ++c.comDigitacao;
        if (!digitadas.contains(k)) continue;
        ++c.digitadas;
        if (idaEVolta.contains(k)) ++c.idaEVolta;
    }
    return c;
}

QList<LinhaCenso> GravarCenso(const QList<LinhaCenso> &novas) {
    const QString arquivo = PastaDoCenso() + QStringLiteral("/censo-entradas.tsv");
    QLockFile trava(arquivo + QStringLiteral(".lock"));
    trava.setStaleLockTime(60000);
    trava.lock();
    QMap<QString, LinhaCenso> todas;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        const QString cabecalho = in.readLine();
        while (cabecalho == kCabecalho && !in.atEnd()) {
            const QStringList c = in.readLine().split('\t');
            if (c.size() < 13) continue;
            LinhaCenso l;
            l.janela = c[0], l.painel = c[1], l.como = c[2], l.nome = c[3], l.classe = c[4], l.especie = c[5];
            l.ligada = c[6] == QLatin1String("S");
            l.digitado = c[7] == QLatin1String("S"), l.recusa = c[8] == QLatin1String("S"), l.valor = c[9] == QLatin1String("S");
            l.idaEVolta = c[10] == QLatin1String("S");
            l.teclas = c[11] == QLatin1String("S");
            l.motivo = c[12];
            l.dados = !l.motivo.startsWith(QStringLiteral("não são dados"));
            todas.insert(l.Chave(), l);
        }
        f.close();
    }
    for (LinhaCenso l : novas) {
        if (!l.dados && l.motivo.isEmpty()) l.motivo = QStringLiteral("não são dados (busca ou filtro)");
        auto it = todas.find(l.Chave());
        if (it != todas.end()) {
            l.digitado = l.digitado || it->digitado;
            l.recusa = l.recusa || it->recusa;
            l.valor = l.valor || it->valor;
            l.idaEVolta = l.idaEVolta || it->idaEVolta;
            l.teclas = l.teclas || it->teclas;
            // What a sweep found there stays; "reached by another way" is worked out again below.
            if ((l.motivo.isEmpty() || (SoNota(l.motivo) && !it->motivo.isEmpty())) && !it->motivo.startsWith(kAlcancada))
                l.motivo = it->motivo;
            // Reached and found not data, it stays so whatever a sweep noted there later: the
            // file tells data by this reason, and the sweeps end in no fixed order.
            if (!l.dados && it->motivo.startsWith(kNaoSaoDados)) l.motivo = it->motivo;
        }
        todas.insert(l.Chave(), l);
    }
    // The same input of the same window and panel or page, reached through another screen.
    QHash<QString, QString> alcancadas;
    const auto entrada = [](const LinhaCenso &l) { return l.janela + '\t' + l.painel + '\t' + l.nome + '\t' + l.classe; };
    for (const LinhaCenso &l : std::as_const(todas))
        if ((l.motivo.isEmpty() || l.motivo == kNaoSaoDadosBusca) && l.nome != QLatin1String("-") &&
            !alcancadas.contains(entrada(l)))
            alcancadas.insert(entrada(l), l.como);
    // Not reached anywhere: a reason given elsewhere that says why stands for a bare one here.
    QHash<QString, QString> porque;
    for (const LinhaCenso &l : std::as_const(todas))
        if (NaoAlcancada(l.motivo) && !Vaga(l.motivo) && !l.motivo.startsWith(kAlcancada) && !porque.contains(entrada(l)))
            porque.insert(entrada(l), l.motivo + QStringLiteral(" (por ") + l.como + ')');
    for (LinhaCenso &l : todas) {
        if (!NaoAlcancada(l.motivo)) continue;
        if (const auto a = alcancadas.constFind(entrada(l)); a != alcancadas.cend()) l.motivo = kAlcancada + *a;
        else if (const auto p = porque.constFind(entrada(l)); Vaga(l.motivo) && p != porque.cend()) l.motivo = *p;
    }
    QSaveFile saida(arquivo);
    if (saida.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&saida);
        out.setEncoding(QStringConverter::Utf8);
        out << kCabecalho << '\n';
        for (const LinhaCenso &l : todas) {
            const QString motivo = MotivoNoArquivo(l);
            out << l.janela << '\t' << l.painel << '\t' << l.como << '\t' << l.nome << '\t' << l.classe << '\t'
                << l.especie << '\t' << Sn(l.ligada) << '\t' << Sn(l.digitado) << '\t' << Sn(l.recusa) << '\t'
                << Sn(l.valor) << '\t' << Sn(l.idaEVolta) << '\t' << Sn(l.teclas) << '\t' << motivo << '\n';
        }
        out.flush();
        saida.commit();
    }
    return todas.values();
}

// ---- Sweep 1 ----

namespace {

QString ValorDe(const QWidget *w) {
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w)) return c->currentText();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w)) return s->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w)) return m->toPlainText();
    if (auto *m = qobject_cast<const QTextEdit *>(w)) return m->toPlainText();
    if (auto *g = qobject_cast<const QAbstractItemView *>(w)) {
        const QModelIndex i = g->currentIndex();
        return i.isValid() ? i.data(Qt::EditRole).toString() : QString();
    }
    return {};
}

// What the user types: a value most inputs of the kind take.
QString TextoPara(const QWidget *w) {
    const ui::EspecieEntrada e = ui::EspecieDe(w);
    if (e.especie == ui::Especie::Data || e.especie == ui::Especie::DataHora) return QStringLiteral("01022026");
    if (e.especie == ui::Especie::Hora) return QStringLiteral("1030");
    if (auto *l = qobject_cast<const QLineEdit *>(w); l && !l->inputMask().isEmpty()) return QStringLiteral("01022026");
    // Something other than what it holds: typing the same text changes nothing.
    return ValorDe(w).trimmed() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
}

// An amount shown as money once left ("1" as "1,00") is the same number.
bool MesmoValor(const QWidget *entrada, const QString &a, const QString &b) {
    const ui::Especie e = ui::EspecieDe(entrada).especie;
    return (e == ui::Especie::Valor || e == ui::Especie::Quantidade || e == ui::Especie::Taxa) &&
           ConverterTextoReal(a) == ConverterTextoReal(b);
}

// Clicks the input to type in it. A refusal on the way (the input left holds a name of nobody,
// "escolha um item da lista") sends the caret back there: the user empties what was refused, as
// told, and clicks again.
static void ClicarParaDigitar(QWidget *alvo) {
    const QPointer<QWidget> a(alvo);
    const int avisos = AvisosMostrados();
    Clicar(alvo);
    auto *recusada = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!a || AvisosMostrados() == avisos || !recusada || recusada == a || recusada->window() != a->window() ||
        recusada->isReadOnly() || recusada->text().isEmpty())
        return;
    FecharListas();
    recusada->selectAll();
    Tecla(recusada, Qt::Key_Delete);
    if (a) Clicar(a);
}

// Types into the input as a user does; false when it took nothing.
bool Digitar(const QPointer<QWidget> &w) {
    if (auto *g = qobject_cast<QAbstractItemView *>(w.data())) {
        const QAbstractItemModel *m = g->model();
        if (!m) return false;
        // An empty grid: the user clicks it and asks for a row (Insert, the screen's key).
        if (m->rowCount() == 0) {
            ClicarEm(g->viewport());
            if (!w || FecharListas()) return false;
            if (g->hasFocus() || g->isAncestorOf(QApplication::focusWidget())) Tecla(g->window(), Qt::Key_Insert);
            FecharListas();
            if (!w || !g->model() || g->model()->rowCount() == 0) return false;
            m = g->model();
        }
        for (int c = 0; c < m->columnCount(); ++c) {
            if (!(m->flags(m->index(0, c)) & Qt::ItemIsEditable)) continue;
            if (auto *t = qobject_cast<QTableView *>(g); t && t->isColumnHidden(c)) continue;
            const QString antes = m->index(0, c).data(Qt::EditRole).toString();
            const QString texto = antes == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
            ClicarCelula(g, 0, c);
            if (!w || FecharListas()) return false;
            if (!EditorAberto(g)) Tecla(g->window(), Qt::Key_F2);
            if (!w || FecharListas() || !EditorAberto(g)) continue;
            Tecla(g->window(), Qt::Key_A, Qt::ControlModifier);
            zv::teste::Digitar(g->window(), texto);
            if (w && EditorAberto(g)) Tecla(g->window(), Qt::Key_Return);
            FecharListas();
            return w != nullptr;
        }
        return false;
    }
    if (auto *c = qobject_cast<QComboBox *>(w.data()); c && !c->isEditable()) {
        if (c->count() < 2) return false;
        // Its list opened by a click, another item taken with the keys; a click the list takes
        // for the second of a double click leaves it closed, and the keys then go to the combo.
        const int antes = c->currentIndex();
        Clicar(c);
        if (!w) return false;
        const int tecla = antes + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up;
        if (c->view()->isVisible()) {
            Tecla(c->view(), tecla);
            if (w && c->view()->isVisible()) Tecla(c->view(), Qt::Key_Return);
        } else if (w) {
            Tecla(c->window(), tecla);
        }
        FecharListas();
        return w != nullptr;
    }
    if (qobject_cast<QAbstractSpinBox *>(w.data())) {
        Clicar(w);
        if (FecharListas() || !w) return false;
        Tecla(w->window(), Qt::Key_Up);
        return w != nullptr;
    }
    QWidget *alvo = w;
    if (auto *c = qobject_cast<QComboBox *>(w.data())) alvo = c->lineEdit();
    ClicarParaDigitar(alvo);
    if (w && EscolherOutroNaLista(w)) return w != nullptr;
    if (w) EscNasListas(w->window());
    if (!w || FecharListas()) return false;
    if (qobject_cast<QLineEdit *>(alvo)) Tecla(w->window(), Qt::Key_A, Qt::ControlModifier);
    else Tecla(w->window(), Qt::Key_End, Qt::ControlModifier);
    zv::teste::Digitar(w->window(), TextoPara(w));
    FecharListas();
    return w != nullptr;
}

// The ways off a window or panel offers, in the order the sweeps take them: its exit buttons,
// Esc, and a window's close.
QString CaminhoDeSaida(const QPointer<QWidget> &janela, const QPointer<QWidget> &painel, int vez) {
    QStringList caminhos;
    for (QWidget *b : ui::BotoesDeSaida(painel ? painel.data() : janela.data()))
        if (b->isVisible() && b->isEnabled()) caminhos << QStringLiteral("botão ") + NomeBotao(static_cast<QAbstractButton *>(b));
    caminhos << QStringLiteral("Esc");
    if (!painel) caminhos << QStringLiteral("close");
    // Every way off once, then Esc: it keeps the window open for the next input (it drops what
    // was typed and stays), where a panel's ways take turns.
    return vez < caminhos.size() ? caminhos.at(vez) : painel ? caminhos.at(vez % caminhos.size()) : QStringLiteral("Esc");
}

// Where a finding was made: the screen, window, panel, input, how it was reached, and the way off.
QString Onde(const VisitaEntrada &v, const QString &caminho) {
    return v.linha.tela + " " + v.linha.janela + (v.linha.painel.isEmpty() ? "" : " " + v.linha.painel) + " " + v.linha.nome +
           " (" + v.linha.como + ") " + caminho;
}

void SairPor(const QString &caminho, const QPointer<QWidget> &janela, const QPointer<QWidget> &painel) {
    try {
        if (caminho == QLatin1String("Esc")) {
            Esc(janela);
        } else if (caminho == QLatin1String("close")) {
            janela->close();
        } else {
            const QString nome = caminho.mid(6);
            for (QWidget *b : ui::BotoesDeSaida(painel ? painel.data() : janela.data()))
                if (NomeBotao(static_cast<QAbstractButton *>(b)) == nome && b->isVisible()) {
                    Clicar(b);
                    break;
                }
        }
    } catch (const EAbort &) {
    }
    Processar();
    FecharListas();
}

}  // namespace

void VarrerDigitado(VisitaEntrada &v, int vez) {
    const QPointer<QWidget> janela = v.janela, painel = v.painel, entrada = v.entrada;
    const QString caminho = CaminhoDeSaida(janela, painel, vez);
    const QString onde = Onde(v, caminho);
    const int avisosAntes = v.avisos;
    v.respostaSaida = RespostaCancelar;
    // The edit's question and whatever the screen asks as the user types and leaves: go on.
    v.respostaOutras = QStringLiteral("SIM");
    // A bound row stored on the way (the Enter that ends the typing in a grid posts it too) is
    // not lost.
    bool gravou = false;
    sql::Dataset *ds = ui::DatasetDaEntrada(entrada);
    QPointer<sql::Dataset> dados(ds);
    sql::DatasetHandler depoisAntes;
    if (ds) {
        depoisAntes = ds->AfterPost;
        ds->AfterPost = [&gravou, depoisAntes](sql::Dataset &d) {
            gravou = true;
            if (depoisAntes) depoisAntes(d);
        };
    }
    struct Devolver {
        QPointer<sql::Dataset> &dados;
        sql::DatasetHandler &antes;
        ~Devolver() {
            if (dados) dados->AfterPost = antes;
        }
    } devolver{dados, depoisAntes};
    if (!Digitar(entrada) || !entrada || !Aberta(janela)) {
        v.linha.motivo = QStringLiteral("não se conseguiu digitar nela");
        return;
    }
    // A bound input is typed when its row holds what was typed (as the form sees it).
    const bool digitada = gravou || (ds ? ui::ZvForm::LinhaDigitada(ds) : ui::Digitada(entrada));
    if (!digitada) {
        v.linha.motivo = v.avisos > avisosAntes ? QStringLiteral("recusou o que se digitou")
                                                : (ui::SaoDados(entrada) ? QStringLiteral("o que se digitou não ficou nela")
                                                                         : QStringLiteral("não são dados (busca ou filtro)"));
        return;
    }
    v.linha.digitado = true;
    v.linha.motivo.clear();
    const QString digitado = ValorDe(entrada);
    // Its letters and digits: a field that formats what it took on leaving ("01022026" shown as
    // "01/02/2026") still holds it.
    const auto essencia = [](QString t) {
        t.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        return t;
    };
    const auto aindaLa = [&] {
        return Aberta(janela) && (!painel || !painel->isHidden()) && entrada &&
               (essencia(ValorDe(entrada)) == essencia(digitado) || MesmoValor(entrada, ValorDe(entrada), digitado));
    };
    const auto sair = [&] { SairPor(caminho, janela, painel); };
    v.perguntasSaida = 0;
    sair();
    if (v.perguntasSaida > 0) {
        if (!aindaLa())
            v.achados << onde + ": \"Cancelar\" on the question did not keep the input and its text (typed \"" + digitado +
                             "\", now " + (entrada ? '"' + ValorDe(entrada) + '"' : QStringLiteral("gone")) + ")";
        v.respostaSaida = QStringLiteral("NAO");
        if (Aberta(janela) && (!painel || !painel->isHidden())) sair();
    } else if (!gravou && !aindaLa()) {
        v.achados << onde + ": left without the question, the typed text neither stored nor kept";
    }
    v.respostaSaida = QStringLiteral("NAO");
}

// ---- Keys under the question ----

namespace {

// What the user goes on typing while the question is up.
const QString kSob = QStringLiteral("97");

// The question "os dados digitados não foram gravados" shown on the screen as the message window
// shows it, `sob` typed while the first one is up, answered with a click on the button of
// `resposta`; every other message goes to the walker.
class SaidaNaTela {
public:
    SaidaNaTela(QString resposta, int &perguntas, QPointer<QWidget> janela, std::function<void()> aoPerguntar = {})
        : m_resposta(std::move(resposta)), m_perguntas(perguntas), m_janela(std::move(janela)),
          m_aoPerguntar(std::move(aoPerguntar)) {
        m_anterior = DefinirApresentadorMensagem([this](const PedidoMensagem &p) { return Apresentar(p); });
    }
    ~SaidaNaTela() { DefinirApresentadorMensagem(m_anterior); }
    SaidaNaTela(const SaidaNaTela &) = delete;
    SaidaNaTela &operator=(const SaidaNaTela &) = delete;

private:
    QString Apresentar(const PedidoMensagem &p) {
        if (!TipoPergunta(p.tipo) || p.codigoEspecial != CodigoPerguntaGravar) return m_anterior(p);
        ++m_perguntas;
        if (m_aoPerguntar) m_aoPerguntar();
        const QString sob = m_digitou ? QString() : kSob;
        m_digitou = true;
        return ResponderNaTela(p, m_janela, sob,
                               {m_resposta == RespostaCancelar                 ? &TDisplayZelvar::BtCancelar
                                : m_resposta == QLatin1String("NAO") ? &TDisplayZelvar::BtNao
                                                                               : &TDisplayZelvar::BtSim});
    }

    QString m_resposta;
    int &m_perguntas;
    QPointer<QWidget> m_janela;
    std::function<void()> m_aoPerguntar;
    bool m_digitou = false;
    ApresentadorMensagem m_anterior;
};

// The held keys go once the answer has had its effect and the window beneath is the active one.
void EsperarTeclas(const QPointer<QWidget> &janela) {
    for (int i = 0; i < 20 && JanelaAberta(janela) && QApplication::activeWindow() != janela->window(); ++i) QTest::qWait(10);
    QTest::qWait(20);
    Processar();
    FecharListas();
}

// The edit the user types in of an input that takes text at a caret.
QLineEdit *EdicaoDe(QWidget *w) {
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->isEditable() ? c->lineEdit() : nullptr;
    return qobject_cast<QLineEdit *>(w);
}

bool Senha(QWidget *w) {
    const QLineEdit *e = EdicaoDe(w);
    return e && e->echoMode() != QLineEdit::Normal;
}

QWidget *EntradaDoFoco(QWidget *w) {
    for (QWidget *a = w; a; a = a->parentWidget())
        if (ui::EhEntrada(a)) return a;
    return w;
}

bool Dentro(const QWidget *de, const QWidget *w) { return de && w && (de == w || de->isAncestorOf(w)); }

QString Descrito(const QWidget *w) {
    if (!w) return QStringLiteral("no input");
    return QLatin1String(w->metaObject()->className()) + ' ' + w->objectName() + " \"" + ValorDe(w) + '"';
}

// Every input of the windows on the screen and what it holds.
QList<QPair<QPointer<QWidget>, QString>> Retrato() {
    QList<QPair<QPointer<QWidget>, QString>> r;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->isVisible())
            for (const ui::EntradaCenso &e : ui::Entradas(t))
                if (e.controle) r.append({e.controle, ValorDe(e.controle)});
    return r;
}

}  // namespace

void VarrerTeclasSobPergunta(VisitaEntrada &v, int vez) {
    const QPointer<QWidget> janela = v.janela, painel = v.painel, entrada = v.entrada;
    const QString caminho = CaminhoDeSaida(janela, painel, vez);
    const QString onde = Onde(v, caminho);
    v.respostaOutras = QStringLiteral("SIM");
    sql::Dataset *ds = ui::DatasetDaEntrada(entrada);
    if (!Digitar(entrada) || !entrada || !Aberta(janela)) {
        v.linha.motivo = QStringLiteral("não se conseguiu digitar nela");
        return;
    }
    if (!(ds ? ui::ZvForm::LinhaDigitada(ds) : ui::Digitada(entrada))) {
        v.linha.motivo = ui::SaoDados(entrada) ? QStringLiteral("o que se digitou não ficou nela (ou foi gravado ao digitar)")
                                               : QStringLiteral("não são dados (busca ou filtro)");
        return;
    }
    // The keys go where the caret is: the input typed in, or the one its choice gave the caret
    // back to (a text's size or colour: the text).
    const QPointer<QWidget> alvo = EntradaDoFoco(QApplication::focusWidget());
    if (!alvo || !ui::EhEntrada(alvo) || alvo->window() != janela->window()) {
        v.linha.motivo = QStringLiteral("o cursor não ficou numa entrada da janela");
        return;
    }
    const QString digitado = ValorDe(alvo);
    QLineEdit *edicao = EdicaoDe(alvo);
    const bool texto = qobject_cast<QPlainTextEdit *>(alvo.data()) || qobject_cast<QTextEdit *>(alvo.data());
    const auto essencia = [](QString t) {
        t.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        return t;
    };
    // What the keys make of it typed at the caret with no question up: what it must hold after
    // "Cancelar". The input is then typed back to what it held.
    QString esperado;
    if (texto) {
        esperado = digitado + kSob;
    } else if (edicao) {
        zv::teste::Digitar(janela, kSob);
        FecharListas();
        if (!alvo || !Aberta(janela)) {
            v.linha.motivo = QStringLiteral("não se conseguiu digitar nela");
            return;
        }
        esperado = ValorDe(alvo);
        Clicar(edicao);
        if (alvo && Aberta(janela)) {
            FecharListas();
            Tecla(janela, Qt::Key_A, Qt::ControlModifier);
            zv::teste::Digitar(janela, edicao->inputMask().isEmpty() ? digitado : essencia(digitado));
            FecharListas();
        }
        if (!alvo || !Aberta(janela) || ValorDe(alvo) != digitado || !Dentro(alvo, QApplication::focusWidget())) {
            v.linha.motivo = QStringLiteral("o que se digitou não volta ao ser digitado de novo");
            return;
        }
    }
    auto antes = Retrato();

    // "Cancelar": the window as it was, the keys at the caret.
    QString naPergunta;  // a field that formats what it took on leaving: what it shows then
    // Where the caret was when the question came, when its way off sent it to another input (a
    // refused save): the keys go there.
    QPointer<QWidget> outra;
    QString outraTinha;
    {
        // The last input of the window the caret was in (a click on a button takes it after).
        QPointer<QWidget> ultima = alvo;
        const QMetaObject::Connection rastro =
            QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *novo) {
                QWidget *f = EntradaDoFoco(novo);
                if (f && ui::EhEntrada(f) && janela && f->window() == janela->window()) ultima = f;
            });
        SaidaNaTela pergunta(RespostaCancelar, v.perguntasSaida, janela, [&] {
            naPergunta = alvo ? ValorDe(alvo) : QString();
            // What the way off changed before it asked (a field's exit) is not the keys' doing.
            antes = Retrato();
            // The window's own caret (a refusal on the way sent it to an input while the window was not active).
            if (QWidget *f = janela ? EntradaDoFoco(janela->window()->focusWidget()) : nullptr; f && ui::EhEntrada(f)) ultima = f;
            if (ultima && ultima != alvo) outra = ultima, outraTinha = ValorDe(ultima);
            QObject::disconnect(rastro);
        });
        v.perguntasSaida = 0;
        SairPor(caminho, janela, painel);
        QObject::disconnect(rastro);
        if (v.perguntasSaida == 0) {
            v.linha.motivo = QStringLiteral("saiu sem a pergunta");
            return;
        }
        EsperarTeclas(janela);
    }
    if (!Aberta(janela) || (painel && painel->isHidden()) || !alvo) {
        v.achados << onde + ": \"Cancelar\" with \"" + kSob + "\" typed under the question did not keep the window and its input";
        return;
    }
    v.linha.teclas = true;
    v.linha.motivo.clear();
    QWidget *cursor = outra ? outra.data() : alvo.data();
    if (!Dentro(cursor, QApplication::focusWidget()))
        v.achados << onde + ": after \"Cancelar\" the caret is in " + Descrito(EntradaDoFoco(QApplication::focusWidget())) +
                         ", not in " + Descrito(cursor) + ", where it was";
    const QString tem = ValorDe(alvo);
    // Formatted on leaving ("01022026" shown as "01/02/2026"): the keys at the caret of what it shows.
    const bool formatou = essencia(naPergunta) == essencia(digitado) && naPergunta != digitado;
    if (outra) {
        QLineEdit *e = EdicaoDe(outra);
        if (e && e->inputMask().isEmpty() && !e->validator() && ValorDe(outra) != (outraTinha + kSob).left(e->maxLength()))
            v.achados << onde + ": \"" + kSob + "\" typed under the question, \"Cancelar\": " + Descrito(outra) +
                             ", which had the caret, was \"" + outraTinha + "\"";
    } else if (!esperado.isNull() && tem != esperado && essencia(tem) != essencia(esperado) && !(formatou && tem == naPergunta) &&
               !MesmoValor(alvo, tem, esperado)) {
        v.achados << onde + ": \"" + digitado + "\" typed, \"" + kSob + "\" typed under the question, \"Cancelar\": " +
                     Descrito(alvo) + ", typed at the caret it would hold \"" + esperado + "\"";
    }
    if (QLineEdit *e = EdicaoDe(cursor); e && e->hasSelectedText())
        v.achados << onde + ": after \"Cancelar\" its text is selected (\"" + e->selectedText() + "\")";
    // The same column shown twice (on two pages, or as a grid's cell) shows what was typed in either.
    const auto mesmaColuna = [&](const QWidget *w) {
        sql::Dataset *d = ui::DatasetDaEntrada(alvo);
        return d && ui::DatasetDaEntrada(w) == d && (w->objectName() == alvo->objectName() || qobject_cast<const QAbstractItemView *>(w));
    };
    for (const auto &[w, era] : antes)
        if (w && w != alvo && w != outra && !mesmaColuna(w) && ValorDe(w) != era)
            v.achados << onde + ": keys typed under the question, \"Cancelar\": " + Descrito(w) + " was \"" + era + "\"";

    // "Não": the keys go after what the input that then has the caret holds; a password's nowhere else.
    QWidget *deixado = painel ? painel.data() : janela.data();
    antes = Retrato();
    {
        SaidaNaTela pergunta(QStringLiteral("NAO"), v.perguntasSaida, janela);
        v.perguntasSaida = 0;
        SairPor(caminho, janela, painel);
        EsperarTeclas(janela);
    }
    QWidget *foco = EntradaDoFoco(QApplication::focusWidget());
    for (const auto &[w, era] : antes) {
        if (!w || !w->isVisible() || Dentro(deixado, w)) continue;
        const QString tem = ValorDe(w);
        if (w == foco && !Senha(alvo) && !Senha(w)) {
            QLineEdit *e = EdicaoDe(w);
            const bool simples = (e && e->inputMask().isEmpty() && !e->validator()) || qobject_cast<QPlainTextEdit *>(w.data()) ||
                                 qobject_cast<QTextEdit *>(w.data());
            if (simples && tem != (era + kSob).left(e ? e->maxLength() : int(era.size() + kSob.size())))
                v.achados << onde + ": \"" + kSob + "\" typed under the question, \"Não\": " + Descrito(w) + ", which has the caret, was \"" +
                                 era + "\"";
            continue;
        }
        if (tem != era)
            v.achados << onde + ": keys typed under the question, \"Não\": " + Descrito(w) + " was \"" + era + "\"" +
                             (Senha(alvo) ? QStringLiteral(" (typed in a password field)") : QString());
    }
    v.respostaSaida = QStringLiteral("NAO");
}

}  // namespace zv::teste
