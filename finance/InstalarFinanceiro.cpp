#include "finance/InstalarFinanceiro.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "finance/CprBoleto.h"
#include "finance/Pagar.h"
#include "finance/VidaCliente.h"
#include "shell/frames.h"

#include <QtSql/QSqlQuery>

namespace zv {

void InstalarFinanceiro() {
    // The production order's receipt button calls LancarRecebimentosProducao; until that screen
    // is part of the program, the payment opens on the company's latest production order.
    FormulariosModulos().insert(QStringLiteral("TPagamentoVenda"), [] {
        QSqlQuery q;
        QString numero, cliente, vendedor;
        if (AbreSql(q, ConexaoPorTipo(QStringLiteral("rede")),
                    "select numero,cliente,vendedor from producao where empresa=" + ColocarAspas(EmpresaAtual) +
                        " order by recno desc limit 0,1") &&
            q.next()) {
            numero = q.value(0).toString();
            cliente = q.value(1).toString();
            vendedor = q.value(2).toString();
        }
        LancarRecebimentosProducao(numero, EmpresaAtual, cliente, vendedor);
    });
    // The production-order and activity screens open the account with their customer and read the
    // choice back; opened on its own it lists the first customers.
    FormulariosModulos().insert(QStringLiteral("TVidaCliente"), [] {
        AbrirVidaCliente(QString(), EmpresaAtual, QString(), QString());
    });
    // The account screen's "&Boleto" fills the work table first; opened on its own the screen
    // shows the work table as the last emission left it.
    FormulariosModulos().insert(QStringLiteral("TBoletoBancario"), [] {
        auto *tela = new TBoletoBancario;
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->exec();
    });
}

}  // namespace zv
