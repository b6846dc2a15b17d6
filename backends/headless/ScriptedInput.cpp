#include "backends/headless/ScriptedInput.h"

#include "platform/World.h"

#include <algorithm>

namespace ty {

ScriptedInput::ScriptedInput(std::vector<TimedPress> presses, int finger)
    : presses_(std::move(presses)), finger_(finger) {
    std::stable_sort(
        presses_.begin(), presses_.end(),
        [](const TimedPress& a, const TimedPress& b) { return a.realTime < b.realTime; });
}

void ScriptedInput::Feed(World& world) {
    // The frame about to run ends at unscaledTime + its length; a press is due when the
    // clock has reached its time (within a hair, for times written as frame counts).
    double now = world.clock().unscaledTime + 1e-9;
    for (; next_ < presses_.size() && presses_[next_].realTime <= now; ++next_) {
        Vector2 p = presses_[next_].position;
        pacer_.Push({PointerEvent::Kind::Down, finger_, p});
        pacer_.Push({PointerEvent::Kind::Up, finger_, p});
    }
    pacer_.Release(world.input());
}

} // namespace ty
