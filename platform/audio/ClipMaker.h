// Clips made from their recipes when they are first needed rather than at start-up.
//
//   auto tap = ClipMaker::Of(sfx::Tap);                 // measured now, nothing rendered
//   AudioClipRef a = ClipMaker::Clip("tap", tap);
//   AudioClipRef b = ClipMaker::Clip("walkOnIce", tap); // the same samples, made once
//   while (ClipMaker::MakeNext()) {}                    // or one a frame, while idle
//
// A maker knows its clip's length at once (the recipe is measured, not rendered), so voices
// age exactly as they would with the samples there. The samples are made by the recipe on
// the first mix, or earlier by MakeNext, which makes the shortest waiting clip first: the
// idle frames of a sounding game make them one at a time, so that a first play finds its
// clip ready. A recipe must give the same samples every time it runs.
#pragma once

#include "platform/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ty {

class ClipMaker {
  public:
    using Recipe = std::function<AudioClip()>;

    // Measures `recipe` now; renders it when first needed.
    static std::shared_ptr<ClipMaker> Of(Recipe recipe);
    // A clip named `name` whose samples are `maker`'s.
    static AudioClipRef Clip(std::string name, std::shared_ptr<ClipMaker> maker);
    // Makes the shortest clip still waiting; false when none waits.
    static bool MakeNext();
    // Clips waiting to be made, over the whole process.
    static int waiting();

    explicit ClipMaker(Recipe recipe);
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    size_t frames() const { return frames_; }
    int sampleRate() const { return sampleRate_; }
    bool made() const { return !recipe_; }
    // The samples, made now if they are not yet.
    const std::vector<float>& Samples();

  private:
    Recipe recipe_; // empty once made
    std::vector<float> samples_;
    size_t frames_ = 0;
    int sampleRate_ = 44100;
};

} // namespace ty
