// Small null-safe steps of the rider's files (the ones every component shares are in
// game/SceneSteps.h).
//
//   rider::SetPriority(vcamTop, 102);
//   Animator* horse = rider::HorseAnimatorOf(rider->horse.get());
#pragma once

#include "game/ChildOrder.h"
#include "game/SceneSteps.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"

namespace ty::rider {

// The live controller; null in a scene without one.
inline GameController* Game() { return GameController::Instance.get(); }

inline void SetPriority(const Ref<VirtualCamera>& camera, int priority) {
    if (VirtualCamera* cam = camera.get()) cam->priority = priority;
}

// The animation controller of a rider's horse.
inline Animator* HorseAnimatorOf(Transform* horse) {
    Transform* animated = horse ? horse->GetChild(childorder::horse::kAnimated) : nullptr;
    return animated ? animated->gameObject()->GetComponent<Animator>() : nullptr;
}

} // namespace ty::rider
