// Grid behaviour (ordering by a title), the pick lists of the columns, the field rules that
// check typed values, and the calculated columns.
#include "ambiente_tabelas.h"

#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"

#include <QtGui/QColor>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Two steps shared by the tests on typed values: committing a cell, and tying a named rule to a
// field of the open dataset.
class GradeEditor : public EditorTabelas {
protected:
    // Typed over the cell of the highlighted row and left with Tab: the value reaches the row.
    static void DigitarESair(TTabelasAdmin *e, const char *coluna, const QString &texto) {
        Preencher(e, coluna, texto);
        Tecla(e, Qt::Key_Tab);
    }
    static void Regra(sql::Dataset *ds, const char *regra, const char *coluna) {
        // The field comes from the dataset, so the table must be open before a rule is tied. A
        // failed ASSERT ends the helper alone, and the test would carry on without the rule.
        sql::Field *f = ds->FindField(QString::fromLatin1(coluna));
        ASSERT_NE(f, nullptr) << coluna;
        ASSERT_TRUE(VincularRegraCampo(QString::fromLatin1(regra), *f)) << regra;
    }
};

// An existing order clause is cut in any letter case and the new one is added with its own space,
// so the space before the old clause makes two. With no clause to cut there is a single space, and
// the where part stays whole.
TEST(OrdenarSql, TrocaAOrdemOuAcrescentaAoTextoTodo) {
    const struct {
        const char *sql, *campo, *esperado;
    } casos[] = {
        {"select * from setor order by descricao", "codigo", "select * from setor  order by codigo"},
        {"select * from cidade where uf='SP'", "cidade", "select * from cidade where uf='SP' order by cidade"},
        {"select * from x ORDER BY a", "b", "select * from x  order by b"},
    };
    for (const auto &c : casos) EXPECT_EQ(OrdenarSql(c.sql, c.campo), c.esperado) << c.sql;
}

// The name is what follows the last slash or backslash. A last part of ".." gives an empty name,
// as does a link ending in a slash, so no folder step survives in the result.
TEST(NomeArquivoDownload, SoONomeDoArquivo) {
    const struct {
        const char *link, *nome;
    } casos[] = {{"https://srv/arquivos/manual.pdf", "manual.pdf"},
                 {"https://srv/a/../../etc/passwd", "passwd"},
                 {"https://srv/pasta\\..\\..\\config.ini", "config.ini"},
                 {"https://srv/a/..", ""},
                 {"https://srv/", ""}};
    for (const auto &c : casos) EXPECT_EQ(NomeArquivoDownload(c.link), c.nome) << c.link;
}

// The text is cut at semicolons, and each part is trimmed and put in capitals. An empty part in
// the middle is kept, as in "a;;b", while the one after a final semicolon is dropped. Blanks alone
// give an empty list.
TEST(RedesCartaoExtras, PartesEmMaiusculasSemBrancos) {
    const struct {
        const char *texto;
        QStringList redes;
    } casos[] = {
        {"visa plus; elo mais", {"VISA PLUS", "ELO MAIS"}},
        {"nova;", {"NOVA"}},
        {"a;;b", {"A", "", "B"}},
        {"  ", {}},
    };
    for (const auto &c : casos) EXPECT_EQ(RedesCartaoExtras(c.texto), c.redes) << c.texto;
}

// Read-only wins over parity: record 2 is blue when editable and grey when not. An odd editable
// record gets an invalid QColor, which means no background of its own.
TEST(FundoCelulaDetalhe, ParesAzuisLeituraCinza) {
    const struct {
        qint64 recno;
        bool leitura;
        QColor fundo;
    } casos[] = {{2, false, QColor(223, 239, 255)}, {3, false, QColor()}, {2, true, QColor(200, 200, 200)},
                 {3, true, QColor(200, 200, 200)}};
    for (const auto &c : casos) EXPECT_EQ(FundoCelulaDetalhe(c.recno, c.leitura), c.fundo) << c.recno << c.leitura;
}

