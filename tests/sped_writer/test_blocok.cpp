// Block K: lines by layout version and period, the reduced layout, counts and the checks that
// stop the file.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;

namespace {

// Lines keep the order of the file and include K001 and K990, so a comparison also checks the
// order of the registers.
QStringList BlocoK(const QStringList &linhas) { return LinhasDoBloco(linhas, u'K'); }

// Gives an empty text when the block is not in the file at all, which the 2015 case relies on.
QString ContagensK(const QStringList &linhas) { return ContagensDoBloco(linhas, u'K'); }

// January 2018 with block K open and one K100 over the month.
struct GeradorK : Gerador {
    // The last day is the first of the next month less one, so 2017 and 12 give 31 December 2017.
    // The base class receives the period first, because the body reads it back from sped to give
    // K100 exactly the same dates. Tests that need the K100 checks to pass depend on that match.
    explicit GeradorK(TZvVersaoLeiaute versao, int ano = 2018, int mes = 1)
        : Gerador(Dia(ano, mes, 1), zv::DiasDeData(QDate(ano, mes, 1).addMonths(1).addDays(-1))) {
        sped.Bloco_0()->ObterRegistro0000()->COD_VER = versao;
        k().ObterRegistroK001()->IND_MOV = imComDados;
        k100 = k().CriarRegistroK100();
        k100->DT_INI = sped.DT_INI();
        k100->DT_FIN = sped.DT_FIN();
    }
    TBloco_K &k() { return *sped.Bloco_K(); }
    // Points to a record held by the block. Writing discards the records, so use it only before
    // Gravar or GravarArquivo.
    TRegistroK100 *k100 = nullptr;
};

}  // namespace

// Every register is filled just enough to pass its checks, so that the whole tree is written. Many
// fields stay empty on purpose, and the expected lines show which empty values become blanks and
// which become zeros.
TEST(BlocoK, ArvoreCompletaNaOrdemDoLeiaute) {
    GeradorK g(vl017);
    TRegistroK100 &p = *g.k100;
    TRegistroK200 *k200 = g.k().CriarRegistroK200();
    // Must equal the DT_FIN of K100 exactly, otherwise the writer throws.
    k200->DT_EST = Dia(2018, 1, 31);
    k200->COD_ITEM = QStringLiteral("P1");
    k200->QTD = 10.25;
    TRegistroK210 *k210 = p.RegistroK210.CriarItem();
    // The order number and the start date require each other, and the end may not come before the
    // start nor fall outside K100.
    k210->DT_INI_OS = Dia(2018, 1, 2);
    k210->DT_FIN_OS = Dia(2018, 1, 3);
    k210->COD_DOC_OS = QStringLiteral("OS1");
    k210->QTD_ORI = 2;
    k210->RegistroK215.CriarItem()->QTD_DES = 1;
    TRegistroK220 *k220 = p.RegistroK220.CriarItem();
    k220->DT_MOV = Dia(2018, 1, 5);
    k220->COD_ITEM_ORI = QStringLiteral("A");
    k220->COD_ITEM_DEST = QStringLiteral("B");
    k220->QTD_ORI = 1;
    k220->QTD_DEST = 2;
    TRegistroK230 *k230 = p.RegistroK230.CriarItem();
    // The order has no end date, which is accepted; its field is left blank in the line.
    k230->DT_INI_OP = Dia(2018, 1, 2);
    k230->COD_DOC_OP = QStringLiteral("OP1");
    // Leaving on the very day production starts is the earliest date allowed. One day earlier is
    // refused, as the table of failed checks shows.
    k230->RegistroK235.CriarItem()->DT_SAIDA = Dia(2018, 1, 2);
    TRegistroK250 *k250 = p.RegistroK250.CriarItem();
    // K250 needs a date inside K100, and an unset one fails. The K255 below it can stay without a
    // date.
    k250->DT_PROD = Dia(2018, 1, 10);
    k250->RegistroK255.CriarItem();
    TRegistroK260 *k260 = p.RegistroK260.CriarItem();
    // The last day of K100 is still accepted; 1 February would stop the file.
    k260->DT_SAIDA = Dia(2018, 1, 31);
    k260->RegistroK265.CriarItem();
    TRegistroK270 *k270 = p.RegistroK270.CriarItem();
    k270->QTD_COR_NEG = -1.5;  // a negative correction is written
    // Only the filled side of a correction is written. The other side stays blank, unlike ordinary
    // quantities, which show 0,000000 when unset.
    k270->RegistroK275.CriarItem()->QTD_COR_POS = 0.5;
    TRegistroK280 *k280 = g.k().CriarRegistroK280();
    // A corrected stock must be dated before K100 starts, so 31 December passes and 1 January
    // would not.
    k280->DT_EST = Dia(2017, 12, 31);
    // K280 shows this with three decimals, 1,500, while the corrections in K270 and K275 have six.
    k280->QTD_COR_POS = 1.5;
    k280->IND_EST = ieInformanteEmTerceiros;
    k280->COD_PART = QStringLiteral("F1");
    TRegistroK290 *k290 = p.RegistroK290.CriarItem();
    k290->DT_INI_OP = Dia(2018, 1, 3);
    k290->COD_DOC_OP = QStringLiteral("C1");
    // Quantities in K291, K292, K301 and K302 must be above zero. The values 1 to 4 meet that and
    // tell the four lines apart.
    k290->RegistroK291.CriarItem()->QTD = 1;
    k290->RegistroK292.CriarItem()->QTD = 2;
    TRegistroK300 *k300 = p.RegistroK300.CriarItem();
    k300->DT_PROD = Dia(2018, 1, 4);
    k300->RegistroK301.CriarItem()->QTD = 3;
    k300->RegistroK302.CriarItem()->QTD = 4;
    // Filled last, yet K010 is expected right after K001: the layout decides the order, not the
    // order of filling.
    g.k().ObterRegistroK001()->RegistroK010.IND_TP_LEIAUTE = tlCompleto;

    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoK(linhas),
              Linhas({"|K001|0|", "|K010|1|", "|K100|01012018|31012018|", "|K200|31012018|P1|10,250|0||",
                      "|K210|02012018|03012018|OS1||2,000000|", "|K215||1,000000|",
                      "|K220|05012018|A|B|1,000000|2,000000|", "|K230|02012018||OP1||0,000000|",
                      "|K235|02012018||0,000000||", "|K250|10012018||0,000000|", "|K255|||0,000000||",
                      "|K260|||31012018|0,000000||0,000000|", "|K265||0,000000|0,000000|",
                      "|K270||||||-1,500000||", "|K275||0,500000|||", "|K280|31122017||1,500||1|F1|",
                      "|K290|03012018||C1|", "|K291||1,000000|", "|K292||2,000000|", "|K300|04012018|",
                      "|K301||3,000000|", "|K302||4,000000|", "|K990|23|"}));
    EXPECT_EQ(ContagensK(linhas), QStringLiteral("K001=1 K010=1 K100=1 K200=1 K210=1 K215=1 K220=1 K230=1 K235=1 "
                                                "K250=1 K255=1 K260=1 K265=1 K270=1 K275=1 K280=1 K290=1 K291=1 "
                                                "K292=1 K300=1 K301=1 K302=1 K990=1"));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

