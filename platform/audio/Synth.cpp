/*
 * Renders tones and noise into float clips and edits them: laying over, joining, scaling, echoing,
 * looping and fading. Tone runs each sample through an oscillator or noise source, then the
 * filter, then volume and envelope. The editing calls mostly take a clip by value and return it,
 * so callers can move one buffer through a chain. Inside Measure a flag for the current thread
 * switches to counting alone, where lengths are worked out and no samples exist. A function that
 * changes a clip's length must therefore handle `pendingFrames` too.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ty::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: tiny, seeded, identical on every platform.
struct Noise {
    uint32_t state;
    // Xorshift cannot leave zero, so a zero seed would give a constant instead of noise; another
    // start value stands in for it.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 spreads the 32-bit state over 0 to 2, and the subtraction centres it on
        // zero.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// 1 at the start of a fall, 0 at its end, bent by `curve`.
float Fall(float linear, float curve) {
    // The common curves skip std::pow, which would otherwise run for each sample of a fade.
    if (curve == 1) return linear;
    if (curve == 2) return linear * linear;
    if (curve == 3) return linear * linear * linear;
    return std::pow(linear, curve);
}

// The release is not a stage after the sustain: it multiplies whatever level is current, and it is
// counted back from the end. With sustain 0.2, release 0.03, curve 2 and a total of 0.22 s, the
// level at 0.205 s is 0.2 * 0.25 = 0.05, once the decay is over. A zero attack or decay skips its
// branch, so nothing is divided by zero.
float EnvelopeAt(const Envelope& e, float t, float total) {
    float level;
    if (t < e.attack)
        level = e.attack > 0 ? t / e.attack : 1.0f;
    else if (t < e.attack + e.decay)
        level = e.sustain + (1.0f - e.sustain) * Fall(1 - (t - e.attack) / e.decay, e.curve);
    else
        level = e.sustain;
    float untilEnd = total - t;
    if (e.release > 0 && untilEnd < e.release)
        level *= Fall(std::max(untilEnd, 0.0f) / e.release, e.curve);
    return level;
}

// The step of a band-limited edge at phase 0 (polyBLEP), `dt` the phase per sample.
double Blep(double p, double dt) {
    // Non-zero within one sample either side of the wrap: it rises from 0 to 1 just before and
    // from -1 to 0 just after. Subtracted from a saw, it replaces the jump with a short curve
    // through zero. With `dt` at 0 neither branch is taken.
    if (p < dt) {
        p /= dt;
        return p + p - p * p - 1.0;
    }
    if (p > 1.0 - dt) {
        p = (p - 1.0) / dt;
        return p * p + p + p + 1.0;
    }
    return 0.0;
}

float Oscillator(Wave wave, double phase, float duty, double dt) {
    double p = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square: {
        // The phase counted from the falling edge, so that the same correction can smooth the
        // second jump. With a duty of 0.3 the mean is -0.4, and the levels become 1.4 and -0.6.
        double q = p - duty;
        q -= std::floor(q);
        // Less the mean of a narrow pulse, so it carries no offset into the mix.
        return static_cast<float>((p < duty ? 1.0 : -1.0) + Blep(p, dt) - Blep(q, dt) -
                                  (2.0 * duty - 1.0));
    }
    case Wave::Saw:
        return static_cast<float>(2.0 * p - 1.0 - Blep(p, dt));
    case Wave::Triangle:
        // A triangle has corners but no jumps, so it needs no edge correction.
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Noise:
        break;
    }
    return 0.0f;
}

double FrequencyAt(const ToneDesc& d, float progress) {
    // An end frequency of zero or less means a steady pitch.
    double f0 = d.frequency, f1 = d.frequencyEnd > 0 ? d.frequencyEnd : d.frequency;
    if (f0 == f1) return f0;
    // A ratio needs two positive ends, so other slides run in a straight line. Halfway from 300 to
    // 900 Hz the exponential slide is at about 520 Hz, the straight one at 600.
    if (f0 <= 0 || f1 <= 0 || !d.exponentialSlide) return f0 + (f1 - f0) * progress;
    return f0 * std::pow(f1 / f0, static_cast<double>(progress));
}

// Zavalishin's trapezoidal state-variable filter: stable while the cutoff moves.
class Svf {
  public:
    Svf(const FilterDesc& d, int rate) : d_(d), rate_(rate) {}
    float Process(float x, float progress) {
        if (d_.type == FilterType::None) return x;
        // The count goes up before Tune runs, so Tune sees 1 on the first call; its early return
        // depends on that.
        if (count_++ % 16 == 0) Tune(progress); // the cutoff moves slowly next to the signal
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // The two integrator states carry over to the next sample, so one Svf serves one signal,
        // fed in order.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (d_.type) {
        case FilterType::LowPass:
            return static_cast<float>(v2);
        case FilterType::HighPass:
            return static_cast<float>(x - k_ * v1 - v2);
        case FilterType::BandPass:
            return static_cast<float>(v1);
        case FilterType::None:
            break;
        }
        return x;
    }

  private:
    void Tune(float progress) {
        double f0 = d_.cutoff, f1 = d_.cutoffEnd > 0 ? d_.cutoffEnd : d_.cutoff;
        if (f0 == f1 && count_ > 1) return; // a fixed cutoff is tuned once
        double f = f0 > 0 && f1 > 0 ? f0 * std::pow(f1 / f0, static_cast<double>(progress)) : f0;
        // The tangent below runs off to infinity at half the sample rate, so the cutoff stops
        // short of it: 21609 Hz at a rate of 44100.
        f = std::clamp(f, 10.0, 0.49 * rate_);
        const double g = std::tan(std::numbers::pi * f / rate_);
        // Higher resonance means less damping. The floor of 0.05 avoids dividing by zero, and the
        // band-pass output peaks at about `resonance` times its input.
        k_ = 1.0 / std::max(0.05f, d_.resonance);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    FilterDesc d_;
    double rate_;
    double ic1_ = 0, ic2_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    unsigned count_ = 0;
};

// Set while a recipe is measured: clips carry their length in `pendingFrames` and no
// samples, and nothing is rendered.
thread_local bool t_measuring = false;

// Grows `clip` with silence to `size`, to exactly that room: the long clips would
// otherwise keep up to twice their size while they are built.
void GrowTo(AudioClip& clip, size_t size) {
    if (t_measuring) {
        clip.pendingFrames = std::max(clip.pendingFrames, size);
        return;
    }
    if (clip.samples.size() >= size) return;
    // Reserving first makes the resize use exactly this room instead of the library's growth
    // factor.
    clip.samples.reserve(size);
    clip.samples.resize(size, 0.0f);
}

// A clip of `frames` silent samples (measured: only their count).
AudioClip Sized(size_t frames, int sampleRate) {
    AudioClip clip;
    clip.sampleRate = sampleRate;
    if (t_measuring)
        clip.pendingFrames = frames;
    else
        clip.samples.assign(frames, 0.0f);
    return clip;
}

} // namespace

AudioClip Tone(const ToneDesc& d) {
    AudioClip clip;
    clip.sampleRate = d.sampleRate > 0 ? d.sampleRate : kRate;
    const int n = std::max(0, static_cast<int>(std::lround(d.seconds * clip.sampleRate)));
    // Leaves before any rendering, with the same rounded length that a real render would have.
    if (t_measuring) {
        clip.pendingFrames = static_cast<size_t>(n);
        return clip;
    }
    clip.samples.resize(static_cast<size_t>(n));
    Noise noise(d.seed);
    const float lowPass = std::clamp(d.noiseColor, 0.0f, 0.99f);
    float filtered = 0;
    const int voices = std::clamp(d.unison, 1, 8);
    double phases[8] = {0, 0.37, 0.71, 0.13, 0.53, 0.89, 0.29, 0.61}; // unison voices start apart
    double ratios[8];
    for (int v = 0; v < voices; ++v) {
        // The voices spread evenly around the pitch: 16 cents over three voices gives -8, 0 and
        // +8.
        double cents =
            voices > 1 ? d.detuneCents * (static_cast<double>(v) / (voices - 1) - 0.5) : 0;
        ratios[v] = std::pow(2.0, cents / 1200.0);
    }
    Svf svf(d.filter, clip.sampleRate);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / clip.sampleRate;
        // Reaches exactly 1 on the last sample, so slides arrive at their end value. A single
        // sample would divide by zero and stays at 0.
        float progress = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        float raw;
        if (d.wave == Wave::Noise) {
            filtered = filtered * lowPass + noise.Next() * (1.0f - lowPass);
            // A darker noise is quieter; bring it back towards full scale.
            raw = std::clamp(filtered * (1.0f + 3.0f * lowPass), -1.0f, 1.0f);
        } else {
            double f = FrequencyAt(d, progress);
            if (d.vibratoDepth > 0) f *= 1.0 + d.vibratoDepth * std::sin(kTwoPi * d.vibratoHz * t);
            raw = 0;
            for (int v = 0; v < voices; ++v) {
                double dt = f * ratios[v] / clip.sampleRate;
                raw += Oscillator(d.wave, phases[v], d.duty, dt);
                // The phase is summed step by step instead of computed from time, so a changing
                // frequency bends the wave without breaking it.
                phases[v] += dt;
            }
            // Averaging keeps the level within range whatever the number of voices.
            raw /= static_cast<float>(voices);
        }
        raw = svf.Process(raw, progress);
        clip.samples[static_cast<size_t>(i)] =
            raw * d.volume * EnvelopeAt(d.envelope, t, d.seconds);
    }
    return clip;
}

AudioClip Silence(float seconds, int sampleRate) {
    return Sized(static_cast<size_t>(std::max(0L, std::lround(seconds * sampleRate))), sampleRate);
}

AudioClip Concat(std::initializer_list<AudioClip> parts) {
    AudioClip out;
    // The first part sets the rate; the others are appended as they are, without resampling.
    if (parts.size() > 0) out.sampleRate = parts.begin()->sampleRate;
    for (const AudioClip& p : parts) {
        if (t_measuring)
            out.pendingFrames += p.frames();
        else
            out.samples.insert(out.samples.end(), p.samples.begin(), p.samples.end());
    }
    return out;
}

AudioClip Overlay(AudioClip base, const AudioClip& layer, float atSeconds, float gain) {
    // A negative offset is treated as 0. The base grows when the layer reaches past its end, and
    // while measuring the layer has no samples, so the loop below does nothing.
    size_t start = static_cast<size_t>(std::max(0L, std::lround(atSeconds * base.sampleRate)));
    GrowTo(base, start + layer.frames());
    for (size_t i = 0; i < layer.samples.size(); ++i)
        base.samples[start + i] += gain * layer.samples[i];
    return base;
}

AudioClip Mix(std::initializer_list<AudioClip> parts) {
    AudioClip out;
    if (parts.size() > 0) out.sampleRate = parts.begin()->sampleRate;
    size_t longest = 0;
    for (const AudioClip& p : parts)
        longest = std::max(longest, p.frames());
    // Taking the longest length first means the overlays below do not enlarge the buffer again.
    GrowTo(out, longest);
    for (const AudioClip& p : parts)
        out = Overlay(std::move(out), p);
    return out;
}

AudioClip Gain(AudioClip clip, float gain) {
    for (float& s : clip.samples)
        s *= gain;
    return clip;
}

AudioClip Normalize(AudioClip clip, float peak) {
    float loudest = 0;
    for (float s : clip.samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent clip has no peak to scale to and comes back unchanged, as does a measured one.
    return loudest > 0 ? Gain(std::move(clip), peak / loudest) : clip;
}

AudioClip Repeat(const AudioClip& clip, int times) {
    AudioClip out;
    out.name = clip.name;
    out.sampleRate = clip.sampleRate;
    for (int i = 0; i < times; ++i) {
        if (t_measuring)
            out.pendingFrames += clip.frames();
        else
            out.samples.insert(out.samples.end(), clip.samples.begin(), clip.samples.end());
    }
    return out;
}

AudioClip Filter(AudioClip clip, const FilterDesc& filter) {
    Svf svf(filter, clip.sampleRate);
    const size_t n = clip.samples.size();
    for (size_t i = 0; i < n; ++i) {
        float progress = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        clip.samples[i] = svf.Process(clip.samples[i], progress);
    }
    return clip;
}

AudioClip Echo(AudioClip clip, float delaySeconds, float feedback, int times) {
    // In place, from the end backwards: every sample read is still dry when it is read.
    // The sums run in the same order as overlaying the dry clip `times` over would.
    const size_t n = clip.frames();
    std::vector<size_t> starts;
    std::vector<float> gains;
    float gain = 1;
    size_t length = n;
    for (int i = 1; i <= times; ++i) {
        // Each repeat is `feedback` times the one before: 0.3 gives 0.3, 0.09 and 0.027.
        gain *= feedback;
        const float at = delaySeconds * static_cast<float>(i);
        const size_t start = static_cast<size_t>(std::max(0L, std::lround(at * clip.sampleRate)));
        starts.push_back(start);
        gains.push_back(gain);
        length = std::max(length, start + n);
    }
    GrowTo(clip, length);
    if (t_measuring) return clip;
    std::vector<float>& s = clip.samples;
    for (size_t j = length; j-- > 0;) {
        const float dry = s[j];
        float sum = dry;
        for (size_t e = 0; e < starts.size(); ++e) {
            // Skips a repeat that has not begun at this sample or has already run out of dry clip.
            if (j < starts[e] || j - starts[e] >= n) continue;
            const size_t k = j - starts[e];
            sum += gains[e] * (k == j ? dry : s[k]);
        }
        s[j] = sum;
    }
    return clip;
}

AudioClip WrapLoop(AudioClip clip, float seconds) {
    const size_t n = static_cast<size_t>(std::max(0L, std::lround(seconds * clip.sampleRate)));
    // A length of zero would make the remainder below divide by zero.
    if (n == 0) return Silence(0, clip.sampleRate);
    if (t_measuring) {
        clip.pendingFrames = n;
        return clip;
    }
    // With a 16 s loop, a sample at 17 s is added at 1 s, and a tail longer than the loop goes
    // round again. Reads stay at or past `n` and writes below it, so they do not mix.
    for (size_t i = n; i < clip.samples.size(); ++i)
        clip.samples[i % n] += clip.samples[i];
    clip.samples.resize(n, 0.0f);
    return clip;
}

AudioClip Declick(AudioClip clip, float seconds) {
    // Each fade gets half the clip at most, so the two cannot overlap in a very short one.
    size_t n = std::min(clip.samples.size() / 2, static_cast<size_t>(seconds * clip.sampleRate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        clip.samples[i] *= g;
        clip.samples[clip.samples.size() - 1 - i] *= g;
    }
    return clip;
}

AudioClip WithRoom(AudioClip clip, float seconds) {
    if (!t_measuring)
        clip.samples.reserve(
            static_cast<size_t>(std::max(0L, std::lround(seconds * clip.sampleRate))));
    return clip;
}

AudioClip Measure(const std::function<AudioClip()>& recipe) {
    // Keeping the earlier value lets a recipe that itself measures something carry on measuring
    // afterwards.
    const bool outer = t_measuring;
    t_measuring = true;
    AudioClip clip = recipe();
    t_measuring = outer;
    return clip;
}

AudioClip Named(std::string name, AudioClip clip) {
    clip.name = std::move(name);
    return clip;
}

AudioClipRef Share(AudioClip clip) {
    clip.samples.shrink_to_fit(); // a clip cut shorter keeps no spare room for life
    return std::make_shared<const AudioClip>(std::move(clip));
}

} // namespace ty::synth
