/*
 * Holds the data of a block K tree: K001 with a single K010 and a list of K100 periods, each
 * period with ten lists of its own, some of them with child lists. The block K writer walks the
 * lists in register order, checks dates and quantities and throws on bad values; the types here
 * check nothing. Several registers are written only when the layout is complete, so filled records
 * may stay out of the file.
 */
#pragma once
// Records of block K (production and stock control).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

// Kind of layout of block K from "018" on: only the complete one (1) carries the detail registers.
enum TZvIndTipoLeiaute : quint8 { tlSimplificado, tlCompleto, tlRestritoSaldoEstoque };
// Whose stock and where, written as its ordinal.
enum TZvIndEstoque : quint8 { ieInformanteEmSeuPoder, ieInformanteEmTerceiros, ieTerceirosEmPoderInformante };

struct TRegistroK010 {
    // The starting value leaves the detail registers out from layout "018" on; set tlCompleto to
    // have them written.
    TZvIndTipoLeiaute IND_TP_LEIAUTE = tlSimplificado;
};

// Declared ahead because K200 and K280 name it in a constructor before its definition.
struct TRegistroK100;

struct TRegistroK200 {
    TRegistroK200() = default;
    // Accepts the parent but keeps no link to it. The default constructor above has to be spelled
    // out because this one would suppress it.
    explicit TRegistroK200(TRegistroK100 *) {}
    QString COD_ITEM;
    QString COD_PART;
    TDateTime DT_EST = 0;
    TZvIndEstoque IND_EST = ieInformanteEmSeuPoder;
    // Written with three decimals in every layout, unlike the quantities that go through
    // Quantidade.
    double QTD = 0;
};
using TRegistroK200List = TZvRegistroList<TRegistroK200>;

struct TRegistroK215 {
    QString COD_ITEM_DES;
    double QTD_DES = 0;
};
using TRegistroK215List = TZvRegistroList<TRegistroK215>;

struct TRegistroK210 {
    TDateTime DT_INI_OS = 0;
    // Needed whenever COD_DOC_OS is filled, since it must then fall within the K100 period.
    TDateTime DT_FIN_OS = 0;
    QString COD_DOC_OS;
    QString COD_ITEM_ORI;
    double QTD_ORI = 0;
    TRegistroK215List RegistroK215;
};
using TRegistroK210List = TZvRegistroList<TRegistroK210>;

struct TRegistroK220 {
    QString COD_ITEM_DEST;
    QString COD_ITEM_ORI;
    TDateTime DT_MOV = 0;
    double QTD_ORI = 0;
    // Written only when the period starts in 2018 or later.
    double QTD_DEST = 0;
};
using TRegistroK220List = TZvRegistroList<TRegistroK220>;

struct TRegistroK235 {
    QString COD_INS_SUBST;
    QString COD_ITEM;
    TDateTime DT_SAIDA = 0;
    double QTD = 0;
};
using TRegistroK235List = TZvRegistroList<TRegistroK235>;

struct TRegistroK230 {
    QString COD_DOC_OP;
    QString COD_ITEM;
    // May stay zero for an order still open: with COD_DOC_OP and a start date given, the writer
    // does not ask for it.
    TDateTime DT_FIN_OP = 0;
    TDateTime DT_INI_OP = 0;
    double QTD_ENC = 0;
    TRegistroK235List RegistroK235;
};
using TRegistroK230List = TZvRegistroList<TRegistroK230>;

struct TRegistroK255 {
    QString COD_INS_SUBST;
    QString COD_ITEM;
    TDateTime DT_CONS = 0;
    double QTD = 0;
};
using TRegistroK255List = TZvRegistroList<TRegistroK255>;

struct TRegistroK250 {
    QString COD_ITEM;
    TDateTime DT_PROD = 0;
    double QTD = 0;
    TRegistroK255List RegistroK255;
};
using TRegistroK250List = TZvRegistroList<TRegistroK250>;

