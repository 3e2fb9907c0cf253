#pragma once
// The prospects register: the list of clipot with its filter and pages, the visits of the
// current prospect, the entry/save/delete rules of a row and the operations over one prospect
// or the whole list (conversion, stand-by, visits, mass activities, e-mail, import, listing).
// The dataset never writes by itself: the save and the delete write with their own statements.
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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
namespace ui {
class ZvBarraStatus;
}
class TGenerico01;
class FonteDataset;

class TClientePotencial : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TClientePotencial(QWidget *parent = nullptr);
    ~TClientePotencial() override;

    // The only entry: "Modal" or "modal" shows it modally, an empty mode modeless. Only "Modal"
    // hands the saved trade name to ClienteEscolhido.
    void EditarCliente(const QString &modo, const QString &fantasia);
    // What EditarCliente does before showing; false when the window is not to be shown.
    bool PrepararEdicao(const QString &modo, const QString &fantasia);

    // ---- Components ----
    sql::Dataset *CliPot, *Agenda;
    QTableView *DbgCliPot, *DbgAgenda;
    QTabWidget *PageControl;
    QWidget *PgComplemento, *PgVisitas, *PgInternet, *PgConcorrente, *PgRedeSocial;
    QToolButton *BtImportar, *BtParlivo, *BtExcluir, *BtIncluir, *BtGravar, *BtRefresh, *BtCancelar, *BtImprimir,
        *BtListaEmail, *BtFiltro, *BtFiltro2, *BtSaida, *BtConverter, *BtEmail, *BtAgendaVisita, *BtStandBy;
    QPlainTextEdit *MemoObsVisita;
    QPushButton *BtData;
    QLabel *LbPesquisarCnpj;
    ui::ZvBarraStatus *StatusBar1;
    // Filter panel "Filtrar cliente": one edit per criterion ("fantasia", "vendedor", ...).
    QFrame *PnFiltro;
    QHash<QString, QLineEdit *> EdFiltro;
    QComboBox *CbPessoa;
    QPushButton *BtSigaFiltro, *BtCancelarFiltro, *BtApagaFiltro, *BtSaidaFiltro;
    // Operation panels.
    QFrame *PnProspectar, *PnListaEmail, *PnImportar, *PnImprimir;
    QComboBox *CbNomeAtividade, *CbAtividadeTxt, *CbVendedorTxt;
    QLineEdit *EdProcessando, *EdNomeLista, *EdArquivoTxt, *EdProcessandoTxt;
    QCheckBox *CkSintetico;
    QPushButton *BtSigaProspectar, *BtEscProspectar, *BtSigaListaEmail, *BtEscListaEmail, *BtSigaTxt, *BtEscTxt,
        *BtSigaImprimir, *BtEscImprimir;

    // The control of a column on a page (nullptr when the page does not show it).
    QWidget *Controle(QWidget *pagina, const QString &campo) const;
    QWidget *ControleCampo(const QString &campo) const;  // on whichever page holds it

    // ---- State ----
    QString Modo, FiltroTexto, FiltroDescricao, CampoOrdem = QStringLiteral("Inclusao"), FantasiaAnterior;
    int ColunaDestacada = 0;
    qint64 TotalRegistros = 0;
    // The dataset (prospects or visits) whose control the user entered last.
    sql::Dataset *DatasetAtual() const;
    bool VendedorRestrito = false;

    // ---- Handlers ----
    void FormShow();
    void MontaPrincipal(const QString &tipo);  // "i": first 100 rows; else the whole filter
    void MontaVisitas();
    void DbgCliPotTitleClick(int coluna);
    void BtFiltroClick();
    void SigaFiltroClick();
    void CancelarFiltroClick();
    void ApagaFiltroClick();
    void SaidaClick();
    void IncluirClick();
    void GravarClick();
    void CancelarClick();
    void ExcluirClick();
    void RefreshClick();
    void LbPesquisarCnpjClick();
    void AbrirTabelaRotulo(const QString &campo);
    void F3Empresa();
    void F3VendedorVisita();

    // Dataset events of CliPot.
    void AborteInclusao();
    void Inclusao();
    void CliPotBeforeEdit();
    void ClientePotAfterEdit();
    void AntesGravar();
    void CliPotAfterCancel();
    void AntesDeletar();
    void ClientePotAfterDelete();

    // Operations.
    void ConverterClick();
    void StandByClick();
    void BtAgendaVisitaClick();
    void AgendarSigaClick();
    void BtParlivoClick();
    void SigaProspectarClick();
    void BtListaEmailClick();
    void SigaListaEmailClick();
    void BtEmailClick();
    void BtImportarClick();
    void SigaTxtClick();
    void EscolherArquivoTxt();
    void BtImprimirClick();
    void SigaImprimirClick();
    void FecharPaineis();
    void EscImprimirClick();
    // The listing over the rows loaded (tests read its titles).
    TGenerico01 *MontarListagem();

    // Keys of the window and its controls; true when consumed.
    bool TeclaPressionada(QWidget *origem, int tecla, Qt::KeyboardModifiers modificadores);

    // Seams: the open-file dialog, the message of the e-mail and the CNPJ service.
    std::function<QString()> EscolherArquivo;
    std::function<QString()> DigitarMensagem;
    bool InternetDisponivel = true;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void TeclaEsc() override;
    void showEvent(QShowEvent *evento) override;

private:
    void MontarTela();
    void MontarPainelFiltro();
    void MontarPaineis();
    void FormCreate();
    void LigarCampos();
    void Relocalizar(const QString &recno);
    void AtualizarCaption(const QString &sufixo);
    bool PostarPendente();  // true when a pending row was saved (the command then ends)
    void AbrirDropDown(QLineEdit *edit, const QString &campo);
    void AbrirAgenda();
    [[noreturn]] void Recusar(const QString &campo, const QString &texto, const QString &tipo = QStringLiteral("OK"));
    QString Recno() const;
    sql::Field *F(const QString &nome) const;
    QString V(const QString &nome) const;
    bool Editando() const;

    QHash<QWidget *, QHash<QString, QWidget *>> m_controles;
    sql::DatasetModel *m_modelo = nullptr, *m_modeloAgenda = nullptr;
    QString m_sqlLista;
    bool m_guardaInclusao = true, m_fechando = false, m_camposLigados = false;
    QPointer<TGenerico01> m_listagem;
    std::unique_ptr<FonteDataset> m_fonteListagem;
};

// A click on the control runs the action (labels and read-only fields of the register).
void AoClicar(QWidget *alvo, std::function<void()> acao);
// The register's question dialog: true for "SIM".
bool PerguntaProspect(const QString &texto);

// Creates the register (closing an open one) and calls EditarCliente.
void AbrirClientePotencial(const QString &modo, const QString &fantasia, bool deContaCliente = false);
// The register's entries: the customer account's opener and the table editor's "clipot".
void InstalarClientePotencial();

}  // namespace zv
