#pragma once

namespace zv {

// The production screens and the openers other modules reach them by.
void InstalarProducao();

}  // namespace zv
