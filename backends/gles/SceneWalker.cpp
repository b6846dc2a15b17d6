/*
 * Gathers what one picture of a World needs into a FrameDraw: the camera's view and light, meshes
 * and shadows, flash and vignette, then the UI. SceneWalker keeps one FrameDraw and one MeshWalker
 * from call to call, so Walk first resets what a frame may leave unset; BuildFrame does the same
 * work through a temporary walker. The order matters: the environment goes into a view that has
 * just been cleared and filled, and the volume lookup asks the mesh walker only after its update.
 */
#include "backends/gles/SceneWalker.h"

#include "backends/gles/Font.h"
#include "backends/gles/MeshWalker.h"
#include "backends/gles/VideoClips.h"
#include "platform/World.h"
#include "platform/render/Environment.h"
#include "platform/services/FeedbackSystem.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace ty::gles {

void AppendMeshes(World& world, FrameDraw& frame) { MeshWalker().Append(world, frame); }

void AppendUi(World& world, int width, int height, FrameDraw& frame) {
    auto* ui = world.FindSystem<UISystem>();
    if (!ui) return;
    const ScreenSize screen = world.screen();
    // Target pixels per screen pixel on each axis: a 1080x1920 screen drawn at 540x960 gives 0.5
    // and 0.5. The clamp to 1 avoids dividing by an empty screen.
    const Vector2 scale{float(width) / std::max(screen.width, 1),
                        float(height) / std::max(screen.height, 1)};
    // Font sizes and radii need a single factor, so they take the geometric mean: scales of 2 and
    // 0.5 give 1, while the boxes still stretch by axis.
    const float pixelScale = std::sqrt(scale.x * scale.y);
    const float lineHeight = Font::Embedded().LineHeight(1.0f);

    for (const UiElement& e : ui->Elements(world)) {
        auto c = e.Corners();
        for (Vector2& p : c)
            p *= scale;
        // One corner and the two edges leaving it carry rotation and stretch along, which a plain
        // rectangle would lose.
        const Vector2 origin = c[0], ax = c[1] - c[0], ay = c[3] - c[0];
        const float ppu = e.PixelsPerUnit() * pixelScale;
        const float fade = CanvasGroup::AlphaOf(*e.object);

        if (const Image* img = e.image) {
            UiQuad q{.origin = origin, .axisX = ax, .axisY = ay, .color = img->color};
            q.color.a *= fade;
            q.sprite = SpriteFromName(img->sprite);
            // The radius follows the shorter side up to a cap: a 200x100 quad gets 22 pixels,
            // unless 40 * ppu is less.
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
        // Pushed after the element's image and video, since the order of the list is the order of
        // drawing.
        if (const Text* text = e.text) {
            // Dividing by the line height at size 1 makes the Text's size the height of a line: if
            // that were 1.25, a size of 40 at ppu 1 would become 32.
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

namespace {
// The first PostProcessVolume on an active object, looked for through every object.
const PostProcessVolume* FirstVolumeOf(World& world) {
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyRequested()) continue;
        if (auto* volume = object->GetComponent<PostProcessVolume>()) return volume;
    }
    return nullptr;
}
} // namespace

struct SceneWalker::Impl {
    FrameDraw frame;
    MeshWalker meshes;
};

SceneWalker::SceneWalker() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
SceneWalker::~SceneWalker() = default;

const FrameDraw& SceneWalker::Walk(World& world, int width, int height) {
    FrameDraw& frame = impl_->frame;
    frame.view = {};
    frame.ui.clear();
    frame.vignette = 0.0f;
    frame.vignetteColor = Vector3{0.0f};
    frame.flash = Vector4{0.0f};
    frame.drawScene = MainCameraView(world, float(width) / float(std::max(height, 1)), frame.view);
    ApplyEnvironment(world, frame.view);
    if (frame.drawScene) {
        impl_->meshes.Update(world, frame.meshes, frame.shadows); // in place of last frame's
    } else {
        // Without a camera the mesh walker does not run, so the last frame's lists have to be
        // emptied here.
        frame.meshes.clear();
        frame.shadows.clear();
    }
    if (auto* feedback = world.FindSystem<FeedbackSystem>()) frame.flash = feedback->activeFlash();
    if (const PostProcessVolume* volume =
            impl_->meshes.Lists(world) ? impl_->meshes.FirstVolume() : FirstVolumeOf(world)) {
        frame.vignette = volume->EffectiveVignette();
        frame.vignetteColor = volume->vignetteColor;
    }
    AppendUi(world, width, height, frame);
    return frame;
}

// Walk's reference points into the temporary walker; returning by value copies the frame before
// that walker is destroyed.
FrameDraw BuildFrame(World& world, int width, int height) {
    return SceneWalker().Walk(world, width, height);
}

} // namespace ty::gles
