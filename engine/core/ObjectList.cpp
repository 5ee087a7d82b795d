/*
 * Stores owned objects in order, with each object remembering its own slot so it can be found
 * without a search. Taking an object out leaves a null hole, and a sweep later closes the gaps and
 * rewrites the remembered slots. Access by position sweeps first, because an index matches a slot
 * only when there are no holes.
 */
#include "engine/core/ObjectList.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

ObjectList::ObjectList() = default;

ObjectList::~ObjectList() { clear(); }

ObjectList::Iterator ObjectList::begin() const {
    while (head < slots.size() && !slots[head]) ++head;
    return {slots.data() + head, slots.data() + slots.size()};
}

const ObjectList::Owned& ObjectList::operator[](size_t index) const {
    if (holes) Sweep();
    return slots[index];
}

const ObjectList::Owned& ObjectList::back() const {
    size_t i = slots.size();
    while (i > 0 && !slots[i - 1]) --i;
    return slots[i - 1];
}

void ObjectList::push_back(Owned object) {
    object->listSlot = static_cast<uint32_t>(slots.size());
    slots.push_back(std::move(object));
}

ObjectList::Owned ObjectList::Take(GameObject& object) {
    const size_t slot = object.listSlot;
    // The remembered slot may belong to another list, so it counts only if this list holds the
    // object there.
    if (slot >= slots.size() || slots[slot].get() != &object) return nullptr;
    Owned owned = std::move(slots[slot]);
    if (slot + 1 == slots.size()) {
        slots.pop_back();
        while (!slots.empty() && !slots.back()) {   // trailing holes go at once
            slots.pop_back();
            --holes;
        }
        head = static_cast<uint32_t>(std::min<size_t>(head, slots.size()));
    } else {
        ++holes;
        // With 4 slots, the second hole stays (4 > 4 fails) and a third triggers the sweep.
        if (holes * 2 > slots.size()) Sweep();
    }
    return owned;
}

void ObjectList::Sweep() const {
    size_t w = 0;
    for (size_t r = 0; r < slots.size(); ++r) {
        if (!slots[r]) continue;
        slots[r]->listSlot = static_cast<uint32_t>(w);
        // Slot w is a hole or already moved from here, so the assignment frees no object.
        if (w != r) slots[w] = std::move(slots[r]);
        ++w;
    }
    slots.resize(w);
    holes = 0;
    head = 0;
}

size_t ObjectList::IndexOf(const GameObject& object) const {
    if (holes) Sweep();
    const size_t slot = object.listSlot;
    return slot < slots.size() && slots[slot].get() == &object ? slot : 0;
}

void ObjectList::Move(GameObject& object, size_t index) {
    if (holes) Sweep();
    const size_t from = object.listSlot;
    if (from >= slots.size() || slots[from].get() != &object || index >= slots.size() || from == index) return;
    Owned owned = std::move(slots[from]);
    if (from < index)
        for (size_t i = from; i < index; ++i) slots[i] = std::move(slots[i + 1]);
    else
        for (size_t i = from; i > index; --i) slots[i] = std::move(slots[i - 1]);
    slots[index] = std::move(owned);
    // Only objects between the two positions shifted, so only their slots are rewritten.
    for (size_t i = std::min(from, index); i <= std::max(from, index); ++i)
        slots[i]->listSlot = static_cast<uint32_t>(i);
}

void ObjectList::clear() {
    // Out of the list before any of them is freed: nothing freed here is found in it.
    auto dying = std::move(slots);
    slots.clear();
    holes = 0;
    head = 0;
    dying.clear();
}

}  // namespace engine
