#pragma once
// One table of fields per type, declared once in the type's Describe. The table drives loading
// scenes, templates and data assets from JSON, copying on instantiate, and overwriting an existing
// object's fields from a JSON text.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/math/Math.h"

namespace engine {

// How references in a data file are resolved: {"ref": "id"} names an object of the same file,
// a text names a resource path.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual Object* Local(std::string_view id) const;
    virtual Object* Resource(std::string_view path) const;
    std::string source;   // the file, for log lines
};

using ResourceResolver = std::function<Object*(std::string_view path)>;
void SetResourceResolver(ResourceResolver resolver);   // set by the resources module

// Source-to-copy map of one instantiate: references into the copied tree point into the copy.
struct CopyContext {
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

// JSON that keeps its members in the order they were written: fields are written back in order.
using OrderedJson = nlohmann::ordered_json;

class FieldTableBase {
public:
    struct Field {
        std::string name;
        // A wrong member gives false and, in `where`, the place below the field that is wrong
        // ("[0].clipSize"; empty: the member itself).
        std::function<bool(const Json&, std::string* where)> check;
        std::function<void(void* self, const Json&, const LoadContext&)> read;
        std::function<void(const void* src, void* dst, const CopyContext&)> copy;
        std::function<void(const void* self, OrderedJson&)> write;   // none for references and events
    };
    std::vector<Field> fields;
    void* (*fromObject)(Object*) = nullptr;   // the object as the declaring type

    const Field* Find(std::string_view name) const {
        for (auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
    // Checks every member the table knows; unknown members are ignored. `badField` gets the wrong
    // member's name and the place inside it: "guns[0].clipSize".
    bool Check(const Json& members, std::string* badField = nullptr) const;
    void Read(void* self, const Json& members, const LoadContext& ctx) const;
    void Copy(const void* src, void* dst, const CopyContext& ctx) const;
    // The fields that can be written, in declaration order.
    void Write(const void* self, OrderedJson& out) const;
};

// Reads an object's fields (all levels of its type) from a JSON object; a member of the wrong type
// rejects the whole text and changes nothing. Returns false (and logs) when rejected.
bool ReadFields(Object& object, const Json& members, const LoadContext& ctx);
// The same from a JSON text; a text that is not JSON, or not an object, is rejected too.
bool OverwriteFromJson(Object& object, std::string_view text);
// The same with the caller's context: its source names the text in log lines, and it decides
// what references may resolve to.
bool OverwriteFromJson(Object& object, std::string_view text, const LoadContext& ctx);
// Whether `members` would be taken by ReadFields for an object of `type`: a JSON object whose
// known members all have their field's type. On false `badField` names the first that has not.
bool CheckFields(const TypeInfo& type, const Json& members, std::string* badField = nullptr);
// Copies every described field of `src` into `dst` (same type), remapping references.
void CopyFields(const Object& src, Object& dst, const CopyContext& ctx);
// The object's fields (all levels, base first, each in declaration order) as one JSON object, in
// the form ReadFields takes. References and event lists are left out.
OrderedJson WriteFields(const Object& object);

namespace detail {
Object* ResolveRef(const Json& j, const LoadContext& ctx);   // a GameObject, component or asset
Object* ComponentOn(Object* o, bool (*match)(const Object*));
bool IsRefJson(const Json& j);
Object* ResolveCallTarget(const Json& call, const LoadContext& ctx);
bool ReadMethodArg(const Json& j, MethodArg& out);
}  // namespace detail

template <class T>
class FieldTable;

template <class M, class = void>
struct Codec;   // Check / Read / Copy of one field type

template <class R>
const FieldTableBase& RecordTable() {
    static const FieldTableBase table = [] {
        FieldTableBase t;
        FieldTable<R> builder(t, nullptr);
        R::Describe(builder);
        return t;
    }();
    return table;
}

template <class M>
concept IsRecord = detail::HasDescribe<M> && !std::is_base_of_v<Object, M>;

template <class M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static bool Check(const Json& j) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<M>::max());
            auto v = j.get<int64_t>();
            return v >= static_cast<int64_t>(std::numeric_limits<M>::min()) &&
                   v <= static_cast<int64_t>(std::numeric_limits<M>::max());
        }
        return false;
    }
    static void Read(const Json& j, M& m, const LoadContext&) { m = static_cast<M>(j.get<int64_t>()); }
    static void Copy(const M& s, M& d, const CopyContext&) { d = s; }
    static void Write(const M& m, OrderedJson& j) { j = m; }
};

template <>
struct Codec<bool> {
    static bool Check(const Json& j) { return j.is_boolean(); }
    static void Read(const Json& j, bool& m, const LoadContext&) { m = j.get<bool>(); }
    static void Copy(const bool& s, bool& d, const CopyContext&) { d = s; }
    static void Write(const bool& m, OrderedJson& j) { j = m; }
};

