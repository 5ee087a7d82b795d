#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::kits {

// The vehicle kit's press-and-hold control: pressed from a pointer going down on it until that
// pointer goes up or the control is disabled. Others only read the flag.
class HoldButton : public Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
    ENGINE_TYPE(HoldButton, Component)
public:
    bool pressed() const { return isPressed; }

    void OnPointerDown(ui::PointerEventData& data) override;
    void OnPointerUp(ui::PointerEventData& data) override;

protected:
    void OnDisable() override { isPressed = false; }

private:
    bool isPressed = false;
};

}  // namespace engine::kits
