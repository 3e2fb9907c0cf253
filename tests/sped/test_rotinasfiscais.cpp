// The fiscal data checks (open and closed problems in sysint), the IBPT table of the company's
// state, the downloads that replace a file only when complete, and the schemas.
#include "ambiente_sped.h"

#include "core/variaveis.h"
#include "sped/RotinasFiscais.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace zv;
using namespace zv::teste;

namespace {

// Fixture that puts an in-memory server in place of the real transfer: remotos holds what it
// offers and pedidos what was asked of it. A test controls a download by filling remotos and
// proves that none took place by finding pedidos empty.
class RotinasFiscais : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        // A fatal failure or skip in the base SetUp ends that function but not this one, so it has
        // to be tested here before db and catalogo are used.
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaSysInt(nullptr);
        catalogo->CriaSysMsg(nullptr);
        catalogo->CriaSysTip(nullptr);
        LeDataServidor(&db->Rede);
        // Each character is one movement type. In the movement test below, types 0 and 1 fall in
        // this outgoing list and type 2 in the incoming one.
        TiposSaidaEstoque = QStringLiteral("01568AHLPU");
        TiposEntradaEstoque = QStringLiteral("247BFZ");
        EnderecoIpLocal = QStringLiteral("10.0.0.5");
        // The setter hands back the previous downloader, which is kept so TearDown can restore it.
        // The path is logged before the lookup, so a request that fails is counted in pedidos too.
        m_baixador = DefinirBaixadorFiscal([this](const QString &caminho, QByteArray &dados, QString &erro) {
            pedidos << caminho;
            if (!remotos.contains(caminho)) {
                erro = QStringLiteral("não encontrado");
                return false;
            }
            dados = remotos.value(caminho);
            return true;
        });
    }
    // The lambda installed in SetUp captures this fixture, so it must be taken out before the
    // object is destroyed. EstadoTabelaIbpt is global and is emptied so that the next test does
    // not start with a state marked as loaded.
    void TearDown() override {
        DefinirBaixadorFiscal(m_baixador);
        EstadoTabelaIbpt.clear();
        BancoSped::TearDown();
    }

    // Open problems as "number screen record company", sorted.
    QStringList Abertos() {
        QStringList r = Todas("select id_erro,descricaotela,id_registro,empresa from sysint where "
                              "datahorasolucao is null order by id_erro,id_registro")
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Todas ends each field with a bar, the last one included, so the final character is
        // dropped before the others become spaces: "1|Estoque|7|LOJA|" becomes "1 Estoque 7 LOJA".
        for (QString &l : r) l = l.left(l.size() - 1).replace(QLatin1Char('|'), QLatin1Char(' '));
        return r;
    }
    QString Recno(const QString &tabela, const QString &condicao) {
        return Valor("select recno from " + tabela + " where " + condicao);
    }

    // Remote path to file content; a path that is absent makes the download fail.
    QHash<QString, QByteArray> remotos;
    QStringList pedidos;

private:
    // The downloader that was active before SetUp, put back by TearDown.
    BaixadorArquivo m_baixador;
};

// ---- checks ----

