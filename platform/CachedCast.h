// dynamic_cast with its answers remembered, for the lookups the frame makes again and again
// (GetComponent, a collider's body, the wiring check).
//
//   if (auto* body = CachedCast<Rigidbody>(component)) ...
//
// For one most-derived type the cast from a base to `T` is always the same: it fails, or it
// moves the pointer by the same offset. So the answer is kept per target type, keyed by the
// object's dynamic type, and a repeated lookup costs a typeid and a short probe instead of a
// walk over the class tree (which compares type names when it fails). `From` must occur once
// in every type it is used with (Component and Object do).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace ty {

namespace detail {

// The answers for one target type: an open-addressed table on the type_info's address.
struct CastMemo {
    static constexpr size_t kSlots = 128; // past half full, new types fall back to the cast
    static constexpr std::ptrdiff_t kFails = PTRDIFF_MIN;
    const std::type_info* type[kSlots] = {};
    std::ptrdiff_t offset[kSlots] = {};
    size_t used = 0;

    static size_t Home(const std::type_info* t) {
        return (reinterpret_cast<uintptr_t>(t) >> 4) & (kSlots - 1);
    }
    // The slot holding `t`, or the empty one where it would go; kSlots when neither exists.
    size_t Find(const std::type_info* t) const {
        for (size_t i = Home(t), n = 0; n < kSlots; i = (i + 1) & (kSlots - 1), ++n)
            if (type[i] == t || !type[i]) return i;
        return kSlots;
    }
};

} // namespace detail

template <class T, class From> T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast needs a polymorphic source");
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
        return p;
    } else {
        static detail::CastMemo memo;
        const std::type_info* type = &typeid(*p);
        const size_t slot = memo.Find(type);
        if (slot < detail::CastMemo::kSlots && memo.type[slot] == type) {
            const std::ptrdiff_t d = memo.offset[slot];
            return d == detail::CastMemo::kFails
                       ? nullptr
                       : reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + d);
        }
        T* cast = dynamic_cast<T*>(p);
        // Half full at most, so probes stay short.
        if (slot < detail::CastMemo::kSlots && memo.used < detail::CastMemo::kSlots / 2) {
            memo.type[slot] = type;
            memo.offset[slot] =
                cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(p)
                     : detail::CastMemo::kFails;
            ++memo.used;
        }
        return cast;
    }
}

} // namespace ty
