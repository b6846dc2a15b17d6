/*
 * Measures a clip when its maker is built and renders the samples later, in steps or all at once.
 * Each new maker joins a process-wide waiting list, which MakeAhead works down through RunStep,
 * while Samples makes whatever is left on the spot. Each route ends in Finish, which stores the
 * samples and takes the maker off the list. The list has no lock, so makers belong on one thread.
 */
#include "platform/audio/ClipMaker.h"

#include "platform/audio/Synth.h"

#include <algorithm>
#include <chrono>

namespace ty {
namespace {

// Every maker not yet made; makers are few and live as long as the clips that use them.
std::vector<ClipMaker*>& Waiting() {
    static std::vector<ClipMaker*> waiting;
    return waiting;
}

ClipMaker* begun = nullptr; // the maker whose steps MakeAhead started, until it is made

} // namespace

const std::vector<float>& AudioClip::Samples() const { return maker ? maker->Samples() : samples; }
bool AudioClip::ready() const { return !maker || maker->made(); }

std::shared_ptr<ClipMaker> ClipMaker::Of(Recipe recipe) {
    return std::make_shared<ClipMaker>(std::move(recipe), nullptr);
}

std::shared_ptr<ClipMaker> ClipMaker::InSteps(Plan plan) {
    return std::make_shared<ClipMaker>(nullptr, plan);
}

AudioClipRef ClipMaker::Clip(std::string name, std::shared_ptr<ClipMaker> maker) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = maker->sampleRate();
    clip->pendingFrames = maker->frames();
    clip->maker = std::move(maker);
    return clip;
}

std::chrono::steady_clock::time_point ClipMaker::Until(double seconds) {
    using Clock = std::chrono::steady_clock;
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(std::max(seconds, 0.0)));
}

void ClipMaker::MakeFor(double seconds) {
    const auto until = Until(seconds);
    do
        RunStep();
    while (!made() && std::chrono::steady_clock::now() < until);
}

bool ClipMaker::MakeAhead(double seconds) {
    const auto until = Until(seconds);
    std::vector<ClipMaker*>& waiting = Waiting();
    if (waiting.empty()) return false;
    do {
        // Stays with one maker until it is made, so half-built clips don't pile up; Finish clears
        // begun, and the next pass picks the shortest one left.
        if (!begun)
            begun = *std::min_element(
                waiting.begin(), waiting.end(),
                [](const ClipMaker* a, const ClipMaker* b) { return a->frames() < b->frames(); });
        begun->RunStep();
    } while (!waiting.empty() && std::chrono::steady_clock::now() < until);
    return true;
}

int ClipMaker::waiting() { return static_cast<int>(Waiting().size()); }

ClipMaker::ClipMaker(Recipe recipe, Plan plan) : recipe_(std::move(recipe)), plan_(plan) {
    // A plan is measured on a temporary ClipSteps, so steps_ stays empty until the real making
    // starts.
    const AudioClip measured =
        synth::Measure([this] { return recipe_ ? recipe_() : plan_().Result(); });
    frames_ = measured.frames();
    sampleRate_ = measured.sampleRate;
    // The list holds raw pointers, so the destructor has to take this one out again.
    Waiting().push_back(this);
}

ClipMaker::~ClipMaker() {
    std::erase(Waiting(), this);
    if (begun == this) begun = nullptr;
}

void ClipMaker::RunStep() {
    if (made()) return;
    if (plan_ && !steps_) steps_ = plan_();
    // The call that finds no step left does the finishing: a plan of three steps takes four calls,
    // a recipe one.
    if (!steps_ || !steps_->RunNext()) Finish();
}

const std::vector<float>& ClipMaker::Samples() {
    if (!made()) Finish();
    return samples_;
}

void ClipMaker::Finish() {
    if (recipe_) {
        samples_ = recipe_().samples;
    } else {
        if (!steps_) steps_ = plan_();
        samples_ = steps_->Result().samples;
    }
    steps_.reset();
    // Emptying both is what turns made() true, so it has to come after their last use above.
    recipe_ = nullptr;
    plan_ = nullptr;
    std::erase(Waiting(), this);
    if (begun == this) begun = nullptr;
    // Voices were timed by the measured length; the samples must fill exactly that.
    samples_.resize(frames_, 0.0f);
    samples_.shrink_to_fit();
}

} // namespace ty
