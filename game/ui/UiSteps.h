// Small steps the UIManager files share: null-safe show/hide and the publisher call.
//
//   ui::SetShown(gameOverLostPanel, false);   // a missing scene reference is skipped
//   ui::LevelFinished(false);                  // level-finished (false, 0)
#pragma once

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace ty::ui {

// The persisted switches (integers, 1 on, 0 off; any non-zero reads as on).
inline constexpr const char* kSoundKey = "IsSoundOn";
inline constexpr const char* kMusicKey = "IsMusicOn";
inline constexpr const char* kVibrationKey = "IsVibrationOn";

// Shows or hides an object; nothing when the reference is missing.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

// Shows or hides the object a component sits on; nothing when the reference is missing.
template <class T> void SetShownOf(const Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject()->SetActive(shown);
}

// Sends the publisher's level-finished notification with a score of 0.
void LevelFinished(bool levelComplete);

} // namespace ty::ui
