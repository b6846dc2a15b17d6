/*
 * Multiplies the alphas of the enabled groups from an object up to its root.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace ty {

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    // Each alpha is clamped before multiplying: 2 above 0.5 gives 0.5, not 1.
    for (const Transform* t = object.transform(); t; t = t->parent())
        if (const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled())
            alpha *= Clamp01(g->alpha);
    return alpha;
}

} // namespace ty