TEST_F(RotinasFiscais, ProdutosRegistramFecham) {
    // A1 is blank in every checked field, A2 is complete, A3 is as blank as A1 but inactive, and
    // B1 of the other company lacks just the NCM. A1 alone should therefore give problems in the
    // LOJA run.
    Preparar("insert into estoque (empresa,codigo,ativo,tipoproduto,tributaria,ncm,piscst,cofcst) values "
             "('LOJA','A1','S','produto','','','',''),"
             "('LOJA','A2','S','produto','00','22030000','01','01'),"
             "('LOJA','A3','N','produto','','','',''),"
             "('OUTRA','B1','S','produto','00','','01','01')");
    const QString a1 = Recno("estoque", "codigo='A1'"), b1 = Recno("estoque", "codigo='B1'");

    // An empty number runs the whole set of checks, while a number such as "3" below runs that
    // single one. The second argument restricts the run to a company.
    ValidarEmissaoFiscal(QString(), QStringLiteral("LOJA"));
    EXPECT_EQ(Abertos(), QStringList({"1 Estoque " + a1 + " LOJA", "3 Estoque " + a1 + " LOJA",
                                      "4 Estoque " + a1 + " LOJA", "5 Estoque " + a1 + " LOJA"}));
    // Label, problem and solution texts from the catalogue, and the severity.
    EXPECT_EQ(Valor("select detalheerro from sysint where id_erro=3"),
              "código interno[LOJA A1]\r\n" + Valor("select descricaodetalhadaerro from sysmsg where id_erro=3") +
                  "\r\n" + Valor("select descricaodetalhadasolucao from sysmsg where id_erro=3"));
    EXPECT_EQ(Valor("select SysTipMsg from sysint where id_erro=1"), QStringLiteral("Crítico"));
    // The machine identity is built from the address set in SetUp, followed by a suffix in
    // parentheses.
    EXPECT_EQ(Valor("select indentidademaquina from sysint where id_erro=1"), QStringLiteral("10.0.0.5(a0)"));
    EXPECT_TRUE(Valor("select detalheerro from sysint where id_erro=1").startsWith("Código interno [LOJA A1]"));

    // A second run with nothing changed records nothing new.
    ValidarEmissaoFiscal(QString(), QStringLiteral("LOJA"));
    EXPECT_EQ(Valor("select count(*) from sysint"), QStringLiteral("4"));

    // The other company's problem is recorded by a run for it.
    ValidarEmissaoFiscal(QStringLiteral("3"), QStringLiteral("OUTRA"));
    EXPECT_EQ(Valor("select count(*) from sysint where id_erro=3 and empresa='OUTRA' and datahorasolucao is null"),
              QStringLiteral("1"));

    // Fixing NCM closes exactly that product's problem 3; a run of LOJA (no NCM problem left)
    // does not close OUTRA's.
    Preparar("update estoque set ncm='22030000' where codigo='A1'");
    // The closing depends on the check being run again: correcting the product changes nothing in
    // sysint until this call compares the open rows with the current data.
    ValidarEmissaoFiscal(QStringLiteral("3"), QStringLiteral("LOJA"));
    EXPECT_EQ(Valor("select count(*) from sysint where id_erro=3 and empresa='LOJA' and datahorasolucao is null"),
              QStringLiteral("0"));
    // An exact closing time can be expected because the test environment's clock stands still at
    // this moment.
    EXPECT_EQ(Valor("select datahorasolucao from sysint where id_erro=3 and empresa='LOJA'"),
              QStringLiteral("2025-03-14T08:00:00.000"));
    EXPECT_EQ(Valor("select id_registro from sysint where id_erro=3 and datahorasolucao is null"), b1);

    // PIS filled: 4 closes, 5 stays.
    Preparar("update estoque set piscst='01' where codigo='A1'");
    // Problem 5 stays open because cofcst is still blank, and problem 1 because tributaria is.
    // B1's problem 3 belongs to OUTRA and is outside this run.
    ValidarEmissaoFiscal(QStringLiteral("4"), QStringLiteral("LOJA"));
    EXPECT_EQ(Abertos(), QStringList({"1 Estoque " + a1 + " LOJA", "3 Estoque " + b1 + " OUTRA",
                                      "5 Estoque " + a1 + " LOJA"}));

    // A problem that comes back is a new open row; closed rows stay as history.
    Preparar("update estoque set ncm='' where codigo='A1'");
    // A1 already has a closed row for problem 3, so the two rows counted next are that one and the
    // newly opened one. The empty company still reaches LOJA's product.
    ValidarEmissaoFiscal(QStringLiteral("3"), QString());
    EXPECT_EQ(Valor("select count(*) from sysint where id_erro=3 and id_registro=" + a1), QStringLiteral("2"));
}

