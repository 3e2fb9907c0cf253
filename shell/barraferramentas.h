#pragma once
// The bottom tool bar of the main form: twelve picture buttons that open the support
// telephones, the time clock, the messenger, the phone book, the video lessons, the activity
// organizer, the visit agenda, the authorship panel, the help, the system information and the
// calculator, and switch the user.
#include "shell/frames.h"

#include <functional>

class QMenu;
class QToolButton;

namespace zv {

class TFrameSubMenu : public TFrameTransparent {
    Q_OBJECT
public:
    explicit TFrameSubMenu(QWidget *dono = nullptr);

    // Lays the bar out at the bottom of the screen and shows it.
    void MontaMenu() override;

    void ImMenuTelefoneClick();
    void ImMenuPontoClick();
    void ImMenuBrisolClick();
    void ImMenuAgendaTelefoneClick();
    void ImMenuVideoAulaClick();
    void ImMenuParlivoClick();
    void ImMenuAgendaVisitaClick();
    void ImMenuDireitoAutoralClick();
    void ImMenuHelpClick();
    void ImMenuInfoClick();
    void ImMenuCalculadoraClick();
    void ImMenuSaidaClick();

    QWidget *Pn1;
    QLabel *ImBase;
    QToolButton *ImMenuTelefone, *ImMenuPonto, *ImMenuBrisol, *ImMenuAgendaTelefone, *ImMenuVideoAula,
        *ImMenuParlivo, *ImMenuAgendaVisita, *ImMenuDireitoAutoral, *ImMenuHelp, *ImMenuInfo,
        *ImMenuCalculadora, *ImMenuSaida;
    QMenu *PmParlivo;
    QString NomeFiguraBase;  // the background picture chosen by the module name

    // The twelve buttons in their order on the bar.
    QList<QToolButton *> Botoes() const;

    // Help on the right mouse button (button, main form, stem of the help file); installed by
    // the help routines, nothing until then.
    static std::function<void(QWidget *botao, QWidget *principal, const QString &arquivo)> &AjudaVisual();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void DefinirFundo();
    // Minimises the main form while the module form opens, as its modal forms do.
    void AbrirMinimizando(const QString &classe);
};

}  // namespace zv
