// The null-safe steps the game's components share. A reference content forgot is reported
// once when the scene is built (content/Wiring.h); one destroyed during play skips its step
// here instead of taking the frame down.
//
//   SetShown(gameOverLostPanel, false);
//   SetChildShown(transform(), childorder::rider::kShieldVisual, true);
//   if (UIManager* hud = Hud()) hud->ShowStreakUI();
#pragma once

#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace ty {

// Shows or hides an object.
inline void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
inline void SetShown(const Ref<GameObject>& object, bool shown) { SetShown(object.get(), shown); }

// Shows or hides the object a component sits on.
template <class T> void SetShownOf(const Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject()->SetActive(shown);
}

// Shows or hides the child of `parent` at `index` (an index of game/ChildOrder.h).
inline void SetChildShown(Transform* parent, int index, bool shown) {
    Transform* child = parent ? parent->GetChild(index) : nullptr;
    if (child) child->gameObject()->SetActive(shown);
}

// The scene's UIManager, reached through the controller.
inline UIManager* Hud() {
    GameController* game = GameController::Instance.get();
    return game ? game->uIManager.get() : nullptr;
}

} // namespace ty
