#include "platform/Log.h"

#include "platform/World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ty {

void LogSink::Default::Write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

FileLog::FileLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileLog::~FileLog() {
    if (file_) std::fclose(file_);
}

void FileLog::Write(std::string_view line) {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void Debug::Log(std::string_view line) { World::Current().services().Get<LogSink>().Write(line); }

std::string& Debug::detail::LineBuffer() {
    static std::string line;
    line.clear();
    return line;
}

std::string FormatFloat(float value) {
    const double v = static_cast<double>(value);
    char buf[48];
    int precision = 1;
    for (; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtof(buf, nullptr) == value) break;
    }
    // %g turns to an exponent once the digits run short of the magnitude ("4e+01" for 40);
    // everyday magnitudes read as plain decimals with the same digits.
    const double a = std::fabs(v);
    if (a >= 1e-5 && a < 1e15) {
        const int exponent = static_cast<int>(std::floor(std::log10(a)));
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, precision - 1 - exponent), v);
    }
    return buf;
}

} // namespace ty
