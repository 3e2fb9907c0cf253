#pragma once
// The module menu frames the main form places over its background: the transparent base
// they and the bottom tool bar derive from, the SPED module's frame, and the frames of the
// other modules, which hold no buttons in this edition. Also the pictures of the shell and
// the table of module forms the shell's buttons open.
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>
#include <span>

class QLabel;
class QToolButton;

namespace zv {

// ---- Forms of other modules that the shell's buttons open ----
// Each module installs its opener under the form's class name ("TFrmSpedFiscal",
// "TPontoEletronico", ...). A button whose form is not installed tells so and does nothing.
using AbridorFormulario = std::function<void()>;
QHash<QString, AbridorFormulario> &FormulariosModulos();
// Runs the opener of the class; without one shows the notice naming the form and returns false.
bool AbrirFormularioModulo(const QString &classe);
// Module frames of other modules ("TFrameMenuVideoAula", "TFrameMenuAtualiza"), created with
// the main form as owner and parent; the main form then calls their MontaMenu.
using CriadorFrame = std::function<QWidget *(QWidget *dono)>;
QHash<QString, CriadorFrame> &FormulariosFrames();

// ---- Pictures of the shell ----
// Glyphs and backgrounds drawn by the program ("suporte48", "saida48", "Sped48", "BaseAzul0",
// "BaseAzul1", "ImSped", "LogoGolfinho", ...). An unknown name gives a plain grey picture.
QPixmap FiguraShell(const QString &nome, QSize tamanho = QSize(48, 48));

// ---- Frame base ----
// Paints nothing of its own: what lies under it (the main form's background) shows through
// its empty areas.
class TFrameTransparent : public QWidget {
    Q_OBJECT
public:
    explicit TFrameTransparent(QWidget *dono = nullptr);
    virtual void MontaMenu() {}

protected:
    void paintEvent(QPaintEvent *) override {}
};

// A module frame of one button on a background picture chosen by the module name.
class TFrameMenuUmBotao : public TFrameTransparent {
    Q_OBJECT
public:
    // The first rule whose word is in the module name gives the background and, when set, the
    // active system.
    struct Regra {
        const char *palavra, *sistema, *base;
    };
    TFrameMenuUmBotao(QWidget *dono, const QString &nome, const QString &nomeBotao, const QString &legenda,
                      const QString &dica, int larguraBotao);

    QWidget *Pn1;
    QLabel *ImBase;
    QToolButton *Botao;
    QString NomeFiguraBase;

protected:
    // Clears the active-system guard, applies the rules, lays the frame out and shows it.
    void Montar(std::span<const Regra> regras, const QString &glifo);
};

// Kind "window" of the empty module frames: a borderless stay-on-top window without colour of
// its own, captioned with its class name without the leading T.
class TFrameMenuJanela : public QWidget {
    Q_OBJECT
public:
    TFrameMenuJanela(const QString &classe, QWidget *dono);
    virtual void MontaMenu() {}
};

// ---- The SPED module's frame ----
class TFrameMenuSped : public TFrameTransparent {
    Q_OBJECT
public:
    explicit TFrameMenuSped(QWidget *dono = nullptr);
    void MontaMenu() override;
    void BtSpedFiscalClick();

    QWidget *Pn1;
    QLabel *ImBase;
    QToolButton *BtSpedFiscal;
    QString NomeFiguraBase;  // the base picture MontaMenu chose; empty when none
};

// ---- Empty module frames (no buttons in this edition) ----
#define ZV_FRAME_VAZIO(Classe)                                                          \
    class Classe : public TFrameTransparent {                                             \
    public:                                                                               \
        explicit Classe(QWidget *dono = nullptr) : TFrameTransparent(dono) {              \
            setObjectName(QStringLiteral(#Classe).mid(1));                                \
        }                                                                                 \
    };
#define ZV_JANELA_VAZIA(Classe)                                                         \
    class Classe : public TFrameMenuJanela {                                              \
    public:                                                                               \
        explicit Classe(QWidget *dono = nullptr) : TFrameMenuJanela(QStringLiteral(#Classe), dono) {} \
    };

ZV_FRAME_VAZIO(TFrameMenuEstoque)
ZV_FRAME_VAZIO(TFrameMenuFinanceiro)
ZV_FRAME_VAZIO(TFrameMenuCobranca)
ZV_FRAME_VAZIO(TFrameMenuProducao)
ZV_FRAME_VAZIO(TFrameMenuRelato)
ZV_FRAME_VAZIO(TFrameMenuSindicato)
ZV_FRAME_VAZIO(TFrameMenuTelemarketing)
ZV_FRAME_VAZIO(TFrameMenuBens)
ZV_JANELA_VAZIA(TFrameMenuOficina)
ZV_JANELA_VAZIA(TFrameMenuMercado)
ZV_JANELA_VAZIA(TFrameMenuUtil)
ZV_JANELA_VAZIA(TFrameMenuPet)
ZV_JANELA_VAZIA(TFrameMenuTabelas)
ZV_JANELA_VAZIA(TFrameMenuOtica)
ZV_JANELA_VAZIA(TFrameMenuBeauty)
ZV_JANELA_VAZIA(TFrameMenuVirel)
ZV_JANELA_VAZIA(TFrameMenuDental)
ZV_JANELA_VAZIA(TFrameMenuDravos)
ZV_JANELA_VAZIA(TFrameMenuMigrador)
ZV_JANELA_VAZIA(TFrameMenuFiscal)
ZV_JANELA_VAZIA(TFrameMenuModulos)

#undef ZV_FRAME_VAZIO
#undef ZV_JANELA_VAZIA

class TFrameMenuNucleo : public TFrameTransparent {
public:
    explicit TFrameMenuNucleo(QWidget *dono = nullptr) : TFrameTransparent(dono) {}
    void BtSincronizarClick() {}
};

class TFrameMenuGourmet : public TFrameTransparent {
public:
    explicit TFrameMenuGourmet(QWidget *dono = nullptr);
    void ImMenuAtendimentoClick() {}
    QToolButton *ImMenuAtendimento;
};

class TFrameMenuCaixa : public TFrameMenuJanela {
public:
    explicit TFrameMenuCaixa(QWidget *dono = nullptr) : TFrameMenuJanela(QStringLiteral("TFrameMenuCaixa"), dono) {}
    void BtMenuMovimentoClick() {}
};

// ---- Shared by the frames and the tool bar ----
// The main form (for minimising around modal forms); set by the main form while it exists.
extern QWidget *FormPrincipal;
}  // namespace zv
