#include "bench/OpaqueUpdate.h"

namespace ty::bench {

void OpaqueUpdate::Update() {}

} // namespace ty::bench
