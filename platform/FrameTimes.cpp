/*
 * Keeps the latest frames in a ring and reduces them to percentiles, means and a short list of the
 * slowest. Add writes one slot; Summarize does the rest, finding p95 before its main pass because
 * the slow share takes the frames above it. A Share holds sums until Average divides them.
 */
#include "platform/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ty {
namespace {

void Count(FrameTimes::Share& share, const FrameTimes::Frame& f) {
    ++share.frames;
    share.ms += f.ms;
    share.bot += f.parts.bot;
    share.step += f.parts.step;
    share.walk += f.parts.walk;
    share.submit += f.parts.submit;
    for (int m = 0; m < FrameTimes::kMarks; ++m) {
        // Bit m of marks belongs to slot m: marks of 5 count in slots 0 and 2.
        if (!((f.parts.marks >> m) & 1)) continue;
        ++share.marked[m];
        share.markedMs[m] += f.ms;
    }
}

void Average(FrameTimes::Share& share) {
    if (share.frames == 0) return;
    for (double* v : {&share.ms, &share.bot, &share.step, &share.walk, &share.submit})
        *v /= share.frames;
    for (int m = 0; m < FrameTimes::kMarks; ++m)
        if (share.marked[m] > 0) share.markedMs[m] /= share.marked[m];
}

} // namespace

void FrameTimes::Add(double ms) { Add(ms, Parts{}); }

void FrameTimes::Add(double ms, const Parts& parts) {
    kept_[next_] = {++added_, static_cast<float>(std::max(0.0, ms)), parts};
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

FrameTimes::Summary FrameTimes::Summarize() const {
    Summary s;
    s.frames = count_;
    if (count_ == 0) return s;
    // The kept frames are kept_[0, count_) until the ring is full, then all of it; their
    // order does not matter here.
    auto sorted = std::make_unique<std::array<float, kFrames>>();
    for (int i = 0; i < count_; ++i)
        (*sorted)[i] = kept_[i].ms;
    float* first = sorted->data();
    float* last = first + count_;
    auto rank = [&](double p) {
        // For 10 frames, 0.95 gives ceil(9.5) - 1 = 9, the slowest frame, and then no frame is
        // over p95.
        int k = std::clamp(static_cast<int>(std::ceil(p * count_)) - 1, 0, count_ - 1);
        std::nth_element(first, first + k, last);
        return static_cast<double>(first[k]);
    };
    s.p50 = rank(0.50);
    s.p95 = rank(0.95);

    auto slower = [](const Frame& a, const Frame& b) {
        // Among equal times the newer frame comes first.
        return a.ms != b.ms ? a.ms > b.ms : a.number > b.number;
    };
    for (int i = 0; i < count_; ++i) {
        const Frame& f = kept_[i];
        Count(s.all, f);
        if (f.ms > s.p95) Count(s.slow, f);
        // The slowest few, kept sorted by an insertion into a short list.
        Frame* end = s.slowest.data() + s.slowestCount;
        Frame* at = std::upper_bound(s.slowest.data(), end, f, slower);
        if (at == s.slowest.data() + kSlowest) continue;
        // Once the list is full, end stays put and the shift below overwrites the last entry.
        if (s.slowestCount < kSlowest) ++s.slowestCount, ++end;
        std::copy_backward(at, end - 1, end);
        *at = f;
    }
    Average(s.all);
    Average(s.slow);
    return s;
}

} // namespace ty
