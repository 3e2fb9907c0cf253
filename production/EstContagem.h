#pragma once
// The stock-count form: the balance recount of every product and, around it, the full count
// (data repair and document counters, removal of detail rows whose document is gone, the
// serial numbers in stock, the history balances, duplicated partner ids). The full count
// rewrites whole shared tables, so it holds the recount's server lock from start to end.
#include "platform/ui/zvform.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zv {

class ConexaoBanco;
namespace ui { class ZvGauge; }

class TFrmContagemEstoque : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmContagemEstoque(QWidget *parent = nullptr);
    ~TFrmContagemEstoque() override;

    QFrame *PnGeral = nullptr;
    QCheckBox *CkContarHistorico = nullptr;
    QPushButton *BtSiga = nullptr;
    QPushButton *BtSaida = nullptr;
    QLabel *LbProgresso = nullptr;
    QFrame *PnProgresso = nullptr;
    ui::ZvGauge *Etapa = nullptr;
    ui::ZvGauge *Progresso = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QTimer *TempoSaida = nullptr;

    // Ticks "Contar histórico" by the flag and shows the form: modal for mode "M".
    void MostraContagem(bool historico, const QString &modo);
    // BtSiga as sender: the full count; any other sender (Alt+S): the reduced count.
    void BtSigaClick(QObject *sender);
    void BtSaidaClick();
    void FormShow();

    // The balance recount (every product: "estoque", "9999-12-30").
    bool ContagemSaldo(const QString &tabela, const QString &dataLimite, const QString &codigo,
                       const QString &condicao, const QString &modo, QObject *progresso);

    // The stages of the full count, callable on their own. The count runs them under the lock.
    bool ContagemCompleta();  // false: the lock was not obtained
    void AjustarDados();
    void AnalisarFragmentos();  // orphan rows, types, tax flags, serial numbers
    void ReconstruirSeries();
    void ContarHistorico();

    int RegistrosPerdidos = 0;  // lost records found by the orphan step
    QDateTime InicioContagem;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Statements and reads on the count's own connection.
    bool Exec(const QString &sql, bool reportar = false);
    bool TemLinhas(const QString &tabela);
    QString Valor(const QString &sql, bool *achou = nullptr);
    void Rotulo(const QString &texto);
    ConexaoBanco *Conexao();

    // Data repair pieces.
    // The highest counter in use in the table, else in its archive when one is named.
    qint64 MaiorContador(const QString &tabela, const QString &condicao, int tamanho, bool *achou,
                         const QString &arquivo = QString());
    void ContadorGlobal(const QString &rotulo, const QString &tabela, const QString &tipo,
                        const QString &historico, const QString &coluna, bool soAchado);
    void ContadoresEmpresas(bool fiscais);
    // The highest authorised production invoice number of a model ("55", "65") under the extra
    // condition; empty when there is none.
    QString MaiorNotaFiscal(const QString &modelo, const QString &condicao);

    std::unique_ptr<ConexaoBanco> m_conexao;
};

}  // namespace zv
