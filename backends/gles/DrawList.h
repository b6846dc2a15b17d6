// What one frame shows, as plain data: the renderer draws it, the scene walker fills it.
//
//   FrameDraw frame;
//   frame.view = {.view = cam.viewMatrix(), .projection = cam.projectionMatrix(), ...};
//   frame.meshes.push_back({MeshFromName("box"), model, {1, 0, 0, 1}});
//   frame.ui.push_back(UiQuad{.origin = {10, 10}, .axisX = {200, 0}, .axisY = {0, 80}});
//   renderer.Render(frame, 1080, 1920);
//
// Screen units are framebuffer pixels with the origin at the bottom left (y up), the same
// convention as the engine's input. No GL here: the web build and tests share this file.
#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ty::gles {

// The procedural meshes; unknown names draw as a box.
enum class MeshKind : uint8_t { Box, Cylinder, Sphere, Capsule, Plane, Quad, Cone, Wedge, Count };
MeshKind MeshFromName(std::string_view name);

struct MeshInstance {
    MeshKind mesh = MeshKind::Box;
    Matrix4 model{1.0f};
    Vector4 color{1.0f};      // straight alpha
    bool transparent = false; // blended, drawn after opaque ones, back to front
};

// A soft dark disc on the ground under a rider.
struct BlobShadow {
    Vector3 center{0.0f}; // on the ground
    float radius = 1.0f;
    float strength = 0.45f;
};

struct SceneView {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 toLight = Vector3{-0.35f, 0.85f, -0.4f}; // direction towards the sun
    Vector3 lightColor{0.85f, 0.82f, 0.75f};
    Vector3 ambient{0.42f, 0.45f, 0.52f};
    Vector3 skyTop{0.30f, 0.55f, 0.92f};
    Vector3 skyHorizon{0.80f, 0.89f, 0.98f};
    Vector3 ground{0.55f, 0.62f, 0.50f}; // below the horizon
    float fogStart = 60.0f;
    float fogEnd = 220.0f;
};

// Sprites drawn procedurally by the UI shader; unknown names draw as a plain rect.
enum class Sprite : uint8_t {
    None,
    Rounded,
    Circle,
    Coin,
    Hand,
    Star,
    Shield,
    Gear,
    Wheel,
    Pointer,
    Lance,
    Facebook,
    Instagram,
    Twitter,
    Miss,
    Glyph
};
Sprite SpriteFromName(std::string_view name);

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

// A UI rectangle placed by an affine frame: its bottom-left corner and its two edges.
struct UiQuad {
    Vector2 origin{0.0f};
    Vector2 axisX{1.0f, 0.0f}; // bottom edge, full width in pixels
    Vector2 axisY{0.0f, 1.0f}; // left edge, full height in pixels
    Vector4 color{1.0f};
    Sprite sprite = Sprite::None;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0; // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                        // radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float cornerRadius = 0.0f; // pixels; Rounded picks its own when zero
    bool operator==(const UiQuad&) const = default;
};

enum class TextAlignH : uint8_t { Left, Center, Right };
enum class TextAlignV : uint8_t { Top, Middle, Bottom };

// A label laid out inside its rect: wrapped at spaces, shrunk when a word cannot fit.
struct UiText {
    std::string text;
    Vector2 origin{0.0f};
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};
    float fontSize = 32.0f; // em size in framebuffer pixels
    Vector4 color{1.0f};
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool outline = true; // a dark rim keeps labels readable over the scene
    bool operator==(const UiText&) const = default;
};

using UiItem = std::variant<UiQuad, UiText>;

struct FrameDraw {
    SceneView view;
    bool drawScene = true;
    std::vector<MeshInstance> meshes;
    std::vector<BlobShadow> shadows;
    float vignette = 0.0f; // 0..1 strength at the corners
    Vector3 vignetteColor{0.0f};
    std::vector<UiItem> ui; // in draw order, on top of the scene
    Vector4 flash{0.0f};    // full-screen colour over everything (alpha = strength)
};

} // namespace ty::gles
