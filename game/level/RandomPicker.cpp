#include "game/level/RandomPicker.h"

namespace ty {

void RandomPicker::Start() {  }

} // namespace ty
