#include "support/telas.h"

#include "platform/ui/controles.h"
#include "platform/ui/escala.h"
#include "platform/ui/legendas.h"
#include "platform/ui/tela.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionTab>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

namespace zv::teste {

namespace {

QString nomeDe(const QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Qt's own composite controls place their parts themselves; only the form's controls count.
bool composto(const QWidget *w) {
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QCalendarWidget *>(w) ||
           qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QLineEdit *>(w) || w->inherits("QTabWidget") || w->inherits("QToolBar") ||
           w->inherits("QStatusBar") || w->inherits("QMainWindow") || w->inherits("QSplitter") ||
           w->inherits("QDialogButtonBox") || w->inherits("QMenuBar") || w->inherits("QDockWidget");
}

// A control of the form: not a part that Qt placed inside one of its composite controls.
bool controleDoFormulario(const QWidget *w, const QWidget *janela) {
    if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
        if (p->objectName() == QLatin1String("qt_scrollarea_viewport")) {
            p = p->parentWidget();  // a page that its scroll area scrolls
            if (!p || p == janela) break;
            continue;
        }
        if (composto(p)) return false;
    }
    return true;
}

bool visivel(const QWidget *w, const QWidget *janela) {
    return w == janela || w->isVisibleTo(janela);
}

void verificarTexto(QWidget *w, const QString &forma, QStringList &faltas) {
    auto falta = [&](const QString &texto, QSize precisa, QSize tem) {
        const bool largo = precisa.width() > tem.width() + 1;
        if (!largo && precisa.height() <= tem.height() + 1) return;
        faltas.append(QStringLiteral("%1: %2 \"%3\": text %4 px %5 in %6 px")
                          .arg(forma, nomeDe(w), texto)
                          .arg(largo ? precisa.width() : precisa.height())
                          .arg(largo ? QStringLiteral("wide") : QStringLiteral("tall"))
                          .arg(largo ? tem.width() : tem.height()));
    };
    if (auto *t = qobject_cast<QTabBar *>(w)) {
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const QRect r = t->tabRect(i);
            if (!t->rect().contains(r)) {
                faltas.append(QStringLiteral("%1: %2 \"%3\": tab outside its bar").arg(forma, nomeDe(w), t->tabText(i)));
                continue;
            }
            QStyleOptionTab op;
            op.initFrom(t);
            op.rect = r;
            op.text = t->tabText(i);
            op.shape = t->shape();
            op.icon = t->tabIcon(i);
            op.iconSize = t->iconSize();
            const QRect area = t->style()->subElementRect(QStyle::SE_TabBarTabText, &op, t);
            const QString texto = QString(t->tabText(i)).remove(QLatin1Char('&'));
            falta(t->tabText(i), QSize(t->fontMetrics().horizontalAdvance(texto), t->fontMetrics().height()),
                  area.size());
        }
        return;
    }
    if (auto *h = qobject_cast<QHeaderView *>(w)) {
        if (h->orientation() != Qt::Horizontal || !h->model()) return;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) <= 0) continue;
            const int precisa = ui::LarguraTitulo(h, i);
            if (precisa > 0)
                falta(h->model()->headerData(i, Qt::Horizontal).toString(), QSize(precisa, 0),
                      QSize(h->sectionSize(i), 0));
        }
        return;
    }
    const ui::MedidaLegenda m = ui::MedirLegenda(w);
    if (!m.texto.isEmpty()) falta(m.texto, m.precisa, m.tem);
}

bool sobreOutros(const QWidget *w) { return ui::ColocadoSobre(w); }

}  // namespace

