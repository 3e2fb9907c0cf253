// The account screen's printed outputs: the statement text, the invoice over its scratch table,
// the four booklet types and the purchase history, on the throw-away server.
#include "../schema/catalogo.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "finance/Extrato.h"
#include "finance/RelatoriosVida.h"
#include "finance/VidaCliente.h"
#include "output/preimprime.h"
#include "output/preimprimefast.h"
#include "output/rotinasimpressao.h"
#include "platform/printers/impressoras.h"
#include "platform/report/documento.h"
#include "platform/report/pintura.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/ui/zvform.h"
#include "support/documentos.h"
#include "support/hostis.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;
using namespace zv::relatorio;

namespace {

// ---- Statement text ----

const QString R2 = "  " + QString(46, '=');
// Two leading spaces and 46 signs make 48 columns, the same width that TextoLinhaALinha sets as
// the limit for a statement line. R2 above is built the same way.
const QString R1 = "  " + QString(46, '-');

// The value of the day is checked as a pure function: today's date is passed in, so neither the
// server nor the clock matters. The fine is a single percentage and the interest a percentage per
// day, both on the original amount and not compounded.
TEST(Extrato, ValorDoDiaPelasTaxas) {
    const QDate hoje(2025, 3, 14);
    const struct {
        int diasVencido;
        double multa, juros;
        bool projetar;
        double esperado;
    } casos[] = {
        {10, 2, 1, false, 112.00},  // 100 + 2 % fine + 10 days at 1 %
        {10, 0, 0, false, 100.00},  // no rates
        {10, 0, 1, true, 110.00},   // interest alone counts
        {0, 2, 1, false, 100.00},   // due today: not overdue
        {-5, 2, 1, false, 100.00},  // not yet due
        {-5, 2, 1, true, 102.00},   // projected fine
        {-5, 0, 1, true, 100.00},   // projected with fine 0
        {10, 0, 0, true, 100.00},   // overdue is never projected
    };
    // The due date is counted back from today, so 10 gives 04/03/2025 and -5 gives 19/03/2025,
    // five days ahead. The values streamed after the check identify the failing row.
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(ValorExtrato(100, hoje.addDays(-c.diasVencido), c.multa, c.juros, c.projetar, hoje), c.esperado)
            << c.diasVencido << " " << c.multa << " " << c.juros << " " << c.projetar;
}

// The whole statement is compared from data filled in by hand, blank lines included, so a change
// in any column, rule or feed line shows up at its own index.
TEST(Extrato, TextoLinhaALinha) {
    DadosExtrato d;
    d.empresa = "Zelvar Comércio";
    d.endereco = "Rua das Flores, 12";
    d.data = "14/03/2025";
    d.hora = "08:00";
    d.codigo = "77";
    d.cliente = "MARIA";
    d.limite = 1500;
    d.disponivel = "1.388,00";
    d.multa = 2;
    d.juros = 1;
    d.hoje = QDate(2025, 3, 14);
    // The first row is 10 days overdue on 14/03/2025, so 2 % and 10 days at 1 % turn 100 into
    // 112,00. The second is due later and stays at 50,00, which gives the balance of 162,00. The
    // period line shows the issue dates of these rows, not their due dates.
    d.linhas = {{"VN-1-F01", QDate(2025, 2, 1), QDate(2025, 3, 4), 100},
                {"DOCUMENTO-MUITO-LONGO-F01", QDate(2025, 3, 1), QDate(2025, 4, 1), 50}};
    const QStringList l = TextoExtrato(d);
    // Company and address are centred over 46 columns: 15 characters leave (46 - 15) / 2 = 15
    // spaces, after one fixed space. The accent of "Comércio" is dropped, and the long document is
    // cut to 19 characters to keep the dates aligned. The available limit is printed as it was
    // handed in: 1500 less 162 would be 1.338,00, not 1.388,00.
    const QStringList esperado{
        "", "", "",
        " " + QString((46 - 15) / 2, ' ') + "Zelvar Comercio",
        " " + QString((46 - 18) / 2, ' ') + "Rua das Flores, 12",
        R2, "      Extrato de Contas Pendentes de Cliente    ", R2,
        "  Emissao : 14/03/2025      Hora  : 08:00",
        "  Cliente : 77 MARIA",
        "  Periodo:01/02/2025    a    01/03/2025",
        R2, "    Nota           Emissao    Venct.     Valor  ", R2,
        "  VN-1-F01            01/02/25 04/03/25   112,00",
        "  DOCUMENTO-MUITO-LON 01/03/25 01/04/25    50,00",
        R1,
        "  Saldo Devedor...............:     162,00",
        "  Limite de Credito...........:   1.500,00",
        "                              --------------",
        "  Limite Disponivel...........:   1.388,00",
        R1, "", "", "", "", "", "", "", "", "", "", ""};
    // This has to be an ASSERT, because the loop below indexes the expected list by the size of
    // the real one and would read past its end if the text grew.
    ASSERT_EQ(l.size(), esperado.size());
    for (int i = 0; i < l.size(); ++i) EXPECT_EQ(l[i], esperado[i]) << i;
    for (const QString &linha : l) EXPECT_LE(linha.size(), 48) << linha.toStdString();
}

// ---- The screen ----

int PaginasPdf(const Documento &doc, const QString &arquivo) {
    QString erro;
    // A failed write gives -1, which cannot be mistaken for a page count. The teste:: prefix is
    // needed because this function hides the helper of the same name that counts the pages of a
    // file.
    return GravarPdf(doc, arquivo, {}, &erro) ? teste::PaginasPdf(arquivo) : -1;
}

QStringList Textos(const Documento &doc) { return teste::TextosDocumento(doc); }

// Fixture that opens the account screen on the test database and catches its output instead of
// showing or printing it. Direct prints go to impressos, the statement to memoria and memoInfo,
// and modal previews to modelo and docModelo. The older preview window stays open in PreImprime
// until a test reads it with PaginasPrevia.
class Impressos : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it must
        // be checked here before the catalogue and the database are used.
        if (HasFatalFailure() || IsSkipped()) return;
        // The tables are created through pointers to member functions. The braced list compiles
        // only while each of these functions has the same signature.
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaRecPag,
                          &TGenericoDb::CriaContat, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaCfBlob,
                          &TGenericoDb::CriaClienteFidelidade, &TGenericoDb::CriaConfigTablet,
                          &TGenericoDb::CriaPetAnimal, &TGenericoDb::CriaVenda, &TGenericoDb::CriaEmpresa,
                          &TGenericoDb::CriaConfigGeral, &TGenericoDb::CriaLocImpCarne,
                          &TGenericoDb::CriaLocConfigCarne})
            (catalogo.get()->*cria)(nullptr);
        catalogo->CriaTmpMarca();
        // Tests depend on this date: Receber issues its rows on 2025-03-14 by default, the booklet
        // panel proposes that day, and the overdue days are counted from it.
        LeDataServidor(&db->Rede);  // 14/03/2025
        ApelidoUsuario = QStringLiteral("ANA");
        NomeEmpresaCompleto = QStringLiteral("ZELVAR LTDA");
        EnderecoEmpresa1 = QStringLiteral("RUA A, 1");
        // The global rates start at zero, as do those of the customer MARIA below, so a test that
        // wants a fine or interest types it on the form.
        multaatraso = 0;
        JurosMora = 0;
        variaveis.ListaDireitos << "vidaverfinanceiro" << "vidagerarextrato" << "vidagerarcarne"
                                << "vidagerarrelatorio";
        Preparar("insert into cliente set fantasia='MARIA',nome='MARIA LTDA',codigo='77',ativo='S',"
                 "limitecredito=1000,diasbloqueio=0,multa=0,juros=0,diasjuros=0,endereco='RUA B, 2',"
                 "bairro='CENTRO',cidade='LINS',cep='16400-000'");
        // The second customer exists so that tests can give him receivables and check that they
        // stay out of MARIA's printed outputs.
        Preparar("insert into cliente set fantasia='JOSE',nome='JOSE',codigo='78',ativo='S',limitecredito=0");
        // Two made-up printers, with HP as the default. Their order matters: Carne picks a printer
        // by its position in the list, where 1 is Epson.
        plataforma::DefinirFonteImpressoras(
            [] { return plataforma::ImpressorasSistema{{"HP", "Epson"}, "HP", {}}; });
        plataforma::DefinirImpressoraAtual(QString());
        // Stands in for the printer: it records the printer name, the texts and the page count of
        // a PDF made from the same document, then reports success.
        ServicosDeSaida().imprimirDocumento = [this](const Documento &d, const QString &nome, const Faixa &, int) {
            impressos.push_back({nome, Textos(d), PaginasPdf(d, pasta.filePath("impresso.pdf"))});
            return true;
        };
        // The text is copied because only a pointer is received, and a null pointer leaves memoria
        // empty. memoInfo keeps alignment, title, type, origin and delegation in that order, which
        // the statement tests compare by position.
        ServicosDeSaida().mostrarMemo = [this](const QStringList *memo, const QString &, const QString &alinhamento,
                                               const QString &titulo, const QString &tipo, const QString &,
                                               const QString &origem, const QString &delegar) {
            memoria = memo ? *memo : QStringList();
            memoInfo = {alinhamento, titulo, tipo, origem, delegar};
        };
        // Modal forms do not wait for a user here: each call returns Rejected at once. If the form
        // is a fast preview with a document, its contents are recorded first. The previous
        // executor is kept so that TearDown can put it back.
        executorAnterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            if (auto *janela = qobject_cast<TPreImprimeFast *>(f); janela && janela->Documento()) {
                modelo = Textos(*janela->Documento());
                docModelo = janela->Documento();
                // The count restarts with each preview, so it describes the last one only. An
                // image item without a picture adds 0, which lets a test tell a missing bar code
                // from a printed one.
                imagensModelo = 0;
                for (const PaginaDocumento &pg : janela->Documento()->paginas)
                    for (const ItemPagina &item : pg.itens)
                        imagensModelo += item.tipo == ItemPagina::Tipo::Imagem && !item.imagem.isNull();
                paginasModelo = PaginasPdf(*janela->Documento(), pasta.filePath("modelo.pdf"));
            }
            return int(QDialog::Rejected);
        });
    }
    // The windows go first, while the services they may use are still in place. The handlers set
    // in SetUp capture this fixture, so they must be removed before it is destroyed. The base
    // class is torn down last.
    void TearDown() override {
        delete form.data();
        if (PreImprime) delete PreImprime.data();
        ui::ZvForm::DefinirExecutorModal(executorAnterior);
        ServicosDeSaida() = {};
        plataforma::DefinirFonteImpressoras({});
        plataforma::DefinirImpressoraAtual(QString());
        CatalogoZv::TearDown();
    }
    QString Receber(const QString &documento, double valor, const QString &vencimento,
                    const QString &cliente = "MARIA", const QString &emissao = "2025-03-14") {
        Preparar("insert into recpag (empresa,cliente,documento,tipo,datadocumento,datavencimento,valorprevisto,"
                 "formapagamento) values ('LOJA'," + ColocarAspas(cliente) + "," + ColocarAspas(documento) + ",2,'" +
                 emissao + "','" + vencimento + "'," + ConverterRealSql(valor) + ",'BOLETO')");
        // The highest recno is taken as the key of the row just inserted, so nothing else may
        // insert into recpag between the two statements.
        return Valor("select max(recno) from recpag");
    }
    // The account of a customer shown as a window (none: the screen before any choice).
    void Abrir(const QString &cliente = "MARIA") {
        // An earlier form is deleted first, so a test can call Abrir again to reload the account
        // after changing the tables directly.
        delete form.data();
        form = new TVidaCliente;
        if (!cliente.isEmpty()) form->PrepararVida(cliente, "LOJA", QString(), QString(), QString());
        Mostrar(form);
        if (!cliente.isEmpty()) {
            // A failed ASSERT ends only Abrir, not the test that called it. A test that cannot go
            // on without the account has to check ContaAberta again itself.
            ASSERT_TRUE(form->ContaAberta());
        }
    }
    // The debts grid's row of the receivable.
    int Linha(const QString &recno) {
        for (int i = 0; i < form->RecPag->RecordCount(); ++i)
            if (form->RecPag->ValueAt(i, form->RecPag->FieldByName("recno")).toString() == recno) return i;
        // The function returns a value, so the fatal ASSERT macros cannot be used in it. It
        // records the failure and returns -1, which Marcar then refuses.
        ADD_FAILURE() << "no row of receivable " << recno.toStdString();
        return -1;
    }
    // A double click on the receivable's row marks it (or takes the mark away).
    void Marcar(const QString &recno) {
        const int linha = Linha(recno);
        ASSERT_GE(linha, 0);
        ClicarDuasVezes(form->DbgDebitos, linha, "Documento");
        // Confirms that the double click left the dataset on the intended receivable, so that a
        // mark on the wrong row does not go unnoticed.
        ASSERT_EQ(form->RecPag->FieldByName("recno")->AsString(), recno);
    }
    // The previewed pages of the older report window, and their count as a PDF.
    int PaginasPrevia(const QString &figura = {}) {
        // Without a preview window or document the result is 0 and previa keeps its former texts.
        // Tests that read previa therefore call this first and check the count.
        if (!PreImprime || !PreImprime->Documento()) return 0;
        previa = Textos(*PreImprime->Documento());
        if (!figura.isEmpty()) {
            EXPECT_TRUE(GravarImagemPagina(*PreImprime->Documento(), 0, PastaTelas() + "/" + figura, 100));
        }
        return PaginasPdf(*PreImprime->Documento(), pasta.filePath("previa.pdf"));
    }
    // Opens the booklet panel, picks the type and prints: false when the panel refused.
    bool Carne(int tipo, const QString &emissao = QString(), int impressora = -1) {
        // The type counts from 1 and the combo box from 0, so Carne(2) picks item 1. A negative
        // printer index leaves the panel's choice alone, which type 2 needs because its printer
        // list is hidden.
        ClicarBotao(form, "BtCarne");
        EXPECT_TRUE(form->PnTipoCarne->isVisibleTo(form));
        Escolher(form->CbTipoCarne, form->CbTipoCarne->itemText(tipo - 1));
        // Null and empty differ here: QString() keeps the date the panel proposes, while ""
        // selects the field's text and deletes it. Any other text is typed over the selection.
        if (!emissao.isNull()) {
            Clicar(form->CarneEmissao);
            Tecla(form, Qt::Key_A, Qt::ControlModifier);
            if (emissao.isEmpty()) Tecla(form, Qt::Key_Delete);
            else Digitar(form, emissao);
        }
        if (impressora >= 0) Escolher(form->NomeImpressora, form->NomeImpressora->itemText(impressora));
        ClicarBotao(form, "SigaImprimeCarne");
        // The panel hides itself when the request is accepted and stays open when it is refused,
        // so its state serves as the result. Accepted does not mean printed: type 1 closes the
        // panel without any output.
        return form->PnTipoCarne->isHidden();
    }

    struct Impresso {
        QString impressora;
        QStringList textos;
        int paginas;
    };
    TVariaveis variaveis;
    RoteiroMensagens roteiro;
    // A QPointer becomes null if the form is destroyed, so the tests can check after Esc that only
    // the panel was closed and not the whole screen.
    QPointer<TVidaCliente> form;
    QTemporaryDir pasta;
    std::vector<Impresso> impressos;
    QStringList memoria, memoInfo, modelo, previa;
    int paginasModelo = -1, imagensModelo = 0;
    std::shared_ptr<const Documento> docModelo;
    ui::ZvForm::ExecutorModal executorAnterior;
};

