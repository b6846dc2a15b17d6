// One object of a UI tree as the renderer and the hit test see it, resolved to the screen.
//
//   ui.ForEachElement(world, [&](const UiElement& e) {
//       if (e.image) DrawQuad(e.Corners(), e.image->color);
//       if (e.text) DrawText(e.text->text, e.text->fontSize * e.PixelsPerUnit(), ...);
//   });
//
// Pointers are valid only during the call that hands the element out.
#pragma once

#include "platform/Math.h"
#include "platform/ui/Rect.h"

#include <array>

namespace ty {

class GameObject;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;

using Matrix3 = glm::mat3; // 2D affine: element units -> screen pixels

struct UiElement {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr; // null: a plain object passing its parent's rectangle on
    Image* image = nullptr;        // enabled image on the object, if any
    Text* text = nullptr;          // enabled label on the object, if any
    Button* button = nullptr;      // enabled button on the object, if any
    Matrix3 toScreen{1.0f};        // element units (origin at the pivot) -> screen pixels
    Rect localRect;                // the element's rectangle in its own units
    int depth = 0;                 // 0 for the canvas object itself

    // Bottom-left, bottom-right, top-right, top-left, in screen pixels.
    std::array<Vector2, 4> Corners() const;
    Rect ScreenRect() const;
    bool Contains(Vector2 screen) const;
    // Screen pixels per element unit (canvas scale times the scales above, averaged).
    float PixelsPerUnit() const;
    // Rotation on screen in degrees, counter-clockwise.
    float AngleDegrees() const;
};

} // namespace ty
