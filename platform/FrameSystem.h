// An engine service that takes part in the frame (physics, tweens, UI, cameras, ...).
//
//   class TweenSystem : public FrameSystem {
//       void TweenStep(World&, double dt, double unscaledDt) override;
//   };
//   world.System<TweenSystem>().Add(...);   // created on first use, kept across loads
//
// Each hook runs at its place in World::Step; systems that share a hook run in the order
// declared below, whichever was created first.
#pragma once

namespace ty {

class World;

// The order of the systems within each hook, first to last. A system names its place as
// `static constexpr SystemOrder kOrder`; one without a place runs after these, in the order
// of creation.
enum class SystemOrder {
    Cameras,   // CameraBrain
    Physics,   // PhysicsWorld
    Animators, // AnimatorSystem
    Ui,        // UISystem
    Tweens,    // TweenSystem
    Audio,     // AudioMixer
    Feedback,  // FeedbackSystem
    Unlisted,
};

class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    // After input is sampled, before fixed steps (UI hit tests).
    virtual void EarlyUpdate(World&) {}
    // One fixed physics step of `dt` scaled seconds.
    virtual void FixedStep(World&, double) {}
    // After routines: tweens and other animation, with scaled and unscaled frame time.
    virtual void TweenStep(World&, double, double) {}
    // After LateUpdate: the camera brain.
    virtual void PostLateUpdate(World&) {}
    // After deferred destroys and any scene load: a settled frame (renderers read it).
    virtual void EndFrame(World&) {}
    // The scene is about to be torn down for a load.
    virtual void SceneUnloading(World&) {}
};

} // namespace ty
