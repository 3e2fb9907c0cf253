// The register of employees and users: the list and its filter, the record's rules, the
// remote formula, and the rights tree of vensenblob.
#include "../database/ambiente.h"

#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "core/funcoesform.h"
#include "core/senhas.h"
#include "database/consultadataset.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/arquivosbanco.h"
#include "platform/sql/entradatipada.h"
#include "output/generico.h"
#include "output/preimprime.h"
#include "output/preimprimefast.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "schema/genericodb.h"
#include "output/configemail.h"
#include "shell/cadvendedor.h"
#include "shell/frames.h"
#include "shell/login.h"
#include "shell/observacaocomplemento.h"
#include "shell/zvfoto.h"
#include "shell/zvponto.h"
#include "support/falhas.h"
#include "support/rele.h"
#include "support/documentos.h"
#include "support/hostis.h"
#include "support/telas.h"
#include "support/perguntanatela.h"
#include "support/usuario.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtTest/QTest>

using namespace zv;
using namespace zv::teste;
using zv::relatorio::Documento;
using zv::relatorio::ItemPagina;

namespace {

TEST(CategoriaVendedor, OrdemDosTestes) {
    const struct {
        const char *nome, *demissao;
        double salario;
        const char *senha, *setor, *legenda;
    } casos[] = {
        {"Maroki Bot", "2024-01-01", 100, "x", "Analise", "Usuário virtual"},
        {"maroki", "", 0, "", "", "Funcionário"},  // exact case only
        {"Ana", "2024-01-01", 100, "x", "", "Demitido"},
        {"Ana", "", 100, "x", "Analise", "Funcionário + usuário"},
        {"Ana", "", 100, "", "Analise", "Funcionário"},
        {"Ana", "", 0, "x", "Analise", "Freelancer"},
        {"Ana", "", 0, "x", "Vendas", "Funcionário + usuário"},
        {"Ana", "", -5, "", "Vendas", "Funcionário"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CategoriaVendedor(QString::fromUtf8(c.nome), c.demissao, c.salario, c.senha, c.setor),
                  QString::fromUtf8(c.legenda))
            << c.nome << " " << c.salario;
}

TEST(MontarCondicaoVendedor, CondicoesEDescricao) {
    FiltroVendedor padrao;  // both check boxes on: no condition
    QString desc;
    EXPECT_EQ(MontarCondicaoVendedor(padrao, &desc), "");
    FiltroVendedor ativos;
    ativos.demitido = false;
    ativos.nome = "Jo";
    EXPECT_EQ(MontarCondicaoVendedor(ativos, &desc), "Nome like 'Jo%' and (demissao is null or demissao='')");
    EXPECT_EQ(desc, "(Ativos)");
    FiltroVendedor demitidos;
    demitidos.ativo = false;
    demitidos.salarioDefinido = true;
    EXPECT_EQ(MontarCondicaoVendedor(demitidos, &desc),
              "(demissao is not null and demissao<>'') and salario>0");
    // Typed text is matched as text: quote, backslash and the pattern signs are escaped.
    FiltroVendedor hostil;
    hostil.nome = "O'B_%\\";
    hostil.identidade = "12%";
    EXPECT_EQ(MontarCondicaoVendedor(hostil, &desc),
              "Nome like 'O\\'B\\\\_\\\\%\\\\\\\\%' and  Identidade like '12\\\\%'");
    FiltroVendedor cpf;  // the CPF begins with what is typed
    cpf.cpf = "529.982";
    EXPECT_EQ(MontarCondicaoVendedor(cpf, &desc), " cpf like '529.982%'");
    EXPECT_EQ(desc, "(CPF=529.982)");
    FiltroVendedor meses;
    meses.mesAdmissao = "03";
    meses.admissaoInicio = QDate(2024, 1, 31);
    EXPECT_EQ(MontarCondicaoVendedor(meses, &desc), " admissao>='2024-01-31' and  month(admissao)='3'");
    EXPECT_EQ(desc, "(Admissão=31/01/2024)(Mês Admissão<=03)");
    FiltroVendedor incompleto;  // a birthday with blanks filters nothing
    incompleto.aniversarioInicio = "2_/12";
    incompleto.aniversarioFim = "10/01";
    EXPECT_EQ(MontarCondicaoVendedor(incompleto), "");
}

TEST(CalcularFormulaRemota, DigitosPorLetra) {
    const struct {
        const char *formula, *numero;
        qint64 senha;
    } casos[] = {
        {"(A+B*C*D)", "12345", 25},
        {"(A+B+C+D+E*10)*2", "12345", 120},
        {"(A/B)*5", "12345", 0},  // 2,5 is not an integer
        {"A+A+A", "91111", 27},
        {"", "12345", 0},
        {"(A+", "12345", 0},
    };
    for (const auto &c : casos) EXPECT_EQ(CalcularFormulaRemota(c.formula, c.numero), c.senha) << c.formula;
}

// ---- With the database ----

class CadVendedor : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        holder = std::make_unique<TVariaveis>();
        catalogo = std::make_unique<TGenericoDb>();
        GenericoDb = catalogo.get();
        for (auto cria : {&TGenericoDb::CriaVendedor, &TGenericoDb::CriaVenSenBlob, &TGenericoDb::CriaVisiEmp,
                          &TGenericoDb::CriaEmpresa})
            (catalogo.get()->*cria)(nullptr);
        Preparar("delete from vendedor");
        CriaTabelaLog();
        Preparar("create table revenda (recno int auto_increment primary key, id_revenda int)");
        Preparar("create table recpag (recno int auto_increment primary key, cliente varchar(40), tipo int, "
                 "documento varchar(20))");
        Preparar("create table venda (recno int auto_increment primary key, vendedor varchar(40), numero varchar(20))");
        Preparar("create table setor (recno int auto_increment primary key, descricao varchar(30))");
        // The functions the rows and the tests type: "Função na Empresa" takes only these.
        catalogo->CriaFuncao();
        Preparar("insert into funcao (descricao) values ('Vendedor'),('Gerente'),('Caixa')");
        Preparar("insert into vendedor (recno,id_vendedor,empresa,nome,apelido,salario,demissao,aniversario,codigo,"
                 "cpf,direitosenha,sexo,tipo) values "
                 "(1,1,'Matriz','Ana Souza','Ana',1000,null,'1990-12-25','0001',null,null,'F','Vendedor'),"
                 "(2,2,'Matriz','Bruno Lima','Bruno',0,'2024-05-01','1985-01-05',null,null,null,'M','Vendedor'),"
                 "(3,40,'Filial','Carla Dias','Carla',500,null,'1992-06-15',null,'529.982.247-25','x','F','Gerente'),"
                 "(4,4,'Matriz','Ana Paula','Paula',0,null,null,null,null,null,'F','Vendedor')");
        Preparar("create table if not exists cfblob (recno int auto_increment primary key, nome varchar(60), "
                 "status varchar(1))");
        Preparar("delete from cfblob");
        Preparar("create table usuario (recno int auto_increment primary key, usuario varchar(40))");
        holder->EmpresaVisivel = holder->EmpresaGrupo = QStringList{"Matriz", "Filial"};
        DireitosTodos();
        PaisSistema = "BRASIL";
        EmpresaAtual = "Matriz";
        ApelidoUsuario = "Ana";
    }
    void TearDown() override {
        delete form;
        GenericoDb = nullptr;
        catalogo.reset();
        holder.reset();
        PaisSistema.clear();
        EmpresaAtual.clear();
        TipoUsuarioAtual.clear();
        BancoZv::TearDown();
    }
    void DireitosTodos() {
        holder->ListaDireitos = QStringList{"vendedorincluir", "vendedoralterar", "vendedorexcluir",
                                            "vendedorcomplementover", "vendedorcomplementoalterar",
                                            "vendedorsalariover", "utilitariodireitos"};
    }
    TCadastroVendedor *Abrir(const QString &nome = QString()) {
        delete form;
        form = new TCadastroVendedor;
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->PrepararAbertura(nome, QString());
        Mostrar(form);
        return form;
    }
    // A button of the filter panel, the panel opened by its tool-bar button first.
    void Filtro(const char *botao) {
        if (!form->PnFiltro->isVisible()) ClicarBotao(form, "BtFiltro");
        ClicarBotao(form, botao);
    }
    // A click on the grid's row whose column shows this text.
    void ClicarLinha(QTableView *grade, const QString &campo, const QString &texto) {
        const int c = ColunaDe(grade, campo);
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            if (TextoCelula(grade, r, c) == texto) return ClicarCelula(grade, r, c);
        ADD_FAILURE() << "no row with " << campo.toStdString() << "=" << texto.toStdString();
    }
    void ClicarNome(const QString &nome) { ClicarLinha(form->DbgVendedor, "nome", nome); }
    // A tab of the register through its button above the pages.
    void Aba(QWidget *pagina) {
        auto *b = form->findChild<QToolButton *>("Aba" + pagina->objectName());
        ASSERT_TRUE(b && b->isVisible()) << pagina->objectName().toStdString();
        Clicar(b);
        ASSERT_EQ(form->PgVendedor->currentWidget(), pagina);
    }
    // Typed into the field's edit on its tab (scrolled into sight), then left with Tab.
    void DigitarCampo(const QString &campo, const QString &texto) {
        QWidget *ed = form->findChild<QLineEdit *>("Ed" + campo);
        if (auto *cb = form->findChild<QComboBox *>("Cb" + campo); cb && cb->isEditable()) ed = cb->lineEdit();
        ASSERT_TRUE(ed) << campo.toStdString();
        QWidget *pagina = nullptr;
        for (QWidget *w = ed; w; w = w->parentWidget())
            if (form->PgVendedor->indexOf(w) >= 0) pagina = w;
        ASSERT_TRUE(pagina) << campo.toStdString();
        if (form->PgVendedor->currentWidget() != pagina) Aba(pagina);
        for (QWidget *w = ed; w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(ed);
        DigitarNoCampo(ed, texto);
        // Where entering the edit opened its list, the text was typed in the list: Enter takes
        // it; a field emptied is emptied in the edit, the list closed.
        TF3ComboSql *lista = ListaAberta();
        if (lista && !texto.isEmpty()) return Tecla(form, Qt::Key_Return);
        if (lista) {
            Esc(lista);
            Tecla(form, Qt::Key_A, Qt::ControlModifier);
            Tecla(form, Qt::Key_Delete);
        }
        Tecla(form, Qt::Key_Tab);
    }
    // Typed into the column's cell of the highlighted row of the list, then Enter.
    void DigitarColuna(const QString &campo, const QString &texto) {
        DigitarNaCelula(form->DbgVendedor, LinhaDestacada(form->DbgVendedor), campo, texto);
        if (texto.isEmpty()) Tecla(form, Qt::Key_Delete);
        Tecla(form, Qt::Key_Return);
    }
    // F3 on the highlighted row of the grid, and the name typed in the look-up it opens, then Enter.
    void EscolherPeloF3(QTableView *grade, const QString &nome) {
        const auto antes = ui::ZvForm::DefinirExecutorModal([&nome](ui::ZvForm *f) {
            auto *busca = qobject_cast<TF3AjudaSql *>(f);
            EXPECT_TRUE(busca);
            if (!busca) return int(QDialog::Rejected);
            Mostrar(busca);
            // The search is typed at once, over whatever the cell held.
            Digitar(busca, nome);
            Tecla(busca, Qt::Key_Return);
            return f->result();
        });
        ClicarCelula(grade, qMax(0, LinhaDestacada(grade)));
        Tecla(form, Qt::Key_F3);
        ui::ZvForm::DefinirExecutorModal(antes);
    }
    // The sub-page of the rights tab holding this control.
    void SubPagina(QWidget *controle, const QString &legenda) {
        QWidget *w = controle;
        while (w && !qobject_cast<QTabWidget *>(w)) w = w->parentWidget();
        ASSERT_TRUE(w);
        TrocarAba(static_cast<QTabWidget *>(w), legenda);
    }
    // A click (or double click) on the shown part of a tree's node, scrolled into sight first.
    static void ClicarNo(QTreeWidget *arvore, QTreeWidgetItem *no, bool duplo = false) {
        arvore->scrollToItem(no);
        const QPoint p = arvore->visualItemRect(no).intersected(arvore->viewport()->rect()).center();
        if (duplo) ClicarDuasVezesPelaJanela(arvore->viewport(), p);
        else ClicarEm(arvore->viewport(), p);
    }
    static void ClicarItem(QListWidget *lista, int linha) {
        QListWidgetItem *item = lista->item(linha);
        lista->scrollToItem(item);
        ClicarEm(lista->viewport(), lista->visualItemRect(item).center());
    }
    // An item of a popped-up menu, clicked.
    static void ClicarMenu(QMenu *menu, const QString &texto) {
        ASSERT_TRUE(menu->isVisible());
        for (QAction *a : menu->actions())
            if (a->text() == texto) {
                ClicarNoMenu(menu, a);
                return;
            }
        ADD_FAILURE() << "no menu item " << texto.toStdString();
    }
    // The profile menu of the tool bar, and one of its items.
    void MenuPerfil(const QString &item) {
        ClicarBotao(form, "BtDireitosClonar");
        ClicarMenu(form->MenuPerfil, item);
    }
    // The list of names that entering an edit drops down under it, when open.
    static TF3ComboSql *ListaAberta() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *lista = qobject_cast<TF3ComboSql *>(w); lista && lista->isVisible()) return lista;
        return nullptr;
    }
    // The clone panel (opened from the profile menu when closed), a source name, then "Siga".
    // The name is typed in the drop-down list that entering the edit opens (Enter hands it to
    // the edit), over the name it opens on.
    void Clonar(const QString &origem) {
        if (!form->PnClonar->isVisible()) MenuPerfil(QStringLiteral("Copiar perfil de um usuário existente"));
        TF3ComboSql *lista = ListaAberta();
        if (!lista) {
            Clicar(form->EdVendedorClone);
            lista = ListaAberta();
        }
        ASSERT_TRUE(lista);
        Tecla(lista, Qt::Key_A, Qt::ControlModifier);
        if (origem.isEmpty()) Tecla(lista, Qt::Key_Backspace);
        Digitar(lista, origem);
        Tecla(lista, Qt::Key_Return);
        ASSERT_FALSE(ListaAberta());
        EXPECT_EQ(form->EdVendedorClone->text(), origem);
        ClicarBotao(form, "BtCloneSiga");
    }
    // The names the grid shows, top to bottom.
    QStringList Nomes() {
        QStringList r;
        for (int i = 0; i < form->DbgVendedor->model()->rowCount(); ++i) r << TextoCelula(form->DbgVendedor, i, "nome");
        return r;
    }
    void Direitos(int id, int quantos, const char *status = "T") {
        for (int i = 0; i < quantos; ++i)
            Preparar(QString("insert into vensenblob (id_vendedor,principal,secundario,terciario,quaternario,mobile,nome,"
                             "status,data) values (%1,'%2','Sec%3','Ter%3','%4','%5','chave%3','%6','2999-01-01')")
                         .arg(id)
                         .arg(i % 2 ? "Tabelas Gerais" : "Estoque")
                         .arg(i)
                         .arg(i % 3 ? "Ver" : "")
                         .arg(i % 4 ? "" : "TAB")
                         .arg(status));
        Preparar("update vensenblob set id_cfblob=recno where id_cfblob is null");
    }
    QTreeWidgetItem *Folha(QTreeWidget *arvore, const QString &parte) {
        for (QTreeWidgetItemIterator it(arvore); *it; ++it)
            if ((*it)->text(0).startsWith('[') && (*it)->text(0).contains(parte)) return *it;
        return nullptr;
    }

    std::unique_ptr<TVariaveis> holder;
    std::unique_ptr<TGenericoDb> catalogo;
    TCadastroVendedor *form = nullptr;
    RoteiroMensagens roteiro;
    RecusasComoMensagens recusas;  // a refused value is told as the program tells it
};

