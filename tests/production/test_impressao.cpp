// The print panel of the production screen: destinations one copy at a time, the RPS number,
// the A4 order, costed order and quote documents as printed, on the throw-away server.
#include "producao.h"

#include "database/funcoessql.h"
#include "output/preimprimefast.h"
#include "output/preimprimenovo.h"
#include "platform/report/documento.h"
#include "platform/printers/impressoras.h"
#include "platform/report/pintura.h"
#include "production/PdLayoutA4.h"
#include "base/funcoestexto.h"
#include "platform/ui/controles.h"
#include "support/documentos.h"
#include "support/telas.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Fixture for the print panel tests. SetUp adds clients, destinations, two documents, raw
// materials and a payment to what the base prepares. A test then follows one path: Painel opens
// the screen on a document and print type, Marcar ticks destinations, Imprimir clicks the preview
// button, and Textos or Marcados reads the result. The seeded numbers are chosen so that each
// expected text can be worked out by hand, so changing a row here changes expectations in several
// tests.
class Impressao : public Producao {
protected:
    void SetUp() override {
        Producao::SetUp();
        // A fatal assertion or a skip inside the base SetUp only returns from that function, so
        // the check is needed here. Without it the lines below would run against a catalogue and
        // database that may not have been set up.
        if (HasFatalFailure() || IsSkipped()) return;
        // The three creators are called through member pointers on the catalogue object. They have
        // to run before the inserts below, which need the client and prospect tables; the general
        // settings row is used later by the RPS test.
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaConfigGeral})
            (catalogo.get()->*cria)(nullptr);
        // Emptied first so that the destination list has exactly the three rows inserted next.
        // Tests address them by position: 0 is CLIENTE with payments and no days taken off, 1 is
        // PRODUCAO without payments, three days earlier and with a note, 2 is EXPEDICAO with
        // neither.
        Preparar("delete from tipoimp");
        Preparar("insert into tipoimp (tipo,financeiro,diasentrega,observacao) values ('CLIENTE','S',0,''),"
                 "('PRODUCAO','N',3,'Cortar antes'),('EXPEDICAO','N',0,'')");
        // The apostrophe in the name, doubled for SQL, puts every lookup by client name to the
        // test. The CPF holds blanks and the CNPJ is filled, so the print has to choose the
        // second; the state is given both as a code and in full, to tell which one is printed.
        Preparar("insert into cliente (fantasia,nome,apelido,cpf,cgc,cidade,uf,estado) values "
                 "('D''ÁVILA','D''ÁVILA LTDA','DUDA','   ','12.345.678/0001-90','LINS','SP','SÃO PAULO')");
        // The prospect exists in clipot and not in cliente, so its full name and CPF can reach a
        // print only through the prospect lookup.
        Preparar("insert into clipot (fantasia,nome,apelido,cpf,cidade) values ('PROSPECTO','PROSPECTO SA','PEPE',"
                 "'111.222.333-44','BAURU')");
        // An order due five days after the server date (14/03/2025), three items.
        Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente,vendedor,total,descontototal,"
                 "observacao,prazoentrega,titulo) values (1,'LOJA','OP-1','Z','2025-03-14','D''ÁVILA','BIA',350,0,"
                 "'Obs da ordem','2025-03-19','Portas do galpão'),"
                 "(2,'LOJA','OR-2','3','2025-03-14','PROSPECTO','BIA',350,0,'','2025-03-19','Orçado')");
        // Both documents get the same three items, with record numbers 11 to 13 for OP-1 and 21 to
        // 23 for OR-2; the second letter of the number decides. The totals 100 + 200 + 50 give the
        // 350 of the head, the quantities 1.005 + 2 + 0 give 3,005 in the listing, and the tax is
        // 10% of 100 plus 5% of 50, that is 12,50.
        for (const char *n : {"OP-1", "OR-2"})
            Preparar(QStringLiteral("insert into produtos (recno,empresa,numero,tipo,item,codigo,descricao,detalhada,"
                                    "qtde,precovenda,total,ipi,precocusto,caracteristica01,caracteristica02,"
                                    "caracteristica03) values "
                                    "(%1,'LOJA','%2','Z','01','P1','PORTA','PORTA',1.005,100,100,10,40,'2,5','3',' '),"
                                    "(%3,'LOJA','%2','Z','02','P1','PORTA','PORTA',2,100,200,0,80,'','',''),"
                                    "(%4,'LOJA','%2','Z','03','P1','PORTA','PORTA',0,50,50,5,0,'','','')")
                         .arg(QLatin1String(n)[1] == 'P' ? 11 : 21)
                         .arg(QLatin1String(n))
                         .arg(QLatin1String(n)[1] == 'P' ? 12 : 22)
                         .arg(QLatin1String(n)[1] == 'P' ? 13 : 23));
        // Both raw materials hang on item 11. CHAPA has an area of 2 x 1.5 x 2 = 6, printed as
        // T=6, while TINTA has no dimensions and so no area. Their different stock companies,
        // FILIAL and LOJA, let the tests by company tell them apart.
        Preparar("insert into matprima (empresa,numero,id_produto,codigo,descricao,qtde,precovenda,total,"
                 "empresabaixa,largura,altura) values ('LOJA','OP-1',11,'MP1','CHAPA',2,10,20,'FILIAL',1.5,2),"
                 "('LOJA','OP-1',11,'MP2','TINTA',1,3,3,'LOJA',0,0)");
        // The planned 100 and the real 95 differ on purpose: for a card payment the print is
        // expected to show 100,00 as paid, and a 95,00 in its place would show that the wrong
        // column was read.
        Preparar("insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto,datapagamento,"
                 "valorreal,formapagamento,numerodocumento) values ('LOJA','OP-1-01','D''ÁVILA','2','2025-03-20',"
                 "100,'2025-03-14',95,'CARTÃO CREDITO','77')");
        // Only the first two characteristics get a caption here. The third stays without one from
        // this fixture, which is what the photo test relies on when it compares the label with the
        // screen's own caption.
        Preparar("update configproducao set titulo01='Largura',titulo02='Cor'");
    }
    void TearDown() override {
        // The preview is a window reached through a global guarded pointer, which turns null when
        // the window is deleted. Deleting it before the base teardown keeps a document from one
        // test out of the checks of the next, many of which ask whether a preview exists at all.
        if (PreImprimeNovo) delete PreImprimeNovo.data();
        Producao::TearDown();
    }
    // The screen on the view (its history when asked), the document's head current, the panel open on a type.
    void Painel(const char *view, const char *numero, const char *tipo, bool historico = false) {
        Abrir();
        Tipo(view);
        // The history has to be switched on before the row is clicked, since an archived document
        // is to be found in that list and not among the live ones.
        if (historico) teste::Clicar(form->BtHistorico);
        ClicarLinha(form->DbgProducao, "Producao", "Numero", numero);
        // Opened after the row is current, because the panel takes its data, such as the contact
        // name, from the document the screen stands on.
        teste::Clicar(form->BtPreview);
        Listagem(tipo);
    }
    // The print type chosen in its list.
    void Listagem(const char *tipo) {
        // The text goes through fromUtf8 because the type names have accents. The assertion after
        // it catches a type missing from the list, but it returns only from this helper: the test
        // is marked as failed and the caller still goes on.
        Escolher(form->CbTipoListagem, QString::fromUtf8(tipo));
        ASSERT_EQ(form->CbTipoListagem->currentText(), QString::fromUtf8(tipo));
    }
    // Copies ticked: a click on the row, then Space.
    void Marcar(std::initializer_list<int> linhas) {
        // Space toggles the tick of the current row, which is why the click has to come first. On
        // a row that is already ticked the same two steps would clear it, so callers pass rows
        // that are still unticked; the assertion reports the row when that does not hold.
        for (int i : linhas) {
            ClicarCelula(form->CbDestinoListagem, i);
            Tecla(form, Qt::Key_Space);
            ASSERT_EQ(form->CbDestinoListagem->item(i)->checkState(), Qt::Checked) << i;
        }
    }
    // Gives the ticks in list order, one value per row. A comparison with a list of three values
    // therefore also fixes the number of destinations, not just their state.
    QList<bool> Marcados() const {
        QList<bool> r;
        for (int i = 0; i < form->CbDestinoListagem->count(); ++i)
            r << (form->CbDestinoListagem->item(i)->checkState() == Qt::Checked);
        return r;
    }
    // The texts of every page of the document the last print showed.
    QStringList Textos() const {
        // Without a preview or a document the result is an empty list, so a missing print shows up
        // as a failed expectation instead of a null dereference. A check that some text is absent
        // passes on an empty list too, so it tells something only next to one for a text that is
        // present.
        if (!PreImprimeNovo || !PreImprimeNovo->Documento()) return {};
        return TextosDocumento(*PreImprimeNovo->Documento());
    }
    void Gravar(const char *nome) {
        // The assertion protects the dereference in the next statement. Only page 0 is saved as a
        // picture, into the folder the screen captures use.
        ASSERT_TRUE(PreImprimeNovo && PreImprimeNovo->Documento());
        EXPECT_TRUE(relatorio::GravarImagemPagina(*PreImprimeNovo->Documento(), 0,
                                                  PastaTelas() + "/" + QLatin1String(nome) + ".png", 60));
    }
    void Imprimir() { teste::Clicar(form->SigaPreview); }
};

