/*
 * Climbs from an object to its root and refuses as soon as an active group has the asked flag off;
 * no groups means yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

template <class Flag>
bool AllGroups(const GameObject& go, Flag flag) {
    for (const GameObject* g = &go; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            if (!flag(*group)) return false;
            // Only noted here, so the remaining groups on the same object are still asked before
            // the climb ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    return AllGroups(go, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    return AllGroups(go, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine::ui
