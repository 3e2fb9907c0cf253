#pragma once
// The boleto screen: the work table of one emission, the bank's free text, printing the boletos or
// writing the batch's remittance file; and the bank return file that settles receivables.
#include "platform/ui/zvform.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace zv {

namespace sql {
class Dataset;
}
namespace boleto {
class ZvBoleto;
}

class TBoletoBancario : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TBoletoBancario(QWidget *parent = nullptr);
    ~TBoletoBancario() override;

    QFrame *PnBoleto;
    QLabel *LbTitulo, *LbBanco;
    QTabWidget *Pg;
    QWidget *PgBoletoEmitir, *PgBoletoRelacao, *PgRetorno;
    QPlainTextEdit *DbObservacaoBanco;
    QCheckBox *CkBoletoLazer, *CkLote;
    QTableView *DbgRecPag;
    QLineEdit *DbCliente;
    QPushButton *DefineImpressora, *SigaBoleto, *SaidaBoleto;
    QTimer *TimerSaida;
    sql::Dataset *Banco, *ArqBoleto;

    // The return-file page: file, cost centres of interest and of bank charges, flags, report.
    QLineEdit *EdContaRetorno, *EdArquivoRetorno, *EdJurosPrincipal, *EdJurosSecundario, *EdTarifaPrincipal, *EdTarifaSecundario;
    QCheckBox *CkDataCredito, *CkDetalhado;
    QPushButton *BtArquivoRetorno, *BtLerRetorno;
    QPlainTextEdit *MemoRetorno;

    void FormShow();
    void FormActivate();
    void SigaBoletoClick();
    void SaidaBoletoClick();
    void DefineImpressoraClick();
    void Check(QCheckBox *marcada);
    void CorEntrada();
    void CorSaida();
    void Scroll();
    void TimerSaidaTimer();
    void BtLerRetornoClick();
    void BtArquivoRetornoClick();

    // Sets a boleto component up for the account; false (after its message) when the work table
    // holds more than one account or the account cannot be read.
    bool PreenncherDadosBanco(const QString &conta, boleto::ZvBoleto &b);
    void LerRetornoBaixa(const QString &arquivo, const QString &pasta, const QString &conta, const QString &jurosPrincipal,
                         const QString &jurosSecundario, const QString &tarifaPrincipal, const QString &tarifaSecundario,
                         QPlainTextEdit *memo, bool usarDataCredito, bool detalhado);
    QString CodigoBanco() const { return m_codigoBanco; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString ContaDaRelacao() const;
    int ContasDaRelacao() const;  // how many accounts the work table holds
    QString BancoDaRelacao() const;  // the bank name of the work table's account
    QList<QLineEdit *> ListasDoRetorno() const;  // the return page's look-ups
    void SalvarInstrucao();
    QString m_codigoBanco;
    QString m_instrucao;  // the bank's text as read
    bool m_ativado = false;
};

// Check digits of agreement batches: weights (0,1,9,7), (3,1), (9,7,3,1,9,7,3) and again
// (9,7,3,1,9,7,3) over the agency, the two fields and the 7-digit number.
void CalculoDigitoVerificador(const QString &agencia, const QString &campo2, const QString &campo3, qint64 numero,
                              QString &digito);
void CalculoDigitoVerificadorLoteBradescoRural(const QString &prefixo, qint64 numero, QString &digito);
// Kept for its callers: leaves the digit as it is.
void CalculoDigitoVerificadorBradesco(const QString &a, const QString &b, QString &digito);

}  // namespace zv
