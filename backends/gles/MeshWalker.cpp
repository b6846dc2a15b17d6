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

void MeshWalker::ListObject(GameObject& object, const Listings& into,
                            const ObjectRenderers* before) {
    const uint64_t serial = object.serial();
    if (!object.transform()->parent()) into.roots.push_back({serial, object.transform()});
    for (const auto& c : object.components()) {
        if (c->destroyRequested()) continue;
        switch (KindOf(*c)) {
        case Kind::Renderer:
            if (!object.destroyRequested()) {
                const ObjectId id = c->id();
                const uint32_t index = uint32_t(into.renderers.size());
                int32_t carried = -1;
                if (before) {
                    for (uint32_t i = before->first; i < before->first + before->count; ++i)
                        if (previous_[i].renderer.id() == id) carried = int32_t(i);
                } else {
                    if (id.index >= listedSlots_.size()) listedSlots_.resize(id.index + 1);
                    ListedSlot& slot = listedSlots_[id.index];
                    if (slot.generation == id.generation && slot.listing + 1 == listing_)
                        carried = int32_t(slot.index);
                    slot = {id.generation, index, listing_};
                }
                into.renderers.push_back({.renderer = static_cast<MeshRenderer*>(c.get()),
                                          .slot = object.id().index,
                                          .serial = serial,
                                          .carried = carried});
                ObjectRenderers& own = OwnEntry(object);
                if (own.count++ == 0) own.first = index;
            }
            break;
        case Kind::Animator: // a renderer under an object going away still poses
            into.animators.push_back({serial, c->id()});
            OwnEntry(object).animator = true;
            break;
        case Kind::Volume:
            if (!object.destroyRequested())
                into.volumes.push_back({serial, static_cast<PostProcessVolume*>(c.get())});
            break;
        case Kind::Other:
            break;
        }
    }
}

void MeshWalker::ListRenderers(World& world) {
    previous_.swap(listed_);
    listed_.clear();
    previousAnimators_.swap(animators_);
    animators_.clear();
    volumes_.clear();
    roots_.clear();
    ++listing_;
    ++wholeListing_;
    const Listings into{listed_, animators_, volumes_, roots_};
    for (const auto& object : world.objects())
        ListObject(*object, into, nullptr);
    PoseAll();
    notesRead_ = world.shapeNotesDropped() + world.shapeNotes().size();
    relisted_ = true;
}

namespace {

// `kept` without the touched objects' entries, and with `fresh` (theirs as they are now) in
// their places; both are in serial order. True when that changed anything.
template <class T, class Touched>
bool Merge(std::vector<T>& kept, const std::vector<T>& fresh, const std::vector<Touched>& touched,
           std::vector<T>& out) {
    out.clear();
    size_t f = 0, t = 0;
    for (const T& k : kept) {
        while (f < fresh.size() && fresh[f].serial <= k.serial)
            out.push_back(fresh[f++]);
        while (t < touched.size() && touched[t].serial < k.serial)
            ++t;
        if (t < touched.size() && touched[t].serial == k.serial) continue;
        out.push_back(k);
    }
    out.insert(out.end(), fresh.begin() + std::ptrdiff_t(f), fresh.end());
    const bool changed = out != kept;
    kept.swap(out);
    return changed;
}

} // namespace

