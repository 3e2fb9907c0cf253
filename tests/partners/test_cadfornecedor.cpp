// The supplier register on fixture rows: opening, the save rules in order, the rename of a
// supplier in the tables that name it, the delete guard and the filter.
#include "../schema/catalogo.h"
#include "etiquetas.h"

#include "core/editartabela.h"
#include "core/janelaespera.h"
#include "database/esperaservidor.h"
#include "database/zvdb.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "partners/CadFornecedor.h"
#include "shell/frames.h"
#include "partners/InstalarPartners.h"
#include "partners/ListagensParceiros.h"
#include "output/preimprime.h"
#include "output/preimprimefast.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "partners/RegrasFornecedor.h"
#include "tables/InstalarTables.h"
#include "tables/tabelasadmin.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "support/documentos.h"
#include "support/telas.h"
#include "support/telaspaginas.h"
#include "support/perguntanatela.h"
#include "support/rele.h"
#include "support/usuario.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <atomic>
#include <thread>

using namespace zv;
using namespace zv::teste;

namespace {

TF3ComboSql *ListaAberta() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) return l;
    return nullptr;
}

class CadastroFornecedor : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaEmpresa, &TGenericoDb::CriaFornec, &TGenericoDb::CriaFornecContato,
                          &TGenericoDb::CriaFornecAvaliacao, &TGenericoDb::CriaEstado, &TGenericoDb::CriaCep,
                          &TGenericoDb::CriaLogradouro, &TGenericoDb::CriaAtividad, &TGenericoDb::CriaCfBlob,
                          &TGenericoDb::CriaEstoque, &TGenericoDb::CriaVenda, &TGenericoDb::CriaMoviHst,
                          &TGenericoDb::CriaHstConta, &TGenericoDb::CriaRecPag, &TGenericoDb::CriaCotacao,
                          &TGenericoDb::CriaCliente, &TGenericoDb::CriaImpressaoTipo, &TGenericoDb::CriaVendedor})
            (catalogo.get()->*cria)(nullptr);
        // The people an evaluation names as responsible.
        Preparar("delete from vendedor");
        Preparar("insert into vendedor (nome,apelido,demissao) values ('Pedro Lima','PEDRO',null),"
                 "('Rui Alves','RUI',null),('Saulo Antigo','SAULO','2020-01-01')");
        Preparar("create table if not exists bairro (recno int auto_increment primary key, bairro varchar(30))");
        Preparar("delete from fornec");
        Preparar("insert into empresa (descricao,siglaestado) values ('LOJA','PR')");
        Preparar("delete from estado");
        Preparar("insert into estado (codigo,descricao) values ('PR','PARANA'),('SP','SAO PAULO')");
        Preparar("insert into atividad (atividade) values ('COMERCIO')");
        Preparar("insert into fornec (id_fornecedor,fantasia,nome,empresa,cgc,estado,uf,atividade,contribuinte) values "
                 "(1,'ALFA','Alfa Ltda','LOJA','11.222.333/0001-81','PARANA','PR','COMERCIO','F'),"
                 "(2,'BETA','Beta SA','LOJA','','PARANA','PR','COMERCIO','F')");
        variaveis = std::make_unique<TVariaveis>();
        variaveis->EmpresaVisivel = {"LOJA"};
        variaveis->ListaDireitos = {"fornecedorver", "aeiincluirfornec", "aeialterarfornec", "aeiexcluirfornec"};
        ApelidoUsuario = "ANA";
        EmpresaAtual = "LOJA";
        PaisSistema = "BRASIL";
        LeDataServidor(&db->Rede);
        CriaTabelaLogMinima();
        roteiro = std::make_unique<RoteiroMensagens>();
        executor = ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *) { return int(QDialog::Rejected); });
    }
    void TearDown() override {
        delete form.data();
        ui::ZvForm::DefinirExecutorModal(executor);
        roteiro.reset();
        variaveis.reset();
        CatalogoZv::TearDown();
    }
    // The register as its opener prepares it; shown unless the right to see it is missing.
    void Abrir(const QString &nome = {}, bool mostrar = true) {
        form = new TCadastroFornecedor;
        aberto = form->PrepararEdicao("LOJA", nome);
        if (aberto && mostrar) Mostrar(form);
    }
    sql::Field *F(const char *nome) { return form->Fornec->FieldByName(nome); }
    // The supplier's row of that trade name, clicked in the grid.
    void ClicarFornecedor(const QString &fantasia) {
        QTableView *g = form->DbgFornecedor;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            if (TextoCelula(g, i, "fantasia") == fantasia) return ClicarCelula(g, i, "fantasia");
        ADD_FAILURE() << "no supplier " << fantasia.toStdString();
    }
    // A value typed where the user types it: a column of the supplier grid on the highlighted
    // row; else the field's edit on its page, through the list entering it opens when it has
    // one (an empty value clears it); a box clicked to "T" or back.
    void Preencher(const QString &campo, const QString &valor) {
        QTableView *g = form->DbgFornecedor;
        if (ColunaDe(g, campo) >= 0) {
            DigitarNaCelula(g, LinhaDestacada(g), campo, valor);
            if (valor.isEmpty()) Tecla(form, Qt::Key_Delete);
            return;
        }
        for (QWidget *pagina : {form->Complemento, form->PgCondicaoComercial, form->PgFiscal, form->PgExtra}) {
            QWidget *controle = form->Controle(pagina, campo);
            if (!controle) continue;
            TrocarAba(form->PageControl, form->PageControl->indexOf(pagina));
            if (auto *caixa = qobject_cast<QCheckBox *>(controle)) {
                if (caixa->isChecked() != (valor == "T"))
                    ClicarEm(caixa, QPoint(6, caixa->height() / 2));
                Processar();
                return;
            }
            DigitarNoCampo(controle, valor);  // the click opens its list, when it has one
            if (TF3ComboSql *lista = ListaAberta()) {
                DigitarNoCampo(lista->EditF2, valor);
                Tecla(lista, Qt::Key_Return);
                return;
            }
            Tecla(form, Qt::Key_Tab);  // leaves it: its rule runs
            if (TF3ComboSql *lista = ListaAberta()) Esc(lista);  // the next edit's list
            return;
        }
        ADD_FAILURE() << "no control of " << campo.toStdString();
    }
    void Novo(const QList<QPair<const char *, QString>> &valores) {
        Clicar(form->BtIncluir);
        for (const auto &[campo, valor] : valores) Preencher(campo, valor);
    }
    // Edits the supplier of that trade name through the Editar button.
    void Editar(const QString &fantasia) {
        ClicarFornecedor(fantasia);
        Clicar(form->BtEditar);
        ASSERT_EQ(form->Fornec->State(), sql::DatasetState::Edit);
    }
    // "Salvar" clicked; true when the list it acted on left its edit.
    bool Gravar() {
        sql::Dataset *ds = form->DatasetAtual();
        Clicar(form->BtGravar);
        return ds->State() == sql::DatasetState::Browse;
    }
    int Fornecedores() { return Valor("select count(*) from fornec").toInt(); }

    std::unique_ptr<TVariaveis> variaveis;
    std::unique_ptr<RoteiroMensagens> roteiro;
    ui::ZvForm::ExecutorModal executor;
    QPointer<TCadastroFornecedor> form;
    bool aberto = false;
};

// Every page at 1366x768, pixel for pixel as the pictures kept beside this test.
TEST_F(CadastroFornecedor, PaginasComoAsDeReferencia) {
    ui::DefinirTamanhoTela(QSize(1366, 768));
    Abrir({}, false);
    CompararPaginas(form, form->PageControl, ZV_TELAS_REFERENCIA, "TCadastroFornecedor");
    ui::DefinirTamanhoTela(QSize());
}

TEST_F(CadastroFornecedor, AbreListaPorNomeENovoPorNome) {
    Abrir();
    ASSERT_TRUE(aberto);
    EXPECT_EQ(form->windowTitle(), "2 Fornecedore(s)");
    EXPECT_EQ(form->DbgFornecedor->model()->headerData(2, Qt::Horizontal).toString(), "Nome Fantasia");
    EXPECT_EQ(form->DbgFornecedor->model()->index(0, 2).data().toString(), "ALFA");
    for (int i = 0; i < form->PageControl->count(); ++i) {
        TrocarAba(form->PageControl, i);
        SalvarTela(form, "TCadastroFornecedor-" + form->PageControl->widget(i)->objectName());
    }
    Clicar(form->BtFiltro);
    SalvarTela(form->PnFiltro, "TCadastroFornecedor-Filtro");
    delete form.data();

    Abrir("BETA");
    EXPECT_EQ(form->Fornec->RecordCount(), 1);
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Browse);
    delete form.data();

    // A new supplier by name takes the defaults.
    Abrir("GAMA");
    EXPECT_EQ(form->windowTitle(), "Inclusão de Fornecedor");
    ASSERT_EQ(form->Fornec->State(), sql::DatasetState::Insert);
    const struct {
        const char *campo, *valor;
    } padroes[] = {{"fantasia", "GAMA"}, {"nome", "GAMA"}, {"tipocli", "BOM"}, {"contribuinte", "F"},
                   {"estado", "PARANA"}, {"uf", "PR"},     {"empresa", "LOJA"}, {"id_fornecedor", "3"}};
    for (const auto &p : padroes) EXPECT_EQ(F(p.campo)->AsString(), p.valor) << p.campo;
    // Saved, the new supplier's register closes.
    Preencher("atividade", "COMERCIO");
    Clicar(form->BtGravar);
    Processar();
    EXPECT_EQ(Valor("select count(*) from fornec where fantasia='GAMA'"), "1") << roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(!form || !form->isVisible());
    delete form.data();

    // Without the right to see suppliers.
    variaveis->ListaDireitos.clear();
    Abrir();
    EXPECT_FALSE(aberto);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA Você não tem Direito a Ver o Arquivo de Fornecedores, operação Abortada !!!");
}

