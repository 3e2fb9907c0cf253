// The file component: layout order, counts, date gates, options, errors and the file's life.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;

namespace {

// The file of an empty 2018 month, built from the rules: block 0 with 0000, 0001 and 0990;
// B absent before 2019; C, D, E, G, H, K and 1 opened empty; block 9 with its counts.
QByteArray ArquivoVazio2018() {
    // 0990 counts the lines of its block with itself included, hence 3.
    QStringList linhas = {QStringLiteral("|0000|001|0|01012018|31012018||||||0000000|||A|0|"),
                          QStringLiteral("|0001|1|"), QStringLiteral("|0990|3|")};
    // Kept in file order, because the 9900 lines further down are produced from this list in the
    // same order.
    QStringList registros = {QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("0990")};
    // The order of these letters is the order of the blocks in the file. Seven blocks of two lines
    // each bring the total from 3 to 17 lines, and registros grows in step.
    for (const char *b : {"C", "D", "E", "G", "H", "K", "1"}) {
        linhas << u'|' + QLatin1String(b) + QStringLiteral("001|1|") << u'|' + QLatin1String(b) + QStringLiteral("990|2|");
        registros << QLatin1String(b) + QStringLiteral("001") << QLatin1String(b) + QStringLiteral("990");
    }
    registros << QStringLiteral("9001");
    linhas << QStringLiteral("|9001|0|");
    // registros has 18 names by now (3 + 14 + 1), so there are 21 lines of 9900. That record also
    // counts itself, which is why 21 is its own quantity.
    const int entradas = int(registros.size()) + 3;  // 9900, 9990 and 9999 too
    for (const QString &r : registros) linhas << QStringLiteral("|9900|%1|1|").arg(r);
    linhas << QStringLiteral("|9900|9900|%1|").arg(entradas) << QStringLiteral("|9900|9990|1|")
           << QStringLiteral("|9900|9999|1|");
    // 9001, the 21 lines of 9900, then 9990 and 9999: 1 + 21 + 2 = 24. The closing 9999 line is
    // counted in block 9 too.
    const int linhas9 = 1 + entradas + 2;
    linhas << QStringLiteral("|9990|%1|").arg(linhas9);
    // The size is read before this line is appended, so 1 is added for the line itself: 40 + 1 =
    // 41.
    linhas << QStringLiteral("|9999|%1|").arg(linhas.size() + 1);
    // join puts the separator between lines only; the last line needs its own CRLF.
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

}  // namespace

TEST(TZvSPEDFiscal, MesVazioByteAByte) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    const QByteArray esperado = ArquivoVazio2018();
    // The expected file is computed, so its totals are first checked against figures worked out by
    // hand. A slip in the helper then shows up here and not as a difference in the generated file.
    ASSERT_EQ(esperado.count("\r\n"), 41);
    EXPECT_TRUE(esperado.contains("|9900|9900|21|\r\n|9900|9990|1|\r\n|9900|9999|1|\r\n|9990|24|\r\n|9999|41|\r\n"));
    g.sped.GravarArquivo();
    EXPECT_EQ(LerBytes(g.Arquivo()), esperado);
    EXPECT_FALSE(QFile::exists(g.sped.NomeArquivoTemporario()));
    // The generated bytes were compared with these above, so this also says that the file has no
    // UTF-8 byte order mark.
    EXPECT_FALSE(esperado.startsWith("\xEF\xBB\xBF"));
}

