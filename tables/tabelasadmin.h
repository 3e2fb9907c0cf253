#pragma once
// The table editor "Acesso a tabelas": one grid-and-pages window for the small tables of every
// module. It knows no table of its own: an entry point (Editar + the table's name) resets it
// with Geral, sets the record buttons from the user's rights, gives the main dataset its
// statement and calls DefineTabela, which binds, lays out (MontaTabela), sizes and shows it.
// Its data module TTabela lives as long as the window.
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QWidget;
class QBoxLayout;
class QColor;
class QCheckBox;
class QRadioButton;

namespace zv {

namespace sql {
class Dataset;
class DatasetModel;
class DatasetDelegate;
}  // namespace sql
namespace ui {
class ZvBarraStatus;
}
namespace relatorio {
class FonteDados;
}
class TGenerico;

class TTabela;
class CabecalhoGrade;
struct MontagemFiltro;

class TTabelasAdmin : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TTabelasAdmin(QWidget *parent = nullptr);
    ~TTabelasAdmin() override;  // FormDestroy

    // ---- Binding
    // Binds the grid and pages to the dataset, opens it (mode empty, "M" or a number above 0),
    // lays out its columns for the table key, and with a title sizes and shows the window:
    // modal when the mode is not empty and its number is 0 or less. Without a title it only
    // binds again (ordering, filters).
    void DefineTabela(sql::Dataset *dataset, sql::DatasetModel *fonte, const QString &titulo,
                      const QString &modo, const QString &estadoJanela, const QString &tabela,
                      int alturaPaginas);
    void Geral();
    // Pages beside the grid (right) or under it, taking that share of the window (0: their own).
    void AlinharPaginas(bool direita, int percentual);
    void MontaTabela(const QString &tabela);
    // Grid titles in the theme's colours, the column given highlighted.
    void FormatarTitulosTema(QTableView *grade, int destacada);

    // ---- Entry points
    void EditarSetor(const QString &modo);
    void EditarSpedE520_E530(const QString &registro);  // "E520" or "E530"
    // The registers' lookups.
    void EditarCivil();
    void EditarProfissao();
    void EditarPais(const QString &modo);
    void EditarEstado(const QString &modo);
    void EditarCidade();
    void EditarBairro();
    void EditarLogradouro();
    void EditarCep(const QString &modo);
    void EditarFeriado(const QString &modo);
    void EditarSituacao();
    void EditarTipoCli(const QString &modo);
    void EditarAtividad();
    void EditarIndica(const QString &modo);
    void EditarCiente();
    void EditarTipoSer(const QString &modo);
    void EditarExtra1();
    void EditarExtra2();
    void EditarExtra3();
    void EditarOrgaoExpedidor();
    void Editardocumento();
    void EditarTransportadora();
    void EditarDescConvenio(const QString &modo);

    // The record buttons, for the entry points of other files.
    void BotoesPorDireito(const QString &direito, const char *letras) { botoesPorDireito(direito, letras); }
    void BotoesLigados(const char *letras) { botoesLigados(letras); }
    // A memo showing and storing one text column of the dataset.
    void LigarMemo(QPlainTextEdit *memo, sql::Dataset *dataset, const QString &campo);

    // ---- Record commands and events
    void IncluirClick();
    void AlterarClick();
    void GravarClick();
    void CancelarClick();
    void ExcluirClick();
    void RefreshClick();
    void Saida();
    void Grid1Enter();
    // Esc, from any control: hides a shown listing or filter panel, else closes the editor;
    // nothing while the grid's row is pending.
    void TeclaEsc() override;
    // F3 in the main or the detail grid: the look-up over the table that feeds the selected column.
    void BuscaF3(QTableView *grade);
    // A column F3 fills takes, typed or chosen, only what its look-up lists.
    void TiposDasBuscasF3();
    // The detail grid's record buttons; entering the detail grid saves the main row first.
    void BtIncluirAuxClick();
    void BtAlterarAuxClick();
    void BtSalvarAuxClick();
    void BtCancelarAuxClick();
    void BtExcluirAuxClick();
    void DbgQueryEnter();
    // Grid behaviour: a title click orders by its column, the double-clicks and the cell click
    // of the tables that have them, and the pick lists of the bound table's columns.
    void Grid1TitleClick(int coluna);
    void Grid1DblClick();
    void Grid1CellClick(int coluna);
    void DbgQueryTitleClick(int coluna);
    void DbgQueryDblClick();
    void MontaPickup();
    // The filter panel: opening on the table's sheet, applying its rule, dropping it, closing.
    void FiltroClick();
    void SigaFiltrarClick();
    void FtCancelarClick();
    void SaidaFiltrarClick();
    void FtClienteVacinaExit();  // the customer's animals into the list
    void BuscaClienteVacina();   // F3 in the customer edit
    QLineEdit *EdicaoFiltro(const QString &nome) const;
    // A floating panel (filter, listing, clone, import) at its contents' size, centred and in
    // front, the focus on the control.
    void MostrarFlutuante(QFrame *painel, QWidget *foco);
    // Printing: the preview button, the print panel's kinds, the printer choice and the
    // listings chosen by a listing key (each ends the calling command once the report shows).
    void ImprimirClick();
    void SigaImprimirClick();
    void BtDefinirImpressoraClick();
    void ImpressaoGenerica(const QString &chave);
    void ImpressaoGenericaPaisagem(const QString &chave);
    void ImpressaoGenerica2(const QString &chave);
    void FormShow();
    void FormResize();
    void FormPaint();
    void FormClose();

