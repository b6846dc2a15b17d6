/*
 * Reads and writes saved values through the store of the current World. The Prefs functions keep
 * nothing themselves and pass each call on, while MemoryStore holds its values in a map and treats
 * a value of the other type as absent.
 */
#include "platform/SaveStore.h"

#include "platform/World.h"

namespace ty {

int MemoryStore::GetInt(const std::string& key, int fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // get_if gives null when the key holds text, so the caller gets the fallback, not a
    // conversion.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

namespace {
// Looked up on each call; if no store was provided, the first lookup creates a MemoryStore.
KeyValueStore& Store() { return World::Current().services().Get<KeyValueStore>(); }
} // namespace

bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
int Prefs::GetInt(const std::string& key, int fallback) { return Store().GetInt(key, fallback); }
void Prefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    return Store().GetString(key, fallback);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

bool Prefs::HasInt(const std::string& key) {
    // Any store's GetInt answers with its fallback when the value is no integer: two
    // different fallbacks give two answers.
    KeyValueStore& store = Store();
    // A stored 7 answers 7 both times, while a text answers 0 and then 1.
    return store.HasKey(key) && store.GetInt(key, 0) == store.GetInt(key, 1);
}
void Prefs::SetAside(const std::string& key, const std::string& why) { Store().SetAside(key, why); }
std::string Prefs::Notice() { return Store().Notice(); }

} // namespace ty
