/*
 * Builds the resource path shared by the catalogues and words their warning about negative values.
 */
#include "game/hunt/catalogues/CommonSettings.h"

#include <fmt/format.h>

#include "engine/core/Echo.h"
#include "engine/core/Log.h"

namespace hunt {

std::string CommonSettings::GenerateResourcePath(std::string_view fileName) {
    return fmt::format("{}/{}", FOLDER_NAME, fileName);
}

void CommonSettings::WarnIfNegative(std::string_view fileName, const std::string& record, std::string_view id,
                                    std::string_view field, int value) {
    // Zero is accepted, so a free item gives no warning; a negative value is only reported, never
    // corrected.
    if (value >= 0) return;
    engine::Log::Warning(fmt::format("{}: {} ({}).{} is {}, below zero", GenerateResourcePath(fileName), record,
                                     engine::Echo(id), field, value));
}

}  // namespace hunt