// Follows a print with several destinations ticked: each print takes the first ticked row, prints
// that copy and clears its tick, leaving the others for the next round. The ticks go from all
// three to the last two and then to the last one.
TEST_F(Impressao, OrdemUmaCopiaPorClique) {
    Painel("Produção", "OP-1", "Ordem de Produção");
    EXPECT_FALSE(form->PnImprimir->isHidden());
    // The contact comes filled in with the client's nickname, DUDA in the seeded row, and not with
    // its trade name.
    EXPECT_EQ(form->Att->text(), "DUDA");
    ASSERT_EQ(form->CbDestinoListagem->count(), 3);
    SalvarTela(form->PnImprimir, "TMovimentoProducao_Imprimir");
    // Nothing ticked: the message, nothing printed.
    Imprimir();
    EXPECT_TRUE(roteiro->ultimoTexto().contains("necessário definir o destino"));
    EXPECT_FALSE(PreImprimeNovo && PreImprimeNovo->Documento());

    Marcar({0, 1, 2});
    Imprimir();
    EXPECT_EQ(Marcados(), (QList<bool>{false, true, true}));
    QStringList t = Textos();
    EXPECT_TRUE(t.contains("CLIENTE"));
    // The CLIENTE copy takes no days off, so it carries the order's own deadline. The PRODUCAO
    // copy further down takes three off: 19/03 becomes 16/03, still later than the server date of
    // 14/03.
    EXPECT_TRUE(t.contains("Entrega:19/03/2025"));
    EXPECT_TRUE(t.contains("12.345.678/0001-90")) << "no CPF digits: the CNPJ";
    // Quantity by width by height of CHAPA: 2 x 1.5 x 2 = 6. TINTA has zero in both dimensions,
    // and the next check makes sure it prints no area instead of T=0.
    EXPECT_TRUE(t.contains("T=6")) << t.join("|").toStdString();
    EXPECT_FALSE(t.contains("T=0")) << "a raw material without dimensions has no area";
    EXPECT_TRUE(t.contains("1,5 X 2"));
    EXPECT_TRUE(t.contains("SP")) << "the state by its code";
    // Looks for the fragment inside every text, where contains on the list compares whole texts.
    // The state's full name would be caught even as part of a longer line.
    EXPECT_TRUE(t.filter("SÃO").isEmpty());
    Gravar("PrNotaProducao");

    // The next copy when the list is entered again: PRODUCAO, three days earlier, its note.
    // The list's focus-in runs this; with no window manager the previews' activations hand
    // the focus back to the list an unpredictable number of times, so the call is made here.
    EXPECT_TRUE(Cancelou([this] { form->ImpressaoContinua(); }));
    EXPECT_EQ(Marcados(), (QList<bool>{false, false, true}));
    t = Textos();
    EXPECT_TRUE(t.contains("PRODUCAO"));
    EXPECT_TRUE(t.contains("Entrega:16/03/2025"));
    // Joined first because the note may be one part of a longer text, and contains on the list
    // would ask for an exact match.
    EXPECT_TRUE(t.join('\n').contains("Cortar antes"));
}

// A print leaves nothing typed behind in its panel: the Esc that closes it then asks nothing, and
// even a "Sim" given to a question there never prints the document a second time.
TEST_F(Impressao, EscDepoisDaImpressaoNaoImprimeDeNovo) {
    Painel("Orçamento", "OR-2", "Orçamento");
    // Typing in the contact field is what leaves the panel with something edited. If the print did
    // not settle that state, the Esc below would ask its question.
    DigitarNoCampo(form->Att, "Fulano");
    Marcar({0});
    Imprimir();
    ASSERT_TRUE(PreImprimeNovo && PreImprimeNovo->Documento()) << roteiro->ultimoTexto().toStdString();
    // The preview of the first print is removed so that the pointer is null from here on. Any
    // preview found at the end of the test can then only come from a second print.
    delete PreImprimeNovo.data();
    // The messages shown so far are forgotten and a SIM is queued before Esc is pressed. If a
    // question did appear it would be accepted, which is the case that could print again; the test
    // expects neither the question nor the print.
    roteiro->mostradas.clear();
    roteiro->respostas = {"SIM"};
    Clicar(form->Att);
    Tecla(form, Qt::Key_Escape);
    EXPECT_TRUE(form->PnImprimir->isHidden());
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
    EXPECT_FALSE(PreImprimeNovo) << "printed again";
}

