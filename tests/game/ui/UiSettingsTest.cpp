/*
 * Checks the sound, music and vibration switches, the settings panel, the rate button and the
 * outgoing links on a loaded UI scene. Values stored before Load() are what the scene starts from;
 * later clicks write to the same store, swap the background and set a knob sliding. A knob needs
 * frames to arrive, so its end position is read after 0.3 s of stepping. Opened and shared links
 * end up in the recorder's lists, where the tests compare them.
 */
#include "tests/game/ui/UiSceneTest.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SettingsTest : public UiSceneTest {
  protected:
    // Ties a stored key to the two widgets that show its state, so one loop can check the three
    // switches alike. The pointers belong to the loaded scene and are only borrowed.
    struct Switch {
        const char* key;
        RectTransform* knob;
        Image* background;
    };
    // Looks the widgets up through the current UIManager on each call, so Load() has to come
    // first.
    std::vector<Switch> switches() {
        return {{"IsSoundOn", ui()->soundKnob.get(), ui()->SoundButton.get()},
                {"IsMusicOn", ui()->MusicKnob.get(), ui()->MusicButton.get()},
                {"IsVibrationOn", ui()->VibrationKnob.get(), ui()->VibrationButton.get()}};
    }
};

TEST_F(SettingsTest, FirstLaunchWritesEverySwitchOnAndSlidesTheKnobs) {
    Load();
    for (const Switch& s : switches()) {
        SCOPED_TRACE(s.key);
        // The default of -1 tells a missing key from a stored 0, so this passes only if the start
        // wrote the 1 itself.
        EXPECT_EQ(store().GetInt(s.key, -1), 1);
        EXPECT_EQ(s.background->sprite, ui()->greenImage);
        EXPECT_NE(s.knob->anchoredPosition(), Vector2(32, 0)); // on its way from the scene's place
    }
    StepSeconds(0.3);
    for (const Switch& s : switches())
        EXPECT_EQ(s.knob->anchoredPosition(), Vector2(32, 0)) << s.key;
    EXPECT_EQ(audio()->volume, 1.0f);
}

TEST_F(SettingsTest, AStoredZeroMutesTheSoundAtStart) {
    // Has to be stored before Load(), because the volume and the knob are set while the scene
    // starts.
    store().SetInt("IsSoundOn", 0);
    Load();
    EXPECT_EQ(audio()->volume, 0.0f);
    EXPECT_EQ(ui()->SoundButton->sprite, ui()->purpleImage);
    StepSeconds(0.3);
    EXPECT_EQ(ui()->soundKnob->anchoredPosition(), Vector2(-33, 0));
    EXPECT_EQ(store().GetInt("IsSoundOn", -1), 0);
}

TEST_F(SettingsTest, AnyNonZeroValueReadsAsOnAndTheNextClickStoresZero) {
    // 5 is neither of the values a click stores, so it shows that the test for "on" is "not zero"
    // rather than "equals 1".
    for (const char* key : {"IsSoundOn", "IsMusicOn", "IsVibrationOn"})
        store().SetInt(key, 5);
    Load();
    // Placed at 26 at once, then sliding to 32 (one frame in).
    EXPECT_GT(ui()->soundKnob->anchoredPosition().x, 26.0f);
    EXPECT_LT(ui()->soundKnob->anchoredPosition().x, 32.0f);
    ui()->SoundSettingClicked();
    ui()->MusicSettingClicked();
    ui()->VibrationSettingClicked();
    StepSeconds(0.3);
    for (const Switch& s : switches()) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(store().GetInt(s.key, -1), 0);
        EXPECT_EQ(s.background->sprite, ui()->purpleImage);
        EXPECT_EQ(s.knob->anchoredPosition(), Vector2(-33, 0));
    }
    EXPECT_EQ(audio()->volume, 0.0f);
    ui()->VibrateSuccessHaptics();
    EXPECT_EQ(log().lines.back(), "Haptics Disabled");
    // Off to on stores 1, not the 5 that was there at the beginning.
    ui()->SoundSettingClicked();
    EXPECT_EQ(store().GetInt("IsSoundOn", -1), 1);
    EXPECT_EQ(audio()->volume, 1.0f);
}

