/*
 * Holds block E as a tree of plain structs: each parent owns its children by value, in lists or,
 * for E110, as a single member. Nothing here computes or checks an amount; the writer prints the
 * values as they were filled in. The adjustment, process, document and obligation records recur in
 * several families as separate types with the same field names, which lets the writer's templates
 * serve them all. Field order follows the printed line only in part, since some positions depend
 * on the layout version and the period.
 */
#pragma once
// Records of block E (tax assessments): the company's own ICMS (E100..E116), ICMS withheld by
// tax substitution per state (E200..E250), rate difference and poverty fund per state of
// destination (E300..E316) and IPI (E500..E531).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

// Origin of a process or of a document behind an adjustment. Written as a code ("0", "1", "2",
// "3", "9", empty) or as an integer (0, 1, 2, 3, 9, 9) depending on the register.
enum TZvOrigemProcessoApuracao : quint8 {
    // The order carries meaning: the writer casts everything up to opaSecexRfb straight to its
    // number, so opaJusticaEstadual goes out as 2, while opaOutros, whose own value is 4, is
    // mapped to 9. A new origin placed before opaSecexRfb would shift the codes in the file.
    opaSefaz, opaJusticaFederal, opaJusticaEstadual, opaSecexRfb, opaOutros, opaNenhum
};

// --- the company's own ICMS ------------------------------------------------------------------

struct TRegistroE112 {
    QString NUM_DA, NUM_PROC;
    // Left unset, the origin is written as "0", not as an empty field; an empty one needs
    // opaNenhum.
    TZvOrigemProcessoApuracao IND_PROC = opaSefaz;
    QString PROC, TXT_COMPL;
};
using TRegistroE112List = TZvRegistroList<TRegistroE112>;

// The fields from COD_PART to NUM_DOC are read by name in a template shared with E240, E313 and
// E531, so a rename has to be made in all four.
struct TRegistroE113 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    // The place of CHV_DOCe in the line varies: before the item in layout 003, last in other
    // layouts when the writer's period starts in 2017 or later, and absent otherwise.
    QString CHV_DOCe, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE113List = TZvRegistroList<TRegistroE113>;

// One adjustment with its details; in the file its E112 lines all come before its E113 lines.
struct TRegistroE111 {
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TRegistroE112List RegistroE112;
    TRegistroE113List RegistroE113;
};
using TRegistroE111List = TZvRegistroList<TRegistroE111>;

struct TRegistroE115 {
    QString COD_INF_ADIC;
    Currency VL_INF_ADIC;
    QString DESCR_COMPL_AJ;
};
using TRegistroE115List = TZvRegistroList<TRegistroE115>;

// An obligation to pay (E116 of the own ICMS, E250 of the substitution, E316 of the DIFAL/FCP).
struct TRegistroE116 {
    QString COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO = 0;
    QString COD_REC, NUM_PROC;
    TZvOrigemProcessoApuracao IND_PROC = opaSefaz;
    // MES_REF is printed only from layout 004 on; a value set for an older layout is left out.
    QString PROC, TXT_COMPL, MES_REF;
};
using TRegistroE116List = TZvRegistroList<TRegistroE116>;

struct TRegistroE110 {
    // These fourteen amounts are written in the order declared here.
    Currency VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS,
        VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_SLD_CREDOR_ANT, VL_SLD_APURADO, VL_TOT_DED, VL_ICMS_RECOLHER,
        VL_SLD_CREDOR_TRANSPORTAR, DEB_ESP;
    TRegistroE111List RegistroE111;
    TRegistroE115List RegistroE115;
    TRegistroE116List RegistroE116;
};

struct TRegistroE100 {
    TDateTime DT_INI = 0;
    TDateTime DT_FIN = 0;
    // A member and not a list, so every E100 has exactly one E110, and its line is written even
    // when nothing was filled in.
    TRegistroE110 RegistroE110;
};
using TRegistroE100List = TZvRegistroList<TRegistroE100>;

// --- ICMS by tax substitution ----------------------------------------------------------------

struct TRegistroE230 {
    QString NUM_DA, NUM_PROC;
    // Written here as an integer, so opaNenhum gives 9 and not the empty field it gives in E112.
    TZvOrigemProcessoApuracao IND_PROC = opaSefaz;
    QString PROC, TXT_COMPL;
};
using TRegistroE230List = TZvRegistroList<TRegistroE230>;

struct TRegistroE240 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    // CHV_DOCe ends the line, and only from layout 005 on.
    QString CHV_DOCe, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE240List = TZvRegistroList<TRegistroE240>;

struct TRegistroE220 {
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TRegistroE230List RegistroE230;
    TRegistroE240List RegistroE240;
};
using TRegistroE220List = TZvRegistroList<TRegistroE220>;

struct TRegistroE250 {
    QString COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO = 0;
    QString COD_REC, NUM_PROC;
    TZvOrigemProcessoApuracao IND_PROC = opaSefaz;
    QString PROC, TXT_COMPL, MES_REF;
};
using TRegistroE250List = TZvRegistroList<TRegistroE250>;

struct TRegistroE210 {
    // Printed as set; it is not derived from the amounts or from the child lists.
    quint8 IND_MOV_ST = 0;
    Currency VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST, VL_RETENCAO_ST,
        VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST, VL_SLD_DEV_ANT_ST, VL_DEDUCOES_ST, VL_ICMS_RECOL_ST,
        VL_SLD_CRED_ST_TRANSPORTAR, DEB_ESP_ST;
    TRegistroE220List RegistroE220;
    TRegistroE250List RegistroE250;
};
using TRegistroE210List = TZvRegistroList<TRegistroE210>;

