// The customer register on fixture rows: opening (list, by name, new by name), the save that
// writes the row itself with its audit, the save rules in order, the field rules (CPF/CNPJ,
// due day, price, code, CEP), rights, keys and the table dispatcher.
#include "../schema/catalogo.h"
#include "etiquetas.h"

#include "core/editartabela.h"
#include "base/funcoestexto.h"
#include "core/rede.h"
#include "database/ganchosbanco.h"
#include "core/variaveis.h"
#include "core/displayzelvar.h"
#include "partners/CadCliente.h"
#include "output/zvcontrato.h"
#include "partners/InstalarPartners.h"
#include "shell/cadvendedor.h"
#include "partners/ListagensCliente.h"
#include "output/generico.h"
#include "output/preimprimefast.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "output/preimprime.h"
#include "output/preimprimenovo.h"
#include "core/tabelasmaquina.h"
#include "partners/RegrasCliente.h"
#include "tables/InstalarTables.h"
#include "tables/tabelasadmin.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"
#include "support/documentos.h"
#include "support/planilhas.h"
#include "support/servidorsembarras.h"
#include "support/telas.h"
#include "support/telaspaginas.h"
#include "support/perguntanatela.h"
#include "support/ritmo.h"
#include "support/textosdigitados.h"
#include "support/usuario.h"
#include "support/servidorparado.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QTcpServer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>

using namespace zv;
using namespace zv::teste;

namespace {

// Every option of the customer set, so each case starts with all of them off.
bool *const OpcoesCliente[] = {
    &ClienteCpfObriga, &ClienteCnpjObriga, &ClienteEnderecoObriga, &clientecodigoobriga, &ClienteBairroObriga,
    &clientehoratecnicaobriga, &SugiraCodigoCliente, &clienteemailigual, &ClientePaisObriga, &clientevendedorobriga,
    &clientecidadeobriga, &clienteestadoobriga, &clienteindicacaoobriga, &clienteorigemindicacaoobriga,
    &clienteatividadeobriga, &clientecepobriga, &clienteinscricaoestadualobriga, &clienteinscricaomunicipalobriga,
    &clientetelefoneresidencialobriga, &clientetelefonecomercialobriga, &clienteemailobriga, &clientealertaemail,
    &clienteconvenioobriga, &clientedoutorobriga, &clienteformapagobriga, &clientecelularobriga,
    &clientewhatsappobriga, &clientecelularcobrancaobriga, &clientetelefonecobrancaobriga,
    &clienteemailcobrancalobriga, &clientepermitecpfigual, &clientepermitecnpjigual};

// The fill of a grid's title (a corner of the section, as drawn now).
QColor CorDoTitulo(QTableView *grade, int secao) {
    QHeaderView *h = grade->horizontalHeader();
    return h->grab().toImage().pixelColor(h->sectionViewportPosition(secao) + 2, 2);
}

// The background of a cell as drawn now (its right end, clear of the text).
QColor CorDaCelula(QTableView *grade, int linha, int coluna) {
    const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
    return grade->viewport()->grab().toImage().pixelColor(r.right() - 3, r.center().y());
}

class CadastroCliente : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaEmpresa, &TGenericoDb::CriaCliente, &TGenericoDb::CriaFornec,
                          &TGenericoDb::CriaEstado, &TGenericoDb::CriaCep, &TGenericoDb::CriaLogradouro,
                          &TGenericoDb::CriaAtividad, &TGenericoDb::CriaEstoquePreco, &TGenericoDb::CriaDescConvenio,
                          &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaVendedor, &TGenericoDb::CriaConfigSumavia,
                          &TGenericoDb::CriaTipoCli, &TGenericoDb::CriaFuncao, &TGenericoDb::CriaCfBlob, &TGenericoDb::CriaConvenio,
                          &TGenericoDb::CriaDentista, &TGenericoDb::CriaContat, &TGenericoDb::CriaPetAnimal})
            (catalogo.get()->*cria)(nullptr);
        Preparar("create table if not exists bairro (recno int auto_increment primary key, bairro varchar(30))");
        Preparar("delete from cliente");
        Preparar("insert into empresa (descricao,siglaestado) values ('LOJA','PR')");
        Preparar("delete from estado");
        Preparar("insert into estado (codigo,descricao) values ('PR','PARANA'),('SP','SAO PAULO'),('EX','EXTERIOR')");
        Preparar("insert into cliente (id_cliente,fantasia,nome,empresa,ativo,cgc,cpf,email,codigo,pais,contribuinte) values "
                 "(1,'ALFA','Alfa Ltda','LOJA','S','11.222.333/0001-81','','alfa@x.com','0000000007','BRASIL','F'),"
                 "(2,'BETA','Beta SA','LOJA','N','','529.982.247-25','','','BRASIL','F')");
        Preparar("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
                 "('80010-000','Centro','Rua','Rua XV de Novembro','PR','Curitiba')");
        Preparar("insert into atividad (atividade) values ('COMERCIO')");
        variaveis = std::make_unique<TVariaveis>();
        variaveis->EmpresaVisivel = {"LOJA"};
        variaveis->ListaDireitos = {"aeialterarcliente", "aeiincluircliente", "aeiexcluircliente", "cliveroutrovendedor",
                                    "aeiclientevercodigo", "clientealterarcampos"};
        ApelidoUsuario = "ANA";
        EmpresaAtual = "LOJA";
        PaisSistema = "BRASIL";
        CidadeEmpresa = "Curitiba";
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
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
        for (bool *o : OpcoesCliente) *o = false;
        CatalogoZv::TearDown();
    }
    // The register open on BETA with "Zé" typed over its nickname, the row being edited.
    void ApelidoDeBetaDigitado() {
        Abrir();
        ClicarCliente("BETA");
        roteiro->respostas = {"SIM"};
        DigitarNaCelula(form->DbgCliente, Linha("BETA"), "apelido", "Zé");
        Tecla(form, Qt::Key_Return);
        ASSERT_EQ(form->Cliente->State(), sql::DatasetState::Edit) << roteiro->ultimoTexto().toStdString();
    }
    // A register on the whole list, with every option off.
    void Abrir(const QString &nome = {}, const QString &modo = QStringLiteral("M"), const QString &cpf = {}) {
        form = new TCadastroCliente;
        for (bool *o : OpcoesCliente) *o = false;
        modal = form->PrepararEdicao(nome, "LOJA", modo, cpf, nullptr);
    }
    sql::Field *F(const char *nome) { return form->Cliente->FieldByName(nome); }
    // The window on the screen, as the user has it before clicking.
    void NaTela() {
        if (!form->isVisible()) Mostrar(form);
    }
    void Botao(const char *nome) {
        NaTela();
        ClicarBotao(form, nome);
    }
    // The row of the list showing the trade name; -1 when it is not listed.
    int Linha(const QString &fantasia) {
        for (int i = 0; i < form->DbgCliente->model()->rowCount(); ++i)
            if (TextoCelula(form->DbgCliente, i, "fantasia") == fantasia) return i;
        return -1;
    }
    // A click on the customer's row of the list.
    void ClicarCliente(const QString &fantasia) {
        NaTela();
        const int linha = Linha(fantasia);
        ASSERT_GE(linha, 0) << fantasia.toStdString();
        ClicarCelula(form->DbgCliente, linha, "fantasia");
        ASSERT_EQ(F("fantasia")->AsString(), fantasia);
    }
    // An edit clicked, emptied and typed into.
    void Preencher(QLineEdit *e, const QString &texto) {
        if (e->window() == form) NaTela();
        Clicar(e);
        QWidget *janela = e->window();
        Tecla(janela, Qt::Key_A, Qt::ControlModifier);
        Tecla(janela, Qt::Key_Delete);
        Tecla(janela, Qt::Key_Home);
        Digitar(janela, texto);
    }
    // A control of a page: its tab first, then the click.
    void ClicarNaPagina(QWidget *controle) {
        NaTela();
        for (int i = 0; i < form->PageControl->count(); ++i)
            if (form->PageControl->widget(i)->isAncestorOf(controle)) TrocarAba(form->PageControl, i);
        Clicar(controle);
    }
    // The field's edit on the first page shown that has it, with that page in front.
    // BETA's mobile phone typed over (its change question answered "Sim"); `resposta` answers the
    // question of the way off that follows. The edit, or none.
    QLineEdit *CelularDigitado(const char *resposta) {
        Preparar("update cliente set celular='' where fantasia='BETA'");
        Abrir();
        ClicarCliente("BETA");
        QLineEdit *celular = EditNaFrente("celular");
        if (!celular) return nullptr;
        roteiro->respostas = {"SIM", resposta};
        roteiro->mostradas.clear();
        Preencher(celular, "(11) 95555-0000");
        return celular;
    }
    QLineEdit *EditNaFrente(const char *campo) {
        NaTela();
        for (int i = 0; i < form->PageControl->count(); ++i) {
            if (!form->PageControl->isTabVisible(i)) continue;
            if (QLineEdit *e = form->Edit(form->PageControl->widget(i), campo)) {
                TrocarAba(form->PageControl, i);
                return e;
            }
        }
        ADD_FAILURE() << "no edit of " << campo;
        return nullptr;
    }
    // BETA's "Celular" emptied, the screen opened on BETA and a click into the field.
    QLineEdit *CelularVazioClicado() {
        Preparar("update cliente set celular='' where fantasia='BETA'");
        Abrir();
        ClicarCliente("BETA");
        QLineEdit *celular = EditNaFrente("celular");
        if (celular) Clicar(celular);
        return celular;
    }
    // The list a field's edit opens on entering, when one is shown.
    static QWidget *ListaAberta() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "F3ComboSql" && w->isVisible()) return w;
        return nullptr;
    }
    // The field's edit clicked, emptied, typed into and left with Tab; a list the next edit
    // opens is closed with Esc.
    void DigitarCampo(const char *campo, const QString &texto) {
        if (QLineEdit *e = EditNaFrente(campo)) {
            Preencher(e, texto);
            Tecla(form, Qt::Key_Tab);
            if (QWidget *lista = ListaAberta()) Esc(lista);
        }
    }
    // Text typed into the cell of the highlighted row (an empty text: the cell's text deleted);
    // the editor stays open until the user moves on.
    void NaCelula(QTableView *grade, const char *campo, const QString &texto) {
        DigitarNaCelula(grade, LinhaDestacada(grade), campo, texto);
        if (texto.isEmpty()) Tecla(form, Qt::Key_Delete);
    }
    // A field chosen in the list its edit opens on entering: the text typed over the list's
    // search, and Enter takes the first row found.
    void EscolherNaLista(const char *campo, const QString &texto) {
        QLineEdit *e = EditNaFrente(campo);
        if (!e) return;
        Clicar(e);
        QWidget *lista = ListaAberta();
        ASSERT_TRUE(lista) << campo;
        Tecla(lista, Qt::Key_A, Qt::ControlModifier);
        Digitar(lista, texto);
        Tecla(lista, Qt::Key_Return);
    }
    // A new customer through the Include button, with the given values typed in the list's
    // cells or the pages' edits, or chosen in the lists the edits open. The price type's combo
    // offers 0..4 only and an inactive payment form is left out of its list: those two stand
    // for values stored before, and are set as such.
    void Novo(const QList<QPair<const char *, QString>> &valores) {
        static const QSet<QString> guardados{"preco", "formapagamento"};
        // (no country table here: the country's edit opens no list and takes the typing)
        static const QSet<QString> escolhidos{"uf",      "estado",     "cidade",
                                              "bairro",  "tipocli",    "logradouro", "vendedor"};
        Botao("BtIncluir");
        for (const auto &[campo, valor] : valores) {
            if (guardados.contains(campo)) F(campo)->SetText(valor);
            else if (escolhidos.contains(campo)) EscolherNaLista(campo, valor);
            else if (ColunaDe(form->DbgCliente, campo) >= 0) {
                NaCelula(form->DbgCliente, campo, valor);
                Tecla(form, Qt::Key_Return);  // stored in the row
            } else DigitarCampo(campo, valor);
        }
    }
    // The Gravar button; true when the customer was written and the row is at rest.
    bool Gravar() {
        Botao("BtGravar");
        return form->Cliente->State() == sql::DatasetState::Browse;
    }
    int Clientes() { return Valor("select count(*) from cliente").toInt(); }
    // The last audit entry of the subject: through the query layer's hook, else in the month's
    // table (the detail after its version line).
    QString Log(const QString &operacao) {
        for (qsizetype i = log.size() - 1; i >= 0; --i)
            if (log[i].operacao == operacao) return log[i].detalhe;
        const QString d = Valor("select detalhe from lg032025 where operacao='" + operacao + "' order by recno desc limit 1");
        return d.contains('\n') ? d.mid(d.indexOf('\n') + 1) : d;
    }

    std::unique_ptr<TVariaveis> variaveis;
    std::unique_ptr<RoteiroMensagens> roteiro;
    ui::ZvForm::ExecutorModal executor;
    QPointer<TCadastroCliente> form;
    bool modal = false;
};

// The register on the usual server and on one whose mode is NO_BACKSLASH_ESCAPES.
class CadastroClienteServidores : public NosDoisServidores<CadastroCliente> {};

// The observation memo keeps every text as typed: stored as its UTF-8 bytes, shown again as typed.
TEST_P(CadastroClienteServidores, ObservacaoVoltaComoDigitada) {
    for (const QString &t : TextosDigitados()) {
        Abrir("ALFA", QString());
        // The text pasted over the memo's; the save hands it over, which begins the edit and asks first.
        roteiro->respostas = {"SIM"};
        auto *memo = form->findChild<QPlainTextEdit *>("DbComplementohistorico");
        ASSERT_NE(memo, nullptr);
        QGuiApplication::clipboard()->setText(t);
        ClicarNaPagina(memo);
        Tecla(form, Qt::Key_A, Qt::ControlModifier);
        Tecla(form, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
        QSqlQuery q(banco->conexao());
        ASSERT_TRUE(q.exec("select historico from cliente where fantasia='ALFA'") && q.next());
        EXPECT_EQ(q.value(0).toByteArray(), t.toUtf8()) << t.left(40).toStdString();
        delete form.data();
        Abrir("ALFA", QString());
        EXPECT_EQ(form->findChild<QPlainTextEdit *>("DbComplementohistorico")->toPlainText(), t);
        delete form.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, CadastroClienteServidores, ::testing::Bool(), NomeDoServidor);

// Every page at 1366x768, pixel for pixel as the pictures kept beside this test.
TEST_F(CadastroCliente, PaginasComoAsDeReferencia) {
    ui::DefinirTamanhoTela(QSize(1366, 768));
    Abrir();
    for (QWidget *p : {form->PgCindora, form->PgClinica, form->PgAnimal})
        form->PageControl->setTabVisible(form->PageControl->indexOf(p), true);
    CompararPaginas(form, form->PageControl, ZV_TELAS_REFERENCIA, "TCadastroCliente");
    ui::DefinirTamanhoTela(QSize());
}

TEST_F(CadastroCliente, AbreListaPorNomeENovoPorNome) {
    Abrir();
    EXPECT_EQ(form->windowTitle(), "2 Cliente(s)");
    EXPECT_TRUE(modal);
    EXPECT_EQ(form->Cliente->RecordCount(), 2);
    EXPECT_EQ(form->DbgCliente->model()->headerData(2, Qt::Horizontal).toString(), "Nome Fantasia");
    EXPECT_EQ(form->DbgCliente->model()->index(0, 2).data().toString(), "ALFA");
    // Every page, as a person sees it.
    for (QWidget *p : {form->PgCindora, form->PgClinica, form->PgAnimal})
        form->PageControl->setTabVisible(form->PageControl->indexOf(p), true);
    Mostrar(form);
    for (int i = 0; i < form->PageControl->count(); ++i) {
        TrocarAba(form->PageControl, i);
        SalvarTela(form, "TCadastroCliente-" + form->PageControl->widget(i)->objectName());
    }
    delete form.data();

    // Nameless rows go on opening; more than 100 customers: 100 listed.
    Preparar("insert into cliente (fantasia) values (''),(null),('0')");
    QString valores;
    for (int i = 0; i < 101; ++i) valores += QString(i ? "," : "") + "('C" + QString::number(i) + "')";
    Preparar("insert into cliente (fantasia) values " + valores);
    Abrir(QString(), QString());
    EXPECT_FALSE(modal);
    EXPECT_EQ(form->windowTitle(), "103 Cliente(s) Mostrado apenas 100 - Use Filtro");
    EXPECT_EQ(form->Cliente->RecordCount(), 100);
    delete form.data();

    Abrir("BETA", QString());
    EXPECT_TRUE(modal);
    EXPECT_EQ(form->windowTitle(), " Edição de Cliente Específico");
    EXPECT_EQ(form->Cliente->RecordCount(), 1);
    delete form.data();

    Abrir("GAMA", QString(), "111.444.777-35");
    EXPECT_TRUE(modal);
    EXPECT_EQ(form->windowTitle(), "Inclusão de Clientes");
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Insert);
    EXPECT_EQ(F("fantasia")->AsString(), "GAMA");
    EXPECT_EQ(F("nome")->AsString(), "GAMA");
    EXPECT_EQ(F("tipocli")->AsString(), "BOM");
    EXPECT_EQ(F("estado")->AsString(), "PARANA");
    EXPECT_EQ(F("uf")->AsString(), "PR");
    EXPECT_EQ(F("cpf")->AsString(), "111.444.777-35");  // the caller's search text
    EXPECT_TRUE(F("foneresidencial")->IsNull());
    EXPECT_TRUE(F("fantasia")->ReadOnly());
    DigitarCampo("inscricaoestadual", "123");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(nome,'|',tipocli,'|',empresa) from cliente where fantasia='GAMA'"), "GAMA|BOM|LOJA");
}

TEST_F(CadastroCliente, InclusaoGravaAPropriaLinhaComAuditoria) {
    Abrir();
    Novo({{"fantasia", "DELTA"}, {"inscricaoestadual", "ISENTO"}, {"vencimento", "10"}, {"limitecredito", "1500,5"}});
    EXPECT_EQ(F("nome")->AsString(), "DELTA");  // the trade name typed first
    EXPECT_EQ(F("ativo")->AsString(), "S");
    EXPECT_EQ(F("contribuinte")->AsString(), "T");
    EXPECT_EQ(F("id_cliente")->AsInteger(), 3);
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(id_cliente,'|',vencimento,'|',limitecredito,'|',pais,'|',ativo) from cliente where "
                    "fantasia='DELTA'"),
              "3|10|1500.50|BRASIL|S");
    EXPECT_EQ(Log("Inclusão de Clientes"), "Incluído cliente DELTA Vencimento=10 Limite=1500,5");
    // Due day and limit of a new customer: changes from empty.
    EXPECT_EQ(Todas("select substring_index(detalhe,'\n',-1) from lg032025 where operacao='Alteração Cliente' order by recno"),
              "Alterado Vencimento do Cliente (DELTA) de () para (10) !!!!|\n"
              "Alterado Limite de Crédito do Cliente [DELTA] de [] para [1500,5] !!!!|\n");
    // The dataset never posted: it stands on the row the table holds.
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
    EXPECT_EQ(F("fantasia")->AsString(), "DELTA");
    EXPECT_EQ(form->StatusBar1->Painel(1)->text(), "Gravado");

    // The Include button's guard: an append of the dataset from elsewhere adds nothing (no user
    // action reaches it, the grid appends no row of its own).
    EXPECT_TRUE(Cancelou([&] { form->Cliente->Append(); }));
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
}

