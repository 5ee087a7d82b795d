#pragma once
#include <cstddef>
#include <new>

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

}  // namespace engine::detail
