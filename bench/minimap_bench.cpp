// The minimap and the markers with many objects: registering one more object, and removing it, in
// a scene of 100 and of 100k, and the minimap's refresh per icon.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneFile.h"
#include "engine/present/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/markers/CameraTarget.h"
#include "game/interface/minimap/GPSNavigator.h"
#include "game/interface/minimap/PlaceMapProjectable.h"

namespace {

// Objects in groups of a thousand: the scene's own bookkeeping of root objects is not what is
// measured here.
engine::GameObject& NewObject(const char* name, int i, std::vector<engine::GameObject*>& groups) {
    // Integer division picks the group: objects 0 to 999 share group 0, and object 1000 finds one
    // group present and opens the second. At most one group is added per call, so callers must
    // count i up from 0 without skipping a thousand and pass the same vector each time.
    const size_t group = static_cast<size_t>(i / 1000);
    if (group >= groups.size()) groups.push_back(&engine::GameObject::Create("Group"));
    return engine::GameObject::Create(name, &groups[group]->transform());
}

struct MapScene {
    // Declared before the runtime, which keeps its address, so it is also destroyed after it.
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    hunt::GPSNavigator* nav = nullptr;
    explicit MapScene(int objects) {
        auto& icon = engine::CreateRootObject(runtime.TemplateScene(), "Icon");
        icon.AddComponent<engine::ui::RectTransform>();
        auto& root = engine::GameObject::Create("Minimap");
        // Kept inactive until the template, rectangle and target are assigned, so the navigator
        // does not go live with those fields unset.
        root.SetActive(false);
        nav = &root.AddComponent<hunt::GPSNavigator>();
        nav->objectTemplate = &icon;
        nav->minimapRect = &engine::GameObject::Create("Map", &root.transform()).AddComponent<engine::ui::RectTransform>();
        nav->target = &engine::GameObject::Create("Player");
        root.SetActive(true);
        std::vector<engine::GameObject*> groups;
        for (int i = 0; i < objects; ++i) {
            auto& go = NewObject("Place", i, groups);
            // Lays the places out in rows of 300, one unit apart: object 301 lands at x 1, z 1.
            // The position is set in world space, after parenting.
            go.transform().position({float(i % 300), 0, float(i / 300)});
            go.AddComponent<hunt::PlaceMapProjectable>();
        }
    }
};

void MapObjectOnOff(benchmark::State& state) {
    MapScene scene(static_cast<int>(state.range(0)));
    auto& one = engine::GameObject::Create("One");
    one.AddComponent<hunt::PlaceMapProjectable>();
    // The icons destroyed meanwhile wait for the end of a frame that never comes: only the
    // registry's own cost is measured.
    for (auto _ : state) {
        // Each pass ends with the object active again, so every iteration starts from the same
        // number of active objects.
        one.SetActive(false);
        one.SetActive(true);
    }
}
// The fixed count bounds the icons left waiting, since no frame is stepped. It also becomes part
// of the benchmark's name, which main looks up.
BENCHMARK(MapObjectOnOff)->Arg(100)->Arg(100000)->Iterations(2000);

void MapRefreshPerIcon(benchmark::State& state) {
    MapScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.nav->RefreshMap();
    // One refresh counts as one item per place, so the item rate can be compared between the two
    // sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MapRefreshPerIcon)->Arg(100)->Arg(100000);

void MarkerOnOff(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    auto& marker = engine::CreateRootObject(runtime.TemplateScene(), "Marker");
    marker.AddComponent<hunt::CameraTargetController>();
    auto& managerObject = engine::GameObject::Create("Markers");
    // As with the minimap, the manager goes active only once its template is set.
    managerObject.SetActive(false);
    managerObject.AddComponent<hunt::CameraTargetManager>().targetTemplate = &marker;
    managerObject.SetActive(true);
    engine::GameObject::Create("Eye").AddComponent<engine::Camera>();
    std::vector<engine::GameObject*> groups;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        auto& go = NewObject("Marked", i, groups);
        go.AddComponent<hunt::CameraTarget>().localized = false;
    }
    auto& one = engine::GameObject::Create("One");
    one.AddComponent<hunt::CameraTarget>().localized = false;
    for (auto _ : state) {
        one.SetActive(false);
        one.SetActive(true);
    }
}
BENCHMARK(MarkerOnOff)->Arg(100)->Arg(100000)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    // Each entry gives a label, the large run, the small run and the highest ratio wanted: 300 ns
    // against 200 ns would be 1.5, within 2.0. The names must match in full, so a change to Arg or
    // Iterations above has to be repeated here.
    return bench::RunAndPrintRatios(argc, argv,
                                    {{"map object on/off, 100k / 100 objects", "MapObjectOnOff/100000/iterations:2000",
                                      "MapObjectOnOff/100/iterations:2000", 2.0},
                                     {"marker on/off, 100k / 100 markers", "MarkerOnOff/100000/iterations:2000",
                                      "MarkerOnOff/100/iterations:2000", 2.0}});
}