TEST_F(CadastroFornecedor, RegrasDeGravacaoNaOrdem) {
    const struct {
        const char *nome;
        const char *opcao;  // network option switched on
        QList<QPair<const char *, QString>> valores;
        const char *mensagem;
        // A value that reaches the row other than typed (stored before): its column's list
        // refuses it only while it is typed, the save's own rule still sees it.
        QList<QPair<const char *, QString>> guardados = {};
    } casos[] = {
        {"empresa vazia", nullptr, {{"fantasia", "N1"}, {"empresa", ""}}, "ANA, Empresa não pode ficar em branco. Verifique !!!"},
        {"empresa não visível", nullptr, {{"fantasia", "N1"}},
         "ANA o nome da empresa não está cadastrado na tabela de grupo de empresas, visível para você, verifique !!!",
         {{"empresa", "OUTRA"}}},
        {"fantasia repetida", nullptr, {{"fantasia", "alfa"}}, "ANA, nome Fantasia do fornecedor já cadastrado, verifique !!!"},
        {"razão social repetida", nullptr, {{"fantasia", "N1"}, {"nome", "Beta SA"}},
         "ANA, Razão Social do fornecedor já cadastrado, verifique !!!"},
        {"atividade fora da tabela", nullptr, {{"fantasia", "N1"}}, "ANA, atividade não cadastrada, verifique !!!",
         {{"atividade", "PESCA"}}},
        {"atividade vazia sem linha vazia", nullptr, {{"fantasia", "N1"}}, "ANA, atividade não cadastrada, verifique !!!"},
        {"telefone comercial", "fornecedorfonecomercialobriga", {{"fantasia", "N1"}, {"atividade", "COMERCIO"}},
         "ANA, obrigatório preencher o Telefone Comercial. Verifique !!!"},
        {"contato", "fornecedorcontatoobriga", {{"fantasia", "N1"}, {"atividade", "COMERCIO"}},
         "ANA, obrigatório preencher o nome do contato. verifique !!!"},
        {"email", nullptr, {{"fantasia", "N1"}, {"atividade", "COMERCIO"}},
         "ANA formato do email incorreto !!!", {{"email", "sem-arroba"}}},
        {"dígito do CNPJ", nullptr, {{"fantasia", "N1"}, {"atividade", "COMERCIO"}, {"pais", "ARGENTINA"}},
         "ANA, dígito verificador do CNPJ incorreto. Verifique !!!"},
        {"CNPJ de outro, NAO", nullptr, {{"fantasia", "N1"}, {"atividade", "COMERCIO"}, {"cgc", "11.222.333/0001-81"}},
         "ANA, CNPJ de número [ 11.222.333/0001-81 ] já existe para o fornecedor [ALFA - Alfa Ltda] deseja realmente "
         "duplicar ?"},
        {"estado", nullptr, {{"fantasia", "N1"}, {"atividade", "COMERCIO"}, {"estado", ""}},
         "ANA, o Estado do fornecedor deve ser preenchido para tributação de ICMS. Verifique !!!"},
        {"contribuinte sem inscrição", nullptr, {{"fantasia", "N1"}, {"atividade", "COMERCIO"}, {"contribuinte", "T"}},
         "ANA, fornecedor contribuinte de ICMS, deve ter a inscrição estadual preenchida! Caso não seja um contribuinte, "
         "vá na aba \"condições comerciais\" e desmarque a opção \"Contribuinte que paga ICMS\"."},
    };
    catalogo->CriaPais(nullptr);
    Preparar("insert into pais (pais) values ('ARGENTINA')");
    Abrir();
    for (const auto &c : casos) {
        Preparar("delete from cfblob");
        if (c.opcao) Preparar(QString("insert into cfblob (nome,status) values ('") + c.opcao + "','T')");
        SCOPED_TRACE(c.nome);
        Novo(c.valores);
        // A CNPJ with wrong digits that reached the row where the field does not check it (foreign
        // supplier): typed, its kind refuses it.
        if (QString(c.nome) == "dígito do CNPJ") {
            EXPECT_EQ(F("pais")->AsString(), "ARGENTINA");  // chosen in its list
            PaisSistema = "ARGENTINA";
            F("cgc")->SetValue("11.222.333/0001-00");
            PaisSistema = "BRASIL";
        }
        for (const auto &[campo, valor] : c.guardados) F(campo)->SetValue(valor);
        EXPECT_FALSE(Gravar()) << c.nome;
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(Fornecedores(), 2) << c.nome;
        Clicar(form->BtCancelar);
        ASSERT_EQ(form->Fornec->State(), sql::DatasetState::Browse);
    }
    // Typed, a company or activity off its list is refused as it is typed; the row keeps what it had.
    {
        RecusasComoMensagens naTela;
        for (const auto &[campo, fora] : {std::pair{"empresa", "OUTRA"}, std::pair{"atividade", "PESCA"}}) {
            SCOPED_TRACE(campo);
            Novo({{"fantasia", "N1"}});
            const QString antes = F(campo)->AsString();
            Preencher(campo, fora);
            Tecla(form, Qt::Key_Return);
            EXPECT_TRUE(roteiro->ultimoTexto().startsWith(QStringLiteral("'%1' não é um valor válido para ").arg(fora)))
                << roteiro->ultimoTexto().toStdString();
            EXPECT_EQ(F(campo)->AsString(), antes);
            Clicar(form->BtCancelar);
        }
    }
    // An apostrophe that reaches the field (a routine's value, not typed) is refused; typed, a name
    // holding one of ' % ; " \ ` is refused as its cell is left, never stored without them.
    Novo({{"atividade", "COMERCIO"}});
    F("fantasia")->SetValue("D'AVILA");
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, não é permitido Apóstrofo no nome fantasia do Fornecedor !!! ");
    Clicar(form->BtCancelar);
    for (const char *nome : {"O'HARA", "ALFA; BETA", "50% MAIS", "CASA \"NOVA\"", "A \\ B", "`X`"}) {
        SCOPED_TRACE(nome);
        Novo({{"fantasia", QString::fromUtf8(nome)}});
        Tecla(form, Qt::Key_Tab);  // the name's cell left: its rule runs
        EXPECT_EQ(roteiro->ultimoTexto(),
                  "ANA, não é permitido utilizar os caracteres ' % ; \" \\ ` em [" + F("fantasia")->DisplayLabel() + "] !!!");
        EXPECT_EQ(F("fantasia")->AsString(), "");
        Clicar(form->BtCancelar);
        ASSERT_EQ(form->Fornec->State(), sql::DatasetState::Browse);
    }
    EXPECT_EQ(Fornecedores(), 2);

    // Right: written with its number and participant code; the duplicate CNPJ kept on "SIM".
    Preparar("delete from cfblob");
    roteiro->respostas = {"SIM"};
    Novo({{"fantasia", "N1"}, {"atividade", "COMERCIO"}, {"cgc", "11.222.333/0001-81"}});
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(id_fornecedor,'|',nome,'|',codigoparticipante>0) from fornec where fantasia='N1'"),
              "3|N1|1");
    EXPECT_EQ(form->StatusBar1->Painel(0)->text(), "Gravado");
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Browse);
    // An empty activity passes once the table holds one.
    Preparar("insert into atividad (atividade) values ('')");
    Novo({{"fantasia", "N2"}});
    EXPECT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
}

// A new company: no activity yet, so the program's own example supplier cannot be saved. The
// refusal says where activities are made; following it, the example is saved with the
// activity just made.
TEST_F(CadastroFornecedor, ExemploGravadoDepoisDeCadastrarAAtividadePelaRecusa) {
    Preparar("delete from atividad");
    Preparar("delete from fornec");
    catalogo->CriaFornec(nullptr);  // the example of a new installation
    ASSERT_EQ(Valor("select concat(fantasia,'|',ifnull(atividade,'')) from fornec"), "FORNECEDOR EXEMPLO|");
    variaveis->EmpresaVisivel << Valor("select empresa from fornec");
    const EditorTabela antes = DefinirEditorTabela(nullptr);
    InstalarTables();
    struct Volta {
        EditorTabela editor;
        ~Volta() { DefinirEditorTabela(editor); }
    } volta{antes};
    QStringList abertas;
    bool buscaEdita = false;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        abertas << f->windowTitle().trimmed();
        if (auto *busca = qobject_cast<TF3AjudaSql *>(f)) buscaEdita = busca->BtEditar->isEnabled();
        auto *tabela = qobject_cast<TTabelasAdmin *>(f);
        if (!tabela) return int(QDialog::Rejected);
        Mostrar(tabela);
        Clicar(tabela->BtIncluir);
        DigitarNaCelula(tabela->Grid1, LinhaDestacada(tabela->Grid1), "atividade", "Comercio");
        Clicar(tabela->BtGravar);
        return int(QDialog::Rejected);
    });
    const QString recusa = "ANA, atividade não cadastrada, verifique !!! A tabela de atividades está vazia: as "
                           "atividades são cadastradas clicando em \"Atividade\", na aba Complemento.";
    Abrir();
    Editar("FORNECEDOR EXEMPLO");
    // Without the right to make activities, the refusal also says who makes them.
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(roteiro->ultimoTexto(), recusa + " Peça a quem tem direito à tabela de atividades.");
    variaveis->ListaDireitos << "clienteveratividadetipocli" << "clienteincluiratividadetipocli";
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(roteiro->ultimoTexto(), recusa);
    EXPECT_EQ(form->PageControl->currentWidget(), form->Complemento);
    EXPECT_EQ(form->focusWidget(), form->Controle(form->Complemento, "atividade"));
    // F3 there looks the activities up, with the look-up's way to edit their table.
    Tecla(form, Qt::Key_F3);
    EXPECT_EQ(abertas, QStringList{"Tabela de Atividade"});
    EXPECT_TRUE(buscaEdita);
    abertas.clear();
    // The label the refusal names opens the activities' table, where one is made.
    auto *rotulo = form->findChild<QLabel *>("LbAtividade");
    ASSERT_TRUE(rotulo);
    ASSERT_EQ(rotulo->text(), "Atividade");
    ClicarEm(rotulo, QPoint(4, rotulo->height() / 2));
    Processar();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_TRUE(abertas[0].startsWith("Atividade de Cliente e Fornecedor")) << abertas[0].toStdString();
    EXPECT_EQ(Valor("select group_concat(atividade) from atividad"), "Comercio");
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Edit);
    // Back on the activity, its list offers the one just made; chosen there, the example is saved.
    TF3ComboSql *lista = ListaAberta();
    ASSERT_TRUE(lista);
    DigitarNoCampo(lista->EditF2, "Comercio");
    Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(F("atividade")->AsString(), "Comercio");
    EXPECT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(fantasia,'|',atividade) from fornec"), "FORNECEDOR EXEMPLO|Comercio");
}

