#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine::detail {

// The ordered handlers behind events and event lists: duplicates allowed, an id removes exactly
// its own occurrence in constant time, a raise walks the handlers present when it began (added
// ones wait, removed ones are skipped) and a handler that throws is reported without stopping the
// others. A raise neither copies handlers nor allocates; a running handler is never destroyed or
// moved, even when it removes itself.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    HandlerList() = default;
    // A copy made during a raise is not itself raising: its newcomers join at once.
    HandlerList(const HandlerList& o)
        : entries(o.entries), joining(o.joining), slots(o.slots), unused(o.unused), holes(o.holes) {
        Settle();
    }
    HandlerList& operator=(const HandlerList& o) {
        if (this != &o) {
            HandlerList copy(o);
            std::swap(entries, copy.entries);
            std::swap(slots, copy.slots);
            std::swap(unused, copy.unused);
            holes = copy.holes;
            joining.clear();
        }
        return *this;
    }

    // Never 0; an id that was removed stays dead even once its slot is reused.
    uint64_t Add(Handler handler) {
        uint32_t slot;
        if (!unused.empty()) {
            slot = unused.back();
            unused.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots.size());
            slots.push_back({0, 1});
        }
        auto& where = slots[slot];
        where.position = static_cast<uint32_t>(entries.size() + joining.size());
        (raising ? joining : entries).push_back({std::move(handler), slot, true});
        return (static_cast<uint64_t>(where.generation) << 32) | slot;
    }

    // False when the id is not (or no longer) in the list.
    bool Remove(uint64_t id) {
        const auto slot = static_cast<uint32_t>(id & 0xffffffffu);
        const auto generation = static_cast<uint32_t>(id >> 32);
        if (slot >= slots.size() || slots[slot].generation != generation) return false;
        Entry& e = At(slots[slot].position);
        if (!e.live) return false;
        Drop(e);
        if (!raising && holes * 2 > entries.size()) Compact();
        return true;
    }

    void Clear() {
        for (auto& e : entries)
            if (e.live) Drop(e);
        for (auto& e : joining)
            if (e.live) Drop(e);
        if (!raising) Compact();
    }

    size_t Count() const { return entries.size() + joining.size() - holes; }

    // Calls each handler present when the raise began, in order; `failed(what)` hears each throw.
    template <class Failed>
    void Raise(const Failed& failed, Args&... args) {
        const size_t count = entries.size();   // the vector neither grows nor moves while raising
        ++raising;
        for (size_t i = 0; i < count; ++i) {
            Entry& e = entries[i];
            if (!e.live) continue;   // removed since the raise began
            try {
                e.handler(args...);
            } catch (const std::exception& ex) {
                failed(ex.what());
            } catch (...) {
                failed("unknown error");
            }
        }
        if (--raising == 0) Settle();
    }

private:
    struct Entry {
        Handler handler;
        uint32_t slot;
        bool live;
    };
    struct Slot {
        uint32_t position;     // in entries, then on into joining
        uint32_t generation;   // of the id handed out for it
    };

    Entry& At(uint32_t position) {
        return position < entries.size() ? entries[position] : joining[position - entries.size()];
    }

    void Drop(Entry& e) {
        e.live = false;
        if (!raising) e.handler = nullptr;   // a handler running now is freed after the raise
        auto& s = slots[e.slot];
        s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
        unused.push_back(e.slot);
        ++holes;
    }

    // After the outermost raise: handlers added during it join, removed ones go.
    void Settle() {
        raising = 0;
        if (!joining.empty()) {
            entries.insert(entries.end(), std::make_move_iterator(joining.begin()), std::make_move_iterator(joining.end()));
            joining.clear();
        }
        if (holes) Compact();
    }

    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < entries.size(); ++r) {
            if (!entries[r].live) continue;
            if (w != r) entries[w] = std::move(entries[r]);
            slots[entries[w].slot].position = static_cast<uint32_t>(w);
            ++w;
        }
        entries.resize(w);
        holes = 0;
    }

    std::vector<Entry> entries;
    std::vector<Entry> joining;   // added during a raise
    std::vector<Slot> slots;
    std::vector<uint32_t> unused;   // slots free for reuse
    size_t holes = 0;
    int raising = 0;
};

}  // namespace engine::detail
