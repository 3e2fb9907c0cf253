/*
 * Holds the data of block B as a tree of plain structs rooted in TRegistroB001. The root keeps one
 * list per top-level register, and B020, B030 and B500 keep lists of their own children B025, B035
 * and B510. The structs do no checks or sums, so whoever fills them supplies totals that match the
 * children. TBloco_B walks the lists in declaration order and turns each record into one line.
 */
#pragma once
// Records of block B (ISS of the Federal District).
#include "sped/writer/ZvEFDBlocos.h"

#include <array>

namespace zv::sped {

enum TZvIndOperacao : quint8 { ioEntrada, ioSaida };       // written as its ordinal
enum TZvIndEmitente : quint8 { ieEmissaoPropria, ieTerceiros };
using TZvSituacaoDocumentoB = quint8;                      // written as two digits
using TZvCodigoZeroUmDoisNove = quint8;                    // 0, 1, 2, 3 -> "0", "1", "2", "9"
using TZvCodigoZeroUmDois = quint8;                        // 0, 1, 2 -> "0", "1", "2"

struct TRegistroB025 {
    Currency VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
    QString COD_SERV;
};
using TRegistroB025List = TZvRegistroList<TRegistroB025>;

// Same fields as B025, so TBloco_B::ValoresB025 formats both; a field added to B025 appears in
// B035 too.
struct TRegistroB035 : TRegistroB025 {};
using TRegistroB035List = TZvRegistroList<TRegistroB035>;

struct TRegistroB020 {
    TZvIndOperacao IND_OPER = ioEntrada;
    TZvIndEmitente IND_EMIT = ieEmissaoPropria;
    QString COD_PART, COD_MOD;
    TZvSituacaoDocumentoB COD_SIT = 0;
    QString SER, NUM_DOC, CHV_NFE;
    TDateTime DT_DOC = 0;
    QString COD_MUN_SERV;
    Currency VL_CONT, VL_MAT_TERC, VL_SUB, VL_ISNT_ISS, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS_RT, VL_ISS;
    QString COD_INF_OBS;
    TRegistroB025List RegistroB025;
};
using TRegistroB020List = TZvRegistroList<TRegistroB020>;

struct TRegistroB030 {
    QString COD_MOD, SER, NUM_DOC_INI, NUM_DOC_FIN;
    TDateTime DT_DOC = 0;
    // QTD_CANC has the Currency type but is a quantity: the writer prints it with no decimals,
    // unlike the four amounts after it.
    Currency QTD_CANC, VL_CONT, VL_ISNT_ISS, VL_BC_ISS, VL_ISS;
    QString COD_INF_OBS;
    TRegistroB035List RegistroB035;
};
using TRegistroB030List = TZvRegistroList<TRegistroB030>;

struct TRegistroB350 {
    QString COD_CTD, CTA_ISS, CTA_COSIF;
    Currency QTD_OCOR;
    QString COD_SERV;
    Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISS;
    QString COD_INF_OBS;
};
using TRegistroB350List = TZvRegistroList<TRegistroB350>;

struct TRegistroB420 {
    Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISNT_ISS, VL_ISS;
    QString COD_SERV;
};
using TRegistroB420List = TZvRegistroList<TRegistroB420>;

struct TRegistroB440 {
    TZvIndOperacao IND_OPER = ioEntrada;
    QString COD_PART;
    Currency VL_CONT_RT, VL_BC_ISS_RT, VL_ISS_RT;
};
using TRegistroB440List = TZvRegistroList<TRegistroB440>;

struct TRegistroB460 {
    // The stored number is an index, not the code: for the code "9" store 3, not 9.
    TZvCodigoZeroUmDoisNove IND_DED = 0;
    Currency VL_DED;
    QString NUM_PROC;
    TZvCodigoZeroUmDoisNove IND_PROC = 0;
    QString PROC, COD_INF_OBS;
    TZvCodigoZeroUmDois IND_OBR = 0;
};
using TRegistroB460List = TZvRegistroList<TRegistroB460>;

// The period's ISS totals, in the layout's order.
struct TRegistroB470 {
    // Position alone gives each amount its place: VALORES[0] is the first field after the B470
    // code and VALORES[13] the last.
    std::array<Currency, 14> VALORES{};
};
using TRegistroB470List = TZvRegistroList<TRegistroB470>;

struct TRegistroB510 {
    QString IND_PROF, IND_ESC, IND_SOC, CPF, NOME;
};
using TRegistroB510List = TZvRegistroList<TRegistroB510>;

struct TRegistroB500 {
    Currency VL_REC, QTD_PROF, VL_OR;
    TRegistroB510List RegistroB510;
};
using TRegistroB500List = TZvRegistroList<TRegistroB500>;

struct TRegistroB001 : TOpenBlocos {
    TRegistroB020List RegistroB020;
    TRegistroB030List RegistroB030;
    TRegistroB350List RegistroB350;
    TRegistroB420List RegistroB420;
    TRegistroB440List RegistroB440;
    TRegistroB460List RegistroB460;
    TRegistroB470List RegistroB470;
    TRegistroB500List RegistroB500;
};

struct TRegistroB990 {
    // Set through the reference that TBloco_B::QuantidadeLinhas returns, not by this struct.
    int QTD_LIN_B = 0;
};

}  // namespace zv::sped
