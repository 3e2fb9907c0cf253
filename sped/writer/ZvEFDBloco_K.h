#pragma once
// Records of block K (production and stock control).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistroK001 : TOpenBlocos {};

struct TRegistroK990 {
    int QTD_LIN_K = 0;
};

}  // namespace zv::sped