TEST_F(GradeEditor, TituloOrdenaEMantemALinha) {
    catalogo->CriaCivil();
    Preparar("delete from civil");
    Preparar("insert into civil (descricao) values ('Casado'),('Solteiro'),('Viuvo')");
    TTabelasAdmin *e = NaTela("select * from civil order by descricao");
    sql::Dataset *ds = e->Dados->TabGen;
    // Stands on the middle row on purpose. Ordering changes the statement, and a cursor sent back
    // to the first row would show Casado, so the checks below can tell whether the row was kept.
    ClicarCelula(e->Grid1, LinhaCom(e->Grid1, "descricao", "Solteiro"), "descricao");
    ASSERT_EQ(Texto(ds, "descricao"), "Solteiro");
    // Read before the title is clicked, because it is what identifies the row after the statement
    // has changed.
    const QString recno = Texto(ds, "recno");
    const int coluna = ColunaDe(e->Grid1, "recno");
    ClicarTitulo(e->Grid1, coluna);
    EXPECT_EQ(ds->Sql(), "select * from civil  order by recno");
    EXPECT_EQ(Texto(ds, "recno"), recno);
    // The dataset's position was checked above; this looks at the highlighted line of the grid,
    // which must follow it.
    EXPECT_EQ(TextoCelula(e->Grid1, LinhaDestacada(e->Grid1), "descricao"), "Solteiro");
    EXPECT_EQ(CampoOrdem, "recno");
    EXPECT_EQ(e->ColunaOrdenada, coluna);
    EXPECT_EQ(e->windowTitle(), "  - 3 Registro(s)");

    // A pending row is ordered only when the user says so.
    RoteiroMensagens roteiro({"NAO"});
    // Typing leaves the row in Edit. The scripted answer is NAO, so the click must leave both the
    // pending edit and the earlier order by recno as they were.
    Preencher(e, "descricao", "Separado");
    ClicarTitulo(e->Grid1, ColunaDe(e->Grid1, "descricao"));
    EXPECT_EQ(ds->State(), sql::DatasetState::Edit);
    EXPECT_EQ(ds->Sql(), "select * from civil  order by recno");
    EXPECT_TRUE(roteiro.ultimoTexto().contains("[descricao] para ordenar")) << roteiro.ultimoTexto().toStdString();
    // Drops the pending change so that the next table opens with no edit left behind.
    ClicarBotao(e, "BtCancelar");

    // A calculated column orders by its id, when there is one.
    catalogo->CriaPetMedicamento();
    TTabelasAdmin *m = NomeadoNaTela(&TTabela::PetMedicamento);
    // This column gets only the message. The click on nomecomercial that follows does order, so
    // the refusal belongs to the column and not to the whole grid.
    ClicarTitulo(m->Grid1, ColunaDe(m->Grid1, "estoquedescricao"));
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, esta celula não permite ordenação !!!");
    ClicarTitulo(m->Grid1, ColunaDe(m->Grid1, "nomecomercial"));
    EXPECT_EQ(m->Dados->PetMedicamento->Sql(), "select * from petmedicamento  order by nomecomercial");
}

TEST_F(GradeEditor, DuploCliqueNoCorreioCarimbaAHoraSoNaCelulaVazia) {
    catalogo->CriaCorreio();
    Preparar("delete from correio");
    // Ana has no sending time and Bia has one, so the same double click must stamp the first and
    // leave the second alone.
    Preparar("insert into correio (fantasia,datahoraenvio) values ('Ana',NULL),('Bia','2024-01-02 03:04:05')");
    TTabelasAdmin *e = NaTela("select * from correio order by fantasia");
    sql::Dataset *ds = e->Dados->TabGen;
    // The last case is a column that holds no time: it is empty for Ana too, yet must not be
    // stamped. Emptiness alone is therefore not enough.
    const struct {
        const char *cliente, *coluna;
        bool carimba;
    } casos[] = {{"Ana", "datahoraenvio", true},
                 {"Bia", "datahoraenvio", false},
                 {"Ana", "datahoraconfirmacao", true},
                 {"Ana", "objeto", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.coluna);
        const int linha = LinhaCom(e->Grid1, "fantasia", QString::fromLatin1(c.cliente));
        const QString antes = TextoCelula(e->Grid1, linha, QString::fromLatin1(c.coluna));
        ClicarDuasVezes(e->Grid1, linha, QString::fromLatin1(c.coluna));
        if (c.carimba) {
            // The stamp depends on the moment the test runs, so the check is that the cell is
            // filled, not with what.
            EXPECT_FALSE(Texto(ds, c.coluna).isEmpty());
            EXPECT_EQ(ds->State(), sql::DatasetState::Edit);
        } else {
            // Without a stamp the text must be the same and the dataset still in Browse, which
            // shows the double click did not even begin an edit.
            EXPECT_EQ(TextoCelula(e->Grid1, linha, QString::fromLatin1(c.coluna)), antes);
            EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
        }
        // Stamping the confirmation time also fills in who confirmed, with the name of the current
        // user.
        if (QLatin1String(c.coluna) == QLatin1String("datahoraconfirmacao")) {
            EXPECT_EQ(Texto(ds, "quemconfirmou"), "Ana");
        }
        // Throws the stamp away after each case. An edit left open would make the Browse check of
        // a later case fail.
        ClicarBotao(e, "BtCancelar");
    }
}

