/*
 * Builds each effect from rendered tones and noise bursts, laid over one another at offsets in
 * seconds and then scaled to a set peak and named. Small helpers shape the strikes, bells, thumps
 * and notes that the recipes share. The longer recipes are lists of steps that work in turn on one
 * ClipWork, so they must run in the order they are added, and a closing function given to the
 * ClipSteps constructor turns the result into the named clip. The plain call for such a recipe
 * just asks the same list for its result. Noise seeds are fixed numbers, which keeps the output
 * repeatable.
 */
#include "platform/audio/SoundKit.h"

#include "platform/audio/Synth.h"

#include <cmath>

namespace ty::sfx {
namespace {

using namespace ty::synth;

// Equal temperament around note 69 = 440 Hz, where twelve steps double the pitch: 81 gives 880.
// Fractions are fine, and Wrong uses them to slide by a semitone and a half.
float Hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// A struck note that rings away: quick attack, a fall that lingers.
Envelope Strike(float seconds, float curve = 3) {
    // The fall starts after the attack, so with `seconds` equal to the clip's length it would end
    // 2 ms too late; the 10 ms release brings the level to zero at the clip's end.
    return {.attack = 0.002f, .decay = seconds, .sustain = 0, .release = 0.01f, .curve = curve};
}

// A burst of filtered noise.
AudioClip Noise(float seconds, float volume, uint32_t seed, FilterDesc filter, Envelope env) {
    // Pitch, unison and vibrato play no part for Wave::Noise, so only the seed, the filter and the
    // envelope give a burst its character.
    return Tone({.wave = Wave::Noise,
                 .seconds = seconds,
                 .volume = volume,
                 .seed = seed,
                 .envelope = env,
                 .filter = filter});
}

// A struck object: a pitched body falling in pitch under a short band of noise.
AudioClip Thump(float hz, float seconds, float volume, uint32_t seed, float noiseHz = 900) {
    // The pitch slides from 1.6 to 0.7 times `hz`: 150 starts at 240 Hz and ends at 105 Hz.
    AudioClip body = Tone({.wave = Wave::Sine,
                           .frequency = hz * 1.6f,
                           .frequencyEnd = hz * 0.7f,
                           .seconds = seconds,
                           .volume = volume,
                           .envelope = Strike(seconds, 2)});
    // The knock lasts half as long as the body and falls on a steeper curve, so it marks the
    // moment of contact and leaves the body to ring on.
    AudioClip knock = Noise(seconds * 0.5f, volume * 0.8f, seed,
                            {.type = FilterType::BandPass, .cutoff = noiseHz, .resonance = 1.2f},
                            Strike(seconds * 0.5f, 4));
    return Mix({std::move(body), std::move(knock)});
}

// A bell: inharmonic partials, the high ones dying first.
AudioClip Bell(float hz, float seconds, float volume) {
    // Each row is a frequency ratio, a share of the volume and a share of the length. For a 1000
    // Hz bell of one second, the last row is 5400 Hz at 0.15 of the volume, gone after 0.25 s.
    const float partials[][3] = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 0.6f}, {2.76f, 0.35f, 0.4f}, {5.4f, 0.15f, 0.25f}};
    // The full length is taken at once, so no partial makes the clip grow. The four volume shares
    // add up to 2, so a bell can peak well above `volume`; the callers scale the finished clip
    // afterwards.
    AudioClip out = Silence(seconds);
    for (const auto& p : partials)
        out = Overlay(std::move(out), Tone({.frequency = hz * p[0],
                                            .seconds = seconds * p[2],
                                            .volume = volume * p[1],
                                            .envelope = Strike(seconds * p[2], 3)}));
    return out;
}

// A plucked or blown note of a tune: band-limited, through a low-pass filter.
AudioClip Note(Wave wave, float midi, float seconds, float volume, float brightness, Envelope env,
               int unison = 1, float detune = 0, float duty = 0.5f) {
    // `brightness` is a fixed low-pass cutoff in Hz. `detune` is the whole spread in cents between
    // the outermost unison voices, not the distance from one voice to the next.
    return Tone({.wave = wave,
                 .frequency = Hz(midi),
                 .seconds = seconds,
                 .volume = volume,
                 .duty = duty,
                 .unison = unison,
                 .detuneCents = detune,
                 .envelope = env,
                 .filter = {.type = FilterType::LowPass, .cutoff = brightness}});
}