// One state and period. The dates are only printed: the choice of line form rests on the layout
// version and the writer's own period.
struct TRegistroE200 {
    QString UF;
    TDateTime DT_INI = 0;
    TDateTime DT_FIN = 0;
    TRegistroE210List RegistroE210;
};
using TRegistroE200List = TZvRegistroList<TRegistroE200>;

// --- rate difference and poverty fund (DIFAL/FCP) --------------------------------------------

struct TRegistroE312 {
    QString NUM_DA, NUM_PROC;
    TZvOrigemProcessoApuracao IND_PROC = opaSefaz;
    QString PROC, TXT_COMPL;
};
using TRegistroE312List = TZvRegistroList<TRegistroE312>;

struct TRegistroE313 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    // CHV_DOCe goes before DT_DOC in the E313 line, unlike the order of declaration.
    QString CHV_DOCe, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE313List = TZvRegistroList<TRegistroE313>;

struct TRegistroE311 {
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TRegistroE312List RegistroE312;
    TRegistroE313List RegistroE313;
};
using TRegistroE311List = TZvRegistroList<TRegistroE311>;

struct TRegistroE316 {
    QString COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO = 0;
    QString COD_REC, NUM_PROC;
    TZvOrigemProcessoApuracao IND_PROC = opaSefaz;
    QString PROC, TXT_COMPL, MES_REF;
};
using TRegistroE316List = TZvRegistroList<TRegistroE316>;

// VL_RECOL and VL_SLD_CRED_TRANSPORTAR serve periods ending up to 2016; the _DIFAL and _FCP
// amounts declared after the lists serve the later form of the line.
struct TRegistroE310 {
    quint8 IND_MOV_FCP_DIFAL = 0;
    // VL_TOT_DEB_FCP and VL_TOT_CRED_FCP are used by both forms of the line. VL_RECOL is printed
    // only in the older form, so an amount put there for a 2017 period does not reach the file.
    Currency VL_SLD_CRED_ANT_DIFAL, VL_TOT_DEBITOS_DIFAL, VL_OUT_DEB_DIFAL, VL_TOT_DEB_FCP, VL_TOT_CREDITOS_DIFAL,
        VL_TOT_CRED_FCP, VL_OUT_CRED_DIFAL, VL_SLD_DEV_ANT_DIFAL, VL_DEDUCOES_DIFAL, VL_RECOL,
        VL_SLD_CRED_TRANSPORTAR, DEB_ESP_DIFAL;
    TRegistroE311List RegistroE311;
    TRegistroE316List RegistroE316;
    // Printed only in the later form, and not in this order: the writer lists all DIFAL amounts
    // first and then the FCP ones.
    Currency VL_SLD_DEV_ANT_FCP, VL_RECOL_DIFAL, VL_SLD_CRED_TRANSPORTAR_DIFAL, VL_SLD_CRED_ANT_FCP, VL_RECOL_FCP,
        VL_SLD_CRED_TRANSPORTAR_FCP, VL_OUT_CRED_FCP, VL_OUT_DEB_FCP, VL_DEDUCOES_FCP, DEB_ESP_FCP;
};
using TRegistroE310List = TZvRegistroList<TRegistroE310>;

struct TRegistroE300 {
    QString UF;
    TDateTime DT_INI = 0;
    TDateTime DT_FIN = 0;
    TRegistroE310List RegistroE310;
};
using TRegistroE300List = TZvRegistroList<TRegistroE300>;

// --- IPI -------------------------------------------------------------------------------------

struct TRegistroE510 {
    QString CFOP, CST_IPI;
    Currency VL_CONT_IPI, VL_BC_IPI, VL_IPI;
};
using TRegistroE510List = TZvRegistroList<TRegistroE510>;

struct TRegistroE531 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    // The key has another name here than in E113, E240 and E313, and it closes the line.
    QString CHV_NFE, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE531List = TZvRegistroList<TRegistroE531>;

struct TRegistroE530 {
    quint8 IND_AJ = 0;
    Currency VL_AJ;
    QString COD_AJ;
    // Goes through the integer conversion, so opaOutros and opaNenhum both come out as 9.
    TZvOrigemProcessoApuracao IND_DOC = opaSefaz;
    QString NUM_DOC, DESCR_AJ;
    TRegistroE531List RegistroE531;
};
using TRegistroE530List = TZvRegistroList<TRegistroE530>;

struct TRegistroE520 {
    Currency VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI;
    TRegistroE530List RegistroE530;
};
using TRegistroE520List = TZvRegistroList<TRegistroE520>;

// An IPI assessment period; all its E510 lines are written before its first E520, in whatever
// order the two were created.
struct TRegistroE500 {
    quint8 IND_APUR = 0;
    TDateTime DT_INI = 0;
    TDateTime DT_FIN = 0;
    TRegistroE510List RegistroE510;
    TRegistroE520List RegistroE520;
};
using TRegistroE500List = TZvRegistroList<TRegistroE500>;

// --- opening and closing ---------------------------------------------------------------------

struct TRegistroE001 : TOpenBlocos {
    // The four families are written in this order; E300 is skipped before layout 010 even when the
    // list has records.
    TRegistroE100List RegistroE100;
    TRegistroE200List RegistroE200;
    TRegistroE300List RegistroE300;
    TRegistroE500List RegistroE500;
};

struct TRegistroE990 {
    int QTD_LIN_E = 0;
};

}  // namespace zv::sped
