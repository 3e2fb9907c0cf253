/*
 * Holds the data of a block G tree that the block G writer walks from the top: G110 periods, the
 * G125 goods below them, and below each good its G126 list and its G130 documents with their G140
 * items. Nothing is calculated or checked here. Which records and fields reach the file depends on
 * the layout in record 0000, so a filled field may go unwritten.
 */
#pragma once
// Records of block G (ICMS credit on fixed assets, CIAP).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

using TZvTipoMovimentoBem = quint8;  // written through TextoTIPO_MOV ("SI", "IM" ...)
enum TZvIndEmitenteG : quint8 { igEmissaoPropria, igTerceiros };

struct TRegistroG140 {
    QString NUM_ITEM, COD_ITEM;
    // This field and those after it are written only from layout "014" on; earlier G140 lines end
    // at COD_ITEM.
    double QTDE = 0;
    QString UNID;
    double VL_ICMS_OP_APLICADO = 0, VL_ICMS_ST_APLICADO = 0, VL_ICMS_FRT_APLICADO = 0,
           VL_ICMS_DIF_APLICADO = 0;
};
using TRegistroG140List = TZvRegistroList<TRegistroG140>;

struct TRegistroG130 {
    TZvIndEmitenteG IND_EMIT = igEmissaoPropria;
    QString COD_PART, COD_MOD, SERIE, NUM_DOC, CHV_NFE_CTE;
    TDateTime DT_DOC = 0;
    QString NUM_DA;  // from layout "014"
    TRegistroG140List RegistroG140;
};
using TRegistroG130List = TZvRegistroList<TRegistroG130>;

// Neither written nor counted before layout "004".
struct TRegistroG126 {
    TDateTime DT_INI = 0, DT_FIN = 0;
    int NUM_PARC = 0;
    Currency VL_PARC_PASS, VL_TRIB_OC, VL_TOTAL;
    double IND_PER_SAI = 0;
    Currency VL_PARC_APROP;
};
using TRegistroG126List = TZvRegistroList<TRegistroG126>;

struct TRegistroG125 {
    QString COD_IND_BEM;
    TDateTime DT_MOV = 0;
    TZvTipoMovimentoBem TIPO_MOV = 0;
    Currency VL_IMOB_ICMS_OP, VL_IMOB_ICMS_ST, VL_IMOB_ICMS_FRT, VL_IMOB_ICMS_DIF;
    int NUM_PARC = 0;
    Currency VL_PARC_PASS;
    Currency VL_PARC_APROP;  // only in the layout "003" line
    TRegistroG130List RegistroG130;
    TRegistroG126List RegistroG126;
};
using TRegistroG125List = TZvRegistroList<TRegistroG125>;

struct TRegistroG110 {
    TDateTime DT_INI = 0, DT_FIN = 0;
    QString MODO_CIAP;         // only in the layout "003" line
    Currency SALDO_IN_ICMS;
    Currency SALDO_FN_ICMS;    // only in the layout "003" line
    Currency SOM_PARC, VL_TRIB_EXP, VL_TOTAL;
    // Written with eight fixed decimals, like its namesake in G126.
    double IND_PER_SAI = 0;
    Currency ICMS_APROP, SOM_ICMS_OC;
    TRegistroG125List RegistroG125;
};
using TRegistroG110List = TZvRegistroList<TRegistroG110>;

struct TRegistroG001 : TOpenBlocos {
    TRegistroG110List RegistroG110;
};

struct TRegistroG990 {
    int QTD_LIN_G = 0;
};

}  // namespace zv::sped
