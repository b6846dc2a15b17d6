#include "platform/PointerPacer.h"

namespace ty {

void PointerPacer::Push(const PointerEvent& e) {
    // Moves are the only events that can be dropped without losing a press or a lift; with
    // none held there is nothing to look for, so a flood of presses stays linear.
    if (held_.size() >= kMaxHeld && moves_ > 0) {
        for (auto it = held_.begin(); it != held_.end(); ++it)
            if (it->kind == PointerEvent::Kind::Move) {
                held_.erase(it);
                --moves_;
                break;
            }
    }
    if (held_.size() >= kMaxHeld && e.kind == PointerEvent::Kind::Move) return;
    if (e.kind == PointerEvent::Kind::Move) ++moves_;
    held_.push_back(e);
}

size_t PointerPacer::Release(InputState& input) {
    size_t released = 0;
    bool pressed = false;
    int pressedId = 0;
    while (!held_.empty()) {
        const PointerEvent& e = held_.front();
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
        held_.pop_front();
        ++released;
    }
    return released;
}

} // namespace ty
