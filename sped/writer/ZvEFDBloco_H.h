/*
 * Holds the data of a block H tree: H005 inventories, each with H010 items, and below each item
 * the H011, H020 and H030 lists. The block H writer walks it from the top and decides by layout
 * and period which lists and fields are written. Nothing is checked here.
 */
#pragma once
// Records of block H (inventory).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

// Reason of the inventory; written from the layout "005" on as "01" to "06".
enum TZvMotivoInventario : quint8 {
    // Order matters: the code written is the ordinal plus one, so miRegimePagamento, ordinal 3,
    // gives "04". The writer also takes miControleST as the highest valid value.
    miFinalPeriodo, miMudancaTributacao, miBaixaCadastral, miRegimePagamento, miDeterminacaoFiscos,
    miControleST
};
// Ownership and possession of the item, written as its ordinal.
enum TZvIndPropriedade : quint8 { ipPropriedadeInformante, ipInformanteEmTerceiros, ipTerceirosComInformante };

struct TRegistroH011 {
    QString TEXTO;
};
using TRegistroH011List = TZvRegistroList<TRegistroH011>;

struct TRegistroH020 {
    QString CST_ICMS;
    Currency BC_ICMS;
    Currency VL_ICMS;
};
using TRegistroH020List = TZvRegistroList<TRegistroH020>;

struct TRegistroH030 {
    double VL_ICMS_OP = 0;
    double VL_BC_ICMS_ST = 0;
    double VL_ICMS_ST = 0;
    double VL_FCP = 0;
};
using TRegistroH030List = TZvRegistroList<TRegistroH030>;

struct TRegistroH010 {
    QString COD_ITEM;
    QString UNID;
    double QTD = 0;
    double VL_UNIT = 0;
    Currency VL_ITEM;
    TZvIndPropriedade IND_PROP = ipPropriedadeInformante;
    QString COD_PART;
    QString TXT_COMPL;
    QString COD_CTA;
    // Written only when the period starts in 2015 or later.
    double VL_ITEM_IR = 0;
    TRegistroH011List RegistroH011;
    TRegistroH020List RegistroH020;
    TRegistroH030List RegistroH030;
};
using TRegistroH010List = TZvRegistroList<TRegistroH010>;

struct TRegistroH005 {
    TDateTime DT_INV = 0;
    Currency VL_INV;
    TZvMotivoInventario MOT_INV = miFinalPeriodo;
    TRegistroH010List RegistroH010;
};
using TRegistroH005List = TZvRegistroList<TRegistroH005>;

struct TRegistroH001 : TOpenBlocos {
    TRegistroH005List RegistroH005;
};

struct TRegistroH990 {
    int QTD_LIN_H = 0;
};

}  // namespace zv::sped
