// The stock a production document moves, on every path that concludes, reopens, deletes or
// converts, checked against a recount of the movements; and document deletions and quote
// conversions whose writes fail half-way, on tables that roll back and on tables that do not.
#include "producao.h"

#include "core/estoque.h"
#include "core/estoquecontagem.h"
#include "production/ProdCx.h"
#include "core/tabelasmaquina.h"
#include "support/telas.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace zv;
using namespace zv::teste;

namespace {

class EstoqueProducao : public Producao {
protected:
    void SetUp() override {
        motorTabelas = QStringLiteral("innodb");
        Producao::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        if (TabelaMarca.isEmpty()) TabelaMarca = QStringLiteral("marcazz");
        // The movement types the recount reads, as the settings give them at start.
        TiposEntradaEstoque = QStringLiteral("247BFZ");
        TiposSaidaEstoque = QStringLiteral("01568AHLPU");
        TiposSemEstoque = QStringLiteral("39CDEGISNMRTXVYKJW");
        for (auto cria : {&TGenericoDb::CriaTmpMarca, &TGenericoDb::CriaAtendCli, &TGenericoDb::CriaVenda,
                          &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaSaldoHst})
            (catalogo.get()->*cria)(nullptr);
        Direitos({"producaover", "orproducaover", "producaoalterar", "orproducaoalterar", "produtosalterar",
                  "produtosdesconcluir", "materiaprimaalterar", "orcamentomateriaprimaalterar"});
        Carregar();
    }

