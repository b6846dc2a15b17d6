/*
 * Builds the triangle data of a few basic solids and flat shapes, all into one shared vertex list
 * and one shared index list. BuildMeshes brackets each shape with Begin and End, and the shape
 * functions in between add vertices and triangles through the Builder. End then records which
 * stretch of indices belongs to that MeshKind and how far the shape reaches from the origin.
 * Indices count from the start of the shared vertex list, not from the shape's own first vertex.
 */
#include "backends/gles/Meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ty::gles {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
  public:
    explicit Builder(MeshSet& set) : set_(set) {}

    // Begin and End must come in pairs without nesting: there is one kind_ and one first_, and End
    // takes every index added since Begin as the shape's own.
    void Begin(MeshKind kind) {
        kind_ = kind;
        first_ = static_cast<uint32_t>(set_.indices.size());
    }
    void End() {
        const auto count = static_cast<uint32_t>(set_.indices.size()) - first_;
        float radius = 0;
        // The radius is measured from the origin, not from the shape's middle, and only over
        // vertices that a triangle uses. The box gives sqrt(3 * 0.25), about 0.87.
        for (uint32_t i = first_; i < first_ + count; ++i)
            radius = std::max(radius, glm::length(P(set_.indices[i])));
        set_.ranges[static_cast<size_t>(kind_)] = {first_, count, radius};
    }
    // `n` needs no unit length but must not be zero, since normalizing it would give NaN. The
    // returned index is 16 bits wide and runs over the whole set, so all shapes together must stay
    // within 65536 vertices.
    uint16_t Vertex(Vector3 p, Vector3 n) {
        n = glm::normalize(n);
        set_.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
        return static_cast<uint16_t>(set_.vertices.size() - 1);
    }
    // Winds the triangle so that its face points the way its vertex normals do; the
    // builders then never have to get the order right by hand.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        Vector3 pa = P(a), pb = P(b), pc = P(c);
        Vector3 face = glm::cross(pb - pa, pc - pa);
        Vector3 hint = N(a) + N(b) + N(c);
        // Swapping two corners reverses the face. On the box, the sides at x = 0.5 and x = -0.5
        // pass their corners in the same order, so both cross products point to +x; only the
        // second disagrees with its normal and is swapped.
        if (glm::dot(face, hint) < 0) std::swap(b, c);
        set_.indices.insert(set_.indices.end(), {a, b, c});
    }
    // The corners go around the edge, so that a-c is the diagonal both triangles share.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
        Quad(Vertex(a, n), Vertex(b, n), Vertex(c, n), Vertex(d, n));
    }
    void FlatTriangle(Vector3 a, Vector3 b, Vector3 c) {
        Vector3 n = glm::cross(b - a, c - a);
        Triangle(Vertex(a, n), Vertex(b, n), Vertex(c, n));
    }

  private:
    Vector3 P(uint16_t i) const {
        auto& v = set_.vertices[i].position;
        return {v[0], v[1], v[2]};
    }
    Vector3 N(uint16_t i) const {
        auto& v = set_.vertices[i].normal;
        return {v[0], v[1], v[2]};
    }
    MeshSet& set_;
    MeshKind kind_ = MeshKind::Box;
    uint32_t first_ = 0;
};

void Box(Builder& b) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            // `u` and `v` are half edges along the other two axes, so c ± u ± v are the side's
            // four corners. Each side gets its own four vertices, which keeps the edges sharp.
            Vector3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = s;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Vector3 c = n * 0.5f;
            b.FlatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

// A ring of side quads between two heights, smooth around (shared vertices), with
// optional flat caps.
void Cylinder(Builder& b, float radius, float y0, float y1, int segments, bool caps) {
    std::vector<uint16_t> bottom, top;
    // One step past the last segment: the closing vertices repeat the position of the first, so
    // the quads below can use i + 1 without wrapping around.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        Vector3 n{std::cos(a), 0, std::sin(a)};
        bottom.push_back(b.Vertex(n * radius + Vector3{0, y0, 0}, n));
        top.push_back(b.Vertex(n * radius + Vector3{0, y1, 0}, n));
    }
    for (int i = 0; i < segments; ++i)
        b.Quad(bottom[i], bottom[i + 1], top[i + 1], top[i]);
    if (!caps) return;
    for (float y : {y0, y1}) {
        // The caps have their own rim vertices because their normals point along y, while the
        // side's point outwards. This needs y0 < y1, or both caps would get the downward normal.
        Vector3 up{0, y > y0 ? 1.0f : -1.0f, 0};
        uint16_t centre = b.Vertex({0, y, 0}, up);
        std::vector<uint16_t> rim;
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * i / segments;
            rim.push_back(b.Vertex(Vector3{std::cos(a) * radius, y, std::sin(a) * radius}, up));
        }
        for (int i = 0; i < segments; ++i)
            b.Triangle(centre, rim[i], rim[i + 1]);
    }
}

