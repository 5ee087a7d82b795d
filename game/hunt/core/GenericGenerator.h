#pragma once
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

namespace hunt {

namespace detail {
std::string FullTypeName(const std::type_info& type);   // demangled, with its namespaces
}

// An abstract source of values of T, read one at a time.
template <class T>
class GenericGenerator {
public:
    // Gives the next value on each call, none once there are no more.
    using Enumerator = std::function<std::optional<T>()>;

    virtual ~GenericGenerator() = default;
    virtual Enumerator GetEnumerator() = 0;

    std::string ToString() const { return "generator(" + detail::FullTypeName(typeid(T)) + ")"; }
};

}  // namespace hunt
