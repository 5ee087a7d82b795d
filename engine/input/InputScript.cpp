/*
 * Reads a JSON array of timed entries into InputActions and hands them to a ScriptedInput, all or
 * nothing: the first fault is logged and the input is left as it was. ParseScript loads the text
 * and notes the line of each entry. LoadInputScript then walks the entries: ReadTime checks the
 * time, ReadEntry picks a reader by the field it finds, and PastTheRun refuses what the run is too
 * short for. Readers return either actions or a Problem and log nothing themselves, so the caller
 * can add file, line and entry number in one place.
 */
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

#include "engine/core/Echo.h"
#include "engine/core/FieldTable.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"

namespace engine {
namespace {

constexpr const char kFolder[] = "{}: is a folder, not an input script";
constexpr const char kUnusable[] = "{}; the script is not used";
constexpr const char kNotAList[] = "{}: an input script is a JSON array of actions; the script is not used";
// Far above any script written or generated for a run, far below what would exhaust memory.
constexpr size_t kMaxScriptBytes = size_t{64} << 20;
constexpr const char kBadEntry[] = "{}: line {}, entry {}{}: {}; the script is not used";

// What is wrong with an entry, and in which of its fields (empty: the entry as a whole).
struct Problem {
    std::string field;
    std::string why;
};

// "a string", "an array", "null": what a value of the wrong type is, for the error line.
std::string TypeOf(const Json& j) {
    // Null stands without an article; "array" and "object" take "an", the other type names "a".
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
    // Stops at the first stranger: {"at": 1, "key": "q", "holds": 2} is refused with "holds" as
    // the field and "is not a field of a key action" as the reason.
    for (auto& [name, value] : a.items())
        if (std::find(known.begin(), known.end(), name) == known.end())
            return Problem{name, fmt::format("is not a field of {} {} action", std::string_view("aeiou").find(kind[0]) != std::string_view::npos ? "an" : "a", kind)};
    return std::nullopt;
}

Read ReadKey(const Json& a, double at) {
    if (auto p = OnlyFields(a, {"at", "key", "hold"}, "key")) return *p;
    // ReadEntry has already found this field. That matters in every reader: operator[] on a const
    // Json must not be given a missing key.
    const Json& key = a["key"];
    if (!key.is_string()) return WrongType("key", "a key name", key);
    auto code = KeyCodeFromName(key.get<std::string>());
    if (!code) return Problem{"key", fmt::format("\"{}\" is not a key name", Echo(key.get<std::string>()))};
    double hold = 0;
    if (auto h = a.find("hold"); h != a.end()) {
        if (!h->is_number()) return WrongType("hold", "a number of seconds", *h);
        hold = h->get<double>();
        // Written as a negation so that NaN fails too. The sum is tested because two finite
        // numbers can still add up to infinity, which would leave the release without a usable
        // time.
        if (!(hold >= 0) || !std::isfinite(at + hold))
            return Problem{"hold", fmt::format("{} is not a number of seconds of zero or more", hold)};
    }
    // At 2 with a hold of 0.5 the key goes down at 2 and up at 2.5. Without a hold both fall at 2,
    // and the stable sort in LoadInputScript keeps the down first.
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
    if (!kind) return Problem{"touch", fmt::format("\"{}\" is not down, move, up or cancel", Echo(touch.get<std::string>()))};
    // A touch that leaves out finger and position means finger 0 at (0, 0), for a move or an up as
    // well: nothing is carried over from the finger's earlier actions.
    int finger = 0;
    if (auto f = a.find("finger"); f != a.end()) {
        // Goes by how the number is written: 1 passes, 1.0 is a float and is refused.
        if (!f->is_number_integer()) return WrongType("finger", "a whole number", *f);
        // Read as the widest type first: a larger number must not wrap into another finger.
        const bool fits = f->is_number_unsigned() ? f->get<uint64_t>() <= uint64_t{INT_MAX}
                                                  : f->get<int64_t>() >= 0 && f->get<int64_t>() <= INT_MAX;
        // Without this refusal 4294967296 would turn into finger 0 in the cast below.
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
    // "tilt" is only the word the error line uses for this kind; the field itself is
    // "acceleration".
    if (auto p = OnlyFields(a, {"at", "acceleration"}, "tilt")) return *p;
    const Json& acc = a["acceleration"];
    if (!Codec<Vector3>::Check(acc)) return Problem{"acceleration", "must be [x, y, z], three numbers a float can hold"};
    Vector3 v;
    Codec<Vector3>::Read(acc, v, LoadContext{});
    return std::vector<InputAction>{{at, InputAction::Kind::Acceleration, 0, KeyCode::None, v}};
}

// A missing field is no problem here and leaves `seconds` as the caller set it. A caller that
// needs the field must ask for it first, as ReadWait does.
std::optional<Problem> ReadSeconds(const Json& a, const char* field, double& seconds) {
    auto h = a.find(field);
    if (h == a.end()) return std::nullopt;
    if (!h->is_number()) return WrongType(field, "a number of seconds", *h);
    seconds = h->get<double>();
    if (!(seconds >= 0) || !std::isfinite(seconds))
        return Problem{field, fmt::format("{} is not a number of seconds of zero or more", seconds)};
    return std::nullopt;
}

// Only the form is checked, a string that is not empty; whether an object has that path is not
// asked here.
std::variant<std::string, Problem> ReadPath(const Json& a, const char* field) {
    const Json& path = a[field];
    if (!path.is_string() || path.get<std::string>().empty()) return WrongType(field, "an object path", path);
    return path.get<std::string>();
}

InputAction GameAction(double at, InputAction::Kind kind, std::string text = {}, Vector3 value = {0, 0, 0}) {
    InputAction a{at, kind, 0, KeyCode::None, value};
    // The braces above fill only the first five members, so the text is set on its own, and the
    // line and timeout keep their defaults until a caller sets them.
    a.text = std::move(text);
    return a;
}

// {"press": path} clicks a button; {"button": path, "hold": seconds} holds a press-and-hold one.
Read ReadButton(const Json& a, double at) {
    // With both fields present "button" wins, and "press" is then refused as a stranger by
    // OnlyFields.
    const bool hold = a.contains("button");
    // "hold" is let through for a press as well, so that the check below can answer with a hint
    // instead of the general message.
    if (auto p = OnlyFields(a, {"at", hold ? "button" : "press", "hold"}, hold ? "button" : "press")) return *p;
    auto path = ReadPath(a, hold ? "button" : "press");
    if (auto* p = std::get_if<Problem>(&path)) return *p;
    if (!hold) {
        if (a.contains("hold")) return Problem{"hold", "is not a field of a press action; hold a button with \"button\""};
        return std::vector<InputAction>{GameAction(at, InputAction::Kind::Press, std::get<std::string>(path))};
    }
    // Without "hold" the button goes down and up at the same time, in that order.
    double seconds = 0;
    if (auto p = ReadSeconds(a, "hold", seconds)) return *p;
    // Both numbers are finite by now, but their sum may not be.
    if (!std::isfinite(at + seconds)) return Problem{"hold", "ends past any time"};
    return std::vector<InputAction>{GameAction(at, InputAction::Kind::HoldDown, std::get<std::string>(path)),
                                    GameAction(at + seconds, InputAction::Kind::HoldUp, std::get<std::string>(path))};
}

// One number in [-1, 1]: steer, throttle, brake.
Read ReadAxis(const Json& a, double at, const char* field, InputAction::Kind kind) {
    if (auto p = OnlyFields(a, {"at", field}, field)) return *p;
    const Json& v = a[field];
    if (!v.is_number()) return WrongType(field, "a number from -1 to 1", v);
    const double x = v.get<double>();
    // The ends -1 and 1 are allowed; the negated form also refuses NaN.
    if (!(x >= -1 && x <= 1)) return Problem{field, fmt::format("{} is not a number from -1 to 1", x)};
    // The number travels in x; y and z stay zero.
    return std::vector<InputAction>{GameAction(at, kind, {}, {static_cast<float>(x), 0, 0})};
}

// "move": [x, z] (a stick, each -1..1, kept until the next move); "look": [right, up] degrees
// turned once; "aim": [yaw, pitch] degrees to face, or the name of a target the game knows.
Read ReadVector(const Json& a, double at, const char* field, InputAction::Kind kind) {
    if (auto p = OnlyFields(a, {"at", field}, field)) return *p;
    const Json& v = a[field];
    // A target's name travels in the text with a zero value, so whoever plays the action can tell
    // it from angles by the text. The name is not checked here.
    if (kind == InputAction::Kind::Aim && v.is_string()) return std::vector<InputAction>{GameAction(at, kind, v.get<std::string>())};
    if (!Codec<Vector2>::Check(v)) return Problem{field, "must be [x, y], two numbers a float can hold"};
    Vector2 p;
    Codec<Vector2>::Read(v, p, LoadContext{});
    // Only a move has a range, as look and aim are in degrees. Each axis is tested alone: [0.8,
    // 0.8] passes although its length is about 1.13.
    if (kind == InputAction::Kind::Move && (std::abs(p.x) > 1 || std::abs(p.y) > 1))
        return Problem{field, "must be [x, z], each from -1 to 1"};
    return std::vector<InputAction>{GameAction(at, kind, {}, {p.x, p.y, 0})};
}

// {"back": true}: the device back key, pressed and released.
Read ReadBack(const Json& a, double at) {
    if (auto p = OnlyFields(a, {"at", "back"}, "back")) return *p;
    if (!a["back"].is_boolean() || !a["back"].get<bool>()) return WrongType("back", "true", a["back"]);
    // Both share one time, so their order here is what puts the press before the release.
    return std::vector<InputAction>{{at, InputAction::Kind::KeyDown, 0, KeyCode::Escape, {}},
                                    {at, InputAction::Kind::KeyUp, 0, KeyCode::Escape, {}}};
}

// {"wait": condition, "timeout": seconds} or {"wait": "time", "seconds": s}.
Read ReadWait(const Json& a, double at, const ScriptedInput& input) {
    const Json& name = a["wait"];
    if (!name.is_string()) return WrongType("wait", "a condition's name", name);
    const std::string condition = name.get<std::string>();
    InputAction w = GameAction(at, InputAction::Kind::Wait, condition);
    // "time" is taken before the input's own conditions, so a condition registered under that name
    // could not be reached from a script. The timeout member has two meanings: the length of the
    // pause for "time", the longest wait for any other condition.
    if (condition == "time") {
        if (auto p = OnlyFields(a, {"at", "wait", "seconds"}, "time wait")) return *p;
        if (!a.contains("seconds")) return Problem{"seconds", "is missing"};
        if (auto p = ReadSeconds(a, "seconds", w.timeout)) return *p;
        return std::vector<InputAction>{w};
    }
    if (auto p = OnlyFields(a, {"at", "wait", "timeout"}, "wait")) return *p;
    // Conditions must be registered on the input before the script is loaded, or their names are
    // refused here.
    if (!input.HasCondition(condition)) {
        std::string known = "time";
        for (auto& n : input.ConditionNames()) known += ", " + n;
        return Problem{"wait", fmt::format("\"{}\" is not a condition (known: {})", Echo(condition), known)};
    }
    // Asked for explicitly, as ReadSeconds would let a missing field pass and leave the default
    // timeout in place.
    if (!a.contains("timeout")) return Problem{"timeout", "is missing"};
    if (auto p = ReadSeconds(a, "timeout", w.timeout)) return *p;
    return std::vector<InputAction>{w};
}

// The first field that matches decides the kind, and that reader's OnlyFields refuses any second
// one: {"at": 1, "key": "q", "wait": "time"} goes to ReadKey, which rejects "wait". A new kind
// needs a branch here and its name in the message at the end.
Read ReadEntry(const Json& a, double at, const ScriptedInput& input) {
    using K = InputAction::Kind;
    if (a.contains("key")) return ReadKey(a, at);
    if (a.contains("touch")) return ReadTouch(a, at);
    if (a.contains("acceleration")) return ReadAcceleration(a, at);
    if (a.contains("press") || a.contains("button")) return ReadButton(a, at);
    if (a.contains("aim")) return ReadVector(a, at, "aim", K::Aim);
    if (a.contains("look")) return ReadVector(a, at, "look", K::Look);
    if (a.contains("move")) return ReadVector(a, at, "move", K::Move);
    if (a.contains("steer")) return ReadAxis(a, at, "steer", K::Steer);
    if (a.contains("throttle")) return ReadAxis(a, at, "throttle", K::Throttle);
    if (a.contains("brake")) return ReadAxis(a, at, "brake", K::Brake);
    if (a.contains("back")) return ReadBack(a, at);
    if (a.contains("wait")) return ReadWait(a, at, input);
    return Problem{"", "needs one of \"key\", \"touch\", \"acceleration\", \"press\", \"button\", \"aim\", "
                       "\"look\", \"move\", \"steer\", \"throttle\", \"brake\", \"back\" or \"wait\""};
}

// The line on which each element of the top-level array starts. The text is valid JSON here.
std::vector<int> EntryLines(std::string_view text) {
    std::vector<int> lines;
    int line = 1, depth = 0;
    bool inString = false, expectValue = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Brackets and commas
            // inside strings must not count.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Tested before the depth changes below, so a bracket that opens an entry is still seen at
        // depth 1. The ']' is left out so that an empty array gives no lines.
        if (depth == 1 && expectValue && c != ']') {
            lines.push_back(line);
            expectValue = false;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth == 1) expectValue = true;
        } else if (c == ']' || c == '}') --depth;
        else if (c == ',' && depth == 1) expectValue = true;
    }
    return lines;
}

// The entry's time: a number of seconds, zero or more, not before the previous entry's.
std::variant<double, Problem> ReadTime(const Json& a, double previous) {
    auto at = a.find("at");
    if (at == a.end()) return Problem{"at", "is missing"};
    if (!at->is_number()) return WrongType("at", "a number of seconds", *at);
    const double t = at->get<double>();
    if (!(t >= 0) || !std::isfinite(t)) return Problem{"at", fmt::format("{} is not a number of seconds of zero or more", t)};
    // Equal times are allowed: after 3, another 3 passes and 2 does not. After a wait the caller
    // resets `previous` to 0, so times start over.
    if (t < previous) return Problem{"at", fmt::format("{} is before the previous entry's {}", t, previous)};
    return t;
}

// An action that cannot end within a run of `limit` seconds, timed as if every wait before it
// were met at once: its time, its release, its pause or its timeout lies past the run's end.
std::optional<Problem> PastTheRun(const InputAction& a, const Json& entry, double limit) {
    using K = InputAction::Kind;
    // `value` is the number as written, `end` the moment on the laid-out clock. With a wait ending
    // at 10 and a limit of 12, an entry at 5 is reported as 5 s ending at 15 s.
    auto past = [&](const char* field, double value, double end) {
        return Problem{field, fmt::format("{} s ends at {:.6g} s at the soonest, past the run's end at {:.6g} s", value, end, limit)};
    };
    const bool release = a.kind == K::KeyUp || a.kind == K::HoldUp;
    // The press comes first in the reader's result and has passed by now, so the hold is to blame.
    // With a limit of 10, a key at 8 held for 5 passes its down at 8 and fails its up at 13.
    if (release && entry.contains("hold") && a.at > limit) return past("hold", entry["hold"].get<double>(), a.at);
    if (a.at > limit) return past("at", entry["at"].get<double>(), a.at);
    if (a.kind == K::Wait && a.text == "time" && a.at + a.timeout > limit) return past("seconds", a.timeout, a.at + a.timeout);
    // Compared on its own, without the start time, as the condition may be met at once. With a
    // limit of 60, a wait at 50 with a timeout of 30 passes and a timeout of 61 does not.
    if (a.kind == K::Wait && a.text != "time" && a.timeout > limit)
        return Problem{"timeout", fmt::format("{} s is longer than the run's {:.6g} s", a.timeout, limit)};
    return std::nullopt;
}

std::optional<Json> ParseScript(const std::filesystem::path& file, std::vector<int>& lines) {
    const std::string source = file.string();
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as no folder
    // here and goes on to ReadTextFile.
    if (std::filesystem::is_directory(file, ec)) {
        Log::Error(fmt::format(kFolder, source));
        return std::nullopt;
    }
    auto text = ReadTextFile(file, kMaxScriptBytes);
    if (!text) return std::nullopt;
    std::string fault;
    auto json = ParseJson(*text, source, &fault);
    // The lines are worked out only for text that has parsed, as EntryLines relies on valid JSON.
    if (!json) Log::Error(fmt::format(kUnusable, fault));
    else lines = EntryLines(*text);
    return json;
}

}  // namespace

