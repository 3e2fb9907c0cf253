#pragma once
// The register of the company's people: employee, seller and user of the system are one row
// of vendedor. The list with its filter, the tabs by right, the record's life cycle and field
// rules, the remote-release formula, and the user's rights tree (vensenblob).
#include "platform/ui/zvform.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

namespace sql {
class Dataset;
class DatasetModel;
class Field;
}  // namespace sql
class TImpGenerico03;
class TGenerico01;
class FonteDataset;
namespace ui {
class ZvPainel;
class ZvGauge;
class ZvBarraStatus;
}  // namespace ui

// Legend of the row's category, in the order the list tests them.
QString CategoriaVendedor(const QString &nome, const QString &demissao, double salario,
                          const QString &direitoSenha, const QString &setor);

// What the filter panel holds. Birthdays are "dd/mm"; admission dates null when blank.
struct FiltroVendedor {
    QString nome, setor, funcao, apelido, empresa, identidade, cpf;
    bool ativo = true, demitido = true, salarioDefinido = false;
    QString aniversarioInicio, aniversarioFim;
    QDate admissaoInicio, admissaoFim;
    QString mesAdmissao;  // blank or "01".."12"
};
// The where-clause of the list (empty: no filter) and its readable description.
QString MontarCondicaoVendedor(const FiltroVendedor &f, QString *descricao = nullptr);

// The release number the formula gives for a five-digit number (A = first digit ...);
// 0 when the result is not an integer.
qint64 CalcularFormulaRemota(const QString &formula, const QString &numero);

// Text as the rights search compares it: ' % ; " \ ` removed.
QString LimparTextoBusca(const QString &texto);

