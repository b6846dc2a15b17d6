// Shows a random subset of its object's children, always hiding at least one.
#pragma once

#include "platform/Component.h"

#include <vector>

namespace ty {

class RandomPositioner : public Component {
  public:
    std::vector<Ref<Transform>> children;
    void Start() override;
};

} // namespace ty
