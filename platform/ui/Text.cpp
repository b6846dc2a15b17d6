/*
 * Replaces a label's string and reports it to the world's UISystem, if there is one, after storing
 * it.
 */
#include "platform/ui/Text.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UISystem.h"

namespace ty {

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    // A label not yet on an object has no world to tell.
    if (!gameObject()) return;
    if (UISystem* ui = gameObject()->world().FindSystem<UISystem>())
        ui->TextChanged(*gameObject(), text);
}

} // namespace ty
