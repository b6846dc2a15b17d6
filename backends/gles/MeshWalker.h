// The meshes of a frame: every drawn MeshRenderer with its first material slot (our meshes
// have one part each), posed by the nearest Animator above it (see Poses.h), and a blob
// shadow under every animated object whose controller has "isRunning" (the horses).
//
//   MeshWalker meshes;                   // keep it: what did not change is not worked out again
//   meshes.Update(world, frame.meshes, frame.shadows);   // every frame, into the same lists
//   MeshWalker().Append(world, frame);   // or once
//
// The list of renderers follows the scene's shape: made once by reading every object, then
// patched for the objects the world notes as changed (World::shapeNotes: made, destroyed, a
// component added or taken away, reparented), in the order a fresh listing gives; the world
// matrices are made again when a transform or a parent moves (HierarchyMemo). A kept walker leaves
// still renderers' instances where they are: each frame it makes again the posed ones (and
// looks whether a hidden posed one is shown), and those met by walking down only the
// subtrees changed since the last frame (moved, switched on or off, a DrawnValue written;
// see ChangeMarks.h), leaving out what lies under an animator. After a change of shape it carries
// the kept instances over into the new list. A change of which renderers are drawn, of the
// animators or of the scene's looks makes every instance again. The same listing keeps the
// scene's PostProcessVolumes, so that finding the one in force needs no look through every
// object each frame.
#pragma once

#include "backends/gles/DrawList.h"
#include "backends/gles/HierarchyMemo.h"
#include "backends/gles/Poses.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace ty {
class Animator;
class Component;
class Environment;
class GameObject;
class MeshRenderer;
class PostProcessVolume;
class World;
struct Material;
} // namespace ty

namespace ty::gles {

class MeshWalker {
  public:
    // Every drawn renderer's instance after what `frame` holds, and the shadows.
    void Append(World& world, FrameDraw& frame);
    // This frame's instances and shadows in place of last frame's: `meshes` must hold what
    // the last call left (else everything is made again).
    void Update(World& world, std::vector<MeshInstance>& meshes, std::vector<BlobShadow>& shadows);
    // Whether the listing is of `world` as it is now (the last Update or Append was).
    bool Lists(const World& world) const;
    // Then: the first PostProcessVolume, in creation order, on an object active in the
    // hierarchy; null when there is none.
    PostProcessVolume* FirstVolume() const;
    // Empty when the kept listing is what a listing of the whole world gives now, else what
    // differs first (for tests and checked runs).
    std::string ListingDifference(World& world);

  private:
    struct Animated {
        const Animator* animator = nullptr;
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

    enum class Kind : uint8_t { Other, Renderer, Animator, Volume };
    struct KnownKind {
        uint32_t generation = 0;
        Kind kind = Kind::Other;
    };

