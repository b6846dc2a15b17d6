// Small null-safe steps the rider's files share, so that a missing scene reference skips
// one step instead of taking the frame down.
//
//   rider::Hud()->ShowStreakUI();                 // the scene's UIManager (may be null)
//   rider::SetPriority(vcamTop, 102);
//   rider::SetChildShown(transform(), 5, false);  // the shield visual
#pragma once

#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"

namespace ty::rider {

// Child order of a rider's object.
inline constexpr int kHorseChild = 0;
inline constexpr int kDuelMarkerChild = 3;
inline constexpr int kShieldVisualChild = 5;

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

// The animation controller on the first child of `root` (a horse's, a copy's horse's).
inline Animator* FirstChildAnimator(Transform* root) {
    if (!root || root->childCount() == 0) return nullptr;
    return root->GetChild(0)->gameObject()->GetComponent<Animator>();
}

} // namespace ty::rider
