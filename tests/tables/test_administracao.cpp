// Administration tables, envelope numbering, user blocking and the lists of a transport document.
#include "ambiente_tabelas.h"

#include "core/variaveis.h"
#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"
#include "tables/ferramentas_admin.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Drives the administration editors with simulated clicks and typing, then checks the outcome in
// the widgets and in the database. Ver takes a snapshot of an editor: modal editors are observed
// from the aoMostrarModal hook, which runs while the window is open, the others after the opening
// call has returned. The hook captures locals of the test, so it is set just before an editor
// opens and reset to null straight after. User type and rights are shared state that the tests set
// before opening the editor that depends on them.
class Administracao : public EditorTabelas {
protected:
    // What a shown editor had: title, statement, enabled record buttons, column titles.
    struct Visto {
        QString titulo, sql, botoes;
        QStringList colunas;
        // Stays at -1 when the grid has no DatasetModel, which keeps that case apart from an empty
        // list with 0 rows.
        int linhas = -1;
    };
    static Visto Ver(TTabelasAdmin *e) {
        Visto v;
        v.titulo = e->windowTitle();
        // A grid may have no dataset; the statement then stays empty instead of a null pointer
        // being followed.
        v.sql = e->DatasetGrade() ? e->DatasetGrade()->Sql() : QString();
        // The letters are joined in this order, E I A P F, so an expected string has to follow it:
        // "EIA" can match, "AEI" cannot.
        const std::pair<char, QPushButton *> botoes[] = {{'E', e->BtExcluir}, {'I', e->BtIncluir}, {'A', e->BtEditar},
                                                         {'P', e->BtImprimir}, {'F', e->BtFiltro}};
        // Being enabled is what counts here: a hidden button still adds its letter if it is
        // enabled.
        for (const auto &[letra, b] : botoes)
            if (b->isEnabled()) v.botoes += QLatin1Char(letra);
        if (auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model())) {
            v.linhas = m->rowCount();
            // Hidden columns are skipped, so a position in colunas is a position among the visible
            // columns and not the model's column number.
            for (int c = 0; c < m->columnCount(); ++c)
                if (!e->Grid1->isColumnHidden(c)) v.colunas << m->headerData(c, Qt::Horizontal).toString();
        }
        return v;
    }
};

TEST_F(Administracao, NumeracaoDeEnvelopeCriaSoOsQueFaltam) {
    catalogo->CriaEnvelope(nullptr);
    Preparar("insert into envelope (numero,usado) values ('7','S')");
    QStringList existentes;
    QString erro;
    ASSERT_TRUE(GerarNumeracaoEnvelope(5, 10, existentes, erro)) << erro.toStdString();
    // existentes returns the numbers of the range that were there already. With 7 seeded, the
    // range 5 to 10 creates five rows and leaves 7 with its S.
    EXPECT_EQ(existentes, QStringList{"7"});
    // The cast sorts by numeric value; sorted as text, 10 would come before 5.
    EXPECT_EQ(Todas("select numero,usado from envelope order by cast(numero as unsigned)"),
              "5|N|\n6|N|\n7|S|\n8|N|\n9|N|\n10|N|\n");
    // Run again over a wider range: only the new ones are created, none twice.
    ASSERT_TRUE(GerarNumeracaoEnvelope(9, 12, existentes, erro));
    // The list is rebuilt by each call: the 7 from the first one is gone, and 9 and 10 are now the
    // numbers found.
    EXPECT_EQ(existentes, (QStringList{"9", "10"}));
    // Six rows after the first call plus the new 11 and 12 make 8. The distinct count below gives
    // the same 8 only if no number was created twice.
    EXPECT_EQ(Valor("select count(*) from envelope"), "8");
    EXPECT_EQ(Valor("select count(distinct numero) from envelope"), "8");
}

