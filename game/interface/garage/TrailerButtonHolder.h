#pragma once
#include "engine/ui/Button.h"
#include "game/interface/shop/GunButtonHolder.h"

namespace hunt {

// One trailer of the garage's list: its own button previews it; use, release and buy act on it.
class TrailerButtonHolder : public GunButtonHolder {
    ENGINE_TYPE(TrailerButtonHolder, GunButtonHolder)
public:
    engine::Ref<engine::ui::Text> additionalTonnageText;
    engine::Ref<engine::ui::Button> useButton;
    engine::Ref<engine::ui::Button> unuseButton;
    engine::Ref<engine::ui::Button> buyButton;

    static void Describe(engine::FieldTable<TrailerButtonHolder>& t) {
        t.Field("additionalTonnageText", &TrailerButtonHolder::additionalTonnageText);
        t.Field("useButton", &TrailerButtonHolder::useButton).Field("unuseButton", &TrailerButtonHolder::unuseButton);
        t.Field("buyButton", &TrailerButtonHolder::buyButton);
    }
};

}  // namespace hunt
