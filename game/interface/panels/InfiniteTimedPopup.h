#pragma once
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "game/interface/panels/TimedPopup.h"

namespace hunt {

// A timed popup that starts again each time it has hidden, for as long as it stays active.
class InfiniteTimedPopup : public TimedPopup {
    ENGINE_TYPE(InfiniteTimedPopup, TimedPopup)
public:
    engine::EventList<> onPopupRestart;

    void OnHidden() override;

    static void Describe(engine::FieldTable<InfiniteTimedPopup>& t) {
        t.Field("onPopupRestart", &InfiniteTimedPopup::onPopupRestart);
    }
};

}  // namespace hunt