// A brass note: the filter opens as the player blows.
AudioClip Brass(float midi, float seconds, float volume) {
    // Both cutoffs are multiples of the note's own pitch, so low and high notes open alike: note
    // 69 goes from 660 to 2640 Hz. Vibrato starts above half a second, which in the fanfare means
    // just the closing chord. In a 0.11 s note the 0.12 s release is under way from the first
    // sample, which keeps the short notes clipped and light.
    return Tone({.wave = Wave::Saw,
                 .frequency = Hz(midi),
                 .seconds = seconds,
                 .volume = volume,
                 .vibratoHz = 5.5f,
                 .vibratoDepth = seconds > 0.5f ? 0.006f : 0.0f,
                 .unison = 3,
                 .detuneCents = 14,
                 .envelope = {.attack = 0.025f, .decay = 0.1f, .sustain = 0.8f, .release = 0.12f},
                 .filter = {.type = FilterType::LowPass,
                            .cutoff = Hz(midi) * 1.5f,
                            .cutoffEnd = Hz(midi) * 6.0f,
                            .resonance = 1.0f}});
}

// Scaling comes before the fades. The fades can only lower samples, so the result stays within
// `peak`.
AudioClip Finish(const char* name, AudioClip clip, float peak = 0.9f) {
    return Named(name, Declick(Normalize(std::move(clip), peak)));
}
// A loop's ends meet each other: fading them would leave a dip at the seam.
AudioClip FinishLoop(const char* name, AudioClip clip, float peak) {
    return Named(name, Normalize(std::move(clip), peak));
}

} // namespace

AudioClip Coin() {
    // The second strike comes in after 65 ms, while the first still rings, and stretches the clip
    // to 0.415 s.
    AudioClip out = Overlay(Bell(Hz(83), 0.12f, 0.6f), Bell(Hz(88), 0.35f, 0.8f), 0.065f);
    return Finish("coin", out, 0.6f);
}

ClipSteps CoinShowerSteps() {
    // The echo is applied once to the finished cascade instead of to each bell. Its repeats come
    // 0.11, 0.22 and 0.33 s later at gains 0.3, 0.09 and 0.027, and lengthen the clip from 1 s to
    // 1.33 s.
    ClipSteps steps([](ClipWork& w) {
        return Finish("coin_shower", Echo(std::move(w.clip), 0.11f, 0.3f, 3), 0.75f);
    });
    // The last bell starts at 0.63 s and ends at 0.93 s, so one second holds them all and no step
    // has to enlarge the buffer. A longer list of notes needs more room here.
    steps.Add([](ClipWork& w, const StepArgs&) { w.clip = Silence(1.0f); });
    const float notes[] = {83, 86, 88, 91, 86, 90, 93, 95, 91, 96};
    for (int i = 0; i < 10; ++i)
        steps.Add(
            [](ClipWork& w, const StepArgs& a) {
                // a[0] is the pitch in Hz and a[1] the start in seconds. Bells start 70 ms apart
                // and last 300 ms, so neighbours overlap.
                w.clip = Overlay(std::move(w.clip), Bell(a[0], 0.3f, 0.5f), a[1]);
            },
            {Hz(notes[i]), 0.07f * static_cast<float>(i)});
    return steps;
}

AudioClip CoinShower() { return CoinShowerSteps().Result(); }

AudioClip PowerUp() {
    // The last note ends at 0.36 s and the sparkle at 0.45 s, both inside this half second.
    AudioClip out = Silence(0.5f);
    // Each note gets a cutoff 700 Hz above the one before, from 900 to 3700 Hz, so the arpeggio
    // brightens as it climbs.
    const float notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        out = Overlay(std::move(out),
                      Note(Wave::Square, notes[i], 0.14f, 0.5f, 900.0f + 700.0f * i, Strike(0.14f),
                           2, 8, 0.3f),
                      0.055f * static_cast<float>(i));
    // Noise above a rising cutoff, quiet at 0.12 and slow to fade in, so it sits behind the notes.
    AudioClip sparkle =
        Noise(0.4f, 0.12f, 13, {.type = FilterType::HighPass, .cutoff = 5000, .cutoffEnd = 9000},
              {.attack = 0.1f, .release = 0.25f});
    return Finish("power_up", Overlay(out, sparkle, 0.05f), 0.75f);
}

