#include "backends/web/LocalStorageStore.h"

#include <charconv>
#include <cstdlib>
#include <emscripten.h>

namespace ty {
namespace {

// The page-side half: localStorage first, a Map once the browser has refused it. Reads after a
// refused write come from the Map too, so the game sees what it saved.
// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(void, ty_store_init, (), {
    if (Module.tyStore) return;
    var memory = new Map();
    var refused = false;
    function refuse(e) {
        if (!refused) console.warn("tiltyard: saves stay in memory, this browser refuses storage (" + (e && e.name || e) + ")");
        refused = true;
    }
    Module.tyStore = {
        get: function(key) {
            if (!refused) {
                try { return window.localStorage.getItem(key); } catch (e) { refuse(e); }
            }
            return memory.has(key) ? memory.get(key) : null;
        },
        set: function(key, value) {
            memory.set(key, value);
            if (refused) return;
            try { window.localStorage.setItem(key, value); } catch (e) { refuse(e); }
        }
    };
});

// Returns a malloc'd copy of the value, or 0 when the key is absent.
EM_JS(char*, ty_store_get, (const char* key), {
    var value = Module.tyStore.get(UTF8ToString(key));
    if (value === null || value === undefined) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

EM_JS(void, ty_store_set, (const char* key, const char* value), {
    Module.tyStore.set(UTF8ToString(key), UTF8ToString(value));
});
// clang-format on

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> LocalStorageStore::Read(const std::string& key) {
    ty_store_init();
    char* raw = ty_store_get(key.c_str());
    if (!raw) return std::nullopt;
    std::string value(raw);
    std::free(raw);
    return value;
}

bool LocalStorageStore::HasKey(const std::string& key) { return Read(key).has_value(); }

int LocalStorageStore::GetInt(const std::string& key, int fallback) {
    auto text = Read(key);
    if (!text) return fallback;
    return ParseInt(*text).value_or(fallback);
}

void LocalStorageStore::SetInt(const std::string& key, int value) {
    SetString(key, std::to_string(value));
}

std::string LocalStorageStore::GetString(const std::string& key, const std::string& fallback) {
    return Read(key).value_or(fallback);
}

void LocalStorageStore::SetString(const std::string& key, const std::string& value) {
    ty_store_init();
    ty_store_set(key.c_str(), value.c_str());
}

} // namespace ty
