// The supplier register: keys, the drop-down and F3 look-ups, the state support edit and the
// painting of the three grids.
#include "partners/CadFornecedor.h"

#include <QtCore/QPointer>

#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/tabelasmaquina.h"
#include "partners/CadastroBase.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace zv {

namespace {

using cadastro::DefDropDown;

// Drop-down look-ups opened on entering an edit of the record: field, table, column, the
// field that takes the focus after a choice, and the list's height in edit heights. The state
// hands the focus to the support edit, which saves the supplier.
constexpr DefDropDown DropDowns[] = {
    {"bairro", "bairro", "bairro", "numero", 7},
    {"logradouro", "logradouro", "logradouro", "bairro", 7},
    {"atividade", "atividad", "Atividade", "foneresidencial", 9},
    {"estado", "estado", "descricao", "", 5},
    {"cidade", "cidade", "cidade", "estado", 5},
    {"pais", "pais", "pais", "cidade", 5},
};

// Even rows light blue, an inactive supplier red with white text, read-only columns silver, the
// focused cell yellow.
class DelegadoFornecedor : public sql::DatasetDelegate {
public:
    DelegadoFornecedor(QObject *pai, bool marcaInativo) : sql::DatasetDelegate(pai), m_marcaInativo(marcaInativo) {}
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        QColor fundo, texto = Qt::black;
        if (modelo) {
            const sql::Dataset *ds = modelo->dataset();
            // The record number counts from 1.
            if ((indice.row() + 1) % 2 == 0) fundo = QColor(0xDF, 0xEF, 0xFF);
            const sql::Field *inatividade = m_marcaInativo ? ds->FindField(QStringLiteral("inatividade")) : nullptr;
            if (inatividade && !ds->TextAt(indice.row(), inatividade).trimmed().isEmpty()) {
                fundo = Qt::red;
                texto = Qt::white;
            }
            if (const sql::Field *f = modelo->fieldAt(indice.column()); f && f->ReadOnly()) {
                fundo = QColor(0xC0, 0xC0, 0xC0);
                texto = Qt::black;
            }
        }
        PintarComFundo(p, opcao, indice, fundo, texto);
    }
    // The cell editors pass their keys through the form too (the discount's point).
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        QWidget *editor = sql::DatasetDelegate::createEditor(pai, opcao, indice);
        if (editor && FiltroEditores) editor->installEventFilter(FiltroEditores);
        return editor;
    }
    QObject *FiltroEditores = nullptr;

private:
    bool m_marcaInativo;
};

QString CampoDaColuna(const QTableView *grade) {
    const auto *modelo = qobject_cast<const sql::DatasetModel *>(grade->model());
    const sql::Field *f = modelo ? modelo->fieldAt(grade->currentIndex().column()) : nullptr;
    return f ? f->FieldName().toLower() : QString();
}

}  // namespace

QAbstractItemDelegate *TCadastroFornecedor::DelegadoGrade(QTableView *grade, bool marcaInativo) {
    auto *delegado = new DelegadoFornecedor(grade, marcaInativo);
    delegado->FiltroEditores = this;
    return delegado;
}

// ---- look-ups ----

void TCadastroFornecedor::AbrirDropDown(QLineEdit *edit, const QString &campo) {
    if (!Fornec->Active() || !edit || edit->isReadOnly()) return;
    for (const DefDropDown &d : DropDowns) {
        if (campo != QLatin1String(d.campo)) continue;
        QWidget *proximo = *d.proximo ? Controle(Complemento, QLatin1String(d.proximo)) : DbEstadoApoio;
        const QPoint p = edit->mapToGlobal(QPoint(0, 2 * edit->height()));
        SemCancelar([&] {
            AbrirF3Combo(QLatin1String(d.tabela), QStringLiteral("rede"), QLatin1String(d.coluna), QString(),
                         edit->width(), p.x(), p.y(), edit->height() * d.alturas, edit, true, F(campo),
                         edit->font().pointSize(), proximo, 0, QString(), edit, false);
        });
        return;
    }
}

