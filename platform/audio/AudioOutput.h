// The backend behind the mixer: a sound device, a recorder, or nothing.
//
//   world.services().Provide<AudioOutput>(std::make_unique<RecordingAudio>());
//   auto& rec = static_cast<RecordingAudio&>(world.services().Get<AudioOutput>());
//
// The mixer tells the output about every voice it starts and stops, and once per frame
// offers itself to be pulled from. A device backend renders what it needs with
// `mixer.Mix` there and returns true; the null default returns false, and the mixer then
// advances its voices by the frame's real time so clips still end on time.
#pragma once

#include <string>
#include <string_view>

namespace ty {

class AudioMixer;

// One started voice, as a recorder sees it.
struct PlayRecord {
    double time = 0;      // real (unscaled) seconds since launch
    std::string source{}; // name of the source's object
    std::string clip{};   // clip name
    float volume = 1;     // source volume x volume scale at the start
    bool oneShot = false;
    bool loop = false;
};

class AudioOutput {
  public:
    class Default;
    virtual ~AudioOutput() = default;
    // A voice started.
    virtual void Played(const PlayRecord&) {}
    // The voices of a source were stopped by Stop() (not by reaching their end).
    virtual void Stopped(std::string_view /*source*/) {}
    // Once per frame; true when this output renders the sound with mixer.Mix: here, about
    // `realSeconds` of it each time (plus a small queue ahead), or as its device asks for
    // it (an audio callback), since Mix is what moves the voices on.
    virtual bool Pump(AudioMixer& /*mixer*/, double /*realSeconds*/) { return false; }
    // True when this output renders sound, now or once it is allowed to (a page waiting
    // for its first tap): the mixer then makes waiting clips ahead, one each frame.
    virtual bool rendersSound() const { return false; }
    // True for a device heard as the game runs (not a recorder): a clip not made yet is
    // then left silent until it is, since making it at once would stall the frame.
    virtual bool playsLive() const { return false; }
    // True for an output whose owner makes the waiting clips on a schedule of its own
    // (AudioMixer::MakeWaiting in a page's idle time): then no frame carries that work.
    virtual bool makesClipsWhenIdle() const { return false; }
};

// Silent: nothing is heard, clips still age with real time.
class AudioOutput::Default : public AudioOutput {};
using SilentAudio = AudioOutput::Default;

} // namespace ty