TEST_F(Impressos, ExtratoNoVisualizadorComJurosEMulta) {
    Receber("VN-1-F01", 100, "2025-03-04");  // 10 days overdue
    Receber("VN-1-F02", 50, "2025-04-04");
    Receber("VN-2-F01", 70, "2025-04-04", "JOSE");
    Abrir();
    // The rates typed on the form are the ones used: 100 plus 2 % and 10 days at 1 % gives 112,00.
    // The instalment due in April stays at 50,00, for a balance of 162,00.
    form->EdMulta->setText("2,00");
    form->EdJuros->setText("1,00");
    ClicarBotao(form, "BtExtrato");
    EXPECT_EQ(memoInfo, (QStringList{"C", "Extrato financeiro de MARIA", "Genérica", "Vida", "N"}));
    EXPECT_TRUE(memoria.contains("  VN-1-F01            14/03/25 04/03/25   112,00"));
    EXPECT_TRUE(memoria.contains("  Saldo Devedor...............:     162,00"));
    EXPECT_TRUE(memoria.contains("  Cliente : 77 MARIA"));
    EXPECT_EQ(memoria.filter("VN-2").size(), 0);  // another customer's
    EXPECT_EQ(variaveis.MemoApoio, memoria);
}

TEST_F(Impressos, ExtratoEFaturaRecusamSemClienteOuSemDebitos) {
    Abrir();
    ClicarBotao(form, "BtExtrato");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, não existem débitos para este [Nome Fantasia] !!!");
    // The message left the user on the customer grid: Enter analyses the customer again.
    ASSERT_EQ(QApplication::focusWidget(), form->DbgCliente);
    Tecla(form, Qt::Key_Return);
    ASSERT_TRUE(form->ContaAberta());
    ClicarBotao(form, "ImFatura");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, selecione primeiro os lançamentos a serem impressos !!!");
    Abrir("");  // no customer analysed yet
    ASSERT_FALSE(form->ContaAberta());
    for (const char *botao : {"BtExtrato", "ImFatura", "BtCarne"}) {
        // The same message is expected for each button, so its text alone would not prove that
        // this click produced it. The count must grow by exactly one.
        const int antes = roteiro.mostradas.size();
        ClicarBotao(form, botao);
        EXPECT_EQ(roteiro.mostradas.size(), antes + 1) << botao;
        EXPECT_EQ(roteiro.ultimoTexto(), "ANA, defina Primeiro o [Nome Fantasia] pressionando (Enter) sobre o nome !!!")
            << botao;
    }
    EXPECT_TRUE(form->PnTipoCarne->isHidden());
    EXPECT_TRUE(memoria.isEmpty());
}

