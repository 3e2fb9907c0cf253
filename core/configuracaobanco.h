#pragma once
// Database-location setup: where this machine's data lives (this computer alone, this
// computer as the server of a network, or a server at an address), written to zelvar.ini;
// optionally a database login for the network, written scrambled to zelsql.ini (0600) and
// granted on the company database and its "tmp" twin. Its second face is the notice that
// the database server is not active.
#include "platform/ui/zvform.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv {

class TConfiguracaoMySql : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TConfiguracaoMySql(QWidget *pai = nullptr);

    // Prepares the setup face from zelvar.ini and shows it modally ("EDICAO").
    void ConfigMySql(const QString &modo);
    // The preparation alone (steps before showing), for callers that show it themselves.
    void PrepararConfigMySql();
    // The notice face: the server is not active; its button ends the program.
    int AtivacaoMySql();
    void PrepararAtivacaoMySql();  // the notice's face and text, without showing it

    void UsaRedeChange();
    void EsteMicroServidorChange();
    void GravarRedeClick();
    void SaidaRedeClick();
    void AdmSigaClick();
    // Whether the form may close: without zelvar.ini it asks whether to leave the program.
    bool FormClose();

    // The grant statements for a login on the company database and its "tmp" twin, and the
    // host-cache flush from this machine; empty when the login is not a plain name.
    static QStringList ComandosGrant(const QString &login, const QString &senha);

    QFrame *PnConfigSql, *PnAdm;
    QLabel *NomeMicro, *IpLocal, *LbEsteMicroServidor, *LbEnderecoIp, *LogoSql;
    QComboBox *UsaRede, *EsteMicroServidor;
    QLineEdit *IpServidor, *loginBd, *SenhaBD;
    QPlainTextEdit *MemoAviso, *MnAdm;
    QPushButton *GravarRede, *SaidaRede, *BtSaida;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;
};

// Creates the form and runs ConfigMySql("EDICAO").
void AbrirConfiguracaoMySql();

}  // namespace zv
