#include "platform/services/CutscenePlayer.h"

#include "platform/GameObject.h"
#include "platform/World.h"

#include <algorithm>

namespace ty {
namespace {

// Keys of one object that carry the channel `has`, in time order (stable for equal times).
template <class Has>
std::vector<const CutsceneMove*> KeysOf(const std::vector<CutsceneMove>& moves,
                                        const GameObject* object, Has has) {
    std::vector<const CutsceneMove*> keys;
    for (const CutsceneMove& m : moves)
        if (m.object.get() == object && has(m)) keys.push_back(&m);
    std::stable_sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return a->time < b->time; });
    return keys;
}

// Where a channel stands at `t`: from `start` at time 0 through the keys, holding the last.
template <class T, class Get, class Blend>
T Sample(const std::vector<const CutsceneMove*>& keys, T start, double t, Get get, Blend blend) {
    double prevTime = 0;
    T prev = start;
    for (const CutsceneMove* k : keys) {
        if (t < k->time) {
            double span = k->time - prevTime;
            float u = span > 0 ? static_cast<float>((t - prevTime) / span) : 1.0f;
            return blend(prev, get(*k), std::clamp(u, 0.0f, 1.0f));
        }
        prevTime = k->time;
        prev = get(*k);
    }
    return prev;
}

} // namespace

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
    // Activations passed this frame, in timeline order.
    std::vector<const CutsceneActivation*> due;
    for (const CutsceneActivation& a : activations)
        if (a.time > previous && a.time <= time) due.push_back(&a);
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    for (const CutsceneActivation* a : due)
        if (GameObject* o = a->object.get()) o->SetActive(a->active);
    ApplyMoves();
}

void CutscenePlayer::ApplyMoves() {
    for (const StartPose& s : starts_) {
        GameObject* o = s.object.get();
        if (!o) continue; // destroyed mid-scene: nothing left to move
        auto positions =
            KeysOf(moves, o, [](const CutsceneMove& m) { return m.position.has_value(); });
        auto rotations =
            KeysOf(moves, o, [](const CutsceneMove& m) { return m.rotation.has_value(); });
        if (!positions.empty())
            o->transform()->SetPosition(Sample(
                positions, s.position, time, [](const CutsceneMove& m) { return *m.position; },
                [](Vector3 a, Vector3 b, float u) { return a + (b - a) * u; }));
        if (!rotations.empty())
            o->transform()->SetRotation(Sample(
                rotations, s.rotation, time, [](const CutsceneMove& m) { return *m.rotation; },
                [](Quaternion a, Quaternion b, float u) { return glm::slerp(a, b, u); }));
    }
}

const CutscenePlayer::StartPose* CutscenePlayer::StartOf(const GameObject* object) const {
    for (const StartPose& s : starts_)
        if (s.object.get() == object) return &s;
    return nullptr;
}

} // namespace ty
