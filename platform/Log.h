// The engine log: plain text lines, no levels or prefixes.
//
//   Debug::Log("End Created : " + std::to_string(n));
//   Debug::Log("other ", tag);          // pieces joined in a kept buffer: no heap string
//   world.services().Provide<LogSink>(std::make_unique<CaptureLog>());
#pragma once

#include <charconv>
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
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

namespace detail {
std::string& LineBuffer(); // emptied, its capacity kept from line to line
inline void Append(std::string& line, std::string_view text) { line.append(text); }
template <class I>
requires std::integral<I> &&
    (!std::is_same_v<I, bool>)&&(!std::is_same_v<I, char>)void Append(std::string& line, I value) {
    char digits[24];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
} // namespace detail

// One line of pieces: texts, and integers written as std::to_string writes them. A line
// written every frame this way allocates nothing once the buffer has grown to it.
template <class... Parts>
requires(sizeof...(Parts) > 1) void Log(const Parts&... parts) {
    std::string& line = detail::LineBuffer();
    (detail::Append(line, parts), ...);
    Log(std::string_view(line));
}
} // namespace Debug

// Shortest text that reads back as the same float ("0.8", "12", "-1.5").
std::string FormatFloat(float value);

} // namespace ty
