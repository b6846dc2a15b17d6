// tiltyard: the game in a window, or headless for tests and benchmarks.
#include "app/HeadlessGame.h"
#include "app/Options.h"

#include <cstdio>
#include <cstdlib>

#if TY_HAVE_GLES
#include "backends/gles/Screenshot.h"
#endif
#if TY_HAVE_DESKTOP
#include "app/DesktopGame.h"
#endif

namespace {

// A variable that is set but empty counts as no display; either of the two being non-empty is
// enough.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

} // namespace

int main(int argc, char** argv) {
    ty::ParseResult parsed = ty::ParseOptions(argc, argv);
    // Errors are handled before help, so --help next to a bad flag exits with 2 and prints no
    // usage text.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    ty::Options options = parsed.options;
    if (options.help) {
        std::fputs(ty::UsageText(), stdout);
        return 0;
    }
    if (!options.headless) {
        if (!HasDisplay()) {
            std::fprintf(stderr, "tiltyard: no display here, so playing headless with the "
                                 "built-in winner (--headless --autoplay win)\n");
            options.headless = true;
            // Only an unset autoplay is replaced: "--autoplay lose" without a display still plays
            // to lose.
            if (options.autoplay == ty::Autoplay::None) options.autoplay = ty::Autoplay::Win;
        } else {
#if TY_HAVE_DESKTOP
            // A windowed run ends here, so everything after this block serves headless play,
            // whether asked for or fallen back to.
            return ty::RunWindowed(options);
#else
            std::fprintf(stderr, "tiltyard: this build has no window; playing headless\n");
            options.headless = true;
            if (options.autoplay == ty::Autoplay::None) options.autoplay = ty::Autoplay::Win;
#endif
        }
    }
    // Stays an empty function in a build without GLES, and is passed to RunHeadless that way.
    ty::ScreenshotFn screenshot;
#if TY_HAVE_GLES
    screenshot = [](ty::World& world, const std::string& path) {
        std::string why;
        bool ok = ty::RenderScreenshot(world, path, 1080, 1920, &why);
        if (!ok) std::fprintf(stderr, "tiltyard: %s\n", why.c_str());
        return ok;
    };
#endif
    return ty::RunHeadless(options, screenshot);
}
