/*
 * Colours the cells of the table editor's grid and draws the small pictures some columns carry.
 * For each cell the delegate gathers the row, the column, the state and a way to read other fields
 * of the same row, and passes them to CoresDaCelula, which picks the colours without touching the
 * painter. The delegate then fills the background, draws a picture if the column has one, and
 * leaves the text to Qt. The painter's name is read from the editor at every paint, so one
 * delegate serves whichever table is open.
 */
#include "tables/pintores.h"

#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/rtf/rtf.h"
#include "tables/tabelasadmin.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace zv {

namespace {

const QColor Alternada(223, 239, 255);
const QColor SomenteLeitura(200, 200, 200);

bool Preenchido(const QVariant &v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); }

// The balance columns of the account balances, their text green or red by their own sign.
bool ColunaSaldo(const QString &coluna) {
    // Names are kept in upper case because the lookup upper-cases the column first; a lower-case
    // entry would never match.
    static const QStringList colunas = {QStringLiteral("SALDO"), QStringLiteral("SALDONAOCONCILIADO"),
                                        QStringLiteral("SALDOREALIZADO"), QStringLiteral("SALDOREALCOMLIMITE"),
                                        QStringLiteral("SALDOFUTUROCOMLIMITE")};
    return colunas.contains(coluna.toUpper());
}

}  // namespace

// Rules run from weakest to strongest, each overwriting the colours set before it, so their order
// decides the result. A selected read-only cell under DrawBasico goes yellow, then grey, then
// yellow again.
CoresCelula CoresDaCelula(const CelulaGrade &c) {
    CoresCelula cores;
    // A field the row lacks reads as a null value, so its text is empty and its number 0; the
    // comparisons below then simply fail to match.
    const auto valor = [&](const char *campo) { return c.valor ? c.valor(QString::fromLatin1(campo)) : QVariant(); };
    const auto texto = [&](const char *campo) { return valor(campo).toString().trimmed(); };
    const auto selecao = [&] {
        if (!c.selecionadaComFoco) return;
        cores.fundo = Qt::yellow;
        cores.texto = Qt::black;
    };
    const auto leitura = [&] {
        if (!c.somenteLeitura) return;
        cores.fundo = SomenteLeitura;
        cores.texto = Qt::black;
    };
    // Records count from 1, so the second, fourth and sixth rows are tinted.
    if (c.registro % 2 == 0) cores.fundo = Alternada;
    selecao();
    const QString &p = c.pintor;
    if (p == QLatin1String("DrawBasico") || p.isEmpty()) {
        // An inactive bank account is red; its read-only columns stay grey.
        if (c.tabela == QLatin1String("conta") && texto("ativa") == QLatin1String("N")) {
            cores.fundo = Qt::red;
            cores.texto = Qt::white;
        }
        leitura();
        selecao();
        return cores;
    }
    // A painter with no branch below, such as DrawDental, keeps what stands after this call: a
    // read-only cell stays grey even when selected.
    leitura();
    if (p == QLatin1String("DrawSaldo")) {
        // A balance column is judged by its own value, any other column by the row's SALDO. With
        // SALDO at -10 and SALDOFUTUROCOMLIMITE at 500, the first is red, the second green, and
        // the ordinary columns keep their text colour. Zero and null count as positive.
        const QVariant v = !c.valor ? QVariant() : ColunaSaldo(c.coluna) ? c.valor(c.coluna) : valor("SALDO");
        if (ColunaSaldo(c.coluna)) cores.texto = v.toDouble() >= 0 ? QColor(Qt::darkGreen) : QColor(Qt::red);
        else if (v.toDouble() >= 0) cores.texto = Qt::darkGreen;
        selecao();
    } else if (p == QLatin1String("DrawModulo")) {
        if (texto("visivel") == QLatin1String("N")) {
            cores.fundo = QColor(187, 187, 0);
        } else {
            const QString tech = texto("tech");
            if (tech == QLatin1String("Desktop")) cores.fundo = QColor(157, 255, 157);
            else if (tech == QLatin1String("Viravo")) cores.fundo = QColor(183, 255, 255);
            else if (tech == QLatin1String("Zelvar")) cores.fundo = QColor(255, 172, 89);
        }
        // The last rule wins: an inactive module shows so whatever else it is.
        if (texto("ativo") == QLatin1String("N")) cores.fundo = QColor(255, 100, 100);
        // Set after the backgrounds and before the selection; a visible module with another tech
        // keeps the stripe or read-only grey.
        cores.texto = Qt::black;
        selecao();
    } else if (p == QLatin1String("DrawSysInt") || p == QLatin1String("DrawPerfilBbancoStr")) {
        // Green once the solution date is filled in, red while it is null or blank.
        cores.texto = Preenchido(valor("datahorasolucao")) ? QColor(Qt::darkGreen) : QColor(Qt::red);
        // The profile strings' painter (installed by no table) then marks the desktop ones.
        if (p == QLatin1String("DrawPerfilBbancoStr"))
            cores.texto = texto("desktop") == QLatin1String("S") ? QColor(Qt::red) : QColor(Qt::black);
        selecao();
    }
    return cores;
}

