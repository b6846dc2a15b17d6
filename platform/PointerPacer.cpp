#include "platform/PointerPacer.h"

namespace ty {

const PointerEvent& PointerPacer::At(size_t i) const {
    return ring_[(head_ + i) & (ring_.size() - 1)];
}

void PointerPacer::PushBack(const PointerEvent& e) {
    if (count_ == ring_.size()) { // full: double, oldest first again
        std::vector<PointerEvent> grown(ring_.empty() ? 64 : ring_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            grown[i] = At(i);
        ring_.swap(grown);
        head_ = 0;
    }
    ring_[(head_ + count_++) & (ring_.size() - 1)] = e;
}

void PointerPacer::EraseAt(size_t i) {
    const size_t mask = ring_.size() - 1;
    for (; i + 1 < count_; ++i)
        ring_[(head_ + i) & mask] = ring_[(head_ + i + 1) & mask];
    --count_;
}

void PointerPacer::Push(const PointerEvent& e) {
    // Moves are the only events that can be dropped without losing a press or a lift; with
    // none held there is nothing to look for, so a flood of presses stays linear.
    if (count_ >= kMaxHeld && moves_ > 0) {
        for (size_t i = 0; i < count_; ++i)
            if (At(i).kind == PointerEvent::Kind::Move) {
                EraseAt(i);
                --moves_;
                break;
            }
    }
    if (count_ >= kMaxHeld && e.kind == PointerEvent::Kind::Move) return;
    if (e.kind == PointerEvent::Kind::Move) ++moves_;
    PushBack(e);
}

size_t PointerPacer::Release(InputState& input) {
    size_t released = 0;
    bool pressed = false;
    int pressedId = 0;
    while (count_ > 0) {
        const PointerEvent& e = At(0);
        if (pressed && e.kind == PointerEvent::Kind::Down) break;
        if (pressed && e.id == pressedId &&
            (e.kind == PointerEvent::Kind::Up || e.kind == PointerEvent::Kind::Cancel))
            break;
        if (e.kind == PointerEvent::Kind::Down) {
            pressed = true;
            pressedId = e.id;
        }
        if (e.kind == PointerEvent::Kind::Move) --moves_;
        input.Push(e);
        head_ = (head_ + 1) & (ring_.size() - 1);
        --count_;
        ++released;
    }
    return released;
}

} // namespace ty
