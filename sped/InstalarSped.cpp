#include "sped/InstalarSped.h"

namespace zv {

// The generation form registers its opener here once it lands.
void InstalarSped() {}

}  // namespace zv
