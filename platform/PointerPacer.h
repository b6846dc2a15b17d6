// Holds pointer events from a window or page and hands them to the world at most one press
// per frame, so taps that arrive between two frames are each seen as their own press.
//
//   pacer.Push({PointerEvent::Kind::Down, finger, pos});   // from input callbacks
//   pacer.Release(world.input());                          // once, just before world.Step
//
// Order is kept. A release stops before a second press, and before the lift of a finger that
// pressed in the same release, so a quick tap reads as Began in one frame, Ended in the next.
#pragma once

#include "platform/Input.h"

#include <deque>

namespace ty {

class PointerPacer {
  public:
    static constexpr size_t kMaxHeld = 256; // past this, moves are dropped (never a press or lift)
    // Whether a caller with events of its own to give (a script) should hold them back.
    bool full() const { return held_.size() >= kMaxHeld; }

    void Push(const PointerEvent& e);
    // Moves this frame's share of the held events into `input`; returns how many.
    size_t Release(InputState& input);
    size_t held() const { return held_.size(); }

  private:
    std::deque<PointerEvent> held_;
    size_t moves_ = 0; // how many of held_ are moves
};

} // namespace ty
