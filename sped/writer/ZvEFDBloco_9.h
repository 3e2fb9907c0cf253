#pragma once
// Records of block 9: the opening, one 9900 per register type in the file, and the line counts.
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistro9001 : TOpenBlocos {
    TRegistro9001() : TOpenBlocos(imComDados) {}  // block 9 always has data
};

struct TRegistro9900 {
    QString REG_BLC;
    int QTD_REG_BLC = 0;
};
using TRegistro9900List = TZvRegistroList<TRegistro9900>;

struct TRegistro9990 {
    int QTD_LIN_9 = 0;
};

struct TRegistro9999 {
    int QTD_LIN = 0;
};

}  // namespace zv::sped
