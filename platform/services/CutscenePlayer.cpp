#include "platform/services/CutscenePlayer.h"

#include "platform/GameObject.h"
#include "platform/World.h"

#include <algorithm>

namespace ty {
namespace {

// Where a channel of `object` stands at `t`: from `start` at time 0 through its keys in time
// order (equal times in list order), holding the last. Found by one look over the list, so
// a frame needs no sorted copy; false when the object has no key on the channel.
template <class T, class Has, class Get, class Blend>
bool Sample(const std::vector<CutsceneMove>& moves, const GameObject* object, Has has, T start,
            double t, Get get, Blend blend, T& out) {
    const CutsceneMove* prev = nullptr; // the last key passed
    const CutsceneMove* next = nullptr; // the first key ahead
    for (const CutsceneMove& m : moves) {
        if (m.object.get() != object || !has(m)) continue;
        if (!(t < m.time)) {
            if (!prev || m.time >= prev->time) prev = &m;
        } else if (!next || m.time < next->time) {
            next = &m;
        }
    }
    if (!prev && !next) return false;
    const T from = prev ? get(*prev) : start;
    const double fromTime = prev ? prev->time : 0;
    if (!next) {
        out = from;
        return true;
    }
    const double span = next->time - fromTime;
    const float u = span > 0 ? static_cast<float>((t - fromTime) / span) : 1.0f;
    out = blend(from, get(*next), std::clamp(u, 0.0f, 1.0f));
    return true;
}

// Timeline order: by time, equal times in list order.
bool Before(const CutsceneActivation& a, const CutsceneActivation& b) {
    return a.time < b.time || (a.time == b.time && &a < &b);
}

} // namespace

void CutscenePlayer::Awake() {
    starts_.reserve(8); // room for a cut-scene's actors, so a Play needs no allocation
}

void CutscenePlayer::Play() {
    time = 0;
    starts_.clear();
    double last = 0;
    for (const CutsceneMove& m : moves) {
        last = std::max(last, m.time);
        GameObject* o = m.object.get();
        if (o && !StartOf(o))
            starts_.push_back({o, o->transform()->position(), o->transform()->rotation()});
    }
    for (const CutsceneActivation& a : activations)
        last = std::max(last, a.time);
    for (const CutsceneSignal& s : signals)
        last = std::max(last, s.time);
    if (duration <= 0) duration = last;
    playing_ = true;
    Evaluate(-1); // keys at time 0 take effect at once
    if (duration <= 0) Stop();
}

void CutscenePlayer::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (onStopped) onStopped();
}

void CutscenePlayer::LateUpdate() {
    if (!playing_) return;
    double previous = time;
    time =
        std::min(duration, time + gameObject()->world().clock().deltaTime * std::max(0.0f, speed));
    Evaluate(previous);
    if (time >= duration) Stop();
}

void CutscenePlayer::Evaluate(double previous) {
    // Activations passed this frame, in timeline order: each pass takes the earliest one
    // after the last taken (the lists are short; a sorted copy would allocate).
    const CutsceneActivation* taken = nullptr;
    for (;;) {
        const CutsceneActivation* pick = nullptr;
        for (const CutsceneActivation& a : activations) {
            if (!(a.time > previous && a.time <= time) || (taken && !Before(*taken, a))) continue;
            if (!pick || Before(a, *pick)) pick = &a;
        }
        if (!pick) break;
        if (GameObject* o = pick->object.get()) o->SetActive(pick->active);
        taken = pick;
    }
    for (const CutsceneSignal& s : signals)
        if (s.time > previous && s.time <= time && s.fire) s.fire();
    ApplyMoves();
}

void CutscenePlayer::ApplyMoves() {
    for (const StartPose& s : starts_) {
        GameObject* o = s.object.get();
        if (!o) continue; // destroyed mid-scene: nothing left to move
        Vector3 position;
        if (Sample(
                moves, o, [](const CutsceneMove& m) { return m.position.has_value(); }, s.position,
                time, [](const CutsceneMove& m) { return *m.position; },
                [](Vector3 a, Vector3 b, float u) { return a + (b - a) * u; }, position))
            o->transform()->SetPosition(position);
        Quaternion rotation;
        if (Sample(
                moves, o, [](const CutsceneMove& m) { return m.rotation.has_value(); }, s.rotation,
                time, [](const CutsceneMove& m) { return *m.rotation; },
                [](Quaternion a, Quaternion b, float u) { return glm::slerp(a, b, u); }, rotation))
            o->transform()->SetRotation(rotation);
    }
}

const CutscenePlayer::StartPose* CutscenePlayer::StartOf(const GameObject* object) const {
    for (const StartPose& s : starts_)
        if (s.object.get() == object) return &s;
    return nullptr;
}

} // namespace ty
