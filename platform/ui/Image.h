// A coloured rectangle or procedural sprite, optionally drawn as a filled bar.
//
//   auto* bar = go->AddComponent<Image>();
//   bar->sprite = "rounded";                  // "" = plain rectangle
//   bar->filled = true;                       // drawn up to fillAmount
//   bar->fillMethod = Image::FillMethod::Horizontal;
//   bar->SetFillAmount(bar->fillAmount() + 0.08f);   // clamped to 0..1 on every write
//
// The component's enabled flag is the image's: a disabled image is neither drawn nor hit.
// Sprite names the renderer knows: "coin", "hand", "star", "shield", "gear", "wheel",
// "pointer", "lance", "facebook", "instagram", "twitter", "miss", "rounded", "circle"; an
// unknown name draws as a plain rectangle.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace ty {

class Image : public Component {
  public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f}; // RGBA
    std::string sprite;                    // procedural sprite name; "" = plain rectangle
    bool filled = false;                   // drawn as a fill of fillAmount
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true; // Radial360 only
    bool raycastTarget = true; // takes pointer presses (and blocks what lies below)

    float fillAmount() const { return fillAmount_; }
    // Stores the value clamped to 0..1 (NaN stores 0).
    void SetFillAmount(float value);

  private:
    float fillAmount_ = 1.0f;
};

} // namespace ty
