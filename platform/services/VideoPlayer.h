// Shows a procedural clip (the promotional videos); the renderer draws it.
//
//   player->clip = "promo_joust";
//   player->Play();
//
// Time runs on real time while playing, so the video moves during the settings pause,
// and wraps at `length` when looping.
#pragma once

#include "platform/Component.h"

#include <string>

namespace ty {

class VideoPlayer : public Component {
  public:
    std::string clip; // procedural clip name
    bool isPlaying = false;
    bool playOnAwake = true; // starts playing when its object is created
    bool isLooping = true;
    double length = 10; // seconds of the clip; 0 runs on without end
    double time = 0;    // seconds into the clip

    // Plays from the current time (from 0 after it reached a non-looping end).
    void Play();
    // Stops and rewinds to 0.
    void Stop();

    void Awake() override;
    void Update() override;
};

} // namespace ty
