// Simple procedural poses from an animator's state, applied at draw time only (the scene's
// transforms are untouched, so physics and game code never see them).
//
//   Pose pose = PoseOf(*animator, world.clock().time);
//   Matrix4 drawn = animatorWorld * pose.body * inverse(animatorWorld) * partWorld;
//
// States are read by name, case-insensitively: "run"/"gallop" (or the bool "isRunning")
// gallops, "die"/"fall"/"dead" falls over sideways and stays down, "attack" lunges,
// "react"/"hit" recoils, "win"/"victory"/"cheer" bounces; anything else idles.
// Legs: parts named "...leg..." under an animated object swing about their own origin, so
// content puts a leg's origin at the hip; front legs (z > 0) move against the hind ones.
#pragma once

#include "platform/Math.h"

#include <string_view>

namespace ty {
class Animator;
}

namespace ty::gles {

enum class PoseKind { Idle, Gallop, Fall, Attack, React, Win };

struct Pose {
    PoseKind kind = PoseKind::Idle;
    Matrix4 body{1.0f}; // in the animated object's own frame
    float legSwing = 0; // degrees about x for front legs (hind legs get the opposite)
};

PoseKind PoseKindOf(std::string_view stateName);
// `progress`: normalized time in the state; `time`: scaled seconds, for looping motions.
Pose MakePose(PoseKind kind, float progress, double time);
Pose PoseOf(const Animator& animator, double time);
bool IsLegName(std::string_view name);

} // namespace ty::gles