AudioClip Shield() {
    AudioClip sweep = Tone({.wave = Wave::Triangle,
                            .frequency = 300,
                            .frequencyEnd = 900,
                            .seconds = 0.5f,
                            .volume = 0.5f,
                            .vibratoHz = 14,
                            .vibratoDepth = 0.03f,
                            .unison = 3,
                            .detuneCents = 20,
                            .envelope = {.attack = 0.03f, .release = 0.25f, .curve = 2}});
    AudioClip shimmer =
        Noise(0.55f, 0.15f, 11,
              {.type = FilterType::BandPass, .cutoff = 3000, .cutoffEnd = 7000, .resonance = 2},
              {.attack = 0.1f, .release = 0.35f});
    // The bell enters at 0.25 s, halfway through the sweep, and outlasts it: the clip grows from
    // 0.55 s to 0.75 s.
    return Finish(
        "shield",
        Overlay(Mix({std::move(sweep), std::move(shimmer)}), Bell(Hz(91), 0.5f, 0.4f), 0.25f),
        0.8f);
}

AudioClip Wrong() {
    // One falling note: the pitch drops a semitone and a half while the low-pass closes from 1400
    // to 300 Hz, which turns an open sound into a shut one.
    auto bwom = [](float midi) {
        return Tone(
            {.wave = Wave::Saw,
             .frequency = Hz(midi),
             .frequencyEnd = Hz(midi - 1.5f),
             .seconds = 0.2f,
             .volume = 0.6f,
             .unison = 2,
             .detuneCents = 18,
             .envelope = {.attack = 0.01f, .decay = 0.15f, .sustain = 0.4f, .release = 0.05f},
             .filter = {.type = FilterType::LowPass,
                        .cutoff = 1400,
                        .cutoffEnd = 300,
                        .resonance = 2.5f}});
    };
    // The second note sits five semitones below the first. Concat joins the parts without a
    // crossfade, so it relies on each note's release having reached silence at the joint.
    return Finish("wrong", Concat({bwom(50), Silence(0.03f), bwom(45)}), 0.7f);
}

AudioClip Hit() {
    AudioClip crunch =
        Noise(0.12f, 0.7f, 23, {.type = FilterType::BandPass, .cutoff = 1800, .cutoffEnd = 700},
              Strike(0.12f, 3));
    // The offset of 0 makes both start together, and the gain of 1.3 lifts the crunch's 0.7 volume
    // to 0.91, level with the body's 0.9.
    return Finish("hit", Overlay(Thump(150, 0.3f, 0.9f, 5, 700), crunch, 0, 1.3f));
}

ClipSteps ClangSteps() {
    // The knock is made and mixed in at the end, outside the listed steps. At 0.2 s it is shorter
    // than the ring, so the clip stays 0.6 s long.
    ClipSteps steps([](ClipWork& w) {
        return Finish("clang", Mix({std::move(w.clip), Thump(110, 0.2f, 0.8f, 29, 2500)}), 0.85f);
    });
    steps.Add([](ClipWork& w, const StepArgs&) { w.clip = Silence(0.6f); });
    // Frequency in Hz and volume. The upper three are about 2.5, 4.2 and 6.7 times the lowest;
    // ratios that are not whole numbers sound like metal instead of a musical note.
    const float partials[][2] = {{523, 0.5f}, {1307, 0.35f}, {2212, 0.25f}, {3517, 0.15f}};
    for (const auto& p : partials)
        steps.Add(
            [](ClipWork& w, const StepArgs& a) {
                w.clip = Overlay(std::move(w.clip), Tone({.frequency = a[0],
                                                          .seconds = 0.6f,
                                                          .volume = a[1],
                                                          .vibratoHz = 7,
                                                          .vibratoDepth = 0.002f,
                                                          .envelope = Strike(0.6f, 4)}));
            },
            {p[0], p[1]});
    return steps;
}

AudioClip Clang() { return ClangSteps().Result(); }

AudioClip TargetHit() {
    // The ring lasts 0.4 s against the thump's 0.18 s, so it is heard alone once the knock is
    // over.
    AudioClip ring = Tone({.wave = Wave::Triangle,
                           .frequency = 660,
                           .seconds = 0.4f,
                           .volume = 0.3f,
                           .envelope = Strike(0.4f)});
    return Finish("target_hit", Mix({Thump(220, 0.18f, 0.9f, 9, 1100), std::move(ring)}));
}