// The product inserted here has several problems, so a count of zero shows that an unknown number
// is ignored and does not fall back to running all the checks.
TEST_F(RotinasFiscais, NumeroSemVerificacaoNadaFaz) {
    Preparar("insert into estoque (empresa,codigo,ativo,tipoproduto,tributaria,ncm,piscst,cofcst) values "
             "('LOJA','A1','S','produto','','','','')");
    for (const char *n : {"2", "14", "x"}) ValidarEmissaoFiscal(QLatin1String(n), QStringLiteral("LOJA"));
    EXPECT_EQ(Valor("select count(*) from sysint"), QStringLiteral("0"));
}

TEST_F(RotinasFiscais, MovimentosRegistramFecham) {
    // 5102 starts without an accounting account and 1102 has one. Movements 12, 13 and 20 all use
    // 5102, yet problem 11 is expected once, because it is recorded against the natureza row and
    // not against each movement.
    Preparar("insert into natureza (codigo,descricao,contanaliticacontabil) values ('5102','Venda',''),"
             "('1102','Compra','1.1')");
    // One movement per problem: 6, 7, 8, 9, 10, 11 (via 5102), 12, 13; and a clean one.
    Preparar("insert into venda (empresa,numero,tipo,nf,natureza,modelo,serie,danfe,cupomfiscal) values "
             "('LOJA','6','0','10','','55','1','',''),"
             "('LOJA','7','0','11','1102','55','1','',''),"
             "('LOJA','8','2','12','1102','55','1','4125031234567800019565001000000012100000000',''),"
             "('LOJA','9','1','','','','','','77'),"
             "('LOJA','10','0','','5999','','','',''),"
             "('LOJA','12','0','13','5102','','1','',''),"
             "('LOJA','13','0','14','5102','55','','',''),"
             "('LOJA','20','0','15','5102','55','1','','')");
    // P9 has no tax type, which is what gives movement 9 its problem; P20 is filled in, so
    // movement 20 stays free of it.
    Preparar("insert into vendadet (empresa,numero,codigo,natureza,tipotributo,icms) values "
             "('LOJA','9','P9','','',0),('LOJA','20','P20','5102','T',18)");
    // Record numbers are assigned by the database, so the expected rows find them through the
    // movement number, which here equals the problem number the movement is meant to cause.
    auto id = [this](const char *numero) { return Recno("venda", QStringLiteral("numero='%1'").arg(numero)); };
    const QString n5102 = Recno("natureza", "codigo='5102'");

    ValidarEmissaoFiscal(QString(), QStringLiteral("LOJA"));
    const QStringList esperado = {
        "6 Movimento " + id("6") + " LOJA",  "7 Movimento " + id("7") + " LOJA",
        "8 Movimento " + id("8") + " LOJA",  "9 Movimento " + id("9") + " LOJA",
        "10 Movimento " + id("10") + " LOJA", "11 Natureza " + n5102 + " LOJA",
        "12 Movimento " + id("12") + " LOJA", "13 Movimento " + id("13") + " LOJA"};
    // The order by id_erro is numeric, so 10 comes after 9 and the list can be compared as
    // written.
    EXPECT_EQ(Abertos(), esperado);
    EXPECT_TRUE(Valor("select detalheerro from sysint where id_erro=11").startsWith("[LOJA 5102]\r\n"));
    // Problem 9 is recorded against the movement, but its label names the item's product, P9.
    EXPECT_TRUE(Valor("select detalheerro from sysint where id_erro=9").startsWith("[LOJA P9]\r\n"));

    // Each fixed in its own way; everything closes.
    Preparar("update venda set natureza='5102' where numero='6'");
    // Movement 7 is outgoing (type 0) but carried 1102, an incoming code. Movement 8 also has 1102
    // and is of type 2, so it does not raise problem 7.
    Preparar("update venda set natureza='5102' where numero='7'");
    // The access key in danfe has 65 in digits 21 and 22, where the model is held, while the
    // column said 55. The correction makes the column agree with the key.
    Preparar("update venda set modelo='65' where numero='8'");
    Preparar("update vendadet set tipotributo='T',icms=18 where numero='9'");
    // Movement 10 itself is not touched: its code 5999 was missing from natureza and is registered
    // now. The account is filled in so that the new row does not raise problem 11 in its turn.
    Preparar("insert into natureza (codigo,descricao,contanaliticacontabil) values ('5999','Outra','1.2')");
    Preparar("update natureza set contanaliticacontabil='3.1' where codigo='5102'");
    Preparar("update venda set modelo='55' where numero='12'");
    Preparar("update venda set serie='1' where numero='13'");
    ValidarEmissaoFiscal(QString(), QStringLiteral("LOJA"));
    EXPECT_EQ(Abertos(), QStringList());
    // Closing keeps the rows, so the total is still the eight recorded by the first run, with none
    // added by the second.
    EXPECT_EQ(Valor("select count(*) from sysint"), QString::number(esperado.size()));
}