    // An order with two open items (the first with a raw material, a step and a grid movement)
    // and a service item; a quote of one item with its raw material. The balances are those the
    // history and the movements give: P1 10; MP1 10 less the order's 3.
    void Carregar() {
        for (const char *t : {"producao", "produtos", "matprima", "processo", "grademovimento", "recpag", "atendcli",
                              "estoque", "saldohst", "vendadet"})
            Preparar(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        Preparar("insert into estoque (codigo,empresa,descricao,unidade,tipoproduto,saldo) values "
                 "('P1','LOJA','PORTA','UN','Produto',10),('MP1','LOJA','CHAPA','M2','Matéria Prima',7),"
                 "('S1','LOJA','MONTAGEM','UN','Serviço',0)");
        Preparar("insert into saldohst (codigo,empresa,unidade,saldo) values ('P1','LOJA','UN',10),"
                 "('MP1','LOJA','M2',10)");
        Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente,total) values "
                 "(1,'LOJA','OP-1','Z','2025-03-14','ANA',650),(2,'LOJA','OR-1','3','2025-03-14','ANA',100)");
        Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,unidade,qtde,precovenda,"
                 "total,data) values (10,'LOJA','OP-1','01','Z','P1','PORTA','UN',2,100,200,'2025-03-14'),"
                 "(11,'LOJA','OP-1','02','Z','P1','PORTA','UN',4,100,400,'2025-03-14'),"
                 "(12,'LOJA','OP-1','03','Z','S1','MONTAGEM','UN',1,50,50,'2025-03-14'),"
                 "(20,'LOJA','OR-1','01','3','P1','PORTA','UN',1,100,100,'2025-03-14')");
        Preparar("insert into matprima (recno,id_produto,empresa,numero,codigo,descricao,unidade,tipo,qtde,data) "
                 "values (30,10,'LOJA','OP-1','MP1','CHAPA','M2','1',3,'2025-03-14'),"
                 "(31,20,'LOJA','OR-1','MP1','CHAPA','M2','3',2,'2025-03-14')");
        Preparar("insert into processo (id_produto,empresa,numero,id_prodativ) values (10,'LOJA','OP-1',1)");
        Preparar("insert into grademovimento (empresa,numero,codigo,id_vendadet,tipo,qtde) values "
                 "('LOJA','OP-1','P1',10,'Z',2),('LOJA','OR-1','P1',20,'3',1)");
        Preparar("insert into recpag (empresa,documento,tipo,conciliado,valorprevisto) values "
                 "('LOJA','OP-1-F01','2','NÃO',100),('LOJA','OP-1-F02','2','SIM',100)");
        Preparar("insert into atendcli (objeto) values ('OR-1')");
    }

    void AbrirDocumento(const char *tipo, const char *numero) {
        Abrir();
        Tipo(tipo);
        ClicarLinha(form->DbgProducao, "Producao", "Numero", numero);
    }
    void Item(int recno) { ClicarLinha(form->DbgProdutos, "Produtos", "Recno", recno); }
    void ConcluirDigitando(int recno, const char *quando) {
        Item(recno);
        Ds("Produtos")->Edit();
        F("Produtos", "DataConclusao")->SetText(QLatin1String(quando));
        Ds("Produtos")->Post();
    }
    // The head concluded, and its pending lines with it.
    void ConcluirCabecalho(const char *tipo, const char *numero) {
        AbrirDocumento(tipo, numero);
        roteiro->respostas = {"SIM"};
        F("Producao", "Conclusao")->SetValue(QDateTime(QDate(2025, 3, 14), QTime(11, 0)));
        Ds("Producao")->Post();
    }
    // The shown quote converted: "Converter", then "Siga" on the delivery panel.
    void Converta() {
        teste::Clicar(form->BtConverter);
        roteiro->respostas = {"SIM"};
        teste::Clicar(form->EntregaSiga);
    }
    void Converter() {
        AbrirDocumento("Orçamento", "OR-1");
        Converta();
    }
    double Saldo(const char *codigo) {
        return Valor(QStringLiteral("select saldo from estoque where empresa='LOJA' and codigo='%1'")
                         .arg(QLatin1String(codigo)))
            .toDouble();
    }

    // Every write the program's shared connection makes on these tables is counted by triggers;
    // the writes numbered @zv_recusar and @zv_recusar2 are refused. The test's own connection
    // writes freely.
    void Gatilhos(std::initializer_list<const char *> tabelas) {
        for (const char *t : tabelas)
            for (const char *evento : {"insert", "update", "delete"})
                Preparar(QStringLiteral("create trigger zvrecusa_%1_%2 before %2 on %1 for each row begin "
                                        "set @zv_escrita=coalesce(@zv_escrita,0)+1; "
                                        "if @zv_escrita in (@zv_recusar,@zv_recusar2) then "
                                        "signal sqlstate '45000' set message_text='escrita recusada'; end if; end")
                             .arg(QLatin1String(t), QLatin1String(evento)));
    }
    void RecusarEscrita(int n, int depois = 0) {
        ASSERT_TRUE(ExecutaSql(QStringLiteral("set @zv_escrita=0,@zv_recusar=%1,@zv_recusar2=%2").arg(n).arg(depois),
                               &db->Rede));
    }
    // With `marcas` false the items' marks are left out.
    QString Retrato(bool marcas = true) {
        return Todas("select recno,numero,tipo,total from producao order by recno") +
               Todas(QStringLiteral("select recno,numero,tipo,dataconclusao%1 from produtos order by recno")
                         .arg(marcas ? ",marca" : "")) +
               Todas("select recno,numero,tipo from matprima order by recno") +
               Todas("select recno,numero from processo order by recno") +
               Todas("select recno,numero,tipo from grademovimento order by recno") +
               Todas("select documento from recpag order by recno") + Todas("select objeto from atendcli") +
               Todas("select codigo,saldo from estoque order by codigo");
    }
};

