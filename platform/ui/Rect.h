// An axis-aligned rectangle: its lower-left corner and its size.
//
//   Rect r{{10, 20}, {100, 50}};
//   if (r.Contains(Input::pointerPosition())) ...
#pragma once

#include "platform/Math.h"

namespace ty {

struct Rect {
    Vector2 min{0.0f};  // lower-left corner
    Vector2 size{0.0f}; // width, height

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included, so a press exactly on a border counts.
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace ty
