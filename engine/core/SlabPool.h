#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace engine::detail {

// The memory of scene objects, components and assets. They are made and freed by the thousand,
// so they come from slabs, one run of slabs per size class (16-byte steps up to 1 KiB): objects
// of a kind made together lie together, a pass over them walks memory in order, and freeing one
// is a push on its class's free list instead of the general heap's bookkeeping. Slabs are kept
// for the run and reused; larger objects go to the general heap. Under AddressSanitizer every
// block goes to the general heap, so a freed object stays detectably freed.
void* SlabAllocate(std::size_t size);
void SlabFree(void* block, std::size_t size) noexcept;
// For types aligned beyond 16 bytes: up to a cache line they are pooled too.
void* SlabAllocate(std::size_t size, std::align_val_t align);
void SlabFree(void* block, std::size_t size, std::align_val_t align) noexcept;

// An object of exactly type T made in and freed to the slabs (its destructor is called as T's).
template <class T, class... Args>
T* SlabNew(Args&&... args) {
    void* block = SlabAllocate(sizeof(T), std::align_val_t{alignof(T)});
    try {
        return ::new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        SlabFree(block, sizeof(T), std::align_val_t{alignof(T)});
        throw;
    }
}

template <class T>
void SlabDelete(T* made) noexcept {
    made->T::~T();
    SlabFree(made, sizeof(T), std::align_val_t{alignof(T)});
}

// For the small lists scene objects keep (their components, their children): their buffers come
// from the slabs too, so a scene that goes leaves none of them to the general heap's bookkeeping.
template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(SlabAllocate(n * sizeof(T), std::align_val_t{alignof(T)}));
    }
    void deallocate(T* p, std::size_t n) noexcept { SlabFree(p, n * sizeof(T), std::align_val_t{alignof(T)}); }
    template <class U>
    bool operator==(const SlabAllocator<U>&) const noexcept { return true; }
};

}  // namespace engine::detail
