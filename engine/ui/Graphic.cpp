/*
 * Lists each graphic with the event system from enabling until disabling, whatever its
 * raycastTarget says.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::OnEnable() { EventSystem::Get().Register(*this); }

void Graphic::OnDisable() {
    // The event system may be gone already, and then there is nothing to leave.
    if (auto* events = EventSystem::Find()) events->Unregister(*this);
}

}  // namespace engine::ui