    // ---- The complementary page, the rich-text pages, the pictures and the painters (own files)
    // The "Dados Complementares" rows from CamposComplementares, over the grid's open dataset.
    void MontaPaginaComplementar();
    // Zoom of the page area, picture at the cursor, preview and print of the active text page.
    void BtWordZoom1Click(QObject *sender);
    void BtWordFoto1Click();
    void BtWordPreviewClick();
    void BtWordImprimirClick();
    QTextEdit *EditorTextoAtivo() const;  // the rich-text editor of the active page, or none
    // The rows' pictures.
    void AdicionarImagemClick();
    void LimparImagemClick();
    void CapturarFoto1Click();
    void BtLimparImagemClick();
    void ImagemFastSelectItem(int numero);
    void ColocaImagem(const QString &indice);
    void BtAlterarImagemClick();
    void ImLocalFotoClick();
    void CarregarFigura();
    void LimparClick();
    std::array<QLabel *, 52> Lb{};
    std::array<QLineEdit *, 52> Db{};
    std::array<QWidget *, 5> Pn{};
    QLabel *ImTablet = nullptr;
    QPushButton *ImagemFastAtual = nullptr;

    // ---- What the data module reads
    bool IncluirDisponivel() const;  // BtIncluir visible and enabled
    bool AlterarDisponivel() const;  // BtEditar visible and enabled
    QWidget *GradePrincipal() const;
    QString PaginaAtiva() const;     // object name of Pg's current sheet
    QStringList ListaEscolhaColuna(int coluna) const;  // pick list of a main grid column

    sql::Dataset *DatasetGrade() const;  // the dataset Grid1 shows
    sql::Dataset *DatasetDetalhe() const;  // the dataset DbgQuery shows
    sql::DatasetModel *Fonte(sql::Dataset *dataset);  // the data source of a dataset

    // ---- Components
    QWidget *PnIcones, *PnGeral, *PnGrid1;
    ui::ZvBarraStatus *Status;
    QLabel *Imagem;
    QTableView *Grid1;
    sql::DatasetDelegate *Grid1Editor;
    QTabWidget *Pg, *PgAux, *PgFiltro;
    QWidget *PgComplemento, *PgWord1, *PgWord2, *PgWord3, *PgWord4, *PgMemo, *PgMemo1, *PgMemo2,
        *PgMemo3, *PgMemo4, *PgMemo5, *PgQuery, *PgImagem, *PgSite, *PgSite1, *PgTreeView, *PgTablet;
    QWidget *PgAux1, *PgAux2, *PgAux3;
    QWidget *PgCidade, *PgCep, *PgExtra1;  // sheets of the filter panel
    QLabel *LbExtra1;
    QPushButton *SigaFiltrar, *FtCancelar, *SaidaFiltrar;
    QCheckBox *CkConfirmado, *CkPendenteConfirmacao, *FtNaoVacinado;
    QRadioButton *RbDesktop, *RbNuvens, *RbNuvensDesktop, *RbApp, *RbZelvar, *RbInativo;
    QLineEdit *FtClienteVacina;
    QComboBox *FtAnimalVacina;
    QLabel *LbAnimal;
    QTextEdit *DbWord1, *DbWord2, *DbWord3, *DbWord4, *DbWordAux3, *RichAux2;
    QPlainTextEdit *DbMemo, *DBMemo1, *DBMemo2, *DBMemo3, *DBMemo4, *DBMemo5, *MemoAux1;
    QTableView *DbgQuery;
    QWidget *Panel1;  // the detail grid's record buttons
    QPushButton *BtIncluirAux, *BtSalvarAux, *BtAlterarAux, *BtExcluirAux, *BtCancelarAux;
    QLabel *ImFoto, *ImFotoProduto;
    QPushButton *AdicionarImagem, *LimparImagem;
    QLineEdit *DbNomeImagem;
    QFrame *PnFiltrar, *PnImprimir, *PnClonar, *PnImportarCsv;
    QLabel *LbFiltro, *LbImprimir, *LbClonar;
    QComboBox *CbTipoListagem;
    QPushButton *BtPreview, *BtDefinirImpressora, *BtEscImprimir;  // on PnImprimir
    QPushButton *BtExcluir, *BtCancelar, *BtIncluir, *BtGravar, *BtImprimir, *BtEditar, *BtFiltro,
        *BtRefresh, *BtClonar, *BtSaida, *BtLimpar, *BtImportar, *BtParlivoOrganizer, *BtDesbloqueio,
        *BtBloqueio, *BtGeraNumero, *BtValidar;

