#include "backends/web/WebFrameStats.h"

#include "platform/FrameTimes.h"

#include <emscripten.h>

namespace ty {
namespace {

const FrameTimes* measured = nullptr;

// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(void, ty_frame_stats_install, (), {
    var status = window.tiltyard || (window.tiltyard = {});
    status.frameStats = function () {
        var at = _ty_web_frame_stats() >> 3;
        return { p50: HEAPF64[at], p95: HEAPF64[at + 1], frames: HEAPF64[at + 2] };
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
    static double out[3];
    ty::FrameTimes::Summary s =
        ty::measured ? ty::measured->Summarize() : ty::FrameTimes::Summary{};
    out[0] = s.p50;
    out[1] = s.p95;
    out[2] = s.frames;
    return out;
}