TEST_F(Impressos, FaturaDasMarcadasSobreTabelaDescartada) {
    const QString a = Receber("VN-5-F01", 123.45, "2025-04-01"), b = Receber("VN-5-F02", 10, "2025-05-01");
    const QString c = Receber("VN-5-F03", 20, "2025-06-01");
    Preparar("update recpag set nf='9001'");
    Abrir();
    Marcar(a);
    Marcar(b);
    Marcar(c);
    // The row is deleted after it was marked on the screen. The invoice must therefore depend on
    // what the table holds when it is printed, not on the rows loaded in the grid.
    Preparar("delete from recpag where recno=" + c);  // settled meanwhile
    // Counts the tables of the test database whose names start with tmp. It must be 0 after a
    // printed invoice and also after a refused one.
    const QString tabelas = "select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                            "' and table_name like 'tmp%'";
    ClicarBotao(form, "ImFatura");
    EXPECT_TRUE(modelo.contains("VN-5-F01")) << modelo.join('|').toStdString();
    EXPECT_TRUE(modelo.contains("VN-5-F02"));
    EXPECT_FALSE(modelo.contains("VN-5-F03"));
    EXPECT_TRUE(modelo.contains("MARIA LTDA"));
    // 123,45 and 10,00 give 133,45. With the deleted receivable of 20,00 the total would have been
    // 153,45.
    EXPECT_TRUE(modelo.contains("133,45"));  // the total
    // The amount in words may be split over several text items, so they are joined and their white
    // space is collapsed before the search.
    EXPECT_TRUE(modelo.join(' ').simplified().contains(EscreverValorExtenso(123.45)));  // wrapped in its box
    EXPECT_EQ(paginasModelo, 1);
    ASSERT_TRUE(docModelo);
    EXPECT_TRUE(GravarImagemPagina(*docModelo, 0, PastaTelas() + "/faturacliente.png", 100));
    EXPECT_EQ(Valor(tabelas), "0");  // dropped afterwards
    // Every marked row gone: nothing to invoice, and the table dropped as well.
    Preparar("delete from recpag");
    // Clearing the recorded texts makes the later check meaningful: modelo stays empty only if no
    // new preview was opened.
    modelo.clear();
    ClicarBotao(form, "ImFatura");
    EXPECT_EQ(roteiro.ultimoTexto(), "Não foi encontrado registro para gerar fatura !!!");
    EXPECT_TRUE(modelo.isEmpty());
    EXPECT_EQ(Valor(tabelas), "0");
}

