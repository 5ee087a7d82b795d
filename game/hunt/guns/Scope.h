#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hunt {

// The scope overlay shown while an optical gun is zoomed: its picture and the range finder's text.
class Scope : public engine::Behaviour {
    ENGINE_TYPE(Scope, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> scopeImage;
    engine::Ref<engine::ui::Text> distanceText;

    static void Describe(engine::FieldTable<Scope>& t) {
        t.Field("scopeImage", &Scope::scopeImage).Field("distanceText", &Scope::distanceText);
    }
};

}  // namespace hunt
