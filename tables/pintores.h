#pragma once
// The cell painters of the table editor's main grid: the colours of a cell from its row and
// column, by the painter the table installed ("DrawBasico", "DrawSaldo", "DrawModulo",
// "DrawSysInt", "DrawDental", "DrawSindicato", "DrawIcAtividade").
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <functional>

class QTableView;

namespace zv {

namespace sql {
class DatasetDelegate;
}
class TTabelasAdmin;

struct CoresCelula {
    QColor fundo;  // invalid: the grid's own
    QColor texto = Qt::black;
};

struct CelulaGrade {
    QString pintor;          // PintorGrade
    QString tabela;          // TabelaAtual
    int registro = 1;        // the row's record number (1-based)
    bool selecionadaComFoco = false;
    bool somenteLeitura = false;
    QString coluna;          // the column's field name
    std::function<QVariant(const QString &campo)> valor;  // a field of the row
};

CoresCelula CoresDaCelula(const CelulaGrade &celula);
// The main grid's drawing, keeping the pick lists and cell editors of the dataset delegate.
sql::DatasetDelegate *CriarPintorGrade(TTabelasAdmin *editor, QTableView *grade);

}  // namespace zv
