#pragma once
// The document an activity belongs to (its "Objeto"): the modules that hold it, offered in a
// popup menu, and the chosen record opened in its module.
#include <QtCore/QList>
#include <QtCore/QString>

class QPoint;
class QWidget;

namespace zv {

class TParlivoOrganizerGestaoAtividade;

struct ItemModulo {
    QString titulo, dica;  // the module's word and the item's hint
    QString registro;      // recno of the record found
};

// The record number the document text points at: digits in "[...]", else the production order,
// service order or sale whose number is the text (cut before "-F").
QString ChaveDocumento(const QString &objeto);
// The two groups of items for the document text, as the lookups find their records.
QList<ItemModulo> ItensModulos(const QString &objeto);
// The module word an item opens its record with.
QString ModuloDoItem(const ItemModulo &item);

// Mouse down on a link picture of the organizer.
void LancaModulo(TParlivoOrganizerGestaoAtividade *form, const QPoint &posicao);
// An item chosen: the organizer is minimized and the record opened in its module.
void EntrarModulo(const ItemModulo &item, QWidget *organizer);

}  // namespace zv
