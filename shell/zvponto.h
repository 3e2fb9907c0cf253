#pragma once
// The time clock: on a workstation registered for it an employee punches the server's time
// into the next open entry or exit of his day; a supervisor builds an employee's timesheet
// for up to 31 days, corrects days with a reason, reads the totals and prints it.
#include "platform/ui/zvform.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace zv {

namespace sql {
class Dataset;
class DatasetModel;
class Field;
}  // namespace sql

// Minutes of a shift between two "hh:mm" times: exit - entry, or 1440 - entry + exit when
// the entry is later (a shift across midnight); 0 unless both are given.
int MinutosTurno(const QString &entrada, const QString &saida);

// One day of the timesheet as the screen and the print count it.
struct DiaPonto {
    QDate data;
    // Scheduled, punched and corrected times of the two shifts ("hh:mm", empty when none):
    // entry 1, exit 1, entry 2, exit 2.
    std::array<QString, 4> previsto, batido, correcao;
};
struct CalculoDia {
    int previstos = 0;    // scheduled minutes of both shifts
    int trabalhados = 0;  // worked minutes, a correction in place of its punch
    bool comSaldo = false;  // not a future day and something scheduled or worked
    int saldo = 0;          // trabalhados - previstos where comSaldo
};
CalculoDia CalcularDiaPonto(const DiaPonto &dia, const QDate &hoje);

// The typed time-clock password against the employee's time-clock password (vendedor.senha)
// and login password (vendedor.direitosenha). Each stored value is a salted digest; older
// rows still holding the time-clock password as typed, or the login password in the old
// stored form of length 20, are accepted as well. An empty stored value matches nothing.
bool ConferirSenhaPonto(const QString &digitada, const QString &senha, const QString &direitoSenha);

class TPontoEletronico : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TPontoEletronico(QWidget *parent = nullptr);
    ~TPontoEletronico() override;

    QTabWidget *PageControl1;
    QWidget *TsRegistro, *TsAcesso;

    // "Registro de Ponto"
    QComboBox *Nome;
    QLineEdit *DataPonto, *Senha;
    QLabel *Foto;
    QGroupBox *GbManha, *GbTarde;
    // Punched and scheduled times of the day: entry 1, exit 1, entry 2, exit 2.
    std::array<QLineEdit *, 4> Batidas, Previstos;
    std::array<QPushButton *, 4> BtSiga;
    QPushButton *BtEscRegistro;

    // "Acesso Completo"
    QComboBox *Funcionario;
    QLineEdit *MesAno, *DataInicio, *DataFim;
    QToolButton *BtCalendarioInicio, *BtCalendarioFim;
    QPushButton *BtMontar, *BtImprimir, *BtOcorrencia, *BtSalvar, *BtCancelar, *BtEscAcesso;
    QLabel *FotoAcesso;
    QTableView *DbgPonto, *DbgAjustado;
    QLineEdit *EdtOcorrencia;
    QLabel *LbUsuarioOcorrencia;
    QLabel *LbPrevisto, *LbRealizado, *LbDebito, *LbCredito, *LbAjustes, *LbAjustesPercentual, *LbFaltas,
        *LbForaHorario;

    sql::Dataset *Ponto, *DbPontoAjustado, *Vendedor, *ImpPonto;

    // What the controls do; tests call them without showing the form.
    void FormShow();
    void NomeEnter();                 // entering the name closes the day's row
    void NomeExit();                  // the chosen person's photo and passwords
    void SenhaEnter();                // Enter in the password: check it and stamp the time
    void SigaClick();                 // any "&Siga": post the stamp and close
    void MesAnoExit();                // the month's first and last day into the period
    void MontarClick();               // build the timesheet of the period
    void ImprimirClick();             // the printed timesheet, previewed
    void SalvarClick();               // post the current correction
    void CancelarClick();             // drop a pending change of the timesheet grid
    void OcorrenciaClick();           // the reasons' table editor
    void MotivoF3();                  // the reasons' lookup into the current correction
    void CalcularTotais();

    // Per-day tables (index: day of the month), filled by the build.
    std::array<int, 32> MinutosPrevistos{}, MinutosTrabalhados{}, MinutosForaHorario{};
    std::array<QString, 32> SaldoDia;
    // The print's work table (temporary, of this connection).
    static QString TabelaImpressao();

    bool PaginaRegistroVisivel() const { return m_registroVisivel; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Esc closes the time clock, a stamp not confirmed with "&Siga" dropped with it.
    void TeclaEsc() override { reject(); }
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void MontarPaginaRegistro();
    void MontarPaginaAcesso();
    void AplicarDireitos();
    void PreencherListas();
    void AbrirVendedor(const QString &apelido);
    void MostrarFoto();
    bool AbrirDia(const QString &apelido, const QDate &data);
    void MostrarDia();
    void CarimbarPonto();
    void AntesGravarPonto();
    void AntesGravarCorrecao();
    void DepoisGravarCorrecao();
    void LayoutPaginas();
    void AbrirPeriodo();
    void PercorrerDias();
    void CalcularCampos(sql::Dataset &ds);
    void ValidarHorario(sql::Field &campo, const QString &texto);
    void Imprimir(bool mostrar);
    void ConfigurarCamposPonto();
    void ConfigurarCamposAjustado();
    void ConfigurarCampos(sql::Dataset *ds, const QStringList &ordem, const QStringList &rotulos,
                          const char *const (&horas)[4], bool alterar);
    DiaPonto LerDia(const sql::Dataset &ds) const;
    QDate Hoje() const;
    QDate Inicio() const;
    QDate Fim() const;
    QString Empregado() const;

    bool m_registroVisivel = true;
    bool m_mostrado = false;
    bool m_administracao = false, m_alterarPrevisto = false, m_alterarAjuste = false;
    QSize m_tamanhoRegistro;
    QString m_nomeCarregado;
    int m_vaga = -1;  // the punch stamped and not yet confirmed
    sql::DatasetModel *m_modeloPonto = nullptr, *m_modeloAjustado = nullptr;
};

// The tool bar's opener of the time clock.
void InstalarPontoEletronico();

}  // namespace zv
