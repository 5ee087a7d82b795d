/*
 * Answers the game's questions about touches, keys, mouse and tilt from the InputState found at
 * the moment of the call, keeping no state of its own. Queries by key name or mouse button are
 * first translated to a KeyCode and then take the same path as queries by code. When no InputState
 * is found, each query returns an empty, false or zero value.
 */
#include "engine/input/Input.h"

#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {
constexpr const char kNoTouch[] = "Input.GetTouch: there is no touch {} (touch count {})";
constexpr const char kUnknownKey[] = "Input: there is no key named '{}'";

// Logs on each failed lookup, so a misspelled name polled every frame is reported every frame.
std::optional<KeyCode> Named(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (!key) Log::Error(fmt::format(kUnknownKey, name));
    return key;
}

// Needs Mouse0, Mouse1 and Mouse2 to be consecutive in KeyCode: button 2 is Mouse0 + 2. Other
// buttons give none, which the callers turn into false without logging.
std::optional<KeyCode> MouseKey(int button) {
    if (button < 0 || button > 2) return std::nullopt;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
}  // namespace

int Input::touchCount() {
    const InputState* s = InputState::Find();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputState* s = InputState::Find();
    // Zero without an input source, so the range check below also keeps the null pointer from
    // being used. With two touches, indexes 0 and 1 pass and 2 is logged.
    const int count = s ? static_cast<int>(s->touches().size()) : 0;
    if (index < 0 || index >= count) {
        Log::Error(fmt::format(kNoTouch, index, count));
        return Touch{};
    }
    return s->touches()[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
    const InputState* s = InputState::Find();
    return s ? s->touches() : std::vector<Touch>{};
}

bool Input::GetKey(KeyCode key) {
    const InputState* s = InputState::Find();
    return s && s->Held(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputState* s = InputState::Find();
    return s && s->WentDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputState* s = InputState::Find();
    return s && s->WentUp(key);
}

bool Input::GetKey(std::string_view name) {
    auto key = Named(name);
    // The null test comes first because an unknown name leaves nothing to dereference.
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view name) {
    auto key = Named(name);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) {
    auto key = Named(name);
    return key && GetKeyUp(*key);
}

bool Input::GetMouseButton(int button) {
    auto key = MouseKey(button);
    return key && GetKey(*key);
}

bool Input::GetMouseButtonDown(int button) {
    auto key = MouseKey(button);
    return key && GetKeyDown(*key);
}

bool Input::GetMouseButtonUp(int button) {
    auto key = MouseKey(button);
    return key && GetKeyUp(*key);
}

Vector3 Input::mousePosition() {
    const InputState* s = InputState::Find();
    Vector2 p = s ? s->mousePosition() : Vector2{0, 0};
    // Screen positions have two components; z is always 0.
    return {p.x, p.y, 0};
}

Vector3 Input::acceleration() {
    const InputState* s = InputState::Find();
    return s ? s->acceleration() : Vector3{0, 0, 0};
}

}  // namespace engine
