#pragma once
// Records of block G (ICMS credit on fixed assets).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistroG001 : TOpenBlocos {};

struct TRegistroG990 {
    int QTD_LIN_G = 0;
};

}  // namespace zv::sped
