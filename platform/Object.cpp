#include "platform/Object.h"

namespace ty {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct SlotTable {
    std::vector<Slot> slots{Slot{}}; // index 0 is never handed out
    std::vector<uint32_t> free;
    size_t live = 0;
};
SlotTable& Table() {
    static SlotTable table;
    return table;
}
} // namespace

Object::Object() {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(id_.index);
    --t.live;
}

Object* Object::Resolve(ObjectId id) {
    SlotTable& t = Table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

} // namespace ty
