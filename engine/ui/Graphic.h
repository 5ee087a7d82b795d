#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Math.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// The base of everything a canvas shows: a colour, and whether touches on its rectangle hit it.
class Graphic : public Component {
    ENGINE_TYPE(Graphic, Component)
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;   // the nearest canvas above, itself included

    static void Describe(FieldTable<Graphic>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;
    int32_t hitSlot = -1;   // place in the event system's list of hit targets
};

}  // namespace engine::ui
