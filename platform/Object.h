// Base of everything a handle can point at, and the handles themselves.
//
//   Ref<GameObject> player = Find("Player");
//   if (auto* p = player.get()) p->SetActive(false);   // absent once destroyed
//
// Each live Object holds a slot in one table; a slot's generation grows when its object
// dies, so a stale handle never revives even when the slot is reused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Checked builds (debug, sanitizers): `->` and `*` on a dead handle stop the program with the
// handle's type and the name of what it pointed at, instead of reading through null.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define TY_CHECKED_REFS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TY_CHECKED_REFS 1
#endif
#endif
#ifndef TY_CHECKED_REFS
#define TY_CHECKED_REFS 0
#endif

namespace ty {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // The order objects were made in: a later one has a larger number.
    uint64_t serial() const { return serial_; }
    // Looks a live object up by id; null when it has died.
    static inline Object* Resolve(ObjectId id);
    // Number of objects alive right now (for leak checks in tests).
    static size_t LiveCount();
    // Objects constructed and destroyed since launch (benchmarks tell steady frames by them).
    static uint64_t CreatedCount();
    static uint64_t DestroyedCount();

  private:
    ObjectId id_;
    uint64_t serial_;
};

namespace detail {
// The slots behind ids, read inline by every handle. Plain data, so it is set up before
// any code runs; Object.cpp grows it (slot 0 is never handed out).
struct ObjectSlot {
    Object* object;
    uint32_t generation;
};
struct ObjectSlots {
    ObjectSlot* slots;
    uint32_t count;
};
extern ObjectSlots gObjectSlots;

// Remembers, in checked builds, the name of the object an id named when it died.
#if TY_CHECKED_REFS
void NoteDeath(ObjectId id, const std::string& name);
#else
inline void NoteDeath(ObjectId, const std::string&) {}
#endif
[[noreturn]] void DeadHandle(std::string_view type, ObjectId id);

// "CharacterControl" for ty::CharacterControl, from the compiler's own signature.
template <class T> constexpr std::string_view TypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const size_t from = s.find("T = ") + 4;
    s = s.substr(from, s.find_first_of(";]", from) - from);
    const size_t scope = s.rfind("::");
    return scope == std::string_view::npos ? s : s.substr(scope + 2);
}
} // namespace detail

inline Object* Object::Resolve(ObjectId id) {
    if (id.index == 0 || id.index >= detail::gObjectSlots.count) return nullptr;
    const detail::ObjectSlot& s = detail::gObjectSlots.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

// A weak, typed handle. Distinct types per target make mixing kinds a compile error.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }

  private:
    T* Live() const {
        T* target = get();
#if TY_CHECKED_REFS
        if (!target) detail::DeadHandle(detail::TypeName<T>(), id_);
#endif
        return target;
    }

    ObjectId id_;
};

} // namespace ty
