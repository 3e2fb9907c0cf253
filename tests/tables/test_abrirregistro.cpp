// Opening a record in the module that owns it.
#include "ambiente_tabelas.h"

#include "support/roteiro.h"
#include "tables/abrirregistro.h"

#include <QtWidgets/QWidget>

using namespace zv;
using namespace zv::teste;

namespace {

// Checks which module opener AbrirRegistroModulo calls for a module word and a record number, and
// which warning it gives when none is called. SetUp fills the three tables and registers one
// opener per owner in the shared AbridoresModulos table. Each opener only appends owner, record,
// account type and number to abertos, which the test clears before a call and compares after it.
class RegistroModulo : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        // A fatal failure or a skip in the base SetUp does not stop this override, so it has to
        // return by itself before it uses catalogo.
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaRecPag();
        catalogo->CriaHstConta();
        catalogo->CriaVenda();
        Preparar("insert into recpag (recno,tipo) values (7,'2'),(8,'5')");
        Preparar("insert into hstconta (recno,tipo) values (15,'1')");
        Preparar("insert into venda (recno,tipo,numero) values (30,'V',1234)");
        for (const char *dono : {"Produção", "Financeiro", "Vendas"})
            AbridoresModulos().insert(QString::fromUtf8(dono), [this, dono](const PedidoRegistro &p) {
                abertos << QString::fromUtf8(dono) + ":" + p.registro + ":" + p.tipoConta + ":" + p.numero;
            });
    }
    void TearDown() override {
        // The openers capture this fixture, so they must leave the shared table before the object
        // is destroyed; a later call would otherwise write through a dangling pointer.
        AbridoresModulos().clear();
        EditorTabelas::TearDown();
    }
    QStringList abertos;
};

TEST_F(RegistroModulo, CadaPalavraAbreSeuRegistroOuAvisaAFalta) {
    // Record 7 has tipo 2 and opens as Receber, 8 has tipo 5 and opens as Comissão Pagar. 15
    // exists only in hstconta and 16 in neither table, so both warn. Movimento 30 is found in
    // venda, so the Vendas opener receives its number, 1234.
    const struct {
        const char *modulo, *registro, *aberto, *mensagem;
    } casos[] = {
        {"Produção", "12", "Produção:12::", ""},
        {"Financeiro", "7", "Financeiro:7:Receber:", ""},
        {"Financeiro", "8", "Financeiro:8:Comissão Pagar:", ""},
        {"Financeiro", "0", "Financeiro:::", ""},
        {"Financeiro", "", "Financeiro:::", ""},
        {"Financeiro", "15", "", "Ana, este registro está no Arquivo de Histórico e não pode ser Alterado !!!"},
        {"Financeiro", "16", "", "Ana, Registro não encontrado !!!"},
        {"Movimento", "30", "Vendas:30::1234", ""},
        {"Movimento", "31", "", "Ana, Registro não encontrado !!!"},
        {"Movimento", "30 or 1=1", "", "Ana, Registro não encontrado !!!"},
        {"financeiro", "7", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.modulo << " " << c.registro);
        abertos.clear();
        RoteiroMensagens roteiro;
        QWidget chamador;
        AbrirRegistroModulo(QString::fromUtf8(c.modulo), QString::fromUtf8(c.registro), &chamador);
        EXPECT_EQ(abertos.join('/'), QString::fromUtf8(c.aberto));
        EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.mensagem));
        // Cases without a warning leave the list empty, and last() must not be called on an empty
        // list.
        if (!roteiro.mostradas.isEmpty()) { EXPECT_EQ(roteiro.mostradas.last().titulo, "Atenção  !!!"); }
        EXPECT_TRUE(chamador.windowState() & Qt::WindowMaximized);
    }
}

}  // namespace
