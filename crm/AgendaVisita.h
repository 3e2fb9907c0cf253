#pragma once
// " Agendamento": one week of the employees' visits (or the doctors' consultations) as a grid,
// the data panel of one visit, the comment, filter and print panels.
#include "crm/Agenda.h"
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QColor>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QGroupBox;

namespace zv {

namespace sql {
class Dataset;
class DatasetModel;
}  // namespace sql
namespace ui {
class ZvPainel;
class ZvBarraStatus;
}  // namespace ui

class TGenerico02;

// A grid cell's colours: rows alternate, the employee column silver, a confirmed visit blue, a
// concluded one lime, the focused cell yellow, each rule over the one before. `linha` counts
// from 1; `coluna` 0 is the employee, 1 the time, 2 to 8 Monday to Sunday.
struct CorAgenda {
    QColor fundo, texto;
};
CorAgenda CorCelulaAgenda(int linha, int coluna, bool confirmado, bool concluido, const QString &texto, bool focada);

// The agenda window of the logged user; an open one comes to the front.
void AbrirAgendaVisita();
// The organizer's and the prospect register's way in: an open agenda is run again on the
// logged user, a closed one is created.
void AbrirAgendaVisitaNoUsuario();

// The listing report over the filled work tables, grouped by employee.
TGenerico02 *MontarRelatorioAgenda(QWidget *pai, bool comObservacao);

class TAgendaVisita : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TAgendaVisita(QWidget *parent = nullptr);
    ~TAgendaVisita() override;

    static TAgendaVisita *Instancia();
    // Fills the employee list, preselects the name when listed, today's week, shows the window.
    void AgendaExecutar(const QString &vendedor);

    // Grid
    void BtMontarClick();
    void MontaPrincipal();
    void DbgAgendaTitleClick(int coluna);
    void DelCombo(QComboBox *lista);
    // The day of a grid column (invalid for the employee and time columns).
    QDate DiaDaColuna(int coluna) const;

    // Data panel
    void DbgAgendaDblClick(bool daGrade = true);
    void BtIncluirAgendaClick();
    void SigaDadosClick(bool incluirNovo = false);
    void BtConfirmadoClick();
    void DbDataConclusaoDblClick();
    void BtExcluirClick();
    void SaidaDadosClick();
    void DocumentoAssociadoClick();
    void HabilitaCampos(bool sim);
    // Rights test for the changes of a visit opened for change; false after the message.
    bool DireitoAlterar();
    // The visit as typed in the panel.
    VisitaAgenda VisitaDoPainel() const;
    QString Parte() const;  // the visited party: the customer, else the prospect

    // Comments
    void AbrirComentario();
    void SigaAndamentoClick();
    void SaidaAndamentoClick();

    // Filter panel
    void BtFiltroClick();
    void LimparCamposClick();
    void SaidaFiltrarClick();

    // Print panel
    void BtImprimirClick();
    void SigaImprimirClick();
    void SaidaImprimirClick();

    // State
    std::array<QDate, 7> Dias{};
    QString TabelaGrade, Ordem = QStringLiteral("vendedor,datainicio");
    int ColunaDestacada = 0;
    QDate DiaEscolhido;
    QDateTime InicioProposto;
    QString Periodo = QStringLiteral("Todo o Arquivo");
    bool Medica = false;

    // Header
    QLabel *ImIcones, *LbSetor, *LbVendedor, *LbEscolherDia, *LbConfirmado, *LbConcluido;
    QPushButton *BtSaida, *BtIncluirAgenda, *BtImprimir, *BtMontar, *BtRefresh, *BtFiltro;
    QComboBox *CbSetor, *CbVendedor;
    QLineEdit *DataInicial;
    QTableView *DbgAgenda;
    sql::Dataset *AgendaTmp;
    ui::ZvBarraStatus *Status;

    // Data panel
    ui::ZvPainel *PnDados;
    QLabel *PnTitulo, *Marcou, *Confirmou, *LbDocumento, *LbDataHoraInicio, *LbFim, *LbCliente, *LbClientePotencial,
        *LbFuncionario;
    QLineEdit *EdCliente, *EdClientePotencial, *EdVendedor, *DbHoraInicio, *DbDataConclusao, *DbDocumento, *DbValor,
        *DbContato, *DbLocal, *DbAtendimento, *DbAtividade, *DbAssunto;
    QPlainTextEdit *EdObservacao, *DbConclusao, *DBMemo1;
    QPushButton *ImVerObs, *ImVerConclusao;
    QTabWidget *PgDados;
    QGroupBox *GbCliente;
    QHash<QString, QLabel *> ClienteDisplay;
    QPushButton *BtConfirmado, *IncluirNovo, *SigaDados, *SaidaDados, *BtExcluir;
    qint64 RecnoVisita = 0;
    QString QuemMarcou, QuemConfirmou;

    // Comment panel
    ui::ZvPainel *PnAndamento;
    QLabel *TituloAndamento;
    QPlainTextEdit *DadosObservacao;
    QPushButton *SigaAndamento, *SaidaAndamento;

    // Filter panel
    ui::ZvPainel *PnFiltro;
    QLineEdit *FtVendedor, *FtAtividade, *FtNomeCliente, *FtBairro, *FtCidade, *FtSituacao, *AgendadoInicio,
        *AgendadoFim, *VisitadoInicio, *VisitadoFim;
    QCheckBox *CkSemVendedor;
    QPushButton *CancelaFiltro, *LimparCampos, *SigaFiltro, *SaidaFiltrar;

    // Print panel
    ui::ZvPainel *PnImprimir;
    QComboBox *CbVendedorImpressao, *CbTipoListagem;
    QLineEdit *DataInicioImp, *DataFimImp;
    QLabel *LbImpressaoInicio, *LbImpressaoFim;
    QPushButton *SigaImprimir, *SaidaImprimir;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Esc closes the panel on top through its "Esc" button; without one it closes the agenda.
    QWidget *PainelAberto() const override;
    void FecharPainel(QWidget *painel) override;
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    void MostrarCliente(const QString &tabela, const QString &fantasia, bool parte);
    void CorEntrada(QWidget *campo);
    void CorSaida(QWidget *campo);
    void ConferirParte(QLineEdit *campo);
    bool m_conferindoParte = false;  // its refusal on the screen: the focus it takes is no leaving
    static QString FuncionariosDaAgenda();
    void PintarRodape(const QString &texto);
    void Mostrar(ui::ZvPainel *painel, QWidget *foco);
    sql::DatasetModel *m_modelo = nullptr;
    QPointer<TGenerico02> m_listagem;
    std::vector<quint8> m_estados;
    QHash<QObject *, QLineEdit *> m_calendarios;  // the filter's calendar labels and their fields
};

}  // namespace zv