namespace detail {
// A float as the shortest decimal that reads back as it (0.1f is 0.1, not 0.100000001); a value
// that is not finite is null, which no number field takes back.
OrderedJson WrittenNumber(float v);
OrderedJson WrittenNumber(double v);
// A number a float can hold: converting a larger one would be undefined.
inline bool FitsFloat(const Json& j) {
    return j.is_number() && (!j.is_number_float() || std::fabs(j.get<double>()) <= std::numeric_limits<float>::max());
}
}  // namespace detail

template <class M>
struct Codec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static bool Check(const Json& j) {
        if constexpr (std::is_same_v<M, float>)
            return detail::FitsFloat(j);
        else
            return j.is_number();
    }
    static void Read(const Json& j, M& m, const LoadContext&) { m = j.get<M>(); }
    static void Copy(const M& s, M& d, const CopyContext&) { d = s; }
    static void Write(const M& m, OrderedJson& j) { j = detail::WrittenNumber(m); }
};

// Enumerations are stored as their numbers; values outside the members are kept as they are.
template <class M>
struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> {
    using U = std::underlying_type_t<M>;
    static bool Check(const Json& j) { return Codec<U>::Check(j); }
    static void Read(const Json& j, M& m, const LoadContext&) { m = static_cast<M>(j.get<int64_t>()); }
    static void Copy(const M& s, M& d, const CopyContext&) { d = s; }
    static void Write(const M& m, OrderedJson& j) { j = static_cast<int64_t>(m); }
};

template <>
struct Codec<std::string> {
    static bool Check(const Json& j) { return j.is_string(); }
    static void Read(const Json& j, std::string& m, const LoadContext&) { m = j.get<std::string>(); }
    static void Copy(const std::string& s, std::string& d, const CopyContext&) { d = s; }
    static void Write(const std::string& m, OrderedJson& j) { j = m; }
};

template <int N>
struct FloatArrayCodec {
    static bool Check(const Json& j) {
        if (!j.is_array() || j.size() != N) return false;
        for (auto& e : j)
            if (!detail::FitsFloat(e)) return false;
        return true;
    }
};

// A 2D vector as [x, y] or as {"x": x, "y": y} (the form remote texts use, and the one written).
template <>
struct Codec<Vector2> {
    static bool Check(const Json& j) {
        if (j.is_object()) {
            auto x = j.find("x"), y = j.find("y");
            return x != j.end() && y != j.end() && detail::FitsFloat(*x) && detail::FitsFloat(*y);
        }
        return FloatArrayCodec<2>::Check(j);
    }
    static void Read(const Json& j, Vector2& m, const LoadContext&) {
        if (j.is_object()) m = {j["x"].get<float>(), j["y"].get<float>()};
        else m = {j[0].get<float>(), j[1].get<float>()};
    }
    static void Copy(const Vector2& s, Vector2& d, const CopyContext&) { d = s; }
    static void Write(const Vector2& m, OrderedJson& j) {
        j = OrderedJson::object();
        j["x"] = detail::WrittenNumber(m.x);
        j["y"] = detail::WrittenNumber(m.y);
    }
};

