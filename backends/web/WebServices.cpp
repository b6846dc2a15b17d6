/*
 * Each service call goes through a small JavaScript function that turns pointers into the game's
 * memory into browser calls. Strings and the vibration pattern are copied out before that function
 * returns, so the C++ side may pass pointers to short-lived buffers, even though sharing and
 * copying finish later. No outcome is reported back to the game.
 */
#include "backends/web/WebServices.h"

#include <cmath>
#include <emscripten.h>
#include <vector>

namespace ty {
namespace {

// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(void, ty_publish, (const char* name, int level, int complete, double score), {
    var detail = { event: UTF8ToString(name) };
    if (detail.event === "level_started") {
        detail.level = level;
    } else {
        detail.levelComplete = !!complete;
        // NaN and infinity have no form in JSON, so a listener gets 0 for them.
        detail.score = isFinite(score) ? score : 0;
    }
    document.dispatchEvent(new CustomEvent("tiltyard:event", { detail: detail }));
});

// Chrome refuses (and complains about) vibration before the first tap; skip it quietly.
EM_JS(void, ty_vibrate, (const int* ms, int count), {
    if (typeof navigator.vibrate !== "function") return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    var pattern = [];
    for (var i = 0; i < count; ++i) pattern.push(HEAP32[(ms >> 2) + i]);
    try { navigator.vibrate(pattern); } catch (e) {}
});

EM_JS(void, ty_open_link, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(void, ty_share, (const char* textPtr, const char* urlPtr), {
    var text = UTF8ToString(textPtr);
    var url = UTF8ToString(urlPtr);
    var say = (window.tiltyard && window.tiltyard.notice) || function (m) { console.log(m); };
    function copy() {
        var line = text + " " + url;
        // Without clipboard access the text itself becomes the notice, so the player can still
        // read the link.
        if (!navigator.clipboard || !navigator.clipboard.writeText) {
            say(line);
            return;
        }
        navigator.clipboard.writeText(line).then(
            function () { say("Link copied"); },
            function () { say(line); });
    }
    if (typeof navigator.share === "function") {
        navigator.share({ text: text, url: url }).catch(function (e) {
            // AbortError means the player closed the share sheet, which is a choice and not a
            // failure; other errors fall back to copying.
            if (!e || e.name !== "AbortError") copy();
        });
    } else {
        copy();
    }
});
// clang-format on

} // namespace

// The event name decides which fields the page sees, so the zeros for completion and score never
// reach it.
void WebPublisher::LevelStarted(int level) {
    ++sent_;
    ty_publish("level_started", level, 0, 0);
}

void WebPublisher::LevelFinished(bool levelComplete, double score) {
    ++sent_;
    ty_publish("level_finished", 0, levelComplete, score);
}

// Seconds become whole milliseconds, 0.05 giving 50, and negatives become 0. Entries are kept even
// at 0, since the browser reads them by position as alternating buzz and pause.
void WebHaptics::Play(const HapticPattern& pattern) {
    std::vector<int> ms;
    for (float s : pattern.seconds)
        ms.push_back(std::max(0, static_cast<int>(std::lround(s * 1000))));
    // An empty pattern would cancel a vibration already running.
    if (!ms.empty()) ty_vibrate(ms.data(), static_cast<int>(ms.size()));
}

bool WebLinks::Open(const std::string& url) {
    ty_open_link(url.c_str());
    // With noopener, window.open returns null even on success, so true says only that the request
    // was made.
    return true;
}

void WebLinks::ShareLink(const std::string& text, const std::string& url) {
    ty_share(text.c_str(), url.c_str());
}

} // namespace ty
