/*
 * Maps the names used for meshes and sprites to the enum values that the draw list carries, by
 * exact, case-sensitive search of small constant tables in which several names may share one
 * shape.
 */
#include "backends/gles/DrawList.h"

#include <utility>

namespace ty::gles {

MeshKind MeshFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, MeshKind> kNames[] = {
        {"box", MeshKind::Box},           {"cube", MeshKind::Box},
        {"cylinder", MeshKind::Cylinder}, {"sphere", MeshKind::Sphere},
        {"capsule", MeshKind::Capsule},   {"plane", MeshKind::Plane},
        {"quad", MeshKind::Quad},         {"cone", MeshKind::Cone},
        {"wedge", MeshKind::Wedge},       {"ramp", MeshKind::Wedge},
    };
    // Asked for every renderer every frame: the first letter rules out most names cheaply.
    for (auto& [n, kind] : kNames)
        if (!name.empty() && n[0] == name[0] && n == name) return kind;
    // Reached by empty and unknown names alike; "Ramp" with a capital lands here and draws as a
    // box, not as a wedge.
    return MeshKind::Box;
}

Sprite SpriteFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Sprite> kNames[] = {
        {"rounded", Sprite::Rounded},     {"panel", Sprite::Rounded},
        {"circle", Sprite::Circle},       {"toggleOn", Sprite::Rounded},
        {"toggleOff", Sprite::Rounded},   {"coin", Sprite::Coin},
        {"hand", Sprite::Hand},           {"star", Sprite::Star},
        {"shield", Sprite::Shield},       {"gear", Sprite::Gear},
        {"wheel", Sprite::Wheel},         {"pointer", Sprite::Pointer},
        {"lance", Sprite::Lance},         {"facebook", Sprite::Facebook},
        {"instagram", Sprite::Instagram}, {"twitter", Sprite::Twitter},
        {"miss", Sprite::Miss},
    };
    for (auto& [n, sprite] : kNames)
        if (n == name) return sprite;
    // Sprite::Glyph has no entry in the table, so "glyph" also ends here and no name can select
    // it.
    return Sprite::None;
}

} // namespace ty::gles