// Two stations recording the same problem at once: the statement itself refuses the second.
TEST_F(RotinasFiscais, PendenciaRegistradaUmaVez) {
    // The quote in the company name and in the label must reach the table intact, and must also
    // match on the repeated calls, or the second and third would insert again.
    for (int i = 0; i < 3; ++i)
        RegistrarPendenciaFiscal(QStringLiteral("Estoque"), QStringLiteral("LO'JA"), QStringLiteral("7"),
                                 QStringLiteral("3"), QStringLiteral("código interno[LO'JA X]"));
    EXPECT_EQ(Valor("select count(*) from sysint"), QStringLiteral("1"));
    EXPECT_EQ(Valor("select empresa from sysint"), QStringLiteral("LO'JA"));
}

// ---- IBPT ----

QByteArray CsvIbpt(const QString &fim, int linhas = 3) {
    // Builds a table file with a header, then linhas rows that repeat the three models in turn.
    // fim becomes the end of validity in each row, which lets a test make an expired table.
    QByteArray csv = "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
                     "vigenciafim;chave;versao;fonte\r\n";
    // The models cover the awkward cases: an empty ex and a filled one, decimal commas, an
    // apostrophe, doubled quotes inside a quoted field, and a four-digit code of type 2.
    const char *modelo[] = {"\"01012100\";\"\";0;\"Cavalos reprodutores\";\"4,20\";\"5,70\";\"12,00\";\"0,00\"",
                            "\"22030000\";\"01\";0;\"Cerveja d'água\";\"13,45\";\"15,89\";\"18,00\";\"0,00\"",
                            "\"0101\";\"\";2;\"Serviço de \"\"guia\"\"\";\"13,45\";\"0\";\"0\";\"2,50\""};
    for (int i = 0; i < linhas; ++i)
        csv += QByteArray(modelo[i % 3]) + ";\"01/01/2025\";\"" + fim.toLatin1() + "\";\"A1B2C3\";\"25.1.A\";\"IBPT\"\r\n";
    return csv;
}

