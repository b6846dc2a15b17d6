#include "game/throwing/GlassObstcale.h"

namespace ty {

void GlassObstcale::Start() {  }

} // namespace ty
