#include "backends/gles/Poses.h"

#include "platform/anim/Animator.h"

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace ty::gles {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

bool Contains(std::string_view text, std::string_view word) {
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    return it != text.end();
}

Matrix4 Rotate(float degrees, Vector3 axis) {
    return glm::rotate(Matrix4{1.0f}, glm::radians(degrees), axis);
}
Matrix4 Move(Vector3 by) { return glm::translate(Matrix4{1.0f}, by); }

// 0 -> 1 -> 0 over the pass, quick out and slow back.
float Swell(float p) {
    p = Clamp01(p);
    return p < 0.3f ? p / 0.3f : 1.0f - (p - 0.3f) / 0.7f;
}

} // namespace

namespace {
PoseKind ClassifyState(std::string_view state) {
    if (Contains(state, "die") || Contains(state, "fall") || Contains(state, "dead"))
        return PoseKind::Fall;
    if (Contains(state, "attack")) return PoseKind::Attack;
    if (Contains(state, "react") || Contains(state, "hit")) return PoseKind::React;
    if (Contains(state, "win") || Contains(state, "victory") || Contains(state, "cheer"))
        return PoseKind::Win;
    if (Contains(state, "run") || Contains(state, "gallop")) return PoseKind::Gallop;
    return PoseKind::Idle;
}
} // namespace

PoseKind PoseKindOf(std::string_view state) {
    // Asked for every animator every frame, of a handful of names: the case-blind searches
    // are made once per name.
    struct Known {
        std::string name;
        PoseKind kind;
    };
    static std::vector<Known> known;
    for (const Known& k : known)
        if (k.name == state) return k.kind;
    const PoseKind kind = ClassifyState(state);
    if (known.size() < 64) known.push_back({std::string(state), kind});
    return kind;
}

bool IsLegName(std::string_view name) { return Contains(name, "leg"); }

Pose MakePose(PoseKind kind, float progress, double time) {
    Pose pose;
    pose.kind = kind;
    const float t = static_cast<float>(time);
    switch (kind) {
    case PoseKind::Gallop: {
        // Two and a half strides a second: a bounce at every stride and a rocking pitch.
        float phase = t * 2.5f * kTau;
        pose.body = Move({0, 0.12f * std::abs(std::sin(phase)), 0}) *
                    Rotate(4.0f * std::sin(phase + 0.8f), {1, 0, 0});
        pose.legSwing = 32.0f * std::sin(phase);
        break;
    }
    case PoseKind::Fall: {
        // Topples onto its side within the first third of the pass and stays down.
        float p = std::clamp(progress * 3.0f, 0.0f, 1.0f);
        float ease = 1.0f - (1.0f - p) * (1.0f - p);
        pose.body = Move({0, -0.25f * ease, 0}) * Rotate(82.0f * ease, {0, 0, 1});
        pose.legSwing = 18.0f * ease;
        break;
    }
    case PoseKind::Attack: {
        float s = Swell(progress);
        pose.body = Move({0, 0, 0.35f * s}) * Rotate(16.0f * s, {1, 0, 0});
        break;
    }
    case PoseKind::React: {
        float s = Swell(progress);
        float shake = std::sin(progress * 6.0f * kTau) * (1.0f - Clamp01(progress));
        pose.body = Move({0, 0, -0.25f * s}) * Rotate(-18.0f * s, {1, 0, 0}) *
                    Rotate(6.0f * shake, {0, 0, 1});
        break;
    }
    case PoseKind::Win: {
        float phase = t * 2.0f * kTau;
        pose.body = Move({0, 0.25f * std::abs(std::sin(phase)), 0}) *
                    Rotate(10.0f * std::sin(phase * 0.5f), {0, 1, 0});
        break;
    }
    case PoseKind::Idle:
        // A slow breath so that a waiting rider is not a statue.
        pose.body = Move({0, 0.02f * std::sin(t * 1.6f * kTau / 2.0f), 0});
        break;
    }
    return pose;
}

Pose PoseOf(const Animator& animator, double time) {
    PoseKind kind = PoseKindOf(animator.currentStateName());
    if (kind == PoseKind::Idle && animator.controller &&
        animator.controller->FindParameter("isRunning") >= 0 && animator.GetBool("isRunning"))
        kind = PoseKind::Gallop;
    bool loops = true;
    if (animator.controller) {
        int state = animator.controller->FindState(animator.currentStateName());
        if (state >= 0) loops = animator.controller->states[size_t(state)].loop;
    }
    // A looping state repeats its motion each pass; a one-shot (and a fall) holds its end.
    float progress = animator.normalizedTime();
    progress = loops && kind != PoseKind::Fall ? progress - std::floor(progress)
                                               : std::min(progress, 1.0f);
    return MakePose(kind, progress, time);
}

} // namespace ty::gles