// "Imprimir" on a machine without printers writes the order to a PDF named after it, and says where.
TEST_F(Impressao, ImprimirSemImpressoraDizOndeGravouOPdf) {
    // The home folder is moved to a temporary directory for this test, so the PDF is written where
    // it can be looked up and is removed with the directory at the end.
    QTemporaryDir inicio;
    ASSERT_TRUE(inicio.isValid());
    qputenv("ZELVAR_HOME", QFile::encodeName(inicio.path()));
    // The printer source is replaced by one that reports an empty system, and the previous source
    // is kept so it can be put back. Both this and the environment variable outlive the test
    // unless restored, so they are restored right after the click and before any expectation.
    const auto fonte = plataforma::DefinirFonteImpressoras([] { return plataforma::ImpressorasSistema{}; });
    plataforma::DefinirImpressoraAtual(QString());
    Painel("Produção", "OP-1", "Ordem de Produção");
    Marcar({0});
    teste::Clicar(form->SigaImprimir);
    plataforma::DefinirFonteImpressoras(fonte);
    qunsetenv("ZELVAR_HOME");
    const QString arquivo = inicio.path() + "/pdf/Ordem de Produção OP-1.pdf";
    EXPECT_TRUE(QFile::exists(arquivo)) << QDir(inicio.path() + "/pdf").entryList(QDir::Files).join('|').toStdString();
    bool dito = false;
    // Every message is searched, not just the last, since others may be shown around it. The path
    // is looked for between square brackets, exactly as the message writes it.
    for (const auto &m : roteiro->mostradas) dito = dito || m.texto.contains("[" + arquivo + "]");
    EXPECT_TRUE(dito) << roteiro->ultimoTexto().toStdString();
}

// Converted, the order prints what to make (the description of an item without a detailed
// text) and, on each item, the delivery date typed at the conversion.
TEST_F(Impressao, OrdemConvertidaDizOQueFazerEQuando) {
    // The name of the marks table is global, so one that is already set is kept. It is filled in
    // before the creators run, as one of them deals with that table.
    if (TabelaMarca.isEmpty()) TabelaMarca = QStringLiteral("marcazz");
    for (auto cria : {&TGenericoDb::CriaTmpMarca, &TGenericoDb::CriaAtendCli, &TGenericoDb::CriaFornec,
                      &TGenericoDb::CriaVenda})
        (catalogo.get()->*cria)(nullptr);
    // The seed gives the items of both documents type Z. The quote's items get the type of their
    // head, 3, before it is converted.
    Preparar("update produtos set tipo='3' where numero='OR-2'");
    // Item 21 loses its detailed text and keeps a description, so JANELA can reach the print only
    // if the description stands in for the empty text.
    Preparar("update produtos set descricao='JANELA',detalhada='' where recno=21");
    Abrir();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-2");
    teste::Clicar(form->BtConverter);
    ASSERT_TRUE(form->PnEntrega->isVisibleTo(form));
    teste::Clicar(form->EdEntrega);
    // Home puts the cursor at the start of the field, so the typed date is entered from its first
    // position whatever the click left.
    Tecla(form, Qt::Key_Home);
    teste::Digitar(form, "25/03/2025");
    roteiro->respostas = {"SIM"};
    teste::Clicar(form->EntregaSiga);
    // Looked up by record number because the conversion changes the document's number, from OR- to
    // OP-, while the record stays 2. The new number is then used to find the row in the production
    // view.
    const QString nn = Valor("select numero from producao where recno=2");
    ASSERT_TRUE(nn.startsWith("OP-")) << nn.toStdString();

    Tipo("Produção");
    ClicarLinha(form->DbgProducao, "Producao", "Numero", nn);
    teste::Clicar(form->BtPreview);
    Listagem("Ordem de Produção");
    Marcar({0});
    Imprimir();
    const QStringList t = Textos();
    EXPECT_TRUE(t.contains("JANELA")) << t.join("|").toStdString();
    // One date for each of the three items. The count compares whole texts, so a heading such as
    // Entrega: followed by the date would not be included, and a date missing from one item would
    // lower the number.
    EXPECT_EQ(t.count("25/03/2025"), 3) << t.join("|").toStdString();
}

// The costed order joins three things the plain order does not check here: the characteristics
// with their captions, the payments of the order, and the cost per item and per unit. It prints
// for CLIENTE, the destination that shows payments.
TEST_F(Impressao, LucratividadeCaracteristicasEPagamentos) {
    Painel("Produção", "OP-1", "OP com Lucratividade");
    Marcar({0});
    Imprimir();
    const QString t = Textos().join('\n');
    EXPECT_TRUE(t.contains("PORTA (Largura=2,5) (Cor=3)")) << t.toStdString();
    // The third characteristic of item 11 holds one blank. The line has to end after the second
    // pair of brackets, so an opening bracket after it would mean that the blank was printed as a
    // value.
    EXPECT_FALSE(t.contains("PORTA (Largura=2,5) (Cor=3) ("));
    // Paid by card: the planned value shows as paid.
    // The memo wraps by words: blanks compared as one.
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Pag Efetivado :OP-1-01  Venc:20/03/2025  R$:100,00  "
                                                       "Pago:14/03/2025  R$:100,00  CARTÃO CREDITO  Num Doc.:77")
                                            .simplified()))
        << t.toStdString();
    EXPECT_TRUE(t.contains("40,00")) << "unit cost 40 / 1,005 is 39,80, cost column 40,00";
    EXPECT_TRUE(t.contains("39,80"));
    Gravar("PrNotaProducaoLucro");
}

TEST_F(Impressao, EmpresaBaixaSoSuasMateriasPrimas) {
    // The option is set before the panel is opened because the screen is expected to act on it
    // when it fills the destinations.
    Opcao("producaomateriaprimaempresa");
    Painel("Produção", "OP-1", "OP por Empresa Baixa");
    ASSERT_EQ(form->CbDestinoListagem->count(), 2);
    // For this type the list holds the companies of the raw materials instead of the copies, and
    // all of them start ticked. That is why no call to Marcar comes before the print.
    EXPECT_EQ(Marcados(), (QList<bool>{true, true}));
    // Which company comes first is not assumed. The name is read before printing, and the two
    // checks below then demand CHAPA if it was FILIAL and TINTA if it was LOJA, so each copy has
    // its own material and not the other's.
    const QString primeira = form->CbDestinoListagem->item(0)->text();
    Imprimir();
    EXPECT_EQ(Marcados(), (QList<bool>{false, true}));
    const QStringList t = Textos();
    EXPECT_TRUE(t.contains(primeira));
    EXPECT_EQ(t.contains("CHAPA"), primeira == "FILIAL");
    EXPECT_EQ(t.contains("TINTA"), primeira == "LOJA");
    EXPECT_FALSE(t.join('\n').contains("Pag ")) << "no payments per company";
}