TEST_F(CadVendedor, AbreComNomeListaAtivosQueComecamPeloNome) {
    Abrir("Ana");
    EXPECT_EQ(Nomes(), QStringList({"Ana Paula", "Ana Souza"}));
    EXPECT_EQ(form->windowTitle(), "2 Funcionário(s)");
    EXPECT_EQ(form->Condicao(), "Nome like 'Ana%' and (demissao is null or demissao='')");
    // Both boxes on and nothing else: the list is not re-read.
    ClicarBotao(form, "BtFiltro");
    ASSERT_FALSE(form->CkDemitido->isChecked());
    Clicar(form->CkDemitido);
    ASSERT_TRUE(form->CkDemitido->isChecked());
    form->EdFiltroNome->clear();
    Preparar("insert into vendedor (recno,id_vendedor,nome) values (9,9,'Zeca')");
    Filtro("SigaFiltrarVendedor");
    EXPECT_EQ(Nomes().size(), 2);
    Filtro("BtCancelarFiltro");
    EXPECT_EQ(Nomes(), QStringList({"Ana Paula", "Ana Souza", "Bruno Lima", "Carla Dias", "Zeca"}));
    EXPECT_EQ(form->windowTitle(), "5 Funcionários");
    // Sorting by a grid column keeps the condition; a name not in the grid is ignored.
    ClicarTitulo(form->DbgVendedor, ColunaDe(form->DbgVendedor, "id_vendedor"));
    EXPECT_EQ(Nomes().first(), "Ana Souza");
    form->OrdenarPor("nome; drop table vendedor");  // no title names it: the routine's own guard
    EXPECT_EQ(form->ColunaOrdem(), "id_vendedor");
    // The grid shows its nine columns with their titles; no secret is among them.
    const QStringList esperados = {"Empresa (F3)", "Id", "Nome do Funcionário", "Código", "CTPS", "Sexo", "Apelido",
                                   "Comissão %", "Comissão Fixa"};
    QStringList titulos;
    for (int c = 0; c < form->DbgVendedor->model()->columnCount(); ++c)
        titulos << form->DbgVendedor->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, esperados);
    SalvarTela(form, "TCadastroVendedor");
}

TEST_F(CadVendedor, AniversarioPassandoOAnoDaVolta) {
    Abrir();
    const struct {
        const char *ini, *fim;
        QStringList nomes;
    } casos[] = {
        {"20/12", "10/01", {"Ana Souza", "Bruno Lima"}},
        {"01/06", "30/06", {"Carla Dias"}},
        {"25/12", "25/12", {"Ana Souza"}},
    };
    for (const auto &c : casos) {
        Filtro("BtLimparFiltro");
        QString ini = c.ini, fim = c.fim;
        DigitarNoCampo(form->EdAniversarioInicio, ini.remove('/'));
        DigitarNoCampo(form->EdAniversarioFim, fim.remove('/'));
        Filtro("SigaFiltrarVendedor");
        EXPECT_EQ(Nomes(), c.nomes) << c.ini << "-" << c.fim;
    }
    // Hostile text in every filter field reaches the server as text.
    for (const QString &v : ValoresHostis()) {
        Filtro("BtLimparFiltro");
        for (QLineEdit *e : {form->EdFiltroNome, form->EdFiltroSetor, form->EdFiltroApelido, form->EdFiltroIdentidade,
                              form->EdFiltroCpf})
            DigitarNoCampo(e, v);
        Filtro("SigaFiltrarVendedor");
        EXPECT_TRUE(form->Vendedor->Active()) << v.toStdString();
        EXPECT_EQ(form->DbgVendedor->model()->rowCount(), 0) << v.toStdString();
    }
    EXPECT_EQ(Valor("select count(*) from vendedor"), "4");
}

TEST_F(CadVendedor, IncluirPropoeIdComumERespeitaDireito) {
    Preparar("insert into revenda (id_revenda) values (57)");
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar";  // the function's tab
    Abrir("Ana");
    ClicarBotao(form, "BtIncluir");
    EXPECT_EQ(form->Vendedor->FieldByName("id_vendedor")->AsInteger(), 58);
    EXPECT_EQ(form->Vendedor->FieldByName("empresa")->AsString(), "Matriz");
    // Another station takes 58 meanwhile: the save fixes the id under the lock.
    Preparar("insert into vendedor (recno,id_vendedor,nome) values (10,58,'Outra Estacao')");
    DigitarColuna("nome", "  novo  funcionário ");
    DigitarColuna("codigo", "7");
    DigitarColuna("sexo", "m");
    DigitarColuna("apelido", "Novo");
    DigitarCampo("tipo", "Vendedor");
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(Valor("select concat(id_vendedor,'|',nome,'|',codigo) from vendedor where nome like 'Novo%'"),
              "59|Novo  Funcionário|0007");
    // Only the button (or its key) inserts; Esc does not drop the pending row. The grid has no
    // way in of its own: the list itself refuses any other insert.
    EXPECT_TRUE(Cancelou([&] { form->Vendedor->Append(); }));
    ClicarCelula(form->DbgVendedor, 0);
    Tecla(form, Qt::Key_Insert);
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Insert);
    Esc(form);
    EXPECT_FALSE(form->Fechada());
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Insert);
    ClicarBotao(form, "BtCancelar");
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
    holder->ListaDireitos.clear();
    Abrir("Ana");
    EXPECT_FALSE(form->BtIncluir->isEnabled());
    ClicarCelula(form->DbgVendedor, 0);
    Tecla(form, Qt::Key_Insert);
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
}

TEST_F(CadVendedor, EditarPorDigitacaoPerguntaBotaoNao) {
    holder->ListaDireitos << "vendedorobservacaover";
    Abrir("Ana");
    roteiro.respostas = {"NAO"};
    DigitarColuna("apelido", "x");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, Deseja Realmente alterar este Arquivo ?");
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
    const int antes = roteiro.mostradas.size();
    ClicarBotao(form, "BtEditar");
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Edit);
    EXPECT_EQ(roteiro.mostradas.size(), antes);
    EXPECT_EQ(form->NomeAntigo(), form->Vendedor->FieldByName("nome")->AsString());
    // Leaving the tab's last field saves the row.
    Aba(form->PgObservacao);
    auto *historico = form->findChild<QLineEdit *>("Edhistorico");
    ASSERT_TRUE(historico);
    Clicar(historico);
    Tecla(form, Qt::Key_A, Qt::ControlModifier);
    Digitar(form, "d'água \\ 100%");
    Tecla(form, Qt::Key_Tab);
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select historico from vendedor where recno=" + form->Vendedor->FieldByName("recno")->AsString()),
              "d'água \\ 100%");
    holder->ListaDireitos.clear();
    DigitarColuna("apelido", "x");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana Você não tem Direito a Alterar este arquivo, operação Abortada !!!");
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
}

TEST_F(CadVendedor, RegrasDosCampos) {
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar" << "vendedorpontoeletronicover";
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    sql::Dataset *ds = form->Vendedor;
    // Code: padded; one already used elsewhere is refused and the field keeps its value.
    DigitarColuna("codigo", "1");
    EXPECT_EQ(roteiro.ultimoTexto(), "Código já Cadastrado !!!");
    EXPECT_TRUE(ds->FieldByName("codigo")->IsNull());
    DigitarColuna("codigo", "12");  // the cell takes digits only
    EXPECT_EQ(ds->FieldByName("codigo")->AsString(), "0012");
    // Dates: a blank day is null; an impossible date is told and null.
    const struct {
        const char *texto;
        bool nula, aviso;
    } datas[] = {{"00/00/0000", true, false}, {"", true, false}, {"31/02/2024", true, true}, {"29/02/2024", false, false}};
    for (const auto &d : datas) {
        const int antes = roteiro.mostradas.size();
        DigitarCampo("admissao", d.texto);
        EXPECT_EQ(ds->FieldByName("admissao")->IsNull(), d.nula) << d.texto;
        EXPECT_EQ(roteiro.mostradas.size() > antes, d.aviso) << d.texto;
    }
    DigitarCampo("segentradaturnoum", "25:00");
    EXPECT_EQ(roteiro.ultimoTexto(), "Horário Invalido !!!");
    DigitarColuna("sexo", "f");  // a one-letter cell
    EXPECT_EQ(ds->FieldByName("sexo")->AsString(), "F");
    // CPF: check digits in Brazil, refused as typed; a duplicate only within the same company.
    DigitarCampo("cpf", "529.982.247-24");
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("'529.982.247-24' não é um valor válido para "))
        << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro.ultimoTexto().endsWith(": dígito verificador do CPF incorreto."));
    EXPECT_NE(ds->FieldByName("cpf")->AsString(), "529.982.247-24");
    DigitarCampo("cpf", "529.982.247-25");  // Carla's, but in another company
    EXPECT_EQ(ds->FieldByName("cpf")->AsString(), "529.982.247-25");
    DigitarColuna("empresa", "filial");
    roteiro.mostradas.clear();
    DigitarCampo("cpf", "");
    DigitarCampo("cpf", "529.982.247-25");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, CPF de Número [ 529.982.247-25 ] já existe para o Vendedor [ Carla Dias ] "
                                     "impossível duplicar !!!");
    // Outside Brazil nothing is checked.
    PaisSistema = "PORTUGAL";
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    ds = form->Vendedor;
    DigitarCampo("cpf", "123");
    EXPECT_EQ(ds->FieldByName("cpf")->AsString(), "123");
    // Name and nickname: the quoting characters their save would drop are refused as they are typed.
    for (const char *campo : {"nome", "apelido"}) {
        const QString antes = ds->FieldByName(campo)->AsString();
        DigitarColuna(campo, "Ana D'Ávila 50%");
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith("'Ana D'Ávila 50%' não é um valor válido para ")) << campo;
        EXPECT_TRUE(roteiro.ultimoTexto().endsWith(": não aceita os caracteres ' % ; \" \\ `.")) << campo;
        EXPECT_EQ(ds->FieldByName(campo)->AsString(), antes) << campo;
    }
}

// The weekly schedule of the time clock: times typed as hh:mm are stored as times, an
// impossible one is told and stops the save while it is typed there; each field is captioned by
// its day and shift.
TEST_F(CadVendedor, HorarioDoPontoAceitaHoraEMinuto) {
    holder->ListaDireitos << "vendedorpontoeletronicover" << "vendedoroperacionalver";
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    QStringList legendas;
    for (QLabel *l : form->PgPontoEletronico->findChildren<QLabel *>()) legendas << l->text();
    for (const char *legenda : {"Segunda", "Domingo", "Entrada 1º Turno", "Saída 2º Turno"})
        EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
    EXPECT_FALSE(legendas.contains("segentradaturnoum"));
    const struct {
        const char *campo, *digitado, *gravado;
        bool aviso;
    } casos[] = {{"segentradaturnoum", "08:00", "08:00:00", false},
                 {"sexsaidaturnodois", "1730", "17:30:00", false},
                 {"domentradaturnoum", "25:00", "<null>", true}};
    for (const auto &c : casos) {
        const int antes = roteiro.mostradas.size();
        DigitarCampo(c.campo, c.digitado);
        EXPECT_EQ(roteiro.mostradas.size() > antes, c.aviso) << c.campo;
        if (c.aviso) {
            EXPECT_EQ(roteiro.ultimoTexto(), "Horário Invalido !!!");
        }
    }
    // The first save after the refusal is stopped by it: nothing stored past a refusal.
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Edit);
    EXPECT_EQ(Valor("select ifnull(segentradaturnoum,'<null>') from vendedor where nome='Ana Paula'"), "<null>");
    ClicarBotao(form, "BtGravar");
    for (const auto &c : casos)
        EXPECT_EQ(Valor(QStringLiteral("select ifnull(%1,'<null>') from vendedor where nome='Ana Paula'").arg(c.campo)),
                  c.gravado)
            << c.campo;
    EXPECT_EQ(form->findChild<QLineEdit *>("Edsegentradaturnoum")->text(), "08:00");
}

