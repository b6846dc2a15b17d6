/*
 * Passes the selected UI object to and from the current world's UISystem.
 */
#include "platform/ui/EventSystem.h"

#include "platform/World.h"
#include "platform/ui/UISystem.h"

namespace ty {

GameObject* EventSystem::currentSelectedGameObject() {
    // Without a UISystem, nothing is selected.
    UISystem* ui = World::Current().FindSystem<UISystem>();
    return ui ? ui->selected() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    World::Current().System<UISystem>().SetSelected(object);
}

} // namespace ty
