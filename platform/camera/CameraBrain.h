// Shows the live virtual camera of highest priority through the main camera, blending on
// a change.
//
//   auto& brain = world.System<CameraBrain>();
//   brain.defaultBlend = 2;                 // seconds of scaled time, ease in-out
//   if (brain.activeCamera() == vcamTop.get() && !brain.isBlending()) ...
//
// Every frame after LateUpdate: ties of priority go to the most recently activated view.
// The first view ever shown is cut to; later changes blend from where the camera is (the
// old view keeps moving while the blend runs). The pose (position, rotation, field of
// view) is written into Camera::main(). With no live view the camera is left alone.
//
//   brain.Shake(0.3f, 0.5f);               // metres, seconds of real time
//   Vector2 eye = brain.shakeOffset();      // the renderer moves the eye by this
//
// A shake is for the screen only: it never moves the camera's Transform, so rays, aims
// and everything the game reads stay as the brain placed them.
//
//   brain.staging = openingShot;            // a CameraStaging component of the scene
//
// A staging restages the composed pose before it reaches the camera (rays see it too),
// while the brain's own blends carry on from the views' poses as if it were not there.
#pragma once

#include "platform/FrameSystem.h"
#include "platform/Object.h"
#include "platform/camera/ShakeTrack.h"
#include "platform/camera/VirtualCamera.h"

#include <cstdint>
#include <vector>

namespace ty {

class Camera;
class CameraBrain;

// A move of the scene's own laid over what the views frame, for as long as it is live.
class CameraStaging : public Component {
  public:
    // The pose to show, given the one the views and the blend make of this frame.
    virtual CameraPose Stage(const CameraPose& composed, const CameraBrain& brain) = 0;
};

class CameraBrain : public FrameSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Cameras;

    float defaultBlend = 2.0f;
    Ref<CameraStaging> staging;

    VirtualCamera* activeCamera() const { return active_.get(); }
    bool isBlending() const { return blending_; }
    // Seconds of scaled time the running blend has had, counting this frame's.
    float blendElapsed() const { return blending_ ? blendElapsed_ : 0.0f; }
    // Where the running blend stands `elapsed` seconds in, were both views to hold the
    // poses they have this frame (the pose shown once it has ended).
    CameraPose BlendAt(float elapsed) const;
    // Starts a shake of `amplitude` metres fading out over `seconds` of real time.
    void Shake(float amplitude, float seconds) { shakes_.Add(amplitude, seconds); }
    // The eye's offset this frame along the main camera's right and up axes.
    Vector2 shakeOffset() const { return shakes_.offset(); }
    int activeShakes() const { return shakes_.activeCount(); }
    // Runs the choice and the blend now (the frame calls it after LateUpdate).
    void PostLateUpdate(World& world) override;
    void TweenStep(World&, double scaledDt, double unscaledDt) override;
    void SceneUnloading(World& world) override;

    // Bookkeeping for cameras and views as they come and go.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void AddVirtualCamera(VirtualCamera* vcam);
    void RemoveVirtualCamera(VirtualCamera* vcam);

  private:
    VirtualCamera* ChooseLive() const;
    float BlendLength(const VirtualCamera& to) const {
        return to.blendIn >= 0 ? to.blendIn : defaultBlend;
    }

    std::vector<Camera*> cameras_; // in order of enabling
    std::vector<VirtualCamera*> vcams_;
    uint64_t activations_ = 0;
    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_; // the view blended away from, while live
    CameraPose fromPose_;     // its last pose (used once it is gone)
    CameraPose livePose_;     // the live view's own, this frame
    CameraPose lastPose_;
    bool hasPose_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0;
    ShakeTrack shakes_;
};

} // namespace ty
