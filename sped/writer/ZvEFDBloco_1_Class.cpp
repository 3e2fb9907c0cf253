/*
 * Turns the block 1 record tree into text lines and counts the records. The CriarRegistro methods
 * add records, then WriteRegistro1001 calls the Write methods in file order; these build lines
 * from Campo pieces, pass them to Linha and put a parent's line before its children's. The layout
 * version and the state come from record 0000 of block 0, so Bloco_0 must be set before writing
 * starts. The RegistroNNNNCount members grow by the size of each list written, and CriarRegistros
 * sets them back to 0.
 */
#include "sped/writer/ZvEFDBloco_1_Class.h"

#include "sped/writer/ZvEFDBloco_0_Class.h"

namespace zv::sped {

namespace {

// The ordinal is an index and not the code, because the codes have gaps: 3 gives "04" but 4 gives
// "06", 12 gives "14" but 13 gives "16", and 18 to 21 give "91", "92", "93" and "99".
QString TextoTP_CHC(int ordinal) {
    static const char *const kCodigos[] = {"01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "12",
                                           "13", "14", "16", "17", "18", "19", "20", "91", "92", "93", "99"};
    // The limit is the last index of the 22 entries and has to move with the table. Other ordinals
    // give a null string.
    if (ordinal < 0 || ordinal > 21) return QString();
    return QString::fromLatin1(kCodigos[ordinal]);
}

// Gives the two-digit code of an ordinal from 0 to ultimo, shifted by deslocamento, and a null
// string outside that range. COD_CONS uses (7, 1): 0 becomes "01", 7 becomes "08" and 8 becomes
// empty.
QString TextoIntervalo(int ordinal, int ultimo, int deslocamento) {
    return ordinal >= 0 && ordinal <= ultimo ? TextoDoisDigitos(ordinal + deslocamento) : QString();
}

// True for text made only of digits, ignoring blanks at both ends: " 120 " passes, while "12-0",
// "1.2" and blank text fail. Only a copy is trimmed; the caller still writes the original text.
bool Numerico(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    // Compares with the characters 0 to 9 because QChar::isDigit would also accept the digits of
    // other scripts.
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

// The tree exists from the start, so the CriarRegistro methods can use m_registro1001 without a
// null test.
TBloco_1::TBloco_1() { CriarRegistros(); }

TBloco_1::~TBloco_1() = default;

// Sets up an empty tree and zero counters. Assigning to the unique_ptr members frees whatever tree
// they held before.
void TBloco_1::CriarRegistros() {
    m_registro1001 = std::make_unique<TRegistro1001>();
    m_registro1990 = std::make_unique<TRegistro1990>();
    // The Write methods add with +=, so a counter left out of this list would carry the number of
    // one generation into the next. A new record type needs its counter here.
    for (int *contador : {&Registro1010Count, &Registro1100Count, &Registro1105Count, &Registro1110Count,
                          &Registro1200Count, &Registro1210Count, &Registro1250Count, &Registro1255Count,
                          &Registro1300Count, &Registro1310Count, &Registro1320Count, &Registro1350Count,
                          &Registro1360Count, &Registro1370Count, &Registro1390Count, &Registro1391Count,
                          &Registro1400Count, &Registro1500Count, &Registro1510Count, &Registro1600Count,
                          &Registro1601Count, &Registro1700Count, &Registro1710Count, &Registro1800Count,
                          &Registro1900Count, &Registro1910Count, &Registro1920Count, &Registro1921Count,
                          &Registro1922Count, &Registro1923Count, &Registro1925Count, &Registro1926Count,
                          &Registro1960Count, &Registro1970Count, &Registro1975Count, &Registro1980Count})
        *contador = 0;
}

// Prepares the writer for another generation. Pointers obtained from the CriarRegistro methods
// belong to the old tree and must not be used afterwards.
void TBloco_1::ReiniciarRegistros() {
    m_registro1001.reset();
    m_registro1990.reset();
    // From the resets above until CriarRegistros both record pointers are null, so the calls in
    // between must not touch the records.
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

// The new record is already in the tree when it is returned; the caller fills it in before the
// block is written.
TRegistro1010 *TBloco_1::CriarRegistro1010() { return m_registro1001->Registro1010.CriarItem(); }

TRegistro1200 *TBloco_1::CriarRegistro1200() { return m_registro1001->Registro1200.CriarItem(); }

// The child goes into the 1200 that UltimoPai returns for this list, so a 1200 must be created
// first and its 1210 records added before the next 1200. The two codes tell UltimoPai which child
// and which parent are meant.
TRegistro1210 *TBloco_1::CriarRegistro1210() {
    return UltimoPai(m_registro1001->Registro1200, "1210", "1200").Registro1210.CriarItem();
}

TRegistro1600 *TBloco_1::CriarRegistro1600() { return m_registro1001->Registro1600.CriarItem(); }

// GIAF records need both layout vl013 or later and the state "PE". The comparison is exact, so
// "pe" or "PE " does not match. Record 0000 must exist, since its pointer is dereferenced without
// a test.
bool TBloco_1::EscreveGIAF() const {
    const TRegistro0000 &r = *Bloco_0->ObterRegistro0000();
    return r.COD_VER >= vl013 && r.UF == u"PE";
}

// Writes the opening line and then the whole block. The order of the calls is the order of the
// records in the file, so a new record type has to be called at its place in the numbering.
void TBloco_1::WriteRegistro1001() {
    EscreverLinhaAbertura();
    // Without data the block consists of its opening line here, and none of the record counters
    // changes. ContarRegistros uses the same test.
    if (!ComDados()) return;
    WriteRegistro1010();
    WriteRegistro1100();
    WriteRegistro1200();
    WriteRegistro1250();
    WriteRegistro1300();
    WriteRegistro1350();
    WriteRegistro1390();
    WriteRegistro1400();
    WriteRegistro1500();
    // Also writes the 1601 records, which therefore land between 1600 and 1700.
    WriteRegistro1600();
    WriteRegistro1700();
    WriteRegistro1800();
    WriteRegistro1900();
    // The GIAF records have the highest numbers of the block and so come last.
    if (EscreveGIAF()) WriteRegistrosGIAF();
}

// The line grows with the layout. Counting the record code, it has 10 fields before vl013, 13 from
// vl013 on (three GIAF indicators) and 14 from vl014 on.
void TBloco_1::WriteRegistro1010() {
    const TZvVersaoLeiaute versao = Bloco_0->ObterRegistro0000()->COD_VER;
    const TRegistro1010List &lista = m_registro1001->Registro1010;
    for (const TRegistro1010 &r : lista) {
        QString l = CampoTexto(QStringLiteral("1010"));
        // Pointers keep the strings from being copied into the initializer list. Their order is
        // the field order of the line.
        for (const QString *ind : {&r.IND_EXP, &r.IND_CCRF, &r.IND_COMB, &r.IND_USINA, &r.IND_VA, &r.IND_EE,
                                   &r.IND_CART, &r.IND_FORM, &r.IND_AER})
            l += CampoTexto(*ind);
        // Both tests are "from this version on", so vl014 gets the GIAF indicators as well as its
        // own field, in that order.
        if (versao >= vl013) l += CampoTexto(r.IND_GIAF1) + CampoTexto(r.IND_GIAF3) + CampoTexto(r.IND_GIAF4);
        if (versao >= vl014) l += CampoTexto(r.IND_REST_RESSARC_COMPL_ICMS);
        Linha(l);
    }
    // The counter rises by the size of the list, once the whole list has been written.
    Registro1010Count += lista.Count();
}

// Writes three levels depth first: a 1100, its first 1105, all 1110 records of that 1105, then the
// next 1105. The file has no reference from child to parent here, so only this order tells where a
// record belongs.
void TBloco_1::WriteRegistro1100() {
    const TRegistro1100List &lista = m_registro1001->Registro1100;
    for (const TRegistro1100 &r : lista) {
        Linha(CampoTexto(QStringLiteral("1100")) + CampoInteiro(r.IND_DOC) + CampoTexto(r.NRO_DE) + CampoData(r.DT_DE) +
              CampoInteiro(r.NAT_EXP) + CampoTexto(r.NRO_RE) + CampoData(r.DT_RE) + CampoTexto(r.CHC_EMB) +
              CampoData(r.DT_CHC) + CampoData(r.DT_AVB) + CampoTexto(TextoTP_CHC(r.TP_CHC)) + CampoTexto(r.PAIS));
        for (const TRegistro1105 &d : r.Registro1105) {
            Linha(CampoTexto(QStringLiteral("1105")) + CampoTexto(d.COD_MOD) + CampoTexto(d.SERIE) +
                  CampoTexto(d.NUM_DOC) + CampoTexto(d.CHV_NFE) + CampoData(d.DT_DOC) + CampoTexto(d.COD_ITEM));
            for (const TRegistro1110 &i : d.Registro1110)
                Linha(CampoTexto(QStringLiteral("1110")) + CampoTexto(i.COD_PART) + CampoTexto(i.COD_MOD) +
                      CampoTexto(i.SER) + CampoTexto(i.NUM_DOC) + CampoData(i.DT_DOC) + CampoTexto(i.CHV_NFE) +
                      CampoTexto(i.NR_MEMO) + CampoDecimalFixo(i.QTD, 3) + CampoTexto(i.UNID));
            // Added once per parent: two 1105 records with 3 and 0 children raise the counter by 3
            // and then by 0.
            Registro1110Count += d.Registro1110.Count();
        }
        Registro1105Count += r.Registro1105.Count();
    }
    Registro1100Count += lista.Count();
}

// Each 1200 is followed by its own 1210 records. The credit balances are printed as stored; no sum
// of VL_CRED_UTIL is checked against CRED_UTIL.
void TBloco_1::WriteRegistro1200() {
    const TRegistro1200List &lista = m_registro1001->Registro1200;
    for (const TRegistro1200 &r : lista) {
        Linha(CampoTexto(QStringLiteral("1200")) + CampoTexto(r.COD_AJ_APUR) + CampoDecimal(r.SLD_CRED) +
              CampoDecimal(r.CRED_APR) + CampoDecimal(r.CRED_RECEB) + CampoDecimal(r.CRED_UTIL) +
              CampoDecimal(r.SLD_CRED_FIM));
        for (const TRegistro1210 &u : r.Registro1210)
            Linha(CampoTexto(QStringLiteral("1210")) + CampoTexto(u.TIPO_UTIL) + CampoTexto(u.NR_DOC) +
                  CampoDecimal(u.VL_CRED_UTIL) + CampoTexto(u.CHV_DOCe));
        Registro1210Count += r.Registro1210.Count();
    }
    Registro1200Count += lista.Count();
}

// Writes 1250 with its 1255 children, or nothing at all if RegistroNoPeriodo returns false for
// 1250. In that case both counters stay as they are.
void TBloco_1::WriteRegistro1250() {
    const TRegistro1250List &lista = m_registro1001->Registro1250;
    // The last argument tells the check whether there are records to write, so it is called for an
    // empty list too.
    if (!RegistroNoPeriodo("1250", 2020, !lista.isEmpty())) {
        // The children are not written either, but each parent's 1255 list still goes through the
        // check under its own code. The result is not needed, because the method returns in any
        // case.
        for (const TRegistro1250 &r : lista) RegistroNoPeriodo("1255", 2020, !r.Registro1255.isEmpty());
        return;
    }
    for (const TRegistro1250 &r : lista) {
        Linha(CampoTexto(QStringLiteral("1250")) + CampoDecimal(r.VL_CREDITO_ICMS_OP) + CampoDecimal(r.VL_ICMS_ST_REST) +
              CampoDecimal(r.VL_FCP_ST_REST) + CampoDecimal(r.VL_ICMS_ST_COMPL) + CampoDecimal(r.VL_FCP_ST_COMPL));
        for (const TRegistro1255 &m : r.Registro1255)
            Linha(CampoTexto(QStringLiteral("1255")) + CampoTexto(m.COD_MOT_REST_COMPL) +
                  CampoDecimal(m.VL_CREDITO_ICMS_OP_MOT) + CampoDecimal(m.VL_ICMS_ST_REST_MOT) +
                  CampoDecimal(m.VL_FCP_ST_REST_MOT) + CampoDecimal(m.VL_ICMS_ST_COMPL_MOT) +
                  CampoDecimal(m.VL_FCP_ST_COMPL_MOT));
        Registro1255Count += r.Registro1255.Count();
    }
    Registro1250Count += lista.Count();
}

// Writes 1300, its 1310 tanks and their 1320 records, depth first. A 1300 line has 11 fields:
// code, item, date and eight quantities. The numbers use three fixed decimals at all three levels.
void TBloco_1::WriteRegistro1300() {
    const TRegistro1300List &lista = m_registro1001->Registro1300;
    // The version is the same for the whole run, so it is read once before the loops.
    const bool comCapacidade = Bloco_0->ObterRegistro0000()->COD_VER >= vl020;
    for (const TRegistro1300 &r : lista) {
        QString l = CampoTexto(QStringLiteral("1300")) + CampoTexto(r.COD_ITEM) + CampoData(r.DT_FECH);
        for (double v : {r.ESTQ_ABERT, r.VOL_ENTR, r.VOL_DISP, r.VOL_SAIDAS, r.ESTQ_ESCR, r.VAL_AJ_PERDA,
                         r.VAL_AJ_GANHO, r.FECH_FISICO})
            l += CampoDecimalFixo(v, 3);
        Linha(l);
        for (const TRegistro1310 &t : r.Registro1310) {
            QString lt = CampoTexto(QStringLiteral("1310")) + CampoTexto(t.NUM_TANQUE);
            for (double v : {t.ESTQ_ABERT, t.VOL_ENTR, t.VOL_DISP, t.VOL_SAIDAS, t.ESTQ_ESCR, t.VAL_AJ_PERDA,
                             t.VAL_AJ_GANHO, t.FECH_FISICO})
                lt += CampoDecimalFixo(v, 3);
            // The capacity is appended after the eight quantities, which takes the 1310 line from
            // 10 to 11 fields. Older layouts must not get the extra field, not even an empty one.
            if (comCapacidade) lt += CampoDecimalFixo(t.CAP_TANQUE, 3);
            Linha(lt);
            for (const TRegistro1320 &b : t.Registro1320) {
                QString lb = CampoTexto(QStringLiteral("1320"));
                // Texts and numbers are in two loops because they have different types; the texts
                // come first in the line.
                for (const QString *s : {&b.NUM_BICO, &b.NR_INTERV, &b.MOT_INTERV, &b.NOM_INTERV, &b.CNPJ_INTERV,
                                         &b.CPF_INTERV})
                    lb += CampoTexto(*s);
                for (double v : {b.VAL_FECHA, b.VAL_ABERT, b.VOL_AFERI, b.VOL_VENDAS}) lb += CampoDecimalFixo(v, 3);
                Linha(lb);
            }
            Registro1320Count += t.Registro1320.Count();
        }
        Registro1310Count += r.Registro1310.Count();
    }
    Registro1300Count += lista.Count();
}

// Writes each 1350 with all its 1360 records and then all its 1370 records. The two inner loops
// must stay apart and in this order, as the lists are independent and may differ in length.
void TBloco_1::WriteRegistro1350() {
    const TRegistro1350List &lista = m_registro1001->Registro1350;
    for (const TRegistro1350 &r : lista) {
        Linha(CampoTexto(QStringLiteral("1350")) + CampoTexto(r.SERIE) + CampoTexto(r.FABRICANTE) +
              CampoTexto(r.MODELO) + CampoInteiro(r.TIPO_MEDICAO));
        for (const TRegistro1360 &c : r.Registro1360)
            Linha(CampoTexto(QStringLiteral("1360")) + CampoTexto(c.NUM_LACRE) + CampoData(c.DT_APLICACAO));
        Registro1360Count += r.Registro1360.Count();
        for (const TRegistro1370 &c : r.Registro1370)
            Linha(CampoTexto(QStringLiteral("1370")) + CampoTexto(c.NUM_BICO) + CampoTexto(c.COD_ITEM) +
                  CampoTexto(c.NUM_TANQUE));
        Registro1370Count += r.Registro1370.Count();
    }
    Registro1350Count += lista.Count();
}

// Writes a 1390 line per product and its 1391 lines. A 1391 has 17 fields before vl014 (code,
// date, 14 quantities and OBS), 20 from vl014 on and 23 from vl018 on.
void TBloco_1::WriteRegistro1390() {
    const TZvVersaoLeiaute versao = Bloco_0->ObterRegistro0000()->COD_VER;
    const TRegistro1390List &lista = m_registro1001->Registro1390;
    for (const TRegistro1390 &r : lista) {
        Linha(CampoTexto(QStringLiteral("1390")) + CampoTexto(r.COD_PROD));
        for (const TRegistro1391 &p : r.Registro1391) {
            QString l = CampoTexto(QStringLiteral("1391")) + CampoData(p.DT_REGISTRO);
            // The order of this list is the field order. It follows the declaration in
            // TRegistro1391, but only this list decides what is written.
            for (Currency v : {p.QTD_MOID, p.ESTQ_INI, p.QTD_PRODUZ, p.ENT_ANID_HID, p.OUTR_ENTR, p.PERDA, p.CONS,
                               p.SAI_ANI_HID, p.SAIDAS, p.ESTQ_FIN, p.ESTQ_INI_MEL, p.PROD_DIA_MEL, p.UTIL_MEL,
                               p.PROD_ALC_MEL})
                l += CampoDecimal(v);
            l += CampoTexto(p.OBS);
            // The version blocks append at the end of the line, so the older fields keep their
            // places. From vl018 on both blocks run, in this order.
            if (versao >= vl014)
                l += CampoTexto(p.COD_ITEM) + CampoInteiro(p.TP_RESIDUO, 2, u'0', true) + CampoDecimal(p.QTD_RESIDUO);
            if (versao >= vl018)
                l += CampoDecimal(p.QTD_RESIDUO_2) + CampoDecimal(p.QTD_RESIDUO_3) + CampoDecimal(p.QTD_RESIDUO_4);
            Linha(l);
        }
        Registro1391Count += r.Registro1391.Count();
    }
    Registro1390Count += lista.Count();
}

// Chooses the item code to print. With COD_ITEM_IPM made of blanks and COD_ITEM " A1 ", the line
// gets "A1"; with COD_ITEM_IPM "77" it gets "77" and COD_ITEM is ignored.
void TBloco_1::WriteRegistro1400() {
    const TRegistro1400List &lista = m_registro1001->Registro1400;
    for (const TRegistro1400 &r : lista) {
        QString item = r.COD_ITEM_IPM.trimmed();
        // The test follows the trim, so a code of blanks counts as missing. If both are blank, the
        // field gets empty text.
        if (item.isEmpty()) item = r.COD_ITEM.trimmed();
        Linha(CampoTexto(QStringLiteral("1400")) + CampoTexto(item) + CampoTexto(r.MUN.trimmed()) +
              CampoDecimal(r.VALOR));
    }
    Registro1400Count += lista.Count();
}

// Writes each 1500 as a single line, built up in steps, and then its 1510 items. COD_SIT is its
// own number, 8 giving "08", while COD_CONS is one lower than its code, 7 giving "08".
void TBloco_1::WriteRegistro1500() {
    const TRegistro1500List &lista = m_registro1001->Registro1500;
    for (const TRegistro1500 &r : lista) {
        QString l = CampoTexto(QStringLiteral("1500")) + CampoTexto(r.IND_OPER) + CampoTexto(r.IND_EMIT) +
                    CampoTexto(r.COD_PART) + CampoTexto(r.COD_MOD) + CampoTexto(TextoIntervalo(r.COD_SIT, 8, 0)) +
                    CampoTexto(r.SER) + CampoTexto(r.SUB) + CampoTexto(TextoIntervalo(r.COD_CONS, 7, 1)) +
                    CampoTexto(r.NUM_DOC) + CampoData(r.DT_DOC) + CampoData(r.DT_E_S);
        for (Currency v : {r.VL_DOC, r.VL_DESC, r.VL_FORN, r.VL_SERV_NT, r.VL_TERC, r.VL_DA, r.VL_BC_ICMS, r.VL_ICMS,
                           r.VL_BC_ICMS_ST, r.VL_ICMS_ST})
            l += CampoDecimal(v);
        l += CampoTexto(r.COD_INF) + CampoDecimal(r.VL_PIS) + CampoDecimal(r.VL_COFINS);
        // Unlike C500, an unknown connection type is written as 1 here.
        l += CampoInteiro(r.TP_LIGACAO >= 1 && r.TP_LIGACAO <= 3 ? r.TP_LIGACAO : 1);
        // TextoIntervalo does not fit here: it would accept 0, which has to give an empty field
        // and not "00". So 1 gives "01", 14 gives "14", and 0 or 15 gives empty text.
        l += CampoTexto(r.COD_GRUPO_TENSAO >= 1 && r.COD_GRUPO_TENSAO <= 14 ? TextoDoisDigitos(r.COD_GRUPO_TENSAO)
                                                                            : QString());
        Linha(l);
        for (const TRegistro1510 &i : r.Registro1510) {
            QString li = CampoTexto(QStringLiteral("1510")) + CampoTexto(i.NUM_ITEM) + CampoTexto(i.COD_ITEM) +
                         CampoTexto(i.COD_CLASS) + CampoDecimalFixo(i.QTD, 3) + CampoTexto(i.UNID) +
                         CampoDecimal(i.VL_ITEM) + CampoDecimal(i.VL_DESC) + CampoTexto(i.CST_ICMS, 3) +
                         CampoTexto(i.CFOP, 4);
            // Bases, rates and taxes alternate, first for ICMS and then for ICMS ST, so rates pass
            // through the same formatting as amounts.
            for (Currency v : {i.VL_BC_ICMS, i.ALIQ_ICMS, i.VL_ICMS, i.VL_BC_ICMS_ST, i.ALIQ_ST, i.VL_ICMS_ST})
                li += CampoDecimal(v);
            li += CampoInteiro(i.IND_REC) + CampoTexto(i.COD_PART) + CampoDecimal(i.VL_PIS) +
                  CampoDecimal(i.VL_COFINS) + CampoTexto(i.COD_CTA);
            Linha(li);
        }
        Registro1510Count += r.Registro1510.Count();
    }
    Registro1500Count += lista.Count();
}

// Writes all 1600 records and then all 1601 records. They are separate lists under 1001, not
// parent and child, so the loops are not nested.
void TBloco_1::WriteRegistro1600() {
    const TRegistro1600List &lista = m_registro1001->Registro1600;
    for (const TRegistro1600 &r : lista)
        Linha(CampoTexto(QStringLiteral("1600")) + CampoTexto(r.COD_PART) + CampoDecimal(r.TOT_CREDITO) +
              CampoDecimal(r.TOT_DEBITO));
    Registro1600Count += lista.Count();

    const TRegistro1601List &intermediadores = m_registro1001->Registro1601;
    // The check covers 1601 alone, which is why it comes after the 1600 records have been written
    // and counted. On false the method ends and Registro1601Count is left unchanged.
    if (!RegistroNoPeriodo("1601", 2022, !intermediadores.isEmpty())) return;
    for (const TRegistro1601 &r : intermediadores)
        Linha(CampoTexto(QStringLiteral("1601")) + CampoTexto(r.COD_PART_IP) + CampoTexto(r.COD_PART_IT) +
              CampoDecimal(r.TOT_VS) + CampoDecimal(r.TOT_ISS) + CampoDecimal(r.TOT_OUTROS));
    Registro1601Count += intermediadores.Count();
}

// Checks the numbers of each record just before writing it, so messages arise in file order. The
// tests look at each number alone; nothing compares the first with the last of a range.
void TBloco_1::WriteRegistro1700() {
    const TRegistro1700List &lista = m_registro1001->Registro1700;
    // The "%s" is the place for the value passed as last argument to VerificarFmt. The end of the
    // sentence, which names the field, is added at each call.
    const QString prefixo = QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para ");
    const QString prefixoCancelado =
        QStringLiteral("(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para ");
    for (const TRegistro1700 &r : lista) {
        // The result of the check is not used to skip the record: once VerificarFmt returns, the
        // line is built with the number as given.
        VerificarFmt(Numerico(r.NUM_DOC_INI), prefixo + QStringLiteral("Documento Inicial"), r.NUM_DOC_INI);
        VerificarFmt(Numerico(r.NUM_DOC_FIN), prefixo + QStringLiteral("Documento Final"), r.NUM_DOC_FIN);
        VerificarFmt(Numerico(r.NUM_AUT), prefixo + QStringLiteral("Número Autorização"), r.NUM_AUT);
        // The device code is limited to 0 to 5 with no offset, so 5 gives "05" and 6 gives an
        // empty text.
        Linha(CampoTexto(QStringLiteral("1700")) + CampoTexto(TextoIntervalo(r.COD_DISP, 5, 0), 2) +
              CampoTexto(r.COD_MOD, 2) + CampoTexto(r.SER, 4) + CampoTexto(r.SUB, 3) + CampoTexto(r.NUM_DOC_INI, 12) +
              CampoTexto(r.NUM_DOC_FIN, 12) + CampoTexto(r.NUM_AUT, 60));
        for (const TRegistro1710 &c : r.Registro1710) {
            VerificarFmt(Numerico(c.NUM_DOC_INI), prefixoCancelado + QStringLiteral("Documento Inicial"),
                         c.NUM_DOC_INI);
            VerificarFmt(Numerico(c.NUM_DOC_FIN), prefixoCancelado + QStringLiteral("Documento Final"), c.NUM_DOC_FIN);
            Linha(CampoTexto(QStringLiteral("1710")) + CampoTexto(c.NUM_DOC_INI, 12) + CampoTexto(c.NUM_DOC_FIN, 12));
        }
        Registro1710Count += r.Registro1710.Count();
    }
    Registro1700Count += lista.Count();
}

// Writes the nine values in declaration order. The ratio stands fourth among them, which is why
// the amounts are split into two loops of three and five around it.
void TBloco_1::WriteRegistro1800() {
    const TRegistro1800List &lista = m_registro1001->Registro1800;
    for (const TRegistro1800 &r : lista) {
        QString l = CampoTexto(QStringLiteral("1800"));
        // Both loops pass the same explicit format arguments, unlike the other records, which use
        // the defaults of CampoDecimal; a change in one loop has to be made in the other.
        for (Currency v : {r.VL_CARGA, r.VL_PASS, r.VL_FAT}) l += CampoDecimal(v, 0, 2, QString(), u'0', true);
        l += CampoDecimalFixo(r.IND_RAT, 4, true);  // a ratio: four decimals, whatever the money mask
        for (Currency v : {r.VL_ICMS_ANT, r.VL_BC_ICMS, r.VL_ICMS_APUR, r.VL_BC_ICMS_APUR, r.VL_DIF})
            l += CampoDecimal(v, 0, 2, QString(), u'0', true);
        Linha(l);
    }
    Registro1800Count += lista.Count();
}

// Writes the sub-apuration tree, five levels deep. Each level prints its line, goes through its
// child lists in the order of their numbers, and adds up a counter after each list.
void TBloco_1::WriteRegistro1900() {
    const TRegistro1900List &lista = m_registro1001->Registro1900;
    for (const TRegistro1900 &r : lista) {
        Linha(CampoTexto(QStringLiteral("1900")) + CampoTexto(r.IND_APUR_ICMS, 1) + CampoTexto(r.DESCR_COMPL_OUT_APUR));
        for (const TRegistro1910 &p : r.Registro1910) {
            // DT_INI goes first, although the struct declares DT_FIN before it.
            Linha(CampoTexto(QStringLiteral("1910")) + CampoData(p.DT_INI) + CampoData(p.DT_FIN));
            for (const TRegistro1920 &a : p.Registro1920) {
                QString l = CampoTexto(QStringLiteral("1920"));
                for (Currency v : {a.VL_TOT_TRANSF_DEBITOS_OA, a.VL_TOT_AJ_DEBITOS_OA, a.VL_ESTORNOS_CRED_OA,
                                   a.VL_TOT_TRANSF_CREDITOS_OA, a.VL_TOT_AJ_CREDITOS_OA, a.VL_ESTORNOS_DEB_OA,
                                   a.VL_SLD_CREDOR_ANT_OA, a.VL_SLD_APURADO_OA, a.VL_TOT_DED, a.VL_ICMS_RECOLHER_OA,
                                   a.VL_SLD_CREDOR_TRANSP_OA, a.DEB_ESP_OA})
                    l += CampoDecimal(v);
                Linha(l);
                // Each 1921 is finished, with its 1922 and 1923 records, before the next one
                // starts. The 1925 and 1926 records belong to the 1920, so they have to wait until
                // this loop has ended.
                for (const TRegistro1921 &j : a.Registro1921) {
                    Linha(CampoTexto(QStringLiteral("1921")) + CampoTexto(j.COD_AJ_APUR) + CampoTexto(j.DESCR_COMPL_AJ) +
                          CampoDecimal(j.VL_AJ_APUR));
                    for (const TRegistro1922 &x : j.Registro1922)
                        Linha(CampoTexto(QStringLiteral("1922")) + CampoTexto(x.NUM_DA) + CampoTexto(x.NUM_PROC) +
                              CampoTexto(x.IND_PROC) + CampoTexto(x.PROC) + CampoTexto(x.TXT_COMPL));
                    // Counted inside the 1921 loop because each 1921 has its own list; after the
                    // loop j is gone.
                    Registro1922Count += j.Registro1922.Count();
                    for (const TRegistro1923 &x : j.Registro1923)
                        Linha(CampoTexto(QStringLiteral("1923")) + CampoTexto(x.COD_PART) + CampoTexto(x.COD_MOD) +
                              CampoTexto(x.SER) + CampoTexto(x.SUB) + CampoTexto(x.NUM_DOC) + CampoData(x.DT_DOC) +
                              CampoTexto(x.COD_ITEM) + CampoDecimal(x.VL_AJ_ITEM) + CampoTexto(x.CHV_DOCe));
                    Registro1923Count += j.Registro1923.Count();
                }
                Registro1921Count += a.Registro1921.Count();
                for (const TRegistro1925 &x : a.Registro1925)
                    Linha(CampoTexto(QStringLiteral("1925")) + CampoTexto(x.COD_INF_ADIC) + CampoDecimal(x.VL_INF_ADIC) +
                          CampoTexto(x.DESCR_COMPL_AJ));
                Registro1925Count += a.Registro1925.Count();
                // Last child list of the 1920. Its fields follow the order of the struct, with
                // MES_REF at the end.
                for (const TRegistro1926 &x : a.Registro1926)
                    Linha(CampoTexto(QStringLiteral("1926")) + CampoTexto(x.COD_OR) + CampoDecimal(x.VL_OR) +
                          CampoData(x.DT_VCTO) + CampoTexto(x.COD_REC) + CampoTexto(x.NUM_PROC) +
                          CampoTexto(x.IND_PROC) + CampoTexto(x.PROC) + CampoTexto(x.TXT_COMPL) +
                          CampoTexto(x.MES_REF));
                Registro1926Count += a.Registro1926.Count();
            }
            Registro1920Count += p.Registro1920.Count();
        }
        Registro1910Count += r.Registro1910.Count();
    }
    Registro1900Count += lista.Count();
}

// Writes 1960, then each 1970 with its 1975 records, then 1980. It tests neither version nor state
// itself, so it must be called behind EscreveGIAF(), as WriteRegistro1001 does.
void TBloco_1::WriteRegistrosGIAF() {
    // Joins all values of an array into one string of fields. The parameter is generic because the
    // arrays have 4, 10, 11 or 12 elements and each size is a type of its own.
    auto valores = [this](const auto &lista) {
        QString l;
        for (Currency v : lista) l += CampoDecimal(v);
        return l;
    };
    for (const TRegistro1960 &r : m_registro1001->Registro1960)
        Linha(CampoTexto(QStringLiteral("1960")) + CampoTexto(r.IND_AP) + valores(r.G1));
    Registro1960Count += m_registro1001->Registro1960.Count();
    for (const TRegistro1970 &r : m_registro1001->Registro1970) {
        Linha(CampoTexto(QStringLiteral("1970")) + CampoTexto(r.IND_AP) + valores(r.G3));
        // The line goes from the record code straight to the four values, so it has 5 fields
        // against the 12 of its parent.
        for (const TRegistro1975 &a : r.Registro1975) Linha(CampoTexto(QStringLiteral("1975")) + valores(a.G3));
        Registro1975Count += r.Registro1975.Count();
    }
    Registro1970Count += m_registro1001->Registro1970.Count();
    for (const TRegistro1980 &r : m_registro1001->Registro1980)
        Linha(CampoTexto(QStringLiteral("1980")) + CampoTexto(r.IND_AP) + valores(r.G4));
    Registro1980Count += m_registro1001->Registro1980.Count();
}

// The qualified name calls the TBlocoEFD version directly, without virtual dispatch.
void TBloco_1::WriteRegistro1990() { TBlocoEFD::WriteEncerramento(); }

// Adds the lines of this block to c: first what the base class contributes, then the records below
// 1001. The base call needs its class name, because without it the method would call itself.
void TBloco_1::ContarRegistros(TZvContagem9900 &c) const {
    TBlocoEFD::ContarRegistros(c);
    // Mirrors the test in WriteRegistro1001: without data none of the records below was written,
    // so none is reported.
    if (!ComDados()) return;
    // Works from record codes and not from the RegistroNNNNCount members. A new record type
    // therefore needs its code here in addition to its counter in CriarRegistros and its Write
    // method.
    ContarLinhas(c, {"1010", "1100", "1105", "1110", "1200", "1210", "1250", "1255", "1300", "1310", "1320", "1350",
                     "1360", "1370", "1390", "1391", "1400", "1500", "1510", "1600", "1601", "1700", "1710", "1800",
                     "1900", "1910", "1920", "1921", "1922", "1923", "1925", "1926", "1960", "1970", "1975", "1980"});
}

}  // namespace zv::sped
