#include "backends/web/WebAudio.h"

#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <emscripten.h>

namespace ty {
namespace {

constexpr ALenum kStereoFloat32 = 0x10011; // AL_EXT_float32, which Emscripten's OpenAL has

// Our own gesture handlers: resume every audio context until it runs, then step aside.
// window.tiltyard.audioState() tells the page (and its tests) where the sound is.
// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(void, ty_audio_arm, (), {
    var status = window.tiltyard || (window.tiltyard = {});
    function contexts() {
        var list = [];
        if (typeof AL !== "undefined" && AL.contexts)
            for (var id in AL.contexts) if (AL.contexts[id]) list.push(AL.contexts[id].audioCtx);
        return list;
    }
    status.audioState = function () {
        var c = contexts();
        return c.length ? c[0].state : "none";
    };
    if (status.audioArmed) return;
    status.audioArmed = true;
    var events = ["touchend", "mouseup", "keydown"];
    function unlock() {
        var waiting = contexts().filter(function (c) { return c.state !== "running"; });
        if (!waiting.length) {
            events.forEach(function (e) { document.removeEventListener(e, unlock, true); });
            status.audioArmed = false;
            return;
        }
        waiting.forEach(function (c) { c.resume().catch(function () {}); });
    }
    events.forEach(function (e) { document.addEventListener(e, unlock, true); });
});

EM_JS(int, ty_audio_running, (), {
    return window.tiltyard && window.tiltyard.audioState && window.tiltyard.audioState() === "running" ? 1 : 0;
});

EM_JS(void, ty_audio_set_suspended, (int suspended), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var c = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (!c) continue;
        (suspended ? c.suspend() : c.resume()).catch(function () {});
    }
});
// clang-format on

} // namespace

WebAudio::WebAudio() {
    auto* device = alcOpenDevice(nullptr);
    auto* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context) {
        if (device) alcCloseDevice(device);
        Debug::Log("Sound is off: this browser has no Web Audio");
        return;
    }
    device_ = device;
    context_ = context;
    alcMakeContextCurrent(context);
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) sampleRate_ = rate;
    alGenSources(1, &source_);
    alGenBuffers(kBuffers, buffers_);
    free_.assign(buffers_, buffers_ + kBuffers);
    mix_.resize(2 * kFramesPerBuffer);
    ty_audio_arm();
}

WebAudio::~WebAudio() {
    if (!context_) return;
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool WebAudio::Pump(AudioMixer& mixer, double) {
    if (!context_ || !ty_audio_running()) return false;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(source_, 1, &done);
        free_.push_back(done);
    }
    int queued = kBuffers - static_cast<int>(free_.size());
    while (queued < kQueuedTarget && !free_.empty()) {
        ALuint b = free_.back();
        free_.pop_back();
        std::fill(mix_.begin(), mix_.end(), 0.0f);
        mixer.Mix(mix_.data(), kFramesPerBuffer, sampleRate_);
        alBufferData(b, kStereoFloat32, mix_.data(),
                     static_cast<ALsizei>(mix_.size() * sizeof(float)), sampleRate_);
        alSourceQueueBuffers(source_, 1, &b);
        ++queued;
    }
    // A stall drains the queue and stops the source; start it again once refilled.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
    return true;
}

void WebAudio::Suspend() {
    if (context_) ty_audio_set_suspended(1);
}

void WebAudio::Resume() {
    if (!context_) return;
    ty_audio_set_suspended(0);
    ty_audio_arm(); // in case the browser wants a fresh tap first
}

} // namespace ty
