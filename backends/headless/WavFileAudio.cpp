/*
 * Renders the mixer's sound into a PCM WAV file, in step with the real time it is given. Open
 * writes a header for zero frames, Pump turns seconds into whole frames and hands them to Render
 * in chunks, and Close goes back to write the final sizes. A failed write is remembered in failed_
 * and shows in the result of Open or Close, not in that of Pump.
 */
#include "backends/headless/WavFileAudio.h"

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ty {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr int kChunkFrames = 1024; // rendered in pieces of this many frames
constexpr long kHeaderBytes = 44;

// WAV numbers are stored lowest byte first: 44100 (0xAC44) becomes 44 AC 00 00.
void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// The canonical 44-byte PCM header for `frames` frames of sound.
void Header(unsigned char* h, int64_t frames) {
    const uint32_t data = static_cast<uint32_t>(frames * kChannels * kBytesPerSample);
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    PutU32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1); // PCM
    PutU16(h + 22, kChannels);
    PutU32(h + 24, WavFileAudio::kSampleRate);
    PutU32(h + 28, WavFileAudio::kSampleRate * kChannels * kBytesPerSample);
    PutU16(h + 32, kChannels * kBytesPerSample);
    PutU16(h + 34, 8 * kBytesPerSample);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, data);
}

} // namespace

WavFileAudio::WavFileAudio() : mix_(size_t(kChunkFrames) * kChannels), pcm_(mix_.size()) {}

WavFileAudio::~WavFileAudio() { Close(); }

bool WavFileAudio::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    unsigned char h[kHeaderBytes];
    Header(h, 0);
    failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
    frames_ = 0;
    owed_ = 0;
    return !failed_;
}

bool WavFileAudio::Close() {
    if (!file_) return !failed_;
    unsigned char h[kHeaderBytes];
    Header(h, frames_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, file_) != sizeof h)
        failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

bool WavFileAudio::Pump(AudioMixer& mixer, double realSeconds) {
    if (!file_) return false;
    owed_ += realSeconds * kSampleRate;
    // Whole frames only; the fraction waits for the next call, so no time is lost.
    int frames = static_cast<int>(std::floor(owed_ + 1e-6));
    // At 1/144 s a call owes 306.25 frames: 306 are rendered and 0.25 waits. The 1e-6 above keeps
    // 734.9999999 from becoming 734; owed_ may then dip just below zero, which the next call evens
    // out.
    owed_ -= frames;
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        Render(mixer, n);
        frames -= n;
    }
    return true;
}

void WavFileAudio::Render(AudioMixer& mixer, int frames) {
    mixer.Mix(mix_.data(), frames, kSampleRate);
    const size_t count = size_t(frames) * kChannels;
    // Without the clamp a mix louder than 1.0 would not fit into 16 bits.
    for (size_t i = 0; i < count; ++i)
        pcm_[i] = static_cast<int16_t>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    if (std::fwrite(pcm_.data(), sizeof(int16_t), count, file_) != count) failed_ = true;
    frames_ += frames;
}

} // namespace ty
