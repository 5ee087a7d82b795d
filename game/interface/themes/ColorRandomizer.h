#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Graphic.h"

namespace hunt {

// Runs its graphic's colour through a gradient again and again.
class ColorRandomizer : public engine::Behaviour {
    ENGINE_TYPE(ColorRandomizer, engine::Behaviour)
public:
    engine::ui::Gradient randomColorGradient;
    float changeSpeed = 1;   // gradient passes per second

    static void Describe(engine::FieldTable<ColorRandomizer>& t) {
        t.Field("randomColorGradient", &ColorRandomizer::randomColorGradient).Field("changeSpeed", &ColorRandomizer::changeSpeed);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Graphic> graphics;
    float timer = 0;
};

}  // namespace hunt