TEST_F(Impressos, FaturaNaImpressoraDaEstacao) {
    const QString a = Receber("VN-5-F01", 50, "2025-04-01");
    Preparar("create table " + TabelaConfigGrl + " (vidaimpressorafatura varchar(40))");
    // The stored name has spaces around it and a lower-case initial, yet the system's "Epson" must
    // be selected. The match therefore ignores both differences.
    Preparar("insert into " + TabelaConfigGrl + " values (' epson ')");
    Abrir();
    Marcar(a);
    ClicarBotao(form, "ImFatura");
    EXPECT_TRUE(modelo.contains("VN-5-F01"));
    EXPECT_EQ(plataforma::ImpressoraAtual(), "Epson");
}

// ---- Booklets ----

TEST_F(Impressos, CarneConfiguravelTresParcelasDuasPaginas) {
    // Two companies have a sale with the same number. The booklet must show 300, the total from
    // LOJA, and not the 999 of the other company.
    Preparar("insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-7','MARIA',300),"
             "('OUTRA','VN-7','MARIA',999)");
    const QString a = Receber("VN-7-F01", 100, "2025-04-14"), b = Receber("VN-7-F02", 100, "2025-05-14"),
                  c = Receber("VN-7-F03", 100, "2025-06-14");
    // Another customer's receivable is marked directly in the table. Printing MARIA's booklet must
    // neither include it nor clear its mark.
    const QString outro = Receber("VN-9-F01", 40, "2025-04-14", "JOSE");
    Preparar("update recpag set anexado='C' where recno=" + outro);
    Abrir();
    for (const QString &r : {a, b, c}) Marcar(r);
    // A single click sets the current row without changing its mark. The panel then proposes the
    // sale number of that row, its document without the "-F01" ending.
    ClicarCelula(form->DbgDebitos, Linha(a), "Documento");
    ClicarBotao(form, "BtCarne");
    EXPECT_EQ(form->CarneVenda->text(), "VN-7");
    EXPECT_EQ(form->CarneEmissao->text(), "14/03/2025");
    Escolher(form->CbTipoCarne, form->CbTipoCarne->itemText(1));
    EXPECT_TRUE(form->NomeImpressora->isHidden());  // type 2 has no printer choice
    ClicarBotao(form, "SigaImprimeCarne");
    ASSERT_TRUE(form->PnTipoCarne->isHidden()) << roteiro.ultimoTexto().toStdString();
    // One impcarne row holds two instalments, each written twice for the two halves of its slip:
    // doc1 and doc2 for the first, doc3 and doc4 for the second. Three instalments therefore need
    // two rows and two pages. The second row has no second instalment, so doc3, doc4 and ven3 are
    // empty and tot3 is null, shown as "-".
    EXPECT_EQ(Todas("select recno,doc1,doc2,doc3,doc4,tot1,ifnull(tot3,'-'),val1,cli1,end1,emi1,ven3 from impcarne order by recno"),
              "1|VN-7-F01|VN-7-F01|VN-7-F02|VN-7-F02|300|300.0000|100|MARIA|RUA B, 2 CENTRO|2025-03-14|2025-05-14|\n"
              "2|VN-7-F03|VN-7-F03|||300|-|100|MARIA|RUA B, 2 CENTRO|2025-03-14||\n");
    EXPECT_EQ(PaginasPrevia("TEstoqueMovimentoCarne.png"), 2);
    EXPECT_EQ(previa.count("VN-7-F01"), 2);
    EXPECT_TRUE(previa.contains("300,00"));
    // The marks of the printed rows are gone; the other customer's stays, and the grid shows
    // the analysed customer's rows again.
    EXPECT_EQ(Todas("select recno,anexado from recpag where anexado='C'"), outro + "|C|\n");
    EXPECT_EQ(form->RecPag->RecordCount(), 3);
}