TEST_F(Impressao, OrcamentoTotaisEProspecto) {
    Painel("Orçamento", "OR-2", "Orçamento");
    EXPECT_EQ(form->Att->text(), "PEPE");
    // The destination list shows, so a tick is needed though the quote ignores it.
    Imprimir();
    EXPECT_TRUE(roteiro->ultimoTexto().contains("necessário definir o destino"));
    Marcar({2});
    Imprimir();
    const QStringList t = Textos();
    // 12,50 is the tax of the items, 10% of 100 plus 5% of 50, and 350,00 their total. The full
    // name and CPF come from the prospect's row, which shows that the lookup in clipot took place.
    for (const char *v : {"12,50", "350,00", "3", "PROSPECTO SA", "111.222.333-44", "Orçamento:", "OR-2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << " in " << t.join('|').toStdString();
    Gravar("PrNotaOrcamento");

    // In the order view the prospect is not looked up.
    Preparar("update producao set tipo='Z' where recno=2");
    Painel("Produção", "OR-2", "Orçamento");
    Marcar({0});
    Imprimir();
    EXPECT_FALSE(Textos().contains("PROSPECTO SA"));
}

// The RPS number is given once and only after a confirmation. The test goes through the three
// stages in turn: refused, accepted, and printed again with the number already there.
TEST_F(Impressao, RpsNumeradoUmaVez) {
    Preparar("update configgeral set nfesrps='Texto fixo do RPS'");
    Painel("Produção", "OP-1", "RPS - Nota de Serviço");
    EXPECT_TRUE(form->CbDestinoListagem->isHidden());
    roteiro->respostas = {"NAO"};
    Imprimir();
    // A refusal must leave no trace: the column stays null or empty, which coalesce makes the same
    // here, and no preview exists.
    EXPECT_EQ(Valor("select coalesce(rps,'') from producao where recno=1"), "");
    EXPECT_FALSE(PreImprimeNovo && PreImprimeNovo->Documento());

    roteiro->respostas = {"SIM"};
    Imprimir();
    const QString rps = Valor("select rps from producao where recno=1");
    ASSERT_FALSE(rps.isEmpty());
    // Writing the number must not move the screen to another document, so the current record is
    // checked as well as the stored value.
    EXPECT_EQ(F("Producao", "recno")->AsString(), "1");
    QStringList t = Textos();
    EXPECT_TRUE(t.contains("RPS"));
    EXPECT_TRUE(t.contains(rps));
    EXPECT_TRUE(t.contains("Texto fixo do RPS"));
    // The fixed text of the general settings takes the place of the order's own note, so the note
    // must be absent although the seed gives OP-1 one.
    EXPECT_FALSE(t.join('\n').contains("Obs da ordem"));
    Gravar("PrNotaOrcamento_Rps");

    // The count of messages before the second print is the reference. If it has not grown no
    // question was asked, and the number read afterwards must be the same as the first.
    const int perguntas = int(roteiro->mostradas.size());
    Imprimir();
    EXPECT_EQ(int(roteiro->mostradas.size()), perguntas) << "no question the second time";
    EXPECT_EQ(Valor("select rps from producao where recno=1"), rps);
}

// Live and archived orders can share a record number. The RPS has to be written to the table on
// view: prodhst record 1 receives it, producao record 1 stays without it, and the screen remains
// on OP-9.
TEST_F(Impressao, RpsDoHistoricoNumeraAOrdemArquivada) {
    // An archived order with the live OP-1's record number.
    Preparar("insert into prodhst (recno,empresa,numero,tipo,data,cliente,prazoentrega,titulo) values "
             "(1,'LOJA','OP-9','Z','2025-01-10','D''ÁVILA','2025-01-20','Arquivada')");
    Preparar("insert into prodthst (recno,empresa,numero,tipo,item,codigo,descricao,detalhada,qtde,precovenda,total) "
             "values (91,'LOJA','OP-9','Z','01','P1','PORTA','PORTA',1,100,100)");
    Painel("Produção", "OP-9", "RPS - Nota de Serviço", true);
    roteiro->respostas = {"SIM"};
    Imprimir();
    const QString rps = Valor("select coalesce(rps,'') from prodhst where recno=1");
    ASSERT_FALSE(rps.isEmpty());
    EXPECT_EQ(Valor("select coalesce(rps,'') from producao where recno=1"), "");
    EXPECT_EQ(F("Producao", "Numero")->AsString(), "OP-9");
    EXPECT_TRUE(Textos().contains(rps));
}

TEST_F(Impressao, PreviaSobreATelaModalAtendeOsCliques) {
    // From an activity's linked document the screen runs modal. The preview in front of it takes
    // a click through the window system (which a modal window keeps from the others), and its
    // Esc closes it.
    Abrir();
    // Qt applies a new modality to a window only when it is shown again, so the form is hidden,
    // changed and then shown.
    form->hide();
    form->setWindowModality(Qt::ApplicationModal);
    Mostrar(form);
    Tipo("Produção");
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OP-1");
    teste::Clicar(form->BtPreview);
    Listagem("Ordem de Produção");
    Marcar({0});
    Imprimir();
    // A guarded pointer, because closing may delete the preview. The final check accepts both
    // outcomes, deleted or merely hidden, without touching a dead window.
    const QPointer<TPreImprimeNovo> previa = PreImprimeNovo.data();
    ASSERT_TRUE(previa && previa->isVisible());
    QWidget *sair = previa->BtSair;
    Clicar(sair);
    EXPECT_TRUE(!previa || !previa->isVisible()) << "the modal screen kept the click";
}

TEST_F(Impressao, OrcamentoDigitadoNaListaFiltradaImprimeOQueFoiDigitado) {
    // As from an activity's linked document: the list filtered on one order's record. A quote
    // typed there stays listed once its item is saved, and its print shows what was typed.
    Abrir();
    // The filter is limited to record 1 before the view is switched, so the quote typed next does
    // not match it. That makes the later check on the current number meaningful: the new row has
    // to survive the saving of its item.
    teste::Clicar(form->BtFiltro);
    DigitarNoCampo(form->RecnoFiltro, "1");
    teste::Clicar(form->FiltroSiga);
    Tipo("Orçamento");
    NovaLinha(form->DbgProducao);
    DigitarNaCelula(form->DbgProducao, LinhaDestacada(form->DbgProducao), Coluna(form->DbgProducao, "Cliente"), "JOAO");
    Entrar(form->DbgProdutos);  // entering the items writes the head
    const QString numero = F("Producao", "Numero")->AsString();
    ASSERT_TRUE(numero.startsWith("OR-")) << numero.toStdString();
    NovaLinha(form->DbgProdutos);
    // Each field is typed in row 0, the only item of the new quote, and closed with Return. 3 x
    // 12,50 gives 37,50, the amount expected both in the database and on paper.
    for (const auto &[campo, texto] : {std::pair{"Descricao", "PORTA"}, {"Qtde", "3"}, {"PrecoVenda", "12,50"}}) {
        DigitarNaCelula(form->DbgProdutos, 0, Coluna(form->DbgProdutos, campo), QString::fromUtf8(texto));
        Tecla(form, Qt::Key_Return);
    }
    teste::Clicar(form->BtPreview);  // the item is saved first
    // Compared as a whole number of cents, 3750 for 37,50, so the check does not depend on how the
    // database writes decimals.
    EXPECT_EQ(Valor("select cast(total*100 as signed) from producao where numero=" + ColocarAspas(numero)), "3750");
    EXPECT_EQ(F("Producao", "Numero")->AsString(), numero) << "the quote left the list";
    Listagem("Orçamento");
    Marcar({0});
    Imprimir();
    const QStringList t = Textos();
    EXPECT_TRUE(t.contains(numero)) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("P1"));
    EXPECT_EQ(t.count("37,50"), 3) << "the item, the note's total and the total to pay";
    // Any message shown on the way fails the test and is printed with its text: typing, saving and
    // printing are expected to run without a question or a warning.
    for (const auto &m : roteiro->mostradas) ADD_FAILURE() << m.texto.toStdString();
}

// A quote's item typed by its code, with no detailed text, prints its description, as the
// order printed from the same screen does.
TEST_F(Impressao, OrcamentoComItemPeloCodigoImprimeADescricao) {
    // The item exists in stock with a description and no detailed text. Typing its code in the
    // quote is expected to bring the description along, which is first checked in the stored row
    // and then on paper.
    Preparar("insert into estoque (codigo,empresa,descricao,unidade,precovenda,tipoproduto) values "
             "('10004','LOJA','TORTA DE LIMÃO','UND',45,'Produto')");
    Abrir();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-2");
    NovaLinha(form->DbgProdutos);
    ASSERT_TRUE(DigitarNaCelula(form->DbgProdutos, LinhaDestacada(form->DbgProdutos),
                                Coluna(form->DbgProdutos, "Codigo"), "10004"));
    Tecla(form, Qt::Key_Return);
    teste::Clicar(form->BtPreview);  // the item is saved first
    ASSERT_EQ(Valor("select descricao from produtos where codigo='10004'"), "TORTA DE LIMÃO");
    // Both quote layouts are tried, since each has to replace an empty detailed text with the
    // description. PORTA must still appear, so the replacement does not disturb the items that
    // have one.
    for (const char *tipo : {"Orçamento", "Orçamento com Foto"}) {
        Listagem(tipo);
        Marcar({0});
        Imprimir();
        const QStringList t = Textos();
        EXPECT_TRUE(t.contains("TORTA DE LIMÃO")) << tipo << ": " << t.join('|').toStdString();
        EXPECT_TRUE(t.contains("PORTA")) << tipo << ": the items with a detailed text print it";
        teste::Clicar(form->BtPreview);
    }
}

TEST_F(Impressao, FotoDoHistoricoELidaDoItemArquivado) {
    // The live item 11 has a red photo; the archived item 11 has none.
    QImage vermelha(40, 30, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    QByteArray png;
    // The picture is encoded in memory and passed as a bound value, since PNG bytes cannot be
    // written into the statement's text the way the other rows are.
    QBuffer b(&png);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly) && vermelha.save(&b, "PNG"));
    QSqlQuery q(banco->conexao());
    ASSERT_TRUE(q.prepare("update produtos set fotoproduto=? where recno=11"));
    q.addBindValue(png);
    ASSERT_TRUE(q.exec());
    // The archived item below is given record number 11, the same as the live one with the photo.
    // A lookup by record number in the live table would therefore bring the red picture.
    Preparar("insert into prodhst (recno,empresa,numero,tipo,data,cliente,prazoentrega) values "
             "(1,'LOJA','OP-9','Z','2025-01-10','D''ÁVILA','2025-01-20')");
    Preparar("insert into prodthst (recno,empresa,numero,tipo,item,codigo,descricao,detalhada,qtde) values "
             "(11,'LOJA','OP-9','Z','01','P1','PORTA','PORTA',1)");
    Painel("Produção", "OP-9", "OP com Foto do Produto", true);
    Marcar({0});
    Imprimir();
    ASSERT_TRUE(PreImprimeNovo && PreImprimeNovo->Documento());
    for (const relatorio::ItemPagina &it : PreImprimeNovo->Documento()->paginas[0].itens) {
        if (it.tipo == relatorio::ItemPagina::Tipo::Imagem && !it.imagem.isNull()) {
            // The stored picture is red all over, so one corner pixel is enough to recognise it
            // even if it was scaled. Images without content are left out by the condition above.
            EXPECT_NE(it.imagem.pixelColor(0, 0), QColor(Qt::red)) << "the live item's photo";
        }
    }
}

