#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/input/ColliderPresses.h"

namespace hunt {

// A promoted game's billboard in the world: pressing its collider opens the game's store page.
class Three_D_Ads_Offline : public engine::Behaviour, public engine::IColliderPressHandler {
    ENGINE_TYPE(Three_D_Ads_Offline, engine::Behaviour)
public:
    std::string packageName;   // the promoted game's package id

    void OnColliderPressed() override;

    static void Describe(engine::FieldTable<Three_D_Ads_Offline>& t) {
        t.Field("packageName", &Three_D_Ads_Offline::packageName);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
