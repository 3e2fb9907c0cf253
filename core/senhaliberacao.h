#pragma once
// Supervisor release: an operation that needs a right goes ahead when the logged user holds
// it, or when an authorised colleague confirms with his password or his challenge answer.
// Every release and every failed attempt goes to the audit log.
#include "platform/ui/zvform.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv {

class TSenhaLiberacao : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TSenhaLiberacao(QWidget *pai = nullptr);

    bool LiberacaoAutorizacao(const QString &operacao, const QString &direito, const QString &detalhe,
                              bool pedirMotivo, quint32 cor, double desconto, const QString &mensagem);
    void AutorizacaoSenhaSigaClick();

    // A five-digit number without zeros; the letters A to E of a challenge formula stand
    // for its digits.
    static QString NovoNumeroRandomico();
    static bool RespostaDesafio(const QString &formula, const QString &numero, const QString &resposta);

    QFrame *PnTop, *PnUsuario, *PnSenha, *PnMotivoLiberacao;
    QLabel *PnNumeroRandomico, *PnLabelMotivoAlteracao;
    QComboBox *ApelidoAutorizacaoSenha;
    QLineEdit *SenhaAutorizacaoSenha, *CampoSenha;
    QPlainTextEdit *MemoLiberacao;
    QPushButton *AutorizacaoSenhaSiga, *AutorizacaoSenhaSaida;

    bool Liberado = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The user still holds the right (or is a supervisor), and is not dismissed.
    bool PodeLiberar(const QString &apelido) const;
};

bool LiberarComSenha(const QString &operacao, const QString &direito, const QString &detalhe, bool pedirMotivo,
                     quint32 cor = 0, double desconto = 0, const QString &mensagem = QString());

}  // namespace zv