namespace {

class PintorGrade1 : public sql::DatasetDelegate {
public:
    PintorGrade1(TTabelasAdmin *editor, QTableView *grade) : sql::DatasetDelegate(grade), m_editor(editor) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        auto *m = qobject_cast<const sql::DatasetModel *>(indice.model());
        sql::Dataset *ds = m ? m->dataset() : nullptr;
        const sql::Field *campo = m ? m->fieldAt(indice.column()) : nullptr;
        // Without a dataset model or a field for the column there is nothing to judge by, so the
        // base delegate paints the cell.
        if (!ds || !campo) return sql::DatasetDelegate::paint(p, opcao, indice);
        CelulaGrade c;
        c.pintor = m_editor->PintorGrade;
        c.tabela = m_editor->TabelaAtual;
        c.registro = indice.row() + 1;
        // Both states are needed: a cell that is selected but lacks the focus does not turn
        // yellow.
        c.selecionadaComFoco = (opcao.state & QStyle::State_Selected) && (opcao.state & QStyle::State_HasFocus);
        c.somenteLeitura = campo->ReadOnly();
        c.coluna = campo->FieldName();
        const int linha = indice.row();
        // Reads from the painted row, not the current record, so that a rule can consult columns
        // other than the one being drawn.
        c.valor = [ds, linha](const QString &nome) {
            const sql::Field *f = ds->FindField(nome);
            return f ? ds->ValueAt(linha, f) : QVariant();
        };
        const CoresCelula cores = CoresDaCelula(c);
        QStyleOptionViewItem o(opcao);
        if (cores.fundo.isValid()) p->fillRect(opcao.rect, cores.fundo);
        o.palette.setColor(QPalette::Text, cores.texto);
        // Matters when no background was chosen: the selection state then stays on, and the style
        // takes the text colour from this role.
        o.palette.setColor(QPalette::HighlightedText, cores.texto);
        // The colour is the mark: no selection tint over it.
        if (cores.fundo.isValid()) o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const QString nome = campo->FieldName().toLower();
        QImage figura;
        if ((c.pintor == QLatin1String("DrawDental")) && nome.contains(QLatin1String("simbolo"))) {
            figura.loadFromData(c.valor(campo->FieldName()).toByteArray());
            if (!figura.isNull()) p->drawImage(QPoint(o.rect.center().x(), o.rect.top()), figura);
            // Moved only after the picture is drawn, since its position comes from the full cell.
            // Bytes that are no known picture fall through and are painted as text from here.
            o.rect.setLeft(o.rect.left() + 27);
            // The symbol's picture is drawn; its bytes are no text.
            if (rtf::FormatoFigura(c.valor(campo->FieldName()).toByteArray()).size()) return;
        } else if ((c.pintor == QLatin1String("DrawSindicato") || c.pintor == QLatin1String("DrawIcAtividade")) &&
                   nome.contains(QLatin1String("imagemparlivo")) &&
                   !c.valor(campo->FieldName()).toString().trimmed().isEmpty()) {
            // The organizer mark: its picture at the top-left, its text after it.
            const QPixmap marca = m_editor->BtParlivoOrganizer->icon().pixmap(16, 16);
            if (!marca.isNull()) p->drawPixmap(o.rect.topLeft(), marca);
            o.rect.setLeft(o.rect.left() + 27);
        }
        // Skips the base class's own paint and goes straight to Qt's, with the adjusted rectangle,
        // palette and state.
        QStyledItemDelegate::paint(p, o, indice);
    }

private:
    // Not owned; it is read at each paint, so the editor must outlive the delegate's use.
    TTabelasAdmin *m_editor;
};

}  // namespace

sql::DatasetDelegate *CriarPintorGrade(TTabelasAdmin *editor, QTableView *grade) {
    return new PintorGrade1(editor, grade);
}

}  // namespace zv
