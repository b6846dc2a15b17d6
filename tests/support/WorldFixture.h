// A headless world for tests: captured log, in-memory store, seeded draws, 60 Hz frames.
//
//   TEST_F(WorldTest, Something) {
//       auto* go = world.CreateObject("A");
//       StepFrames(3);
//       EXPECT_THAT(log().lines, ...);
//   }
#pragma once

#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

#include <gtest/gtest.h>

namespace ty::test {

class WorldTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    WorldTest() {
        auto capture = std::make_unique<CaptureLog>();
        log_ = capture.get();
        world.services().Provide<LogSink>(std::move(capture));
        auto store = std::make_unique<MemoryStore>();
        store_ = store.get();
        world.services().Provide<KeyValueStore>(std::move(store));
        world.random().Seed(12345);
    }

    CaptureLog& log() { return *log_; }
    MemoryStore& store() { return *store_; }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    // Steps whole frames until `seconds` of real time have passed.
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // A primary-pointer press (touch down and up) at screen pixel x, y (origin bottom left).
    void Tap(float x, float y, int finger = 0) {
        world.input().Push({PointerEvent::Kind::Down, finger, {x, y}});
        world.input().Push({PointerEvent::Kind::Up, finger, {x, y}});
    }

    World world;

  private:
    CaptureLog* log_ = nullptr;
    MemoryStore* store_ = nullptr;
};

} // namespace ty::test
