// A one-byte-a-texel image stored as what a neighbour prediction misses: each texel minus
// left + up - up-left (clamped), the way PNG's filters work. A distance-field atlas is smooth,
// so the residuals are mostly small and repeat, and compress about a third smaller than the
// texels themselves. Both steps work in place and are exact inverses.
#pragma once

#include <cstdint>

namespace ty::gles {

void PredictTexels(uint8_t* texels, int width, int height);
void RestoreTexels(uint8_t* texels, int width, int height);

} // namespace ty::gles
