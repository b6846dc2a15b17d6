// The meshes of a frame: every drawn MeshRenderer with its first material slot (our meshes
// have one part each), posed by the nearest Animator above it (see Poses.h), and a blob
// shadow under every animated object whose controller has "isRunning" (the horses).
//
//   MeshWalker meshes;                   // keep it: what did not change is not worked out again
//   meshes.Append(world, frame);         // every frame
//
// The list of renderers is rebuilt when the scene's shape changes (structureVersion), the
// world matrices when a transform or a parent moves (HierarchyMemo).
#pragma once

#include "backends/gles/DrawList.h"
#include "backends/gles/HierarchyMemo.h"
#include "backends/gles/Poses.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace ty {
class Animator;
class Component;
class Environment;
class MeshRenderer;
class World;
struct Material;
} // namespace ty

namespace ty::gles {

class MeshWalker {
  public:
    void Append(World& world, FrameDraw& frame);

  private:
    struct Animated {
        Pose pose;
        Matrix4 world{1.0f}, inverse{1.0f};
        Matrix4 posed{1.0f}; // world x pose x inverse: what each part's world is posed by
        bool horse = false;
        bool shadow = false;
        Vector3 lo{1e9f}, hi{-1e9f}; // unposed world bounds of its parts
    };
    struct Look {
        Vector4 color{1.0f};
        bool transparent = false;
    };
    // This frame's looks by material: a small table indexed by the material's address.
    struct LookSlot {
        const Material* material = nullptr;
        uint64_t frame = 0;
        Look look;
    };

    enum class Kind : uint8_t { Other, Renderer, Animator };
    struct KnownKind {
        uint32_t generation = 0;
        Kind kind = Kind::Other;
    };

    Kind KindOf(Component& c);
    void ListRenderers(World& world);
    Animated& AnimatedFor(Animator& anim, const HierarchyMemo::Node& node);
    Look LookOf(const Material* material, const Environment* env);

    const World* listedWorld_ = nullptr;
    uint64_t listedShape_ = 0;
    std::vector<Ref<MeshRenderer>> renderers_; // every one, in object creation order
    std::vector<KnownKind> kinds_;             // by the component's object slot
    HierarchyMemo memo_;
    // This frame's only.
    std::unordered_map<const Animator*, Animated> animated_;
    std::vector<const Animator*> order_;
    std::array<LookSlot, 64> looks_{};
    uint64_t frame_ = 0;
};

} // namespace ty::gles