TEST_F(Impressos, CarneConfiguravelTotalSoDeVendaOuOs) {
    Preparar("insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-3',  'MARIA',150),"
             "('LOJA','OS-3','MARIA',250),('LOJA','PV-3','MARIA',350)");
    // The sale's total is filled in only for a VN or OS number followed by an instalment ending.
    // PV-3 has a total of 350 in the table but gets none, and neither does a plain VN-3.
    const struct {
        const char *documento, *total;
    } casos[] = {{"VN-3-F01", "150.0000"}, {"OS-3-F01", "250.0000"}, {"PV-3-F01", "-"}, {"VN-3", "-"}};
    for (const auto &c : casos) {
        Preparar("delete from recpag");
        const QString r = Receber(c.documento, 10, "2025-04-14");
        Abrir();
        Marcar(r);
        ASSERT_TRUE(Carne(2, "")) << c.documento;  // no date: the rows the screen shows
        // The query has no filter, so it relies on each print leaving only its own rows in
        // impcarne.
        EXPECT_EQ(Valor("select ifnull(tot1,'-') from impcarne"), c.total) << c.documento;
        if (PreImprime) delete PreImprime.data();
    }
}

TEST_F(Impressos, ConfigNotaDispoeOsCuponsPelaTabelaDaEstacao) {
    TEstoqueMovimentoCarne carne;
    EXPECT_DOUBLE_EQ(carne.Campo("cli1")->x, MmDePixels(316));  // the layout's own
    // The station's default row.
    carne.ConfigNota();
    EXPECT_DOUBLE_EQ(carne.Campo("cli1")->x, MmDePixels(14));
    EXPECT_DOUBLE_EQ(carne.Campo("val4")->y, MmDePixels(316));
    EXPECT_DOUBLE_EQ(carne.QuickRep.LarguraPagina(), 213);
    // The two paper sizes use different units: the width is stored in millimetres and used as it
    // is, while the height is stored in pixels and converted.
    EXPECT_DOUBLE_EQ(carne.QuickRep.AlturaPagina(), MmDePixels(450));
    EXPECT_DOUBLE_EQ(carne.QrCabecalho->altura, MmDePixels(450));
    Preparar("update configcarne set papelalt=400,papellargura=200,cli1left=10,cli1top=20,cli1width=100,"
             "val4left=500,val4top=300,val4width=0");
    // The second call works on the same report object, so the positions set by the first must be
    // replaced. A width of 0 is the exception: it keeps the 133 pixels val4 already had.
    carne.ConfigNota();
    EXPECT_DOUBLE_EQ(carne.QuickRep.LarguraPagina(), 200);
    EXPECT_DOUBLE_EQ(carne.QrCabecalho->altura, MmDePixels(400));
    const Elemento *cli = carne.Campo("cli1"), *val = carne.Campo("val4");
    EXPECT_DOUBLE_EQ(cli->x, MmDePixels(10));
    EXPECT_DOUBLE_EQ(cli->y, MmDePixels(20));
    EXPECT_DOUBLE_EQ(cli->largura, MmDePixels(100));
    EXPECT_DOUBLE_EQ(cli->altura, MmDePixels(17));  // heights stay
    EXPECT_DOUBLE_EQ(val->x, MmDePixels(500));
    EXPECT_DOUBLE_EQ(val->largura, MmDePixels(133));  // no width: the one it had
}

