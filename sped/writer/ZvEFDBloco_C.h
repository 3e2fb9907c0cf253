/*
 * Defines the data of block C as a tree of plain structs, with TRegistroC001 at the root and ten
 * top-level lists below it. A record keeps its children as members, so a detail line belongs to
 * the parent it was added to and needs no key back to it. Types are declared from the leaves up,
 * since a parent names the list types of its children. The structs check and add up nothing:
 * totals, quantities and codes stay as the caller gives them, and several defaults are a real
 * choice rather than "not informed".
 */
#pragma once
// Records of block C: goods documents (C100 family), consumer sales notes (C300, C350), fiscal
// printer summaries (C400, C495), supply bills (C500, C600, C700) and electronic coupons
// (C800, C860). A parent owns the lists of its children; lists are written in creation order.
#include "sped/writer/ZvEFDBlocos.h"
// IND_OPER and IND_EMIT share their enumerations with block B.
#include "sped/writer/ZvEFDBloco_B.h"

namespace zv::sped {

// --- enumerations of block C (one-byte ordinals; the writer turns them into the codes) ------

// Written "00" to "08"; 02 to 05 make a document void.
enum TZvCodSituacaoDocumento : quint8 {
    // The ordinal gives the code, so the order is fixed: sdCancelado is 2 for "02", sdInutilizado
    // 5 for "05" and sdComplementar 6 for "06". A value inserted in the middle would shift the
    // codes after it.
    sdRegular, sdRegularExtemporaneo, sdCancelado, sdCanceladoExtemporaneo, sdDenegado, sdInutilizado,
    sdComplementar, sdComplementarExtemporaneo, sdRegimeEspecial
};
// The "not informed" value is the last one, ordinal 4, so a zeroed field means pgAVista; a caller
// with nothing to state has to set pgNaoInformado itself.
enum TZvIndicadorPagamento : quint8 { pgAVista, pgAPrazo, pgOutros, pgSemPagamento, pgNaoInformado };
// frNaoInformado comes last, at 6, so here too the zero value is a real choice, frEmitenteCIF.
enum TZvIndicadorFrete : quint8 {
    frEmitenteCIF, frDestinatarioFOB, frTerceiros, frProprioRemetente, frProprioDestinatario, frSemFrete,
    frNaoInformado
};
enum TZvOperacaoC105 : quint8 { opCombustiveis, opLeasingVeiculos, opRecusaRecebimento };
// Ordinals past prOutros are written as "others" too.
enum TZvIndicadorProcesso : quint8 { prSefaz, prJusticaFederal, prJusticaEstadual, prOutros };
enum TZvDocumentoArrecadacao : quint8 { daEstadual, daGNRE };
enum TZvIndicadorCarga : quint8 {
    cgRodoviario, cgFerroviario, cgRodoFerroviario, cgAquaviario, cgDutoviario, cgAereo, cgOutros
};
enum TZvDocumentoImportacao : quint8 { diDeclaracaoImportacao, diDeclaracaoSimplificada };
enum TZvIndicadorTitulo : quint8 { itDuplicata, itCheque, itPromissoria, itRecibo, itOutros };
// Yes comes first: mfSim is 0 and mfNao is 1, the reverse of a bool, so a bool must not be cast
// straight into this type.
enum TZvMovimentoFisico : quint8 { mfSim, mfNao };
enum TZvIndicadorApuracao : quint8 { apMensal, apDecendial, apNaoInformado };
enum TZvIndicadorArma : quint8 { arUsoPermitido, arUsoRestrito };
// veVendaConcessionaria (0) and veVendaDaConcessionaria (3) differ by two letters but are separate
// codes.
enum TZvIndicadorVeiculo : quint8 {
    veVendaConcessionaria, veFaturamentoDireto, veVendaDireta, veVendaDaConcessionaria, veOutros
};
// Here the unset value does come first: 0 is not informed, and tlMonofasico to tlTrifasico are 1
// to 3.
enum TZvTipoLigacaoEnergia : quint8 { tlNaoInformado, tlMonofasico, tlBifasico, tlTrifasico };

// --- C100 family -----------------------------------------------------------------------------

struct TRegistroC101 {
    // Currency members have no initialiser in this file and rely on that type's own default
    // constructor. The double and int members are given 0 because they would otherwise start with
    // an undefined value.
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
using TRegistroC101List = TZvRegistroList<TRegistroC101>;

struct TRegistroC105 {
    // Starts as a real choice, opCombustiveis, so a forgotten assignment looks like valid data and
    // not like a gap.
    TZvOperacaoC105 OPER = opCombustiveis;
    QString UF;
};
using TRegistroC105List = TZvRegistroList<TRegistroC105>;

struct TRegistroC111 {
    QString NUM_PROC;
    TZvIndicadorProcesso IND_PROC = prSefaz;
};
using TRegistroC111List = TZvRegistroList<TRegistroC111>;

struct TRegistroC112 {
    TZvDocumentoArrecadacao COD_DA = daEstadual;
    QString UF, NUM_DA, COD_AUT;
    Currency VL_DA;
    TDateTime DT_VCTO = 0, DT_PGTO = 0;
};
using TRegistroC112List = TZvRegistroList<TRegistroC112>;

struct TRegistroC113 {
    TZvIndOperacao IND_OPER = ioEntrada;
    TZvIndEmitente IND_EMIT = ieEmissaoPropria;
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC = 0;
    QString CHV_DOCe;
};
using TRegistroC113List = TZvRegistroList<TRegistroC113>;

struct TRegistroC114 {
    QString COD_MOD, ECF_FAB, ECF_CX, NUM_DOC;
    TDateTime DT_DOC = 0;
};
using TRegistroC114List = TZvRegistroList<TRegistroC114>;

struct TRegistroC115 {
    TZvIndicadorCarga IND_CARGA = cgRodoviario;
    QString CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, COD_MUN_ENTG;
};
using TRegistroC115List = TZvRegistroList<TRegistroC115>;

struct TRegistroC116 {
    QString COD_MOD, NR_SAT, CHV_CFE, NUM_CFE;
    TDateTime DT_DOC = 0;
};
using TRegistroC116List = TZvRegistroList<TRegistroC116>;

// Both child and parent: it hangs from C100 and owns six lists, so this branch is three levels
// deep.
struct TRegistroC110 {
    QString COD_INF, TXT_COMPL;
    TRegistroC111List RegistroC111;
    TRegistroC112List RegistroC112;
    TRegistroC113List RegistroC113;
    TRegistroC114List RegistroC114;
    TRegistroC115List RegistroC115;
    TRegistroC116List RegistroC116;
};
using TRegistroC110List = TZvRegistroList<TRegistroC110>;

struct TRegistroC120 {
    TZvDocumentoImportacao COD_DOC_IMP = diDeclaracaoImportacao;
    QString NUM_DOC_IMP;
    Currency PIS_IMP, COFINS_IMP;
    QString NUM_ACDRAW;
};
using TRegistroC120List = TZvRegistroList<TRegistroC120>;

struct TRegistroC130 {
    Currency VL_SERV_NT, VL_BC_ISSQN, VL_ISSQN, VL_BC_IRRF, VL_IRRF, VL_BC_PREV, VL_PREV;
};
using TRegistroC130List = TZvRegistroList<TRegistroC130>;

struct TRegistroC141 {
    QString NUM_PARC;
    TDateTime DT_VCTO = 0;
    Currency VL_PARC;
};
using TRegistroC141List = TZvRegistroList<TRegistroC141>;

struct TRegistroC140 {
    TZvIndEmitente IND_EMIT = ieEmissaoPropria;
    TZvIndicadorTitulo IND_TIT = itDuplicata;
    QString DESC_TIT, NUM_TIT;
    // Independent of the list below: for three installments the caller sets 3 and also adds three
    // C141 entries, since adding an entry does not change this number.
    int QTD_PARC = 0;
    Currency VL_TIT;
    TRegistroC141List RegistroC141;
};
using TRegistroC140List = TZvRegistroList<TRegistroC140>;

struct TRegistroC160 {
    QString COD_PART, VEIC_ID;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
    QString UF_ID;
};
using TRegistroC160List = TZvRegistroList<TRegistroC160>;

// Not derived from C160, though it repeats COD_PART, VEIC_ID, QTD_VOL, both weights and UF_ID; a
// change to those fields has to be made in both structs.
struct TRegistroC165 {
    QString COD_PART, VEIC_ID, COD_AUT, NR_PASSE, HORA, TEMPER;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
    QString NOM_MOT, CPF, UF_ID;
};
using TRegistroC165List = TZvRegistroList<TRegistroC165>;

struct TRegistroC171 {
    QString NUM_TANQUE;
    double QTDE = 0;
};
using TRegistroC171List = TZvRegistroList<TRegistroC171>;

struct TRegistroC172 {
    Currency VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN;
};
using TRegistroC172List = TZvRegistroList<TRegistroC172>;

struct TRegistroC173 {
    QString LOTE_MED;
    double QTD_ITEM = 0;
    TDateTime DT_FAB = 0, DT_VAL = 0;
    quint8 IND_MED = 0;  // the layout's codes, written as the ordinal
    quint8 TP_PROD = 0;
    Currency VL_TAB_MAX;
};
using TRegistroC173List = TZvRegistroList<TRegistroC173>;

struct TRegistroC174 {
    TZvIndicadorArma IND_ARM = arUsoPermitido;
    QString NUM_ARM, DESCR_COMPL;
};
using TRegistroC174List = TZvRegistroList<TRegistroC174>;

struct TRegistroC175 {
    TZvIndicadorVeiculo IND_VEIC_OPER = veVendaConcessionaria;
    QString CNPJ, UF, CHASSI_VEIC;
};
using TRegistroC175List = TZvRegistroList<TRegistroC175>;

struct TRegistroC176 {
    QString COD_MOD_ULT_E, NUM_DOC_ULT_E, SER_ULT_E;
    TDateTime DT_ULT_E = 0;
    QString COD_PART_ULT_E;
    // These three are doubles while the unit values further down are Currency, so a sum or
    // comparison across the two groups mixes types.
    double QUANT_ULT_E = 0, VL_UNIT_ULT_E = 0, VL_UNIT_BC_ST = 0;
    QString CHAVE_NFE_ULT_E, NUM_ITEM_ULT_E;
    Currency VL_UNIT_BC_ICMS_ULT_E, ALIQ_ICMS_ULT_E, VL_UNIT_LIMITE_BC_ICMS_ULT_E, VL_UNIT_ICMS_ULT_E,
        ALIQ_ST_ULT_E, VL_UNIT_RES;
    QString COD_RESP_RET;
    quint8 COD_MOT_RES = 0;  // 0 not informed; 1 to 6 and 9 the layout's reasons
    QString CHAVE_NFE_RET, COD_PART_NFE_RET, SER_NFE_RET, NUM_NFE_RET, ITEM_NFE_RET, COD_DA, NUM_DA;
    Currency VL_UNIT_RES_FCP_ST;
};
using TRegistroC176List = TZvRegistroList<TRegistroC176>;

// One struct serves both layouts. Fill COD_SELO_IPI and QT_SELO_IPI for "012" and earlier, or
// COD_INF_ITEM alone for "013" and later.
struct TRegistroC177 {
    QString COD_SELO_IPI;  // up to layout "012"
    Currency QT_SELO_IPI;  // up to layout "012"
    QString COD_INF_ITEM;  // from layout "013"
};
using TRegistroC177List = TZvRegistroList<TRegistroC177>;

struct TRegistroC178 {
    QString CL_ENQ;
    Currency VL_UNID;
    double QUANT_PAD = 0;
};
using TRegistroC178List = TZvRegistroList<TRegistroC178>;

struct TRegistroC179 {
    Currency BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, BC_RET, ICMS_RET;
};
using TRegistroC179List = TZvRegistroList<TRegistroC179>;

struct TRegistroC180 {
    QString COD_RESP_RET;
    double QUANT_CONV = 0;
    QString UNID;
    // Plain doubles that start at 0, so this record cannot tell a value left out from a real zero,
    // unlike the QVariant fields of C181.
    double VL_UNIT_CONV = 0, VL_UNIT_ICMS_OP_CONV = 0, VL_UNIT_BC_ICMS_ST_CONV = 0, VL_UNIT_ICMS_ST_CONV = 0,
           VL_UNIT_FCP_ST_CONV = 0;
    QString COD_DA, NUM_DA;
};
using TRegistroC180List = TZvRegistroList<TRegistroC180>;

struct TRegistroC181 {
    QString COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID, COD_MOD_SAIDA, SERIE_SAIDA, ECF_FAB_SAIDA, NUM_DOC_SAIDA, CHV_DFE_SAIDA;
    TDateTime DT_DOC_SAIDA = 0;
    QString NUM_ITEM_SAIDA;
    // A QVariant starts out invalid, which keeps "nothing given" apart from a given 0. Leave a
    // field untouched when the value does not apply; assigning 0 makes it valid.
    QVariant VL_UNIT_CONV_SAIDA, VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA,
        VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, VL_UNIT_ICMS_OP_CONV_SAIDA,
        VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC181List = TZvRegistroList<TRegistroC181>;

// One item of a C100 document, with eleven child lists of its own, C171 to C181. The children are
// reached through the item they describe, so they do not repeat its NUM_ITEM.
struct TRegistroC170 {
    QString NUM_ITEM, COD_ITEM, DESCR_COMPL;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    // Not the IND_MOV that the opening records inherit from TOpenBlocos: the name is the same, but
    // the type is another and 0 means mfSim.
    TZvMovimentoFisico IND_MOV = mfSim;
    QString CST_ICMS, CFOP, COD_NAT;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    // The default is apMensal; set apNaoInformado explicitly when there is no period to state.
    TZvIndicadorApuracao IND_APUR = apMensal;
    QString CST_IPI, COD_ENQ;
    Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
    QString CST_PIS;
    Currency VL_BC_PIS, ALIQ_PIS;  // ALIQ_PIS: percentage
    // Two ways to charge: ALIQ_PIS 1.65 means 1.65 percent of VL_BC_PIS, while ALIQ_PIS_QUANT 0.05
    // means 0.05 for each unit of QUANT_BC_PIS. Nothing here multiplies them, so VL_PIS has to be
    // supplied.
    double QUANT_BC_PIS = 0, ALIQ_PIS_QUANT = 0;  // ALIQ_PIS_QUANT: money per unit
    Currency VL_PIS;
    QString CST_COFINS;
    Currency VL_BC_COFINS, ALIQ_COFINS;
    // The same split as for PIS: the Currency pair goes with the percentage, the double pair with
    // the amount per unit.
    double QUANT_BC_COFINS = 0, ALIQ_COFINS_QUANT = 0;
    Currency VL_COFINS;
    QString COD_CTA;
    Currency VL_ABAT_NT;
    TRegistroC171List RegistroC171;
    TRegistroC172List RegistroC172;
    TRegistroC173List RegistroC173;
    TRegistroC174List RegistroC174;
    TRegistroC175List RegistroC175;
    TRegistroC176List RegistroC176;
    TRegistroC177List RegistroC177;
    TRegistroC178List RegistroC178;
    TRegistroC179List RegistroC179;
    TRegistroC180List RegistroC180;
    TRegistroC181List RegistroC181;
};
using TRegistroC170List = TZvRegistroList<TRegistroC170>;

// Hangs from C100 and not from C170, which is why it repeats NUM_ITEM, COD_ITEM, CST_ICMS and CFOP
// to name the item it speaks of.
struct TRegistroC185 {
    QString NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID;
    double VL_UNIT_CONV = 0;
    // Nine optional values: an untouched one stays invalid, apart from a stored 0. QUANT_CONV and
    // VL_UNIT_CONV above are doubles and have no such state.
    QVariant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
        VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC185List = TZvRegistroList<TRegistroC185>;

// The counterpart of C185 with the data of an entry document. Its unit values are doubles starting
// at 0, not QVariant, so an omitted amount looks the same as 0.
struct TRegistroC186 {
    QString NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID, COD_MOD_ENTRADA, SERIE_ENTRADA, NUM_DOC_ENTRADA, CHV_DFE_ENTRADA;
    TDateTime DT_DOC_ENTRADA = 0;
    QString NUM_ITEM_ENTRADA;
    double VL_UNIT_CONV_ENTRADA = 0, VL_UNIT_ICMS_OP_CONV_ENTRADA = 0, VL_UNIT_BC_ICMS_ST_CONV_ENTRADA = 0,
           VL_UNIT_ICMS_ST_CONV_ENTRADA = 0, VL_UNIT_FCP_ST_CONV_ENTRADA = 0;
};
using TRegistroC186List = TZvRegistroList<TRegistroC186>;

struct TRegistroC191 {
    Currency VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};
using TRegistroC191List = TZvRegistroList<TRegistroC191>;

struct TRegistroC190 {
    QString CST_ICMS, CFOP;
    // Stored as given: nothing adds up the C170 items into these amounts, so the caller has to
    // keep both in step.
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    QString COD_OBS;
    TRegistroC191List RegistroC191;
};
using TRegistroC190List = TZvRegistroList<TRegistroC190>;

// Also the base of C597, so a change here alters the adjustment lines of the C500 family as well.
struct TRegistroC197 {
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroC197List = TZvRegistroList<TRegistroC197>;

struct TRegistroC195 {
    QString COD_OBS, TXT_COMPL;
    TRegistroC197List RegistroC197;
};
using TRegistroC195List = TZvRegistroList<TRegistroC195>;

// Root of the goods document family, with thirteen child lists in rising register order. Items
// (C170) and totals by CST_ICMS, CFOP and ALIQ_ICMS (C190) sit side by side below it, not one
// inside the other.
struct TRegistroC100 {
    TZvIndOperacao IND_OPER = ioEntrada;
    TZvIndEmitente IND_EMIT = ieEmissaoPropria;
    QString COD_PART, COD_MOD;
    TZvCodSituacaoDocumento COD_SIT = sdRegular;
    QString SER, NUM_DOC, CHV_NFE;
    TDateTime DT_DOC = 0, DT_E_S = 0;
    Currency VL_DOC;
    // Starts as pgAVista, and IND_FRT as frEmitenteCIF, so a document without payment or freight
    // data needs pgNaoInformado and frNaoInformado set by the caller.
    TZvIndicadorPagamento IND_PGTO = pgAVista;
    Currency VL_DESC, VL_ABAT_NT, VL_MERC;
    TZvIndicadorFrete IND_FRT = frEmitenteCIF;
    Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS,
        VL_COFINS, VL_PIS_ST, VL_COFINS_ST;
    TRegistroC101List RegistroC101;
    TRegistroC105List RegistroC105;
    TRegistroC110List RegistroC110;
    TRegistroC120List RegistroC120;
    TRegistroC130List RegistroC130;
    TRegistroC140List RegistroC140;
    TRegistroC160List RegistroC160;
    TRegistroC165List RegistroC165;
    TRegistroC170List RegistroC170;
    TRegistroC185List RegistroC185;
    TRegistroC186List RegistroC186;
    TRegistroC190List RegistroC190;
    TRegistroC195List RegistroC195;
};
using TRegistroC100List = TZvRegistroList<TRegistroC100>;

// --- C300 and C350: consumer sales notes ----------------------------------------------------

struct TRegistroC310 {
    QString NUM_DOC_CANC;
};
using TRegistroC310List = TZvRegistroList<TRegistroC310>;

// Base of C380, and through it of C430 and C480, so a member added here reaches four registers.
struct TRegistroC330 {
    QString COD_MOT_REST_COMPL;
    // Currency here, where C185 and C815 keep the field of the same name as a double; copying
    // between them converts the type.
    Currency QUANT_CONV;
    QString UNID;
    Currency VL_UNIT_CONV, VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    // Only these four can stay invalid to mean "not given"; in C185 the five amounts before them
    // are QVariant too.
    QVariant VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL,
        VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC330List = TZvRegistroList<TRegistroC330>;

struct TRegistroC321 {
    QString COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM, VL_DESC, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TRegistroC330List RegistroC330;
};
using TRegistroC321List = TZvRegistroList<TRegistroC321>;

// Middle of the chain C300, C320, C321, C330. A level is reached only through the one above it, so
// an item needs a C320 to hang from.
struct TRegistroC320 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
    TRegistroC321List RegistroC321;
};
using TRegistroC320List = TZvRegistroList<TRegistroC320>;

struct TRegistroC300 {
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    TDateTime DT_DOC = 0;
    Currency VL_DOC, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TRegistroC310List RegistroC310;
    TRegistroC320List RegistroC320;
};
using TRegistroC300List = TZvRegistroList<TRegistroC300>;

// The restitution/complement lines of C380, C430 and C480: those of C330 plus CST and CFOP.
struct TRegistroC380 : TRegistroC330 {
    // These two are all that is added, so code that takes a TRegistroC330 reference can handle the
    // common part and leave CST_ICMS and CFOP to its caller.
    QString CST_ICMS, CFOP;
};
using TRegistroC380List = TZvRegistroList<TRegistroC380>;

// The item has no CST_ICMS or CFOP of its own; they come with its C380 lines and with the C390
// totals of the document.
struct TRegistroC370 {
    QString NUM_ITEM, COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    TRegistroC380List RegistroC380;
};
using TRegistroC370List = TZvRegistroList<TRegistroC370>;

// The same columns as C320 but without children: in the C350 family the items hang from C370, next
// to these totals.
struct TRegistroC390 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroC390List = TZvRegistroList<TRegistroC390>;

struct TRegistroC350 {
    QString SER, SUB_SER, NUM_DOC;
    TDateTime DT_DOC = 0;
    QString CNPJ_CPF;
    Currency VL_MERC, VL_DOC, VL_DESC, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TRegistroC370List RegistroC370;
    TRegistroC390List RegistroC390;
};
using TRegistroC350List = TZvRegistroList<TRegistroC350>;

// --- C400: fiscal printers; C495 ------------------------------------------------------------

struct TRegistroC410 {
    Currency VL_PIS, VL_COFINS;
};
using TRegistroC410List = TZvRegistroList<TRegistroC410>;

// Adds no member but is a separate type, so its list is not the same type as the C380 list.
struct TRegistroC430 : TRegistroC380 {};
using TRegistroC430List = TZvRegistroList<TRegistroC430>;

struct TRegistroC425 {
    QString COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM, VL_PIS, VL_COFINS;
    TRegistroC430List RegistroC430;
};
using TRegistroC425List = TZvRegistroList<TRegistroC425>;

struct TRegistroC420 {
    QString COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    int NR_TOT = 0;
    QString DESCR_NR_TOT;
    TRegistroC425List RegistroC425;
};
using TRegistroC420List = TZvRegistroList<TRegistroC420>;

struct TRegistroC465 {
    QString CHV_CFE, NUM_CCF;
};
using TRegistroC465List = TZvRegistroList<TRegistroC465>;

struct TRegistroC480 : TRegistroC380 {};
using TRegistroC480List = TZvRegistroList<TRegistroC480>;

struct TRegistroC470 {
    QString COD_ITEM;
    double QTD = 0, QTD_CANC = 0;
    QString UNID;
    Currency VL_ITEM;
    // Unlike a C425 item, this one carries CST_ICMS and CFOP itself, and its C480 children hold
    // them again by inheritance.
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_PIS, VL_COFINS;
    TRegistroC480List RegistroC480;
};
using TRegistroC470List = TZvRegistroList<TRegistroC470>;

struct TRegistroC460 {
    QString COD_MOD;
    // Starts as sdRegular, so a cancelled coupon passes for a regular one unless the caller sets
    // this.
    TZvCodSituacaoDocumento COD_SIT = sdRegular;
    QString NUM_DOC;
    TDateTime DT_DOC = 0;
    Currency VL_DOC, VL_PIS, VL_COFINS;
    QString CPF_CNPJ, NOM_ADQ;
    TRegistroC465List RegistroC465;
    TRegistroC470List RegistroC470;
};
using TRegistroC460List = TZvRegistroList<TRegistroC460>;

struct TRegistroC490 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};
using TRegistroC490List = TZvRegistroList<TRegistroC490>;

// Four kinds of children hang here at one level: C410, C420, C460 and C490. The branch below C420
// runs on through C425 to C430, the one below C460 through C470 to C480.
struct TRegistroC405 {
    TDateTime DT_DOC = 0;
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    TRegistroC410List RegistroC410;
    TRegistroC420List RegistroC420;
    TRegistroC460List RegistroC460;
    TRegistroC490List RegistroC490;
};
using TRegistroC405List = TZvRegistroList<TRegistroC405>;

struct TRegistroC400 {
    QString COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
    TRegistroC405List RegistroC405;
};
using TRegistroC400List = TZvRegistroList<TRegistroC400>;

// Stands directly under C001 with no children; nothing in it links an entry to a C400 printer.
struct TRegistroC495 {
    Currency ALIQ_ICMS;
    QString COD_ITEM;
    double QTD = 0, QTD_CANC = 0;
    QString UNID;
    Currency VL_ITEM, VL_DESC, VL_CANC, VL_ACMO, VL_BC_ICMS, VL_ICMS, VL_ISEN, VL_NT, VL_ICMS_ST;
};
using TRegistroC495List = TZvRegistroList<TRegistroC495>;

// --- C500: supply bills ---------------------------------------------------------------------

struct TRegistroC510 {
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    quint8 IND_REC = 0;  // the layout's codes, written as the ordinal
    QString COD_PART;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroC510List = TZvRegistroList<TRegistroC510>;

struct TRegistroC591 {
    // Two amounts, where C191 has a third, VL_FCP_RET, so this type does not reuse C191 the way
    // C597 reuses C197.
    Currency VL_FCP_OP, VL_FCP_ST;
};
using TRegistroC591List = TZvRegistroList<TRegistroC591>;

struct TRegistroC590 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    QString COD_OBS;
    TRegistroC591List RegistroC591;
};
using TRegistroC590List = TZvRegistroList<TRegistroC590>;

// The C197 fields under another parent: it hangs from C595, not from C195.
struct TRegistroC597 : TRegistroC197 {};
using TRegistroC597List = TZvRegistroList<TRegistroC597>;

struct TRegistroC595 {
    QString COD_OBS, TXT_COMPL;
    TRegistroC597List RegistroC597;
};
using TRegistroC595List = TZvRegistroList<TRegistroC595>;

struct TRegistroC500 {
    TZvIndOperacao IND_OPER = ioEntrada;
    TZvIndEmitente IND_EMIT = ieEmissaoPropria;
    QString COD_PART, COD_MOD;
    TZvCodSituacaoDocumento COD_SIT = sdRegular;
    QString SER, SUB, COD_CONS, NUM_DOC;
    TDateTime DT_DOC = 0, DT_E_S = 0;
    Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    // Starts as not informed, and so do COD_GRUPO_TENSAO and FIN_DOCe. IND_DEST, in contrast,
    // starts as idaContribuinteICMS and needs setting when another value applies.
    TZvTipoLigacaoEnergia TP_LIGACAO = tlNaoInformado;
    quint8 COD_GRUPO_TENSAO = 0;  // 0 not informed
    QString CHV_DOCe;
    TZvFinalidadeEmissaoDocumentoEletronico FIN_DOCe = fedNaoInformada;
    QString CHV_DOCe_REF;
    TZvIndicadorDestinatarioAcessante IND_DEST = idaContribuinteICMS;
    QString COD_MUN_DEST, COD_CTA, COD_MOD_DOC_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF;
    // Both start invalid, which tells a value that was not given from a 0.
    QVariant OUTRAS_DED, ENER_INJET;  // the line writes ENER_INJET first
    TRegistroC510List RegistroC510;
    TRegistroC590List RegistroC590;
    TRegistroC595List RegistroC595;
};
using TRegistroC500List = TZvRegistroList<TRegistroC500>;

// --- C600 and C700: consolidated bills ------------------------------------------------------

struct TRegistroC601 {
    QString NUM_DOC_CANC;
};
using TRegistroC601List = TZvRegistroList<TRegistroC601>;

// Has no NUM_ITEM, unlike C510, since it belongs to a consolidated bill and not to a single
// document.
struct TRegistroC610 {
    QString COD_CLASS, COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroC610List = TZvRegistroList<TRegistroC610>;

// The analytic line of the consolidated bills, in the published layout's order.
struct TRegistroC690 {
    QString CST_ICMS, CFOP;
    // VL_RED_BC comes right after VL_OPR, where C590 and C790 keep it last among the amounts; code
    // copied from those would put amounts in the wrong columns.
    Currency ALIQ_ICMS, VL_OPR, VL_RED_BC, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
    QString COD_OBS;
};
using TRegistroC690List = TZvRegistroList<TRegistroC690>;

struct TRegistroC600 {
    QString COD_MOD, COD_MUN, SER, SUB, COD_CONS;
    // QTD_CANC is separate from the RegistroC601 list: adding a cancelled number there does not
    // raise it.
    Currency QTD_CONS, QTD_CANC;
    TDateTime DT_DOC = 0;
    Currency VL_DOC, VL_DESC, CONS, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST,
        VL_ICMS_ST, VL_PIS, VL_COFINS;
    TRegistroC601List RegistroC601;
    TRegistroC610List RegistroC610;
    TRegistroC690List RegistroC690;
};
using TRegistroC600List = TZvRegistroList<TRegistroC600>;

struct TRegistroC791 {
    QString UF;
    Currency VL_BC_ICMS_ST, VL_ICMS_ST;
};
using TRegistroC791List = TZvRegistroList<TRegistroC791>;

// The same columns as C590, but the children differ: C791 gives the ST base and tax by UF, where
// C591 gives FCP amounts.
struct TRegistroC790 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    QString COD_OBS;
    TRegistroC791List RegistroC791;
};
using TRegistroC790List = TZvRegistroList<TRegistroC790>;

struct TRegistroC700 {
    QString COD_MOD, SER;
    // The number range is an int here but text in C300 and B030, so leading zeros cannot be kept.
    int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
    TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
    QString NOM_MEST, CHV_COD_DIG;
    TRegistroC790List RegistroC790;
};
using TRegistroC700List = TZvRegistroList<TRegistroC700>;

// --- C800 and C860: electronic coupons ------------------------------------------------------

struct TRegistroC815 {
    // Held by value inside C810, which is why the struct has no list type. It is also the base of
    // C880.
    QString COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID;
    double VL_UNIT_CONV = 0;
    QVariant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
        VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};

struct TRegistroC810 {
    QString NUM_ITEM, COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM;
    QString CST_ICMS, CFOP;
    // Being a plain member, it exists even when the item has nothing to report; it then holds an
    // empty COD_MOT_REST_COMPL and invalid amounts.
    TRegistroC815 RegistroC815;  // exactly one per item
};
using TRegistroC810List = TZvRegistroList<TRegistroC810>;

// Narrower than C190, with no ST, base reduction or IPI amounts. It is the base of C890, so both
// coupon families share these columns.
struct TRegistroC850 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};
using TRegistroC850List = TZvRegistroList<TRegistroC850>;

// The line writes COD_AJ, DESCR_COMPL_AJ, COD_ITEM, VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS.
struct TRegistroC857 {
    // The fields are those of C197 in another member order. Brace initialisation with values in
    // line order would set COD_AJ's text against ALIQ_ICMS, so assign by name.
    Currency ALIQ_ICMS;
    QString COD_AJ, COD_ITEM, DESCR_COMPL_AJ;
    Currency VL_BC_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroC857List = TZvRegistroList<TRegistroC857>;

struct TRegistroC855 {
    QString COD_OBS, TXT_COMPL;
    TRegistroC857List RegistroC857;
};
using TRegistroC855List = TZvRegistroList<TRegistroC855>;

struct TRegistroC800 {
    QString COD_MOD;
    TZvCodSituacaoDocumento COD_SIT = sdRegular;
    QString NUM_CFE;
    TDateTime DT_DOC = 0;
    Currency VL_CFE;
    // QVariant here but Currency in C100, so a coupon can leave these two invalid; the two ST
    // fields below work the same way.
    QVariant VL_PIS, VL_COFINS;
    QString CNPJ_CPF, NR_SAT, CHV_CFE;
    Currency VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS;
    QVariant VL_PIS_ST, VL_COFINS_ST;
    TRegistroC810List RegistroC810;
    TRegistroC850List RegistroC850;
    TRegistroC855List RegistroC855;
};
using TRegistroC800List = TZvRegistroList<TRegistroC800>;

// Gives the C870 item its own type for the same content; a change to C815 reaches it as well.
struct TRegistroC880 : TRegistroC815 {};

struct TRegistroC870 {
    QString COD_ITEM;
    double QTD = 0;
    QString UNID, CST_ICMS, CFOP;
    TRegistroC880 RegistroC880;  // exactly one per item
};
using TRegistroC870List = TZvRegistroList<TRegistroC870>;

struct TRegistroC890 : TRegistroC850 {};
using TRegistroC890List = TZvRegistroList<TRegistroC890>;

// Inherits the member order of C857 too, so it also calls for assignment by name.
struct TRegistroC897 : TRegistroC857 {};
using TRegistroC897List = TZvRegistroList<TRegistroC897>;

struct TRegistroC895 {
    QString COD_OBS, TXT_COMPL;
    TRegistroC897List RegistroC897;
};
using TRegistroC895List = TZvRegistroList<TRegistroC895>;

// Covers a range, DOC_INI to DOC_FIM, instead of one NUM_CFE, and has no COD_SIT. Its children
// mirror those of C800: C870 stands for C810, C890 for C850 and C895 for C855.
struct TRegistroC860 {
    QString COD_MOD, NR_SAT;
    TDateTime DT_DOC = 0;
    QString DOC_INI, DOC_FIM;
    TRegistroC870List RegistroC870;
    TRegistroC890List RegistroC890;
    TRegistroC895List RegistroC895;
};
using TRegistroC860List = TZvRegistroList<TRegistroC860>;

// --- opening and closing --------------------------------------------------------------------

struct TRegistroC001 : TOpenBlocos {
    // Registers outside these ten are reached only through their parent. The inherited IND_MOV is
    // set separately: nothing in this struct changes it when a list gets entries.
    TRegistroC100List RegistroC100;
    TRegistroC300List RegistroC300;
    TRegistroC350List RegistroC350;
    TRegistroC400List RegistroC400;
    TRegistroC495List RegistroC495;
    TRegistroC500List RegistroC500;
    TRegistroC600List RegistroC600;
    TRegistroC700List RegistroC700;
    TRegistroC800List RegistroC800;
    TRegistroC860List RegistroC860;
};

struct TRegistroC990 {
    int QTD_LIN_C = 0;  // the block's lines, C001 and C990 included
};

}  // namespace zv::sped