TEST_F(Administracao, NumeracaoDeEnvelopePeloPainel) {
    catalogo->CriaEnvelope(nullptr);
    Preparar("insert into envelope (numero,usado) values ('7','N')");
    // Granted before the editor opens, because the hook below expects BtGeraNumero to be enabled.
    holder->ListaDireitos = {"caixaenvelopegerarnumeracao"};
    // Text that is not a number behaves as zero: "abc" as the start gives the zero warning, while
    // 5 to "x" fails the order check because 5 is not below 0. Equal ends such as 1 and 1 are
    // refused too.
    const struct {
        const char *inicial, *final;
        bool aceita;
        const char *mensagem;
    } casos[] = {
        {"1", "1", false, "deve ser menor"},
        {"0", "5", false, ", o Número Inicial não pode ser igual a zero !!!"},
        {"abc", "4", false, ", o Número Inicial não pode ser igual a zero !!!"},
        {"5", "x", false, "deve ser menor"},
        {"5", "10", true, ", Geração de Números concluída com sucesso !!!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicial + std::string("..") + c.final);
        RoteiroMensagens roteiro;
        Visto visto;
        QString memo;
        bool painelAberto = false;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            visto = Ver(e);
            // isVisible is false while the window itself is not on screen yet, so it is enough
            // that the button has not been hidden.
            EXPECT_TRUE(e->BtGeraNumero->isVisible() || !e->BtGeraNumero->isHidden());
            EXPECT_TRUE(e->BtGeraNumero->isEnabled());
            Mostrar(e);
            ClicarBotao(e, "BtGeraNumero");
            for (const auto &[nome, texto] : {std::pair{"NumeroInicial", c.inicial}, {"NumeroFinal", c.final}}) {
                QLineEdit *ed = e->PgFiltro->findChild<QLineEdit *>(nome);
                // A fatal assert inside the hook returns from the hook only; the checks after
                // EditarEnvelope still run.
                ASSERT_NE(ed, nullptr) << nome;
                Clicar(ed);
                // Ctrl+A selects what the field already holds, so the typed text replaces it
                // instead of being added to it.
                Tecla(e, Qt::Key_A, Qt::ControlModifier);
                Digitar(e, QString::fromUtf8(texto));
            }
            ClicarBotao(e, "SigaFiltrar");
            // The memo and the panel state are copied while the window is open, since the
            // comparisons are made after the modal call has ended.
            memo = e->PgFiltro->findChild<QPlainTextEdit *>("MemoNumeros")->toPlainText();
            painelAberto = !e->PnFiltrar->isHidden();
        };
        auto *e = Novo();
        EditarEnvelope(*e);
        aoMostrarModal = nullptr;
        EXPECT_EQ(visto.titulo.trimmed().startsWith("Controle de Numeração de Envelope"), true) << visto.titulo.toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().contains(QString::fromUtf8(c.mensagem))) << roteiro.ultimoTexto().toStdString();
        // An accepted range closes the panel; a refused one leaves it open with the message shown.
        EXPECT_EQ(painelAberto, !c.aceita);
        // Refused cases must leave the single seeded row. The accepted range 5 to 10 adds five
        // numbers around the existing 7, which gives 6 rows and a memo holding just "7". The table
        // is not emptied between cases, so the accepted one has to stay last.
        EXPECT_EQ(Valor("select count(*) from envelope"), c.aceita ? "6" : "1");
        if (c.aceita) { EXPECT_EQ(memo, "7"); }
    }
}

