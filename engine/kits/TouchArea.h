#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine::kits {

// The touch-area kit's reader: a screen rectangle that grabs the first finger going down inside
// it and reports how far that finger moved since the last frame, until it lifts.
class TouchArea : public Behaviour {
    ENGINE_TYPE(TouchArea, Behaviour)
public:
    Vector2 areaMin{0, 0};         // pixels from the bottom-left corner
    Vector2 areaSize{1920, 1080};

    // The grabbed finger's move this frame in pixels; zero without one.
    Vector2 GetDragDirection() const { return drag; }
    bool Pressed() const { return finger >= 0; }
    bool Contains(const Vector2& point) const;

    static void Describe(FieldTable<TouchArea>& t) {
        t.Field("areaMin", &TouchArea::areaMin);
        t.Field("areaSize", &TouchArea::areaSize);
    }

protected:
    void OnDisable() override;
    void Update() override;

private:
    int finger = -1;
    Vector2 last{0, 0};
    Vector2 drag{0, 0};
};

}  // namespace engine::kits
