#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SlabPool.h"
#include "engine/core/Type.h"

namespace engine {

// A generation-checked id: the slot of a live object and the generation it was given.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;   // 0 is never live
    bool operator==(const ObjectId&) const = default;
};

// The base of everything a handle can point at: scene objects, components and assets.
class Object {
    ENGINE_ROOT_TYPE(Object)
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }

    // Objects live in size-class slabs (see SlabPool.h); the deleting destructor passes the
    // object's own size, so each type returns its block to the class it came from.
    static void* operator new(std::size_t size) { return detail::SlabAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::SlabFree(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return detail::SlabAllocate(size, align); }
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
        detail::SlabFree(block, size, align);
    }

    // The live object with this id, or null once it has been destroyed.
    static Object* Find(ObjectId id);

private:
    ObjectId id;
};

// A weak handle that tests as empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}), ptr(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return ptr && Object::Find(id) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // A handle of another type to the same object, empty when the object is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    ObjectId id;
    T* ptr = nullptr;
};

}  // namespace engine
