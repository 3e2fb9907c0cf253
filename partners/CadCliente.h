#pragma once
// The customer register: the list of customers with their record spread over pages, the
// include/edit/save cycle and its rules, the look-ups beside the fields and the keyboard.
// The dataset never posts by itself: the save checks the row, writes it with explicit
// statements and then leaves the edit, so every write goes through AntesGravar.
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QCheckBox;
class QFrame;
class QPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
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

class TCadastroCliente : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TCadastroCliente(QWidget *parent = nullptr);
    ~TCadastroCliente() override;

    // Opens the register (see the .cpp for the modal rule) and shows it.
    void EditarCliente(const QString &Nome, const QString &Empresa, const QString &Modo, const QString &Fone,
                       QWidget *Foco);
    // What EditarCliente does before showing; true when the window is to be modal.
    bool PrepararEdicao(const QString &Nome, const QString &Empresa, const QString &Modo, const QString &Fone,
                        QWidget *Foco);

    // ---- Components ----
    sql::Dataset *Cliente;
    QTableView *DbgCliente;
    QTabWidget *PageControl;
    QWidget *PgCindora, *Complemento, *Endereco, *PgCondicaoComercial, *PgContato, *PgRedeSocial, *PgAnimal,
        *PgClinica, *PgAnalise, *PgEmail, *PgFiscal, *PgCobranca;
    QToolButton *BtIncluir, *BtGravar, *BtCancelar, *BtExcluir, *BtRefresh, *BtFiltro, *BtPesquisar,
        *BtImprimir, *BtMalaDireta, *BtContrato, *BtListaEmail, *BtAtividade, *BtClienteClonar, *BtSaida;
    ui::ZvBarraStatus *StatusBar1;
    QLineEdit *DbCodigo;
    QComboBox *CbPreco, *TipoClienteGourmet, *CbFormaPagamentoCindora, *CbVendedorCindora, *CbProfissao,
        *CbDentista, *CbPlanoSaude, *CbVendedorAdicional;
    QListWidget *LbxVendedores;
    QToolButton *Incluir22, *Excluir22;
    QCheckBox *CkContribuinte;
    QLabel *LbVendedor, *LbDoutor, *LbPlanoSaude, *LbCnpj, *LbNomeTabelaPreco, *LbNomeConvenio, *LbRazaoSocial;
    QTableView *DbgContato, *DbgPetAnimal;
    // Contacts, animals and the pictures of the current customer.
    sql::Dataset *Contat, *PetAnimal, *Animal, *PetConsulta;
    QToolButton *BtVincular;
    QFrame *PnVincular = nullptr;  // "Animais sem vínculo"
    QTableView *DbgAnimal, *DbgPetConsulta;
    QPlainTextEdit *MemoObservacao, *MemoReceita;
    QPushButton *BtAnimalSiga, *NewExcluir, *BtAnimalSaida;
    enum class Imagem { Foto, Assinatura, Animal };
    QLabel *ImgFoto, *ImgAssinatura, *ImgAnimal;
    QLabel *ImagemTela(Imagem imagem) const;
    // Asks for a picture file (the picture dialog; tests answer it).
    std::function<QString()> EscolherImagem;
    QString VeterinarioUsuario;  // recno of the professional who is the logged user
    // The filter panel: one edit per criterion by name ("fantasia", "cidade", ...).
    QFrame *PnFiltro = nullptr;
    QHash<QString, QLineEdit *> EdFiltro;
    QCheckBox *CkFisica, *CkJuridica;
    QLineEdit *EdAniversarioInicio, *EdAniversarioFim, *EdDesdeInicio, *EdDesdeFim;
    QListWidget *CbEmpresa;
    QLabel *LbFt14 = nullptr;
    QPushButton *BtSigaFiltro, *BtLimpaCampos, *BtCancelarFiltro, *BtSaidaFiltrar;
    // The quick search panel.
    QFrame *PnPesquisar = nullptr;
    QLineEdit *EdBuscaFantasia, *EdBuscaNome, *EdBuscaCpf, *EdBuscaCnpj;
    QPushButton *BtSigaPesquisar, *BtSaidaPesquisar;

    // The control of a field on a page (nullptr when the page does not show that field).
    QWidget *Controle(QWidget *pagina, const QString &campo) const;
    QLineEdit *Edit(QWidget *pagina, const QString &campo) const;
    QLabel *Rotulo(const QString &nome) const;  // labels by object name

    // ---- State ----
    QString CondicaoFiltro, DescricaoFiltro, OrdemAdicional, CampoOrdem;
    int ColunaOrdem = 1;
    QString FantasiaAnterior, LimiteAnterior, VencimentoAnterior, FantasiaGravada, RecnoMarcado;
    bool PodeAlterar = false, PodeAlterarCampos = false, VendedoresAlterados = false;
    // The list the buttons act on: the one whose grid or field the user entered last.
    sql::Dataset *DatasetAtual() const;
    double LimiteInicialCliente = 0;

    // ---- Handlers ----
    void FormCreate();
    void FormShow();
    void FormClose();
    void SaidaClick();
    void GravarClick();
    void CancelarClick();
    void IncluirClick();
    void ExcluirClick();
    // After the write: the rename carried into the tables that keep the trade name.
    void Gravado();
    void RefreshClick();
    void BtFiltroClick();
    void SigaFiltroClick();
    void SigaFiltro(bool recarregar);  // the Filtrar button reloads the list
    void SaidaFiltrarClick();
    void LimpaCamposClick();
    void BtCancelarFiltroClick();
    void DefnirOrdem(QLabel *rotulo);        // an ordering label of the filter panel
    void DbgClienteTitleClick(int coluna);   // a grid title
    void LbFt14Click();                      // the company label: all or none
    void AbrirCalendarioDesde(QLineEdit *edicao);
    void PesquisarClick();
    void SigaPesquisarClick();
    void SaidaPesquisarClick();
    void BuscaChange(QLineEdit *editado);
    void ImprimirClick();
    void ListaEmailClick();
    void BtClienteClonarClick();
    void BtContratoClick();
    void BtAtividadeClick();
    void Incluir22Click();
    void ContatAfterInsert();
    void ContatBeforePost();
    void PetAnimalAfterInsert();
    void PetAnimalBeforePost();
    void PetAnimalCalcFields(sql::Dataset &ds);
    void AbrirAnexos();  // contacts, animals and pictures of the current customer
    void DbgPetAnimalEnter();
    void BtVincularClick();
    void AnimalScroll();
    void BtAnimalSigaClick();
    void NewExcluirClick();
    void BtAnimalSaidaClick();
    void CapturarFotoClick(Imagem imagem);
    void LimparImagemClick(Imagem imagem);
    void AdicionarImagemClick(Imagem imagem);
    // A picture file as JPEG bytes (a bitmap is converted); empty when it cannot be read.
    static QByteArray ImagemJpeg(const QString &arquivo);
    void Excluir22Click();
    void Scroll();
    void PaginaChange();
    void MontaIndice(const QString &coluna);
    void DbgClienteEnter();

    // Dataset events of Cliente.
    void AborteInclusao();
    void Inclusao();
    void AntesEditar();
    void Alteracao();
    void AntesGravar();
    void Cancelado();
    void AntesDeletar();
    void Deletado();

    // Label clicks that open a look-up table, and the seller, doctor and CNPJ labels.
    void AbrirTabelaRotulo(const QString &rotulo);
    void LbVendedorClick();
    void LbDoutorClick();
    void LbCnpjClick();
    void ConfirmarEmail(bool alternativo);  // double click on a confirmation date

    // Keys of the form and its controls; true when consumed.
    bool TeclaPressionada(QWidget *origem, int tecla, Qt::KeyboardModifiers modificadores);

    // Seams: the employee register, the professionals table, the CNPJ look-up and the contract
    // printing belong to other screens; the program installs what it has.
    bool InternetDisponivel = true;
    // Runs between the rules and the write of a new customer (another station's turn, in tests).
    std::function<void()> AntesDaTrava;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void TeclaEsc() override;
    void showEvent(QShowEvent *evento) override;

