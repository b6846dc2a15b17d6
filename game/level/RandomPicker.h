// Shows one of its alternatives, chosen at random, before the first frame.
#pragma once

#include "platform/Component.h"

#include <vector>

namespace ty {

class RandomPicker : public Component {
  public:
    std::vector<Ref<Transform>> children;
    void Start() override;
};

} // namespace ty