TEST(BlocoK, VersoesEPeriodos) {
    {  // up to "012": three decimals and no K010
        GeradorK g(vl012, 2016);
        // With no dates and no order number K230 passes: the fields become required only once one
        // of the others is filled. It is also created before K200 but written after it.
        g.k100->RegistroK230.CriarItem()->QTD_ENC = 1.5;
        TRegistroK200 *k200 = g.k().CriarRegistroK200();
        // Copied from K100 so that the two dates match exactly, as the K200 check demands.
        k200->DT_EST = g.k100->DT_FIN;
        const QStringList k = BlocoK(g.Gravar());
        EXPECT_EQ(k, Linhas({"|K001|0|", "|K100|01012016|31012016|", "|K200|31012016||0,000|0||",
                             "|K230|||||1,500|", "|K990|5|"}));
    }
    {  // K220 before 2018 has no QTD_DEST
        GeradorK g(vl011, 2017, 12);
        // The first day of K100 is inside the allowed range.
        g.k100->RegistroK220.CriarItem()->DT_MOV = Dia(2017, 12, 1);
        EXPECT_EQ(Filtrar(g.Gravar(), QStringLiteral("K220")), Linhas({"|K220|01122017|||0,000|"}));
    }
    {  // "017" with nothing below K001 but K010
        // Uses the plain generator because GeradorK would add a K100. The layout type is left
        // unset and comes out as 0.
        Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
        g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = vl017;
        g.sped.Bloco_K()->ObterRegistroK001()->IND_MOV = imComDados;
        EXPECT_EQ(BlocoK(g.Gravar()), Linhas({"|K001|0|", "|K010|0|", "|K990|3|"}));
    }
    {  // without movement the records are ignored
        GeradorK g(vl017);
        // The constructor marks the block as having data, so this has to be set afterwards. The
        // K200 created next has no date; since the block is without movement, it is neither
        // written nor checked.
        g.k().ObterRegistroK001()->IND_MOV = imSemDados;
        g.k().CriarRegistroK200();
        const QStringList linhas = g.Gravar();
        EXPECT_EQ(BlocoK(linhas), Linhas({"|K001|1|", "|K990|2|"}));
        EXPECT_EQ(ContagensK(linhas), QStringLiteral("K001=1 K990=1"));
    }
    {  // before 2016 block K does not exist
        // GeradorK still opens the block and adds a K100, but in December 2015 not even K001 and
        // K990 are written. The first case shows the block present one month later.
        GeradorK g(vl009, 2015, 12);
        const QStringList linhas = g.Gravar();
        EXPECT_TRUE(BlocoK(linhas).isEmpty());
        EXPECT_TRUE(ContagensK(linhas).isEmpty());
    }
}