TEST_F(CadastroCliente, PrimeiroGravarSalvaOClienteComQualquerPaginaNaFrente) {
    Abrir();
    for (int i = 0; i < form->PageControl->count(); ++i) {
        const QString fantasia = QStringLiteral("PAGINA%1").arg(i);
        SCOPED_TRACE(form->PageControl->widget(i)->objectName().toStdString());
        if (!form->PageControl->isTabVisible(i)) continue;  // not in this edition
        Novo({{"fantasia", fantasia}, {"inscricaoestadual", "ISENTO"}});
        TrocarAba(form->PageControl, i);
        ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
        EXPECT_EQ(Valor("select count(*) from cliente where fantasia='" + fantasia + "'"), "1");
        ClicarCliente(fantasia);  // back on the list
    }
}

TEST_F(CadastroCliente, AlteracaoPerguntaEGravaSoOQueMudou) {
    Abrir();
    ClicarCliente("BETA");
    // "NAO" to the question: nothing begins.
    DigitarNaCelula(form->DbgCliente, Linha("BETA"), "apelido", "Zé");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, deseja realmente alterar este arquivo ?");
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
    EXPECT_EQ(F("apelido")->AsString(), "");
    roteiro->respostas = {"SIM"};
    DigitarNaCelula(form->DbgCliente, Linha("BETA"), "apelido", "Zé");
    DigitarNaCelula(form->DbgCliente, Linha("BETA"), "ativo", "S");
    DigitarCampo("vencimento", "5");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(apelido,'|',vencimento,'|',ativo) from cliente where fantasia='BETA'"), "Zé|5|S");
    const QString detalhe = Log("Alteração Arquivo");
    EXPECT_TRUE(detalhe.contains("Campo [apelido] () ==>  (Zé)")) << detalhe.toStdString();
    EXPECT_TRUE(detalhe.contains("Campo [ativo] (N) ==>  (S)")) << detalhe.toStdString();
    EXPECT_FALSE(detalhe.contains("Campo [fantasia]")) << detalhe.toStdString();
    EXPECT_EQ(Log("Alteração Cliente"), "Alterado Vencimento do Cliente (BETA) de () para (5) !!!!");

    // Without the right to edit: refused before the question.
    variaveis->ListaDireitos.removeAll("aeialterarcliente");
    variaveis->ListaDireitos.removeAll("clientealterarcampos");
    delete form.data();
    Abrir();
    NaTela();
    const int perguntas = roteiro->mostradas.size();
    DigitarNaCelula(form->DbgCliente, 0, "apelido", "X");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(roteiro->mostradas.size(), perguntas + 1);
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA você não tem direito a alterar este arquivo, operação abortada !!!");
    // Without ClienteAlterarCampos the limit is never typed, the trade name only on a new record.
    Novo({{"fantasia", "EPSILON"}});
    EXPECT_EQ(F("fantasia")->AsString(), "EPSILON");
    DigitarCampo("limitecredito", "999");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, Você não direito de Alterar este campo !!!");
    EXPECT_NE(F("limitecredito")->AsString(), "999");
}

// A stored row whose address or name holds a quote or a backslash (come from an import or older
// data) still saves a change of another field: only the fields the user changed are checked,
// and a refusal names the field.
TEST_F(CadastroCliente, LinhaAntigaComAspasGravaOutraAlteracao) {
    Preparar("update cliente set endereco='Rua d\\'Ouro \\\\ 5', nome='Beta \\\\ SA' where fantasia='BETA'");
    Abrir();
    ClicarCliente("BETA");
    roteiro->respostas = {"SIM"};
    DigitarCampo("celular", "41999990000");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(celular,'|',endereco,'|',nome) from cliente where fantasia='BETA'"),
              "41999990000|Rua d'Ouro \\ 5|Beta \\ SA");
    // A quote typed into the name now is refused by the name's own rule.
    roteiro->respostas = {"SIM"};
    DigitarNaCelula(form->DbgCliente, Linha("BETA"), "nome", "Beta \"SA\"");
    Tecla(form, Qt::Key_Return);
    EXPECT_FALSE(Gravar());
    EXPECT_TRUE(roteiro->ultimoTexto().contains("razão social")) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select nome from cliente where fantasia='BETA'"), "Beta \\ SA");
}

// "Bairro" whose list has no rows opens none: the click on "UF" then enters "UF", and the state
// chosen there is stored in "uf", the district as typed in "bairro".
TEST_F(CadastroCliente, BairroSemListaNaoTomaOCliqueDaUf) {
    Abrir();
    Novo({{"fantasia", "GAMA"}, {"nome", "Gama Ltda"}, {"inscricaoestadual", "ISENTO"}});
    QLineEdit *bairro = EditNaFrente("bairro");
    ASSERT_TRUE(bairro);
    ClicarPelaJanela(bairro);
    EXPECT_EQ(ListaAberta(), nullptr);
    Digitar(form, "Centro");
    QLineEdit *uf = EditNaFrente("uf");
    ClicarPelaJanela(uf);
    QWidget *lista = ListaAberta();
    ASSERT_TRUE(lista);
    Digitar(lista, "PR");
    Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(bairro->text(), "Centro");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(bairro,'|',uf) from cliente where fantasia='GAMA'"), "Centro|PR");
}

// The rules in their order: each case is a new customer with options and values; the first
// rule that fails gives its message and nothing is written.
TEST_F(CadastroCliente, RegrasDeGravacaoNaOrdem) {
    Preparar("insert into formapag (descricao,ativo,usarvenda) values ('PIX','S','S'),('FIADO','N','S')");
    const struct {
        const char *nome;
        std::vector<bool *> opcoes;
        QList<QPair<const char *, QString>> valores;
        const char *mensagem;
        // A value that reaches the row other than typed (stored before): its column's list
        // refuses it only while it is typed, the save's own rule still sees it.
        QList<QPair<const char *, QString>> guardados = {};
    } casos[] = {
        {"empresa vazia antes do ativo", {}, {{"fantasia", "N1"}, {"empresa", ""}, {"ativo", "X"}},
         "ANA, empresa não pode ficar em branco !!!"},
        {"ativo", {}, {{"fantasia", "N1"}, {"ativo", "X"}}, "ANA, ativo só pode ser S=sim ou N=não !!!"},
        {"empresa não visível", {}, {{"fantasia", "N1"}},
         "ANA, Empresa [OUTRA] não cadastrada na tabela de empresas. Verifique !!!", {{"empresa", "OUTRA"}}},
        {"apóstrofo na razão social", {}, {{"fantasia", "N1"}, {"nome", "D'Avila"}},
         "ANA, não é permitido apóstrofo na razão social !!!"},
        {"fantasia repetida", {}, {{"fantasia", "alfa"}}, "ANA, Existe cliente com esse nome fantasia !!!"},
        {"razão social vazia", {}, {{"fantasia", "N1"}, {"nome", ""}},
         "ANA, Razão Social do cliente não pode ficar em branco. Verifique."},
        {"país obrigatório", {&ClientePaisObriga}, {{"fantasia", "N1"}, {"pais", ""}},
         "ANA, país não pode ficar em branco, você pode definir na configuração se este campo deve ser obrigatório !!!"},
        {"CPF de zeros conta como vazio", {&ClienteCpfObriga}, {{"fantasia", "N1"}, {"cpf", "000.000.000-00"}},
         "ANA, CPF não pode ficar em branco, você pode definir na configuração se este campo deve ser Obrigatório !!!"},
        {"endereço antes do bairro", {&ClienteEnderecoObriga, &ClienteBairroObriga}, {{"fantasia", "N1"}},
         "ANA, Endereço não pode ficar em branco, você pode definir na configuração se este campo deve ser Obrigatório !!!"},
        {"contribuinte sem inscrição", {}, {{"fantasia", "N1"}},
         "ANA, cliente contribuinte de ICMS, deve ter a inscrição estadual preenchida! Caso não seja um contribuinte, "
         "vá na aba \"condições comerciais\" e desmarque a opção \"Contribuinte que paga ICMS\"."},
        {"tabela de preço inexistente", {}, {{"fantasia", "N1"}, {"uf", "EX"}},
         "ANA, código de tabela de preço de estoque não encontrada !!!", {{"tabelapreco", "9"}}},
        {"CEP obrigatório", {&clientecepobriga}, {{"fantasia", "N1"}, {"uf", "EX"}}, "ANA, CEP não pode ficar em Branco."},
        {"email obrigatório", {&clienteemailobriga}, {{"fantasia", "N1"}, {"uf", "EX"}},
         "ANA email não pode ficar em branco !!!"},
        {"email de outro cliente", {}, {{"fantasia", "N1"}, {"uf", "EX"}, {"email", "ALFA@x.com"}},
         "ANA, cliente [ALFA] já tem esse email cadastrado e não é permitido repetir email definido na configuração !!!"},
        {"tipo de preço 5", {}, {{"fantasia", "N1"}, {"uf", "EX"}, {"preco", "5"}},
         "ANA, Tipo de Preço do Cliente só pode ser (0,1,2,3 ou 4) !!!"},
        {"atividade fora da tabela", {}, {{"fantasia", "N1"}, {"uf", "EX"}},
         "ANA, Atividade não Cadastrado na Tabela de Atividade.", {{"atividade", "PESCA"}}},
        {"código de outro cliente", {}, {{"fantasia", "N1"}, {"uf", "EX"}, {"codigo", "7"}},
         "ANA, código já Cadastrado no cliente [ALFA] !!!"},
        {"hora técnica", {&clientehoratecnicaobriga}, {{"fantasia", "N1"}, {"uf", "EX"}},
         "ANA, foi definido na configuração que é obrigatório preencher o valor da hora técnica !!!"},
        {"forma de pagamento inativa", {}, {{"fantasia", "N1"}, {"uf", "EX"}},
         "ANA Forma de pagamento [ FIADO ] definida como inativa. Verifique !!!", {{"formapagamento", "FIADO"}}},
        {"matriz inexistente", {}, {{"fantasia", "N1"}, {"uf", "EX"}}, "ANA, empresa matriz não existe !!!",
         {{"matriz", "OMEGA"}}},
    };
    Abrir();
    for (const auto &c : casos) {
        for (bool *o : OpcoesCliente) *o = false;
        for (bool *o : c.opcoes) *o = true;
        Novo(c.valores);
        for (const auto &[campo, valor] : c.guardados) F(campo)->SetValue(valor);
        EXPECT_FALSE(Gravar()) << c.nome;
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(Clientes(), 2) << c.nome;
        Botao("BtCancelar");
    }
    // The same customer with everything right is saved; "0" as price type is stored empty.
    for (bool *o : OpcoesCliente) *o = false;
    Novo({{"fantasia", "N1"}, {"uf", "EX"}, {"preco", "0"}, {"formapagamento", "PIX"}, {"matriz", "ALFA"}});
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(uf,'|',estado,'|',ifnull(preco,'<null>'),'|',matriz) from cliente where fantasia='N1'"),
              "EX|EXTERIOR||ALFA");
    // Typed, what those rules look up is refused off its table: nothing of it reaches the row.
    RecusasComoMensagens naTela;
    Novo({{"fantasia", "N2"}, {"uf", "EX"}});
    for (const auto &[campo, fora] : {std::pair{"tabelapreco", "9"}, std::pair{"matriz", "OMEGA"}}) {
        SCOPED_TRACE(campo);
        DigitarCampo(campo, fora);
        EXPECT_TRUE(roteiro->ultimoTexto().startsWith(QStringLiteral("'%1' não é um valor válido para ").arg(fora)))
            << roteiro->ultimoTexto().toStdString();
        EXPECT_TRUE(F(campo)->AsString().isEmpty());
    }
    DigitarCampo("matriz", "alf");
    EXPECT_EQ(F("matriz")->AsString(), "ALFA");
}

// The grid's F3 columns are look-ups of their lists: a name off the list is refused as it is
// typed, the row keeping what it had; the first letters of one take it whole.
TEST_F(CadastroCliente, ColunasComF3SoTomamOQueSuaBuscaLista) {
    RecusasComoMensagens naTela;
    const struct {
        const char *coluna, *fora, *recusa, *comeco, *inteiro;
    } casos[] = {
        {"empresa", "OUTRA", "'OUTRA' não é um valor válido para Empresa (F3): não está na lista.", "lo", "LOJA"},
        {"atividade", "PESCA", "'PESCA' não é um valor válido para Atividade [ F3 ]: não está na lista.", "com",
         "COMERCIO"},
    };
    Abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        Novo({{"fantasia", "N1"}});
        const QString antes = F(c.coluna)->AsString();
        NaCelula(form->DbgCliente, c.coluna, c.fora);
        Tecla(form, Qt::Key_Return);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.recusa));
        EXPECT_EQ(F(c.coluna)->AsString(), antes);
        NaCelula(form->DbgCliente, c.coluna, c.comeco);
        Tecla(form, Qt::Key_Return);
        EXPECT_EQ(F(c.coluna)->AsString(), c.inteiro);
        Botao("BtCancelar");
    }
}