TEST_F(Administracao, BloqueioDeUsuarios) {
    catalogo->CriaUsuario(nullptr);
    Preparar("insert into usuario (usuario,bloqueio) values ('ana',''),('Bruno d''Ávila','')");
    // The case differs from the stored "ana", so the first case passes only if the check against
    // blocking oneself ignores case.
    ApelidoUsuario = "ANA";
    // The cases work on the same two rows and depend on their order: the second stores S for
    // Bruno, the third tries to clear it as NORMAL and must still find S, and the fourth clears it
    // as SUPERVISOR. A null mensagem means that no box may appear.
    const struct {
        const char *tipo, *linha;
        bool bloquear;
        const char *esperado;  // bloqueio of the row afterwards
        const char *mensagem;
    } casos[] = {
        {"SUPERVISOR", "ana", true, "", ", você não pode se bloquear !!!"},
        {"SUPERVISOR", "Bruno d'Ávila", true, "S", nullptr},
        {"NORMAL", "Bruno d'Ávila", false, "S", "somente o SUPERVISOR"},
        {"SUPERVISOR", "Bruno d'Ávila", false, " ", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.linha);
        TipoUsuarioAtual = c.tipo;
        RoteiroMensagens roteiro;
        auto *e = Novo();
        EditarUsuarios(*e);
        const Visto v = Ver(e);
        EXPECT_EQ(v.titulo.trimmed().startsWith(QString::fromUtf8("Usuários Ativos no Sistema")), true);
        EXPECT_EQ(v.botoes, TipoUsuarioAtual == "SUPERVISOR" ? "E" : "");
        EXPECT_FALSE(e->BtGravar->isEnabled());
        Mostrar(e);
        const int linha = LinhaCom(e->Grid1, "usuario", QString::fromUtf8(c.linha));
        ASSERT_GE(linha, 0);
        ClicarCelula(e->Grid1, linha, "usuario");
        ClicarBotao(e, c.bloquear ? "BtBloqueio" : "BtDesbloqueio");
        // A quote is doubled inside an SQL literal: Bruno d'Ávila becomes Bruno d''Ávila.
        const QString usuario = QString::fromUtf8(c.linha).replace("'", "''");
        // The brackets tell an empty value from a blank one: the row that was never blocked gives
        // [], the unblocked one gives [ ] with a space.
        EXPECT_EQ(Valor("select concat('[',bloqueio,']') from usuario where usuario='" + usuario + "'"),
                  "[" + QString::fromUtf8(c.esperado) + "]");
        if (c.mensagem) {
            EXPECT_TRUE(roteiro.ultimoTexto().contains(QString::fromUtf8(c.mensagem)));
        } else {
            EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        }
        // The list keeps the row that was worked on.
        EXPECT_EQ(TextoCelula(e->Grid1, LinhaDestacada(e->Grid1), "usuario"), QString::fromUtf8(c.linha));
        e->close();
    }
}

TEST_F(Administracao, MensagensDoSistemaSemOsTipos2E16) {
    catalogo->CriaSysInt(nullptr);
    Preparar("insert into sysint (id_erro,datahorasolucao,empresa) values (2,null,'A'),(16,null,'B'),"
             "(5,'2026-01-02 10:00:00','C'),(7,null,'D'),(5,'2026-01-01 10:00:00','E')");
    auto *e = Novo();
    EditarSysInt(*e, QString());
    const Visto v = Ver(e);
    EXPECT_EQ(v.botoes, "PF");
    EXPECT_FALSE(e->BtValidar->isHidden());
    // Only the first three visible columns are fixed here, titles and order alike; columns after
    // them can change without failing this check.
    EXPECT_EQ(v.colunas.mid(0, 3), (QStringList{"Empresa", "Data Inclusão", "Data Solução"}));
    QStringList empresas;
    for (int l = 0; l < e->Grid1->model()->rowCount(); ++l) empresas << TextoCelula(e->Grid1, l, "empresa");
    // Ids 2 and 16, companies A and B, are left out. D has no solution date and comes first,
    // followed by E of 1 January and C of 2 January, although C was inserted before E.
    EXPECT_EQ(empresas, (QStringList{"D", "E", "C"}));
}