// Only the noted objects are read: the others' entries move over in order (on a frame that
// starts cold, reading every object and component is most of what the frame costs).
bool MeshWalker::PatchListing(World& world) {
    const std::vector<World::ShapeNote>& notes = world.shapeNotes();
    const uint64_t dropped = world.shapeNotesDropped();
    if (listedWorld_ != &world || notesRead_ < dropped) return false;
    touched_.clear();
    for (size_t i = size_t(notesRead_ - dropped); i < notes.size(); ++i)
        touched_.push_back({notes[i].object, notes[i].serial});
    notesRead_ = dropped + notes.size();
    if (touched_.empty()) return true; // an enabled flag: the same listing
    auto bySerial = [](const Touched& a, const Touched& b) { return a.serial < b.serial; };
    std::sort(touched_.begin(), touched_.end(), bySerial);
    touched_.erase(
        std::unique(touched_.begin(), touched_.end(),
                    [](const Touched& a, const Touched& b) { return a.serial == b.serial; }),
        touched_.end());
    previous_.swap(listed_);
    listed_.clear();
    previousAnimators_ = animators_;
    ++listing_;
    freshAnimators_.clear();
    freshVolumes_.clear();
    freshRoots_.clear();
    const Listings fresh{listed_, freshAnimators_, freshVolumes_, freshRoots_};
    size_t next = 0;
    auto listTouched = [&](uint64_t upTo) {
        for (; next < touched_.size() && touched_[next].serial <= upTo; ++next) {
            auto* object = static_cast<GameObject*>(Object::Resolve(touched_[next].object));
            if (!object) continue; // destroyed: its entries are left out
            const ObjectRenderers before = RenderersOf(*object);
            if (before.generation)
                objectRenderers_[object->id().index] = {.generation = before.generation,
                                                        .listing = wholeListing_};
            ListObject(*object, fresh, &before);
        }
    };
    for (uint32_t i = 0; i < previous_.size(); ++i) {
        const Listed& old = previous_[i];
        listTouched(old.serial);
        if (next > 0 && touched_[next - 1].serial == old.serial) continue;
        const uint32_t at = uint32_t(listed_.size());
        if (at != i && (i == 0 || previous_[i - 1].serial != old.serial))
            objectRenderers_[old.slot].first = at;
        listed_.push_back(old);
        listed_.back().carried = int32_t(i);
    }
    listTouched(UINT64_MAX);
    Merge(volumes_, freshVolumes_, touched_, mergedVolumes_);
    Merge(roots_, freshRoots_, touched_, mergedRoots_);
    if (Merge(animators_, freshAnimators_, touched_, mergedAnimators_)) {
        PoseAll();
    } else {
        // What a noted object is posed by may have changed (a new parent), and so may all
        // below it; a noted one under another noted one is met from there.
        auto noted = [&](uint64_t serial) {
            return std::binary_search(touched_.begin(), touched_.end(), Touched{{}, serial},
                                      bySerial);
        };
        for (const Touched& note : touched_) {
            auto* object = static_cast<GameObject*>(Object::Resolve(note.object));
            if (!object) continue;
            Transform* parent = object->transform()->parent();
            if (parent && noted(parent->gameObject()->serial())) continue;
            bool posed = false;
            for (Transform* up = parent; up && !posed; up = up->parent())
                posed = RenderersOf(*up->gameObject()).animator;
            MarkPosedBelow(object->transform(), posed);
        }
    }
    relisted_ = true;
    return true;
}

// The memo's animators, and the posed marks, from the listed animators.
void MeshWalker::PoseAll() {
    memo_.ClearAnimators();
    animatedRoots_.clear();
    for (const Serialed<ObjectId>& a : animators_) {
        auto* anim = static_cast<Animator*>(Object::Resolve(a.item));
        if (!anim) continue;
        memo_.AddAnimator(anim);
        if (animatedRoots_.empty() || animatedRoots_.back() != anim->transform())
            animatedRoots_.push_back(anim->transform());
    }
    for (Listed& e : listed_)
        e.animated = false;
    for (Transform* t : animatedRoots_)
        MarkPosed(t);
}

// Everything below an animator is posed by it (or by one nearer).
void MeshWalker::MarkPosed(Transform* t) {
    const ObjectRenderers own = RenderersOf(*t->gameObject());
    for (uint32_t i = own.first; i < own.first + own.count; ++i)
        listed_[i].animated = true;
    for (Transform* child : t->children())
        MarkPosed(child);
}

void MeshWalker::MarkPosedBelow(Transform* t, bool posed) {
    const ObjectRenderers own = RenderersOf(*t->gameObject());
    posed = posed || own.animator;
    for (uint32_t i = own.first; i < own.first + own.count; ++i)
        listed_[i].animated = posed;
    for (Transform* child : t->children())
        MarkPosedBelow(child, posed);
}

MeshWalker::ObjectRenderers& MeshWalker::OwnEntry(const GameObject& object) {
    const ObjectId id = object.id();
    if (id.index >= objectRenderers_.size()) objectRenderers_.resize(id.index + 1);
    ObjectRenderers& own = objectRenderers_[id.index];
    if (own.generation != id.generation || own.listing != wholeListing_)
        own = {.generation = id.generation, .listing = wholeListing_};
    return own;
}

MeshWalker::Animated& MeshWalker::AnimatedFor(Animator& anim, const HierarchyMemo::Node& node) {
    // An animator's parts mostly come one after another.
    if (lastAnimator_ == &anim) return *lastAnimated_;
    auto [it, added] = animated_.try_emplace(&anim);
    lastAnimator_ = &anim;
    lastAnimated_ = &it->second;
    if (!added) return it->second;
    Animated& a = it->second;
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
    order_.push_back(&anim);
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
    if (animators_ != previousAnimators_) return false;
    carriedMeshes_.clear();
    posed_.clear();
    for (uint32_t i = 0; i < listed_.size(); ++i) {
        Listed& e = listed_[i];
        e.at = -1;
        if (e.animated) posed_.push_back(i);
        if (e.carried >= 0) {
            const Listed& before = previous_[size_t(e.carried)];
            e.frame = 0;
            if (before.at < 0) continue;
            // Posed now and not before, or the other way round: the animators' order moves.
            if (before.animated != e.animated) return false;
            e.at = int32_t(carriedMeshes_.size());
            carriedMeshes_.push_back(meshes[size_t(before.at)]);
        } else {
            MeshRenderer* r = e.renderer.get();
            e.frame = frame_;
            if (!r || !r->isDrawn()) continue;
            MeshInstance m;
            SetLook(*r, env, m);
            // A posed one is placed with the others, in list order.
            if (!e.animated) Place(*r, m);
            e.at = int32_t(carriedMeshes_.size());
            carriedMeshes_.push_back(m);
        }
    }
    meshes.swap(carriedMeshes_);
    return true;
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
    if (listedWorld_ != &world || listedShape_ != world.structureVersion()) {
        if (!PatchListing(world)) ListRenderers(world);
        listedWorld_ = &world;
        listedShape_ = world.structureVersion();
    }
    memo_.NewFrame(world.structureVersion());
    animated_.clear();
    order_.clear();
    lastAnimator_ = nullptr;
    ++frame_;
}

