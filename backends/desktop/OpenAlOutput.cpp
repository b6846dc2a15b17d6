#include "backends/desktop/OpenAlOutput.h"

#include "platform/audio/AudioMixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ty {

namespace {

// Sound libraries report every backend they try on standard error; a machine without a
// sound device should cost one line, ours, so their chatter is muted while we look.
ALCdevice* OpenQuietly() {
    std::fflush(stderr);
    const int saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, 2);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
}

} // namespace

OpenAlOutput::OpenAlOutput() {
    ALCdevice* device = OpenQuietly();
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        std::fprintf(stderr, "no sound device: the game plays silent\n");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return;
    }
    device_ = device;
    context_ = context;
    alGenSources(1, &source_);
    alGenBuffers(kBuffers, buffers_);
    free_.assign(buffers_, buffers_ + kBuffers);
    mix_.resize(size_t(kFramesPerBuffer) * 2);
    pcm_.resize(mix_.size());
}

OpenAlOutput::~OpenAlOutput() {
    if (!context_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlOutput::Fill(AudioMixer& mixer, unsigned buffer) {
    std::fill(mix_.begin(), mix_.end(), 0.0f);
    mixer.Mix(mix_.data(), kFramesPerBuffer, kSampleRate);
    for (size_t i = 0; i < mix_.size(); ++i)
        pcm_[i] = static_cast<short>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(), ALsizei(pcm_.size() * sizeof(short)),
                 kSampleRate);
    alSourceQueueBuffers(source_, 1, &buffer);
}

// Keeps the queue full: the device's pace, not the frame rate, sets how much is mixed,
// so voices age exactly as fast as they are heard.
bool OpenAlOutput::Pump(AudioMixer& mixer, double) {
    if (!context_) return false;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(source_, 1, &done);
        free_.push_back(done);
    }
    for (unsigned buffer : free_)
        Fill(mixer, buffer);
    free_.clear();
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_); // first start, or after a stall
    return true;
}

} // namespace ty
