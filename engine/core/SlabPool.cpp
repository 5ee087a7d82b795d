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

// 16-byte steps: every block is aligned for any ordinary type, and objects of one kind lie packed
// (rounding blocks up to whole cache lines was tried: the extra bytes cost more than it saved).
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLine = 64;   // the largest alignment pooled; slabs start on a line
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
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

// Unlocked: the engine makes and frees its objects on its one thread.
struct Pool {
    SizeClass classes[kClasses];
    std::vector<void*> slabs;   // kept for the run
};

// Never destroyed: objects freed by other statics' destructors at exit still find it.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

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
    const std::size_t block = (sizeClass + 1) * kGrain;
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

// A size rounded up to a multiple of its alignment (a power of two up to a line) is its class's
// block size, so in line-aligned slabs every block of that class starts on the alignment.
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
