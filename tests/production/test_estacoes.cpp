// Two stations on one production order: an item another station deletes while this one
// concludes the order's open items is simply no longer there to conclude.
#include "producao.h"

#include "production/PdArq.h"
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

}  // namespace
