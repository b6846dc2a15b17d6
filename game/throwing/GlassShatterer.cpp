#include "game/throwing/GlassShatterer.h"

namespace ty {

void GlassShatterer::OnTriggerEnter(Collider& other) { (void)other;  }

} // namespace ty
