// Links for tests: remembers what was opened and shared, opens nothing.
//
//   EXPECT_THAT(links->opened, ElementsAre("https://example.com/"));
#pragma once

#include "platform/services/Links.h"

#include <string>
#include <vector>

namespace ty {

class RecordingLinks : public Links {
  public:
    struct Shared {
        std::string text, url;
        bool operator==(const Shared&) const = default;
    };
    std::vector<std::string> opened;
    std::vector<Shared> shared;

  protected:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    void ShareLink(const std::string& text, const std::string& url) override {
        shared.push_back({text, url});
    }
};

} // namespace ty
