// A sound held in memory: mono float samples in -1..1 at a sample rate.
//
//   AudioClipRef coin = std::make_shared<AudioClip>(synth::Coin());
//   source->PlayOneShot(coin);
//
// Clips are immutable once shared; sources and voices hold them by AudioClipRef.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ty {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // mono, -1..1

    // Seconds of sound.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace ty
