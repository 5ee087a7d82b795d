/*
 * Replaces the distance test of the walking stage with a search through the focused objects on the
 * global event bus; the marker, the polling and the completion are inherited.
 */
#pragma once
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/events/InteractiveObject.h"
#include "game/interface/tutorials/TutorialStagePlayerMove.h"

namespace hunt {

// Completes once the interactive object on `target` is among the things the player stands near.
class TutorialStageMoveToInteractive : public TutorialStagePlayerMove {
    ENGINE_TYPE(TutorialStageMoveToInteractive, TutorialStagePlayerMove)
public:
    InteractiveObject* io() const { return interactive.Get(); }

    static void Describe(engine::FieldTable<TutorialStageMoveToInteractive>&) {}

protected:
    void Awake() override {
        TutorialStagePlayerMove::Awake();
        // Looked up once, so changing target after Awake moves the marker at the next activation
        // but not the object waited for.
        if (engine::GameObject* point = target.Get()) interactive = point->GetComponentInChildren<InteractiveObject>(false);
    }
    bool Reached() const override {
        const GlobalEvents* bus = GlobalEvents::Instance();
        const InteractiveObject* mine = interactive.Get();
        // Without a bus or an interactive object the stage stays unfinished, rather than
        // completing by default.
        if (!bus || !mine) return false;
        for (const auto& focused : bus->focusedObjects)
            if (focused.Get() == mine) return true;
        return false;
    }

private:
    engine::Ref<InteractiveObject> interactive;
};

}  // namespace hunt
