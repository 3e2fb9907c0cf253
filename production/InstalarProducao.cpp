#include "production/InstalarProducao.h"

#include "core/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "production/EstContagem.h"
#include "production/PdMov.h"
#include "shell/frames.h"
#include "tables/abrirregistro.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>

namespace zv {

void InstalarProducao() {
    // The record opener of the table editor and the linked-document navigator.
    AbridoresModulos().insert(QStringLiteral("Produção"),
                              [](const PedidoRegistro &pedido) { AbrirProducaoRegistro(pedido.registro); });
    // The screen as the start-up test opens it: on the current company's latest document.
    FormulariosModulos().insert(QStringLiteral("TMovimentoProducao"), [] {
        QSqlQuery q;
        QString recno = QStringLiteral("0");
        if (AbreSql(q, ConexaoPorTipo(QStringLiteral("rede")),
                    "select recno from producao where empresa=" + ColocarAspas(EmpresaAtual) +
                        " order by recno desc limit 0,1") &&
            q.next())
            recno = q.value(0).toString();
        auto *form = new TMovimentoProducao(FormPrincipal);
        form->RecnoFiltro->setText(recno);
        form->FiltroSigaClick(form->RecnoFiltro);
        form->FormShow();
        form->exec();
    });
    // No menu opens the stock count: it is reached by its class name.
    FormulariosModulos().insert(QStringLiteral("TFrmContagemEstoque"),
                                [] { (new TFrmContagemEstoque(FormPrincipal))->MostraContagem(false, "M"); });
}

}  // namespace zv
