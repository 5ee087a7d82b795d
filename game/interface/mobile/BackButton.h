#pragma once
#include "engine/core/FieldTable.h"
#include "engine/ui/OrderedRefs.h"
#include "game/interface/mobile/MobileBehaviour.h"

namespace hunt {

// A button the back key clicks while it is the latest one enabled: the back buttons form a stack.
// Expects a UI button on its own object.
class BackButton : public MobileBehaviour {
    ENGINE_TYPE(BackButton, MobileBehaviour)
public:
    static inline bool IsActive = true;   // switched off while a tutorial holds the screen
    static inline engine::ui::OrderedRefs<BackButton> backButtons;   // the last is the top

    // Clicks the top button as a tap would, once per back-key release however many back buttons
    // hear it.
    void OnBackPressed() override;

    static void Describe(engine::FieldTable<BackButton>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hunt
