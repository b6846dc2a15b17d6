#include "platform/services/FeedbackPlayer.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"
#include "platform/services/FeedbackSystem.h"
#include "platform/services/Haptics.h"

namespace ty {

HapticPattern HapticPulse::pattern() const {
    HapticPattern p{{}, strength};
    for (int i = 0; i < count; ++i) {
        if (i > 0) p.seconds.push_back(gap);
        p.seconds.push_back(duration);
    }
    return p;
}

void FeedbackPlayer::PlayFeedbacks(bool withHaptics) {
    if (!isActiveAndEnabled()) return;
    World& world = gameObject()->world();
    auto& output = world.services().Get<FeedbackOutput>();
    for (const Feedback& f : feedbacks) {
        if (auto* h = std::get_if<HapticPulse>(&f)) {
            if (!withHaptics) continue;
            world.services().Get<Haptics>().Play(h->pattern());
        } else if (auto* s = std::get_if<CameraShake>(&f))
            world.System<CameraBrain>().Shake(s->amplitude, s->duration);
        else if (auto* fl = std::get_if<ScreenFlash>(&f))
            world.System<FeedbackSystem>().Add(*fl);
        output.Played(gameObject()->name, f);
    }
    ++playCount_;
}

} // namespace ty