TEST_F(SettingsTest, TheOpenPanelStopsGameTimeYetTheKnobStillSlides) {
    Load();
    StepSeconds(0.3);
    ui()->ShowSettingsMenu();
    EXPECT_TRUE(game()->isGamePaused);
    EXPECT_TRUE(ui()->settingsPanel->activeSelf());
    // Read with the panel already open, so equality below means that 18 stepped frames added
    // nothing to game time.
    const double before = world.clock().time;
    // The slide has to run on time that the pause leaves alone; on the scaled clock the knob would
    // stay at 32.
    ui()->MusicSettingClicked();
    StepSeconds(0.3);
    EXPECT_EQ(world.clock().time, before);
    EXPECT_EQ(ui()->MusicKnob->anchoredPosition(), Vector2(-33, 0));
    ui()->HideSettingsPanel();
    EXPECT_FALSE(game()->isGamePaused);
    EXPECT_FALSE(ui()->settingsPanel->activeSelf());
    // The clock moves only with a step, so one frame is needed to see that the pause is over.
    StepFrames(1);
    EXPECT_GT(world.clock().time, before);
}

TEST_F(SettingsTest, RateButtonShowsFromLevelThreeOn) {
    for (auto [level, shown] : {std::pair{2, false}, std::pair{3, true}}) {
        // Stored ahead of each Load(), so that every pass starts a new scene with its own level: 2
        // hides the button, 3 shows it.
        store().SetInt("Last_Level", level);
        Load();
        EXPECT_EQ(ui()->rateButton->activeSelf(), shown) << level;
    }
}

TEST_F(SettingsTest, LinksEncodeTheirPartsAndGoThroughTheLinksService) {
    UiSceneOptions options;
    Load(options);
    // Left raw, the '&' would end the id parameter and start another; encoded, the name stays one
    // value with %20, %26 and %3D.
    ui()->packageName = "com.tilt yard&x=1";
    // A raw '/' would add a path segment and a raw '?' would start a query. The accented letter is
    // two bytes in UTF-8, hence %C3%A9.
    ui()->socialAccountName = "Sir Lance/é?";
    ui()->storeBaseUrl = "https://play.example.com/"; // a trailing '/' joins cleanly
    ui()->openRateURL();
    ui()->FacebookSettingClicked();
    ui()->InstagramSettingClicked();
    ui()->TwitterSettingClicked();
    ui()->Share();
    EXPECT_THAT(
        rec.links->opened,
        ElementsAre("https://play.example.com/store/apps/details?id=com.tilt%20yard%26x%3D1",
                    "https://www.facebook.example/watch/Sir%20Lance%2F%C3%A9%3F/",
                    "https://www.instagram.example/Sir%20Lance%2F%C3%A9%3F/?hl=en",
                    "https://twitter.example/Sir%20Lance%2F%C3%A9%3F"));
    EXPECT_THAT(rec.links->shared,
                ElementsAre(RecordingLinks::Shared{
                    "Download Now",
                    "https://play.example.com/store/apps/details?id=com.tilt%20yard%26x%3D1"}));
}

TEST_F(SettingsTest, PromoLinkOpensAsGivenForTheChosenVideoAndOnlyOverHttps) {
    UiSceneOptions options;
    // Already encoded by the content: opened exactly as given, never encoded twice.
    options.promoVidLinks = {"https://promo.example/a?v=%41", "https://promo.example/b%20c",
                             "https://promo.example/c?q=1&r=%2F"};
    Load(options);
    // The scene picks the video, so the test takes the index from it and checks the range before
    // indexing the three links.
    const int k = ui()->currentVideo;
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 2);
    EXPECT_EQ(ui()->videoPlayer->clip, options.promoVids[k]);
    ui()->openCurrentPromoURL();
    EXPECT_THAT(rec.links->opened, ElementsAre(options.promoVidLinks[k]));

    rec.links->opened.clear();
    // Changed in the loaded manager, since the scene is already built and later edits to the
    // options would not reach it.
    ui()->promoVidLinks[k] = "javascript:alert(1)";
    ui()->openCurrentPromoURL();
    EXPECT_THAT(rec.links->opened, IsEmpty());
    EXPECT_EQ(log().lines.back(),
              "Promo link " + std::to_string(k) + " refused: not an https address");
}

} // namespace
} // namespace ty::test
