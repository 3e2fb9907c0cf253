#pragma once
// The program's main form: the module list on the left, the edition's background and logos,
// the module frame of the chosen module and the bottom tool bar. Its first show checks the
// configuration version and runs the date-gated structure update; its first activation opens
// the login; a successful login asks it for the module list and the tool bar. The user switch
// and the exit run from its own short timers, after the click that asked for them returned.
#include "platform/ui/zvform.h"

#include <QtCore/QPointer>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTimer;

namespace zv {

class TFrameSenhaEntrada;
class TFrameSubMenu;
namespace ui { class ZvPainel; }

class TMenuPrincipal : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TMenuPrincipal(QWidget *parent = nullptr);
    ~TMenuPrincipal() override;

    void FormShow();
    void FormActivate();
    void EntradaSenha();
    void MontaMenu();
    void MontaSubMenu();
    void MenuErpChange(QListWidgetItem *item);
    void DesabilitaForm();
    // Closes the user's session and shows the login; ends with a silent cancel.
    void FecharMenuDesktop();
    void TimerSubMenuTimer();
    void TimerSaidaSenhaTimer();

    // The module list of a module name: caption and image index, in order.
    struct ItemModulo {
        QString legenda;
        int imagem;
    };
    static QList<ItemModulo> ItensModulo(const QString &modulo);
    // The module kind word of the first show.
    static QString CalcularTipoModulo(const QString &sistemaAtivo, const QString &tipoNegocio,
                                      const QString &tipoAtual);
    // The module frame the caption opens (owner and parent: this form), or none.
    QWidget *CriarFrameModulo(const QString &legenda);

    ui::ZvPainel *PnMenu, *PnBaseModulo;
    QLabel *LogoTopo, *PnNomeModulo;
    QListWidget *MenuErp;
    QLabel *ImagemFundo, *LogomarcaZelvar, *LogoParceiro, *LogoCliente, *LogoFoto;
    ui::ZvPainel *Pn1;
    QLabel *ImMenuTelefone;
    QTimer *TimerSubMenu, *TimerSaidaSenha;

    QPointer<QWidget> FrameModulo;          // the current module frame, at most one
    QPointer<TFrameSenhaEntrada> FrameSenha;
    QPointer<TFrameSubMenu> FrameSubMenu;
    QString ArquivoAjuda;

    // Off when the start-up already ran the version check and the structure update.
    bool VerificarEstrutura = true;
    bool Saindo = false;  // the exit timer may close the form

protected:
    bool event(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool m_mostrado = false;
    bool m_ativado = false;
};

extern TMenuPrincipal *MenuPrincipal;

// ---- Entry points of the start-up ----
// Creates the main form (only its set-up runs) when it does not exist yet.
TMenuPrincipal *CriarMenuPrincipal();
// Creates the main form when needed and shows it maximised: the first show and the first
// activation (the login) follow. verificarEstrutura false when the start-up already ran the
// configuration-version check and the structure update.
void MostrarMenuPrincipal(bool verificarEstrutura = true);

}  // namespace zv