TEST_F(RotinasFiscais, CarregaTabelaDoEstado) {
    QFile f(ArquivoIbpTax(QStringLiteral("PR")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CsvIbpt(QStringLiteral("31/12/2025")));
    f.close();

    // The state is given in lower case on purpose; the file found and the state recorded
    // afterwards are those of PR.
    CarregarIbpTax(QStringLiteral("pr"));
    EXPECT_TRUE(pedidos.isEmpty()) << pedidos.join(',').toStdString();  // current and valid: not fetched
    QSqlQuery q(db->Local.BancoSql());
    ASSERT_TRUE(q.exec("select codigo,ex,tabela,descricao,aliqnac,aliqimp,aliqest,aliqmun from ibptax order by codigo"));
    QStringList linhas;
    while (q.next()) {
        QStringList c;
        // Nulls are spelled out so that an empty ex stored as null can be told from an empty text.
        for (int i = 0; i < 8; ++i) c << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        linhas << c.join('|');
    }
    // On loading, an empty ex becomes null and "01" becomes 1, decimal commas become points, and
    // the apostrophe in "d'água" is stored as a double quote. The codes sort as text, so "0101"
    // comes before "01012100".
    EXPECT_EQ(linhas, QStringList({"0101|null|2|Serviço de \"guia\"|13.45|0|0|2.5",
                                   "01012100|null|0|Cavalos reprodutores|4.2|5.7|12|0",
                                   "22030000|1|0|Cerveja d\"água|13.45|15.89|18|0"}));
    EXPECT_EQ(EstadoTabelaIbpt, QStringLiteral("PR"));
    QFile marca(CaminhoSistema(QStringLiteral("nuv/esttax.txt")));
    ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(marca.readAll()).trimmed(), QStringLiteral("PR"));

    // Same state and a full table: nothing is reloaded; an empty table is.
    QSqlQuery(db->Local.BancoSql()).exec("delete from ibptax where codigo='0101'");
    // The count of 2 shows that one missing row is not noticed: with the same state, any remaining
    // row is enough to skip the load.
    CarregarIbpTax(QStringLiteral("PR"));
    EXPECT_EQ(Valor("select count(*) from ibptax"), QStringLiteral("2"));
    QSqlQuery(db->Local.BancoSql()).exec("delete from ibptax");
    CarregarIbpTax(QStringLiteral("PR"));
    EXPECT_EQ(Valor("select count(*) from ibptax"), QStringLiteral("3"));

    // Another state whose file cannot be read: the loaded table and the marker stay.
    QFile sc(ArquivoIbpTax(QStringLiteral("SC")));
    ASSERT_TRUE(sc.open(QIODevice::WriteOnly));
    // 200 bytes end inside the start date of the first data row, leaving a quoted field unclosed.
    sc.write(CsvIbpt(QStringLiteral("31/12/2025")).left(200));
    sc.close();
    CarregarIbpTax(QStringLiteral("SC"));
    EXPECT_EQ(Valor("select count(*) from ibptax"), QStringLiteral("3"));
    EXPECT_EQ(EstadoTabelaIbpt, QStringLiteral("PR"));
    // The file must be closed before it is opened again, since QFile refuses to open a file that
    // is already open. Reading it afresh shows what is on disk after the failed load.
    marca.close();
    ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(marca.readAll()).trimmed(), QStringLiteral("PR"));
}

TEST_F(RotinasFiscais, EstadoInvalidoNaoCarrega) {
    // One letter, three letters, path characters and a digit: the state becomes part of file
    // names, so whatever is not two letters must stop before a request or a marker is made.
    for (const char *uf : {"P", "PRX", "../", "P1"}) CarregarIbpTax(QLatin1String(uf));
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_TRUE(EstadoTabelaIbpt.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(CaminhoSistema(QStringLiteral("nuv/esttax.txt"))));
}

// 180 days old is kept, 181 fetched again; an expired table is fetched; a failed or malformed
// download leaves the old file in place, a good one replaces it.
TEST_F(RotinasFiscais, ArquivoIbptRenovado) {
    const QString arquivo = ArquivoIbpTax(QStringLiteral("PR"));
    const QString remoto = QStringLiteral("/public/basearq/nfe/TabelaIBPTaxPR15.1.B.csv");
    // Writes the state's file and dates it the given number of days before the server date.
    auto gravar = [&](const QByteArray &dados, int diasAtras) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        // Without the flush, the buffered bytes would be written at close and could set the
        // modification time back to the present.
        f.flush();
        // The age is counted from DataServidor and not from the computer's clock, so the 180-day
        // limit does not move with the day the test is run.
        f.setFileTime(QDateTime(DataServidor.addDays(-diasAtras), QTime(12, 0)), QFileDevice::FileModificationTime);
        f.close();
    };
    const QByteArray antigo = CsvIbpt(QStringLiteral("31/12/2025"));
    gravar(antigo, 180);
    VerificarArquivoIbpTax(QStringLiteral("PR"));
    EXPECT_TRUE(pedidos.isEmpty());

    gravar(antigo, 181);
    VerificarArquivoIbpTax(QStringLiteral("PR"));  // not offered: old file stays
    EXPECT_EQ(pedidos, QStringList({remoto}));
    // 150 bytes stop inside the first description. The local file was left alone by the failed
    // attempt, so it is still 181 days old and is requested again.
    remotos.insert(remoto, CsvIbpt(QStringLiteral("31/12/2025")).left(150));  // cut short
    VerificarArquivoIbpTax(QStringLiteral("PR"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antigo);
    f.close();

    // At 10 days the age alone would not cause a download, so the request counted below comes from
    // the expired validity.
    gravar(CsvIbpt(QStringLiteral("28/02/2025")), 10);  // validity ended before 14/03/2025
    // Two rows instead of three make the new content differ from the earlier files.
    const QByteArray novo = CsvIbpt(QStringLiteral("30/06/2025"), 2);
    remotos.insert(remoto, novo);
    pedidos.clear();
    VerificarArquivoIbpTax(QStringLiteral("PR"));
    EXPECT_EQ(pedidos.size(), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), novo);
}

