/*
 * Exercises the slab allocator at two levels: typed objects through Slab, and raw storage of a
 * given size and alignment through SlabRooms. Both tests allocate past two blocks and check where
 * the storage lies. They then free two rooms and expect the last one freed to be handed out first.
 */
#include "platform/Slab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

namespace ty {
namespace {

// The 64-aligned array after the int raises the type's alignment to 64 and its size to 128, so a
// slab that ignored alignment would show.
struct Counted {
    static inline int alive = 0;
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
    alignas(64) char line[64]{};
};

TEST(SlabTest, MadeSideBySideAndAFreedRoomGoesToTheNextOne) {
    std::vector<Counted*> made;
    {
        Slab<Counted, 8> slab;
        for (int i = 0; i < 20; ++i) // past two blocks
            made.push_back(slab.Make(i));
        EXPECT_EQ(Counted::alive, 20);
        for (int i = 1; i < 8; ++i) // within a block: one after the other
            EXPECT_EQ(made[static_cast<size_t>(i)], made[static_cast<size_t>(i) - 1] + 1);
        std::set<Counted*> distinct(made.begin(), made.end());
        EXPECT_EQ(distinct.size(), made.size());
        for (Counted* c : made)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % alignof(Counted), 0u);

        // Rooms 3 and 12 lie in different blocks of eight, so reuse follows the order of freeing
        // across blocks, not the address.
        slab.Destroy(made[3]);
        slab.Destroy(made[12]);
        EXPECT_EQ(Counted::alive, 18);
        Counted* again = slab.Make(100);
        EXPECT_EQ(again, made[12]);
        EXPECT_EQ(again->value, 100);
        EXPECT_EQ(slab.Make(101), made[3]);
        // Slots 3 and 12 hold live objects again at their old addresses, so this destroys each of
        // the 20 exactly once.
        for (Counted* c : made)
            slab.Destroy(c);
        EXPECT_EQ(Counted::alive, 0);
    }
}

TEST(SlabTest, RawRoomsAreAlignedApartAndTakenBackLastFirst) {
    struct Case {
        size_t size, align;
    };
    for (Case c : {Case{1, 1}, Case{24, 8}, Case{100, 64}, Case{704, 64}}) {
        SCOPED_TRACE(c.size);
        SlabRooms rooms(c.size, c.align, 4);
        std::vector<std::byte*> taken;
        for (int i = 0; i < 9; ++i) { // past two blocks
            auto* room = static_cast<std::byte*>(rooms.Take());
            EXPECT_EQ(reinterpret_cast<uintptr_t>(room) % c.align, 0u);
            std::fill(room, room + c.size, std::byte{0x5a}); // the whole room is ours
            taken.push_back(room);
        }
        std::set<std::byte*> sorted(taken.begin(), taken.end());
        // The set sorts by address, so comparing neighbours is enough to prove that no two rooms
        // overlap.
        for (auto a = sorted.begin(), b = std::next(a); b != sorted.end(); ++a, ++b)
            EXPECT_GE(static_cast<size_t>(*b - *a), c.size);
        rooms.Give(taken[5]);
        rooms.Give(taken[1]);
        EXPECT_EQ(rooms.Take(), taken[1]);
        EXPECT_EQ(rooms.Take(), taken[5]);
        for (std::byte* room : taken)
            rooms.Give(room);
    }
}

} // namespace
} // namespace ty
