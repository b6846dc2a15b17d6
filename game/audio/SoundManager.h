// Every sound effect, as a one-shot on one audio source; muting sets its volume.
// The first manager survives scene loads; a later copy removes itself.
//
//   SoundManager::Instance->PlayCollectCash();
#pragma once

#include "platform/Component.h"

#include <memory>

namespace ty {

class AudioSource;
struct AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class SoundManager : public Component {
  public:
    static inline Ref<SoundManager> Instance;

    Ref<AudioSource> audioSource;
    AudioClipRef Button, collectCash, glassBreak, claimCoins, spearhitbody1, spearhitbody2,
        hitTarget, walkOnIce, tap, collectItems, collectShield, wrongSFX, winKiss, winKillEnemy,
        kiss1, kiss2, kiss3, kiss4;

    void Awake() override;

    void PlayButton();
    void PlayCollectCash();
    void PlayClaimCoins();
    void PlayGlassBreak();
    void PlaySpearhitbodyRandom();
    void PlayHitTarget();
    void PlayTap();
    void PlayWinKiss();
    void PlayWinKillEnemy();
    void PlayCollectItems();
    void PlayCollectShield();
    void PlayWrongSFX();
    void PlayRandomKiss();
    void Mute();
    void UnMute();
    void Stop();
};

} // namespace ty