TEST_F(GradeEditor, ListasDeEscolhaERegrasDeValor) {
    catalogo->CriaFormaPag();
    Preparar("insert into formapag (descricao,empresa) values ('Cartão','Loja')");
    TTabelasAdmin *e = NaTela("select * from formapag", "formapag");
    const QStringList redes = e->Grid1Editor->PickList(QStringLiteral("tefredecartao"));
    // The count includes the blank entry at the top, which lets the column be left without a
    // value. The size is asserted before first() and last(), which need a list that is not empty.
    ASSERT_EQ(redes.size(), 29);
    EXPECT_EQ(redes.first(), "");
    EXPECT_EQ(redes.last(), "OUTROS");
    // Position 13 is the fourteenth item, as counting starts at zero. value() returns an empty
    // string when the list is shorter, so a missing item fails the comparison instead of stopping
    // the run.
    EXPECT_EQ(e->Grid1Editor->PickList(QStringLiteral("tipopagamento")).value(13), "OUTRAS");

    // A value from the list, typed in part and in any case, is stored as the item it begins (a
    // part is no value of the list); another is refused by the column's rule.
    sql::Dataset *ds = e->Dados->TabGen;
    // The rule is tied before anything is typed, since it acts when a value reaches the field.
    Regra(ds, "ExigePickup", "tefredecartao");
    sql::Field *rede = ds->FindField(QStringLiteral("tefredecartao"));
    ClicarCelula(e->Grid1, 0, "tefredecartao");
    DigitarESair(e, "tefredecartao", "master");
    EXPECT_EQ(rede->AsString(), "MASTERCARD");
    RoteiroMensagens roteiro;
    // No item begins with xyz, so the message appears and the field goes on holding the MASTERCARD
    // accepted just before.
    DigitarESair(e, "tefredecartao", "xyz");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana [xyz] está incorreto, esse campo só pode ser alterado clicando e escolhendo "
                                     "entre as opções disponíveis !!!");
    EXPECT_EQ(rede->AsString(), "MASTERCARD");
    ClicarBotao(e, "BtCancelar");

    catalogo->CriaTributo();
    TTabelasAdmin *t = NaTela("select * from tributo", "tributo");
    // The list has a gap: 4 is not offered, so an item's position does not equal its value from 5
    // onwards.
    EXPECT_EQ(t->Grid1Editor->PickList(QStringLiteral("modbcst")), (QStringList{"0", "1", "2", "3", "5", "6"}));

    // Dates as typed: blank is none, an impossible day is refused, a real one is kept.
    catalogo->CriaPetDoseVacina();
    TTabelasAdmin *v = NomeadoNaTela(&TTabela::PetDoseVacina);
    sql::Dataset *doses = v->Dados->PetDoseVacina;
    ClicarBotao(v, "BtIncluir");
    sql::Field *prevista = doses->FindField(QStringLiteral("dataprevista"));
    // 2024 is a leap year, so 29 February is kept. The refused 31 February leaves the field empty
    // instead of holding on to the date before it. A blank date is stored as none, with no
    // message.
    const struct {
        const char *texto, *guardado, *mensagem;
    } datas[] = {{"29/02/2024", "29/02/2024", ""}, {"31/02/2024", "", "Ana, data invalida !!!"}, {"  /  /    ", "", ""}};
    for (const auto &d : datas) {
        SCOPED_TRACE(d.texto);
        // Messages pile up over the whole test. The count taken here tells a new message from the
        // refusal of the previous case, which would otherwise be read again for the blank date.
        const int antes = roteiro.mostradas.size();
        // The blank mask trims to "/  /" and is then sent as an empty text, so the cell is cleared
        // instead of having separators typed into it.
        DigitarESair(v, "dataprevista", QString::fromLatin1(d.texto).trimmed() == "/  /" ? QString() : QString::fromLatin1(d.texto));
        EXPECT_EQ(prevista->AsString(), QString::fromLatin1(d.guardado));
        EXPECT_EQ(roteiro.mostradas.size() > antes ? roteiro.ultimoTexto() : QString(), QString::fromUtf8(d.mensagem));
    }
    // The three dates were typed into one row that was never saved. Cancelling drops it and must
    // return the dataset to Browse.
    ClicarBotao(v, "BtCancelar");
    EXPECT_EQ(doses->State(), sql::DatasetState::Browse);
}

