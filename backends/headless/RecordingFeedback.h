// Feedback and haptics for tests: remember what was played.
//
//   EXPECT_EQ(feedback->played.size(), 3u);
//   EXPECT_EQ(haptics->patterns.size(), 1u);
#pragma once

#include "platform/services/Feedback.h"
#include "platform/services/Haptics.h"

#include <string>
#include <vector>

namespace ty {

class RecordingFeedback : public FeedbackOutput {
  public:
    struct Entry {
        std::string player; // name of the FeedbackPlayer's object
        Feedback feedback;
    };
    std::vector<Entry> played;
    void Played(std::string_view player, const Feedback& f) override {
        played.push_back({std::string(player), f});
    }
};

class RecordingHaptics : public Haptics {
  public:
    std::vector<HapticPattern> patterns;
    void Play(const HapticPattern& p) override { patterns.push_back(p); }
};

} // namespace ty
