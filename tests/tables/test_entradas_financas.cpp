// The finance, tax and SPED tables opened in the editor: statements, titles, rights, columns,
// the IBPT table on the workstation, the credit registers and the tax tables' save rules.
#include "ambiente_tabelas.h"

#include "core/editartabela.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/sql/gridmodel.h"
#include "sped/RelSpedFiscal.h"
#include "support/ritmo.h"
#include "support/roteiro.h"
#include "tables/InstalarTables.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Builds the finance and tax tables and installs the editors. Tables are opened by name through
// Abrir, or through Entrada for entry points that the dispatcher does not list; both ways give a
// Visto to compare.
class Financas : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        // Without this check, a failed or skipped base SetUp would go on to create tables through
        // a catalogue that may not be there.
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaBanco, &TGenericoDb::CriaConta, &TGenericoDb::CriaFormaPag,
                          &TGenericoDb::CriaCcustos, &TGenericoDb::CriaCcustop, &TGenericoDb::CriaPriSec,
                          &TGenericoDb::CriaMaster, &TGenericoDb::CriaTabOcor, &TGenericoDb::CriaTabOco,
                          &TGenericoDb::CriaRateio, &TGenericoDb::CriaOcorreuHst, &TGenericoDb::CriaNatureza,
                          &TGenericoDb::CriaTributo, &TGenericoDb::CriaTribpiscofins, &TGenericoDb::CriaIpi,
                          &TGenericoDb::CriaTabCest, &TGenericoDb::CriaPisServico, &TGenericoDb::CriaPisRetencao,
                          &TGenericoDb::CriaSped1200_1210, &TGenericoDb::CriaSpedF120, &TGenericoDb::CriaEmpresa})
            (catalogo.get()->*cria)(nullptr);
        InstalarTables();
    }
    void TearDown() override {
        // The table editor is replaced by an empty one before the base takes the environment down.
        DefinirEditorTabela({});
        EditorTabelas::TearDown();
    }
    // An entry point the dispatcher does not list, on a new editor.
    TTabelasAdmin *Entrada(const char *nome, const QString &modo) {
        TTabelasAdmin *e = Novo();
        // The entry runs to its end here, so rights, currency symbol and aoMostrarModal must be
        // set before Entrada is called. The name has to be one of the registered keys, as the
        // value found is called at once.
        EntradasTabelas().value(QString::fromLatin1(nome))(*e, modo);
        return e;
    }
};

