#include "backends/gles/SceneWalker.h"

#include "backends/gles/Font.h"
#include "backends/gles/Poses.h"
#include "backends/gles/VideoClips.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/FeedbackSystem.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

struct Animated {
    Pose pose;
    Matrix4 world{1.0f}, inverse{1.0f};
    bool horse = false;
    bool shadow = false;
    Vector3 lo{1e9f}, hi{-1e9f}; // unposed world bounds of its parts
};

Animator* AnimatorAbove(Transform* t, Transform** leg) {
    for (Transform* a = t; a; a = a->parent()) {
        GameObject* go = a->gameObject();
        // A disabled animator holds its pose, so it still counts.
        if (auto* anim = go->GetComponent<Animator>(); anim && go->activeInHierarchy()) return anim;
        if (!*leg && IsLegName(go->name)) *leg = a;
    }
    return nullptr;
}

Animated MakeAnimated(const Animator& anim) {
    Animated a;
    float length = 1;
    if (anim.controller) {
        int state = anim.controller->FindState(anim.currentStateName());
        if (state >= 0) length = anim.controller->states[size_t(state)].length;
        a.horse = anim.controller->FindParameter("isRunning") >= 0;
    }
    // Looping motions run on the animator's own clock, so a stopped animator holds still.
    a.pose = PoseOf(anim, double(anim.normalizedTime()) * length);
    a.world = anim.transform()->localToWorldMatrix();
    a.inverse = glm::inverse(a.world);
    return a;
}

void Grow(Animated& a, const Matrix4& model, MeshKind kind) {
    const Vector3 half = HalfExtents(kind);
    Vector3 reach{0.0f};
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(Vector3(model[axis])) * half[axis];
    const Vector3 centre(model[3]);
    a.lo = glm::min(a.lo, centre - reach);
    a.hi = glm::max(a.hi, centre + reach);
}

} // namespace

void AppendMeshes(World& world, FrameDraw& frame) {
    std::unordered_map<const Animator*, Animated> animated;
    std::vector<const Animator*> order;
    const Environment* env = Environment::Of(world);
    ForEachRenderer(world, [&](MeshRenderer& r) {
        const MaterialRef material = r.MaterialAt(0);
        MeshInstance m;
        m.mesh = MeshFromName(r.mesh);
        m.color = material ? material->color : Vector4{1.0f};
        if (env && material && !env->recolour.empty())
            if (auto it = env->recolour.find(material->name); it != env->recolour.end())
                m.color = Vector4{it->second, m.color.a};
        m.transparent = material && (material->transparent || m.color.a < 0.999f);
        m.model = r.transform()->localToWorldMatrix();

        Transform* leg = nullptr;
        if (Animator* anim = AnimatorAbove(r.transform(), &leg)) {
            auto [it, added] = animated.try_emplace(anim);
            if (added) {
                it->second = MakeAnimated(*anim);
                order.push_back(anim);
            }
            Animated& a = it->second;
            if (r.castShadow) {
                a.shadow = true;
                Grow(a, m.model, m.mesh);
            }
            if (leg && a.pose.legSwing != 0) {
                // Front legs swing against the hind ones.
                const Vector3 at = Vector3(a.inverse * Vector4(leg->position(), 1.0f));
                const float swing = at.z >= 0 ? a.pose.legSwing : -a.pose.legSwing;
                const Matrix4 hip = leg->localToWorldMatrix();
                m.model = hip * glm::rotate(Matrix4{1.0f}, glm::radians(swing), {1, 0, 0}) *
                          glm::inverse(hip) * m.model;
            }
            m.model = a.world * a.pose.body * a.inverse * m.model;
        }
        frame.meshes.push_back(m);
    });

    for (const Animator* anim : order) {
        const Animated& a = animated[anim];
        if (!a.horse || !a.shadow) continue;
        const Vector3 centre = (a.lo + a.hi) * 0.5f;
        const float radius =
            std::clamp(0.5f * std::max(a.hi.x - a.lo.x, a.hi.z - a.lo.z), 0.4f, 3.0f);
        frame.shadows.push_back({{centre.x, a.lo.y, centre.z}, radius, 0.45f});
    }
}

