/*
 * Keeps a flat list of voices and sums them into a stereo buffer, reading each clip at a
 * fractional position with linear interpolation. Start and StopSource edit the list and report to
 * the world's AudioOutput. EndFrame offers the mixer to that output once a frame: either the
 * output pulls sound through Mix, or Advance ages the voices by real time. Both move voices with
 * Step and then drop the finished ones, so a clip keeps its timing whether or not it is heard.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipMaker.h"

#include <algorithm>
#include <cmath>

namespace ty {

void AudioMixer::Start(AudioSource& source, AudioClipRef clip, float volumeScale, bool loop,
                       bool oneShot) {
    if (!clip || clip->frames() == 0) return;
    if (!oneShot) {
        std::erase_if(voices_, [&](const Voice& v) { return !v.oneShot && v.source == &source; });
    }
    voices_.push_back({&source, clip, 0.0, volumeScale, loop, oneShot});

    World& world = source.gameObject()->world();
    PlayRecord rec;
    rec.time = world.clock().unscaledTime;
    rec.source = source.gameObject()->name;
    rec.clip = clip->name;
    rec.volume = source.volume * volumeScale;
    rec.oneShot = oneShot;
    rec.loop = loop;
    world.services().Get<AudioOutput>().Played(rec);
}

void AudioMixer::StopSource(const AudioSource& source, bool report) {
    // Comparing the counts shows whether a voice was really removed, so stopping a source that has
    // none reports nothing.
    size_t before = voices_.size();
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
    if (report && before != voices_.size()) {
        World& world = source.gameObject()->world();
        world.services().Get<AudioOutput>().Stopped(source.gameObject()->name);
    }
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source; });
}

bool AudioMixer::Step(Voice& v, double step) {
    v.position += step;
    double n = static_cast<double>(v.clip->frames());
    if (v.position < n) return true;
    if (!v.loop) return false;
    // Keeps the overshoot so a loop stays in time: position 105 in a 100-sample clip becomes 5,
    // even when one step spans several passes.
    v.position = std::fmod(v.position, n);
    return true;
}

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
    if (frames <= 0 || sampleRate <= 0) return;
    for (Voice& v : voices_) {
        const AudioSource* src = v.source.get();
        if (!src) continue;
        // Clip samples per output frame: a 44100 Hz clip mixed at 48000 Hz moves on 0.91875 a
        // frame.
        const double step = static_cast<double>(v.clip->sampleRate) / sampleRate;
        if (!makeClipsWhenMixed && !v.clip->ready()) {
            // The voice keeps its place in time while silent; starting fadeIn at 0 ramps it up
            // from there instead of clicking in.
            v.fadeIn = 0;
            if (!Step(v, step * frames)) v.position = static_cast<double>(v.clip->frames());
            continue;
        }
        const std::vector<float>& s = v.clip->Samples();
        const size_t n = s.size();
        // Added per output frame: at 48000 Hz the ramp takes 480 frames, 1/480 each.
        const float fadeStep = 1.0f / (0.01f * static_cast<float>(sampleRate));
        // The source volume is clamped but volumeScale is not, so a scale above 1 does make a
        // voice louder.
        const float gain =
            masterVolume * headroom * std::clamp(src->volume, 0.0f, 1.0f) * v.volumeScale;
        for (int i = 0; i < frames; ++i) {
            size_t i0 = static_cast<size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(i0));
            // The sample after the last one is silence, or the start again when looping.
            float next = i0 + 1 < n ? s[i0 + 1] : (v.loop ? s[0] : 0.0f);
            float value = gain * (s[i0] + (next - s[i0]) * frac);
            if (v.fadeIn < 1) {
                value *= v.fadeIn;
                v.fadeIn = std::min(1.0f, v.fadeIn + fadeStep);
            }
            out[2 * i] += value;
            out[2 * i + 1] += value;
            if (!Step(v, step)) {
                v.position = static_cast<double>(n); // marks it finished
                break;
            }
        }
    }
    limiter.Process(out, frames, sampleRate);
    DropFinished();
}

void AudioMixer::Advance(double seconds) {
    for (Voice& v : voices_) {
        if (!Step(v, seconds * v.clip->sampleRate))
            v.position = static_cast<double>(v.clip->frames());
    }
    DropFinished();
}

void AudioMixer::DropFinished() {
    std::erase_if(voices_, [](const Voice& v) {
        return !v.source || (!v.loop && v.position >= static_cast<double>(v.clip->frames()));
    });
}

void AudioMixer::EndFrame(World& world) {
    double dt = world.clock().unscaledDeltaTime;
    AudioOutput& output = world.services().Get<AudioOutput>();
    // Must be set before Pump, because Mix reads it while the output pulls.
    makeClipsWhenMixed = !output.playsLive();
    // When Pump returns true, Mix is what moves the voices; advancing them here as well would age
    // them twice.
    if (!output.Pump(*this, dt)) Advance(dt);
    // After the frame's sound: a clip made here is ready for a later frame's first play.
    if (output.rendersSound() && !output.makesClipsWhenIdle()) MakeWaiting(makeAheadSeconds);
}

bool AudioMixer::MakeWaiting(double seconds) {
    for (const Voice& v : voices_) {
        if (!v.clip->ready()) {
            // A clip without a maker is always ready, so the maker is not null here.
            v.clip->maker->MakeFor(seconds);
            return true;
        }
    }
    return ClipMaker::MakeAhead(seconds);
}

} // namespace ty
