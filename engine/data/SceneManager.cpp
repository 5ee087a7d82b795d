/*
 * Turns build indices into loaded scenes. The list of scene files is read on first use and kept
 * per runtime; a load looks its index up there, reads and checks the JSON, and only then swaps the
 * active scene, builds the objects, lets them go live and raises sceneLoaded. LoadSceneNow does
 * this in one go, LoadScene puts the whole of it off to the end of the frame, and LoadSceneAsync
 * reads on one poll and applies after the next. The counts behind Settled and FailedLoads sit in
 * the same service as the list.
 */
#include "engine/data/SceneManager.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneFile.h"

namespace engine {
namespace {

// Doubled braces are fmt's escape for a literal brace; the lone {} takes the file name.
constexpr const char kBadBuildList[] = "{}: the build list must be {{\"scenes\": [\"path\", ...]}} with paths inside the assets";
constexpr const char kNotInBuild[] = "Scene with build index {} is not in the build list ({} scenes)";
constexpr const char kBadScene[] = "{}: a scene file must be {{\"name\": \"...\", \"objects\": [...]}}; the scene was not loaded";

// The build list of one runtime.
class BuildList final : public RuntimeService {
public:
    std::vector<std::filesystem::path> scenes;   // scene files without their extension
    // Set before the file is opened, so a list that fails to load is not tried again on every use.
    bool read = false;                           // a list was asked for (default or given)
    int pendingLoads = 0;                        // asked for, neither applied nor failed yet
    int failedLoads = 0;
    int liveSince = 0;                           // the frame in which the active scene went live
};

// Unlike TheBuildList, this does not read the list, so asking for the counts touches no file.
BuildList& LoadState() { return Runtime::Current().Service<BuildList>(); }

// A load asked for ends applied or failed.
void LoadEnded(bool applied) {
    // Only loads that were queued end here; a direct LoadSceneNow changes neither count.
    auto& state = LoadState();
    if (state.pendingLoads > 0) --state.pendingLoads;
    if (!applied) ++state.failedLoads;
}

BuildList& TheBuildList() {
    auto& list = Runtime::Current().Service<BuildList>();
    if (!list.read) SceneManager::LoadBuildList();
    return list;
}

// With 3 scenes, 0 to 2 pass; -1 and 3 are logged and refused.
bool ValidIndex(int buildIndex) {
    auto& list = TheBuildList();
    if (buildIndex >= 0 && static_cast<size_t>(buildIndex) < list.scenes.size()) return true;
    Log::Error(fmt::format(kNotInBuild, buildIndex, list.scenes.size()));
    return false;
}

// A scene file read and checked, ready to build: checked first so a broken file leaves the old
// scene as it is.
struct SceneData {
    std::string name;
    std::string source;
    Json objects;
};

std::optional<SceneData> ReadScene(int buildIndex) {
    if (!ValidIndex(buildIndex)) return std::nullopt;
    auto& list = TheBuildList();
    // A copy, so the list keeps its bare path; += appends to the text without a separator:
    // "scenes/Hunt" becomes "scenes/Hunt.json".
    std::filesystem::path file = list.scenes[static_cast<size_t>(buildIndex)];
    file += ".json";
    SceneData data;
    data.source = file.string();
    auto json = ReadJsonFile(file);
    if (!json) return std::nullopt;
    // The name may be missing but not of another type, as it is read as a string below.
    if (!json->is_object() || (json->contains("name") && !(*json)["name"].is_string()) ||
        !json->contains("objects")) {
        Log::Error(fmt::format(kBadScene, data.source));
        return std::nullopt;
    }
    // Only this member is moved out, so the name can still be read from the rest.
    data.objects = std::move((*json)["objects"]);
    if (!CheckObjectTrees(data.objects, data.source)) return std::nullopt;
    data.name = json->value("name", list.scenes[static_cast<size_t>(buildIndex)].filename().string());
    return data;
}

void Apply(SceneData data, int buildIndex) {
    auto& runtime = Runtime::Current();
    Scene& scene = runtime.ReplaceActiveScene(std::move(data.name), buildIndex);
    BuildObjectTrees(data.objects, scene, data.source);   // checked when read: builds every object
    // Noted before GoLive and the event, so code they run that asks Settled is measured against
    // this scene, not the old one.
    LoadState().liveSince = Time::frameCount();
    runtime.GoLive(scene);
    SceneManager::sceneLoaded.Raise(scene);
}

}  // namespace

bool SceneManager::LoadBuildList() { return LoadBuildList(AssetsFolder() / "build.json"); }

bool SceneManager::LoadBuildList(const std::filesystem::path& file) {
    // Not through TheBuildList: with no list read yet it would call back into here without end.
    auto& list = Runtime::Current().Service<BuildList>();
    list.read = true;
    auto json = ReadJsonFile(file);
    if (!json) return false;
    auto bad = [&] {
        Log::Error(fmt::format(kBadBuildList, file.string()));
        return false;
    };
    if (!json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) return bad();
    // Gathered apart, so a bad entry halfway leaves the old list whole.
    std::vector<std::filesystem::path> scenes;
    for (const Json& entry : (*json)["scenes"]) {
        if (!entry.is_string() || !IsSafeRelativePath(entry.get<std::string>())) return bad();
        scenes.push_back(file.parent_path() / entry.get<std::string>());
    }
    list.scenes = std::move(scenes);
    return true;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(TheBuildList().scenes.size()); }

std::string SceneManager::NameInBuild(int buildIndex) {
    const auto& scenes = TheBuildList().scenes;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes.size()) return {};
    return scenes[static_cast<size_t>(buildIndex)].filename().string();
}