TEST_F(Impressao, MateriasPrimasImpressasSeguemAsEmpresasVisiveis) {
    // With only LOJA visible, the raw material of FILIAL has to disappear from the print while
    // that of LOJA stays. Both order layouts are checked, each with its own panel opened from the
    // start.
    variaveis->EmpresaVisivel = {"LOJA"};  // CHAPA is made at FILIAL, TINTA at LOJA
    for (const char *tipo : {"Ordem de Produção", "OP com Lucratividade"}) {
        SCOPED_TRACE(tipo);
        Painel("Produção", "OP-1", tipo);
        Marcar({0});
        Imprimir();
        const QStringList t = Textos();
        EXPECT_TRUE(t.contains("TINTA")) << t.join('|').toStdString();
        EXPECT_FALSE(t.contains("CHAPA"));
    }
}

TEST_F(Impressao, RodapeDoOrcamentoPelasOpcoes) {
    Preparar("update producao set observacao='Obs do orcamento' where recno=2");
    // Each case names an option and two expected positions: whether the note comes below the
    // totals, and whether the totals stand at the foot of the page. The first case, with no
    // option, is the base for the other two.
    const struct {
        const char *opcao;
        bool memoAbaixo, noPe;
    } casos[] = {{nullptr, false, false}, {"producaoimprimirmemobottom", true, false},
                 {"producaoimprimirrodapebottom", false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opcao ? c.opcao : "sem opção");
        // The stored settings are emptied before each round, so an option from the previous case
        // does not add to the next one.
        Preparar("delete from cfblob");
        if (c.opcao) Opcao(c.opcao);
        Painel("Orçamento", "OR-2", "Orçamento");
        Marcar({0});
        Imprimir();
        ASSERT_TRUE(PreImprimeNovo && PreImprimeNovo->Documento());
        const relatorio::Documento &doc = *PreImprimeNovo->Documento();
        const size_t ultima = doc.paginas.size() - 1;
        // -1 stands for not found, as a position on the page is zero or more. The two assertions
        // after the loop stop the test if either text is missing, before the positions are
        // compared.
        double total = -1, memo = -1;
        for (const relatorio::ItemPagina &it : doc.paginas[ultima].itens) {
            if (it.tipo != relatorio::ItemPagina::Tipo::Texto) continue;
            // The text is asked from the document together with the page index, and the label is
            // compared whole, with its two blanks, so a similar label elsewhere is not taken for
            // it.
            const QString t = doc.TextoItem(it, int(ultima));
            if (t == "Total  a Pagar R$ :") total = it.caixa.top();
            if (t.contains("Obs do orcamento")) memo = it.caixa.top();
        }
        ASSERT_GE(total, 0);
        ASSERT_GE(memo, 0);
        EXPECT_EQ(memo > total, c.memoAbaixo);
        // The footer (62 mm) at the foot of an A4 page puts its totals in the last quarter.
        EXPECT_EQ(total > 297 * 0.75, c.noPe) << total;
    }
}