class TCadastroVendedor : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TCadastroVendedor(QWidget *parent = nullptr);
    ~TCadastroVendedor() override;

    // Opens the register; a name filters on it and shows the form modally (or non-modally
    // with the control focused); mode "senha" opens on the Internet tab.
    void EditarFuncionario(const QString &nome, QWidget *focusControl = nullptr,
                           const QString &mode = QString());
    // The register modally on one user's row, at the sector of the "Operacional" tab: where a
    // screen that needs a user's sector sends whoever finds it empty.
    void EditarSetor(const QString &apelido);
    // Everything EditarFuncionario does before showing the form.
    void PrepararAbertura(const QString &nome, const QString &mode);

    // Handlers a test can call.
    void SigaFiltrarVendedorClick();
    void LimparFiltroClick();
    void CancelarFiltroClick();
    void OrdenarPor(const QString &campo);
    void BtIncluirClick();
    void BtEditarClick();
    void BtGravarClick();
    void BtCancelarClick();
    // Every post of the list: the checks in order, the defaults of a virtual employee, the write
    // by SQL, the after-save step and the list re-read on the saved row. A refusal leaves the
    // row pending with the field focused.
    void AntesGravar();
    // The row's id_vendedor, to which its sealed passwords are bound; the passwords sealed for
    // `idAntes` sealed again for the id the row now has.
    QString IdVendedorLinha() const;
    void ResselarSenhas(const QString &idAntes);
    // After a save: the new name carried into the movement tables (when the name changed) and the
    // logged-in rows of users who may no longer work removed.
    void Gravado();
    void BtExcluirClick();
    void BtRefreshClick();
    void TestarFormulaClick();
    void PgVendedorChange();
    void AplicarDireitosAbas();
    // A click on the label of a table ("Setor", "Função na Empresa", ...) edits that table.
    void EditarTabelaRotulo(const QString &rotulo);
    void EmpresaF3();                   // F3 on the grid's company column
    void ListaCampo(QLineEdit *edit);   // entering the state, function or profession edit

    // Rights tab
    void MontaComboDireitos(const QString &tipo);
    void MontaTreeGlobal(const QString &grupo);
    void LbTreeClick();
    void TreeDirClick();
    void TreeDirDblClick(QTreeWidgetItem *no);
    void DireitoTotalClick();
    void NenhumDireitoClick();
    void RecriarPerfil(bool tudo);
    void BtEscolherVendedorSigaClick();
    void BtLocalizarClick();
    void BtSalvarSenhaClick();
    void AbrirAbaDireitos();
    void AbrirAbaTablet();
    void TreeTabletDblClick(QTreeWidgetItem *no);
    // "Quem tem esse direito ?": the users who hold the right of the selected leaf.
    void BtFiltrarClick();
    QString ChaveDireitoSelecionado() const { return m_chaveDireito; }

    // The calendar beside a date: the chosen day goes into the edit (or its field).
    void AbrirCalendarioCampo(QLineEdit *edit);
    // What the calendar returns; a test replaces it. Invalid: nothing chosen.
    std::function<QDate(QWidget *pai, const QDate &inicial)> EscolherData;
    // Right button on a control: the help menu with the control's Tag as topic.
    void MostrarMenuAjuda(QWidget *controle);

    // Activities tab (vendedoratividade): the kinds of icatividade the employee performs.
    void AbrirAbaAtividade();
    void BtAtividadeIncluirClick();
    void BtAtividadeAlterarClick();
    void BtAtividadeSalvarClick();
    void BtAtividadeExcluirClick();
    void AtividadeF3();
    void BtImportarSetorClick();
    // Routines tab (vendedorrotina): the routines of table rotina the employee keeps.
    void AbrirAbaRotina();
    void BtRotinaIncluirClick();
    void BtRotinaAlterarClick();
    void BtRotinaSalvarClick();
    void BtRotinaExcluirClick();
    void RotinaF3();

    // Print panel: the two listings of the list and the two labour-cost reports.
    void BtImprimirClick();
    void BtImpressaoSigaClick();
    // The listings ready to print (owned by the register until the next one).
    TImpGenerico03 *MontarListagemAnalitica();
    TGenerico01 *MontarListagemSintetica();
    void ListagemAnalitica();
    void ListagemSintetica();
    void DespesasTrabalhistas(bool mensal);
    // E-mail list: the panel, and the file of "name<e-mail>;" of the listed rows.
    void BtListaEmailClick();
    void BtListaSigaClick();

    // Photos of the row (exact sizes) and the signature of the Parlivo tab.
    void FotoClick(QLabel *foto);
    void BtPegarFotoClick();
    void BtApagarFotoClick();
    void BtCapturarFotoClick();
    void LerFotos();

    // Accessible companies tab (visiemp): an empty list reaches every company of the group.
    void AbrirAbaEmpresa();
    void BtEmpresaIncluirClick();
    void BtEmpresaAlterarClick();
    void BtEmpresaSalvarClick();
    void BtEmpresaExcluirClick();
    void EmpresaAcessivelF3();

    QString Condicao() const { return m_condicao; }
    QString DescricaoFiltro() const { return m_descricao; }
    QString ColunaOrdem() const { return m_ordem; }
    QString NomeAntigo() const { return m_nomeAntigo; }
    bool ConfirmaExclusao = true;

    sql::Dataset *Vendedor;
    QTableView *DbgVendedor;
    QTabWidget *PgVendedor;
    QWidget *AbasVendedor;  // the tabs of PgVendedor, in two lines
    QWidget *PgComplemento, *PgOperacional, *PgSalario, *PgPontoEletronico, *PgObservacao, *PgAtividade,
        *PgRotina, *PgInternet, *PgDireito, *PgEmpresa, *PgSenhaRemota, *PgParlivo, *PgTablet, *PgVirel;
    QPushButton *BtIncluir, *BtEditar, *BtGravar, *BtCancelar, *BtExcluir, *BtRefresh, *BtImprimir,
        *BtListaEmail, *BtDireitosClonar, *BtFiltro, *BtSaida;
    ui::ZvBarraStatus *StatusBar;
    QLabel *LbLegenda, *LbTotal;

    // Filter panel
    ui::ZvPainel *PnFiltro;
    QLineEdit *EdFiltroNome, *EdFiltroSetor, *EdFiltroFuncao, *EdFiltroApelido, *EdFiltroEmpresa,
        *EdFiltroIdentidade, *EdFiltroCpf, *EdAniversarioInicio, *EdAniversarioFim, *EdAdmissaoInicio,
        *EdAdmissaoFim;
    QComboBox *CbMesAdmissao;
    QCheckBox *CkAtivo, *CkDemitido, *CkSalario;
    QPushButton *SigaFiltrarVendedor, *BtLimparFiltro, *BtCancelarFiltro, *BtEscFiltro;
    QToolButton *BtCalendarioInicio, *BtCalendarioFim;

    // Help menu of the right button
    QMenu *CursoMenu;
    QAction *HelpFoco, *HelpTotal;

    // Remote formula
    QLineEdit *EdAlgoritimo;
    QLabel *LbNumero, *LbSenhaFormula;
    QPushButton *BtTestarFormula;
    QString NumeroTeste;  // set by a test: the number Testar uses instead of a random one

    // Rights tab
    QListWidget *LbTree;
    QTreeWidget *TreeDir, *TreeTablet;
    QPushButton *DireitoTotal, *NenhumDireito, *BtSalvarSenha, *BtLocalizar, *BtFiltrar;
    QListWidget *LbQuemTem;
    QComboBox *CbTipoUsuario;
    QLineEdit *EdApelidoDireito, *EditSenha, *EdBusca, *EdFiltroDireito;
    ui::ZvGauge *Gauge, *GaugeTablet;
    QMenu *MenuPerfil;
    ui::ZvPainel *PnClonar;
    QLineEdit *EdVendedorClone;
    QPushButton *BtCloneSiga, *BtCloneEsc;

    // Photos and signature
    sql::Dataset *Fotos;
    QLabel *Im100, *Im48, *Im32, *Im22, *ImAssinatura;
    QPushButton *BtCapturarFoto, *BtApagarFoto, *BtPegarFoto;

    // Print and e-mail list panels
    ui::ZvPainel *PnImpressao, *PnListaEmail;
    QListWidget *LbRelatorios;
    QPushButton *BtImpressaoSiga, *BtImpressaoEsc, *BtListaSiga, *BtListaEsc;
    QLineEdit *EdNomeLista;

    // Activities and routines tabs
    sql::Dataset *VendedorAtividade, *VendedorRotina;
    QTableView *DbgAtividade, *DbgRotina;
    QPushButton *BtAtividadeIncluir, *BtAtividadeAlterar, *BtAtividadeSalvar, *BtAtividadeExcluir, *BtImportarSetor,
        *BtRotinaIncluir, *BtRotinaAlterar, *BtRotinaSalvar, *BtRotinaExcluir;
    QPlainTextEdit *MemoDescricaoRotina;

    // Observations: the read-only memo and its button "Incluir Novo ( Insert )".
    QPlainTextEdit *MemoObservacao = nullptr;
    QPushButton *BtObservacao = nullptr;
    // Saves a pending edit of the row and adds a stamped complement to its observation.
    void ComplementarObservacao();

    // Accessible companies tab
    sql::Dataset *VisiEmp;
    QTableView *DbgEmpresa;
    QPushButton *BtEmpresaIncluir, *BtEmpresaAlterar, *BtEmpresaSalvar, *BtEmpresaExcluir;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void TeclaEsc() override;

