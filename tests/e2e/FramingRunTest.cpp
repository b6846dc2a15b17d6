// Whole levels of the real scene, held frame by frame through the framing trace: what the
// camera shows of the riders, and that nothing comes near the lens.
#include "app/FramingTrace.h"
#include "app/HeadlessGame.h"
#include "game/flow/GameController.h"
#include "platform/Input.h"
#include "platform/SaveStore.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ty {
namespace {

// The optimised build holds every seed; under the sanitizers a level costs about twenty times
// as much, so there a few seeds (one single and two second duels among them) check the same
// code paths without taking most of CI's time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
constexpr unsigned long long kWonSeeds = kSanitized ? 2 : 18;
constexpr unsigned long long kLostSeeds = kSanitized ? 3 : 12;
constexpr unsigned long long kOpeningSeeds = kSanitized ? 1 : 3;

std::vector<FramingSample> PlayLevel(unsigned long long seed, Autoplay mode) {
    Options o;
    o.headless = true;
    o.seed = seed;
    o.autoplay = mode;
    HeadlessSession s(o, std::make_unique<MemoryStore>());
    std::vector<FramingSample> frames;
    // The frame that ends the level already shows the reloaded scene.
    while (s.StepFrame() && s.levelsEnded() == 0)
        frames.push_back(SampleFraming(s.world()));
    return frames;
}

bool IsDuelView(const std::string& v) {
    return v == "vcamEnd" || v == "vcamFront" || v == "vcamTop";
}
bool Shown(const RiderOnScreen& r) { return r.present && r.spot.onScreen; }

struct Duel {
    size_t start = 0, clash = 0;
    bool fall = false; // a rider fell at the clash (else the shield saved the player)
};

// A duel runs from the frame its first view goes live to the clash: the slow motion of a
// fall, or the gameplay view coming back when a shield saves the player.
std::vector<Duel> Duels(const std::vector<FramingSample>& f) {
    std::vector<Duel> out;
    for (size_t i = 1; i < f.size(); ++i) {
        if (f[i].view != "vcamEnd" || IsDuelView(f[i - 1].view)) continue;
        Duel d{i, i, false};
        while (d.clash + 1 < f.size() && f[d.clash].timeScale >= 1 &&
               f[d.clash].view != "camGameplay")
            ++d.clash;
        d.fall = f[d.clash].timeScale < 1;
        out.push_back(d);
        i = d.clash;
    }
    return out;
}

// Each rule reports the first frame of a run that breaks it, not every one.
#define FIRST_FAILURE(cond, msg)                                                                   \
    if (!(cond)) {                                                                                 \
        ADD_FAILURE() << run << msg;                                                               \
        break;                                                                                     \
    }

// Checks one level; returns the duels found.
std::vector<Duel> CheckFraming(const std::vector<FramingSample>& f, const std::string& run) {
    for (const FramingSample& s : f) {
        FIRST_FAILURE(Shown(s.player), ": the player off screen at " << s.t << " s in " << s.view);
    }
    for (const FramingSample& s : f) {
        FIRST_FAILURE(s.nearest.empty() || s.nearestGap > 0,
                      ": " << s.nearest << " cuts the near plane at " << s.t << " s");
    }
    for (const FramingSample& s : f) { // no view of the game is meant as a close-up
        FIRST_FAILURE(s.largestShare <= 1.0f / 3,
                      ": " << s.largest << " covers " << s.largestShare << " at " << s.t << " s");
    }
    std::vector<Duel> duels = Duels(f);
    for (const Duel& d : duels) {
        for (size_t i = d.start; i <= d.clash; ++i) {
            FIRST_FAILURE(Shown(f[i].player) && Shown(f[i].finalOpponent),
                          ": a rider off screen as they close, at " << f[i].t << " s");
        }
        if (!d.fall) continue;
        const bool playerFell = f[d.clash].player.fallen;
        bool shook = false, flashed = false;
        // The loser's fall: on screen while the clash's view holds.
        for (size_t i = d.clash; i < f.size() && f[i].view == "vcamTop"; ++i) {
            const RiderOnScreen& loser = playerFell ? f[i].player : f[i].finalOpponent;
            FIRST_FAILURE(loser.fallen && Shown(loser), ": the fall off screen at " << f[i].t);
            if (f[i].timeScale < 1) {
                shook = shook || f[i].shake > 0;
                flashed = flashed || f[i].flash > 0;
            }
        }
        EXPECT_TRUE(shook && flashed) << run << ": the clash shakes and flashes in slow motion";
    }
    return duels;
}

TEST(FramingRunTest, WonLevelsFrameTheJoustTheFallAndTheCutScene) {
    for (unsigned long long seed = 1; seed <= kWonSeeds; ++seed) {
        const std::string run = "won, seed " + std::to_string(seed);
        std::vector<FramingSample> f = PlayLevel(seed, Autoplay::Win);
        std::vector<Duel> duels = CheckFraming(f, run);
        ASSERT_EQ(duels.size(), 1u) << run;
        EXPECT_TRUE(duels[0].fall && f[duels[0].clash].finalOpponent.fallen) << run;
        bool wedding = false;
        for (const FramingSample& s : f)
            wedding = wedding || s.view == "vcamWedding";
        EXPECT_TRUE(wedding) << run;
    }
}

// Seeds 2, 3, 4, 6, 7, 8 and 12 carry a shield to the end: a lost joust, a second one.
TEST(FramingRunTest, LostLevelsAndSecondDuelsFrameBothRidersAndTheFall) {
    const std::vector<unsigned long long> secondDuel = {2, 3, 4, 6, 7, 8, 12};
    for (unsigned long long seed = 1; seed <= kLostSeeds; ++seed) {
        const std::string run = "lost, seed " + std::to_string(seed);
        std::vector<FramingSample> f = PlayLevel(seed, Autoplay::Lose);
        std::vector<Duel> duels = CheckFraming(f, run);
        const bool twice =
            std::find(secondDuel.begin(), secondDuel.end(), seed) != secondDuel.end();
        ASSERT_EQ(duels.size(), twice ? 2u : 1u) << run;
        if (twice) {
            EXPECT_FALSE(duels[0].fall) << run << ": the shield saves the first";
        }
        EXPECT_TRUE(duels.back().fall && f[duels.back().clash].player.fallen) << run;
    }
}

// The opening: the title held for a while, a tap, and the hand-over into the run.
constexpr double kTapAt = 2.0;
const char* const kTitleControls[] = {"TapToStartClicked", "ShowSettingsMenu", "openRateURL",
                                      "Wordmark",          "currentLevelText", "moneyHolder",
                                      "levelStar1",        "levelStar2",       "levelStar3"};

struct Area {
    std::string name;
    Vector2 lo, hi; // normalised, from the top left
};

struct OpeningFrame {
    FramingSample sample;
    std::vector<Area> controls; // the title's, as shown this frame
    bool started = false;       // the run has started (rays may be cast from the next frame)
    Vector3 position{0.0f};
    Quaternion rotation = kIdentity;
    float fieldOfView = 0;
};

std::vector<Area> ShownControls(World& w) {
    std::vector<Area> out;
    const float width = static_cast<float>(Screen::width()),
                height = static_cast<float>(Screen::height());
    for (const auto& o : w.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (std::find_if(std::begin(kTitleControls), std::end(kTitleControls),
                         [&](const char* n) { return o->name == n; }) == std::end(kTitleControls))
            continue;
        if (auto* rt = o->GetComponent<RectTransform>()) {
            const Rect r = rt->ScreenRect();
            out.push_back({o->name,
                           {r.min.x / width, 1 - r.max().y / height},
                           {r.max().x / width, 1 - r.min.y / height}});
        }
    }
    return out;
}

// `staged` false takes the opening's own move away, leaving the views and their blend.
std::vector<OpeningFrame> PlayOpening(unsigned long long seed, bool staged) {
    Options o;
    o.headless = true;
    o.seed = seed;
    o.seconds = kTapAt + 2.5;
    InputScript script;
    script.presses.push_back({kTapAt, ScriptedPress::Kind::Control, "TapToStartClicked"});
    HeadlessSession s(o, std::make_unique<MemoryStore>(), nullptr, nullptr, script);
    std::vector<OpeningFrame> frames;
    while (s.StepFrame()) {
        World& w = s.world();
        if (!staged) w.System<CameraBrain>().staging = nullptr;
        OpeningFrame f;
        f.sample = SampleFraming(w);
        f.controls = ShownControls(w);
        GameController* gc = GameController::Instance.get();
        f.started = gc && gc->isGameStarted;
        if (Camera* cam = Camera::MainOf(w)) {
            f.position = cam->transform()->position();
            f.rotation = cam->transform()->rotation();
            f.fieldOfView = cam->fieldOfView;
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

bool Clear(const ScreenBox& body, const std::vector<Area>& controls) {
    return std::none_of(controls.begin(), controls.end(),
                        [&](const Area& c) { return body.Overlaps(c.lo, c.hi); });
}

TEST(FramingRunTest, TheTitleFramesTheKnightWholeAndTheHandOverKeepsItInView) {
    for (unsigned long long seed = 1; seed <= kOpeningSeeds; ++seed) {
        const std::string run = "opening, seed " + std::to_string(seed);
        const std::vector<OpeningFrame> f = PlayOpening(seed, true);
        std::vector<FramingSample> samples;
        size_t title = 0, handOver = 0;
        for (const OpeningFrame& frame : f) {
            samples.push_back(frame.sample);
            title += frame.sample.view == "camIntro";
            handOver += frame.sample.view == "camGameplay" && frame.sample.blending;
        }
        EXPECT_GT(title, 100u) << run;
        EXPECT_GT(handOver, 100u) << run; // the whole two seconds of the blend
        for (const OpeningFrame& frame : f) {
            const FramingSample& s = frame.sample;
            if (s.view != "camIntro") continue;
            // A 9:21 phone shows the middle 0.76 of this picture's width at the same height.
            const bool narrow = s.player.body.lo.x >= 0.12f && s.player.body.hi.x <= 0.88f;
            FIRST_FAILURE(s.player.body.inside() && narrow && Clear(s.player.body, frame.controls),
                          ": the knight cut or under a control on the title at " << s.t);
        }
        for (const FramingSample& s : samples) {
            if (s.view != "camGameplay" || !s.blending) continue;
            FIRST_FAILURE(Shown(s.player) && s.player.body.visibleShare() >= 0.5f,
                          ": the knight out of the hand-over at "
                              << s.t << " (" << s.player.body.visibleShare() << " in view)");
        }
        CheckFraming(samples, run);
    }
}

// The run's first throws aim through the camera from the frame the run starts: from there
// on it stands exactly where the views and their blend put it, as if nothing were staged.
TEST(FramingRunTest, TheOpeningMoveEndsOnTheBlendBeforeTheRunStarts) {
    for (unsigned long long seed = 1; seed <= kOpeningSeeds; ++seed) {
        const std::string run = "opening, seed " + std::to_string(seed);
        const std::vector<OpeningFrame> staged = PlayOpening(seed, true);
        const std::vector<OpeningFrame> plain = PlayOpening(seed, false);
        ASSERT_EQ(staged.size(), plain.size()) << run;
        size_t moved = 0, held = 0;
        for (size_t i = 0; i < staged.size(); ++i) {
            const OpeningFrame &a = staged[i], &b = plain[i];
            ASSERT_EQ(a.started, b.started) << run << ", frame " << i;
            if (!a.started) {
                moved += a.position != b.position;
                continue;
            }
            ++held;
            FIRST_FAILURE(a.position == b.position && a.rotation == b.rotation &&
                              a.fieldOfView == b.fieldOfView,
                          ": the camera off the blend at frame " << i << " once the run started");
        }
        EXPECT_GT(moved, 100u) << run; // the title and the move staged a picture of their own
        EXPECT_GT(held, 30u) << run;
    }
}

} // namespace
} // namespace ty
