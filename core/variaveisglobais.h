#pragma once
#include "core/variaveis.h"