TEST_F(CadastroFornecedor, RenomearLevaONomeAsTabelasDeCompraEPagar) {
    Preparar("insert into estoque (descricao,fornecedor) values ('P1','ALFA')");
    Preparar("insert into venda (cliente,tipo) values ('ALFA',2),('ALFA',4),('ALFA',1)");
    Preparar("insert into movihst (cliente,tipo) values ('ALFA',9),('ALFA',3)");
    Preparar("insert into recpag (cliente,tipo) values ('ALFA',1),('ALFA',3),('ALFA',2),('ALFA',4)");
    Preparar("insert into hstconta (cliente,tipo) values ('ALFA',3),('ALFA',2)");
    Preparar("insert into cotacao (fornecedor) values ('ALFA')");
    Abrir();
    // Cancelling an edit forgets its name: saving another supplier renames nothing.
    Editar("ALFA");
    Clicar(form->BtCancelar);
    Editar("BETA");
    Preencher("atividade", "COMERCIO");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select count(*) from venda where cliente='ALFA'"), "3");

    Editar("ALFA");
    Preencher("fantasia", "OMEGA");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(form->StatusBar1->Painel(0)->text(), "Gravado");
    const struct {
        const char *tabela, *coluna, *omega, *alfa;
    } esperado[] = {{"estoque", "fornecedor", "", ""},  {"venda", "cliente", "2,4", "1"},
                    {"movihst", "cliente", "9", "3"},   {"recpag", "cliente", "1,3", "2,4"},
                    {"hstconta", "cliente", "3", "2"},  {"cotacao", "fornecedor", "", ""}};
    for (const auto &e : esperado) {
        const QString col = e.coluna, tab = e.tabela;
        const bool temTipo = tab != "estoque" && tab != "cotacao";
        auto tipos = [&](const char *nome) {
            return Valor("select ifnull(group_concat(" + QString(temTipo ? "tipo order by tipo" : "'x'") + "),'') from " +
                         tab + " where " + col + "='" + nome + "'");
        };
        EXPECT_EQ(tipos("OMEGA"), temTipo ? e.omega : "x") << e.tabela;
        EXPECT_EQ(tipos("ALFA"), temTipo ? e.alfa : "") << e.tabela;
    }
}

// The register's connection goes through a relay that can stall it, as a server that stopped
// answering; the program's window of a wait is installed.
class FornecedorServidorParado : public CadastroFornecedor {
protected:
    void SetUp() override {
        CadastroFornecedor::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        rele = ReleServidorTeste();
        ASSERT_TRUE(ConectarPeloRele(db->Rede, *rele)) << db->Rede.Erro().text().toStdString();
        InstalarJanelaEspera();
    }
    void TearDown() override {
        DefinirAoMostrarEspera({});
        DefinirMostradorEspera({});
        sql::SetWriteRunner({});
        sql::SetReadRunner({});
        sql::SetWriteConnectionCheck({});
        if (db) db->Rede.Desconectar();
        CadastroFornecedor::TearDown();
        rele.reset();
    }
    // Another station holds the supplier's row for `ms`; returns once it holds it.
    std::thread TravarLinha(int ms) {
        std::atomic<bool> travada{false};
        std::thread outra([this, ms, &travada] {
            const QString nome = QStringLiteral("outraestacao_trava");
            {
                QSqlDatabase c = AbrirConexaoTeste(nome, banco->nome());
                QSqlQuery q(c);
                q.exec("start transaction");
                q.exec("select * from fornec where id_fornecedor=1 for update");
                travada = true;
                QThread::msleep(ms);
                q.exec("rollback");
                c.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
        while (!travada) QThread::msleep(5);
        return outra;
    }
    std::unique_ptr<Rele> rele;
};

// A save that waits on the server past a few seconds shows the wait within 5 s; "Desistir" ends
// it with nothing written, the typed value still on the screen, the unit not sent again and its
// session gone from the server. A save that waits less shows nothing and saves.
TEST_F(FornecedorServidorParado, EsperaLongaMostraJanelaEDesistirNaoGravaNada) {
    ASSERT_EQ(Valor("select engine from information_schema.tables where table_schema=database() and "
                    "table_name='fornec'"),
              "InnoDB");
    Abrir();
    ASSERT_TRUE(aberto);
    int janelas = 0;
    qint64 janelaEm = -1;
    QString textoJanela;
    quint64 sessao = 0;
    QElapsedTimer relogio;
    DefinirAoMostrarEspera([&](QWidget *janela) {
        ++janelas;
        janelaEm = relogio.elapsed();
        if (auto *t = janela->findChild<QLabel *>()) textoJanela = t->text();
        sessao = db->Rede.IdServidor();
        // What is under the window takes no click meanwhile.
        Clicar(form->BtCancelar);
        ClicarBotao(janela, "Desistir");
    });

    // Held 1.5 s by another station's lock on the row.
    Editar("ALFA");
    Preencher("nome", "Alfa Espera");
    std::thread outra = TravarLinha(1500);
    relogio.start();
    EXPECT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    outra.join();
    EXPECT_GE(relogio.elapsed(), 1000);
    EXPECT_EQ(janelas, 0);
    EXPECT_EQ(Valor("select nome from fornec where id_fornecedor=1"), "Alfa Espera");

    // The server takes the update and answers no more.
    Editar("ALFA");
    Preencher("nome", "Alfa Parada");
    const int updates = rele->Vezes("update fornec");
    rele->Armar("update fornec", Rele::Acao::Calar);
    relogio.start();
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(janelas, 1);
    EXPECT_LT(janelaEm, 5000);
    EXPECT_TRUE(textoJanela.contains("a gravação")) << textoJanela.toStdString();
    EXPECT_TRUE(roteiro->ultimoTexto().contains("nada foi gravado")) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Edit);
    EXPECT_EQ(TextoCelula(form->DbgFornecedor, LinhaDestacada(form->DbgFornecedor), "nome"), "Alfa Parada");
    EXPECT_EQ(rele->Vezes("update fornec") - updates, 1);
    ASSERT_NE(sessao, 0u);
    QElapsedTimer fim;
    fim.start();
    while (Valor(QStringLiteral("select count(*) from information_schema.processlist where id=%1").arg(sessao)) != "0" &&
           fim.elapsed() < 8000)
        QThread::msleep(50);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from information_schema.processlist where id=%1").arg(sessao)), "0");
    EXPECT_EQ(Valor("select nome from fornec where id_fornecedor=1"), "Alfa Espera");

    // Saved once the server answers again.
    rele->Armar({}, Rele::Acao::Passar);
    EXPECT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select nome from fornec where id_fornecedor=1"), "Alfa Parada");
}

// Keys typed while the wait is up are the user's text, not its answer: a space and Enter give
// nothing up (the window opens with nothing a key presses); the click on "Desistir" does, once,
// and what was typed goes back to the input, as under any message.
TEST_F(FornecedorServidorParado, TeclasSobAEsperaNaoDesistem) {
    Abrir();
    ASSERT_TRUE(aberto);
    int janelas = 0;
    bool seguiaAposTeclas = false;
    QString focoNaJanela;
    DefinirAoMostrarEspera([&](QWidget *janela) {
        ++janelas;
        if (QWidget *foco = janela->focusWidget()) focoNaJanela = foco->objectName();
        Digitar(janela, QStringLiteral("x y\n"));
        Tecla(janela, Qt::Key_Enter);
        QTest::qWait(100);
        auto *desistir = janela->findChild<QPushButton *>(QStringLiteral("BtDesistir"));
        seguiaAposTeclas = janela->isVisible() && desistir && desistir->isEnabled();
        ClicarBotao(janela, QStringLiteral("Desistir"));
    });
    Editar("ALFA");
    Preencher("nome", "Alfa Parada");
    rele->Armar("update fornec", Rele::Acao::Calar);
    const qsizetype mensagens = roteiro->mostradas.size();
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(janelas, 1);
    EXPECT_TRUE(seguiaAposTeclas);
    EXPECT_EQ(focoNaJanela, QString());
    // What was typed under the window is given back to the input the caret was in.
    Processar();
    auto *editor = qobject_cast<QLineEdit *>(EditorAberto(form->DbgFornecedor));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Alfa Paradax y");
    ASSERT_EQ(roteiro->mostradas.size() - mensagens, 1) << roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro->ultimoTexto().contains("a gravação foi abandonada (Desistir)")) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(TextoCelula(form->DbgFornecedor, LinhaDestacada(form->DbgFornecedor), "nome"), "Alfa Parada");
}

// The labels' rows stall on the server and the user gives up: one message says the labels were
// given up and none printed; no preview of a part of them.
TEST_F(FornecedorServidorParado, EtiquetasAbandonadasNaoSaoImpressas) {
    catalogo->CriaTmpEtiqueta(nullptr);
    CriarConfigEtiqueta();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ConectarPeloRele(db->Tmp, *rele));
    Abrir();
    ASSERT_TRUE(aberto);
    int janelas = 0;
    DefinirAoMostrarEspera([&](QWidget *janela) {
        ++janelas;
        ClicarBotao(janela, QStringLiteral("Desistir"));
    });
    Clicar(form->BtMala);
    rele->Armar("insert into " + TabelaTempEtiqueta.toUtf8(), Rele::Acao::Calar);
    const qsizetype mensagens = roteiro->mostradas.size();
    ClicarBotao(form, "BtSigaMalaDireta");
    db->Tmp.Desconectar();
    EXPECT_EQ(janelas, 1);
    ASSERT_EQ(roteiro->mostradas.size() - mensagens, 1) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, não foi possível gravar as etiquetas: a gravação das etiquetas foi abandonada "
                                      "(Desistir); nenhuma etiqueta foi impressa !!!");
    EXPECT_TRUE(PreImprime.isNull());
}

