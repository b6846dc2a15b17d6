// The scene's own sounds on the real scene: the music and its switch, the throw, the taps.
#include "app/HeadlessGame.h"
#include "backends/headless/RecordingAudio.h"
#include "game/audio/SoundManager.h"
#include "platform/SaveStore.h"
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

namespace ty {
namespace {

struct Session {
    explicit Session(Options o, const std::string& script = "") {
        InputScript input;
        std::string error;
        EXPECT_TRUE(ParseInputScript(script, input, error)) << error;
        o.headless = true;
        if (!o.seed) o.seed = 3;
        game = std::make_unique<HeadlessSession>(o, std::make_unique<MemoryStore>(), nullptr,
                                                 nullptr, input);
        auto rec = std::make_unique<RecordingAudio>();
        audio = rec.get();
        game->world().services().Provide<AudioOutput>(std::move(rec));
    }
    void RunUntil(double seconds) {
        while (game->world().clock().unscaledTime + 1e-9 < seconds && game->StepFrame()) {
        }
    }
    AudioSource* Source(const char* object) {
        GameObject* g = game->world().Find(object);
        return g ? g->GetComponent<AudioSource>() : nullptr;
    }
    std::unique_ptr<HeadlessSession> game;
    RecordingAudio* audio = nullptr;
};

TEST(SoundCuesTest, TheMusicPlaysOnUntilTheMusicSwitchAloneSilencesIt) {
    Options o;
    o.seconds = 6;
    Session s(o, "1.0 press ShowSettingsMenu\n1.5 press SoundSettingClicked\n"
                 "2.5 press MusicSettingClicked\n3.5 press MusicSettingClicked\n");
    s.RunUntil(1.4);
    AudioSource* music = s.Source("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    const float on = music->volume;
    EXPECT_GT(on, 0.2f);

    s.RunUntil(2.4); // the sound switch mutes the effects, not the music
    EXPECT_EQ(SoundManager::Instance->audioSource->volume, 0.0f);
    EXPECT_FLOAT_EQ(music->volume, on);

    s.RunUntil(3.4); // the music switch fades it out, even with the game paused
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_TRUE(music->isPlaying());

    s.RunUntil(4.4);
    EXPECT_FLOAT_EQ(music->volume, on);
}

TEST(SoundCuesTest, AWonLevelIsHeardThrowTapFanfareAndKissWithOneMusicAcrossTheReload) {
    Options o;
    o.autoplay = Autoplay::Win;
    o.levels = 2;
    Session s(o);
    s.RunUntil(600);
    ASSERT_EQ(s.game->levelsEnded(), 2);
    EXPECT_GT(s.audio->Count("throwSpear"), 0);
    EXPECT_GT(s.audio->Count("tap"), 0);
    EXPECT_EQ(s.audio->Count("fanfare"), 2); // one per win cut-scene
    EXPECT_EQ(s.audio->Count("winKiss"), 2);
    EXPECT_EQ(s.audio->Count("music"), 1); // started once, never restarted by a reload
    ASSERT_NE(s.Source("Music"), nullptr);
    EXPECT_TRUE(s.Source("Music")->isPlaying());
}

} // namespace
} // namespace ty
