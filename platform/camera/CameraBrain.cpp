/*
 * Picks one live virtual camera each frame, blends towards its pose and writes the result to the
 * main camera. PostLateUpdate drives this: ChooseLive gives the target, a change of target sets up
 * the blend, and Mix joins the old and new poses until the blend's length has passed. The composed
 * pose is kept in lastPose_, where the next blend starts, before any staging alters it. Shakes run
 * apart from this, stepped on unscaled time in TweenStep.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/camera/Camera.h"

#include <algorithm>

namespace ty {

namespace {
// Cubic ease in-out (the blend curve's default shape).
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

// With byLook and two look points, the rotation is rebuilt to face the blended point from the
// blended position, which keeps that point centred on the way. Closer than 1e-4 there is no usable
// direction, so the slerp stands.
CameraPose Mix(const CameraPose& a, const CameraPose& b, float t, bool byLook) {
    CameraPose m;
    m.position = glm::mix(a.position, b.position, t);
    m.rotation = glm::slerp(a.rotation, b.rotation, t);
    m.fieldOfView = Lerp(a.fieldOfView, b.fieldOfView, t);
    if (byLook && a.looks && b.looks) {
        m.looks = true;
        m.look = glm::mix(a.look, b.look, t);
        const Vector3 to = m.look - m.position;
        if (glm::length(to) > 1e-4f) m.rotation = LookRotation(to);
    }
    return m;
}

template <class T> void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

void CameraBrain::AddCamera(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
}
void CameraBrain::RemoveCamera(Camera* camera) { Erase(cameras_, camera); }

void CameraBrain::AddVirtualCamera(VirtualCamera* vcam) {
    // Stamped even when the view is already listed, so adding it again makes it the newest among
    // equal priorities.
    vcam->activation_ = ++activations_;
    if (std::find(vcams_.begin(), vcams_.end(), vcam) == vcams_.end()) vcams_.push_back(vcam);
}
void CameraBrain::RemoveVirtualCamera(VirtualCamera* vcam) { Erase(vcams_, vcam); }

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : vcams_) {
        if (!v->isLive()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation_ > best->activation_))
            best = v;
    }
    return best;
}

void CameraBrain::PostLateUpdate(World& world) {
    VirtualCamera* live = ChooseLive();
    if (!live) {
        // hasPose_ and lastPose_ survive here, so the next view to go live blends from the last
        // pose, unless its blend length is zero.
        active_ = nullptr;
        blending_ = false;
        return;
    }
    if (live != active_.get()) {
        if (hasPose_ && BlendLength(*live) > 0) {
            // Blend from where the camera is; the old view keeps moving while it lives.
            VirtualCamera* old = active_.get();
            // A blend interrupted midway starts from the frozen lastPose_, since following the old
            // view's own pose would make the picture jump.
            from_ = (!blending_ && old && old->isLive()) ? old : nullptr;
            fromPose_ = lastPose_;
            blending_ = true;
            blendElapsed_ = 0;
        } else {
            blending_ = false;
        }
        active_ = live;
    }
    CameraPose pose = live->UpdatePose();
    livePose_ = pose;
    if (blending_) {
        blendElapsed_ += static_cast<float>(world.clock().deltaTime);
        VirtualCamera* from = from_.get();
        if (from && from->isLive()) fromPose_ = from->UpdatePose();
        const float length = BlendLength(*live);
        float t = length > 0 ? Clamp01(blendElapsed_ / length) : 1.0f;
        if (blendElapsed_ >= length - 1e-4f) // whole-frame blends end on their frame
            blending_ = false;
        else
            pose = Mix(fromPose_, pose, EaseInOut(t), live->blendByLook);
    }
    lastPose_ = pose;
    hasPose_ = true;
    if (CameraStaging* s = staging.get(); s && s->isActiveAndEnabled())
        pose = s->Stage(pose, *this);
    if (Camera* cam = Camera::main()) {
        cam->transform()->SetPosition(pose.position);
        cam->transform()->SetRotation(pose.rotation);
        cam->fieldOfView = pose.fieldOfView;
    }
}

CameraPose CameraBrain::BlendAt(float elapsed) const {
    const VirtualCamera* live = active_.get();
    if (!blending_ || !live) return lastPose_;
    const float length = BlendLength(*live);
    const float t = length > 0 ? Clamp01(elapsed / length) : 1.0f;
    return Mix(fromPose_, livePose_, EaseInOut(t), live->blendByLook);
}

void CameraBrain::TweenStep(World&, double, double unscaledDt) { shakes_.Step(unscaledDt); }

void CameraBrain::SceneUnloading(World&) {
    shakes_.Clear();
    active_ = nullptr;
    from_ = nullptr;
    blending_ = false;
    // Makes the next view shown a cut, not a blend from a pose in the unloaded scene.
    hasPose_ = false;
}

} // namespace ty
