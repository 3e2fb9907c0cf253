#pragma once
// The login form: nickname and password, the first user of an empty installation, the
// refusals (unknown, wrong password, blocked, active elsewhere), the user's globals and rights,
// the session and the run marker; two side panels change the password and the e-mail address
// that replies go to. Its exit button is the only way to end the program.
//
// Passwords are verified against the salted digest of vendedor.direitosenha. A row still in an
// older stored form (the old transform of length 20 or 10, or the plain text) opens only while
// it is in that form, and the digest then replaces it. The maker's master password is a
// setting ("senhamestra" of fabricante.ini, default "BOLTAFRE"; empty turns it off).
#include "platform/ui/zvform.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zv {

class TMenuPrincipal;
namespace ui { class ZvPainel; }

// Routines of other modules the login runs; each is skipped until its module installs it.
struct ServicosLogin {
    // The update check (key, program version, package name); false when a download or an
    // unpacking failed and the program must end.
    std::function<bool(const QString &chave, const QString &versao, const QString &pacote)> atualizaVersao;
    std::function<void()> verificaCfBlob, verificaTabelasMaquina, montarTabelaEmpresas, baixarDllsFaltantes,
        repararIntegridadeFinanceira;
    std::function<void(int margem)> definirProverbios;  // a random message of the "biblia" table
    // The on-screen keyboard on the edit; true when it returned confirmed.
    std::function<bool(QLineEdit *edit, bool forcar, int esquerda, int topo)> abrirTeclado;
    std::function<bool(const QString &email)> validaEmail;  // false after its own message
    std::function<void(const QString &topico, const QString &arquivo)> abrirAjuda;
};
ServicosLogin &ServicosEntrada();

class TFrameSenhaEntrada : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrameSenhaEntrada(TMenuPrincipal *menu, QWidget *parent = nullptr);

    void EditarSenha(const QString &versao, QLabel *logoCliente, int deslocamento);
    void MontaSenhaMenu();
    void EntradaSenhaSiga();
    void AtivarMenu();
    void SaidaClick();
    void MudarSenhaClick();
    void GravarNovaClick();
    void ConfigurarClick();
    void SenhaConfigEnter();
    void GravarEmailClick();
    void SairNovaClick();

    enum class Senha { Recusada, Confere, ConfereAntiga, Mestra };
    // The typed password against the stored value. antigas: the older stored forms of
    // length 10 and the plain text count too (the login and the e-mail panel); otherwise only
    // the form of length 20. An empty stored value matches nothing. `mestra`: the digest of the
    // installation's master password (empty: none).
    static Senha ConferirSenhaUsuario(const QString &digitada, const QString &guardada, bool antigas,
                                      const QString &mestra);
    // The installation's master password digest; empty when none is set.
    static QString SenhaMestra();

    // Login panel
    ui::ZvPainel *PnEntradaSenha;
    QComboBox *ApelidoAcesso;
    QLineEdit *SenhaAcesso;
    QToolButton *BtSenha;
    QPushButton *BtSenhaSiga, *BtSaidaSenha, *BtSenhaTrocar, *BtConfigurar;
    // E-mail panel
    ui::ZvPainel *PnConfig;
    QComboBox *ApelidoConfig;
    QLineEdit *SenhaConfig, *EmailAssinatura;
    QToolButton *BtSenhaEmail, *BtEmail;
    QPushButton *BtEmailGravar, *BtEmailSaida;
    // Password panel
    ui::ZvPainel *PnSenhaNova;
    QLineEdit *ApelidoNovo, *SenhaAntiga, *SenhaNova, *RepitaSenha;
    QToolButton *BtSenhaAntiga, *BtSenhaNova, *BtRepitaSenha;
    QPushButton *BtTrocarSenhaSiga, *BtTrocarSenhaSaida;
    QLabel *Foto;

    QString EnderecoRedeLogin;
    QString Versao;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void TituloAcesso();
    void MostrarPainelLogin();
    void CarregarLogos(QLabel *logoCliente);
    void LimparUsuario();
    // Ends a refused login: the message, then the focus on the control and a silent cancel.
    [[noreturn]] void Recusar(const QString &texto, const QString &titulo, const QString &tipo, quint32 cor,
                              QWidget *focar);
    // Reads the user's row, the nickname matched as typed text (recno, direitosenha, apelido
    // and maisCampos into CamposBusca) and refuses,
    // with its audit line, a name that is not found or a password that does not match.
    void ConferirUsuario(const QString &apelido, const QString &maisCampos, const QString &operacao,
                         const QString &semUsuario, QWidget *focoUsuario, QLineEdit *senha, bool gerente,
                         const QString &senhaErrada);
    TMenuPrincipal *m_menu;
};

}  // namespace zv
