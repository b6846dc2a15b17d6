// The phone's vibration motor.
//
//   world.services().Get<Haptics>().Pulse(HapticPreset::Success);
//   world.services().Get<Haptics>().Vibrate(0.2f);
//
// A pattern alternates on and off durations in seconds, starting with on (the shape of
// navigator.vibrate). Backends implement Play; the null default feels nothing.
#pragma once

#include <vector>

namespace ty {

enum class HapticPreset { Selection, Light, Medium, Heavy, Success, Warning, Failure };

struct HapticPattern {
    std::vector<float> seconds{}; // on, off, on, ...
    float strength = 1;           // 0..1 where the device can tell
};

class Haptics {
  public:
    class Default;
    virtual ~Haptics() = default;
    // One buzz of `seconds` at `strength` (0..1).
    void Vibrate(float seconds, float strength = 1) { Play({{seconds}, strength}); }
    // A named pattern (see PresetPattern).
    void Pulse(HapticPreset preset) { Play(PresetPattern(preset)); }
    virtual void Play(const HapticPattern& pattern) = 0;

    static HapticPattern PresetPattern(HapticPreset preset);
};

class Haptics::Default : public Haptics {
  public:
    void Play(const HapticPattern&) override {}
};

} // namespace ty
