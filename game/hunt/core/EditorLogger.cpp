/*
 * Accepts a text and drops it, so bound calls have no effect.
 */
#include "game/hunt/core/EditorLogger.h"

namespace hunt {

void EditorLogger::Log(std::string) {}

}  // namespace hunt
