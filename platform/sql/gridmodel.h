#pragma once
// A table model over a Dataset for QTableView, and the delegate that edits its cells.
// Columns are the visible fields in Index order; headers are their labels; cells show the
// fields' display texts (display formats, Brazilian) with their alignment. Editing goes
// through the dataset: a cell puts the row into edit and stores the typed text with the
// field's SetText (its handlers run); the row is written when the view submits (leaving the
// row) or when the dataset moves. A handler that refuses (EAbort) leaves the cell as it was.
#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtWidgets/QStyledItemDelegate>

#include <vector>

namespace zv::sql {

class Dataset;
class Field;

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles { FieldNameRole = Qt::UserRole + 1, DisplayWidthRole };

    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_ds; }
    Field *fieldAt(int coluna) const;
    int columnOf(const QString &nomeCampo) const;  // -1 when not shown

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    bool submit() override;  // posts the pending row; nothing on a bound grid (LigarGrade)
    void SetLigada(bool ligada) { m_ligada = ligada; }
    void revert() override;  // an Esc in a cell only drops that cell's editor

Q_SIGNALS:
    void currentRowChanged(int linha);  // the dataset's cursor moved
    void userRowChanged(int linha);     // the user chose the row on a bound grid; the dataset is there

private:
    void reiniciar();
    void camposMudaram();
    std::vector<Field *> colunasVisiveis() const;

    Dataset *m_ds;
    std::vector<Field *> m_colunas;
    int m_linhas = 0;
    bool m_ligada = false;
};

class DatasetDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A list of choices offered for a field's cells (editable combo).
    void SetPickList(const QString &nomeCampo, const QStringList &itens);
    QStringList PickList(const QString &nomeCampo) const;

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override;

protected:
    // The cell on `fundo` (none: the view's own) with `texto` coloured text; the focused cell
    // yellow with black text.
    void PintarComFundo(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice,
                        QColor fundo, QColor texto = Qt::black) const;

private:
    // The items a column's cells take: its pick list, else its field's fixed list.
    QStringList ListaDaColuna(const Field *f) const;
    QHash<QString, QStringList> m_listas;  // lower-case field name
};

}  // namespace zv::sql
