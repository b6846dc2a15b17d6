#include "backends/gles/Meshes.h"

#include <cmath>
#include <numbers>

namespace ty::gles {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
public:
    explicit Builder(MeshSet& set) : set_(set) {}

    void Begin(MeshKind kind) {
        kind_ = kind;
        first_ = static_cast<uint32_t>(set_.indices.size());
    }
    void End() {
        set_.ranges[static_cast<size_t>(kind_)] = {
            first_, static_cast<uint32_t>(set_.indices.size()) - first_};
    }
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
        if (glm::dot(face, hint) < 0) std::swap(b, c);
        set_.indices.insert(set_.indices.end(), {a, b, c});
    }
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
            Vector3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = s;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Vector3 c = n * 0.5f;
            b.FlatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

// A ring of side quads between two heights, smooth around, with optional flat caps.
void Cylinder(Builder& b, float radius, float y0, float y1, int segments, bool caps) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        b.Quad(b.Vertex(n0 * radius + Vector3{0, y0, 0}, n0),
               b.Vertex(n1 * radius + Vector3{0, y0, 0}, n1),
               b.Vertex(n1 * radius + Vector3{0, y1, 0}, n1),
               b.Vertex(n0 * radius + Vector3{0, y1, 0}, n0));
        if (!caps) continue;
        for (float y : {y0, y1}) {
            Vector3 up{0, y > y0 ? 1.0f : -1.0f, 0};
            b.Triangle(b.Vertex({0, y, 0}, up), b.Vertex(n0 * radius + Vector3{0, y, 0}, up),
                       b.Vertex(n1 * radius + Vector3{0, y, 0}, up));
        }
    }
}

// Latitude bands from `lat0` to `lat1` (radians, -pi/2 south pole) of a sphere centred at
// `centre`, smooth shaded.
void SphereBands(Builder& b, Vector3 centre, float radius, float lat0, float lat1, int rings,
                 int segments) {
    auto point = [&](float lat, float lon) {
        return Vector3{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    };
    for (int r = 0; r < rings; ++r) {
        float la = lat0 + (lat1 - lat0) * r / rings, lb = lat0 + (lat1 - lat0) * (r + 1) / rings;
        for (int s = 0; s < segments; ++s) {
            float oa = 2 * kPi * s / segments, ob = 2 * kPi * (s + 1) / segments;
            Vector3 n00 = point(la, oa), n01 = point(la, ob), n10 = point(lb, oa),
                    n11 = point(lb, ob);
            uint16_t v00 = b.Vertex(centre + n00 * radius, n00);
            uint16_t v01 = b.Vertex(centre + n01 * radius, n01);
            uint16_t v10 = b.Vertex(centre + n10 * radius, n10);
            uint16_t v11 = b.Vertex(centre + n11 * radius, n11);
            // Bands touching a pole have a degenerate edge; one triangle is enough there.
            if (r > 0 || lat0 > -kPi / 2 + 1e-3f) b.Triangle(v00, v01, v11);
            if (r < rings - 1 || lat1 < kPi / 2 - 1e-3f) b.Triangle(v00, v11, v10);
        }
    }
}

void Cone(Builder& b, int segments) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 p0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)};
        Vector3 p1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
        b.FlatTriangle(p0, p1, {0, 0.5f, 0});
        Vector3 down{0, -1, 0};
        b.Triangle(b.Vertex({0, -0.5f, 0}, down), b.Vertex(p0, down), b.Vertex(p1, down));
    }
}

// A ramp: full height at the back (-z), zero at the front (+z), 1 m footprint.
void Wedge(Builder& b) {
    Vector3 a{-0.5f, -0.5f, -0.5f}, c{0.5f, -0.5f, -0.5f}, d{0.5f, -0.5f, 0.5f},
        e{-0.5f, -0.5f, 0.5f}, f{-0.5f, 0.5f, -0.5f}, g{0.5f, 0.5f, -0.5f};
    b.FlatQuad(a, c, d, e, {0, -1, 0});
    b.FlatQuad(a, c, g, f, {0, 0, -1});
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
    Cylinder(b, 0.5f, -1.0f, 1.0f, 16, true);
    b.End();

    b.Begin(MeshKind::Sphere);
    SphereBands(b, {0, 0, 0}, 0.5f, -half, half, 10, 16);
    b.End();

    b.Begin(MeshKind::Capsule);
    SphereBands(b, {0, 0.5f, 0}, 0.5f, 0, half, 5, 16);
    Cylinder(b, 0.5f, -0.5f, 0.5f, 16, false);
    SphereBands(b, {0, -0.5f, 0}, 0.5f, -half, 0, 5, 16);
    b.End();

    b.Begin(MeshKind::Plane);
    b.FlatQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    b.End();

    b.Begin(MeshKind::Quad);
    b.FlatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
               {0, 0, -1});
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