TEST_F(Financas, TabelasAbremPeloNomeComTituloColunasEBotoes) {
    // One right for a table should light one button: "cprexcluirbanco" gives banco only E, and
    // "cprimprimircsecundario" gives ccustos its P. The F of the filter shows without any right,
    // and natureza expects its four buttons although no right here names it.
    holder->ListaDireitos = {"cprexcluirbanco", "cprincluirfpagamento", "cprimprimircsecundario", "masteralterar",
                             "tabelaocorrenciaincluir", "tributoexcluir", "piscofinsalterar", "ipiincluir",
                             "pisretencaoexcluir", "pisservicoalterar"};
    SimboloMoeda = "R$";
    Preparar("insert into banco (codigo,descricao,instrucao) values ('001','Banco do Brasil','Nao receber apos')");
    // Titles are prefixes, so the record count after them is left open, and a null column skips
    // the column check. natureza and naturezaoperacao are two names with the same expected title
    // and buttons.
    const struct {
        const char *nome, *titulo, *coluna, *botoes;
    } casos[] = {
        {"banco", " Tabela de bancos", "Descrição", "E"},
        {"formapag", " Forma de Pagamento", "(A=avista P=prazo", "I"},
        {"ccustos", " Plano de contas", "(D)espesa (R)eceita (A)mbos", "PF"},
        {"centroresultados", " Centro de Resultado", nullptr, "F"},
        {"master", " Centro Resultado Master", "Descrição", "AF"},
        {"tabocor", " Tabela de Ocorrência", "Ocorrência", "I"},
        {"tributo", " Situação Tributária", nullptr, "E"},
        {"tribpiscofins", " Pis e Cofins", nullptr, "A"},
        {"ipi", " Código cst de Ipi", nullptr, "I"},
        {"pisretencao", " Código de Retenção Pis e Cofins", "Código", "E"},
        {"pisservico", " Código de serviço", nullptr, "A"},
        {"natureza", " Natureza da Operação", nullptr, "EIAP"},
        {"naturezaoperacao", " Natureza da Operação", nullptr, "EIAP"},
        // Print stays off whatever the rights; the filter is on.
        {"tabcest", " Código Especificador da Substituição Tributária – CEST", nullptr, "EIAF"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const Visto v = Abrir(QString::fromLatin1(c.nome));
        EXPECT_TRUE(v.titulo.startsWith(QString::fromUtf8(c.titulo))) << v.titulo.toStdString();
        // A list without columns ends the test here; the other checks only report and go on to the
        // next table.
        ASSERT_FALSE(v.colunas.isEmpty());
        if (c.coluna) { EXPECT_TRUE(v.colunas.contains(QString::fromUtf8(c.coluna))) << v.colunas.join('|').toStdString(); }
        EXPECT_EQ(v.botoes, QString::fromLatin1(c.botoes));
    }
}

TEST_F(Financas, BancoMostraAObservacaoEODolarOSimboloDaMoeda) {
    // Emptying the table first makes the row below the only one, so the memo must show its
    // instruction.
    Preparar("delete from banco");
    Preparar("insert into banco (codigo,descricao,instrucao) values ('001','Banco do Brasil','Nao receber apos')");
    // The pages and the memo are checked inside the callback, while the editor stands open on the
    // row.
    Abrir("banco", "", "", [](TTabelasAdmin *e) {
        EXPECT_TRUE(e->Pg->isTabVisible(e->Pg->indexOf(e->PgMemo)));
        EXPECT_EQ(e->Pg->tabText(e->Pg->indexOf(e->PgMemo)), "Observação para Boleto");
        EXPECT_EQ(e->DbMemo->toPlainText(), "Nao receber apos");
        EXPECT_EQ(e->Pg->property("Tag").toInt(), 20);
    });
    // The fixture does not create this table, so the test does it before inserting the rate.
    catalogo->CriaDolar(nullptr);
    Preparar("insert into dolar (data,valor,valoroficial) values ('2025-03-01',5.1234,5.2)");
    // The symbol becomes part of both value titles, "US$ Paralelo" and "US$ Oficial", so it is set
    // before the editor opens.
    SimboloMoeda = "US$";
    TTabelasAdmin *e = Entrada("dolar", "");
    const Visto v = Ver(e);
    EXPECT_EQ(v.colunas, (QStringList{"Data", "US$ Paralelo", "US$ Oficial"}));
    // The stored 5.1234 is displayed with three decimals and a decimal comma.
    EXPECT_EQ(e->DatasetGrade()->FindField("valor")->DisplayText(), "5,123");
}

TEST_F(Financas, CentroDeResultadoSalvaDetalheComIncluirOuAlterar) {
    // Saving the detail needs the right to insert or the right to change; the right to delete
    // alone enables none of the three buttons.
    const struct {
        QStringList direitos;
        bool incluir, alterar, salvar;
    } casos[] = {
        {{"cprincluirprisec"}, true, false, true},
        {{"cpralterarprisec"}, false, true, true},
        {{"cprexcluirprisec"}, false, false, false},
    };
    for (const auto &c : casos) {
        // The rights change before each opening because the auxiliary buttons are set from them as
        // the editor opens.
        holder->ListaDireitos = c.direitos;
        Abrir("centroresultados", "", "", [&](TTabelasAdmin *e) {
            EXPECT_EQ(e->BtIncluirAux->isEnabled(), c.incluir);
            EXPECT_EQ(e->BtAlterarAux->isEnabled(), c.alterar);
            EXPECT_EQ(e->BtSalvarAux->isEnabled(), c.salvar);
            // The second grid must be fed by the auxiliary dataset, not by the main list.
            EXPECT_EQ(e->DbgQuery->model(), e->Fonte(e->Dados->AuxPrisec));
            EXPECT_EQ(e->Pg->tabText(e->Pg->indexOf(e->PgQuery)), "Plano de Contas");
            EXPECT_EQ(e->CbTipoListagem->currentText(), "Listagem Centro de Resultados");
        });
    }
}

TEST_F(Financas, RateioSaldoEHistoricoDeCobranca) {
    // Deleting an apportionment follows "verrateio" only.
    holder->ListaDireitos = {"verrateio"};
    EXPECT_EQ(Ver(Entrada("rateio", "")).botoes, "E");
    holder->ListaDireitos = {"incluirrateio", "alterarrateio"};
    EXPECT_EQ(Ver(Entrada("rateio", "")).botoes, "IA");

    // The balance view: only Preview by its right, nothing typed.
    holder->ListaDireitos = {"cprimprimirsaldo", "cprincluirconta", "cpralterarconta"};
    // The balance is read from a working table in the database whose name ends in "tmp", so the
    // table is created and filled there before the entry is called.
    Preparar("create table `" + banco->nome() + "tmp`." + TabelaTempSaldo +
             " (recno int auto_increment primary key, clienteconta varchar(30), saldo double)");
    Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempSaldo + " (clienteconta,saldo) values ('Caixa',-3)");
    Visto v;
    // The balance opens as a modal, so its state is captured in this hook, and the checks after
    // Entrada read the copy in v.
    aoMostrarModal = [&](TTabelasAdmin *e) {
        v = Ver(e);
        EXPECT_EQ(e->Grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(e->BtGravar->isEnabled());
        EXPECT_EQ(e->PintorGrade, "DrawSaldo");
    };
    Entrada("saldo", "de março");
    // The mode passed to the entry is placed in the title between the fixed text and the record
    // count.
    EXPECT_EQ(v.titulo, " Saldo de Conta Bancária de março - 1 Registro(s)");
    // The rights to insert and change accounts are granted above, yet neither button may light up
    // in this view.
    EXPECT_EQ(v.botoes, "P");
    // The hook has to go before the next entry: it would overwrite v and apply the balance checks
    // to another table's editor.
    aoMostrarModal = nullptr;

    // The collection history: the last hundred, newest first, no record button.
    holder->ListaDireitos = {"tabelaocorrenciaincluir", "cprincluirconta"};
    QStringList linhas;
    // Of 105 rows, D105 down to D6 fit in the hundred, and the dataset opens on D105.
    for (int i = 1; i <= 105; ++i) linhas << QStringLiteral("('LOJA','D%1')").arg(i);
    Preparar("insert into ocorreuhst (Empresa,Documento) values " + linhas.join(','));
    TTabelasAdmin *h = Entrada("ocorreuhst", "");
    v = Ver(h);
    EXPECT_EQ(v.linhas, 100);
    EXPECT_EQ(v.botoes, "");
    EXPECT_EQ(Texto(h->DatasetGrade(), "Documento"), "D105");
    EXPECT_EQ(v.colunas.mid(0, 3), (QStringList{"Vendedor", "Empresa", "Documento"}));
}

// The number of instalments is edited on the complementary page, where label 0 and field 0 form a
// pair, and it must not appear as a column of the list as well.
TEST_F(Financas, FormasDePagamentoMostramAsParcelasNaPaginaComplementar) {
    Preparar("delete from formapag");
    Preparar("insert into formapag (descricao,empresa,qtdediv,p1) values ('Cartão','LOJA',3,30)");
    TTabelasAdmin *e = Entrada("formapag", "");
    // The entry returns with the editor still on screen, so it can be inspected directly, without
    // the modal hook.
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->Pg->isTabVisible(e->Pg->indexOf(e->PgComplemento)));
    EXPECT_EQ(e->Lb[0]->text(), "Qtde parcelas");
    EXPECT_EQ(e->Db[0]->text(), "3");
    EXPECT_FALSE(Ver(e).colunas.contains("Qtde parcelas"));
}