void MeshWalker::MakeAll(const Environment* env, std::vector<MeshInstance>& meshes) {
    animated_.clear();
    order_.clear();
    lastAnimator_ = nullptr;
    posed_.clear();
    for (uint32_t i = 0; i < listed_.size(); ++i) {
        Listed& e = listed_[i];
        MeshRenderer* r = e.renderer.get();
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
    bool left = false;
    for (uint32_t i : posed_) {
        Listed& e = listed_[i];
        MeshRenderer* r = e.renderer.get();
        e.frame = frame_;
        const bool drawn = r && r->isDrawn();
        if (e.at < 0) {
            // One starting to be drawn comes into the animators' order out of place.
            if (drawn) return false;
            continue;
        }
        if (!drawn) {
            e.at = -1;
            left = true;
            continue;
        }
        MeshInstance& m = meshes[size_t(e.at)];
        if (r->DrawnChangedSince(since)) SetLook(*r, env, m);
        if (!Place(*r, m)) return false;
    }
    for (const Serialed<Transform*>& root : roots_)
        if (root.item->SubtreeChangedSince(since) &&
            !MakeChangedBelow(root.item, env, since, meshes, left))
            return false;
    if (left || !joined_.empty()) Regather(meshes);
    return true;
}

// Renderers that stopped being drawn are dropped, those that started go in at their place in
// the list.
void MeshWalker::Regather(std::vector<MeshInstance>& meshes) {
    std::sort(joined_.begin(), joined_.end(),
              [](const Joined& a, const Joined& b) { return a.index < b.index; });
    carriedMeshes_.clear();
    size_t next = 0;
    for (uint32_t i = 0; i < listed_.size(); ++i) {
        Listed& e = listed_[i];
        if (next < joined_.size() && joined_[next].index == i) {
            e.at = int32_t(carriedMeshes_.size());
            carriedMeshes_.push_back(joined_[next++].instance);
        } else if (e.at >= 0) {
            const MeshInstance& m = meshes[size_t(e.at)];
            e.at = int32_t(carriedMeshes_.size());
            carriedMeshes_.push_back(m);
        }
    }
    meshes.swap(carriedMeshes_);
}

MeshWalker::ObjectRenderers MeshWalker::RenderersOf(const GameObject& object) const {
    const ObjectId id = object.id();
    if (id.index < objectRenderers_.size()) {
        const ObjectRenderers& own = objectRenderers_[id.index];
        if (own.generation == id.generation && own.listing == wholeListing_) return own;
    }
    return {};
}

bool MeshWalker::MakeChangedBelow(Transform* t, const Environment* env, uint64_t since,
                                  std::vector<MeshInstance>& meshes, bool& left) {
    GameObject* go = t->gameObject();
    const ObjectRenderers own = RenderersOf(*go);
    // Everything below an animator is posed, and the posed ones were seen to first.
    if (own.animator) return true;
    const bool moved = t->WorldChangedSince(since);
    const bool switched = go->ActiveChangedSince(since);
    for (uint32_t index = own.first; index < own.first + own.count; ++index) {
        Listed& e = listed_[index];
        MeshRenderer* r = e.renderer.get();
        if (!r || e.frame == frame_) continue;
        const bool written = r->DrawnChangedSince(since);
        // Enabled or disabled draws or hides it as a write does; neither moves it.
        if (!moved && !switched && !written && !r->EnabledChangedSince(since)) continue;
        const bool drawn = r->isDrawn();
        e.frame = frame_;
        if (!drawn) {
            left = left || e.at >= 0;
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
        if (Place(*r, m)) return false;
    }
    for (Transform* child : t->children())
        if ((moved || child->SubtreeChangedSince(since)) &&
            !MakeChangedBelow(child, env, since, meshes, left))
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
    for (const Animator* anim : order_) {
        const Animated& a = animated_[anim];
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
    if (animators_ != fresh.animators_) return "the animators differ";
    if (animatedRoots_ != fresh.animatedRoots_) return "the animated objects differ";
    if (volumes_ != fresh.volumes_) return "the volumes differ";
    if (roots_ != fresh.roots_) return "the roots differ";
    for (const auto& object : world.objects()) {
        const ObjectRenderers a = RenderersOf(*object), b = fresh.RenderersOf(*object);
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
    for (const Serialed<Ref<PostProcessVolume>>& v : volumes_)
        if (PostProcessVolume* volume = v.item.get();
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