// Keys typed under the change question are the user's text: after "Sim" all of them land in the
// field in order, the first included, also in a masked schedule; after "Não" none does.
TEST_F(CadVendedor, TeclasDigitadasSobAPerguntaDeAlteracao) {
    holder->ListaDireitos << "vendedorinternetver" << "vendedorpontoeletronicover" << "vendedoroperacionalver";
    const struct {
        const char *caso, *campo, *primeira, *sob, *depois;
        bool sim;  // answered by Alt+S, else by Esc
        const char *gravado;
    } casos[] = {
        {"e-mail, Sim", "emailusuario", "a", "dmin.pe", "ssoal@empresa.com.br", true, "admin.pessoal@empresa.com.br"},
        {"schedule, Sim", "segentradaturnoum", "0", "80", "0", true, "08:00:00"},
        {"e-mail, Não", "emailusuario", "a", "dmin", "", false, "<null>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("update vendedor set emailusuario=null,segentradaturnoum=null where nome='Ana Paula'");
        Abrir("Ana Paula");
        auto *ed = form->findChild<QLineEdit *>(QString("Ed") + c.campo);
        ASSERT_TRUE(ed);
        for (QWidget *w = ed; w; w = w->parentWidget())
            if (form->PgVendedor->indexOf(w) >= 0 && form->PgVendedor->currentWidget() != w) Aba(w);
        Clicar(ed);
        Tecla(form, Qt::Key_A, Qt::ControlModifier);
        {
            PerguntaNaTela pergunta(QString::fromUtf8(c.sob), c.sim ? Qt::Key_S : Qt::Key_Escape,
                                    c.sim ? Qt::AltModifier : Qt::NoModifier);
            Digitar(form, QString::fromUtf8(c.primeira));
            Digitar(form, QString::fromUtf8(c.depois));
            ASSERT_EQ(pergunta.mostradas.size(), 1);
            EXPECT_EQ(pergunta.mostradas[0].texto, "Ana, Deseja Realmente alterar este Arquivo ?");
            EXPECT_EQ(pergunta.cliquesSobADigitacao, 0);
            EXPECT_EQ(ed->text(), c.sim ? QString(c.gravado).left(ed->inputMask().isEmpty() ? -1 : 5) : QString())
                << ed->displayText().toStdString();
            if (c.sim) ClicarBotao(form, "BtGravar");
        }
        EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
        EXPECT_EQ(Valor(QStringLiteral("select ifnull(%1,'<null>') from vendedor where nome='Ana Paula'").arg(c.campo)),
                  c.gravado);
    }
}

// The "Função" list closed by Esc gives the caret back to "Função na Empresa": what is typed next
// lands there, never in "Salário" on a page not shown (its list's next field).
TEST_F(CadVendedor, ListaFechadaPorEscDevolveOCursorAoCampo) {
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar";
    catalogo->CriaFuncao();
    Preparar("insert into funcao (descricao) values ('GERENTE'),('VENDEDOR')");
    Preparar("update vendedor set salario=1 where nome='Ana Paula'");
    Abrir("Ana Paula");
    Aba(form->PgOperacional);
    auto *tipo = form->findChild<QLineEdit *>("Edtipo");
    auto *salario = form->findChild<QLineEdit *>("Edsalario");
    ASSERT_TRUE(tipo && salario);
    const QString salarioAntes = salario->text();
    Clicar(tipo);
    TF3ComboSql *lista = ListaAberta();
    ASSERT_TRUE(lista);
    Esc(lista);
    ASSERT_FALSE(ListaAberta());
    EXPECT_EQ(form->focusWidget(), tipo);
    roteiro.respostas = {"SIM"};
    Digitar(form, "77");
    EXPECT_EQ(salario->text(), salarioAntes);
    EXPECT_TRUE(form->focusWidget() == tipo || ListaAberta()) << form->focusWidget();
    EXPECT_EQ(Valor("select salario from vendedor where nome='Ana Paula'"), "1");
}

TEST_F(CadVendedor, ExcluirRecusaComissaoEVendaSenaoLevaDireitos) {
    Preparar("insert into recpag (cliente,tipo,documento) values ('Ana Souza',5,'C-10'),('Ana Paula',2,'X')");
    Preparar("insert into venda (vendedor,numero) values ('Carla Dias','V-7')");
    Preparar("insert into visiemp (descricao,apelido) values ('Matriz','Paula'),('Matriz','Ana')");
    Direitos(4, 3);
    Abrir();
    Filtro("BtCancelarFiltro");
    const struct {
        const char *nome, *trecho;
        bool apagado;
    } casos[] = {{"Ana Souza", "Comissões Pagar / Pagas [C-10]", false},
                 {"Carla Dias", "Movimento de Estoque [V-7]", false},
                 {"Ana Paula", nullptr, true}};
    for (const auto &c : casos) {
        ClicarNome(c.nome);
        ASSERT_EQ(form->Vendedor->FieldByName("nome")->AsString(), c.nome);
        const int linhas = form->Vendedor->RecordCount();
        roteiro.respostas = {"SIM"};
        ClicarBotao(form, "BtExcluir");
        EXPECT_EQ(form->Vendedor->RecordCount(), c.apagado ? linhas - 1 : linhas) << c.nome;
        if (c.trecho) { EXPECT_TRUE(roteiro.ultimoTexto().contains(c.trecho)) << roteiro.ultimoTexto().toStdString(); }
        EXPECT_EQ(Valor(QString("select count(*) from vendedor where nome='%1'").arg(c.nome)), c.apagado ? "0" : "1");
    }
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4"), "0");
    EXPECT_EQ(Todas("select apelido from visiemp"), "Ana|\n");
}

TEST_F(CadVendedor, AbasPorDireitoEFormula) {
    holder->ListaDireitos = QStringList{"vendedorcomplementover"};
    Abrir("Ana Souza");
    QTabWidget *pg = form->PgVendedor;
    EXPECT_FALSE(pg->isTabVisible(pg->indexOf(form->PgSalario)));
    EXPECT_FALSE(pg->isTabVisible(pg->indexOf(form->PgSenhaRemota)));
    EXPECT_FALSE(form->PgComplemento->isEnabled());  // seen, not editable
    TipoUsuarioAtual = "SUPERVISOR";
    form->AplicarDireitosAbas();  // what the register runs on opening, for the rights now held
    EXPECT_TRUE(pg->isTabVisible(pg->indexOf(form->PgSenhaRemota)));
    Preparar("update vendedor set algoritimo='(A+B*C*D)',fgts=80.5,inss=null where recno=1");
    ClicarBotao(form, "BtRefresh");
    form->NumeroTeste = "12345";
    Aba(form->PgSenhaRemota);
    ClicarBotao(form, "BtTestarFormula");
    EXPECT_EQ(form->LbNumero->text(), "12345");
    EXPECT_EQ(form->LbSenhaFormula->text(), "Senha: 25");
    // The monthly total counts an empty charge as zero, with or without the Salário tab.
    EXPECT_DOUBLE_EQ(form->Vendedor->FieldByName("total")->AsFloat(), 1080.5);
    holder->ListaDireitos << "vendedorsalariover";
    form->AplicarDireitosAbas();
    Aba(form->PgSalario);
    EXPECT_EQ(form->LbTotal->text(), "1.080,50");
    form->NumeroTeste.clear();
    Aba(form->PgSenhaRemota);
    ClicarBotao(form, "BtTestarFormula");
    EXPECT_EQ(form->LbNumero->text().size(), 5);
    EXPECT_FALSE(form->LbNumero->text().contains('0'));
}

TEST_F(CadVendedor, ArvoreDeDireitosAlternaTudoNadaEBusca) {
    Abrir("Ana Paula");
    Aba(form->PgDireito);
    EXPECT_EQ(form->LbTree->count(), 32);
    EXPECT_EQ(form->TreeDir->topLevelItemCount(), 0);
    Clicar(form->TreeDir->viewport());
    EXPECT_TRUE(roteiro.ultimoTexto().contains("ainda não tem nenhum direito definido"));

    Direitos(4, 6, "F");
    Preparar("insert into vensenblob (id_cfblob,id_vendedor,nome,status) values (12345,99,'outro','T')");
    Aba(form->PgComplemento);
    Aba(form->PgDireito);
    QTreeWidgetItem *folha = Folha(form->TreeDir, "Ter0");
    ASSERT_TRUE(folha);
    // Padded to the widest id of the table.
    EXPECT_TRUE(folha->text(0).startsWith("[0000")) << folha->text(0).toStdString();
    const QString id = folha->text(0).mid(1, 5).toInt() ? QString::number(folha->text(0).mid(1, 5).toInt()) : "";
    ClicarNo(form->TreeDir, folha, true);
    // The right reads whole, never cut to "[0…".
    EXPECT_GE(form->TreeDir->visualItemRect(folha).width(),
              form->TreeDir->fontMetrics().horizontalAdvance(folha->text(0)) +
                  (folha->icon(0).isNull() ? 0 : form->TreeDir->iconSize().width()));
    EXPECT_EQ(Valor("select status from vensenblob where id_cfblob=" + id), "T");
    ClicarNo(form->TreeDir, folha, true);
    EXPECT_EQ(Valor("select status from vensenblob where id_cfblob=" + id), "F");
    ClicarNo(form->TreeDir, form->TreeDir->topLevelItem(0), true);  // a group: nothing
    EXPECT_EQ(Valor("select count(*) from vensenblob where status='T'"), "1");

    // Group names compared without case and accents.
    ClicarItem(form->LbTree, form->LbTree->count() - 5);  // "Tabelas gerais"
    ASSERT_EQ(form->TreeDir->topLevelItemCount(), 1);
    EXPECT_EQ(form->TreeDir->topLevelItem(0)->text(0), "Tabelas Gerais");

    ClicarItem(form->LbTree, 0);
    ClicarBotao(form, "DireitoTotal");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4 and status='F'"), "0");
    ClicarBotao(form, "NenhumDireito");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4 and status='T'"), "0");
    EXPECT_EQ(Valor("select status from vensenblob where id_vendedor=99"), "T");
    // A rebuilt profile has every catalogue key once, with the status asked for.
    MenuPerfil(QStringLiteral("Criar direito a tudo"));
    const QString chaves = Valor("select count(*) from vensenblob where id_vendedor=4");
    EXPECT_GT(chaves.toInt(), 100);
    EXPECT_EQ(Valor("select count(distinct nome) from vensenblob where id_vendedor=4 and status='T'"), chaves);
    MenuPerfil(QStringLiteral("Criar sem direito nenhum para definir depois"));
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4 and status='F'"), chaves);

    SalvarTela(form, "TCadastroVendedor_Direitos");
    // Search: case counts, the last match stays selected.
    SubPagina(form->EdBusca, QStringLiteral("Quem tem esse direito ?"));
    DigitarNoCampo(form->EdBusca, "Ver");
    ClicarBotao(form, "BtLocalizar");
    ASSERT_TRUE(form->TreeDir->currentItem());
    EXPECT_TRUE(form->TreeDir->currentItem()->text(0).contains("Ver"));
    const int antes = roteiro.mostradas.size();
    DigitarNoCampo(form->EdBusca, "ver'");
    ClicarBotao(form, "BtLocalizar");
    EXPECT_EQ(roteiro.mostradas.size(), antes + 1);
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, não foi encontrado nenhum direito com o texto parecido com [ver'] !!!");
}

TEST_F(CadVendedor, DireitosAntigosSincronizadosAoAbrirAba) {
    Direitos(4, 2);
    Preparar("update vensenblob set data=null where id_vendedor=4");
    Abrir("Ana Paula");
    Aba(form->PgDireito);
    // The catalogue's keys are there before the tree is shown, and every row is dated.
    EXPECT_GT(Valor("select count(*) from vensenblob where id_vendedor=4").toInt(), 100);
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4 and data is null"), "0");
    EXPECT_GT(form->TreeDir->topLevelItemCount(), 1);
}

// Opening the rights tab measures each right a few times, not once per right shown before it:
// a profile of some hundred rights opened in seconds where it should take a blink.
TEST_F(CadVendedor, AbaDeDireitosMedeCadaDireitoPoucasVezes) {
    class Contador : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
            ++medidas;
            return QStyledItemDelegate::sizeHint(opcao, indice);
        }
        mutable int medidas = 0;
    };
    Direitos(4, 2);
    Preparar("update vensenblob set data=null where id_vendedor=4");
    Abrir("Ana Paula");
    Contador contador;
    form->TreeDir->setItemDelegate(&contador);
    Aba(form->PgDireito);
    QApplication::processEvents();
    int itens = 0;
    for (QTreeWidgetItemIterator it(form->TreeDir); *it; ++it) ++itens;
    ASSERT_GT(itens, 100);
    EXPECT_LE(contador.medidas, 6 * itens) << itens << " rights";
    form->TreeDir->setItemDelegate(nullptr);
}

TEST_F(CadVendedor, ClonarSubstituiPerfilEmUmPasso) {
    Direitos(40, 250);
    Direitos(4, 2, "F");
    Abrir("Ana Paula");
    // Empty name, then a refusal: nothing changes.
    Clonar("");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, nome do usuário do perfil origem não pode ficar em branco  !!!");
    roteiro.respostas = {"NAO"};
    Clonar("Carla");
    EXPECT_EQ(roteiro.mostradas[roteiro.mostradas.size() - 2].texto,
              "Ana, o perfil de direitos de [Paula] será substituído pelo perfil de [Carla] confirma ?");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4"), "2");
    // A source that is nobody keeps the target's rights.
    roteiro.respostas = {"SIM"};
    Clonar("Ninguem");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4"), "2");
    roteiro.respostas = {"SIM"};
    Clonar("Carla");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, Operação de clonagem de direito concluída  !!!");
    EXPECT_FALSE(form->PnClonar->isVisible());
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4"), "250");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4 and (id_cfblob is null or id_cfblob<>recno)"),
              "0");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=40"), "250");
}

// A clone whose commit reply was lost may have landed whole: the user is told so, never that
// nothing changed, and the copy is not taken back by hand (here, on tables that cannot roll back,
// that would leave the user with no rights at all).
TEST_F(CadVendedor, ClonarComDesfechoIncertoNaoDesfazAMao) {
    Direitos(40, 250);
    Direitos(4, 2, "F");
    Preparar("alter table vensenblob engine=MyISAM");
    auto rele = ReleServidorTeste();
    ASSERT_TRUE(ConectarPeloRele(db->Rede, *rele)) << db->Rede.Erro().text().toStdString();
    Abrir("Ana Paula");
    rele->Armar("commit", Rele::Acao::PerderResposta);
    roteiro.respostas = {"SIM"};
    Clonar("Carla");
    rele->Armar({}, Rele::Acao::Passar);
    QStringList textos;
    for (const auto &m : roteiro.mostradas) textos << m.texto;
    EXPECT_TRUE(textos.join('\n').contains("pode ter sido gravado")) << textos.join('\n').toStdString();
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Ana, não foi possível clonar o perfil de direitos de [Carla] para "
                                                 "[Paula]; o perfil pode ter sido copiado, confira o perfil"))
        << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4 and status='T'"), "250");
    EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4"), "250");
}