TEST_F(Financas, IbptSoLeituraNoBancoDaEstacao) {
    // The workstation's database stands apart from the shared one.
    db->Local.Desconectar();
    db->Local.Host = db->Tmp.Host;
    db->Local.Porta = db->Tmp.Porta;
    db->Local.HostLocal = db->Tmp.HostLocal;
    db->Local.NomeBanco = db->Tmp.NomeBanco;
    db->Local.Usuario = db->Tmp.Usuario;
    db->Local.Senha = db->Tmp.Senha;
    catalogo->CriaIbptax(nullptr);
    // The copy takes over the table's structure and none of its rows, so the two databases differ
    // only in what is inserted next.
    Preparar("create table ibptax like `" + banco->nome() + "tmp`.ibptax");
    // One row here against two on the workstation: both the record count and the first description
    // tell which table was read.
    Preparar("insert into ibptax (codigo,descricao) values ('01','DA REDE')");
    Preparar("insert into `" + banco->nome() + "tmp`.ibptax (codigo,descricao) values ('02','DA ESTACAO'),('03','X')");
    // All three rights are granted to show that the list stays read-only in spite of them.
    holder->ListaDireitos = {"ibptaxincluir", "ibptaxalterar", "ibptaxexcluir"};
    // Both start as true, so the checks for false fail if the callback does not run.
    bool gravar = true, cancelar = true;
    QString descricao, semFiltro;
    const Visto v = Abrir("ibptax", "", "25.1.A", [&](TTabelasAdmin *e) {
        gravar = e->BtGravar->isEnabled();
        cancelar = e->BtCancelar->isEnabled();
        descricao = Texto(e->DatasetGrade(), "descricao");
        // Clearing the filter reads the workstation's table again, not the shared one. This
        // read-only list has no filter button: the rule of the filter's Cancelar is run here as
        // its button runs it on the lists that have one.
        e->FtCancelarClick();
        semFiltro = QString::number(e->DatasetGrade()->RecordCount()) + "|" + Texto(e->DatasetGrade(), "descricao");
    });
    // The third argument given to Abrir is the table's version text, and it must reach the title.
    EXPECT_EQ(v.titulo, " Tabela Ibptax 25.1.A - 2 Registro(s)");
    EXPECT_EQ(v.botoes, "");
    EXPECT_FALSE(gravar);
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(descricao, "DA ESTACAO");
    EXPECT_EQ(semFiltro, "2|DA ESTACAO");
}