// A new company has no activity yet: the register's activity refusals, the required one and
// the one of a name not in the table, say where activities are made (and who makes them, to
// whoever may not); following that, the customer is saved with the activity just made.
TEST_F(CadastroCliente, AtividadeComATabelaVaziaDizOndeSeCadastra) {
    Preparar("delete from atividad");
    const QString onde = " A tabela de atividades está vazia: as atividades são cadastradas clicando em \"Atividade\", "
                         "na barra de botões do cadastro.";
    const QString quem = " Peça a quem tem direito à tabela de atividades.";
    const struct {
        const char *nome;
        bool obriga;
        const char *atividade, *recusa;
    } casos[] = {
        {"obrigatória", true, "",
         "ANA, Atividade não pode ficar em Branco, você pode definir na configuração se este campo deve ser "
         "Obrigatório !!!"},
        {"fora da tabela", false, "PESCA", "ANA, Atividade não Cadastrado na Tabela de Atividade."},
    };
    Abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        for (bool *o : OpcoesCliente) *o = false;
        clienteatividadeobriga = c.obriga;
        Novo({{"fantasia", "N1"}, {"uf", "EX"}});
        // An activity off the table reaches the save only stored before: typed, its list refuses it.
        if (*c.atividade) F("atividade")->SetValue(QString::fromUtf8(c.atividade));
        EXPECT_FALSE(Gravar());
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.recusa) + onde + quem);
        Botao("BtCancelar");
    }
    // Whoever may make them is told only where; the button it names makes one, and the save passes.
    variaveis->ListaDireitos << "clienteveratividadetipocli" << "clienteincluiratividadetipocli";
    const EditorTabela antes = DefinirEditorTabela(nullptr);
    InstalarTables();
    struct Volta {
        EditorTabela editor;
        ui::ZvForm::ExecutorModal executor;
        ~Volta() {
            DefinirEditorTabela(editor);
            ui::ZvForm::DefinirExecutorModal(executor);
        }
    } volta{antes, ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *f) {
                auto *tabela = qobject_cast<TTabelasAdmin *>(f);
                if (!tabela) return int(QDialog::Rejected);
                Mostrar(tabela);
                Clicar(tabela->BtIncluir);
                DigitarNaCelula(tabela->Grid1, LinhaDestacada(tabela->Grid1), "atividade", "PESCA");
                Clicar(tabela->BtGravar);
                return int(QDialog::Rejected);
            })};
    delete form.data();
    Abrir();
    clienteatividadeobriga = true;
    Novo({{"fantasia", "N1"}, {"uf", "EX"}});
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, Atividade não pode ficar em Branco, você pode definir na configuração se este campo deve ser "
              "Obrigatório !!!" + onde);
    Botao("BtAtividade");
    EXPECT_EQ(Valor("select group_concat(atividade) from atividad"), "Pesca");
    // Typed now, the activity is the one its list has.
    NaCelula(form->DbgCliente, "atividade", "PESCA");
    Tecla(form, Qt::Key_Return);
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select atividade from cliente where fantasia='N1'"), "Pesca");
}

TEST_F(CadastroCliente, CpfECnpj) {
    Abrir();
    Novo({{"fantasia", "N2"}, {"uf", "EX"}});
    // Check digits: refused as typed, the field keeps nothing of it.
    {
        RecusasComoMensagens naTela;
        DigitarCampo("cpf", "111.222.333-44");
        EXPECT_TRUE(roteiro->ultimoTexto().startsWith("'111.222.333-44' não é um valor válido para "))
            << roteiro->ultimoTexto().toStdString();
        EXPECT_TRUE(roteiro->ultimoTexto().endsWith(": dígito verificador do CPF incorreto."));
        EXPECT_TRUE(F("cpf")->AsString().isEmpty());
        DigitarCampo("cgc", "11.222.333/0001-00");
        EXPECT_TRUE(roteiro->ultimoTexto().endsWith(": dígito verificador do CNPJ incorreto."))
            << roteiro->ultimoTexto().toStdString();
        EXPECT_TRUE(F("cgc")->IsNull());
    }
    // Another customer's CPF, without the option: refused.
    DigitarCampo("cpf", "529.982.247-25");
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, CPF de Número [ 529.982.247-25 ] já existe para o Cliente [ BETA ] impossível duplicar !!!");
    // Another's CNPJ with the option: "NAO" refuses without audit, "SIM" keeps it with one.
    clientepermitecnpjigual = true;
    DigitarCampo("cgc", "11.222.333/0001-81");
    EXPECT_EQ(Log("Duplicidade Cadastro"), "<nada>");
    EXPECT_TRUE(F("cgc")->AsString().isEmpty());
    roteiro->respostas = {"SIM"};
    DigitarCampo("cgc", "11.222.333/0001-81");
    EXPECT_EQ(F("cgc")->AsString(), "11.222.333/0001-81");
    EXPECT_EQ(Log("Duplicidade Cadastro").trimmed(), "O usuário ANA confirmou a duplicidade do CNPJ[11.222.333/0001-81]");
    // Zeros are no number; outside Brazil nothing is checked.
    DigitarCampo("cpf", "000.000.000-00");
    EXPECT_EQ(F("cpf")->AsString(), "000.000.000-00");
    // A CNPJ text without digits clears the column.
    DigitarCampo("cgc", "");  // the mask's separators only
    EXPECT_TRUE(F("cgc")->IsNull());
    Botao("BtCancelar");
    delete form.data();
    PaisSistema = "PORTUGAL";
    Abrir();
    Novo({{"fantasia", "N3"}, {"uf", "EX"}});
    DigitarCampo("cpf", "111.222.333-44");
    EXPECT_EQ(F("cpf")->AsString(), "111.222.333-44");
}

// Documents stored as bare digits (imported, or typed before the mask) are the same documents
// as the ones typed with the mask's punctuation.
TEST_F(CadastroCliente, CpfECnpjDuplicadosPelosDigitos) {
    Preparar("insert into cliente (id_cliente,fantasia,nome,empresa,ativo,cgc,cpf,pais) values "
             "(3,'GAMA','Gama','LOJA','S','11444777000161','11144477735','BRASIL')");
    Abrir();
    Novo({{"fantasia", "N3"}, {"uf", "EX"}});
    DigitarCampo("cpf", "111.444.777-35");
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, CPF de Número [ 111.444.777-35 ] já existe para o Cliente [ GAMA ] impossível duplicar !!!");
    EXPECT_TRUE(F("cpf")->AsString().isEmpty());
    clientepermitecnpjigual = true;
    DigitarCampo("cgc", "11.444.777/0001-61");
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, CNPJ de Número [ 11.444.777/0001-61 ]  já existe para o Cliente [GAMA ] Gostria de criar mesmo assim ?");
    EXPECT_TRUE(F("cgc")->AsString().isEmpty());
}

TEST_F(CadastroCliente, RegrasDeCampo) {
    Abrir();
    Novo({{"fantasia", "N3"}});
    // Due day: 1..31 or empty.
    for (const char *dia : {"0", "32", "-1"}) {
        DigitarCampo("vencimento", dia);
        EXPECT_TRUE(roteiro->ultimoTexto().startsWith("ANA, dia do vencimento não pode ser menor ou igual a Zero")) << dia;
    }
    for (const char *dia : {"1", "31", ""}) {
        const int mensagens = roteiro->mostradas.size();
        DigitarCampo("vencimento", dia);
        EXPECT_EQ(roteiro->mostradas.size(), mensagens) << dia;
        EXPECT_EQ(F("vencimento")->AsString(), dia);
    }
    // Codes: digits to 10 places, text upper-cased; the quoting characters its save would drop
    // are refused as they are typed, and the code keeps what it had.
    const struct {
        const char *digitado, *gravado;
        bool recusado;
    } codigos[] = {{"123", "0000000123", false}, {"12/3", "0000000123", false}, {"ab-c 1", "AB-C 1", false},
                   {"ab'c%1", "AB-C 1", true}, {"x;\\", "AB-C 1", true}, {"", "", false}};
    {
        RecusasComoMensagens comoMensagens;
        for (const auto &c : codigos) {
            const int mensagens = roteiro->mostradas.size();
            DigitarCampo("codigo", c.digitado);
            EXPECT_EQ(F("codigo")->AsString(), c.gravado) << c.digitado;
            EXPECT_EQ(roteiro->mostradas.size(), mensagens + (c.recusado ? 1 : 0)) << c.digitado;
        }
    }
    // Address fields refuse, as they are typed, the quoting characters their save would drop;
    // the rest is stored as typed, accents and commas included.
    RecusasComoMensagens comoMensagens;
    for (const char *campo : {"endereco", "bairro"}) {
        DigitarCampo(campo, "Rua 'A'; 10%");
        EXPECT_EQ(roteiro->ultimoTexto(), QStringLiteral("'Rua 'A'; 10%' não é um valor válido para %1: não aceita os "
                                                         "caracteres ' % ; \" \\ `.").arg(campo));
        EXPECT_TRUE(F(campo)->AsString().isEmpty()) << campo;
        DigitarCampo(campo, "Rua Dona Ávila, 10-A");
        EXPECT_EQ(F(campo)->AsString(), "Rua Dona Ávila, 10-A") << campo;
    }
    // State name and code follow each other.
    EscolherNaLista("estado", "SAO PAULO");
    EXPECT_EQ(F("uf")->AsString(), "SP");
    EscolherNaLista("uf", "PR");
    EXPECT_EQ(F("estado")->AsString(), "PARANA");
    // Dates: a leading blank clears, a bad text is refused and cleared.
    DigitarCampo("nascimento", "31/12/1990");
    EXPECT_EQ(F("nascimento")->AsDate(), QDate(1990, 12, 31));
    DigitarCampo("nascimento", "31/02/1990");
    EXPECT_EQ(roteiro->ultimoTexto(), "Data Invalida !!!");
    EXPECT_TRUE(F("nascimento")->IsNull());
    // Participant code: a whole number above zero only; a letter never enters it.
    DigitarCampo("codigoparticipante", "abc");
    EXPECT_TRUE(F("codigoparticipante")->AsString().isEmpty());
    DigitarCampo("codigoparticipante", "0");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, o código do participante só pode ser numerico inteiro !!!");
}

TEST_F(CadastroCliente, CodigoSugeridoSubstituiORepetido) {
    Abrir();
    SugiraCodigoCliente = true;
    Novo({{"fantasia", "N4"}, {"uf", "EX"}});
    EXPECT_EQ(F("codigo")->AsString(), "0000000008");  // the next free code
    DigitarCampo("codigo", "7");                          // ALFA's
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select codigo from cliente where fantasia='N4'"), "0000000008");
}

TEST_F(CadastroCliente, CepPreencheOEnderecoOuFicaComoDigitado) {
    Abrir();
    Novo({{"fantasia", "N5"}});
    DigitarCampo("cep", "80010-000");
    EXPECT_EQ(F("endereco")->AsString(), "Rua XV de Novembro");
    EXPECT_EQ(F("bairro")->AsString(), "Centro");
    EXPECT_EQ(F("logradouro")->AsString(), "Rua");
    EXPECT_EQ(F("cidade")->AsString(), "Curitiba");
    EXPECT_EQ(F("estado")->AsString(), "PARANA");
    EXPECT_EQ(form->PageControl->currentWidget(), form->Endereco);
    EXPECT_EQ(Valor("select count(*) from bairro where bairro='Centro'"), "1");
    EXPECT_EQ(Valor("select count(*) from logradouro where logradouro='Rua'"), "1");
    // Typed again over a different address: "NAO" keeps the street, and no name is added twice.
    DigitarCampo("endereco", "Av Brasil");
    DigitarCampo("cep", "");
    DigitarCampo("cep", "80010-000");
    EXPECT_EQ(F("endereco")->AsString(), "Av Brasil");
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, já existe um endereço cadastrado [Av Brasil] deseja substitur por [Rua XV de Novembro] ?");
    EXPECT_EQ(Valor("select count(*) from bairro where bairro='Centro'"), "1");
    // Not in the table: notice, kept as typed.
    DigitarCampo("cep", "99999-999");
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, não encontrei o CEP [99999-999] na tabela de CEP assim que for possível faça o cadastro desse novo CEP !!!");
    EXPECT_EQ(F("cep")->AsString(), "99999-999");
}

TEST_F(CadastroCliente, TeclasERotulos) {
    Abrir();
    ClicarCliente("ALFA");
    // Ctrl+Delete deletes nothing; Insert begins a customer; Alt+L cancels it.
    Tecla(form, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Clientes(), 2);
    EXPECT_EQ(form->Cliente->RecordCount(), 2);
    Tecla(form, Qt::Key_Insert);
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Insert);
    Tecla(form, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
    // A point typed in the credit limit is a comma (the change asked for first).
    roteiro->respostas = {"SIM"};
    QLineEdit *limite = form->Edit(form->PgCondicaoComercial, "limitecredito");
    ClicarNaPagina(limite);
    Tecla(form, Qt::Key_A, Qt::ControlModifier);
    Digitar(form, "1000.50");
    EXPECT_EQ(limite->text(), "1000,50");
    // The Gravar button takes no focus: the field being typed is written before the save.
    Botao("BtCancelar");
    Novo({{"fantasia", "TECLADO"}});
    QLineEdit *ie = form->Edit(form->Complemento, "inscricaoestadual");
    ClicarNaPagina(ie);
    Digitar(form, "9001");
    Botao("BtGravar");
    EXPECT_EQ(Valor("select inscricaoestadual from cliente where fantasia='TECLADO'"), "9001")
        << roteiro->ultimoTexto().toStdString();
    // Enter on the grid's last column goes on to the record's first page.
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->Endereco));
    ClicarCelula(form->DbgCliente, 0, 6);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(form->PageControl->currentWidget(), form->Complemento);
    // The seller label without its right.
    variaveis->ListaDireitos.removeAll("vendedorver");
    ClicarNaPagina(form->LbVendedor);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, Você não tem direito a ver a tabela de vendedor !!!");
    // Without internet the CNPJ label says so.
    form->InternetDisponivel = false;
    ClicarNaPagina(form->LbCnpj);
    EXPECT_TRUE(roteiro->ultimoTexto().endsWith("mas você precisa estar conectado a internet !!!"));
}

TEST_F(CadastroCliente, DespachanteDeTabelasAbreOCadastro) {
    const EditorTabela antes = DefinirEditorTabela(nullptr);
    InstalarPartners();
    QString titulo;
    ui::ZvForm::DefinirExecutorModal([&titulo](ui::ZvForm *f) {
        titulo = f->windowTitle();
        return int(QDialog::Rejected);
    });
    EditarTabela("cliente", "", "", 0, "ALFA", nullptr);
    EXPECT_EQ(titulo, " Edição de Cliente Específico");
    // Without the right handed over: refused, nothing opened.
    EXPECT_TRUE(Cancelou([] { EditarTabela("cliente", "M", "clientever", 0, "", nullptr); }));
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!");
    // Other tables: no editor yet.
    EditarTabela("civil", "M", "", 0, "", nullptr);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, o editor de tabelas ainda não está disponível nesta versão !!!");
    DefinirEditorTabela(antes);
}

}  // namespace

namespace {

// Two stations saving new customers at once: the trade name and the id are taken again under
// the lock, so the second insert of a name is refused and an id taken meanwhile moves on.
TEST_F(CadastroCliente, ContratosEVendedorAbremSuasTelas) {
    catalogo->CriaSetor(nullptr);
    catalogo->CriaVenSenBlob(nullptr);
    Preparar("update cliente set vendedor='ZECA' where fantasia='ALFA'");
    Preparar("insert into vendedor (id_vendedor,nome,apelido) values (7,'ZECA','ZECA')");
    variaveis->ListaDireitos << "vendedorver";
    InstalarPartners();
    Abrir("ALFA");
    QStringList titulos;
    QString contratado, vendedor;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        titulos << f->windowTitle();
        if (auto *contrato = qobject_cast<TZelvarContrato *>(f)) contratado = contrato->Fantasia;
        if (auto *cadastro = qobject_cast<TCadastroVendedor *>(f)) vendedor = cadastro->EdFiltroNome->text();
        return int(QDialog::Rejected);
    });
    Mostrar(form);
    ClicarBotao(form, "BtContrato");
    ClicarNaPagina(form->LbVendedor);
    EXPECT_EQ(contratado, "ALFA") << titulos.join('|').toStdString();
    EXPECT_EQ(vendedor, "ZECA") << titulos.join('|').toStdString();
    EXPECT_FALSE(roteiro->ultimoTexto().contains("ainda não faz parte")) << roteiro->ultimoTexto().toStdString();
}

// Over the modal customer register the seller label opens the user register, which takes the
// clicks and keys the window system hands it, and gives them back when Esc closes it.
TEST_F(CadastroCliente, CadastroDeVendedorSobreOCadastroModalRecebeEntrada) {
    catalogo->CriaSetor(nullptr);
    catalogo->CriaVenSenBlob(nullptr);
    catalogo->CriaRevenda(nullptr);  // a new seller's id is proposed above the resellers'
    variaveis->ListaDireitos << "vendedorver" << "vendedorincluir" << "vendedorcomplementover";
    InstalarPartners();
    Abrir("ALFA");
    form->setWindowModality(Qt::ApplicationModal);
    Mostrar(form);
    ClicarNaPagina(form->LbVendedor);
    QPointer<TCadastroVendedor> cadastro;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<TCadastroVendedor *>(w); c && c->isVisible()) cadastro = c;
    ASSERT_TRUE(cadastro) << roteiro->ultimoTexto().toStdString();
    ASSERT_TRUE(RecebeEntrada(cadastro));
    ClicarPelaJanela(cadastro->BtIncluir);
    ASSERT_EQ(cadastro->Vendedor->State(), sql::DatasetState::Insert) << roteiro->ultimoTexto().toStdString();
    // The register's tabs are the buttons above its pages.
    auto *aba = cadastro->findChild<QAbstractButton *>("AbaPgComplemento");
    ASSERT_TRUE(aba && aba->isVisible());
    ClicarPelaJanela(aba);
    EXPECT_EQ(cadastro->PgVendedor->currentWidget(), cadastro->PgComplemento);
    // Esc leaves a pending new row alone: "Cancelar" first.
    ClicarPelaJanela(cadastro->BtCancelar);
    TeclaPelaJanela(cadastro, Qt::Key_Escape);
    EXPECT_TRUE(!cadastro || !cadastro->isVisible());
    EXPECT_TRUE(RecebeEntrada(form));
    EXPECT_EQ(QApplication::activeWindow(), form.data());
}