// The list read again (a click on a column's title) while the server stopped answering shows the
// wait within 5 s; "Desistir" keeps the screen with plain words of what became of it, the read
// not sent again; once the server answers the next click reads the list.
TEST_F(FornecedorServidorParado, ListaParadaMostraJanelaEDesistirMantemATela) {
    InstalarEsperaEscritas();
    // A read limit short enough for the stall to end without the window too.
    db->Rede.EsperaLeitura = 15;
    ASSERT_TRUE(ConectarPeloRele(db->Rede, *rele));
    Abrir();
    ASSERT_TRUE(aberto);
    int janelas = 0;
    qint64 janelaEm = -1;
    QString textoJanela;
    QElapsedTimer relogio;
    DefinirAoMostrarEspera([&](QWidget *janela) {
        ++janelas;
        janelaEm = relogio.elapsed();
        if (auto *t = janela->findChild<QLabel *>()) textoJanela = t->text();
        ClicarBotao(janela, "Desistir");
    });
    QTableView *g = form->DbgFornecedor;
    const int leituras = rele->Vezes("limit 0,500");
    rele->Armar("limit 0,500", Rele::Acao::Calar);
    relogio.start();
    ClicarTitulo(g, ColunaDe(g, "nome"));
    EXPECT_EQ(janelas, 1);
    EXPECT_LT(janelaEm, 5000);
    EXPECT_LT(relogio.elapsed(), 8000);
    EXPECT_TRUE(textoJanela.contains("a consulta")) << textoJanela.toStdString();
    EXPECT_EQ(rele->Vezes("limit 0,500") - leituras, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_TRUE(roteiro->ultimoTexto().contains("foi abandonada (Desistir)")) << roteiro->ultimoTexto().toStdString();
    EXPECT_FALSE(roteiro->ultimoTexto().contains("Lost connection")) << roteiro->ultimoTexto().toStdString();

    rele->Armar({}, Rele::Acao::Passar);
    ClicarTitulo(g, ColunaDe(g, "nome"));
    EXPECT_EQ(janelas, 1);
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(TextoCelula(g, 0, "fantasia"), "ALFA");
    EXPECT_EQ(TextoCelula(g, 1, "fantasia"), "BETA");
}

// While the user answers the message of a save given up, the server still stopped, the timers'
// work on a session still open (the clock, the messenger) brings no second wait window over it:
// the read is given up quietly and the message's "Ok" is taken at the first click.
TEST_F(FornecedorServidorParado, MensagemDaDesistenciaNaoFicaSobOutraEspera) {
    Abrir();
    ASSERT_TRUE(aberto);
    CopiaConexaoRede(db->RedeTmp);
    ASSERT_TRUE(ConectarPeloRele(db->RedeTmp, *rele)) << db->RedeTmp.Erro().text().toStdString();
    int janelas = 0, cliquesOk = 0;
    QPointer<TDisplayZelvar> mensagem;
    DefinirAoMostrarEspera([&](QWidget *janela) {
        ++janelas;
        // The server stays stopped: what the timers read from now on is held too.
        rele->Armar("zvrelogio", Rele::Acao::Calar, true);
        if (mensagem && mensagem->isVisible()) {
            // The user answers the message under it: the modal window drops the click.
            ++cliquesOk;
            Clicar(mensagem->BtOk);
        }
        ClicarBotao(janela, "Desistir");
    });
    // The program's clock timer comes due while the message is up: a read of its own, as a timer's work.
    QTimer relogioDoPrograma;
    relogioDoPrograma.setSingleShot(true);
    relogioDoPrograma.setInterval(50);
    QObject::connect(&relogioDoPrograma, &QTimer::timeout, [&] {
        ConsultaDeFundo fundo;
        QSqlQuery q;
        AbreSql(q, &db->RedeTmp, "select now(), 'zvrelogio'");
    });
    QStringList textos;
    const ApresentadorMensagem anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        textos << p.texto;
        TDisplayZelvar d;
        d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
        mensagem = &d;
        Mostrar(&d);
        relogioDoPrograma.start();
        // The user reads it while the clock's read waits on the server.
        QElapsedTimer lendo;
        lendo.start();
        while (rele->Vezes("zvrelogio") == 0 && lendo.elapsed() < 5000) QTest::qWait(20);
        QTest::qWait(TDisplayZelvar::MomentoResposta + 50);
        while (d.isVisible() && cliquesOk < 3) {
            ++cliquesOk;
            Clicar(d.BtOk);
            QTest::qWait(20);
        }
        relogioDoPrograma.stop();
        return d.Resposta->text();
    });

    Editar("ALFA");
    Preencher("nome", "Alfa Parada");
    rele->Armar("update fornec", Rele::Acao::Calar);
    EXPECT_FALSE(Gravar());
    DefinirApresentadorMensagem(anterior);
    rele->Armar({}, Rele::Acao::Passar);
    db->RedeTmp.Desconectar();
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(cliquesOk, 1);
    EXPECT_EQ(rele->Vezes("zvrelogio"), 1);
    ASSERT_EQ(textos.size(), 1) << textos.join(" / ").toStdString();
    EXPECT_TRUE(textos[0].contains("a gravação foi abandonada (Desistir)")) << textos[0].toStdString();
    EXPECT_EQ(TextoCelula(form->DbgFornecedor, LinhaDestacada(form->DbgFornecedor), "nome"), "Alfa Parada");
}

TEST_F(CadastroFornecedor, ExclusaoRecusadaQuandoONomeEstaEmUso) {
    const struct {
        const char *preparo, *mensagem;
    } usos[] = {{"insert into recpag (cliente,tipo) values ('ALFA',3)",
                 "Este Registro está sendo Utilizado em Contas Pagar / Pagas ?"},
                {"insert into estoque (descricao,fornecedor) values ('P1','ALFA')",
                 "Este Registro está sendo utilizado no cadastro de Estoque, não é possivel excluir !!!"},
                {"insert into venda (cliente,tipo) values ('ALFA','9')",
                 "Este Registro está sendo Utilizado em Movimento de Estoque ?"}};
    Abrir();
    // A receivable of the same name does not hold the supplier.
    Preparar("insert into recpag (cliente,tipo) values ('ALFA',2)");
    for (const auto &u : usos) {
        Preparar(u.preparo);
        ClicarFornecedor("ALFA");
        Clicar(form->BtExcluir);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(u.mensagem));
        EXPECT_EQ(Fornecedores(), 2);
        Preparar("delete from recpag where tipo<>2");
        Preparar("delete from estoque");
        Preparar("delete from venda");
    }
    ClicarFornecedor("ALFA");
    Clicar(form->BtExcluir);
    EXPECT_EQ(Valor("select group_concat(fantasia) from fornec"), "BETA");
    EXPECT_EQ(form->DbgFornecedor->model()->rowCount(), 1);
}

TEST_F(CadastroFornecedor, ContatosEAvaliacoesComSuasRegras) {
    Abrir();
    ClicarFornecedor("ALFA");
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
    Clicar(form->BtIncluir);
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, defina o nome do contato desse registro.");
    DigitarNaCelula(form->DbgContato, LinhaDestacada(form->DbgContato), "contato", "JOAO");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(registro,'|',contato) from forneccontato"), "1|JOAO");

    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgAvaliacao));
    Clicar(form->BtIncluir);
    const struct {
        const char *campo, *valor, *mensagem;
    } passos[] = {{"ocorrenciaquem", "PEDRO", "ANA, defina o nome do responsável desse registro."},
                  {"ocorrenciaquando", "10/03/2025 10:00", "ANA, a data da ocorrência não pode ficar em branco."},
                  {"pontuacao", "5", "ANA, a pontuação não pode ser menor ou igual a zero."},
                  {"descricao", "Entrega no prazo", "ANA, descrição da avaliação não pode ficar em branco."}};
    for (const auto &p : passos) {
        EXPECT_FALSE(Gravar()) << p.campo;
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(p.mensagem));
        DigitarNaCelula(form->DbgAvaliacao, LinhaDestacada(form->DbgAvaliacao), p.campo, p.valor);
    }
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(registro,'|',registroquem,'|',pontuacao) from fornecavaliacao"), "1|ANA|5");
}

