#include "platform/audio/ClipMaker.h"

#include "platform/audio/Synth.h"

#include <algorithm>

namespace ty {
namespace {

// Every maker not yet made; makers are few and live as long as the clips that use them.
std::vector<ClipMaker*>& Waiting() {
    static std::vector<ClipMaker*> waiting;
    return waiting;
}

} // namespace

const std::vector<float>& AudioClip::Samples() const { return maker ? maker->Samples() : samples; }

std::shared_ptr<ClipMaker> ClipMaker::Of(Recipe recipe) {
    return std::make_shared<ClipMaker>(std::move(recipe));
}

AudioClipRef ClipMaker::Clip(std::string name, std::shared_ptr<ClipMaker> maker) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = maker->sampleRate();
    clip->pendingFrames = maker->frames();
    clip->maker = std::move(maker);
    return clip;
}

bool ClipMaker::MakeNext() {
    std::vector<ClipMaker*>& waiting = Waiting();
    if (waiting.empty()) return false;
    auto shortest = std::min_element(waiting.begin(), waiting.end(),
                                     [](const ClipMaker* a, const ClipMaker* b) {
                                         return a->frames() < b->frames();
                                     });
    (*shortest)->Samples();
    return true;
}

int ClipMaker::waiting() { return static_cast<int>(Waiting().size()); }

ClipMaker::ClipMaker(Recipe recipe) : recipe_(std::move(recipe)) {
    const AudioClip measured = synth::Measure(recipe_);
    frames_ = measured.frames();
    sampleRate_ = measured.sampleRate;
    Waiting().push_back(this);
}

ClipMaker::~ClipMaker() { std::erase(Waiting(), this); }

const std::vector<float>& ClipMaker::Samples() {
    if (!recipe_) return samples_;
    Recipe recipe = std::move(recipe_);
    recipe_ = nullptr;
    std::erase(Waiting(), this);
    samples_ = recipe().samples;
    // Voices were timed by the measured length; the samples must fill exactly that.
    samples_.resize(frames_, 0.0f);
    samples_.shrink_to_fit();
    return samples_;
}

} // namespace ty
