// A sound emitter on a GameObject: one main voice plus any number of one-shots.
//
//   auto* src = go->AddComponent<AudioSource>();
//   src->clip = horseRun; src->loop = true; src->Play();   // replaces the main voice
//   src->PlayOneShot(coin);                                // overlaps whatever plays
//   src->volume = 0;                                       // mutes all of its voices now
//
// Voices live in the world's AudioMixer. `volume` is read while mixing, so changing it
// affects voices already playing. Disabling or destroying the source stops its voices,
// and a disabled source (or one on an inactive object) plays nothing.
#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace ty {

class AudioMixer;

class AudioSource : public Component {
  public:
    AudioClipRef clip;        // what Play() plays
    bool loop = false;        // Play() loops `clip` until Stop()
    float volume = 1;         // 0..1, applies to the main voice and every one-shot
    bool playOnAwake = false; // Play() when the object is created

    // Starts `clip` on the main voice (looping if `loop`), replacing what it played.
    void Play();
    // Stops the main voice and every one-shot of this source.
    void Stop();
    // Plays `oneShot` once on top of whatever is playing; several may overlap.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);
    // True while any voice of this source (main or one-shot) is sounding.
    bool isPlaying() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioMixer& mixer() const;
    void Silence();
};

} // namespace ty