// A contact's e-mail, CEP and birthday are stored only in their forms, and an evaluation's
// responsible only as one of the company's people, typed or chosen by F3.
TEST_F(CadastroFornecedor, ContatoEAvaliacaoSoNasSuasFormas) {
    RecusasComoMensagens naTela;
    Abrir();
    ClicarFornecedor("ALFA");
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
    Clicar(form->BtIncluir);
    DigitarNaCelula(form->DbgContato, LinhaDestacada(form->DbgContato), "contato", "JOAO");
    const struct {
        const char *campo, *digitado;
    } recusados[] = {{"email", "semarroba"}, {"cep", "abcde"}, {"aniversario", "31/02"}};
    for (const auto &c : recusados) {
        SCOPED_TRACE(c.campo);
        DigitarNaCelula(form->DbgContato, LinhaDestacada(form->DbgContato), c.campo, c.digitado);
        Tecla(form, Qt::Key_Return);
        EXPECT_TRUE(roteiro->ultimoTexto().startsWith(QStringLiteral("'%1' não é um valor válido").arg(c.digitado)))
            << roteiro->ultimoTexto().toStdString();
        EXPECT_TRUE(form->Contato->FieldByName(c.campo)->AsString().isEmpty());
        Esc(form);
    }
    for (const auto &[campo, valor] : {std::pair{"email", "joao@x.com"}, {"cep", "80010-000"}, {"aniversario", "29/02"}}) {
        DigitarNaCelula(form->DbgContato, LinhaDestacada(form->DbgContato), campo, valor);
        Tecla(form, Qt::Key_Return);
    }
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat_ws('|',contato,email,cep,aniversario) from forneccontato"),
              "JOAO|joao@x.com|80010-000|29/02");

    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgAvaliacao));
    Clicar(form->BtIncluir);
    for (const char *nome : {"ZECA", "SAULO"}) {
        SCOPED_TRACE(nome);
        DigitarNaCelula(form->DbgAvaliacao, LinhaDestacada(form->DbgAvaliacao), "ocorrenciaquem", nome);
        Tecla(form, Qt::Key_Return);
        EXPECT_TRUE(roteiro->ultimoTexto().startsWith(QStringLiteral("'%1' não é um valor válido").arg(nome)))
            << roteiro->ultimoTexto().toStdString();
        EXPECT_TRUE(form->Avaliacao->FieldByName("ocorrenciaquem")->AsString().isEmpty());
        Esc(form);
    }
    // F3 lists the people still working; the one chosen is written.
    QString consulta;
    ui::ZvForm::DefinirExecutorModal([&consulta](ui::ZvForm *f) {
        auto *busca = qobject_cast<TF3AjudaSql *>(f);
        if (!busca) return int(QDialog::Rejected);
        consulta = busca->Query->Sql();
        Mostrar(busca);
        Digitar(busca, "RU");
        Tecla(busca, Qt::Key_Return);
        return f->result();
    });
    ClicarCelula(form->DbgAvaliacao, LinhaDestacada(form->DbgAvaliacao), "ocorrenciaquem");
    Tecla(form, Qt::Key_F3);
    EXPECT_TRUE(consulta.contains("from vendedor")) << consulta.toStdString();
    EXPECT_EQ(form->Avaliacao->FieldByName("ocorrenciaquem")->AsString(), "RUI");
}

TEST_F(CadastroFornecedor, DespachanteEListaDeTelasAbremOCadastro) {
    const EditorTabela antes = DefinirEditorTabela(nullptr);
    InstalarPartners();
    QStringList titulos;
    ui::ZvForm::DefinirExecutorModal([&titulos](ui::ZvForm *f) {
        titulos << f->windowTitle();
        return int(QDialog::Rejected);
    });
    EditarTabela("fornec", "M", "", 0, "DELTA", nullptr);
    ASSERT_TRUE(FormulariosModulos().contains("TCadastroFornecedor"));
    AbrirFormularioModulo("TCadastroFornecedor");
    EXPECT_EQ(titulos, QStringList({"Inclusão de Fornecedor", "2 Fornecedore(s)"}));
    DefinirEditorTabela(antes);
}

TEST_F(CadastroFornecedor, ListasDoEnderecoEEstadoQueGrava) {
    for (auto cria : {&TGenericoDb::CriaCidade, &TGenericoDb::CriaPais}) (catalogo.get()->*cria)(nullptr);
    Preparar("insert into bairro (bairro) values ('CENTRO'),('BATEL')");
    Preparar("insert into logradouro (logradouro) values ('RUA'),('AVENIDA')");
    Preparar("insert into cidade (cidade) values ('CURITIBA'),('LONDRINA')");
    Preparar("insert into pais (pais) values ('BRASIL'),('CHILE')");
    Preparar("insert into atividad (atividade) values ('INDUSTRIA')");
    Abrir();
    Editar("ALFA");
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->Complemento));
    auto edit = [&](const char *campo) { return form->Controle(form->Complemento, campo); };
    // Entering an edit opens its list; the choice fills the field and the focus goes on.
    const struct {
        const char *campo, *valor, *proximo;
    } casos[] = {{"logradouro", "AVENIDA", "bairro"}, {"bairro", "BATEL", "numero"},
                 {"cidade", "LONDRINA", "estado"},    {"pais", "CHILE", "cidade"},
                 {"atividade", "INDUSTRIA", "foneresidencial"}};
    for (const auto &c : casos) {
        Clicar(edit("fax"));
        Clicar(edit(c.campo));
        TF3ComboSql *lista = ListaAberta();
        ASSERT_TRUE(lista) << c.campo;
        DigitarNoCampo(lista->EditF2, c.valor);
        Tecla(lista, Qt::Key_Return);
        EXPECT_FALSE(ListaAberta()) << c.campo;
        EXPECT_EQ(F(c.campo)->AsString(), c.valor);
        EXPECT_EQ(form->focusWidget(), edit(c.proximo)) << c.campo;
    }
    // The focus the list gives back opens nothing.
    QApplication::setActiveWindow(form);
    Processar();
    EXPECT_FALSE(ListaAberta());
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Edit);

    // The state's list hands over to the support edit: its code follows and the supplier is saved.
    Clicar(edit("estado"));
    TF3ComboSql *lista = ListaAberta();
    ASSERT_TRUE(lista);
    DigitarNoCampo(lista->EditF2, "SAO PAULO");
    Tecla(lista, Qt::Key_Return);
    QApplication::setActiveWindow(form);
    Processar();
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Browse) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat_ws('|',estado,uf,cidade,bairro,logradouro,pais,atividade) from fornec "
                    "where fantasia='ALFA'"),
              "SAO PAULO|SP|LONDRINA|BATEL|AVENIDA|CHILE|INDUSTRIA");
    EXPECT_EQ(form->focusWidget(), form->DbgFornecedor);
    // Browsing, the same state chosen again hands over to the support edit, which saves nothing.
    roteiro->mostradas.clear();
    Clicar(edit("estado"));
    lista = ListaAberta();
    ASSERT_TRUE(lista);
    Tecla(lista, Qt::Key_Return);
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Browse);
}

TEST_F(CadastroFornecedor, TeclasNasGradesEF3DaAtividade) {
    Preparar("insert into atividad (atividade) values ('INDUSTRIA')");
    Abrir();
    QTableView *g = form->DbgFornecedor;
    QAbstractItemModel *m = g->model();
    const int ultima = m->columnCount() - 1;
    // Enter goes to the next column and, from the last one, to the record's first page.
    ClicarCelula(g, 0, 0);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().column(), 1);
    ClicarCelula(g, 0, ultima);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(form->PageControl->currentWidget(), form->Complemento);
    EXPECT_EQ(form->focusWidget(), form->Controle(form->Complemento, "tipocli"));
    // Tab leaves the grid from its last column only.
    ClicarCelula(g, 0, ultima - 1);
    Tecla(form, Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), g);
    ClicarCelula(g, 0, ultima);
    Tecla(form, Qt::Key_Tab);
    EXPECT_NE(form->focusWidget(), g);

    // A point typed in the discount column is the decimal comma, also as the cell's first key.
    Editar("ALFA");
    const int desconto = static_cast<sql::DatasetModel *>(m)->columnOf("desconto");
    ASSERT_GE(desconto, 0);
    const struct {
        const char *teclas;
        double valor;
    } casos[] = {{"12.5", 12.5}, {".75", 0.75}};
    for (const auto &c : casos) {
        // Typed on the cell: the first key opens its editor.
        ClicarCelula(g, LinhaDestacada(g), desconto);
        Digitar(form, QString::fromUtf8(c.teclas));
        auto *editor = qobject_cast<QLineEdit *>(EditorAberto(g));
        ASSERT_TRUE(editor) << c.teclas;
        EXPECT_FALSE(editor->text().contains('.')) << editor->text().toStdString();
        Tecla(form, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(F("desconto")->AsFloat(), c.valor) << c.teclas;
    }
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select desconto from fornec where fantasia='ALFA'"), "0.75");

    // F3 on the activity column looks the table up and writes the choice.
    Editar("BETA");
    ClicarCelula(g, LinhaDestacada(g), "atividade");
    ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *f) {
        auto *busca = qobject_cast<TF3AjudaSql *>(f);
        EXPECT_TRUE(busca);
        if (!busca) return int(QDialog::Rejected);
        EXPECT_EQ(busca->windowTitle(), "Tabela de Atividade");
        Mostrar(busca);
        // The search is typed at once, over the value the field had.
        Digitar(busca, "IND");
        Tecla(busca, Qt::Key_Return);
        return f->result();
    });
    Tecla(form, Qt::Key_F3);
    EXPECT_EQ(F("atividade")->AsString(), "INDUSTRIA");

    // Enter on the contacts' last column writes the contact and starts the row over.
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
    Clicar(form->BtIncluir);
    DigitarNaCelula(form->DbgContato, 0, "contato", "JOAO");
    ClicarCelula(form->DbgContato, 0, form->DbgContato->model()->columnCount() - 1);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(form->Contato->State(), sql::DatasetState::Browse) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(form->DbgContato->currentIndex().column(), 0);
    EXPECT_EQ(Valor("select contato from forneccontato"), "JOAO");
}