TEST_F(CadastroCliente, DuasEstacoesIncluindoAoMesmoTempo) {
    Abrir();
    Novo({{"fantasia", "ZETA"}, {"uf", "EX"}});
    form->AntesDaTrava = [this] { Preparar("insert into cliente (fantasia,id_cliente) values ('ZETA',50)"); };
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, Existe cliente com esse nome fantasia !!!");
    EXPECT_EQ(Valor("select count(*) from cliente where fantasia='ZETA'"), "1");
    Botao("BtCancelar");

    Novo({{"fantasia", "ETA"}, {"uf", "EX"}});
    const QString id = F("id_cliente")->AsString();
    form->AntesDaTrava = [this, id] { Preparar("insert into cliente (fantasia,id_cliente) values ('TETA'," + id + ")"); };
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select count(*) from cliente where id_cliente=" + id), "1");
    EXPECT_EQ(Valor("select id_cliente from cliente where fantasia='ETA'"), QString::number(id.toInt() + 1));
}

}  // namespace

namespace {

// The pages the edition shows.
TEST_F(CadastroCliente, PaginasPorModulo) {
    const struct {
        const char *modulo, *clinica, *doutor;
        bool cindora, animal;
    } casos[] = {
        {"Zelvar Cindora", nullptr, "Dentista", true, false},
        {"Zelvar Dravos", "Dravos", "Advogado", false, false},
        {"Zelvar Clínica", "Clínica", "Médico", false, false},
        {"Zelvar Pet", "Pet", "Veterinário", false, true},
        {"Zelvar Desktop Zoza Fiscal", nullptr, "Dentista", false, false},
    };
    for (const auto &c : casos) {
        NomeModulo.setText(QString::fromUtf8(c.modulo));
        ASSERT_FALSE(Cancelou([&] { Abrir(); })) << c.modulo << ": " << roteiro->ultimoTexto().toStdString();
        QTabWidget *pg = form->PageControl;
        EXPECT_EQ(pg->isTabVisible(pg->indexOf(form->PgCindora)), c.cindora) << c.modulo;
        EXPECT_EQ(pg->isTabVisible(pg->indexOf(form->PgAnimal)), c.animal) << c.modulo;
        EXPECT_EQ(pg->isTabVisible(pg->indexOf(form->PgClinica)), c.clinica != nullptr) << c.modulo;
        if (c.clinica) {
            EXPECT_EQ(pg->tabText(pg->indexOf(form->PgClinica)), QString::fromUtf8(c.clinica)) << c.modulo;
        }
        EXPECT_EQ(form->LbDoutor->text(), QString::fromUtf8(c.doutor)) << c.modulo;
        EXPECT_EQ(pg->currentWidget(), c.cindora ? form->PgCindora : form->Complemento) << c.modulo;
        delete form.data();
    }
}

}  // namespace

namespace {

// The register reads its options from cfblob when it is created.
TEST_F(CadastroCliente, OpcoesLidasDoCfblob) {
    Preparar("delete from cfblob where nome in ('ClienteEnderecoObriga','clientecepobriga')");
    Preparar("insert into cfblob (nome,status) values ('ClienteEnderecoObriga','F'),('clientecepobriga','T')");
    for (bool *o : OpcoesCliente) *o = false;
    form = new TCadastroCliente;
    form->PrepararEdicao({}, "LOJA", "M", {}, nullptr);
    EXPECT_FALSE(ClienteEnderecoObriga);
    EXPECT_TRUE(clientecepobriga);
    Novo({{"fantasia", "N7"}, {"uf", "EX"}});
    EXPECT_FALSE(Gravar());
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, CEP não pode ficar em Branco.");
    EXPECT_EQ(form->PageControl->currentWidget(), form->Endereco);
}

}  // namespace

namespace {

// Double click on the confirmation date: who and when, saved through the rules, then audited.
TEST_F(CadastroCliente, ConfirmacaoDeEmail) {
    Abrir();
    ClicarCliente("ALFA");
    roteiro->respostas = {"SIM"};
    QWidget *quando = form->Controle(form->PgEmail, "emailconfirmadoquando");
    ASSERT_TRUE(quando);
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgEmail));
    // Who and when come from the confirmation only: a customer shown takes no typing there.
    for (const char *campo : {"emailconfirmadoquem", "email1confirmadoquem", "emailconfirmadoquando", "email1confirmadoquando"}) {
        auto *e = qobject_cast<QLineEdit *>(form->Controle(form->PgEmail, campo));
        ASSERT_TRUE(e) << campo;
        Clicar(e);
        Digitar(form, "01012020");
        EXPECT_EQ(e->text(), QString()) << campo;
    }
    ClicarDuasVezes(quando);
    EXPECT_EQ(Valor("select concat(emailconfirmadoquem,'|',emailconfirmadoquando) from cliente where fantasia='ALFA'"),
              "ANA|2025-03-14 08:00:00");
    EXPECT_EQ(Log("Alteração").trimmed(), "Confirmação de Email :alfa@x.com");
    ClicarCliente("ALFA");
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgEmail));
    ClicarDuasVezes(quando);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, esse email já foi confirmado !!!");
}

}  // namespace

namespace {
// The tables of other modules that keep a customer's trade name, empty, with the columns the
// rename and the guards look at.
// A server stopped under a workstation: "Gravar" says in plain words that the server does not
// answer, without a statement, after a short try (no screen held for long); "Não" to the
// question ends the attempts of that save, and what was typed stays to be saved later.
// The server stops while a customer is being changed: "Não" to the retry question ends that save,
// not the program; no second question (the reconnection's included), the typed text stays on the
// screen, and once the server is back Gravar stores it with the server's time of that save.
TEST_F(CadastroCliente, ServidorParadoGravarDizQueNaoRespondeEGuardaODigitado) {
    const ReconexaoDoPrograma reconexao;
    ApelidoDeBetaDigitado();
    if (HasFatalFailure()) return;
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->Complemento));
    auto *obs = form->Complemento->findChild<QPlainTextEdit *>("DbComplementohistorico");
    ASSERT_TRUE(obs);
    Clicar(obs);
    Digitar(form, "ligar cedo");
    const int porta = db->Rede.Porta;
    db->Rede.Desconectar();
    db->Rede.Porta = 1;  // nothing answers there any more
    esperado = 0;
    roteiro->mostradas.clear();
    roteiro->respostas = {"NAO"};
    Botao("BtGravar");
    QStringList perguntas;
    for (const PedidoMensagem &m : roteiro->mostradas) {
        if (m.tipo == "?") perguntas << m.texto;
        EXPECT_FALSE(m.texto.contains("select ", Qt::CaseInsensitive)) << m.texto.toStdString();
        EXPECT_FALSE(m.texto.contains("Can't connect")) << m.texto.toStdString();
    }
    ASSERT_EQ(perguntas.size(), 1) << perguntas.join("\n---\n").toStdString();
    EXPECT_TRUE(perguntas[0].startsWith("ANA, o servidor de banco de dados não responde.")) << perguntas[0].toStdString();
    EXPECT_TRUE(perguntas[0].endsWith("Devo continuar tentando ?"));
    EXPECT_LE(esperado, 5000);
    ASSERT_FALSE(roteiro->mostradas.isEmpty());
    EXPECT_EQ(roteiro->mostradas.last().tipo, "ERRO") << roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("ANA, o registro não foi gravado: o servidor de banco de dados não "
                                                  "responde."))
        << roteiro->ultimoTexto().toStdString();
    EXPECT_NE(form->Cliente->State(), sql::DatasetState::Browse);
    EXPECT_EQ(F("apelido")->AsString(), "Zé");
    EXPECT_EQ(obs->toPlainText(), "ligar cedo");
    // The server is back: the next click saves what was typed, stamped by the server's clock now.
    db->Rede.Porta = porta;
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    roteiro->respostas = {"SIM", "SIM"};
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select apelido from cliente where fantasia='BETA'"), "Zé");
    EXPECT_EQ(Valor("select concat_ws('|',historico,atualizado) from cliente where fantasia='BETA'"),
              "ligar cedo|2025-03-14 09:30:00");
}

// The server's port taken by a program that accepts the connection and never speaks: "Gravar"
// brings the retry question within seconds, as the message window on the screen, and a click on
// its "Não" ends that save (one refusal after it, the typed text kept).
TEST_F(CadastroCliente, PortaDeUmProgramaMudoPerguntaLogoENaoEncerraAAcao) {
    const ReconexaoDoPrograma reconexao;
    ApelidoDeBetaDigitado();
    if (HasFatalFailure()) return;
    QTcpServer mudo;  // connections wait in its queue, never answered
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    const QString host = db->Rede.Host;
    const int porta = db->Rede.Porta;
    db->Rede.Desconectar();
    db->Rede.Host = QStringLiteral("127.0.0.1");
    db->Rede.Porta = mudo.serverPort();
    QElapsedTimer relogio;
    qint64 pergunta = -1;
    QStringList perguntas, avisos;
    auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        if (!TipoPergunta(p.tipo)) {
            avisos << p.texto;
            return QStringLiteral("NAO");
        }
        perguntas << p.texto;
        if (pergunta < 0) pergunta = relogio.elapsed();
        TDisplayZelvar d;
        d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
        Mostrar(&d);
        Clicar(d.BtNao);
        return d.Resposta->text();
    });
    relogio.start();
    Botao("BtGravar");
    const qint64 fim = relogio.elapsed();
    DefinirApresentadorMensagem(anterior);
    db->Rede.Host = host;
    db->Rede.Porta = porta;
    ASSERT_EQ(perguntas.size(), 1) << perguntas.join("\n---\n").toStdString();
    EXPECT_TRUE(perguntas[0].endsWith("Devo continuar tentando ?")) << perguntas[0].toStdString();
    EXPECT_GE(pergunta, 0);
    EXPECT_LT(pergunta, 10000);
    EXPECT_LT(fim - pergunta, 3000) << "the action went on after \"Não\"";
    ASSERT_EQ(avisos.size(), 1) << avisos.join("\n---\n").toStdString();
    EXPECT_TRUE(avisos[0].startsWith("ANA, o registro não foi gravado")) << avisos[0].toStdString();
    EXPECT_EQ(F("apelido")->AsString(), "Zé");
}

class CadastroClienteVinculos : public CadastroCliente {
protected:
    void SetUp() override {
        CadastroCliente::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        auto criar = [this](const char *tabela, const char *colunas) {
            Preparar(QStringLiteral("drop table if exists ") + tabela);
            Preparar(QStringLiteral("create table ") + tabela + " (" + colunas + ")");
        };
        for (const char *t : {"recpag", "hstconta", "venda", "movihst"})
            criar(t, "recno int auto_increment primary key, cliente varchar(60), Tipo char(1), documento varchar(20), "
                     "numero varchar(10)");
        for (const char *t : {"os", "oshst", "producao", "prodhst", "radiog", "fotorad"})
            criar(t, "recno int auto_increment primary key, cliente varchar(60), numero varchar(10)");
        for (const char *t : {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"})
            criar(t, "recno int auto_increment primary key, paciente varchar(60)");
        criar("veiculos", "placa varchar(8) primary key, cliente varchar(60)");
        criar("clientefidelidade", "recno int auto_increment primary key, fantasia varchar(60)");
        criar("contat", "recno int auto_increment primary key, Fantasia varchar(60), nome varchar(60)");
        criar("otica", "recno int auto_increment primary key, cliente int");
        Preparar("alter table vendedor add column if not exists Cliente varchar(60)");
        Preparar("delete from vendedor");
    }
};
}  // namespace

// A rename rewrites the name where other modules keep it, sparing the sale and receivable
// types that are not the customer's; a case-only change runs it too, no change does not; a
// step that fails is reported and the others still run.
TEST_F(CadastroClienteVinculos, TrocaDeNomeFantasiaNasOutrasTabelas) {
    for (const char *t : {"recpag", "hstconta", "venda", "movihst"})
        for (const char *tipo : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
            Preparar(QStringLiteral("insert into ") + t + " (cliente,Tipo) values ('ALFA','" + tipo + "')");
    for (const char *t : {"os", "oshst", "producao", "prodhst", "radiog", "fotorad"})
        Preparar(QStringLiteral("insert into ") + t + " (cliente) values ('ALFA'),('BETA')");
    for (const char *t : {"segunda", "domingo"}) Preparar(QStringLiteral("insert into ") + t + " (paciente) values ('ALFA')");
    Preparar("insert into veiculos (placa,cliente) values ('AAA1234','ALFA')");
    Preparar("insert into clientefidelidade (fantasia) values ('ALFA')");
    Preparar("insert into contat (Fantasia,nome) values ('ALFA','João')");
    Preparar("insert into vendedor (nome,Cliente) values ('VEND','ALFA')");
    Preparar("update cliente set pai='ALFA', mae='ALFA', matriz='ALFA' where fantasia='BETA'");

    Abrir();
    ClicarCliente("ALFA");
    roteiro->respostas = {"SIM"};
    DigitarNaCelula(form->DbgCliente, Linha("ALFA"), "fantasia", "GAMA");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Log("Alteração Cliente"), "Alterado Nome Fantasia de [ALFA] para [GAMA] !!!!");
    auto tipos = [this](const char *tabela, const char *nome) {
        return Valor(QStringLiteral("select group_concat(Tipo order by Tipo separator '') from ") + tabela +
                     " where cliente='" + nome + "'");
    };
    EXPECT_EQ(tipos("recpag", "GAMA"), "2348");
    EXPECT_EQ(tipos("recpag", "ALFA"), "15679");
    EXPECT_EQ(tipos("hstconta", "GAMA"), "234");
    for (const char *t : {"venda", "movihst"}) {
        EXPECT_EQ(tipos(t, "GAMA"), "13567") << t;
        EXPECT_EQ(tipos(t, "ALFA"), "2489") << t;
    }
    for (const char *t : {"os", "oshst", "producao", "prodhst", "radiog", "fotorad"})
        EXPECT_EQ(Valor(QStringLiteral("select group_concat(cliente order by recno) from ") + t), "GAMA,BETA") << t;
    for (const char *t : {"segunda", "domingo"})
        EXPECT_EQ(Valor(QStringLiteral("select paciente from ") + t), "GAMA") << t;
    EXPECT_EQ(Valor("select cliente from veiculos"), "GAMA");
    EXPECT_EQ(Valor("select fantasia from clientefidelidade"), "GAMA");
    EXPECT_EQ(Valor("select Fantasia from contat"), "GAMA");
    EXPECT_EQ(Valor("select Cliente from vendedor"), "GAMA");
    EXPECT_EQ(Valor("select concat(pai,'|',mae,'|',matriz) from cliente where fantasia='BETA'"), "GAMA|GAMA|GAMA");

    // Only the case changes: the cascade runs. A table that refuses the update takes the
    // whole cascade back, and the red message says nothing else was renamed.
    Preparar("create trigger oshst_recusa before update on oshst for each row "
             "signal sqlstate '45000' set message_text='recusado'");
    roteiro->respostas = {"SIM"};
    DigitarNaCelula(form->DbgCliente, Linha("GAMA"), "fantasia", "Gama");
    EXPECT_TRUE(Gravar());
    EXPECT_EQ(Log("Alteração Cliente"), "Alterado Nome Fantasia de [GAMA] para [Gama] !!!!");
    EXPECT_EQ(Valor("select binary cliente from os where recno=1"), "GAMA");
    EXPECT_EQ(Valor("select binary Cliente from vendedor"), "GAMA");
    EXPECT_EQ(roteiro->mostradas.last().tipo, "ERRO");
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith(
        "ANA, o nome fantasia [GAMA] não foi trocado por [Gama] nas outras tabelas (oshst: "))
        << roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro->ultimoTexto().endsWith("; nada foi trocado nelas. Verifique !!!"))
        << roteiro->ultimoTexto().toStdString();

    // Saved without a new name: no cascade.
    const int mensagens = roteiro->mostradas.size();
    roteiro->respostas = {"SIM"};
    DigitarNaCelula(form->DbgCliente, Linha("Gama"), "apelido", "G");
    EXPECT_TRUE(Gravar());
    EXPECT_EQ(roteiro->mostradas.size(), mensagens + 1);  // the edit question only
    EXPECT_EQ(Valor("select count(*) from recpag where binary cliente='GAMA'"), "4");
}

