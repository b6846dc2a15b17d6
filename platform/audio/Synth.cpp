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
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float EnvelopeAt(const Envelope& e, float t, float total) {
    float level;
    if (t < e.attack)
        level = e.attack > 0 ? t / e.attack : 1.0f;
    else if (t < e.attack + e.decay)
        level = 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    float untilEnd = total - t;
    if (e.release > 0 && untilEnd < e.release) level *= std::max(untilEnd, 0.0f) / e.release;
    return level;
}

float Oscillator(Wave wave, double phase, float duty) {
    double p = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square:
        return p < duty ? 1.0f : -1.0f;
    case Wave::Saw:
        return static_cast<float>(2.0 * p - 1.0);
    case Wave::Triangle:
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Noise:
        break;
    }
    return 0.0f;
}

double FrequencyAt(const ToneDesc& d, float progress) {
    double f0 = d.frequency, f1 = d.frequencyEnd > 0 ? d.frequencyEnd : d.frequency;
    if (f0 <= 0 || f1 <= 0 || !d.exponentialSlide) return f0 + (f1 - f0) * progress;
    return f0 * std::pow(f1 / f0, static_cast<double>(progress));
}

} // namespace

AudioClip Tone(const ToneDesc& d) {
    AudioClip clip;
    clip.sampleRate = d.sampleRate > 0 ? d.sampleRate : kRate;
    const int n = std::max(0, static_cast<int>(std::lround(d.seconds * clip.sampleRate)));
    clip.samples.resize(static_cast<size_t>(n));
    Noise noise(d.seed);
    const float lowPass = std::clamp(d.noiseColor, 0.0f, 0.99f);
    float filtered = 0;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / clip.sampleRate;
        float progress = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        float raw;
        if (d.wave == Wave::Noise) {
            filtered = filtered * lowPass + noise.Next() * (1.0f - lowPass);
            // A darker noise is quieter; bring it back towards full scale.
            raw = std::clamp(filtered * (1.0f + 3.0f * lowPass), -1.0f, 1.0f);
        } else {
            double f = FrequencyAt(d, progress);
            if (d.vibratoDepth > 0) f *= 1.0 + d.vibratoDepth * std::sin(kTwoPi * d.vibratoHz * t);
            raw = Oscillator(d.wave, phase, d.duty);
            phase += f / clip.sampleRate;
        }
        clip.samples[static_cast<size_t>(i)] =
            raw * d.volume * EnvelopeAt(d.envelope, t, d.seconds);
    }
    return clip;
}

AudioClip Silence(float seconds, int sampleRate) {
    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<size_t>(std::max(0L, std::lround(seconds * sampleRate))), 0.0f);
    return clip;
}

AudioClip Concat(std::initializer_list<AudioClip> parts) {
    AudioClip out;
    if (parts.size() > 0) out.sampleRate = parts.begin()->sampleRate;
    for (const AudioClip& p : parts)
        out.samples.insert(out.samples.end(), p.samples.begin(), p.samples.end());
    return out;
}

AudioClip Overlay(AudioClip base, const AudioClip& layer, float atSeconds, float gain) {
    size_t start = static_cast<size_t>(std::max(0L, std::lround(atSeconds * base.sampleRate)));
    if (base.samples.size() < start + layer.samples.size())
        base.samples.resize(start + layer.samples.size(), 0.0f);
    for (size_t i = 0; i < layer.samples.size(); ++i)
        base.samples[start + i] += gain * layer.samples[i];
    return base;
}

AudioClip Mix(std::initializer_list<AudioClip> parts) {
    AudioClip out;
    if (parts.size() > 0) out.sampleRate = parts.begin()->sampleRate;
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
    return loudest > 0 ? Gain(std::move(clip), peak / loudest) : clip;
}

AudioClip Repeat(const AudioClip& clip, int times) {
    AudioClip out;
    out.name = clip.name;
    out.sampleRate = clip.sampleRate;
    for (int i = 0; i < times; ++i)
        out.samples.insert(out.samples.end(), clip.samples.begin(), clip.samples.end());
    return out;
}

AudioClip Declick(AudioClip clip, float seconds) {
    size_t n = std::min(clip.samples.size() / 2, static_cast<size_t>(seconds * clip.sampleRate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        clip.samples[i] *= g;
        clip.samples[clip.samples.size() - 1 - i] *= g;
    }
    return clip;
}

AudioClip Named(std::string name, AudioClip clip) {
    clip.name = std::move(name);
    return clip;
}

AudioClipRef Share(AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); }

} // namespace ty::synth
