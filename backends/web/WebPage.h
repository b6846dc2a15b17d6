// The page around the game: canvas size, page visibility, query options, and the status
// that the page's scripts (loading screen, browser tests) read.
//
//   WebPage page("#canvas");
//   page.onHidden = [&] { OpenSettings(); };   // the page went to the background
//   page.onSideways = [&] { OpenSettings(); }; // turned to landscape (FitCanvas tells)
//   page.FitCanvas(world.screen());            // every frame: backing store = CSS size x ratio
//   double dt = page.FrameSeconds(rafMs);      // clamped; small after the page comes back
//   page.Publish(status);                      // window.tiltyard for the page's scripts;
//                                              // a `tiltyard:play` event when `playing` turns
//   page.onIdle = [&](double s) { ... };       // work off the animation frame, in about s
//   page.RequestIdle();                        // once a frame while there is such work
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ty {

struct ScreenSize;

struct WebStatus {
    unsigned long long frames = 0;
    unsigned long long presses = 0; // frames in which the game saw a pointer press
    double timeScale = 1;
    bool paused = false;  // the page is hidden or the game holds time at 0
    bool game = false;    // the game's scene is in this build
    bool playing = false; // a level is in play (no pause, no panel): the screen stays awake
};

class WebPage {
  public:
    static constexpr double kMaxPixelRatio = 2; // sharp enough, and a quarter of 4x's fill
    static constexpr double kFirstFrameSeconds = 1.0 / 60;

    explicit WebPage(std::string canvas);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    std::function<void()> onHidden;   // the page went to the background
    std::function<void()> onVisible;  // and came back
    std::function<void()> onSideways; // turned to landscape: the page asks for portrait
    // Idle time between frames: the seconds the browser expects to be free (0 when it
    // found none for a while: do a little anyway).
    std::function<void(double seconds)> onIdle;

    bool FitCanvas(ScreenSize& screen); // true when the size changed
    double FrameSeconds(double rafMs);  // this frame's real seconds
    void Publish(const WebStatus& status);
    void FirstFrameDrawn(); // tells the page to drop its loading screen
    // Calls onIdle in the page's next idle time, once however often it is asked before.
    void RequestIdle();
    bool hidden() const { return hidden_; }

    // A query option of the page address (?seed=7&autoplay=win).
    static std::optional<std::string> Query(const std::string& name);

  private:
    static int OnVisibility(int, const void* e, void* user);

    std::string canvas_;
    // The canvas's CSS width and height and the device pixel ratio, kept up to date by the
    // page (watched_) or measured each frame where it cannot watch them.
    double box_[3] = {0, 0, 1};
    bool watching_ = false;
    bool watched_ = false;
    double lastMs_ = -1;
    bool hidden_ = false;
    bool sideways_ = false;
};

} // namespace ty
