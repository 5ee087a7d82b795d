#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/FieldTable.h"

namespace Ondri {

// Moves between scenes by build index, directly or through the preloader: the last scene of the
// build, shown while the real target loads in the background. The preloader scene holds one
// loader; other scenes may hold one for their buttons.
class SceneLoader : public engine::Behaviour {
    ENGINE_TYPE(SceneLoader, engine::Behaviour)
public:
    // Carries the target index into the preloader scene; kept across scene loads.
    class Storage {
    public:
        // The current storage, made empty on first use.
        static std::shared_ptr<Storage> Instance();
        // Puts a new empty storage in place; whoever holds the old one still sees what it held.
        static void clear();

        int sceneIndex = 0;
        bool loadScene = false;   // a target is pending

    private:
        static std::shared_ptr<Storage> instance;
    };

    // With the preloader: the target is stored and the preloader loads in the background, whatever
    // `async` says. Without it: the target loads in the background when `async` is set, else at
    // the end of this frame. An index outside the build is logged and nothing loads.
    static void LoadScene(int buildSceneIndex, bool usePreloader, bool async);

    // For buttons.
    void LoadSceneBehaviour(int scene) { LoadScene(scene, true, true); }
    void LoadSceneBehaviourSync(int scene) { LoadScene(scene, false, false); }

    static void Describe(engine::FieldTable<SceneLoader>& t) {
        t.Method("LoadSceneBehaviour", &SceneLoader::LoadSceneBehaviour);
        t.Method("LoadSceneBehaviourSync", &SceneLoader::LoadSceneBehaviourSync);
    }

protected:
    void Start() override;

private:
    engine::Routine LoadPendingScene();

    std::shared_ptr<Storage> storage;   // taken over before the first frame
};

}  // namespace Ondri
