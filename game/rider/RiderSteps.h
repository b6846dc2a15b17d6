// Small null-safe steps the rider's files share, so that a missing scene reference skips
// one step instead of taking the frame down.
//
//   rider::Hud()->ShowStreakUI();                 // the scene's UIManager (may be null)
//   rider::SetPriority(vcamTop, 102);
//   rider::SetChildShown(transform(), childorder::rider::kShieldVisual, false);
#pragma once

#include "game/ChildOrder.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"

namespace ty::rider {

// The live controller; null in a scene without one.
inline GameController* Game() { return GameController::Instance.get(); }

// The scene's UIManager, reached through the controller.
inline UIManager* Hud() {
    GameController* gc = Game();
    return gc ? gc->uIManager.get() : nullptr;
}

inline void SetPriority(const Ref<VirtualCamera>& camera, int priority) {
    if (VirtualCamera* cam = camera.get()) cam->priority = priority;
}

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

inline void SetChildShown(Transform* parent, int index, bool shown) {
    if (parent && index < parent->childCount())
        parent->GetChild(index)->gameObject()->SetActive(shown);
}

// The animation controller of a rider's horse.
inline Animator* HorseAnimatorOf(Transform* horse) {
    Transform* animated = horse ? horse->GetChild(childorder::horse::kAnimated) : nullptr;
    return animated ? animated->gameObject()->GetComponent<Animator>() : nullptr;
}

} // namespace ty::rider
