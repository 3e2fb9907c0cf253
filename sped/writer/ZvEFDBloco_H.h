#pragma once
// Records of block H (inventory).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistroH001 : TOpenBlocos {};

struct TRegistroH990 {
    int QTD_LIN_H = 0;
};

}  // namespace zv::sped
