/*
 * Declares a stage driven by global animal events rather than by checks on each step; its
 * subscriptions are dropped on completion and on destruction.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/hunt/animals/Animal.h"
#include "game/interface/tutorials/TutorialStage.h"

namespace hunt {

// Completes once `target` is shot dead (with `kill`) or picked up (with `grab`).
class TutorialStageAnimal : public TutorialStage {
    ENGINE_TYPE(TutorialStageAnimal, TutorialStage)
public:
    // With both flags set, whichever event comes first completes the stage; with neither, no event
    // does.
    bool kill = true;
    bool grab = false;
    engine::Ref<Animal> target;
    std::string targetTextId;

    void Activate() override;
    void Complete() override;

    static void Describe(engine::FieldTable<TutorialStageAnimal>& t) {
        t.Field("kill", &TutorialStageAnimal::kill).Field("grab", &TutorialStageAnimal::grab);
        t.Field("target", &TutorialStageAnimal::target).Field("targetTextId", &TutorialStageAnimal::targetTextId);
    }

protected:
    // The handlers capture this stage, so they must not outlive it.
    void OnDestroy() override { subscriptions.clear(); }

private:
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace hunt
