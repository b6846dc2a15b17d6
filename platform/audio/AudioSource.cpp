#include "platform/audio/AudioSource.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioMixer.h"

namespace ty {

AudioMixer& AudioSource::mixer() const { return gameObject()->world().System<AudioMixer>(); }

// A disabled source plays nothing: its voice would never be stopped by OnDisable.
void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    mixer().Start(*this, clip, 1, loop, false);
}

void AudioSource::Stop() { mixer().StopSource(*this, true); }

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    mixer().Start(*this, std::move(oneShot), volumeScale, false, true);
}

bool AudioSource::isPlaying() const { return mixer().IsPlaying(*this); }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

// A disabled or dead source goes quiet, as it would on a real device.
void AudioSource::OnDisable() { Silence(); }
void AudioSource::OnDestroy() { Silence(); }

void AudioSource::Silence() {
    if (auto* m = gameObject()->world().FindSystem<AudioMixer>()) m->StopSource(*this, false);
}

} // namespace ty
