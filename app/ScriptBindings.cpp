#include "app/ScriptBindings.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/Echo.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneManager.h"
#include "engine/kits/CarController.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/kits/HoldButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/controller/GameController.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/guns/GunHanddle.h"
#include "game/hunt/guns/GunV2.h"
#include "game/hunt/player/FPSInputController.h"
#include "game/hunt/player/PlayerController.h"
#include "game/hunt/vehicles/CarSpawnPoint.h"
#include "game/hunt/vehicles/CarTrunkController.h"
#include "game/hunt/vehicles/UnloadPlace.h"
#include "game/interface/panels/MenuController.h"
#include "game/interface/quests/QuestController.h"
#include "game/interface/tutorials/InGameTutorial.h"
#include "game/services/remoteconfig/RemoteSetup.h"

namespace hunt::app {
namespace {

constexpr const char kNoHold[] = "no press-and-hold control at \"{}\"";
constexpr const char kNoButton[] = "no active button at \"{}\"";
constexpr const char kNotInteractable[] = "the button at \"{}\" does not take clicks now";
constexpr const char kIsHold[] = "\"{}\" is a press-and-hold control: hold it with \"button\" and \"hold\"";
constexpr const char kNoPlayer[] = "no player in the scene";
constexpr const char kNoCar[] = "no car in the scene";
constexpr const char kNoTarget[] = "nothing to aim at";
constexpr const char kGunEmpty[] = "the gun has no rounds left";
constexpr const char kNotHandedOver[] = "waiting for the start-up scene to hand over";
constexpr const char kNotSettled[] = "waiting for the first scene to settle";
constexpr float kRadToDeg = 57.2957795f;
// An animal's body sits about this far above its origin: where a hunter aims.
constexpr float kBodyHeight = 0.8f;

// The scene's part of type T, found once and again only after it is gone: waits ask every frame.
template <class T>
T* Part(engine::Ref<T>& cache) {
    // A failed search leaves the cache empty, so the next call searches again. That lets a wait
    // begin before its object exists.
    if (!cache.Get()) cache = engine::FindObjectOfType<T>();
    return cache.Get();
}

// Found objects, held as refs so that each can be looked up anew after it is gone. Callers must be
// ready for null from both methods.
struct Scene {
    engine::Ref<PlayerController> player;
    engine::Ref<GameController> controller;
    engine::Ref<CarSpawnPoint> spawn;
    engine::Ref<CarTrunkController> trunk;
    engine::Ref<UnloadPlace> unload;