AudioClip Click() {
    AudioClip pop = Tone({.frequency = 900,
                          .frequencyEnd = 500,
                          .seconds = 0.06f,
                          .volume = 0.7f,
                          .envelope = Strike(0.06f, 2)});
    // The tick covers just the first quarter of the pop, enough to sharpen its start.
    AudioClip tick =
        Noise(0.015f, 0.3f, 3, {.type = FilterType::HighPass, .cutoff = 3000}, Strike(0.015f));
    return Finish("click", Mix({std::move(pop), std::move(tick)}), 0.6f);
}

AudioClip Tap() {
    // The pitch rises here, where Click falls, which helps the ear tell the two apart.
    AudioClip tock = Tone({.wave = Wave::Triangle,
                           .frequency = 1200,
                           .frequencyEnd = 1500,
                           .seconds = 0.07f,
                           .volume = 0.6f,
                           .envelope = Strike(0.07f, 3)});
    AudioClip knock =
        Noise(0.03f, 0.4f, 37, {.type = FilterType::BandPass, .cutoff = 2500}, Strike(0.03f, 3));
    return Finish("tap", Mix({std::move(tock), std::move(knock)}), 0.5f);
}

ClipSteps GlassBreakSteps() {
    ClipSteps steps([](ClipWork& w) { return Finish("glass_break", std::move(w.clip)); });
    // This step fills the clip by assigning it, so it has to come before the shards that are laid
    // over it.
    steps.Add([](ClipWork& w, const StepArgs&) {
        w.clip = Noise(0.45f, 0.8f, 31,
                       {.type = FilterType::HighPass, .cutoff = 2500, .cutoffEnd = 5000},
                       Strike(0.45f, 3));
    });
    // Shards: high pings scattered after the crash (a fixed list, so it replays).
    const float shards[][2] = {{3150, 0.02f}, {4410, 0.05f}, {2630, 0.09f}, {5240, 0.12f},
                               {3720, 0.17f}, {4980, 0.22f}, {2890, 0.28f}, {6120, 0.33f},
                               {4050, 0.41f}, {3380, 0.5f},  {5600, 0.58f}, {4300, 0.66f}};
    // Worked out while the list is built and handed over as an argument, because the step runs
    // later, when this local may be gone. It shrinks by 12% a shard, from 0.4 for the first to
    // about 0.1 for the twelfth.
    float volume = 0.4f;
    for (const auto& sh : shards) {
        steps.Add(
            [](ClipWork& w, const StepArgs& a) {
                // a[0] is the pitch, a[1] the start and a[2] the volume. Shards that ring past the
                // crash's 0.45 s lengthen the clip; the last one takes it to 0.78 s.
                w.clip = Overlay(std::move(w.clip), Bell(a[0], 0.12f, a[2]), a[1]);
            },
            {sh[0], sh[1], volume});
        volume *= 0.88f;
    }
    return steps;
}

AudioClip GlassBreak() { return GlassBreakSteps().Result(); }

AudioClip WoodKnock() { return Finish("wood_knock", Thump(190, 0.14f, 0.9f, 17, 1200)); }

AudioClip Door() {
    // A vibrato of 35 Hz is too quick to be heard as a wobble, and at 8% deep it roughens the tone
    // into a creak.
    AudioClip creak =
        Tone({.wave = Wave::Saw,
              .frequency = 320,
              .frequencyEnd = 240,
              .seconds = 0.45f,
              .volume = 0.3f,
              .vibratoHz = 35,
              .vibratoDepth = 0.08f,
              .envelope = {.attack = 0.05f, .sustain = 1, .release = 0.1f},
              .filter = {.type = FilterType::BandPass, .cutoff = 1200, .resonance = 3}});
    // The thump lands 30 ms before the creak ends, so there is no gap between them; together they
    // last 0.62 s.
    return Finish("door", Overlay(creak, Thump(150, 0.2f, 0.9f, 19), 0.42f));
}

