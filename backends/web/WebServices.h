// The page's own services: publisher events, vibration, links and the share sheet.
//
//   world.services().Provide<Publisher>(std::make_unique<WebPublisher>());
//   world.services().Provide<Haptics>(std::make_unique<WebHaptics>());
//   world.services().Provide<Links>(std::make_unique<WebLinks>());
//
// Publisher events go to a `tiltyard:event` DOM event ({event: "level_started", level} or
// {event: "level_finished", levelComplete, score}) that a page embedding the game can listen
// to; with ?log=1 the page also prints them on the console as the desktop's JSON lines.
#pragma once

#include "platform/services/Haptics.h"
#include "platform/services/Links.h"
#include "platform/services/Publisher.h"

namespace ty {

class WebPublisher : public Publisher {
  public:
    void LevelStarted(int level) override;
    void LevelFinished(bool levelComplete, double score) override;
    unsigned long long sent() const { return sent_; } // events so far

  private:
    unsigned long long sent_ = 0;
};

// navigator.vibrate where the browser has it (not iOS Safari); nothing elsewhere.
class WebHaptics : public Haptics {
  public:
    void Play(const HapticPattern& pattern) override;
};

// Links open in a new tab with no opener; share uses the Web Share API, else copies the
// text and link to the clipboard and shows a short notice.
class WebLinks : public Links {
  protected:
    bool Open(const std::string& url) override;
    void ShareLink(const std::string& text, const std::string& url) override;
};

} // namespace ty
