// A two-look spear prop: child 1 is blue, child 2 is red.
#pragma once

#include "platform/Component.h"

namespace ty {

class RedBlueSpear : public Component {
  public:
    void Start() override { started = true; }
    void SwitchToRed();
    void SwitchToBlue();

  private:
    bool started = false; // does nothing before its first frame
};

} // namespace ty
