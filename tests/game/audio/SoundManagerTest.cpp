/*
 * Drives a sound manager in a headless world and checks what reaches the audio output, where a
 * recorder takes the place of a real one. The recorder goes in while the fixture is constructed;
 * each test then calls Build, which loads the scene holding the manager and fills the pointer that
 * effects are played through. From there a test plays effects and reads the recorded entries back
 * for clip, source and volume, or reloads the scene to see which manager remains.
 */
#include "game/audio/SoundManager.h"
#include "backends/headless/RecordingAudio.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace ty::test {
namespace {

class SoundManagerTest : public WorldTest {
  protected:
    SoundManagerTest() {
        auto rec = std::make_unique<RecordingAudio>();
        // The world takes ownership of the recorder on the next line, so this pointer only looks
        // at it and must not be deleted.
        audio = rec.get();
        world.services().Provide<AudioOutput>(std::move(rec));
    }
    SoundManager* sound = nullptr;
    RecordingAudio* audio = nullptr;

    void Build() {
        world.RegisterScene(0, [](World& w) { AddSoundManager(w); });
        world.LoadSceneNow(0);
        sound = SoundManager::Instance.get();
        ASSERT_NE(sound, nullptr);
        StepFrames(1);
    }
};

struct EffectCase {
    void (*play)(SoundManager&);
    const char* clip;
};

class SoundManagerEffects : public SoundManagerTest,
                            public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundManagerEffects, PlayAsAOneShotOnTheManagersSource) {
    Build();
    GetParam().play(*sound);
    // The recorder is not cleared after Build, so a count of one also shows that loading the scene
    // played nothing by itself.
    ASSERT_EQ(audio->plays.size(), 1u);
    EXPECT_EQ(audio->plays[0].clip, GetParam().clip);
    EXPECT_EQ(audio->plays[0].source, "SoundManager");
    EXPECT_TRUE(audio->plays[0].oneShot);
    EXPECT_EQ(audio->plays[0].volume, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Each, SoundManagerEffects,
    ::testing::Values(EffectCase{[](SoundManager& s) { s.PlayButton(); }, "Button"},
                      EffectCase{[](SoundManager& s) { s.PlayCollectCash(); }, "collectCash"},
                      EffectCase{[](SoundManager& s) { s.PlayClaimCoins(); }, "claimCoins"},
                      EffectCase{[](SoundManager& s) { s.PlayGlassBreak(); }, "glassBreak"},
                      EffectCase{[](SoundManager& s) { s.PlayHitTarget(); }, "hitTarget"},
                      EffectCase{[](SoundManager& s) { s.PlayTap(); }, "tap"},
                      EffectCase{[](SoundManager& s) { s.PlayWinKiss(); }, "winKiss"},
                      EffectCase{[](SoundManager& s) { s.PlayWinKillEnemy(); }, "winKillEnemy"},
                      EffectCase{[](SoundManager& s) { s.PlayCollectItems(); }, "collectItems"},
                      EffectCase{[](SoundManager& s) { s.PlayCollectShield(); }, "collectShield"},
                      EffectCase{[](SoundManager& s) { s.PlayWrongSFX(); }, "wrongSFX"}));

TEST_F(SoundManagerTest, TwoEffectsInOneFrameBothPlay) {
    Build();
    // No frame is stepped between the calls, so two requests for the same clip must not be merged
    // into one.
    sound->PlayCollectCash();
    sound->PlayCollectCash();
    sound->PlayHitTarget();
    EXPECT_EQ(audio->Count("collectCash"), 2);
    EXPECT_EQ(audio->Count("hitTarget"), 1);
}

TEST_F(SoundManagerTest, MutingSilencesLaterEffectsAndUnmutingRestoresFullVolume) {
    Build();
    // Starting from 0.4 tells a reset from a restore: a manager that put the earlier volume back
    // would play the last effect at 0.4, not 1.
    sound->audioSource->volume = 0.4f;
    sound->Mute();
    sound->PlayCollectCash();
    // Effects played while muted are still recorded, at volume 0, which is why three plays are
    // counted below.
    StepFrames(3);
    sound->PlayGlassBreak();
    sound->UnMute();
    sound->PlayButton();
    ASSERT_EQ(audio->plays.size(), 3u);
    EXPECT_EQ(audio->plays[0].volume, 0);
    EXPECT_EQ(audio->plays[1].volume, 0);
    EXPECT_EQ(audio->plays[2].volume, 1) << "no remembered volume";
    EXPECT_EQ(sound->audioSource->volume, 1);
}

TEST_F(SoundManagerTest, TheSpearHitPlaysExactlyOneOfItsTwoClips) {
    Build();
    std::set<std::string> heard;
    // Clearing in each round lets the size check catch a call that plays both clips or none; the
    // set then shows that both turn up.
    for (int i = 0; i < 60; ++i) {
        audio->Clear();
        sound->PlaySpearhitbodyRandom();
        ASSERT_EQ(audio->plays.size(), 1u);
        heard.insert(audio->plays[0].clip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"spearhitbody1", "spearhitbody2"}));
}

TEST_F(SoundManagerTest, TheRandomKissPlaysExactlyOneOfItsFourClips) {
    Build();
    std::set<std::string> heard;
    // At equal odds a given clip stays unheard through 120 rounds with a chance of 0.75^120, about
    // 1e-15.
    for (int i = 0; i < 120; ++i) {
        audio->Clear();
        sound->PlayRandomKiss();
        ASSERT_EQ(audio->plays.size(), 1u);
        heard.insert(audio->plays[0].clip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"kiss1", "kiss2", "kiss3", "kiss4"}));
}

TEST_F(SoundManagerTest, AnEmptyClipPlaysNothing) {
    Build();
    sound->tap = nullptr;
    sound->PlayTap();
    EXPECT_TRUE(audio->plays.empty());
}

TEST_F(SoundManagerTest, TheFirstManagerSurvivesReloadsWithItsSourceAndVolume) {
    Build();
    AudioSource* source = sound->audioSource.get();
    // A fresh source plays at 1, so the volume of 0 in the last check can only come from the
    // source muted here.
    sound->Mute();
    for (int reload = 0; reload < 2; ++reload) {
        SceneManager::LoadScene(0);
        StepFrames(2);
        EXPECT_EQ(SoundManager::Instance.get(), sound);
        int managers = 0;
        for (auto& g : world.objects())
            if (!g->destroyRequested() && g->GetComponent<SoundManager>()) ++managers;
        EXPECT_EQ(managers, 1);
    }
    EXPECT_EQ(sound->audioSource.get(), source);
    sound->PlayClaimCoins();
    ASSERT_EQ(audio->plays.size(), 1u);
    EXPECT_EQ(audio->plays[0].volume, 0);
}

} // namespace
} // namespace ty::test
