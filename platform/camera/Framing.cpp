/*
 * Measures how points and boxes appear to an eye, without drawing them. Eye::Of captures a
 * camera's placement and lens, and Project and CoverageOf bring world points into that eye's space
 * through ToEye. ScreenBox gathers projected corners and reports no visible share once a corner is
 * behind the near plane, while CoverageOf clips the box's faces and so handles that case.
 * Project's coordinates run 0 to 1 from the top left; CoverageOf works in -1 to 1.
 */
#include "platform/camera/Framing.h"

#include "platform/GameObject.h"
#include "platform/camera/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ty {

Eye Eye::Of(const Camera& camera, Vector2 shake) {
    const Transform* t = camera.transform();
    return {t->position() + t->rotation() * Vector3{shake, 0.0f}, t->rotation(),
            camera.VerticalFieldOfView(), camera.nearClipPlane, camera.aspect()};
}

namespace {

Vector3 ToEye(const Eye& eye, Vector3 world) {
    return glm::inverse(eye.rotation) * (world - eye.position);
}

// A face clipped by up to five planes has at most nine corners.
struct Polygon {
    std::array<Vector3, 12> p;
    int n = 0;
};

// Sutherland-Hodgman against one plane n . p + d >= 0.
void Clip(Polygon& poly, Vector4 plane) {
    Polygon out;
    const Vector3 n(plane);
    for (int i = 0; i < poly.n; ++i) {
        const Vector3 a = poly.p[size_t(i)], b = poly.p[size_t((i + 1) % poly.n)];
        const float da = glm::dot(n, a) + plane.w, db = glm::dot(n, b) + plane.w;
        if (da >= 0) out.p[size_t(out.n++)] = a;
        // An edge with ends on opposite sides adds its crossing point: with da 1 and db -3 it lies
        // a quarter of the way from a to b. Opposite sides also keep da - db from being zero, and
        // the normal need not be unit length because its scale cancels.
        if ((da >= 0) != (db >= 0)) out.p[size_t(out.n++)] = a + (b - a) * (da / (da - db));
    }
    poly = out;
}

} // namespace

ScreenPoint Project(const Eye& eye, Vector3 world) {
    const Vector3 p = ToEye(eye, world);
    ScreenPoint s;
    s.depth = p.z;
    if (p.z <= eye.nearClip) return s;
    const float ty = std::tan(glm::radians(eye.fieldOfView) * 0.5f);
    const Vector2 ndc{p.x / (p.z * ty * eye.aspect), p.y / (p.z * ty)};
    s.at = {(ndc.x + 1) * 0.5f, (1 - ndc.y) * 0.5f};
    s.onScreen = std::fabs(ndc.x) <= 1 && std::fabs(ndc.y) <= 1;
    return s;
}

void ScreenBox::Add(const Eye& eye, const Matrix4& model, Vector3 half) {
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1 ? 1 : -1) * half.x, (i & 2 ? 1 : -1) * half.y,
                            (i & 4 ? 1 : -1) * half.z};
        const ScreenPoint s = Project(eye, Vector3(model * Vector4(local, 1)));
        if (s.depth <= eye.nearClip) {
            inFront = false;
            continue;
        }
        lo = glm::min(lo, s.at);
        hi = glm::max(hi, s.at);
        any = true;
    }
}

float ScreenBox::visibleShare() const {
    if (!any || !inFront) return 0;
    const Vector2 size = hi - lo;
    if (size.x <= 0 || size.y <= 0) return 0;
    // A box spanning x -0.5 to 0.5 and y 0 to 1 shows 0.5 by 1, so half. The outer max matters off
    // screen, where two negative overlaps would multiply to a positive share.
    const Vector2 seen =
        glm::max(glm::min(hi, Vector2{1.0f}) - glm::max(lo, Vector2{0.0f}), Vector2{0.0f});
    return (seen.x * seen.y) / (size.x * size.y);
}

