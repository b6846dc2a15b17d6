// Sound in the browser: the engine's mixer rendered a frame's worth at a time and handed to
// an AudioWorklet (web/site/audio-worklet.js) that plays it on the audio thread.
//
//   world.services().Provide<AudioOutput>(std::make_unique<WebAudio>());
//   audio.Suspend(); audio.Resume();          // the page went away / came back
//
// Nothing of Web Audio is made until the first touchend, mouseup or keydown (touchstart does
// not count on phones): the context is made and resumed inside that gesture, so it starts
// running, and the start of the page pays nothing for it. Until it runs nothing is mixed and
// the mixer lets clips age with real time.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <vector>

namespace ty {

class WebAudio : public AudioOutput {
  public:
    // Sound kept queued ahead of the speaker, enough to ride out a slow frame on a phone:
    // topped up to kFullSeconds once it falls under kLowSeconds, so a block goes to the
    // audio thread every third frame or so (each hand-over has a cost of its own), about
    // 85 ms ahead on average.
    static constexpr double kLowSeconds = 0.06;
    static constexpr double kFullSeconds = 0.11;

    WebAudio();
    ~WebAudio() override = default;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool Pump(AudioMixer& mixer, double realSeconds) override;
    bool rendersSound() const override { return available_; }
    bool playsLive() const override { return true; }
    bool makesClipsWhenIdle() const override { return true; } // web_main's idle callbacks
    void Suspend();
    void Resume();

  private:
    bool available_ = false; // the browser has Web Audio with worklets
    int rate_ = 0;           // the context's, once it plays
    std::vector<float> mix_;
};

} // namespace ty
