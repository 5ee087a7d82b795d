#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Button.h"

namespace hunt {

// Marks an interface button that completes a tutorial step when pressed.
class TutorialButton : public engine::Behaviour {
    ENGINE_TYPE(TutorialButton, engine::Behaviour)
public:
    engine::ui::Button* button() const { return GetComponent<engine::ui::Button>(); }

    static void Describe(engine::FieldTable<TutorialButton>&) {}
};

}  // namespace hunt