// The state chosen in its list: its code follows and the supplier is saved.
void TCadastroFornecedor::DbEstadoApoioEnter() {
    const bool editando = Editando();
    if (editando)
        F(QStringLiteral("uf"))->SetValue(PrimeiroValor(QStringLiteral("select codigo from estado where descricao=") +
                                                        ColocarAspas(V(QStringLiteral("estado")))));
    // Focusing the grid may post the row already; the save below is then a no-op.
    DbgFornecedor->setFocus();
    if (editando && Editando()) Fornec->Post();
}

void TCadastroFornecedor::AbrirF3Atividade() {
    if (!Editando()) Fornec->Edit();
    QString resultado;
    AbrirF3Sql(QStringLiteral("atividad"), QStringLiteral("rede"), QStringLiteral("Atividade"), QString(), QString(),
               QStringLiteral("Tabela de Atividade"), 100, 0, 0, 400, F(QStringLiteral("atividade")),
               QStringLiteral("Atividade"), QString(), nullptr, QString(), true, QStringLiteral("Tabela de Atividades"),
               QStringLiteral("clienteveratividadetipocli"), QString(), 0, resultado);
}

// ---- keys ----

// Enter in a grid: the next column; on the last one the contacts post and start over, the
// other grids go on to the record's first page.
bool TCadastroFornecedor::EnterNaGrade(QTableView *grade) {
    if (grade == DbgContato) {
        cadastro::EnterDetalhe(grade, *Contato);
        return true;
    }
    if (cadastro::ColunaSeguinte(grade)) return true;
    PageControl->setCurrentWidget(Complemento);
    Controle(Complemento, QStringLiteral("tipocli"))->setFocus();
    return true;
}

bool TCadastroFornecedor::TeclaPressionada(QWidget *origem, int tecla, Qt::KeyboardModifiers modificadores) {
    const Qt::KeyboardModifiers mod = modificadores & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    if (mod == Qt::ControlModifier && tecla == Qt::Key_Delete) return true;
    if (mod == Qt::AltModifier)
        return cadastro::ExecutarAtalho(
            tecla, {{Qt::Key_B, nullptr, [this] { PesquisarClick(); }},
                    {Qt::Key_E, BtExcluir, [this] { ExcluirClick(); }},
                    {Qt::Key_F, nullptr, [this] { PnFiltro->isVisible() ? SigaFiltroClick() : FiltroOffClick(); }},
                    {Qt::Key_L, BtCancelar, [this] { CancelarClick(); }},
                    {Qt::Key_P, BtImprimir, [this] { ImprimirClick(); }},
                    {Qt::Key_S, nullptr, [this] { PnFiltro->isVisible() ? SigaFiltroClick() : GravarClick(); }}});
    if (mod != Qt::NoModifier) return false;
    if (cadastro::ExecutarAtalho(tecla, {{Qt::Key_Insert, BtIncluir, [this] { IncluirClick(); }}})) return true;
    auto *grade = qobject_cast<QTableView *>(origem);
    if (tecla == Qt::Key_Tab && grade) {
        if (grade->currentIndex().column() < grade->model()->columnCount() - 1) return false;
        focusNextChild();
        return true;
    }
    // The activity's edit looks its table up as its grid column does: the look-up's "Editar"
    // is where an empty table gets its first rows.
    if (tecla == Qt::Key_F3 && Fornec->Active() && origem && origem == Controle(Complemento, QStringLiteral("atividade"))) {
        AbrirF3Atividade();
        return true;
    }
    if (tecla == Qt::Key_F3 && origem == DbgFornecedor && Fornec->Active()) {
        const QString campo = CampoDaColuna(DbgFornecedor);
        QString resultado;
        if (campo == QLatin1String("atividade")) {
            AbrirF3Atividade();
        } else if (campo == QLatin1String("empresa")) {
            if (!Editando()) Fornec->Edit();
            AbrirF3Sql(TabelaTempEmpresaV, QStringLiteral("tmp"), QStringLiteral("Descricao"), QString(), QString(),
                       QStringLiteral("Empresas do Grupo"), 100, 0, 0, 400, F(QStringLiteral("empresa")),
                       QStringLiteral("Descricao"), QString(), nullptr, QString(), true, QString(), QString(), QString(),
                       0, resultado);
        }
        return true;
    }
    if (tecla == Qt::Key_F3 && origem == DbgAvaliacao && Avaliacao->Active() &&
        CampoDaColuna(DbgAvaliacao) == QLatin1String("ocorrenciaquem")) {
        if (Avaliacao->State() == sql::DatasetState::Browse) {
            if (Avaliacao->IsEmpty()) return true;
            Avaliacao->Edit();
        }
        QString resultado;
        AbrirF3Sql(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("apelido"), QString(), QString(),
                   QStringLiteral("Relação de Funcionários"), 100, 0, 0, 400, Avaliacao->FindField(QStringLiteral("ocorrenciaquem")),
                   QStringLiteral("apelido"), QStringLiteral(" where ") + QLatin1String(FiltroResponsaveis), nullptr, QString(),
                   true, QString(), QString(), QString(), 0, resultado);
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (PnPesquisa->isVisible() && origem == EdPesquisa) {
            SigaPesquisarClick();
            return true;
        }
        if (origem == EdListaEmail) {
            SigaListaEmailClick();
            return true;
        }
        if (origem == LbTipoImpressao) {
            SigaImprimirClick();
            return true;
        }
        if (grade == DbgContato || grade == DbgFornecedor || grade == DbgAvaliacao) return EnterNaGrade(grade);
    }
    return false;
}

