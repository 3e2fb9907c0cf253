#pragma once
// The e-mail window: destination and copy with the addresses suggested for the customer in
// focus, an address book over the registers, attachments, the sender's signature, a preview
// of the body, and the company's SMTP settings (supervisors only).
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace zv {

namespace ui {
class ZvPainel;
}

class TFormEmailEnviar : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFormEmailEnviar(QWidget *parent = nullptr);
    ~TFormEmailEnviar() override;

    // The report windows' entry: the body file goes into MemoEmail, the page file into the
    // preview. Mode "N" sends at once with the settings given, without showing the window.
    void CriarEmailUnico(const QString &corpo, const QString &pagina, const QString &modo, const QString &conta,
                         const QString &senha, const QString &servidor, const QString &porta,
                         const QString &ssl);
    // Mode "Direto": the text of MemoX in a one-cell page, shown modally. Bodies of documents
    // are not asked for by any screen of this edition.
    void CriarEmail(const QString &tabela, const QString &empresa, const QString &numero, const QString &ordem,
                    const QString &titulo, const QString &atencao, const QString &cliente, const QString &modo);

    // Handlers, callable without showing the window.
    void FormCreate();
    void FormShow();
    void FormClose();
    void BtEnviarClick();
    void BtConfigClick();
    void GravarClick();
    void BtConfigSairClick();
    void BtListaClick();
    void SaidaClick();
    void BtTipoClick(const QString &tipo);
    void NomePesquisaKeyPress();
    void Scroll();
    void TransfereClick();
    void TransfereCopiaClick();
    void TransfereContatoClick();
    void TransfereContatoCopiaClick();
    void ListaDestinoChange();
    void ListaCopiaChange();
    void btnIncluirAnexoClick();
    void btnExcluirAnexoClick();
    void BtSaidaClick();

    // The settings of configgeral into the form's copy (an empty port is stored as "25").
    void AssimilaConfigEmail();
    // The suggestions for the customer in focus, in both lists.
    void PreencherSugestoes(const QString &foco);
    // Appends an address to a field as the transfer buttons do: trimmed text + ";" + address.
    static QString AnexarEndereco(const QString &atual, const QString &endereco);

    // The form's copy of the settings, what it sends with.
    QString Conta, Senha, Servidor, Porta, Ssl;
    QString ErroConfig;           // why the stored password could not be opened here
    bool SenhaEditada = false;    // the panel's password typed over since it opened
    QString TipoAgenda;           // kind of the address book: "cliente", "amigos", ...
    QStringList ImageFilesMemo;   // inline pictures, one file each
    QStringList MemoEmail;        // HTML of the body
    QStringList MemoSource;

    QFrame *PnPrincipal;
    ui::ZvPainel *PnConfig, *PnLista;
    QLabel *LbTitulo, *LbStatus, *LbPesquisa, *DbEmail;
    QLineEdit *EdDestino, *EdCopia, *EdAssunto, *EdAssinatura, *EdFoco;
    QComboBox *ListaDestino, *ListaCopia;
    QListWidget *lstAnexos;
    QTextBrowser *WebBrowser1;
    QPushButton *BtSiga, *BtConfig, *BtLista, *BtSaida, *btnIncluirAnexo, *btnExcluirAnexo;
    // Settings panel.
    QLineEdit *EdServidor, *EdConta, *EdSenha, *EdPorta;
    QLabel *LbContaEnvio;  // whose account the sends of this user go with
    QComboBox *CbSsl;
    QPushButton *Gravar, *BtConfigSair;
    // Address book.
    QLineEdit *NomePesquisa;
    QTableWidget *DBGrid1, *DBGridContatos;
    QPushButton *BtCliente, *BtParceiro, *BtFornecedor, *BtVendedor, *BtPotencial, *BtIndicador;
    QPushButton *Transfere, *TransfereCopia, *TransfereContato, *TransfereContatoCopia, *Saida;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    // "Sim" to the question of a way off sends what was typed, as "Enviar" does.
    bool GravarDigitados() override;

private:
    void MostrarPagina(const QString &pagina);
    void MostrarHtml(QString html);
    void GravarCorpo();
    void Transferir(QTableWidget *grade, int colunaEmail, QLineEdit *campo);
    static QString EscolhaSugestao(const QString &linha);
    // The checks and the send of "Enviar"; true when the message went.
    bool Enviar();
    // After a send given up, or one whose end is unknown, sending again is the user's own
    // choice, asked with its warning and "Não" as the answer of Enter; true to send.
    bool ConfirmarReenvio();
    enum class EnvioAnterior { Nenhum, Interrompido, Incerto };
    EnvioAnterior m_envioAnterior = EnvioAnterior::Nenhum;
    bool m_mostrarAoAbrir = true;
    bool m_fechado = false;
};

// Installs the report windows' e-mail button, and the window's opener (as that button opens
// it) into the program's table of screens.
void InstalarEmail(QHash<QString, std::function<void()>> &formularios);

}  // namespace zv
