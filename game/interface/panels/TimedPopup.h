#pragma once
#include "engine/core/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/panels/GUIGroup.h"

namespace hunt {

// A panel that hides itself after staying shown for a while, optionally flying in from one
// rectangle's pose and out to another's.
class TimedPopup : public GUIGroup {
    ENGINE_TYPE(TimedPopup, GUIGroup)
public:
    float durationSeconds = 60;
    engine::Ref<engine::ui::RectTransform> showFrom;
    engine::Ref<engine::ui::RectTransform> hideTo;

    void OnShown() override;
    void Refresh() override;

    static void Describe(engine::FieldTable<TimedPopup>& t) {
        t.Field("durationSeconds", &TimedPopup::durationSeconds);
        t.Field("showFrom", &TimedPopup::showFrom).Field("hideTo", &TimedPopup::hideTo);
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void RestorePose();
    engine::Ref<engine::ui::RectTransform> self;
    engine::Vector3 originPos{0, 0, 0};
    engine::Vector3 originRot{0, 0, 0};
    engine::Vector3 originScale{1, 1, 1};
};

}  // namespace hunt
