#pragma once
// Records of block E (ICMS and IPI assessment).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistroE001 : TOpenBlocos {};

struct TRegistroE990 {
    int QTD_LIN_E = 0;
};

}  // namespace zv::sped
