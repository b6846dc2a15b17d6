// A timeline of keyed moves and activations, played like a director (the win cut-scene).
//
//   auto* cut = go->AddComponent<CutscenePlayer>();
//   cut->moves = {{.object = bride, .time = 2, .position = Vector3{0, 0, 80}}};
//   cut->activations = {{.object = confetti, .time = 1.5, .active = true}};
//   cut->signals = {{.time = 0.2, .fire = [] { fanfare->Play(); }}};
//   cut->speed = 1.35f; cut->Play();
//
// Moves are per object and per channel: the object glides from where it stood at Play()
// through its keys in time order (position lerped, rotation slerped, world space) and holds
// the last key. Activations and signals fire once as the playhead passes them (signals after
// the activations of the same frame, in list order). Time advances with scaled game time x
// `speed` in LateUpdate, so the timeline has the last word on a frame.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <functional>
#include <optional>
#include <vector>

namespace ty {

struct CutsceneMove {
    Ref<GameObject> object{};
    double time = 0;                      // seconds on the timeline
    std::optional<Vector3> position{};    // world position reached at `time`
    std::optional<Quaternion> rotation{}; // world rotation reached at `time`
};

struct CutsceneActivation {
    Ref<GameObject> object{};
    double time = 0;
    bool active = true;
};

struct CutsceneSignal {
    double time = 0;
    std::function<void()> fire{}; // a sound, an effect: whatever the scene binds
};

class CutscenePlayer : public Component {
  public:
    std::vector<CutsceneMove> moves;
    std::vector<CutsceneActivation> activations;
    std::vector<CutsceneSignal> signals;
    double duration = 0;             // seconds; 0 at Play() means the time of the last key
    float speed = 1;                 // playback speed, may change while playing
    double time = 0;                 // playhead, seconds
    std::function<void()> onStopped; // after reaching the end or Stop()

    // Plays from the start (restarts if already playing).
    void Play();
    // Stops where it is and calls onStopped if it was playing.
    void Stop();
    bool isPlaying() const { return playing_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    struct StartPose {
        Ref<GameObject> object;
        Vector3 position;
        Quaternion rotation;
    };
    void Evaluate(double previous);
    void ApplyMoves();
    const StartPose* StartOf(const GameObject* object) const;

    std::vector<StartPose> starts_;
    bool playing_ = false;
};

} // namespace ty