// Latitude bands from `lat0` to `lat1` (radians, -pi/2 south pole) of a sphere centred at
// `centre`, smooth shaded on a shared grid of vertices.
void SphereBands(Builder& b, Vector3 centre, float radius, float lat0, float lat1, int rings,
                 int segments) {
    std::vector<uint16_t> grid;
    for (int r = 0; r <= rings; ++r) {
        float lat = lat0 + (lat1 - lat0) * r / rings;
        for (int s = 0; s <= segments; ++s) {
            float lon = 2 * kPi * s / segments;
            Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            grid.push_back(b.Vertex(centre + n * radius, n));
        }
    }
    // Each row holds segments + 1 vertices, the last repeating the first's position. With 14
    // segments, at(2, 3) is entry 2 * 15 + 3 = 33.
    auto at = [&](int r, int s) { return grid[size_t(r * (segments + 1) + s)]; };
    // The tolerance absorbs float rounding in the angles. A half sphere's edge at latitude 0 is no
    // pole, so its band keeps both triangles.
    const bool southPole = lat0 <= -kPi / 2 + 1e-3f, northPole = lat1 >= kPi / 2 - 1e-3f;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Bands touching a pole have a degenerate edge; one triangle is enough there.
            if (!(southPole && r == 0)) b.Triangle(at(r, s), at(r, s + 1), at(r + 1, s + 1));
            if (!(northPole && r == rings - 1))
                b.Triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
}

void Cone(Builder& b, int segments) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 p0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)};
        Vector3 p1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
        b.FlatTriangle(p0, p1, {0, 0.5f, 0});
        Vector3 down{0, -1, 0};
        // The base is a fan around its centre with vertices of its own, so its downward normal is
        // not blended with the sides.
        b.Triangle(b.Vertex({0, -0.5f, 0}, down), b.Vertex(p0, down), b.Vertex(p1, down));
    }
}

// A ramp: full height at the back (-z), zero at the front (+z), 1 m footprint.
void Wedge(Builder& b) {
    Vector3 a{-0.5f, -0.5f, -0.5f}, c{0.5f, -0.5f, -0.5f}, d{0.5f, -0.5f, 0.5f},
        e{-0.5f, -0.5f, 0.5f}, f{-0.5f, 0.5f, -0.5f}, g{0.5f, 0.5f, -0.5f};
    b.FlatQuad(a, c, d, e, {0, -1, 0});
    b.FlatQuad(a, c, g, f, {0, 0, -1});
    // The slope drops 1 over a depth of 1, so its normal leans equally to +y and +z.
    b.FlatQuad(f, g, d, e, glm::normalize(Vector3{0, 1, 1}));
    b.FlatTriangle(a, f, e);
    b.FlatTriangle(c, d, g);
}

} // namespace

MeshSet BuildMeshes() {
    MeshSet set;
    Builder b(set);
    const float half = kPi / 2;

    b.Begin(MeshKind::Box);
    Box(b);
    b.End();

    b.Begin(MeshKind::Cylinder);
    Cylinder(b, 0.5f, -1.0f, 1.0f, 14, true);
    b.End();

    b.Begin(MeshKind::Sphere);
    SphereBands(b, {0, 0, 0}, 0.5f, -half, half, 8, 14);
    b.End();

    b.Begin(MeshKind::Capsule);
    // The half spheres sit at y = 0.5 and -0.5, making the capsule 2 high like the cylinder. The
    // tube between them uses the same radius and 14 segments, so the rims meet in position and
    // normal and the shading runs on without a seam.
    SphereBands(b, {0, 0.5f, 0}, 0.5f, 0, half, 4, 14);
    Cylinder(b, 0.5f, -0.5f, 0.5f, 14, false);
    SphereBands(b, {0, -0.5f, 0}, 0.5f, -half, 0, 4, 14);
    b.End();

    b.Begin(MeshKind::Plane);
    b.FlatQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    b.End();

    b.Begin(MeshKind::Quad);
    b.FlatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    b.End();

    b.Begin(MeshKind::Cone);
    Cone(b, 16);
    b.End();

    b.Begin(MeshKind::Wedge);
    Wedge(b);
    b.End();
    return set;
}

} // namespace ty::gles
