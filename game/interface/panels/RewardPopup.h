#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/interface/panels/TimedPopup.h"

namespace hunt {

// Shows money won or spent for a moment.
class RewardPopup : public engine::Behaviour {
    ENGINE_TYPE(RewardPopup, engine::Behaviour)
public:
    engine::Ref<TimedPopup> ui;
    engine::Ref<engine::ui::Text> text;

    static RewardPopup* Instance() { return instance.Get(); }

    // "+ 5" for a reward of one or more, else "- 0", "- -5".
    void Show(int money);

    static void Describe(engine::FieldTable<RewardPopup>& t) {
        t.Field("ui", &RewardPopup::ui).Field("text", &RewardPopup::text);
        t.Method("Show", &RewardPopup::Show);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<RewardPopup> instance;
};

}  // namespace hunt
