#include "platform/services/FeedbackPlayer.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"
#include "platform/services/FeedbackSystem.h"
#include "platform/services/Haptics.h"

namespace ty {

void FeedbackPlayer::PlayFeedbacks() {
    if (!isActiveAndEnabled()) return;
    World& world = gameObject()->world();
    auto& output = world.services().Get<FeedbackOutput>();
    for (const Feedback& f : feedbacks) {
        if (auto* h = std::get_if<HapticPulse>(&f))
            world.services().Get<Haptics>().Vibrate(h->duration, h->strength);
        else if (auto* s = std::get_if<CameraShake>(&f))
            world.System<CameraBrain>().Shake(s->amplitude, s->duration);
        else if (auto* fl = std::get_if<ScreenFlash>(&f))
            world.System<FeedbackSystem>().Add(*fl);
        output.Played(gameObject()->name, f);
    }
    ++playCount_;
}

} // namespace ty
