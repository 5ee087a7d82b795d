#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"

namespace hunt {

// Holds the image of a dialogue for the scene.
class DialogHolder : public engine::Behaviour {
    ENGINE_TYPE(DialogHolder, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> image;

    static void Describe(engine::FieldTable<DialogHolder>& t) { t.Field("image", &DialogHolder::image); }
};

}  // namespace hunt
