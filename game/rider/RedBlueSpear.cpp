#include "game/rider/RedBlueSpear.h"

namespace ty {

void RedBlueSpear::SwitchToRed() {  }
void RedBlueSpear::SwitchToBlue() {  }

} // namespace ty
