/*
 * Adds the offsets of the running effects to a rest value and writes the sum through accessors
 * that do nothing once the owner is dead. Join, Move and Leave first compare the live value with
 * the last one written, so a change from outside goes into the rest before the offsets change.
 * While quiet, Move still works out the sum but holds it back for SetQuiet to write.
 */
#include "platform/tween/EffectStack.h"

#include "platform/Transform.h"

#include <algorithm>

namespace ty {

namespace {
using Getter = const Vector3& (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

EffectValue FieldOf(Transform* t, Getter get, Setter set) {
    Ref<Transform> ref = t;
    return {[ref, get](Vector3& out) {
                Transform* live = ref.get();
                if (live) out = (live->*get)();
                return live != nullptr;
            },
            [ref, set](Vector3 v) {
                if (Transform* live = ref.get()) (live->*set)(v);
            }};
}
} // namespace

EffectValue LocalPositionOf(Transform* t) {
    return FieldOf(t, &Transform::localPosition, &Transform::SetLocalPosition);
}
EffectValue LocalScaleOf(Transform* t) {
    return FieldOf(t, &Transform::localScale, &Transform::SetLocalScale);
}

Vector3 EffectStack::Offsets() const {
    Vector3 sum{0.0f};
    for (const auto& [slot, offset] : offsets_)
        sum += offset;
    return sum;
}

void EffectStack::AdoptOutsideMove(const Vector3& value) {
    if (offsets_.empty() || value == shown_) return;
    // With rest 1, one offset of 0.2 and an outside value of 2, the rest becomes 1.8, so rest plus
    // offset gives 2 again.
    rest_ = value - Offsets();
    // Otherwise the next call while quiet would take the same move for a new one and rebase the
    // rest on changed offsets.
    if (quiet_) shown_ = value; // what the value holds until it is written again
}

void EffectStack::Write(bool evenIfQuiet) {
    // With nothing left on top, the rest value as it was read, not rest + 0 rounded.
    written_ = offsets_.empty() ? rest_ : rest_ + Offsets();
    if (quiet_ && !evenIfQuiet) return;
    value_.write(written_);
    shown_ = written_;
}

void EffectStack::SetQuiet(bool quiet) {
    if (quiet == quiet_) return;
    quiet_ = quiet;
    Vector3 value;
    if (quiet || !value_.read(value) || value != shown_) return;
    value_.write(written_);
    shown_ = written_;
}

int EffectStack::Join() {
    Vector3 value;
    if (value_.read(value)) {
        if (offsets_.empty())
            rest_ = written_ = shown_ = value;
        else
            AdoptOutsideMove(value);
    }
    offsets_.emplace_back(nextSlot_, Vector3{0.0f});
    return nextSlot_++;
}

void EffectStack::Move(int slot, Vector3 offset) {
    Vector3 value;
    if (!value_.read(value)) return;
    // Must come before the new offset is stored, since the value just read still contains the old
    // one.
    AdoptOutsideMove(value);
    for (auto& [s, o] : offsets_)
        if (s == slot) o = offset;
    Write();
}

void EffectStack::Leave(int slot) {
    Vector3 value;
    const bool live = value_.read(value);
    if (live) AdoptOutsideMove(value);
    auto mine = [slot](const std::pair<int, Vector3>& e) { return e.first == slot; };
    offsets_.erase(std::remove_if(offsets_.begin(), offsets_.end(), mine), offsets_.end());
    if (live) Write(true);
}

} // namespace ty