TEST_F(RotinasFiscais, LoteDeInsercoes) {
    // A loaded table of another state, and a server that refuses the second slice of rows: the
    // previous table stays whole and in use, and the failure is told.
    QFile pr(ArquivoIbpTax(QStringLiteral("PR")));
    ASSERT_TRUE(pr.open(QIODevice::WriteOnly));
    pr.write(CsvIbpt(QStringLiteral("31/12/2025")));
    pr.close();
    CarregarIbpTax(QStringLiteral("PR"));
    ASSERT_EQ(Valor("select count(*) from ibptax"), QStringLiteral("3"));

    // 1001 rows: two statements (501 and 500).
    QByteArray csv = "cabecalho\r\n";
    // Codes run from 10000000 to 10001000, each with a state rate of 3,00, which gives the final
    // check its sum: 1001 x 3 = 3003.
    for (int i = 0; i < 1001; ++i)
        csv += QStringLiteral("\"%1\";\"\";0;\"Item %1\";\"1,00\";\"2,00\";\"3,00\";\"0\";\"01/01/2025\";"
                              "\"31/12/2025\";\"K\";\"V\";\"IBPT\"\r\n")
                   .arg(10000000 + i)
                   .toLatin1();
    QFile f(ArquivoIbpTax(QStringLiteral("SC")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(csv);
    f.close();
    RoteiroMensagens roteiro;
    // The constraint accepts codes up to 10000599. The first slice ends at 10000500, so it can be
    // added over those rows, while the second, up to 10001000, is refused. The hook receives the
    // name of the table being filled and need not assume it is ibptax.
    GanchoLoteIbpt = [this](const QString &tabela, int linha) {
        if (linha == 1000) Preparar("alter table " + tabela + " add constraint recusa check (codigo < '10000600')");
    };
    CarregarIbpTax(QStringLiteral("SC"));
    // The hook captures this fixture and is global; left in place it would make the second load
    // fail as well.
    GanchoLoteIbpt = nullptr;
    EXPECT_EQ(Todas("select codigo from ibptax order by codigo"), "0101|\n01012100|\n22030000|\n");
    EXPECT_EQ(EstadoTabelaIbpt, QStringLiteral("PR"));
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("A tabela IBPT de SC não foi carregada"))
        << roteiro.ultimoTexto().toStdString();

    // Every slice goes in: the table holds them all.
    CarregarIbpTax(QStringLiteral("SC"));
    EXPECT_EQ(EstadoTabelaIbpt, QStringLiteral("SC"));
    QSqlQuery q(db->Local.BancoSql());
    ASSERT_TRUE(q.exec("select count(*),sum(aliqest) from ibptax"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1001);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 3003.0);
}

TEST_F(RotinasFiscais, LeitorIbpt) {
    TZvIBPTax t;
    EXPECT_FALSE(t.CarregarArquivo(CaminhoSistema(QStringLiteral("naoexiste.csv"))));
    // A header with no data rows counts as a failure and not as an empty table.
    EXPECT_FALSE(t.CarregarDados("so cabecalho\r\n"));
    EXPECT_FALSE(t.CarregarDados(CsvIbpt(QStringLiteral("31/12/2025")).left(200)));
    ASSERT_TRUE(t.CarregarDados(CsvIbpt(QStringLiteral("31/12/2025"))));
    EXPECT_EQ(t.Linhas.size(), 3);
    EXPECT_EQ(t.VigenciaFim, QDate(2025, 12, 31));
    EXPECT_EQ(t.Linhas.at(2).descricao, QStringLiteral("Serviço de \"guia\""));
    // The reader keeps ex as the text "01"; its conversion to the number 1 belongs to the load
    // into the database.
    EXPECT_EQ(t.Linhas.at(1).ex, QStringLiteral("01"));
}

// ---- downloads, libraries and schemas ----

TEST_F(RotinasFiscais, DownloadSemEnderecoFalhaLimpo) {
    // The in-memory server has to be removed here, or the calls below would never reach the
    // address checks.
    DefinirBaixadorFiscal({});  // the real transfer
    HostArquivosFabricante.clear();
    EXPECT_FALSE(BaixarArquivoFiscal(CaminhoSistema(), QStringLiteral("/public/x.csv"), QStringLiteral("x.csv")));
    HostArquivosFabricante = QStringLiteral("http://arquivos.exemplo");  // no TLS: refused
    EXPECT_FALSE(BaixarArquivoFiscal(CaminhoSistema(), QStringLiteral("/public/x.csv"), QStringLiteral("x.csv")));
    HostArquivosFabricante.clear();
    EXPECT_FALSE(QFileInfo::exists(CaminhoSistema(QStringLiteral("x.csv"))));
}

TEST_F(RotinasFiscais, SchemasNFe) {
    const QString pasta = CaminhoSistema(QStringLiteral("schemas/ve400"));
    QDir().mkpath(pasta);
    int completos = 0;
    // The hook counts requests for the complete set instead of fetching it. It captures a local
    // variable by reference, so it must be cleared before the test ends.
    ServicosRotinasFiscais().BaixarSchemasNfe = [&] { ++completos; };
    const QByteArray xsd = "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                           "<xs:element name=\"a\"/></xs:schema>";
    for (const char *n : {"envCCe_v1.00.xsd", "retEnvCCe_v1.00.xsd", "procCCeNFe_v1.00.xsd", "leiauteCCe_v1.00.xsd"})
        remotos.insert(QStringLiteral("/public/basearq/schemasve400/") + n, xsd);
    // 60 bytes stop inside the root tag, so the content is not well-formed XML.
    remotos.insert(QStringLiteral("/public/basearq/schemasve400/CCe_v1.00.xsd"), xsd.left(60));  // cut short
    // Creates a schema file of an exact size. Its content is blanks, because for these local files
    // the test varies nothing but the size.
    auto gravar = [&](const char *nome, qint64 tamanho) {
        QFile f(pasta + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, ' '));
    };
    gravar("Averb_v1.00.xsd", 10);
    // One byte under the limit: 308999 makes the complete set be fetched, while 309000 further
    // down does not.
    gravar("leiauteNFe_v4.00.xsd", 308999);
    VerificarSchemasNFe(false);
    EXPECT_EQ(completos, 1);
    EXPECT_TRUE(QFileInfo::exists(pasta + "/envCCe_v1.00.xsd"));
    EXPECT_FALSE(QFileInfo::exists(pasta + "/CCe_v1.00.xsd"));  // malformed: not written

    gravar("leiauteNFe_v4.00.xsd", 309000);
    // CCe_v1.00.xsd is still missing at this point, yet the counter does not move: its absence
    // does not call for the complete set.
    VerificarSchemasNFe(false);
    EXPECT_EQ(completos, 1);
    // With true the complete set is fetched even though the local file has an accepted size.
    VerificarSchemasNFe(true);
    EXPECT_EQ(completos, 2);
    ServicosRotinasFiscais().BaixarSchemasNfe = nullptr;
}

// The call must neither ask for a download nor leave a library in the system folder.
TEST_F(RotinasFiscais, DllsNadaInstalam) {
    InstalarDllsFiscais();
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(CaminhoSistema(QStringLiteral("midas.dll"))));
}

}  // namespace
