// Builders for the canvas: anchored rectangles, images, labels and buttons in the
// 1080x1920 reference units.
//
//   GameObject* bar = ui::Rect(w, "progressHolder", canvas, {0.5f, 0.5f}, {0, 300}, {800, 90});
//   ui::Image(bar, "rounded", ui::kPanel);
//   ui::Label(w, "streakText", bar, "TAP FAST!", 64);
#pragma once

#include "platform/GameObject.h"
#include "platform/World.h"

#include <functional>
#include <string>

namespace ty {
class Image;
class Text;
} // namespace ty

namespace ty::ui {

inline const Vector4 kWhite{1, 1, 1, 1};
inline const Vector4 kPanel{0.12f, 0.14f, 0.22f, 0.92f};
inline const Vector4 kGold{1.0f, 0.8f, 0.15f, 1};
inline const Vector4 kGreen{0.25f, 0.78f, 0.35f, 1};
inline const Vector4 kPurple{0.55f, 0.3f, 0.75f, 1};
inline const Vector4 kRed{0.9f, 0.25f, 0.25f, 1};
inline const Vector4 kBlue{0.25f, 0.5f, 0.95f, 1};
inline const Vector4 kShade{0, 0, 0, 0.55f};

// A rect under `parent`, anchored at `anchor` (0..1 of the parent) with its pivot there too.
GameObject* Rect(World& w, std::string name, GameObject* parent, Vector2 anchor, Vector2 position,
                 Vector2 size);
// A rect stretched over the whole parent.
GameObject* Fill(World& w, std::string name, GameObject* parent);
Image* Img(GameObject* g, const std::string& sprite, Vector4 color);
Text* Label(World& w, std::string name, GameObject* parent, const std::string& text, float size,
            Vector4 color = kWhite, Vector2 position = {}, Vector2 box = {900, 120});
// A pressable rounded button named `name` with a caption; `onClick` is wired by the caller.
GameObject* ButtonRect(World& w, std::string name, GameObject* parent, Vector2 anchor,
                       Vector2 position, Vector2 size, Vector4 color, const std::string& caption,
                       std::function<void()> onClick, const std::string& sprite = "rounded");

} // namespace ty::ui