// A clone refused at any step keeps the target's old profile whole on tables that roll back;
// on MyISAM the copy is taken back by hand and the message tells what could not be.
TEST_F(CadVendedor, ClonarQueFalhaMantemPerfilAntigo) {
    Direitos(40, 250);
    Direitos(4, 2, "F");
    Abrir("Ana Paula");
    const struct {
        const char *motor, *evento;
        int n;
        const char *restam, *situacao;
    } casos[] = {
        {"InnoDB", "insert", 100, "2", "nada foi alterado"},
        {"InnoDB", "update", 1, "2", "nada foi alterado"},
        {"InnoDB", "delete", 2, "2", "nada foi alterado"},
        {"MyISAM", "insert", 100, "2", "nada foi alterado"},
        {"MyISAM", "update", 1, "2", "nada foi alterado"},
        // The refusal goes on for the undo too: the message says the profile is mixed.
        {"MyISAM", "delete", 2, "251", "o perfil pode ter ficado com direitos dos dois perfis"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.motor, c.evento).arg(c.n).toStdString());
        Preparar(QString("alter table vensenblob engine=%1").arg(c.motor));
        const FalhaEscrita recusa(banco->conexao(), "vensenblob", c.evento, c.n);
        roteiro.respostas = {"SIM"};
        Clonar("Carla");
        EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4"), c.restam);
        EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=4 and status='F'"),
                  QString(c.restam) == "251" ? "1" : c.restam);
        EXPECT_EQ(Valor("select count(*) from vensenblob where id_vendedor=40"), "250");
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith(
            "Ana, não foi possível clonar o perfil de direitos de [Carla] para [Paula]; " + QString::fromUtf8(c.situacao)))
            << roteiro.ultimoTexto().toStdString();
        if (QString(c.restam) != "2") break;  // the last case
    }
}

TEST_F(CadVendedor, SenhaNuncaMostradaGuardadaComoResumo) {
    // A column too narrow for the digest is widened first, as at the login.
    Preparar("alter table vendedor modify DireitoSenha varchar(20)");
    Abrir("Carla");
    Aba(form->PgDireito);
    EXPECT_TRUE(form->EditSenha->text().isEmpty());
    Clicar(form->EditSenha);
    Digitar(form, "NOVA");
    ClicarBotao(form, "BtSalvarSenha");
    const QString guardada = Valor("select direitosenha from vendedor where recno=3");
    EXPECT_TRUE(ConferirSenha("NOVA", guardada));
    EXPECT_TRUE(form->EditSenha->text().isEmpty());
    // Saved untouched: the stored form stays as it was.
    ClicarBotao(form, "BtSalvarSenha");
    EXPECT_EQ(Valor("select direitosenha from vendedor where recno=3"), guardada);
    // Cleared: no password.
    Clicar(form->EditSenha);
    Digitar(form, "X");
    Tecla(form, Qt::Key_Backspace);
    ASSERT_TRUE(form->EditSenha->text().isEmpty());
    ClicarBotao(form, "BtSalvarSenha");
    EXPECT_EQ(Valor("select ifnull(direitosenha,'<null>') from vendedor where recno=3"), "<null>");
    // No edit of the form holds a stored secret.
    Preparar("update vendedor set senha='1234',emailsenha='segredo-email' where recno=3");
    ClicarBotao(form, "BtRefresh");
    for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
        EXPECT_NE(e->text(), "1234") << e->objectName().toStdString();
        EXPECT_NE(e->text(), "segredo-email") << e->objectName().toStdString();
    }
    // A row being inserted must be saved first.
    ClicarBotao(form, "BtIncluir");
    Aba(form->PgDireito);
    ClicarBotao(form, "BtSalvarSenha");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, salve primeiro os dados do vendedor !!!");
}

// The time-clock password typed on the register's "Ponto Eletrônico" page opens the time clock,
// which takes it in capitals whatever case it is typed in.
TEST_F(CadVendedor, SenhaDoPontoAbreOPonto) {
    holder->ListaDireitos << "vendedorpontoeletronicover";
    catalogo->CriaPonto();
    catalogo->CriaPontoOco();
    Preparar("update vendedor set registrapontoeletronico='S',SexEntradaturnoum='08:00',SexSaidaturnoum='12:00' "
             "where recno=3");
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 5)));  // a Friday
    Abrir("Carla");
    ClicarBotao(form, "BtEditar");
    DigitarCampo("senha", "ponto1");
    ClicarBotao(form, "BtGravar");
    ASSERT_TRUE(SenhaEmResumo(Valor("select senha from vendedor where recno=3")));
    // Everything typed was stored: leaving asks nothing.
    roteiro.mostradas.clear();
    Esc(form);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(form->Fechada());
    for (const char *digitada : {"ponto1", "PONTO1"}) {
        SCOPED_TRACE(digitada);
        TPontoEletronico ponto;
        Mostrar(&ponto);
        EscolherNoCombo(ponto.Nome, "Carla");
        DigitarNoCampo(ponto.Senha, digitada);
        roteiro.mostradas.clear();
        Tecla(&ponto, Qt::Key_Return);
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(ponto.BtSiga[0]->isEnabled());
    }
}

// The passwords of the accounts a user reaches (e-mail, network, pharmacy) are kept sealed under
// the station's key: typed and saved, the table holds no clear text and the seal opens back to
// what was typed; one an earlier version left in clear is sealed where the key is.
TEST_F(CadVendedor, SenhasDasContasGuardadasSeladas) {
    holder->ListaDireitos << "vendedorinternetver" << "vendedoroperacionalver" << "vendedoroperacionalalterar";
    Preparar("alter table vendedor modify emailsenha varchar(40)");  // narrower than a seal: widened first
    Abrir("Carla");
    ClicarBotao(form, "BtEditar");
    // The company's key, copied to this station.
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), QByteArray(64, '7') + '\n', 0600));
    const struct {
        const char *campo, *senha;
    } casos[] = {{"emailsenha", "S3gredo-Do-Email"}, {"senharede", "Rede'2\\"}, {"farmaciasenha", "Farm%3"}};
    for (const auto &c : casos) DigitarCampo(c.campo, c.senha);
    ClicarBotao(form, "BtGravar");
    const QString id3 = Valor("select id_vendedor from vendedor where recno=3"),
                  id1 = Valor("select id_vendedor from vendedor where recno=1");
    for (const auto &c : casos) {
        const QString guardada = Valor(QStringLiteral("select ") + c.campo + " from vendedor where recno=3");
        EXPECT_TRUE(SenhaSelada(guardada)) << c.campo << ": " << guardada.toStdString();
        QString senha, erro;
        EXPECT_TRUE(AbrirSenha(guardada, "vendedor", c.campo, senha, erro, id3)) << erro.toStdString();
        EXPECT_EQ(senha, QString::fromUtf8(c.senha)) << c.campo;
        // Copied into another user's row it opens to nothing there.
        senha.clear();
        EXPECT_FALSE(AbrirSenha(guardada, "vendedor", c.campo, senha, erro, id1)) << c.campo;
        EXPECT_EQ(senha, "");
    }
    EXPECT_EQ(Valor("select count(*) from vendedor where concat_ws('|',emailsenha,senharede,farmaciasenha) like "
                    "'%S3gredo%'"),
              "0");
    // Left in clear by an earlier version: sealed when the login of a station with the key reads it.
    Preparar("update vendedor set senharede='velha', emailsenha='' where recno=1");
    SelarSenhasUsuarios(db->Rede);
    const QString guardada = Valor("select senharede from vendedor where recno=1");
    QString senha, erro;
    EXPECT_TRUE(SenhaSelada(guardada)) << guardada.toStdString();
    EXPECT_TRUE(AbrirSenha(guardada, "vendedor", "senharede", senha, erro, id1) && senha == "velha")
        << erro.toStdString();
    EXPECT_EQ(Valor("select emailsenha from vendedor where recno=1"), "");

    // A station without the company's key makes none of its own: the password is refused with
    // how to bring the key, and what was stored stays.
    const QString antes = Valor("select emailsenha from vendedor where recno=3");
    QFile::remove(ArquivoChaveSenhas());
    ClicarBotao(form, "BtEditar");
    DigitarCampo("emailsenha", "Outro-Segredo");
    ClicarBotao(form, "BtGravar");
    EXPECT_FALSE(QFile::exists(ArquivoChaveSenhas()));
    EXPECT_TRUE(roteiro.ultimoTexto().contains("chavesenhas.key") && roteiro.ultimoTexto().contains("0600"))
        << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select emailsenha from vendedor where recno=3"), antes);
}

// ---- Saving: the checks in order, the virtual employee, the rename cascade, the login clean-up ----

TEST_F(CadVendedor, GravarRecusaNaOrdemComTextoEAba) {
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar";  // the function's tab
    Preparar("insert into setor (descricao) values ('Loja')");  // the sector is one of the sectors
    Abrir();
    // A value typed in the list's cell (its columns) or in its tab's edit.
    const auto digitar = [this](const QString &campo, const QString &valor) {
        if (ColunaDe(form->DbgVendedor, campo) >= 0) DigitarColuna(campo, valor);
        else DigitarCampo(campo, valor);
    };
    using Valores = QList<std::pair<const char *, const char *>>;
    const struct {
        const char *caso;
        Valores valores;  // typed over the others
        const char *texto;
        const char *aba;  // the page made active, or null for the list
        // A value a routine puts in the row: typed, "'" and "%" are dropped from names.
        std::pair<const char *, const char *> daRotina = {nullptr, nullptr};
    } casos[] = {
        {"empresa em branco", {{"empresa", ""}}, "Ana, empresa não pode ficar em branco !!!", nullptr},
        // Typed, a company off its list is refused as it is typed (below); stored before, the save refuses it.
        {"empresa não visível", {}, "Ana, nome da empresa não encontrada na tabela de empresas visiveis por você !!!",
         nullptr, {"empresa", "Outra"}},
        // The apostrophe is refused before the blank check of the name and before the sex.
        {"apóstrofo", {{"sexo", "X"}}, "Ana, não é permitido apóstrofo no nome do funcionário !!!", nullptr,
         {"nome", "O'Brien"}},
        {"nome em branco", {{"nome", ""}}, "Ana, o nome do funcionário não pode ficar em branco. Verifique !!!", nullptr},
        {"sexo vazio", {{"sexo", ""}}, "Ana, o sexo deve ser (M=Masculino ou F=Feminino). Verifique !!!", nullptr},
        {"apelido vazio", {{"apelido", ""}},
         "Ana, o apelido não pode ficar em branco (utilizado para registro de ponto eletrônico manual e para "
         "registro de ponto Biometrico) Verifique !!!",
         nullptr},
        {"apelido de ativo", {{"apelido", "Paula"}}, "Ana, já existe funcionário com este apelido !!!", nullptr},
        {"apelido com curinga", {},
         "Ana, o apelido não pode conter os caracteres \"%\" e \"_\". Verifique !!!", nullptr, {"apelido", "Pa%"}},
        {"apelido com sublinhado", {{"apelido", "_aula"}},
         "Ana, o apelido não pode conter os caracteres \"%\" e \"_\". Verifique !!!", nullptr},
        {"email inválido", {}, "Ana formato do email incorreto !!!", "PgComplemento", {"email", "joao.com"}},
        {"cep obrigatório", {{"cep", ""}}, "Ana, Obrigatório preencher Cep !!!", "PgComplemento"},
        {"função", {{"tipo", ""}}, "Ana, Defina a função !!!", "PgOperacional"},
        {"setor obrigatório", {}, "Ana, Obrigatório preencher Setor !!!", "PgOperacional"},
    };
    Preparar("insert into cfblob (nome,status) values ('vendedorobrigacep','T'),('vendedorobrigasetor','T'),"
             "('vendedorobrigaidentidade','F')");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ClicarBotao(form, "BtIncluir");
        sql::Dataset &d = *form->Vendedor;
        // A dismissed namesake ("Bruno") does not stop the save.
        Valores valores = {{"nome", "Novo Nome"}, {"sexo", "M"}, {"apelido", "Bruno"}, {"tipo", "Vendedor"},
                           {"cep", "01000-000"}};
        for (const auto &[campo, valor] : c.valores) {
            const auto mesmo = [campo = campo](const auto &v) { return QLatin1String(v.first) == QLatin1String(campo); };
            valores.erase(std::remove_if(valores.begin(), valores.end(), mesmo), valores.end());
            valores.append(std::pair{campo, valor});
        }
        for (const auto &[campo, valor] : valores) digitar(QString::fromUtf8(campo), QString::fromUtf8(valor));
        if (c.daRotina.first) d.FieldByName(c.daRotina.first)->SetValue(QString::fromUtf8(c.daRotina.second));
        Aba(form->PgVendedor->widget(0));
        ClicarBotao(form, "BtGravar");
        EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.texto)) << c.caso;
        EXPECT_EQ(d.State(), sql::DatasetState::Insert) << c.caso;
        if (c.aba) { EXPECT_EQ(form->PgVendedor->currentWidget()->objectName(), c.aba) << c.caso; }
        ClicarBotao(form, "BtCancelar");
    }
    EXPECT_EQ(Valor("select count(*) from vendedor"), "4");
    {
        RecusasComoMensagens naTela;
        ClicarBotao(form, "BtIncluir");
        const QString antes = form->Vendedor->FieldByName("empresa")->AsString();
        DigitarColuna("empresa", "Outra");
        Tecla(form, Qt::Key_Return);
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith("'Outra' não é um valor válido para ")) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(form->Vendedor->FieldByName("empresa")->AsString(), antes);
        ClicarBotao(form, "BtCancelar");
    }
    // Every check passed: the row is written, the list stands on it.
    ClicarBotao(form, "BtIncluir");
    sql::Dataset &d = *form->Vendedor;
    for (auto [c, v] : {std::pair{"nome", "Nova Pessoa"}, {"sexo", "F"}, {"apelido", "Nova"}, {"tipo", "Caixa"},
                        {"cep", "01000-000"}, {"setor", "Loja"}})
        digitar(c, v);
    Aba(form->PgVendedor->widget(0));
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(d.State(), sql::DatasetState::Browse);
    EXPECT_EQ(d.FieldByName("nome")->AsString(), "Nova Pessoa");
    EXPECT_EQ(Valor("select concat(apelido,'|',setor,'|',tipo) from vendedor where nome='Nova Pessoa'"), "Nova|Loja|Caixa");
    EXPECT_EQ(form->StatusBar->Painel(0)->text(), "Gravado");
}

