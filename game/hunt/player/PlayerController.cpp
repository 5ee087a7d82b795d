/*
 * Keeps track of what the player can reach and moves the view on blows and death. Trigger
 * callbacks fill the bus's focusedObjects list and the car reference, and each fixed step prunes
 * dead entries from the list. Health is only read here: a hit just kicks the camera. OnPlayerDead
 * stores the pose that Update then eases the view towards while health is at or below zero.
 */
#include "game/hunt/player/PlayerController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/hunt/guns/GunHanddle.h"
#include "game/hunt/prefs/Utilities.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {

namespace {

// The collider may sit on a child of the interactive object, so the search climbs the parents.
InteractiveObject* InteractiveOf(engine::Collider& other) { return other.gameObject().GetComponentInParent<InteractiveObject>(); }

// Covers an empty reference as well as an object already marked for destruction that the reference
// still reaches.
bool Gone(const engine::Ref<InteractiveObject>& r) { return !r || r->gameObject().IsBeingDestroyed(); }

}  // namespace

void PlayerController::OnEnable() {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) {
        sphere->radius(interactiveRadius);
        sphere->isTrigger(true);
    }
    handdle = GetComponent<GunHanddle>();
    kit = GetComponent<engine::kits::FirstPersonController>();
    globalEvents = GlobalEvents::Instance();
    hitSubscription = GlobalEvents::onPlayerHit.Subscribe([this](Animal* a, int d) { OnPlayerHit(a, d); });
}

// The handler captures this, so the subscription must not outlive the enabled state.
void PlayerController::OnDisable() { hitSubscription.Reset(); }

void PlayerController::OnPlayerHit(Animal*, int) {
    if (health <= 0) return;   // a dead player's view is not shaken any more
    if (auto* k = kit.Get()) k->CameraKick(5, 2);
}

// A carcass eaten or destroyed within reach never sends its exit through a live object: drop it
// here so it cannot block the next pick-up.
void PlayerController::DropGoneObjects() {
    if (auto* bus = globalEvents.Get()) std::erase_if(bus->focusedObjects, Gone);
}

void PlayerController::FixedUpdate() { DropGoneObjects(); }

void PlayerController::OnTriggerStay(engine::Collider& other) {
    const int layer = other.gameObject().layer();
    if (Utilities::IsMaskContainsLayer(interactiveLayers, layer)) {
        auto* bus = globalEvents.Get();
        auto* obj = InteractiveOf(other);
        if (bus && obj && !obj->gameObject().IsBeingDestroyed()) {
            auto& list = bus->focusedObjects;
            // Stay repeats while a collider remains inside, and one object may have several
            // colliders, so the list is searched to hold each object once.
            const bool held = std::any_of(list.begin(), list.end(), [obj](const auto& r) { return r.Get() == obj; });
            if (!held && obj->CanInteract()) list.emplace_back(obj);
        }
    }
    // Each stay names the car again, so with two cars in reach the latest one wins.
    if (Utilities::IsMaskContainsLayer(carLayer, layer))
        car = other.gameObject().GetComponentInParent<engine::kits::VehicleEnterExit>();
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
    const int layer = other.gameObject().layer();
    if (Utilities::IsMaskContainsLayer(interactiveLayers, layer)) {
        auto* bus = globalEvents.Get();
        auto* obj = InteractiveOf(other);
        if (bus && obj) bus->Unfocus(obj);
        DropGoneObjects();
    }
    // Clears the reference even when another car is still in reach; that car's next stay sets it
    // again.
    if (Utilities::IsMaskContainsLayer(carLayer, layer)) car = nullptr;
}

void PlayerController::OnPlayerDead() {
    if (deathShown) return;
    deathShown = true;
    auto* k = kit.Get();
    if (!k) return;
    if (auto* cam = k->gunViewCamera.Get()) cam->SetActive(false);
    k->SetEnabled(false);
    engine::Transform& view = k->mainView ? k->mainView->transform() : k->transform();
    deadPos = view.position() - engine::Vector3{0, 0.5f, 0};
    const engine::Vector3 e = view.eulerAngles();
    // Yaw and roll are kept, so the view tips over facing the way the player was looking.
    deadRot = engine::Quat::Euler(-90, e.y, e.z);
    SendAnalyticsEvent(AnalyticsEvent::PLAYER_DEAD);
}

// Update keeps pulling the view to the dead pose until health is above zero, so health has to be
// raised too.
void PlayerController::Ressurect() {
    auto* k = kit.Get();
    if (!k) return;
    if (auto* cam = k->gunViewCamera.Get()) cam->SetActive(true);
    k->SetEnabled(true);
}

void PlayerController::Update() {
    if (health > 0) {
        deathShown = false;   // healed: the next fall is a new death
        return;
    }
    auto* k = kit.Get();
    if (!k) return;
    engine::Transform& view = k->mainView ? k->mainView->transform() : k->transform();
    const float dt = engine::Time::deltaTime();
    // With a 0.02 s frame the position covers 0.2 of the remaining distance and the rotation 0.14,
    // so both slow down as they near the pose.
    view.position(engine::Vec::Lerp(view.position(), deadPos, 10 * dt));
    view.rotation(engine::Quat::Slerp(view.rotation(), deadRot, engine::Math::Clamp01(7 * dt)));
}

}  // namespace hunt
