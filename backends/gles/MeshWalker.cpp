#include "backends/gles/MeshWalker.h"

#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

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
        known.kind = dynamic_cast<MeshRenderer*>(&c) ? Kind::Renderer
                     : dynamic_cast<Animator*>(&c)   ? Kind::Animator
                                                     : Kind::Other;
    }
    return known.kind;
}

void MeshWalker::ListRenderers(World& world) {
    renderers_.clear();
    memo_.ClearAnimators();
    for (const auto& object : world.objects()) {
        for (const auto& c : object->components()) {
            if (c->destroyRequested()) continue;
            switch (KindOf(*c)) {
            case Kind::Renderer:
                if (!object->destroyRequested())
                    renderers_.push_back(static_cast<MeshRenderer*>(c.get()));
                break;
            case Kind::Animator: // a renderer under an object going away still poses
                memo_.AddAnimator(static_cast<Animator*>(c.get()));
                break;
            case Kind::Other:
                break;
            }
        }
    }
    listedWorld_ = &world;
    listedShape_ = world.structureVersion();
}

MeshWalker::Animated& MeshWalker::AnimatedFor(Animator& anim, const HierarchyMemo::Node& node) {
    auto [it, added] = animated_.try_emplace(&anim);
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

void MeshWalker::Append(World& world, FrameDraw& frame) {
    if (listedWorld_ != &world || listedShape_ != world.structureVersion()) ListRenderers(world);
    memo_.NewFrame(world.structureVersion());
    animated_.clear();
    order_.clear();
    ++frame_;
    const Environment* env = Environment::Of(world);

    for (const Ref<MeshRenderer>& ref : renderers_) {
        MeshRenderer* r = ref.get();
        if (!r || !r->isDrawn()) continue;
        const Look look = LookOf(r->materials.empty() ? nullptr : r->materials.front().get(), env);
        MeshInstance m{
            .mesh = MeshFromName(r->mesh), .color = look.color, .transparent = look.transparent};
        const HierarchyMemo::Node& node = memo_.Of(r->transform());
        m.model = node.world;
        Animator* anim = node.animator.get();
        Transform* leg = node.leg.get();

        if (anim) {
            Animated& a = AnimatedFor(*anim, memo_.Of(anim->transform()));
            if (r->castShadow) {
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
        }
        frame.meshes.push_back(m);
    }

    for (const Animator* anim : order_) {
        const Animated& a = animated_[anim];
        if (!a.horse || !a.shadow) continue;
        const Vector3 centre = (a.lo + a.hi) * 0.5f;
        const float radius =
            std::clamp(0.5f * std::max(a.hi.x - a.lo.x, a.hi.z - a.lo.z), 0.4f, 3.0f);
        frame.shadows.push_back({{centre.x, a.lo.y, centre.z}, radius, 0.45f});
    }
}

} // namespace ty::gles
