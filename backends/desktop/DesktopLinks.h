// Links and share on the desktop: the browser through `xdg-open`, the clipboard for share.
//
//   world.services().Provide<Links>(std::make_unique<DesktopLinks>(
//       [window](const std::string& text) { glfwSetClipboardString(window, text.c_str()); }));
//
// The address (already checked by Links::OpenURL) is the opener's only argument, passed by
// posix_spawn with no shell in between, so nothing in it is ever interpreted. Share copies
// "<text> <url>" (e.g. "Download Now https://...") and returns; the game shows the notice.
#pragma once

#include "platform/services/Links.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ty {

class DesktopLinks : public Links {
  public:
    using Clipboard = std::function<void(const std::string&)>;
    explicit DesktopLinks(Clipboard clipboard, std::string opener = "xdg-open");
    ~DesktopLinks() override;

    const std::string& lastCopied() const { return lastCopied_; }

  protected:
    bool Open(const std::string& url) override;
    void ShareLink(const std::string& text, const std::string& url) override;

  private:
    void Reap();
    Clipboard clipboard_;
    std::string opener_;
    std::string lastCopied_;
    std::vector<pid_t> children_;
};

} // namespace ty
