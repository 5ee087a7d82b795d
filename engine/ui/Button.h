#pragma once
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A button: a tap on it, or a press by the game or a script, runs its click listeners.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Button, Selectable)
public:
    EventList<> onClick;

    // Clicks it as a tap would: only while it is interactable. True when it clicked.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;

    static void Describe(FieldTable<Button>& t) {
        t.Field("onClick", &Button::onClick);
        t.Method("Press", &Button::PressFromScene);
    }

private:
    void PressFromScene() { Press(); }
};

}  // namespace engine::ui
