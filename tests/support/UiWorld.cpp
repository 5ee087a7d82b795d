/*
 * Puts a canvas into the world and builds rectangles under it, which scripted touches can then
 * hit.
 */
#include "tests/support/UiWorld.h"

#include "engine/data/SceneFile.h"
#include "game/GameTypes.h"

namespace test {

namespace {
engine::GameObject& NewCanvas() {
    hunt::RegisterAllTypes();
    return engine::GameObject::Create("Canvas");
}
}  // namespace

// Members initialise in declaration order, so canvasObject exists before the Canvas is added to
// it.
UiWorld::UiWorld()
    : input(engine::ScriptedInput::Get()),
      canvasObject(NewCanvas()),
      canvas(canvasObject.AddComponent<engine::ui::Canvas>()) {}

engine::GameObject& UiWorld::Rect(std::string name, engine::Vector2 at, engine::Vector2 size, engine::GameObject* parent,
                                  bool active) {
    auto& go = engine::GameObject::Create(std::move(name), &(parent ? *parent : canvasObject).transform());
    // Comes before any component is added, so those added later also wait for activation.
    if (!active) go.SetActive(false);
    auto& rect = go.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition(at);
    return go;
}

engine::GameObject& UiWorld::Template(std::string name) {
    return engine::CreateRootObject(runtime.TemplateScene(), std::move(name));
}

// Tap(p, 1.0) puts the finger down at 1.0 and lifts it at 1.02, so taps with one finger need
// starts more than 0.02 apart.
void UiWorld::Tap(engine::Vector2 screen, double at, int finger) {
    input.TouchDown(at, finger, screen);
    input.TouchUp(at + 0.02, finger, screen);
}

}  // namespace test
