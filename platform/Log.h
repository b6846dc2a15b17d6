// The engine log: plain text lines, no levels or prefixes.
//
//   Debug::Log("End Created : " + std::to_string(n));
//   world.services().Provide<LogSink>(std::make_unique<CaptureLog>());
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ty {

class LogSink {
  public:
    class Default;
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

// Standard output, one line each.
class LogSink::Default : public LogSink {
  public:
    void Write(std::string_view line) override;
};
using StdoutLog = LogSink::Default;

class DiscardLog : public LogSink {
  public:
    void Write(std::string_view) override {}
};

// Keeps every line; tests read `lines`.
class CaptureLog : public LogSink {
  public:
    std::vector<std::string> lines;
    void Write(std::string_view line) override { lines.emplace_back(line); }
};

// Appends to a file, flushed per line so a crash loses nothing.
class FileLog : public LogSink {
  public:
    explicit FileLog(const std::string& path);
    ~FileLog() override;
    bool ok() const { return file_ != nullptr; }
    void Write(std::string_view line) override;

  private:
    std::FILE* file_;
};

namespace Debug {
void Log(std::string_view line);
}

// Shortest text that reads back as the same float ("0.8", "12", "-1.5").
std::string FormatFloat(float value);

} // namespace ty