TEST_F(Financas, RegistrosDeCreditoPelaTelaDoSped) {
    // The register's company is one of the companies.
    Preparar("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
    // Both registers live in one table. With one row for each, a title of "1 Registro(s)" proves
    // that the list is limited to its own register.
    Preparar("insert into sped1200_1210 (empresa,registro,COD_AJ_APUR,SLD_CRED,TIPO_UTIL) values "
             "('LOJA','1200','SP000207',10.5,''),('LOJA','1210','','', 'SD')");
    // The rights are separate by register: inserting for 1200 only, changing for 1210 only.
    holder->ListaDireitos = {"sped1200incluir", "sped1210alterar"};
    TFrmSpedFiscal tela;
    Mostrar(&tela);
    // The first five columns differ between the registers only in the last of them, index 4, so
    // that title tells which layout was opened.
    const struct {
        QToolButton *botao;
        const char *titulo, *coluna4, *botoes, *registro;
    } casos[] = {
        {tela.ImSped1200, " Registro 1200 - 1 Registro(s)", "COD_AJ_APUR", "I", "1200"},
        {tela.ImSped1210, " Registro 1210 - 1 Registro(s)", "TIPO_UTIL", "A", "1210"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.registro);
        Visto v;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            v = Ver(e);
            sql::Dataset *ds = e->DatasetGrade();
            // Going by the column order checked below, these are the record number and the
            // register, which the user may not type.
            EXPECT_TRUE(ds->Fields(0)->ReadOnly());
            EXPECT_TRUE(ds->Fields(2)->ReadOnly());
            EXPECT_EQ(Texto(ds, "registro"), c.registro);
            // A row typed in the list belongs to its register (Incluir on, whatever the right).
            e->BtIncluir->setEnabled(true);
            Mostrar(e);
            // Only the company is typed. The register must be filled in by the editor, which the
            // query after the click confirms for the new FILIAL row.
            EXPECT_TRUE(IncluirDigitando(e, {{"empresa", "FILIAL"}}));
        };
        // Reset for each button, so the count of 1 below means that this click opened exactly one
        // editor.
        modais = 0;
        AbrirPaginasDe(c.botao);  // the buttons lie on the "Tabelas" page
        Clicar(c.botao);
        EXPECT_EQ(modais, 1);
        EXPECT_EQ(v.titulo, c.titulo);
        EXPECT_EQ(v.colunas.mid(0, 5), (QStringList{"Recno", "EMPRESA [F3]", "Registro", "Data", c.coluna4}));
        EXPECT_EQ(v.botoes, c.botoes);
        EXPECT_EQ(Valor(QStringLiteral("select registro from sped1200_1210 where empresa='FILIAL' and registro='") +
                        c.registro + "'"),
                  c.registro);
    }
    // The hook refers to variables of the finished loop, so it must be removed before another
    // editor could open.
    aoMostrarModal = nullptr;
    // Another register opens nothing.
    modais = 0;
    EditarTabela("sped1200_1210", "1300", "", 0, "1300", nullptr);
    EXPECT_EQ(modais, 0);
}

