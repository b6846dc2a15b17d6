#include "platform/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ty {

void FrameTimes::Add(double ms) {
    ms_[next_] = static_cast<float>(std::max(0.0, ms));
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

FrameTimes::Summary FrameTimes::Summarize() const {
    Summary s;
    s.frames = count_;
    if (count_ == 0) return s;
    // The kept frames are ms_[0, count_) until the ring is full, then all of it; their order
    // does not matter here.
    auto sorted = std::make_unique<std::array<float, kFrames>>(ms_);
    float* first = sorted->data();
    float* last = first + count_;
    auto rank = [&](double p) {
        int k = std::clamp(static_cast<int>(std::ceil(p * count_)) - 1, 0, count_ - 1);
        std::nth_element(first, first + k, last);
        return static_cast<double>(first[k]);
    };
    s.p50 = rank(0.50);
    s.p95 = rank(0.95);
    return s;
}

} // namespace ty
