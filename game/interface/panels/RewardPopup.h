#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/hunt/core/SingletoneBehaviour.h"
#include "game/interface/panels/TimedPopup.h"

namespace hunt {

// Shows money won or spent for a moment.
class RewardPopup : public SingletoneBehaviour<RewardPopup> {
    ENGINE_TYPE(RewardPopup, engine::Behaviour)
public:
    engine::Ref<TimedPopup> ui;
    engine::Ref<engine::ui::Text> text;

    // The newest popup; none once it is destroyed.
    static RewardPopup* Instance() { return static_cast<RewardPopup*>(SingletoneBehaviour::Instance()); }
    RewardPopup* GetInstance() const override { return Instance(); }

    // "+ 5" for a reward of one or more, else "- 0", "- -5".
    void Show(int money);

    static void Describe(engine::FieldTable<RewardPopup>& t) {
        t.Field("ui", &RewardPopup::ui).Field("text", &RewardPopup::text);
        t.Method("Show", &RewardPopup::Show);
    }

protected:
    void Awake() override;
};

}  // namespace hunt
