#include "backends/web/WebFrameStats.h"

#include "platform/FrameTimes.h"

#include <emscripten.h>

namespace ty {
namespace {

const FrameTimes* measured = nullptr;

// The summary as doubles: p50, p95, frames, the slowest's count; the slow frames' share and
// all frames' (frames, ms, bot, step, walk, submit, six mark counts, their six mean ms); then
// each slowest frame (number, ms, bot, step, walk, submit, mark bits).
constexpr int kShare = 18;
constexpr int kFrame = 7;
double out[4 + 2 * kShare + kFrame * FrameTimes::kSlowest];

double* Put(double* at, const FrameTimes::Share& s) {
    for (double v : {static_cast<double>(s.frames), s.ms, s.bot, s.step, s.walk, s.submit})
        *at++ = v;
    for (int n : s.marked)
        *at++ = n;
    for (double ms : s.markedMs)
        *at++ = ms;
    return at;
}

// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(void, ty_frame_stats_install, (), {
    var status = window.tiltyard || (window.tiltyard = {});
    var marks = ["shape", "log", "event", "audio", "idle", "resize"];
    var parts = ["ms", "bot", "step", "walk", "submit"];
    status.frameStats = function () {
        var h = HEAPF64, at = _ty_web_frame_stats() >> 3;
        function read(o, from) {
            parts.forEach(function (p, i) { o[p] = h[from + i]; });
            return o;
        }
        function share(from) {
            var o = read({ frames: h[from], marked: {} }, from + 1);
            marks.forEach(function (m, i) { o.marked[m] = { frames: h[from + 6 + i], ms: h[from + 12 + i] }; });
            return o;
        }
        var slowest = [];
        for (var i = 0; i < h[at + 3]; ++i) {
            var f = at + 40 + 7 * i, bits = h[f + 6];
            slowest.push(read({ frame: h[f], marks: marks.filter(function (m, k) { return bits >> k & 1; }) }, f + 1));
        }
        return { p50: h[at], p95: h[at + 1], frames: h[at + 2], slow: share(at + 4), all: share(at + 22), slowest: slowest };
    };
});
// clang-format on

} // namespace

void InstallFrameStats(const FrameTimes& times) {
    measured = &times;
    ty_frame_stats_install();
}

} // namespace ty

extern "C" EMSCRIPTEN_KEEPALIVE const double* ty_web_frame_stats() {
    using ty::FrameTimes;
    FrameTimes::Summary s = ty::measured ? ty::measured->Summarize() : FrameTimes::Summary{};
    double* at = ty::out;
    for (double v :
         {s.p50, s.p95, static_cast<double>(s.frames), static_cast<double>(s.slowestCount)})
        *at++ = v;
    at = ty::Put(ty::Put(at, s.slow), s.all);
    for (int i = 0; i < s.slowestCount; ++i) {
        const FrameTimes::Frame& f = s.slowest[i];
        const FrameTimes::Parts& p = f.parts;
        for (double v :
             {static_cast<double>(f.number), static_cast<double>(f.ms), static_cast<double>(p.bot),
              static_cast<double>(p.step), static_cast<double>(p.walk),
              static_cast<double>(p.submit), static_cast<double>(p.marks)})
            *at++ = v;
    }
    return ty::out;
}