// A company typed off its list and left by a click on another edit: refused, with the caret kept
// in the refused cell, never in no control.
TEST_F(CadastroFornecedor, EmpresaRecusadaGuardaOCursorNaCelula) {
    Abrir();
    RecusasComoMensagens naTela;
    QTableView *g = form->DbgFornecedor;
    Novo({{"fantasia", "N1"}});
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->Complemento));
    DigitarNaCelula(g, LinhaDestacada(g), "empresa", "OUTRA");
    ClicarEm(form->Controle(form->Complemento, "atividade"));
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("'OUTRA' não é um valor válido para "))
        << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(F("empresa")->AsString(), "LOJA");
    QWidget *foco = QApplication::focusWidget();
    ASSERT_TRUE(foco);
    EXPECT_TRUE(foco == g || g->isAncestorOf(foco)) << foco->objectName().toStdString();
    EXPECT_EQ(g->currentIndex().column(), ColunaDe(g, "empresa"));
    // What the user types next goes to that cell.
    Digitar(form, "LOJA");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(F("empresa")->AsString(), "LOJA");
}

// The e-mail, the participant code and the CEP take, as they are typed, only what their save's
// checks take: an address or a CEP is refused as the field is left, the row keeping what it had; a
// letter never enters the code; a list of addresses by ";" is kept.
TEST_F(CadastroFornecedor, EmailECodigoParticipanteRecusadosAoDigitar) {
    Abrir();
    RecusasComoMensagens naTela;
    Editar("ALFA");
    const struct {
        const char *campo, *digitado, *fica;
        bool recusado;
    } casos[] = {{"email", "joão@exemplo.com.br", "", true},
                 {"email", "a b@x.com", "", true},
                 {"email", "ana@x.com;rui@y.com.br", "ana@x.com;rui@y.com.br", false},
                 {"codigoparticipante", "12a3", "123", false},
                 {"cep", "abcde", "", true},
                 {"cep", "80010-000", "80010-000", false},
                 {"cgc", "11.222.333/0001-80", "11.222.333/0001-81", true},
                 {"cgc", "11222333000181", "11222333000181", false},
                 {"cpf", "529.982.247-24", "", true},
                 {"cpf", "529.982.247-25", "529.982.247-25", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        roteiro->mostradas.clear();
        Preencher(c.campo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(roteiro->ultimoTexto().startsWith(QStringLiteral("'%1' não é um valor válido para ").arg(QString::fromUtf8(c.digitado))),
                  c.recusado)
            << roteiro->ultimoTexto().toStdString();
        EXPECT_EQ(F(c.campo)->AsString(), QString::fromUtf8(c.fica));
    }
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(email,'|',codigoparticipante,'|',cep,'|',cgc,'|',cpf) from fornec where fantasia='ALFA'"),
              "ana@x.com;rui@y.com.br|123|80010-000|11222333000181|529.982.247-25");
}

// An evaluation's mark is a whole number: a comma or a point is refused as it is typed, the
// text it made shown and selected, and the digits after it never join those before it.
TEST_F(CadastroFornecedor, NotaInteiraRecusaAVirgulaAoDigitar) {
    RecusasComoMensagens naTela;
    Abrir();
    ClicarFornecedor("ALFA");
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgAvaliacao));
    Clicar(form->BtIncluir);
    for (const char *digitado : {"8,5", "7.5"}) {
        SCOPED_TRACE(digitado);
        roteiro->mostradas.clear();
        DigitarNaCelula(form->DbgAvaliacao, LinhaDestacada(form->DbgAvaliacao), "pontuacao", digitado);
        ASSERT_FALSE(roteiro->mostradas.isEmpty());
        EXPECT_EQ(roteiro->mostradas.first().texto,
                  QStringLiteral("'%1' não é um valor válido para Nota: só aceita números inteiros.")
                      .arg(QString::fromUtf8(digitado).left(2)));
        EXPECT_NE(form->Avaliacao->FieldByName("pontuacao")->AsString(), QString::fromUtf8(digitado).remove(1, 1));
        Esc(form);
    }
    EXPECT_EQ(Valor("select count(*) from fornecavaliacao"), "0");
}

// The supplier's discount is an amount that cannot be negative: "-5" is refused as its cell is
// left, and a discount typed with the thousands' point is stored by its value.
TEST_F(CadastroFornecedor, DescontoNegativoRecusadoNaCelula) {
    Abrir();
    RecusasComoMensagens naTela;
    Editar("ALFA");
    QTableView *g = form->DbgFornecedor;
    roteiro->mostradas.clear();
    DigitarNaCelula(g, LinhaDestacada(g), "desconto", "-5");
    Tecla(form, Qt::Key_Tab);
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("'-5' não é um valor válido para Desconto"))
        << roteiro->ultimoTexto().toStdString();
    // The refusal took the row back: typing again asks before it is changed.
    roteiro->respostas = {"SIM"};
    DigitarNaCelula(g, LinhaDestacada(g), "desconto", "1.234,5");
    Tecla(form, Qt::Key_Tab);
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select desconto from fornec where fantasia='ALFA'"), "1234.5");
}

TEST_F(CadastroFornecedor, GradePintaParesInativosELeitura) {
    Preparar("insert into fornec (id_fornecedor,fantasia,nome,empresa,inatividade) values "
             "(3,'CAPA','Capa','LOJA','2020-01-01')");
    Abrir();
    QTableView *g = form->DbgFornecedor;
    g->clearSelection();
    g->clearFocus();
    QImage imagem = g->viewport()->grab().toImage();
    // The colour that fills most of a cell.
    auto cor = [&](int linha, int coluna) {
        const QRect r = g->visualRect(g->model()->index(linha, coluna));
        QHash<QRgb, int> contagem;
        for (int x = r.left(); x < r.right(); ++x)
            for (int y = r.top(); y < r.bottom(); ++y) ++contagem[imagem.pixel(x, y)];
        QRgb maior = 0;
        for (auto i = contagem.cbegin(); i != contagem.cend(); ++i)
            if (i.value() > contagem.value(maior)) maior = i.key();
        return QColor(maior);
    };
    const QColor azul(0xDF, 0xEF, 0xFF), prata(0xC0, 0xC0, 0xC0);
    // Rows ALFA, BETA, CAPA; column 0 is the read-only number.
    const struct {
        int linha, coluna;
        QColor cor;
    } casos[] = {{1, 2, azul}, {2, 2, QColor(Qt::red)}, {2, 0, prata}, {1, 0, prata}, {0, 0, prata}};
    for (const auto &c : casos) EXPECT_EQ(cor(c.linha, c.coluna), c.cor) << c.linha << "," << c.coluna;
    for (const QColor &outra : {azul, prata, QColor(Qt::red)}) EXPECT_NE(cor(0, 2), outra);
    // The focused cell is yellow.
    ClicarCelula(g, 1, 2);
    imagem = g->viewport()->grab().toImage();
    EXPECT_EQ(cor(1, 2), QColor(Qt::yellow));
    SalvarTela(form, "TCadastroFornecedor-Grade");
    // The grid and the record follow each other: a row chosen is the record on the pages, and
    // a search moves the grid.
    ClicarCelula(g, 2, 2);
    EXPECT_EQ(F("fantasia")->AsString(), "CAPA");
    Clicar(form->BtPesquisar);
    DigitarNoCampo(form->EdPesquisa, "alf");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(F("fantasia")->AsString(), "ALFA");
    EXPECT_EQ(g->currentIndex().row(), 0);
}

// Texts of the first page of the preview.
QStringList TextosDaPrevia() {
    if (!PreImprime || !PreImprime->Documento()) return {};
    return TextosDocumento(*PreImprime->Documento(), 0);
}

TEST_F(CadastroFornecedor, ListagemTiposDeImpressaoEListaDeEmail) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString unidade = UnidadeSistema, sistema = PastaSistema;
    DividirPastaSistema(pasta.path(), UnidadeSistema, PastaSistema);
    Preparar("update fornec set email='alfa@x.com.br' where fantasia='ALFA'");
    Preparar("insert into fornec (id_fornecedor,fantasia,nome,empresa,email) values "
             "(3,'AÇOS','Aços Ltda','LOJA','acos@y.com')");
    Preparar("insert into impressaotipo (modulo,ativo,tituloformulario,nomeformulario) values "
             "('Cadastro Fornecedor','S','Lista Especial','generico01'),"
             "('Cadastro Fornecedor','N','Desligada','generico01'),('Cadastro Cliente','S','De Clientes','generico01')");
    variaveis->ListaDireitos << "aeiimprimirfornec";
    Abrir();
    ASSERT_TRUE(aberto);
    QStringList tipos;
    for (int i = 0; i < form->LbTipoImpressao->count(); ++i) tipos << form->LbTipoImpressao->item(i)->text();
    EXPECT_EQ(tipos, QStringList({"Listagem Analítica", "Lista Especial"}));

    // The card listing of the list as filtered.
    Clicar(form->BtFiltro);
    DigitarNoCampo(form->EdFiltro[0], "AL");
    ClicarBotao(form, "BtSigaFiltro");
    Clicar(form->BtImprimir);
    SalvarTela(form->PnImprimir, "TCadastroFornecedor-Imprimir");
    ClicarCelula(form->LbTipoImpressao, 0);
    ClicarBotao(form, "BtSigaImprimir");
    QStringList textos = TextosDaPrevia();
    EXPECT_TRUE(textos.contains("Cadastro de Fornecedor Analítico")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("((Nome=AL)) (Total de Fornecedores 1)")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("alfa@x.com.br"));
    EXPECT_FALSE(form->PnImprimir->isVisible());
    Clicar(form->BtFiltro);
    ClicarBotao(form, "BtCancelarFiltro");
    Clicar(form->BtImprimir);
    ClicarBotao(form, "BtSigaImprimir");
    textos = TextosDaPrevia();
    EXPECT_TRUE(textos.contains("(Todo o Arquivo) (Total de Fornecedores 3)")) << textos.join('|').toStdString();
    delete PreImprime.data();

    // A print type reads the rows of the list as the grid shows them.
    QString consulta;
    ui::ZvForm::DefinirExecutorModal([&consulta](ui::ZvForm *f) {
        if (DbFrp) consulta = DbFrp->Zq01->Sql();
        return f->result();
    });
    Clicar(form->BtImprimir);
    ClicarCelula(form->LbTipoImpressao, 1);
    ClicarBotao(form, "BtSigaImprimir");
    EXPECT_EQ(consulta, "select * from fornec order by Fantasia") << roteiro->ultimoTexto().toStdString();
    EXPECT_FALSE(DbFrp);

    // The e-mail list: a base name inside txt/, the suppliers with an address on one line.
    Clicar(form->BtListaEmail);
    SalvarTela(form->PnListaEmail, "TCadastroFornecedor-ListaEmail");
    DigitarNoCampo(form->EdListaEmail, "   ");
    ClicarBotao(form, "BtSigaListaEmail");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, você deve colocar um nome da lista que será Gerada !!!");
    EXPECT_TRUE(form->PnListaEmail->isVisible());
    DigitarNoCampo(form->EdListaEmail, "../fornecedores");
    ClicarBotao(form, "BtSigaListaEmail");
    QFile arquivo(pasta.path() + "/txt/fornecedores.txt");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(arquivo.readAll(), QByteArray("A\xC7OS<acos@y.com>;ALFA<alfa@x.com.br>;"));
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, Arquivo [fornecedores.txt] Gerado na Pasta [" + pasta.path() + "/txt] !!!");
    EXPECT_FALSE(form->PnListaEmail->isVisible());
    UnidadeSistema = unidade;
    PastaSistema = sistema;
}

