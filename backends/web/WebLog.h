// The game's log in the page: its last lines kept in the game's own memory, where writing one
// costs a copy and no call into the page; window.tiltyard.log() reads them out when asked.
// With ?log=1 each line is printed on the console as it comes.
//
//   world.services().Provide<LogSink>(std::make_unique<WebLog>(echo));
#pragma once

#include "platform/Log.h"

#include <string>
#include <vector>

namespace ty {

class WebLog : public LogSink {
  public:
    static constexpr int kLines = 2000; // as many as the page keeps of its own

    explicit WebLog(bool echo);
    ~WebLog() override;
    WebLog(const WebLog&) = delete;
    WebLog& operator=(const WebLog&) = delete;

    void Write(std::string_view line) override;
    // Lines written so far; the last min(count, kLines) are kept.
    unsigned long long count() const { return count_; }
    // Line `i` (0 is the first ever written), or null once it has left the ring.
    const std::string* Line(unsigned long long i) const;

  private:
    std::vector<std::string> ring_;
    unsigned long long count_ = 0;
    bool echo_;
};

} // namespace ty
