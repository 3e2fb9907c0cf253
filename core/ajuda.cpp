/*
 * Opens HTML help pages at a numbered topic and builds the right-click menu that leads to them.
 * MostrarMenuAjuda has to run before the click handlers: it stores the control's Tag and the base
 * name in the single MenuAjuda, and the item clicked later reads them back and calls AbrirAjuda.
 * AbrirAjuda reduces names to a local page, fetches it when absent and hands path and context to
 * the replaceable function held by MostradorAjuda.
 */
#include "core/ajuda.h"

#include "base/mensagens.h"
#include "core/transferencia.h"
#include "core/variaveis.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace zv {

namespace {

const QString kManual = QStringLiteral("help_zelvar_operacional.chm");

// Drops the folder and one .chm or .html ending, then adds .html: "x/Vendas.CHM" gives
// "Vendas.html", and "Vendas.html" comes back unchanged, so a name may pass through twice. An
// empty name would give just ".html", which is why callers put kManual in its place first.
QString NomePagina(const QString &nome) {
    QString base = QFileInfo(nome).fileName();
    if (base.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive) ||
        base.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        base = base.left(base.lastIndexOf(QLatin1Char('.')));
    return base + QStringLiteral(".html");
}

}  // namespace

QString ArquivoAjudaLocal(const QString &nome) {
    return CaminhoSistema(QStringLiteral("help/") + NomePagina(nome.isEmpty() ? kManual : nome));
}

// The reference is to a function-local static, so assigning to it replaces the viewer for the
// whole program.
std::function<void(const QString &, int)> &MostradorAjuda() {
    static std::function<void(const QString &, int)> mostrar = [](const QString &arquivo, int contexto) {
        // A page that is not there, or a desktop that cannot show it, is said, not ignored.
        if (!QFileInfo::exists(arquivo)) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", a ajuda (") + QFileInfo(arquivo).fileName() +
                                QStringLiteral(") não está disponível nesta instalação !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
            return;
        }
        QUrl url = QUrl::fromLocalFile(arquivo);
        // Context 12 adds the fragment #12; context 0 opens the page without one.
        if (contexto > 0) url.setFragment(QString::number(contexto));
        if (!QDesktopServices::openUrl(url))
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", não consegui abrir a ajuda (") +
                                QFileInfo(arquivo).fileName() +
                                QStringLiteral(") não há um navegador configurado neste computador !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
    };
    return mostrar;
}

void AbrirAjuda(const QString &topico, const QString &arquivo) {
    const QString pagina = NomePagina(arquivo.isEmpty() ? kManual : arquivo);
    const QString pasta = CaminhoSistema(QStringLiteral("help"));
    const QString local = ArquivoAjudaLocal(pagina);
    if (!QFileInfo::exists(local)) {
        QDir().mkpath(pasta);
        // A page that cannot be fetched has been reported; the help is still asked for.
        BaixarArquivoInternet(pasta, QStringLiteral("/public/basearq/help/") + pagina, pagina, QStringLiteral("S"),
                              QStringLiteral("N"), true, nullptr, nullptr, QStringLiteral("N"), nullptr);
    }
    bool numero = false;
    // Text that is not a number, zero and negatives all end as context 0: "12" gives 12, "-3" and
    // "abc" give 0.
    const int n = topico.trimmed().toInt(&numero);
    const int contexto = numero && n > 0 ? n : 0;
    QString aberto = local;
    if (QWidget *janela = QApplication::activeWindow()) {
        const QString proprio = janela->property("ArquivoAjuda").toString();
        if (!proprio.isEmpty()) aberto = proprio;
    }
    // The viewer can have been set to an empty function, and calling that would throw.
    if (MostradorAjuda()) MostradorAjuda()(aberto, contexto);
}

MenuAjuda &MenuDeAjuda() {
    static MenuAjuda m;
    // Built on the first call, so a QApplication must exist by then; the menu has no parent and
    // stays for the rest of the run.
    if (!m.CursoMenu) {
        m.CursoMenu = new QMenu;
        m.CursoMenu->setObjectName(QStringLiteral("CursoMenu"));
        m.HelpFoco = m.CursoMenu->addAction(QStringLiteral("Ajuda específica em foco"));
        m.HelpFoco->setObjectName(QStringLiteral("HelpFoco"));
        m.Cursoaudiovisual1 = m.CursoMenu->addAction(QStringLiteral("Curso Áudio-visual"));
        m.Cursoaudiovisual1->setObjectName(QStringLiteral("Cursoaudiovisual1"));
        m.Cursoaudiovisual1->setVisible(false);
        m.HelpTotal = m.CursoMenu->addAction(QStringLiteral("Ajuda completa"));
        m.HelpTotal->setObjectName(QStringLiteral("HelpTotal"));
        QObject::connect(m.HelpFoco, &QAction::triggered, [] { HelpFocoClick(); });
        QObject::connect(m.HelpTotal, &QAction::triggered, [] { HelpTotalClick(); });
    }
    return m;
}

void MostrarMenuAjuda(QWidget *controle, QWidget *form, Qt::MouseButton botao, const QString &nomeBase) {
    if (botao != Qt::RightButton) return;
    MenuAjuda &m = MenuDeAjuda();
    if (form) form->setProperty("ArquivoAjuda", ArquivoAjudaLocal(nomeBase));
    // A control without a Tag property yields an invalid variant, which converts to 0.
    m.TagFoco = controle ? controle->property("Tag").toInt() : 0;
    m.HelpFoco->setToolTip(controle ? controle->toolTip() : QString());
    // The tooltip doubles as storage: both click handlers read the base name from it.
    m.HelpTotal->setToolTip(nomeBase);
    // popup returns at once, so everything the clicks need is stored before it.
    m.CursoMenu->popup(QCursor::pos());
}

void HelpFocoClick() {
    // The control's hint is a caption, not a file: the topic opens in the form's own help file.
    const MenuAjuda &m = MenuDeAjuda();
    const QString base = m.HelpTotal->toolTip();
    AbrirAjuda(m.TagFoco < 1 ? QStringLiteral("0") : QString::number(m.TagFoco),
               base.isEmpty() ? QString() : base + QStringLiteral(".chm"));
}

void HelpTotalClick() {
    const QString base = MenuDeAjuda().HelpTotal->toolTip();
    // Without a base name nothing opens, whereas HelpFocoClick falls back to the manual.
    if (!base.isEmpty()) AbrirAjuda(QStringLiteral("0"), base + QStringLiteral(".chm"));
}

}  // namespace zv