TEST(TZvSPEDFiscal, BlocosForaDoPeriodoNaoExistem) {
    // One year on each side of a change: G appears between 2010 and 2015, K between 2015 and 2018,
    // B between 2018 and 2019.
    const struct {
        int ano;
        bool b, g, k;
    } casos[] = {{2010, false, false, false}, {2015, false, true, false}, {2018, false, true, true},
                 {2019, true, true, true}};
    for (const auto &c : casos) {
        Gerador ger(Dia(c.ano, 1, 1), Dia(c.ano, 1, 31));
        const QStringList linhas = ger.Gravar();
        for (const auto &[bloco, presente] : {std::pair{"B", c.b}, std::pair{"G", c.g}, std::pair{"K", c.k}}) {
            const QString b = QLatin1String(bloco);
            EXPECT_EQ(Filtrar(linhas, b + QStringLiteral("001")).size(), presente ? 1 : 0) << c.ano << bloco;
            // A block that is present adds two 9900 entries, for its 001 and its 990. An absent
            // one must leave no entry, not even with a count of 0.
            EXPECT_EQ(linhas.filter(QStringLiteral("|9900|") + b).size(), presente ? 2 : 0) << c.ano << bloco;
        }
        // QTD_LIN is the number of lines whatever is absent.
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size())) << c.ano;
        if (c.b) {  // B comes right after block 0
            EXPECT_EQ(linhas[3], QStringLiteral("|B001|1|"));
        }
    }
}

// The cases share one component and depend on their order: the second sets the start date so that
// the end date is what is missing, and the third sets the end date so that the file name is.
// Moving a case changes the message it gets.
TEST(TZvSPEDFiscal, ErrosDoComponente) {
    TZvSPEDFiscal sped;
    const struct {
        // Stored as a function so that nothing runs while the table is built; the loop below runs
        // them one by one.
        std::function<void()> acao;
        const char *mensagem;
    } casos[] = {
        {[&] { sped.GravarArquivo(); }, "Informe a data inicial das informações contidas no arquivo!"},
        {[&] { sped.SetDT_INI(Dia(2018, 1, 1)); sped.GravarArquivo(); },
         "Informe a data final das informações contidas no arquivo!"},
        {[&] { sped.SetDT_FIN(Dia(2018, 1, 31)); sped.GravarArquivo(); }, "Caminho ou nome do arquivo não informado!"},
        {[&] { sped.SetPath(QString()); }, "Campo não pode ser vazio!"},
        {[&] { sped.SetPath(QStringLiteral("   ")); }, "Campo não pode ser vazio!"},
        {[&] { sped.SetDelimitador(QString()); }, "Campo não pode ser vazio!"},
        {[&] { sped.SetCurMascara(QString()); }, "Campo não pode ser vazio! Para deixar sem mascara digite #"},
        {[&] { sped.EscreverBloco0(); }, "Métodos \"IniciaGeracao\" não foi executado"},
        {[&] { sped.EscreverBloco9(); }, "Métodos \"IniciaGeracao\" não foi executado"},
    };
    for (const auto &c : casos) EXPECT_EQ(MensagemDe<EZvSPEDFiscalException>(c.acao), QString::fromUtf8(c.mensagem));
    // The old values stay.
    EXPECT_EQ(sped.Delimitador(), QStringLiteral("|"));
    // A rejected value must leave the previous one in place, and the failed calls must not leave a
    // generation open.
    EXPECT_EQ(sped.CurMascara(), QStringLiteral("#0.00"));
    EXPECT_FALSE(sped.GeracaoIniciada());
}

