// Sounds the scene binds to what it shows: the throw of a lance (the knight's attack
// animation), the taps of the joust, and the music under everything.
//
//   knight->AddComponent<AttackWhoosh>();          // beside the knight's Animator and AudioSource
//   player->AddComponent<JoustTapSound>();         // beside the player's CharacterControl
//   music->AddComponent<MusicPlayer>();            // beside a looping AudioSource
//
// The scene's own sources stay as quiet as the sound manager's: with the sound switch off
// a whoosh is silent too. Only the music switch silences the music.
#pragma once

#include "content/KeptComponent.h"
#include "platform/Component.h"

namespace ty {
class Animator;
class CharacterControl;
} // namespace ty

namespace ty::content {

// The sound switch as the sound manager's source carries it: 1 on, 0 off.
float SoundSwitchVolume();

// Plays its AudioSource's clip whenever the Animator on its object enters "Attack".
class AttackWhoosh : public Component {
  public:
    float volume = 1;
    void LateUpdate() override;

  private:
    bool attacking_ = false;
    float lastTime_ = 0;
    KeptComponent<Animator> animator_;
};

// Each tap while the rider fills the joust's meter plays the sound manager's tap.
class JoustTapSound : public Component {
  public:
    void Update() override;

  private:
    KeptComponent<CharacterControl> rider_;
};

// The music: starts with the first scene, plays on across reloads, and follows the
// settings' music switch (as its look shows it), fading rather than cutting.
class MusicPlayer : public Component {
  public:
    float volume = 0.45f;     // when the switch is on
    float fadeSeconds = 0.4f; // real time

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    bool on_ = true;
};

} // namespace ty::content