// Enter never saves past a refusal: a credit use whose last column holds a negative amount, then
// Enter and the message's Ok, stores no row; letters never land in that column at all.
TEST_F(Financas, EnterNaUltimaColunaRecusadaNaoGravaALinha) {
    Preparar("insert into empresa (descricao) values ('LOJA')");
    holder->ListaDireitos = {"sped1210incluir", "sped1210alterar"};
    // The message script and the refusal mode are declared outside the hook, so both are in force
    // during the whole modal call and the hook can read the last message.
    RoteiroMensagens roteiro;
    RecusasComoMensagens recusas;
    QString letras, recusa;
    // Starts as Inactive, so the expected Insert can only come from the hook having run.
    sql::DatasetState estado = sql::DatasetState::Inactive;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        Mostrar(e);
        ClicarBotao(e, "BtIncluir");
        // After Incluir the highlighted row is the new one, and its number is used for the typing
        // that follows.
        const int linha = LinhaDestacada(e->Grid1);
        DigitarNaCelula(e->Grid1, linha, "empresa", "LOJA");
        DigitarNaCelula(e->Grid1, linha, "Data", "31/03/2025");
        // The last column is where Enter would normally finish the row and save it, so the refusal
        // has to be provoked exactly there.
        const int ultima = e->Grid1->model()->columnCount() - 1;
        if (auto *celula = qobject_cast<QLineEdit *>(DigitarNaCelula(e->Grid1, linha, ultima, "xyz"))) letras = celula->text();
        DigitarNaCelula(e->Grid1, linha, ultima, "-5");
        Tecla(e, Qt::Key_Return);
        // The message is read right after the key, and the dataset state after it: the row must
        // still be pending in Insert, neither stored nor dropped.
        recusa = roteiro.ultimoTexto();
        estado = e->DatasetGrade()->State();
    };
    EditarTabela("sped1200_1210", "1210", "", 0, "LOJA", nullptr);
    EXPECT_EQ(letras, "");
    EXPECT_EQ(recusa, "'-5' não é um valor válido para VL_CRED_UTIL: não aceita valor negativo.");
    EXPECT_EQ(estado, sql::DatasetState::Insert);
    EXPECT_EQ(Valor("select count(*) from sped1200_1210"), "0");
}

// A row saved with no company is refused on that cell: the caret is there, and what is typed at a
// person's pace under the refusal is its text, however the refusal is answered.
TEST_F(Financas, TeclasSobARecusaDaEmpresaEmBrancoVaoParaACelula) {
    Preparar("insert into empresa (descricao) values ('LOJA')");
    holder->ListaDireitos = {"sped1200incluir", "sped1200alterar"};
    RecusasComoMensagens recusas;
    // The same scene is repeated for each way of answering the refusal; the caret and the typed
    // text must come out the same.
    for (const auto &c : RespostasDaRecusa) {
        SCOPED_TRACE(c.caso);
        QStringList vistas;
        QString texto;
        // The two start values differ on purpose, so the comparison fails if the hook does not
        // run.
        int coluna = -1, esperada = -2;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            Mostrar(e);
            ClicarBotao(e, "BtIncluir");
            const int linha = LinhaDestacada(e->Grid1);
            // Date and adjustment code are filled in and the company is left blank, so it is the
            // only reason for the refusal.
            DigitarNaCelula(e->Grid1, linha, "Data", "31/03/2025");
            DigitarNaCelula(e->Grid1, linha, "COD_AJ_APUR", "SP000207");
            {
                // The collector lives only in this block, so the texts are copied out before it
                // closes.
                MensagensNaTela tela;
                // The save click is handed over as the action that brings up the refusal, so the
                // letters of "LOJA" are typed from that moment on and not before it.
                DigitarNoRitmo(e, "LOJA", 100, c.resposta, [&] { ClicarBotao(e, "BtGravar"); });
                for (const auto &m : tela.mostradas) vistas << m.texto;
            }
            coluna = e->Grid1->currentIndex().column();
            esperada = ColunaDe(e->Grid1, "empresa");
            QWidget *aberto = EditorAberto(e->Grid1);
            // The cell's editor may be a combo box or a plain line edit. For a combo the text is
            // taken from its inner line edit; with no editor open the text stays empty and the
            // check fails.
            auto *combo = qobject_cast<QComboBox *>(aberto);
            if (auto *edicao = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(aberto)) texto = edicao->text();
            // The pending row is cancelled, so the editor does not close with an unsaved insert
            // and the next answer starts from an empty table.
            ClicarBotao(e, "BtCancelar");
        };
        EditarTabela("sped1200_1210", "1200", "", 0, "LOJA", nullptr);
        // Exactly one message is expected: a second refusal caused by the typed letters would
        // lengthen the list.
        EXPECT_EQ(vistas, QStringList{"EMPRESA [F3] não pode ficar em branco !!!"});
        EXPECT_EQ(coluna, esperada);
        EXPECT_EQ(texto, "LOJA");
        EXPECT_EQ(Valor("select count(*) from sped1200_1210"), "0");
    }
}