struct TRegistroK265 {
    QString COD_ITEM;
    double QTD_CONS = 0;
    double QTD_RET = 0;
};
using TRegistroK265List = TZvRegistroList<TRegistroK265>;

struct TRegistroK260 {
    QString COD_OP_OS;
    QString COD_ITEM;
    TDateTime DT_SAIDA = 0;
    double QTD_SAIDA = 0;
    TDateTime DT_RET = 0;
    double QTD_RET = 0;
    TRegistroK265List RegistroK265;
};
using TRegistroK260List = TZvRegistroList<TRegistroK260>;

struct TRegistroK275 {
    QString COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    QString COD_INS_SUBST;
};
using TRegistroK275List = TZvRegistroList<TRegistroK275>;

struct TRegistroK270 {
    TDateTime DT_INI_AP = 0;
    TDateTime DT_FIN_AP = 0;
    QString COD_OP_OS;
    QString COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    QString ORIGEM;
    TRegistroK275List RegistroK275;
};
using TRegistroK270List = TZvRegistroList<TRegistroK270>;

struct TRegistroK280 {
    TRegistroK280() = default;
    explicit TRegistroK280(TRegistroK100 *) {}
    // Must lie before DT_INI of the K100 above it.
    TDateTime DT_EST = 0;
    QString COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    TZvIndEstoque IND_EST = ieInformanteEmSeuPoder;
    QString COD_PART;
};
using TRegistroK280List = TZvRegistroList<TRegistroK280>;

// K291, K292, K301 and K302: an item and its quantity.
struct TRegistroItemQuantidadeK {
    QString COD_ITEM;
    // The writer throws unless this is above zero, so the default must be replaced.
    double QTD = 0;
};
// Separate types keep the four lists from being mixed up, though their fields are the same.
struct TRegistroK291 : TRegistroItemQuantidadeK {};
struct TRegistroK292 : TRegistroItemQuantidadeK {};
struct TRegistroK301 : TRegistroItemQuantidadeK {};
struct TRegistroK302 : TRegistroItemQuantidadeK {};
using TRegistroK291List = TZvRegistroList<TRegistroK291>;
using TRegistroK292List = TZvRegistroList<TRegistroK292>;
using TRegistroK301List = TZvRegistroList<TRegistroK301>;
using TRegistroK302List = TZvRegistroList<TRegistroK302>;

struct TRegistroK290 {
    TDateTime DT_INI_OP = 0;
    TDateTime DT_FIN_OP = 0;
    QString COD_DOC_OP;
    TRegistroK291List RegistroK291;
    TRegistroK292List RegistroK292;
};
using TRegistroK290List = TZvRegistroList<TRegistroK290>;

struct TRegistroK300 {
    TDateTime DT_PROD = 0;
    TRegistroK301List RegistroK301;
    TRegistroK302List RegistroK302;
};
using TRegistroK300List = TZvRegistroList<TRegistroK300>;

struct TRegistroK100 {
    // Both dates must lie within the file's period, bounds included.
    TDateTime DT_FIN = 0;
    TDateTime DT_INI = 0;
    TRegistroK200List RegistroK200;
    TRegistroK210List RegistroK210;
    TRegistroK220List RegistroK220;
    TRegistroK230List RegistroK230;
    TRegistroK250List RegistroK250;
    TRegistroK260List RegistroK260;
    TRegistroK270List RegistroK270;
    TRegistroK280List RegistroK280;
    TRegistroK290List RegistroK290;
    TRegistroK300List RegistroK300;
};
using TRegistroK100List = TZvRegistroList<TRegistroK100>;

struct TRegistroK001 : TOpenBlocos {
    TRegistroK010 RegistroK010;
    TRegistroK100List RegistroK100;
};

struct TRegistroK990 {
    int QTD_LIN_K = 0;
};

}  // namespace zv::sped
