/*
 * Write copies each line into a fixed ring of strings, and the page pulls lines back by number
 * through two exported C functions. These find the log through one file-level pointer, which the
 * constructor sets before it gives the page its gameLog object. Once the destructor clears that
 * pointer, the count reads 0 and a line reads null.
 */
#include "backends/web/WebLog.h"

#include <emscripten.h>

namespace ty {
namespace {

const WebLog* installed = nullptr;

// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(void, ty_log_install, (), {
    var status = window.tiltyard || (window.tiltyard = {});
    status.gameLog = {
        count: function () { return _ty_web_log_count(); },
        line: function (i) {
            var at = _ty_web_log_line(i);
            return at ? UTF8ToString(at) : null;
        }
    };
});

// The size goes along because a string_view need not end in a null.
EM_JS(void, ty_log_echo, (const char* line, int size), {
    console.log(UTF8ToString(line, size));
});
// clang-format on

} // namespace

WebLog::WebLog(bool echo) : ring_(kLines), echo_(echo) {
    installed = this;
    ty_log_install();
}

WebLog::~WebLog() {
    // A newer WebLog may have taken the pointer over; destroying an older one must not unhook it.
    if (installed == this) installed = nullptr;
}

void WebLog::Write(std::string_view line) {
    ring_[count_ % kLines].assign(line); // keeps the slot's capacity: no allocation once grown
    ++count_;
    if (echo_) ty_log_echo(line.data(), static_cast<int>(line.size()));
}

const std::string* WebLog::Line(unsigned long long i) const {
    if (i >= count_ || count_ - i > kLines) return nullptr;
    return &ring_[i % kLines];
}

} // namespace ty

extern "C" EMSCRIPTEN_KEEPALIVE double ty_web_log_count() {
    return ty::installed ? static_cast<double>(ty::installed->count()) : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* ty_web_log_line(double i) {
    const std::string* line =
        ty::installed && i >= 0 ? ty::installed->Line(static_cast<unsigned long long>(i)) : nullptr;
    return line ? line->c_str() : nullptr;
}
