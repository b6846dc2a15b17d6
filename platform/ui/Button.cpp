#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UISystem.h"

namespace ty {

void Button::Click() {
    if (!isActiveAndEnabled()) return;
    gameObject()->world().System<UISystem>().SetSelected(interactable ? gameObject() : nullptr);
    if (!interactable || !onClick) return;
    auto action = onClick; // the action may destroy this button
    action();
}

} // namespace ty
