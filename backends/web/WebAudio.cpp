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
// `live` (an int in the wasm's memory) is kept at 1 while the worklet plays, so that frames
// read it without a call into the page.
EM_JS(int, ty_audio_install, (double low, double full, int* live), {
    var status = window.tiltyard || (window.tiltyard = {});
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || typeof AudioWorkletNode === "undefined") return 0;
    var audio = Module["tyAudio"] = { context: null, node: null, wanted: true };
    status.audioState = function () { return audio.context ? audio.context.state : "none"; };
    function tell() {
        HEAP32[live >> 2] = audio.node && audio.context.state === "running" ? 1 : 0;
    }
    function start() {
        var context = audio.context = new Context({ latencyHint: "interactive" });
        context.addEventListener("statechange", tell);
        context.audioWorklet.addModule("audio-worklet.js").then(function () {
            var node = new AudioWorkletNode(context, "tiltyard-output", {
                numberOfInputs: 0,
                outputChannelCount: [2],
                processorOptions: { lowSeconds: low, fullSeconds: full }
            });
            node.port.onmessage = function (e) { _ty_web_audio_fill(e.data); };
            node.connect(context.destination);
            audio.node = node;
            tell();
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

EM_JS(int, ty_audio_rate, (), {
    var audio = Module["tyAudio"];
    return audio && audio.context ? audio.context.sampleRate : 0;
});

// A copy of the mix (L, R interleaved) goes to the audio thread; its buffer moves, not copied.
// An empty block answers a request that found no mixer yet.
EM_JS(void, ty_audio_send, (const float* mix, int frames), {
    var block = HEAPF32.slice(mix >> 2, (mix >> 2) + 2 * frames);
    Module["tyAudio"].node.port.postMessage(block, [block.buffer]);
});

EM_JS(void, ty_audio_set_suspended, (int suspended), {
    var audio = Module["tyAudio"];
    if (!audio) return;
    audio.wanted = !suspended;
    if (audio.context) (suspended ? audio.context.suspend() : audio.context.resume()).catch(function () {});
});
// clang-format on

} // namespace

namespace {
WebAudio* installed = nullptr; // the one whose worklet asks
} // namespace

WebAudio::WebAudio() : available_(ty_audio_install(kLowSeconds, kFullSeconds, &live_) != 0) {
    if (!available_) Debug::Log("Sound is off: this browser has no Web Audio worklets");
    installed = this;
}

WebAudio::~WebAudio() {
    if (installed == this) installed = nullptr;
}

bool WebAudio::Pump(AudioMixer& mixer, double) {
    mixer_ = &mixer;
    return available_ && live_ != 0; // the worklet then asks for the sound itself
}

void WebAudio::Fill(int frames) {
    ++fills_;
    if (!mixer_ || frames <= 0) {
        ty_audio_send(mix_.data(), 0);
        return;
    }
    mix_.resize(2 * static_cast<size_t>(frames));
    if (rate_ == 0) rate_ = ty_audio_rate(); // one context, one rate
    mixer_->Mix(mix_.data(), frames, rate_);
    ty_audio_send(mix_.data(), frames);
}

void WebAudio::Suspend() { ty_audio_set_suspended(1); }

void WebAudio::Resume() { ty_audio_set_suspended(0); }

} // namespace ty

extern "C" EMSCRIPTEN_KEEPALIVE void ty_web_audio_fill(int frames) {
    if (ty::installed) ty::installed->Fill(frames);
}
