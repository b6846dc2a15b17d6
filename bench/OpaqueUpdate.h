// A component whose Update the compiler cannot see into: the per-call cost of a frame's
// updates, as the game's own components (defined in their .cpp files) pay it.
#pragma once

#include "platform/Component.h"

namespace ty::bench {

class OpaqueUpdate : public Component {
  public:
    void Update() override; // does nothing, in another translation unit
};

} // namespace ty::bench
