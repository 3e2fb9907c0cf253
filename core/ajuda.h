#pragma once
// Help: the help pages opened at a topic, fetched once from the maker's file server when
// missing, and the help pop-up menu of the main window's buttons.
#include <QtCore/QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace zv {

// The local page of a help file name ("help_zelvar_operacional.chm" or a base name): the pages
// are HTML here, help/<base>.html under the installation folder.
QString ArquivoAjudaLocal(const QString &nome);

// Opens the help at a context number (a whole number above 0; anything else is 0). An empty
// file name means the operating manual. The active window's own help file, when it has one
// (the property "ArquivoAjuda"), is opened in its place.
void AbrirAjuda(const QString &topico, const QString &arquivo);

// The right mouse button pops the help menu up for the control; the form gets its own help file.
void MostrarMenuAjuda(QWidget *controle, QWidget *form, Qt::MouseButton botao, const QString &nomeBase);

// The help menu and its items; the clicks open the help as the items say.
struct MenuAjuda {
    QMenu *CursoMenu = nullptr;
    QAction *HelpFoco = nullptr, *Cursoaudiovisual1 = nullptr, *HelpTotal = nullptr;
    int TagFoco = 0;  // the Tag of the last right-clicked control
};
MenuAjuda &MenuDeAjuda();
void HelpFocoClick();
void HelpTotalClick();

// Shows a help page at a context; by default the desktop's browser.
std::function<void(const QString &arquivo, int contexto)> &MostradorAjuda();

}  // namespace zv
