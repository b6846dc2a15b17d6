// Outbound links and the share sheet. Only https addresses ever leave the game.
//
//   auto& links = world.services().Get<Links>();
//   links.OpenURL(AddQuery(storeBase + "/store/apps/details", "id", packageName));
//   links.Share("Download Now", storeUrl);
//
// OpenURL and Share check the address (IsHttpsUrl) and refuse anything else with one
// line on stderr. Backends implement Open/ShareLink and never pass the address through
// a shell (desktop: xdg-open by exec; web: a new tab, the Web Share API).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ty {

class Links {
  public:
    class Default;
    virtual ~Links() = default;
    // Opens `url` if it is a well-formed https address; false when refused or not opened.
    bool OpenURL(const std::string& url);
    // Offers `text` and `url` to the share sheet; a bad `url` is refused like OpenURL.
    void Share(const std::string& text, const std::string& url);

  protected:
    virtual bool Open(const std::string& url) = 0;
    virtual void ShareLink(const std::string& text, const std::string& url) = 0;
};

// Accepts and drops everything (no browser here).
class Links::Default : public Links {
  protected:
    bool Open(const std::string&) override { return true; }
    void ShareLink(const std::string&, const std::string&) override {}
};

// Every byte except RFC 3986 unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, upper case.
std::string PercentEncode(std::string_view text);
// The reverse; nullopt when a '%' is not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);
// `url` with "key=value" (both encoded) appended after '?' or '&'.
std::string AddQuery(std::string url, std::string_view key, std::string_view value);
// Scheme https, a host name (letters, digits, '-', '.') or [IPv6], an optional port, no
// user info, and only URL characters after it: no spaces, controls or raw non-ASCII.
bool IsHttpsUrl(std::string_view url);

} // namespace ty