void TCadastroFornecedor::TeclaEsc() {
    if (PnFiltro->isVisible() || PnPesquisa->isVisible() || PnImprimir->isVisible() || PnListaEmail->isVisible() ||
        PnMalaDireta->isVisible())
        FecharPaineis();
    else
        cadastro::FecharSemPendencia(this, {Fornec, Contato, Avaliacao});
}

bool TCadastroFornecedor::eventFilter(QObject *objeto, QEvent *evento) {
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w) return ZvForm::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // A point typed in the discount column is the decimal comma.
        if (k->text() == QLatin1String(".") && (w == DbgFornecedor || DbgFornecedor->isAncestorOf(w)) &&
            CampoDaColuna(DbgFornecedor) == QLatin1String("desconto")) {
            QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
            QApplication::sendEvent(w, &virgula);
            return true;
        }
        // A cell editor gets only what is typed: its other keys reached the grid first.
        bool celula = false;
        for (QTableView *g : {DbgFornecedor, DbgContato, DbgAvaliacao}) celula = celula || (w != g && g->isAncestorOf(w));
        if (w->window() == this && !celula) {
            bool consumida = false;
            SemCancelar([&] { consumida = TeclaPressionada(w, k->key(), k->modifiers()); });
            if (consumida) return true;
        }
    }
    if (evento->type() == QEvent::FocusIn) {
        if (w == DbEstadoApoio) {
            SemCancelar([this] { DbEstadoApoioEnter(); });
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // A person entering the edit opens its list; the list's own return does not.
            const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
            if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason) {
                const QString campo = m_controles.value(Complemento).key(e);
                if (!campo.isEmpty())
                    // Not when a refusal took the caret back meanwhile (a grid cell left by this click).
                    QMetaObject::invokeMethod(this, [this, e = QPointer<QLineEdit>(e), campo] {
                        if (e && e->hasFocus()) AbrirDropDown(e, campo);
                    }, Qt::QueuedConnection);
            }
        }
    }
    return ZvForm::eventFilter(objeto, evento);
}

}  // namespace zv
