// The save store in the page's localStorage, under the same keys as the desktop store.
//
//   world.services().Provide<KeyValueStore>(std::make_unique<LocalStorageStore>());
//
// Values are kept as text ("2" for Last_Level = 2), so they read the same from the page.
// Every access is guarded: a browser that refuses storage (private mode, blocked cookies,
// a full quota) plays on with in-memory values and says so once on the console.
#pragma once

#include "platform/SaveStore.h"

#include <optional>
#include <string>

namespace ty {

class LocalStorageStore : public KeyValueStore {
  public:
    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key, int fallback = 0) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetString(const std::string& key, const std::string& value) override;

  private:
    std::optional<std::string> Read(const std::string& key);
};

} // namespace ty
