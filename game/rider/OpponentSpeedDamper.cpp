#include "game/rider/OpponentSpeedDamper.h"

#include "game/rider/CharacterControl.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace ty {

namespace {
constexpr float kLevelSpeed = 125.0f;
} // namespace

void OpponentSpeedDamper::Start() { player = Find("Player"); }

// Every frame level with or past the player, on purpose: a catching-up rider keeps 125.
void OpponentSpeedDamper::Update() {
    if (!isAlive) return;
    GameObject* target = player.get();
    if (!target || transform()->position().z < target->transform()->position().z) return;
    Debug::Log("EnEmy Paaseed Player RESETTING ITS SPEED");
    if (auto* rider = GetComponent<CharacterControl>()) rider->playerSpeed = kLevelSpeed;
}

} // namespace ty