TEST_F(CadVendedor, GravarVirtualEModelo) {
    DefinirRelogioServidorTeste(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    Preparar("update vendedor set direitosenha='segredo1' where recno=3");
    Abrir();
    ClicarBotao(form, "BtIncluir");
    sql::Dataset &d = *form->Vendedor;
    DigitarColuna("nome", "Maroki Vendas");  // no sex, no nickname
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(d.State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select concat(aniversario,'|',email,'|',tipo,'|',profissao,'|',setor) from vendedor "
                    "where nome='Maroki Vendas'"),
              QString("2026-03-09|") + EmailContatoVirtual + "|Funcionario virtual|Funcionario virtual|Matriz");
    // A model profile keeps no password.
    ClicarNome("Carla Dias");
    ClicarBotao(form, "BtEditar");
    Aba(form->PgDireito);
    SubPagina(form->CbTipoUsuario, QStringLiteral("Senha"));
    EscolherNoCombo(form->CbTipoUsuario, "MODELO");
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(Valor("select ifnull(direitosenha,'') from vendedor where recno=3"), "");
    EXPECT_EQ(d.FieldByName("recno")->AsInteger(), 3);
    DefinirRelogioServidorTeste(QDateTime());
}

class CadVendedorRenomear : public CadVendedor {
protected:
    void SetUp() override {
        CadVendedor::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (const char *t : {"vendadet", "os", "osdet", "movihst", "dethst", "oshst", "osdethst", "cliente", "clipot",
                              "prodhst", "produtos", "prodthst"}) {
            Preparar(QString("create table %1 (recno int auto_increment primary key, vendedor varchar(40))").arg(t));
            Preparar(QString("insert into %1 (vendedor) values ('Ana Souza'),('Ana Paula')").arg(t));
        }
        Preparar("create table producao (recno int auto_increment primary key, vendedor varchar(40))");
        Preparar("create table vendedorcom (recno int auto_increment primary key, nome varchar(40))");
        Preparar("create table hstconta (recno int auto_increment primary key, cliente varchar(40), tipo int)");
        Preparar("create table mesas (recno int auto_increment primary key, mesa int, garcom varchar(40), "
                 "garcompadrao varchar(40))");
        Preparar("insert into venda (vendedor) values ('Ana Souza')");
        Preparar("insert into vendedorcom (nome) values ('Ana Souza')");
        for (const char *t : {"hstconta", "recpag"})
            Preparar(QString("insert into %1 (cliente,tipo) values ('Ana Souza',5),('Ana Souza',6),('Ana Souza',1)").arg(t));
        Preparar("insert into mesas (mesa,garcom,garcompadrao) values (1,'Ana Souza','Ana Souza')");
    }
    // The new name typed in its cell; or put in the row by a routine (typing capitalises it).
    void Renomear(const QString &novo, bool digitado = true) {
        ClicarLinha(form->DbgVendedor, "id_vendedor", "1");
        ClicarBotao(form, "BtEditar");
        if (digitado) DigitarColuna("nome", novo);
        else form->Vendedor->FieldByName("nome")->SetValue(novo);
        ClicarBotao(form, "BtGravar");
    }
    QString Contagem(const QString &tabela, const QString &coluna, const QString &nome) {
        return Valor(QString("select count(*) from %1 where %2='%3'").arg(tabela, coluna, nome));
    }
};

TEST_F(CadVendedorRenomear, NomeNovoEmCadaTabelaMovimento) {
    Abrir();
    Renomear("Ana Souza Neto");
    EXPECT_EQ(form->NomeAntigo(), "");
    for (const char *t : {"venda", "vendadet", "os", "osdet", "movihst", "dethst", "oshst", "osdethst", "cliente",
                          "clipot"})
        EXPECT_EQ(Contagem(t, "vendedor", "Ana Souza Neto"), "1") << t;
    EXPECT_EQ(Contagem("vendadet", "vendedor", "Ana Paula"), "1");
    EXPECT_EQ(Contagem("vendedorcom", "nome", "Ana Souza Neto"), "1");
    EXPECT_EQ(Contagem("mesas", "garcom", "Ana Souza Neto"), "1");
    EXPECT_EQ(Contagem("mesas", "garcompadrao", "Ana Souza Neto"), "1");
    // Commission rows only: a row of another type names a customer.
    for (const char *t : {"hstconta", "recpag"}) {
        EXPECT_EQ(Contagem(t, "cliente", "Ana Souza Neto"), "2") << t;
        EXPECT_EQ(Valor(QString("select tipo from %1 where cliente='Ana Souza'").arg(t)), "1") << t;
    }
    // No production order: the production tables keep the old name.
    for (const char *t : {"prodhst", "produtos", "prodthst"}) EXPECT_EQ(Contagem(t, "vendedor", "Ana Souza"), "1") << t;
    // A change of case only is a rename too; a table this installation lacks holds no name.
    Preparar("insert into producao (vendedor) values ('Ana Souza Neto')");
    Preparar("drop table clipot");
    const int mostradas = roteiro.mostradas.size();
    Renomear("ANA SOUZA NETO", false);
    EXPECT_EQ(Valor("select binary vendedor from venda"), "ANA SOUZA NETO");
    EXPECT_EQ(Valor("select binary vendedor from producao"), "ANA SOUZA NETO");
    EXPECT_EQ(Valor("select count(*) from produtos where binary vendedor='ANA SOUZA NETO'"), "0");  // was 'Ana Souza'
    EXPECT_EQ(Valor("select binary vendedor from cliente where vendedor like 'ana souza%'"), "ANA SOUZA NETO");
    for (int i = mostradas; i < roteiro.mostradas.size(); ++i)
        EXPECT_NE(roteiro.mostradas[i].tipo, "ERRO") << roteiro.mostradas[i].texto.toStdString();
}

// A table that refuses the rename half-way takes the whole cascade back, and the message says so.
TEST_F(CadVendedorRenomear, FalhaNoMeioNaoTrocaNada) {
    Abrir();
    const FalhaEscrita recusa(banco->conexao(), "oshst", "update", 1);
    Renomear("Ana Souza Neto");
    for (const char *t : {"venda", "vendadet", "os", "osdet", "movihst", "dethst", "oshst", "cliente"})
        EXPECT_EQ(Contagem(t, "vendedor", "Ana Souza"), "1") << t;
    EXPECT_EQ(Contagem("vendedorcom", "nome", "Ana Souza"), "1");
    EXPECT_TRUE(roteiro.ultimoTexto().contains("não pôde ser trocado por [Ana Souza Neto] nas outras tabelas (oshst"))
        << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro.ultimoTexto().endsWith("nada foi trocado nelas !!!")) << roteiro.ultimoTexto().toStdString();
}

TEST_F(CadVendedorRenomear, SemTrocaDeNomeSoLimpaUsuarios) {
    DefinirRelogioServidorTeste(QDateTime(QDate(2026, 7, 10), QTime(9, 0)));
    Preparar("update vendedor set direitosenha='x' where recno in (1,4)");
    Preparar("update vendedor set feriasinicio='2026-07-01', feriasfim='2026-07-20' where recno=4");
    Preparar("insert into usuario (usuario) values ('Ana'),('Bruno'),('Carla'),('Paula')");
    holder->ListaDireitos << "vendedorobservacaover";
    Abrir();
    ClicarNome("Ana Souza");
    ClicarBotao(form, "BtEditar");
    DigitarCampo("historico", "sem troca");  // leaving the tab's last field saves the row
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(Valor("select historico from vendedor where recno=1"), "sem troca");
    EXPECT_EQ(Contagem("venda", "vendedor", "Ana Souza"), "1");
    EXPECT_EQ(Contagem("mesas", "garcom", "Ana Souza"), "1");
    // Dismissed (Bruno) and on vacation today (Paula) lose the row; Carla and Ana have a password.
    EXPECT_EQ(Valor("select group_concat(usuario order by usuario) from usuario"), "Ana,Carla");
    DefinirRelogioServidorTeste(QDateTime());
}

TEST_F(CadVendedor, EmpresasAcessiveisDoApelido) {
    Preparar("insert into visiemp (descricao,apelido) values ('Matriz','Ana'),('Filial','Ana'),('Matriz','Paula')");
    holder->ListaDireitos << "vendedorempresaver";
    Abrir("Ana Souza");
    Aba(form->PgEmpresa);
    sql::Dataset &v = *form->VisiEmp;
    QStringList empresas;
    for (int i = 0; i < form->DbgEmpresa->model()->rowCount(); ++i) empresas << TextoCelula(form->DbgEmpresa, i, "descricao");
    EXPECT_EQ(empresas, QStringList({"Filial", "Matriz"}));
    // Only the button adds (the list itself refuses any other insert); a row needs its company.
    EXPECT_TRUE(Cancelou([&] { v.Append(); }));
    ClicarBotao(form, "BtEmpresaIncluir");
    EXPECT_EQ(v.FieldByName("apelido")->AsString(), "Ana");
    ClicarBotao(form, "BtEmpresaSalvar");
    EXPECT_EQ(roteiro.ultimoTexto(), "Nome da Empresa não pode ficar em Branco !!! !!!");
    EXPECT_EQ(v.State(), sql::DatasetState::Insert);
    // The company typed in the new row's cell, still open, is what "Salvar" stores.
    DigitarNaCelula(form->DbgEmpresa, LinhaDestacada(form->DbgEmpresa), "descricao", "Loja");
    ClicarBotao(form, "BtEmpresaSalvar");
    EXPECT_EQ(Valor("select group_concat(descricao order by descricao) from visiemp where apelido='Ana'"),
              "Filial,Loja,Matriz");
    ClicarLinha(form->DbgEmpresa, "descricao", "Filial");
    ClicarBotao(form, "BtEmpresaExcluir");
    EXPECT_EQ(Valor("select group_concat(descricao order by descricao) from visiemp where apelido='Ana'"), "Loja,Matriz");
    EXPECT_EQ(Valor("select count(*) from visiemp where apelido='Paula'"), "1");
    SalvarTela(form, "TCadastroVendedor_Empresas");
}

TEST_F(CadVendedor, MensageiroTeclasAjudaECalendario) {
    // The messenger steps aside while the register is open and comes back when it closes.
    ui::ZvForm mensageiro;
    mensageiro.setObjectName("BrisolUsuario");
    mensageiro.show();
    MensageiroAtivo = true;
    Abrir("Ana Souza");
    EXPECT_TRUE(mensageiro.windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(form->StatusBar->Painel(1)->text().isEmpty());  // Caps Lock state

    // "." typed in the commission percentage is the decimal comma; other columns keep it.
    auto *modelo = qobject_cast<sql::DatasetModel *>(form->DbgVendedor->model());
    ASSERT_TRUE(modelo);
    for (const auto &[campo, esperado] : {std::pair{"percentual", ","}, {"nome", "."}}) {
        auto *linha = qobject_cast<QLineEdit *>(DigitarNaCelula(form->DbgVendedor, 0, campo, "."));
        ASSERT_TRUE(linha) << campo;
        EXPECT_EQ(linha->text(), esperado) << campo;
        Esc(form);
    }

    // Right button: the help menu, with the control's topic or the whole help.
    QStringList pedidos;
    auto ajudaAntes = ServicosEntrada().abrirAjuda;
    ServicosEntrada().abrirAjuda = [&](const QString &topico, const QString &arquivo) { pedidos << topico + "|" + arquivo; };
    form->EdFiltroNome->setProperty("Tag", 42);
    ClicarBotao(form, "BtFiltro");
    ClicarEm(form->EdFiltroNome, QPoint(2, 2), Qt::RightButton);
    EXPECT_TRUE(form->CursoMenu->isVisible());
    ClicarMenu(form->CursoMenu, QStringLiteral("Ajuda específica em foco"));
    ClicarEm(form->DbgVendedor->viewport(), QPoint(-1, -1), Qt::RightButton);  // no Tag: the start of the help
    ClicarMenu(form->CursoMenu, QStringLiteral("Ajuda específica em foco"));
    ClicarEm(form->DbgVendedor->viewport(), QPoint(-1, -1), Qt::RightButton);
    ClicarMenu(form->CursoMenu, QStringLiteral("Ajuda completa"));
    EXPECT_FALSE(form->CursoMenu->isVisible());
    ServicosEntrada().abrirAjuda = ajudaAntes;
    EXPECT_EQ(pedidos, QStringList({"42|help_zelvar_operacional.chm", "0|help_zelvar_operacional.chm",
                                    "0|help_zelvar_operacional.chm"}));

    // The calendars: the admission date of the filter, and a Parlivo date of the row (an edit).
    form->EscolherData = [](QWidget *, const QDate &) { return QDate(2024, 3, 5); };
    Filtro("BtCalendarioInicio");
    EXPECT_EQ(form->EdAdmissaoInicio->text(), "05/03/2024");
    ClicarBotao(form, "BtEscFiltro");
    holder->ListaDireitos << "vendedorparlivover" << "vendedorparlivoalterar";
    form->AplicarDireitosAbas();
    Aba(form->PgParlivo);
    roteiro.respostas << "SIM";
    auto *rotulo = [&]() -> QLabel * {
        for (QLabel *l : form->PgParlivo->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("Início não receber Parlivo")) return l;
        return nullptr;
    }();
    ASSERT_TRUE(rotulo);
    Clicar(rotulo);
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Edit);
    EXPECT_EQ(form->Vendedor->FieldByName("parlivoiniciodesativar")->AsDateTime().date(), QDate(2024, 3, 5));
    ClicarBotao(form, "BtCancelar");
    form->EscolherData = [](QWidget *, const QDate &) { return QDate(); };  // nothing chosen
    Filtro("BtCalendarioFim");
    EXPECT_EQ(form->EdAdmissaoFim->text(), "//");

    ClicarBotao(form, "BtSaida");
    EXPECT_FALSE(mensageiro.windowState() & Qt::WindowMinimized);
    MensageiroAtivo = false;
}

