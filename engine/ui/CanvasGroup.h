#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Fades and switches off a whole subtree of widgets at once.
class CanvasGroup final : public Component {
    ENGINE_TYPE(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups above `go` (its own included) let its widgets be used or hit.
    static bool AllowsInteraction(const GameObject& go);
    static bool AllowsRaycasts(const GameObject& go);

    static void Describe(FieldTable<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha).Field("interactable", &CanvasGroup::interactable);
        t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts).Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

}  // namespace engine::ui
