#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/stats/LockerBehaviour.h"

namespace hunt {

// Locked until the player pays its cost once; the payment is saved under the hash of prefsTag.
class DefaultLockerBehaviour : public ButtonLockerBehaviour {
    ENGINE_TYPE(DefaultLockerBehaviour, ButtonLockerBehaviour)
public:
    static constexpr const char* NO_WALLET = "Locker: no wallet in the scene to pay with";

    std::string prefsTag = "locker_unlocked";
    engine::Ref<engine::ui::Button> buyButton;
    engine::Ref<engine::ui::Text> text;   // the price
    int cost = 0;

    bool Unlocked() const;
    void SetUnlocked(bool value) const;
    // The buy button: opens the shop when money is short, else pays and opens for good.
    void Buy();

    static void Describe(engine::FieldTable<DefaultLockerBehaviour>& t) {
        t.Field("prefsTag", &DefaultLockerBehaviour::prefsTag)
            .Field("buyButton", &DefaultLockerBehaviour::buyButton)
            .Field("text", &DefaultLockerBehaviour::text)
            .Field("cost", &DefaultLockerBehaviour::cost);
    }

protected:
    void Awake() override;
    bool IsLocked() override { return !Unlocked(); }
};

}  // namespace hunt