TEST_F(Administracao, ListasDeUmDocumentoDeTransporte) {
    catalogo->CriaLacres(nullptr);
    catalogo->Crialocalcargadescarga(nullptr);
    // Only L1 and L2 match document 9, type MDFe and destination T. X differs in type and Y in
    // destination, so either one in the list would show a filter that is not applied.
    Preparar("insert into lacres (id_undtransporte,tipo,destinolacre,numerolacre) values "
             "('9','MDFe','T','L1'),('9','MDFe','T','L2'),('9','CTe','T','X'),('9','MDFe','C','Y')");
    Preparar("insert into localcargadescarga (id_tabela,tipo,cargadescarga,cidade) values "
             "('9','MDFe','C','Santos'),('9','MDFe','D','Recife')");
    // Lists start with the row included last, hence L2 before L1. The type O'Brien carries a quote
    // that would break the statement if it were not escaped; it matches no row, so it has no first
    // value to compare.
    const struct {
        std::function<void(TTabelasAdmin &)> abrir;
        const char *titulo, *primeira;  // title and the first row's column
        int linhas;
    } casos[] = {
        {[](TTabelasAdmin &e) { EditarLacres(e, "9", "MDFe", "T"); }, "Lacres - T", "L2", 2},
        {[](TTabelasAdmin &e) { EditarLacres(e, "9", "O'Brien", "T"); }, "Lacres - T", nullptr, 0},
        // A small "c" is a loading flag too.
        {[](TTabelasAdmin &e) { Editarlocalcargadescarga(e, "9", "MDFe", "c"); }, "Local carregamento - MDFe", "Santos", 1},
        {[](TTabelasAdmin &e) { Editarlocalcargadescarga(e, "9", "MDFe", "C"); }, "Local carregamento - MDFe", "Santos", 1},
        {[](TTabelasAdmin &e) { Editarlocalcargadescarga(e, "9", "MDFe", "D"); }, "Local descarregamento - MDFe", "Recife", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        Visto v;
        QString primeira;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            v = Ver(e);
            sql::Dataset *ds = e->DatasetGrade();
            // An empty list has no current row to read, so primeira stays empty. The numerolacre
            // field exists only in lacres, and its absence means that the open list is
            // localcargadescarga, which has cidade.
            if (!ds->IsEmpty())
                primeira = ds->FindField("numerolacre") ? ds->FieldByName("numerolacre")->AsString()
                                                        : ds->FieldByName("cidade")->AsString();
        };
        // Reset for each case, so that the count of 1 below belongs to this opening alone.
        modais = 0;
        auto *e = Novo();
        c.abrir(*e);
        aoMostrarModal = nullptr;
        EXPECT_EQ(modais, 1);
        EXPECT_TRUE(v.titulo.contains(QString::fromUtf8(c.titulo))) << v.titulo.toStdString();
        EXPECT_EQ(v.botoes, "EIA");
        EXPECT_TRUE(v.sql.endsWith(" order by recno desc")) << v.sql.toStdString();
        EXPECT_EQ(v.linhas, c.linhas);
        if (c.primeira) { EXPECT_EQ(primeira, QString::fromUtf8(c.primeira)); }
        EXPECT_TRUE(v.colunas.contains("MDFe/CTe")) << v.colunas.join('|').toStdString();
    }
}

TEST_F(Administracao, ReferenciaDoParlivo) {
    // The same arguments go in each time and the dataset name alone picks the prefix, the number
    // and the description. SindicatoDocumento puts N7 before the bracket, giving Sdc=N7[4], where
    // the other three repeat the 4. A name without a rule, such as TabGen, gives two empty
    // strings.
    const struct {
        const char *dataset, *referencia, *descricao;
    } casos[] = {
        {"SindicatoComunicacao", "Com=4[4]", "assunto"},   {"SindicatoDocumento", "Sdc=N7[4]", "empresa"},
        {"SindicatoTriagem", "Tri=4[4]", "trabalhador"},   {"SindicatoDsst", "Dss=4[4]", "empresa"},
        {"TabGen", "", ""},
    };
    for (const auto &c : casos) {
        const ReferenciaParlivo r = MontarReferenciaParlivo(c.dataset, "4", "N7", "assunto", "empresa", "trabalhador");
        EXPECT_EQ(r.referencia, c.referencia) << c.dataset;
        EXPECT_EQ(r.descricao, c.descricao) << c.dataset;
    }
}

