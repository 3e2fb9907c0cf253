#pragma once
// The activity organizer: a tree of activity counts by sector, overdue group and
// responsible on the left, the selected activity on numbered pages on the right, its
// follow-up rows below, and the floating filter panel. Open activities and the archive are
// two views of the same screen. New activities, saving, progress entries, conclusion,
// printing and payments are operations installed by other units (OperacoesOrganizer); until
// then their buttons say they are not part of this version.
#include "crm/FiltroAtividade.h"
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zv {

namespace sql {
class Dataset;
class DatasetModel;
}  // namespace sql
namespace ui {
class ZvGauge;
class ZvPainel;
}  // namespace ui

class TParlivoOrganizerGestaoAtividade;

// Operations of the screen built elsewhere, by handler name ("IncluirClick", "BtSalvarClick",
// "ExcluirClick", "BtPreviewClick", "BtNovoAcompanhamentoClick", "BtEncaminharClick",
// "BtCapturarClick", "BtExcluirClick", "BtBoletoClick", "BtPagamentoClick").
using OperacaoOrganizer = std::function<void(TParlivoOrganizerGestaoAtividade *)>;
QHash<QString, OperacaoOrganizer> &OperacoesOrganizer();

class TParlivoOrganizerGestaoAtividade : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TParlivoOrganizerGestaoAtividade(QWidget *parent = nullptr);
    ~TParlivoOrganizerGestaoAtividade() override;

    // The open screen, or none.
    static TParlivoOrganizerGestaoAtividade *Instancia();

    // Entry: first lower page, follow-up order, filter panel hidden, view switch, show.
    void MostraTela();
    // Rebuilds the tree from the current filter clause.
    void MontaTree();

    // ---- State of the screen ----
    bool Arquivo = false;  // the view: false open activities, true the archive
    QString TabelaAtividade = QStringLiteral("atendcli");
    QString TabelaAndamento = QStringLiteral("andamat");
    QString TabelaAnexo = QStringLiteral("atendclianexo");
    // What the payment page lists: the open receivables (recpag) or, when none, the paid history
    // (hstconta), which takes no boleto.
    QString TabelaPagamento = QStringLiteral("recpag");
    QString FiltroAtividade;   // current filter clause
    QString DescricaoFiltro;   // caption after the count
    QString TextoFiltro;       // readable criteria, third title of the listings
    QString OrdemAndamento = QStringLiteral("Lido");
    int ColunaAndamento = 3;
    QString SetorResponsavel;
    bool DescricaoPrimeiro = false;  // network option parlivodireitaatividade
    QStringList NomesUsuarios;       // users offered as followers and responsibles
    QStringList Setores;
    bool OrdemServicoExterna = false;  // the installation had fastreport/brevan.fr3 when the screen was made

    // ---- Tool bar ----
    QPushButton *BtSalvar, *BtPreview, *Incluir, *FiltroOff, *FiltroOn, *BtAgenda, *BtAtivo, *Velocidade,
        *BtVisita, *BtSair, *Excluir, *Refresh, *BtCancelar, *BtMenuVoveraro;

    // ---- Tree ----
    QTreeWidget *TreeAtividade;
    ui::ZvGauge *Gauge;

    // ---- Right pages ----
    QTabWidget *PgDireita;
    QWidget *PgAtividade, *PgDescricao, *PgAndamento, *PgSolucao, *PgPrazos, *PgAnexo;
    QLineEdit *DbCliente, *DbResumoProblema, *DbAssunto, *DbContato, *DbAvisos, *DbObjeto, *DbPrioridade,
        *DbObjeto2, *DbTotal, *DbSistema, *DbVersao, *DbPerfil, *DbAtendente, *DbResponsavel, *DbPrevisao,
        *DbInicio, *DbEmpresa, *DbNumero, *DbPrazo, *DbFim, *DbRetorno, *DbAlerta, *DbTempo;
    QToolButton *ImDbPrazo;  // the deadline's calendar picture
    QToolButton *ImDocumentoAssociado;  // the linked document's modules
    QToolButton *CapturarCliente, *CapturarAtividade, *CapturarAssunto;  // lookup pictures
    QPlainTextEdit *DBMemo1, *DbProblema, *RicAndamento, *DbSolucao;
    QTableView *DbgAnexo;
    QPlainTextEdit *MemoObsAnexo;  // the selected attachment's note
    QPushButton *BtAtendAnexoEnviar, *BtAtendAnexoTrazer, *BtAtendAnexoExcluir;

    // ---- Lower pages ----
    QTabWidget *PgInferior;
    QWidget *TsAcompanhamento, *TsAcompanhamentoCompleto, *TsPerfil, *TsPagamento;
    QTableView *DbgAcompanhamento, *DbgPagamento;
    QPlainTextEdit *MemoCompleto, *MemoPerfil;
    QPushButton *BtCapturar, *BtNovoAcompanhamento, *BtEncaminhar, *BtExcluir, *BtBoleto, *BtPagamento;

    // ---- Filter panel ----
    ui::ZvPainel *PnFiltro;
    QLabel *LbTituloFiltro;
    QLineEdit *FtCliente, *FtRecno, *FtNumero, *FtDocumento, *FtContato, *FtAviso, *FtSistema, *FtVersao,
        *FtEmpresa, *InicioAbertura, *FimAbertura, *InicioConclusao, *FimConclusao, *InicioPrazo, *FimPrazo,
        *Inicioalerta, *FimAlerta;
    QCheckBox *CkAtraso, *CkNaoConcluido, *CkFiltrar50;
    QComboBox *FtResumoProblema, *FtAssunto, *FtOperador, *CbTecnico, *FtPrioridade, *FtSetor, *FtAcompanhamento;
    QRadioButton *NaoVisto, *PendenteConclusao, *NaoCiente, *Concluido, *NaoConcluido;
    QWidget *SecaoSistema;  // the system and version filter section (hidden)
    QPushButton *BtFiltroSiga, *LimpaCampos, *CancelaFiltro, *BtFiltroEsc;

    // ---- Datasets ----
    sql::Dataset *AtendCli, *Andamento, *RecPag, *AtendAnexo;

    // ---- Handlers ----
    void BtAtivoClick();       // view switch
    void BtFiltroSigaClick();  // runs the filter
    void FiltroOffClick();     // shows the filter panel
    void LimpaCamposClick();
    void CancelaFiltroClick();
    void BtFiltroEscClick();
    void RefreshClick();
    void BtSairClick();
    void BtCancelarClick();
    void BtAgendaClick();
    void VelocidadeClick();
    void BtVisitaClick();
    void LbAssuntoClick(const QString &assunto);  // the subject table, on the subject given
    void LbPrioridadeClick();
    void TreeAtividadeChange(QTreeWidgetItem *item);
    void TreeAtividadeEnter();
    void PgInferiorChange();
    void MontaAndamento();
    // The attachments of the activity, in the view's attachment table.
    void MontaAnexo();
    // Entering the follow-up grid: the page "&3 Acompanhamento" and the seen mark of the
    // user's own row.
    void DbgAcompanhamentoEnter();
    void MontaAcompanhamento(const QString &numero);
    // The customer's first non-empty contract profile into the hidden profile page.
    void MontaPerfil(bool avisarSemPerfil);
    // Orders the follow-up rows by the clicked column.
    void DbgAcompanhamentoTitleClick(int coluna);
    // The seen mark of the current follow-up row when it is the user's own and unseen.
    void MarcarMinhaLinha();
    // The concluded date typed over: blanked reopens the activity, anything else is refused.
    void DbFimChange();
    // A data field left after typing: its rule, then the value is kept for "Salvar".
    void CampoEditado(const QString &campo);
    // F3/F4 on the activity's customer: the choice made on the customer account screen is
    // typed into the field and checked as an edit. True when the key was taken.
    bool DbClienteKeyDown(int tecla);
    // The deadline's calendar picture: only the creator changes the deadline this way.
    void ImDbPrazoClick();
    // A lookup picture: the F3 list of the table's column, the choice typed into the field.
    void CapturaF3(QLineEdit *destino, const QString &tabela, const QString &coluna, const QString &titulo,
                   const QString &clausula);
    // The first key typed into a data field; false when the archive may not be changed.
    bool PodeEditar();
    // A column of the selected activity as it will be saved: typed and accepted, else stored.
    QString ValorAtividade(const QString &campo) const;
    // An activity is loaded.
    bool TemAtividade() const;
    bool CampoFoiEditado(const QString &campo) const { return Editados.contains(campo.toLower()); }
    QHash<QString, QString> Editados;  // lower-case column -> accepted value, until reloaded
    // The filter panel's criteria, as read by the filter.
    CriteriosAtividade Criterios() const;

    // Picture index of a tree line (4 to 9), kept in this role of column 0.
    static constexpr int PapelFigura = 0x0100 + 7;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    // "Não" to the question about typed data cancels it as "Cancelar" does (the fields show the
    // stored activity again).
    void DescartarDigitados() override;

private:
    // The tree read from the server (none when its first statement failed); `titulo` the
    // window's title for it.
    std::unique_ptr<QTreeWidgetItem> LerArvore(QString &titulo);
    // The tree's current line moved: another activity is opened once what was typed into the
    // one shown is resolved; "Cancelar" keeps that one.
    void LinhaDaArvoreMudou(QTreeWidgetItem *atual, QTreeWidgetItem *anterior);
    bool m_voltandoLinha = false;
    void DefinirTipos();
    void DefinirDestinos();
    void FormCreate();
    void CarregarUsuarios();
    void Operacao(const QString &nome);
    void AbrirAtividade(const QString &numero);
    void EsconderPaginas();
    void MostrarPaginas();
    void MostrarAtividade();
    void CaberFiltro();
    void AjustarAlturaInferior(int porcento = 35);  // the lower tab area's share of the height

    bool m_validando = false;
    bool m_paginasRepartidas = false;  // the pages' side was given its share of the width
    QHash<QString, QLineEdit *> m_editaveis;  // lower-case column -> its field
    QHash<QString, QString> m_exibido;        // text shown when the activity was loaded
    sql::DatasetModel *m_modeloAndamento = nullptr, *m_modeloPagamento = nullptr, *m_modeloAnexo = nullptr;
};

}  // namespace zv