TEST_F(EstoqueProducao, CadaCaminhoDeixaOEstoqueQueAContagemAcha) {
    Preparar("update estoque set saldo=0 where codigo='S1'");
    const struct {
        const char *caso;
        std::function<void()> fazer;
        double p1, mp1;
    } casos[] = {
        {"conclusão digitada no item",
         [&] {
             AbrirDocumento("Produção", "OP-1");
             ConcluirDigitando(10, "14/03/2025 10:00");
         },
         12, 7},
        {"conclusão digitada e apagada",
         [&] {
             AbrirDocumento("Produção", "OP-1");
             ConcluirDigitando(10, "14/03/2025 10:00");
             ConcluirDigitando(10, "00/00/0000 00:00");
         },
         10, 7},
        {"conclusão por duplo clique",
         [&] {
             AbrirDocumento("Produção", "OP-1");
             Item(10);
             DuploClique(form->DbgProdutos, "DataConclusao");
         },
         12, 7},
        {"conclusão pelo cabeçalho", [&] { ConcluirCabecalho("Produção", "OP-1"); }, 16, 7},
        {"conclusão do orçamento pelo cabeçalho", [&] { ConcluirCabecalho("Orçamento", "OR-1"); }, 10, 7},
        {"item concluído e excluído",
         [&] {
             AbrirDocumento("Produção", "OP-1");
             ConcluirDigitando(11, "14/03/2025 10:00");
             Item(11);
             Ds("Produtos")->Delete();
         },
         10, 7},
        {"ordem com item concluído excluída",
         [&] {
             AbrirDocumento("Produção", "OP-1");
             ConcluirDigitando(10, "14/03/2025 10:00");
             Ds("Producao")->Delete();
         },
         10, 10},
        {"orçamento convertido", [&] { Converter(); }, 10, 5},
        {"matéria prima lançada no orçamento",
         [&] {
             AbrirDocumento("Orçamento", "OR-1");
             NovaLinha(form->DbgMateriaPrima);
             F("MatPrima", "Codigo")->SetText("MP1");
             F("MatPrima", "Qtde")->SetText("4");
             Ds("MatPrima")->Post();
         },
         10, 7},
        {"recontagem enquanto outra estação vende",
         [&] {
             int contagens = 0;
             const ContagemSaldoFn anterior = DefinirContagemSaldo([&](const QString &t, const QString &d,
                                                                       const QString &c, const QString &f,
                                                                       const QString &m, QObject *p) {
                 const bool contou = ContagemSaldo(t, d, c, f, m, p);
                 // The sale lands after the count read the movements, before it writes.
                 if (++contagens == 1) {
                     Preparar("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
                              "('LOJA','VN-1','1','P1','UN',3,'2025-03-14')");
                     Preparar("update estoque set saldo=saldo-3 where codigo='P1' and empresa='LOJA'");
                 }
                 return contou;
             });
             RecontarProduto("P1", "LOJA", false, false);
             DefinirContagemSaldo(anterior);
         },
         7, 7},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Carregar();
        roteiro->mostradas.clear();
        c.fazer();
        for (const PedidoMensagem &m : roteiro->mostradas)
            EXPECT_FALSE(m.texto.contains("não foi possível")) << m.texto.toStdString();
        EXPECT_EQ(Saldo("P1"), c.p1);
        EXPECT_EQ(Saldo("MP1"), c.mp1);
        // The clerk's count of the movements finds the same balances.
        EXPECT_EQ(RecontarProduto("P1", "LOJA", false, false), c.p1);
        EXPECT_EQ(RecontarProduto("MP1", "LOJA", false, false), c.mp1);
        EXPECT_EQ(Saldo("S1"), 0);
    }
}

TEST_F(EstoqueProducao, ExclusaoEConversaoQueFalhamNaoDeixamNada) {
    ASSERT_EQ(Valor("select lower(engine) from information_schema.tables where table_schema=database() and "
                    "table_name='produtos'"),
              "innodb");
    Gatilhos({"producao", "produtos", "matprima", "processo", "grademovimento", "recpag", "estoque", "atendcli"});
    const QString exclusao = "ANA não foi possível excluir [OP-1], o documento continua como estava !!!";
    const QString conversao = "ANA não foi possível converter o Orçamento [OR-1], verifique !!!";
    // The deletion starts from a concluded item: the stock it added is part of what must survive.
    const auto concluida = [&] {
        AbrirDocumento("Produção", "OP-1");
        ConcluirDigitando(10, "14/03/2025 10:00");
    };
    const auto excluir = [&] { Ds("Producao")->Delete(); };
    const auto orcamento = [&] { AbrirDocumento("Orçamento", "OR-1"); };
    const auto converter = [&] { Converta(); };
    const struct {
        const char *caso, *motor;
        std::function<void()> preparar, operar;
        QString falha;
        // A refusal puts the focus on the list, and entering the list clears the items' marks.
        bool marcas = true;
    } casos[] = {
        {"exclusão da ordem", "innodb", concluida, excluir, exclusao},
        {"conversão inteira", "innodb", orcamento, converter, conversao},
        {"conversão parcial", "innodb",
         [&] {
             orcamento();
             Item(20);
             DuploClique(form->DbgProdutos, "Descricao");  // marks the item
         },
         converter, conversao, false},
        // Where the tables cannot roll back, what ran is undone by hand.
        {"exclusão da ordem sem transação", "myisam", concluida, excluir, exclusao},
        {"conversão inteira sem transação", "myisam", orcamento, converter, conversao},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char *t : {"producao", "produtos", "matprima", "processo", "grademovimento", "recpag", "estoque",
                              "atendcli"})
            Preparar(QStringLiteral("alter table %1 engine=%2").arg(QLatin1String(t), QLatin1String(c.motor)));
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            Carregar();
            RecusarEscrita(0);
            c.preparar();
            const QString antes = Retrato(c.marcas);
            roteiro->mostradas.clear();
            RecusarEscrita(n);
            Cancelou(c.operar);
            RecusarEscrita(0);
            bool falhou = false;
            for (const PedidoMensagem &m : roteiro->mostradas) falhou = falhou || m.texto == c.falha;
            if (!falhou) {
                // Every write of the operation was refused once before it went through.
                EXPECT_GT(n, 5);
                EXPECT_NE(Retrato(c.marcas), antes);
                break;
            }
            EXPECT_EQ(Retrato(c.marcas), antes);
            ASSERT_LT(n, 40);
        }
    }

    // Undoing by hand can fail too: the message then says what was left done. The writes: the
    // raw material's deletion, its stock, the first item's deletion (refused), and the reversal
    // of the stock (refused as well).
    Carregar();
    AbrirDocumento("Produção", "OP-1");
    RecusarEscrita(3, 4);
    EXPECT_TRUE(Cancelou([&] { Ds("Producao")->Delete(); }));
    RecusarEscrita(0);
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA não foi possível excluir [OP-1] por inteiro, ficou feito: saldo do produto [MP1] +3, verifique !!!");
    EXPECT_EQ(Saldo("MP1"), 10);
    EXPECT_EQ(Valor("select count(*) from matprima where numero='OP-1'"), "1");
}

