#pragma once
// The messenger's chat window with one correspondent (its caption), and the message rows it
// reads and writes. A message is a row of conversa written by the sender; the receiver's
// chat reads its correspondent's unread rows every 2 s, stamps exactly those rows read and
// moves them to conversahst.
#include "platform/ui/zvform.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTimer;

namespace zv {

class ConexaoBanco;

struct MensagemBrisol {
    qint64 recno = 0;
    QString origem, destino, assunto;
    QDateTime enviado;
};

// One message row (the text as typed); false when the insert failed.
bool EnviarMensagemBrisol(ConexaoBanco *conexao, const QString &origem, const QString &destino,
                          const QString &texto);
// The unread messages from `origem` to `eu`, oldest first; ok false when the query failed.
QList<MensagemBrisol> LerMensagensBrisol(ConexaoBanco *conexao, const QString &eu, const QString &origem,
                                         bool *ok = nullptr);
// Stamps the rows read as received and moves them to the history; a message that arrived
// after the read is not among them and stays unread.
bool MarcarMensagensLidas(ConexaoBanco *conexao, const QString &eu, const QList<qint64> &recnos);

// The last `limite` messages between `eu` and `outro`, oldest first: the history both ways and
// what `eu` sent that `outro` has not read yet.
QList<MensagemBrisol> LerConversaBrisol(ConexaoBanco *conexao, const QString &eu, const QString &outro,
                                        int limite = 30);

// Users offered by "Distribuir": every other user, MAROKI left out, on-line ones first.
struct DestinosBrisol {
    QStringList online, offline;
};
DestinosBrisol LerDestinosBrisol(ConexaoBanco *conexao, const QString &eu);

class TBrisolDialogo : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TBrisolDialogo(const QString &correspondente, QWidget *parent = nullptr);
    ~TBrisolDialogo() override;

    QLabel *LbNome, *LbCorrespondente, *LbEmail, *LbCelular, *ImFoto, *ImFotoCorrespondente;
    QTextEdit *MemoConversa;
    QLineEdit *EdTexto;
    QPushButton *BtEnviar, *BtDistribuir, *BtSair;
    // "Distribuir": the panel "Defina Destino".
    QWidget *PnDestino;
    QListWidget *LbOnLine, *LbOffLine;
    QPushButton *BtMarcarOnLine, *BtMarcarOffLine, *BtEnviarDestino, *BtSairDestino;
    QTimer *TimerLeitura, *TimerFechar;

    // Reads the unread messages of the correspondent into the pane; the number read.
    int Ler();
    // Sends the typed text to the correspondent.
    void BtEnviarClick();
    void BtDistribuirClick();
    void BtMarcarOnLineClick();
    void BtMarcarOffLineClick();
    // Sends the typed text to every ticked user, on-line list first.
    void BtEnviarDestinoClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Cabecalho(const QString &nome, const QString &quando, const QColor &cor, const QString &texto);
    void CarregarCorrespondente();
};

}  // namespace zv
