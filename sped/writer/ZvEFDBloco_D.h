#pragma once
// Records of block D (transport and communication service documents).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

struct TRegistroD001 : TOpenBlocos {};

struct TRegistroD990 {
    int QTD_LIN_D = 0;
};

}  // namespace zv::sped
