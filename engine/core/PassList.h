#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Where an item sits in a pass list; -1 while it is in none.
struct ListSlot {
    int32_t index = -1;
};

// Items in the order they joined, walked by passes: the components of one per-frame step, the
// enabled clip players, sources or renderers. Joining and leaving cost the same however many
// there are: leaving leaves a hole, closed up after the outermost pass (or at once outside a
// pass, when holes are more than half), and an item joining during a pass waits in `joining` for
// the next one, so a pass never sees its vector move.
template <class T>
class PassList {
public:
    void Add(T& item, ListSlot& slot, bool resting = false) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int32_t>(items.size() + joining.size());
        (passes ? joining : items).push_back({&item, &slot, resting});
    }

    void Remove(ListSlot& slot) {
        if (slot.index < 0) return;
        At(slot) = {};
        slot.index = -1;
        ++holes;
        if (!passes && holes * 2 > items.size()) Compact();
    }

    // Calls `step` on each item present when the pass began and not removed since.
    template <class Step>
    void Each(const Step& step) {
        const size_t count = items.size();
        Pass pass{*this};
        for (size_t i = 0; i < count; ++i) {
            // Items lie wherever they were made: the ones a few steps ahead are asked for now, so a
            // pass over thousands waits for memory once, not once for each.
            if (i + kAhead < count)
                if (const Entry& ahead = items[i + kAhead]; ahead.item && !ahead.resting) {
                    __builtin_prefetch(ahead.item);
                    __builtin_prefetch(reinterpret_cast<const char*>(ahead.item) + 64);
                }
            if (const Entry& e = items[i]; e.item && !e.resting) step(*e.item);
        }
    }

    // A resting item keeps its place but is passed by, unread, until it wakes.
    void Rest(ListSlot& slot, bool resting) {
        if (slot.index >= 0) At(slot).resting = resting;
    }

    // Places taken, holes included.
    size_t Slots() const { return items.size() + joining.size(); }

private:
    static constexpr size_t kAhead = 4;
    struct Entry {
        T* item = nullptr;
        ListSlot* slot = nullptr;
        bool resting = false;
    };
    Entry& At(const ListSlot& slot) {
        const auto i = static_cast<size_t>(slot.index);
        return i < items.size() ? items[i] : joining[i - items.size()];
    }
    // Settles the list after the outermost pass, even one a handler left by throwing.
    struct Pass {
        PassList& list;
        explicit Pass(PassList& l) : list(l) { ++list.passes; }
        ~Pass() {
            if (--list.passes == 0) list.Settle();
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    };

    void Settle() {
        if (!joining.empty()) {
            items.insert(items.end(), joining.begin(), joining.end());
            joining.clear();
        }
        if (holes) Compact();
    }

    void Compact() {
        size_t w = 0;
        for (const Entry& e : items) {
            if (!e.item) continue;
            e.slot->index = static_cast<int32_t>(w);
            items[w++] = e;
        }
        items.resize(w);
        holes = 0;
    }

    std::vector<Entry> items;
    std::vector<Entry> joining;
    size_t holes = 0;
    int passes = 0;
};

}  // namespace engine
