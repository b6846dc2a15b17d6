/*
 * Turns a player's list of feedback entries into calls on the services that carry them out.
 * PlayFeedbacks walks the list in order, sends each entry to the target for its variant type, then
 * reports it to FeedbackOutput. Haptic entries go through pattern_, one buffer refilled for each
 * pulse.
 */
#include "platform/services/FeedbackPlayer.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"
#include "platform/services/FeedbackSystem.h"
#include "platform/services/Haptics.h"

#include <algorithm>

namespace ty {

HapticPattern HapticPulse::pattern() const {
    HapticPattern p;
    FillPattern(p);
    return p;
}

void HapticPulse::FillPattern(HapticPattern& out) const {
    out.strength = strength;
    out.seconds.clear();
    // A gap goes before every buzz but the first, so count 3 gives on, gap, on, gap, on; a count
    // of 0 or less leaves the pattern empty.
    for (int i = 0; i < count; ++i) {
        if (i > 0) out.seconds.push_back(gap);
        out.seconds.push_back(duration);
    }
}

void FeedbackPlayer::Awake() {
    gameObject()->world().System<FeedbackSystem>();
    // n buzzes take 2n - 1 durations, so 3 need room for 5; max keeps a count of 0 from turning
    // into a huge size_t.
    size_t longest = 0;
    for (const Feedback& f : feedbacks)
        if (auto* h = std::get_if<HapticPulse>(&f))
            longest = std::max(longest, static_cast<size_t>(std::max(0, 2 * h->count - 1)));
    pattern_.seconds.reserve(longest);
}

void FeedbackPlayer::PlayFeedbacks(bool withHaptics) {
    if (!isActiveAndEnabled()) return;
    World& world = gameObject()->world();
    auto& output = world.services().Get<FeedbackOutput>();
    for (const Feedback& f : feedbacks) {
        if (auto* h = std::get_if<HapticPulse>(&f)) {
            // Skipped entries are not reported to the output either, though the play still counts
            // in playCount_.
            if (!withHaptics) continue;
            h->FillPattern(pattern_);
            world.services().Get<Haptics>().Play(pattern_);
        } else if (auto* s = std::get_if<CameraShake>(&f))
            world.System<CameraBrain>().Shake(s->amplitude, s->duration);
        else if (auto* fl = std::get_if<ScreenFlash>(&f))
            world.System<FeedbackSystem>().Add(*fl);
        output.Played(gameObject()->name, f);
    }
    ++playCount_;
}

} // namespace ty
