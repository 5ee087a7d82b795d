#include "game/interface/tutorials/InGameTutorialController.h"

#include "engine/data/Prefs.h"
#include "game/hunt/Ondri/SceneLoader.h"
#include "game/hunt/core/SceneTransaction.h"
#include "game/interface/tutorials/InGameTutorial.h"
#include "game/interface/tutorials/LentTraps.h"

namespace hunt {

void InGameTutorialController::OnEnable() {
    // A tutorial left half way (the app killed) gives its lent traps back here too.
    LentTraps::GiveBack();
    onTutorialObjectActive.Invoke(engine::Prefs::Current().GetInt(prefsTag, 0) == 0);
}

void InGameTutorialController::StartTutorial() {
    SceneTransaction::Instance().Put(InGameTutorial::TUTORIAL_TRANSACTION, true);
    Ondri::SceneLoader::LoadScene(tutorialScene, true, true);
}

}  // namespace hunt