TEST_F(CadastroFornecedor, EtiquetasPelaConfiguracaoDaEstacao) {
    catalogo->CriaTmpEtiqueta(nullptr);
    CriarConfigEtiqueta();
    if (HasFatalFailure()) return;
    for (int i = 3; i <= 7; ++i)
        Preparar(QString("insert into fornec (id_fornecedor,fantasia,nome,endereco,bairro,cidade,uf,cep) values "
                         "(%1,'F%1','Forn %1','Rua %1','Centro','Lins','SP','16400-000')")
                     .arg(i));
    Abrir();
    Clicar(form->BtMala);
    SalvarTela(form->PnMalaDireta, "TCadastroFornecedor-MalaDireta");
    ClicarBotao(form, "BtSigaMalaDireta");
    // Seven suppliers three to a row: 3, 3 and 1, the last row's other labels empty.
    const QString tabela = BancoDoTipo("tmp") + "." + TabelaTempEtiqueta;
    EXPECT_EQ(Valor("select group_concat(concat(recno,':',etiqueta1<>'',etiqueta2<>'',etiqueta3<>'') order by recno) "
                    "from " + tabela),
              "1:111,2:111,3:100");
    EXPECT_EQ(Valor("select etiqueta3 from " + tabela + " where recno=1"),
              "Forn 3\rRua 3\rCentro\rLins - SP\rCep:16400-000");
    bool achou = false;
    for (const QString &t : TextosDaPrevia()) achou = achou || t.startsWith("Forn 7\nRua 7");
    EXPECT_TRUE(achou) << TextosDaPrevia().join('|').toStdString();
    EXPECT_FALSE(form->PnMalaDireta->isVisible());
    delete PreImprime.data();
}

TEST(ListagensParceiros, LayoutDasEtiquetas) {
    const double mm = 25.4 / 96;
    TMalaDireta mala;
    const relatorio::Papel papel = mala.QuickRep.papel;
    // A new workstation's layout; no paper length keeps the report's own paper.
    LayoutEtiqueta layout{3, 80, 250, 15, 10, 5, 60, 0, 100};
    mala.MontaEtiqueta(layout);
    const double esquerdas[] = {60, 325, 590};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(mala.Etiqueta[k]->visivel, k < 3) << k;
        if (k < 3) {
            EXPECT_DOUBLE_EQ(mala.Etiqueta[k]->x, esquerdas[k] * mm) << k;
        }
    }
    EXPECT_DOUBLE_EQ(mala.Etiqueta[0]->largura, 250 * mm);
    EXPECT_DOUBLE_EQ(mala.EtiquetaBanda->altura, 90 * mm);
    EXPECT_DOUBLE_EQ(mala.MargemSuperior->altura, 5 * mm);
    EXPECT_EQ(mala.QuickRep.papel.altura, papel.altura);
    EXPECT_EQ(mala.QuickRep.papel.largura, papel.largura);
    // One label per row at 0; the paper once its length is set.
    layout.colunas = 0;
    layout.alturaPapel = 150;
    mala.MontaEtiqueta(layout);
    EXPECT_TRUE(mala.Etiqueta[0]->visivel);
    EXPECT_FALSE(mala.Etiqueta[1]->visivel);
    EXPECT_EQ(mala.QuickRep.papel.altura, 150);
    EXPECT_EQ(mala.QuickRep.papel.largura, 100);
}

TEST(ListagensParceiros, NomeDoArquivoELinhasDeEtiquetas) {
    const struct {
        const char *digitado, *arquivo;
    } nomes[] = {{"clientes", "clientes.txt"}, {"lista.txt", "lista.txt"}, {"../../etc/x", "x.txt"},
                 {"c:\\temp\\y.TXT", "y.TXT"},      {"  ", ""},                 {"..", ""}};
    for (const auto &n : nomes) {
        const QString caminho = ArquivoListaEmail(QString::fromUtf8(n.digitado));
        if (!*n.arquivo) {
            EXPECT_TRUE(caminho.isEmpty()) << n.digitado;
            continue;
        }
        EXPECT_EQ(caminho, CaminhoSistema(QStringLiteral("txt/") + n.arquivo)) << n.digitado;
    }
    // Seven labels three to a row: 3, 3 and 1, the last row's other places empty.
    QStringList sete;
    for (int i = 1; i <= 7; ++i) sete << QString::number(i);
    const QList<QStringList> linhas = LinhasDeEtiquetas(sete, 3);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[2], QStringList({"7", "", ""}));
    EXPECT_EQ(LinhasDeEtiquetas(sete, 0).size(), 7);
    EXPECT_EQ(LinhasDeEtiquetas(sete, 9).first().size(), 6);
}

TEST(FiltroFornecedor, MontaCondicaoEResumo) {
    using Edit = QString FiltroFornecedor::*;
    const struct {
        QList<QPair<Edit, const char *>> edits;
        const char *condicao, *descricao;
    } casos[] = {
        {{}, "", ""},
        {{{&FiltroFornecedor::nome, "AL"}, {&FiltroFornecedor::uf, "PR"}}, "where Fantasia like 'AL%' and UF like 'PR%'",
         "(Nome=AL)(UF=PR)"},
        {{{&FiltroFornecedor::nome, "50%_X'"}}, "where Fantasia like '50\\\\%\\\\_X\\'%'", "(Nome=50%_X')"},
        {{{&FiltroFornecedor::inicio, "05/03"}, {&FiltroFornecedor::fim, "20/12"}},
         "where month(fundacao)>=3 and day(fundacao)>=5 and month(fundacao)<=12 and day(fundacao)<=20",
         "(fundação>=05/03)(fundação<=20/12)"},
        {{{&FiltroFornecedor::inicio, "00/03"}, {&FiltroFornecedor::fim, "  /  "}}, "", ""},
    };
    for (const auto &c : casos) {
        QString condicao = "velha", descricao = "velha";
        FiltroFornecedor filtro;
        for (const auto &[edit, texto] : c.edits) filtro.*edit = QString::fromUtf8(texto);
        MontarFiltroFornecedor(filtro, condicao, descricao);
        EXPECT_EQ(condicao, QString::fromUtf8(c.condicao));
        EXPECT_EQ(descricao, QString::fromUtf8(c.descricao));
    }
}

}  // namespace

namespace {

// The register as a person works it: clicks on rows and tabs, keys with a grid or a cell
// editor holding the focus, the tool buttons. ALFA has two contacts, BETA one.
class FornecedorPelosControles : public CadastroFornecedor {
protected:
    void SetUp() override {
        CadastroFornecedor::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("delete from forneccontato");
        Preparar("insert into forneccontato (registro,contato,cargo) values (1,'JOAO','GERENTE'),(1,'MARIA','VENDAS'),"
                 "(2,'ZECA','')");
        Preparar("delete from cfblob where nome='confirmaexclusao'");
        Preparar("insert into cfblob (nome,status) values ('confirmaexclusao','T')");
        Abrir();
        Mostrar(form);
    }
    // On the Contato tab: the supplier ALFA clicked in its grid, then a contact of it.
    void ContatoDeAlfa(int linha) {
        TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
        ClicarCelula(form->DbgFornecedor, 1, 2);  // BETA, then ALFA: its contacts read again
        ClicarCelula(form->DbgFornecedor, 0, 2);
        ASSERT_EQ(V("fantasia"), "ALFA");
        ClicarCelula(form->DbgContato, linha, 1);
    }
    QString V(const char *campo) { return form->Fornec->FieldByName(campo)->AsString(); }
    QString Contatos() { return Valor("select group_concat(contato order by contato) from forneccontato"); }
};

// The buttons act on the list whose grid the user entered last, whatever was clicked before.
TEST_F(FornecedorPelosControles, BotoesAgemNaListaEntrada) {
    const struct {
        const char *caso;
        QToolButton *TCadastroFornecedor::*botao;
        int tecla;
        Qt::KeyboardModifiers mod;
    } gestos[] = {{"botão Excluir", &TCadastroFornecedor::BtExcluir, 0, {}},
                  {"Alt+E", nullptr, Qt::Key_E, Qt::AltModifier}};
    for (const auto &g : gestos) {
        SCOPED_TRACE(g.caso);
        Preparar("delete from forneccontato where registro=1");
        Preparar("insert into forneccontato (registro,contato) values (1,'JOAO'),(1,'MARIA')");
        ContatoDeAlfa(1);
        ASSERT_EQ(form->Contato->FieldByName("contato")->AsString(), "MARIA");
        roteiro->respostas = {"SIM"};
        if (g.botao) Clicar(form->*g.botao);
        else Tecla(form, g.tecla, g.mod);
        // The Part's question, then only the contact goes.
        EXPECT_EQ(roteiro->ultimoTexto(), "ANA, deseja Excluir este Registro ?");
        EXPECT_EQ(Valor("select group_concat(fantasia order by fantasia) from fornec"), "ALFA,BETA");
        EXPECT_EQ(Contatos(), "JOAO,ZECA");
        EXPECT_EQ(form->Contato->RecordCount(), 1);
    }
    // Answered "NAO", nothing goes.
    ContatoDeAlfa(0);
    roteiro->respostas = {"NAO"};
    Clicar(form->BtExcluir);
    EXPECT_EQ(Contatos(), "JOAO,ZECA");

    // Incluir after a contact was clicked: a new contact of ALFA, the supplier left as it was.
    ContatoDeAlfa(0);
    Clicar(form->BtIncluir);
    EXPECT_EQ(form->Contato->State(), sql::DatasetState::Insert);
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Browse);
    EXPECT_EQ(form->Fornec->RecordCount(), 2);
    // Cancelar drops that contact, Salvar has nothing of the supplier to save.
    Clicar(form->BtCancelar);
    EXPECT_EQ(form->Contato->State(), sql::DatasetState::Browse);
    EXPECT_EQ(form->Contato->RecordCount(), 1);
    EXPECT_EQ(Contatos(), "JOAO,ZECA");
}

