// Internal: resolves UI objects to the screen and keeps RectTransforms and Transforms in step.
// Used by RectTransform and UISystem; game code reads RectTransform and UiElement instead.
#pragma once

#include "platform/ui/UiElement.h"

#include <cstddef>
#include <cstdint>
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
    // CanvasFrame's rectangle alone.
    static Rect CanvasRect(const Canvas& canvas);
    // The frame of `object` inside its parent's frame.
    static Frame Child(const Frame& parent, const GameObject& object);
    // Size and pivot position of a RectTransform inside a parent rectangle.
    static Vector2 SizeIn(const RectTransform& rt, const Rect& parent);
    static Vector2 PivotIn(const RectTransform& rt, const Rect& parent);
    // One object of a flattened tree below a canvas: its RectTransform (null: it passes
    // its parent's rectangle on) and where its parent's rectangle is in SyncTree's `rects`.
    struct SyncNode {
        Transform* transform;
        RectTransform* rect;
        uint32_t parent; // 0: the canvas's own rectangle; i + 1: node i's
        uint32_t end;    // the index just past this node's subtree
    };
    // Writes each node's RectTransform into its Transform, folding a move of the Transform
    // back first. Parents come before children; rects[0] holds the canvas's rectangle and
    // node i leaves its own in rects[i + 1], where it stays for the next pass.
    // A subtree is left as it is when nothing in it changed after `seen` (the stamp taken as
    // the last pass began; 0 walks every node) and its parent's rectangle did not move: the
    // last pass left it where a full pass would, and every write since is marked
    // (SyncOne's own included). `moved` is scratch, one flag per rect.
    static void SyncTree(const SyncNode* nodes, size_t count, Rect* rects, uint8_t* moved,
                         uint64_t seen);
    // SyncTree's step for one node inside its parent's rectangle; returns the node's own.
    static Rect SyncOne(Transform& t, RectTransform* rect, const Rect& parentRect);
    // Depth-first, active objects only, parents before children.
    static void Walk(GameObject& object, const Frame& frame, int depth,
                     const std::function<void(const UiElement&)>& fn);
};

} // namespace ty
