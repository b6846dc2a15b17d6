// The built interface on a phone 390 points wide (one pixel a point): every control that
// takes presses is at least 44x44 points and every label's type at least 14 points, as
// drawn (after a label shrinks to fit its box), on every panel; and the title's top bar
// clear of its wordmark.
#include "backends/gles/Font.h"
#include "content/GameContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/WorldFixture.h"

#include <glm/geometric.hpp>

#include <map>

namespace ty::test {
namespace {

constexpr float kMinControl = 44.0f, kMinType = 14.0f;

class InterfaceSizesTest : public WorldTest {
  protected:
    void SetUp() override {
        world.screen() = {390, 844};
        InstallGameContent(world);
        world.LoadSceneNow(0); // as built: no pulse has scaled anything yet
    }

    // The em size in points the label is drawn at with `text`.
    static float TypePoints(const Text& label, const std::string& text) {
        auto* rt = label.GetComponent<RectTransform>();
        const auto c = rt->ScreenCorners();
        const Vector2 box{glm::length(c[1] - c[0]), glm::length(c[3] - c[0])};
        const float pointsPerUnit = box.x / rt->size().x;
        const gles::Font& font = gles::Font::Embedded();
        const float em = label.fontSize * pointsPerUnit / font.LineHeight(1.0f);
        return font.FittedSize(text, box, em);
    }
    Rect ScreenRectOf(const char* name) {
        GameObject* g = world.Find(name);
        EXPECT_TRUE(g) << name;
        return g ? g->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    }
};

TEST_F(InterfaceSizesTest, EveryControlIsAThumbWideAndTall) {
    int controls = 0;
    for (const auto& o : world.objects()) {
        auto* button = o->GetComponent<Button>();
        auto* rt = o->GetComponent<RectTransform>();
        if (!button || !rt || !rt->canvas()) continue;
        ++controls;
        const Rect r = rt->ScreenRect();
        EXPECT_GE(r.size.x, kMinControl) << o->name;
        EXPECT_GE(r.size.y, kMinControl) << o->name;
    }
    EXPECT_GT(controls, 15) << "the panels' controls are all built";
}

TEST_F(InterfaceSizesTest, EveryLabelIsReadable) {
    // Labels whose text the game writes, at the longest it usually gets.
    const std::map<std::string, std::string> written = {
        {"money", "999,999 "},
        {"moneyCountUp", "999,999 "},
        {"stageMoney", "99,999 "},
        {"multipliedStageMoney", "49995"},
        {"currentLevelText", "Level 100"},
    };
    int labels = 0;
    for (const auto& o : world.objects()) {
        auto* label = o->GetComponent<Text>();
        if (!label || !label->GetComponent<RectTransform>()) continue;
        auto it = written.find(o->name);
        const std::string text = it != written.end() ? it->second : label->text;
        if (text.empty()) continue;
        ++labels;
        EXPECT_GE(TypePoints(*label, text), kMinType) << o->name << " \"" << text << "\"";
    }
    EXPECT_GT(labels, 25);
}

TEST_F(InterfaceSizesTest, TheLevelLabelStaysClearOfTheWordmarkOnEveryPhoneShape) {
    for (ScreenSize screen : {ScreenSize{390, 844}, ScreenSize{1080, 1920}, ScreenSize{360, 800}}) {
        world.screen() = screen;
        world.Step(1.0 / 60.0); // lays the canvas out for this screen
        const Rect level = ScreenRectOf("currentLevelText");
        for (const char* mark : {"Emblem", "WordmarkTitle", "Tagline"}) {
            const Rect r = ScreenRectOf(mark);
            const bool apart = level.max().x <= r.min.x || r.max().x <= level.min.x ||
                               level.max().y <= r.min.y || r.max().y <= level.min.y;
            EXPECT_TRUE(apart) << mark << " at " << screen.width << "x" << screen.height;
        }
    }
}

} // namespace
} // namespace ty::test