// A supplier deleted takes its contacts and evaluations along: none is left without it.
TEST_F(FornecedorPelosControles, ExcluirFornecedorLevaContatosEAvaliacoes) {
    Preparar("insert into fornecavaliacao (registro,descricao,pontuacao) values (1,'Entrega',5),(2,'Outra',3)");
    ClicarCelula(form->DbgFornecedor, 0, 2);
    ASSERT_EQ(V("fantasia"), "ALFA");
    roteiro->respostas = {"SIM"};
    Clicar(form->BtExcluir);
    EXPECT_EQ(Valor("select group_concat(fantasia) from fornec"), "BETA");
    EXPECT_EQ(Contatos(), "ZECA");
    EXPECT_EQ(Valor("select group_concat(registro) from fornecavaliacao"), "2");
    // A payable another station gave the supplier after the guard was read keeps it, with its
    // contact: the delete itself repeats the guard.
    Preparar("insert into fornec (id_fornecedor,fantasia,nome,empresa) values (3,'GAMA','Gama','LOJA')");
    Preparar("insert into forneccontato (registro,contato) values (3,'LIA')");
    Preparar("insert into recpag (cliente,tipo) values ('GAMA',1)");
    const QString recno = Valor("select recno from fornec where fantasia='GAMA'");
    EXPECT_FALSE(ExcluirFornecedor(recno, "GAMA", "3"));
    EXPECT_EQ(Valor("select count(*) from fornec where fantasia='GAMA'"), "1");
    EXPECT_EQ(Valor("select count(*) from forneccontato where registro=3"), "1");
}

// The text being typed in a contact's cell is what Salvar saves, Enter on the last column
// posts and Cancelar drops; it is never refused as empty nor kept for a later save.
TEST_F(FornecedorPelosControles, CelulaDigitadaDoContato) {
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
    ClicarCelula(form->DbgContato, 0, 1);
    // Salvar with a new contact's name still in its cell editor.
    Clicar(form->BtIncluir);
    ASSERT_EQ(form->Contato->State(), sql::DatasetState::Insert);
    DigitarNaCelula(form->DbgContato, form->Contato->RecNo() - 1, 1, "PEDRO");
    Clicar(form->BtGravar);
    EXPECT_EQ(roteiro->mostradas.size(), 0) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(registro,'|',contato) from forneccontato where contato='PEDRO'"), "1|PEDRO");
    EXPECT_EQ(form->Contato->State(), sql::DatasetState::Browse);
    // Alt+S with the cell editor open does the same.
    const int joao = 0;
    DigitarNaCelula(form->DbgContato, joao, 0, "DIRETOR");
    Tecla(form, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Valor("select cargo from forneccontato where contato='JOAO'"), "DIRETOR");
    // Cancelar drops what the cell holds: the table and the grid keep the old text.
    DigitarNaCelula(form->DbgContato, joao, 0, "ESTAGIARIO");
    Clicar(form->BtCancelar);
    EXPECT_EQ(form->Contato->State(), sql::DatasetState::Browse);
    EXPECT_EQ(form->DbgContato->model()->index(joao, 0).data().toString(), "DIRETOR");
    // Enter on the last column posts the typed text and starts the row over.
    const int ultima = form->DbgContato->model()->columnCount() - 1;
    DigitarNaCelula(form->DbgContato, joao, ultima, "80010-000");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(Valor("select cep from forneccontato where contato='JOAO'"), "80010-000");
    EXPECT_EQ(form->DbgContato->currentIndex().column(), 0);
    EXPECT_EQ(Valor("select cargo from forneccontato where contato='JOAO'"), "DIRETOR");
}

// Esc: a panel shown closes; a list being typed keeps its typing and the window; a window at
// rest closes.
TEST_F(FornecedorPelosControles, EscNuncaPerdeOQueSeDigita) {
    // On the ICMS check box of a supplier being edited.
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgCondicaoComercial));
    auto *contribuinte = form->findChild<QCheckBox *>("CkContribuinte");
    ASSERT_TRUE(contribuinte);
    roteiro->respostas = {"SIM"};
    ClicarEm(contribuinte, QPoint(6, contribuinte->height() / 2));  // its box
    ASSERT_EQ(form->Fornec->State(), sql::DatasetState::Edit);
    Tecla(form, Qt::Key_Escape);
    EXPECT_FALSE(form->Fechada());
    EXPECT_EQ(form->Fornec->State(), sql::DatasetState::Edit);
    EXPECT_EQ(V("contribuinte"), "T");
    // In a contact's cell editor: the editor closes, the window stays.
    Clicar(form->BtCancelar);
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
    DigitarNaCelula(form->DbgContato, 0, 0, "X");
    Tecla(form, Qt::Key_Escape);
    EXPECT_FALSE(form->Fechada());
    // A filter edit: the panel closes, the window stays.
    Clicar(form->BtCancelar);
    Clicar(form->BtFiltro);
    ASSERT_TRUE(form->PnFiltro->isVisible());
    Tecla(form, Qt::Key_Escape);
    EXPECT_FALSE(form->PnFiltro->isVisible());
    EXPECT_FALSE(form->Fechada());
    // Nothing pending: the window closes (and frees itself).
    ClicarCelula(form->DbgFornecedor, 0, 2);
    Tecla(form, Qt::Key_Escape);
    EXPECT_TRUE(form.isNull() || form->Fechada());
}

}  // namespace

namespace {

// Two stations with supplier BETA open: each writes what it changed, and a field both changed is
// refused to the second with its name.
TEST_F(CadastroFornecedor, DuasEstacoesNoMesmoFornecedor) {
    const struct {
        const char *caso, *campo, *valor;
        bool grava;
        const char *fica;
    } casos[] = {
        {"another field", "foneresidencial", "3333-0000", true, "9999-0000|3333-0000"},
        {"the same field", "fonecomercial", "8888-0000", false, "9999-0000|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("update fornec set fonecomercial='',foneresidencial='' where fantasia='BETA'");
        roteiro->respostas = {"SIM", "SIM"};
        Abrir();
        ClicarFornecedor("BETA");
        QPointer<TCadastroFornecedor> segunda = form;
        Abrir();
        ClicarFornecedor("BETA");
        Preencher("fonecomercial", "9999-0000");
        ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
        std::swap(form, segunda);
        Preencher(c.campo, c.valor);
        EXPECT_EQ(Gravar(), c.grava) << roteiro->ultimoTexto().toStdString();
        EXPECT_EQ(Valor("select concat_ws('|',fonecomercial,foneresidencial) from fornec where fantasia='BETA'"), c.fica);
        if (!c.grava) {
            EXPECT_EQ(roteiro->ultimoTexto(), "ANA, o campo [Fone Comercial] foi alterado em outra estação depois que "
                                              "este registro foi lido, nada foi gravado. Cancele para ver o que está "
                                              "gravado e altere de novo !!!");
        }
        delete segunda.data();
        delete form.data();
    }
}

// The keys typed under the change question land after "Sim", the first one included.
TEST_F(CadastroFornecedor, TeclasDigitadasSobAPerguntaDeAlteracao) {
    Preparar("update fornec set fonecomercial='' where fantasia='BETA'");
    Abrir();
    ClicarFornecedor("BETA");
    QWidget *fone = form->Controle(form->Complemento, "fonecomercial");
    ASSERT_TRUE(fone);
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->Complemento));
    Clicar(fone);
    {
        PerguntaNaTela pergunta("999-", Qt::Key_S, Qt::AltModifier);
        Digitar(form, "9");
        Digitar(form, "0000");
        EXPECT_EQ(pergunta.cliquesSobADigitacao, 0);
        ASSERT_EQ(pergunta.mostradas.size(), 1);
        EXPECT_EQ(pergunta.mostradas[0].texto, "ANA, deseja realmente alterar este Arquivo ?");
        EXPECT_EQ(qobject_cast<QLineEdit *>(fone)->text(), "9999-0000");
        EXPECT_TRUE(Gravar()) << pergunta.mostradas.last().texto.toStdString();
    }
    EXPECT_EQ(Valor("select fonecomercial from fornec where fantasia='BETA'"), "9999-0000");
}

}  // namespace
