#pragma once
// Form, control and file helpers of the shared library: the common set-up of forms
// (number formats and screen scaling), the colours of fields on entry and exit, open-form
// lookups, query clean-up, small text files, the mark list and the application timers.
// They run on the main thread and swallow their own errors unless said.
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QAbstractItemModel;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QPlainTextEdit;
class QTableView;
class QTimer;
class QWidget;
struct QMetaObject;

namespace zv {

namespace ui { class ZvBarraStatus; }

// ---- Form set-up and screen ----
// Brazilian number and date formats, then the scaling of the control to the screen
// (rule table in platform/ui/escala.h). Forms call it at the end of their constructor.
// The first call also installs the program's rule for date fields: a full date whose day its
// month does not have is refused as the field is left: refused, never rolled to another day.
void AjustarResolucao(QWidget *controle);
// A date field: an edit with a "99/99/9999" (or "99/99/99") mask.
bool CampoDeData(const QLineEdit *edit);
// "31/02/2026": a full dd/mm/yyyy text that is no day of the calendar.
bool DataImpossivel(const QString &texto);
// What the user reads as a control's name: its buddy label's text, else its accessible name, else
// the label just before it on its line or just above it, else its object name.
QString RotuloDoControle(const QWidget *controle);
// Screen scale percentage for the main form's menus, from the screen width.
int CalcularEscalaTela(int larguraTela);
int CalcularEscalaTela();  // of the current screen
// Entry ("1") or exit colours of a field; colours are Windows values, read-only entry 0 =
// the entry colour, read-only exit 0 = silver.
void HabilitarEdicaoControles(const QString &modo, QWidget *controle, quint32 corEntrada,
                              quint32 corSaida, quint32 corLeituraEntrada = 0,
                              quint32 corLeituraSaida = 0);
// Grid titles: every column's title centred on `corTitulo` with `corFonteTitulo` letters
// (Windows values); the title of column `destacada` (0 = the first, negative: none) green
// with white letters. Calling it again replaces the colours.
void FormatarTitulosGrade(QTableView *grade, quint32 corTitulo, quint32 corFonteTitulo, int destacada);
// A named grid over `modelo` in the registers' look: 20-pixel rows, no row numbers.
QTableView *NovaGrade(QWidget *pai, const char *nome, QAbstractItemModel *modelo = nullptr);
// Pages of labelled fields: each pair takes the next place of `colunas` pairs a row (the
// label is the control's buddy); the page then gets the grid on top, its field columns stretching.
void PorParNaGrade(QGridLayout *grade, QLabel *rotulo, QWidget *controle, int colunas);
QVBoxLayout *FecharPaginaCampos(QWidget *pagina, QGridLayout *grade, int colunas);
// Status bar panels 1 and 2: "MAIÚSCULAS"/"minúsculas" and "NUM"/nothing.
void MostrarEstadoTeclado(ui::ZvBarraStatus *barra);

// ---- Focus and panels ----
// Focuses the control when it can take the focus now; flag "S" then cancels silently.
void FocarCampo(QWidget *controle, const QString &flag);
// Centres the panel in a box of the given size (callers pass their form's) and enables it;
// with mostrar it is shown in front and the control takes the focus. Never cancels.
void MostrarPainel(QWidget *painel, QWidget *controle, int largura, int altura, bool mostrar,
                   const QString &flag);

// ---- Open forms ----
bool LocalizarFormulario(const QString &texto, Qt::WindowState estado, bool fechar,
                         const QString &exato);
bool VerificarFormularioTitulo(const QString &titulo);
bool TrazerFormularioNome(const QString &nome, Qt::WindowState estado, bool trazer);
bool TrazerFormulario(QWidget *formulario, Qt::WindowState estado, bool trazer);
void FecharFormulariosClasse(const QMetaObject &classe, bool liberar);
template <class T> void FecharFormulariosClasse(bool liberar) {
    FecharFormulariosClasse(T::staticMetaObject, liberar);
}

// ---- Datasets ----
// Closes and frees up to three datasets (a dataset closes itself when freed); errors ignored.
void FecharConsultas(QObject *primeiro, QObject *segundo = nullptr, QObject *terceiro = nullptr);

// ---- Lists ----
bool VerificarMarcados(const QListWidget *lista);          // any item checked
int ProcurarItemLista(const QStringList &itens, const QString &texto);  // contains, any case
int ProcurarItemLista(const QListWidget *lista, const QString &texto);
int ProcurarLinhaMemo(const QPlainTextEdit *memo, const QString &texto);
bool MarcarItem(const QString &texto);     // adds to the mark list
bool DesmarcarItem(const QString &texto);  // "e" empties the mark list
int ProcurarMarca(const QString &texto);   // index in the mark list, -1 when absent

// ---- Files and folders (paths as given; folder names match without case) ----
void ApagarArquivo(const QString &arquivo);
void ApagarArquivosMascara(const QString &mascara);  // "pasta/*.tmp"
bool CopiarArquivo(const QString &origem, const QString &destino);
void CriarArquivoVazio(const QString &nome, const QString &pasta);
qint64 ObterTamanhoArquivo(const QString &arquivo);  // 50 when the file does not exist
QDateTime ObterDataArquivo(const QString &arquivo);
void GravarLinhaArquivo(const QString &arquivo, const QString &texto);
void GravarMemoApoio(const QString &arquivo);
QString LerArquivoTexto(const QString &arquivo, const QString &modo);
void CriarDiretorio(const QString &pasta);
void MudarDiretorio(const QString &pasta);

// ---- Timers ----
// The timer module registers its timers here; DesligarTimers stops the eleven that the
// system switches off on exit and before long work (by object name), the others stay.
extern const QStringList TimersDesligaveis;
void RegistrarTimer(QTimer *timer);
void DesligarTimers();

// ---- Other ----
void ExigirNumeroCaixa();  // no workstation number: notice, then silent cancel
bool VerificarExcel();
void TocarSom(const QString &arquivo);
void CarregarPngBotao(QWidget *controle, const QString &arquivoPng);  // into a plain image
void EnviarParaParlivo(const QString &texto, int numero);  // hook of two forms; does nothing

}  // namespace zv