ClipSteps CheerSteps() {
    // Static, so that the steps can use both constants without capturing them and can still do so
    // after this function has returned.
    static constexpr float kSeconds = 1.8f;
    // Over 1.8 s the level peaks at 0.3 s, settles to 0.7 at 0.8 s and begins its release at 1.0
    // s.
    static constexpr Envelope kSwell{
        .attack = 0.3f, .decay = 0.5f, .sustain = 0.7f, .release = 0.8f, .curve = 1.5f};
    ClipSteps steps([](ClipWork& w) { return Finish("cheer", std::move(w.clip), 0.8f); });
    steps.Add([](ClipWork& w, const StepArgs&) {
        w.clip = Noise(kSeconds, 0.5f, 41,
                       {.type = FilterType::BandPass, .cutoff = 900, .resonance = 0.6f}, kSwell);
    });
    // Voices, each its own pitch and wobble, shaped like an open "ah" (a band around 800 Hz).
    const float voices[][2] = {{210, 5.5f}, {265, 6.3f}, {315, 4.8f},
                               {350, 7.1f}, {180, 5.9f}, {290, 6.7f}};
    for (const auto& v : voices)
        steps.Add(
            [](ClipWork& w, const StepArgs& a) {
                // Each voice climbs by a quarter of its pitch. The offset depends on the wobble
                // rate, 0.064 s at 4.8 Hz and 0.070 s at 7.1 Hz, so the voices do not start on the
                // same sample. Being 0.15 s shorter than the noise, they end before it does.
                w.clip = Overlay(std::move(w.clip),
                                 Tone({.wave = Wave::Saw,
                                       .frequency = a[0],
                                       .frequencyEnd = a[0] * 1.25f,
                                       .seconds = kSeconds - 0.15f,
                                       .volume = 0.12f,
                                       .vibratoHz = a[1],
                                       .vibratoDepth = 0.025f,
                                       .envelope = kSwell,
                                       .filter = {.type = FilterType::BandPass,
                                                  .cutoff = 800,
                                                  .resonance = 1.5f}}),
                                 0.05f + 0.02f * a[1] / 7);
            },
            {v[0], v[1]});
    return steps;
}

AudioClip Cheer() { return CheerSteps().Result(); }

AudioClip Whoosh() {
    // The band climbs from 500 to 2500 Hz while the level rises for 0.12 s and fades over the last
    // 0.22 s.
    AudioClip air =
        Noise(0.35f, 0.9f, 53,
              {.type = FilterType::BandPass, .cutoff = 500, .cutoffEnd = 2500, .resonance = 1.8f},
              {.attack = 0.12f, .release = 0.22f, .curve = 2});
    return Finish("whoosh", air, 0.6f);
}

AudioClip Kiss(int kind) {
    // Four lips: higher or lower, quicker or longer, one with a second peck.
    const float shapes[][3] = {
        {1500, 0.07f, 0}, {1900, 0.05f, 0}, {1200, 0.09f, 0}, {1700, 0.05f, 0.11f}};
    // Kinds 1 to 4 pick rows 0 to 3 and other numbers wrap around: 5 is row 0 again and 0 is row
    // 3. The index therefore stays inside the table for them too.
    const auto& k = shapes[(kind - 1) & 3];
    // A tone falling to a third of its pitch, with a 20 ms noise tick starting at 70% of its
    // length. In the 0.05 s shapes the tick begins at 0.035 s and runs 5 ms past the tone.
    auto smack = [&](uint32_t seed) {
        AudioClip lips = Tone({.frequency = k[0],
                               .frequencyEnd = k[0] / 3,
                               .seconds = k[1],
                               .volume = 0.6f,
                               .envelope = Strike(k[1], 2)});
        return Overlay(
            lips,
            Noise(0.02f, 0.4f, seed, {.type = FilterType::BandPass, .cutoff = 2000}, Strike(0.02f)),
            k[1] * 0.7f);
    };
    // The seed follows the raw `kind`, so 1 and 5 share a shape but differ in their noise.
    AudioClip out = smack(61 + static_cast<uint32_t>(kind));
    // A non-zero third column asks for a second, softer peck at that time; just the fourth row has
    // one.
    if (k[2] > 0) out = Overlay(std::move(out), smack(71), k[2], 0.8f);
    return Finish("kiss", out, 0.7f);
}

