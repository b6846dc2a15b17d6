// The mix bus's last stage: rides the gain down when the sum gets loud, and rounds off
// whatever still gets through, so any number of voices stays below full scale.
//
//   Limiter limiter;                           // one per output; it keeps its gain between calls
//   limiter.Process(stereo, frames, 44100);    // in place, interleaved L, R
//
// The gain falls within about a millisecond and recovers over `releaseSeconds`; the
// round-off after it never lets a sample reach kCeiling (-1 dBFS).
#pragma once

namespace ty {

class Limiter {
  public:
    static constexpr float kCeiling = 0.8912509f; // -1 dBFS
    float threshold = 0.84f;                      // the gain rider aims below this
    float releaseSeconds = 0.15f;

    void Process(float* stereo, int frames, int sampleRate);
    float gain() const { return gain_; }
    // The round-off alone: unity up to the knee, then bent towards kCeiling.
    static float SoftClip(float x);

  private:
    float gain_ = 1;
    float envelope_ = 0;
};

} // namespace ty
