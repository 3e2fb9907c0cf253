#pragma once

namespace zv {

// The finance module's screens and hooks.
void InstalarFinanceiro();

}  // namespace zv
