// The title's picture of the knight and the move that carries it into the run.
//
//   auto* shot = node->AddComponent<OpeningShot>();
//   shot->intro = camIntro;  shot->gameplay = camGameplay;  shot->rider = player;
//   world.System<CameraBrain>().staging = shot;
//
// While the intro view is live the knight is framed whole between the wordmark and the
// start control. After the tap the camera swings round the knight's right side and runs
// into the brain's own blend from the intro view, meeting it at `joinAt`, before the run
// starts: from then on the pose is the blend's, which the run's first
// throws aim through. A run whose first picture is already the gameplay view (the tap
// came before any frame) is left alone.
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/camera/CameraBrain.h"

namespace ty::content {

class OpeningShot : public CameraStaging {
  public:
    Ref<VirtualCamera> intro, gameplay;
    Ref<Transform> rider;
    // From the rider's position, world axes: the middle of horse and knight, the title
    // camera's stand from there, and the point it looks at.
    Vector3 body{0.0f, 1.5f, 0.3f};
    Vector3 titleOffset{4.6f, 2.1f, 7.6f};
    Vector3 titleLook{0.0f, 1.85f, 0.3f};
    float titleFieldOfView = 40;
    // Seconds into the blend where the move meets it (the run starts at 1.5).
    float joinAt = 1.5f;
    // The shares of the blend's pace that the gaze and the camera's distance arrive with
    // (bearing, height and lens arrive with all of it). The blend is still turning fast
    // there: a gaze with all of its pace swings the knight out past the right edge just
    // before, and a distance with all of it dips the camera in close first.
    float gazePace = 0.3f;
    float reachPace = 0.3f;
    // Metres the camera rises mid-swing, to look down over the barrier between the lanes.
    float lift = 4.0f;

    CameraPose Stage(const CameraPose& composed, const CameraBrain& brain) override;

  private:
    // A camera placement as the swing moves it: bearing, radius and height round the
    // body, how far its gaze turns and tilts away from the body (so where the knight sits
    // in the picture moves on a curve of its own), its lens.
    struct Shot {
        float bearing = 0, radius = 0, height = 0, yaw = 0, pitch = 0, fieldOfView = 60;
    };
    Shot ShotOf(const CameraPose& pose, const Shot* near) const;
    CameraPose PoseOf(const Shot& s) const;
    CameraPose Title() const;
    CameraPose Swing(float elapsed, const CameraBrain& brain) const;

    enum class Phase { Title, HandOver, Done };
    Phase phase_ = Phase::Title;
    bool titleShown_ = false;
};

} // namespace ty::content
