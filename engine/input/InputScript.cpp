#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"

namespace engine {
namespace {

constexpr const char kFolder[] = "{}: is a folder, not an input script";
constexpr const char kUnusable[] = "{}; the script is not used";
constexpr const char kNotAList[] = "{}: an input script is a JSON array of actions; the script is not used";
constexpr const char kBadEntry[] = "{}: entry {}{}: {}; the script is not used";

// What is wrong with an entry, and in which of its fields (empty: the entry as a whole).
struct Problem {
    std::string field;
    std::string why;
};

// "a string", "an array", "null": what a value of the wrong type is, for the error line.
std::string TypeOf(const Json& j) {
    if (j.is_null()) return "null";
    const std::string_view name = j.type_name();
    return fmt::format("{} {}", name.front() == 'a' || name.front() == 'o' ? "an" : "a", name);
}

Problem WrongType(std::string field, const char* expected, const Json& got) {
    return {std::move(field), fmt::format("must be {}, not {}", expected, TypeOf(got))};
}

// The actions of one entry, or what is wrong with it.
using Read = std::variant<std::vector<InputAction>, Problem>;

// Fields of an entry that its kind of action does not use are refused: they are typos or mixups.
std::optional<Problem> OnlyFields(const Json& a, std::initializer_list<std::string_view> known, const char* kind) {
    for (auto& [name, value] : a.items())
        if (std::find(known.begin(), known.end(), name) == known.end())
            return Problem{name, fmt::format("is not a field of a {} action", kind)};
    return std::nullopt;
}

Read ReadKey(const Json& a, double at) {
    if (auto p = OnlyFields(a, {"at", "key", "hold"}, "key")) return *p;
    const Json& key = a["key"];
    if (!key.is_string()) return WrongType("key", "a key name", key);
    auto code = KeyCodeFromName(key.get<std::string>());
    if (!code) return Problem{"key", fmt::format("\"{}\" is not a key name", key.get<std::string>())};
    double hold = 0;
    if (auto h = a.find("hold"); h != a.end()) {
        if (!h->is_number()) return WrongType("hold", "a number of seconds", *h);
        hold = h->get<double>();
        if (!(hold >= 0) || !std::isfinite(at + hold))
            return Problem{"hold", fmt::format("{} is not a number of seconds of zero or more", hold)};
    }
    return std::vector<InputAction>{{at, InputAction::Kind::KeyDown, 0, *code, {}},
                                    {at + hold, InputAction::Kind::KeyUp, 0, *code, {}}};
}

Read ReadTouch(const Json& a, double at) {
    if (auto p = OnlyFields(a, {"at", "touch", "finger", "position"}, "touch")) return *p;
    static const std::pair<const char*, InputAction::Kind> kinds[] = {
        {"down", InputAction::Kind::TouchDown},
        {"move", InputAction::Kind::TouchMove},
        {"up", InputAction::Kind::TouchUp},
        {"cancel", InputAction::Kind::TouchCancel},
    };
    const Json& touch = a["touch"];
    if (!touch.is_string()) return WrongType("touch", "down, move, up or cancel", touch);
    std::optional<InputAction::Kind> kind;
    for (auto& [name, k] : kinds)
        if (touch.get<std::string>() == name) kind = k;
    if (!kind) return Problem{"touch", fmt::format("\"{}\" is not down, move, up or cancel", touch.get<std::string>())};
    int finger = 0;
    if (auto f = a.find("finger"); f != a.end()) {
        if (!f->is_number_integer()) return WrongType("finger", "a whole number", *f);
        // Read as the widest type first: a larger number must not wrap into another finger.
        const bool fits = f->is_number_unsigned() ? f->get<uint64_t>() <= uint64_t{INT_MAX}
                                                  : f->get<int64_t>() >= 0 && f->get<int64_t>() <= INT_MAX;
        if (!fits) return Problem{"finger", fmt::format("{} is not a finger from 0 to {}", f->dump(), INT_MAX)};
        finger = static_cast<int>(f->get<int64_t>());
    }
    Vector2 point{0, 0};
    if (auto p = a.find("position"); p != a.end()) {
        if (!Codec<Vector2>::Check(*p)) return Problem{"position", "must be [x, y], two numbers a float can hold"};
        Codec<Vector2>::Read(*p, point, LoadContext{});
    }
    return std::vector<InputAction>{{at, *kind, finger, KeyCode::None, Vector3(point, 0)}};
}

Read ReadAcceleration(const Json& a, double at) {
    if (auto p = OnlyFields(a, {"at", "acceleration"}, "tilt")) return *p;
    const Json& acc = a["acceleration"];
    if (!Codec<Vector3>::Check(acc)) return Problem{"acceleration", "must be [x, y, z], three numbers a float can hold"};
    Vector3 v;
    Codec<Vector3>::Read(acc, v, LoadContext{});
    return std::vector<InputAction>{{at, InputAction::Kind::Acceleration, 0, KeyCode::None, v}};
}

Read ReadEntry(const Json& a, double at) {
    if (a.contains("key")) return ReadKey(a, at);
    if (a.contains("touch")) return ReadTouch(a, at);
    if (a.contains("acceleration")) return ReadAcceleration(a, at);
    return Problem{"", "needs \"key\", \"touch\" or \"acceleration\""};
}

// The entry's time: a number of seconds, zero or more, not before the previous entry's.
std::variant<double, Problem> ReadTime(const Json& a, double previous) {
    auto at = a.find("at");
    if (at == a.end()) return Problem{"at", "is missing"};
    if (!at->is_number()) return WrongType("at", "a number of seconds", *at);
    const double t = at->get<double>();
    if (!(t >= 0) || !std::isfinite(t)) return Problem{"at", fmt::format("{} is not a number of seconds of zero or more", t)};
    if (t < previous) return Problem{"at", fmt::format("{} is before the previous entry's {}", t, previous)};
    return t;
}

std::optional<Json> ParseScript(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        Log::Error(fmt::format(kFolder, source));
        return std::nullopt;
    }
    auto text = ReadTextFile(file);
    if (!text) return std::nullopt;
    std::string fault;
    auto json = ParseJson(*text, source, &fault);
    if (!json) Log::Error(fmt::format(kUnusable, fault));
    return json;
}

}  // namespace

bool LoadInputScript(const std::filesystem::path& file, ScriptedInput& input) {
    auto json = ParseScript(file);
    if (!json) return false;
    const std::string source = file.string();
    if (!json->is_array()) {
        Log::Error(fmt::format(kNotAList, source));
        return false;
    }
    std::vector<InputAction> actions;
    actions.reserve(json->size());
    double previous = 0;
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& entry = (*json)[i];
        auto fail = [&](const Problem& p) {
            Log::Error(fmt::format(kBadEntry, source, i, p.field.empty() ? "" : fmt::format(", \"{}\"", p.field), p.why));
            return false;
        };
        if (!entry.is_object()) return fail({"", fmt::format("must be an object, not {}", TypeOf(entry))});
        auto at = ReadTime(entry, previous);
        if (auto* p = std::get_if<Problem>(&at)) return fail(*p);
        previous = std::get<double>(at);
        auto read = ReadEntry(entry, previous);
        if (auto* p = std::get_if<Problem>(&read)) return fail(*p);
        for (auto& a : std::get<std::vector<InputAction>>(read)) actions.push_back(a);
    }
    // Releases fall later than their presses; in time order, each action joins the queue at its end.
    std::stable_sort(actions.begin(), actions.end(), [](const InputAction& a, const InputAction& b) { return a.at < b.at; });
    for (auto& a : actions) input.Add(a);
    return true;
}

}  // namespace engine
