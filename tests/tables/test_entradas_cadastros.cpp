// The registers' lookup tables opened by name: statement, title, columns and record buttons.
#include "ambiente_tabelas.h"

#include "core/editartabela.h"
#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "tables/InstalarTables.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Builds the register tables on top of the base environment and installs the table editors, so a
// test can open a table by its name alone and read what the editor showed from the returned Visto.
class Consultas : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that method, so it is checked
        // here before the catalogue is used.
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaCivil, &TGenericoDb::CriaProfissao, &TGenericoDb::CriaPais,
                          &TGenericoDb::CriaEstado, &TGenericoDb::CriaCidade, &TGenericoDb::CriaLogradouro,
                          &TGenericoDb::CriaCep, &TGenericoDb::CriaFeriado, &TGenericoDb::CriaSituacao,
                          &TGenericoDb::CriaTipoCli, &TGenericoDb::CriaAtividad, &TGenericoDb::CriaIndica,
                          &TGenericoDb::CriaCiente, &TGenericoDb::CriaTipoSer, &TGenericoDb::CriaExtra1,
                          &TGenericoDb::CriaExtra2, &TGenericoDb::CriaExtra3, &TGenericoDb::CriaOrgaoExpedidor,
                          &TGenericoDb::CriaDocumentoIdentificacao, &TGenericoDb::CriaDescConvenio,
                          &TGenericoDb::CriaTranspor})
            (catalogo.get()->*cria)(nullptr);
        // This table is written out by hand; its single row is what the "1 Registro(s)" title
        // below counts.
        Preparar("create table if not exists bairro (recno int auto_increment primary key, bairro varchar(30), "
                 "taxaentrega double)");
        Preparar("insert into bairro (bairro,taxaentrega) values ('Centro',4.5)");
        InstalarTables();
    }
    void TearDown() override {
        DefinirEditorTabela({});
        EditorTabelas::TearDown();
    }
};