    engine::kits::FirstPersonController* Kit() {
        auto* p = Part(player);
        return p ? p->GetComponent<engine::kits::FirstPersonController>() : nullptr;
    }
    // Only the spawn point is cached; the car is asked of it on every call, so it may be null at
    // first and appear later.
    engine::kits::CarController* Car() {
        auto* s = Part(spawn);
        return s ? s->Car() : nullptr;
    }
};

// The start-up scene (build index 0, holding the remote setup) is still up: its own panel takes
// presses, while an action meant for a later scene waits for it to hand over. A build whose first
// scene is no start-up scene (a test's own) has none.
bool InStartUp() {
    return engine::SceneManager::GetActiveScene().buildIndex == 0 && engine::FindObjectOfType<RemoteSetup>();
}

// A target that is not there: while a scene is still loading (the menu loads the hunt) or the
// start-up scene is still up, the action waits for it, else it fails.
engine::ActionResult Missing(std::string why) {
    if (!engine::SceneManager::Settled()) return engine::ActionResult::NotYet(fmt::format("waiting for its scene: {}", why));
    if (InStartUp()) return engine::ActionResult::NotYet(kNotHandedOver);
    return engine::ActionResult::Failure(std::move(why));
}

// What keeps a shot from being fired: a gun with no rounds left in its clip or pack.
std::string GunBlocker() {
    auto* handle = engine::FindObjectOfType<GunHanddle>();
    const GunV2* gun = handle ? handle->CurrentGun.Get() : nullptr;
    if (gun && !gun->infinityClip && !gun->infinityPack && gun->clip <= 0 && gun->pack <= 0) return kGunEmpty;
    return {};
}

// Brings an angle into [-180, 180], so a turn goes the short way round. fmod leaves a value
// between -360 and 360, so one correction is enough: 350 becomes -10, and -190 becomes 170.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

engine::ActionResult HoldControl(const engine::InputAction& a, bool down) {
    engine::GameObject* go = engine::ui::EventSystem::ObjectAt(a.text);
    auto* hold = go ? go->GetComponent<engine::kits::HoldButton>() : nullptr;
    if (!hold || !hold->isActiveAndEnabled()) {
        // A release after the control was hidden (the player got into the car) is no fault.
        if (!down) return true;
        return Missing(fmt::format(kNoHold, engine::Echo(a.text)));
    }
    engine::ui::PointerEventData data;
    if (down)
        hold->OnPointerDown(data);
    else
        hold->OnPointerUp(data);
    return true;
}

// The nearest animal, live or dead as asked, seen from `from`.
const Animal* NearestAnimal(const engine::Vector3& from, bool dead) {
    // Squared distances order the animals just as real ones would, without the square roots. Null
    // means no animal is in the state asked for.
    const Animal* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Animal* animal : engine::Runtime::Current().FindObjectsOfType<Animal>()) {
        if (animal->IsDead() != dead) continue;
        const float d = engine::Vec::SqrMagnitude(animal->transform().position() - from);
        if (d < bestDistance) {
            bestDistance = d;
            best = animal;
        }
    }
    return best;
}

// "animal": the nearest live animal's body; "carcass": the nearest dead one; "car": the car;
// "unload": the unload place.
bool TargetPoint(Scene& scene, const std::string& name, const engine::Vector3& eye, engine::Vector3& point) {
    // False covers both an unknown name and a target that isn't there; `point` is then left as it
    // was.
    if (name == "animal" || name == "carcass") {
        const Animal* target = NearestAnimal(eye, name == "carcass");
        if (!target) return false;
        point = target->transform().position() + engine::Vector3(0, kBodyHeight, 0);
        return true;
    }
    if (name == "car") {
        auto* car = scene.Car();
        if (!car) return false;
        point = car->transform().position() + engine::Vector3(0, kBodyHeight, 0);
        return true;
    }
    if (name == "unload") {
        auto* place = Part(scene.unload);
        if (!place) return false;
        point = place->transform().position();
        return true;
    }
    return false;
}

// Clicks the button at the action's path, as a tap on it would.
engine::ActionResult Press(const engine::InputAction& a) {
    engine::GameObject* go = engine::ui::EventSystem::ObjectAt(a.text);
    auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled()) {
        if (auto* hold = go ? go->GetComponent<engine::kits::HoldButton>() : nullptr; hold && hold->isActiveAndEnabled())
            return engine::ActionResult::Failure(fmt::format(kIsHold, engine::Echo(a.text)));
        return Missing(fmt::format(kNoButton, engine::Echo(a.text)));
    }
    if (!button->Press()) return engine::ActionResult::Failure(fmt::format(kNotInteractable, engine::Echo(a.text)));
    return true;
}

engine::ActionResult Aim(Scene& scene, const engine::InputAction& a) {
    auto* kit = scene.Kit();
    if (!kit) return Missing(kNoPlayer);
    float yaw = a.value.x, pitch = a.value.y;
    if (!a.text.empty()) {
        auto* view = kit->mainView.Get();
        const engine::Vector3 eye = view ? view->transform().position() : kit->transform().position();
        engine::Vector3 point;
        if (!TargetPoint(scene, a.text, eye, point)) return Missing(kNoTarget);
        const engine::Vector3 d = point - eye;
        yaw = std::atan2(d.x, d.z) * kRadToDeg;
        pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg;
    }
    // The kit scales every aim delta by its sensitivity; a script names the angles themselves.
    const float k = engine::kits::FirstPersonController::aimSensitivity;
    const float scale = k > 0 ? 1 / k : 1;
    kit->AddAimInput(engine::Vector2(WrapDegrees(yaw - kit->Yaw()), kit->Pitch() - pitch) * scale);
    return true;
}

