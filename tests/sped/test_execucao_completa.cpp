// A whole generation over a small month: every block the run fills, counts that agree, and a
// company database that keeps no stock-movement or fuel tables.
#include "ambiente_sped.h"
#include "referencia_arquivo.h"

#include "core/variaveis.h"
#include "platform/comum/cp1252.h"
#include "support/roteiro.h"

#include <QtCore/QFile>

using namespace zv;
using namespace zv::teste;

namespace {

// Fills a small company database, runs the generation over March 2025 and checks the lines read
// back from the written file. SetUp inserts one product bought in February and sold in March, so
// the inventory, the sale documents and the ICMS assessment have figures that can be worked out by
// hand. Executar returns the decoded lines, Do picks those of one register, and ContagensConferem
// compares the file's own totals with what is really in it. A test that changes the database must
// do so before calling Executar.
class ExecucaoCompleta : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
        // asked for here before the fixture's objects are used.
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaSped1200_1210(nullptr);
        catalogo->CriaFormaPag(nullptr);
        // The three strings share no letter, so a type belongs to one list at most. The rows below
        // use '2', an entry, and '1', an exit.
        TiposEntradaEstoque = "247BFZ";
        TiposSaidaEstoque = "01568AHLPU";
        TiposSemEstoque = "39CDEGISNMRTXVYKJW";
        CodigoMaquina = "a0";
        Preparar("insert into cliente (fantasia,empresa,codigoparticipante,cgc,uf,cidade,pais) values "
                 "('Maria','LOJA','7','11.222.333/0001-81','PR','Curitiba','BRASIL')");
        Preparar("insert into cidade (cidade,cidadecodigo) values ('Curitiba','4106902')");
        Preparar("insert into unidade (descricao,Relacao,Unidade) values ('UN',0,'')");
        // The balance of 3 is today's: 5 bought less 2 sold. The inventory must not use it, since
        // 3 at cost 5 would give 15,00 where H005 expects 25,00.
        Preparar("insert into estoque (codigo,empresa,descricao,unidade,saldo,precocusto,tipoproduto,ncm) values "
                 "('P1','LOJA','Caneta azul','UN',3,5,'Mercadoria','96081000')");
        // Stock on the inventory date: a purchase of February with its note.
        Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo,total) values "
                 "('C1','LOJA','2','Maria','2025-02-10','2025-02-10 09:00:00','77','',50)");
        Preparar("insert into vendadet (numero,empresa,tipo,codigo,qtde,unidade,data,total) values "
                 "('C1','LOJA','2','P1',5,'UN','2025-02-10',50)");
        // A sale of March on an NF-e of the company's own: one item taxed at 18 %.
        Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo,serie,natureza,total,"
                 "ValorBCIcms,ValorIcms,danfe) values ('V1','LOJA','1','Maria','2025-03-10',"
                 "'2025-03-10 10:00:00','123','55','1','5102',100,100,18,"
                 "'41250312345678000195550010000001231000001234')");
        Preparar("insert into vendadet (numero,empresa,tipo,codigo,qtde,unidade,data,total,natureza,sittrib,icms,"
                 "ValorBCIcms,ValorIcms) values ('V1','LOJA','1','P1',2,'UN','2025-03-10',100,'5102','000',18,100,18)");
        // The 44-digit key must be the same as in the venda row. It carries the company's CNPJ,
        // 12345678000195.
        Preparar("insert into danfe (numero,empresa,danfe,notafiscal) values ('V1','LOJA',"
                 "'41250312345678000195550010000001231000001234','123')");
        geracao->Opcoes.Empresa = "LOJA";
        geracao->Opcoes.Inicio = "01/03/2025";
        geracao->Opcoes.Fim = "31/03/2025";
        // The day before the period starts: the 5 units of February are in, the 2 sold on 10 March
        // are not yet out. 5 x 5 = 25,00.
        geracao->Opcoes.DataInventario = "28/02/2025";
        geracao->Opcoes.TiposMarcados = {"Venda", "Compra"};
        geracao->Opcoes.BlocosMarcados = {"Bloco 0", "Bloco C", "Bloco D", "Bloco E", "Bloco H", "Bloco 1",
                                          "Bloco 9"};
        geracao->Opcoes.PerfilA = true;
        geracao->Opcoes.AtividadeOutros = true;
        geracao->Opcoes.Emissao = true;
    }

    // The generation routine, as the SPED screen's "Siga" runs it.
    QStringList Executar() {
        RoteiroMensagens roteiro;
        QString caminho;
        // This check isn't fatal: after a cancelled run the path stays empty, the open fails and
        // the caller gets an empty list.
        EXPECT_FALSE(Cancelou([&] { caminho = geracao->Executar(); }));
        if (!caminho.isEmpty()) ConferirReferencia(caminho);
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        // Skipping empty parts drops the piece after the last line break, so the list's size is
        // the number of lines in the file.
        return DeCp1252(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    static QStringList Do(const QStringList &linhas, const QString &registro) {
        QStringList r;
        for (const QString &l : linhas)
            if (l.section('|', 1, 1) == registro) r << l;
        return r;
    }
    // Needs a list that isn't empty, because last() is called on it; the tests assert that first.
    static void ContagensConferem(const QStringList &linhas) {
        QMap<QString, int> contagem;
        for (const QString &l : linhas) ++contagem[l.section('|', 1, 1)];
        QMap<QString, int> informado;
        for (const QString &l : Do(linhas, "9900")) informado[l.section('|', 2, 2)] = l.section('|', 3, 3).toInt();
        // Comparing whole maps catches both a register that 9900 leaves out and one it reports
        // without a line in the file.
        EXPECT_EQ(informado, contagem);
        // The prefix takes in the block's opening and closing lines too: "|C" counts C001 and
        // C990, as the closing total must.
        for (const char *bloco : {"0", "C", "D", "E", "H", "1"}) {
            int n = 0;
            for (const QString &l : linhas) n += l.startsWith(QStringLiteral("|") + bloco);
            EXPECT_EQ(Do(linhas, QString(bloco) + "990").value(0), "|" + QString(bloco) + "990|" + QString::number(n) + "|");
        }
        EXPECT_EQ(linhas.last(), QString("|9999|%1|").arg(linhas.size()));
    }
};

TEST_F(ExecucaoCompleta, TodosOsBlocosComContagensQueConferem) {
    int detalhe = 0;
    // A negative maximum marks a step and its value is kept; other calls put the gauge back to
    // zero.
    geracao->DetalheProgresso = [&](int valor, int maximo) { detalhe = maximo < 0 ? valor : 0; };
    const QStringList linhas = Executar();
    EXPECT_EQ(detalhe, 1);  // the one analytic line of the sale walked the detail gauge
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(Do(linhas, "0150").size(), 1);
    EXPECT_EQ(Do(linhas, "0200").size(), 1);
    EXPECT_EQ(Do(linhas, "C100").size(), 1);
    EXPECT_EQ(Do(linhas, "C190").value(0), "|C190|000|5102|18,00|100,00|100,00|18,00|0,00|0,00|0,00|0,00||");
    // The sale's debit reaches the ICMS assessment.
    EXPECT_EQ(Do(linhas, "E110").value(0).section('|', 2, 2), "18,00");
    EXPECT_EQ(Do(linhas, "H005").value(0), "|H005|28022025|25,00|01|");
    EXPECT_EQ(Do(linhas, "1010").size(), 1);
    EXPECT_EQ(Do(linhas, "9001").value(0), "|9001|0|");
    ContagensConferem(linhas);
}

TEST_F(ExecucaoCompleta, CnpjInvalidoDaUmaCriticaEOArquivoSaiIgual) {
    const QStringList certo = Executar();
    // The first run may already criticise something. Its messages are set aside and taken out of
    // the second run's list one for one, so a repeated message isn't hidden.
    const QStringList antes = criticas;
    criticas.clear();
    Preparar("update empresa set cnpj='12.345.678/0001-00'");
    const QStringList linhas = Executar();
    // The writer tells once and goes on: only the CNPJ itself differs in the file.
    QStringList novas = criticas;
    for (const QString &c : antes) novas.removeOne(c);
    ASSERT_EQ(novas.size(), 1) << criticas.join('\n').toStdString();
    EXPECT_TRUE(novas[0].contains("12345678000100")) << novas[0].toStdString();
    // Fatal, because the loop below indexes both lists with the same position.
    ASSERT_EQ(linhas.size(), certo.size());
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i] != certo[i]) {
            // Putting the right check digits back must give the first run's line exactly, so no
            // other field may have changed.
            EXPECT_EQ(QString(linhas[i]).replace("12345678000100", "12345678000195"), certo[i]);
        }
    }
}

TEST_F(ExecucaoCompleta, BancoSemTabelasDeMovimentoDeEstoque) {
    // Companies that never used stock movements or fuel tanks have none of these tables:
    // the run leaves them out instead of ending the program.
    Preparar("drop table if exists moviment");
    // Dropped after SetUp and before the run, which therefore meets the missing tables itself.
    Preparar("drop table if exists movdet");
    Preparar("drop table if exists tanque");
    const QStringList linhas = Executar();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(Do(linhas, "C100").size(), 1);
    ContagensConferem(linhas);
}

}  // namespace