TEST_F(CadVendedor, QuemTemEsseDireito) {
    Direitos(1, 3, "T");  // Ana Souza
    Direitos(4, 3, "F");  // Ana Paula: refused
    Direitos(40, 3, "T");  // Carla
    Direitos(2, 3, "T");   // Bruno: dismissed
    Abrir("Ana Souza");
    Aba(form->PgDireito);
    EXPECT_FALSE(form->BtFiltrar->isEnabled());
    QTreeWidgetItem *folha = Folha(form->TreeDir, "Ter0");
    ASSERT_TRUE(folha);
    ClicarNo(form->TreeDir, folha);
    EXPECT_EQ(form->EdFiltroDireito->text(), "<Sec0>(Ter0)");
    EXPECT_EQ(form->ChaveDireitoSelecionado(), "chave0");
    ASSERT_TRUE(form->BtFiltrar->isEnabled());
    SubPagina(form->BtFiltrar, QStringLiteral("Quem tem esse direito ?"));
    ClicarBotao(form, "BtFiltrar");
    QStringList quem;
    for (int i = 0; i < form->LbQuemTem->count(); ++i) quem << form->LbQuemTem->item(i)->text();
    EXPECT_EQ(quem, QStringList({"Ana - Ana Souza", "Carla - Carla Dias"}));
    // A group node names no right.
    ClicarNo(form->TreeDir, form->TreeDir->topLevelItem(0));
    EXPECT_FALSE(form->BtFiltrar->isEnabled());
    EXPECT_TRUE(form->EdFiltroDireito->text().isEmpty());
}

class CadVendedorAtividade : public CadVendedor {
protected:
    void SetUp() override {
        CadVendedor::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaIcAtividade, &TGenericoDb::CriaVendedorAtividade,
                          &TGenericoDb::CriaVendedorRotina, &TGenericoDb::CriaRotina})
            (catalogo.get()->*cria)(nullptr);
        Preparar("update icatividade set id_setor=7, DescricaoAtividade='Ligar ao cliente' where "
                 "NomeAtividade in ('Ata de Reunião','Marcação de Reunião')");
        Preparar("update vendedor set id_setor=7 where recno=1");
        Preparar("insert into rotina (descricao) values ('Fechamento de caixa'),('Backup')");
        holder->ListaDireitos << "vendedoratividadeacesso" << "vendedoratividadeincluir" << "vendedoratividadealterar"
                              << "vendedoratividadeexcluir" << "vendedorrotinaver" << "vendedorrotinaincluir";
    }
    QStringList Atividades() {
        QStringList r;
        sql::Dataset &ds = *form->VendedorAtividade;
        // Read where the grid reads, without moving the row the user is on.
        for (int i = 0; i < ds.ViewRowCount(); ++i) r << ds.TextAt(i, ds.FieldByName("nomeatividade"));
        return r;
    }
    QString Id(const QString &nome) {
        return Valor("select recno from icatividade where NomeAtividade='" + nome + "'");
    }
};

TEST_F(CadVendedorAtividade, ImportarSetorIncluirDuplicadoEExcluir) {
    Abrir("Ana Souza");
    form->ConfirmaExclusao = false;
    Aba(form->PgAtividade);
    EXPECT_TRUE(Atividades().isEmpty());
    // Importing twice adds the sector's kinds once; both times it says so.
    for (int vez = 0; vez < 2; ++vez) {
        ClicarBotao(form, "BtImportarSetor");
        EXPECT_EQ(roteiro.ultimoTexto(), "Ana captura de atividades realizada com sucesso !!!");
        EXPECT_EQ(Atividades(), QStringList({"Ata de Reunião", "Marcação de Reunião"})) << vez;
    }
    EXPECT_EQ(Valor("select count(*) from vendedoratividade where id_vendedor=1"), "2");
    sql::Dataset &ds = *form->VendedorAtividade;
    ClicarLinha(form->DbgAtividade, "nomeatividade", QStringLiteral("Ata de Reunião"));
    EXPECT_EQ(form->MemoDescricaoRotina->toPlainText(), "Ligar ao cliente");

    // Only the button adds; a row left without a kind is dropped on save.
    EXPECT_TRUE(Cancelou([&] { ds.Append(); }));
    ClicarBotao(form, "BtAtividadeIncluir");
    EXPECT_EQ(ds.FieldByName("id_vendedor")->AsString(), "1");
    ClicarBotao(form, "BtAtividadeSalvar");
    EXPECT_EQ(Valor("select count(*) from vendedoratividade"), "2");
    // A kind the employee has already is refused; another one is stored.
    ClicarBotao(form, "BtAtividadeIncluir");
    EscolherPeloF3(form->DbgAtividade, QStringLiteral("Ata de Reunião"));
    EXPECT_EQ(ds.FieldByName("id_atividade")->AsString(), Id("Ata de Reunião"));
    ClicarBotao(form, "BtAtividadeSalvar");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, já existe essa atividade associada a este funcionário verifique !!!");
    EXPECT_EQ(ds.State(), sql::DatasetState::Insert);
    EscolherPeloF3(form->DbgAtividade, QStringLiteral("Assuntos Internos"));
    ClicarBotao(form, "BtAtividadeSalvar");
    EXPECT_EQ(Valor("select count(*) from vendedoratividade where id_vendedor=1"), "3");
    // Saving a row unchanged is not a duplicate of itself.
    Aba(form->PgComplemento);
    Aba(form->PgAtividade);
    ClicarLinha(form->DbgAtividade, "nomeatividade", QStringLiteral("Marcação de Reunião"));
    ClicarBotao(form, "BtAtividadeAlterar");
    ClicarBotao(form, "BtAtividadeSalvar");
    EXPECT_EQ(ds.State(), sql::DatasetState::Browse);
    ClicarBotao(form, "BtAtividadeExcluir");
    EXPECT_EQ(Valor("select group_concat(id_atividade order by id_atividade) from vendedoratividade"),
              Valor("select group_concat(recno order by recno) from icatividade where NomeAtividade in "
                    "('Ata de Reunião','Assuntos Internos')"));

    // Routines: a row with a routine of the table, shown by its description.
    Aba(form->PgRotina);
    ClicarBotao(form, "BtRotinaIncluir");
    EscolherPeloF3(form->DbgRotina, QStringLiteral("Backup"));
    ClicarBotao(form, "BtRotinaSalvar");
    Aba(form->PgAtividade);
    Aba(form->PgRotina);
    EXPECT_EQ(form->VendedorRotina->FieldByName("descricao")->AsString(), "Backup");
    EXPECT_EQ(Valor("select count(*) from vendedorrotina where id_vendedor=1"), "1");
    EXPECT_FALSE(form->BtRotinaExcluir->isEnabled());  // no right to delete routines
    SalvarTela(form, "TCadastroVendedor_Rotinas");
    Aba(form->PgAtividade);
    SalvarTela(form, "TCadastroVendedor_Atividades");
}

