// A control that runs an action when pressed.
//
//   auto* b = go->AddComponent<Button>();
//   b->onClick = [this] { TapToStartClicked(); };
//   b->interactable = false;                  // greyed out: takes the press, does nothing
//
// A press hits the topmost element under the pointer that takes presses (an enabled
// Image or Text with raycastTarget, or a Button object without either) and goes to the
// nearest enabled Button on it or above it. That button becomes the selected object
// (EventSystem) and, when interactable, its onClick runs. The press still reaches
// Input::GetPointerDown().
#pragma once

#include "platform/Component.h"

#include <functional>

namespace ty {

class Button : public Component {
  public:
    std::function<void()> onClick;
    bool interactable = true;

    // What a press on it does, without a pointer: selects it and, when it is interactable,
    // enabled and active, runs onClick.
    void Click();
};

} // namespace ty
