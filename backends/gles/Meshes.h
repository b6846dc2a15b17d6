// Procedural low-poly meshes in one shared vertex and index buffer.
//
//   MeshSet set = BuildMeshes();
//   const MeshRange& box = set.ranges[int(MeshKind::Box)];   // firstIndex, indexCount
//
// Sizes follow the usual engine primitives: box 1 m, sphere 1 m across, cylinder and
// capsule 2 m tall and 1 m across, plane 10 m square facing +y, quad 1 m facing -z.
// Triangles wind counter-clockwise seen from outside (right-hand cross product outward).
#pragma once

#include "backends/gles/DrawList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ty::gles {

struct MeshVertex {
    float position[3];
    float normal[3];
};

struct MeshRange {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    float radius = 0; // of the smallest ball about the mesh's origin that holds it
};

struct MeshSet {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::array<MeshRange, static_cast<size_t>(MeshKind::Count)> ranges{};
};

MeshSet BuildMeshes();

} // namespace ty::gles