TEST_F(Impressos, NomesEDocumentosHostisSaoTexto) {
    for (const QString &hostil : ValoresHostis()) {
        // Each hostile value is combined with a backslash, a percent sign and an underscore, which
        // have a meaning of their own in SQL strings or LIKE patterns. The name must come back
        // unchanged from every query and title.
        const QString nome = "ANA " + hostil + " \\ 50%_";
        Preparar("delete from cliente");
        Preparar("delete from recpag");
        Preparar("update configcarne set papelalt=459");
        Preparar("insert into cliente set fantasia=" + ColocarAspas(nome) + ",nome='X',codigo='9',ativo='S',"
                 "limitecredito=0,endereco=" + ColocarAspas(hostil) + ",bairro='B'");
        const QString r = Receber("VN-" + hostil + "-F01", 10, "2025-04-14", nome);
        Abrir(nome);
        ASSERT_TRUE(form->ContaAberta()) << hostil.toStdString();
        ClicarBotao(form, "BtExtrato");
        EXPECT_EQ(memoInfo.value(1), "Extrato financeiro de " + nome);
        // The statement cuts documents to 19 characters. "VN-" and 15 more make 18, so the
        // searched text stays within the cut.
        EXPECT_EQ(memoria.filter("VN-" + hostil.left(15)).size(), 1) << hostil.toStdString();
        Marcar(r);
        ASSERT_TRUE(Carne(2)) << hostil.toStdString();
        EXPECT_EQ(Valor("select concat(cli1,'|',end1,'|',doc1) from impcarne"),
                  nome + "|" + hostil + " B|" + ("VN-" + hostil + "-F01").left(20));  // recpag keeps 20
        EXPECT_EQ(Valor("select anexado from recpag where recno=" + r), "");
        if (PreImprime) delete PreImprime.data();
    }
}

TEST_F(Impressos, CarneTipoUmNaoImprimeENaoDesmarca) {
    const QString a = Receber("VN-7-F01", 100, "2025-04-14");
    Abrir();
    Marcar(a);
    ASSERT_TRUE(Carne(1));
    // Type 1 is accepted and closes the panel, but gives neither a preview nor a print. The mark
    // must then stay, because marks are cleared only for booklets that were really issued.
    EXPECT_EQ(PaginasPrevia(), 0);
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(Valor("select anexado from recpag where recno=" + a), "C");
}

TEST_F(Impressos, CarneCompletoPreviaNaPadraoImpressoNaOutra) {
    const QString a = Receber("VN-8-F01", 100, "2025-04-14"), b = Receber("VN-8-F02", 60, "2025-05-14");
    Abrir();
    Marcar(a);
    Marcar(b);
    ASSERT_TRUE(Carne(3));  // the default printer: preview
    EXPECT_EQ(PaginasPrevia("TCarneImpressao.png"), 1);
    // Two instalments with two halves each show the company name four times, all on one page.
    EXPECT_EQ(previa.count("ZELVAR LTDA"), 4);  // both halves of both slips
    EXPECT_TRUE(previa.contains("RUA B, 2"));
    EXPECT_TRUE(previa.contains("Autenticação Mecânica"));
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(Valor("select count(*) from recpag where anexado='C'"), "0");
    // Another printer: printed there at once, then the program's printer goes back.
    delete PreImprime.data();
    // The first print cleared the marks, so they are set again in the table and the account is
    // reopened to load them.
    Preparar("update recpag set anexado='C'");
    Abrir();
    Marcar(a);
    ASSERT_TRUE(Carne(3, QString(), 1));
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].impressora, "Epson");
    EXPECT_EQ(impressos[0].paginas, 1);
    EXPECT_TRUE(impressos[0].textos.contains("VN-8-F01"));
    // The other printer is used for this job only. Afterwards the current one must be HP again, or
    // later prints would go to the wrong device.
    EXPECT_EQ(plataforma::ImpressoraAtual(), "HP");
    EXPECT_FALSE(PreImprime);
}

