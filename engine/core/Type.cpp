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
        if (it != t->methods.end() && !it->second.empty()) return &it->second.front();
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method, const MethodArg& arg) const {
    const size_t floatIndex = MethodArg(0.f).index();
    const size_t wanted[] = {arg.index(), std::holds_alternative<int>(arg) ? floatIndex : arg.index(), 0};
    for (size_t argIndex : wanted)
        for (auto* t = this; t; t = t->base) {
            t->Fields();
            auto it = t->methods.find(method);
            if (it == t->methods.end()) continue;
            for (const MethodInfo& m : it->second)
                if (m.argIndex == argIndex) return &m;
        }
    return FindMethod(method);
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
