#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Object;
class Component;
class FieldTableBase;
template <class T>
class FieldTable;
template <class T>
class Ref;   // engine/core/Object.h

// The constant argument a scene may bind to an event listener (a text, number, vector or a
// reference to an object), or the event's own argument.
using MethodArg = std::variant<std::monostate, std::string, int, bool, float, Vector3, Ref<Object>>;

// A method that event lists bound in the scene can call by name.
struct MethodInfo {
    std::function<void(Object&, const MethodArg&)> invoke;
    size_t argIndex = 0;   // which MethodArg alternative it takes; 0 for none
};

// What the engine knows of a component or data type: its name, base, factory and field table.
class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Object>()> create;   // empty for abstract types

    bool IsA(const TypeInfo& other) const {
        for (auto* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }

    // Own fields, then the base's (the base's come first when walking with AllFields).
    const FieldTableBase* Fields() const;
    const MethodInfo* FindMethod(std::string_view method) const;
    // The overload a bound call with this argument calls, on this type or its bases: the one that
    // takes the argument's own type, then a float one for an int, then one without an argument.
    const MethodInfo* FindMethod(std::string_view method, const MethodArg& arg) const;

    // Filled once, on first use, by the type's Describe (see engine/core/FieldTable.h).
    std::function<void(TypeInfo&)> describe;
    mutable std::unique_ptr<FieldTableBase> fields;
    std::map<std::string, std::vector<MethodInfo>, std::less<>> methods;   // the overloads of each name
    mutable bool described = false;

    TypeInfo();
    ~TypeInfo();
};

// Types that can be made by name from data files.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    template <class T>
    static void Add() { Add(T::StaticType()); }
};

}  // namespace engine

// Declares a type's engine identity inside its class body. Base is the engine base it extends.
#define ENGINE_TYPE(T, Base)                                                         \
public:                                                                              \
    static const ::engine::TypeInfo& StaticType() {                                  \
        static const ::engine::TypeInfo& info = ::engine::detail::MakeType<T, Base>(#T); \
        return info;                                                                 \
    }                                                                                \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); }     \
                                                                                     \
private:

#define ENGINE_ROOT_TYPE(T)                                                          \
public:                                                                              \
    static const ::engine::TypeInfo& StaticType() {                                  \
        static const ::engine::TypeInfo& info = ::engine::detail::MakeType<T, void>(#T); \
        return info;                                                                 \
    }                                                                                \
    virtual const ::engine::TypeInfo& GetType() const { return StaticType(); }       \
                                                                                     \
private:

namespace engine::detail {

// A type that declares its own fields (an inherited Describe does not count).
template <class T>
concept HasDescribe = requires(FieldTable<T>& t) { T::Describe(t); };

template <class T>
void DescribeThunk(TypeInfo& info);   // defined in engine/core/FieldTable.h

TypeInfo& NewTypeInfo();   // kept alive for the run

template <class T, class Base>
const TypeInfo& MakeType(const char* name) {
    TypeInfo& info = NewTypeInfo();
    info.name = name;
    if constexpr (!std::is_void_v<Base>) info.base = &Base::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    if constexpr (HasDescribe<T>) info.describe = [](TypeInfo& self) { DescribeThunk<T>(self); };
    return info;
}

}  // namespace engine::detail