TEST_F(Impressao, Listagens) {
    Preparar("update cliente set fonecomercial='(14) 3522-0000'");
    // An order without items and with an unregistered client. It has to appear in the listings by
    // document with quantity 0, count in the sum 350 + 80 = 430,00, and stay out of the listing of
    // products.
    Preparar("insert into producao (recno,empresa,numero,tipo,cliente,total,prazoentrega,titulo,nf,ocorrencia) "
             "values (3,'LOJA','OP-3','Z','NINGUEM',80,'2025-03-21','Sem itens','000123','Aguardando')");
    Painel("Produção", "OP-1", "Listagem");
    EXPECT_TRUE(form->CbDestinoListagem->isHidden());
    struct Caso {
        const char *tipo, *titulo;
        QStringList presentes, ausentes;
    };
    // Each row holds the print type, the title on paper, the texts that must appear and those that
    // must not. 3,005 is the sum of the quantities of OP-1; in the listing of products the same
    // items appear one by one, as 1,005 and 2.
    const QList<Caso> casos = {
        {"Listagem", "Listagem de Produção", {"OP-1", "OP-3", "3,005", "0", "(14) 3522-0000", "Aguardando"}, {"OR-2"}},
        {"Listagem com Valor", "Listagem de Produção com Valor", {"OP-1", "350,00", "80,00", "430,00", "Total:"}, {}},
        {"Listagem com Nota Fiscal", "Listagem de Produção com Nota Fiscal", {"000123", "430,00", "Nota Fiscal"}, {}},
        {"Listagem de Produtos", "Listagem de Produtos a Produzir", {"P1 - PORTA", "1,005", "2"}, {"OP-3"}},
    };
    for (int k = 0; k < casos.size(); ++k) {
        const Caso &c = casos[k];
        Listagem(c.tipo);
        int linhas = -1;
        // The first round records the number of lines and the second compares with it. Lines left
        // over from the first print would double the count.
        for (int vez = 0; vez < 2; ++vez) {  // twice: the same lines, not twice as many
            Imprimir();
            const QStringList t = Textos();
            EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo))) << c.tipo;
            EXPECT_TRUE(t.contains("Todo o Arquivo (Ordem = " + form->TituloOrdenacaoProducao + ")")) << t.join('|').toStdString();
            for (const QString &v : c.presentes) EXPECT_TRUE(t.contains(v)) << c.tipo << " " << v.toStdString();
            for (const QString &v : c.ausentes) EXPECT_FALSE(t.contains(v)) << c.tipo << " " << v.toStdString();
            // Counts the texts that are exactly a document number: OP or OR, a dash and one digit.
            // The anchors keep titles and longer texts out of the count.
            const int n = int(t.filter(QRegularExpression("^O[PR]-\\d$")).size());
            if (vez == 1) {
                EXPECT_EQ(n, linhas) << c.tipo;
            }
            linhas = n;
        }
        // The listing of products repeats the number on each of the three items of OP-1, and OP-3
        // has none. The others have one line per document, OP-1 and OP-3.
        EXPECT_EQ(linhas, QLatin1String(c.tipo) == QLatin1String("Listagem de Produtos") ? 3 : 2) << c.tipo;
        Gravar(QStringLiteral("ListagemProducao%1").arg(k + 1).toLatin1().constData());
    }
    // The screen stands on the same document, its items loaded.
    EXPECT_EQ(F("Producao", "Numero")->AsString(), "OP-1");
    EXPECT_EQ(Ds("Produtos")->RecordCount(), 3);
}

