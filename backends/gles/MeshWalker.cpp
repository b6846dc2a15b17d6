#include "backends/gles/MeshWalker.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/PostProcessVolume.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>

namespace ty::gles {
namespace {

// Half extents of each procedural mesh in its own units.
Vector3 HalfExtents(MeshKind kind) {
    switch (kind) {
    case MeshKind::Cylinder:
    case MeshKind::Capsule:
        return {0.5f, 1.0f, 0.5f};
    case MeshKind::Plane:
        return {5.0f, 0.0f, 5.0f};
    case MeshKind::Quad:
        return {0.5f, 0.5f, 0.0f};
    default:
        return Vector3{0.5f};
    }
}

void Grow(Vector3& lo, Vector3& hi, const Matrix4& model, MeshKind kind) {
    const Vector3 half = HalfExtents(kind);
    Vector3 reach{0.0f};
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(Vector3(model[axis])) * half[axis];
    const Vector3 centre(model[3]);
    lo = glm::min(lo, centre - reach);
    hi = glm::max(hi, centre + reach);
}

} // namespace

// What a component is, found once in its life: a type test costs string compares, and the
// list is made again whenever anything in the scene is made or destroyed.
MeshWalker::Kind MeshWalker::KindOf(Component& c) {
    const ObjectId id = c.id();
    if (id.index >= kinds_.size()) kinds_.resize(id.index + 1);
    KnownKind& known = kinds_[id.index];
    if (known.generation != id.generation) {
        known.generation = id.generation;
        known.kind = dynamic_cast<MeshRenderer*>(&c)        ? Kind::Renderer
                     : dynamic_cast<Animator*>(&c)          ? Kind::Animator
                     : dynamic_cast<PostProcessVolume*>(&c) ? Kind::Volume
                                                            : Kind::Other;
    }
    return known.kind;
}

MeshRenderer* MeshWalker::Live(const Listed& e) {
#if TY_CHECKED_REFS
    if (e.live != e.renderer.get()) detail::DeadHandle("MeshRenderer", e.renderer.id());
#endif
    return e.live;
}

// `before`: where the object's renderers were in previous_ (none: all are new).
void MeshWalker::ListObject(GameObject& object, const ObjectRenderers& before) {
    const uint64_t serial = object.serial();
    Serialed entry{.serial = serial, .id = {}};
    if (!object.transform()->parent()) {
        entry.root = object.transform();
        freshRoots_.push_back(entry);
        entry.root = nullptr;
    }
    for (const auto& c : object.components()) {
        if (c->destroyRequested()) continue;
        entry.id = c->id();
        switch (KindOf(*c)) {
        case Kind::Renderer:
            if (!object.destroyRequested()) {
                const uint32_t index = uint32_t(listed_.size());
                int32_t carried = -1;
                for (uint32_t i = before.first; i < before.first + before.count; ++i)
                    if (previous_[i].renderer.id() == entry.id) carried = int32_t(i);
                auto* renderer = static_cast<MeshRenderer*>(c.get());
                const Listed listed{.renderer = renderer,
                                    .live = renderer,
                                    .slot = object.transform()->id().index,
                                    .serial = serial,
                                    .carried = carried};
                listed_.push_back(listed);
                ObjectRenderers& own = OwnEntry(object);
                if (own.count++ == 0) own.first = index;
            }
            break;
        case Kind::Animator: // a renderer under an object going away still poses
            freshAnimators_.push_back(entry);
            OwnEntry(object).animator = true;
            break;
        case Kind::Volume:
            if (!object.destroyRequested()) freshVolumes_.push_back(entry);
            break;
        case Kind::Other:
            break;
        }
    }
}

// Every object read: a whole listing, with no instance carried over.
void MeshWalker::ListRenderers(World& world) {
    ++wholeListing_; // every object's entry is stale
    touched_.clear();
    for (const auto& object : world.objects()) {
        const Serialed entry{.serial = object->serial(), .id = object->id()};
        touched_.push_back(entry);
    }
    notesRead_ = world.shapeNotesDropped() + world.shapeNotes().size();
    Relist(true);
}

namespace {

// Where the entries of objects made at or after `serial` start in a list in serial order,
// found from the end: a patch reads only what it changes, mostly the newest objects.
template <class T> size_t TailFrom(const std::vector<T>& list, uint64_t serial) {
    size_t from = list.size();
    while (from > 0 && list[from - 1].serial >= serial)
        --from;
    return from;
}

} // namespace

bool MeshWalker::PatchTail(std::vector<Serialed>& list, const std::vector<Serialed>& fresh,
                           bool whole) {
    const size_t from = whole ? 0 : TailFrom(list, touched_.front().serial);
    tail_.clear();
    for (size_t i = from; i < list.size(); ++i)
        tail_.push_back(list[i]);
    list.erase(list.begin() + std::ptrdiff_t(from), list.end());
    bool changed = whole || !fresh.empty();
    size_t f = 0, t = 0;
    for (const Serialed& k : tail_) {
        for (; f < fresh.size() && fresh[f].serial <= k.serial; ++f)
            list.push_back(fresh[f]);
        while (t < touched_.size() && touched_[t].serial < k.serial)
            ++t;
        if (whole || (t < touched_.size() && touched_[t].serial == k.serial)) {
            changed = true;
            continue;
        }
        list.push_back(k);
    }
    for (; f < fresh.size(); ++f)
        list.push_back(fresh[f]);
    return changed;
}

// Only the noted objects are read, and only the entries from the oldest of them on are
// moved (on a frame that starts cold, reading every object and component is most of what
// the frame costs).
bool MeshWalker::PatchListing(World& world) {
    const std::span<const World::ShapeNote> notes = world.shapeNotes();
    const uint64_t dropped = world.shapeNotesDropped();
    // Notes it has not read were dropped, or it read more than there are (another world at
    // the same address): a whole listing.
    if (listedWorld_ != &world || notesRead_ < dropped || notesRead_ > dropped + notes.size())
        return false;
    // The noted objects in serial order, each once; notes mostly come in that order.
    touched_.clear();
    for (size_t i = size_t(notesRead_ - dropped); i < notes.size(); ++i) {
        const Serialed entry{.serial = notes[i].serial, .id = notes[i].object};
        touched_.push_back(entry);
        for (size_t k = touched_.size() - 1; k > 0 && touched_[k - 1].serial > touched_[k].serial;
             --k)
            std::swap(touched_[k - 1], touched_[k]);
    }
    notesRead_ = dropped + notes.size();
    size_t count = 0;
    for (const Serialed& t : touched_)
        if (count == 0 || touched_[count - 1].serial != t.serial) touched_[count++] = t;
    touched_.erase(touched_.begin() + std::ptrdiff_t(count), touched_.end());
    if (!touched_.empty()) Relist(false); // else an enabled flag: the same listing
    return true;
}

// The touched objects' entries made again and the others' moved over, from the first
// touched one's on (from the start in a whole listing, which keeps none).
void MeshWalker::Relist(bool whole) {
    from_ = whole || touched_.empty() ? 0 : uint32_t(TailFrom(listed_, touched_.front().serial));
    previous_.clear();
    for (size_t i = from_; i < listed_.size(); ++i)
        previous_.push_back(listed_[i]);
    listed_.erase(listed_.begin() + from_, listed_.end());
    freshAnimators_.clear();
    freshVolumes_.clear();
    freshRoots_.clear();
    size_t next = 0;
    bool moved = false; // an object listed before was noted: it may have a new parent
    auto listTouched = [&](uint64_t upTo) {
        for (; next < touched_.size() && touched_[next].serial <= upTo; ++next) {
            auto* object = static_cast<GameObject*>(Object::Resolve(touched_[next].id));
            if (!object) continue; // destroyed: its entries are left out
            moved = moved || object->serial() <= newest_;
            ObjectRenderers before = RenderersOf(*object->transform());
            if (before.generation)
                memo_.RenderersAt(object->transform()) = {.generation = before.generation,
                                                          .listing = wholeListing_};
            before.first -= before.count ? from_ : 0; // into previous_
            ListObject(*object, before);
        }
    };
    for (uint32_t i = 0; i < previous_.size() && !whole; ++i) {
        const Listed& old = previous_[i];
        listTouched(old.serial);
        if (next > 0 && touched_[next - 1].serial == old.serial) continue;
        const uint32_t at = uint32_t(listed_.size());
        if (at != from_ + i && (i == 0 || previous_[i - 1].serial != old.serial))
            memo_.RenderersAt(old.slot).first = at;
        listed_.push_back(old);
        listed_.back().carried = int32_t(i);
    }
    listTouched(UINT64_MAX);
    PatchTail(volumes_, freshVolumes_, whole);
    PatchTail(roots_, freshRoots_, whole);
    poseMoved_ = false;
    animatorsChanged_ = PatchTail(animators_, freshAnimators_, whole);
    if (animatorsChanged_) {
        PoseAll();
    } else {
        // What a noted object is posed by may have changed (a new parent), and so may all
        // below it; a noted one under another noted one is met from there.
        for (const Serialed& note : touched_) {
            auto* object = static_cast<GameObject*>(Object::Resolve(note.id));
            if (!object) continue;
            bool posed = false, below = false;
            for (Transform* up = object->transform()->parent(); up; up = up->parent()) {
                below = below ||
                        std::binary_search(touched_.begin(), touched_.end(),
                                           Serialed{.serial = up->gameObject()->serial(), .id = {}},
                                           Serialed::Before);
                posed = posed || RenderersOf(*up).animator;
            }
            if (!below) MarkPosedBelow(object->transform(), posed);
        }
    }
    // The memo looks for the animators and legs above each transform again only when those
    // may have changed; made and destroyed objects leave the others' as they were.
    if (whole || moved || animatorsChanged_) ++memoShape_;
    if (!touched_.empty()) newest_ = std::max(newest_, touched_.back().serial);
    relisted_ = true;
}

// The memo's animators, and the posed marks, from the listed animators.
void MeshWalker::PoseAll() {
    memo_.ClearAnimators();
    animatedRoots_.clear();
    for (const Serialed& a : animators_) {
        auto* anim = static_cast<Animator*>(Object::Resolve(a.id));
        if (!anim) continue;
        memo_.AddAnimator(anim);
        if (animatedRoots_.empty() || animatedRoots_.back() != anim->transform())
            animatedRoots_.push_back(anim->transform());
    }
    for (Listed& e : listed_)
        e.animated = false;
    for (Transform* t : animatedRoots_)
        MarkPosedBelow(t, true);
}

// Everything below an animator is posed by it (or by one nearer).
void MeshWalker::MarkPosedBelow(Transform* t, bool posed) {
    const ObjectRenderers own = RenderersOf(*t);
    posed = posed || own.animator;
    for (uint32_t i = own.first; i < own.first + own.count; ++i) {
        Listed& e = listed_[i];
        // A drawn one kept over (before from_, or carried: its `at` is still last frame's).
        if (e.animated != posed && (i < from_ || e.carried >= 0) && e.at >= 0) poseMoved_ = true;
        e.animated = posed;
    }
    for (Transform* child : t->children())
        MarkPosedBelow(child, posed);
}

MeshWalker::ObjectRenderers& MeshWalker::OwnEntry(const GameObject& object) {
    const ObjectId id = object.transform()->id();
    ObjectRenderers& own = memo_.RenderersAt(object.transform());
    if (own.generation != id.generation || own.listing != wholeListing_)
        own = {.generation = id.generation, .listing = wholeListing_};
    return own;
}

MeshWalker::Animated& MeshWalker::AnimatedFor(Animator& anim, const HierarchyMemo::Node& node) {
    // An animator's parts mostly come one after another, and a frame has few animators.
    if (lastAnimator_ == &anim) return *lastAnimated_;
    lastAnimator_ = &anim;
    for (Animated& known : animated_)
        if (known.animator == &anim) return *(lastAnimated_ = &known);
    Animated& a = animated_.emplace_back();
    lastAnimated_ = &a;
    a.animator = &anim;
    float length = 1;
    if (anim.controller) {
        int state = anim.controller->FindState(anim.currentStateName());
        if (state >= 0) length = anim.controller->states[size_t(state)].length;
        a.horse = anim.controller->FindParameter("isRunning") >= 0;
    }
    // Looping motions run on the animator's own clock, so a stopped animator holds still.
    a.pose = PoseOf(anim, double(anim.normalizedTime()) * length);
    a.world = node.world;
    a.inverse = glm::inverse(a.world);
    a.posed = a.world * a.pose.body * a.inverse;
    return a;
}

// Materials cannot change, so one look per material serves the whole frame.
MeshWalker::Look MeshWalker::LookOf(const Material* material, const Environment* env) {
    if (!material) return {};
    LookSlot& slot =
        looks_[(reinterpret_cast<uintptr_t>(material) / sizeof(Material)) % looks_.size()];
    if (slot.material == material && slot.frame == frame_) return slot.look;
    Look look{.color = material->color};
    if (env && !env->recolour.empty())
        if (auto r = env->recolour.find(material->name); r != env->recolour.end())
            look.color = Vector4{r->second, look.color.a};
    look.transparent = material->transparent || look.color.a < 0.999f;
    slot = {material, frame_, look};
    return look;
}

void MeshWalker::SetLook(MeshRenderer& r, const Environment* env, MeshInstance& m) {
    const std::vector<MaterialRef>& slots = std::as_const(r).materials;
    const Look look = LookOf(slots.empty() ? nullptr : slots.front().get(), env);
    m.mesh = MeshFromName(std::as_const(r).mesh.get());
    m.color = look.color;
    m.transparent = look.transparent;
}

bool MeshWalker::Make(MeshRenderer& r, const Environment* env, MeshInstance& m) {
    SetLook(r, env, m);
    return Place(r, m);
}

bool MeshWalker::Carry(const Environment* env, std::vector<MeshInstance>& meshes) {
    if (poseMoved_ || animatorsChanged_) return false;
    // The instances before the first changed renderer's stay where they are.
    size_t keep = meshes.size();
    for (const Listed& before : previous_)
        if (before.at >= 0) {
            keep = size_t(before.at);
            break;
        }
    while (!posed_.empty() && posed_.back() >= from_)
        posed_.pop_back();
    carriedMeshes_.clear();
    for (uint32_t i = from_; i < listed_.size(); ++i) {
        Listed& e = listed_[i];
        const int32_t at = int32_t(keep + carriedMeshes_.size());
        if (e.animated) posed_.push_back(i);
        if (e.carried >= 0) {
            const Listed& before = previous_[size_t(e.carried)];
            e.at = -1;
            e.frame = 0;
            if (before.at < 0) continue;
            // Posed now and not before, or the other way round: the animators' order moves.
            if (before.animated != e.animated) return false;
            e.at = at;
            carriedMeshes_.push_back(meshes[size_t(before.at)]);
        } else {
            MeshRenderer* r = Live(e);
            e.at = -1;
            e.frame = frame_;
            if (!r || !r->isDrawn()) continue;
            MeshInstance m;
            SetLook(*r, env, m);
            // A posed one is placed with the others, in list order.
            if (!e.animated) Place(*r, m);
            e.at = at;
            carriedMeshes_.push_back(m);
        }
    }
    ReplaceTail(meshes, keep);
    return true;
}

void MeshWalker::ReplaceTail(std::vector<MeshInstance>& meshes, size_t keep) {
    meshes.erase(meshes.begin() + std::ptrdiff_t(keep), meshes.end());
    for (const MeshInstance& m : carriedMeshes_)
        meshes.push_back(m);
}

bool MeshWalker::Place(MeshRenderer& r, MeshInstance& m) {
    const HierarchyMemo::Node& node = memo_.Of(r.transform());
    m.model = node.world;
    Animator* anim = node.animator.get();
    if (!anim) return false;
    Transform* leg = node.leg.get();
    Animated& a = AnimatedFor(*anim, memo_.Of(anim->transform()));
    if (r.castShadow) {
        a.shadow = true;
        Grow(a.lo, a.hi, m.model, m.mesh);
    }
    if (leg && a.pose.legSwing != 0) {
        // Front legs swing against the hind ones.
        const Matrix4& hip = memo_.Of(leg).world;
        const Vector3 at = Vector3(a.inverse * hip[3]);
        const float swing = at.z >= 0 ? a.pose.legSwing : -a.pose.legSwing;
        m.model = hip * glm::rotate(Matrix4{1.0f}, glm::radians(swing), {1, 0, 0}) *
                  glm::inverse(hip) * m.model;
    }
    m.model = a.posed * m.model;
    return true;
}

void MeshWalker::StartFrame(World& world) {
    relisted_ = false;
    // Another world made where the listed one was: the renderers listed died with the old one.
    if (listedWorld_ == &world && !listed_.empty() && !listed_.front().renderer.get())
        listedWorld_ = nullptr;
    if (listedWorld_ != &world || listedShape_ != world.structureVersion()) {
        if (!PatchListing(world)) ListRenderers(world);
        listedWorld_ = &world;
        listedShape_ = world.structureVersion();
    }
    memo_.NewFrame(memoShape_);
    animated_.clear();
    lastAnimator_ = nullptr;
    ++frame_;
}

void MeshWalker::MakeAll(const Environment* env, std::vector<MeshInstance>& meshes) {
    animated_.clear();
    lastAnimator_ = nullptr;
    posed_.clear();
    for (uint32_t i = 0; i < listed_.size(); ++i) {
        Listed& e = listed_[i];
        MeshRenderer* r = Live(e);
        e.at = -1;
        e.frame = frame_;
        if (e.animated) posed_.push_back(i); // hidden ones too, for the frame they show
        if (!r || !r->isDrawn()) continue;
        MeshInstance m;
        Make(*r, env, m);
        e.at = int32_t(meshes.size());
        meshes.push_back(m);
    }
}

bool MeshWalker::MakeChanged(const Environment* env, uint64_t since,
                             std::vector<MeshInstance>& meshes) {
    // The posed ones first and in list order, so that animators (and their shadows) come in
    // the order a walk of every renderer meets them.
    joined_.clear();
    left_ = kNone;
    for (uint32_t i : posed_) {
        Listed& e = listed_[i];
        MeshRenderer* r = Live(e);
        e.frame = frame_;
        const bool drawn = r && r->isDrawn();
        if (e.at < 0) {
            // One starting to be drawn comes into the animators' order out of place.
            if (drawn) return false;
            continue;
        }
        if (!drawn) {
            e.at = -1;
            left_ = std::min(left_, i);
            continue;
        }
        MeshInstance& m = meshes[size_t(e.at)];
        if (r->DrawnChangedSince(since)) SetLook(*r, env, m);
        if (!Place(*r, m)) return false;
    }
    for (const Serialed& root : roots_)
        if (root.root->SubtreeChangedSince(since) &&
            !MakeChangedBelow(root.root, nullptr, env, since, meshes))
            return false;
    if (left_ != kNone || !joined_.empty()) Regather(meshes);
    return true;
}

// Renderers that stopped being drawn are dropped, those that started go in at their place in
// the list; the instances before the first of them stay where they are.
void MeshWalker::Regather(std::vector<MeshInstance>& meshes) {
    std::sort(joined_.begin(), joined_.end(),
              [](const Joined& a, const Joined& b) { return a.index < b.index; });
    const uint32_t from = joined_.empty() ? left_ : std::min(left_, joined_.front().index);
    size_t keep = 0;
    for (uint32_t i = from; i-- > 0;)
        if (listed_[i].at >= 0) {
            keep = size_t(listed_[i].at) + 1;
            break;
        }
    carriedMeshes_.clear();
    size_t next = 0;
    for (uint32_t i = from; i < listed_.size(); ++i) {
        Listed& e = listed_[i];
        const int32_t at = int32_t(keep + carriedMeshes_.size());
        if (next < joined_.size() && joined_[next].index == i) {
            e.at = at;
            carriedMeshes_.push_back(joined_[next++].instance);
        } else if (e.at >= 0) {
            const MeshInstance& m = meshes[size_t(e.at)];
            e.at = at;
            carriedMeshes_.push_back(m);
        }
    }
    ReplaceTail(meshes, keep);
}

MeshWalker::ObjectRenderers MeshWalker::RenderersOf(const Transform& t) const {
    if (const ObjectRenderers* own = memo_.RenderersIf(&t);
        own && own->generation == t.id().generation && own->listing == wholeListing_)
        return *own;
    return {};
}

// `above`: the parent's world matrix when it moved this frame (each moved child's is that times
// its local matrix, as the memo would make it), else null. Nothing here lies under an animator,
// so a moved renderer's model is its world matrix.
bool MeshWalker::MakeChangedBelow(Transform* t, const Matrix4* above, const Environment* env,
                                  uint64_t since, std::vector<MeshInstance>& meshes) {
    const ObjectRenderers own = RenderersOf(*t);
    // Everything below an animator is posed, and the posed ones were seen to first.
    if (own.animator) return true;
    // A child of a moved parent moved; the matrices made on the way down are not kept in the
    // memo (it makes them again if asked), and its own marks are not read.
    const bool moved = above || t->WorldChangedSince(since);
    Matrix4 world;
    if (above)
        world = *above * t->localMatrix();
    else if (moved)
        world = memo_.Of(t).world;
    // Only its own renderers ask (one switched below it has a mark of its own); a frame starts
    // cold, and the object is one more line to fetch.
    const bool switched = own.count && t->gameObject()->ActiveChangedSince(since);
    for (uint32_t index = own.first; index < own.first + own.count; ++index) {
        Listed& e = listed_[index];
        MeshRenderer* r = Live(e);
        if (!r || e.frame == frame_) continue;
        const bool written = r->DrawnChangedSince(since);
        // Enabled or disabled draws or hides it as a write does; neither moves it. One only
        // moved is drawn as it was.
        const bool shown = switched || written || r->EnabledChangedSince(since);
        if (!moved && !shown) continue;
        const bool drawn = shown ? r->isDrawn() : e.at >= 0;
        e.frame = frame_;
        if (!drawn) {
            if (e.at >= 0) left_ = std::min(left_, index);
            e.at = -1;
            continue;
        }
        if (e.at < 0) {
            // One that starts being drawn; a posed one would come into the animators' order
            // out of place, so that takes every instance made again.
            Joined j;
            j.index = index;
            if (Make(*r, env, j.instance)) return false;
            joined_.push_back(j);
            continue;
        }
        MeshInstance& m = meshes[size_t(e.at)];
        if (written) SetLook(*r, env, m);
        if (moved)
            m.model = world;
        else if (Place(*r, m))
            return false;
    }
    for (Transform* child : t->children())
        if ((moved || child->SubtreeChangedSince(since)) &&
            !MakeChangedBelow(child, moved ? &world : nullptr, env, since, meshes))
            return false;
    return true;
}

bool MeshWalker::LooksChanged(const Environment* env) {
    if (env == env_ && (!env || env->recolour == recolour_)) return false;
    env_ = env;
    recolour_ = env ? env->recolour : std::map<std::string, Vector3>{};
    return true;
}

void MeshWalker::AppendShadows(std::vector<BlobShadow>& shadows) {
    for (const Animated& a : animated_) {
        if (!a.horse || !a.shadow) continue;
        const Vector3 centre = (a.lo + a.hi) * 0.5f;
        const float radius =
            std::clamp(0.5f * std::max(a.hi.x - a.lo.x, a.hi.z - a.lo.z), 0.4f, 3.0f);
        shadows.push_back({{centre.x, a.lo.y, centre.z}, radius, 0.45f});
    }
}

std::string MeshWalker::ListingDifference(World& world) {
    if (!Lists(world)) return "not a listing of the world as it is";
    MeshWalker fresh;
    fresh.ListRenderers(world);
    if (listed_.size() != fresh.listed_.size())
        return std::to_string(listed_.size()) + " renderers listed, not " +
               std::to_string(fresh.listed_.size());
    for (size_t i = 0; i < listed_.size(); ++i) {
        const Listed &a = listed_[i], &b = fresh.listed_[i];
        if (a.renderer != b.renderer || a.serial != b.serial || a.slot != b.slot)
            return "renderer " + std::to_string(i) + " differs";
        if (a.animated != b.animated) return "renderer " + std::to_string(i) + " posed differs";
    }
    auto same = [](const std::vector<Serialed>& a, const std::vector<Serialed>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), Serialed::Same);
    };
    if (!same(animators_, fresh.animators_)) return "the animators differ";
    if (animatedRoots_ != fresh.animatedRoots_) return "the animated objects differ";
    if (!same(volumes_, fresh.volumes_)) return "the volumes differ";
    if (!same(roots_, fresh.roots_)) return "the roots differ";
    for (const auto& object : world.objects()) {
        const Transform& t = *object->transform();
        const ObjectRenderers a = RenderersOf(t), b = fresh.RenderersOf(t);
        if (a.count != b.count || (a.count && a.first != b.first) || a.animator != b.animator)
            return "the entry of " + object->name + " differs: " + std::to_string(a.first) + "/" +
                   std::to_string(a.count) + "/" + std::to_string(a.animator) + " not " +
                   std::to_string(b.first) + "/" + std::to_string(b.count) + "/" +
                   std::to_string(b.animator);
    }
    return {};
}

