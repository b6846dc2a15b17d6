// Sound through OpenAL: the mixer's output streamed into a queue of short buffers.
//
//   world.services().Provide<AudioOutput>(std::make_unique<OpenAlOutput>());
//
// With no sound device it stays silent, says so in one line on standard error, and the
// mixer then ages its voices by the clock as it does headless.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <vector>

namespace ty {

class OpenAlOutput : public AudioOutput {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kFramesPerBuffer = 1024; // ~21 ms
    static constexpr int kBuffers = 4;            // ~85 ms queued at most

    OpenAlOutput();
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    bool open() const { return context_ != nullptr; }
    bool Pump(AudioMixer& mixer, double realSeconds) override;
    bool rendersSound() const override { return open(); }
    bool playsLive() const override { return true; }

  private:
    void Fill(AudioMixer& mixer, unsigned buffer);

    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned source_ = 0;
    std::vector<unsigned> free_;
    unsigned buffers_[kBuffers] = {};
    std::vector<float> mix_;
    std::vector<short> pcm_;
};

} // namespace ty
