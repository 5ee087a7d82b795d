#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HuntWorld.h"

namespace test {

// A hunt world with the interface types and an overlay canvas over the default 1920 x 1080
// screen, so a widget's world position is its screen point.
class UiWorld : public HuntWorld {
public:
    UiWorld();

    // A new object under `parent` (the canvas when null) with a rectangle of `size` whose centre
    // sits at `at` from the parent's centre. Inactive objects let fields be set before awake.
    engine::GameObject& Rect(std::string name, engine::Vector2 at, engine::Vector2 size,
                             engine::GameObject* parent = nullptr, bool active = true);
    // The same with an image on it, so touches hit it, and a component T.
    template <class T>
    T& Widget(std::string name, engine::Vector2 at, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        auto& go = Rect(std::move(name), at, size, parent);
        if (!go.GetComponent<engine::ui::Graphic>()) go.AddComponent<engine::ui::Image>();
        return go.AddComponent<T>();
    }

    // A new root object of the template scene: never live, for instantiating copies of it.
    engine::GameObject& Template(std::string name);

    // A tap at a screen point: down at `at` real seconds, up one frame later.
    void Tap(engine::Vector2 screen, double at, int finger = 1);

    engine::ScriptedInput& input;
    engine::GameObject& canvasObject;
    engine::ui::Canvas& canvas;
};

}  // namespace test
