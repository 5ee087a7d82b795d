/*
 * Moves an object's described fields between memory and JSON, and from one object to another, by
 * walking the field tables of its type and base types. Reading runs in two passes: the members are
 * checked against the tables of all levels, and only then do the codecs store values, so a
 * rejected text leaves the object untouched. References go through the caller's LoadContext, which
 * falls back on one process-wide resource resolver that must be set before resource paths can
 * resolve. The detail functions at the end resolve references and call scene-bound listeners by
 * method name.
 */
#include "engine/core/FieldTable.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/Echo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the resolver can be set or asked for at any
// point of start-up.
ResourceResolver& Resolver() {
    static ResourceResolver resolver;
    return resolver;
}

// The levels of a type that declare fields, base first.
std::vector<const TypeInfo*> Levels(const TypeInfo& type) {
    std::vector<const TypeInfo*> levels;
    // The walk goes from derived to base, so inserting at the front gives base first. Levels
    // without a table are in the list too, which is why callers test Fields() for null.
    for (auto* t = &type; t; t = t->base) levels.insert(levels.begin(), t);
    return levels;
}

}  // namespace

void SetResourceResolver(ResourceResolver resolver) { Resolver() = std::move(resolver); }

Object* LoadContext::Local(std::string_view) const { return nullptr; }

// With no resolver set, every path gives null, which ResolveRef logs as unresolved.
Object* LoadContext::Resource(std::string_view path) const {
    auto& r = Resolver();
    return r ? r(path) : nullptr;
}

// A member missing from the JSON passes, so a text may hold just the fields it wants to change.
bool FieldTableBase::Check(const Json& members, std::string* badField) const {
    for (auto& f : fields) {
        auto it = members.find(f.name);
        if (it == members.end()) continue;
        std::string where;
        if (!f.check(*it, &where)) {
            if (badField) *badField = f.name + where;
            return false;
        }
    }
    return true;
}

// Needs members that passed Check: the codecs convert without testing again. Fields with no member
// keep their current value.
void FieldTableBase::Read(void* self, const Json& members, const LoadContext& ctx) const {
    for (auto& f : fields) {
        auto it = members.find(f.name);
        if (it != members.end()) f.read(self, *it, ctx);
    }
}

void FieldTableBase::Copy(const void* src, void* dst, const CopyContext& ctx) const {
    for (auto& f : fields) f.copy(src, dst, ctx);
}

void FieldTableBase::Write(const void* self, OrderedJson& out) const {
    // The test comes before out[f.name], because that lookup creates the member and would leave a
    // null entry for a field that cannot be written.
    for (auto& f : fields)
        if (f.write) f.write(self, out[f.name]);
}

bool CheckFields(const TypeInfo& type, const Json& members, std::string* badField) {
    if (!members.is_object()) return false;
    for (auto* level : Levels(type))
        if (auto* table = level->Fields(); table && !table->Check(members, badField)) return false;
    return true;
}

OrderedJson WriteFields(const Object& object) {
    OrderedJson out = OrderedJson::object();
    // The cast is needed only because fromObject takes a non-const pointer; Write reads through
    // it.
    for (auto* level : Levels(object.GetType()))
        if (auto* table = level->Fields()) table->Write(table->fromObject(const_cast<Object*>(&object)), out);
    return out;
}

bool ReadFields(Object& object, const Json& members, const LoadContext& ctx) {
    if (!members.is_object()) {
        Log::Error(fmt::format("{}: fields of {} must be a JSON object", ctx.source, object.GetType().name));
        return false;
    }
    std::string bad;
    // All levels are checked before the first read. Checking level by level would let a bad member
    // of a derived type fail after the base fields had already changed.
    if (!CheckFields(object.GetType(), members, &bad)) {
        Log::Error(fmt::format("{}: field '{}' of {} has the wrong type; nothing was changed", ctx.source, Echo(bad),
                               object.GetType().name));
        return false;
    }
    for (auto* level : Levels(object.GetType()))
        if (auto* table = level->Fields()) table->Read(table->fromObject(&object), members, ctx);
    return true;
}

// This plain context resolves resource paths only: a {"ref": id} gives null and a warning.
bool OverwriteFromJson(Object& object, std::string_view text) {
    LoadContext ctx;
    ctx.source = "JSON text";
    return OverwriteFromJson(object, text, ctx);
}

bool OverwriteFromJson(Object& object, std::string_view text, const LoadContext& ctx) {
    std::string fault;
    auto j = ParseJson(text, fmt::format("The text for {}", object.GetType().name), &fault);
    if (!j) {
        Log::Error(fault);
        return false;
    }
    if (!j->is_object()) {
        Log::Error(fmt::format("Cannot read the text for {}: not a JSON object", object.GetType().name));
        return false;
    }
    return ReadFields(object, *j, ctx);
}

