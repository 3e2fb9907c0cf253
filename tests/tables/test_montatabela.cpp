// The column presentations: moves, look-up by exact key, markers, masks, and columns that
// do not exist.
#include "ambiente_tabelas.h"

#include "platform/sql/formatocampo.h"
#include "core/editartabela.h"
#include "database/funcoessql.h"
#include "tables/InstalarTables.h"
#include "tables/montatabela.h"
#include "support/usuario.h"

using namespace zv;
using namespace zv::teste;

namespace {

// A closed dataset with the columns declared in this order.
std::unique_ptr<sql::Dataset> Colunas(const QString &nomes) {
    // The set is built field by field and no query runs, so a name's place in the list is its
    // starting index and the moves can be checked without a database.
    auto ds = std::make_unique<sql::Dataset>();
    // Names are trimmed, so a blank after a comma does no harm. Each column is a String of 10
    // whatever it holds in the real table, because the tests look at positions and presentation
    // and not at values.
    for (const QString &n : nomes.split(','))
        ds->AddField(n.trimmed(), sql::FieldType::String, 10);
    return ds;
}

// Reads the fields in their present order, not the declared one, and leaves out the hidden ones,
// so a single string shows both the moves and the hiding: a hidden recno is simply missing.
QString Visiveis(const sql::Dataset &ds) {
    QStringList r;
    for (const sql::Field *f : ds.FieldList())
        if (f->Visible()) r << f->FieldName();
    return r.join(',');
}

// Each case gives the order before the steps and the visible order after them. In the second,
// identificacao starts at index 5 and ends at 6 because qtderateada takes its place, and destino
// is missing because it is hidden.
TEST(Apresentacao, OrdemDasColunasDepoisDosMovimentos) {
    const struct {
        const char *chave, *colunas, *ordem;
    } casos[] = {
        // Moved to 1 and then to 2.
        {"pais", "recno,id_pais,pais,codigo", "pais,codigo,id_pais"},
        // Nothing is moved to 1; two columns moved to 5, the later one takes it.
        {"unidadetransportecarga",
         "recno,id_referencia,tipo,id_undtransporte,tipotransporte,identificacao,qtderateada,destino",
         "id_referencia,tipo,id_undtransporte,tipotransporte,qtderateada,identificacao"},
        // cst_pis then vl_bc_pis to 6: each later move to the next places pushes cst_pis on.
        {"spedf100",
         "desc_doc_oper,cod_ccus,cod_cta,nat_bc_cred,vl_cofins,aliq_cofins,vl_bc_cofins,cst_cofins,vl_pis,aliq_pis,"
         "vl_bc_pis,cst_pis,vl_oper,cod_part,cod_item,ind_orig_cred,dt_oper,empresa,recno",
         "empresa,dt_oper,ind_orig_cred,cod_item,cod_part,vl_oper,vl_bc_pis,aliq_pis,vl_pis,cst_cofins,vl_bc_cofins,"
         "aliq_cofins,vl_cofins,nat_bc_cred,cod_cta,cod_ccus,cst_pis"},
    };
    for (const auto &c : casos) {
        const Apresentacao *a = ProcurarApresentacao(c.chave);
        // A missing key gives null, and the next lines dereference the result, so the test has to
        // stop here.
        ASSERT_NE(a, nullptr) << c.chave;
        auto ds = Colunas(c.colunas);
        // The result lists the columns the steps named and the dataset lacks. It must be empty
        // here, otherwise the order below would come from steps that were partly skipped.
        EXPECT_TRUE(AplicarPassos(a->ocultas, a->colunas, *ds).isEmpty()) << c.chave;
        EXPECT_EQ(Visiveis(*ds), c.ordem) << c.chave;
    }
}

TEST(Apresentacao, PropriedadesDasColunas) {
    auto ds = Colunas("recno,empresa,dt_oper,vl_oper");
    const Apresentacao *a = ProcurarApresentacao("spedf100");
    ASSERT_NE(a, nullptr);
    // This list has four of the columns the presentation names, so the steps must both report the
    // others and format those that are there.
    const QStringList faltas = AplicarPassos(a->ocultas, a->colunas, *ds);
    // Columns this list lacks are skipped and the rest is still carried out.
    EXPECT_TRUE(faltas.contains("desc_doc_oper"));
    EXPECT_TRUE(faltas.contains("cod_ccus"));
    // The column was declared as dt_oper, so this also checks that the look-up by name ignores
    // case, unlike the look-up of presentations by key.
    const sql::Field *data = ds->FindField("DT_OPER");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->DisplayLabel(), "Data Operação");
    // The alignment may carry vertical flags too, so the horizontal part is masked out before
    // comparing.
    EXPECT_EQ(data->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(data->DisplayFormat(), "dd/mm/yyyy");
    EXPECT_EQ(ds->FindField("vl_oper")->DisplayFormat(), "#,##0.00");
    EXPECT_FALSE(ds->FindField("recno")->Visible());
    // The mask notation is translated, literals stored and blanks shown as "_".
    const sql::MascaraEdicao m = sql::MascaraEdicao::Ler(data->EditMask());
    EXPECT_EQ(m.mascaraQt, "00/00/0000;_");
    EXPECT_TRUE(m.salvarLiterais);
    // In a Qt input mask 0 takes an optional digit and N requires a letter or a digit, hence 9
    // becomes 0 and A becomes N. The ";_" is added to a mask that has content; an empty one stays
    // empty, which means no mask.
    const struct {
        const char *mascara, *qt;
    } mascaras[] = {{"99999-999", "00000-000;_"}, {">A<", ">N<;_"}, {"9.99.999-999", "0.00.000-000;_"}, {"", ""}};
    for (const auto &c : mascaras)
        EXPECT_EQ(sql::MascaraEdicao::Ler(MascaraApresentacao(c.mascara)).mascaraQt, c.qt) << c.mascara;
}

TEST(Apresentacao, ChavesExatasERegras) {
    // The key is compared letter for letter: a capital first letter is already another key and
    // finds nothing.
    EXPECT_NE(ProcurarApresentacao("estado"), nullptr);
    EXPECT_EQ(ProcurarApresentacao("Estado"), nullptr);
    EXPECT_EQ(ProcurarApresentacao("ESTADO"), nullptr);
    // The input rule of a column: the description capitalised as it is stored.
    auto ds = Colunas("recno,codigo,descricao");
    const Apresentacao *a = ProcurarApresentacao("estado");
    AplicarPassos(a->ocultas, a->colunas, *ds);
    EXPECT_TRUE(ds->FindField("codigo")->OnSetText != nullptr);
    EXPECT_EQ(ds->FindField("codigo")->DisplayWidth(), 8);
    EXPECT_EQ(LarguraColunaPixels(8, 6, 10), 52);
    EXPECT_EQ(LarguraColunaPixels(2, 6, 90), 90);
}

class Montagem : public EditorTabelas {};

TEST_F(Montagem, ListasDeAjusteDoSpedPeloMarcadorDaConsulta) {
    Preparar("create table spedE520_E530 (recno int auto_increment primary key, empresa varchar(15), "
             "registro varchar(10), data date, VL_SD_ANT_IPI double, VL_DEB_IPI double, VL_CRED_IPI double, "
             "VL_OD_IPI double, VL_OC_IPI double, VL_SC_IPI double, VL_SD_IPI double, IND_AJ varchar(1), "
             "VL_AJ double, COD_AJ varchar(10), IND_DOC varchar(1), NUM_DOC varchar(20), DESCR_AJ varchar(60))");
    // The row marked E53 belongs to the E530 list: the titles below expect one record for E520 and
    // two for E530.
    Preparar("insert into spedE520_E530 (empresa,registro,VL_SD_ANT_IPI,VL_AJ) values ('MATRIZ','E520',5,0),"
             "('MATRIZ','E530',0,2.5),('MATRIZ','E53',0,1)");
    InstalarTables();
    // The right covers changes to E530 alone, so the edit button must be enabled for that register
    // and disabled for E520.
    holder->ListaDireitos = {"spede530alterar"};
    const struct {
        const char *registro, *titulo, *coluna4, *valor, *mostrado;
    } casos[] = {{"E520", " Registro E520 - 1 Registro(s)", "VL_SD_ANT_IPI", "VL_SD_ANT_IPI", "5,00"},
                 {"E530", " Registro E530 - 2 Registro(s)", "IND_AJ(0,1)", "VL_AJ", "2,50"}};
    for (const auto &c : casos) {
        QStringList vistos;
        // Runs while the editor is open, so whatever depends on the window is checked in here. The
        // title is kept in vistos for the check after the call returns.
        aoMostrarModal = [&](TTabelasAdmin *e) {
            vistos << e->windowTitle();
            sql::Dataset *ds = e->Dados->TabGen;
            // The table's name is no key: from the first opening the marker of the query picks the
            // list's titles and formats.
            EXPECT_EQ(ds->Fields(1)->DisplayLabel(), "EMPRESA [F3]");
            // The same index shows a different column for each register: the previous balance for
            // E520, the adjustment indicator for E530.
            EXPECT_EQ(ds->Fields(4)->DisplayLabel(), c.coluna4);
            EXPECT_TRUE(ds->Fields(0)->ReadOnly());
            EXPECT_EQ(TextoCelula(e->Grid1, 0, QString::fromLatin1(c.valor)), QString::fromLatin1(c.mostrado));
            EXPECT_EQ(e->BtEditar->isEnabled(), QString(c.registro) == "E530");
        };
        EditarTabela("spedE520_E530", c.registro, "", 0, c.registro, nullptr);
        // Comparing with a list of one title also proves that the editor opened exactly once; had
        // the handler not run, its checks would have passed unnoticed.
        EXPECT_EQ(vistos, QStringList{c.titulo}) << c.registro;
    }
    // Another register opens nothing.
    modais = 0;
    EditarTabela("spedE520_E530", "E510", "", 0, "E510", nullptr);
    EXPECT_EQ(modais, 0);
    DefinirEditorTabela({});
}

TEST_F(Montagem, ColunaDeclaradaQueAConsultaNaoTrazNaoImpedeAAbertura) {
    catalogo->CriaSetor();
    // The presentation still names telefones, so the steps meet a column the query cannot return.
    Preparar("alter table setor drop column telefones");
    TTabelasAdmin *e = Aberto("select * from setor order by descricao", "setor");
    sql::Dataset *ds = e->Dados->TabGen;
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(ds->FindField("telefones"), nullptr);
    EXPECT_EQ(ds->RecordCount(), 3);
    // The order and the title are still applied although telefones is missing: descricao comes
    // first and carries its accented title.
    EXPECT_EQ(ds->Fields(0)->FieldName(), "descricao");
    EXPECT_EQ(ds->Fields(0)->DisplayLabel(), "Descrição");
}

}  // namespace
