#include "game/throwing/Glass.h"

namespace ty {

void Glass::OnTriggerEnter(Collider& other) { (void)other;  }

} // namespace ty
