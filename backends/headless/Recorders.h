// Installs every headless recorder of this folder in one go (tests, headless runs).
//
//   HeadlessRecorders rec = InstallRecorders(world.services());
//   ... rec.audio->plays, rec.publisher->events, rec.links->opened ...
//
// The services own the recorders; the pointers stay valid while the world lives.
#pragma once

#include "backends/headless/RecordingAudio.h"
#include "backends/headless/RecordingFeedback.h"
#include "backends/headless/RecordingLinks.h"
#include "backends/headless/RecordingPublisher.h"
#include "platform/Services.h"

#include <memory>

namespace ty {

// Builds the recording services, registers them and hands back a plain pointer to each, so a
// caller can read what was played, published or opened. InstallRecorders goes through the same
// steps for each recorder: note the address, then move the ownership into the services. The
// pointers here own nothing and must not be deleted.
struct HeadlessRecorders {
    RecordingAudio* audio = nullptr;
    RecordingPublisher* publisher = nullptr;
    RecordingFeedback* feedback = nullptr;
    RecordingHaptics* haptics = nullptr;
    RecordingLinks* links = nullptr;
};

inline HeadlessRecorders InstallRecorders(Services& services) {
    HeadlessRecorders r;
    auto provide = [&](auto owned, auto*& out) {
        // The address has to be taken before the move: std::move(owned) leaves the unique_ptr
        // empty, and get() would then give null.
        out = owned.get();
        using Recorder = typename decltype(owned)::element_type;
        // The branch is chosen at compile time from the recorder's base class. The last else takes
        // whatever matched nothing above, so a recorder for a further interface needs its own
        // branch before it.
        if constexpr (std::is_base_of_v<AudioOutput, Recorder>)
            services.Provide<AudioOutput>(std::move(owned));
        else if constexpr (std::is_base_of_v<Publisher, Recorder>)
            services.Provide<Publisher>(std::move(owned));
        else if constexpr (std::is_base_of_v<FeedbackOutput, Recorder>)
            services.Provide<FeedbackOutput>(std::move(owned));
        else if constexpr (std::is_base_of_v<Haptics, Recorder>)
            services.Provide<Haptics>(std::move(owned));
        else
            services.Provide<Links>(std::move(owned));
    };
    provide(std::make_unique<RecordingAudio>(), r.audio);
    provide(std::make_unique<RecordingPublisher>(), r.publisher);
    provide(std::make_unique<RecordingFeedback>(), r.feedback);
    provide(std::make_unique<RecordingHaptics>(), r.haptics);
    provide(std::make_unique<RecordingLinks>(), r.links);
    return r;
}

} // namespace ty
