#pragma once
// A hunt world with a player on foot: the bus, the player object with the first-person kit, the
// gun handler, the body and input components, the view camera and the scope overlay, and a trace
// of the shots, blows and trap events the bus reports.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/present/Camera.h"
#include "game/hunt/guns/GunHanddle.h"
#include "game/hunt/guns/GunV2.h"
#include "game/hunt/player/FPSInputController.h"
#include "game/hunt/player/PlayerAttackEntity.h"
#include "game/hunt/player/PlayerController.h"
#include "game/interface/widgets/SliderTimer.h"
#include "tests/support/AnimalWorld.h"

namespace test {

inline constexpr int InteractiveLayer = 10;
inline constexpr int CarLayer = 11;

struct PlayerRig {
    engine::GameObject* root = nullptr;
    engine::kits::FirstPersonController* kit = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* gunCamera = nullptr;
    hunt::GunHanddle* handdle = nullptr;
    hunt::PlayerController* controller = nullptr;
    hunt::PlayerAttackEntity* entity = nullptr;
    hunt::FPSInputController* input = nullptr;
    hunt::Scope* scope = nullptr;

    hunt::GunV2* gun() const { return handdle->CurrentGun.Get(); }
};

class PlayerWorld : public AnimalWorld {
public:
    PlayerWorld();
    ~PlayerWorld();

    // The player at `position`, looking along +z; `setup` runs before the object is switched on.
    // The gun handler spawns the profile's gun from the shipped catalogue unless `withGun` is off.
    PlayerRig MakePlayer(engine::Vector3 position = {0, 0, 0}, std::function<void(PlayerRig&)> setup = {},
                         bool withGun = true);
    // A gun of the test's own in the player's hands, in place of the catalogue's; `setup` sets its
    // fields before it is switched on.
    hunt::GunV2& HandGun(PlayerRig& player, std::function<void(hunt::GunV2&)> setup = {});
    // A slider timer of `seconds`, hidden until started.
    hunt::SliderTimer& Timer(float seconds);
    // The HUD's poll of the fire control: the pressed flag on every interface event of `frames` frames.
    void HoldFire(PlayerRig& player, bool pressed, int frames = 1);

    struct Shot {
        int clipAtEvent;
        engine::Vector3 position;
    };
    std::vector<Shot> shots;
    std::vector<std::pair<hunt::Animal*, int>> playerHits;
    engine::GameObject* bus = nullptr;

private:
    std::vector<engine::Subscription> recorders;
};

}  // namespace test
