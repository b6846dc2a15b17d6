/*
 * Gives each Object a slot in a growing table and an id made of the slot's index and generation,
 * which handles later compare against the table. Construction reuses a freed slot or appends one;
 * destruction empties the slot and frees its index. Nothing here locks, so objects must not be
 * made or destroyed on two threads at once.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ty {

namespace detail {
ObjectSlots gObjectSlots{nullptr, 0};
} // namespace detail

namespace {
struct SlotBook {
    uint32_t capacity = 0;
    std::vector<uint32_t> free;
    size_t live = 0;
    uint64_t created = 0;
    uint64_t destroyed = 0;
};
// Built on first use, so an Object constructed during static initialization finds it ready.
SlotBook& Book() {
    static SlotBook book;
    return book;
}

// Growing moves the slots, so no reference into the table may be held across this call. The first
// call allocates 64, reserves index 0 and returns 1, leaving count at 2.
uint32_t NewSlot(SlotBook& book) {
    detail::ObjectSlots& t = detail::gObjectSlots;
    if (t.count == book.capacity) {
        uint32_t grown = std::max<uint32_t>(64, book.capacity * 2);
        auto* slots = new detail::ObjectSlot[grown];
        std::copy(t.slots, t.slots + t.count, slots);
        delete[] t.slots;
        t.slots = slots;
        book.capacity = grown;
    }
    if (t.count == 0) t.slots[t.count++] = {nullptr, 1}; // index 0 is never handed out
    t.slots[t.count] = {nullptr, 1};
    return t.count++;
}
} // namespace

Object::Object() {
    SlotBook& book = Book();
    uint32_t index;
    if (!book.free.empty()) {
        index = book.free.back();
        book.free.pop_back();
    } else {
        index = NewSlot(book);
    }
    detail::ObjectSlot& s = detail::gObjectSlots.slots[index];
    s.object = this;
    id_ = {index, s.generation};
    ++book.live;
    serial_ = ++book.created;
}

// Runs after the derived destructors, so handles resolve until here. Raising the generation
// retires old ids: once {5, 1} dies, slot 5 holds generation 2 and the old id no longer matches.
Object::~Object() {
    SlotBook& book = Book();
    detail::ObjectSlot& s = detail::gObjectSlots.slots[id_.index];
    s.object = nullptr;
    ++s.generation;
    book.free.push_back(id_.index);
    --book.live;
    ++book.destroyed;
}

size_t Object::LiveCount() { return Book().live; }
uint64_t Object::CreatedCount() { return Book().created; }
uint64_t Object::DestroyedCount() { return Book().destroyed; }

namespace detail {

#if TY_CHECKED_REFS
namespace {
struct Death {
    uint32_t generation = 0;
    std::string name;
};
std::vector<Death>& Deaths() {
    static std::vector<Death> deaths; // by slot: the last object that died there
    return deaths;
}
} // namespace

void NoteDeath(ObjectId id, const std::string& name) {
    std::vector<Death>& deaths = Deaths();
    if (deaths.size() <= id.index) deaths.resize(id.index + 1);
    deaths[id.index] = {id.generation, name};
}
#endif

void DeadHandle(std::string_view type, ObjectId id) {
    std::string what = "never set";
#if TY_CHECKED_REFS
    const std::vector<Death>& deaths = Deaths();
    // The name is used only if the slot's last recorded death has this id's generation; otherwise
    // it belongs to another occupant.
    if (id.generation != 0)
        what = id.index < deaths.size() && deaths[id.index].generation == id.generation
                   ? "\"" + deaths[id.index].name + "\", destroyed"
                   : "destroyed";
#else
    if (id.generation != 0) what = "destroyed";
#endif
    std::fprintf(stderr, "tiltyard: -> on a dead Ref<%.*s> (%s)\n", static_cast<int>(type.size()),
                 type.data(), what.c_str());
    std::abort();
}

} // namespace detail

} // namespace ty