// A company that names none of its characteristics (a blank, or the placeholder the settings row
// is created with) sees and prints their built-in captions.
TEST_F(Impressao, CaracteristicasSemTituloTemNomesProprios) {
    // Covers both forms of an unnamed caption: an empty first title and the placeholder in the
    // second. Both must give way to the built-in names, Largura and Espessura.
    Preparar("update configproducao set titulo01='',titulo02='Titulo 02'");
    catalogo->CriaTitulo02(nullptr);
    Opcao("VisivelTitulo02");
    Abrir();
    const char *padrao[] = {"Largura", "Espessura", "Quantidade", "Sanfona", "Peso", "Altura",
                            "Metragem", "Raio", "Côr", "Uso Gilete", "Slit-Sealer", "Metragem"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(form->LbCaracteristica[i]->text(), QString::fromUtf8(padrao[i])) << i;

    // Printed through the panel as the user does it: the costed order, the first destination.
    Mostrar(form);
    Clicar(form->BtPreview);
    ASSERT_FALSE(form->PnImprimir->isHidden());
    // Goes down the list as a user would. The bound is the number of entries, so a missing type
    // ends the loop, and the assertion after it reports that.
    for (int i = 0; i < form->CbTipoListagem->count() && form->CbTipoListagem->currentText() != "OP com Lucratividade"; ++i)
        Tecla(form, Qt::Key_Down);
    ASSERT_EQ(form->CbTipoListagem->currentText(), "OP com Lucratividade");
    form->CbDestinoListagem->setFocus();
    ClicarCelula(form->CbDestinoListagem, 0);
    Tecla(form, Qt::Key_Space);
    // value gives false for a position that does not exist, so an empty list fails the assertion
    // instead of reading out of range.
    ASSERT_EQ(Marcados().value(0), true);
    Clicar(form->SigaPreview);
    const QString t = Textos().join('\n');
    // The second caption is now Espessura where the seeded settings printed Cor, with the same
    // values 2,5 and 3. Paper and screen therefore take the name from the same rule.
    EXPECT_TRUE(t.contains("PORTA (Largura=2,5) (Espessura=3)")) << t.toStdString();
}

TEST_F(Impressao, FotoDoProdutoArquivoECaracteristicas) {
    // No stored picture: the item's picture file takes the photo's place.
    QImage quadro(40, 30, QImage::Format_RGB32);
    quadro.fill(Qt::red);
    const QString arquivo = PastaTelas() + "/foto_item.png";
    ASSERT_TRUE(quadro.save(arquivo));
    Preparar("update produtos set caminhofoto=" + ColocarAspas(arquivo) + " where recno=11");
    Painel("Produção", "OP-1", "OP com Foto do Produto");
    // The item has to be the current one in the grid before printing, because record 11 is the one
    // given the picture file and the raw materials.
    ClicarLinha(form->DbgProdutos, "Produtos", "recno", 11);
    // Only the second destination is ticked. After its print the list has to be fully clear, which
    // shows that the tick removed belongs to the copy printed and not to the first row.
    Marcar({1});
    Imprimir();
    EXPECT_EQ(Marcados(), (QList<bool>{false, false, false}));
    const auto doc = PreImprimeNovo->Documento();
    int imagens = 0;
    for (const relatorio::ItemPagina &it : doc->paginas[0].itens)
        if (it.tipo == relatorio::ItemPagina::Tipo::Imagem) ++imagens;
    EXPECT_GE(imagens, 1);
    const QStringList t = Textos();
    for (const char *v : {"PRODUCAO", "Largura", "2,5", "Cor", "3", "Matéria Prima", "CHAPA", "T=6", "Qt=2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << " in " << t.join('|').toStdString();
    // A characteristic of blanks is shown: its label takes the screen's caption.
    EXPECT_TRUE(t.contains(form->LbCaracteristica[2]->text())) << t.join('|').toStdString();
    Gravar("PrNotaFoto");
}

TEST_F(Impressao, FotoEspecialPagamentosPorFinanceiro) {
    // Row 0 prints payments and has no note of its own; row 1 has no payments and carries Cortar
    // antes. Every check tied to financeiro must therefore flip between the two rounds, while the
    // tax and the order's note appear in both.
    for (const auto &[linha, financeiro] : {std::pair{0, true}, std::pair{1, false}}) {
        Painel("Produção", "OP-1", "OP com Foto Especial");
        Marcar({linha});
        Imprimir();
        const QString t = Textos().join('\n');
        EXPECT_EQ(t.simplified().contains("Pago:14/03/2025 R$:100,00 CARTÃO CREDITO Conta:"), financeiro) << t.toStdString();
        EXPECT_TRUE(t.contains("12,50"));
        EXPECT_TRUE(t.contains("Obs da ordem"));
        EXPECT_EQ(t.contains("Cortar antes"), !financeiro);
        if (financeiro) Gravar("PrNotaFotoX");
    }
    // Neither customer nor prospect: an empty CPF/CNPJ.
    Preparar("update producao set cliente='NINGUEM' where recno=2");
    Painel("Orçamento", "OR-2", "Orçamento com Foto");
    Marcar({0});
    Imprimir();
    // The label is still printed, once, with no number after it. The prospect's CPF must not
    // remain from an earlier client.
    EXPECT_EQ(Textos().count("CPF/CNPJ:"), 1);
    EXPECT_FALSE(Textos().contains("111.222.333-44"));
}

TEST_F(Impressao, GradeSomaCelulasRepetidas) {
    for (auto cria : {&TGenericoDb::CriaGrade, &TGenericoDb::CriaGradeDesc1, &TGenericoDb::CriaGradeDesc2})
        (catalogo.get()->*cria)(nullptr);
    Preparar("insert into gradedesc1 (recno,gradedesc1) values (1,'S'),(2,'M'),(3,'L')");
    Preparar("insert into gradedesc2 (recno,gradedesc2) values (1,'AZUL')");
    // Each grid record pairs a size with a colour: 10 is S, 20 is M and 30 is L, all in AZUL.
    Preparar("insert into grade (recno,id_gradedesc1,id_gradedesc2) values (10,1,1),(20,2,1),(30,3,1)");
    // Ties the raw materials to product P1 by its code, so CHAPA can be expected on the order's
    // grid.
    Preparar("update matprima set codigorelacao='P1'");
    // Cell 10 comes twice, 2 and 1.5, and must print as a single 3,5. With 3 for M and 0 for L the
    // total is 6,5; a separate 1,5 on paper would mean that the repeated cell was not summed.
    Preparar("insert into grademovimento (recno,empresa,numero,codigo,id_grade,qtde) values "
             "(1,'LOJA','OP-1','P1',10,2),(2,'LOJA','OP-1','P1',20,3),(3,'LOJA','OP-1','P1',30,0),"
             "(4,'LOJA','OP-1','P1',10,1.5)");
    std::shared_ptr<const relatorio::Documento> doc;
    QStringList titulos;
    // Replaces the running of modal windows, which would otherwise wait for a user. The function
    // takes the document from the preview, notes the window title and answers as if the window had
    // been closed.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *p = qobject_cast<TPreImprimeFast *>(f)) doc = p->Documento();
        titulos << f->windowTitle();
        return int(QDialog::Rejected);
    });
    auto textos = [&] { return doc ? TextosDocumento(*doc) : QStringList(); };
    Painel("Produção", "OP-1", "Ordem Produção Grade");
    Marcar({0});
    ClicarCelula(form->CbDestinoListagem, 0);
    Imprimir();
    ASSERT_TRUE(doc) << roteiro->ultimoTexto().toStdString();
    QStringList t = textos();
    for (const char *v : {"Ordem de Produção Grade", "S", "M", "L", "AZUL", "3,5", "3", "0", "6,5", "CHAPA", "CLIENTE"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << " in " << t.join('|').toStdString();
    EXPECT_FALSE(t.contains("1,5")) << "the repeated S cell is summed";
    if (doc) relatorio::GravarImagemPagina(*doc, 0, PastaTelas() + "/producaoorcamentograde.png", 60);
    // The work table is gone afterwards.
    EXPECT_FALSE(QSqlQuery(ConexaoPorTipo("local")->BancoSql()).exec("select 1 from ImpProducaoGradetemp"));

    // The listing covers the list's documents; a document without movements is refused.
    doc.reset();
    Listagem("Listagem Produção Grade");
    Imprimir();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(textos().contains("Listagem de grade a produzir"));
    EXPECT_TRUE(textos().contains("OP-1"));
    // A quote's grid leaves the raw material out.
    Preparar("update producao set tipo='3' where recno=1");
    Preparar("update produtos set tipo='3' where numero='OP-1'");
    doc.reset();
    Painel("Orçamento", "OP-1", "Orçamento Grade");
    Marcar({0});
    ClicarCelula(form->CbDestinoListagem, 0);
    Imprimir();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(textos().contains("Orçamento"));
    EXPECT_TRUE(textos().contains("6,5"));
    EXPECT_FALSE(textos().contains("CHAPA"));
    Preparar("update producao set tipo='Z' where recno=1");
    // With no grid movements left there is nothing to lay out, so the order is refused with a
    // message and no preview is created.
    Preparar("delete from grademovimento");
    doc.reset();
    Painel("Produção", "OP-1", "Ordem Produção Grade");
    Marcar({0});
    Imprimir();  // the refusal may end the command
    EXPECT_FALSE(doc);
    EXPECT_TRUE(roteiro->ultimoTexto().contains("não existe movimentação de grade"));
}

TEST_F(Impressao, GradeComFotoLimiteDeMarcas) {
    for (auto cria : {&TGenericoDb::CriaGrade, &TGenericoDb::CriaGradeDesc1, &TGenericoDb::CriaGradeDesc2,
                      &TGenericoDb::CriaTmpMarca})
        (catalogo.get()->*cria)(nullptr);
    if (TabelaMarca.isEmpty()) TabelaMarca = QStringLiteral("marcazz");
    Preparar("insert into grademovimento (recno,empresa,numero,codigo,id_grade,qtde) values (1,'LOJA','OP-1','P1',10,2)");
    std::shared_ptr<const relatorio::Documento> doc;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *p = qobject_cast<TPreImprimeFast *>(f)) doc = p->Documento();
        return int(QDialog::Rejected);
    });
    // The marks are kept on a connection of their own, apart from the orders. Leftovers are
    // deleted first, since the first part of the test depends on there being none.
    ConexaoBanco *tmp = ConexaoPorTipo("tmp");
    QSqlQuery(tmp->BancoSql()).exec("delete from " + TabelaMarca);
    // No marks: every item after the notice.
    Painel("Produção", "OP-1", "Ordem Produção Grade com Foto");
    Marcar({0});
    ClicarCelula(form->CbDestinoListagem, 0);
    Imprimir();
    // Searches all the messages because the notice need not be the last one. It only informs: the
    // print goes on with every item, as the next check confirms.
    EXPECT_TRUE(std::any_of(roteiro->mostradas.cbegin(), roteiro->mostradas.cend(),
                            [](const PedidoMensagem &m) { return m.texto.contains("será exibido todos os registros"); }));
    EXPECT_TRUE(doc) << roteiro->ultimoTexto().toStdString();
    if (doc) relatorio::GravarImagemPagina(*doc, 0, PastaTelas() + "/producaoorcamentograde-16052017.png", 60);
    // Eleven marks: refused, the copy stays ticked.
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(QSqlQuery(tmp->BancoSql()).exec(QStringLiteral("insert into %1 (marca) values ('%2')").arg(TabelaMarca).arg(100 + i)));
    doc.reset();
    Marcar({1});
    Imprimir();  // the refusal ends the command
    EXPECT_FALSE(doc);
    EXPECT_TRUE(roteiro->ultimoTexto().contains("selecione apenas dez registros"));
    // Row 0 was cleared by the first print and row 1 keeps its tick because the refusal comes
    // before the copy counts as printed. The user can correct the marks and print again without
    // ticking anew.
    EXPECT_EQ(Marcados(), (QList<bool>{false, true, false}));
}

