/*
 * Translates between key codes and names through one table, built on the first lookup and then
 * kept. Both directions scan it from the front. A name may match either spelling in a row, while a
 * code gives back the member spelling.
 */
#include "engine/input/KeyCode.h"

#include <string>
#include <vector>

namespace engine {
namespace {

struct KeyName {
    KeyCode key;
    std::string member;
    std::string input;
};

// The rows never change once built, so the views KeyCodeName returns into their strings stay valid
// after the call.
const std::vector<KeyName>& Names() {
    static const std::vector<KeyName> names = [] {
        std::vector<KeyName> n = {
            {KeyCode::Backspace, "Backspace", "backspace"},
            {KeyCode::Tab, "Tab", "tab"},
            {KeyCode::Return, "Return", "return"},
            {KeyCode::Escape, "Escape", "escape"},
            {KeyCode::Space, "Space", "space"},
            {KeyCode::Delete, "Delete", "delete"},
            {KeyCode::UpArrow, "UpArrow", "up"},
            {KeyCode::DownArrow, "DownArrow", "down"},
            {KeyCode::RightArrow, "RightArrow", "right"},
            {KeyCode::LeftArrow, "LeftArrow", "left"},
            {KeyCode::Menu, "Menu", "menu"},
            {KeyCode::RightShift, "RightShift", "right shift"},
            {KeyCode::LeftShift, "LeftShift", "left shift"},
            {KeyCode::RightControl, "RightControl", "right ctrl"},
            {KeyCode::LeftControl, "LeftControl", "left ctrl"},
            {KeyCode::RightAlt, "RightAlt", "right alt"},
            {KeyCode::LeftAlt, "LeftAlt", "left alt"},
            {KeyCode::Mouse0, "Mouse0", "mouse 0"},
            {KeyCode::Mouse1, "Mouse1", "mouse 1"},
            {KeyCode::Mouse2, "Mouse2", "mouse 2"},
        };
        // Digit codes are consecutive: i = 3 gives 48 + 3 = 51, with the names "Alpha3" and "3".
        for (int i = 0; i < 10; ++i)
            n.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), "Alpha" + std::to_string(i),
                         std::to_string(i)});
        // Letters count up from 97: i = 16 gives 113, named "Q" and "q".
        for (int i = 0; i < 26; ++i) {
            const char upper = static_cast<char>('A' + i), lower = static_cast<char>('a' + i);
            n.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, upper),
                         std::string(1, lower)});
        }
        return n;
    }();
    return names;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // The match is exact, case included: "escape" and "Escape" are found, "ESCAPE" is not. "None"
    // has no row, so it gives nullopt.
    for (auto& k : Names())
        if (k.input == name || k.member == name) return k.key;
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    for (auto& k : Names())
        if (k.key == key) return k.member;
    return "None";
}

}  // namespace engine
