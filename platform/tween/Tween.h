// A handle to a running tween, and the options a tween takes.
//
//   Tween d = Tweens::LocalRotate(t, {0, 360, 0}, 2.0f, RotateMode::LocalAxisAdd)
//                 .SetEase(Ease::Linear).SetLoops(-1);
//   d.Kill();                       // stops where it is; Kill(true) jumps to the end first
//
// A handle is an index and a generation: copying it is cheap, and once its tween has
// finished or been killed it reads as inactive for good (a reused slot never revives it).
// A default-constructed handle is inactive; every call on an inactive one does nothing.
#pragma once

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace ty {

enum class LoopType {
    Restart,     // each cycle starts again from the start value (the default)
    Yoyo,        // cycles alternate forward and backward
    Incremental, // each cycle continues from where the last one ended
};

enum class RotateMode {
    Fast,         // the shortest way to the end rotation
    LocalAxisAdd, // adds the Euler angles about the local axes, relative to the start
};

class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);                                     // default Ease::OutQuad
    Tween& SetLoops(int count, LoopType type = LoopType::Restart); // -1 = forever
    Tween& SetUpdate(bool realtime); // true: unscaled time, moves while time scale is 0
    Tween& SetDelay(float seconds);  // before the first cycle; the start is read after it
    Tween& OnComplete(std::function<void()> callback); // once, after the end value is written
    Tween& Pause();
    Tween& Play();
    // While its target is inactive in the hierarchy it runs on without writing, and it
    // writes what it holds as soon as the target shows: for an endless effect on a value
    // that nothing else reads or writes while it is hidden (a UI element's pulse).
    Tween& SetQuietWhileHidden();

    // Ends the tween. With `complete` it first writes its end value (the end of the current
    // cycle for an endless one) and calls its completion callback.
    void Kill(bool complete = false);
    bool IsActive() const;  // not finished, not killed, target alive
    bool IsPlaying() const; // active and not paused

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }
    bool operator==(const Tween&) const = default;

  private:
    friend class TweenSystem;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0; // 0 never names a live tween
};

} // namespace ty
