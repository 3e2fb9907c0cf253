#pragma once
// Records of block 1 (other information).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistro1001 : TOpenBlocos {};

struct TRegistro1990 {
    int QTD_LIN_1 = 0;
};

}  // namespace zv::sped