TEST_F(Impressos, CarneComCodigoDeBarrasPeloModelo) {
    const QString a = Receber("VN-8-F01", 100, "2025-04-14"), b = Receber("VN-8-F02", 60, "2025-05-14");
    Abrir();
    Marcar(a);
    Marcar(b);
    form->EdJuros->setText("0,33");
    ASSERT_TRUE(Carne(4));
    EXPECT_TRUE(modelo.contains("VN-8-F02")) << modelo.join('|').toStdString();
    EXPECT_TRUE(modelo.contains("ZELVAR LTDA"));
    EXPECT_TRUE(modelo.contains("0,33"));
    EXPECT_TRUE(modelo.contains("77"));  // the customer's code
    EXPECT_EQ(paginasModelo, 1);
    // Two slips with two halves each make four pictures.
    EXPECT_EQ(imagensModelo, 4);  // the customer's bar code on both halves of both slips
    ASSERT_TRUE(docModelo);
    EXPECT_TRUE(GravarImagemPagina(*docModelo, 0, PastaTelas() + "/vidacarnecompleto.png", 100));
    EXPECT_FALSE(DbFrp);
    // A customer without a code gets no bar code, not the last one printed.
    Preparar("update cliente set codigo='' where fantasia='MARIA'");
    Preparar("update recpag set anexado='C'");
    Abrir();
    Marcar(a);
    ASSERT_TRUE(Carne(4));
    EXPECT_TRUE(modelo.contains("VN-8-F01"));
    // The earlier preview left this count at 4, so 0 also proves that a new preview was recorded.
    EXPECT_EQ(imagensModelo, 0);
}

TEST_F(Impressos, CarneSemParcelasDaEmissaoRecusa) {
    // The receivable was issued on 01/03/2025, while the panel proposes 14/03/2025, so the first
    // attempt finds nothing to print.
    Receber("VN-8-F01", 100, "2025-04-14", "MARIA", "2025-03-01");
    Abrir();
    EXPECT_FALSE(Carne(3));
    EXPECT_EQ(roteiro.ultimoTexto(),
              "ANA, não existem Pagamentos em aberto com data de Emissão [14/03/2025] para emitir Carnê !!!");
    EXPECT_TRUE(form->PnTipoCarne->isVisibleTo(form));
    EXPECT_EQ(form->RecPag->RecordCount(), 1);  // the grid still shows the customer's receivable
    // A typed sale is text, not a pattern.
    form->CarneEmissao->setText("01/03/2025");
    // The date now fits the receivable, so only the sale can cause the refusal. Read as a LIKE
    // pattern, the underscore would stand for any character and V_ would match the VN of VN-8.
    form->CarneVenda->setText("V_");
    ClicarBotao(form, "SigaImprimeCarne");
    EXPECT_EQ(roteiro.ultimoTexto(),
              "ANA, não existem Pagamentos em aberto com data de Emissão [01/03/2025] para emitir Carnê !!!");
    EXPECT_TRUE(form->PnTipoCarne->isVisibleTo(form));
}

TEST_F(Impressos, PaineisDoCarneEDoRelatorio) {
    Receber("VN-8-F01", 100, "2025-04-14");
    Abrir();
    form->resize(1000, 700);
    ClicarBotao(form, "BtCarne");
    // The two system printers and the added "PDF" entry make three.
    EXPECT_EQ(form->NomeImpressora->count(), 3);  // with the program's "PDF"
    EXPECT_EQ(form->NomeImpressora->currentText(), "HP");
    SalvarTela(form->PnTipoCarne, "TVidaCliente_Carne");
    ASSERT_EQ(QApplication::focusWidget(), form->CbTipoCarne);
    Esc(form);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->PnTipoCarne->isHidden());
    ClicarBotao(form, "BtRelatorio");
    EXPECT_FALSE(form->PnRelatorio->isHidden());
    SalvarTela(form->PnRelatorio, "TVidaCliente_Relatorio");
    // February has no day 31, so Enter in the end date field must leave the panel open instead of
    // running the report.
    form->InicioRelato->setText("31/02/2025");
    Clicar(form->FimRelato);
    Tecla(form, Qt::Key_Return);  // an invalid start date stops the report
    EXPECT_FALSE(form->PnRelatorio->isHidden());
    Clicar(form->InicioRelato);
    Esc(form);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->PnRelatorio->isHidden());
    // Esc left the user on the customer grid: Enter analyses the customer again.
    ASSERT_EQ(QApplication::focusWidget(), form->DbgCliente);
    Tecla(form, Qt::Key_Return);
    ASSERT_TRUE(form->ContaAberta());
    // Enter on the type list prints a type without a printer choice at once.
    Marcar(form->RecPag->FieldByName("recno")->AsString());
    ClicarBotao(form, "BtCarne");
    Escolher(form->CbTipoCarne, form->CbTipoCarne->itemText(1));
    ASSERT_EQ(QApplication::focusWidget(), form->CbTipoCarne);
    Tecla(form, Qt::Key_Return);
    EXPECT_TRUE(form->PnTipoCarne->isHidden());
    EXPECT_EQ(Valor("select doc1 from impcarne"), "VN-8-F01");
}

}  // namespace