// A stored raw material's own code typed again in its cell changes nothing: its quantity, and
// the stock counted from it, stand through the save that follows.
TEST_F(EstoqueProducao, CodigoDaMateriaPrimaRedigitadoMantemQuantidadeESaldo) {
    AbrirDocumento("Produção", "OP-1");
    Item(10);
    ClicarLinha(form->DbgMateriaPrima, "MatPrima", "Recno", 30);
    ASSERT_NE(DigitarNaCelula(form->DbgMateriaPrima, LinhaDestacada(form->DbgMateriaPrima), "Codigo", "MP1"),
              nullptr);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(F("MatPrima", "Qtde")->AsFloat(), 3);
    Item(11);  // another item shown: what was pending is saved
    EXPECT_EQ(Valor("select qtde from matprima where recno=30").toDouble(), 3);
    EXPECT_EQ(Saldo("MP1"), 7);
    EXPECT_EQ(RecontarProduto("MP1", "LOJA", false, false), 7);
}

// "Contar" in the product search: the list shows the recounted balance by the time the result
// is told, and after it.
TEST_F(EstoqueProducao, ContarNaPesquisaMostraONovoSaldo) {
    Preparar("update estoque set saldo=99 where codigo='P1'");
    auto *caixa = new TListaProdutosCaixa;
    std::unique_ptr<TListaProdutosCaixa> dono(caixa);
    caixa->resize(1100, 640);
    caixa->Preparar(QString(), QString(), QString());
    Mostrar(caixa);
    const auto saldoNaLista = [caixa] {
        sql::Dataset *ds = caixa->EstoqueCx;
        for (int i = 0; i < ds->RecordCount(); ++i)
            if (ds->ValueAt(i, ds->FindField("codigo")).toString() == "P1")
                return ds->ValueAt(i, ds->FindField("saldo")).toDouble();
        return -1.0;
    };
    ASSERT_EQ(saldoNaLista(), 99);
    const int linha = [caixa] {
        sql::Dataset *ds = caixa->EstoqueCx;
        for (int i = 0; i < ds->RecordCount(); ++i)
            if (ds->ValueAt(i, ds->FindField("codigo")).toString() == "P1") return i;
        return -1;
    }();
    ClicarCelula(caixa->DbgEstoque, linha);
    double naMensagem = -1;
    const ApresentadorMensagem anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &m) {
        if (m.texto.contains("novo saldo")) naMensagem = saldoNaLista();
        return m.tipo == "?" ? QStringLiteral("SIM") : QString();
    });
    Clicar(caixa->BtContar);
    DefinirApresentadorMensagem(anterior);
    EXPECT_EQ(naMensagem, 10);
    EXPECT_EQ(saldoNaLista(), 10);
}

}  // namespace
