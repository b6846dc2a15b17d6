#include "platform/Slab.h"

#include <algorithm>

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

namespace {
// A free room reads as freed memory under the address sanitizer; the slab itself opens it
// to follow or write the link it holds.
void Poison([[maybe_unused]] void* room, [[maybe_unused]] size_t size) {
#ifdef TY_SLAB_POISON
    ASAN_POISON_MEMORY_REGION(room, size);
#endif
}
void Unpoison([[maybe_unused]] void* room, [[maybe_unused]] size_t size) {
#ifdef TY_SLAB_POISON
    ASAN_UNPOISON_MEMORY_REGION(room, size);
#endif
}
} // namespace

SlabRooms::SlabRooms(size_t roomSize, size_t roomAlign, size_t perBlock)
    : roomAlign_(std::max(roomAlign, alignof(FreeRoom))), perBlock_(perBlock) {
    // A room holds the link while free, and every room of a block starts aligned.
    size_t size = std::max(roomSize, sizeof(FreeRoom));
    roomSize_ = (size + roomAlign_ - 1) / roomAlign_ * roomAlign_;
}

SlabRooms::~SlabRooms() {
    for (auto& block : blocks_)
        Unpoison(block.get(), roomSize_ * perBlock_);
}

void SlabRooms::BlockDelete::operator()(std::byte* block) const {
    ::operator delete (block, std::align_val_t{align});
}

void* SlabRooms::Take() {
    if (!free_) Grow();
    FreeRoom* room = free_;
    Unpoison(room, roomSize_);
    free_ = room->next;
    return room;
}

void SlabRooms::Give(void* room) {
    free_ = new (room) FreeRoom{free_};
    Poison(room, roomSize_);
}

void SlabRooms::Grow() {
    std::unique_ptr<std::byte[], BlockDelete> owned(
        static_cast<std::byte*>(
            ::operator new (roomSize_* perBlock_, std::align_val_t{roomAlign_})),
        BlockDelete{roomAlign_});
    std::byte* block = owned.get();
    blocks_.push_back(std::move(owned));
    for (size_t i = perBlock_; i-- > 0;) // the lowest room first
        Give(block + i * roomSize_);
}

} // namespace ty
