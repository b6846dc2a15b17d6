// The headless game: no window, no sound device, fixed 1/60 s frames as fast as possible.
//
//   return RunHeadless(options);   // exit status: 0 clean, 2 bad input
#pragma once

#include "app/Options.h"

#include <functional>
#include <string>

namespace ty {

class World;

// Renders the world into a PNG; set by builds that have the offscreen renderer.
using ScreenshotFn = std::function<bool(World&, const std::string& path)>;

int RunHeadless(const Options& options, const ScreenshotFn& screenshot = {});

} // namespace ty
