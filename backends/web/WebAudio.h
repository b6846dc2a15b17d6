// Sound in the browser: Emscripten's OpenAL (Web Audio underneath), fed from the engine's
// mixer through one streaming source.
//
//   world.services().Provide<AudioOutput>(std::make_unique<WebAudio>());
//   audio.Suspend(); audio.Resume();          // the page went away / came back
//
// Browsers start the audio context suspended; it is resumed from our own touchend, mouseup
// and keydown handlers (touchstart does not count on phones) until it runs. While it is
// not running nothing is mixed and the mixer lets clips age with real time.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <vector>

namespace ty {

class WebAudio : public AudioOutput {
  public:
    static constexpr int kFramesPerBuffer = 1024; // about 21 ms at 48 kHz
    static constexpr int kBuffers = 6;
    static constexpr int kQueuedTarget = 4; // buffers kept ahead of the speaker

    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool Pump(AudioMixer& mixer, double realSeconds) override;
    bool rendersSound() const override { return context_ != nullptr; }
    bool playsLive() const override { return true; }
    void Suspend();
    void Resume();
    bool ok() const { return context_ != nullptr; }

  private:
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned source_ = 0;
    unsigned buffers_[kBuffers] = {};
    std::vector<unsigned> free_;
    int sampleRate_ = 48000;
    std::vector<float> mix_;
};

} // namespace ty
