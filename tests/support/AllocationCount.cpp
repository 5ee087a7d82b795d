/*
 * Counts the program's heap requests by replacing the global operator new and delete with versions
 * over malloc and free. Each new passes through Allocate, which adds to two process-wide totals
 * that only grow; delete subtracts nothing. An AllocationCount notes both totals when it is made
 * and reports the difference since, so several can overlap without disturbing one another.
 */
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocated{0};
std::atomic<size_t> calls{0};

void* Allocate(size_t size) {
    // Counted before malloc runs, so a request that fails is counted too. Relaxed order is enough,
    // as the totals guard no other data.
    allocated.fetch_add(size, std::memory_order_relaxed);
    calls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Every plain form is replaced, so whatever the library or the sanitizer provides, memory from
// one of them is never given back through another.
void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace test {

AllocationCount::AllocationCount()
    : startBytes(allocated.load(std::memory_order_relaxed)), startCalls(calls.load(std::memory_order_relaxed)) {}

size_t AllocationCount::Bytes() const { return allocated.load(std::memory_order_relaxed) - startBytes; }

size_t AllocationCount::Calls() const { return calls.load(std::memory_order_relaxed) - startCalls; }

}  // namespace test
