#pragma once
// Opening one record in the module that owns it (a production order, a financial entry, a sale,
// quote or service order). The forms belong to higher modules, which install their openers.
#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

class QWidget;

namespace zv {

// What the owning module's form is handed.
struct PedidoRegistro {
    QString modulo;     // the module word as the caller gave it
    QString registro;   // the record's key; empty for the financial list without a record
    QString tipoConta;  // "Financeiro" with a record: the account kind of the row ("Pagar" ...)
    QString numero;     // sales: the row's number
    QString tipos, inicio, fim;  // "Financeiro" without a record
    QWidget *chamador = nullptr;
};
using AbridorModulo = std::function<void(const PedidoRegistro &pedido)>;
// By owner: "Produção", "Financeiro" and "Vendas" (sales, quotes and service orders).
QHash<QString, AbridorModulo> &AbridoresModulos();

// Module words, compared exactly: "Produção", "Financeiro", "Movimento", "Orçamento",
// "Ordem de Serviço". A missing record is reported; the caller form, when given, ends maximised.
void AbrirRegistroModulo(const QString &modulo, const QString &registro, QWidget *formulario,
                         const QString &tipos = QString(), const QString &inicio = QString(),
                         const QString &fim = QString());

}  // namespace zv
