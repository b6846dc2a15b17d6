// The persistent key-value store, as the game calls it.
//
//   if (Prefs::HasKey("Last_Level")) currentLevel = Prefs::GetInt("Last_Level");
//   Prefs::SetString("score", text);   // durable when it returns
//
// Backends: MemoryStore (the default; tests, benchmarks), SqliteStore (backends/sqlite),
// localStorage (backends/web). A key holds either an integer or a text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace ty {

class KeyValueStore {
  public:
    class Default;
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(const std::string& key) = 0;
    // The stored integer; `fallback` when absent or stored as text.
    virtual int GetInt(const std::string& key, int fallback = 0) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // The stored text; `fallback` when absent or stored as an integer.
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // The game found a value under `key` it cannot use (`why` says how, "is not a whole
    // number"): a store that keeps files copies it out of the way before it is written over,
    // with one line. Once per key until the key is set again.
    virtual void SetAside(const std::string& key, const std::string& why) {
        (void)key;
        (void)why;
    }
    // A short line for the title screen while progress is not being kept; empty when it is.
    virtual std::string Notice() const { return {}; }
};

class KeyValueStore::Default : public KeyValueStore {
  public:
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value> values;

    bool HasKey(const std::string& key) override { return values.count(key) != 0; }
    int GetInt(const std::string& key, int fallback = 0) override;
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
};
using MemoryStore = KeyValueStore::Default;

namespace Prefs {
bool HasKey(const std::string& key);
int GetInt(const std::string& key, int fallback = 0);
void SetInt(const std::string& key, int value);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetString(const std::string& key, const std::string& value);
// True when `key` holds a value GetInt reads (an integer, not a text of other things).
bool HasInt(const std::string& key);
void SetAside(const std::string& key, const std::string& why);
std::string Notice();
} // namespace Prefs

} // namespace ty
