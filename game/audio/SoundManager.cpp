#include "game/audio/SoundManager.h"

namespace ty {

void SoundManager::Awake() {  }
void SoundManager::PlayButton() {  }
void SoundManager::PlayCollectCash() {  }
void SoundManager::PlayClaimCoins() {  }
void SoundManager::PlayGlassBreak() {  }
void SoundManager::PlaySpearhitbodyRandom() {  }
void SoundManager::PlayHitTarget() {  }
void SoundManager::PlayTap() {  }
void SoundManager::PlayWinKiss() {  }
void SoundManager::PlayWinKillEnemy() {  }
void SoundManager::PlayCollectItems() {  }
void SoundManager::PlayCollectShield() {  }
void SoundManager::PlayWrongSFX() {  }
void SoundManager::PlayRandomKiss() {  }
void SoundManager::Mute() {  }
void SoundManager::UnMute() {  }
void SoundManager::Stop() {  }

} // namespace ty