TEST_F(Administracao, LinhasDasListasCarimbadasComODocumento) {
    catalogo->CriaLacres(nullptr);
    catalogo->CriaUnidadeTransporteCarga(nullptr);
    catalogo->CriaCondutores(nullptr);
    catalogo->CriaVendedor(nullptr);
    Preparar("insert into vendedor (nome,cpf) values ('Zé d''Água','123.456.789-00')");
    // Opens the list, includes a row with the values typed and saves it inside the modal window.
    const auto gravar = [&](const std::function<void(TTabelasAdmin &)> &abrir,
                            const QList<std::pair<const char *, QString>> &valores) {
        aoMostrarModal = [&](TTabelasAdmin *e) {
            Mostrar(e);
            sql::Dataset *ds = e->DatasetGrade();
            ClicarBotao(e, "BtIncluir");
            // The document's marks are read-only columns: the stamp must win over whatever
            // filled them, so the values go into the row directly.
            for (const auto &[c, v] : valores) ds->FindField(QString::fromLatin1(c))->SetAsString(v);
            ClicarBotao(e, "BtGravar");
            // Back in Browse, the included row is no longer pending; the queries after each group
            // then prove what was stored.
            EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
        };
        auto *e = Novo();
        abrir(*e);
        aoMostrarModal = nullptr;
    };
    // The row is filled with CTe, 99 and C, yet it must be stored with the MDFe, 12 and T given to
    // the opener. Only numerolacre keeps its typed value.
    gravar([](TTabelasAdmin &e) { EditarLacres(e, "12", "MDFe", "T"); },
           {{"numerolacre", "L9"}, {"tipo", "CTe"}, {"id_undtransporte", "99"}, {"destinolacre", "C"}});
    EXPECT_EQ(Todas("select id_undtransporte,tipo,destinolacre,numerolacre from lacres"), "12|MDFe|T|L9|\n");
    const auto unidade = [](TTabelasAdmin &e) { EditarunidadeTransporteCarga(e, "12", "CTe", "C"); };
    gravar(unidade, {{"identificacao", "A"}});
    gravar(unidade, {{"identificacao", "B"}, {"id_undtransporte", "7"}});
    gravar(unidade, {{"identificacao", "C"}});
    // The document number goes to id_referencia here, while id_undtransporte numbers the rows: A
    // receives 1, B keeps the 7 it was given, and C continues from there with 8.
    EXPECT_EQ(Todas("select identificacao,id_undtransporte,id_referencia,tipo,destino from unidadetransportecarga order by recno"),
              "A|1|12|CTe|C|\nB|7|12|CTe|C|\nC|8|12|CTe|C|\n");
    const auto condutor = [](TTabelasAdmin &e) { EditarCondutores(e, "12", "MDFe"); };
    // A person known in vendedor is completed from either side: the name brings the cpf, and in
    // the next call the cpf brings the name. Outro with cpf 1 is given in full and stored as
    // typed.
    gravar(condutor, {{"nome", "Zé d'Água"}});
    gravar(condutor, {{"cpf", "123.456.789-00"}});
    gravar(condutor, {{"nome", "Outro"}, {"cpf", "1"}});
    EXPECT_EQ(Todas("select id_tabela,tipo,nome,cpf from condutores order by recno"),
              QString::fromUtf8("12|MDFe|Zé d'Água|123.456.789-00|\n12|MDFe|Zé d'Água|123.456.789-00|\n12|MDFe|Outro|1|\n"));
}