Coverage CoverageOf(const Eye& eye, const Matrix4& model, Vector3 half) {
    const float ty = std::tan(glm::radians(eye.fieldOfView) * 0.5f);
    const float tx = ty * eye.aspect;
    // The near plane and the four sides, as inward normals with offsets.
    const std::array<Vector4, 5> planes{Vector4{0, 0, 1, -eye.nearClip}, Vector4{1, 0, tx, 0},
                                        Vector4{-1, 0, tx, 0}, Vector4{0, 1, ty, 0},
                                        Vector4{0, -1, ty, 0}};
    std::array<Vector3, 8> corner;
    // Bit k stays set while all corners lie inside plane k, so a fully visible box skips clipping
    // and others are clipped only against planes that cut off a corner.
    unsigned insideAll = 0x1f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1 ? 1 : -1) * half.x, (i & 2 ? 1 : -1) * half.y,
                            (i & 4 ? 1 : -1) * half.z};
        corner[size_t(i)] = ToEye(eye, Vector3(model * Vector4(local, 1)));
        for (unsigned k = 0; k < 5; ++k)
            if (glm::dot(Vector3(planes[k]), corner[size_t(i)]) + planes[k].w < 0)
                insideAll &= ~(1u << k);
    }
    // Wholly outside one plane: not seen.
    for (unsigned k = 0; k < 5; ++k) {
        bool allOut = true;
        for (const Vector3& c : corner)
            allOut = allOut && glm::dot(Vector3(planes[k]), c) + planes[k].w < 0;
        if (allOut) return {};
    }
    Vector2 lo{1e9f}, hi{-1e9f};
    float nearest = 1e9f;
    auto take = [&](const Vector3& p) {
        const Vector2 ndc{p.x / (p.z * tx), p.y / (p.z * ty)};
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
        nearest = std::min(nearest, p.z);
    };
    if (insideAll == 0x1f) {
        for (const Vector3& c : corner)
            take(c);
    } else {
        // Corner numbers hold x, y and z in bits 0, 1 and 2. Neighbours in each row differ by one
        // bit, which walks the face's outline as Clip needs.
        static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& face : kFaces) {
            Polygon poly;
            for (int v : face)
                poly.p[size_t(poly.n++)] = corner[size_t(v)];
            for (unsigned k = 0; k < 5 && poly.n > 0; ++k)
                if (!(insideAll & (1u << k))) Clip(poly, planes[k]);
            for (int i = 0; i < poly.n; ++i)
                take(poly.p[size_t(i)]);
        }
        // The lens inside the box: the corners of the near plane's picture are covered too.
        if (!(insideAll & 1u)) {
            const Matrix4 toBox = glm::inverse(model);
            const float h = eye.nearClip * ty, w = eye.nearClip * tx;
            for (Vector3 p : {Vector3{-w, -h, eye.nearClip}, Vector3{w, -h, eye.nearClip},
                              Vector3{-w, h, eye.nearClip}, Vector3{w, h, eye.nearClip}}) {
                const Vector3 q(toBox * Vector4(eye.position + eye.rotation * p, 1));
                if (glm::all(glm::lessThanEqual(glm::abs(q), half))) take(p);
            }
        }
    }
    // A box can miss the view without lying wholly outside one plane, past a corner for instance;
    // then no point was taken and nearest is still 1e9.
    if (nearest > 1e8f) return {};
    lo = glm::clamp(lo, Vector2{-1.0f}, Vector2{1.0f});
    hi = glm::clamp(hi, Vector2{-1.0f}, Vector2{1.0f});
    // The whole picture is 2 by 2, hence the 4: a span of -0.5 to 0.5 both ways gives 0.25. This
    // is the bounding rectangle's area, so a tilted box counts for more than its outline fills.
    return {true, (hi.x - lo.x) * (hi.y - lo.y) / 4, nearest - eye.nearClip};
}

} // namespace ty