// The table is empty here, so title, buttons and page captions must hold without a current record.
TEST_F(Financas, RegistroF120MostraADescricaoEmbaixo) {
    holder->ListaDireitos = {"spedf120incluir"};
    TTabelasAdmin *e = Entrada("spedf120", "");
    const Visto v = Ver(e);
    EXPECT_EQ(v.titulo, " Registro F120 - 0 Registro(s)");
    EXPECT_EQ(v.botoes, "I");
    EXPECT_EQ(e->Pg->tabText(e->Pg->indexOf(e->PgMemo)), "Descrição detalhada");
    EXPECT_EQ(e->Pg->property("Tag").toInt(), 55);
}

// ---- Save rules of the tax tables

class RegrasFiscais : public Financas {
protected:
    // Returns the last message shown while saving, or an empty text if there was none. The script
    // is local to the call, so a message from an earlier save cannot be mistaken for this one.
    QString Gravar(TTabelasAdmin *e, const QList<std::pair<const char *, QString>> &valores) {
        RoteiroMensagens roteiro;
        recusado = !IncluirDigitando(e, valores);
        return roteiro.ultimoTexto();
    }
    TTabelasAdmin *Aberta(const char *tabela) {
        return NaTela(QStringLiteral("select * from ") + QLatin1String(tabela), QLatin1String(tabela), "IA");
    }
    // Outcome of the latest Gravar only; read it before the next call overwrites it.
    bool recusado = false;
};

