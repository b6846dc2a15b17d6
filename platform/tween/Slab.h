// Room for objects of one type in blocks, handed out lowest first and taken back for the
// next one: objects made one after another sit side by side, and once a block has room,
// making or ending one allocates nothing.
//
//   Slab<TweenState> states;
//   TweenState* s = states.Make();
//   states.Destroy(s); // its room goes to the next Make
//
// The owner destroys what it made before the slab goes: the slab only frees the blocks.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TY_SLAB_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TY_SLAB_POISON 1
#endif
#endif
#ifdef TY_SLAB_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace ty {

template <class T, size_t kPerBlock = 64> class Slab {
  public:
    Slab() = default;
    Slab(const Slab&) = delete;
    Slab& operator=(const Slab&) = delete;
    ~Slab() {
        for (auto& block : blocks_)
            for (size_t i = 0; i < kPerBlock; ++i)
                Unpoison(block.get() + i);
    }

    template <class... Args> T* Make(Args&&... args) {
        if (free_.empty()) Grow();
        Room* room = free_.back();
        free_.pop_back();
        Unpoison(room);
        return new (room->bytes) T(std::forward<Args>(args)...);
    }
    void Destroy(T* object) {
        object->~T();
        Room* room = reinterpret_cast<Room*>(object);
        Poison(room);
        free_.push_back(room); // room was reserved for every one
    }

  private:
    struct alignas(T) Room {
        std::byte bytes[sizeof(T)];
    };

    void Grow() {
        blocks_.push_back(std::unique_ptr<Room[]>(new Room[kPerBlock]));
        free_.reserve(blocks_.size() * kPerBlock);
        Room* block = blocks_.back().get();
        for (size_t i = kPerBlock; i-- > 0;) {
            Poison(block + i);
            free_.push_back(block + i);
        }
    }
    // A freed room reads as freed memory under the address sanitizer.
    static void Poison([[maybe_unused]] Room* room) {
#ifdef TY_SLAB_POISON
        ASAN_POISON_MEMORY_REGION(room, sizeof(Room));
#endif
    }
    static void Unpoison([[maybe_unused]] Room* room) {
#ifdef TY_SLAB_POISON
        ASAN_UNPOISON_MEMORY_REGION(room, sizeof(Room));
#endif
    }

    std::vector<std::unique_ptr<Room[]>> blocks_;
    std::vector<Room*> free_; // the next room last
};

} // namespace ty
