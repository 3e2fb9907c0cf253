#include "platform/sql/gridmodel.h"

#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/textorecusado.h"
#include "platform/sql/formatocampo.h"
#include "platform/sql/teclasretidas.h"
#include "platform/comum/avisos.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace zv::sql {

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_ds(dataset) {
    m_colunas = colunasVisiveis();
    m_linhas = m_ds->ViewRowCount();
    connect(m_ds, &Dataset::reset, this, &DatasetModel::reiniciar);
    connect(m_ds, &Dataset::fieldsChanged, this, &DatasetModel::camposMudaram);
    connect(m_ds, &Dataset::rowInserted, this, [this](int l) {
        if (l < 0 || l > m_linhas) return reiniciar();
        beginInsertRows(QModelIndex(), l, l);
        ++m_linhas;
        endInsertRows();
    });
    connect(m_ds, &Dataset::rowRemoved, this, [this](int l) {
        if (l < 0 || l >= m_linhas) return reiniciar();
        beginRemoveRows(QModelIndex(), l, l);
        --m_linhas;
        endRemoveRows();
    });
    connect(m_ds, &Dataset::rowChanged, this, [this](int l) {
        if (l >= 0 && l < m_linhas && !m_colunas.empty())
            Q_EMIT dataChanged(index(l, 0), index(l, int(m_colunas.size()) - 1));
    });
    connect(m_ds, &Dataset::currentChanged, this, &DatasetModel::currentRowChanged);
    connect(m_ds, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_ds = nullptr;
        m_colunas.clear();
        m_linhas = 0;
        endResetModel();
    });
}

std::vector<Field *> DatasetModel::colunasVisiveis() const {
    std::vector<Field *> r;
    if (!m_ds || !m_ds->Active()) return r;
    for (Field *f : m_ds->FieldList())
        if (f->Visible()) r.push_back(f);
    return r;
}

void DatasetModel::reiniciar() {
    beginResetModel();
    m_colunas = colunasVisiveis();
    m_linhas = m_ds ? m_ds->ViewRowCount() : 0;
    endResetModel();
}

void DatasetModel::camposMudaram() {
    const std::vector<Field *> novas = colunasVisiveis();
    if (novas != m_colunas) return reiniciar();
    if (m_colunas.empty()) return;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
    if (m_linhas > 0) Q_EMIT dataChanged(index(0, 0), index(m_linhas - 1, int(m_colunas.size()) - 1));
}

Field *DatasetModel::fieldAt(int coluna) const {
    return coluna >= 0 && coluna < int(m_colunas.size()) ? m_colunas[size_t(coluna)] : nullptr;
}

int DatasetModel::columnOf(const QString &nomeCampo) const {
    for (size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i]->FieldName().compare(nomeCampo, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

int DatasetModel::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : m_linhas; }
int DatasetModel::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_colunas.size()); }

QVariant DatasetModel::data(const QModelIndex &indice, int papel) const {
    Field *f = fieldAt(indice.column());
    if (!f || !m_ds || indice.row() >= m_ds->ViewRowCount()) return QVariant();
    switch (papel) {
    case Qt::DisplayRole: return m_ds->DisplayTextAt(indice.row(), f);
    case Qt::EditRole: return m_ds->TextAt(indice.row(), f);
    case Qt::TextAlignmentRole: return int(f->Alignment() | Qt::AlignVCenter);
    case FieldNameRole: return f->FieldName();
    default: return QVariant();
    }
}

QVariant DatasetModel::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal) return QAbstractTableModel::headerData(secao, orientacao, papel);
    Field *f = fieldAt(secao);
    if (!f) return QVariant();
    switch (papel) {
    case Qt::DisplayRole: return f->DisplayLabel();
    case FieldNameRole: return f->FieldName();
    case DisplayWidthRole: return f->DisplayWidth();
    default: return QVariant();
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &indice) const {
    Field *f = fieldAt(indice.column());
    if (!f) return Qt::NoItemFlags;
    Qt::ItemFlags r = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (f->CanModify()) r |= Qt::ItemIsEditable;
    return r;
}

