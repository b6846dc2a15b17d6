// Sound in the browser: an AudioWorklet (web/site/audio-worklet.js) plays the engine's mix
// on the audio thread and asks for more as its queue runs low; the mix is made in answer,
// between frames, as a native audio callback would make it.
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
    // the worklet asks for a top-up to kFullSeconds once it holds less than kLowSeconds,
    // a block every 50 ms or so (each hand-over has a cost of its own), about 85 ms ahead.
    static constexpr double kLowSeconds = 0.06;
    static constexpr double kFullSeconds = 0.11;

    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool Pump(AudioMixer& mixer, double realSeconds) override;
    bool rendersSound() const override { return available_; }
    bool playsLive() const override { return true; }
    bool makesClipsWhenIdle() const override { return true; } // web_main's idle callbacks
    void Suspend();
    void Resume();
    // The worklet's request: `frames` more stereo frames, mixed now.
    void Fill(int frames);
    unsigned long long fills() const { return fills_; } // requests answered so far

  private:
    int live_ = 0;           // 1 while the worklet plays (the page keeps it)
    bool available_ = false; // the browser has Web Audio with worklets
    unsigned long long fills_ = 0;
    int rate_ = 0;                // the context's, once it plays
    AudioMixer* mixer_ = nullptr; // the mixer that pumps this output
    std::vector<float> mix_;
};

} // namespace ty
