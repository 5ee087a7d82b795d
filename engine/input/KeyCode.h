#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Keys by their character codes; Escape is also the device's back key, Mouse0..2 the mouse buttons.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Menu = 319,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

// A key by its input name ("escape", "right", "q", "left shift", "mouse 0") or by its member
// name ("Escape", "RightArrow", "Q"); none for a name no key has.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The member name, for log lines; "None" for a number no key has.
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine
