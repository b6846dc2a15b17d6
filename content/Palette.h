// The game's flat colours and materials, named as the game refers to them.
#pragma once

#include "platform/render/Material.h"

namespace ty::palette {

inline Vector4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

MaterialRef Get(const char* name); // one shared material per name (see Palette.cpp)
// The surfaces a view looks across rather than at: road, its edges and tilt, grass.
bool IsGround(const Material& material);

} // namespace ty::palette
