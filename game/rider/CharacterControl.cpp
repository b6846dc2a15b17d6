#include "game/rider/CharacterControl.h"

namespace ty {

void CharacterControl::Start() {  }
void CharacterControl::Update() {  }
void CharacterControl::OnTriggerEnter(Collider& other) { (void)other;  }
void CharacterControl::GameStarted() {  }
void CharacterControl::Shoot(Vector3 pos) { (void)pos;  }
void CharacterControl::Duck() {  }
void CharacterControl::AnimateCoins() {  }
void CharacterControl::GameOver() {  }
Routine CharacterControl::EnableDeath() { return {}; }
void CharacterControl::TurnGray() {  }
void CharacterControl::AnimateCoins(int amount) { (void)amount;  }
void CharacterControl::PrepareCoins() {  }
void CharacterControl::AttachShield() {  }
void CharacterControl::DropShield() {  }
Routine CharacterControl::DeactivateShield() { return {}; }
Routine CharacterControl::ReviveOpponent() { return {}; }
Routine CharacterControl::StartJoustingBattle() { return {}; }
Routine CharacterControl::KillOpponent() { return {}; }
Routine CharacterControl::LostTapping() { return {}; }

} // namespace ty
