/*
 * Adds the tutorial components to the engine's type registry in a single call: the canvas and
 * button, the tutorials, their stages and the controllers. It holds no state and makes no
 * decisions; the list itself is the whole content. Including a component's header does not
 * register it, so a new type needs its own Add line.
 */
#include "game/interface/tutorials/RegisterTutorials.h"

#include "engine/core/Type.h"
#include "game/interface/tutorials/InGameTutorial.h"
#include "game/interface/tutorials/InGameTutorialController.h"
#include "game/interface/tutorials/TutorialButton.h"
#include "game/interface/tutorials/TutorialCanvas.h"
#include "game/interface/tutorials/TutorialController.h"
#include "game/interface/tutorials/TutorialStageAnimal.h"
#include "game/interface/tutorials/TutorialStageCarMove.h"
#include "game/interface/tutorials/TutorialStageGUI.h"
#include "game/interface/tutorials/TutorialStageMoveToInteractive.h"
#include "game/interface/tutorials/TutorialStagePlayerInCar.h"
#include "game/interface/tutorials/TutorialStagePlayerMoveToCar.h"

namespace hunt {

void RegisterTutorialTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<TutorialCanvas>();
    TypeRegistry::Add<TutorialButton>();
    // The general TutorialBehaviour is added ahead of InGameTutorial, which names it as its parent
    // type; keep a base above the types derived from it.
    TypeRegistry::Add<TutorialBehaviour>();
    TypeRegistry::Add<TutorialStage>();
    TypeRegistry::Add<TutorialStagePlayerMove>();
    TypeRegistry::Add<TutorialStageMoveToInteractive>();
    TypeRegistry::Add<TutorialStagePlayerMoveToCar>();
    TypeRegistry::Add<TutorialStageCarMove>();
    TypeRegistry::Add<TutorialStagePlayerInCar>();
    TypeRegistry::Add<TutorialStageAnimal>();
    TypeRegistry::Add<TutorialStageGUI>();
    TypeRegistry::Add<InGameTutorialController>();
    TypeRegistry::Add<InGameTutorial>();
    TypeRegistry::Add<TutorialController>();
}

}  // namespace hunt
