/*
 * Holds the data of block 1 as a tree of plain structs: a record keeps its own fields and, by
 * value, the lists of its child records. TRegistro1001 is the root, and TBloco_1 walks down from
 * it and prints a parent before its children. Nothing is computed or checked here; totals,
 * balances and codes are written from what the caller has set. Children are declared before their
 * parents because the parents have them as list members. Built-in numbers, enums and dates get
 * explicit defaults, so a field left alone has a defined value.
 */
#pragma once
// Records of block 1 (other information of the period).
#include "sped/writer/ZvEFDBlocos.h"

#include <array>

namespace zv::sped {

// The constructors of 1010, 1210 and 1600 name their parents as pointers, and the parents can only
// be defined later, after the lists they contain.
struct TRegistro1001;
struct TRegistro1200;

// Written as their ordinal.
enum TZvIndDocExportacao : quint8 { idDeclaracaoExportacao, idDeclaracaoSimplificada, idDeclaracaoUnica };
// The position is the output: neExportacaoDireta is written as 0 and neExportacaoIndireta as 1, so
// inserting or reordering names changes the file.
enum TZvNaturezaExportacao : quint8 { neExportacaoDireta, neExportacaoIndireta };
enum TZvTipoMedicao : quint8 { tmAnalogico, tmDigital };
// irPropria, the default of a 1510, is written as 0 and irTerceiros as 1.
enum TZvIndReceita : quint8 { irPropria, irTerceiros };
// Written through their code tables.
// TP_CHC: 0 to 21 give "01" to "20", "91" to "93" and "99", without "05" and "15".
using TZvTipoConhecimento = quint8;
using TZvSituacaoDocumento = quint8;     // 0 to 8: "00" to "08"
using TZvClasseConsumo = quint8;         // 0 to 7: "01" to "08"
using TZvGrupoTensao = quint8;           // 0: empty; 1 to 14: "01" to "14"
using TZvDispositivoAutorizado = quint8; // 0 to 5: "00" to "05"
using TZvTipoLigacao = quint8;           // 1, 2, 3; any other is written as 1

struct TRegistro1010 {
    // Must be spelled out, because the constructor below suppresses the implicit default one. That
    // constructor ignores its pointer: a record keeps no link back to its parent.
    TRegistro1010() = default;
    explicit TRegistro1010(TRegistro1001 *) {}
    QString IND_EXP, IND_CCRF, IND_COMB, IND_USINA, IND_VA, IND_EE, IND_CART, IND_FORM, IND_AER;
    QString IND_GIAF1, IND_GIAF3, IND_GIAF4;  // from layout "013"
    QString IND_REST_RESSARC_COMPL_ICMS;      // from layout "014"
};
using TRegistro1010List = TZvRegistroList<TRegistro1010>;

struct TRegistro1110 {
    QString COD_PART, COD_MOD, SER, NUM_DOC;
    TDateTime DT_DOC = 0;
    QString CHV_NFE, NR_MEMO;
    // Written with three decimals.
    double QTD = 0;
    QString UNID;
};
using TRegistro1110List = TZvRegistroList<TRegistro1110>;

// One document of an export; its 1110 records are written directly after its own line, before the
// next 1105.
struct TRegistro1105 {
    QString COD_MOD, SERIE, NUM_DOC, CHV_NFE;
    TDateTime DT_DOC = 0;
    QString COD_ITEM;
    TRegistro1110List Registro1110;
};
using TRegistro1105List = TZvRegistroList<TRegistro1105>;

// With nothing set, a record is written with IND_DOC 0, NAT_EXP 0 and TP_CHC "01", so these
// defaults are valid-looking values and not blanks.
struct TRegistro1100 {
    TZvIndDocExportacao IND_DOC = idDeclaracaoExportacao;
    QString NRO_DE;
    TDateTime DT_DE = 0;
    TZvNaturezaExportacao NAT_EXP = neExportacaoDireta;
    QString NRO_RE;
    TDateTime DT_RE = 0;
    QString CHC_EMB;
    TDateTime DT_CHC = 0;
    TDateTime DT_AVB = 0;
    TZvTipoConhecimento TP_CHC = 0;
    QString PAIS;
    TRegistro1105List Registro1105;
};
using TRegistro1100List = TZvRegistroList<TRegistro1100>;

// Belongs to one 1200. CriarRegistro1210 picks that parent through UltimoPai, so the 1200 has to
// be created before it.
struct TRegistro1210 {
    TRegistro1210() = default;
    explicit TRegistro1210(TRegistro1200 *) {}
    QString TIPO_UTIL, NR_DOC;
    Currency VL_CRED_UTIL;
    QString CHV_DOCe;
};
using TRegistro1210List = TZvRegistroList<TRegistro1210>;

struct TRegistro1200 {
    QString COD_AJ_APUR;
    // Written as set: SLD_CRED_FIM is not derived from the other four, nor CRED_UTIL from the 1210
    // records.
    Currency SLD_CRED, CRED_APR, CRED_RECEB, CRED_UTIL, SLD_CRED_FIM;
    TRegistro1210List Registro1210;
};
using TRegistro1200List = TZvRegistroList<TRegistro1200>;

// Breakdown of a 1250 by COD_MOT_REST_COMPL. The amounts mirror the five of the parent, but
// nothing compares their sums.
struct TRegistro1255 {
    QString COD_MOT_REST_COMPL;
    Currency VL_CREDITO_ICMS_OP_MOT, VL_ICMS_ST_REST_MOT, VL_FCP_ST_REST_MOT, VL_ICMS_ST_COMPL_MOT,
        VL_FCP_ST_COMPL_MOT;
};
using TRegistro1255List = TZvRegistroList<TRegistro1255>;

// Written only if the period check made with 2020 passes; that check also decides for the 1255
// children.
struct TRegistro1250 {
    Currency VL_CREDITO_ICMS_OP, VL_ICMS_ST_REST, VL_FCP_ST_REST, VL_ICMS_ST_COMPL, VL_FCP_ST_COMPL;
    TRegistro1255List Registro1255;
};
using TRegistro1250List = TZvRegistroList<TRegistro1250>;

// One NUM_BICO of a tank. The line has the six texts first and then the four numbers, each number
// with three decimals.
struct TRegistro1320 {
    QString NUM_BICO, NR_INTERV, MOT_INTERV, NOM_INTERV, CNPJ_INTERV, CPF_INTERV;
    double VAL_FECHA = 0, VAL_ABERT = 0, VOL_AFERI = 0, VOL_VENDAS = 0;
};
using TRegistro1320List = TZvRegistroList<TRegistro1320>;

struct TRegistro1310 {
    QString NUM_TANQUE;
    // The same eight quantities as in the parent 1300, in the same order, here for a single tank.
    double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
           VAL_AJ_GANHO = 0, FECH_FISICO = 0;
    double CAP_TANQUE = 0;  // the tank's capacity: the layout's last field from "020" on
    TRegistro1320List Registro1320;
};
using TRegistro1310List = TZvRegistroList<TRegistro1310>;

struct TRegistro1300 {
    QString COD_ITEM;
    TDateTime DT_FECH = 0;
    // Quantities for the whole item, with three decimals. They are not added up from the 1310
    // records, so the caller must keep both levels in agreement.
    double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
           VAL_AJ_GANHO = 0, FECH_FISICO = 0;
    TRegistro1310List Registro1310;
};
using TRegistro1300List = TZvRegistroList<TRegistro1300>;

struct TRegistro1360 {
    QString NUM_LACRE;
    TDateTime DT_APLICACAO = 0;
};
using TRegistro1360List = TZvRegistroList<TRegistro1360>;

struct TRegistro1370 {
    QString NUM_BICO, COD_ITEM, NUM_TANQUE;
};
using TRegistro1370List = TZvRegistroList<TRegistro1370>;

// Has two separate child lists: the 1360 records are written first, then the 1370 ones.
struct TRegistro1350 {
    QString SERIE, FABRICANTE, MODELO;
    TZvTipoMedicao TIPO_MEDICAO = tmAnalogico;
    TRegistro1360List Registro1360;
    TRegistro1370List Registro1370;
};
using TRegistro1350List = TZvRegistroList<TRegistro1350>;

struct TRegistro1391 {
    TDateTime DT_REGISTRO = 0;
    // Quantities, yet held as Currency and written through CampoDecimal, unlike the fixed three
    // decimals of 1300. The writer lists them in this same order.
    Currency QTD_MOID, ESTQ_INI, QTD_PRODUZ, ENT_ANID_HID, OUTR_ENTR, PERDA, CONS, SAI_ANI_HID, SAIDAS, ESTQ_FIN,
        ESTQ_INI_MEL, PROD_DIA_MEL, UTIL_MEL, PROD_ALC_MEL;
    QString OBS;
    QString COD_ITEM;          // from layout "014"
    int TP_RESIDUO = 0;        // from layout "014"
    double QTD_RESIDUO = 0;    // from layout "014"
    // Further residue quantities of layout "018".
    double QTD_RESIDUO_2 = 0, QTD_RESIDUO_3 = 0, QTD_RESIDUO_4 = 0;
};
using TRegistro1391List = TZvRegistroList<TRegistro1391>;

// Groups the 1391 records of one COD_PROD; its own line has nothing but that code.
struct TRegistro1390 {
    QString COD_PROD;
    TRegistro1391List Registro1391;
};
using TRegistro1390List = TZvRegistroList<TRegistro1390>;

struct TRegistro1400 {
    QString COD_ITEM;      // stands in for COD_ITEM_IPM when that is blank
    QString COD_ITEM_IPM;
    QString MUN;
    Currency VALOR;
};
using TRegistro1400List = TZvRegistroList<TRegistro1400>;

// Item of a 1500. QTD gets three decimals, while the amounts and the two ALIQ rates go through
// CampoDecimal.
struct TRegistro1510 {
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TZvIndReceita IND_REC = irPropria;
    QString COD_PART;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistro1510List = TZvRegistroList<TRegistro1510>;

// A record left at its defaults is written with COD_SIT "00", COD_CONS "01", TP_LIGACAO 1 and an
// empty COD_GRUPO_TENSAO, so the caller must set the first three whenever these do not fit.
struct TRegistro1500 {
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD;
    TZvSituacaoDocumento COD_SIT = 0;
    QString SER, SUB;
    TZvClasseConsumo COD_CONS = 0;
    QString NUM_DOC;
    TDateTime DT_DOC = 0, DT_E_S = 0;
    Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    TZvTipoLigacao TP_LIGACAO = 0;
    TZvGrupoTensao COD_GRUPO_TENSAO = 0;
    TRegistro1510List Registro1510;
};
using TRegistro1500List = TZvRegistroList<TRegistro1500>;

// Has no period check, unlike 1601, which the same Write method emits after it.
struct TRegistro1600 {
    TRegistro1600() = default;
    explicit TRegistro1600(TRegistro1001 *) {}
    QString COD_PART;
    Currency TOT_CREDITO, TOT_DEBITO;
};
using TRegistro1600List = TZvRegistroList<TRegistro1600>;

// Written after the 1600 records, and only if the period check made with 2022 passes.
struct TRegistro1601 {
    QString COD_PART_IP, COD_PART_IT;
    Currency TOT_VS, TOT_ISS, TOT_OUTROS;
};
using TRegistro1601List = TZvRegistroList<TRegistro1601>;

// A range of cancelled documents inside a 1700. Both ends are checked to be plain digits; whether
// they lie within the parent's range is not.
struct TRegistro1710 {
    QString NUM_DOC_INI, NUM_DOC_FIN;
};
using TRegistro1710List = TZvRegistroList<TRegistro1710>;

struct TRegistro1700 {
    TZvDispositivoAutorizado COD_DISP = 0;
    // NUM_DOC_INI, NUM_DOC_FIN and NUM_AUT are kept as text but have to consist of digits;
    // WriteRegistro1700 checks them.
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, NUM_AUT;
    TRegistro1710List Registro1710;
};
using TRegistro1700List = TZvRegistroList<TRegistro1700>;

struct TRegistro1800 {
    // IND_RAT is a ratio in spite of its type and is written with four decimals, for example
    // 0.2500 and not 0.25.
    Currency VL_CARGA, VL_PASS, VL_FAT, IND_RAT, VL_ICMS_ANT, VL_BC_ICMS, VL_ICMS_APUR, VL_BC_ICMS_APUR, VL_DIF;
};
using TRegistro1800List = TZvRegistroList<TRegistro1800>;

struct TRegistro1922 {
    QString NUM_DA, NUM_PROC, IND_PROC, PROC, TXT_COMPL;
};
using TRegistro1922List = TZvRegistroList<TRegistro1922>;

struct TRegistro1923 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    QString COD_ITEM;
    Currency VL_AJ_ITEM;
    QString CHV_DOCe;
};
using TRegistro1923List = TZvRegistroList<TRegistro1923>;

// An adjustment with two child lists. All of its 1922 records come before its 1923 records.
struct TRegistro1921 {
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TRegistro1922List Registro1922;
    TRegistro1923List Registro1923;
};
using TRegistro1921List = TZvRegistroList<TRegistro1921>;

struct TRegistro1925 {
    QString COD_INF_ADIC;
    Currency VL_INF_ADIC;
    QString DESCR_COMPL_AJ;
};
using TRegistro1925List = TZvRegistroList<TRegistro1925>;

struct TRegistro1926 {
    QString COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO = 0;
    QString COD_REC, NUM_PROC, IND_PROC, PROC, TXT_COMPL, MES_REF;
};
using TRegistro1926List = TZvRegistroList<TRegistro1926>;

// The twelve amounts are written in this order and none is derived from another. After them come
// the 1921 records with their children, then 1925, then 1926.
struct TRegistro1920 {
    Currency VL_TOT_TRANSF_DEBITOS_OA, VL_TOT_AJ_DEBITOS_OA, VL_ESTORNOS_CRED_OA, VL_TOT_TRANSF_CREDITOS_OA,
        VL_TOT_AJ_CREDITOS_OA, VL_ESTORNOS_DEB_OA, VL_SLD_CREDOR_ANT_OA, VL_SLD_APURADO_OA, VL_TOT_DED,
        VL_ICMS_RECOLHER_OA, VL_SLD_CREDOR_TRANSP_OA, DEB_ESP_OA;
    TRegistro1921List Registro1921;
    TRegistro1925List Registro1925;
    TRegistro1926List Registro1926;
};
using TRegistro1920List = TZvRegistroList<TRegistro1920>;

struct TRegistro1910 {
    TDateTime DT_FIN = 0;  // written after DT_INI
    TDateTime DT_INI = 0;
    TRegistro1920List Registro1920;
};
using TRegistro1910List = TZvRegistroList<TRegistro1910>;

// Top of the deepest chain in the block: 1900, 1910, 1920, 1921 and then 1922 or 1923.
struct TRegistro1900 {
    QString IND_APUR_ICMS, DESCR_COMPL_OUT_APUR;
    TRegistro1910List Registro1910;
};
using TRegistro1900List = TZvRegistroList<TRegistro1900>;

// GIAF registers of Pernambuco: the values in the layout's order.
struct TRegistro1960 {
    QString IND_AP;
    // The index is the field's place: G1[0] follows IND_AP directly. The writer loops over the
    // whole array, so its size sets the number of fields in the line. The braces value-initialize
    // the elements.
    std::array<Currency, 11> G1{};
};
using TRegistro1960List = TZvRegistroList<TRegistro1960>;

struct TRegistro1975 {
    std::array<Currency, 4> G3{};  // the first is the tax rate
};
using TRegistro1975List = TZvRegistroList<TRegistro1975>;

// Its line holds IND_AP and the ten values; the 1975 records, which have no IND_AP, follow it.
struct TRegistro1970 {
    QString IND_AP;
    std::array<Currency, 10> G3{};
    TRegistro1975List Registro1975;
};
using TRegistro1970List = TZvRegistroList<TRegistro1970>;

struct TRegistro1980 {
    QString IND_AP;
    std::array<Currency, 12> G4{};
};
using TRegistro1980List = TZvRegistroList<TRegistro1980>;

// Root of the tree. The order of these members does not set the order in the file;
// WriteRegistro1001 does. The 1960, 1970 and 1980 lists may be filled and still stay out of the
// file, because EscreveGIAF decides about them.
struct TRegistro1001 : TOpenBlocos {
    TRegistro1010List Registro1010;
    TRegistro1100List Registro1100;
    TRegistro1200List Registro1200;
    TRegistro1250List Registro1250;
    TRegistro1300List Registro1300;
    TRegistro1350List Registro1350;
    TRegistro1390List Registro1390;
    TRegistro1400List Registro1400;
    TRegistro1500List Registro1500;
    TRegistro1600List Registro1600;
    TRegistro1601List Registro1601;
    TRegistro1700List Registro1700;
    TRegistro1800List Registro1800;
    TRegistro1900List Registro1900;
    TRegistro1960List Registro1960;
    TRegistro1970List Registro1970;
    TRegistro1980List Registro1980;
};

// Replaced together with the 1001 whenever CriarRegistros runs, so the number starts again from 0.
struct TRegistro1990 {
    int QTD_LIN_1 = 0;
};

}  // namespace zv::sped
