/*
 * Checks the state that images and texts keep, the two observers on UISystem, and the order in
 * which ForEachElement visits the tree. The observers are called during the setter itself, so
 * those tests compare their lists without stepping a frame.
 */
#include "platform/GameObject.h"
#include "tests/ui/UiFixture.h"

#include <cmath>
#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

using ImageTextTest = UiTest;

TEST_F(ImageTextTest, FillAmountIsClampedOnEveryWrite) {
    Image* bar = world.CreateObject("Bar", canvas())->AddComponent<Image>();
    struct Case {
        float write, stored;
    };
    // NAN needs a rule of its own, since it compares false with both limits and could slip through
    // a plain range check; it is stored as 0.
    for (Case c : {Case{1.2f, 1}, Case{-0.1f, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{0, 0},
                   Case{NAN, 0}, Case{INFINITY, 1}}) {
        bar->SetFillAmount(c.write);
        EXPECT_EQ(bar->fillAmount(), c.stored) << c.write;
    }
    // The meters add and subtract blindly and rely on the clamp.
    bar->SetFillAmount(0.95f);
    // 0.95 + 0.08 would be 1.03, which is stored as 1; below, 0.005 - 0.1 is negative and ends at
    // 0.
    bar->SetFillAmount(bar->fillAmount() + 0.08f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    bar->SetFillAmount(0.005f);
    bar->SetFillAmount(bar->fillAmount() - 0.1f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(ImageTextTest, TheTextObserverHearsEachRealChangeOnce) {
    std::vector<std::pair<std::string, std::string>> heard;
    // The lambda holds the local list by reference, so it may only be called while this test body
    // runs.
    world.System<UISystem>().onTextChanged = [&](const GameObject& g, const std::string& s) {
        heard.emplace_back(g.name, s);
    };
    Text* label = world.CreateObject("Money", canvas())->AddComponent<Text>();
    label->SetText("1,234 ");
    // The same string again is no change and must stay silent. Four writes therefore give three
    // entries, clearing to an empty string among them, and the trailing space is reported
    // untouched.
    label->SetText("1,234 ");
    label->SetText("2.5 M");
    label->SetText("");
    EXPECT_THAT(heard,
                ElementsAre(Pair("Money", "1,234 "), Pair("Money", "2.5 M"), Pair("Money", "")));
    EXPECT_EQ(label->text, "");
}

TEST_F(ImageTextTest, TheActiveObserverHearsUiObjectsOnly) {
    std::vector<std::pair<std::string, bool>> heard;
    world.System<UISystem>().onActiveChanged = [&](const GameObject& g, bool active) {
        heard.emplace_back(g.name, active);
    };
    // Creating an object is not reported; the list starts with the first switch to inactive.
    GameObject* panel = world.CreateObject("LostPanel", canvas());
    GameObject* prop = world.CreateObject("Prop");
    panel->SetActive(false);
    panel->SetActive(false); // no change
    prop->SetActive(false);  // not under a canvas
    panel->SetActive(true);
    EXPECT_THAT(heard, ElementsAre(Pair("LostPanel", false), Pair("LostPanel", true)));
}

TEST_F(ImageTextTest, ElementsComeBackToFrontWithoutHiddenOnes) {
    RectTransform* hud = AddRect("Hud", canvas(), {0, 0}, {500, 500});
    world.CreateObject("Meter", hud->transform())->AddComponent<Image>();
    world.CreateObject("Hidden", hud->transform())->SetActive(false);
    Image* off = world.CreateObject("Off", hud->transform())->AddComponent<Image>();
    off->SetEnabled(false);
    world.CreateObject("Label", canvas())->AddComponent<Text>();
    std::vector<std::string> order;
    std::vector<std::string> drawn;
    // The walk goes depth first, a parent before its children and siblings in the order they were
    // made. Later elements therefore lie in front of earlier ones.
    world.System<UISystem>().ForEachElement(world, [&](const UiElement& e) {
        order.push_back(e.object->name);
        // Off is visited because its object is active, but its disabled Image is not handed over,
        // so it is missing from drawn. Canvas and Hud have neither image nor text.
        if (e.image || e.text) drawn.push_back(e.object->name);
    });
    EXPECT_THAT(order, ElementsAre("Canvas", "Hud", "Meter", "Off", "Label"));
    EXPECT_THAT(drawn, ElementsAre("Meter", "Label"));
}

} // namespace
} // namespace ty::test