private:
    void MontarTela();
    QWidget *MontarAnexos();  // contact and animal pages, the linking panel; returns the photo column
    void ColocarImagem(Imagem imagem, const QByteArray &jpeg);
    void MostrarImagens();
    void AbrirAnimais();
    void ExcluirAnimal();
    void ExcluirContato();
    void F3Contato();
    void F3Animal();
    void MontarPainelFiltro();
    void MontarPainelPesquisa();
    void PreencherEmpresasFiltro();
    void MarcarTodasEmpresas(bool todas);
    QLabel *RotuloOrdem(const QString &nome, const QString &colunas);
    bool FiltrarEnter(QWidget *edit);
    void LigarCampos();
    void PreencherCombos();
    void AbrirDropDown(QLineEdit *edit, QWidget *pagina, const QString &campo);
    void Relocalizar(const QString &recno);
    QString Recno() const;
    sql::Field *F(const QString &nome) const;
    QString V(const QString &nome) const;  // trimmed text of a field
    bool Editando() const;
    bool PaginaVisivel(QWidget *pagina) const;
    void MarcarVincularOculto();
    // Refusals of the save: page made active, control focused, message, save stopped.
    [[noreturn]] void Recusar(QWidget *pagina, QWidget *controle, const QString &texto,
                              const QString &tipo = QStringLiteral("OK"));
    [[noreturn]] void RecusarColuna(const QString &campo, const QString &texto);
    void RegrasGravacao();
    void EscreverRegistro();
    void ValidarCpfCnpj(sql::Field &campo, bool cnpj);
    void PreencherCep(sql::Field &campo, const QString &texto);

    QHash<QWidget *, QHash<QString, QWidget *>> m_controles;
    QHash<QString, QLabel *> m_rotulos;
    sql::DatasetModel *m_modelo = nullptr;
    QString m_sqlLista;
    bool m_guardaInclusao = true;
    bool m_fechando = false;
};

// The register for a caller: closes an open one, creates a new one and calls EditarCliente.
TCadastroCliente *AbrirCadastroCliente(const QString &nome, const QString &empresa, const QString &modo,
                                       const QString &fone, QWidget *foco);

}  // namespace zv
