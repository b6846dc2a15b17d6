/*
 * Assembles canvas elements from a few layers: a rectangle object first, then an image, text or
 * button component on it. Labels and buttons both go through the anchored rectangle builder, and a
 * button adds an image, its click handler and an optional caption child. The caller receives the
 * new object or component and can adjust it further.
 */
#include "content/UiBuild.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ty::ui {

GameObject* Rect(World& w, std::string name, GameObject* parent, Vector2 anchor, Vector2 position,
                 Vector2 size) {
    GameObject* g = w.CreateObject(std::move(name), parent ? parent->transform() : nullptr);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(anchor);
    // With the pivot on the anchor, position is the gap between matching points: anchor {0, 0} at
    // {20, 20} keeps the two corners 20 units apart on both axes.
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return g;
}

// Unlike Rect, this needs a parent.
GameObject* Fill(World& w, std::string name, GameObject* parent) {
    GameObject* g = w.CreateObject(std::move(name), parent->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // The anchors already span the parent, so zero extra size means an exact fit.
    rt->SetSizeDelta({0, 0});
    return g;
}

Image* Img(GameObject* g, const std::string& sprite, Vector4 color) {
    auto* img = g->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

Text* Label(World& w, std::string name, GameObject* parent, const std::string& text, float size,
            Vector4 color, Vector2 position, Vector2 box) {
    GameObject* g = Rect(w, std::move(name), parent, {0.5f, 0.5f}, position, box);
    auto* t = g->AddComponent<Text>();
    t->fontSize = size;
    t->color = color;
    t->SetText(text);
    // Text lets presses through to whatever lies beneath, such as the button it captions.
    t->raycastTarget = false;
    return t;
}

GameObject* ButtonRect(World& w, std::string name, GameObject* parent, Vector2 anchor,
                       Vector2 position, Vector2 size, Vector4 color, const std::string& caption,
                       std::function<void()> onClick, const std::string& sprite) {
    GameObject* g = Rect(w, std::move(name), parent, anchor, position, size);
    Img(g, sprite, color);
    auto* b = g->AddComponent<Button>();
    b->onClick = std::move(onClick);
    // The caption scales with the button's height: 100 units high gives size 42. An empty caption
    // creates no child.
    if (!caption.empty()) Label(w, "Caption", g, caption, size.y * 0.42f, kWhite, {}, size);
    return g;
}

} // namespace ty::ui
