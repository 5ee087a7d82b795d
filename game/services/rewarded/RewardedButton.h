#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Button.h"

namespace hunt {

// A button that offers a reward for watching a rewarded ad: tappable while an ad can be shown,
// its reward list invoked when the player earns the reward.
class RewardedButton : public engine::Behaviour {
    ENGINE_TYPE(RewardedButton, engine::Behaviour)
public:
    engine::EventList<> reward_CallBack;
    engine::Ref<engine::ui::Button> btn;

    void Watch_Rewarded_Video(const engine::EventList<>& callBack);

    static void Describe(engine::FieldTable<RewardedButton>& t) { t.Field("reward_CallBack", &RewardedButton::reward_CallBack); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    uint64_t listener = 0;
};

}  // namespace hunt
