/*
 * Draws one moment of a procedural clip by appending quads to the UI list. The clip's name is
 * hashed, and bits of the hash choose its hue, speed and phases; everything else follows from the
 * time, so no state is kept between calls. Shapes are placed in the player's 0..1 units and mapped
 * onto its axes, later ones covering earlier ones.
 */
#include "backends/gles/VideoClips.h"

#include <cmath>
#include <cstdint>

namespace ty::gles {
namespace {

uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u; // FNV-1a
    // The cast matters where char is signed: a byte above 127 would be sign-extended and flip the
    // hash's upper bits.
    for (char c : s)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// The fract wraps the hue, so callers may pass sums above 1. Hue 0 gives pure red (1, 0, 0), which
// is mixed 30% towards white and scaled by 0.9 into (0.9, 0.27, 0.27).
Vector4 Hue(float h, float value = 0.9f) {
    Vector3 k = glm::abs(glm::fract(Vector3{h, h + 2.0f / 3.0f, h + 1.0f / 3.0f}) * 6.0f - 3.0f);
    Vector3 rgb = glm::clamp(k - 1.0f, 0.0f, 1.0f);
    return {glm::mix(Vector3{1.0f}, rgb, 0.7f) * value, 1.0f};
}

// Sub-rects of the player in its own 0..1 units, kept inside it: plain rects are cut at
// its edges, shapes show only while they fit whole.
struct Place {
    Vector2 origin, ax, ay;
    std::vector<UiItem>& out;
    void Quad(Vector2 at, Vector2 size, Vector4 color, Sprite sprite = Sprite::None) const {
        Vector2 lo = at, hi = at + size;
        if (sprite != Sprite::None && (lo.x < 0 || lo.y < 0 || hi.x > 1 || hi.y > 1)) return;
        lo = glm::clamp(lo, 0.0f, 1.0f);
        hi = glm::clamp(hi, 0.0f, 1.0f);
        // A rect wholly outside collapses to no width or height once clamped, and is dropped.
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        out.push_back(UiQuad{.origin = origin + ax * lo.x + ay * lo.y,
                             .axisX = ax * (hi.x - lo.x),
                             .axisY = ay * (hi.y - lo.y),
                             .color = color,
                             .sprite = sprite});
    }
};

} // namespace

void AppendVideoFrame(std::string_view clip, double time, Vector2 origin, Vector2 axisX,
                      Vector2 axisY, std::vector<UiItem>& out) {
    const uint32_t h = Hash(clip);
    const float hue = float(h % 360) / 360.0f;
    const float t = static_cast<float>(time);
    const Place p{origin, axisX, axisY, out};
    // Multiplying a height by this keeps a shape square in pixels: in a 1600 by 900 player, 0.07
    // wide and 0.07 * 1.78 high are both 112 pixels.
    const float aspect = glm::length(axisY) > 0 ? glm::length(axisX) / glm::length(axisY) : 1;

    // Sky, hills and a road that scrolls.
    p.Quad({0, 0}, {1, 1}, Hue(hue + 0.55f, 0.95f));
    p.Quad({0, 0}, {1, 0.42f}, Hue(hue + 0.3f, 0.65f));
    p.Quad({0, 0.12f}, {1, 0.12f}, {0.85f, 0.75f, 0.55f, 1});
    // Three hash bits give a speed from 0.35 to 0.70 player widths per second.
    const float speed = 0.35f + float(h >> 9 & 7) * 0.05f;
    for (int i = 0; i < 6; ++i) {
        float x = std::fmod(i / 5.0f - t * speed * 1.6f + 10.0f, 1.2f) - 0.1f;
        p.Quad({x, 0.17f}, {0.06f, 0.02f}, {1, 1, 1, 0.8f});
    }

    // A rider galloping across, bobbing with each stride.
    const float run = std::fmod(t * speed, 1.3f) - 0.15f;
    const float bob = 0.02f * std::abs(std::sin(t * 14.0f));
    const Vector4 body = Hue(hue, 0.8f);
    p.Quad({run, 0.22f + bob}, {0.22f, 0.12f}, {0.55f, 0.35f, 0.2f, 1}, Sprite::Rounded);
    for (int leg = 0; leg < 2; ++leg) {
        // 3.1 is close to pi, so the two legs swing in opposite directions.
        float swing = 0.02f * std::sin(t * 14.0f + leg * 3.1f);
        p.Quad({run + 0.03f + leg * 0.13f + swing, 0.15f + bob}, {0.03f, 0.09f},
               {0.4f, 0.25f, 0.15f, 1});
    }
    p.Quad({run + 0.07f, 0.33f + bob}, {0.09f, 0.13f}, body, Sprite::Rounded);
    p.Quad({run + 0.08f, 0.46f + bob}, {0.07f, 0.07f * aspect}, {0.85f, 0.85f, 0.9f, 1},
           Sprite::Circle);
    p.Quad({run + 0.13f, 0.40f + bob}, {0.34f, 0.02f}, {0.95f, 0.8f, 0.3f, 1});

    // Coins popping up and stars twinkling, in a rhythm of the clip's own.
    for (int i = 0; i < 4; ++i) {
        float phase = std::fmod(t * (0.6f + 0.1f * i) + i * 0.37f + float(h & 15) / 15.0f, 1.0f);
        float x = 0.12f + 0.22f * i;
        // Half a sine wave: up from 0.5 to 0.85 and back. At the top a coin fits only up to an
        // aspect of about 1.87; in a wider player it vanishes there.
        float y = 0.5f + 0.35f * std::sin(phase * 3.14159f);
        p.Quad({x, y}, {0.08f, 0.08f * aspect}, {1, 1, 1, 1 - phase * 0.5f}, Sprite::Coin);
    }
    float twinkle = 0.5f + 0.5f * std::sin(t * 5.0f + float(h & 7));
    p.Quad({0.8f, 0.8f}, {0.1f, 0.1f * aspect}, {1, 1, 1, twinkle}, Sprite::Star);
}

} // namespace ty::gles