ClipSteps FanfareSteps() {
    ClipSteps steps([](ClipWork& w) {
        return Finish("fanfare", Echo(std::move(w.clip), 0.19f, 0.25f, 3), 0.85f);
    });
    // "ta-ta-ta taa, ta-taa, taaaa" over a drum roll, then the chord rings in the hall.
    const float notes[][3] = {{67, 0.0f, 0.11f},  {67, 0.13f, 0.11f}, {67, 0.26f, 0.11f},
                              {72, 0.39f, 0.36f}, {67, 0.78f, 0.11f}, {72, 0.91f, 0.11f},
                              {76, 1.04f, 0.4f}};
    // The chord starts at 1.5 s and lasts 1.3 s, which sets this length. Nothing laid on later
    // reaches past 2.8 s until the closing echo adds 0.57 s.
    steps.Add([](ClipWork& w, const StepArgs&) { w.clip = Silence(2.8f); });
    // The arguments are note, start, length and volume, in that order. Melody and chord share this
    // step, and Brass takes them in a different order than they are stored.
    const ClipSteps::Step brass = [](ClipWork& w, const StepArgs& a) {
        w.clip = Overlay(std::move(w.clip), Brass(a[0], a[2], a[3]), a[1]);
    };
    for (const auto& n : notes)
        steps.Add(brass, {n[0], n[1], n[2], 0.5f});
    // Four notes sound at once, so each gets 0.32 instead of the melody's 0.5.
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f})
        steps.Add(brass, {midi, 1.5f, 1.3f, 0.32f});
    for (int i = 0; i < 10; ++i) // the roll swells into the chord
        steps.Add(
            [](ClipWork& w, const StepArgs& a) {
                // a[0] is the volume, a[1] the seed and a[2] the start. Volumes rise from 0.1 to
                // 0.37 and starts run from 1.0 to 1.45 s, one beat short of the chord at 1.5 s.
                // The seeds 80 to 89 pass through float exactly.
                w.clip = Overlay(std::move(w.clip),
                                 Thump(90, 0.18f, a[0], static_cast<uint32_t>(a[1]), 500), a[2]);
            },
            {0.1f + 0.03f * static_cast<float>(i), static_cast<float>(80 + i),
             1.0f + 0.05f * static_cast<float>(i)});
    steps.Add([](ClipWork& w, const StepArgs&) {
        // A deeper drum and a cymbal land on the chord's own start; moving the chord means moving
        // both of these and the roll.
        w.clip = Overlay(std::move(w.clip), Thump(80, 0.6f, 0.5f, 91, 400), 1.5f);
        AudioClip cymbal =
            Noise(1.2f, 0.35f, 93, {.type = FilterType::HighPass, .cutoff = 6000}, Strike(1.2f, 2));
        w.clip = Overlay(std::move(w.clip), cymbal, 1.5f);
    });
    return steps;
}

AudioClip Fanfare() { return FanfareSteps().Result(); }

AudioClip GallopLoop() {
    // Three hooves and a rest per stride; the loop is exactly one stride.
    const float stride = 0.42f;
    // The last hoof ends at 0.28 s, which leaves 0.14 s of rest. With nothing past the stride to
    // fold back, WrapLoop just fixes the length.
    AudioClip out = Silence(stride);
    const float beats[][2] = {{0.0f, 0.8f}, {0.085f, 0.65f}, {0.17f, 1.0f}};
    // Two seeds are used per hoof. The braces around Mix's parts fix the order of evaluation from
    // left to right, so the thump takes 71 and the noise 72 on the first hoof, on any compiler.
    uint32_t seed = 71;
    for (const auto& b : beats)
        out = Overlay(std::move(out),
                      Mix({Thump(110, 0.11f, b[1] * 0.6f, seed++, 1300),
                           Noise(0.05f, b[1], seed++,
                                 {.type = FilterType::BandPass, .cutoff = 1100, .resonance = 2.5f},
                                 Strike(0.05f, 2))}),
                      b[0]);
    return FinishLoop("gallop_loop", WrapLoop(out, stride), 0.8f);
}

namespace {

// One bar of the tune: (midi, start, length) in eighths; midi 0 ends the list.
struct TuneNote {
    // Lengths are in eighths too, so {79, 4, 3} starts in the middle of the bar and holds for
    // three eighths.
    float midi, start, length;
};

constexpr float kEighth = 0.25f; // 120 beats a minute
constexpr float kBar = 8 * kEighth;

// One bar of drums laid onto `out` at bar `b`.
AudioClip DrumBar(AudioClip out, int b) {
    // Every sound below ends before the next bar starts, so a part as long as the tune does not
    // grow.
    const float at = kBar * static_cast<float>(b);
    for (int beat = 0; beat < 4; ++beat) {
        const float t = at + 2 * kEighth * static_cast<float>(beat);
        // Beats 0 and 2 get a low tone dropping from 130 to 45 Hz, beats 1 and 3 a burst of noise
        // in its place.
        if (beat % 2 == 0)
            out = Overlay(std::move(out),
                          Tone({.frequency = 130,
                                .frequencyEnd = 45,
                                .seconds = 0.18f,
                                .volume = 0.8f,
                                .envelope = Strike(0.18f, 2)}),
                          t);
        else
            out = Overlay(std::move(out),
                          Noise(0.14f, 0.35f, 101 + static_cast<uint32_t>(beat),
                                {.type = FilterType::BandPass, .cutoff = 1800}, Strike(0.14f, 3)),
                          t);
    }
    // Ticks on all eight eighths, the ones on the beat louder than those between. Seeds depend on
    // the position in the bar alone, so every bar has the same drums.
    for (int e = 0; e < 8; ++e)
        out = Overlay(std::move(out),
                      Noise(0.035f, e % 2 ? 0.12f : 0.2f, 111 + static_cast<uint32_t>(e),
                            {.type = FilterType::HighPass, .cutoff = 7000}, Strike(0.035f)),
                      at + kEighth * static_cast<float>(e));
    return out;
}

} // namespace

