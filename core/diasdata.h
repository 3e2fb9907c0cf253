#pragma once
// Moved to the QtCore-only common layer, shared with the tax-file writer.
#include "platform/comum/diasdata.h"
