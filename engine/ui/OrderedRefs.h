#pragma once
#include <cstdint>
#include <list>
#include <unordered_map>
#include <variant>

#include "engine/core/Object.h"

namespace engine::ui {

// Weak handles in the order they were added, each at most once, each with a value of its own
// (none by default); adding, finding and removing cost the same however many there are. A handle
// whose target is gone stays, with its value, until removed.
template <class T, class Value = std::monostate>
class OrderedRefs {
public:
    using List = std::list<Ref<T>>;

    OrderedRefs() = default;
    OrderedRefs(const OrderedRefs&) = delete;   // the index points into this list
    OrderedRefs& operator=(const OrderedRefs&) = delete;

    bool Add(T& item, Value value = {}) {
        const uint64_t key = Key(item.Id());
        if (index.count(key)) return false;
        index.emplace(key, Slot{items.insert(items.end(), Ref<T>(item)), std::move(value)});
        return true;
    }
    bool Remove(ObjectId id) {
        auto it = index.find(Key(id));
        if (it == index.end()) return false;
        items.erase(it->second.at);
        index.erase(it);
        return true;
    }
    bool Contains(ObjectId id) const { return index.count(Key(id)) != 0; }
    // The value added with a handle, or null for one not held.
    Value* Find(ObjectId id) {
        auto it = index.find(Key(id));
        return it == index.end() ? nullptr : &it->second.value;
    }
    const Value* Find(ObjectId id) const {
        auto it = index.find(Key(id));
        return it == index.end() ? nullptr : &it->second.value;
    }
    // The last one still alive, or null.
    T* Last() const {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (T* t = it->Get()) return t;
        return nullptr;
    }
    void Clear() {
        items.clear();
        index.clear();
    }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const List& All() const { return items; }

private:
    struct Slot {
        typename List::iterator at;
        Value value;
    };
    static uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }
    List items;
    std::unordered_map<uint64_t, Slot> index;
};

}  // namespace engine::ui
