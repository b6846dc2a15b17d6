// Rooms of one size in blocks, handed out lowest first and taken back for the next one:
// things made one after another sit side by side, and once a block has room, making or
// ending one allocates nothing.
//
//   SlabRooms rooms(sizeof(Thing), alignof(Thing));
//   void* room = rooms.Take();
//   rooms.Give(room); // it goes to the next Take
//
//   Slab<TweenState> states; // the same, typed
//   TweenState* s = states.Make();
//   states.Destroy(s);
//
// The owner ends what it made before the rooms go: they only free the blocks.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace ty {

class SlabRooms {
  public:
    SlabRooms(size_t roomSize, size_t roomAlign, size_t perBlock = 64);
    SlabRooms(const SlabRooms&) = delete;
    SlabRooms& operator=(const SlabRooms&) = delete;
    ~SlabRooms();

    void* Take();
    void Give(void* room);

  private:
    struct FreeRoom {
        FreeRoom* next;
    };
    struct BlockDelete {
        size_t align;
        void operator()(std::byte* block) const;
    };
    void Grow();

    size_t roomSize_;
    size_t roomAlign_;
    size_t perBlock_;
    std::vector<std::unique_ptr<std::byte[], BlockDelete>> blocks_;
    FreeRoom* free_ = nullptr; // the next room; each free room holds the one after it
};

template <class T, size_t kPerBlock = 64> class Slab {
  public:
    template <class... Args> T* Make(Args&&... args) {
        return new (rooms_.Take()) T(std::forward<Args>(args)...);
    }
    void Destroy(T* object) {
        object->~T();
        rooms_.Give(object);
    }

  private:
    SlabRooms rooms_{sizeof(T), alignof(T), kPerBlock};
};

} // namespace ty