TEST_F(RegrasFiscais, NaturezaDaOperacao) {
    // Starts from an empty table, because the duplicate checks and the final count of 2 depend on
    // the rows saved here alone.
    Preparar("delete from natureza");
    const QString duplicada = "Ana, já existe essa natureza cadastrada, impossível duplicar, Verifique !!!";
    const QString branco = "Ana, o código ou descrição não podem ficar em branco!";
    // The cases build on each other, so their order matters. "5.102" is stored as "5102", which
    // makes both "5102" and "51.02" duplicates later. "51" is accepted, so a code that merely
    // begins another one does not clash. The text without digits gets the same message as an empty
    // code. A null stored value marks a refusal.
    const struct {
        const char *codigo, *descricao, *guardado, *mensagem;
    } casos[] = {
        {"5.102", "Venda", "5102", ""},
        {"51", "Outra", "51", ""},
        {"5102", "De novo", nullptr, "dup"},
        {"51.02", "Pontuada", nullptr, "dup"},
        {"6102", "", nullptr, "branco"},
        {"", "Sem código", nullptr, "branco"},
        {"'; drop table natureza; --", "Hostil", nullptr, "branco"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        TTabelasAdmin *e = Aberta("natureza");
        const QString m = Gravar(e, {{"codigo", QString::fromUtf8(c.codigo)}, {"descricao", QString::fromUtf8(c.descricao)}});
        const QString esperada = QString(c.mensagem) == "dup" ? duplicada : QString(c.mensagem) == "branco" ? branco : "";
        EXPECT_EQ(m, esperada);
        EXPECT_EQ(recusado, c.guardado == nullptr);
        if (c.guardado) {
            // The row is looked up by its description, since the code may be changed on its way to
            // the table.
            EXPECT_EQ(Valor(QStringLiteral("select codigo from natureza where descricao='") + c.descricao + "'"),
                      QString::fromUtf8(c.guardado));
        }
    }
    // Saving the first one again is no duplicate of itself.
    TTabelasAdmin *e = Aberta("natureza");
    // A negative result means that the row is not in the list, so the test stops before clicking
    // on it.
    const int linha = LinhaCom(e->Grid1, "codigo", "5102");
    ASSERT_GE(linha, 0);
    // The click makes this the current row, so the typing below changes it instead of adding
    // another.
    ClicarCelula(e->Grid1, linha, "codigo");
    RoteiroMensagens roteiro;
    EXPECT_TRUE(SalvarDigitando(e, {{"descricao", "Venda de mercadoria"}}));
    EXPECT_EQ(roteiro.ultimoTexto(), "");
    // Only "5102" and "51" were accepted, and changing the description must not add a third row.
    EXPECT_EQ(Valor("select count(*) from natureza"), "2");
    EXPECT_EQ(Valor("select descricao from natureza where codigo='5102'"), "Venda de mercadoria");
}

TEST_F(RegrasFiscais, PisCofinsETributoPorEmpresa) {
    // This working table holds the companies the user can see; LOJA is the only one, which makes
    // OUTRA unknown to both tax tables.
    Preparar("create table `" + banco->nome() + "tmp`." + TabelaTempEmpresaV +
             " (recno int auto_increment primary key, id_empresa int, descricao varchar(15))");
    Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempEmpresaV + " (descricao) values ('LOJA')");
    Preparar("delete from tribpiscofins");
    Preparar("delete from tributo");
    const QString invisivel = "Ana, empresa não encontrada na relação de empresas visiveis por você, verifique !!!";
    const char *recusaOutra = "'OUTRA' não é um valor válido para Empresa [ F3 ]: não está na lista.";
    RecusasComoMensagens naTela;
    // An empty message marks a row that must be saved. The exemption may be typed in lower case
    // and is stored as a capital, "s" as "S", and a blank company is accepted. Where a stored
    // exemption is given, the code must be the third value, because the query below takes it from
    // there.
    const struct {
        const char *tabela;
        QList<std::pair<const char *, QString>> valores;
        const char *mensagem;
        const char *isento;  // as stored, for a saved PIS and COFINS row
    } casos[] = {
        {"tribpiscofins", {{"Isento", "s"}, {"Empresa", "LOJA"}, {"codigo", "1"}}, "", "S"},
        {"tribpiscofins", {{"Isento", "n"}, {"Empresa", ""}, {"codigo", "2"}}, "", "N"},
        {"tribpiscofins", {{"Isento", "X"}, {"Empresa", "LOJA"}, {"codigo", "3"}}, "Ana, isento so pode ser S ou N !!!", nullptr},
        {"tribpiscofins", {{"Isento", ""}, {"codigo", "4"}}, "Ana, isento so pode ser S ou N !!!", nullptr},
        // A company the user does not see is refused as it is typed: F3 does not list it.
        {"tribpiscofins", {{"Isento", "S"}, {"codigo", "5"}, {"Empresa", "OUTRA"}}, recusaOutra, nullptr},
        {"tributo", {{"codigo", "00"}, {"descricao", "Tributada"}, {"Empresa", "OUTRA"}}, recusaOutra, nullptr},
        {"tributo", {{"Empresa", "LOJA"}, {"codigo", ""}, {"descricao", "Tributada"}},
         "Ana, código não pode ficar em branco, verifique !!!", nullptr},
        {"tributo", {{"Empresa", "LOJA"}, {"codigo", "00"}, {"descricao", ""}},
         "Ana, descrição não pode ficar em branco, verifique !!!", nullptr},
        {"tributo", {{"Empresa", "LOJA"}, {"codigo", "00"}, {"descricao", "Tributada"}}, "", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.valores.front().second.toStdString());
        TTabelasAdmin *e = Aberta(c.tabela);
        const QString m = Gravar(e, c.valores);
        EXPECT_EQ(m, c.mensagem ? QString::fromUtf8(c.mensagem) : invisivel);
        // A case counts as refused when its message has any text: "" expects a saved row, and each
        // of the warnings expects none.
        EXPECT_EQ(recusado, c.mensagem == nullptr || *c.mensagem != 0);
        if (c.isento) {
            EXPECT_EQ(Valor(QStringLiteral("select isento from tribpiscofins where codigo='") + c.valores[2].second + "'"),
                      c.isento);
        }
    }
}

}  // namespace

