// A headless world with one canvas on a 540x960 screen (half the reference: scale 0.5).
//
//   auto* b = AddButton("Play", canvas(), {0, 0}, {200, 100}, &clicks);
//   Tap(270, 480);  StepFrames(1);
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/support/WorldFixture.h"

#include <string>
#include <vector>

namespace ty::test {

class UiTest : public WorldTest {
  protected:
    UiTest() {
        world.screen() = {540, 960};
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
    }

    Transform* canvas() { return canvasObject->transform(); }

    RectTransform* AddRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        auto* rt = world.CreateObject(name, parent)->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    // A button with an image; each click appends its name to `clicks`.
    Button* AddButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        RectTransform* rt = AddRect(name, parent, pos, size);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick = [this, name] { clicks.push_back(name); };
        return b;
    }

    GameObject* canvasObject = nullptr;
    std::vector<std::string> clicks;
};

} // namespace ty::test