TEST_F(Impressao, ModeloDaEmpresaPeloNomeBase) {
    // The company's own template: the order's head and its items from the numbered queries.
    ASSERT_TRUE(QDir().mkpath(CaminhoSistema("fastreport")));
    QFile f(CaminhoSistema("fastreport/modelocasa.fr3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A small template with one field from each query: Frx01 gives the order's head, Frx03 the
    // client and Frx02 the items, which repeat in the detail band.
    f.write(R"({"nome": "modelocasa", "bandas": [
      {"tipo": "cabecalhoPagina", "nome": "Cab", "altura": 10, "elementos": [
        {"tipo": "campo", "nome": "Num", "campo": "numero", "fonteDados": "Frx01", "x": 0, "y": 0, "largura": 40, "altura": 5},
        {"tipo": "campo", "nome": "Cli", "campo": "nome", "fonteDados": "Frx03", "x": 50, "y": 0, "largura": 80, "altura": 5}]},
      {"tipo": "detalhe", "nome": "Itens", "fonteDados": "Frx02", "altura": 5, "elementos": [
        {"tipo": "campo", "nome": "Desc", "campo": "detalhada", "fonteDados": "Frx02", "x": 0, "y": 0, "largura": 80, "altura": 5}]}]})");
    // Closed before the print so that the whole content is on disk when the template is read.
    f.close();
    // The first file name carries a path that leads elsewhere, yet the template is expected from
    // the fastreport folder: only modelocasa.fr3, the base name, counts. The second row has no
    // file, and the last two have titles with words used by the fixed types.
    Preparar("insert into impressaotipo (modulo,ativo,tituloformulario,nomeformulario) values "
             "('producao','S','Modelo da Casa','../../outra/modelocasa.fr3'),('producao','S','Sem Arquivo',''),"
             "('producao','S','Listagem de Entregas','modelocasa.fr3'),('producao','S','Grade da Casa','modelocasa.fr3')");
    std::shared_ptr<const relatorio::Documento> doc;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *janela) {
        if (auto *p = qobject_cast<TPreImprimeFast *>(janela)) doc = p->Documento();
        return int(QDialog::Rejected);
    });
    Painel("Produção", "OP-1", "Modelo da Casa");
    Imprimir();
    ASSERT_TRUE(doc);
    QStringList t;
    for (const relatorio::ItemPagina &it : doc->paginas[0].itens)
        if (it.tipo == relatorio::ItemPagina::Tipo::Texto) t << doc->TextoItem(it, 0);
    EXPECT_TRUE(t.contains("OP-1"));
    EXPECT_TRUE(t.contains("D'ÁVILA LTDA"));
    // The detail band runs once for each item of the order, and all three have PORTA as their
    // detailed text.
    EXPECT_EQ(t.count("PORTA"), 3);
    // A template is printed as one whatever words its title shares with the fixed types.
    for (const char *titulo : {"Listagem de Entregas", "Grade da Casa"}) {
        doc.reset();
        Listagem(titulo);
        EXPECT_TRUE(form->CbDestinoListagem->isHidden()) << titulo;
        Imprimir();
        ASSERT_TRUE(doc) << titulo;
        EXPECT_TRUE(TextosDocumento(*doc, 0).contains("D'ÁVILA LTDA")) << titulo;
    }
    // A title without a template file name prints nothing.
    doc.reset();
    Listagem("Sem Arquivo");
    Imprimir();
    EXPECT_FALSE(doc);
}

// Checks the date rule on its own, without screen or database. The days are taken off the deadline
// unless the result falls before today, 14/03: 19 - 3 gives 16; 16 - 3 would be 13, so the
// deadline of 16 stays; 17 - 3 gives 14, which is today and accepted; zero days leave 19
// unchanged.
TEST(ImpressaoRegras, EntregaDaCopia) {
    const QDate hoje(2025, 3, 14);
    struct Caso {
        QDate prazo;
        int dias;
        QDate esperado;
    };
    for (const Caso &c : {Caso{QDate(2025, 3, 19), 3, QDate(2025, 3, 16)}, Caso{QDate(2025, 3, 16), 3, QDate(2025, 3, 16)},
                          Caso{QDate(2025, 3, 17), 3, QDate(2025, 3, 14)}, Caso{QDate(2025, 3, 19), 0, QDate(2025, 3, 19)}})
        EXPECT_EQ(EntregaDaCopia(c.prazo, c.dias, hoje), c.esperado) << c.prazo.toString().toStdString();
}

}  // namespace
