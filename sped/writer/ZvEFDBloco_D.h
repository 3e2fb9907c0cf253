/*
 * Carries the data of block D as plain structs from the code that fills them to the writer that
 * turns them into lines; one CFOP type cleans its text on assignment, and the other fields keep
 * what they are given. A record holds its children in list members, so the nesting of the lists is
 * the nesting of the registers, the deepest path being D001, D350, D355, D365, D370. TRegistroD001
 * is the root with the first-level lists, while TRegistroD990 stands apart with the line count.
 * Children are declared before their parents, because a parent embeds the child's list as a
 * member.
 */
#pragma once
// Records of block D (service documents): transport documents (D100..D197), passenger tickets
// (D300..D310), fiscal printers of carriers (D350..D390), passenger bills (D400..D420),
// communication bills (D500..D590), their consolidations (D600..D697) and the NFCom
// (D700..D761). Coded fields hold the one-byte ordinal the writer turns into the layout's code.
#include "sped/writer/ZvEFDBlocos.h"
#include "sped/writer/ZvTXTUtils.h"

namespace zv::sped {

// A CFOP typed with punctuation ("5.102", "1 (2)") is kept as its bare characters.
class TCfopLimpo {
public:
    // Takes a QString only by assignment, as there is no constructor from text: a record is
    // created first and its CFOP set afterwards.
    TCfopLimpo &operator=(const QString &valor) {
        // The new value is compared with the cleaned text, not with what was typed before. "5.102"
        // differs from the empty start and is cleaned to "5102"; assigning "5102" again is
        // skipped, while "5.102" again is cleaned once more to the same result. The test also
        // makes it harmless to assign the field its own Texto().
        if (valor != m_texto) m_texto = LimparTexto(valor);
        return *this;
    }
    // Lets the field stand where a QString is expected, such as an argument of a line builder. The
    // reference points into the record: it follows later assignments and must not outlive it.
    operator const QString &() const { return m_texto; }
    // For places where the implicit conversion does not apply, such as calling a QString method on
    // the field or deducing a template argument.
    const QString &Texto() const { return m_texto; }

private:
    // Set only by the assignment above or by copying another TCfopLimpo, so it is either empty or
    // already cleaned.
    QString m_texto;
};

// --- transport documents ---------------------------------------------------------------------

struct TRegistroD101 {
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
using TRegistroD101List = TZvRegistroList<TRegistroD101>;

struct TRegistroD120 {
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, UF_ID;
};
using TRegistroD120List = TZvRegistroList<TRegistroD120>;

struct TRegistroD110 {
    QString COD_ITEM;
    // The initializer matters: without it a plain int or quint8 would hold an indeterminate value
    // in a record created with no arguments. The same goes for the other counters and ordinals
    // below.
    int NUM_ITEM = 0;
    Currency VL_SERV, VL_OUT;
    TRegistroD120List RegistroD120;
};
using TRegistroD110List = TZvRegistroList<TRegistroD110>;

struct TRegistroD130 {
    QString COD_PART_CONSG, COD_PART_RED;
    // The ordinal goes here, not the code: 3 stands for "9". The starting 0 is a code of its own,
    // so a record that should leave the field empty has to be set to 4.
    quint8 IND_FRT_RED = 0;  // 0 "0", 1 "1", 2 "2", 3 "9", 4 empty
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID;
    Currency VL_LIQ_FRT, VL_SEC_CAT, VL_DESP, VL_PEDG, VL_OUT, VL_FRT;
    QString UF_ID;
};
using TRegistroD130List = TZvRegistroList<TRegistroD130>;

struct TRegistroD140 {
    QString COD_PART_CONSG, COD_MUN_ORIG, COD_MUN_DEST;
    quint8 IND_VEIC = 0;
    QString VEIC_ID;
    quint8 IND_NAV = 0;
    QString VIAGEM;
    Currency VL_FRT_LIQ, VL_DESP_PORT, VL_DESP_CAR_DESC, VL_OUT, VL_FRT_BRT, VL_FRT_MM;
};
using TRegistroD140List = TZvRegistroList<TRegistroD140>;

struct TRegistroD150 {
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, VIAGEM;
    // An unset field counts as code 0, not as "other"; ordinal 3 is the first that falls to 9.
    quint8 IND_TFA = 0;  // 0, 1, 2; any other 9
    Currency VL_PESO_TX, VL_TX_TERR, VL_TX_RED, VL_OUT, VL_TX_ADV;
};
using TRegistroD150List = TZvRegistroList<TRegistroD150>;

struct TRegistroD161 {
    // As with IND_TFA, the starting 0 is a real code; 6 and above all end as 9.
    quint8 IND_CARGA = 0;  // 0 to 5; any other 9
    QString CNPJ_CPF_COL, IE_COL, COD_MUN_COL, CNPJ_CPF_ENTG, IE_ENTG, COD_MUN_ENTG;
};
using TRegistroD161List = TZvRegistroList<TRegistroD161>;

struct TRegistroD162 {
    QString COD_MOD, SER, NUM_DOC;
    TDateTime DT_DOC = 0;
    Currency VL_DOC, VL_MERC;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
};
using TRegistroD162List = TZvRegistroList<TRegistroD162>;

struct TRegistroD160 {
    QString DESPACHO, CNPJ_CPF_REM, IE_REM, COD_MUN_ORI, CNPJ_CPF_DEST, IE_DEST, COD_MUN_DEST;
    // The two lists are independent siblings: adding a D161, a D162 and another D161 keeps the
    // order within each list, but not how the two kinds were interleaved.
    TRegistroD161List RegistroD161;
    TRegistroD162List RegistroD162;
};
using TRegistroD160List = TZvRegistroList<TRegistroD160>;

struct TRegistroD170 {
    QString COD_PART_CONSG, COD_PART_RED, COD_MUN_ORIG, COD_MUN_DEST, OTM;
    quint8 IND_NAT_FRT = 0;
    Currency VL_LIQ_FRT, VL_GRIS, VL_PDG, VL_OUT, VL_FRT;
    QString PLACA, UF_PLACA;
};
using TRegistroD170List = TZvRegistroList<TRegistroD170>;

struct TRegistroD180 {
    QString NUM_SEQ;
    quint8 IND_EMIT = 0;
    QString CNPJ_CPF_EMIT, UF_EMIT, IE_EMIT, COD_MUN_ORIG, CNPJ_CPF_TOM, UF_TOM, IE_TOM, COD_MUN_DEST, COD_MOD, SER,
        SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    Currency VL_DOC;
};
using TRegistroD180List = TZvRegistroList<TRegistroD180>;

struct TRegistroD190 {
    QString CST_ICMS;
    // The only CFOP here that is cleaned. The fields of the same name in the other records are
    // plain QString and keep any punctuation they are given.
    TCfopLimpo CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroD190List = TZvRegistroList<TRegistroD190>;

struct TRegistroD197 {
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroD197List = TZvRegistroList<TRegistroD197>;

struct TRegistroD195 {
    QString COD_OBS, TXT_COMPL;
    // Adjustments hang from an observation, so a D197 needs a D195 to carry it, even when the
    // document has a single adjustment.
    TRegistroD197List RegistroD197;
};
using TRegistroD195List = TZvRegistroList<TRegistroD195>;

struct TRegistroD100 {
    quint8 IND_OPER = 0;
    quint8 IND_EMIT = 0;
    QString COD_PART, COD_MOD;
    // Only 0 to 8 have a code; ordinal 2, for example, stands for "02".
    quint8 COD_SIT = 0;  // 0 "00" ... 8 "08"
    QString SER, SUB, NUM_DOC, CHV_CTE;
    TDateTime DT_DOC = 0;
    TDateTime DT_A_P = 0;
    QString TP_CT_e, CHV_CTE_REF;
    Currency VL_DOC, VL_DESC;
    // The same ordinal can stand for different codes in different periods, so set it by its
    // meaning and do not copy a code from an earlier file.
    quint8 IND_FRT = 0;  // code by period, see the writer
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    QString COD_INF, COD_CTA, COD_MUN_ORIG, COD_MUN_DEST;
    TRegistroD101List RegistroD101;
    TRegistroD110List RegistroD110;
    TRegistroD130List RegistroD130;
    TRegistroD140List RegistroD140;
    TRegistroD150List RegistroD150;
    TRegistroD160List RegistroD160;
    TRegistroD170List RegistroD170;
    TRegistroD180List RegistroD180;
    TRegistroD190List RegistroD190;
    TRegistroD195List RegistroD195;
};
using TRegistroD100List = TZvRegistroList<TRegistroD100>;

// --- passenger tickets consolidated by series -------------------------------------------------

struct TRegistroD301 {
    // One record per cancelled number, the range itself being in the parent: with NUM_DOC_INI
    // "100" and NUM_DOC_FIN "120", cancelling 105 and 110 takes two D301 records.
    QString NUM_DOC_CANC;
};
using TRegistroD301List = TZvRegistroList<TRegistroD301>;

struct TRegistroD310 {
    QString COD_MUN_ORIG;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD310List = TZvRegistroList<TRegistroD310>;

struct TRegistroD300 {
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, CST_ICMS, CFOP;
    Currency ALIQ_ICMS;
    TDateTime DT_DOC = 0;
    Currency VL_OPR, VL_DESC, VL_SERV, VL_SEG, VL_OUT_DESP, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS, COD_CTA;
    TRegistroD301List RegistroD301;
    TRegistroD310List RegistroD310;
};
using TRegistroD300List = TZvRegistroList<TRegistroD300>;

// --- fiscal printers of carriers -------------------------------------------------------------

struct TRegistroD360 {
    Currency VL_PIS, VL_COFINS;
};
using TRegistroD360List = TZvRegistroList<TRegistroD360>;

struct TRegistroD370 {
    QString COD_MUN_ORIG;
    Currency VL_SERV;
    int QTD_BILH = 0;
    Currency VL_BC_ICMS, VL_ICMS;
};
using TRegistroD370List = TZvRegistroList<TRegistroD370>;

struct TRegistroD365 {
    QString COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    QString NR_TOT, DESCR_NR_TOT;
    // Hangs from the totalizer, not from the day's record, so tickets of two totalizers go under
    // two D365 records; D390 in contrast is a direct child of D355.
    TRegistroD370List RegistroD370;
};
using TRegistroD365List = TZvRegistroList<TRegistroD365>;

struct TRegistroD390 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};
using TRegistroD390List = TZvRegistroList<TRegistroD390>;

struct TRegistroD355 {
    TDateTime DT_DOC = 0;
    // Held as numbers, so leading zeros do not survive: "007" can only be stored as 7. The
    // document numbers kept as QString preserve them.
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    TRegistroD360List RegistroD360;
    TRegistroD365List RegistroD365;
    TRegistroD390List RegistroD390;
};
using TRegistroD355List = TZvRegistroList<TRegistroD355>;

struct TRegistroD350 {
    QString COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
    TRegistroD355List RegistroD355;
};
using TRegistroD350List = TZvRegistroList<TRegistroD350>;

// --- passenger bills -------------------------------------------------------------------------

struct TRegistroD411 {
    QString NUM_DOC_CANC;
};
using TRegistroD411List = TZvRegistroList<TRegistroD411>;

struct TRegistroD410 {
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    TDateTime DT_DOC = 0;
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS;
    TRegistroD411List RegistroD411;
};
using TRegistroD410List = TZvRegistroList<TRegistroD410>;

struct TRegistroD420 {
    QString COD_MUN_ORIG;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD420List = TZvRegistroList<TRegistroD420>;

struct TRegistroD400 {
    QString COD_PART, COD_MOD;
    quint8 COD_SIT = 0;  // 0 "00" ... 8 "08"
    QString SER, SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TRegistroD410List RegistroD410;
    TRegistroD420List RegistroD420;
};
using TRegistroD400List = TZvRegistroList<TRegistroD400>;

// --- communication and telecommunication bills -----------------------------------------------

struct TRegistroD510 {
    // Text here, whereas NUM_ITEM of D110 is an int; code that handles both has to convert.
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    Currency QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF;
    // Code 9 is reached only through ordinal 6. Storing 9 itself falls under "any other" and gives
    // 0.
    quint8 IND_REC = 0;  // 1 to 5 the same, 6 -> 9, any other 0
    QString COD_PART;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroD510List = TZvRegistroList<TRegistroD510>;

struct TRegistroD530 {
    // Ordinals from 5 up all give 9, so here storing 9 itself works, unlike IND_REC.
    quint8 IND_SERV = 0;  // 0 to 4 the same; any other 9
    TDateTime DT_INI_SERV = 0;
    TDateTime DT_FIN_SERV = 0;
    QString PER_FISCAL, COD_AREA, TERMINAL;
};
using TRegistroD530List = TZvRegistroList<TRegistroD530>;

struct TRegistroD590 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroD590List = TZvRegistroList<TRegistroD590>;

struct TRegistroD500 {
    quint8 IND_OPER = 0;
    quint8 IND_EMIT = 0;
    QString COD_PART, COD_MOD;
    quint8 COD_SIT = 0;  // 0 "00" ... 8 "08"
    QString SER, SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    TDateTime DT_A_P = 0;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
    // The starting 0 lies outside 1 to 6, so a document that never sets this field leaves it
    // empty.
    quint8 TP_ASSINANTE = 0;  // 1 to 6; any other an empty field
    TRegistroD510List RegistroD510;
    TRegistroD530List RegistroD530;
    TRegistroD590List RegistroD590;
};
using TRegistroD500List = TZvRegistroList<TRegistroD500>;

// --- consolidations of communication and energy bills ----------------------------------------

// Written as the register code alone.
struct TRegistroD610 {
    // As the line has only the register code, filling these fields changes nothing in it.
    QString COD_CLASS, COD_ITEM;
    // A binary floating value, unlike the Currency quantity of D510: a fraction such as 0.1 is not
    // held exactly, so avoid testing it for equality.
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC, VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroD610List = TZvRegistroList<TRegistroD610>;

struct TRegistroD690 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroD690List = TZvRegistroList<TRegistroD690>;

struct TRegistroD600 {
    QString COD_MOD, COD_MUN, SER, SUB, COD_CONS;
    Currency QTD_CONS;  // a count
    TDateTime DT_DOC = 0;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TRegistroD610List RegistroD610;
    TRegistroD690List RegistroD690;
};
using TRegistroD600List = TZvRegistroList<TRegistroD600>;

struct TRegistroD697 {
    QString UF;
    Currency VL_BC_ICMS, VL_ICMS;
};
using TRegistroD697List = TZvRegistroList<TRegistroD697>;

struct TRegistroD696 {
    QString CST_ICMS, CFOP;
    // The fields up to COD_OBS match those of D590 and D690, but the types are unrelated, so
    // records cannot be moved between their lists; only D696 has children, the values by UF.
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
    TRegistroD697List RegistroD697;
};
using TRegistroD696List = TZvRegistroList<TRegistroD696>;

struct TRegistroD695 {
    QString COD_MOD, SER;
    int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
    TDateTime DT_DOC_INI = 0;
    TDateTime DT_DOC_FIN = 0;
    QString NOM_MEST, CHV_COD_DIG;
    TRegistroD696List RegistroD696;
};
using TRegistroD695List = TZvRegistroList<TRegistroD695>;

// --- NFCom (fields in alphabetical order, not in the line's) ---------------------------------

struct TRegistroD731 {
    Currency VL_FCP_OP;
};
using TRegistroD731List = TZvRegistroList<TRegistroD731>;

struct TRegistroD730 {
    // As member order differs from line order, fill and read these records by field name. Brace
    // values given in the layout's order would land in the wrong fields, often without a compile
    // error between two amounts.
    Currency ALIQ_ICMS;
    QString CFOP, COD_OBS, CST_ICMS;
    Currency VL_BC_ICMS, VL_ICMS, VL_OPR, VL_RED_BC;
    TRegistroD731List RegistroD731;
};
using TRegistroD730List = TZvRegistroList<TRegistroD730>;

struct TRegistroD737 {
    Currency ALIQ_ICMS;
    QString COD_AJ, COD_ITEM, DESCR_COMPL_AJ;
    Currency VL_BC_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroD737List = TZvRegistroList<TRegistroD737>;

struct TRegistroD735 {
    QString COD_OBS, TXT_COMPL;
    TRegistroD737List RegistroD737;
};
using TRegistroD735List = TZvRegistroList<TRegistroD735>;

struct TRegistroD700 {
    QString CHV_DOCe, CHV_DOCe_REF, COD_INF, COD_MOD, COD_MOD_DOC_REF, COD_MUN_DEST, COD_PART;
    quint8 COD_SIT = 0;  // written as two digits
    // Standing in the middle of the struct says nothing about its place in the line, where it
    // comes last and only from that layout on.
    Currency DED;        // deductions: the layout's last field from "019" on
    TDateTime DT_DOC = 0;
    TDateTime DT_E_S = 0;
    // Starts at its own "not informed" value, whereas the quint8 fields around it start at 0,
    // which is an ordinary ordinal.
    TZvFinEmissaoFaturaEletronica FIN_DOCe = fefNaoInformada;
    QString HASH_DOC_REF;
    // Store one less than the code wanted: the starting 0 is written as 1, and 1 as 2. IND_OPER
    // below has no such shift noted.
    quint8 IND_EMIT = 0;  // written as the ordinal plus one
    quint8 IND_OPER = 0;
    QString MES_DOC_REF, NUM_DOC, NUM_DOC_REF, SER, SER_DOC_REF;
    quint8 TIP_FAT = 0;
    Currency VL_BC_ICMS, VL_COFINS, VL_DA, VL_DESC, VL_DOC, VL_ICMS, VL_PIS, VL_SERV, VL_SERV_NT, VL_TERC;
    TRegistroD730List RegistroD730;
    TRegistroD735List RegistroD735;
};
using TRegistroD700List = TZvRegistroList<TRegistroD700>;

struct TRegistroD761 {
    Currency VL_FCP_OP;
};
using TRegistroD761List = TZvRegistroList<TRegistroD761>;

struct TRegistroD760 {
    Currency ALIQ_ICMS;
    QString CFOP, COD_OBS, CST_ICMS;
    Currency VL_BC_ICMS, VL_ICMS, VL_OPR, VL_RED_BC;
    TRegistroD761List RegistroD761;
};
using TRegistroD760List = TZvRegistroList<TRegistroD760>;

struct TRegistroD750 {
    QString COD_MOD;
    Currency DED;  // deductions: the layout's last field from "019" on
    TDateTime DT_DOC = 0;
    quint8 IND_PREPAGO = 0;
    Currency QTD_CONS;
    QString SER;
    Currency VL_BC_ICMS, VL_COFINS, VL_DA, VL_DESC, VL_DOC, VL_ICMS, VL_PIS, VL_SERV, VL_SERV_NT, VL_TERC;
    // D760 repeats the fields of D730 under a type of its own, so a change to one shape has to be
    // made in both.
    TRegistroD760List RegistroD760;
};
using TRegistroD750List = TZvRegistroList<TRegistroD750>;

// --- opening and closing ---------------------------------------------------------------------

struct TRegistroD001 : TOpenBlocos {
    // Each first-level family has its list here, and deeper records are reached only through their
    // parents. The TOpenBlocos base lets code common to the blocks handle this record by
    // reference, as block C does in RegistroAbertura.
    TRegistroD100List RegistroD100;
    TRegistroD300List RegistroD300;
    TRegistroD350List RegistroD350;
    TRegistroD400List RegistroD400;
    TRegistroD500List RegistroD500;
    TRegistroD600List RegistroD600;
    TRegistroD695List RegistroD695;
    TRegistroD700List RegistroD700;
    TRegistroD750List RegistroD750;
};

struct TRegistroD990 {
    // An int like QTD_LIN_C of block C, which QuantidadeLinhas returns as int &; another type here
    // could not be bound to such a reference.
    int QTD_LIN_D = 0;
};

}  // namespace zv::sped
