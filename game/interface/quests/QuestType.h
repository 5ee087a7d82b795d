#pragma once
#include <cstdint>

namespace hunt {

// Which hunt events advance a quest.
enum class QuestType : int32_t { KILL = 0, CATCH = 1, TRAP_KILL = 2 };

}  // namespace hunt
