// The CPU time of the last frames and its percentiles, for a page or a window to report how
// much of a frame's budget the game takes, and what its slowest frames were made of.
//
//   FrameTimes times;
//   times.Add(endMs - startMs);             // once a frame; no allocation
//   times.Add(ms, {bot, step, walk, submit, FrameTimes::kShapeChanged});  // with its parts
//   FrameTimes::Summary s = times.Summarize(); // s.p50, s.p95 in ms over s.frames frames;
//                                              // s.slow / s.all: mean parts, marks counted;
//                                              // s.slowest: the slowest few, slowest first
#pragma once

#include <array>
#include <cstdint>

namespace ty {

class FrameTimes {
  public:
    static constexpr int kFrames = 4096; // about a minute at 60 frames a second
    static constexpr int kSlowest = 8;

    // What happened in (or just before) a frame, as bits of FrameParts::marks.
    enum Mark : uint8_t {
        kShapeChanged = 1, // objects or components made or destroyed
        kLogged = 2,       // a line of the game's log written
        kPublished = 4,    // a publisher event sent to the page
        kAudioBefore = 8,  // the sound mixed between the last frame and this one
        kIdleBefore = 16,  // idle-time work between the last frame and this one
        kResized = 32,     // the canvas took a new size
    };
    static constexpr int kMarks = 6;

    // The frame's parts, in ms of the same clock as its total (they add up to it): the
    // built-in player's look, the rest up to the walk (the canvas's size, input, the world's
    // steps), the draw list's walk and the draw submission.
    struct Parts {
        float bot = 0, step = 0, walk = 0, submit = 0;
        uint8_t marks = 0;
    };

    struct Frame {
        uint32_t number = 0; // 1 is the first frame ever added
        float ms = 0;
        Parts parts;
    };

    // Means over a set of frames, how many of them carry each mark, and their mean ms.
    struct Share {
        int frames = 0;
        double ms = 0, bot = 0, step = 0, walk = 0, submit = 0;
        std::array<int, kMarks> marked{};
        std::array<double, kMarks> markedMs{};
    };

    struct Summary {
        double p50 = 0;
        double p95 = 0;
        int frames = 0;
        Share slow; // the frames over the p95
        Share all;
        std::array<Frame, kSlowest> slowest{}; // slowest first
        int slowestCount = 0;
    };

    void Add(double ms);
    void Add(double ms, const Parts& parts);
    // Nearest-rank percentiles of the frames kept (the oldest go first once it is full).
    Summary Summarize() const;
    int frames() const { return count_; }

  private:
    std::array<Frame, kFrames> kept_{};
    int next_ = 0;
    int count_ = 0;
    uint32_t added_ = 0;
};

} // namespace ty