QStringList FaltasDeLayout(QWidget *janela, const QString &forma) {
    QStringList faltas;
    if (!janela) return faltas;
    janela->ensurePolished();
    QList<QWidget *> todos = janela->findChildren<QWidget *>();
    todos.prepend(janela);
    for (QWidget *w : todos) {
        if (w != janela && (w->isWindow() || !visivel(w, janela))) continue;
        w->ensurePolished();
        const bool doFormulario = w == janela || controleDoFormulario(w, janela);
        // Headers and tab bars are parts of their grid or tab page, checked all the same.
        if (doFormulario || qobject_cast<QHeaderView *>(w) || qobject_cast<QTabBar *>(w))
            verificarTexto(w, forma, faltas);
        if (w == janela || !doFormulario) continue;
        QWidget *pai = w->parentWidget();
        if (pai->objectName() != QLatin1String("qt_scrollarea_viewport") &&
            !QRect(QPoint(0, 0), pai->size()).adjusted(-1, -1, 1, 1).contains(w->geometry()))
            faltas.append(QStringLiteral("%1: %2 stands outside %3 (%4,%5 %6x%7 in %8x%9)")
                              .arg(forma, nomeDe(w), nomeDe(pai))
                              .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                              .arg(pai->width()).arg(pai->height()));
    }
    // A push button is whole inside every panel around it and clear of the window's border: one
    // that a squeezed layout pushed onto the edge, or that crosses into a neighbouring panel, is
    // cut in the picture the user sees.
    for (QWidget *w : todos) {
        auto *b = qobject_cast<QPushButton *>(w);
        if (!b || !visivel(b, janela) || !controleDoFormulario(b, janela)) continue;
        bool rolado = false;
        for (QWidget *p = b->parentWidget(); p && p != janela; p = p->parentWidget())
            rolado = rolado || p->objectName() == QLatin1String("qt_scrollarea_viewport");
        if (rolado) continue;
        for (QWidget *p = b->parentWidget(); p && p != janela; p = p->parentWidget()) {
            const QRect r(b->mapTo(p, QPoint(0, 0)), b->size());
            if (!QRect(QPoint(0, 0), p->size()).adjusted(-1, -1, 1, 1).contains(r)) {
                faltas.append(QStringLiteral("%1: %2 is cut by %3").arg(forma, nomeDe(b), nomeDe(p)));
                break;
            }
        }
        if (!janela->isWindow()) continue;
        const QRect r(b->mapTo(janela, QPoint(0, 0)), b->size());
        if (r.top() <= 0 || r.left() <= 0 || r.bottom() >= janela->height() - 1 || r.right() >= janela->width() - 1)
            faltas.append(QStringLiteral("%1: %2 sits on the window's edge (%3,%4 %5x%6 in %7x%8)")
                              .arg(forma, nomeDe(b))
                              .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                              .arg(janela->width()).arg(janela->height()));
    }
    // Overlaps among the visible controls of one parent.
    for (QWidget *pai : todos) {
        if (!visivel(pai, janela) || (pai != janela && pai->isWindow()) || composto(pai)) continue;
        if (pai != janela && !controleDoFormulario(pai, janela)) continue;
        QList<QWidget *> filhos;
        for (QObject *o : pai->children())
            if (auto *f = qobject_cast<QWidget *>(o);
                f && !f->isWindow() && !f->isHidden() && !f->objectName().startsWith(QLatin1String("qt_")) &&
                !sobreOutros(f) && f->width() > 0 && f->height() > 0)
                filhos.append(f);
        if (qobject_cast<QStackedWidget *>(pai)) continue;  // one page at a time
        // Children come bottom first: a picture without text under the others is their
        // background.
        for (qsizetype i = 0; i < filhos.size(); ++i)
            for (qsizetype j = i + 1; j < filhos.size(); ++j) {
                if (auto *fundo = qobject_cast<QLabel *>(filhos[i]); fundo && fundo->text().isEmpty()) continue;
                const QRect comum = filhos[i]->geometry().intersected(filhos[j]->geometry());
                if (comum.width() > 1 && comum.height() > 1)
                    faltas.append(QStringLiteral("%1: %2 and %3 overlap (%4x%5 px)")
                                      .arg(forma, nomeDe(filhos[i]), nomeDe(filhos[j]))
                                      .arg(comum.width()).arg(comum.height()));
            }
    }
    // Panels whose controls need more room than they have: the rest is cut off.
    for (QWidget *w : todos) {
        if (w == janela || w->isWindow() || !visivel(w, janela) || !w->layout() || composto(w)) continue;
        // Only panels placed by hand (a layout gives its own children their room).
        if (!controleDoFormulario(w, janela) || ui::ColocadoPorLayout(w)) continue;
        // The controls' own room: a panel that only skimps on the layout's margins cuts nothing.
        const QMargins m = w->layout()->contentsMargins();
        const QSize precisa = w->layout()->totalMinimumSize().shrunkBy(m);
        if (w->width() + 1 < precisa.width() || w->height() + 1 < precisa.height())
            faltas.append(QStringLiteral("%1: %2 is clipped (%3x%4 for controls that need %5x%6)")
                              .arg(forma, nomeDe(w))
                              .arg(w->width()).arg(w->height()).arg(precisa.width()).arg(precisa.height()));
    }
    // A grid too narrow for its first two columns shows them cut.
    for (QWidget *w : todos) {
        auto *g = qobject_cast<QTableView *>(w);
        if (!g || !g->model() || !visivel(g, janela) || !controleDoFormulario(g, janela)) continue;
        int primeiras = 0, vistas = 0;
        for (int c = 0; c < g->horizontalHeader()->count() && vistas < 2; ++c) {
            const int logica = g->horizontalHeader()->logicalIndex(c);
            if (g->isColumnHidden(logica) || g->columnWidth(logica) <= 0) continue;
            primeiras += g->columnWidth(logica);
            ++vistas;
        }
        // The room as the grid's own size gives it (a hidden window's viewport is not placed yet).
        int cabeca = 0;
        if (g->verticalHeader()->isVisibleTo(g)) cabeca = g->verticalHeader()->sizeHint().width();
        const int sala = g->width() - 2 * g->frameWidth() - cabeca;
        if (sala + 1 < primeiras)
            faltas.append(QStringLiteral("%1: %2 cuts its first columns (%3 px for %4)")
                              .arg(forma, nomeDe(g))
                              .arg(sala)
                              .arg(primeiras));
    }
    // A window opened over another screen narrower than its controls need at the least, while
    // the screen has room: its layout squeezes the buttons and cuts the grids.
    if (janela->isWindow() && janela->parentWidget() && janela->layout() &&
        !(janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        const int pede = janela->layout()->totalMinimumSize().width();
        if (pede <= ui::TamanhoTela().width() && janela->width() + 1 < pede)
            faltas.append(QStringLiteral("%1: window %2 px wide for controls that need %3").arg(forma).arg(janela->width()).arg(pede));
    }
    // The window itself stays on the screen the forms are laid out for.
    if (janela->isWindow() &&
        !(janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        const QRect tela(QPoint(0, 0), ui::TamanhoTela());
        const QRect r = janela->isVisible() || janela->testAttribute(Qt::WA_Moved) ? janela->geometry()
                                                                                   : QRect(QPoint(0, 0), janela->size());
        if (!tela.contains(r))
            faltas.append(QStringLiteral("%1: window %2,%3 %4x%5 leaves the %6x%7 screen")
                              .arg(forma)
                              .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                              .arg(tela.width()).arg(tela.height()));
    }
    // A maximised window that placed itself first shows at that place where nothing maximises it
    // (a desktop without a window manager): from its real top, it ends above the screen's bottom.
    if (janela->isWindow() && (janela->windowState() & Qt::WindowMaximized) && janela->testAttribute(Qt::WA_Moved)) {
        const QRect tela(QPoint(0, 0), ui::TamanhoTela());
        const QRect r = janela->normalGeometry();
        if (r.isValid() && (r.top() < 0 || r.y() + r.height() > tela.height()))
            faltas.append(QStringLiteral("%1: window %2,%3 %4x%5 before maximising leaves the %6x%7 screen")
                              .arg(forma)
                              .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                              .arg(tela.width()).arg(tela.height()));
    }
    // A window that a form places over another stays inside it.
    if (janela->isWindow() && janela->isVisible() && janela->parentWidget()) {
        QWidget *dono = janela->parentWidget()->window();
        if (dono->isVisible() && (janela->windowFlags() & Qt::Tool) == Qt::Tool &&
            !dono->frameGeometry().contains(janela->frameGeometry()))
            faltas.append(QStringLiteral("%1: stands partly outside %2").arg(forma, nomeDe(dono)));
    }
    return faltas;
}

namespace {
// What showing would do to a window that a test only built: its layouts placed and the
// controls that nobody sized at their natural size. The picture is drawn the same way.
void prepararComoMostrada(QWidget *janela) {
    // A maximised window is seen at the size of the screen, whatever the test platform gave it.
    if (janela->isWindow() && (janela->windowState() & Qt::WindowMaximized) && janela->size() != ui::TamanhoTela()) {
        const Qt::WindowStates estado = janela->windowState();
        janela->resize(ui::TamanhoTela());
        janela->setWindowState(estado);  // a resize would drop it
    }
    // The layouts a change of size asked for, as the event loop would run them before drawing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout *l = janela->layout()) {
        l->invalidate();
        l->activate();
    }
    if (janela->isVisible()) return;
    janela->ensurePolished();
    const QList<QWidget *> filhos = janela->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        if (w->isWindow()) continue;
        w->ensurePolished();
        if (!w->testAttribute(Qt::WA_Resized) && !ui::ColocadoPorLayout(w)) w->adjustSize();
    }
}
}  // namespace