template <>
struct Codec<Vector3> : FloatArrayCodec<3> {
    static void Read(const Json& j, Vector3& m, const LoadContext&) {
        m = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    static void Copy(const Vector3& s, Vector3& d, const CopyContext&) { d = s; }
};

template <>
struct Codec<Vector4> : FloatArrayCodec<4> {
    static void Read(const Json& j, Vector4& m, const LoadContext&) {
        m = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
    static void Copy(const Vector4& s, Vector4& d, const CopyContext&) { d = s; }
};

// A rotation as Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct Codec<Quaternion> {
    static bool Check(const Json& j) { return FloatArrayCodec<3>::Check(j) || FloatArrayCodec<4>::Check(j); }
    static void Read(const Json& j, Quaternion& m, const LoadContext&) {
        if (j.size() == 3)
            m = Quat::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        else
            m = glm::normalize(Quaternion(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
    }
    static void Copy(const Quaternion& s, Quaternion& d, const CopyContext&) { d = s; }
};

// A colour as [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct Codec<Color> {
    static bool Check(const Json& j) { return FloatArrayCodec<3>::Check(j) || FloatArrayCodec<4>::Check(j); }
    static void Read(const Json& j, Color& m, const LoadContext&) {
        m = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    }
    static void Copy(const Color& s, Color& d, const CopyContext&) { d = s; }
};

template <class T>
struct Codec<Ref<T>> {
    static bool Check(const Json& j) { return detail::IsRefJson(j); }
    static void Read(const Json& j, Ref<T>& m, const LoadContext& ctx) {
        Object* o = detail::ResolveRef(j, ctx);
        m = Ref<T>(Cast(o));
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CopyContext& ctx) {
        T* src = s.Get();
        d = Ref<T>(src ? dynamic_cast<T*>(ctx.Remap(src)) : nullptr);
    }
    static T* Cast(Object* o) {
        if (!o) return nullptr;
        if (auto* t = dynamic_cast<T*>(o)) return t;
        // A component reference given as its object: the object's first component of that type.
        return dynamic_cast<T*>(detail::ComponentOn(o, [](const Object* c) { return dynamic_cast<const T*>(c) != nullptr; }));
    }
};

namespace detail {
// A member's check, with the place of the fault for the codecs of lists, maps and records.
template <class M>
bool CheckAt(const Json& j, std::string* where) {
    if constexpr (requires { Codec<M>::Check(j, where); })
        return Codec<M>::Check(j, where);
    else
        return Codec<M>::Check(j);
}
}  // namespace detail

template <class M>
concept Writable = requires(const M& m, OrderedJson& j) { Codec<M>::Write(m, j); };

template <class M>
struct Codec<std::vector<M>> {
    static bool Check(const Json& j, std::string* where = nullptr) {
        if (!j.is_array()) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string inner;
            if (!detail::CheckAt<M>(j[i], &inner)) {
                if (where) *where = "[" + std::to_string(i) + "]" + inner;
                return false;
            }
        }
        return true;
    }
    static void Read(const Json& j, std::vector<M>& m, const LoadContext& ctx) {
        m.clear();
        m.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) Codec<M>::Read(j[i], m[i], ctx);
    }
    static void Copy(const std::vector<M>& s, std::vector<M>& d, const CopyContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Codec<M>::Copy(s[i], d[i], ctx);
    }
    static void Write(const std::vector<M>& m, OrderedJson& j)
        requires Writable<M>
    {
        j = OrderedJson::array();
        for (auto& e : m) Codec<M>::Write(e, j.emplace_back());
    }
};

// Flags are packed in std::vector<bool>: no reference to one element exists.
template <>
struct Codec<std::vector<bool>> {
    static bool Check(const Json& j) {
        if (!j.is_array()) return false;
        for (auto& e : j)
            if (!e.is_boolean()) return false;
        return true;
    }
    static void Read(const Json& j, std::vector<bool>& m, const LoadContext&) {
        m.clear();
        for (auto& e : j) m.push_back(e.get<bool>());
    }
    static void Copy(const std::vector<bool>& s, std::vector<bool>& d, const CopyContext&) { d = s; }
    static void Write(const std::vector<bool>& m, OrderedJson& j) {
        j = OrderedJson::array();
        for (bool e : m) j.push_back(e);
    }
};

// A map keyed by text, as a JSON object.
template <class M>
struct Codec<std::map<std::string, M, std::less<>>, void> {
    using Map = std::map<std::string, M, std::less<>>;
    static bool Check(const Json& j, std::string* where = nullptr) {
        if (!j.is_object()) return false;
        for (auto& [key, value] : j.items()) {
            std::string inner;
            if (!detail::CheckAt<M>(value, &inner)) {
                if (where) *where = "[\"" + key + "\"]" + inner;
                return false;
            }
        }
        return true;
    }
    static void Read(const Json& j, Map& m, const LoadContext& ctx) {
        m.clear();
        for (auto& [key, value] : j.items()) Codec<M>::Read(value, m[key], ctx);
    }
    static void Copy(const Map& s, Map& d, const CopyContext& ctx) {
        d.clear();
        for (auto& [key, value] : s) Codec<M>::Copy(value, d[key], ctx);
    }
};

template <class M>
struct Codec<M, std::enable_if_t<IsRecord<M>>> {
    static bool Check(const Json& j, std::string* where = nullptr) {
        if (!j.is_object()) return false;
        std::string field;
        if (RecordTable<M>().Check(j, &field)) return true;
        if (where) *where = "." + field;
        return false;
    }
    static void Read(const Json& j, M& m, const LoadContext& ctx) { RecordTable<M>().Read(&m, j, ctx); }
    static void Copy(const M& s, M& d, const CopyContext& ctx) { RecordTable<M>().Copy(&s, &d, ctx); }
    static void Write(const M& m, OrderedJson& j) {
        j = OrderedJson::object();
        RecordTable<M>().Write(&m, j);
    }
};