TEST_F(CadVendedor, ListagensDaListaAtual) {
    Abrir("Ana");
    ClicarBotao(form, "BtFiltro");
    Clicar(form->CkDemitido);
    ASSERT_TRUE(form->CkDemitido->isChecked());
    DigitarNoCampo(form->EdFiltroNome, "Ana");
    Filtro("SigaFiltrarVendedor");
    // The listing the print panel's "Analítica" previews.
    TImpGenerico03 *analitica = form->MontarListagemAnalitica();
    ASSERT_TRUE(analitica);
    EXPECT_EQ(analitica->TituloTerciario->texto, "((Nome=Ana)) (Total de Vendedores 2)");
    Documento doc;
    QString erro;
    ASSERT_TRUE(analitica->QuickRep.Preparar(doc, &erro)) << erro.toStdString();
    QStringList textos = TextosDocumento(doc);
    for (const char *t : {"Ana Paula", "Ana Souza", "Nome", "Histórico:", "25/12/1990"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << "\n" << textos.join(" | ").toStdString();
    Filtro("BtCancelarFiltro");
    EXPECT_EQ(form->MontarListagemAnalitica()->TituloTerciario->texto, "(Todo o Arquivo) (Total de Vendedores 4)");

    // Salaries only for a supervisor or the holder of the salary right.
    const struct {
        const char *tipo;
        bool direito;
        int colunas;
    } quem[] = {{"SUPERVISOR", false, 8}, {"NORMAL", true, 8}, {"NORMAL", false, 7}};
    for (const auto &[tipo, direito, colunas] : quem) {
        TipoUsuarioAtual = tipo;
        holder->ListaDireitos.removeAll("vendedorsalariover");
        if (direito) holder->ListaDireitos << "vendedorsalariover";
        TGenerico01 *sintetica = form->MontarListagemSintetica();
        ASSERT_TRUE(sintetica);
        sintetica->AntesImprimir();
        int visiveis = 0;
        QStringList titulos;
        for (int n = 1; n <= sintetica->Colunas(); ++n) {
            relatorio::Elemento *lb = sintetica->Elemento(QStringLiteral("Lb%1").arg(n, 2, 10, QChar('0')));
            if (lb && lb->visivel) ++visiveis, titulos << lb->texto;
        }
        EXPECT_EQ(visiveis, colunas) << tipo;
        EXPECT_EQ(titulos.contains("Salário"), colunas == 8) << tipo;
        Documento sint;
        ASSERT_TRUE(sintetica->Relatorio().Preparar(sint, &erro)) << erro.toStdString();
        EXPECT_TRUE(TextosDocumento(sint).contains("Carla Dias")) << tipo;
        EXPECT_EQ(TextosDocumento(sint).contains("500,00"), colunas == 8)
            << tipo << "\n" << TextosDocumento(sint).join(" | ").toStdString();
    }
}

TEST_F(CadVendedor, DespesasTrabalhistasSoAtivosComSalario) {
    Preparar("update vendedor set fgts=100, alimentacao=50 where recno=1");
    Preparar("update vendedor set salario=300 where recno=2");  // dismissed
    QSqlQuery q(banco->conexao());
    for (const auto &[mensal, total] : {std::pair{true, "1050"}, {false, "1150"}}) {
        ASSERT_TRUE(q.exec(SqlDespesasTrabalhistas(mensal))) << q.lastError().text().toStdString();
        QStringList linhas;
        while (q.next()) linhas << q.value("nome").toString() + "=" + QString::number(q.value("total").toDouble());
        EXPECT_EQ(linhas, QStringList({QStringLiteral("Ana Souza=") + total, "Carla Dias=500"})) << mensal;
    }
    // Without the salary right the reports are refused.
    holder->ListaDireitos.removeAll("vendedorsalariover");
    holder->ListaDireitos << "vendedorimprimir";
    Abrir();
    ClicarBotao(form, "BtImprimir");
    ClicarItem(form->LbRelatorios, 2);  // "Despesas trabalhistas mensal"
    ClicarBotao(form, "BtImpressaoSiga");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, você não tem direito a ver salários !!!");
    // The shipped template reads the query through its first source.
    GerenciarDbFrp("1");
    ASSERT_TRUE(DbFrp);
    ASSERT_TRUE(AbreSql(*DbFrp->Zq01, ZvDb ? &ZvDb->Rede : nullptr, SqlDespesasTrabalhistas(false)));
    TPreImprimeFast janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.TituloPrincipal = "Despesas com Funcionarios";
    QString erro;
    ASSERT_TRUE(janela.CarregarModelo(LerModeloFast("despesafuncionario23022016.fr3"), &erro)) << erro.toStdString();
    ASSERT_TRUE(janela.Preparar(&erro)) << erro.toStdString();
    const QStringList textos = TextosDocumento(*janela.Documento());
    for (const char *t : {"Despesas com Funcionarios", "Ana Souza", "Carla Dias", "1.150,00", "1.650,00"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << "\n" << textos.join(" | ").toStdString();
    EXPECT_FALSE(textos.contains("Bruno Lima"));
    GerenciarDbFrp("0");
}

TEST_F(CadVendedor, ListaEmailDosListados) {
    Preparar("update vendedor set email='ea@x.com.br' where recno=1");
    Preparar("update vendedor set email='eb@y.com.br' where recno=3");
    Abrir();
    Filtro("BtCancelarFiltro");
    ClicarNome("Carla Dias");
    ClicarBotao(form, "BtListaEmail");
    ClicarBotao(form, "BtListaSiga");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, você deve colocar um nome da Lista que será Gerada !!!");
    const struct {
        const char *nome, *arquivo;
    } nomes[] = {{"lista", "lista.txt"}, {"lista.txt", "lista.txt"}, {"outra.txt.bak", "outra.txt.bak"}};
    for (const auto &n : nomes) EXPECT_EQ(NomeArquivoListaEmail(n.nome), n.arquivo) << n.nome;
    Digitar(form, "lista");
    ClicarBotao(form, "BtListaSiga");
    QFile f(pasta + "/txt/lista.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "Ana Souza<ea@x.com.br>;Carla Dias<eb@y.com.br>;");
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Ana, Arquivo [lista.txt] Gerado na Pasta ["));
    EXPECT_EQ(form->Vendedor->FieldByName("nome")->AsString(), "Carla Dias");  // back on its row
    // A name is a file of the folder, never a path.
    ClicarBotao(form, "BtListaEmail");
    Digitar(form, "../fora");
    ClicarBotao(form, "BtListaSiga");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, nome de arquivo inválido [../fora.txt] !!!");
    EXPECT_FALSE(QFile::exists(pasta + "/fora.txt"));
}

TEST_F(CadVendedor, FotosDeTamanhoExatoEAssinatura) {
    // Pictures made here: JPEG and BMP of the sizes the cases need, and a PNG.
    const auto figura = [this](const QString &nome, int largura, int altura) {
        QImage im(largura, altura, QImage::Format_RGB32);
        im.fill(Qt::darkGreen);
        const QString caminho = pasta + "/" + nome;
        EXPECT_TRUE(im.save(caminho, QFileInfo(nome).suffix().toUpper() == "JPG" ? "JPG" : nullptr)) << nome.toStdString();
        return caminho;
    };
    QString escolhido;
    auto escolherAntes = TFrmZvFoto::EscolherArquivo();
    TFrmZvFoto::EscolherArquivo() = [&](QWidget *, const QString &) { return escolhido; };
    holder->ListaDireitos << "vendedorparlivover" << "vendedorparlivoalterar";
    Abrir("Ana Souza");
    QStringList mensagens;
    // The 48 photo takes a 48 by 48 BMP through the register, stored as JPEG.
    escolhido = figura("f48.bmp", 48, 48);
    Clicar(form->Im48);
    EXPECT_EQ(Valor("select hex(left(foto48x48,2)) from vendedor where recno=1"), "FFD8");
    EXPECT_TRUE(roteiro.mostradas.isEmpty());

    const struct {
        const char *arquivo;
        int largura, altura, maxL, maxA;
        bool exato;
        const char *coluna, *mensagem;
    } casos[] = {
        {"f100.jpg", 100, 100, 100, 100, true, "foto", ""},
        {"f120.jpg", 120, 100, 100, 100, true, "foto", " largura limite da imagem tem que ser 100 pixels. Verifique !!!"},
        {"f90.jpg", 90, 90, 100, 100, true, "foto", ""},  // a JPEG is held to the limits only
        {"f40.bmp", 40, 40, 48, 48, true, "foto48x48",
         " largura tem que ser =  48 e altura tem que ser = 48 pixels. Verifique !!!"},
        {"f300.bmp", 300, 500, 400, 400, false, "foto", " altura limite da imagem tem que ser 400 pixels. Verifique !!!"},
        {"f50.png", 50, 50, 100, 100, true, "foto",
         " formato da imagem não compatível use (Bmp ou Jpg ou JPEG). Verifique !!!"},
        {"", 0, 0, 100, 100, true, "foto", ""},  // the dialog cancelled
    };
    for (const auto &c : casos) {
        Preparar(QString("update vendedor set %1=null where recno=1").arg(c.coluna));
        form->LerFotos();  // the register's own reading of the row's pictures
        escolhido = *c.arquivo ? figura(c.arquivo, c.largura, c.altura) : QString();
        QLabel *controle = QString(c.coluna) == "foto" ? form->Im100 : form->Im48;
        const int antes = roteiro.mostradas.size();
        form->setWindowState(Qt::WindowNoState);
        auto *dialogo = new TFrmZvFoto(form);
        const bool guardou = dialogo->SalvarFotoBanco(form, Qt::WindowMaximized, form->Fotos, controle, c.maxL,
                                                       c.maxA, QString(), c.exato);
        const bool espera = *c.arquivo && !*c.mensagem;
        EXPECT_EQ(guardou, espera) << c.arquivo;
        EXPECT_EQ(Valor(QString("select %1 is not null from vendedor where recno=1").arg(c.coluna)), espera ? "1" : "0")
            << c.arquivo;
        EXPECT_EQ(roteiro.mostradas.size(), antes + (*c.mensagem ? 1 : 0)) << c.arquivo;
        if (*c.mensagem) {
            EXPECT_EQ(roteiro.ultimoTexto(), "Ana" + QString::fromUtf8(c.mensagem)) << c.arquivo;
        }
        EXPECT_TRUE(form->windowState() & Qt::WindowMaximized) << c.arquivo;  // the caller's state again
    }
    SalvarTela(form, "TCadastroVendedor_Fotos");

    // The signature from a file is saved with the row; "Apagar Foto" clears it.
    escolhido = figura("assinatura.bmp", 200, 60);
    Aba(form->PgParlivo);
    ClicarBotao(form, "BtPegarFoto");
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select hex(left(assinatura,2)) from vendedor where recno=1"), "FFD8");
    ClicarBotao(form, "BtApagarFoto");
    EXPECT_EQ(Valor("select coalesce(length(assinatura),0) from vendedor where recno=1"), "0");
    TFrmZvFoto::EscolherArquivo() = escolherAntes;
}

}  // namespace


namespace {

// The observation memo of the register, driven as a person does: a click on the memo, the
// button beside it, a key typed in it. Each opening writes a stamped complement through the
// dialog, which the modal executor answers by typing the text and pressing "&Siga".
class CadVendedorObservacao : public CadVendedor {
protected:
    void SetUp() override {
        CadVendedor::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        holder->ListaDireitos << "vendedorobservacaover";
        anterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            auto *dialogo = qobject_cast<TFrmComplementarMemo *>(f);
            if (!dialogo) return int(QDialog::Rejected);
            titulos << dialogo->windowTitle();
            Mostrar(dialogo);
            Digitar(dialogo, digitar);
            Clicar(dialogo->BtSiga);
            return 0;
        });
    }
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(anterior);
        CadVendedor::TearDown();
    }
    // The register on "Ana Souza", its Observações tab open through its tab button.
    void AbrirObservacoes() {
        Abrir("Ana Souza");
        Mostrar(form);
        QToolButton *aba = form->findChild<QToolButton *>("AbaPgObservacao");
        ASSERT_TRUE(aba);
        Clicar(aba);
        ASSERT_EQ(form->PgVendedor->currentWidget(), form->PgObservacao);
    }
    QString Observacao() { return Valor("select observacao from vendedor where recno=1"); }

    ui::ZvForm::ExecutorModal anterior;
    QString digitar;
    QStringList titulos;
};

TEST_F(CadVendedorObservacao, CliqueBotaoETeclaAbremOComplemento) {
    AbrirObservacoes();
    const struct {
        const char *caso;
        std::function<void()> gesto;
    } casos[] = {
        {"clique no memo", [&] { Clicar(form->MemoObservacao->viewport()); }},
        {"botão", [&] { Clicar(form->BtObservacao); }},
        {"tecla", [&] { form->MemoObservacao->setFocus(); Tecla(form, Qt::Key_A); }},
        {"Insert", [&] { form->MemoObservacao->setFocus(); Tecla(form, Qt::Key_Insert); }},
        {"Ctrl+Alt", [&] { form->MemoObservacao->setFocus(); Tecla(form, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier); }},
    };
    int n = 0;
    for (const auto &c : casos) {
        digitar = QStringLiteral("nota %1 d'água").arg(++n);
        c.gesto();
        EXPECT_EQ(titulos.size(), n) << c.caso;
        // The newest complement first, and the memo shows the column as written.
        EXPECT_TRUE(Observacao().contains(" ] " + digitar + "\r\n")) << c.caso;
        EXPECT_TRUE(Observacao().section("\r\n", 0, 0).endsWith(digitar)) << c.caso;
        EXPECT_EQ(form->MemoObservacao->toPlainText(),
                  form->Vendedor->FieldByName("observacao")->AsString().replace("\r\n", "\n"))
            << c.caso;
        EXPECT_EQ(form->Vendedor->FieldByName("nome")->AsString(), "Ana Souza") << c.caso;
        // The window's focus back on the memo (activation returns to the window when the dialog closes).
        EXPECT_EQ(form->focusWidget(), form->MemoObservacao) << c.caso;
    }
    // Navigation keys and one modifier alone open nothing.
    const QString antes = Observacao();
    for (const auto &[tecla, mod] : {std::pair{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_PageUp, Qt::NoModifier},
                                     {Qt::Key_Home, Qt::NoModifier}, {Qt::Key_CapsLock, Qt::NoModifier},
                                     {Qt::Key_A, Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier},
                                     {Qt::Key_X, Qt::AltModifier}}) {
        form->MemoObservacao->setFocus();
        Tecla(form, tecla, mod);
        EXPECT_EQ(titulos.size(), n) << tecla;
    }
    EXPECT_EQ(Observacao(), antes);
}

TEST_F(CadVendedorObservacao, EdicaoPendenteGravadaAntes) {
    AbrirObservacoes();
    ClicarBotao(form, "BtEditar");
    auto *historico = form->findChild<QLineEdit *>("Edhistorico");
    ASSERT_TRUE(historico);
    Clicar(historico);
    Tecla(form, Qt::Key_A, Qt::ControlModifier);
    Digitar(form, "antes do complemento");
    digitar = "complemento";
    Clicar(form->MemoObservacao->viewport());
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select historico from vendedor where recno=1"), "antes do complemento");
    EXPECT_TRUE(Observacao().endsWith(" ] complemento\r\n"));
}

// The function and the sector take only what their tables list: a start completes to the first
// listed name, a name no row has is refused by the field and leaves the stored one; a date typed
// as digits is taken as the masked dates take it, an impossible one is refused and the date
// taken before stays.
TEST_F(CadVendedor, FuncaoESetorSoDaListaEDataEmDigitos) {
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar";
    Preparar("create table if not exists funcao (recno int auto_increment primary key, descricao varchar(30))");
    Preparar("delete from funcao");
    Preparar("insert into funcao (descricao) values ('Gerente'),('Analista')");
    Preparar("insert into setor (descricao) values ('Suporte'), ('Comercial')");
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    const struct {
        const char *campo, *digitado, *fica;
        const char *mensagem;  // the start of the refusal; none when taken
    } casos[] = {
        {"tipo", "v", "Vendedor", nullptr},
        {"setor", "Xyz", "", "'Xyz' não é um valor válido para "},
        {"setor", "sup", "Suporte", ""},
        {"admissao", "01122026", "01/12/2026", ""},
        {"admissao", "31022026", "01/12/2026", "Ana, data invalida !!!"},
        {"admissao", "02122026", "02/12/2026", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.campo << " " << c.digitado);
        roteiro.mostradas.clear();
        DigitarCampo(c.campo, c.digitado);
        EXPECT_EQ(form->Vendedor->FieldByName(c.campo)->AsString(), c.fica);
        if (!c.mensagem) continue;
        EXPECT_EQ(roteiro.mostradas.isEmpty(), !*c.mensagem) << roteiro.ultimoTexto().toStdString();
        if (*c.mensagem) {
            EXPECT_TRUE(roteiro.ultimoTexto().startsWith(QString::fromUtf8(c.mensagem))) << roteiro.ultimoTexto().toStdString();
        }
    }
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(Valor("select concat_ws('|',tipo,setor,admissao) from vendedor where nome='Ana Paula'"),
              "Vendedor|Suporte|2026-12-02");
    // Typed and then saved at once: the save is refused with the date, nothing is written.
    ClicarBotao(form, "BtEditar");
    auto *admissao = form->findChild<QLineEdit *>("Edadmissao");
    ASSERT_TRUE(admissao);
    Clicar(admissao);
    Tecla(form, Qt::Key_A, Qt::ControlModifier);
    Digitar(form, "31022026");
    roteiro.mostradas.clear();
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, data invalida !!!");
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Edit);
    EXPECT_EQ(Valor("select admissao from vendedor where nome='Ana Paula'"), "2026-12-02");
    ClicarBotao(form, "BtCancelar");
    // A sector no row has, typed and saved at once: refused, nothing written.
    auto *setor = form->findChild<QComboBox *>("Cbsetor");
    ASSERT_TRUE(setor && setor->lineEdit());
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "salvar");
        ClicarBotao(form, "BtEditar");
        Clicar(setor->lineEdit());
        if (TF3ComboSql *lista = ListaAberta()) Esc(lista);
        Tecla(form, Qt::Key_A, Qt::ControlModifier);
        Digitar(form, "ZZZ");
        roteiro.mostradas.clear();
        if (enter) {
            // Refused at Enter: the caret stays in the list, on what was typed.
            Tecla(form, Qt::Key_Return);
            EXPECT_TRUE(roteiro.ultimoTexto().startsWith("'ZZZ' não é um valor válido para ")) << roteiro.ultimoTexto().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), setor);
            EXPECT_EQ(setor->currentText(), "ZZZ");
        }
        ClicarBotao(form, "BtGravar");
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith("'ZZZ' não é um valor válido para ")) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Edit);
        EXPECT_EQ(setor->findText("ZZZ"), -1);
        EXPECT_EQ(Valor("select setor from vendedor where nome='Ana Paula'"), "Suporte");
        ClicarBotao(form, "BtCancelar");
    }
    Preparar("drop table funcao");  // the other tests type the function without its list
}

