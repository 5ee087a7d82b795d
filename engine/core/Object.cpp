/*
 * Keeps the table that turns an object id into a live pointer or null. Constructing an object
 * claims a slot, the most recently freed one first, and destroying it empties the slot for reuse.
 * A lookup succeeds only while the slot still carries the generation in the id.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// Slots are reused; each reuse bumps the generation so old handles stay empty.
struct Registry {
    std::vector<Slot> slots{Slot{}};   // slot 0 is never used
    std::vector<uint32_t> free;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    auto& r = TheRegistry();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    auto& slot = r.slots[index];
    // Generation 0 marks an empty id, so a counter at 4294967295 goes on to 1.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.object = this;
    id = {index, slot.generation};
}

Object::~Object() {
    auto& r = TheRegistry();
    if (id.index < r.slots.size() && r.slots[id.index].object == this) {
        r.slots[id.index].object = nullptr;
        r.free.push_back(id.index);
    }
}

Object* Object::Find(ObjectId id) {
    auto& r = TheRegistry();
    if (id.generation == 0 || id.index >= r.slots.size()) return nullptr;
    const auto& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
