#include "backends/gles/AtlasPrediction.h"

#include <algorithm>

namespace ty::gles {
namespace {

uint8_t Predicted(const uint8_t* t, int width, int x, int y) {
    const int left = x > 0 ? t[y * width + x - 1] : 0;
    const int up = y > 0 ? t[(y - 1) * width + x] : 0;
    const int corner = x > 0 && y > 0 ? t[(y - 1) * width + x - 1] : 0;
    return static_cast<uint8_t>(std::clamp(left + up - corner, 0, 255));
}

} // namespace

// Last texel first, so that every prediction still reads original neighbours.
void PredictTexels(uint8_t* texels, int width, int height) {
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x)
            texels[y * width + x] =
                static_cast<uint8_t>(texels[y * width + x] - Predicted(texels, width, x, y));
}

// First texel first, so that every prediction reads neighbours already restored.
void RestoreTexels(uint8_t* texels, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texels[y * width + x] =
                static_cast<uint8_t>(texels[y * width + x] + Predicted(texels, width, x, y));
}

} // namespace ty::gles
