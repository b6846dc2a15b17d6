// The CPU time of the last frames and its percentiles, for a page or a window to report how
// much of a frame's budget the game takes.
//
//   FrameTimes times;
//   times.Add(endMs - startMs);             // once a frame; no allocation
//   FrameTimes::Summary s = times.Summarize(); // s.p50, s.p95 in ms over s.frames frames
#pragma once

#include <array>

namespace ty {

class FrameTimes {
  public:
    static constexpr int kFrames = 4096; // about a minute at 60 frames a second

    struct Summary {
        double p50 = 0;
        double p95 = 0;
        int frames = 0;
    };

    void Add(double ms);
    // Nearest-rank percentiles of the frames kept (the oldest go first once it is full).
    Summary Summarize() const;
    int frames() const { return count_; }

  private:
    std::array<float, kFrames> ms_{};
    int next_ = 0;
    int count_ = 0;
};

} // namespace ty
