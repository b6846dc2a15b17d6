/*
 * Tests for NaN ahead of the clamp, as NaN compares false with both bounds.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace ty {

void Image::SetFillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.0f : Clamp01(value); }

} // namespace ty
