#pragma once
// Records of block C (goods and supply documents).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistroC001 : TOpenBlocos {};

struct TRegistroC990 {
    int QTD_LIN_C = 0;
};

}  // namespace zv::sped
