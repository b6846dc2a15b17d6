#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace ty {

namespace {
constexpr float kKnee = 0.8f;
constexpr float kAttackSeconds = 0.001f;
} // namespace

float Limiter::SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // Slightly inside the ceiling, so rounding to 16 bits cannot land on it either.
    const float room = kCeiling - 0.0005f - kKnee;
    return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), x);
}

void Limiter::Process(float* stereo, int frames, int sampleRate) {
    if (frames <= 0 || sampleRate <= 0) return;
    const float rate = static_cast<float>(sampleRate);
    const float attack = 1.0f - std::exp(-1.0f / (kAttackSeconds * rate));
    const float release = 1.0f - std::exp(-1.0f / (releaseSeconds * rate));
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // The envelope jumps up fast and sinks slowly: the gain that follows it does not pump.
        envelope_ += (peak - envelope_) * (peak > envelope_ ? attack : release);
        gain_ = envelope_ > threshold ? threshold / envelope_ : 1.0f;
        l = SoftClip(l * gain_);
        r = SoftClip(r * gain_);
    }
}

} // namespace ty
