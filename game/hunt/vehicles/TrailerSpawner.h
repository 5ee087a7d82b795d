#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/hunt/catalogues/CarsSettings.h"

namespace hunt {

// Inside a car's template (and the garage's preview): spawns the profile's trailer at the anchor
// and hitches it to the car's body with the trailer's joint.
class TrailerSpawner : public engine::Behaviour {
    ENGINE_TYPE(TrailerSpawner, engine::Behaviour)
public:
    static constexpr const char* NO_TRAILER = "Cannot find trailer with id ";
    static constexpr const char* NO_TEMPLATE = "Trailer has no template: ";
    static constexpr const char* NO_HITCH = "Trailer cannot be hitched, no joint on it or no body above the spawner: ";

    bool spawnTrailer = true;   // spawn the profile's trailer when enabled
    engine::Ref<engine::GameObject> spawn;    // parent of the copy
    engine::Ref<engine::GameObject> anchor;   // where the copy stands and the car's hitch point
    std::string defaultId;
    bool customTrailer = false;
    std::string customTrailerId;

    // The hitched, playable trailer when `gameModel` is set, else the garage model (no hitch, no
    // event). A non-empty `customId` names the trailer.
    void SpawnTrailer(bool gameModel, const std::string& customId);
    // Destroys everything under `spawn`.
    void ClearTrailer();

    const hunt::TrailerState* TrailerState() const { return trailerState ? &*trailerState : nullptr; }

    static void Describe(engine::FieldTable<TrailerSpawner>& t) {
        t.Field("spawnTrailer", &TrailerSpawner::spawnTrailer).Field("spawn", &TrailerSpawner::spawn);
        t.Field("anchor", &TrailerSpawner::anchor).Field("defaultId", &TrailerSpawner::defaultId);
        t.Field("customTrailer", &TrailerSpawner::customTrailer);
        t.Field("customTrailerId", &TrailerSpawner::customTrailerId);
        t.Method("ClearTrailer", &TrailerSpawner::ClearTrailer);
    }

protected:
    void OnEnable() override;

private:
    bool Hitch(engine::GameObject& trailer);

    std::optional<hunt::TrailerState> trailerState;
};

}  // namespace hunt
