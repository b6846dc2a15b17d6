// A two-look spear prop: its blue and red looks are children at childorder::redBlueSpear.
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
