#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;
class Button;

// Turns the input state into widget events, once a frame right after input is sampled: a finger
// going down on a widget presses it, moving drags it, lifting it on the widget it pressed
// clicks it. The widget hit is the topmost graphic under the finger that takes touches (highest
// canvas sorting order, then the latest in hierarchy order). Scripts may also press a button by
// its object's path.
class EventSystem final : public RuntimeService {
public:
    static constexpr float DragThreshold = 10;   // pixels a finger moves before it drags

    EventSystem();   // hooks itself into the current runtime's frame
    static EventSystem& Get();    // of the current runtime, made on first use
    static EventSystem* Find();

    // The topmost graphic that takes touches at a screen point, or null.
    Graphic* Raycast(const Vector2& screen) const;

    // Clicks the button on the active object at `path` ("Canvas/Panel/Close": a root object's
    // name, then child names) as a tap would. Logs and returns false when there is none or it
    // does not take clicks now.
    static bool PressButton(std::string_view path);
    // The active object at such a path, or null.
    static GameObject* ObjectAt(std::string_view path);
    // The same at a time in real seconds since the start, applied in the first frame at or after it.
    void PressButton(double at, std::string path);

    size_t PendingPresses() const { return presses.size(); }
    size_t Targets() const { return graphics.size(); }

private:
    friend class Graphic;
    void Register(Graphic& g);
    void Unregister(Graphic& g);
    void Process();
    void HandleTouch(const engine::Touch& touch);

    struct Pointer {
        PointerEventData data;
        Ref<GameObject> downTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
    };
    struct Press {
        double at;
        std::string path;
    };
    Pointer* PointerOf(int fingerId);

    std::vector<Graphic*> graphics;   // enabled hit targets, swap-removed through their slots
    std::vector<Pointer> pointers;    // fingers that pressed something
    std::vector<Press> presses;       // in time order
};

}  // namespace engine::ui
