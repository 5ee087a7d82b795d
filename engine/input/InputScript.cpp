#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"
#include "engine/core/FieldTable.h"

namespace engine {
namespace {

constexpr const char kNotAList[] = "{}: an input script is a JSON array of actions";
constexpr const char kBadAction[] = "{}: action {} is not understood ({}); the script is not used";

std::optional<Vector2> ReadPoint(const Json& j) {
    if (!FloatArrayCodec<2>::Check(j)) return std::nullopt;
    return Vector2{j[0].get<float>(), j[1].get<float>()};
}

// The actions of one entry, or a reason it is not understood.
std::variant<std::vector<InputAction>, std::string> ReadAction(const Json& a) {
    if (!a.is_object() || !a.contains("at") || !a["at"].is_number() || a["at"].get<double>() < 0)
        return std::string("needs a time \"at\" of zero or more");
    const double at = a["at"].get<double>();
    std::vector<InputAction> out;
    if (auto key = a.find("key"); key != a.end()) {
        auto code = key->is_string() ? KeyCodeFromName(key->get<std::string>()) : std::nullopt;
        if (!code) return std::string("unknown key");
        const double hold = a.value("hold", 0.0);
        if (!(hold >= 0)) return std::string("\"hold\" must be zero or more");
        out.push_back({at, InputAction::Kind::KeyDown, 0, *code, {}});
        out.push_back({at + hold, InputAction::Kind::KeyUp, 0, *code, {}});
        return out;
    }
    if (auto touch = a.find("touch"); touch != a.end()) {
        static const std::pair<const char*, InputAction::Kind> kinds[] = {
            {"down", InputAction::Kind::TouchDown},
            {"move", InputAction::Kind::TouchMove},
            {"up", InputAction::Kind::TouchUp},
            {"cancel", InputAction::Kind::TouchCancel},
        };
        std::optional<InputAction::Kind> kind;
        for (auto& [name, k] : kinds)
            if (touch->is_string() && touch->get<std::string>() == name) kind = k;
        if (!kind) return std::string("\"touch\" is down, move, up or cancel");
        if (a.contains("finger") && !a["finger"].is_number_integer()) return std::string("\"finger\" is a number");
        const int finger = a.value("finger", 0);
        auto point = a.contains("position") ? ReadPoint(a["position"]) : std::optional<Vector2>(Vector2{0, 0});
        if (!point) return std::string("\"position\" is [x, y]");
        out.push_back({at, *kind, finger, KeyCode::None, Vector3(*point, 0)});
        return out;
    }
    if (auto acc = a.find("acceleration"); acc != a.end()) {
        if (!Codec<Vector3>::Check(*acc)) return std::string("\"acceleration\" is [x, y, z]");
        Vector3 v;
        Codec<Vector3>::Read(*acc, v, LoadContext{});
        out.push_back({at, InputAction::Kind::Acceleration, 0, KeyCode::None, v});
        return out;
    }
    return std::string("needs \"key\", \"touch\" or \"acceleration\"");
}

}  // namespace

bool LoadInputScript(const std::filesystem::path& file, ScriptedInput& input) {
    auto json = ReadJsonFile(file);
    if (!json) return false;
    const std::string source = file.string();
    if (!json->is_array()) {
        Log::Error(fmt::format(kNotAList, source));
        return false;
    }
    std::vector<InputAction> actions;
    for (size_t i = 0; i < json->size(); ++i) {
        auto read = ReadAction((*json)[i]);
        if (auto* why = std::get_if<std::string>(&read)) {
            Log::Error(fmt::format(kBadAction, source, i, *why));
            return false;
        }
        for (auto& a : std::get<std::vector<InputAction>>(read)) actions.push_back(a);
    }
    for (auto& a : actions) input.Add(a);
    return true;
}

}  // namespace engine