QString PastaTelas() {
    QString pasta = qEnvironmentVariable("ZV_SCREENS_DIR");
    if (pasta.isEmpty()) pasta = QDir::current().filePath(QStringLiteral("screens"));
    QDir().mkpath(pasta);
    return pasta;
}

void SalvarTela(QWidget *w, const QString &nome) {
    ASSERT_NE(w, nullptr) << nome.toStdString();
    prepararComoMostrada(w);
    // Drawing places what a hidden window still has pending (sizes, layouts); the check
    // then sees what the picture shows.
    const QPixmap figura = w->grab();
    for (const QString &falta : FaltasDeLayout(w, nome)) ADD_FAILURE() << falta.toStdString();
    EXPECT_TRUE(figura.save(QDir(PastaTelas()).filePath(nome + QStringLiteral(".png")))) << nome.toStdString();
}

QString PastaReferencia(const char *fonte) {
    QString arquivo = QString::fromUtf8(fonte);
    if (QDir::isRelativePath(arquivo)) arquivo = QCoreApplication::applicationDirPath() + QStringLiteral("/../") + arquivo;
    return QDir::cleanPath(QFileInfo(arquivo).path() + QStringLiteral("/telas"));
}

void CompararTela(QWidget *w, const QString &pasta, const QString &nome) {
    ASSERT_NE(w, nullptr) << nome.toStdString();
    prepararComoMostrada(w);
    const QImage atual = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString arquivo = QDir(pasta).filePath(nome + QStringLiteral(".png"));
    if (!QFile::exists(arquivo) && qEnvironmentVariable("ZV_GRAVAR_REFERENCIAS") == QLatin1String("1")) {
        QDir().mkpath(pasta);
        EXPECT_TRUE(atual.save(arquivo)) << arquivo.toStdString();
        return;
    }
    const QImage referencia = QImage(arquivo).convertToFormat(QImage::Format_RGB32);
    auto guardar = [&] { atual.save(QDir(PastaTelas()).filePath(nome + QStringLiteral("-atual.png"))); };
    if (referencia.isNull()) {
        guardar();
        ADD_FAILURE() << "no reference picture " << arquivo.toStdString();
        return;
    }
    if (referencia.size() != atual.size()) {
        guardar();
        ADD_FAILURE() << nome.toStdString() << ": size " << atual.width() << "x" << atual.height() << ", reference "
                      << referencia.width() << "x" << referencia.height();
        return;
    }
    qint64 diferentes = 0;
    QPoint primeiro;
    for (int y = 0; y < atual.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(atual.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(referencia.constScanLine(y));
        for (int x = 0; x < atual.width(); ++x)
            if (a[x] != r[x] && diferentes++ == 0) primeiro = QPoint(x, y);
    }
    if (diferentes) {
        guardar();
        ADD_FAILURE() << nome.toStdString() << ": " << diferentes << " pixels differ from the reference, the first at ("
                      << primeiro.x() << "," << primeiro.y() << ")";
    }
}

}  // namespace zv::teste