TEST_F(Consultas, CadaTabelaAbrePeloNomeComTituloColunasEBotoes) {
    // Rights come before opening, because the buttons depend on them: "paisexcluir" leaves pais
    // with E alone. Tables with no right in this list, such as civil and cidade, still expect
    // their full set. F stands for the filter and P for printing.
    holder->ListaDireitos = {"secundariaprofissaoincluir", "paisexcluir", "estadoimprimir", "bairroalterar",
                             "logradouroincluir", "situacaosecundariaexcluir", "tipocliincluir",
                             "clientealteraratividadetipocli", "indicacaoimprimir", "origemindicacaoincluir",
                             "tiposervicoalterar", "virelorgaoincluir", "vireldocumentoalterar",
                             "conveniodescontoexcluir"};
    // These names end the titles of the extra tables; the null third one leaves " Tabela de " with
    // nothing after it.
    NomeExtra1 = "Regiões";
    NomeExtra2 = "Rotas";
    NomeExtra3 = QString();
    // The title is compared as a prefix, so the record count matters only where it is written out.
    // A null column skips the column check. "Bairro" is capitalised to show that the name is found
    // in either case.
    const struct {
        const char *nome, *titulo, *coluna, *botoes;  // a column title the list shows
    } casos[] = {
        {"civil", " Tabela de Estado Civil - 5 Registro(s)", "Descrição", "EIAP"},
        {"profissao", " Tabela de Profissões", "Descrição", "I"},
        {"pais", " Tabela de países", "País", "E"},
        {"estado", " Estados / Províncias", "Código", "P"},
        {"cidade", " Tabela de cidades", "Código Nacional", "EIAF"},
        {"Bairro", " Tabela de bairro - 1 Registro(s)", "Nome do bairro", "A"},
        {"logradouro", " Tabela de ogradouro", "Logradouro", "I"},
        {"cep", " CEP - Mostrado apenas os 100 primeiros", "Nome", "F"},
        {"situacao", " Tabela de Situação", "Descrição", "E"},
        {"tipocli", " Tipo de Cliente", "Tipo", "I"},
        {"atividad", " Atividade de Cliente e Fornecedor", "Descrição", "A"},
        {"indicacao", " Quem está Indicando", "id_indica", "P"},
        {"origemindicacao", " Mídia de indicação", "Descrição", "I"},
        {"tiposer", " Tabela de Situação", "Descrição", "A"},
        {"extra1", " Tabela de Regiões", "Descrição", "EIAF"},
        {"extra2", " Tabela de Rotas", "Descrição", "EIA"},
        {"extra3", " Tabela de ", "Descrição", "EIA"},
        {"orgaoexpedidor", " Orgão Expedidor", "recno", "I"},
        {"documentoidentificacao", " Documento Comprador", "recno", "A"},
        {"descconvenio", " Desconto por convênio", nullptr, "E"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString foto = QStringLiteral("TTabelasAdmin_") + QString::fromLatin1(c.nome).toLower();
        const Visto v = Abrir(QString::fromLatin1(c.nome), "", "", [&](TTabelasAdmin *e) { SalvarTela(e, foto); });
        EXPECT_TRUE(v.titulo.startsWith(QString::fromUtf8(c.titulo))) << v.titulo.toStdString();
        // This stops the whole test at the first table without columns, while the other checks let
        // the remaining tables run.
        ASSERT_FALSE(v.colunas.isEmpty());
        if (c.coluna) { EXPECT_TRUE(v.colunas.contains(QString::fromUtf8(c.coluna))) << v.colunas.join('|').toStdString(); }
        EXPECT_EQ(v.botoes, QString::fromLatin1(c.botoes));
    }
}

TEST_F(Consultas, PresentacaoDoCepEDoBairro) {
    // The symbol goes straight before the fee column's title, so it must be set before the table
    // opens.
    SimboloMoeda = "R$";
    const Visto bairro = Abrir("bairro");
    EXPECT_EQ(bairro.colunas, (QStringList{"Nome do bairro", "R$Tx entrega delivery"}));
    // Both street columns are moved to position 4, the street kind first.
    const Visto cep = Abrir("cep");
    // Counting from 0, the kind goes to 4 first; the street then takes 4 and pushes the kind to 5.
    EXPECT_EQ(cep.colunas.mid(0, 6),
              (QStringList{"Nome", "UF", "Cidade", "Bairro", "Logradouro", "Tipo Logradouro"}));
}

TEST_F(Consultas, CepMostraNoMaximoCemCodigos) {
    // Three batches of 50 give the codes 10000-000 to 10149-000, so 150 rows stand against the
    // limit of 100.
    for (int lote = 0; lote < 3; ++lote) {
        QStringList valores;
        for (int i = 0; i < 50; ++i) valores << QStringLiteral("('%1-000','SP')").arg(10000 + lote * 50 + i);
        Preparar(QStringLiteral("insert into cep (cep,uf) values ") + valores.join(','));
    }
    const Visto v = Abrir("cep");
    EXPECT_EQ(v.linhas, 100);
    EXPECT_TRUE(v.sql.endsWith("order by cep limit 0,100"));
}

TEST_F(Consultas, FeriadosSoOSupervisorAltera) {
    for (const char *tipo : {"SUPERVISOR", "NORMAL"}) {
        TipoUsuarioAtual = tipo;
        TTabelasAdmin *e = Novo();
        QString botoes;
        aoMostrarModal = [&](TTabelasAdmin *f) {
            // One digit for each button in the order delete, insert, edit, print: "1110" is
            // everything but printing. If the modal hook did not run, the text would stay empty
            // and match neither expectation.
            for (QPushButton *b : {f->BtExcluir, f->BtIncluir, f->BtEditar, f->BtImprimir})
                botoes += b->isEnabled() ? '1' : '0';
        };
        e->EditarFeriado("M");
        EXPECT_EQ(botoes, QString(tipo == QLatin1String("SUPERVISOR") ? "1110" : "0000")) << tipo;
    }
}

TEST_F(Consultas, FiltroDaTabelaETransportadoraSemModo) {
    NomeExtra1 = QString();
    TTabelasAdmin *e = Novo();
    e->EditarExtra1();
    // Tab visibility goes by index, so the page is first turned into its position. The page stays
    // visible even when the null name leaves its tab without text.
    const int aba = e->PgFiltro->indexOf(e->PgExtra1);
    EXPECT_TRUE(e->PgFiltro->isTabVisible(aba));
    EXPECT_EQ(e->PgFiltro->tabText(aba), "");
    EXPECT_FALSE(e->PgFiltro->isTabVisible(e->PgFiltro->indexOf(e->PgCep)));
    // Without a mode the carriers' table shows without waiting.
    modais = 0;
    TTabelasAdmin *t = Novo();
    t->EditarTransportadora();
    // No modal was counted, so the window is still open after the call and the test closes it
    // itself.
    EXPECT_EQ(modais, 0);
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->windowTitle().startsWith(" Tabela de Transportadora"));
    t->close();
}

}  // namespace
