#pragma once
// Screens and hooks of the customer and supplier registers.
namespace zv {
void InstalarPartners();
}
