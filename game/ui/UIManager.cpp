// UIManager's start-up, in the order the scene relies on: the pulses, the rate button, the
// plain money label, the player's rider, the promotional video, the switches, the lost panel.
#include "game/ui/UIManager.h"

#include "game/rider/CharacterControl.h"
#include "platform/Scene.h"

namespace ty {

void UIManager::Start() {
    AnimateClaimDoubledCoins();
    AnimateTapToStart();
    ShowHideAdsRating();
    money_.ShowPlainTotal();
    GameObject* player = Find("Player");
    characterControl = player ? player->GetComponent<CharacterControl>() : nullptr;
    ShuffleVideoPlayer();
    SetupSettings();
    HideGameOverPanelPanel();
}

} // namespace ty
