// What a camera's picture holds: where a point lands on the screen and how much of the
// screen a box covers. Used to hold the framing of a run frame by frame.
//
//   Eye eye = Eye::Of(*Camera::main(), brain.shakeOffset());
//   ScreenPoint p = Project(eye, rider->position());        // p.onScreen, p.at (0..1)
//   Coverage c = CoverageOf(eye, part->localToWorldMatrix(), MeshHalfExtents("box"));
//
// Screen coordinates are normalised, from the top left (x right, y down), as the screen's
// pixels are read. A box is clipped to the view's frustum: `share` is the part of the
// screen its clipped outline spans (its bounding rectangle, so a slanted box counts a
// little more than it covers), `nearGap` how far its closest seen point lies beyond the
// near plane (0 or less: it cuts the near plane).
#pragma once

#include "platform/Math.h"

namespace ty {

class Camera;

struct Eye {
    Vector3 position{0.0f};
    Quaternion rotation = kIdentity;
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float aspect = 1;

    // The camera as drawn: moved by a shake along its right and up axes.
    static Eye Of(const Camera& camera, Vector2 shake = Vector2{0.0f});
};

struct ScreenPoint {
    bool onScreen = false; // in front of the near plane and inside the picture
    Vector2 at{0.0f};
    float depth = 0; // along the view, metres
};

struct Coverage {
    bool seen = false;
    float share = 0;
    float nearGap = 0;
};

// The screen rectangle that boxes span, unclipped: how far a body reaches past the picture.
struct ScreenBox {
    bool any = false;
    bool inFront = true; // every corner beyond the near plane
    Vector2 lo{1e9f}, hi{-1e9f};

    // Adds an axis-aligned box of `half` extents around the origin of `model`'s space.
    void Add(const Eye& eye, const Matrix4& model, Vector3 half);
    // The whole of it inside the picture.
    bool inside() const {
        return any && inFront && lo.x >= 0 && lo.y >= 0 && hi.x <= 1 && hi.y <= 1;
    }
    // The part of its rectangle that lies in the picture (0 if any of it is behind the lens).
    float visibleShare() const;
    // Whether it and `other` (normalised, from the top left) share any of the screen.
    bool Overlaps(Vector2 otherLo, Vector2 otherHi) const {
        return any && lo.x < otherHi.x && otherLo.x < hi.x && lo.y < otherHi.y && otherLo.y < hi.y;
    }
};

ScreenPoint Project(const Eye& eye, Vector3 world);
// An axis-aligned box of `half` extents around the origin of `model`'s space.
Coverage CoverageOf(const Eye& eye, const Matrix4& model, Vector3 half);

} // namespace ty
