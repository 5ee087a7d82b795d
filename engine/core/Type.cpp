#include "engine/core/Type.h"

#include <deque>

#include <fmt/format.h>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"

namespace engine {

TypeInfo::TypeInfo() = default;
TypeInfo::~TypeInfo() = default;

const FieldTableBase* TypeInfo::Fields() const {
    if (!described) {
        described = true;
        if (describe) describe(const_cast<TypeInfo&>(*this));
    }
    return fields.get();
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (auto* t = this; t; t = t->base) {
        t->Fields();   // methods are declared with the fields
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}
}  // namespace

constexpr const char kNameTaken[] = "Type registry: {} is already taken by another type; the newer one replaces it";

// Adding the same type again is harmless (every world registers its types); a second type under
// a taken name would make data files build the wrong one, so it is reported. The newer one wins,
// as before.
void TypeRegistry::Add(const TypeInfo& type) {
    auto& slot = Registry()[type.name];
    if (slot && slot != &type) Log::Error(fmt::format(kNameTaken, type.name));
    slot = &type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

namespace detail {
TypeInfo& NewTypeInfo() {
    static std::deque<TypeInfo> all;   // stable addresses, alive for the run
    return all.emplace_back();
}
}  // namespace detail

}  // namespace engine
