// Scripted presses for headless runs: each press goes down when the world's unscaled
// clock reaches its time and lifts one frame later.
//
//   ScriptedInput script({{1.0, {540, 960}}, {1.5, {540, 1200}}});
//   while (...) { script.Feed(world); world.Step(1.0 / 60); }
//
// Positions are screen pixels, origin bottom left. Presses due in the same frame are
// spread over consecutive frames, one per frame, so each one counts as its own press.
#pragma once

#include "platform/Input.h"
#include "platform/PointerPacer.h"

#include <vector>

namespace ty {

class World;

// Not named ScriptedPress: the input script of the headless game has one, and two types of
// one name in one program break the one-definition rule (the test binary links both).
struct TimedPress {
    double realTime = 0; // unscaled seconds since launch
    Vector2 position{0.0f};
};

class ScriptedInput {
  public:
    explicit ScriptedInput(std::vector<TimedPress> presses, int finger = 0);
    // Pushes what is due into world.input(); call before each world.Step.
    void Feed(World& world);
    // Every press has gone down and up.
    bool done() const { return next_ >= presses_.size() && pacer_.held() == 0; }
    size_t pressesSent() const { return next_; }

  private:
    std::vector<TimedPress> presses_;
    int finger_;
    size_t next_ = 0;
    PointerPacer pacer_;
};

} // namespace ty
