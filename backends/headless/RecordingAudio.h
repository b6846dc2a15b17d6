// Audio output for tests and headless runs: hears nothing, remembers every play.
//
//   auto* audio = InstallRecorders(world.services()).audio;   // or Provide it yourself
//   world.services().Provide<AudioOutput>(std::make_unique<RecordingAudio>());
//   EXPECT_EQ(audio->Count("coin"), 1);
#pragma once

#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ty {

class RecordingAudio : public AudioOutput {
  public:
    std::vector<PlayRecord> plays;  // in call order
    std::vector<std::string> stops; // source names, in call order

    void Played(const PlayRecord& r) override { plays.push_back(r); }
    void Stopped(std::string_view source) override { stops.emplace_back(source); }

    // Plays of the clip named `clip`.
    int Count(std::string_view clip) const {
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](auto& p) { return p.clip == clip; }));
    }
    void Clear() {
        plays.clear();
        stops.clear();
    }
};

} // namespace ty