// The delete: a customer still referred to stays, with the message of the first guard that
// finds it; the confirmation question when the option asks for it.
TEST_F(CadastroClienteVinculos, ExclusaoRecusadaEnquantoUsado) {
    const QString recnoAlfa = Valor("select recno from cliente where fantasia='ALFA'");
    struct Caso {
        QString preparo, mensagem;
    } casos[] = {
        {"insert into contat (Fantasia,nome) values ('ALFA','João')", "ANA, exclua primeiro o arquivo de contatos !!!"},
        {"update cliente set pai='ALFA' where fantasia='BETA'",
         "Impossível excluir. Registro usado na filiação [Pai] de [ALFA] !!!"},
        {"update cliente set mae='ALFA' where fantasia='BETA'",
         "Impossível excluir. Registro usado na filiação [Mãe] de [ALFA] !!!"},
        {"insert into otica (cliente) values (" + recnoAlfa + ")",
         "Impossível excluir. Registro usado em Ótica - registro de mediçoes de óculos !!!"},
        {"insert into venda (cliente,numero) values ('ALFA','123')",
         "Impossível excluir. Registro usado em movimentação de estoque [123 !!!"},
        {"insert into os (cliente,numero) values ('ALFA','77')",
         "Impossível excluir. Registro usado em movimentação de estoque [77 !!!"},
        {"insert into recpag (cliente,Tipo,documento) values ('ALFA','7','X'),('ALFA','2','R1'),('ALFA','1','P1')",
         "Impossível Excluir. Registro Usado em (Contas a Receber [R1])(Contas a Pagar [P1]) !!!"},
    };
    for (const Caso &c : casos) {
        Preparar(c.preparo);
        Abrir();
        ClicarCliente("ALFA");
        Botao("BtExcluir");
        EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
        EXPECT_EQ(Valor("select count(*) from cliente where fantasia='ALFA'"), "1") << c.mensagem.toStdString();
        EXPECT_EQ(form->Cliente->RecordCount(), 2);
        for (const char *t : {"contat", "otica", "venda", "os", "recpag"}) Preparar(QStringLiteral("delete from ") + t);
        Preparar("update cliente set pai='', mae=''");
        delete form.data();
    }

    // Free of links (a receivable of a type the guards do not count stays behind): with the
    // confirmation option "NAO" keeps it, "SIM" deletes it.
    Preparar("insert into recpag (cliente,Tipo,documento) values ('ALFA','9','Z')");
    confirmaexclusao = true;
    Abrir();
    ClicarCliente("ALFA");
    Botao("BtExcluir");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, deseja excluir este registro ?");
    EXPECT_EQ(Clientes(), 2);
    roteiro->respostas = {"SIM"};
    Botao("BtExcluir");
    confirmaexclusao = false;
    EXPECT_EQ(Valor("select count(*) from cliente where fantasia='ALFA'"), "0");
    EXPECT_EQ(form->Cliente->RecordCount(), 1);
    // Without the option: at once; then the list is empty.
    ClicarCliente("BETA");
    Botao("BtExcluir");
    EXPECT_EQ(Clientes(), 0);
    Botao("BtExcluir");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, não existe nada a excluir, arquivo vazio !!!");
}

// The filter panel: criteria typed there reload the list with the condition and its summary;
// a pending clone is always listed; Cancelar brings the whole list back.
TEST_F(CadastroCliente, PainelDeFiltro) {
    Preparar("insert into cliente (fantasia,cidade) values ('CLONE ALTERE AQUI O NOME FANTASIA','')");
    Preparar("update cliente set cidade='Curitiba' where fantasia in ('ALFA','BETA')");
    Abrir();
    Botao("BtFiltro");
    EXPECT_TRUE(form->PnFiltro->isVisible());
    EXPECT_FALSE(form->BtFiltro->isEnabled());
    SalvarTela(form, "TCadastroCliente-PnFiltro");
    Preencher(form->EdFiltro["fantasia"], "AL");
    Preencher(form->EdFiltro["cidade"], "Curi");
    ClicarBotao(form, "BtSigaFiltro");
    EXPECT_FALSE(form->PnFiltro->isVisible());
    EXPECT_EQ(form->DescricaoFiltro, "(Nome=AL)(Cidade=Curi)");
    EXPECT_EQ(form->BtFiltro->toolTip(), "Filtro ativo");
    EXPECT_EQ(form->Cliente->RecordCount(), 2);  // ALFA and the clone
    EXPECT_GE(Linha("ALFA"), 0);
    EXPECT_EQ(Linha("BETA"), -1);
    EXPECT_EQ(form->windowTitle(), "2 Cliente(s)");

    // A typed "%" is a character, not a pattern.
    ClicarBotao(form, "BtFiltro");
    Preencher(form->EdFiltro["fantasia"], "%");
    ClicarBotao(form, "BtSigaFiltro");
    EXPECT_EQ(form->Cliente->RecordCount(), 1);

    // A reversed birthday range is refused, the list stays.
    ClicarBotao(form, "BtFiltro");
    Preencher(form->EdAniversarioInicio, "0103");
    Preencher(form->EdAniversarioFim, "2802");
    EXPECT_EQ(form->EdAniversarioFim->text(), "28/02");
    ClicarBotao(form, "BtSigaFiltro");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, o aniversário final é anterior ao inicial, verifique o período !!!");
    EXPECT_TRUE(form->PnFiltro->isVisible());
    EXPECT_EQ(form->Cliente->RecordCount(), 1);
    ClicarBotao(form, "BtCancelarFiltro");
    EXPECT_TRUE(form->CondicaoFiltro.isEmpty());
    EXPECT_EQ(form->Cliente->RecordCount(), 3);

    // A user who may not see other sellers' customers keeps his own name as a criterion.
    variaveis->ListaDireitos.removeAll("cliveroutrovendedor");
    NomeUsuarioAtual = "JOSE";
    Preparar("update cliente set vendedor='JOSE' where fantasia='BETA'");
    ClicarBotao(form, "BtFiltro");
    ClicarBotao(form, "BtCancelarFiltro");
    EXPECT_EQ(form->DescricaoFiltro, "(Vendedor=JOSE)");
    EXPECT_TRUE(form->EdFiltro["vendedor"]->isReadOnly());
    ClicarBotao(form, "BtFiltro");
    ClicarBotao(form, "BtSigaFiltro");
    EXPECT_EQ(form->Cliente->RecordCount(), 2);  // BETA and the clone
    NomeUsuarioAtual.clear();
}

// Enter in a filter criterion moves on once, as Tab does; from the last date back to the trade
// name.
TEST_F(CadastroCliente, EnterNoFiltroAvancaUmaVez) {
    Abrir();
    Botao("BtFiltro");
    ASSERT_TRUE(form->PnFiltro->isVisible());
    Clicar(form->EdFiltro["fantasia"]);
    Tecla(form, Qt::Key_Tab);
    QWidget *depois = QApplication::focusWidget();
    Clicar(form->EdFiltro["fantasia"]);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), depois);
    Clicar(form->EdDesdeFim);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->EdFiltro["fantasia"]);
}

// The quick search moves the list to a trade name, or to the owner of a CPF; one edit at a
// time; nothing found is told.
TEST_F(CadastroCliente, BuscaRapida) {
    Abrir();
    ClicarCliente("BETA");
    Botao("BtPesquisar");
    EXPECT_TRUE(form->PnPesquisar->isVisible());
    SalvarTela(form, "TCadastroCliente-PnPesquisar");
    Preencher(form->EdBuscaFantasia, "al");
    ClicarBotao(form, "BtSigaPesquisar");
    EXPECT_FALSE(form->PnPesquisar->isVisible());
    EXPECT_EQ(F("fantasia")->AsString(), "ALFA");
    EXPECT_EQ(TextoCelula(form->DbgCliente, LinhaDestacada(form->DbgCliente), "fantasia"), "ALFA");

    Botao("BtPesquisar");
    Preencher(form->EdBuscaFantasia, "al");
    Preencher(form->EdBuscaCpf, "52998224725");
    EXPECT_TRUE(form->EdBuscaFantasia->text().isEmpty());
    ClicarBotao(form, "BtSigaPesquisar");
    EXPECT_EQ(F("fantasia")->AsString(), "BETA");

    const int mensagens = roteiro->mostradas.size();
    Botao("BtPesquisar");
    Preencher(form->EdBuscaFantasia, "ZZ");
    ClicarBotao(form, "BtSigaPesquisar");
    ASSERT_EQ(roteiro->mostradas.size(), mensagens + 1);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, não foi localizado nada parecido com o que você solicitou na Busca !!!");
    EXPECT_EQ(F("fantasia")->AsString(), "BETA");
}

namespace {
// Contacts and animals with their tables as the program makes them, and a user who may
// release the deletion of an animal.
class CadastroClienteAnexos : public CadastroCliente {
protected:
    void SetUp() override {
        CadastroCliente::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (const char *t : {"contat", "petanimal", "petespecie", "pethabitacao", "petconsulta", "vensenblob"})
            Preparar(QStringLiteral("drop table if exists ") + t);
        for (auto cria : {&TGenericoDb::CriaContat, &TGenericoDb::CriaPetAnimal, &TGenericoDb::CriaPetEspecie,
                          &TGenericoDb::CriaPetHabitacao, &TGenericoDb::CriaPetConsulta})
            (catalogo.get()->*cria)(nullptr);
        Preparar("delete from petespecie");
        Preparar("create table vensenblob (recno int auto_increment primary key, nome varchar(60), status char(1), "
                 "id_vendedor int)");
        Preparar("delete from vendedor");
        Preparar("insert into vendedor (id_vendedor,apelido,nome) values (7,'ANA','Ana Souza')");
        Preparar("insert into dentista (nome) values ('Ana Souza')");
        NomeUsuarioAtual = "Ana Souza";
        NomeModulo.setText("Zelvar Pet");
    }
    void TearDown() override {
        for (bool *o : {&petracaobriga, &petchipobriga, &petpedigreeobriga, &petespecieobriga, &petfotoobriga,
                        &petnascimentoobriga, &petpelagemobriga})
            *o = false;
        NomeUsuarioAtual.clear();
        CadastroCliente::TearDown();
    }
    // The register on ALFA with the page open.
    void AbrirEm(QWidget *TCadastroCliente::*pagina) {
        Abrir();
        ClicarCliente("ALFA");
        TrocarAba(form->PageControl, form->PageControl->indexOf(form.data()->*pagina));
    }
    sql::Field *A(const char *nome) { return form->PetAnimal->FieldByName(nome); }
    sql::Field *C(const char *nome) { return form->Contat->FieldByName(nome); }
    // A small picture file in the test's folder.
    QString ArquivoImagem(const char *nome, const char *formato) {
        QImage imagem(24, 16, QImage::Format_RGB32);
        imagem.fill(Qt::blue);
        const QString caminho = pasta.filePath(QLatin1String(nome));
        EXPECT_TRUE(imagem.save(caminho, formato));
        return caminho;
    }
    QTemporaryDir pasta;
};
}  // namespace

// A contact takes the customer's trade name and "N"; the post is refused for an empty message
// flag, a bad e-mail and a missing name; the delete asks first.
TEST_F(CadastroClienteAnexos, ContatosDoCliente) {
    AbrirEm(&TCadastroCliente::PgContato);
    EXPECT_EQ(form->DatasetAtual(), form->Contat);
    EXPECT_EQ(form->PageControl->tabText(form->PageControl->indexOf(form->PgContato)), "Contatos");
    const struct {
        QString msg, email, contato, mensagem;
    } casos[] = {
        {"", "", "João", "ANA, campo só pode ser (S=Sim) ou (N=Não) !!!"},
        {"S", "joao.x.com", "João", "ANA formato do email incorreto !!!"},
        {"N", "", "", "ANA nome do contato nao pode ficar em branco !!!"},
    };
    for (const auto &c : casos) {
        Botao("BtIncluir");
        ASSERT_EQ(form->Contat->State(), sql::DatasetState::Insert);
        EXPECT_EQ(C("fantasia")->AsString(), "ALFA");
        EXPECT_EQ(C("msg")->AsString(), "N");
        NaCelula(form->DbgContato, "msg", c.msg);
        NaCelula(form->DbgContato, "email", c.email);
        NaCelula(form->DbgContato, "contato", c.contato);
        const int antes = roteiro->mostradas.size();
        Botao("BtGravar");
        ASSERT_GT(roteiro->mostradas.size(), antes) << c.mensagem.toStdString();
        EXPECT_EQ(form->Contat->State(), sql::DatasetState::Insert) << c.mensagem.toStdString();
        EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
        EXPECT_EQ(Valor("select count(*) from contat"), "0");
        Botao("BtCancelar");
    }
    // The flag takes its two letters in either case, as the listed one; another is refused in its cell.
    Botao("BtIncluir");
    RecusasComoMensagens recusas;
    NaCelula(form->DbgContato, "msg", "X");
    Tecla(form, Qt::Key_Return);
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("'X' não é um valor válido para Maroki Conexão"))
        << roteiro->ultimoTexto().toStdString();
    NaCelula(form->DbgContato, "msg", "s");
    NaCelula(form->DbgContato, "contato", "João");
    NaCelula(form->DbgContato, "email", "joao@x.com.br");
    Botao("BtGravar");
    EXPECT_EQ(Valor("select concat(fantasia,'|',msg,'|',contato) from contat"), "ALFA|S|João");

    // The delete asks by the contact's name; "NAO" keeps it.
    Botao("BtExcluir");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, deseja excluir este contato (João) ?");
    EXPECT_EQ(Valor("select count(*) from contat"), "1");
    roteiro->respostas = {"SIM"};
    Botao("BtExcluir");
    EXPECT_EQ(Valor("select count(*) from contat"), "0");
    EXPECT_EQ(Valor("select count(*) from cliente where fantasia='ALFA'"), "1");
    EXPECT_EQ(CorDoTitulo(form->DbgContato, 0), QColor(92, 92, 92));
}

// A new animal gets its defaults; the save rules refuse in their order and write the row
// itself; the four sexes; the species table only when it has rows; a code of one animal only.
TEST_F(CadastroClienteAnexos, AnimaisDoCliente) {
    Preparar("insert into petanimal (id_animal,id_cliente,nome,codigo,sexo) values (5,99,'REX','7','M')");
    AbrirEm(&TCadastroCliente::PgAnimal);
    EXPECT_TRUE(form->PageControl->isTabVisible(form->PageControl->indexOf(form->PgAnimal)));
    EXPECT_TRUE(form->PetAnimal->IsEmpty());  // REX is another customer's
    Clicar(form->DbgPetAnimal->viewport());
    ASSERT_EQ(form->DatasetAtual(), form->PetAnimal);
    const QString dentista = Valor("select recno from dentista where nome='Ana Souza'");

    const struct {
        const char *preparo;
        bool *opcao;
        QString nome, sexo, especie, codigo, mensagem;
    } casos[] = {
        {"", nullptr, "", "M", "", "", "ANA, nome do animal não pode ficar em branco !!!"},
        {"", nullptr, "BOLT", "", "", "", "ANA, sexo do animal tem que ser (M = macho),(m = macho castrado),(F = fêmea)ou(f = fêmea castrada)  !!!"},
        {"", nullptr, "BOLT", "X", "", "", "ANA, sexo do animal tem que ser (M = macho),(m = macho castrado),(F = fêmea)ou(f = fêmea castrada)  !!!"},
        {"insert into petespecie (descricao) values ('CANINA')", nullptr, "BOLT", "m", "FELINA", "",
         "ANA, espécie [FELINA] não encontrada na tabela de espécies, verifique !!!"},
        {"", &petchipobriga, "BOLT", "f", "CANINA", "", "ANA, foi definido na configuração que o chip não pode ficar em branco !!!"},
        {"", nullptr, "BOLT", "F", "CANINA", "7", "ANA, este código já está relacionado a outro animal !!!"},
        {"", &petnascimentoobriga, "BOLT", "F", "CANINA", "", "ANA, foi definido na configuração que a data de nascimento não pode ficar em branco !!!"},
    };
    for (const auto &c : casos) {
        if (*c.preparo) Preparar(c.preparo);
        if (c.opcao) *c.opcao = true;
        Botao("BtIncluir");
        ASSERT_EQ(form->PetAnimal->State(), sql::DatasetState::Insert);
        EXPECT_EQ(A("id_cliente")->AsString(), "1");
        EXPECT_EQ(A("id_animal")->AsString(), "6");
        EXPECT_EQ(A("sexo")->AsString(), "M");
        EXPECT_EQ(A("codigo")->AsString(), "8");
        EXPECT_EQ(A("id_veterinario")->AsString(), dentista);
        NaCelula(form->DbgPetAnimal, "nome", c.nome);
        NaCelula(form->DbgPetAnimal, "sexo", c.sexo);
        NaCelula(form->DbgPetAnimal, "especie", c.especie);
        if (!c.codigo.isEmpty()) NaCelula(form->DbgPetAnimal, "codigo", c.codigo);
        Botao("BtGravar");
        EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
        EXPECT_EQ(form->PetAnimal->State(), sql::DatasetState::Insert) << c.mensagem.toStdString();
        EXPECT_EQ(Valor("select count(*) from petanimal"), "1") << c.mensagem.toStdString();
        if (c.opcao) *c.opcao = false;
        Botao("BtCancelar");
    }

    // Castrated male and spayed female are accepted; the row is written with its time, the age
    // runs to the death date, and a dead animal is drawn struck through.
    for (const char *sexo : {"m", "f"}) {
        Botao("BtIncluir");
        NaCelula(form->DbgPetAnimal, "nome", QStringLiteral("BOLT") + sexo);
        NaCelula(form->DbgPetAnimal, "sexo", sexo);
        NaCelula(form->DbgPetAnimal, "especie", "CANINA");
        NaCelula(form->DbgPetAnimal, "nascimento", "10/01/2020");
        NaCelula(form->DbgPetAnimal, "falecimento", "15/03/2022");
        Botao("BtGravar");
        ASSERT_EQ(form->PetAnimal->State(), sql::DatasetState::Browse) << roteiro->ultimoTexto().toStdString();
    }
    EXPECT_EQ(Todas("select concat(nome,'|',binary sexo,'|',id_cliente,'|',atualizado is not null) from petanimal where "
                    "id_cliente=1 order by nome"),
              "BOLTf|f|1|1|\nBOLTm|m|1|1|\n");
    EXPECT_EQ(Valor("select count(distinct id_animal) from petanimal"), "3");
    EXPECT_EQ(form->PetAnimal->RecordCount(), 2);
    EXPECT_EQ(A("idade")->AsString(), "02a 02m 05d ");
    EXPECT_EQ(form->StatusBar1->Painel(1)->text(), "Gravado");
    Mostrar(form);
    SalvarTela(form, "TCadastroCliente-PgAnimal-Animais");
    EXPECT_EQ(CorDoTitulo(form->DbgPetAnimal, 0), QColor(128, 0, 0));  // maroon
    Clicar(form->DbgPetAnimal->viewport());  // showing the form focused the customer grid

    // An empty species table accepts any species.
    Preparar("delete from petespecie");
    Botao("BtIncluir");
    NaCelula(form->DbgPetAnimal, "nome", "TOM");
    NaCelula(form->DbgPetAnimal, "especie", "QUALQUER");
    Botao("BtGravar");
    EXPECT_EQ(form->PetAnimal->State(), sql::DatasetState::Browse) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select especie from petanimal where nome='TOM'"), "QUALQUER");
}

