// The web build's font holds only kLabelCharacters: whatever a label shows must be among them.
#include "content/LabelCharacters.h"
#include "game/flow/MoneyText.h"
#include "game/ui/ShortScale.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/content/PlayedScene.h"

#include <gmock/gmock.h>

#include <limits>
#include <set>

namespace ty::test {
namespace {

// The characters of `text` missing from the list, as UTF-8 sequences.
std::set<std::string> Missing(const std::string& text) {
    // Each listed character is written as its UTF-8 bytes followed by a bar, so "a" and "b" become
    // "a|b|".
    std::string known;
    for (char32_t c : content::kLabelCharacters) {
        if (c < 0x80) {
            known += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9.
            known += static_cast<char>(0xC0 | (c >> 6));
            known += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC. This form ends at
            // U+FFFF, so the list must stay within it.
            known += static_cast<char>(0xE0 | (c >> 12));
            known += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            known += static_cast<char>(0x80 | (c & 0x3F));
        }
        known += '|';
    }
    std::set<std::string> missing;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        // Bytes of the form 10xxxxxx continue a character, so n grows to its full length; the
        // bound stops a sequence cut off at the end of the text.
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        const std::string c = text.substr(i, n);
        // The bar is part of the search, so a bar in a label counts as known only if it is listed
        // itself, as "||".
        if (known.find(c + '|') == std::string::npos) missing.insert(c);
        i += n;
    }
    return missing;
}

class LabelCharactersTest : public PlayedSceneTest {};

TEST_F(LabelCharactersTest, EveryLabelOfAWonLevelAndItsClaimIsInTheList) {
    std::set<std::string> missing;
    auto note = [&](const std::string& text) {
        for (const std::string& c : Missing(text))
            missing.insert(c + " in \"" + text + "\"");
    };
    // Labels already in the scene are read here, hidden ones too, because the callback below hears
    // only of later changes.
    for (const auto& o : world.objects())
        if (const Text* t = o->GetComponent<Text>()) note(t->text);
    world.FindSystem<UISystem>()->onTextChanged = [&](const GameObject&, const std::string& s) {
        note(s);
    };
    auto winner = MakeAutoPlayer(Autoplay::Win);
    PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
    int levels = 0;
    // At most 14400 frames, four minutes at 60 Hz, so a winner that gets stuck fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 240 * 60 && levels < 2; ++frame) {
        winner->BeforeFrame(world);
        pacer.Release(world.input());
        world.Step(kFrame);
        // The saved level starts at 1, so a value of 3 means two levels are behind the player.
        levels = Prefs::GetInt("Last_Level", 1) - 1;
    }
    // Without this, a run that stalled early would pass with few labels seen.
    EXPECT_EQ(levels, 2) << "the winner played two levels and claimed their money";
    EXPECT_THAT(missing, testing::IsEmpty());
}

TEST(LabelCharactersMoneyTest, AmountsOfEveryScaleAreWrittenInTheList) {
    // Zero, negatives, fractions and both sides of the 1e6 passed below, up to the largest finite
    // double.
    const double amounts[] = {0,
                              7,
                              -5,
                              0.125,
                              1250.5,
                              999999,
                              2.5e6,
                              7.5e9,
                              1.2e15,
                              3.3e35,
                              1e100,
                              -4e20,
                              std::numeric_limits<double>::max()};
    for (double v : amounts) {
        for (const std::string& text : {FormatMoney(v), ShortScale::ParseDouble(v, 3, 1e6, true),
                                        ShortScale::ParseDouble(v, 0, 1e6, false)})
            EXPECT_THAT(Missing(text), testing::IsEmpty()) << text;
    }
}

} // namespace
} // namespace ty::test
