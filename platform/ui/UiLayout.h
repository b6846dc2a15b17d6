// Internal: resolves UI objects to the screen and keeps RectTransforms and Transforms in step.
// Used by RectTransform and UISystem; game code reads RectTransform and UiElement instead.
#pragma once

#include "platform/ui/UiElement.h"

#include <functional>

namespace ty {

class GameObject;
class Canvas;
class RectTransform;

struct UiLayout {
    struct Frame {
        Matrix3 toScreen{1.0f}; // own units -> screen pixels
        Rect localRect;         // own rectangle in own units
        Canvas* canvas = nullptr;
    };

    // The outermost enabled Canvas on the object or above it; null when none.
    static Canvas* RootCanvasOf(const GameObject& object);
    // The frame of any object on or under a root canvas; false when it is under none.
    static bool Resolve(const GameObject& object, Frame& out);
    static Frame CanvasFrame(Canvas& canvas);
    // The frame of `object` inside its parent's frame.
    static Frame Child(const Frame& parent, const GameObject& object);
    // Size and pivot position of a RectTransform inside a parent rectangle.
    static Vector2 SizeIn(const RectTransform& rt, const Rect& parent);
    static Vector2 PivotIn(const RectTransform& rt, const Rect& parent);
    // Writes every RectTransform below `object` into its Transform (folding moves back first).
    static void SyncBelow(GameObject& object, const Rect& ownRect);
    // Depth-first, active objects only, parents before children.
    static void Walk(GameObject& object, const Frame& frame, int depth,
                     const std::function<void(const UiElement&)>& fn);
};

} // namespace ty