TEST(BlocoK, LeiauteReduzidoA_partirDe018) {
    // Both types get the same registers. The simplified one must drop K210, K215 and K292 but keep
    // K290 and K291, in the lines as well as in the counts.
    for (const auto tipo : {tlSimplificado, tlCompleto}) {
        GeradorK g(vl018);
        g.k().ObterRegistroK001()->RegistroK010.IND_TP_LEIAUTE = tipo;
        // An order that would fail its checks: skipped, it is not checked either.
        TRegistroK210 *k210 = g.k100->RegistroK210.CriarItem();
        // The complete layout does run the checks, so there the order has a number and runs from 2
        // to 20 January. In the simplified one it has no number, and it starts on 1 March, after
        // both its own end and the end of K100.
        k210->COD_DOC_OS = tipo == tlCompleto ? QStringLiteral("OS") : QString();
        k210->DT_INI_OS = tipo == tlCompleto ? Dia(2018, 1, 2) : Dia(2018, 3, 1);
        k210->DT_FIN_OS = Dia(2018, 1, 20);
        k210->RegistroK215.CriarItem();
        TRegistroK290 *k290 = g.k100->RegistroK290.CriarItem();
        // K291 is written in both layouts and its quantity must be above zero, so it cannot be
        // left unset.
        k290->RegistroK291.CriarItem()->QTD = 1;
        k290->RegistroK292.CriarItem()->QTD = 1;
        const QStringList linhas = g.Gravar();
        QStringList registros;
        for (const QString &l : BlocoK(linhas)) registros << l.mid(1, 4);
        if (tipo == tlCompleto) {
            EXPECT_EQ(registros.join(u' '), QStringLiteral("K001 K010 K100 K210 K215 K290 K291 K292 K990"));
            EXPECT_TRUE(ContagensK(linhas).contains(QStringLiteral("K210=1 K215=1")));
        } else {
            EXPECT_EQ(registros.join(u' '), QStringLiteral("K001 K010 K100 K290 K291 K990"));
            EXPECT_FALSE(ContagensK(linhas).contains(QStringLiteral("K210")));
            EXPECT_FALSE(ContagensK(linhas).contains(QStringLiteral("K292")));
        }
    }
}

