/*
 * Forwards drags only while active, even when OnDrag is called directly.
 */
#include "engine/ui/DragTrigger.h"

namespace engine::ui {

void DragTrigger::OnDrag(PointerEventData& data) {
    if (isActiveAndEnabled()) onDrag.Invoke(Vector3{data.delta.x, data.delta.y, 0});
}

}  // namespace engine::ui
