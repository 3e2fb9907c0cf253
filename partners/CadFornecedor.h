#pragma once
// The supplier register: the list of suppliers with the record spread over pages, its contacts
// and evaluations, the search and filter panels, the save rules, the rename of a supplier in
// the tables that name it, and the delete guard. The dataset never posts by itself: the save
// checks the row, writes it with explicit statements and then leaves the edit.
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QAbstractItemDelegate;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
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

// The people an evaluation's "Responsável" names: the employees still working, by nickname.
inline constexpr const char *FiltroResponsaveis = "(demissao is null or demissao='') and apelido<>''";

class TCadastroFornecedor : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TCadastroFornecedor(QWidget *parent = nullptr);
    ~TCadastroFornecedor() override;

    // Opens the register: without a name the whole list, with one that supplier or a new one
    // with that name. False when the user may not see suppliers (the form is closed then).
    bool PrepararEdicao(const QString &Empresa, const QString &Fantasia);
    void EditarFornecedor(const QString &Empresa, const QString &Fantasia, QWidget *Controle, const QString &Modo);

    // ---- Components ----
    sql::Dataset *Fornec, *Contato, *Avaliacao;
    QTableView *DbgFornecedor, *DbgContato, *DbgAvaliacao;
    QTabWidget *PageControl;
    QWidget *Complemento, *PgCondicaoComercial, *PgContato, *PgFiscal, *PgAvaliacao, *PgExtra;
    QToolButton *BtPesquisar, *BtExcluir, *BtCancelar, *BtIncluir, *BtGravar, *BtImprimir, *BtMala, *BtListaEmail,
        *BtSaida, *BtEditar, *BtFiltro;
    QFrame *PnFiltro, *PnPesquisa;
    QLineEdit *EdPesquisa;
    // Filter edits: name, company, CNPJ, quality, city, activity, district, state, start, end.
    QLineEdit *EdFiltro[10];
    ui::ZvBarraStatus *StatusBar1;
    QLabel *LbCnpj;
    // The print panel with its listing kinds, and the e-mail list panel.
    QFrame *PnImprimir, *PnListaEmail, *PnMalaDireta;
    QProgressBar *GaugeMala;
    QListWidget *LbTipoImpressao;
    QLineEdit *EdListaEmail;
    // Takes the focus once a state is chosen: entering it saves the supplier.
    QFrame *PnEstadoApoio;
    QLineEdit *DbEstadoApoio;

    // The control of a field on a page (nullptr when the page does not show it).
    QWidget *Controle(QWidget *pagina, const QString &campo) const;

    // ---- State ----
    // The list the buttons act on: the one whose grid or field the user entered last.
    sql::Dataset *DatasetAtual() const;
    QString CampoOrdem = QStringLiteral("Fantasia"), CondicaoFiltro,
            DescricaoFiltro, FantasiaAnterior, FantasiaGravada;
    int ColunaOrdem = 0;

    // ---- Handlers ----
    void GravarClick();
    void CancelarClick();
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void PesquisarClick();
    void SigaPesquisarClick();
    void FiltroOffClick();
    void SigaFiltroClick();
    void CancelaFiltroClick();
    void LimparFiltroClick();
    void TituloClick(int coluna);
    void PaginaChange();
    void Scroll();
    void AbrirTabelaRotulo(const QString &rotulo);
    void LbCnpjClick();
    // True when the key was handled; origem is the control that got it.
    bool TeclaPressionada(QWidget *origem, int tecla, Qt::KeyboardModifiers modificadores);
    // The drop-down list of an edit's table, when its field has one.
    void AbrirDropDown(QLineEdit *edit, const QString &campo);
    void DbEstadoApoioEnter();
    // F3 on the activity, in the grid or on its page: the activities' look-up.
    void AbrirF3Atividade();
    // Listings of the suppliers in the list (after search and filter).
    void ImprimirClick();
    void SigaImprimirClick();
    void ListaEmailClick();
    void SigaListaEmailClick();
    void SaidaListaEmailClick();
    void BotaoMalaDiretaClick();
    void GerarMalaDiretaClick();

    // Dataset events of the suppliers.
    void AborteInclusao();
    void Inclusao();
    void AntesEditar();
    void Alteracao();
    void AntesGravar();
    // Contacts and evaluations.
    void AntesGravarContato();
    void AntesGravarAvaliacao();

    // The internet test before the CNPJ look-up (none: the program's own, forced).
    std::function<bool()> VerificaInternet;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    // Esc: a panel shown closes; a list being typed keeps its typing; otherwise the form closes.
    void TeclaEsc() override;

private:
    void MontarTela();
    void LigarCampos();
    void AbrirLista(const QString &sql);
    void AbrirDetalhes();
    void Relocalizar(const QString &recno);
    void ColorirTitulos();
    QAbstractItemDelegate *DelegadoGrade(QTableView *grade, bool marcaInativo);
    void MontarPaineisListagem();
    void CarregarTiposImpressao();
    void ListagemAnalitica();
    void ImprimirTipo(const QString &titulo);
    bool EnterNaGrade(QTableView *grade);
    // The activity refused at the save; with its table empty, where its rows are made.
    [[noreturn]] void RecusarAtividade();
    void FecharPaineis();
    sql::Field *F(const QString &nome) const;
    QString V(const QString &nome) const;
    QString Recno() const;
    bool Editando(sql::Dataset *ds = nullptr) const;
    [[noreturn]] void Recusar(QWidget *pagina, QWidget *controle, const QString &texto,
                              const QString &tipo = QStringLiteral("OK"));
    [[noreturn]] void RecusarColuna(QTableView *grade, const QString &campo, const QString &texto);
    void RegrasGravacao();
    void EscreverRegistro();
    void Gravado();
    void PreencherCep(sql::Field &campo, const QString &texto);

    QHash<QWidget *, QHash<QString, QWidget *>> m_controles;
    sql::DatasetModel *m_modelo = nullptr, *m_modeloContato = nullptr, *m_modeloAvaliacao = nullptr;
    QString m_sqlLista;
    QObject *m_listagem = nullptr;  // the last listing, kept while its preview may show it
    std::shared_ptr<void> m_etiquetas;  // the last label report, kept the same way
    bool m_guardaInclusao = true, m_peloBotao = false, m_fechando = false;
};

// The register for a caller: closes an open one, creates a new one and calls EditarFornecedor.
TCadastroFornecedor *AbrirCadastroFornecedor(const QString &fantasia, const QString &empresa, const QString &modo,
                                             QWidget *controle);

}  // namespace zv

namespace zv {
// Puts the register in the module form list and behind the table dispatcher's "fornec".
void InstalarFornecedor();
}  // namespace zv
