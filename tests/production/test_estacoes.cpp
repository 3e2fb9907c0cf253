// Two stations on one production order: an item another station deletes while this one
// concludes the order's open items is simply no longer there to conclude. Concluding and
// deleting an order take its products' balances in product order, as the other units do.
#include "producao.h"

#include "production/PdArq.h"
#include "database/transacao.h"
#include "support/outraestacao.h"

using namespace zv;
using namespace zv::teste;

namespace {

class ProducaoEstacoes : public Producao {};

TEST_F(ProducaoEstacoes, ItemExcluidoPorOutraEstacaoDuranteAConclusao) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde,unidade,data) values "
             "(10,'LOJA','OP-1','01','Z','P1',2,'UN','2025-03-14'),(11,'LOJA','OP-1','02','Z','P1',3,'UN','2025-03-14')");
    // The other station deletes item 10 and commits while this one waits for the item's row:
    // this one listed the item, then finds it gone.
    OutraEstacao b(banco->nome());
    b.Enviar("start transaction");
    ASSERT_TRUE(b.Rodar("delete from produtos where recno=10").isEmpty());
    b.Enviar("select sleep(1)");
    b.Enviar("commit");
    CriarProducaoDb();
    EXPECT_TRUE(ProducaoDb->ConcluirPendentes("LOJA", "OP-1", QDateTime(QDate(2025, 3, 14), QTime(10, 0))));
    EXPECT_TRUE(b.Aguardar().isEmpty());
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1' and empresa='LOJA'"), "3");
    EXPECT_EQ(Valor("select dataconclusao is not null from produtos where recno=11"), "1");
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
}

// The other station moves P1 and then P2 in one unit; the order's items name P2 before P1.
// Taken in the items' order, the two units would lock each other out and one be run again.
TEST_F(ProducaoEstacoes, SaldosDosItensSaoTomadosNaOrdemDosProdutos) {
    Preparar("insert into estoque (codigo,empresa,descricao,unidade,tipoproduto,saldo) values "
             "('P2','LOJA','JANELA','UN','Produto',0)");
    const std::function<bool()> acoes[] = {
        [] { return ProducaoDb->ConcluirPendentes("LOJA", "OP-1", QDateTime(QDate(2025, 3, 14), QTime(10, 0))); },
        [] { return ProducaoDb->ExcluirDocumento("LOJA", "OP-1"); },
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "concluir" : "excluir");
        Preparar("delete from producao");
        Preparar("delete from produtos");
        Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
        const QString conclusao = i == 0 ? "null" : "'2025-03-14 09:00:00'";
        Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde,unidade,data,dataconclusao) values "
                 "(10,'LOJA','OP-1','01','Z','P2',2,'UN','2025-03-14'," + conclusao + "),"
                 "(11,'LOJA','OP-1','02','Z','P1',3,'UN','2025-03-14'," + conclusao + ")");
        Preparar("update estoque set saldo=10 where codigo in ('P1','P2')");
        OutraEstacao b(banco->nome());
        b.Enviar("start transaction");
        ASSERT_TRUE(b.Rodar("update estoque set saldo=saldo+1 where codigo='P1' and empresa='LOJA'").isEmpty());
        b.Enviar("select sleep(1)");
        b.Enviar("update estoque set saldo=saldo+1 where codigo='P2' and empresa='LOJA'");
        b.Enviar("commit");
        CriarProducaoDb();
        const qint64 antes = ConflitosUnidades().repeticoes;
        EXPECT_TRUE(acoes[i]());
        EXPECT_TRUE(b.Aguardar().isEmpty());
        EXPECT_EQ(ConflitosUnidades().repeticoes, antes);
        const int sinal = i == 0 ? 1 : -1;
        EXPECT_EQ(Valor("select saldo from estoque where codigo='P1' and empresa='LOJA'"), QString::number(11 + 3 * sinal));
        EXPECT_EQ(Valor("select saldo from estoque where codigo='P2' and empresa='LOJA'"), QString::number(11 + 2 * sinal));
        EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
    }
}

}  // namespace
