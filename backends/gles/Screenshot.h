// Screenshots of a running world without a display (EGL surfaceless, Mesa's llvmpipe when
// there is no GPU).
//
//   std::string why;
//   if (!RenderScreenshot(world, "title.png", 1080, 1920, &why)) Debug::Log(why);
#pragma once

#include <string>

namespace ty {

class World;

// Draws the world as its main camera and canvases show it now and writes a PNG; false
// with the reason (no EGL device, unwritable path) and the world untouched either way.
bool RenderScreenshot(World& world, const std::string& pngPath, int width = 1080, int height = 1920,
                      std::string* error = nullptr);

} // namespace ty