void AppendUi(World& world, int width, int height, FrameDraw& frame) {
    auto* ui = world.FindSystem<UISystem>();
    if (!ui) return;
    const ScreenSize screen = world.screen();
    const Vector2 scale{float(width) / std::max(screen.width, 1),
                        float(height) / std::max(screen.height, 1)};
    const float pixelScale = std::sqrt(scale.x * scale.y);
    const float lineHeight = Font::Embedded().LineHeight(1.0f);

    for (const UiElement& e : ui->Elements(world)) {
        auto c = e.Corners();
        for (Vector2& p : c)
            p *= scale;
        const Vector2 origin = c[0], ax = c[1] - c[0], ay = c[3] - c[0];
        const float ppu = e.PixelsPerUnit() * pixelScale;
        const float fade = CanvasGroup::AlphaOf(*e.object);

        if (const Image* img = e.image) {
            UiQuad q{.origin = origin, .axisX = ax, .axisY = ay, .color = img->color};
            q.color.a *= fade;
            q.sprite = SpriteFromName(img->sprite);
            if (q.sprite == Sprite::Rounded)
                q.cornerRadius =
                    std::min(0.22f * std::min(glm::length(ax), glm::length(ay)), 40.0f * ppu);
            if (img->filled) {
                q.fill = img->fillMethod == Image::FillMethod::Horizontal ? FillMethod::Horizontal
                         : img->fillMethod == Image::FillMethod::Vertical ? FillMethod::Vertical
                                                                          : FillMethod::Radial360;
                q.fillAmount = img->fillAmount();
                q.fillOrigin = img->fillOrigin;
                q.fillClockwise = img->fillClockwise;
            }
            frame.ui.push_back(q);
        }
        if (auto* video = e.object->GetComponent<VideoPlayer>();
            video && video->isActiveAndEnabled() && !video->clip.empty())
            AppendVideoFrame(video->clip, video->time, origin, ax, ay, frame.ui);
        if (const Text* text = e.text) {
            UiText t{.text = text->text,
                     .origin = origin,
                     .axisX = ax,
                     .axisY = ay,
                     .fontSize = text->fontSize * ppu / lineHeight,
                     .color = text->color};
            t.color.a *= fade;
            t.alignH = text->alignment == Text::TextAlign::Left    ? TextAlignH::Left
                       : text->alignment == Text::TextAlign::Right ? TextAlignH::Right
                                                                   : TextAlignH::Center;
            // Light labels get a dark rim to read over the scene; dark ones sit on panels.
            const float luma = 0.3f * t.color.r + 0.59f * t.color.g + 0.11f * t.color.b;
            t.outline = luma > 0.5f;
            frame.ui.push_back(std::move(t));
        }
    }
}

// The level's light and sky, when the scene sets them.
void ApplyEnvironment(World& world, SceneView& view) {
    const Environment* env = Environment::Of(world);
    if (!env) return;
    view.toLight = env->toLight;
    view.lightColor = env->lightColor;
    view.ambient = env->ambient;
    view.skyTop = env->skyTop;
    view.skyHorizon = env->skyHorizon;
    view.ground = env->ground;
}

FrameDraw BuildFrame(World& world, int width, int height) {
    FrameDraw frame;
    frame.drawScene = MainCameraView(world, float(width) / float(std::max(height, 1)), frame.view);
    ApplyEnvironment(world, frame.view);
    if (frame.drawScene) AppendMeshes(world, frame);
    if (auto* feedback = world.FindSystem<FeedbackSystem>()) frame.flash = feedback->activeFlash();
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyRequested()) continue;
        if (auto* volume = object->GetComponent<PostProcessVolume>()) {
            frame.vignette = volume->EffectiveVignette();
            frame.vignetteColor = volume->vignetteColor;
            break;
        }
    }
    AppendUi(world, width, height, frame);
    return frame;
}

} // namespace ty::gles