// Deleting an animal needs the release right; without anyone holding it the animal stays.
TEST_F(CadastroClienteAnexos, ExclusaoDeAnimalPedeLiberacao) {
    Preparar("insert into petanimal (id_animal,id_cliente,nome,codigo,chip,sexo) values (1,1,'REX','3','C9','M')");
    AbrirEm(&TCadastroCliente::PgAnimal);
    ASSERT_EQ(form->PetAnimal->RecordCount(), 1);
    ClicarCelula(form->DbgPetAnimal, 0);
    Botao("BtExcluir");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, nenhum usuário tem direito a liberar [Exclusão de Animal] fale com o supervisor !!!");
    EXPECT_EQ(Valor("select count(*) from petanimal"), "1");

    Preparar("insert into vensenblob (nome,status,id_vendedor) values ('petanimalexcluir','T',7)");
    Botao("BtExcluir");
    EXPECT_EQ(Valor("select count(*) from petanimal"), "0");
    EXPECT_TRUE(form->PetAnimal->IsEmpty());
}

// Animals without owner: the panel lists them with their last consultation; linking gives
// the animal to the customer, and an animal linked meanwhile elsewhere is not taken.
TEST_F(CadastroClienteAnexos, VinculoDeAnimaisSemDono) {
    Preparar("insert into petanimal (id_animal,nome,raca) values (10,'MEL','POODLE'),(11,'NINA','SRD')");
    Preparar("insert into petconsulta (data,id_animal,id_veterinario,observacao,obsreceita) values "
             "('2025-01-02',10,1,'antiga','r1'),('2025-02-03',10,1,'vacinada','r2')");
    AbrirEm(&TCadastroCliente::PgAnimal);
    ClicarBotao(form, "BtVincular");
    EXPECT_TRUE(form->PnVincular->isVisible());
    ASSERT_EQ(form->Animal->RecordCount(), 2);
    EXPECT_EQ(form->Animal->FieldByName("nome")->AsString(), "MEL");
    EXPECT_EQ(form->PetConsulta->RecordCount(), 2);
    EXPECT_EQ(form->MemoObservacao->toPlainText(), "vacinada");  // the last one first
    SalvarTela(form, "TCadastroCliente-PnVincular");
    // Both grids of the panel in alternating rows.
    for (QTableView *g : {form->DbgAnimal, form->DbgPetConsulta}) {
        EXPECT_EQ(CorDaCelula(g, 1, 0), QColor(193, 255, 193)) << g->objectName().toStdString();
        EXPECT_EQ(CorDaCelula(g, 0, 1), QColor(Qt::white)) << g->objectName().toStdString();
    }

    ClicarBotao(form, "BtAnimalSiga");  // "NAO"
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, deseja criar vínculo entre o animal [MEL] e o cliente [ALFA] ?");
    EXPECT_EQ(Valor("select count(*) from petanimal where id_cliente is null"), "2");
    roteiro->respostas = {"SIM"};
    ClicarBotao(form, "BtAnimalSiga");
    EXPECT_EQ(Valor("select id_cliente from petanimal where id_animal=10"), "1");
    EXPECT_EQ(form->Animal->RecordCount(), 1);
    EXPECT_EQ(form->PetAnimal->RecordCount(), 1);

    // NINA is linked by another station before the answer.
    Preparar("update petanimal set id_cliente=2 where id_animal=11");
    roteiro->respostas = {"SIM"};
    ClicarBotao(form, "BtAnimalSiga");
    EXPECT_EQ(Valor("select id_cliente from petanimal where id_animal=11"), "2");
    EXPECT_EQ(roteiro->mostradas.last().tipo, "ERRO");
    ClicarBotao(form, "BtAnimalSaida");
    EXPECT_FALSE(form->PnVincular->isVisible());
}

// Pictures: a bitmap file is stored as JPEG, the clipboard's picture goes to the signature,
// clearing empties the column, and saving the customer afterwards keeps the new picture.
TEST_F(CadastroClienteAnexos, FotoAssinaturaEFotoDoAnimal) {
    Preparar("insert into petanimal (id_animal,id_cliente,nome,sexo) values (1,1,'REX','M')");
    AbrirEm(&TCadastroCliente::PgAnimal);
    const QString bmp = ArquivoImagem("foto.bmp", "BMP");
    form->EscolherImagem = [&] { return bmp; };
    Botao("ImgFotoArquivo");
    EXPECT_EQ(Valor("select hex(left(foto,2)) from cliente where fantasia='ALFA'"), "FFD8");
    EXPECT_FALSE(form->ImgFoto->pixmap().isNull());

    QImage copiada(10, 10, QImage::Format_RGB32);
    copiada.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(copiada);
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgAnalise));
    Botao("ImgAssinaturaCapturar");
    EXPECT_EQ(Valor("select hex(left(assinatura,2)) from cliente where fantasia='ALFA'"), "FFD8");

    // The customer's own save leaves the pictures as the buttons wrote them.
    roteiro->respostas = {"SIM"};
    DigitarNaCelula(form->DbgCliente, Linha("ALFA"), "apelido", "Al");
    ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(apelido,'|',hex(left(foto,2)),'|',hex(left(assinatura,2))) from cliente where "
                    "fantasia='ALFA'"),
              "Al|FFD8|FFD8");
    Botao("ImgFotoLimpar");
    EXPECT_EQ(Valor("select foto is null from cliente where fantasia='ALFA'"), "1");

    // The animal's photo, through the animal's save.
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgAnimal));
    ClicarCelula(form->DbgPetAnimal, 0);
    const QString jpg = ArquivoImagem("rex.jpg", "JPG");
    form->EscolherImagem = [&] { return jpg; };
    Botao("ImgAnimalArquivo");
    EXPECT_EQ(Valor("select hex(left(foto,2)) from petanimal where nome='REX'"), "FFD8");
    EXPECT_EQ(form->StatusBar1->Painel(1)->text(), "Gravado");
}

// A clone copies the customer under the placeholder name; a second clone waits for that
// name to change.
TEST_F(CadastroClienteAnexos, ClonagemDeCliente) {
    Abrir();
    Mostrar(form);
    ClicarCliente("ALFA");
    ClicarBotao(form, "BtClienteClonar");  // "NAO"
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, deseja clonar este Cliente ?");
    EXPECT_EQ(Clientes(), 2);
    roteiro->respostas = {"SIM"};
    ClicarBotao(form, "BtClienteClonar");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, Clone Gerado com Sucesso !!!");
    EXPECT_EQ(Clientes(), 3);
    EXPECT_EQ(Valor("select concat(nome,'|',email,'|',clientedesde,'|',id_cliente>2) from cliente where "
                    "fantasia='CLONE ALTERE AQUI O NOME FANTASIA'"),
              "Alfa Ltda|alfa@x.com|" + DataServidor.toString("yyyy-MM-dd") + "|1");
    EXPECT_EQ(Valor("select count(distinct id_cliente) from cliente"), "3");
    EXPECT_EQ(form->Cliente->RecordCount(), 1);
    EXPECT_EQ(form->windowTitle(), "1 Cliente(s)");

    ClicarBotao(form, "BtClienteClonar");
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("ANA, Existe um Clone gerado pendente de alteração no nome Fantasia"));
    EXPECT_EQ(Clientes(), 3);

    // Renamed, the clone frees the way for another.
    Preparar("update cliente set fantasia='ALFA 2' where fantasia='CLONE ALTERE AQUI O NOME FANTASIA'");
    Botao("BtRefresh");
    delete form.data();
    Abrir();
    Mostrar(form);
    ClicarCliente("BETA");
    roteiro->respostas = {"SIM"};
    ClicarBotao(form, "BtClienteClonar");
    EXPECT_EQ(Clientes(), 4);
}

// Ordering by a grid title (refused while typing a new customer) and by the filter panel's
// ordering labels, which add up until Cancelar; the company label checks all or none; the
// combos follow the record after filtering.
TEST_F(CadastroCliente, OrdemEControlesDoFiltro) {
    Preparar("insert into cliente (id_cliente,fantasia,nome,empresa,ativo) values (3,'AAA','Zeta','LOJA','S')");
    Preparar("update cliente set tipocli='OTIMO', profissao='MEDICO' where fantasia='ALFA'");
    ClienteExtra1 = "Placa";
    Abrir();
    ClienteExtra1.clear();
    EXPECT_EQ(form->PnFiltro->findChild<QLabel *>("LbFtextra1")->text(), "Placa");
    EXPECT_EQ(form->PnFiltro->findChild<QLabel *>("LbFtextra2")->text(), "Extra 2");
    EXPECT_TRUE(form->EdFiltro["planosaude"]->isHidden());  // no clinic tab in this edition
    auto primeiro = [this] { return TextoCelula(form->DbgCliente, 0, "fantasia"); };
    EXPECT_EQ(primeiro(), "AAA");
    NaTela();
    ClicarTitulo(form->DbgCliente, 3);  // Razão Social
    EXPECT_EQ(form->ColunaOrdem, 3);
    EXPECT_EQ(CorDoTitulo(form->DbgCliente, 3), QColor(0, 128, 0));  // the order column's title green
    EXPECT_NE(CorDoTitulo(form->DbgCliente, 1), QColor(0, 128, 0));
    EXPECT_EQ(form->CampoOrdem.toLower(), "nome");
    EXPECT_EQ(primeiro(), "ALFA");

    Botao("BtIncluir");
    // Refused with its message.
    ClicarTitulo(form->DbgCliente, 2);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA Você está em modo de Inclusão não é possível redefinir order de exibição !!!");
    EXPECT_EQ(form->ColunaOrdem, 3);
    Botao("BtCancelar");

    // An ordering label of the filter panel: ativo first, then the grid's column.
    auto *ativo = form->PnFiltro->findChild<QLabel *>("LbOrdemativo");
    ASSERT_TRUE(ativo);
    Botao("BtFiltro");
    Clicar(ativo);
    EXPECT_EQ(form->OrdemAdicional, "ativo,");
    EXPECT_EQ(primeiro(), "BETA");
    EXPECT_EQ(ativo->styleSheet(), "color: green;");
    Clicar(form->PnFiltro->findChild<QLabel *>("LbOrdemfone"));
    Clicar(ativo);
    EXPECT_EQ(form->OrdemAdicional, "ativo,fonecomercial,foneresidencial,ativo,");
    EXPECT_EQ(ativo->styleSheet(), "color: gray;");
    EXPECT_EQ(form->Cliente->RecordCount(), 3);

    // The company label: none, then all again.
    Clicar(form->LbFt14);
    EXPECT_EQ(form->CbEmpresa->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->LbFt14->property("imagem").toInt(), 29);
    Clicar(form->LbFt14);
    EXPECT_EQ(form->CbEmpresa->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form->LbFt14->property("imagem").toInt(), 30);

    // The customer-since label's calendar writes the chosen day.
    Clicar(form->PnFiltro->findChild<QLabel *>("LbFt22"));
    auto *calendario = form->findChild<QCalendarWidget *>();
    ASSERT_TRUE(calendario);
    calendario->setSelectedDate(QDate(2024, 5, 6));  // the month the user went to
    auto *dias = calendario->findChild<QTableView *>("qt_calendar_calendarview");
    ASSERT_TRUE(dias);
    [&] {
        // The first "6" is the month's own: the days of the month before come first.
        for (int r = 0; r < dias->model()->rowCount(); ++r)
            for (int c = 0; c < dias->model()->columnCount(); ++c)
                if (dias->model()->index(r, c).data().toString() == "6") return ClicarCelula(dias, r, c);
        ADD_FAILURE() << "no day 6";
    }();
    EXPECT_EQ(form->EdDesdeInicio->text(), "06/05/2024");
    Preencher(form->EdDesdeInicio, "");

    // After filtering, the qualification and profession boxes show the record's values.
    Preencher(form->EdFiltro["fantasia"], "ALFA");
    ClicarBotao(form, "BtSigaFiltro");
    EXPECT_EQ(form->TipoClienteGourmet->currentText(), "OTIMO");
    EXPECT_EQ(form->CbProfissao->currentText(), "MEDICO");

    ClicarBotao(form, "BtFiltro");
    ClicarBotao(form, "BtCancelarFiltro");
    EXPECT_TRUE(form->OrdemAdicional.isEmpty());
    EXPECT_EQ(form->Cliente->RecordCount(), 3);
    delete form.data();

    // The clinic edition shows the health-plan criterion.
    NomeModulo.setText(ModuloClinica);
    Abrir();
    EXPECT_FALSE(form->EdFiltro["planosaude"]->isHidden());
}

// "Pesquisar CNPJ" hands the typed CNPJ and the record itself to the look-up, whose answer
// fills the record being edited.
TEST_F(CadastroCliente, PesquisarCnpjPreencheORegistro) {
    InstalarPartners();
    EXPECT_TRUE(ServicosCadastroCliente().ConsultarCnpj);
    QString recebido;
    ServicosCadastroCliente().ConsultarCnpj = [&](const QString &cnpj, sql::Dataset &cliente) {
        recebido = cnpj;
        cliente.Edit();
        cliente.FieldByName("endereco")->SetValue("Rua A");
    };
    Abrir();
    ClicarCliente("ALFA");
    roteiro->respostas = {"SIM"};
    ClicarNaPagina(form->LbCnpj);
    ServicosCadastroCliente().ConsultarCnpj = nullptr;
    EXPECT_EQ(recebido, "11.222.333/0001-81");
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Edit);
    EXPECT_EQ(F("endereco")->AsString(), "Rua A");
}

