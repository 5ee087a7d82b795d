#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// The button that leads to the hunt tutorial scene, offered until that tutorial is completed.
class InGameTutorialController : public engine::Behaviour {
    ENGINE_TYPE(InGameTutorialController, engine::Behaviour)
public:
    using BooleanEvent = engine::EventList<bool>;

    std::string prefsTag;    // the hunt tutorial's viewed flag, the key itself
    int tutorialScene = 2;   // build index of the tutorial scene
    BooleanEvent onTutorialObjectActive;

    void StartTutorial();

    static void Describe(engine::FieldTable<InGameTutorialController>& t) {
        t.Field("prefsTag", &InGameTutorialController::prefsTag);
        t.Field("tutorialScene", &InGameTutorialController::tutorialScene);
        t.Field("onTutorialObjectActive", &InGameTutorialController::onTutorialObjectActive);
        t.Method("StartTutorial", &InGameTutorialController::StartTutorial);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
