// Internal: resolves UI objects to the screen and keeps RectTransforms and Transforms in step.
// Used by RectTransform and UISystem; game code reads RectTransform and UiElement instead.
#pragma once

#include "platform/ui/UiElement.h"

#include <functional>

namespace ty {

class GameObject;
class Canvas;
class RectTransform;
class Transform;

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
    // Writes one object's RectTransform (`rect`, or null) into its Transform inside its
    // parent's rectangle, folding a move of the Transform back first; returns the object's
    // own rectangle for its children. UISystem::Sync runs it parents first.
    static Rect SyncOne(Transform& t, RectTransform* rect, const Rect& parentRect);
    // Depth-first, active objects only, parents before children.
    static void Walk(GameObject& object, const Frame& frame, int depth,
                     const std::function<void(const UiElement&)>& fn);
};

} // namespace ty
