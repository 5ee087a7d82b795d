/*
 * Replaces the switching off: the panel stays active and fades in again from 0.
 */
#include "game/interface/panels/InfiniteTimedPopup.h"

namespace hunt {

void InfiniteTimedPopup::OnHidden() {
    onPopupRestart.Invoke();
    timer = 0;
    stage = Stage::SHOWING;
}

}  // namespace hunt