namespace {

TEST_F(Impressos, HistoricoDeComprasComTratamentoEPagamentosDoHistorico) {
    for (auto cria : {&TGenericoDb::CriaRadiog, &TGenericoDb::CriaRadiogDT, &TGenericoDb::CriaHstConta,
                      &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaMoviHst, &TGenericoDb::CriaDetHst,
                      &TGenericoDb::CriaOs, &TGenericoDb::CriaOsDet, &TGenericoDb::CriaOsHst,
                      &TGenericoDb::CriaOsDetHst, &TGenericoDb::CriaTmpSangria, &TGenericoDb::CriaTmpMoviment,
                      &TGenericoDb::CriaTmpReceTmp, &TGenericoDb::CriaTmpFPagar})
        (catalogo.get()->*cria)(nullptr);
    // With a single payment method left, the summary by method has exactly two rows: DINHEIRO and
    // the grand total.
    Preparar("delete from formapag");
    Preparar("insert into formapag (descricao,administracao) values ('DINHEIRO',0)");
    Preparar("insert into radiog (tipo,total,numero,cliente,data,descontototal,dentista,empresa) values "
             "('2',200,'T-1','MARIA','2025-03-10',0,'DRA LIA','LOJA')");
    // Two tooth fields are filled, which agrees with the quantity of 2 expected below. The
    // discount of 20 is an amount: the entry value is 220 before it and the final value 200.
    Preparar("insert into radiogdt (numero,planosaude,ocorrencia,dente0,dente5,total,desconto) values "
             "('T-1','UNIMED','RESTAURACAO','11','16',200,20)");
    // Both sales have the same customer and date and differ in type. The one of type 3 is the
    // quote that must be left out, and its total of 999 would be easy to spot in the sums.
    Preparar("insert into venda (empresa,numero,cliente,data,tipo,total,descontototal,acrescimototal,vendedor,nf) "
             "values ('LOJA','VN-4','MARIA','2025-03-05',1,300,0,0,'BIA','123'),"
             "('LOJA','OR-4','MARIA','2025-03-05',3,999,0,0,'BIA','')");
    Preparar("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,acrescimo) values "
             "('LOJA','VN-4','P1','CAMISA',2,150,300,10,0)");
    // The sale was paid in full: its payment lives in the history only.
    Preparar("insert into hstconta (empresa,cliente,documento,tipo,datavencimento,valorprevisto,datapagamento,"
             "valorreal,formapagamento,clienteconta) values ('LOJA','MARIA','VN-4-F01',4,'2025-03-06',300,"
             "'2025-03-06',300,'DINHEIRO','CX-01')");
    Abrir();
    ClicarBotao(form, "BtRelatorio");
    form->InicioRelato->setText("01/03/2025");
    form->FimRelato->setText("31/03/2025");
    ClicarBotao(form, "RelatoSiga");
    // The report's work tables are in a second database, named after the test database with "tmp"
    // added, so each name is qualified with it.
    const QString tmp = "`" + banco->nome() + "tmp`.";
    const QString sangria = tmp + TabelaTempSangria, moviment = tmp + TabelaTempMoviment,
                  receber = tmp + TabelaTempReceber, formas = tmp + TabelaTempFormaPagar;
    // Both header rows were stored with a discount of 0, so the 20 and the 15 come from the detail
    // rows. The 15 is 10 % of the unit price of 150. T-1 has no payment, so both of its payment
    // sums are 0.
    EXPECT_EQ(Todas("select documento,round(descontos,2),round(total,2),vendedor,round(totalpagamentosprevisto,2),"
                    "round(totalpagamentosrealizado,2) from " + sangria + " order by recno"),
              "T-1|20|200|DRA LIA|0|0|\nVN-4|15|300|BIA|300|300|\n");
    EXPECT_EQ(Todas("select codigo,descricao,documento,round(qtdeentrada,2),round(valorentrada,2),round(valorsaida,2),"
                    "round(desconto,2) from " + moviment + " order by documento"),
              "UNIMED|RESTAURACAO|T-1|2|220|200|20|\nP1|CAMISA|VN-4|2|150|300|15|\n");
    // The payment is linked to its sale by the document without the instalment ending: VN-4-F01
    // appears under VN-4.
    EXPECT_EQ(Todas("select custoprincipal,formapagamento,clienteconta,round(valorprevisto,2),datapagamento,"
                    "round(valorreal,2) from " + receber),
              "VN-4|DINHEIRO|CX-01|300|2025-03-06|300|\n");
    EXPECT_EQ(Todas("select formapagamento,round(entrada,2),round(saida,2) from " + formas + " order by recno"),
              "DINHEIRO|300|300|\nTotal Geral|300|300|\n");
    EXPECT_EQ(PaginasPrevia("TRelVidaCliente.png"), 1);
    for (const char *t : {"Histórico de Compras do Cliente", "ZELVAR LTDA", "VN-4", "CAMISA", "RESTAURACAO",
                          "Forma de Pagamento", "DINHEIRO", "06/03/2025", "Vendas:", "300,00", "200,00"})
        EXPECT_TRUE(previa.contains(QString::fromUtf8(t))) << t;
    // The filter line printed on the report must appear once, naming the customer, the kinds of
    // document included and both dates as typed.
    EXPECT_TRUE(previa.filter("(Cliente=MARIA)(Venda)(O.S.)(Ped.Cli.)(Data>=01/03/2025)(Data<=31/03/2025)").size() == 1);
    EXPECT_FALSE(previa.contains("OR-4"));  // quotes never reach the history
    EXPECT_FALSE(form->PnRelatorio->isVisible());
}

}  // namespace
