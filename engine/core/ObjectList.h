#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SlabPool.h"

namespace engine {

class GameObject;

// The owned, ordered objects of a scene's root or of a parent. Each object keeps its place, so
// taking one out is O(1): it leaves a hole that iteration skips, and the holes are swept once they
// outnumber the objects (or before an access by position). Order is kept throughout. As with a
// vector's erase, a sweep moves the objects: iterators do not outlive a change to the list, nor
// an access by position (index, sibling index) while holes are left.
class ObjectList {
public:
    using Owned = std::unique_ptr<GameObject>;

    class Iterator {
    public:
        Iterator(const Owned* at, const Owned* end) : at(at), end(end) { Skip(); }
        const Owned& operator*() const { return *at; }
        const Owned* operator->() const { return at; }
        Iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at == other.at; }

    private:
        void Skip() {
            while (at != end && !*at) ++at;
        }
        const Owned* at;
        const Owned* end;
    };

    ObjectList();
    ~ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    size_t size() const { return slots.size() - holes; }
    bool empty() const { return size() == 0; }
    Iterator begin() const;
    Iterator end() const { return {slots.data() + slots.size(), slots.data() + slots.size()}; }
    const Owned& operator[](size_t index) const;
    const Owned& front() const { return *begin(); }
    const Owned& back() const;

    void push_back(Owned object);
    // Takes the object out, keeping the others' order; null when it is not in this list.
    Owned Take(GameObject& object);
    // Its position among the objects; 0 when it is not in this list.
    size_t IndexOf(const GameObject& object) const;
    // Moves the object to `index`, shifting the ones between.
    void Move(GameObject& object, size_t index);
    void clear();

private:
    void Sweep() const;

    // Mutable: a sweep moves holes out of the way without changing what the list holds.
    mutable std::vector<Owned, detail::SlabAllocator<Owned>> slots;
    mutable uint32_t holes = 0;
    mutable uint32_t head = 0;   // no object before it: taking from the front stays O(1)
};

}  // namespace engine
