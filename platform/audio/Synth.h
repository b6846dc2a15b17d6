// A small deterministic synthesiser, so every game sound is made in code at start-up.
//
//   using namespace ty::synth;
//   AudioClip blip = Tone({.wave = Wave::Square, .frequency = 988, .frequencyEnd = 1319,
//                          .seconds = 0.12f, .envelope = {.release = 0.06f}});
//   AudioClip coin = Concat({blip, Tone({.frequency = 1319, .seconds = 0.2f})});
//   AudioClipRef clip = Share(Named("coin", Normalize(coin)));
//
// Segments are plain AudioClips at one sample rate (44100 unless given); noise draws from
// a seeded generator of its own, so the same recipe always gives the same samples. Square
// and saw are band-limited (no aliasing whistle on high notes); any tone may go through a
// resonant filter whose cutoff slides over the tone, as a brass note or a whoosh does.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace ty::synth {

constexpr int kRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain as a level 0..1. The release is taken
// from the end of the tone, so a tone never outlasts its `seconds`.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
    float curve = 1; // decay and release shape: 1 straight, higher falls fast then lingers
};

enum class FilterType { None, LowPass, HighPass, BandPass };

// A state-variable filter: 12 dB per octave, `resonance` is its Q (0.707: no peak).
struct FilterDesc {
    FilterType type = FilterType::None;
    float cutoff = 1000; // Hz at the start
    float cutoffEnd = 0; // Hz at the end; 0 keeps `cutoff` (slides in pitch otherwise)
    float resonance = 0.707f;
};

struct ToneDesc {
    Wave wave = Wave::Sine;
    float frequency = 440;        // Hz at the start (noise: ignored unless `noiseColor` > 0)
    float frequencyEnd = 0;       // Hz at the end; 0 keeps `frequency` (a slide otherwise)
    bool exponentialSlide = true; // slide in pitch (musical) rather than linearly in Hz
    float seconds = 0.2f;
    float volume = 0.8f;    // peak level 0..1
    float duty = 0.5f;      // square: fraction of the period that is high
    float noiseColor = 0;   // noise: 0 white; up to 1 ever darker (one-pole low-pass)
    float vibratoHz = 0;    // pitch wobble rate
    float vibratoDepth = 0; // pitch wobble, fraction of the frequency
    uint32_t seed = 1;      // noise seed
    int unison = 1;         // oscillators summed, spread over `detuneCents` (a fuller tone)
    float detuneCents = 0;  // spread between the lowest and highest of them
    Envelope envelope{};
    FilterDesc filter{};
    int sampleRate = kRate;
};

// One tone or noise burst shaped by its envelope.
AudioClip Tone(const ToneDesc& desc);
// Silence of `seconds`.
AudioClip Silence(float seconds, int sampleRate = kRate);
// Segments one after the other.
AudioClip Concat(std::initializer_list<AudioClip> parts);
// `layer` added onto `base` starting at `atSeconds` (base grows to fit), scaled by `gain`.
AudioClip Overlay(AudioClip base, const AudioClip& layer, float atSeconds = 0, float gain = 1);
// All parts summed from time 0.
AudioClip Mix(std::initializer_list<AudioClip> parts);
// Every sample times `gain`.
AudioClip Gain(AudioClip clip, float gain);
// Scaled so the loudest sample is `peak`; silence stays silence.
AudioClip Normalize(AudioClip clip, float peak = 0.9f);
// `clip` played `times` times back to back.
AudioClip Repeat(const AudioClip& clip, int times);
// The clip through a filter (its cutoff sliding over the clip's length).
AudioClip Filter(AudioClip clip, const FilterDesc& filter);
// Repeats fading by `feedback` every `delaySeconds`, added `times` over (a room, a hall).
AudioClip Echo(AudioClip clip, float delaySeconds, float feedback, int times);
// Cut to `seconds`, with whatever rang on past the end added back at the start, so the
// clip loops without a seam.
AudioClip WrapLoop(AudioClip clip, float seconds);
// Short fades at both ends so a clip (or a loop seam) never clicks.
AudioClip Declick(AudioClip clip, float seconds = 0.003f);
// `clip` with room to grow to `seconds` without moving (a long clip built by overlays).
AudioClip WithRoom(AudioClip clip, float seconds);
// What `recipe` would make, measured rather than rendered: its name, rate and length
// (in `pendingFrames`), no samples. Every function here measures while it runs.
AudioClip Measure(const std::function<AudioClip()>& recipe);
// The clip with its name set.
AudioClip Named(std::string name, AudioClip clip);
// Shared, immutable, ready for an AudioSource.
AudioClipRef Share(AudioClip clip);

} // namespace ty::synth