TEST_F(GradeEditor, PisCofinsSeExcluem) {
    catalogo->CriaTribpiscofins();
    // The four amounts start filled and isento starts as 'N', so a field found empty later was
    // emptied by a rule.
    Preparar("insert into tribpiscofins (empresa,codigo,descricao,isento,valorpis,aliquotapis,valorcofins,aliquotacofins) "
             "values ('Loja','99','Teste','N',1,2,3,4)");
    TTabelasAdmin *e = NaTela("select * from tribpiscofins where codigo='99'");
    sql::Dataset *ds = e->Dados->TabGen;
    // The rule's name is built around the column, giving for instance
    // TribPisCofinsvalorpisValidate. The temporary string lives until the call ends, which is long
    // enough for c_str().
    for (const char *c : {"valorpis", "aliquotapis", "valorcofins", "aliquotacofins", "isento"})
        Regra(ds, (std::string("TribPisCofins") + c + "Validate").c_str(), c);
    const QString gravado = Todas("select isento,valorpis,aliquotapis,valorcofins,aliquotacofins from tribpiscofins");
    ClicarCelula(e->Grid1, 0, "isento");
    // Marking the row exempt must empty the four values and rates at once.
    DigitarESair(e, "isento", "S");
    for (const char *c : {"valorpis", "aliquotapis", "valorcofins", "aliquotacofins"}) EXPECT_TRUE(ds->FindField(c)->IsNull()) << c;
    // The other direction: a value typed with a decimal comma takes the exemption back to 'N'. A
    // rate typed next empties that value, so the PIS amount and its rate are not held together.
    DigitarESair(e, "valorpis", "1,5");
    EXPECT_EQ(Texto(ds, "isento"), "N");
    DigitarESair(e, "aliquotapis", "7");
    EXPECT_TRUE(ds->FindField("valorpis")->IsNull());
    ClicarBotao(e, "BtCancelar");
    // The rules changed just the pending row. After cancelling, the stored row must equal the copy
    // read before the first edit.
    EXPECT_EQ(Todas("select isento,valorpis,aliquotapis,valorcofins,aliquotacofins from tribpiscofins"), gravado);
}

TEST_F(GradeEditor, CustoDoKitENomesCalculados) {
    catalogo->CriaKitPrima();
    catalogo->CriaEstoque();
    Preparar("delete from kitprima");
    Preparar("delete from estoque");
    // The same item has a cost of 1.5 in one company and 9 in the other, so a price taken from the
    // wrong company shows in the total.
    Preparar("insert into estoque (codigo,empresa,descricao,precocusto) values ('M2','Dep','Tinta',1.5),('M2','Loja','Tinta',9)");
    // Own cost 1.005 x 2; no own cost: the discharge company's stock cost 1.5 x 3; a missing
    // stock item adds nothing; another kit is not counted.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
             "('Loja','P1','M1',2,1.005,''),('Loja','P1','M2',3,0,'Dep'),('Loja','P1','M3',1,0,''),"
             "('Loja','P2','M1',5,10,'')");
    // 1.005 x 2 is 2.01 and 1.5 x 3 is 4.5, together 6.51. Rounding the unit cost to cents first
    // would give 6.50 or 6.52, and the other company's cost of 9 would give 29.01.
    EXPECT_DOUBLE_EQ(CustoKit("Loja", "P1"), 6.51);
    // A product with no kit rows costs zero.
    EXPECT_DOUBLE_EQ(CustoKit("Loja", "P9"), 0);

    catalogo->CriaPetMedicamento();
    Preparar("insert into estoque (codigo,empresa,descricao,saldo) values ('9','Loja','Vermífugo',4)");
    // The link is made by the stock row's recno, not its code. The database assigns that number,
    // so it is read back before the medicine is inserted.
    const QString item = Valor("select recno from estoque where codigo='9'");
    Preparar("insert into petmedicamento (nomecomercial,id_estoque) values ('A',NULL),('B'," + item + ")");
    TTabelasAdmin *m = NomeadoNaTela(&TTabela::PetMedicamento);
    const struct {
        const char *nome, *descricao;
    } linhas[] = {{"A", "sem vínculo com estoque"}, {"B", "Vermífugo"}};
    for (const auto &l : linhas) {
        const int linha = LinhaCom(m->Grid1, "nomecomercial", QString::fromLatin1(l.nome));
        // The click makes this the current row. The description is then checked twice, in the grid
        // cell and in the dataset's field, as the two are read by different paths.
        ClicarCelula(m->Grid1, linha, "nomecomercial");
        EXPECT_EQ(TextoCelula(m->Grid1, linha, "estoquedescricao"), QString::fromUtf8(l.descricao)) << l.nome;
        EXPECT_EQ(Texto(m->Dados->PetMedicamento, "estoquedescricao"), QString::fromUtf8(l.descricao)) << l.nome;
    }
}

}  // namespace
