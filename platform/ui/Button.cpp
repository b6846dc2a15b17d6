#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UISystem.h"

namespace ty {

void Button::Click() {
    if (!isActiveAndEnabled()) return;
    gameObject()->world().System<UISystem>().SetSelected(interactable ? gameObject() : nullptr);
    if (!interactable || !onClick) return;
    // Moved out while it runs (it may set a new action, or destroy this button), then put
    // back unless replaced: a copy would allocate for every press.
    Ref<Button> self = this;
    auto action = std::move(onClick);
    onClick = nullptr;
    action();
    if (Button* b = self.get(); b && !b->onClick) b->onClick = std::move(action);
}

} // namespace ty
