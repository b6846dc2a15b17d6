/*
 * Moves a clip's playhead on unscaled time; Update does the stepping, and the public fields hold
 * the whole state.
 */
#include "platform/services/VideoPlayer.h"

#include "platform/GameObject.h"
#include "platform/World.h"

#include <cmath>

namespace ty {

void VideoPlayer::Play() {
    if (!isLooping && length > 0 && time >= length) time = 0;
    isPlaying = true;
}

void VideoPlayer::Stop() {
    isPlaying = false;
    time = 0;
}

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (!isPlaying) return;
    time += gameObject()->world().clock().unscaledDeltaTime;
    if (length <= 0 || time < length) return;
    if (isLooping) {
        // Keeps the overshoot: time 10.02 with length 10 goes on from 0.02.
        time = std::fmod(time, length);
    } else {
        // Resting exactly at length is what lets Play see the end and rewind.
        time = length;
        isPlaying = false;
    }
}

} // namespace ty
