#include "platform/services/CutscenePlayer.h"

#include "platform/GameObject.h"
#include "platform/World.h"

#include <algorithm>

namespace ty {
namespace {

// Indices of the items `pick` takes, in time order (stable for equal times).
template <class Item, class Pick>
std::vector<uint32_t> InTimeOrder(const std::vector<Item>& items, Pick pick) {
    std::vector<uint32_t> keys;
    for (size_t i = 0; i < items.size(); ++i)
        if (pick(items[i])) keys.push_back(static_cast<uint32_t>(i));
    std::stable_sort(keys.begin(), keys.end(),
                     [&](uint32_t a, uint32_t b) { return items[a].time < items[b].time; });
    return keys;
}

// Where a channel stands at `t`: from `start` at time 0 through the keys, holding the last.
template <class T, class Get, class Blend>
T Sample(const std::vector<CutsceneMove>& moves, const std::vector<uint32_t>& keys, T start,
         double t, Get get, Blend blend) {
    double prevTime = 0;
    T prev = start;
    for (uint32_t i : keys) {
        if (i >= moves.size()) break; // the timeline shrank while playing
        const CutsceneMove* k = &moves[i];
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
    // Each object's keys are sorted once here, so a frame of the timeline allocates nothing.
    for (const CutsceneMove& m : moves) {
        last = std::max(last, m.time);
        GameObject* o = m.object.get();
        if (!o || StartOf(o)) continue;
        StartPose& s = starts_.emplace_back(
            StartPose{o, o->transform()->position(), o->transform()->rotation(), {}, {}});
        s.positionKeys = InTimeOrder(
            moves, [o](const CutsceneMove& k) { return k.object.get() == o && k.position; });
        s.rotationKeys = InTimeOrder(
            moves, [o](const CutsceneMove& k) { return k.object.get() == o && k.rotation; });
    }
    for (const CutsceneActivation& a : activations)
        last = std::max(last, a.time);
    for (const CutsceneSignal& s : signals)
        last = std::max(last, s.time);
    activationOrder_ = InTimeOrder(activations, [](const CutsceneActivation&) { return true; });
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
    for (uint32_t i : activationOrder_) {
        if (i >= activations.size()) continue; // the timeline shrank while playing
        const CutsceneActivation& a = activations[i];
        if (a.time > previous && a.time <= time)
            if (GameObject* o = a.object.get()) o->SetActive(a.active);
    }
    for (const CutsceneSignal& s : signals)
        if (s.time > previous && s.time <= time && s.fire) s.fire();
    ApplyMoves();
}

void CutscenePlayer::ApplyMoves() {
    for (const StartPose& s : starts_) {
        GameObject* o = s.object.get();
        if (!o) continue; // destroyed mid-scene: nothing left to move
        if (!s.positionKeys.empty())
            o->transform()->SetPosition(Sample(
                moves, s.positionKeys, s.position, time,
                [](const CutsceneMove& m) { return *m.position; },
                [](Vector3 a, Vector3 b, float u) { return a + (b - a) * u; }));
        if (!s.rotationKeys.empty())
            o->transform()->SetRotation(Sample(
                moves, s.rotationKeys, s.rotation, time,
                [](const CutsceneMove& m) { return *m.rotation; },
                [](Quaternion a, Quaternion b, float u) { return glm::slerp(a, b, u); }));
    }
}

const CutscenePlayer::StartPose* CutscenePlayer::StartOf(const GameObject* object) const {
    for (const StartPose& s : starts_)
        if (s.object.get() == object) return &s;
    return nullptr;
}

} // namespace ty
