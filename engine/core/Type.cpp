#include "engine/core/Type.h"

#include <deque>

#include "engine/core/FieldTable.h"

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

void TypeRegistry::Add(const TypeInfo& type) { Registry()[type.name] = &type; }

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
