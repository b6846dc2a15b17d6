#include "game/level/RandomPositioner.h"

namespace ty {

void RandomPositioner::Start() {  }

} // namespace ty