    // ---- State
    QString TabelaAtual;
    QString EstadoJanela;
    int ColunaOrdenada = 0;
    QString CamposCriados;
    QString PintorGrade;        // cell painter of the main grid ("DrawBasico" after Geral)
    int LarguraGradeCalculada = 0;  // width the last titled binding gave the grid panel
    bool ModalMostrada = false;     // the last showing was modal
    void ContarRegistros();         // the title's count follows the rows saved and deleted
    QString ValorAbertura;          // the caller's value for an entry of its own (the SPED screen's company)
    QString DestinoReferencia;      // "T" traction or "C" cargo units of a transport document
    QString IdReferencia, TipoReferencia, CargaDescarga;  // the transport document whose lists are open
    QString IdClienteFiltro, IdAnimalFiltro;  // of the vaccine filter
    QList<QPair<QString, QVariant>> ValoresFiltro;  // the bound values of FiltroAtual
    QHash<QObject *, QLineEdit *> CalendariosFiltro;  // a date label of the filter and its edit

    TTabela *Dados;  // this window's data module

    void done(int resultado) override;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString m_tituloContado;
    sql::Dataset *m_datasetContado = nullptr;
    // The record buttons named by their letters (E I A P F): each by the right key + "excluir",
    // "incluir", "alterar", "imprimir" (F has no right of its own), or on without a test.
    void botoesPorDireito(const QString &direito, const char *letras);
    int larguraBotoes() const;  // the record buttons' bar at their natural size
    void botoesLigados(const char *letras);
    // The main dataset on the statement, handed to DefineTabela.
    void abrirTabGen(const QString &sql, const QString &titulo, const QString &modo, const QString &chave,
                     const QString &estadoJanela = QString());
    void montarTela();
    void ajustarColunas();
    void ligarMemo(QPlainTextEdit *memo, QWidget *pagina, bool ativar);
    bool teclaGrade(QTableView *grade, QKeyEvent *tecla);
    void IncluirPeloComando(sql::Dataset *ds, const std::function<void(sql::Dataset &)> &antes, QTableView *grade);
    // The new row as its defaults left it, to tell whether the user has typed into it since.
    void lembrarNovaLinha(sql::Dataset *ds);
    bool novaLinhaIntocada(sql::Dataset *ds) const;
    const sql::Dataset *m_novaLinha = nullptr;
    QVariantList m_padroesNovaLinha;
    void arrastar(QFrame *painel, QEvent *evento);
    void MontarFolhasFiltro();
    QString ChaveFiltro() const;  // the table of TabGen, or "@" + the named dataset shown
    void FiltrarVacinas(MontagemFiltro &montagem);
    void FiltrarModulos();
    void MontarPainelImprimir();
    void MostrarListagem(TGenerico *rel, std::shared_ptr<relatorio::FonteDados> fonte, bool primeira);
    void ImprimirPapelTimbrado();
    void ImprimirTabelaPreco(const QString &tipo);
    void ImprimirCentros(const QString &tipo);
    void ImprimirPlanoContas(const QString &tipo);
    void ImprimirReceitas(const QString &tipo);
    void ImprimirAnalitica(bool centros);
    void EmpacotarGrade(const QString &chave, int porLinha, const std::function<QStringList(const sql::Dataset &)> &textos);
    void ImprimirDosesVacina();
    void ImprimirKit();
    void montarComplemento();
    void montarPaginasTexto();
    void montarPaginasFigura();
    void limparPaginasExtras();  // Geral's part for the pages above
    void ligarTexto(QTextEdit *editor, sql::Dataset *ds);
    void ligarTextoDetalhe();  // DbWordAux3 over the detail row, when its hint names a column
    void ligarFiguras(sql::Dataset *ds, const QString &tabela);

