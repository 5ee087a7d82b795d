#pragma once
#include <cstdint>
#include <list>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine::ui {

// Weak handles in the order they were added, each at most once; adding, finding and removing
// cost the same however many there are. A handle whose target is gone stays until removed.
template <class T>
class OrderedRefs {
public:
    using List = std::list<Ref<T>>;

    OrderedRefs() = default;
    OrderedRefs(const OrderedRefs&) = delete;   // the index points into this list
    OrderedRefs& operator=(const OrderedRefs&) = delete;

    bool Add(T& item) {
        const uint64_t key = Key(item.Id());
        if (index.count(key)) return false;
        index.emplace(key, items.insert(items.end(), Ref<T>(item)));
        return true;
    }
    bool Remove(ObjectId id) {
        auto it = index.find(Key(id));
        if (it == index.end()) return false;
        items.erase(it->second);
        index.erase(it);
        return true;
    }
    bool Contains(ObjectId id) const { return index.count(Key(id)) != 0; }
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
    static uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }
    List items;
    std::unordered_map<uint64_t, typename List::iterator> index;
};

}  // namespace engine::ui