engine::ActionResult Apply(Scene& scene, const engine::InputAction& a) {
    using K = engine::InputAction::Kind;
    switch (a.kind) {
        case K::Press: return Press(a);
        case K::HoldDown: return HoldControl(a, true);
        case K::HoldUp: return HoldControl(a, false);
        case K::Aim: return Aim(scene, a);
        case K::Look:
        case K::Move: {
            auto* kit = scene.Kit();
            if (!kit) return Missing(kNoPlayer);
            const float k = engine::kits::FirstPersonController::aimSensitivity;
            if (a.kind == K::Look) {
                kit->AddAimInput(engine::Vector2(a.value.x, a.value.y) * (k > 0 ? 1 / k : 1));
            } else if (auto* input = kit->GetComponent<FPSInputController>(); input && input->isActiveAndEnabled()) {
                input->OnMove({a.value.x, 0, a.value.y});   // as the on-screen stick does
            } else {
                kit->SetMoveInput({a.value.x, 0, a.value.y});
            }
            return true;
        }
        case K::Steer:
        case K::Throttle:
        case K::Brake: {
            auto* car = scene.Car();
            if (!car) return Missing(kNoCar);
            if (a.kind == K::Steer) car->steerInput(a.value.x);
            if (a.kind == K::Throttle) car->throttleInput(a.value.x);
            if (a.kind == K::Brake) car->brakeInput(a.value.x);
            return true;
        }
        default: return false;
    }
}

}  // namespace

void BindScript(engine::ScriptedInput& input) {
    auto scene = std::make_shared<Scene>();
    input.SetHandler([scene](const engine::InputAction& a) { return Apply(*scene, a); });
    input.SetStartGate([] { return engine::SceneManager::Settled(); }, kNotSettled);
    input.AddCondition("in_menu", [] { return engine::SceneManager::Settled() && engine::FindObjectOfType<MenuController>(); });
    input.AddCondition("animal_in_reach", [] {
        auto* bus = GlobalEvents::Instance();
        if (!bus) return false;
        for (auto& focused : bus->focusedObjects)
            if (dynamic_cast<Animal*>(focused.Get())) return true;
        return false;
    });
    input.AddCondition(
        "animal_dead",
        [] {
            for (Animal* animal : engine::Runtime::Current().FindObjectsOfType<Animal>())
                if (animal->IsDead()) return true;
            return false;
        },
        GunBlocker);
    input.AddCondition("in_hunt", [scene] {
        auto* s = Part(scene->spawn);
        return s && s->Car();
    });
    input.AddCondition("car_near", [scene] {
        auto* p = Part(scene->player);
        return p && p->IsPlayerCarNear();
    });
    input.AddCondition("in_car", [scene] {
        auto* c = Part(scene->controller);
        return c && c->IsPlayerInCar();
    });
    input.AddCondition("on_foot", [scene] {
        auto* c = Part(scene->controller);
        return c && !c->IsPlayerInCar();
    });
    input.AddCondition("car_at_unload", [scene] {
        auto* car = scene->Car();
        auto* place = Part(scene->unload);
        if (!car || !place) return false;
        engine::Vector3 d = car->transform().position() - place->transform().position();
        d.y = 0;
        return engine::Vec::SqrMagnitude(d) <= kUnloadReach * kUnloadReach;
    });
    input.AddCondition("trunk_loaded", [scene] {
        auto* t = Part(scene->trunk);
        return t && t->TotalWeight() > 0;
    });
    // The HUD's tracker shows its collect button: the active quest's count is reached.
    input.AddCondition("quest_ready", [] {
        auto* tracker = engine::FindObjectOfType<QuestController>();
        auto* success = tracker ? tracker->ui.success.Get() : nullptr;
        return success && success->activeInHierarchy();
    });
    input.AddCondition("tutorial_done", [] {
        auto* tutorial = engine::FindObjectOfType<InGameTutorial>();
        return tutorial && tutorial->IsViewed() && !tutorial->IsActive();
    });
    input.AddCondition("trunk_empty", [scene] {
        auto* t = Part(scene->trunk);
        return t && t->TotalWeight() == 0;
    });
}

}  // namespace hunt::app