namespace {

TEST_F(RegrasFiscais, ListasDoDocumentoDeTransporteCarimbamOsRegistros) {
    // These tables are not among those the fixture creates, and the cases below depend on them.
    catalogo->CriaLacres(nullptr);
    catalogo->CriaUnidadeTransporteCarga(nullptr);
    catalogo->CriaCondutores(nullptr);
    catalogo->CriaVendedor(nullptr);
    catalogo->CriaVeiculoFiscal(nullptr);
    catalogo->CriaRelacaoReboque(nullptr);
    // The doubled quote is SQL escaping and the stored name is D'ARC, so the search by CPF 555
    // must bring back a name containing a quote.
    Preparar("insert into vendedor (nome,cpf) values ('JOAO MOTORISTA','111.222.333-44'),('D''ARC','555')");
    Preparar("insert into veiculofiscal (id_veiculo,placa) values ('7','ABC1D23')");
    // The cases run in order on shared tables. The first unit gets 1, the row inserted with 40
    // keeps its number when changed, and the next new unit becomes 41. An unknown plate or driver
    // name is still saved and carries its document's marks.
    const struct {
        const char *tabela;
        QList<std::pair<const char *, QString>> valores;
        const char *coluna, *esperado;
        const char *existente = nullptr;  // a row already written, changed in place of a new one
    } casos[] = {
        // A seal typed belongs to the unit shown (its marks are read-only columns or hidden).
        {"lacres", {{"numerolacre", "L1"}}, "id_undtransporte", "12"},
        {"lacres", {{"numerolacre", "L2"}}, "destinolacre", "C"},
        // The first unit of an empty table is number 1; a unit saved with a number keeps it.
        {"unidadetransportecarga", {{"tipotransporte", "1"}}, "id_undtransporte", "1"},
        {"unidadetransportecarga", {{"tipotransporte", "3"}}, "id_undtransporte", "40",
         "insert into unidadetransportecarga (id_undtransporte,tipotransporte) values ('40','1')"},
        {"unidadetransportecarga", {{"tipotransporte", "2"}}, "id_undtransporte", "41"},
        // Drivers: the name gives the CPF, the CPF the name, both typed are kept.
        {"condutores", {{"nome", "JOAO MOTORISTA"}}, "cpf", "111.222.333-44"},
        {"condutores", {{"cpf", "555"}}, "nome", "D'ARC"},
        {"condutores", {{"nome", "OUTRO"}, {"cpf", "999"}}, "cpf", "999"},
        {"condutores", {{"nome", "NINGUEM"}}, "tipo", "MDFe"},
        {"relacaoreboque", {{"placa", "ABC1D23"}}, "id_veiculo", "7"},
        {"relacaoreboque", {{"placa", "ZZZ9999"}}, "id_tabela", "12"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.valores.front().second.toStdString());
        // The existing row has to be written before the editor opens, or the list would not
        // contain it.
        if (c.existente) Preparar(c.existente);
        TTabelasAdmin *e = Aberta(c.tabela);
        // These three values describe the document that the rows belong to. They are set on the
        // open editor before anything is saved, because saving copies them into the new row.
        e->IdReferencia = "12";
        e->TipoReferencia = "MDFe";
        e->DestinoReferencia = "C";
        if (c.existente) {
            RoteiroMensagens roteiro;
            // The row just inserted is the last of the list, so for the units this picks number 40
            // and not number 1.
            ClicarCelula(e->Grid1, e->Grid1->model()->rowCount() - 1);
            ASSERT_TRUE(SalvarDigitando(e, c.valores));
            EXPECT_EQ(roteiro.ultimoTexto(), "");
        } else {
            EXPECT_EQ(Gravar(e, c.valores), "");
            ASSERT_FALSE(recusado);
        }
        // The highest recno is the row saved last, so rows left by earlier cases in the same table
        // do not disturb the check.
        EXPECT_EQ(Valor(QStringLiteral("select ") + c.coluna + " from " + c.tabela + " order by recno desc limit 1"),
                  QString::fromUtf8(c.esperado));
    }
    // One query checks the three marks together on a stored seal, whose typed value was only its
    // number.
    EXPECT_EQ(Valor("select concat(tipo,'/',id_undtransporte,'/',destinolacre) from lacres limit 1"), "MDFe/12/C");
}

}  // namespace