void SceneManager::LoadScene(int buildIndex) {
    // A bad index is refused before it counts as pending, so it never shows up in FailedLoads.
    if (!ValidIndex(buildIndex)) return;
    ++LoadState().pendingLoads;
    Runtime::Current().AtEndOfFrame([buildIndex] { LoadEnded(LoadSceneNow(buildIndex)); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!ValidIndex(buildIndex)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    // Empty until the first poll has read the file, which is how the task tells its two polls
    // apart. Shared, as both the task and the end-of-frame step use it.
    auto data = std::make_shared<std::optional<SceneData>>();
    ++LoadState().pendingLoads;
    Runtime::Current().AddFrameTask([op, data, buildIndex] {
        if (!*data) {   // first poll: read the file
            *data = ReadScene(buildIndex);
            if (!*data) {
                LoadEnded(false);
                op->done = true;   // logged; pollers stop waiting, the old scene stays
                return false;
            }
            op->progressValue = 0.9f;
            return true;
        }
        Runtime::Current().AtEndOfFrame([op, data, buildIndex] {
            // The load still counts as pending and is not done while awakes and sceneLoaded
            // handlers run inside Apply.
            Apply(std::move(**data), buildIndex);
            LoadEnded(true);
            op->progressValue = 1;
            op->done = true;
        });
        return false;
    });
    return op;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    auto data = ReadScene(buildIndex);
    // A failed read returns before Apply, so the old scene stays active.
    if (!data) return false;
    Apply(std::move(*data), buildIndex);
    return true;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }

bool SceneManager::CheckScene(int buildIndex) {
    auto data = ReadScene(buildIndex);
    if (!data) return false;
    return BuildObjectTrees(data->objects, Runtime::Current().TemplateScene(), data->source).has_value();
}

int SceneManager::FailedLoads() { return LoadState().failedLoads; }

bool SceneManager::Settled() {
    auto& state = LoadState();
    // A scene that went live in frame 10 is not settled in frame 11, but is from frame 12 on if no
    // load is pending.
    return state.pendingLoads == 0 && Time::frameCount() > state.liveSince + 1;
}

}  // namespace engine