TEST(TZvSPEDFiscal, OpcoesPadraoECaminho) {
    // The folder comes from ZELVAR_HOME when the component is constructed. The variable is put
    // back before Path() is read, so a path looked up later would not match.
    const QByteArray home = qgetenv("ZELVAR_HOME");
    qputenv("ZELVAR_HOME", "/opt/zelvar");
    TZvSPEDFiscal sped;
    // qgetenv gives an empty array both for an unset variable and for an empty one; either way it
    // ends up unset.
    if (home.isEmpty()) qunsetenv("ZELVAR_HOME");
    else qputenv("ZELVAR_HOME", home);
    EXPECT_EQ(sped.Path(), QStringLiteral("/opt/zelvar/"));
    EXPECT_EQ(sped.LinhasBuffer(), 1000);
    EXPECT_EQ(sped.Delimitador(), QStringLiteral("|"));
    EXPECT_TRUE(sped.TrimString());
    EXPECT_FALSE(sped.ReplaceDelimitador());
    EXPECT_EQ(sped.CurMascara(), QStringLiteral("#0.00"));
    // Options of the component have to reach the blocks as well, since the blocks carry their own
    // copies of these fields.
    EXPECT_EQ(sped.Bloco_C()->CurMascara, QStringLiteral("#0.00"));
    EXPECT_TRUE(sped.Bloco_K()->TrimString);

    // A full path is split into folder and name. A bare name, as in the later call, changes the
    // name and keeps the folder.
    sped.SetArquivo(QStringLiteral("/dados/saida.txt"));
    EXPECT_EQ(sped.Arquivo(), QStringLiteral("saida.txt"));
    EXPECT_EQ(sped.Path(), QStringLiteral("/dados/"));
    // The blanks around the path are trimmed and the closing slash is added.
    sped.SetPath(QStringLiteral("  /dados/sped  "));
    EXPECT_EQ(sped.Path(), QStringLiteral("/dados/sped/"));
    sped.SetArquivo(QStringLiteral("outro.txt"));
    EXPECT_EQ(sped.Path(), QStringLiteral("/dados/sped/"));
    sped.SetLinhasBuffer(-1);
    EXPECT_EQ(sped.LinhasBuffer(), 0);

    // One call sets the date in the blocks and in record 0000 alike.
    sped.SetDT_INI(Dia(2020, 2, 1));
    EXPECT_EQ(sped.Bloco_E()->DT_INI, Dia(2020, 2, 1));
    EXPECT_EQ(sped.Bloco_0()->ObterRegistro0000()->DT_INI, Dia(2020, 2, 1));
}

TEST(TZvSPEDFiscal, ChecagensIniciaisSoAvisam) {
    Gerador g(Dia(2018, 3, 15), Dia(2018, 3, 30));
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(linhas.first(), QStringLiteral("|0000|001|0|15032018|30032018||||||0000000|||A|0|"));
    // An assert, because the next lines index the list. The end date is warned about too: March
    // ends on the 31st, not the 30th.
    ASSERT_GE(g.erros.size(), 2);
    EXPECT_EQ(g.erros[0],
              QStringLiteral("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    EXPECT_EQ(g.erros[1],
              QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));

    // 1 March and 28 February are a valid first and last day, which leaves the order of the dates
    // as the problem.
    Gerador invertido(Dia(2018, 3, 1), Dia(2018, 2, 28));
    invertido.Gravar();
    EXPECT_TRUE(invertido.erros.contains(QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!")));
}

TEST(TZvSPEDFiscal, SegundaGeracaoComecaDoZero) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    // This pointer and antes are good until the first generation, which discards the records;
    // afterwards they must be fetched again, as is done below.
    TRegistro0000 *r0000 = g.sped.Bloco_0()->ObterRegistro0000();
    r0000->NOME = QStringLiteral("EMPRESA");
    g.sped.Bloco_H()->ObterRegistroH001()->IND_MOV = imComDados;
    TRegistro0001 *antes = g.sped.Bloco_0()->ObterRegistro0001();
    antes->IND_MOV = imComDados;
    QStringList linhas = g.Gravar();
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("H001")), QStringList{QStringLiteral("|H001|0|")});
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0001")), QStringList{QStringLiteral("|0001|0|")});

    // Every record was discarded: the same call now writes empty registers, dates included.
    EXPECT_EQ(g.sped.Bloco_0()->ObterRegistro0001()->IND_MOV, imSemDados);
    linhas = g.Gravar();
    EXPECT_EQ(linhas.first(), QStringLiteral("|0000|001|0||||||||0000000|||A|0|"));
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("H001")), QStringList{QStringLiteral("|H001|1|")});
    // A file with n blocks between 0 and 9 has 13 + 4n lines, so 41 means the same seven blocks:
    // the period that selects them survives although 0000 now prints no dates.
    EXPECT_EQ(linhas.size(), 41);
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|41|"));
}

