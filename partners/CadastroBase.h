#pragma once
// What the customer, supplier and prospect registers share: their tool-bar buttons and pages,
// the labels that answer a click, the painting of their grids, the insert guard, the keys that
// run a button's operation, the date and postal-code field rules and the yes/no question.
// Each register keeps its own rules and messages. Included by the registers' own sources only.
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <functional>
#include <initializer_list>

class QTabWidget;
class QTableView;

namespace zv::cadastro {

// A handler bound to a control: a silent cancel ends it there.
template <class F> auto Seguro(F fn) {
    return [fn] { SemCancelar(fn); };
}

// A label that answers a click (the labels and pictures beside the fields).
class RotuloClicavel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> AoClicar;

protected:
    void mousePressEvent(QMouseEvent *e) override;
};

// A button of the register's tool bar; `soTexto`: drawn as its caption alone.
QToolButton *BotaoCadastro(QWidget *form, const char *nome, const QString &texto, const QString &dica,
                           bool soTexto = true);
// The buttons that the customer and prospect registers bind alike, each to the operation of
// its name: Saída, Gravar, Cancelar, Incluir, Excluir, the refresh and Filtro.
template <class T> void LigarBotoesComuns(T *form) {
    QObject::connect(form->BtSaida, &QToolButton::clicked, form, [form] { form->SaidaClick(); });
    QObject::connect(form->BtGravar, &QToolButton::clicked, form, Seguro([form] { form->GravarClick(); }));
    QObject::connect(form->BtCancelar, &QToolButton::clicked, form, Seguro([form] { form->CancelarClick(); }));
    QObject::connect(form->BtIncluir, &QToolButton::clicked, form, Seguro([form] { form->IncluirClick(); }));
    QObject::connect(form->BtExcluir, &QToolButton::clicked, form, Seguro([form] { form->ExcluirClick(); }));
    QObject::connect(form->BtRefresh, &QToolButton::clicked, form, Seguro([form] { form->RefreshClick(); }));
    QObject::connect(form->BtFiltro, &QToolButton::clicked, form, Seguro([form] { form->BtFiltroClick(); }));
}

// The register's page control ("PageControl") and a page of it.
QTabWidget *CriarPageControl(QWidget *form);
QWidget *NovaPagina(QTabWidget *paginas, const char *nome, const QString &titulo);

// The register's question (caption "Responda-me", kind "?"), the user's name in front; true on "SIM".
bool Pergunta(const QString &texto);

// Grid painting: even rows light blue (when asked), read-only columns silver, an inactive
// row red with white text, the focused cell yellow with black text.
class DelegadoCadastro : public sql::DatasetDelegate {
public:
    using Inativo = std::function<bool(sql::Dataset *ds, int linha)>;
    DelegadoCadastro(QObject *pai, bool linhasAlternadas, Inativo inativo = {})
        : sql::DatasetDelegate(pai), m_linhasAlternadas(linhasAlternadas), m_inativo(std::move(inativo)) {}
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;

private:
    bool m_linhasAlternadas;
    Inativo m_inativo;
};

// The insert guard: an insert passes only from the Include operation (guard off), or on an
// empty list while the Include button is enabled; any other ends silently.
void VerificarInclusao(bool guarda, const sql::Dataset &ds, const QWidget *incluir);
// The Include operation: appends a row with the guard off, and puts the guard back even when
// the append fails.
void IncluirSemGuarda(bool &guarda, sql::Dataset &ds);

// The row events of a register's list bound to the register's handlers, in the order they
// fire; a handler not given leaves its event as it was.
template <class T>
void LigarEventos(sql::Dataset &ds, T *form, void (T::*antesIncluir)(), void (T::*aposIncluir)(),
                  void (T::*antesEditar)(), void (T::*aposEditar)(), void (T::*antesGravar)(),
                  void (T::*aposCancelar)() = nullptr, void (T::*antesExcluir)() = nullptr,
                  void (T::*aposExcluir)() = nullptr) {
    auto ligar = [form](sql::DatasetHandler &evento, void (T::*handler)()) {
        if (handler) evento = [form, handler](sql::Dataset &) { (form->*handler)(); };
    };
    ligar(ds.BeforeInsert, antesIncluir);
    ligar(ds.AfterInsert, aposIncluir);
    ligar(ds.BeforeEdit, antesEditar);
    ligar(ds.AfterEdit, aposEditar);
    ligar(ds.BeforePost, antesGravar);
    ligar(ds.AfterCancel, aposCancelar);
    ligar(ds.BeforeDelete, antesExcluir);
    ligar(ds.AfterDelete, aposExcluir);
}

bool Editando(const sql::Dataset &ds);
// Being typed: a row in edit or insert, or text typed in one of its controls and not stored yet.
bool Pendente(const sql::Dataset &ds);
// A field's text, trimmed; empty when the dataset has no such field.
QString ValorCampo(const sql::Dataset &ds, const QString &nome);

// A date typed: one that is no date shows "Data Invalida !!!" and clears the field.
void GravarData(sql::Field &campo, const QString &texto);
// The same, and a text beginning with a blank clears the field.
void DataNula(sql::Field &campo, const QString &texto);
// The participant code of the tax files: empty or a whole number above 0; anything else is
// cleared and refused (false).
bool AceitarCodigoParticipante(sql::Field &campo);
// The address of a postal code found into the row (the country "BRASIL" when it had none).
void PreencherEnderecoCep(sql::Dataset &ds, const EnderecoCep &achado);

// A drop-down look-up opened on entering an edit of the record: the field, the table and
// column listed, the field that takes the focus after a choice, and the list's height in edit
// heights.
struct DefDropDown {
    const char *campo, *tabela, *coluna, *proximo;
    int alturas;
};

// Esc on a register with no panel to close: the form closes only when none of its lists is
// being typed; a pending edit stays as it was, neither saved nor lost.
void FecharSemPendencia(QWidget *form, std::initializer_list<const sql::Dataset *> listas);

// Enter in a register's grid: the next column; false on the last one, where nothing moves.
bool ColunaSeguinte(QTableView *grade);
// Enter in a list of details (contacts, animals): the next column; on the last one the row
// being typed is posted and its first column takes the cursor.
void EnterDetalhe(QTableView *grade, sql::Dataset &ds);

// One key of a register's map: the button whose operation it runs (its enabled state decides;
// none: always) and the operation.
struct Atalho {
    int tecla;
    const QWidget *botao;
    std::function<void()> acao;
};
// Runs the operation of the key; true when the map holds the key (a disabled button's key does
// nothing and is used up).
bool ExecutarAtalho(int tecla, std::initializer_list<Atalho> mapa);

}  // namespace zv::cadastro
