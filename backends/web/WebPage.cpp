#include "backends/web/WebPage.h"

#include "platform/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace ty {
namespace {

// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(void, ty_page_status, (double frames, double presses, double timeScale, int paused,
                             int game, int playing), {
    var s = window.tiltyard || (window.tiltyard = {});
    s.frames = frames;
    s.presses = presses;
    s.timeScale = timeScale;
    s.paused = !!paused;
    s.game = !!game;
    if (s.playing !== !!playing) {
        s.playing = !!playing;
        document.dispatchEvent(new CustomEvent("tiltyard:play", { detail: s.playing }));
    }
});

EM_JS(void, ty_page_first_frame, (), {
    var s = window.tiltyard || (window.tiltyard = {});
    s.firstFrameMs = performance.now();
    document.dispatchEvent(new CustomEvent("tiltyard:firstframe", { detail: s.firstFrameMs }));
});

EM_JS(char*, ty_page_query, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

// The canvas's CSS size (as emscripten_get_element_css_size gives it) and the device pixel
// ratio, written into `box` (three doubles in the wasm's memory) when they change: a
// ResizeObserver for the size (a new size reads the ratio again too), a media query for a
// ratio that changes alone (a window moved to another screen). So a frame reads them without
// a call into the page (asking for the size each frame made the browser lay the page out
// again every frame). Without a ResizeObserver the frame asks, through ty_page_measure.
EM_JS(int, ty_page_watch_canvas, (const char* selector, double* box), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var at = box >> 3;
    var ratioQuery = null, queried = 0;
    function measure() {
        var r = canvas ? canvas.getBoundingClientRect() : { width: 0, height: 0 };
        var ratio = typeof devicePixelRatio === "number" && devicePixelRatio || 1;
        HEAPF64[at] = r.width;
        HEAPF64[at + 1] = r.height;
        HEAPF64[at + 2] = ratio;
        if (ratio === queried || typeof matchMedia !== "function") return;
        if (ratioQuery && ratioQuery.removeEventListener) ratioQuery.removeEventListener("change", measure);
        ratioQuery = matchMedia("(resolution: " + ratio + "dppx)");
        if (ratioQuery.addEventListener) ratioQuery.addEventListener("change", measure);
        queried = ratio;
    }
    Module["tyMeasureCanvas"] = measure;
    measure();
    if (!canvas || typeof ResizeObserver !== "function") return 0;
    new ResizeObserver(measure).observe(canvas);
    return 1;
});

EM_JS(void, ty_page_measure, (), {
    Module["tyMeasureCanvas"]();
});

// requestIdleCallback where the browser has it (not Safari); elsewhere a task right after
// the frame, with a small fixed allowance.
EM_JS(void, ty_page_request_idle, (void* page), {
    var pending = Module["tyIdlePending"] || (Module["tyIdlePending"] = {});
    if (pending[page]) return;
    pending[page] = true;
    function run(ms) {
        pending[page] = false;
        _ty_web_page_idle(page, ms);
    }
    if (typeof requestIdleCallback === "function")
        requestIdleCallback(function (d) { run(d.didTimeout ? 0 : d.timeRemaining()); },
                            { timeout: 250 });
    else
        setTimeout(function () { run(4); }, 0);
});

// Whether the page shows its "rotate your phone" notice (page.css decides when).
EM_JS(int, ty_page_rotate_notice_shown, (), {
    var notice = document.getElementById("rotate");
    return notice && getComputedStyle(notice).display !== "none" ? 1 : 0;
});
// clang-format on

} // namespace

WebPage::WebPage(std::string canvas) : canvas_(std::move(canvas)) {
    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int type, const EmscriptenVisibilityChangeEvent* e, void* user) {
            return static_cast<EM_BOOL>(OnVisibility(type, e, user));
        });
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = now.hidden;
}

WebPage::~WebPage() { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr); }

int WebPage::OnVisibility(int, const void* event, void* user) {
    auto* self = static_cast<WebPage*>(user);
    bool hidden = static_cast<const EmscriptenVisibilityChangeEvent*>(event)->hidden;
    if (hidden == self->hidden_) return EM_FALSE;
    self->hidden_ = hidden;
    // Frames stopped while hidden: the first one back counts as one short frame.
    self->lastMs_ = -1;
    if (hidden && self->onHidden) self->onHidden();
    if (!hidden && self->onVisible) self->onVisible();
    return EM_FALSE;
}

bool WebPage::FitCanvas(ScreenSize& screen) {
    if (!watching_) {
        watched_ = ty_page_watch_canvas(canvas_.c_str(), box_) != 0;
        watching_ = true;
    } else if (!watched_) {
        ty_page_measure();
    }
    double ratio = std::min(box_[2], kMaxPixelRatio);
    int w = std::max(1, static_cast<int>(std::lround(box_[0] * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(box_[1] * ratio)));
    if (w == screen.width && h == screen.height) return false;
    emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
    screen.width = w;
    screen.height = h;
    // A rotation resizes the canvas; only the turn into the notice is news.
    const bool sideways = ty_page_rotate_notice_shown() != 0;
    if (sideways && !sideways_ && onSideways) onSideways();
    sideways_ = sideways;
    return true;
}

double WebPage::FrameSeconds(double rafMs) {
    double seconds = lastMs_ < 0 ? kFirstFrameSeconds : (rafMs - lastMs_) / 1000.0;
    lastMs_ = rafMs;
    return std::clamp(seconds, 0.0, 0.1);
}

void WebPage::Publish(const WebStatus& s) {
    ty_page_status(static_cast<double>(s.frames), static_cast<double>(s.presses), s.timeScale,
                   s.paused, s.game, s.playing);
}

void WebPage::FirstFrameDrawn() { ty_page_first_frame(); }

void WebPage::RequestIdle() { ty_page_request_idle(this); }

std::optional<std::string> WebPage::Query(const std::string& name) {
    char* raw = ty_page_query(name.c_str());
    if (!raw) return std::nullopt;
    std::string value(raw);
    std::free(raw);
    return value;
}

} // namespace ty

extern "C" EMSCRIPTEN_KEEPALIVE void ty_web_page_idle(void* user, double ms) {
    auto* page = static_cast<ty::WebPage*>(user);
    if (page->onIdle) page->onIdle(ms / 1000.0);
}
