// Small steps the UIManager's helpers share: the switches' keys and the publisher call
// (show and hide are the game's shared steps, game/SceneSteps.h).
//
//   ui::LevelFinished(false);                  // level-finished (false, 0)
#pragma once

#include "game/SceneSteps.h"

namespace ty::ui {

// The persisted switches (integers, 1 on, 0 off; any non-zero reads as on).
inline constexpr const char* kSoundKey = "IsSoundOn";
inline constexpr const char* kMusicKey = "IsMusicOn";
inline constexpr const char* kVibrationKey = "IsVibrationOn";

// The shared steps under the names these files used before.
using ty::SetShown;
using ty::SetShownOf;

// Sends the publisher's level-finished notification with a score of 0.
void LevelFinished(bool levelComplete);

} // namespace ty::ui
