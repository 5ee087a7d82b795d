#pragma once

namespace hunt {

// The quest catalogue, board, cards and HUD tracker.
void RegisterQuestTypes();

}  // namespace hunt
