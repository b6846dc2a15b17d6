// The software mixer: keeps every voice and renders them to interleaved float stereo.
//
//   auto& mixer = world.System<AudioMixer>();          // AudioSource finds it the same way
//   std::vector<float> buf(2 * 512);
//   mixer.Mix(buf.data(), 512, 48000);                 // a device backend's pull
//
// Voices belong to sources by handle; a voice whose source is gone falls silent. Clips are
// resampled linearly to the output rate. The sum is turned down by `headroom` and goes
// through a Limiter, so it never clips however many voices sound. Everything runs on the
// main thread: a device backend pulls from AudioOutput::Pump, once per frame.
#pragma once

#include "platform/FrameSystem.h"
#include "platform/Object.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"

#include <vector>

namespace ty {

class AudioSource;

class AudioMixer : public FrameSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Audio;
    AudioMixer() {
        voices_.reserve(32);
    } // room for a busy moment: a sound's start allocates nothing

    float masterVolume = 1; // scales the whole mix
    float headroom = 0.7f;  // room left above one full-scale voice before the limiter works
    Limiter limiter;
    // Work a frame gives to making waiting clips ahead (MakeWaiting), when the output
    // renders sound and does not make them in idle time of its own.
    double makeAheadSeconds = 0.002;
    // A voice whose clip is not made yet: true makes it when mixed (a recorder: the same
    // sound every run), false leaves it silent, moving on, until made, then brings it in
    // over 10 ms (a live device: a late start rather than a stalled frame). EndFrame sets
    // it from the output.
    bool makeClipsWhenMixed = true;

    // Starts a voice for `source` and tells the AudioOutput. A main voice replaces the
    // source's previous main voice.
    void Start(AudioSource& source, AudioClipRef clip, float volumeScale, bool loop, bool oneShot);
    // Ends every voice of `source`; `report` tells the AudioOutput.
    void StopSource(const AudioSource& source, bool report);
    bool IsPlaying(const AudioSource& source) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Adds `frames` stereo frames (L, R interleaved) of every voice to silence in `out`
    // and advances the voices. Output stays below Limiter::kCeiling.
    void Mix(float* out, int frames, int sampleRate);
    // Advances the voices by `seconds` without rendering (no device is listening).
    void Advance(double seconds);

    // Makes waiting clips for about `seconds` (at least one step): the clips of voices
    // already sounding first, then the shortest. False when no clip waits.
    bool MakeWaiting(double seconds);

    void EndFrame(World& world) override;

  private:
    struct Voice {
        Ref<AudioSource> source;
        AudioClipRef clip;
        double position = 0; // in clip samples
        float volumeScale = 1;
        bool loop = false;
        bool oneShot = false;
        float fadeIn = 1; // below 1 while coming in after its clip was made late
    };
    // Moves a voice on by `step` clip samples; false once a non-looping voice has ended.
    static bool Step(Voice& v, double step);
    void DropFinished();

    std::vector<Voice> voices_;
};

} // namespace ty
