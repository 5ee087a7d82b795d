#include "engine/core/SlabPool.h"

#include <new>
#include <vector>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Blocks up to a cache line go in 16-byte steps (aligned for any ordinary type); larger ones in
// whole cache lines, so an object starts on a line and its first fields, which a frame reads,
// share that line with its header instead of straddling two.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLine = 64;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kSmallClasses = kLine / kGrain;
constexpr std::size_t kClasses = kSmallClasses + (kLargest - kLine) / kLine;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::align_val_t kSlabAlign{kLine};

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;   // the last freed first: it is the likeliest to be in cache
    char* unused = nullptr;      // the rest of the newest slab, never handed out yet
    char* end = nullptr;
};

struct Pool {
    SizeClass classes[kClasses];
    std::vector<void*> slabs;   // kept for the run
};

// Never destroyed: objects freed by other statics' destructors at exit still find it.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    if (size <= kLine) return (size + kGrain - 1) / kGrain - 1;
    return kSmallClasses + (size + kLine - 1) / kLine - 2;
}

std::size_t BlockOf(std::size_t sizeClass) {
    return sizeClass < kSmallClasses ? (sizeClass + 1) * kGrain : (sizeClass - kSmallClasses + 2) * kLine;
}

}  // namespace

void* SlabAllocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    Pool& pool = ThePool();
    const std::size_t sizeClass = ClassOf(size);
    SizeClass& sc = pool.classes[sizeClass];
    if (FreeBlock* b = sc.free) {
        sc.free = b->next;
        return b;
    }
    const std::size_t block = BlockOf(sizeClass);
    if (sc.unused == sc.end) {
        // Room first, so the push cannot fail once the slab is made.
        if (pool.slabs.size() == pool.slabs.capacity()) pool.slabs.reserve(pool.slabs.capacity() * 2 + 16);
        char* slab = static_cast<char*>(::operator new(kSlabBytes, kSlabAlign));
        pool.slabs.push_back(slab);
        sc.unused = slab;
        sc.end = slab + kSlabBytes / block * block;
    }
    void* out = sc.unused;
    sc.unused += block;
    return out;
}

void SlabFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block, size);
        return;
    }
    SizeClass& sc = ThePool().classes[ClassOf(size)];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = sc.free;
    sc.free = b;
}

// A size rounded up to a multiple of an alignment of at most a line lands in a class whose blocks
// are multiples of it, in line-aligned slabs: every block of the class is aligned.
void* SlabAllocate(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    if (!kPooled || a > kLine) return ::operator new(size, align);
    return SlabAllocate((size + a - 1) / a * a);
}

void SlabFree(void* block, std::size_t size, std::align_val_t align) noexcept {
    const auto a = static_cast<std::size_t>(align);
    if (!kPooled || a > kLine) {
        ::operator delete(block, size, align);
        return;
    }
    SlabFree(block, (size + a - 1) / a * a);
}

}  // namespace engine::detail