bool MeshWalker::Lists(const World& world) const {
    return listedWorld_ == &world && listedShape_ == world.structureVersion();
}

// A change of shape lists the volumes again (a destroy asked for is one), so only being
// switched on or off is left to look at.
PostProcessVolume* MeshWalker::FirstVolume() const {
    for (const Serialed& v : volumes_)
        if (auto* volume = static_cast<PostProcessVolume*>(Object::Resolve(v.id));
            volume && volume->gameObject()->activeInHierarchy())
            return volume;
    return nullptr;
}

void MeshWalker::Append(World& world, FrameDraw& frame) {
    StartFrame(world);
    MakeAll(Environment::Of(world), frame.meshes);
    kept_ = 0; // what it made does not start at 0 of a kept list
    seen_ = 0;
    AppendShadows(frame.shadows);
}

void MeshWalker::Update(World& world, std::vector<MeshInstance>& meshes,
                        std::vector<BlobShadow>& shadows) {
    StartFrame(world);
    const bool reshaped = relisted_;
    const Environment* env = Environment::Of(world);
    const uint64_t since = seen_;
    seen_ = ChangeMarks::StampSubtrees();
    const bool looks = LooksChanged(env); // always asked: it keeps what it compares with
    if (looks || since == 0 || meshes.size() != kept_ || (reshaped && !Carry(env, meshes)) ||
        !MakeChanged(env, since, meshes)) {
        meshes.clear();
        MakeAll(env, meshes);
    }
    kept_ = meshes.size();
    shadows.clear();
    AppendShadows(shadows);
}

} // namespace ty::gles