// Scene-bound listeners: [{"target": {"ref": "id"}, "component": "Type", "method": "Name",
// "arg": constant (a text, number, bool, [x, y, z], or {"ref": "id"} for an object), "dynamic": true
// to pass the event's own argument}]. The argument picks among overloads of the same name.
template <class... A>
struct Codec<EventList<A...>> {
    static bool Check(const Json& j) {
        if (!j.is_array()) return false;
        for (auto& call : j) {
            if (!call.is_object() || !call.contains("method") || !call["method"].is_string()) return false;
            if (call.contains("target") && !detail::IsRefJson(call["target"])) return false;
            MethodArg arg;
            if (call.contains("arg") && !(call["arg"].is_object() && detail::IsRefJson(call["arg"])) &&
                !detail::ReadMethodArg(call["arg"], arg))
                return false;
            if (call.contains("dynamic") && !call["dynamic"].is_boolean()) return false;
        }
        return true;
    }
    static void Read(const Json& j, EventList<A...>& m, const LoadContext& ctx) {
        m.persistent.clear();
        for (auto& call : j) {
            PersistentCall pc;
            pc.target = Ref<Object>(detail::ResolveCallTarget(call, ctx));
            pc.method = call["method"].get<std::string>();
            // An object argument is written {"ref": id}, like any reference.
            if (call.contains("arg") && call["arg"].is_object())
                pc.constant = Ref<Object>(detail::ResolveRef(call["arg"], ctx));
            else if (call.contains("arg"))
                detail::ReadMethodArg(call["arg"], pc.constant);
            pc.passEventArgument = call.value("dynamic", false);
            m.persistent.push_back(std::move(pc));
        }
    }
    static void Copy(const EventList<A...>& s, EventList<A...>& d, const CopyContext& ctx) {
        d.persistent = s.persistent;
        for (auto& pc : d.persistent) {
            if (Object* t = pc.target.Get()) pc.target = Ref<Object>(ctx.Remap(t));
            if (auto* r = std::get_if<Ref<Object>>(&pc.constant))
                if (Object* t = r->Get()) *r = Ref<Object>(ctx.Remap(t));
        }
    }
};

template <class T>
class FieldTable {
public:
    FieldTable(FieldTableBase& table, TypeInfo* info) : table(table), info(info) {}

    template <class M, class C>
    FieldTable& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field of this type or its bases");
        table.fields.push_back({
            name,
            [](const Json& j, std::string* where) { return detail::CheckAt<M>(j, where); },
            [member](void* self, const Json& j, const LoadContext& ctx) {
                Codec<M>::Read(j, static_cast<T*>(self)->*member, ctx);
            },
            [member](const void* src, void* dst, const CopyContext& ctx) {
                Codec<M>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
            },
            {},
        });
        if constexpr (Writable<M>)
            table.fields.back().write = [member](const void* self, OrderedJson& j) {
                Codec<M>::Write(static_cast<const T*>(self)->*member, j);
            };
        return *this;
    }

    // A method the scene's event lists may call by name: no argument, or one (a text, number,
    // bool, vector, or an object as a pointer, null when the bound object is gone or of another
    // type). Several overloads may share a name: a bound call takes the one its argument fits.
    template <class C, class... P>
    FieldTable& Method(const char* name, void (C::*fn)(P...)) {
        static_assert(sizeof...(P) <= 1);
        if (!info) return *this;
        MethodInfo m;
        if constexpr (sizeof...(P) == 0) {
            m.argIndex = 0;
            m.invoke = [fn](Object& o, const MethodArg&) { (static_cast<T&>(o).*fn)(); };
        } else {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<P...>>>;
            if constexpr (std::is_pointer_v<Arg>) {
                using Pointee = std::remove_cv_t<std::remove_pointer_t<Arg>>;
                static_assert(std::is_base_of_v<Object, Pointee>, "an object argument is a pointer to an engine object");
                m.argIndex = MethodArg(Ref<Object>()).index();
                m.invoke = [fn](Object& o, const MethodArg& a) {
                    (static_cast<T&>(o).*fn)(dynamic_cast<Pointee*>(std::get<Ref<Object>>(a).Get()));
                };
            } else {
                static_assert(std::is_same_v<Arg, std::string> || std::is_same_v<Arg, int> ||
                              std::is_same_v<Arg, bool> || std::is_same_v<Arg, float> || std::is_same_v<Arg, Vector3>);
                m.argIndex = MethodArg(Arg{}).index();
                m.invoke = [fn](Object& o, const MethodArg& a) { (static_cast<T&>(o).*fn)(std::get<Arg>(a)); };
            }
        }
        auto& overloads = info->methods[name];
        std::erase_if(overloads, [&](const MethodInfo& e) { return e.argIndex == m.argIndex; });
        overloads.push_back(std::move(m));
        return *this;
    }

private:
    FieldTableBase& table;
    TypeInfo* info;
};

namespace detail {
template <class T>
void DescribeThunk(TypeInfo& info) {
    info.fields = std::make_unique<FieldTableBase>();
    info.fields->fromObject = [](Object* o) -> void* { return static_cast<T*>(o); };
    FieldTable<T> builder(*info.fields, &info);
    T::Describe(builder);
}
}  // namespace detail

}  // namespace engine
