#include "platform/audio/SoundKit.h"

#include "platform/audio/Synth.h"

namespace ty::sfx {
namespace {

using namespace ty::synth;

// A struck object: a pitched body falling in pitch, with a noisy attack.
AudioClip Thump(float hz, float seconds, float volume, uint32_t seed, float darkness = 0.85f) {
    AudioClip body = Tone({.wave = Wave::Sine,
                           .frequency = hz,
                           .frequencyEnd = hz * 0.6f,
                           .seconds = seconds,
                           .volume = volume,
                           .envelope = {.attack = 0.002f,
                                        .decay = seconds * 0.5f,
                                        .sustain = 0.3f,
                                        .release = seconds * 0.5f}});
    AudioClip crack = Tone({.wave = Wave::Noise,
                            .seconds = seconds * 0.4f,
                            .volume = volume * 0.7f,
                            .noiseColor = darkness,
                            .seed = seed,
                            .envelope = {.attack = 0.001f,
                                         .decay = seconds * 0.2f,
                                         .sustain = 0.2f,
                                         .release = seconds * 0.2f}});
    return Mix({body, crack});
}

AudioClip Blip(Wave wave, float hz, float seconds, float volume) {
    return Tone({.wave = wave,
                 .frequency = hz,
                 .seconds = seconds,
                 .volume = volume,
                 .envelope = {.attack = 0.002f,
                              .decay = seconds * 0.6f,
                              .sustain = 0.5f,
                              .release = seconds * 0.4f}});
}

AudioClip Finish(const char* name, AudioClip clip, float peak = 0.9f) {
    return Named(name, Declick(Normalize(std::move(clip), peak)));
}

} // namespace

AudioClip Coin() {
    return Finish(
        "coin",
        Concat({Blip(Wave::Square, 988, 0.07f, 0.5f), Blip(Wave::Square, 1319, 0.28f, 0.5f)}),
        0.7f);
}

AudioClip CoinShower() {
    AudioClip out = Silence(0.9f);
    const float notes[] = {1319, 1568, 1319, 1760, 1568, 2093, 1760, 2093};
    for (int i = 0; i < 8; ++i)
        out = Overlay(std::move(out), Coin(), 0.08f * static_cast<float>(i), 0.6f);
    for (int i = 0; i < 8; ++i)
        out = Overlay(std::move(out), Blip(Wave::Triangle, notes[i], 0.12f, 0.3f),
                      0.08f * static_cast<float>(i) + 0.04f);
    return Finish("coin_shower", out, 0.75f);
}

AudioClip PowerUp() {
    AudioClip arp =
        Concat({Blip(Wave::Triangle, 523, 0.06f, 0.6f), Blip(Wave::Triangle, 659, 0.06f, 0.6f),
                Blip(Wave::Triangle, 784, 0.06f, 0.6f), Blip(Wave::Triangle, 1047, 0.06f, 0.6f)});
    AudioClip sweep = Tone({.wave = Wave::Square,
                            .frequency = 300,
                            .frequencyEnd = 1200,
                            .seconds = 0.35f,
                            .volume = 0.25f,
                            .duty = 0.25f,
                            .vibratoHz = 18,
                            .vibratoDepth = 0.03f,
                            .envelope = {.attack = 0.01f, .sustain = 1, .release = 0.12f}});
    return Finish("power_up", Overlay(arp, sweep, 0.1f), 0.75f);
}

AudioClip Shield() {
    AudioClip sweep = Tone({.wave = Wave::Sine,
                            .frequency = 400,
                            .frequencyEnd = 950,
                            .seconds = 0.5f,
                            .volume = 0.6f,
                            .vibratoHz = 12,
                            .vibratoDepth = 0.04f,
                            .envelope = {.attack = 0.02f, .sustain = 1, .release = 0.2f}});
    AudioClip shimmer = Tone({.wave = Wave::Noise,
                              .seconds = 0.5f,
                              .volume = 0.15f,
                              .seed = 11,
                              .envelope = {.attack = 0.1f, .sustain = 1, .release = 0.3f}});
    AudioClip bell = Blip(Wave::Sine, 1900, 0.4f, 0.3f);
    return Finish("shield", Overlay(Mix({sweep, shimmer}), bell, 0.25f), 0.8f);
}

AudioClip Wrong() {
    auto buzz = [](float hz) {
        return Tone({.wave = Wave::Saw,
                     .frequency = hz,
                     .frequencyEnd = hz * 0.92f,
                     .seconds = 0.16f,
                     .volume = 0.5f,
                     .envelope = {.attack = 0.005f, .sustain = 1, .release = 0.04f}});
    };
    return Finish("wrong", Concat({buzz(196), Silence(0.03f), buzz(139)}), 0.7f);
}

AudioClip Hit() {
    AudioClip crack = Tone({.wave = Wave::Noise,
                            .seconds = 0.06f,
                            .volume = 0.8f,
                            .noiseColor = 0.3f,
                            .seed = 23,
                            .envelope = {.attack = 0.001f, .release = 0.05f}});
    return Finish("hit", Overlay(Thump(130, 0.25f, 0.9f, 5), crack));
}

AudioClip TargetHit() {
    AudioClip ring = Blip(Wave::Triangle, 660, 0.35f, 0.35f);
    return Finish("target_hit", Mix({Thump(240, 0.18f, 0.8f, 9, 0.7f), ring}));
}

AudioClip Click() {
    AudioClip tick = Tone({.wave = Wave::Noise,
                           .seconds = 0.012f,
                           .volume = 0.5f,
                           .seed = 3,
                           .envelope = {.attack = 0.0005f, .release = 0.01f}});
    return Finish("click", Mix({Blip(Wave::Sine, 1400, 0.05f, 0.6f), tick}), 0.7f);
}

AudioClip Tap() { return Finish("tap", Blip(Wave::Triangle, 880, 0.045f, 0.5f), 0.5f); }

AudioClip GlassBreak() {
    AudioClip crash =
        Tone({.wave = Wave::Noise,
              .seconds = 0.35f,
              .volume = 0.8f,
              .noiseColor = 0.1f,
              .seed = 31,
              .envelope = {.attack = 0.001f, .decay = 0.08f, .sustain = 0.35f, .release = 0.25f}});
    AudioClip out = crash;
    // Shards: short high pings scattered after the crash (fixed list, so it replays).
    const float shards[][2] = {{3150, 0.02f}, {4410, 0.05f}, {2630, 0.09f}, {5240, 0.12f},
                               {3720, 0.17f}, {4980, 0.22f}, {2890, 0.28f}, {6120, 0.33f},
                               {4050, 0.41f}, {3380, 0.5f}};
    for (auto& s : shards)
        out = Overlay(std::move(out), Blip(Wave::Sine, s[0], 0.09f, 0.35f), s[1]);
    return Finish("glass_break", out);
}

AudioClip WoodKnock() { return Finish("wood_knock", Thump(190, 0.14f, 0.9f, 17, 0.9f)); }

AudioClip Door() {
    AudioClip creak = Tone({.wave = Wave::Saw,
                            .frequency = 320,
                            .frequencyEnd = 240,
                            .seconds = 0.45f,
                            .volume = 0.25f,
                            .vibratoHz = 35,
                            .vibratoDepth = 0.08f,
                            .envelope = {.attack = 0.05f, .sustain = 1, .release = 0.1f}});
    return Finish("door", Overlay(creak, Thump(150, 0.2f, 0.9f, 19, 0.9f), 0.42f));
}

AudioClip Cheer() {
    const float seconds = 1.6f;
    Envelope swell{.attack = 0.3f, .decay = 0.4f, .sustain = 0.7f, .release = 0.7f};
    AudioClip crowd = Tone({.wave = Wave::Noise,
                            .seconds = seconds,
                            .volume = 0.5f,
                            .noiseColor = 0.6f,
                            .seed = 41,
                            .envelope = swell});
    // A few voices, each its own pitch and wobble, blend into a crowd's "hey".
    const float voices[][2] = {{310, 5.5f}, {370, 6.3f}, {440, 4.8f}, {520, 7.1f}, {260, 5.9f}};
    for (auto& v : voices)
        crowd = Overlay(std::move(crowd),
                        Tone({.wave = Wave::Saw,
                              .frequency = v[0],
                              .frequencyEnd = v[0] * 1.15f,
                              .seconds = seconds - 0.1f,
                              .volume = 0.08f,
                              .vibratoHz = v[1],
                              .vibratoDepth = 0.03f,
                              .envelope = swell}),
                        0.05f);
    return Finish("cheer", crowd, 0.8f);
}

AudioClip Whoosh() {
    AudioClip air = Tone({.wave = Wave::Noise,
                          .seconds = 0.4f,
                          .volume = 0.8f,
                          .noiseColor = 0.9f,
                          .seed = 53,
                          .envelope = {.attack = 0.16f, .sustain = 1, .release = 0.22f}});
    AudioClip edge = Tone({.wave = Wave::Sine,
                           .frequency = 700,
                           .frequencyEnd = 250,
                           .seconds = 0.4f,
                           .volume = 0.12f,
                           .envelope = {.attack = 0.16f, .sustain = 1, .release = 0.22f}});
    return Finish("whoosh", Mix({air, edge}), 0.7f);
}

AudioClip Kiss() {
    AudioClip smack = Tone({.wave = Wave::Sine,
                            .frequency = 1500,
                            .frequencyEnd = 500,
                            .seconds = 0.07f,
                            .volume = 0.6f,
                            .envelope = {.attack = 0.002f, .release = 0.04f}});
    AudioClip pop = Tone({.wave = Wave::Noise,
                          .seconds = 0.02f,
                          .volume = 0.4f,
                          .noiseColor = 0.5f,
                          .seed = 61,
                          .envelope = {.attack = 0.001f, .release = 0.015f}});
    return Finish("kiss", Overlay(smack, pop, 0.05f), 0.7f);
}

AudioClip GallopLoop() {
    // Three hooves and a rest per stride; the loop is exactly one stride.
    const float stride = 0.42f;
    AudioClip out = Silence(stride);
    const float beats[][2] = {{0.0f, 0.8f}, {0.085f, 0.65f}, {0.17f, 1.0f}};
    uint32_t seed = 71;
    for (auto& b : beats)
        out = Overlay(std::move(out), Thump(85, 0.11f, b[1], seed++, 0.9f), b[0]);
    out.samples.resize(static_cast<size_t>(stride * static_cast<float>(out.sampleRate)));
    return Finish("gallop_loop", out, 0.8f);
}

} // namespace ty::sfx
