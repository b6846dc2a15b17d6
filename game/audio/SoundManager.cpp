/*
 * Plays each effect as a one-shot on a single source, so overlapping sounds share one volume and
 * one Stop. Awake settles Instance and then fetches the source from its own object, which must
 * therefore carry the AudioSource. The random methods only choose a clip and then take the same
 * path as the rest.
 */
#include "game/audio/SoundManager.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"

namespace ty {

namespace {
// An unset clip or a source that is gone makes this a silent no-op, so the Play methods need no
// checks.
void OneShot(const Ref<AudioSource>& source, const AudioClipRef& clip) {
    if (!clip) return;
    if (auto* s = source.get()) s->PlayOneShot(clip, 1.0f);
}
} // namespace

void SoundManager::Awake() {
    if (!Instance) {
        Instance = this;
        DontDestroyOnLoad(gameObject());
    } else if (Instance.get() != this) {
        Destroy(gameObject());
    }
    audioSource = GetComponent<AudioSource>();
}

void SoundManager::PlayButton() { OneShot(audioSource, Button); }
void SoundManager::PlayCollectCash() { OneShot(audioSource, collectCash); }
void SoundManager::PlayClaimCoins() { OneShot(audioSource, claimCoins); }
void SoundManager::PlayGlassBreak() { OneShot(audioSource, glassBreak); }
void SoundManager::PlayHitTarget() { OneShot(audioSource, hitTarget); }
void SoundManager::PlayTap() { OneShot(audioSource, tap); }
void SoundManager::PlayWinKiss() { OneShot(audioSource, winKiss); }
void SoundManager::PlayWinKillEnemy() { OneShot(audioSource, winKillEnemy); }
void SoundManager::PlayCollectItems() { OneShot(audioSource, collectItems); }
void SoundManager::PlayCollectShield() { OneShot(audioSource, collectShield); }
void SoundManager::PlayWrongSFX() { OneShot(audioSource, wrongSFX); }

void SoundManager::PlaySpearhitbodyRandom() {
    OneShot(audioSource, Random::Int(1, 2) == 1 ? spearhitbody1 : spearhitbody2);
}

void SoundManager::PlayRandomKiss() {
    // Pointers spare copying four shared_ptrs; a draw of 1 lands on index 0, kiss1.
    const AudioClipRef* clips[] = {&kiss1, &kiss2, &kiss3, &kiss4};
    OneShot(audioSource, *clips[Random::Int(1, 4) - 1]);
}

void SoundManager::Mute() {
    if (auto* s = audioSource.get()) s->volume = 0.0f;
}
// Goes to full volume, whatever it was before Mute.
void SoundManager::UnMute() {
    if (auto* s = audioSource.get()) s->volume = 1.0f;
}
void SoundManager::Stop() {
    if (auto* s = audioSource.get()) s->Stop();
}

} // namespace ty
