#pragma once
// The statement of a customer's open receivables: plain text of at most 48 columns, shown in
// the text viewer and printed from there.
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QStringList>

namespace zv {

struct LinhaExtrato {
    QString documento;
    QDate emissao, vencimento;
    double valor = 0;  // valorprevisto
};

struct DadosExtrato {
    QString empresa, endereco, data, hora, codigo, cliente;
    QString disponivel;  // the available credit as the account screen shows it
    double limite = 0;
    double multa = 0, juros = 0;  // % of the balance panel
    bool projetar = false;        // "Projetar multa"
    QDate hoje;
    QList<LinhaExtrato> linhas;  // in issue-date order
};

// What a receivable is worth today on the statement: overdue ones with fine and daily interest,
// not yet due ones with the fine only when it is projected.
double ValorExtrato(double valor, const QDate &vencimento, double multa, double juros, bool projetar,
                    const QDate &hoje);
QStringList TextoExtrato(const DadosExtrato &dados);

// A text centred in the 48 columns of the receipt printer, without accents.
QString CentroRecibo(const QString &texto);

}  // namespace zv
