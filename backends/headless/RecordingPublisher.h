// Publisher for tests: keeps every notification in call order.
//
//   EXPECT_EQ(publisher->events.back(), PublisherEvent::Finished(true, 0));
#pragma once

#include "platform/services/Publisher.h"

#include <vector>

namespace ty {

// Turns the two publisher notifications into values that can be compared and appends them to one
// list, so a test can check both what was reported and in which order.
struct PublisherEvent {
    enum class Kind { LevelStarted, LevelFinished };
    Kind kind = Kind::LevelStarted;
    int level = 0;              // LevelStarted
    bool levelComplete = false; // LevelFinished
    double score = 0;           // LevelFinished

    static PublisherEvent Started(int level) { return {Kind::LevelStarted, level, false, 0}; }
    static PublisherEvent Finished(bool complete, double score) {
        return {Kind::LevelFinished, 0, complete, score};
    }
    // Compares the fields a kind does not use as well; Started and Finished fill those with fixed
    // values, so equal arguments give equal events. The score must match exactly, without a
    // tolerance.
    bool operator==(const PublisherEvent&) const = default;
};

class RecordingPublisher : public Publisher {
  public:
    std::vector<PublisherEvent> events;
    void LevelStarted(int level) override { events.push_back(PublisherEvent::Started(level)); }
    void LevelFinished(bool levelComplete, double score) override {
        events.push_back(PublisherEvent::Finished(levelComplete, score));
    }
};

} // namespace ty
