// Fades a whole UI subtree at once: every image and label on the object and below it is
// drawn with its alpha multiplied by the group's (and by any group above it).
//
//   auto* group = wordmark->AddComponent<CanvasGroup>();
//   group->alpha = 0.5f;                         // half faded, children included
//   float seen = CanvasGroup::AlphaOf(*label);   // the product along the parents
//
// Only the look changes: hit tests, activeSelf and the UI trace do not see it.
#pragma once

#include "platform/Component.h"

namespace ty {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f; // 0 invisible .. 1 as drawn

    // The product of the enabled groups on `object` and above it (1 when there is none).
    static float AlphaOf(const GameObject& object);
};

} // namespace ty
