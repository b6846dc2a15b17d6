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

#include <vector>

namespace ty {

class PointerPacer {
  public:
    static constexpr size_t kMaxHeld = 256; // past this, moves are dropped (never a press or lift)
    // Whether a caller with events of its own to give (a script) should hold them back.
    bool full() const { return count_ >= kMaxHeld; }

    void Push(const PointerEvent& e);
    // Moves this frame's share of the held events into `input`; returns how many.
    size_t Release(InputState& input);
    size_t held() const { return count_; }

  private:
    const PointerEvent& At(size_t i) const; // i-th oldest held
    void PushBack(const PointerEvent& e);
    void EraseAt(size_t i);

    // A ring, oldest at head_; its size a power of two that only grows, so a steady stream
    // of taps allocates nothing.
    std::vector<PointerEvent> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
    size_t moves_ = 0; // how many held events are moves
};

} // namespace ty
