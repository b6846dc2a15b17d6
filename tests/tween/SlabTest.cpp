/*
 * Checks how a slab places, frees and reuses its objects, with an element type that counts its
 * live instances so that each construction and destruction shows.
 */
#include "platform/tween/Slab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace ty {
namespace {

struct Counted {
    static inline int alive = 0;
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
    // Raises the type's alignment to 64, which gives the address check below something to prove.
    alignas(64) char line[64]{};
};

TEST(SlabTest, MadeSideBySideAndAFreedRoomGoesToTheNextOne) {
    std::vector<Counted*> made;
    {
        Slab<Counted, 8> slab;
        for (int i = 0; i < 20; ++i) // past two blocks
            made.push_back(slab.Make(i));
        EXPECT_EQ(Counted::alive, 20);
        // Stops at the first block's eight, as separate blocks need not be adjacent.
        for (int i = 1; i < 8; ++i) // within a block: one after the other
            EXPECT_EQ(made[static_cast<size_t>(i)], made[static_cast<size_t>(i) - 1] + 1);
        std::set<Counted*> distinct(made.begin(), made.end());
        EXPECT_EQ(distinct.size(), made.size());
        for (Counted* c : made)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % alignof(Counted), 0u);

        slab.Destroy(made[3]);
        slab.Destroy(made[12]);
        EXPECT_EQ(Counted::alive, 18);
        Counted* again = slab.Make(100);
        // The room freed last is taken first: 12, then 3. Both pointers in made are live again, so
        // the final loop destroys 20 objects once each.
        EXPECT_EQ(again, made[12]);
        EXPECT_EQ(again->value, 100);
        EXPECT_EQ(slab.Make(101), made[3]);
        for (Counted* c : made)
            slab.Destroy(c);
        EXPECT_EQ(Counted::alive, 0);
    }
}

} // namespace
} // namespace ty
