// The account screen's boleto button: the listed receivables, or the marked ones, become boletos.
#include "core/direitos.h"
#include "finance/Boleto.h"
#include "finance/ComumFinanceiro.h"
#include "finance/VidaCliente.h"
#include "platform/sql/dataset.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace zv {

QPushButton *TVidaCliente::CriarBtBoleto(QWidget *pai) {
    BtBoleto = new QPushButton(QStringLiteral("&Boleto"), pai);
    BtBoleto->setObjectName(QStringLiteral("BtBoleto"));
    BtBoleto->setAutoDefault(false);
    BtBoleto->setEnabled(VerificarDireito(QStringLiteral("vidagerarboleto"), false));
    connect(BtBoleto, &QPushButton::clicked, this, Seguro(&TVidaCliente::BtBoletoClick));
    return BtBoleto;
}

void TVidaCliente::BtBoletoClick() {
    if (DbgDebitos->isHidden())
        financeiro::Aviso(", defina Primeiro o [" + RotuloNome() + "] pressionando (Enter) sobre o nome !!!", DbgCliente);
    PrepararBoletoBancario(RecPag->Sql(), this);
    // A failed refresh is reported by the dataset itself.
    if (RecPag->Active()) RecPag->Refresh();
}

}  // namespace zv
