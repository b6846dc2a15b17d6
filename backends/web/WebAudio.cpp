#include "backends/web/WebAudio.h"

#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"

#include <emscripten.h>

namespace ty {
namespace {

// The page's side: the context, the worklet node, and how far ahead of the context's clock
// the sound sent so far reaches (`until`, in its seconds). window.tiltyard.audioState()
// tells the page (and its tests) where the sound is: "none" before the first tap.
// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(int, ty_audio_install, (), {
    var status = window.tiltyard || (window.tiltyard = {});
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || typeof AudioWorkletNode === "undefined") return 0;
    var audio = Module["tyAudio"] = { context: null, node: null, until: 0, wanted: true };
    status.audioState = function () { return audio.context ? audio.context.state : "none"; };
    function start() {
        var context = audio.context = new Context({ latencyHint: "interactive" });
        context.audioWorklet.addModule("audio-worklet.js").then(function () {
            var node = new AudioWorkletNode(context, "tiltyard-output",
                                            { numberOfInputs: 0, outputChannelCount: [2] });
            node.connect(context.destination);
            audio.node = node;
        }).catch(function (e) {
            err("Sound is off: " + (e && e.message || e));
        });
    }
    // A gesture makes the context (or wakes it) while the page wants sound.
    function unlock() {
        if (!audio.wanted) return;
        if (!audio.context) start();
        if (audio.context.state !== "running") audio.context.resume().catch(function () {});
    }
    ["touchend", "mouseup", "keydown"].forEach(function (e) {
        document.addEventListener(e, unlock, true);
    });
    return 1;
});

// Stereo frames to mix now: none while more than `low` seconds are queued, else up to
// `full`; -1 while sound cannot play.
EM_JS(int, ty_audio_wanted, (double low, double full), {
    var audio = Module["tyAudio"];
    var context = audio && audio.node && audio.context;
    if (!context || context.state !== "running") return -1;
    var now = context.currentTime;
    if (audio.until < now) audio.until = now; // it ran dry: silence was played meanwhile
    if (audio.until - now > low) return 0;
    return Math.ceil((now + full - audio.until) * context.sampleRate);
});

EM_JS(int, ty_audio_rate, (), {
    var audio = Module["tyAudio"];
    return audio && audio.context ? audio.context.sampleRate : 0;
});

// A copy of the mix (L, R interleaved) goes to the audio thread; its buffer moves, not copied.
EM_JS(void, ty_audio_send, (const float* mix, int frames), {
    var audio = Module["tyAudio"];
    var block = HEAPF32.slice(mix >> 2, (mix >> 2) + 2 * frames);
    audio.node.port.postMessage(block, [block.buffer]);
    audio.until += frames / audio.context.sampleRate;
});

EM_JS(void, ty_audio_set_suspended, (int suspended), {
    var audio = Module["tyAudio"];
    if (!audio) return;
    audio.wanted = !suspended;
    if (audio.context) (suspended ? audio.context.suspend() : audio.context.resume()).catch(function () {});
});
// clang-format on

} // namespace

WebAudio::WebAudio() : available_(ty_audio_install() != 0) {
    if (!available_) Debug::Log("Sound is off: this browser has no Web Audio worklets");
}

bool WebAudio::Pump(AudioMixer& mixer, double) {
    if (!available_) return false;
    const int frames = ty_audio_wanted(kLowSeconds, kFullSeconds);
    if (frames < 0) return false;
    if (frames == 0) return true;
    mix_.resize(2 * static_cast<size_t>(frames));
    if (rate_ == 0) rate_ = ty_audio_rate(); // one context, one rate
    mixer.Mix(mix_.data(), frames, rate_);
    ty_audio_send(mix_.data(), frames);
    return true;
}

void WebAudio::Suspend() { ty_audio_set_suspended(1); }

void WebAudio::Resume() { ty_audio_set_suspended(0); }

} // namespace ty
