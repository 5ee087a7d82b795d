#pragma once
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Passes the drags over its object on to listeners bound in the scene: each drag event carries the
// pointer's move in pixels as (x, y, 0), since scene-bound listeners take no 2D argument.
class DragTrigger : public Component, public IDragHandler {
    ENGINE_TYPE(DragTrigger, Component)
public:
    EventList<Vector3> onDrag;

    void OnDrag(PointerEventData& data) override;

    static void Describe(FieldTable<DragTrigger>& t) { t.Field("onDrag", &DragTrigger::onDrag); }
};

}  // namespace engine::ui