TEST_F(Administracao, TabelasDoFabricante) {
    catalogo->CriaModulos(nullptr);
    catalogo->CriaVersao(nullptr);
    catalogo->CriaEmailPergunta(nullptr);
    catalogo->CriaTipoVoveraro(nullptr);
    catalogo->CriaWebHospedagem(nullptr);
    catalogo->CriaTreinamento(nullptr);
    Preparar("create table dsknuvstatus (recno int auto_increment primary key, descricao varchar(40), "
             "tipofim varchar(1), exibirativo varchar(1))");
    Preparar("create table eqpt (recno int auto_increment primary key, id_setor int, id_Usuario int, "
             "identificacao varchar(15), Tipo varchar(20), descricao text, Valor double)");
    holder->ListaDireitos = {"sitevostinmodulosincluir", "sitevostinversaoexcluir", "sitevostinemailperguntaalterar"};
    // The symbol becomes part of a column title, "R$ Valor" in eqpt, so it has to be set before
    // that editor is opened.
    SimboloMoeda = "R$";
    const struct {
        std::function<void(TTabelasAdmin &)> abrir;
        const char *titulo, *botoes, *coluna;
        bool modal;
    } casos[] = {
        {[](TTabelasAdmin &e) { EditarModulosNuvens(e); }, "Módulos Zelvar", "IPF", "Viravo ou Desktop", false},
        {[](TTabelasAdmin &e) { EditarVersao(e); }, "Versão de Sistema - Zelvar", "EF", "Versão Completa", false},
        {[](TTabelasAdmin &e) { EditarEqpt(e); }, "Cadastro de equipamentos", "E", "R$ Valor", false},
        {[](TTabelasAdmin &e) { EditarTipoVoveraro(e, "M"); }, "Tipo de voveraro", "IA", "Descrição", true},
        {[](TTabelasAdmin &e) { EditarDskNuvStatus(e, "M"); }, "Tabela de Status de contrato", "EIA", "Encerrado", true},
        {[](TTabelasAdmin &e) { EditarWebHospedagem(e, "M"); }, "Hospedagem dados Web", "EIA", "Nome", true},
        {[](TTabelasAdmin &e) { EntradasTabelas().value("treinamento")(e, "M"); }, "Tabela de Treinamento", "", "titulo", true},
        {[](TTabelasAdmin &e) { EditarEmailPergunta(e); }, "Perguntas para validação de email", "A", "Pergunta", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        Visto v;
        aoMostrarModal = [&](TTabelasAdmin *e) { v = Ver(e); };
        modais = 0;
        auto *e = Novo();
        c.abrir(*e);
        aoMostrarModal = nullptr;
        // An editor that is not modal does not go through the hook and is still open at this
        // point, so its snapshot is taken now.
        if (!c.modal) v = Ver(e);
        EXPECT_EQ(modais, c.modal ? 1 : 0);
        EXPECT_TRUE(v.titulo.contains(QString::fromUtf8(c.titulo))) << v.titulo.toStdString();
        EXPECT_EQ(v.botoes, c.botoes);
        EXPECT_TRUE(v.colunas.contains(QString::fromUtf8(c.coluna))) << v.colunas.join('|').toStdString();
        e->close();
    }
}

TEST_F(Administracao, ParlivoSemRegistroGravadoEPainelCsv) {
    catalogo->CriaUsuario(nullptr);
    TipoUsuarioAtual = "SUPERVISOR";
    auto *e = Novo();
    EditarUsuarios(*e);
    // The two buttons as the union lists and the production kits show them.
    e->BtParlivoOrganizer->show();
    e->BtParlivoOrganizer->setEnabled(true);
    e->BtImportar->show();
    Mostrar(e);
    {
        // The inner block ends this message script before the import panel is used.
        RoteiroMensagens roteiro;
        ClicarBotao(e, "BtParlivoOrganizer");
        EXPECT_EQ(roteiro.ultimoTexto(),
                  ApelidoUsuario + ", é necessário gravar o registro com conteúdo para acessar o parlivo !!!");
    }
    ClicarBotao(e, "BtImportar");
    auto *kit = e->PnImportarCsv->findChild<QLineEdit *>("EdKit");
    ASSERT_TRUE(kit);
    EXPECT_FALSE(e->PnImportarCsv->isHidden());
    ClicarBotao(e, "ImportarCsvSaida");
    EXPECT_TRUE(e->PnImportarCsv->isHidden());
    // Opening it again reuses the same controls.
    ClicarBotao(e, "BtImportar");
    // Building the panel a second time would leave two fields named EdKit in it.
    EXPECT_EQ(e->PnImportarCsv->findChildren<QLineEdit *>("EdKit").size(), 1);
    e->close();
}

}  // namespace
