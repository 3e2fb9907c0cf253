#pragma once
// The messenger's user list along the right edge of the screen: every user of the company,
// on-line ones first, read from the session table; it checks for unread messages every 10 s
// (alert, or the open chat brought up) and refreshes itself every 30 s.
#include "platform/ui/zvform.h"

#include <QtCore/QList>
#include <QtGui/QIcon>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTimer;
class QToolButton;

namespace zv {

class ConexaoBanco;
class TBrisolDialogo;

// The messenger's own connection to the shared database.
ConexaoBanco *ConexaoMensageiro();

// The sender of the first unread message to `eu` ("" when none); ok false when the query failed.
QString RemetentePendente(ConexaoBanco *conexao, const QString &eu, bool *ok = nullptr);

// One line of the list: the name as shown and its picture index.
struct EntradaBrisol {
    QString nome;
    bool online = false;
    int figura = 2;
};
// The other users, on-line first (most recent first), then by name.
QList<EntradaBrisol> LerUsuariosBrisol(ConexaoBanco *conexao, const QString &eu);

class TBrisolUsuario : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TBrisolUsuario(QWidget *parent = nullptr);
    ~TBrisolUsuario() override;

    static TBrisolUsuario *Instancia();

    QLabel *ImFoto, *LbNome;
    QListWidget *LvUsuario;
    QToolButton *ImComunicacao, *ImMegafone, *ImAtividade, *ImGrafico;
    QTimer *TimerMensagem, *TimerAtualiza, *AlertaMensagem;
    QList<QIcon> Figuras;  // 0-5 fixed, then one per session row

    // The list refresh: idle sessions closed, pictures rebuilt, users read.
    void MontaX();
    // The unread check.
    void VerificaMensagem();
    // The chat with the entry's user: brought up when open, else created; the list is minimized.
    TBrisolDialogo *AbrirConversa(const QString &nome);
    // The open chat whose caption is the name (any case), or none.
    static TBrisolDialogo *ConversaAberta(const QString &nome);
    void ImComunicacaoClick();
    // Closes the list and the chats of its users.
    void Fechar();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void MontarFiguras();
    bool m_fechando = false;
};

}  // namespace zv