private:
    void MontarPaineisImpressao();
    QWidget *MontarFotos(QWidget *pai);
    void MontarAssinatura(QGridLayout *ly);
    void MontarAbasAtividade();
    void AplicarDireitosAtividade();
    void MontarLista(const QString &sql);
    void ConfigurarCampos();
    void AtualizarCaption(const QString &sufixo);
    void Scroll();
    void AtualizarSecretos();
    void AtualizarFigurasArvore(QTreeWidget *arvore);
    void AlternarDireito(QTreeWidgetItem *no);
    void DefinirTodosDireitos(bool tudo);
    QString IdVendedor() const;
    QString ApelidoLinha() const;
    bool Editando() const;
    bool ObservacaoAbre(QEvent *evento) const;
    void AntesEditar();
    void AntesDeletar();
    QString ColunasLista() const;
    void RegraData(sql::Field &f, const QString &texto, bool hora);
    [[noreturn]] void Recusar(QWidget *pagina, QWidget *controle, const QString &texto);
    [[noreturn]] void RecusarColuna(const QString &campo, const QString &texto);
    void RenomearVendedor(const QString &antigo, const QString &novo);
    void LimparUsuariosInativos();

    QString m_chaveDireito;  // key of the leaf selected in the rights tree
    QString m_condicao, m_descricao, m_ordem = QStringLiteral("Nome"), m_nomeAntigo;
    QString m_colunas;
    bool m_incluindo = false, m_semPergunta = false, m_gravando = false,
         m_incluindoEmpresa = false, m_incluindoAtividade = false, m_incluindoRotina = false;
    sql::DatasetModel *m_modelo = nullptr;
    QList<QToolButton *> m_abas;
    QHash<QString, QLineEdit *> m_secretos;  // secret column -> its edit (never shows the value)
    QLineEdit *EdicaoSecreta(const QString &coluna) const;  // where the secret of the column was typed
    QPointer<QWidget> m_listagem;            // the last listing printed
    QHash<QObject *, QLabel *> m_fotos;      // a photo or its caption -> the photo
    QLabel *m_fotoClicada = nullptr;
    std::unique_ptr<FonteDataset> m_fonteListagem;
};

// The labour-cost query over the active employees with a salary; the monthly one leaves the
// yearly charges out.
QString SqlDespesasTrabalhistas(bool mensal);
// Whether the user sees salaries: a supervisor or the holder of vendedorsalariover.
bool VeSalarios();
// The file name of the e-mail list: ".txt" appended unless the name holds it.
QString NomeArquivoListaEmail(const QString &nome);

// The address a virtual employee gets when it has none.
extern const char *const EmailContatoVirtual;

// Registers the register's opener for the program (the customer register calls it).
void RegistrarCadastroVendedor();

}  // namespace zv