TEST(TZvSPEDFiscal, FalhaNaoTocaNoArquivoAnterior) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    g.Gravar();
    const QByteArray anterior = LerBytes(g.Arquivo());

    g.sped.SetLinhasBuffer(2);  // part of the failing block reaches the disk before the error
    g.sped.Bloco_0()->ObterRegistro0001()->IND_MOV = imComDados;
    for (int i = 0; i < 5; ++i) g.sped.Bloco_0()->CriarRegistro0200();
    // The bad value sits in the last of the five records, so the good ones before it are formatted
    // first.
    g.sped.Bloco_0()->ObterRegistro0001()->Registro0200.ObterItem(4)->ALIQ_ICMS = QStringLiteral("x");
    EXPECT_THROW(g.sped.GravarArquivo(), EZvTXTClassErro);

    // Output goes to the temporary file, so the earlier result keeps its bytes. The failure also
    // removes that temporary file, closes the generation and discards the records.
    EXPECT_EQ(LerBytes(g.Arquivo()), anterior);
    EXPECT_FALSE(QFile::exists(g.sped.NomeArquivoTemporario()));
    EXPECT_FALSE(g.sped.GeracaoIniciada());
    EXPECT_EQ(g.sped.Bloco_0()->ObterRegistro0001()->Registro0200.Count(), 0);

    // The next generation starts clean.
    EXPECT_EQ(g.Gravar().size(), 41);
}

TEST(TZvSPEDFiscal, PastaInexistenteFalhaComErroDeArquivo) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    // SetPath accepts a folder that does not exist; the error comes when the file is written.
    g.sped.SetPath(g.pasta.path() + QStringLiteral("/nao/existe"));
    EXPECT_THROW(g.sped.GravarArquivo(), EZvArquivoErro);
    EXPECT_FALSE(g.sped.GeracaoIniciada());
}

TEST(TZvSPEDFiscal, BlocoCEmPartes) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    g.sped.Bloco_C()->ObterRegistroC001()->IND_MOV = imComDados;
    g.sped.IniciaGeracao();
    // With false the block is left open: C001 is written but not C990, and BlocoGravado stays
    // false while block 0 is already complete.
    g.sped.EscreverBlocoC(false);  // writes block 0 first
    EXPECT_FALSE(g.sped.Bloco_C()->BlocoGravado);
    EXPECT_TRUE(g.sped.Bloco_0()->BlocoGravado);
    // The lines are on disk when the call returns, so the temporary file can be read in
    // mid-generation.
    EXPECT_EQ(LerLinhas(g.sped.NomeArquivoTemporario()).last(), QStringLiteral("|C001|0|"));
    g.sped.EscreverBlocoC(false);
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("C001")).size(), 1);
    // C990 counts C001 and itself, so the second partial call added no line, and this last step
    // closed the block.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("C990")), QStringList{QStringLiteral("|C990|2|")});
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|C")).size(), 2);
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

TEST(TZvSPEDFiscal, BlocoEComDadosDeclaraE100EE110) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    g.sped.Bloco_E()->ObterRegistroE001()->IND_MOV = imComDados;
    const QStringList linhas = g.Gravar();
    // E100 and E110 are listed with a count of 0, so a 9900 entry does not prove that the record
    // has a line in the file.
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|E")),
              QStringList({QStringLiteral("|9900|E001|1|"), QStringLiteral("|9900|E100|0|"),
                           QStringLiteral("|9900|E110|0|"), QStringLiteral("|9900|E990|1|")}));
}

TEST(TZvSPEDFiscal, K010SoAPartirDaVersao017) {
    // Both rounds use the same dates, so the layout version in 0000 alone decides.
    for (const auto versao : {vl016, vl017}) {
        Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
        g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = versao;
        g.sped.Bloco_K()->ObterRegistroK001()->IND_MOV = imComDados;
        const QStringList linhas = g.Gravar();
        // The searched text includes the count 1, so an entry with 0 would not match.
        EXPECT_EQ(linhas.filter(QStringLiteral("|9900|K010|1|")).size(), versao == vl017 ? 1 : 0) << int(versao);
    }
}
