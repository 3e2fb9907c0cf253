#include "production/InstalarProducao.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "production/EstCad.h"
#include "production/EstContagem.h"
#include "production/EstGradeSaldo.h"
#include "production/PdMov.h"
#include "production/ProdCx.h"
#include "sped/SpedFiscalRegK280.h"
#include "shell/frames.h"
#include "tables/abrirregistro.h"
#include "tables/ferramentasproduto.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>

namespace zv {

void InstalarProducao() {
    // The record opener of the table editor and the linked-document navigator.
    AbridoresModulos().insert(QStringLiteral("Produção"),
                              [](const PedidoRegistro &pedido) { AbrirProducaoRegistro(pedido.registro); });
    // The K280 editor's product choice is the product search.
    ListaProdutosK280 = [](const QString &empresa, const QString &condicao) {
        return EscolherProdutoCaixa(empresa, QStringLiteral("Sped"), condicao, QString());
    };
    // The kit clone's destination product in the table editor.
    EscolherProdutoKit = EscolherProdutoCaixa;
    FormulariosModulos().insert(QStringLiteral("TListaProdutosCaixa"), [] {
        EscolherProdutoCaixa(EmpresaAtual, QString(), QString(), QString());
    });
    // The grid balance of the current company's first product with grid movements.
    FormulariosModulos().insert(QStringLiteral("TEstoqueGradeSaldo"), [] {
        QSqlQuery q;
        if (!AbreSql(q, ConexaoPorTipo(QStringLiteral("rede")),
                     "select e.recno,e.empresa,e.codigo,e.descricao,e.saldo from estoque e where e.empresa=" +
                         ColocarAspas(EmpresaAtual) + " order by e.recno limit 0,1") ||
            !q.next())
            return;
        auto *grade = new TEstoqueGradeSaldo(FormPrincipal);
        grade->setAttribute(Qt::WA_DeleteOnClose);
        grade->MontaGrade(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString());
    });
    FormulariosModulos().insert(QStringLiteral("TEstoqueCadastro"),
                                [] { AbrirEstoqueCadastro(QString(), QString(), EmpresaAtual); });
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