namespace {

// C, G, A minor, F twice: roots, chords and a tune that gallops (long, short, short).
constexpr int kBars = 8;
// The second time round the last bar stands on G instead of F; with the chord's D, F and B it
// makes a G7, which pulls back to the C where the loop restarts.
constexpr float kRoots[kBars] = {48, 43, 45, 41, 48, 43, 45, 43};
constexpr float kChords[kBars][3] = {{64, 67, 72}, {62, 67, 71}, {64, 69, 72}, {65, 69, 72},
                                     {64, 67, 72}, {62, 67, 71}, {64, 69, 72}, {62, 65, 71}};
// Each row needs its closing zero entry, as the reader stops there and not at the row's end. That
// leaves space for five notes a bar.
constexpr TuneNote kTune[kBars][6] = {
    {{67, 0, 2}, {72, 2, 2}, {76, 4, 1}, {74, 5, 1}, {72, 6, 2}, {0, 0, 0}},
    {{71, 0, 2}, {74, 2, 2}, {79, 4, 3}, {0, 0, 0}},
    {{76, 0, 2}, {72, 2, 1}, {76, 3, 1}, {81, 4, 2}, {79, 6, 2}, {0, 0, 0}},
    {{77, 0, 2}, {76, 2, 1}, {74, 3, 1}, {72, 4, 4}, {0, 0, 0}},
    {{67, 0, 1}, {67, 1, 1}, {72, 2, 2}, {76, 4, 2}, {79, 6, 2}, {0, 0, 0}},
    {{79, 0, 2}, {77, 2, 1}, {76, 3, 1}, {74, 4, 4}, {0, 0, 0}},
    {{72, 0, 2}, {76, 2, 2}, {81, 4, 2}, {84, 6, 2}, {0, 0, 0}},
    {{77, 0, 2}, {81, 2, 2}, {79, 4, 2}, {74, 6, 2}, {0, 0, 0}},
};
constexpr float kEchoDelay = 3 * kEighth; // a dotted quarter
constexpr int kEchoes = 3;

// Room for the whole tune and its last echoes, taken at once: growing into it later would
// hold the old and the new buffer together.
AudioClip TuneRoom(AudioClip clip) {
    // 16 s of tune and 3 echoes of 0.75 s make 18.25 s. This reserves memory and leaves the clip's
    // length as it is.
    return WithRoom(std::move(clip), kBar * kBars + kEchoDelay * kEchoes);
}

AudioClip BassNote(int b, int e) { // octave-jumping eighths
    // Odd eighths play an octave up, so a bar on 48 goes 48, 60, 48, 60. Notes of 0.22 s in a 0.25
    // s eighth leave a short gap that keeps the line bouncing.
    return Note(Wave::Saw, kRoots[b] + (e % 2 ? 12.0f : 0.0f), 0.22f, 0.5f, 500,
                {.attack = 0.004f, .decay = 0.2f, .sustain = 0.2f, .release = 0.03f, .curve = 2});
}

AudioClip PadNote(float midi) {
    // Three saws at -8, 0 and +8 cents beat slowly against each other. The slow attack and the
    // half-second release soften the change of chord at each bar line.
    return Note(Wave::Saw, midi, kBar, 0.16f, 1100,
                {.attack = 0.25f, .decay = 0.6f, .sustain = 0.6f, .release = 0.5f}, 3, 16);
}

AudioClip LeadNote(const TuneNote& n) {
    // The decay scales with the note: an eighth falls for 0.15 s and a quarter for 0.3 s before
    // holding at half level.
    const float len = n.length * kEighth;
    return Note(
        Wave::Square, n.midi, len, 0.35f, 2600,
        {.attack = 0.01f, .decay = len * 0.6f, .sustain = 0.5f, .release = 0.06f, .curve = 2}, 2, 6,
        0.35f);
}

} // namespace