TEST(BlocoK, ChecagensInterrompemOArquivo) {
    // Each row starts from a valid January 2018 block and adds what breaks a rule. The K200 row
    // with a time adds 0.5 to the date, which is noon on 31 January: the comparison includes the
    // time of day, so the right day alone is not enough.
    const struct {
        const char *caso;
        std::function<void(GeradorK &)> preencher;
        // Where a record breaks two rules, the text shows which is checked first. K290 with only
        // DT_FIN_OP lacks both the start and the order number, and the start is the one reported.
        const char *mensagem;
        // True in the K210 rows only: those failures are expected as EZvSPEDFiscalException, the
        // others as some other std::runtime_error.
        bool fiscal;
    } casos[] = {
        {"K100 antes do período", [](GeradorK &g) { g.k100->DT_INI = Dia(2017, 12, 31); },
         "A data inicial está fora do periodo do EFD!", false},
        {"K100 depois do período", [](GeradorK &g) { g.k100->DT_FIN = Dia(2018, 2, 1); },
         "A data final está fora do periodo do EFD!", false},
        {"K200 com hora", [](GeradorK &g) { g.k().CriarRegistroK200()->DT_EST = Dia(2018, 1, 31) + 0.5; },
         "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100",
         false},
        {"K200 de terceiros sem participante",
         [](GeradorK &g) {
             TRegistroK200 *r = g.k().CriarRegistroK200();
             // The date is right, so the check of the stock date passes and the missing
             // participant is what gets reported.
             r->DT_EST = Dia(2018, 1, 31);
             r->IND_EST = ieInformanteEmTerceiros;
             // Blanks alone count as no participant.
             r->COD_PART = QStringLiteral("   ");
         },
         "O campo COD_PART será obrigatório conforme informação do campo IND_EST", false},
        {"K210 com ordem sem início", [](GeradorK &g) { g.k100->RegistroK210.CriarItem()->COD_DOC_OS = "OS"; },
         "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS", true},
        {"K210 com início sem ordem", [](GeradorK &g) { g.k100->RegistroK210.CriarItem()->DT_INI_OS = Dia(2018, 1, 2); },
         "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.", true},
        {"K210 começando depois do K100",
         [](GeradorK &g) {
             TRegistroK210 *r = g.k100->RegistroK210.CriarItem();
             r->COD_DOC_OS = QStringLiteral("OS");
             // One day after the DT_FIN of K100, the nearest date that fails.
             r->DT_INI_OS = Dia(2018, 2, 1);
         },
         "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.", true},
        {"K210 terminando fora do K100",
         [](GeradorK &g) {
             TRegistroK210 *r = g.k100->RegistroK210.CriarItem();
             r->COD_DOC_OS = QStringLiteral("OS");
             // An order may start before the period, so December raises no error here. Only the
             // end, 1 February, is outside K100.
             r->DT_INI_OS = Dia(2017, 12, 1);
             r->DT_FIN_OS = Dia(2018, 2, 1);
         },
         "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100", true},
        {"K210 invertida",
         [](GeradorK &g) {
             TRegistroK210 *r = g.k100->RegistroK210.CriarItem();
             r->COD_DOC_OS = QStringLiteral("OS");
             // Both dates lie inside K100, so their order is the only rule broken.
             r->DT_INI_OS = Dia(2018, 1, 20);
             r->DT_FIN_OS = Dia(2018, 1, 10);
         },
         "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS", true},
        {"K220 fora do K100", [](GeradorK &g) { g.k100->RegistroK220.CriarItem()->DT_MOV = Dia(2018, 2, 1); },
         "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100", false},
        {"K230 sem início", [](GeradorK &g) { g.k100->RegistroK230.CriarItem()->DT_FIN_OP = Dia(2018, 1, 9); },
         "O campo DT_INI_OS será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP", false},
        {"K230 sem ordem", [](GeradorK &g) { g.k100->RegistroK230.CriarItem()->DT_INI_OP = Dia(2018, 1, 9); },
         "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OS ou DT_FIN_OS", false},
        {"K235 antes da produção",
         [](GeradorK &g) {
             TRegistroK230 *r = g.k100->RegistroK230.CriarItem();
             // The order number and the start are both filled, which lets K230 pass and leaves the
             // date of its K235 child, one day before the start, as the failure.
             r->COD_DOC_OP = QStringLiteral("OP");
             r->DT_INI_OP = Dia(2018, 1, 9);
             r->RegistroK235.CriarItem()->DT_SAIDA = Dia(2018, 1, 8);
         },
         "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do Registro K230",
         false},
        {"K250 fora do K100", [](GeradorK &g) { g.k100->RegistroK250.CriarItem(); },
         "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100", false},
        {"K260 depois do K100", [](GeradorK &g) { g.k100->RegistroK260.CriarItem()->DT_SAIDA = Dia(2018, 2, 1); },
         "A data de saída deve ser menor ou igual a DT_FIN do Registro K100", false},
        {"K280 no início do K100", [](GeradorK &g) { g.k().CriarRegistroK280()->DT_EST = Dia(2018, 1, 1); },
         "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do "
         "Registro K100",
         false},
        {"K290 sem início", [](GeradorK &g) { g.k100->RegistroK290.CriarItem()->COD_DOC_OP = "C"; },
         "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP", false},
        {"K290 sem ordem", [](GeradorK &g) { g.k100->RegistroK290.CriarItem()->DT_FIN_OP = Dia(2018, 1, 9); },
         "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP", false},
        {"K290 só com início", [](GeradorK &g) { g.k100->RegistroK290.CriarItem()->DT_INI_OP = Dia(2018, 1, 9); },
         "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP", false},
        {"K291 zero", [](GeradorK &g) { g.k100->RegistroK290.CriarItem()->RegistroK291.CriarItem(); },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K291",
         false},
        {"K292 zero", [](GeradorK &g) { g.k100->RegistroK290.CriarItem()->RegistroK292.CriarItem(); },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K292",
         false},
        {"K300 fora do K100", [](GeradorK &g) { g.k100->RegistroK300.CriarItem()->DT_PROD = Dia(2018, 2, 1); },
         "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100", false},
        {"K301 negativo",
         [](GeradorK &g) {
             TRegistroK300 *r = g.k100->RegistroK300.CriarItem();
             // K300 needs a date inside K100, or its own check would fail before the quantity
             // below is the issue.
             r->DT_PROD = Dia(2018, 1, 2);
             r->RegistroK301.CriarItem()->QTD = -1;
         },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K301",
         false},
        {"K302 zero",
         [](GeradorK &g) {
             TRegistroK300 *r = g.k100->RegistroK300.CriarItem();
             r->DT_PROD = Dia(2018, 1, 2);
             // The quantity stays at its default of zero, which is refused just like the negative
             // one in K301.
             r->RegistroK302.CriarItem();
         },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K302",
         false},
    };
    for (const auto &c : casos) {
        // A failure discards the records, so each case builds its own generator.
        GeradorK g(vl017);
        c.preencher(g);
        // Stays in place if nothing is thrown, so the comparison then fails with a readable text
        // instead of an empty one.
        QString mensagem = QStringLiteral("<nada lançado>");
        bool fiscal = false;
        try {
            g.sped.GravarArquivo();
        } catch (const std::runtime_error &e) {
            mensagem = MensagemErro(e);
            // Casting the address gives a null pointer when the exception is of another type, so
            // the cast itself cannot throw. Both kinds arrive through the std::runtime_error
            // handler.
            fiscal = dynamic_cast<const EZvSPEDFiscalException *>(&e) != nullptr;
        }
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_EQ(fiscal, c.fiscal) << c.caso;
        // The records are discarded after the failure; the incomplete file never appears.
        EXPECT_TRUE(g.sped.Bloco_K()->ObterRegistroK001()->RegistroK100.isEmpty()) << c.caso;
        EXPECT_FALSE(QFile::exists(g.Arquivo())) << c.caso;
    }
}

