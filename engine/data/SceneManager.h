#pragma once
// Scenes by build index. The build list (assets/build.json) orders the scene files:
//   {"scenes": ["scenes/Start", "scenes/Hunt", ..., "scenes/Preloader"]}
// with paths relative to the build list's folder; each scene file <path>.json is
//   {"name": "Hunt", "objects": [ <object trees, see SceneFile.h> ]}
// Loading a scene disables and destroys every object of the old one that is not marked to
// survive, creates all objects of the new one with their fields, then runs awake and enable
// object by object in file order; starts run before the first frame.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// A scene loading in the background; its caller polls it each frame.
class AsyncOperation {
public:
    bool isDone() const { return done; }
    float progress() const { return progressValue; }   // 0.9 once the file is read, 1 when applied

private:
    friend class SceneManager;
    bool done = false;
    float progressValue = 0;
};

class SceneManager {
public:
    // Reads the build list of the assets folder, or the given file; on failure logs and keeps the
    // list it had. The first use of the list reads the default one when none was read.
    static bool LoadBuildList();
    static bool LoadBuildList(const std::filesystem::path& file);
    static int sceneCountInBuildSettings();
    // The build list's name of the scene at `buildIndex` ("Hunt" for "scenes/Hunt"), empty when
    // the index is not in the list.
    static std::string NameInBuild(int buildIndex);

    // Applied at the end of the current frame, so the caller is still alive when this returns.
    static void LoadScene(int buildIndex);
    // Read on the next frame's poll (progress 0.9), applied at the end of the frame after (done).
    // None when the index is not in the build list. A file that cannot be read is logged and ends
    // the operation with progress 0 (isDone, so pollers stop waiting); the old scene stays.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once; for the app's first scene, outside any frame (the old scene is freed here).
    static bool LoadSceneNow(int buildIndex);

    static Scene& GetActiveScene();

    // Reads the scene file and builds its objects away from any live scene (no lifecycle runs),
    // for a check of the data: false, after its line, when the file cannot be loaded.
    static bool CheckScene(int buildIndex);

    // Loads asked for (LoadScene, LoadSceneAsync) that have failed since the runtime began: the
    // app ends its run on one.
    static int FailedLoads();
    // No load is pending and the active scene has run a whole frame since it went live, so
    // whatever it loads at its start has been asked for.
    static bool Settled();

    // Raised once a loaded scene has gone live (its objects awake and enabled), with that scene.
    static inline Event<Scene&> sceneLoaded{"sceneLoaded"};
};

}  // namespace engine