TEST(ListagensCliente, LabelTextByAddressAndContact) {
    const QHash<QString, QString> cliente{{"nome", "Alfa"},        {"endereco", "Rua A"},   {"numero", " 12 "},
                                          {"bairro", "Centro"},    {"cep", "80000-000"},    {"cidade", "Lins"},
                                          {"uf", "SP"},            {"enderecocob", "Cx 9"}, {"bairrocob", "Sul"},
                                          {"cepcob", "81000-000"}, {"cidadecob", "Tupa"},   {"ufcob", "PR"},
                                          {"apelido", "Zé"}};
    const auto campo = [&](const char *c) { return cliente.value(c); };
    const struct {
        bool cobranca, contato;
        const char *texto;
    } casos[] = {
        {true, true, "Alfa\rCx 9\rSul\rCep:81000-000 Tupa - PR\rAtenção de:Zé"},
        {true, false, "Alfa\rCx 9\rSul\rCep:81000-000 Tupa - PR\r"},
        {false, true, "Alfa\rRua A, 12\rCentro\rCep:80000-000 Lins - SP\rAtenção de:Zé"},
        {false, false, "Alfa\rRua A, 12\rCentro\rCep:80000-000 Lins - SP\r"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoEtiquetaCliente(campo, c.cobranca, c.contato), QString::fromUtf8(c.texto)) << c.texto;
    const auto semNumero = [&](const char *c) { return QString(c) == "numero" ? QString("  ") : cliente.value(c); };
    EXPECT_TRUE(TextoEtiquetaCliente(semNumero, false, false).startsWith("Alfa\rRua A\r"));
}

TEST_F(CadastroCliente, SenderLabelsNeedAQuantityAndOneCustomer) {
    catalogo->CriaTmpEtiqueta(nullptr);
    CriarConfigEtiqueta();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ExecutaSqlLocal("update " + TabelaConfigGrl + " set etqcoluna=2"));
    Abrir();
    TMalaDiretaCliente mala(form->Cliente);
    Mostrar(&mala);
    ClicarCaixa(mala.CkRemetente);
    const struct {
        const char *quantidade, *mensagem;
    } recusas[] = {
        {"0", "ANA, é necessário informar a quantidade de etiquetas a emitir !!!"},
        {"x", "ANA, é necessário informar a quantidade de etiquetas a emitir !!!"},
        {"4", "ANA, Para emitir etiqueta de remetente é necessário que apenas um registro esteja filtrado"},
    };
    for (const auto &r : recusas) {
        Preencher(mala.EdQuantidade, r.quantidade);
        const int mensagens = roteiro->mostradas.size();
        Clicar(mala.BtSiga);
        EXPECT_GT(roteiro->mostradas.size(), mensagens) << r.quantidade;
        EXPECT_TRUE(mala.isVisible()) << r.quantidade;
        EXPECT_TRUE(roteiro->ultimoTexto().startsWith(QString::fromUtf8(r.mensagem))) << roteiro->ultimoTexto().toStdString();
    }
    // Left with one customer: four rows of two identical labels.
    Preparar("delete from cliente where fantasia='BETA'");
    Preparar("update cliente set endereco='Rua A', cidade='Lins', uf='SP' where fantasia='ALFA'");
    delete form.data();
    Abrir();
    TMalaDiretaCliente remetente(form->Cliente);
    Mostrar(&remetente);
    ClicarCaixa(remetente.CkRemetente);
    Preencher(remetente.EdQuantidade, "4");
    Clicar(remetente.BtSiga);
    const QString tabela = BancoDoTipo("tmp") + "." + TabelaTempEtiqueta;
    EXPECT_EQ(Valor("select count(*) from " + tabela + " where etiqueta1=etiqueta2 and etiqueta1 like 'Alfa Ltda\rRua A\r%'"),
              "4");
    EXPECT_EQ(Valor("select count(*) from " + tabela), "4");
    delete PreImprime.data();
}

TEST_F(CadastroCliente, EmailListCarriesTheContactsOnePerLine) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString unidade = UnidadeSistema, sistema = PastaSistema;
    DividirPastaSistema(pasta.path(), UnidadeSistema, PastaSistema);
    Preparar("insert into contat (fantasia,contato,email) values ('ALFA','JOAO','joao@x.com'),('ALFA','MARIA',''),"
             "('BETA','RUI','rui@x.com')");
    Abrir();
    TListaEmailCliente lista(form->Cliente, QString());
    Mostrar(&lista);
    Clicar(lista.BtSiga);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, você deve colocar um nome da Lista que será Gerada !!!");
    Preencher(lista.EdListaEmail, "clientes");
    ClicarCaixa(lista.CkUmPorLinha);
    Clicar(lista.BtSiga);
    // BETA has no address of its own, so its contact is left out too.
    QFile arquivo(pasta.path() + "/txt/clientes.txt");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("ALFA<alfa@x.com>;\r\nALFA + JOAO<joao@x.com>;\r\n"));
    // The contacts of one customer only; a customer without contacts is refused.
    TListaEmailCliente contatos(form->Cliente, "BETA");
    Mostrar(&contatos);
    Preencher(contatos.EdListaEmail, "beta.txt");
    Clicar(contatos.BtSiga);
    QFile beta(pasta.path() + "/txt/beta.txt");
    ASSERT_TRUE(beta.open(QIODevice::ReadOnly));
    EXPECT_EQ(beta.readAll(), QByteArray("RUI<rui@x.com>;"));
    TListaEmailCliente nenhum(form->Cliente, "GAMA");
    Mostrar(&nenhum);
    Preencher(nenhum.EdListaEmail, "gama");
    Clicar(nenhum.BtSiga);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, não existem contatos para gerar arquivo para email !!!");
    EXPECT_FALSE(QFile::exists(pasta.path() + "/txt/gama.txt"));
    // Contacts without one address make no file, and none is said to be made.
    Preparar("insert into contat (fantasia,contato,email) values ('DELTA','LIA','')");
    TListaEmailCliente semEnderecos(form->Cliente, "DELTA");
    Mostrar(&semEnderecos);
    Preencher(semEnderecos.EdListaEmail, "delta");
    Clicar(semEnderecos.BtSiga);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, nenhum endereço de email para gerar o arquivo, nada foi gravado !!!");
    EXPECT_FALSE(QFile::exists(pasta.path() + "/txt/delta.txt"));
    UnidadeSistema = unidade;
    PastaSistema = sistema;
}

TEST_F(CadastroCliente, CardListingOfTheListAndThePrintTypes) {
    catalogo->CriaImpressaoTipo(nullptr);
    Preparar("insert into impressaotipo (modulo,ativo,tituloformulario,nomeformulario) values "
             "('Cadastro Cliente','S','Ficha Especial','generico01'),('Cadastro Cliente','N','Desligada','x'),"
             "('Cadastro Fornecedor','S','De Fornecedores','x')");
    Abrir();
    TImprimirCliente painel(form->Cliente, "Filtro Antigo", form->DbgCliente);
    QStringList tipos;
    for (int i = 0; i < painel.LbTipoImpressao->count(); ++i) tipos << painel.LbTipoImpressao->item(i)->text();
    EXPECT_EQ(tipos, QStringList({"Listagem Analítica de Clientes", "Listagem de Aniversariantes",
                                  "Listagem Sintética com Tipo de Cliente", "Listagem Sintética com Plano Saúde",
                                  "Listagem Sintética de Clientes", "Nome + Cidade + Vendedor + Limite de Crédito",
                                  "Ficha individual com dependente e financeiro ", "Ficha Especial"}));
    // The list is not filtered: the whole file, whatever the last description was.
    EXPECT_EQ(painel.TerceiroTitulo(), "Todo o Arquivo, Total de Clientes 2");
    Mostrar(&painel);
    Clicar(painel.BtSiga);
    ASSERT_TRUE(PreImprime && PreImprime->Documento());
    const QStringList textos = TextosDocumento(*PreImprime->Documento(), 0);
    EXPECT_TRUE(textos.contains("Cadastro de Clientes Analítico")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("Alfa Ltda")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("Fone Com:")) << textos.join('|').toStdString();
    delete PreImprime.data();
}

// A listing saved through its preview's "Excel" is a workbook named .xlsx whose first row holds
// the column titles and whose amounts are numbers.
TEST_F(CadastroCliente, ListagemNaPlanilhaTemTitulosENumeros) {
    catalogo->CriaImpressaoTipo(nullptr);
    Preparar("update cliente set limitecredito=1500 where fantasia='BETA'");
    Abrir();
    TImprimirCliente painel(form->Cliente, QString(), form->DbgCliente);
    painel.RotuloRazaoSocial = "Nome Completo";
    Mostrar(&painel);
    const auto itens = painel.LbTipoImpressao->findItems("Nome + Cidade + Vendedor + Limite de Crédito", Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1);
    ClicarCelula(painel.LbTipoImpressao, painel.LbTipoImpressao->row(itens[0]));
    Clicar(painel.BtSiga);
    ASSERT_TRUE(PreImprimeNovo);
    TPreImprimeNovo &previa = *PreImprimeNovo;
    Mostrar(&previa);
    Clicar(previa.BtExcel);
    ASSERT_TRUE(previa.PnGravar->isVisible());
    DigitarNoCampo(previa.FileName, "clientes");
    Clicar(previa.BtGravar);
    const QString arquivo = QDir(previa.GravarDiretorio->text()).filePath("clientes.xlsx");
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    const QList<QStringList> linhas = LinhasPlanilha(arquivo);
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QStringList({"Nome Fantasia", "Nome Completo", "Cidade", "Vendedor", "Limite de Crédito"}));
    const auto beta = std::find_if(linhas.begin(), linhas.end(), [](const QStringList &l) { return l.value(0) == "BETA"; });
    ASSERT_NE(beta, linhas.end());
    EXPECT_EQ(beta->last(), "1500");
    const QString folha = QString::fromUtf8(LerDoZip(arquivo, "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(folha.contains(QRegularExpression("<c r=\"E\\d+\"[^>]*><v>1500</v>"))) << folha.left(600).toStdString();
    delete PreImprimeNovo.data();
}

TEST_F(CadastroCliente, ColumnListingsByKind) {
    catalogo->CriaImpressaoTipo(nullptr);
    Preparar("update cliente set nascimento='1990-01-01', cidade='Lins' where fantasia='ALFA'");
    Preparar("update cliente set nascimento='1980-01-01', limitecredito=1500 where fantasia='BETA'");
    Abrir();
    TImprimirCliente painel(form->Cliente, QString(), form->DbgCliente);
    painel.RotuloRazaoSocial = "Nome Completo";
    const struct {
        const char *tipo;
        int colunas;
        const char *cabecalho, *primeiro;
    } casos[] = {
        {"Listagem de Aniversariantes", 6, "Nascimento", "BETA"},  // by birth date
        {"Listagem Sintética com Tipo de Cliente", 9, "Tipo", "ALFA"},
        {"Listagem Sintética com Plano Saúde", 7, "Plano Saúde", "ALFA"},
        {"Listagem Sintética de Clientes", 7, "Fone Res", "ALFA"},
        {"Nome + Cidade + Vendedor + Limite de Crédito", 5, "Nome Completo", "ALFA"},
    };
    for (const auto &c : casos) {
        // The Siga button builds the listing and previews it; built here, its columns are read.
        TGenerico01 *rel = painel.MontarListagem(QString::fromUtf8(c.tipo));
        ASSERT_TRUE(rel) << c.tipo;
        rel->AntesImprimir();
        QStringList titulos;
        for (int n = 1; n <= rel->Colunas(); ++n) {
            relatorio::Elemento *lb = rel->Elemento(QStringLiteral("Lb%1").arg(n, 2, 10, QChar('0')));
            if (lb && lb->visivel) titulos << lb->texto;
        }
        EXPECT_EQ(titulos.size(), c.colunas) << c.tipo << " " << titulos.join('|').toStdString();
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(c.cabecalho))) << c.tipo;
        relatorio::Documento doc;
        QString erro;
        ASSERT_TRUE(rel->Relatorio().Preparar(doc, &erro)) << erro.toStdString();
        const QStringList textos = TextosDocumento(doc, 0);
        const auto alfa = textos.indexOf("ALFA"), beta = textos.indexOf("BETA");
        ASSERT_GE(alfa, 0) << c.tipo << " " << textos.join('|').toStdString();
        ASSERT_GE(beta, 0) << c.tipo;
        EXPECT_EQ(alfa < beta, QString(c.primeiro) == "ALFA") << c.tipo;
    }
    EXPECT_FALSE(painel.MontarListagem("Ficha Especial"));
    // The record sheet's template ships with the program: its preview shows the customer, and
    // the data module is released afterwards.
    catalogo->CriaRecPag(nullptr);
    catalogo->CriaConfigGeral(nullptr);
    // Whichever customer is current has a dependant and a receivable.
    Preparar("insert into contat (Fantasia,msg,contato,cargo) select fantasia,'N','JOAO','GERENTE' from cliente");
    Preparar("insert into recpag (empresa,cliente,documento,datavencimento,valorprevisto,tipo) "
             "select empresa,fantasia,'VN000001/1','2025-04-10',150.5,2 from cliente");
    QString aberta;
    QStringList textos;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        aberta = f->windowTitle();
        if (auto *p = dynamic_cast<TPreImprimeBase *>(f); p && p->Documento() && p->Documento()->TotalPaginas() > 0)
            textos = TextosDocumento(*p->Documento(), 0);
        return int(QDialog::Rejected);
    });
    Mostrar(&painel);
    const auto fichas = painel.LbTipoImpressao->findItems("Ficha individual com dependente e financeiro ", Qt::MatchExactly);
    ASSERT_EQ(fichas.size(), 1);
    ClicarCelula(painel.LbTipoImpressao, painel.LbTipoImpressao->row(fichas[0]));
    roteiro->mostradas.clear();
    Clicar(painel.BtSiga);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_FALSE(DbFrp);
    EXPECT_EQ(aberta, "Visualizador de Impressão - Fast");  // the template was found and loaded
    // The sheet is made: a page with the customer, the dependant and the receivable; no refusal.
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(textos.contains("FICHA INDIVIDUAL")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("JOAO")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("VN000001/1")) << textos.join('|').toStdString();
}

namespace {
// The register as a person works it, on ALFA with one contact.
class ClientePelosControles : public CadastroClienteAnexos {
protected:
    void SetUp() override {
        CadastroClienteAnexos::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
        Preparar("insert into contat (Fantasia,msg,contato,cargo) values ('ALFA','N','JOAO','GERENTE')");
        AbrirNaTela();
    }
    void AbrirNaTela() {
        delete form.data();
        Abrir();
        Mostrar(form);
        ClicarCelula(form->DbgCliente, 0, 2);
    }
    QString V(const char *campo) { return form->Cliente->FieldByName(campo)->AsString(); }
    // An edit of a page chosen by its tab and clicked, then the text typed (the edit asks first).
    void DigitarNaPagina(QWidget *pagina, const char *campo, const QString &texto) {
        TrocarAba(form->PageControl, form->PageControl->indexOf(pagina));
        QLineEdit *e = form->Edit(pagina, campo);
        ASSERT_TRUE(e) << campo;
        Clicar(e);
        roteiro->respostas = {"SIM"};
        Digitar(form, texto);
    }
};
// The profession's list completes what is typed: one Enter takes the completed name and moves on.
TEST_F(CadastroCliente, EnterNaProfissaoTomaOCompletadoEPassaAdiante) {
    Preparar("insert into funcao (descricao) values ('MEDICO'), ('MOTORISTA')");
    Abrir();
    NaTela();
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgAnalise));
    ASSERT_GE(form->CbProfissao->findText("MEDICO"), 0);
    roteiro->respostas = {"SIM"};
    DigitarNoCampo(form->CbProfissao->lineEdit(), "MED");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(form->CbProfissao->currentText(), "MEDICO");
    EXPECT_NE(QApplication::focusWidget(), form->CbProfissao);
}

}  // namespace

// Back on a page of the customer's own fields after the contacts, the buttons act on the
// customer again: Cancelar drops what was typed, Incluir begins a customer.
TEST_F(ClientePelosControles, PaginasDoClienteVoltamAListaAoCliente) {
    const struct {
        QWidget *TCadastroCliente::*pagina;
        const char *campo;
    } paginas[] = {{&TCadastroCliente::Complemento, "fonecomercial"},
                   {&TCadastroCliente::Endereco, "referencia"},
                   {&TCadastroCliente::PgCondicaoComercial, "agencia"}};
    for (const auto &p : paginas) {
        SCOPED_TRACE(p.campo);
        AbrirNaTela();
        QWidget *pagina = form.data()->*p.pagina;
        DigitarNaPagina(pagina, p.campo, "999");
        TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
        ClicarCelula(form->DbgContato, 0, 2);
        TrocarAba(form->PageControl, form->PageControl->indexOf(pagina));
        Clicar(form->Edit(pagina, p.campo));
        Clicar(form->BtCancelar);
        EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
        EXPECT_FALSE(form->Edit(pagina, p.campo)->text().contains("999"));
        EXPECT_FALSE(V(p.campo).contains("999"));
        Clicar(form->BtIncluir);
        EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Insert);
        EXPECT_NE(form->Contat->State(), sql::DatasetState::Insert);
        Clicar(form->BtCancelar);
    }
}

// A new trade name typed in the grid, then Cancelar on the contacts: the customer's change is
// saved when the user moves on (answering "Sim" to another record's question), and its rename
// still reaches the contacts.
TEST_F(ClientePelosControles, CancelarContatoNaoPerdeARenomeacao) {
    roteiro->respostas = {"SIM", "SIM"};
    DigitarNaCelula(form->DbgCliente, 0, 2, "GAMA");
    Tecla(form, Qt::Key_Return);
    ASSERT_EQ(form->Cliente->State(), sql::DatasetState::Edit);
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
    Clicar(form->DbgContato->viewport());
    Clicar(form->BtCancelar);
    ClicarCelula(form->DbgCliente, 1, 2);
    EXPECT_EQ(Valor("select group_concat(fantasia order by fantasia) from cliente"), "BETA,GAMA");
    EXPECT_EQ(Valor("select Fantasia from contat"), "GAMA");
}

