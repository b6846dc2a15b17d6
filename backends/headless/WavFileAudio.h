// Audio output of the headless game's --audio-out: what the mixer produced, as a WAV file.
//
//   auto wav = std::make_unique<WavFileAudio>();
//   if (!wav->Open("run.wav")) { ... }                  // says nothing; the caller reports
//   world.services().Provide<AudioOutput>(std::move(wav));
//
// Each frame it pulls exactly the frame's real time of sound (16-bit stereo, 44.1 kHz), so
// the file is as long as the run. The header's sizes are written when it is closed.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ty {

class WavFileAudio : public AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;

    WavFileAudio();
    ~WavFileAudio() override;
    WavFileAudio(const WavFileAudio&) = delete;
    WavFileAudio& operator=(const WavFileAudio&) = delete;

    // Creates (or empties) the file; false when it cannot be written.
    bool Open(const std::string& path);
    // Finishes the header and closes the file; false when a write failed on the way.
    bool Close();
    bool Pump(AudioMixer& mixer, double realSeconds) override;
    bool rendersSound() const override { return true; }
    int64_t framesWritten() const { return frames_; }

  private:
    void Render(AudioMixer& mixer, int frames);

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    double owed_ = 0; // frames of real time not yet rendered
    int64_t frames_ = 0;
    std::vector<float> mix_;
    std::vector<int16_t> pcm_;
};

} // namespace ty
