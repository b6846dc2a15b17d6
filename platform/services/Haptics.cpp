/*
 * Holds the table of on and off durations and strength behind each haptic preset.
 */
#include "platform/services/Haptics.h"

namespace ty {

HapticPattern Haptics::PresetPattern(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return {{0.01f}, 0.4f};
    case HapticPreset::Light:
        return {{0.02f}, 0.5f};
    case HapticPreset::Medium:
        return {{0.04f}, 0.75f};
    case HapticPreset::Heavy:
        return {{0.06f}, 1.0f};
    case HapticPreset::Success:
        // Reads as 0.03 s on, 0.06 s off, 0.05 s on, at strength 0.8.
        return {{0.03f, 0.06f, 0.05f}, 0.8f};
    case HapticPreset::Warning:
        return {{0.05f, 0.08f, 0.05f}, 0.9f};
    case HapticPreset::Failure:
        return {{0.05f, 0.05f, 0.05f, 0.05f, 0.12f}, 1.0f};
    }
    // A value outside the enum gets the same pattern as Light.
    return {{0.02f}, 0.5f};
}

} // namespace ty
