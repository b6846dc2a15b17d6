/*
 * Polls the scene every frame and turns what it sees into sound: an animator entering its attack
 * state, a tap while the rider's meter accepts taps, and the look of the music switch. The whoosh
 * scales its volume by the sound manager's source, while the music follows only its own switch.
 * One shared reference names the music player that stays alive across scene loads; the player's
 * methods compare themselves with it, so a second copy does nothing but remove itself.
 */
#include "content/SoundCues.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/rider/CharacterControl.h"
#include "game/ui/UIManager.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace ty::content {

namespace {
// Claimed by the first player to wake and compared again in its later calls.
Ref<MusicPlayer> theMusic;
} // namespace

// Without a manager or its source this answers 1, so a whoosh still sounds at its own volume.
float SoundSwitchVolume() {
    SoundManager* sound = SoundManager::Instance.get();
    AudioSource* source = sound ? sound->audioSource.get() : nullptr;
    return source ? source->volume : 1.0f;
}

void AttackWhoosh::LateUpdate() {
    Animator* anim = animator_.Of(*this);
    if (!anim) return;
    const bool heading = anim->IsInTransition() ? anim->nextStateName() == "Attack"
                                                : anim->currentStateName() == "Attack";
    // During a transition the incoming state's clock counts. Time running backwards marks a
    // restart: 0.8 then 0.05 plays again, 0.3 then 0.35 does not.
    const float t = anim->IsInTransition() ? anim->nextNormalizedTime() : anim->normalizedTime();
    // A new attack: the state is entered, or entered again from the start.
    if (heading && (!attacking_ || t < lastTime_)) {
        if (AudioSource* source = GetComponent<AudioSource>()) {
            source->volume = volume * SoundSwitchVolume();
            source->PlayOneShot(source->clip);
        }
    }
    attacking_ = heading;
    lastTime_ = t;
}

void JoustTapSound::Update() {
    CharacterControl* rider = rider_.Of(*this);
    if (!rider || !rider->startEndTaping || !Input::GetPointerDown()) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayTap();
}

void MusicPlayer::Awake() {
    if (theMusic && theMusic.get() != this) {
        Destroy(gameObject()); // a reload brought a second one: the first plays on
        return;
    }
    theMusic = this;
    DontDestroyOnLoad(gameObject());
}

void MusicPlayer::Start() {
    if (theMusic.get() != this) return; // the copy that is on its way out
    if (auto* source = GetComponent<AudioSource>()) {
        source->loop = true;
        // Starts silent; LateUpdate raises it to the target.
        source->volume = 0;
        source->Play();
    }
}

void MusicPlayer::LateUpdate() {
    if (theMusic.get() != this) return;
    // The switch's look is the state it stores; between scenes there is none to read.
    if (GameController* game = GameController::Instance.get())
        if (UIManager* ui = game->uIManager.get())
            if (Image* button = ui->MusicButton.get()) on_ = button->sprite == ui->greenImage;
    auto* source = GetComponent<AudioSource>();
    if (!source) return;
    const float target = on_ ? volume : 0.0f;
    // With the defaults a 16 ms frame moves the volume by 0.45 * 0.016 / 0.4 = 0.018, so a full
    // fade takes 0.4 s. The lower bound on fadeSeconds prevents a division by zero, and min and
    // max below stop at the target.
    const float step = volume * Time::unscaledDeltaTime() / std::max(fadeSeconds, 0.01f);
    source->volume = source->volume < target ? std::min(target, source->volume + step)
                                             : std::max(target, source->volume - step);
}

} // namespace ty::content
