#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine::ui {

// The base of widgets the player can use: they answer only while interactable, active and
// allowed by the canvas groups above them.
class Selectable : public Component {
    ENGINE_TYPE(Selectable, Component)
public:
    bool interactable = true;

    bool IsInteractable() const;

    static void Describe(FieldTable<Selectable>& t) { t.Field("interactable", &Selectable::interactable); }
};

}  // namespace engine::ui