// `limit` is the length of the run in seconds, on the same clock as the laid-out times.
bool LoadInputScript(const std::filesystem::path& file, ScriptedInput& input, double limit) {
    std::vector<int> lines;
    auto json = ParseScript(file, lines);
    if (!json) return false;
    const std::string source = file.string();
    if (!json->is_array()) {
        Log::Error(fmt::format(kNotAList, source));
        return false;
    }
    std::vector<InputAction> actions;
    actions.reserve(json->size());
    // Times count from the start of the script, and after a wait from the moment it ends: the
    // actions are laid out as if each wait ended at once and moved on when it really ends.
    double previous = 0, segmentStart = 0;
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& entry = (*json)[i];
        const int line = i < lines.size() ? lines[i] : 0;
        auto fail = [&](const Problem& p) {
            Log::Error(fmt::format(kBadEntry, source, line, i, p.field.empty() ? "" : fmt::format(", \"{}\"", Echo(p.field)), p.why));
            return false;
        };
        if (!entry.is_object()) return fail({"", fmt::format("must be an object, not {}", TypeOf(entry))});
        auto at = ReadTime(entry, previous);
        if (auto* p = std::get_if<Problem>(&at)) return fail(*p);
        // Kept relative to the last wait, as written in the script; only the sum with segmentStart
        // below is a time on the whole script's clock.
        previous = std::get<double>(at);
        auto read = ReadEntry(entry, segmentStart + previous, input);
        if (auto* p = std::get_if<Problem>(&read)) return fail(*p);
        for (auto& a : std::get<std::vector<InputAction>>(read)) {
            if (auto p = PastTheRun(a, entry, limit)) return fail(*p);
            a.line = line;
            if (a.kind == InputAction::Kind::Wait) {
                // For a key at 1, a "time" wait at 2 for 3 seconds and a key at 1, the last key
                // lands at 5 + 1 = 6. Had the wait been for a condition, the segment would start
                // at 2 and the key land at 3, to be moved on by however long the wait really
                // takes.
                segmentStart = a.at + (a.text == "time" ? a.timeout : 0);
                previous = 0;
            }
            actions.push_back(a);
        }
    }
    // Releases fall later than their presses; in time order, each action joins the queue at its end.
    std::stable_sort(actions.begin(), actions.end(), [](const InputAction& a, const InputAction& b) { return a.at < b.at; });
    // The input is first changed here, after the last check that can fail, so a refused script
    // leaves no actions behind.
    input.SetSource(source);
    for (auto& a : actions) input.Add(a);
    return true;
}

}  // namespace engine
