// The published layout, field by field: the version of each period with the fields it added,
// the layout's own decimals over the money mask, counts and codes, registers that a period does
// not have yet, and the consolidated communication bills D600, D610 and D690.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;
using zv::Currency;

namespace {

// Currency holds ten-thousandths, so a value passed here keeps at most four decimals; fields that
// need more are filled with a plain double.
Currency R(double valor) { return Currency::fromDouble(valor); }

// The layout's numeric format: the given decimals, "," as separator.
QString Decimal(double valor, int casas) { return QString::number(valor, 'f', casas).replace(u'.', u','); }

// A number of fixed width, zeros on the left.
QString Largura(qint64 valor, int largura) { return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0')); }

// Day, month and year with no separators: 31 January 2023 is "31012023".
QString Data(int ano, int mes, int dia) { return QDate(ano, mes, dia).toString(QStringLiteral("ddMMyyyy")); }

// A month of a year written in the version of that year, with the money mask of the component.
struct GeradorMes : Gerador {
    // The period ends on the last day of the month, found as the day before the first of the next
    // one: 1 January goes to 1 February and back to 31 January. This holds for months of any
    // length, leap years included.
    GeradorMes(int ano, TZvVersaoLeiaute versao, int mes = 1)
        : Gerador(Dia(ano, mes, 1), zv::DiasDeData(QDate(ano, mes, 1).addMonths(1).addDays(-1))) {
        TRegistro0000 &r = *sped.Bloco_0()->ObterRegistro0000();
        // The version is set by the caller and not derived from the year, so the two arguments
        // must be kept in step.
        r.COD_VER = versao;
        r.IND_PERFIL = ipPerfilB;
    }
};

// The fields after REG of the only line of a register.
QStringList CamposDe(const QStringList &linhas, const char *registro) {
    // Returns the fields without REG, so field n of the layout is at index n - 2.
    const QStringList l = Filtrar(linhas, QLatin1String(registro));
    // ASSERT can't be used in a function that returns a value, so the failure is recorded and the
    // test goes on. With no line the result is empty, and callers read it through value(), which
    // gives an empty text for an index out of range.
    EXPECT_EQ(l.size(), 1) << registro;
    return l.isEmpty() ? QStringList() : Campos(l.first());
}

// One C330, C380, C430 and C480 under their parents, each filled by `preencher`.
template <class F>
void RessarcimentosC330(TBloco_C &c, F &&preencher) {
    // Parents come first: CriarRegistroC321 and CriarRegistroC370 take no parent argument, so what
    // they attach to can only come from the records created before them.
    c.CriarRegistroC300();
    c.CriarRegistroC320();
    preencher(*c.CriarRegistroC321()->RegistroC330.CriarItem());
    c.CriarRegistroC350();
    preencher(*c.CriarRegistroC370()->RegistroC380.CriarItem());
    // C430 and C480 hang from the same C405, by two branches: C420 and C425 for one, C460 and C470
    // for the other.
    TRegistroC405 *z = c.ObterRegistroC001()->RegistroC400.CriarItem()->RegistroC405.CriarItem();
    preencher(*z->RegistroC420.CriarItem()->RegistroC425.CriarItem()->RegistroC430.CriarItem());
    preencher(*z->RegistroC460.CriarItem()->RegistroC470.CriarItem()->RegistroC480.CriarItem());
}

}  // namespace

// The same data is written under three versions, so a difference in the number of fields can come
// only from the version.
TEST(Leiaute, VersoesDe2025E2026ComOsCamposQueTrouxeram) {
    // Field counts with REG: D700 31, then 32 with DED; D750 16, then 17; 1310 10, then 11 with CAP_TANQUE.
    const struct {
        int ano;
        TZvVersaoLeiaute versao;
        int d700, d750, r1310;
    } casos[] = {{2024, vl018, 31, 16, 10}, {2025, vl019, 32, 17, 10}, {2026, vl020, 32, 17, 11}};
    for (const auto &c : casos) {
        GeradorMes g(c.ano, c.versao);
        TRegistroD001 &d001 = *g.sped.Bloco_D()->ObterRegistroD001();
        d001.IND_MOV = imComDados;
        TRegistroD700 *nfcom = d001.RegistroD700.CriarItem();
        nfcom->COD_MOD = QStringLiteral("62");
        // DED is filled for 2024 too: its absence from that file has to be the work of the version
        // and not of an empty value. The same goes for CAP_TANQUE before 2026.
        nfcom->DED = R(7.5);
        d001.RegistroD750.CriarItem()->DED = R(7.5);
        TRegistro1001 &r1001 = *g.sped.Bloco_1()->ObterRegistro1001();
        r1001.IND_MOV = imComDados;
        TRegistro1310 *tanque = r1001.Registro1300.CriarItem()->Registro1310.CriarItem();
        tanque->NUM_TANQUE = QStringLiteral("001");
        // Four decimals in and three out: the field is read back as "15000,123".
        tanque->CAP_TANQUE = 15000.1234;
        const QStringList linhas = g.Gravar();

        EXPECT_EQ(Campos(linhas.first()).first(), QStringLiteral("%1").arg(c.ano - 2006, 3, 10, QLatin1Char('0')))
            << c.ano;  // "018" for 2024, one more each year
        const QStringList d700 = CamposDe(linhas, "D700"), d750 = CamposDe(linhas, "D750"),
                          r1310 = CamposDe(linhas, "1310");
        // Campos leaves REG out while the layout's numbering counts it, hence the 1 added.
        EXPECT_EQ(d700.size() + 1, c.d700) << c.ano;
        EXPECT_EQ(d750.size() + 1, c.d750) << c.ano;
        EXPECT_EQ(r1310.size() + 1, c.r1310) << c.ano;
        // The new fields are the last ones of their registers: index 30 is field 32 of D700 and
        // index 15 is field 17 of D750. The comparison relies on the enum's values growing with
        // the version.
        if (c.versao >= vl019) {
            EXPECT_EQ(d700.value(30), Decimal(7.5, 2));
            EXPECT_EQ(d750.value(15), Decimal(7.5, 2));
        }
        if (c.versao >= vl020) {
            // Index 9 is field 11, the last of 1310.
            EXPECT_EQ(r1310.value(9), Decimal(15000.1234, 3));
        }
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    }
}

// One 2023 file under the money mask "#0.00"; each case is a field of the layout (numbered with
// REG as 1) and the text its format gives for the value filled.
TEST(Leiaute, CadaCampoNoFormatoDoLeiaute) {
    // All the records go into one file, with one line of each register that is checked, because
    // CamposDe expects exactly one.
    GeradorMes g(2023, vl017);
    g.sped.Bloco_0()->ObterRegistro0000()->UF = QStringLiteral("DF");  // block B is the Federal District's

    TBloco_C &c = *g.sped.Bloco_C();
    c.ObterRegistroC001()->IND_MOV = imComDados;
    TRegistroC100 *nota = c.CriarRegistroC100();
    nota->COD_MOD = QStringLiteral("01");
    TRegistroC170 *item = nota->RegistroC170.CriarItem();
    // More decimals than the field takes, so that rounding shows: six decimals give "1,234568".
    item->RegistroC181.CriarItem()->QUANT_CONV = 1.2345678;
    // Three decimals give "0,124"; the money mask would give "0,12".
    item->RegistroC176.CriarItem()->VL_UNIT_RES_FCP_ST = R(0.1237);
    // Generic, because it is applied to the records of C330, C380, C430 and C480 in turn.
    auto ressarcimento = [](auto &r) {
        r.QUANT_CONV = R(1.2345);
        r.VL_UNIT_CONV = R(3.4567);
        // An amount that the money mask would turn into "0,00"; with six decimals it must be
        // "0,000800".
        r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV = R(0.0008);
    };
    RessarcimentosC330(c, ressarcimento);
    TRegistroC600 *consolidada = c.ObterRegistroC001()->RegistroC600.CriarItem();
    // Counts are kept as Currency but written as whole numbers: "3" and not "3,00".
    consolidada->QTD_CONS = R(3);
    consolidada->QTD_CANC = R(1);
    consolidada->CONS = R(1500);
    consolidada->RegistroC610.CriarItem()->QTD = 1.23456;
    TRegistroC690 *analitico = consolidada->RegistroC690.CriarItem();
    // Four different amounts, so that two swapped columns can't go unnoticed.
    analitico->VL_OPR = R(300);
    analitico->VL_BC_ICMS = R(200);
    analitico->VL_ICMS = R(36);
    analitico->VL_RED_BC = R(50);
    auto conversao = [](TRegistroC815 &r) {
        r.QUANT_CONV = 1.2345678;
        r.VL_UNIT_CONV = 2.34567;
        r.VL_UNIT_ICMS_NA_OPERACAO_CONV = 0.12345;
        // Two fields far apart in the line, 11 and 14, get the same value: six decimals in C815
        // give "0,123456" and three in C880 give "0,123".
        r.VL_UNIT_ICMS_ST_CONV_REST = r.VL_UNIT_FCP_ST_CONV_COMPL = 0.123456;
    };
    TRegistroC810 *cupom = c.ObterRegistroC001()->RegistroC800.CriarItem()->RegistroC810.CriarItem();
    cupom->QTD = 1.234567;
    conversao(cupom->RegistroC815);
    TRegistroC870 *sat = c.ObterRegistroC001()->RegistroC860.CriarItem()->RegistroC870.CriarItem();
    sat->QTD = 1.234567;
    // C880 is filled by the same function, but its unit values have three decimals: 2.34567 is
    // "2,345670" in C815 and "2,346" here. QUANT_CONV has six in both.
    conversao(sat->RegistroC880);

    TRegistroD001 &d001 = *g.sped.Bloco_D()->ObterRegistroD001();
    d001.IND_MOV = imComDados;
    // Seven digits in a field of nine: "001234567".
    d001.RegistroD350.CriarItem()->RegistroD355.CriarItem()->NUM_COO_FIN = 1234567;
    // Rounded to three decimals: "1,235".
    d001.RegistroD500.CriarItem()->RegistroD510.CriarItem()->QTD = R(1.2346);
    d001.RegistroD750.CriarItem()->QTD_CONS = R(42);

    TRegistroG001 &g001 = *g.sped.Bloco_G()->ObterRegistroG001();
    g001.IND_MOV = imComDados;
    g001.RegistroG110.CriarItem()->RegistroG125.CriarItem()->RegistroG130.CriarItem()->RegistroG140.CriarItem()->QTDE =
        1.234567;

    TRegistro1001 &r1001 = *g.sped.Bloco_1()->ObterRegistro1001();
    r1001.IND_MOV = imComDados;
    // A code of two digits, so 1 is written as "01".
    r1001.Registro1390.CriarItem()->Registro1391.CriarItem()->TP_RESIDUO = 1;
    r1001.Registro1800.CriarItem()->IND_RAT = R(0.2469);

    TRegistroB001 &b001 = *g.sped.Bloco_B()->ObterRegistroB001();
    b001.IND_MOV = imComDados;
    b001.RegistroB030.CriarItem()->QTD_CANC = R(3);  // its four amounts stay zero
    b001.RegistroB350.CriarItem()->QTD_OCOR = R(7);
    b001.RegistroB500.CriarItem()->QTD_PROF = R(2);

    const QStringList linhas = g.Gravar();
    const struct {
        const char *registro;
        int campo;  // 0: the last one
        QString texto;
    } casos[] = {
        // C690: VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC in this order.
        {"C690", 5, Decimal(300, 2)}, {"C690", 6, Decimal(200, 2)}, {"C690", 7, Decimal(36, 2)},
        {"C690", 8, Decimal(50, 2)},
        // Quantities and unit values keep their own decimals under the money mask.
        {"C181", 3, Decimal(1.2345678, 6)}, {"C176", 0, Decimal(0.1237, 3)},
        {"C330", 3, Decimal(1.2345, 6)}, {"C330", 5, Decimal(3.4567, 6)}, {"C330", 10, Decimal(0.0008, 6)},
        {"C380", 3, Decimal(1.2345, 6)}, {"C380", 5, Decimal(3.4567, 6)},
        {"C430", 3, Decimal(1.2345, 6)}, {"C430", 5, Decimal(3.4567, 6)},
        {"C480", 3, Decimal(1.2345, 6)}, {"C480", 5, Decimal(3.4567, 6)},
        {"C610", 4, Decimal(1.23456, 3)}, {"C810", 4, Decimal(1.234567, 5)}, {"C870", 3, Decimal(1.234567, 5)},
        {"C815", 3, Decimal(1.2345678, 6)}, {"C815", 5, Decimal(2.34567, 6)}, {"C815", 6, Decimal(0.12345, 6)},
        {"C815", 11, Decimal(0.123456, 6)}, {"C815", 14, Decimal(0.123456, 6)},
        {"C880", 3, Decimal(1.2345678, 6)}, {"C880", 5, Decimal(2.34567, 3)}, {"C880", 6, Decimal(0.12345, 3)},
        {"C880", 11, Decimal(0.123456, 3)}, {"C880", 14, Decimal(0.123456, 3)},
        {"D510", 5, Decimal(1.2346, 3)}, {"G140", 4, Decimal(1.234567, 5)}, {"1800", 5, Decimal(0.2469, 4)},
        // Codes and counts.
        {"1391", 19, Largura(1, 2)}, {"D355", 5, Largura(1234567, 9)},
        {"C600", 7, QString::number(3)}, {"C600", 8, QString::number(1)}, {"C600", 12, QString::number(1500)},
        {"D750", 5, QString::number(42)}, {"B030", 7, QString::number(3)}, {"B350", 5, QString::number(7)},
        {"B500", 3, QString::number(2)},
        // Required amounts of B030: zero is "0,00".
        {"B030", 8, Decimal(0, 2)}, {"B030", 9, Decimal(0, 2)}, {"B030", 10, Decimal(0, 2)},
        {"B030", 11, Decimal(0, 2)},
    };
    for (const auto &caso : casos) {
        // Read again for each case, so a register with no line, or with more than one, is reported
        // under its own name.
        const QStringList campos = CamposDe(linhas, caso.registro);
        // Field 5 of C690 is at index 3, since the list starts at field 2. For the last field of
        // an empty list the index is -1, and value() then gives an empty text.
        const QString campo = caso.campo == 0 ? campos.value(campos.size() - 1) : campos.value(caso.campo - 2);
        EXPECT_EQ(campo, caso.texto) << caso.registro << " campo " << caso.campo;
    }
}

// The unit values of the conversion registers, from the layout's format table: every such field
// holds 9.9338 (9.93384 where the record keeps more than four decimals) and comes out with the
// field's own decimals.
TEST(Leiaute, ValoresUnitariosComAsCasasDoLeiaute) {
    GeradorMes g(2023, vl017);
    TBloco_C &c = *g.sped.Bloco_C();
    c.ObterRegistroC001()->IND_MOV = imComDados;
    // The fifth decimal tells the formats apart: "9,933840" with six decimals and "9,934" with
    // three.
    const double v = 9.93384;
    // Wrapping the number once lets a whole chain of assignments hand the same QVariant from field
    // to field.
    const QVariant var = v;
    TRegistroC100 *nota = c.CriarRegistroC100();
    nota->COD_MOD = QStringLiteral("01");
    TRegistroC181 &c181 = *nota->RegistroC170.CriarItem()->RegistroC181.CriarItem();
    // Ten fields, matching the range 12 to 21 checked for C181.
    c181.VL_UNIT_CONV_SAIDA = c181.VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA = c181.VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA =
        c181.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA = c181.VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA =
            c181.VL_UNIT_ICMS_OP_CONV_SAIDA = c181.VL_UNIT_ICMS_ST_CONV_REST = c181.VL_UNIT_FCP_ST_CONV_REST =
                c181.VL_UNIT_ICMS_ST_CONV_COMPL = c181.VL_UNIT_FCP_ST_CONV_COMPL = var;
    auto variantes = [&](auto &r) {
        r.VL_UNIT_ICMS_NA_OPERACAO_CONV = r.VL_UNIT_ICMS_OP_CONV = r.VL_UNIT_ICMS_OP_ESTOQUE_CONV =
            r.VL_UNIT_ICMS_ST_ESTOQUE_CONV = r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV = r.VL_UNIT_ICMS_ST_CONV_REST =
                r.VL_UNIT_FCP_ST_CONV_REST = r.VL_UNIT_ICMS_ST_CONV_COMPL = r.VL_UNIT_FCP_ST_CONV_COMPL = var;
    };
    TRegistroC185 &c185 = *nota->RegistroC185.CriarItem();
    c185.VL_UNIT_CONV = v;
    variantes(c185);
    TRegistroC186 &c186 = *nota->RegistroC186.CriarItem();
    // Five fields, matching the range 15 to 19 checked for C186.
    c186.VL_UNIT_CONV_ENTRADA = c186.VL_UNIT_ICMS_OP_CONV_ENTRADA = c186.VL_UNIT_BC_ICMS_ST_CONV_ENTRADA =
        c186.VL_UNIT_ICMS_ST_CONV_ENTRADA = c186.VL_UNIT_FCP_ST_CONV_ENTRADA = v;
    // C330 and its kin keep four decimals.
    auto ressarcimento = [&](TRegistroC330 &r) {
        // Six fields take Currency and the four below take a double. With 9.9338 both kinds must
        // give the same "9,933800", so one expected text serves the whole range 5 to 14.
        r.VL_UNIT_CONV = r.VL_UNIT_ICMS_NA_OPERACAO_CONV = r.VL_UNIT_ICMS_OP_CONV = r.VL_UNIT_ICMS_OP_ESTOQUE_CONV =
            r.VL_UNIT_ICMS_ST_ESTOQUE_CONV = r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV = R(9.9338);
        r.VL_UNIT_ICMS_ST_CONV_REST = r.VL_UNIT_FCP_ST_CONV_REST = r.VL_UNIT_ICMS_ST_CONV_COMPL =
            r.VL_UNIT_FCP_ST_CONV_COMPL = 9.9338;
    };
    RessarcimentosC330(c, ressarcimento);
    auto conversao = [&](TRegistroC815 &r) {
        r.VL_UNIT_CONV = v;
        variantes(r);
    };
    // C815 is a single record held inside C810, not a list, so it is filled directly with no item
    // to create; C880 stands in C870 in the same way.
    conversao(c.ObterRegistroC001()->RegistroC800.CriarItem()->RegistroC810.CriarItem()->RegistroC815);
    conversao(c.ObterRegistroC001()->RegistroC860.CriarItem()->RegistroC870.CriarItem()->RegistroC880);
    const QStringList linhas = g.Gravar();

    // Register, first and last unit-value field (REG is field 1), decimals.
    const struct {
        const char *registro;
        int primeiro, ultimo, casas;
        double valor;
    } formatos[] = {
        {"C181", 12, 21, 6, v},      {"C185", 9, 17, 6, v},       {"C186", 15, 19, 6, v},
        {"C330", 5, 14, 6, 9.9338},  {"C380", 5, 14, 6, 9.9338},  {"C430", 5, 14, 6, 9.9338},
        {"C480", 5, 14, 6, 9.9338},  {"C815", 5, 14, 6, v},       {"C880", 5, 14, 3, v},
    };
    // Every field of a range is compared with one text, which is possible because they all hold
    // the same value. The decimals are what matters here; a wrong one names its register and
    // field.
    for (const auto &f : formatos) {
        const QStringList campos = CamposDe(linhas, f.registro);
        for (int campo = f.primeiro; campo <= f.ultimo; ++campo)
            EXPECT_EQ(campos.value(campo - 2), Decimal(f.valor, f.casas)) << f.registro << " campo " << campo;
    }
}

// Each register with the year of the layout that brought it in.
TEST(Leiaute, RegistroAntesDoSeuLeiauteNaoEGeradoEEAvisado) {
    // Every register is filled in every period, so what keeps it out of a file is the date of its
    // layout and not missing data.
    const struct {
        const char *registro;
        int desde;
    } registros[] = {
        {"C180", 2020}, {"C185", 2020}, {"C330", 2020}, {"C380", 2020}, {"C430", 2020}, {"C480", 2020},
        {"C591", 2020}, {"C595", 2020}, {"C597", 2020}, {"C810", 2020}, {"C815", 2020}, {"C870", 2020},
        {"C880", 2020}, {"1250", 2020}, {"1255", 2020}, {"H030", 2020}, {"C181", 2021}, {"C186", 2021},
        {"1601", 2022},
    };
    const struct {
        int ano;
        TZvVersaoLeiaute versao;
    } periodos[] = {{2019, vl013}, {2020, vl014}, {2021, vl015}, {2023, vl017}};
    // Of the 19 registers, none is due in 2019; 2020 has the first 16, 2021 adds C181 and C186,
    // and 2023 has them all. 1601 dates from 2022, so it is still refused in the 2021 file.
    for (const auto &p : periodos) {
        GeradorMes g(p.ano, p.versao);
        TBloco_C &c = *g.sped.Bloco_C();
        c.ObterRegistroC001()->IND_MOV = imComDados;
        TRegistroC100 *nota = c.CriarRegistroC100();
        nota->COD_MOD = QStringLiteral("01");
        // C180 and C181 share this item, yet they came in with different layouts: the 2020 file
        // must keep the first and drop the second.
        TRegistroC170 *item = nota->RegistroC170.CriarItem();
        item->RegistroC180.CriarItem();
        item->RegistroC181.CriarItem();
        nota->RegistroC185.CriarItem();
        nota->RegistroC186.CriarItem();
        c.CriarRegistroC300();
        c.CriarRegistroC320();
        c.CriarRegistroC321()->RegistroC330.CriarItem();
        c.CriarRegistroC350();
        c.CriarRegistroC370()->RegistroC380.CriarItem();
        TRegistroC405 *z = c.ObterRegistroC001()->RegistroC400.CriarItem()->RegistroC405.CriarItem();
        z->RegistroC420.CriarItem()->RegistroC425.CriarItem()->RegistroC430.CriarItem();
        z->RegistroC460.CriarItem()->RegistroC470.CriarItem()->RegistroC480.CriarItem();
        TRegistroC500 *conta = c.CriarRegistroC500();
        conta->COD_MOD = QStringLiteral("06");
        conta->RegistroC590.CriarItem()->RegistroC591.CriarItem();
        conta->RegistroC595.CriarItem()->RegistroC597.CriarItem();
        // C815 is written along with its C810, and C880 along with its C870, so neither needs a
        // call of its own.
        c.ObterRegistroC001()->RegistroC800.CriarItem()->RegistroC810.CriarItem();
        c.ObterRegistroC001()->RegistroC860.CriarItem()->RegistroC870.CriarItem();
        TRegistro1001 &r1001 = *g.sped.Bloco_1()->ObterRegistro1001();
        r1001.IND_MOV = imComDados;
        r1001.Registro1250.CriarItem()->Registro1255.CriarItem();
        r1001.Registro1601.CriarItem();
        TBloco_H &h = *g.sped.Bloco_H();
        h.ObterRegistroH001()->IND_MOV = imComDados;
        h.CriarRegistroH005();
        h.CriarRegistroH010()->RegistroH030.CriarItem();
        const QStringList linhas = g.Gravar();

        for (const auto &r : registros) {
            const QString codigo = QLatin1String(r.registro);
            // The year the register came in already counts: C181 is expected in the file of
            // January 2021.
            const bool existe = p.ano >= r.desde;
            EXPECT_EQ(Filtrar(linhas, codigo).size(), existe ? 1 : 0) << r.registro << " " << p.ano;
            // A refused register must have no 9900 entry at all; an entry with a count of zero
            // would fail here.
            EXPECT_EQ(linhas.filter(QStringLiteral("|9900|") + codigo + u'|').size(), existe ? 1 : 0)
                << r.registro << " " << p.ano;
            // The messages begin with block and register, as in "(C-C180) " or "(1-1601) "; the
            // block is the first character of the code.
            const QString prefixo = QStringLiteral("(%1-%2) ").arg(codigo.left(1), codigo);
            int avisos = 0;
            // Adds 1 for each message that has both the register's prefix and the first day of its
            // layout, such as 01/01/2020 for C180.
            for (const QString &e : g.erros)
                avisos += e.startsWith(prefixo) && e.contains(QStringLiteral("01/01/%1").arg(r.desde));
            // Exactly one message for each refused register, even when its parent is refused too:
            // in 2019 both C810 and the C815 inside it must be reported. An accepted register
            // gives none.
            EXPECT_EQ(avisos, existe ? 0 : 1) << r.registro << " " << p.ano;
        }
        // The counts are those of the lines written.
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size())) << p.ano;
        // value(0) gives an empty text if C990 is missing, so the comparison fails instead of
        // reading past the list.
        EXPECT_EQ(Filtrar(linhas, QStringLiteral("C990")).value(0),
                  QStringLiteral("|C990|%1|").arg(LinhasDoBloco(linhas, u'C').size()))
            << p.ano;
    }
}