void CopyFields(const Object& src, Object& dst, const CopyContext& ctx) {
    // The exact type must match, since the tables cast both pointers to the same declaring types.
    // A mismatch copies nothing and logs nothing.
    if (&src.GetType() != &dst.GetType()) return;
    for (auto* level : Levels(src.GetType()))
        if (auto* table = level->Fields())
            table->Copy(table->fromObject(const_cast<Object*>(&src)), table->fromObject(&dst), ctx);
}

namespace detail {

OrderedJson WrittenNumber(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}

OrderedJson WrittenNumber(float v) {
    if (!std::isfinite(v)) return nullptr;
    // fmt writes the shortest text that reads back as the same float.
    return std::stod(fmt::format("{}", v));
}

bool IsRefJson(const Json& j) {
    return j.is_null() || j.is_string() || (j.is_object() && j.contains("ref") && j["ref"].is_string());
}

// Expects JSON that passed IsRefJson. Null and an empty text both mean no object and stay silent;
// other failures to resolve are logged.
Object* ResolveRef(const Json& j, const LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    Object* o = nullptr;
    std::string name;
    if (j.is_string()) {
        name = j.get<std::string>();
        if (name.empty()) return nullptr;
        o = ctx.Resource(name);
    } else {
        name = j["ref"].get<std::string>();
        o = ctx.Local(name);
    }
    if (!o) Log::Warning(fmt::format("{}: cannot resolve the reference '{}'", ctx.source, name));
    return o;
}

Object* ComponentOn(Object* o, bool (*match)(const Object*)) {
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (match(c.get())) return c.get();
    return nullptr;
}

Object* ResolveCallTarget(const Json& call, const LoadContext& ctx) {
    if (!call.contains("target")) return nullptr;
    Object* o = ResolveRef(call["target"], ctx);
    // Without "component" the target is the resolved object itself. With it, that object must be a
    // GameObject, and its component of the named type becomes the target.
    if (!o || !call.contains("component")) return o;
    auto* go = dynamic_cast<GameObject*>(o);
    const TypeInfo* type = call["component"].is_string() ? TypeRegistry::Find(call["component"].get<std::string>()) : nullptr;
    if (!go || !type) {
        Log::Warning(fmt::format("{}: unknown listener component {}", ctx.source, call["component"].dump()));
        return nullptr;
    }
    return go->GetComponent(*type);
}

// The JSON kind picks the argument type: 3 becomes an int, 3.0 a float and [1, 2, 3] a vector. On
// false, out is left as it was.
bool ReadMethodArg(const Json& j, MethodArg& out) {
    if (j.is_string()) out = j.get<std::string>();
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = static_cast<int>(j.get<int64_t>());
    else if (j.is_number_float() && FitsFloat(j)) out = j.get<float>();
    else if (FloatArrayCodec<3>::Check(j)) out = Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    else return false;
    return true;
}

void LogListenerFailure(const char* what) { Log::Error(fmt::format("An event listener failed: {}", what)); }

void InvokePersistent(const PersistentCall& call, const MethodArg& eventArg) {
    Object* target = call.target.Get();
    if (!target) return;   // a listener whose target is gone is skipped, as the platform does
    const MethodArg& arg = call.passEventArgument ? eventArg : call.constant;
    try {
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            if (call.method == "SetActive") {
                // SetActive on a GameObject is handled here without a method table; an argument
                // that is not a bool has no effect.
                if (auto* b = std::get_if<bool>(&arg)) go->SetActive(*b);
                return;
            }
        }
        const MethodInfo* m = target->GetType().FindMethod(call.method, arg);
        if (!m) {
            Log::Error(fmt::format("No method {} on {}", call.method, target->GetType().name));
            return;
        }
        // Index 0 marks a method without parameters, so whatever argument was bound is dropped.
        if (m->argIndex == 0) {
            m->invoke(*target, MethodArg{});
        } else if (arg.index() == m->argIndex) {
            m->invoke(*target, arg);
        } else if (m->argIndex == MethodArg(0.f).index() && std::holds_alternative<int>(arg)) {
            m->invoke(*target, MethodArg(static_cast<float>(std::get<int>(arg))));
        } else {
            Log::Error(fmt::format("Listener {} on {} got an argument of another type", call.method,
                                   target->GetType().name));
        }
    } catch (const std::exception& e) {
        LogListenerFailure(e.what());
    } catch (...) {
        LogListenerFailure("unknown error");
    }
}

}  // namespace detail
}  // namespace engine
