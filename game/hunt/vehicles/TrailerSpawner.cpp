/*
 * Chooses a trailer id, finds it in the catalogue and instantiates the matching template. The game
 * model is also joined to the car's body and announced through GlobalEvents, while the garage
 * model is only placed. ClearTrailer destroys whatever sits under the spawn object.
 */
#include "game/hunt/vehicles/TrailerSpawner.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"

namespace hunt {

void TrailerSpawner::OnEnable() {
    if (spawnTrailer) SpawnTrailer(true, {});
}

void TrailerSpawner::SpawnTrailer(bool gameModel, const std::string& customId) {
    std::string id;
    // The caller's id wins, then the custom one, then the profile's, then the default. With
    // customTrailer set, customTrailerId is used even when empty.
    if (!customId.empty()) id = customId;
    else if (customTrailer) id = customTrailerId;
    else if (const std::string current = PlayerInfo::CurrentTrailer(); !current.empty()) id = current;
    else id = defaultId;

    auto* cars = CarsSettings::Instance();
    const hunt::TrailerState* found = cars ? cars->FindTrailerById(id) : nullptr;
    if (!found) {
        trailerState.reset();
        engine::Log::Info(NO_TRAILER + id);
        return;
    }
    trailerState = *found;
    auto* tmpl = (gameModel ? trailerState->template_ : trailerState->garageTemplate).Get();
    if (!tmpl) {
        engine::Log::Error(NO_TEMPLATE + id);
        return;
    }
    const engine::Transform& at = anchor ? anchor->transform() : transform();
    engine::Transform* parent = spawn ? &spawn->transform() : nullptr;
    auto* copy = engine::Instantiate(*tmpl, at.position(), at.rotation(), parent);
    if (!copy || !gameModel) return;
    // A failed hitch is only logged; the trailer stays and is still announced.
    if (!Hitch(*copy)) engine::Log::Error(NO_HITCH + id);
    GlobalEvents::OnTrailerSpawned(*trailerState, *copy);
}

bool TrailerSpawner::Hitch(engine::GameObject& trailer) {
    auto* body = GetComponentInParent<engine::Rigidbody>();
    auto* joint = trailer.GetComponent<engine::ConfigurableJoint>();
    if (!body || !joint) return false;
    // Turned off first, so that the joint does not work out its own connected anchor in place of
    // the one set below.
    joint->autoConfigureConnectedAnchor(false);
    joint->connectedBody(body);
    // The hitch point in the car body's own space (the anchor's local position when it sits
    // right under the body's object).
    const engine::Vector3 hitch = anchor ? anchor->transform().position() : transform().position();
    // With an unrotated, unscaled body at (0, 0, 5), a hitch at (0, 1, 2) becomes (0, 1, -3).
    joint->connectedAnchor(body->transform().InverseTransformPoint(hitch));
    return true;
}

void TrailerSpawner::ClearTrailer() {
    auto* parent = spawn.Get();
    if (!parent) return;
    for (const auto& child : parent->children()) engine::Destroy(child.get());
}

}  // namespace hunt
