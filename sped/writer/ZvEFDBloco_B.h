#pragma once
// Records of block B (ISS of the Federal District).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistroB001 : TOpenBlocos {};

struct TRegistroB990 {
    int QTD_LIN_B = 0;
};

}  // namespace zv::sped