    // A listed renderer: where its instance is in the kept list (-1: not drawn), whether an
    // animator poses it (as the listing found), and the frame its instance was last made in.
    // `carried`: its index in previous_, when it was in the listing before.
    // `serial`: its object's (the listing's order); `slot`: its transform's (its entry's place).
    struct Listed {
        Ref<MeshRenderer> renderer;
        // renderer.get() while it is listed: every destroy is a change of shape, which patches
        // the listing before any frame reads it (Live checks it in checked builds).
        MeshRenderer* live = nullptr;
        int32_t at = -1;
        uint32_t slot = 0;
        uint64_t serial = 0;
        uint64_t frame = 0;
        int32_t carried = -1;
        bool animated = false;
    };
    // An animator or volume (`id`) or a root (`root`) in the listing, with its object's serial;
    // or a noted object (`id`).
    struct Serialed {
        uint64_t serial = 0;
        ObjectId id;
        Transform* root = nullptr;
        static bool Before(const Serialed& a, const Serialed& b) { return a.serial < b.serial; }
        static bool Same(const Serialed& a, const Serialed& b) {
            return a.serial == b.serial && a.id == b.id && a.root == b.root;
        }
    };
    Kind KindOf(Component& c);
    static MeshRenderer* Live(const Listed& e);
    void ListRenderers(World& world);
    void PoseAll();
    void MarkPosedBelow(Transform* t, bool posed);
    // After a change of shape: the kept instances in the new list's order, and the new ones
    // made (those before from_ stay); false when the animators changed or a drawn renderer's
    // posing did (the animators' order moves).
    bool Carry(const Environment* env, std::vector<MeshInstance>& meshes);
    void SetLook(MeshRenderer& r, const Environment* env, MeshInstance& m);
    void StartFrame(World& world);
    // Into `m`; true when an animator poses it. Place makes only the model: the rest of a
    // kept instance stays until a DrawnValue or the looks change.
    bool Make(MeshRenderer& r, const Environment* env, MeshInstance& m);
    bool Place(MeshRenderer& r, MeshInstance& m);
    void MakeAll(const Environment* env, std::vector<MeshInstance>& meshes);
    // False when what is drawn changed in a way that wants MakeAll.
    bool MakeChanged(const Environment* env, uint64_t since, std::vector<MeshInstance>& meshes);
    bool MakeChangedBelow(Transform* t, const Matrix4* above, const Environment* env,
                          uint64_t since, std::vector<MeshInstance>& meshes);
    void Regather(std::vector<MeshInstance>& meshes);
    // The instances from `keep` on replaced by carriedMeshes_.
    void ReplaceTail(std::vector<MeshInstance>& meshes, size_t keep);
    // An object's renderers, one after another in listed_ (none when it has none listed),
    // and whether it has an animator of its own: kept in memo_, by the transform's slot.
    using ObjectRenderers = HierarchyMemo::Renderers;
    ObjectRenderers RenderersOf(const Transform& t) const;
    ObjectRenderers& OwnEntry(const GameObject& object); // this listing's, made when missing
    // An object's renderers, animators, volumes and root into the listings, in component
    // order (the last three into their fresh_ lists).
    void ListObject(GameObject& object, const ObjectRenderers& before);
    // False when the notes do not reach back to the last listing.
    bool PatchListing(World& world);
    void Relist(bool whole);
    // The noted objects' entries of `list` made again from `fresh` (all of them in a whole
    // listing); true when there were any.
    bool PatchTail(std::vector<Serialed>& list, const std::vector<Serialed>& fresh, bool whole);
    bool LooksChanged(const Environment* env);
    void AppendShadows(std::vector<BlobShadow>& shadows);
    Animated& AnimatedFor(Animator& anim, const HierarchyMemo::Node& node);
    Look LookOf(const Material* material, const Environment* env);

    const World* listedWorld_ = nullptr;
    uint64_t listedShape_ = 0;
    uint64_t notesRead_ = 0; // of the world's shape notes
    // This frame's listing changed from listed_[from_] on; previous_ holds what was there.
    bool relisted_ = false;
    uint32_t from_ = 0;
    bool poseMoved_ = false;     // and a renderer drawn before is posed now, or no longer
    std::vector<Listed> listed_; // every renderer, in object creation order
    std::vector<Listed> previous_;
    uint32_t wholeListing_ = 0; // listings made by reading every object
    // Listed, in the same order.
    std::vector<Serialed> animators_, volumes_;
    bool animatorsChanged_ = false; // by this frame's listing
    uint64_t newest_ = 0;           // the newest object the listing has read, by serial
    uint64_t memoShape_ = 0; // what memo_ finds above a transform: grows when that may change
    std::vector<MeshInstance> carriedMeshes_; // Carry's and Regather's
    struct Joined {
        uint32_t index = 0; // into listed_
        MeshInstance instance;
    };
    std::vector<Joined> joined_; // this frame's renderers that started being drawn
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t left_ = kNone;       // the first of this frame's that stopped (a listed_ index)
    std::vector<Serialed> roots_; // until the shape changes
    std::vector<Transform*> animatedRoots_; // objects with animators, PoseAll's
    // Relist's: the objects to read (noted, or all), in serial order, their listings and the
    // merges' buffer.
    std::vector<Serialed> touched_;
    std::vector<Serialed> freshAnimators_, freshVolumes_, freshRoots_, tail_;
    std::vector<KnownKind> kinds_; // by the component's object slot
    // What the kept list was made from: its size, the renderers under an animator, drawn or
    // not (by listed_ index, in list order), the stamp of the last frame and the looks.
    size_t kept_ = 0;
    std::vector<uint32_t> posed_;
    uint64_t seen_ = 0;
    const Environment* env_ = nullptr;
    std::map<std::string, Vector3> recolour_;
    HierarchyMemo memo_;
    // This frame's only.
    std::vector<Animated> animated_;         // in the order first asked for
    const Animator* lastAnimator_ = nullptr; // the last one asked for, and its entry
    Animated* lastAnimated_ = nullptr;
    std::array<LookSlot, 64> looks_{};
    uint64_t frame_ = 0;
};

} // namespace ty::gles
