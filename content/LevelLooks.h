// The road's look by level: sky, light, ground and the colours of its props, so that each
// level of a run of six looks like a place of its own. It only paints (an Environment the
// renderer reads): it draws nothing from the seeded generator and adds no collider.
//
//   w.CreateObject("LevelLook")->AddComponent<LevelLook>();   // picks the look at Start
#pragma once

#include "platform/Component.h"

namespace ty::content {

class LevelLook : public Component {
  public:
    void Start() override; // the level is known once the controller has awoken
};

// How many looks there are before they repeat.
int LevelLookCount();

} // namespace ty::content