// Each date sits on the last day its check allows: K200 on the end of K100, K280 on the day before
// its start, K220 on its final day. Under vl013 the stock registers have three decimals while K220
// already has six.
TEST(BlocoK, ValoresAceitosNosLimites) {
    GeradorK g(vl013);
    TRegistroK200 *k200 = g.k().CriarRegistroK200();
    k200->DT_EST = Dia(2018, 1, 31);
    k200->IND_EST = ieInformanteEmSeuPoder;  // own stock needs no participant
    TRegistroK280 *k280 = g.k().CriarRegistroK280();
    k280->DT_EST = Dia(2017, 12, 31);
    k280->QTD_COR_NEG = 2;
    TRegistroK220 *k220 = g.k100->RegistroK220.CriarItem();
    k220->DT_MOV = Dia(2018, 1, 31);
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("K200")), Linhas({"|K200|31012018||0,000|0||"}));
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("K280")), Linhas({"|K280|31122017|||2,000|0||"}));
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("K220")), Linhas({"|K220|31012018|||0,000000|0,000000|"}));
}

// Neither creator makes a missing K100 by itself; both throw and name the register that was asked
// for.
TEST(BlocoK, CriadoresPedemOK100) {
    TBloco_K k;
    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { k.CriarRegistroK200(); }),
              QStringLiteral("O registro K200 deve ser filho do registro K100, e não existe nenhum K100 pai!"));
    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { k.CriarRegistroK280(); }),
              QStringLiteral("O registro K280 deve ser filho do registro K100, e não existe nenhum K100 pai!"));
    k.CriarRegistroK100();
    // Two parents show that children go to the latest one. Only two children are created, so a sum
    // of 2 on this record means that neither went to the first.
    TRegistroK100 *ultimo = k.CriarRegistroK100();
    k.CriarRegistroK200();
    k.CriarRegistroK280();
    EXPECT_EQ(ultimo->RegistroK200.Count() + ultimo->RegistroK280.Count(), 2);
}

TEST(BlocoK, SegundaGeracaoSemOsContadoresDaPrimeira) {
    GeradorK g(vl017);
    // Gives the first file a register that the second lacks, so a counter left over from the first
    // run would show up as K260=1.
    g.k100->RegistroK260.CriarItem()->DT_SAIDA = Dia(2018, 1, 5);
    EXPECT_TRUE(ContagensK(g.Gravar()).contains(QStringLiteral("K260=1")));
    // Every record was discarded, register 0000 too.
    g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = vl017;
    // The first run cleared this too, so the block has to be opened again. No K100 is created this
    // time, which leaves only K001, K010 and K990 to be counted.
    g.k().ObterRegistroK001()->IND_MOV = imComDados;
    EXPECT_EQ(ContagensK(g.Gravar()), QStringLiteral("K001=1 K010=1 K990=1"));
}
