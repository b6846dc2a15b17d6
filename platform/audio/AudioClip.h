// A sound held in memory: mono float samples in -1..1 at a sample rate.
//
//   AudioClipRef coin = std::make_shared<AudioClip>(synth::Coin());
//   source->PlayOneShot(coin);
//
//   AudioClipRef music = ClipMaker::Clip("music", ClipMaker::Of(sfx::MusicLoop));
//   music->frames();      // known at once
//   music->Samples();     // made here, the first time (or earlier by ClipMaker::MakeNext)
//
// Clips are immutable once shared; sources and voices hold them by AudioClipRef. A made
// clip (see ClipMaker) holds no samples of its own: they are made the first time they are
// mixed, so a run that renders no sound never makes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ty {

class ClipMaker;

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // mono, -1..1
    // The length of a clip whose samples are not held here: a made clip's, or one that a
    // recipe is only measured into (synth::Measure).
    size_t pendingFrames = 0;
    std::shared_ptr<ClipMaker> maker; // makes the samples of a made clip

    // Samples, whether held or not yet made.
    size_t frames() const { return samples.empty() ? pendingFrames : samples.size(); }
    // The samples to play, made now if they are a maker's and not made yet.
    const std::vector<float>& Samples() const;
    // False while a made clip's samples are still to be made.
    bool ready() const;

    // Seconds of sound.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace ty
