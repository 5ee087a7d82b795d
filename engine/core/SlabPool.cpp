#include "engine/core/SlabPool.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// 16-byte steps: every block is aligned for any ordinary type, and objects of one kind lie packed
// (rounding blocks up to whole cache lines was tried: the extra bytes cost more than it saved).
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLine = 64;   // the largest alignment pooled; blocks start on a line
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
// Slabs lie on their own size, so a block finds its slab by its address.
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kSlabsPerChunk = 16;
constexpr std::size_t kWords = kSlabBytes / kGrain / 64;   // a bit for every block of the smallest class

// A slab's blocks are handed out lowest first, from a map of the free ones: objects made after
// others went in any order still fill memory front to back, so a pass over them walks it in
// order, and a freed block is not read again until it is handed out.
struct Slab {
    std::uint64_t freeBits[kWords];   // a set bit: that block is free
    std::uint32_t blockSize;
    std::uint32_t freeCount;
    std::uint32_t firstWord;   // no free block in the words before it
    bool listed;               // in its class's slabs with room
};
constexpr std::size_t kHeader = (sizeof(Slab) + kLine - 1) / kLine * kLine;

char* BlockOf(Slab* slab, std::size_t index) {
    return reinterpret_cast<char*>(slab) + kHeader + index * slab->blockSize;
}

Slab* SlabOf(void* block) {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kSlabBytes} - 1));
}

struct SizeClass {
    Slab* current = nullptr;     // blocks come from here while it has any
    std::vector<Slab*> room;     // other slabs with free blocks, lowest address on top (a heap)
    std::size_t slabs = 0;
};

// Unlocked: the engine makes and frees its objects on its one thread.
struct Pool {
    SizeClass classes[kClasses];
    std::vector<void*> chunks;   // kept for the run
    char* fresh = nullptr;       // slabs of the newest chunk never used yet
    char* freshEnd = nullptr;
};

// Never destroyed: objects freed by other statics' destructors at exit still find it.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

Slab* NewSlab(Pool& pool, SizeClass& sc, std::size_t sizeClass) {
    // Room first, so no push can fail once the slab is made, nor one on a free.
    sc.room.reserve(sc.slabs + 1);
    if (pool.fresh == pool.freshEnd) {
        if (pool.chunks.size() == pool.chunks.capacity()) pool.chunks.reserve(pool.chunks.capacity() * 2 + 16);
        auto* chunk = static_cast<char*>(::operator new(kSlabBytes * kSlabsPerChunk, std::align_val_t{kSlabBytes}));
        pool.chunks.push_back(chunk);
        pool.fresh = chunk;
        pool.freshEnd = chunk + kSlabBytes * kSlabsPerChunk;
    }
    auto* slab = ::new (pool.fresh) Slab{};
    pool.fresh += kSlabBytes;
    sc.slabs++;
    slab->blockSize = static_cast<std::uint32_t>((sizeClass + 1) * kGrain);
    const std::size_t blocks = (kSlabBytes - kHeader) / slab->blockSize;
    slab->freeCount = static_cast<std::uint32_t>(blocks);
    for (std::size_t w = 0; w < kWords; ++w) {
        const std::size_t first = w * 64;
        if (first >= blocks) break;
        const std::size_t bits = blocks - first;
        slab->freeBits[w] = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    }
    return slab;
}

}  // namespace

void* SlabAllocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    Pool& pool = ThePool();
    const std::size_t sizeClass = ClassOf(size);
    SizeClass& sc = pool.classes[sizeClass];
    // The lowest slab with room: the current one, unless a block below it was freed.
    Slab* slab = sc.current;
    const bool full = !slab || slab->freeCount == 0;
    if (!sc.room.empty() && (full || std::less<Slab*>()(sc.room.front(), slab))) {
        std::pop_heap(sc.room.begin(), sc.room.end(), std::greater<Slab*>());
        Slab* lower = sc.room.back();
        sc.room.pop_back();
        lower->listed = false;
        if (!full) {   // takes the place just made in the list
            slab->listed = true;
            sc.room.push_back(slab);
            std::push_heap(sc.room.begin(), sc.room.end(), std::greater<Slab*>());
        }
        slab = sc.current = lower;
    } else if (full) {
        slab = sc.current = NewSlab(pool, sc, sizeClass);
    }
    std::size_t w = slab->firstWord;
    while (slab->freeBits[w] == 0) ++w;
    const auto bit = static_cast<std::size_t>(std::countr_zero(slab->freeBits[w]));
    slab->freeBits[w] &= slab->freeBits[w] - 1;
    slab->firstWord = static_cast<std::uint32_t>(w);
    slab->freeCount--;
    return BlockOf(slab, w * 64 + bit);
}

void SlabFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block, size);
        return;
    }
    SizeClass& sc = ThePool().classes[ClassOf(size)];
    Slab* slab = SlabOf(block);
    const std::size_t index =
        static_cast<std::size_t>(static_cast<char*>(block) - reinterpret_cast<char*>(slab) - kHeader) / slab->blockSize;
    const std::size_t w = index / 64;
    slab->freeBits[w] |= std::uint64_t{1} << (index % 64);
    slab->freeCount++;
    if (w < slab->firstWord) slab->firstWord = static_cast<std::uint32_t>(w);
    if (slab != sc.current && !slab->listed) {
        slab->listed = true;
        sc.room.push_back(slab);   // never grows here: room for every slab was made with the slab
        std::push_heap(sc.room.begin(), sc.room.end(), std::greater<Slab*>());
    }
}

// A size rounded up to a multiple of its alignment (a power of two up to a line) is its class's
// block size, so in line-aligned slabs every block of that class starts on the alignment.
// Blocks too large for the slabs keep their alignment from the general heap.
void* SlabAllocate(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    if (!kPooled || a > kLine || size > kLargest) return ::operator new(size, align);
    return SlabAllocate((size + a - 1) / a * a);
}

void SlabFree(void* block, std::size_t size, std::align_val_t align) noexcept {
    const auto a = static_cast<std::size_t>(align);
    if (!kPooled || a > kLine || size > kLargest) {
        ::operator delete(block, size, align);
        return;
    }
    SlabFree(block, (size + a - 1) / a * a);
}

}  // namespace engine::detail
