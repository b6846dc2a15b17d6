#include "platform/Log.h"

#include "platform/World.h"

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

std::string FormatFloat(float value) {
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

} // namespace ty
