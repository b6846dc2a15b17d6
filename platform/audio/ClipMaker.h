// Clips made from their recipes when they are first needed rather than at start-up.
//
//   auto tap = ClipMaker::Of(sfx::Tap);                 // measured now, nothing rendered
//   AudioClipRef a = ClipMaker::Clip("tap", tap);
//   AudioClipRef b = ClipMaker::Clip("walkOnIce", tap); // the same samples, made once
//   auto music = ClipMaker::InSteps(sfx::MusicSteps);   // a long clip made a step at a time
//   ClipMaker::MakeAhead(0.002);                        // on an idle frame: ~2 ms of work
//
// A maker knows its clip's length at once (the recipe is measured, not rendered), so voices
// age exactly as they would with the samples there. The samples are made on the first mix,
// or earlier by MakeAhead: the idle frames of a sounding game make the waiting clips,
// shortest first and a step at a time, so that a first play finds its clip ready. A recipe
// must give the same samples every time it runs.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSteps.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ty {

class ClipMaker {
  public:
    using Recipe = std::function<AudioClip()>;
    using Plan = ClipSteps (*)();

    // Measures `recipe` now; renders it (in one step) when first needed.
    static std::shared_ptr<ClipMaker> Of(Recipe recipe);
    // Measures the clip `plan` makes now; makes it a step at a time when asked ahead.
    static std::shared_ptr<ClipMaker> InSteps(Plan plan);
    // A clip named `name` whose samples are `maker`'s.
    static AudioClipRef Clip(std::string name, std::shared_ptr<ClipMaker> maker);
    // Runs steps of waiting clips for about `seconds` (at least one step): the clip begun
    // first, then the shortest. False when no clip waits.
    static bool MakeAhead(double seconds);
    // Clips waiting to be made, over the whole process.
    static int waiting();

    ClipMaker(Recipe recipe, Plan plan);
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    size_t frames() const { return frames_; }
    int sampleRate() const { return sampleRate_; }
    bool made() const { return !recipe_ && !plan_; }
    // The samples, made now (what steps are left) if they are not yet.
    const std::vector<float>& Samples();
    // Runs this clip's steps for about `seconds` (at least one) unless it is made.
    void MakeFor(double seconds);

  private:
    void RunStep();
    static std::chrono::steady_clock::time_point Until(double seconds);
    void Finish();

    Recipe recipe_; // made in one go; empty once made
    Plan plan_;     // made in steps; null once made
    std::optional<ClipSteps> steps_;
    std::vector<float> samples_;
    size_t frames_ = 0;
    int sampleRate_ = 44100;
};

} // namespace ty
