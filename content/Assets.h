// Sounds and animation controllers, made once per process and shared by every scene load.
#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"

#include <memory>

namespace ty::assets {

struct Sounds {
    AudioClipRef button, collectCash, glassBreak, claimCoins, spearhitbody1, spearhitbody2,
        hitTarget, walkOnIce, tap, collectItems, collectShield, wrongSFX, winKiss, winKillEnemy,
        kiss1, kiss2, kiss3, kiss4, horseRun;
    AudioClipRef throwSpear, fanfare, music; // the scene's own sources, not the manager's
};
const Sounds& GetSounds();

using ControllerRef = std::shared_ptr<const AnimatorController>;
// The knight: bool "Win", triggers "React" and "Attack".
ControllerRef RiderController();
// The horse: bool "isRunning", trigger "Die".
ControllerRef HorseController();
// The luck-wheel pointer: bool "isClicked".
ControllerRef WheelPointerController();
// A ragdoll: one idle pose it falls in.
ControllerRef RagdollController();

} // namespace ty::assets
