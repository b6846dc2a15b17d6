// The game in a desktop window: the same world and scene as the headless game, real time,
// mouse input, sound and links (backends/desktop).
//
//   return RunWindowed(options);   // until the window closes; 1 when none could be opened
#pragma once

#include "app/Options.h"

namespace ty {

// Honours --seed, --data-dir, --log, --ui-trace and --generate-road; --seconds (when not the
// default) closes the window after that much real time.
int RunWindowed(const Options& options);

} // namespace ty
