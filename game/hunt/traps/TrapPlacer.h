#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "game/interface/widgets/SliderTimer.h"

namespace hunt {

class Trap;

using TrapPlaceResultDelegate = std::function<void(bool placed)>;

// Places a trap under the player after a countdown on the HUD's slider timer, as long as the
// player stands still; tells the caller whether a trap was placed.
class TrapPlacer : public engine::Behaviour {
    ENGINE_TYPE(TrapPlacer, engine::Behaviour)
public:
    static constexpr float PLACING_RANGE = 1;
    static constexpr const char* NO_TRAPS_LEFT = "No traps left to place";
    static constexpr const char* NO_TIMER = "TrapPlacer has no slider timer: the trap is placed at once";
    static constexpr const char* NO_TEMPLATE = "TrapPlacer has no trap template";

    engine::Ref<engine::GameObject> trapTemplate;
    int32_t groundLayers = ~0;
    engine::Ref<SliderTimer> placeTimer;
    engine::EventList<> onEnyTrapActivated;
    engine::EventList<> onPlayerMoved;
    engine::Vector3 startPlacingPos{0, 0, 0};
    bool isOutOfPlacingRange = false;

    // Starts a placement that reports to `result`; a placement already counting down starts over
    // from here and its result is dropped. Refused (result false) while the profile has no trap.
    void Place(TrapPlaceResultDelegate result);
    void Place();
    // A trap on the ground below at once; none when there is no ground.
    Trap* PlaceNew();
    bool IsPlacing() const { return placing; }
    // Takes one trap off the profile's count, never below zero.
    static void TakeOneTrap();

    static void Describe(engine::FieldTable<TrapPlacer>& t) {
        t.Field("trapTemplate", &TrapPlacer::trapTemplate).Field("groundLayers", &TrapPlacer::groundLayers);
        t.Field("placeTimer", &TrapPlacer::placeTimer).Field("onEnyTrapActivated", &TrapPlacer::onEnyTrapActivated);
        t.Field("onPlayerMoved", &TrapPlacer::onPlayerMoved);
        t.Method("Place", static_cast<void (TrapPlacer::*)()>(&TrapPlacer::Place));
    }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void Finish(bool placed);
    void OnTrapStateChanged(bool activated);

    TrapPlaceResultDelegate pending;
    struct PlacedTrap {
        engine::Ref<Trap> trap;
        engine::Subscription activation;
    };
    std::vector<PlacedTrap> placedTraps;
    bool placing = false;   // a countdown runs
};

}  // namespace hunt