// Whole lines are compared, so a field that is missing, extra or out of place fails even where
// single values would match. Some amounts are left unset on purpose to show what is written for
// them.
TEST(Leiaute, ConsolidacaoD600ComSeusCampos) {
    GeradorMes g(2023, vl017);
    TRegistroD001 &d001 = *g.sped.Bloco_D()->ObterRegistroD001();
    d001.IND_MOV = imComDados;
    TRegistroD600 *r = d001.RegistroD600.CriarItem();
    r->COD_MOD = QStringLiteral("21");
    r->COD_MUN = QStringLiteral("3550308");
    r->SER = QStringLiteral("A1");
    // Shorter than its field: SUB becomes "001" and COD_CONS, just below, "01".
    r->SUB = QStringLiteral("1");
    r->COD_CONS = QStringLiteral("1");
    r->QTD_CONS = R(3);
    r->DT_DOC = Dia(2023, 1, 31);
    r->VL_DOC = R(1000.5);
    r->VL_SERV = R(900);
    r->VL_BC_ICMS = R(900);
    r->VL_ICMS = R(162);
    r->VL_PIS = R(5.85);
    r->VL_COFINS = R(27);
    TRegistroD610 *item = r->RegistroD610.CriarItem();
    // Numeric codes held as text are padded too: "101" goes out as "0101" in four positions, and
    // CST_ICMS "90" as "090" in three.
    item->COD_CLASS = QStringLiteral("101");
    item->COD_ITEM = QStringLiteral("SERV1");
    // A plain double here, written with three decimals as "2,500".
    item->QTD = 2.5;
    item->UNID = QStringLiteral("UN");
    item->VL_ITEM = R(900);
    item->CST_ICMS = QStringLiteral("90");
    item->CFOP = QStringLiteral("5307");
    item->ALIQ_ICMS = R(18);
    item->VL_BC_ICMS = R(900);
    item->VL_ICMS = R(162);
    item->VL_RED_BC = R(12.34);
    item->COD_CTA = QStringLiteral("1.1");
    TRegistroD690 *total = r->RegistroD690.CriarItem();
    // Already at full width, so it must come out unchanged.
    total->CST_ICMS = QStringLiteral("090");
    total->CFOP = QStringLiteral("5307");
    total->ALIQ_ICMS = R(18);
    total->VL_OPR = R(1000.5);
    total->VL_BC_ICMS = R(900);
    total->VL_ICMS = R(162);
    total->VL_RED_BC = R(100.5);
    total->COD_OBS = QStringLiteral("OBS1");
    const QStringList linhas = g.Gravar();

    // Amounts left unset are written as "0,00" in these three registers and not as empty fields.
    const QString zero = Decimal(0, 2);
    // D600: COD_MOD C 2, COD_MUN N 7, SER C 4, SUB N 3, COD_CONS N 2, QTD_CONS N, DT_DOC, ten amounts.
    const QStringList d600 = {"21", "3550308", "A1", Largura(1, 3), Largura(1, 2), QString::number(3),
                              Data(2023, 1, 31), Decimal(1000.5, 2), zero, Decimal(900, 2), zero, zero, zero,
                              Decimal(900, 2), Decimal(162, 2), Decimal(5.85, 2), Decimal(27, 2)};
    // D610: COD_CLASS N 4, COD_ITEM, QTD 3 decimals, UNID, VL_ITEM, VL_DESC, CST_ICMS N 3, CFOP N 4,
    // ALIQ_ICMS 2 decimals, seven amounts, COD_CTA.
    const QStringList d610 = {Largura(101, 4), "SERV1", Decimal(2.5, 3), "UN", Decimal(900, 2), zero,
                              Largura(90, 3), "5307", Decimal(18, 2), Decimal(900, 2), Decimal(162, 2), zero, zero,
                              Decimal(12.34, 2), zero, zero, "1.1"};
    // D690: CST_ICMS, CFOP, ALIQ_ICMS, six amounts, COD_OBS.
    const QStringList d690 = {"090", "5307", Decimal(18, 2), Decimal(1000.5, 2), Decimal(900, 2), Decimal(162, 2),
                              zero, zero, Decimal(100.5, 2), "OBS1"};
    // These three lines check the expected lists themselves against the layout's number of fields,
    // REG included, so that a slip in typing them is told apart from an error in the writer.
    EXPECT_EQ(d600.size() + 1, 18);
    EXPECT_EQ(d610.size() + 1, 18);
    EXPECT_EQ(d690.size() + 1, 11);
    // Comparing with a list of one element also proves that each register was written exactly
    // once.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("D600")), QStringList{"|D600|" + d600.join(u'|') + u'|'});
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("D610")), QStringList{"|D610|" + d610.join(u'|') + u'|'});
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("D690")), QStringList{"|D690|" + d690.join(u'|') + u'|'});
    for (const char *e : {"|9900|D600|1|", "|9900|D610|1|", "|9900|D690|1|"})
        EXPECT_TRUE(linhas.contains(QLatin1String(e))) << e;
}