// The key table with the list, a cell editor or another page in front.
TEST_F(ClientePelosControles, TeclasDoCadastro) {
    // Alt+F opens the filter, and with the panel open runs it.
    Tecla(form, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(form->PnFiltro->isVisible());
    Clicar(form->EdFiltro.value("fantasia"));
    Digitar(form, "BET");
    Tecla(form, Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(form->PnFiltro->isVisible());
    EXPECT_EQ(form->Cliente->RecordCount(), 1);
    EXPECT_EQ(V("fantasia"), "BETA");
    // Esc in the filter panel closes the panel only.
    Tecla(form, Qt::Key_F, Qt::AltModifier);
    Tecla(form, Qt::Key_Escape);
    EXPECT_FALSE(form->PnFiltro->isVisible());
    EXPECT_FALSE(form->Fechada());

    // Enter in the contacts: the next column; on the last one the typed row is posted and
    // the first column follows.
    AbrirNaTela();
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgContato));
    ClicarCelula(form->DbgContato, 0, 0);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(form->DbgContato->currentIndex().column(), 1);
    const int ultima = form->DbgContato->model()->columnCount() - 1;
    DigitarNaCelula(form->DbgContato, 0, ultima, "80010-000");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(form->Contat->State(), sql::DatasetState::Browse);
    EXPECT_EQ(form->DbgContato->currentIndex().column(), 0);
    EXPECT_EQ(Valor("select cep from contat where contato='JOAO'"), "80010-000");

    // Alt+S with a contact's cell still open saves what it holds; Alt+L drops it.
    DigitarNaCelula(form->DbgContato, 0, 3, "DIRETOR");
    Tecla(form, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Valor("select cargo from contat where contato='JOAO'"), "DIRETOR");
    DigitarNaCelula(form->DbgContato, 0, 3, "ESTAGIARIO");
    Tecla(form, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(form->Contat->State(), sql::DatasetState::Browse);
    EXPECT_EQ(form->DbgContato->model()->index(0, 3).data().toString(), "DIRETOR");

    // Esc with the customer being typed keeps the window and the typing; at rest it closes.
    DigitarNaPagina(form->Endereco, "referencia", "PERTO");
    Tecla(form, Qt::Key_Escape);
    EXPECT_FALSE(form->Fechada());
    EXPECT_TRUE(form->Edit(form->Endereco, "referencia")->text().contains("PERTO"));
    Clicar(form->BtCancelar);
    ClicarCelula(form->DbgCliente, 0, 2);
    Tecla(form, Qt::Key_Escape);
    EXPECT_TRUE(form.isNull() || form->Fechada());  // it frees itself on closing
}

namespace {

// Two stations with customer BETA open, each saving through its own screen: what each changed
// is written with its own audit line, and a field both changed is refused to the second with its
// name, nothing of it written. The time of the last save never goes back.
TEST_F(CadastroCliente, DuasEstacoesNoMesmoCliente) {
    const struct {
        const char *caso, *campo, *valor;
        bool grava;
        const char *fica;
    } casos[] = {
        {"another field", "foneresidencial", "(11) 4444-0000", true,
         "(11) 93333-3333|(11) 4444-0000|2025-03-05 10:05:00"},
        {"the same field", "celular", "(11) 95555-5555", false, "(11) 93333-3333||2025-03-05 10:05:00"},
    };
    auto auditorias = [this](const QString &linha) {
        int n = 0;
        for (const auto &l : log) n += l.operacao == "Alteração Arquivo" && l.detalhe.contains(linha);
        return n;
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("update cliente set celular='',foneresidencial='',atualizado=null where fantasia='BETA'");
        log.clear();
        roteiro->respostas = {"SIM", "SIM"};
        Abrir();
        ClicarCliente("BETA");
        QPointer<TCadastroCliente> segunda = form;
        Abrir();
        ClicarCliente("BETA");
        // The first station saves the mobile.
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 5), QTime(10, 5)));
        DigitarCampo("celular", "(11) 93333-3333");
        ASSERT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
        // The second, which read the row before that save, saves its own field a little later
        // by a clock behind the first's.
        std::swap(form, segunda);
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 5), QTime(10, 1)));
        DigitarCampo(c.campo, c.valor);
        EXPECT_EQ(Gravar(), c.grava) << roteiro->ultimoTexto().toStdString();
        EXPECT_EQ(Valor("select concat_ws('|',celular,foneresidencial,atualizado) from cliente where fantasia='BETA'"),
                  c.fica);
        EXPECT_EQ(auditorias("Campo [celular] () ==>  ((11) 93333-3333)"), 1);
        EXPECT_EQ(auditorias("Campo [celular] ((11) 93333-3333)"), 0);  // never written back
        EXPECT_EQ(auditorias("Campo [foneresidencial]"), c.grava ? 1 : 0);
        if (!c.grava) {
            EXPECT_EQ(roteiro->ultimoTexto(), "ANA, o campo [Celular] foi alterado em outra estação depois que este "
                                              "registro foi lido, nada foi gravado. Cancele para ver o que está "
                                              "gravado e altere de novo !!!");
            EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Edit);  // what was typed stays on the screen
            EXPECT_EQ(F("celular")->AsString(), c.valor);
            // Doing as it says: Cancelar shows what is stored, and the change typed again is saved.
            Botao("BtCancelar");
            EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
            EXPECT_EQ(EditNaFrente("celular")->text(), "(11) 93333-3333");
            roteiro->respostas = {"SIM", "SIM"};
            DigitarCampo("celular", "(11) 96666-6666");
            EXPECT_TRUE(Gravar()) << roteiro->ultimoTexto().toStdString();
            EXPECT_EQ(Valor("select celular from cliente where fantasia='BETA'"), "(11) 96666-6666");
        }
        delete segunda.data();
        delete form.data();
    }
}

// Typing a field and clicking on into the next at speed: the question comes before the first key
// lands, once, and both fields keep their text; the Obs memo the same, saved by the first click.
TEST_F(CadastroCliente, PerguntaDeAlteracaoAntesDaPrimeiraTecla) {
    QStringList naPergunta;
    auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        roteiro->mostradas.append(p);
        if (!TipoPergunta(p.tipo)) return QStringLiteral("NAO");
        // What the fields showed when the question came.
        naPergunta << form->Edit(form->Complemento, "celular")->text() + "|" +
                          form->Edit(form->Complemento, "foneresidencial")->text();
        return QStringLiteral("SIM");
    });
    Abrir();
    ClicarCliente("BETA");
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->Complemento));
    Preencher(form->Edit(form->Complemento, "celular"), "(11) 92222-0000");
    Preencher(form->Edit(form->Complemento, "foneresidencial"), "(11) 4444-0000");
    auto *obs = form->Complemento->findChild<QPlainTextEdit *>("DbComplementohistorico");
    ASSERT_TRUE(obs);
    Clicar(obs);
    Digitar(form, "ligar cedo");
    Botao("BtGravar");
    DefinirApresentadorMensagem(anterior);
    EXPECT_EQ(naPergunta, QStringList{"|"});
    EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat_ws('|',celular,foneresidencial,historico) from cliente where fantasia='BETA'"),
              "(11) 92222-0000|(11) 4444-0000|ligar cedo");
}

// Keys typed while the change question is up are the user's text, never its answer: after "Sim"
// every key lands in the order typed, the first one included, and is saved; after "Não" none
// does. A space among them does not press the question's button.
TEST_F(CadastroCliente, TeclasDigitadasSobAPerguntaDeAlteracao) {
    const struct {
        const char *caso, *sob;
        int tecla;
        Qt::KeyboardModifiers modificadores;
        const char *depois;
        bool sim;
    } casos[] = {
        {"Sim by Alt+S after the third key", "11", Qt::Key_S, Qt::AltModifier, ") 93333-3333", true},
        {"a space under it, Sim by Alt+S", "11) ", Qt::Key_S, Qt::AltModifier, "93333-3333", true},
        {"Não by Esc", "11", Qt::Key_Escape, Qt::NoModifier, "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QLineEdit *celular = CelularVazioClicado();
        ASSERT_TRUE(celular);
        {
            PerguntaNaTela pergunta(QString::fromUtf8(c.sob), c.tecla, c.modificadores);
            Digitar(form, "(");
            Digitar(form, QString::fromUtf8(c.depois));
            EXPECT_EQ(pergunta.cliquesSobADigitacao, 0);
            ASSERT_EQ(pergunta.mostradas.size(), 1);
            EXPECT_EQ(pergunta.mostradas[0].texto, "ANA, deseja realmente alterar este arquivo ?");
            EXPECT_EQ(pergunta.respondidasPelaTecla, 1);
            if (c.sim) {
                EXPECT_EQ(celular->text(), "(11) 93333-3333");
                EXPECT_TRUE(Gravar()) << pergunta.mostradas.last().texto.toStdString();
            } else {
                EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
                EXPECT_EQ(F("celular")->AsString(), "");
            }
        }
        EXPECT_EQ(Valor("select celular from cliente where fantasia='BETA'"), c.sim ? "(11) 93333-3333" : "");
        delete form.data();
    }
}

// A fast hand on a slow station: the number typed at 40 ms a key, the change question coming at
// the first key and answered by Alt+S once read, the window's activation given back late while
// the rest is still being typed. Every edit keeps every key, in order.
TEST_F(CadastroCliente, DozeEdicoesRapidasComAltS) {
    const auto digitarDevagar = [this](const QString &texto) {
        for (qsizetype i = 0; i < texto.size(); ++i) {
            Digitar(form, texto.mid(i, 1));
            QTest::qWait(40);
        }
    };
    for (int vez = 0; vez < 12; ++vez) {
        SCOPED_TRACE(vez);
        const QString numero = QStringLiteral("(11) 9%1-20%2").arg(1000 + 7 * vez).arg(vez % 10, 2, 10, QLatin1Char('0'));
        QLineEdit *celular = CelularVazioClicado();
        ASSERT_TRUE(celular);
        {
            PerguntaNaTela pergunta(numero.mid(1, 4), Qt::Key_S, Qt::AltModifier);
            pergunta.pausaEntreTeclas = 40;
            pergunta.voltaEm = 30 + vez % 3 * 20;
            digitarDevagar(numero.left(1));
            ASSERT_EQ(pergunta.mostradas.size(), 1);
            digitarDevagar(numero.mid(5));
        }
        EXPECT_EQ(celular->text(), numero);
        EXPECT_TRUE(Gravar());
        EXPECT_EQ(Valor("select celular from cliente where fantasia='BETA'"), numero);
        delete form.data();
    }
}

// A hand at 40 ms a key that never waits for the program: the first key raises the change
// question, the rest come while it is shown, and "Sim" by Alt+S once it is read. Every key lands,
// in order, in every one of the runs.
TEST_F(CadastroCliente, TeclasAQuarentaMsSobAPerguntaDeAlteracao) {
    const QString texto = "(011)92222-0000";
    for (int vez = 0; vez < 20; ++vez) {
        SCOPED_TRACE(vez);
        QLineEdit *celular = CelularVazioClicado();
        ASSERT_TRUE(celular);
        {
            MensagensNaTela tela;
            DigitarNoRitmo(form, texto, 40, {Qt::Key_S, Qt::AltModifier});
            ASSERT_EQ(tela.mostradas.size(), 1);
            EXPECT_EQ(tela.mostradas[0].texto, "ANA, deseja realmente alterar este arquivo ?");
        }
        EXPECT_EQ(celular->text(), texto);
        delete form.data();
    }
}

// A typed change, then a click on another row or "Incluir": the question first, never a silent
// save or a refusal about a field the user did not touch. "Sim" stores (the list read again
// shows the row stored), "Não" drops and goes on, "Cancelar" stays on the row with the text.
TEST_F(CadastroCliente, OutraLinhaOuIncluirSobreDigitadoPergunta) {
    const struct {
        const char *caso, *resposta, *gravado;
        bool incluir, ficou;
    } casos[] = {
        {"another row, Sim", "SIM", "(11) 95555-0000", false, false},
        {"another row, Não", "NAO", "", false, false},
        {"another row, Cancelar", "CANCELAR", "", false, true},
        {"Incluir, Não", "NAO", "", true, false},
        {"Incluir, Cancelar", "CANCELAR", "", true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QLineEdit *celular = CelularDigitado(c.resposta);
        ASSERT_TRUE(celular);
        if (c.incluir) Botao("BtIncluir");
        else ClicarCelula(form->DbgCliente, Linha("ALFA"), "fantasia");
        Processar();
        ASSERT_GE(roteiro->mostradas.size(), 2);
        EXPECT_EQ(roteiro->mostradas.at(1).texto, "ANA, os dados digitados não foram gravados. Deseja gravar ?");
        for (const PedidoMensagem &m : roteiro->mostradas) EXPECT_NE(m.tipo, "ERRO") << m.texto.toStdString();
        EXPECT_EQ(Valor("select celular from cliente where fantasia='BETA'"), c.gravado);
        if (c.ficou) {
            EXPECT_EQ(F("fantasia")->AsString(), "BETA");
            EXPECT_EQ(celular->text(), "(11) 95555-0000");
        } else if (c.incluir) {
            EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Insert);
        } else {
            EXPECT_EQ(F("fantasia")->AsString(), QString(c.resposta) == "SIM" ? "BETA" : "ALFA");
            EXPECT_EQ(form->Cliente->State(), sql::DatasetState::Browse);
        }
        delete form.data();
    }
}

// "Saída" over a typed field never drops it unasked: the question comes with the focus on
// "Sim"; "Sim" stores and closes, "Não" drops and closes, Esc ("Cancelar") keeps the screen and
// the text; the window's close and a Tab elsewhere then "Saída" ask the same.
TEST_F(CadastroCliente, SaidaComCampoDigitadoPerguntaAntes) {
    const struct {
        const char *caso, *resposta, *gravado;
        bool aberta, peloFechar;
    } casos[] = {
        {"Saída, Sim", "SIM", "(11) 95555-0000", false, false},
        {"Saída, Não", "NAO", "", false, false},
        {"Saída, Esc", "CANCELAR", "", true, false},
        {"window's close, Sim", "SIM", "(11) 95555-0000", false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QLineEdit *celular = CelularDigitado(c.resposta);
        ASSERT_TRUE(celular);
        if (c.peloFechar) form->close();
        else Botao("BtSaida");
        Processar();
        ASSERT_FALSE(roteiro->mostradas.isEmpty());
        EXPECT_EQ(roteiro->ultimoTexto(), "ANA, os dados digitados não foram gravados. Deseja gravar ?");
        EXPECT_EQ(roteiro->mostradas.last().codigoEspecial, CodigoPerguntaGravar);
        EXPECT_EQ(form && form->isVisible(), c.aberta);
        if (c.aberta) {
            EXPECT_EQ(celular->text(), "(11) 95555-0000");
            EXPECT_EQ(QApplication::focusWidget(), celular);
        }
        EXPECT_EQ(Valor("select celular from cliente where fantasia='BETA'"), c.gravado);
        delete form.data();
    }
    // Nothing typed, no question.
    Abrir();
    ClicarCliente("BETA");
    roteiro->mostradas.clear();
    Botao("BtSaida");
    EXPECT_TRUE(roteiro->mostradas.isEmpty());
    EXPECT_FALSE(form && form->isVisible());
}

// A fast typist: the whole text is already on its way to the window (posted at once) when the
// first key opens the change question; every key is held under it and lands after "Sim".
TEST_F(CadastroCliente, TeclasJaEnviadasSobAPerguntaDeAlteracao) {
    QLineEdit *celular = CelularVazioClicado();
    ASSERT_TRUE(celular);
    const QString texto = "(11) 96666-0000";
    ASSERT_EQ(texto.size(), 15);
    int perguntas = 0;
    const auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        roteiro->mostradas.append(p);
        if (!TipoPergunta(p.tipo)) return QStringLiteral("NAO");
        ++perguntas;
        // The question up and modal while the queued keys arrive, then "Sim".
        TDisplayZelvar d;
        d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
        d.setWindowModality(Qt::ApplicationModal);
        Mostrar(&d);
        Processar();
        Clicar(d.BtSim);
        const QString resposta = d.Resposta->text();
        d.hide();
        return resposta;
    });
    DigitarDeUmaVez(form, texto);
    DefinirApresentadorMensagem(anterior);
    Mostrar(form);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(celular->text(), texto);
    EXPECT_TRUE(Gravar());
    EXPECT_EQ(Valor("select celular from cliente where fantasia='BETA'"), texto);
}

}  // namespace