ClipSteps MusicSteps() {
    // Each part is built note by note, then summed into the mix and let go: only one part
    // is held beside the mix. Each step is a note or a pass over the tune.
    ClipSteps steps([](ClipWork& w) {
        // The lead's echoes run past the 16 s mark; folding them onto the start lets the loop
        // restart with them still ringing.
        return FinishLoop("music_loop", WrapLoop(std::move(w.clip), kBar * kBars), 0.8f);
    });
    steps.Add([](ClipWork& w, const StepArgs&) {
        // The mix starts empty but with its full room, so the parts added below extend it without
        // moving it to a new buffer.
        w.clip = TuneRoom(Silence(0));
        w.part = Silence(kBar * kBars);
    });
    for (int b = 0; b < kBars; ++b)
        for (int e = 0; e < 8; ++e)
            steps.Add(
                [](ClipWork& w, const StepArgs& a) {
                    // Step arguments are floats; such small whole numbers survive the trip there
                    // and back exactly.
                    const int b = static_cast<int>(a[0]), e = static_cast<int>(a[1]);
                    w.part =
                        Overlay(std::move(w.part), BassNote(b, e),
                                kBar * static_cast<float>(b) + kEighth * static_cast<float>(e));
                },
                {static_cast<float>(b), static_cast<float>(e)});
    steps.Add([](ClipWork& w, const StepArgs&) {
        // The bass is finished: it joins the mix at 0.6 and its buffer is given up. The next line
        // must refill `part`, since its contents have been moved out.
        w.clip = Overlay(std::move(w.clip), Gain(std::move(w.part), 0.6f));
        w.part = Silence(kBar * kBars);
    });
    for (int b = 0; b < kBars; ++b)
        for (float midi : kChords[b])
            steps.Add(
                [](ClipWork& w, const StepArgs& a) {
                    // One step for each chord note, 24 in all, each a full bar long from the bar's
                    // start.
                    w.part = Overlay(std::move(w.part), PadNote(a[0]), a[1]);
                },
                {midi, kBar * static_cast<float>(b)});
    steps.Add([](ClipWork& w, const StepArgs&) {
        w.clip = Overlay(std::move(w.clip), std::move(w.part));
        // The lead needs room for its echoes as well, so that the echo pass can lengthen this part
        // in place.
        w.part = TuneRoom(Silence(kBar * kBars));
    });
    for (int b = 0; b < kBars; ++b)
        for (const TuneNote& n : kTune[b]) {
            if (n.midi == 0) break;
            steps.Add(
                [](ClipWork& w, const StepArgs& a) {
                    // The arguments carry the note's three fields and then its bar. In bar 1, a
                    // note starting at eighth 4 lands at 2 + 1 = 3 s.
                    const TuneNote n{a[0], a[1], a[2]};
                    w.part = Overlay(std::move(w.part), LeadNote(n),
                                     kBar * static_cast<float>(static_cast<int>(a[3])) +
                                         n.start * kEighth);
                },
                {n.midi, n.start, n.length, static_cast<float>(b)});
        }
    steps.Add([](ClipWork& w, const StepArgs&) {
        // Just the lead is echoed, so this must run after its last note and before the part joins
        // the mix.
        w.part = Echo(std::move(w.part), kEchoDelay, 0.3f, kEchoes);
    });
    steps.Add([](ClipWork& w, const StepArgs&) {
        w.clip = Overlay(std::move(w.clip), std::move(w.part));
        w.part = Silence(kBar * kBars);
    });
    for (int b = 0; b < kBars; ++b)
        steps.Add(
            [](ClipWork& w, const StepArgs& a) {
                // A whole bar of drums, twelve short sounds, is one step.
                w.part = DrumBar(std::move(w.part), static_cast<int>(a[0]));
            },
            {static_cast<float>(b)});
    steps.Add([](ClipWork& w, const StepArgs&) {
        // The last part joins at half level. `part` is not refilled because the closing function
        // reads `clip` alone.
        w.clip = Overlay(std::move(w.clip), Gain(std::move(w.part), 0.5f));
    });
    return steps;
}

AudioClip MusicLoop() { return MusicSteps().Result(); }

} // namespace ty::sfx