// "Função na Empresa" takes only a function of its table: a code or a name it does not list is
// refused where it is typed, and the save stores the one kept.
TEST_F(CadVendedor, FuncaoForaDaTabelaRecusada) {
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar";
    RecusasComoMensagens naTela;
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    Aba(form->PgOperacional);
    auto *tipo = form->findChild<QLineEdit *>("Edtipo");
    ASSERT_TRUE(tipo);
    const struct {
        const char *digitado, *fica;
        bool recusado;
    } casos[] = {{"77", "Vendedor", true}, {"Gerentezz", "Vendedor", true}, {"XYZ", "Vendedor", true},
                 {"cai", "Caixa", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        // The list that entering the edit opens is closed, and the function typed over.
        Clicar(tipo);
        if (TF3ComboSql *lista = ListaAberta()) Esc(lista);
        ASSERT_EQ(form->focusWidget(), tipo);
        roteiro.mostradas.clear();
        Tecla(form, Qt::Key_A, Qt::ControlModifier);
        Digitar(form, QString::fromLatin1(c.digitado));
        Tecla(form, Qt::Key_Tab);
        EXPECT_EQ(roteiro.ultimoTexto().startsWith(QStringLiteral("'%1' não é um valor válido para ").arg(c.digitado)),
                  c.recusado)
            << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(form->Vendedor->FieldByName("tipo")->AsString(), c.fica);
    }
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(Valor("select tipo from vendedor where nome='Ana Paula'"), "Caixa");
}

// A few zeros typed in a date are no date: the invalid date is told, not emptied in silence; a
// whole date of zeros is the blank date.
TEST_F(CadVendedor, DataDeZerosPelaMetadeRecusada) {
    holder->ListaDireitos << "vendedorcomplementover" << "vendedorcomplementoalterar";
    Preparar("update vendedor set dataperiodico='2026-01-10' where nome='Ana Paula'");
    RecusasComoMensagens naTela;
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    roteiro.mostradas.clear();
    DigitarCampo("dataperiodico", "0000");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, data invalida !!!");
    roteiro.mostradas.clear();
    DigitarCampo("dataperiodico", "00000000");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(form->Vendedor->FieldByName("dataperiodico")->AsString().isEmpty());
}

// The sector's list completes what is typed: one Enter takes the completed name and moves on.
TEST_F(CadVendedor, EnterNoSetorTomaOCompletadoEPassaAdiante) {
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar";
    Preparar("insert into setor (descricao) values ('Suporte'), ('Comercial')");
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    auto *cb = form->findChild<QComboBox *>("Cbsetor");
    ASSERT_TRUE(cb && cb->isEditable());
    ASSERT_GE(cb->findText("Suporte"), 0);
    for (QWidget *w = cb; w; w = w->parentWidget())
        if (form->PgVendedor->indexOf(w) >= 0 && form->PgVendedor->currentWidget() != w) Aba(w);
    for (QWidget *w = cb; w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(cb);
    DigitarNoCampo(cb->lineEdit(), "Sup");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(cb->currentText(), "Suporte");
    EXPECT_NE(QApplication::focusWidget(), cb);
    EXPECT_EQ(form->Vendedor->FieldByName("setor")->AsString(), "Suporte");
}

}  // namespace

namespace {

// Two stations with the same person open: each writes what it changed (the mobile and the sector
// too, which the save once wrote whole), and a field both changed is refused to the second.
TEST_F(CadVendedor, DuasEstacoesNoMesmoFuncionario) {
    const struct {
        const char *caso, *campo, *valor;
        bool grava;
        const char *fica;
    } casos[] = {
        {"another field", "foneresidencial", "3333-0000", true, "9999-0000|3333-0000"},
        {"the same field", "fonecelular", "8888-0000", false, "9999-0000|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("update vendedor set fonecelular='',foneresidencial='' where recno=1");
        roteiro.respostas = {"SIM", "SIM"};
        Abrir("Ana");
        ClicarNome("Ana Souza");
        TCadastroVendedor *segunda = std::exchange(form, nullptr);
        Abrir("Ana");
        ClicarNome("Ana Souza");
        DigitarCampo("fonecelular", "9999-0000");
        ClicarBotao(form, "BtGravar");
        ASSERT_EQ(form->Vendedor->State(), sql::DatasetState::Browse) << roteiro.ultimoTexto().toStdString();
        std::swap(form, segunda);
        DigitarCampo(c.campo, c.valor);
        ClicarBotao(form, "BtGravar");
        EXPECT_EQ(form->Vendedor->State(), c.grava ? sql::DatasetState::Browse : sql::DatasetState::Edit)
            << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Valor("select concat_ws('|',fonecelular,foneresidencial) from vendedor where recno=1"), c.fica);
        if (!c.grava) {
            EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Ana, o campo [")) << roteiro.ultimoTexto().toStdString();
        }
        delete segunda;
    }
}

// A refused value keeps the focus in its field: the correction typed after Ok lands there, not
// in the next field (a dismissal date typed by mistake), and keys typed while the refusal is up
// land there too. A click in the middle of an empty time field types from its first position.
TEST_F(CadVendedor, ValorRecusadoMantemOFocoNoCampo) {
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar" << "vendedorpontoeletronicover";
    Preparar("update vendedor set admissao=null,demissao=null,segentradaturnoum=null where nome='Ana Paula'");
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    auto *admissao = form->findChild<QLineEdit *>("Edadmissao");
    auto *demissao = form->findChild<QLineEdit *>("Eddemissao");
    ASSERT_TRUE(admissao && demissao);
    DigitarCampo("admissao", "31022026");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, data invalida !!!");
    EXPECT_EQ(QApplication::focusWidget(), admissao);
    Digitar(form, "01/12/2026");
    Tecla(form, Qt::Key_Tab);
    EXPECT_EQ(admissao->text(), "01/12/2026");
    EXPECT_EQ(demissao->text(), "");
    // Keys typed while the refusal's message is up are the correction.
    {
        QStringList avisos;
        const auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
            avisos << p.texto;
            TDisplayZelvar d;
            d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
            Mostrar(&d);
            Digitar(&d, "01/01/2027");
            Tecla(&d, Qt::Key_Return);
            return d.Resposta->text();
        });
        DigitarCampo("admissao", "32/13/2026");
        DefinirApresentadorMensagem(anterior);
        EXPECT_EQ(avisos, QStringList{"Ana, data invalida !!!"});
    }
    Mostrar(form);
    EXPECT_EQ(QApplication::focusWidget(), admissao);
    EXPECT_EQ(admissao->text(), "01/01/2027");
    Tecla(form, Qt::Key_Tab);
    // The empty time field clicked at its middle.
    auto *hora = form->findChild<QLineEdit *>("Edsegentradaturnoum");
    ASSERT_TRUE(hora);
    Aba(form->PgPontoEletronico);
    for (QWidget *w = hora; w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(hora);
    ClicarEm(hora);
    Digitar(form, "0800");
    EXPECT_EQ(hora->displayText(), "08:00");
    Tecla(form, Qt::Key_Tab);
    ClicarBotao(form, "BtGravar");
    EXPECT_EQ(Valor("select concat_ws('|',ifnull(admissao,'-'),ifnull(demissao,'-'),ifnull(segentradaturnoum,'-')) "
                    "from vendedor where nome='Ana Paula'"),
              "2027-01-01|-|08:00:00");
}

// A typed change, then a click on another row: the question first, as every way off a row
// asks; nothing stored and nothing refused unasked. "Sim" stores (the list read again shows the
// row stored), "Não" drops and moves, "Cancelar" stays on the row with the text.
TEST_F(CadVendedor, OutraLinhaDepoisDeDigitarPerguntaAntes) {
    const struct {
        const char *caso, *resposta, *gravado, *linha;
    } casos[] = {
        {"Sim", "SIM", "9999-0000", nullptr},
        {"Não", "NAO", "", "Ana Paula"},
        {"Cancelar", "CANCELAR", "", "Ana Souza"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("update vendedor set fonecelular='' where recno=1");
        Abrir("Ana");
        ClicarNome("Ana Souza");
        roteiro.respostas = {"SIM"};  // "Deseja Realmente alterar este Arquivo ?"
        DigitarCampo("fonecelular", "9999-0000");
        ASSERT_EQ(form->Vendedor->State(), sql::DatasetState::Edit) << roteiro.ultimoTexto().toStdString();
        roteiro.mostradas.clear();
        roteiro.respostas = {c.resposta};
        ClicarNome("Ana Paula");
        Processar();
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(roteiro.mostradas.first().texto, "Ana, os dados digitados não foram gravados. Deseja gravar ?");
        EXPECT_EQ(Valor("select fonecelular from vendedor where recno=1"), c.gravado);
        const bool cancelar = QString(c.resposta) == "CANCELAR";
        EXPECT_EQ(form->Vendedor->State(), cancelar ? sql::DatasetState::Edit : sql::DatasetState::Browse);
        if (c.linha) {
            EXPECT_EQ(form->Vendedor->FieldByName("nome")->AsString(), c.linha);
        }
        if (cancelar) {
            EXPECT_EQ(form->findChild<QLineEdit *>("Edfonecelular")->text(), "9999-0000");
        }
    }
}

}  // namespace

namespace {
// A company the grid's list does not have, typed into the highlighted row: refused, its text kept
// in the cell, and the way off the screen asks before it drops it ("Cancelar" keeps it there).
TEST_F(CadVendedor, EmpresaRecusadaNaGradePerguntaAoSair) {
    RecusasComoMensagens naTela;
    Abrir("Ana");
    ClicarNome("Ana Paula");
    roteiro.respostas = {"SIM"};  // "Deseja Realmente alterar este Arquivo ?"
    DigitarColuna("empresa", "1");
    EXPECT_EQ(roteiro.ultimoTexto(), "'1' não é um valor válido para Empresa (F3): não está na lista.");
    const auto textoNaCelula = [&] {
        QWidget *editor = EditorAberto(form->DbgVendedor);
        auto *linha = qobject_cast<QLineEdit *>(editor);
        if (auto *c = qobject_cast<QComboBox *>(editor)) linha = c->lineEdit();
        return linha ? linha->text() : QStringLiteral("(sem editor)");
    };
    EXPECT_EQ(textoNaCelula(), "1");
    for (const char *resposta : {"CANCELAR", "NAO"}) {
        SCOPED_TRACE(resposta);
        roteiro.mostradas.clear();
        roteiro.respostas = {resposta};
        ClicarBotao(form, "BtSaida");
        Processar();
        EXPECT_EQ(roteiro.ultimoTexto(), "Ana, os dados digitados não foram gravados. Deseja gravar ?");
        ASSERT_TRUE(form);
        EXPECT_EQ(form->isVisible(), QString(resposta) == "CANCELAR");
        if (form->isVisible()) EXPECT_EQ(textoNaCelula(), "1");
    }
    EXPECT_EQ(Valor("select empresa from vendedor where nome='Ana Paula'"), "Matriz");
}
}  // namespace

namespace {

// The history typed and the window left: the window asks first; the field's own leaving, to
// another field of the window or by Enter, is what saves at once.
TEST_F(CadVendedor, HistoricoDigitadoPerguntaAoSair) {
    holder->ListaDireitos << "vendedorobservacaover";
    const struct {
        const char *caso;
        bool botao;  // "Saída" clicked, else Esc
    } casos[] = {{"Esc", false}, {"Saída", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Abrir("Ana Paula");
        ClicarBotao(form, "BtEditar");
        Aba(form->PgObservacao);
        auto *historico = form->findChild<QLineEdit *>("Edhistorico");
        ASSERT_TRUE(historico);
        Clicar(historico);
        Digitar(form, "visto");
        roteiro.mostradas.clear();
        roteiro.respostas = {"NAO"};
        if (c.botao) ClicarBotao(form, "BtSaida");
        else Esc(form);
        // Esc keeps a window being typed in; a window left asks first.
        if (form->Fechada()) EXPECT_EQ(roteiro.ultimoTexto(), "Ana, os dados digitados não foram gravados. Deseja gravar ?");
        else EXPECT_EQ(historico->text(), "visto");
        EXPECT_EQ(Valor("select ifnull(historico,'') from vendedor where nome='Ana Paula'"), "");
    }
    // Enter in it saves the row at once.
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    Aba(form->PgObservacao);
    Clicar(form->findChild<QLineEdit *>("Edhistorico"));
    Digitar(form, "visto");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(form->Vendedor->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select historico from vendedor where nome='Ana Paula'"), "visto");
}

}  // namespace

namespace {

// Each password keeps a digest or a seal: the stored value checks the password typed, the way its
// use checks it, and no other; a password longer than its column is stored too.
TEST_F(CadVendedor, SenhaGuardadaConfereComADigitada) {
    holder->ListaDireitos << "vendedorinternetver" << "vendedoroperacionalver" << "vendedorpontoeletronicover" << "utilitariodireitos";
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), QByteArray(64, '7') + '\n', 0600));
    Abrir("Carla");
    ClicarBotao(form, "BtEditar");
    const QString longa = "Senha Longa àé %'\"\\ de mais de trinta letras";
    const struct {
        const char *campo, *digitada;
    } casos[] = {{"senha", "ponto-1234567890-1234567890"}, {"tabletsenha", "tab123"}, {"emailsenha", "S3 gredo"},
                 {"farmaciasenha", nullptr}};
    for (const auto &c : casos) DigitarCampo(c.campo, c.digitada ? QString::fromUtf8(c.digitada) : longa);
    ClicarBotao(form, "BtGravar");
    ASSERT_EQ(form->Vendedor->State(), sql::DatasetState::Browse) << roteiro.ultimoTexto().toStdString();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        auto *ed = form->findChild<QLineEdit *>(QStringLiteral("Ed") + c.campo);
        ASSERT_TRUE(ed);
        const sql::ConferenciaSenha *conferir = sql::ConferenciaSenhaDe(ed);
        ASSERT_TRUE(conferir && *conferir);
        const QString guardada = Valor(QStringLiteral("select ") + c.campo + " from vendedor where recno=3");
        const QString digitada = c.digitada ? QString::fromUtf8(c.digitada) : longa;
        EXPECT_NE(guardada, "");
        EXPECT_TRUE((*conferir)(digitada, guardada)) << guardada.toStdString();
        EXPECT_FALSE((*conferir)(digitada + "x", guardada));
    }
    // The system password, by its own "Salvar": it opens the login as typed there, in capitals.
    Aba(form->PgDireito);
    SubPagina(form->EditSenha, "Senha");
    Clicar(form->EditSenha);
    Digitar(form, "minha senha");
    Clicar(form->findChild<QPushButton *>("BtSalvarSenha"));
    const sql::ConferenciaSenha *conferir = sql::ConferenciaSenhaDe(form->EditSenha);
    ASSERT_TRUE(conferir && *conferir);
    const QString guardada = Valor("select direitosenha from vendedor where recno=3");
    EXPECT_TRUE((*conferir)("minha senha", guardada)) << guardada.toStdString();
    EXPECT_FALSE((*conferir)("outra senha", guardada));
}

}  // namespace

namespace {

// A sector off the list ended with Enter, on a person with none yet: refused once, the caret stays
// in the list.
TEST_F(CadVendedor, SetorRecusadoNoEnterFicaNoCampo) {
    holder->ListaDireitos << "vendedoroperacionalver" << "vendedoroperacionalalterar";
    Preparar("insert into setor (descricao) values ('Suporte')");
    Preparar("update vendedor set setor=null where nome='Ana Paula'");
    Abrir("Ana Paula");
    ClicarBotao(form, "BtEditar");
    auto *setor = form->findChild<QComboBox *>("Cbsetor");
    ASSERT_TRUE(setor && setor->lineEdit());
    Aba(form->PgOperacional);
    Clicar(setor->lineEdit());
    if (TF3ComboSql *lista = ListaAberta()) Esc(lista);
    Digitar(form, "ZZZ");
    Tecla(form, Qt::Key_Return);
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("'ZZZ' não é um valor válido para ")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), setor);
    EXPECT_EQ(roteiro.mostradas.size(), 1);
}

}  // namespace