    QBoxLayout *m_grid1Layout = nullptr;
    CabecalhoGrade *m_cabecalho = nullptr;
    QFrame *m_arrastado = nullptr;
    QPoint m_inicioArrasto;
    friend struct EntradasProdutos;
};

// The open editor (the last one created and not yet freed).
extern TTabelasAdmin *TabelasAdmin;

// State shared by the editor and its data module.
extern QString TituloListagem, FiltroAtual, DescricaoFiltro, FiltroTecnologia, CampoOrdem;
extern int ColunaOrdem;
extern std::array<QString, 52> CamposComplementares;

// Opening by table name, as the program's callers ask it (core/editartabela.h): a name of the
// editable list opens a new editor on its entry point, or the register another module installed
// for it; the focus returns to the calling control. Without the right key's right it refuses.
void EditarTabelaAdmin(const QString &tabela, const QString &modo, const QString &direito, const QString &valor,
                       QWidget *origem);
// A handler run from a signal: a silent cancel ends it here and never crosses the event loop.
void SemAborto(const std::function<void()> &comando);
// Entry points by table name; each area adds its tables.
using EntradaTabela = std::function<void(TTabelasAdmin &editor, const QString &modo)>;
QHash<QString, EntradaTabela> &EntradasTabelas();
// The statement ordered by the column: its text up to its first "order by", then the order.
QString OrdenarSql(const QString &sql, const QString &campo);
// The name a file of the "util" table is saved under: the link's last part, never a folder.
QString NomeArquivoDownload(const QString &link);
// The extra card networks of a workstation's setting: upper case, one per part before a ";".
QStringList RedesCartaoExtras(const QString &configuradas);
QString RedesCartaoEstacao();
// The detail grid's cell painter, and the background it gives a cell (none: the grid's own).
sql::DatasetDelegate *CriarPintorDetalhe(QTableView *grade);
QColor FundoCelulaDetalhe(qint64 recno, bool somenteLeitura);
// The filter of the kit's product look-up, from the kitexibir* options and the row's company.
QString FiltroProdutosKit(const QString &empresa);
void RegistrarEntradasCadastros(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasConta(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasAdministracao(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasFinanceiro(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasFiscais(QHash<QString, EntradaTabela> &entradas);
// The IBPT table (the caller's value as its version) and the SPED credit registers ("sped1200_1210").
void InstalarEntradasFiscais();
void RegistrarEntradasClinicas(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasDiretasClinicas(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasOrganizador(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasDiretasOrganizador(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasSindicato(QHash<QString, EntradaTabela> &entradas);
void RegistrarEntradasDiretasSindicato(QHash<QString, EntradaTabela> &entradas);
// The union tables whose records other modules open by number ("sindicatodocumento" ...).
void AbrirRegistroSindicato(const QString &tabela, const QString &registro, QWidget *origem);
void InstalarRegistrosSindicato();
// A filter sheet's tab shown; a memo page captioned and showing the column.
void MostrarFolhaFiltro(TTabelasAdmin &e, const QString &folha);
void PaginaMemo(TTabelasAdmin &e, QWidget *pagina, QPlainTextEdit *memo, const QString &legenda, const QString &campo);
void RegistrarEntradasProdutos(QHash<QString, EntradaTabela> &entradas);
void RegistrarDiretasProdutos(QHash<QString, EntradaTabela> &entradas);
// Entry points that other screens open through the same routine without the list and rights of
// the registers ("spede520_e530", given the register as the mode).
QHash<QString, EntradaTabela> &EntradasDiretas();
// Registers of other modules opened by table name ("cliente", "fornec"), given the value and mode.
using AbridorRegistro = std::function<void(const QString &valor, const QString &modo)>;
QHash<QString, AbridorRegistro> &AbridoresRegistros();

}  // namespace zv
