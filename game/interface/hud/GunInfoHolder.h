#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hunt {

// The HUD's group that shows the current gun: its ammunition, name and picture.
class GunInfoHolder : public engine::Behaviour {
    ENGINE_TYPE(GunInfoHolder, engine::Behaviour)
public:
    engine::Ref<engine::ui::Text> ammoText;
    engine::Gradient ammoTextGradient;   // kept for the scene data; nothing reads it
    engine::Ref<engine::ui::Text> gunNameText;
    engine::Ref<engine::ui::Image> gunImage;

    static void Describe(engine::FieldTable<GunInfoHolder>& t) {
        t.Field("ammoText", &GunInfoHolder::ammoText).Field("ammoTextGradient", &GunInfoHolder::ammoTextGradient);
        t.Field("gunNameText", &GunInfoHolder::gunNameText).Field("gunImage", &GunInfoHolder::gunImage);
    }
};

}  // namespace hunt
