#include "game/level/RotateCollectables.h"

namespace ty {

void RotateCollectables::Start() {  }

} // namespace ty