bool DatasetModel::setData(const QModelIndex &indice, const QVariant &valor, int papel) {
    Field *f = fieldAt(indice.column());
    if (papel != Qt::EditRole || !f || !m_ds || !f->CanModify()) return false;
    const QString nome = f->FieldName();
    try {
        if (m_ds->CurrentViewRow() != indice.row()) m_ds->SetRecNo(indice.row() + 1);
        // Moving may have posted and re-read the row: the field is found again by name.
        f = m_ds->FindField(nome);
        if (!f) return false;
        if (!m_ds->IsEditingRow(m_ds->CurrentViewRow())) m_ds->Edit();
        f->SetText(valor.toString());
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        ReportError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool DatasetModel::submit() {
    // Bound, the move of the dataset writes the row left; the view's submit would write it twice.
    if (m_ligada) return true;
    if (!m_ds || !m_ds->Active()) return true;
    const DatasetState e = m_ds->State();
    if (e != DatasetState::Edit && e != DatasetState::Insert) return true;
    try {
        m_ds->CheckBrowseMode();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &ex) {
        ReportError(QString::fromUtf8(ex.what()));
        return false;
    }
}

void DatasetModel::revert() {}

// ---------------------------------------------------------------------------------------

void DatasetDelegate::PintarComFundo(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice,
                                     QColor fundo, QColor texto) const {
    if ((opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_Selected)) {
        fundo = Qt::yellow;
        texto = Qt::black;
    }
    if (fundo.isValid()) p->fillRect(opcao.rect, fundo);
    QStyleOptionViewItem o(opcao);
    o.palette.setColor(QPalette::Text, texto);
    o.palette.setColor(QPalette::HighlightedText, texto);
    // The colour is the mark: no selection or focus tint over it.
    if (fundo.isValid()) o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(p, o, indice);
}

void DatasetDelegate::SetPickList(const QString &nomeCampo, const QStringList &itens) {
    if (itens.isEmpty()) m_listas.remove(nomeCampo.toLower());
    else m_listas.insert(nomeCampo.toLower(), itens);
}

QStringList DatasetDelegate::PickList(const QString &nomeCampo) const { return m_listas.value(nomeCampo.toLower()); }

namespace {
Field *campoDo(const QModelIndex &indice) {
    const auto *m = qobject_cast<const DatasetModel *>(indice.model());
    return m ? m->fieldAt(indice.column()) : nullptr;
}
}  // namespace

QWidget *DatasetDelegate::createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const {
    Field *f = campoDo(indice);
    if (!f) return QStyledItemDelegate::createEditor(pai, opcao, indice);
    const QStringList lista = ListaDaColuna(f);
    if (!lista.isEmpty()) {
        auto *c = new QComboBox(pai);
        c->setEditable(true);
        c->addItems(lista);
        c->setInsertPolicy(QComboBox::NoInsert);
        // Completed only to an item that starts with exactly what is typed: a completion in
        // another case would store the typed start glued to the item's rest ("masterCARD").
        if (c->completer()) c->completer()->setCaseSensitivity(Qt::CaseSensitive);
        // Only what the list has can be typed; what is typed is stored as the item it names.
        DefinirTipoLigado(c, TipoEntrada::Lista(lista));
        return c;
    }
    auto *e = new QLineEdit(pai);
    e->setFrame(false);
    e->setAlignment(f->Alignment());
    const MascaraEdicao m = MascaraEdicao::Ler(f->EditMask());
    if (!m.mascaraQt.isEmpty()) e->setInputMask(m.mascaraQt);
    DefinirTipoLigado(e, f->Tipo());
    return e;
}

QStringList DatasetDelegate::ListaDaColuna(const Field *f) const {
    if (!f) return {};
    const QStringList lista = PickList(f->FieldName());
    if (!lista.isEmpty()) return lista;
    return f->Tipo().especie == Especie::Lista ? f->Tipo().valores : QStringList();
}

void DatasetDelegate::setEditorData(QWidget *editor, const QModelIndex &indice) const {
    const QString texto = indice.data(Qt::EditRole).toString();
    // The view refills an open editor whenever its row changes. What the user typed stays while
    // the cell itself keeps the value the editor opened with; a new value of the cell replaces it.
    static const char *const Aberto = "zvValorAoAbrir";
    const QVariant aoAbrir = editor->property(Aberto);
    auto *c = qobject_cast<QComboBox *>(editor);
    auto *e = c ? c->lineEdit() : qobject_cast<QLineEdit *>(editor);
    const bool digitado = (e && e->isModified()) || (c && aoAbrir.isValid() && c->currentText() != aoAbrir.toString());
    if (aoAbrir.isValid() && aoAbrir.toString() == texto && digitado) return;
    editor->setProperty(Aberto, texto);
    if (c) c->setCurrentText(texto);
    else if (e) e->setText(texto);
    else QStyledItemDelegate::setEditorData(editor, indice);
}

void DatasetDelegate::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const {
    auto *c = qobject_cast<QComboBox *>(editor);
    auto *e = c ? c->lineEdit() : qobject_cast<QLineEdit *>(editor);
    if (c && !e) {
        if (c->currentText() != indice.data(Qt::EditRole).toString())
            modelo->setData(indice, c->currentText(), Qt::EditRole);
    } else if (e) {
        // The refusal's message takes the focus, and the view hands the same editor in again as
        // it loses it: that value is already being decided, and is refused once.
        static const char *const Decidindo = "zvDecidindo";
        if (editor->property(Decidindo).toBool()) return;
        QString texto = e->text();
        const QString digitado = texto;
        // A field found empty after a refusal was emptied by its rule only if it held a value.
        const Field *antes = campoDo(indice);
        const bool estavaVazio = !antes || antes->Text().isEmpty();
        if (c) {
            if (c->currentText() == indice.data(Qt::EditRole).toString()) return;
        } else if (!e->isModified()) {
            return;  // an untouched cell does not put the row into edit
        }
        if (!c && !e->inputMask().isEmpty()) {
            Field *f = campoDo(indice);
            const MascaraEdicao m = MascaraEdicao::Ler(f ? f->EditMask() : QString());
            texto = e->displayText();
            texto.replace(m.branco, QLatin1Char(' '));
            texto = m.TextoParaGravar(texto);
        }
        // A refused value keeps the cell: its editor opens again on it, with what was typed
        // selected (emptied where the rule emptied the field), and the keys typed under the
        // refusal's message land there.
        auto *grade = editor->parentWidget() ? qobject_cast<QAbstractItemView *>(editor->parentWidget()->parentWidget())
                                             : nullptr;
        const int avisos = AvisosMostrados();
        std::vector<std::unique_ptr<QEvent>> teclas;
        bool ok, foraDaLista = false;
        // The message may close the editor and free it: nothing below touches it unchecked.
        const QPointer<QWidget> vivo(editor);
        editor->setProperty(Decidindo, true);
        {
            TeclasSobPergunta retencao(editor);
            // A pick list takes only its items: the one the text names, or a refusal naming the column.
            const QStringList lista = c ? ListaDaColuna(campoDo(indice)) : QStringList();
            QString listado, motivo;
            const Field *coluna = campoDo(indice);
            // A text the list does not have goes to the column's own rule when it has one: the
            // rule refuses it in the screen's words.
            if (!c && MascaraIncompleta(e)) {
                ReportError(RecusaMascaraIncompleta(e, coluna ? coluna->DisplayLabel() : QString()));
                ok = false;
                foraDaLista = true;
            } else if (!lista.isEmpty() && !LerPeloTipo(TipoEntrada::Lista(lista), texto, listado, motivo) &&
                !(coluna && coluna->OnSetText)) {
                ReportError(TextoRecusado(TipoEntrada::Lista(lista), texto, coluna ? coluna->DisplayLabel() : QString(),
                                          motivo));
                ok = false;
                foraDaLista = true;
            } else {
                if (!listado.isEmpty()) texto = listado;
                ok = modelo->setData(indice, texto, Qt::EditRole);
            }
            teclas = std::move(retencao.retidas);
        }
        if (vivo) editor->setProperty(Decidindo, false);
        // A row that could not be put into edit (no right, say) was refused whole: the cell is
        // left as it was, not opened again, and the keys typed under the refusal go to the grid
        // as typed there. A text the list refused never tried the row: it is opened again.
        const auto *dm = qobject_cast<const DatasetModel *>(modelo);
        const bool emEdicao = dm && dm->dataset() && dm->dataset()->IsEditingRow(indice.row());
        // A value not taken at all (a rule that took another one, or emptied the cell, has decided)
        // keeps the row from being stored until the cell is typed again.
        if (dm && dm->dataset() && (ok || AvisosMostrados() != avisos))
            MarcarTextoRecusado(dm->dataset(), !ok && emEdicao);
        const bool recusado = !ok || AvisosMostrados() != avisos;
        if (grade && recusado && !emEdicao && !foraDaLista) {
            const QPersistentModelIndex celula(indice);
            auto retidas = std::make_shared<std::vector<std::unique_ptr<QEvent>>>(std::move(teclas));
            QTimer::singleShot(0, grade, [grade = QPointer<QAbstractItemView>(grade), celula, retidas] {
                if (!grade || !grade->isVisible()) return;
                if (celula.isValid()) grade->setCurrentIndex(celula);
                QWidget *foco = grade->window()->focusWidget();
                // The editor the refusal closed may still hold the focus, hidden, on its way out.
                if (!foco || !foco->isVisible() || (foco != grade && !grade->isAncestorOf(foco)))
                    grade->setFocus(Qt::OtherFocusReason);
                // The refused cell is the input typed in: its keys go in as typed there.
                EntregarComoDigitadas(grade, std::move(*retidas));
            });
        } else if (grade && recusado) {
            const QPersistentModelIndex celula(indice);
            auto retidas = std::make_shared<std::vector<std::unique_ptr<QEvent>>>(std::move(teclas));
            const bool manter = estavaVazio && !foraDaLista;
            QTimer::singleShot(0, grade, [grade = QPointer<QAbstractItemView>(grade), celula, digitado, manter, retidas] {
                if (!grade || !celula.isValid() || !grade->isVisible()) return;
                grade->setCurrentIndex(celula);
                grade->edit(celula);
                QWidget *celulaAberta = grade->indexWidget(celula);
                auto *combo = qobject_cast<QComboBox *>(celulaAberta);
                auto *aberto = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(celulaAberta);
                if (!aberto) return;
                if (const Field *f = campoDo(celula); combo || (f && (!f->Text().isEmpty() || manter))) {
                    aberto->setText(digitado);
                    aberto->setModified(true);
                }
                VoltarAoCampo(combo ? static_cast<QWidget *>(combo) : aberto, std::move(*retidas));
            });
        }
    } else {
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }
}

}  // namespace zv::sql
