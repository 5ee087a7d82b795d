/*
 * Logs a handler's failure as an error naming the event and the cause.
 */
#include "engine/core/Event.h"

#include <fmt/format.h>

namespace engine::detail {

void LogHandlerFailure(const std::string& event, const char* what) {
    Log::Error(fmt::format("A handler of {} failed: {}", event, what));
}

}  // namespace engine::detail
