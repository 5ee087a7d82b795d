/*
 * Declares the settings and running state of a drifting message. Direction, distance and duration
 * are registered through Describe; the private values are reset by Live and then advanced by
 * Update.
 */
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hunt {

// A message that drifts up or down while it fades, then removes itself.
class FloatingMessage : public engine::Behaviour {
    ENGINE_TYPE(FloatingMessage, engine::Behaviour)
public:
    enum class Direction : int32_t { UP = 0, DOWN = 1 };

    Direction direction = Direction::DOWN;
    // Distance from the start position reached at the end of maxLifeTime.
    float maxOffset = 100;
    float maxLifeTime = 2;

    static void Describe(engine::FieldTable<FloatingMessage>& t) {
        t.Field("direction", &FloatingMessage::direction).Field("maxOffset", &FloatingMessage::maxOffset);
        t.Field("maxLifeTime", &FloatingMessage::maxLifeTime);
    }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Live();
    engine::Ref<engine::ui::RectTransform> myRectTransform;
    engine::Ref<engine::ui::Text> myText;
    engine::Ref<engine::ui::CanvasGroup> cGroup;
    float alpha = 1;
    float offset = 0;
    // Seconds elapsed so far, counting up towards maxLifeTime; it isn't a limit itself.
    float lifeTime = 0;
    engine::Vector3 startPosition{0, 0, 0};
};

}  // namespace hunt
