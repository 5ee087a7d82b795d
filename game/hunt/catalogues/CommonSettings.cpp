#include "game/hunt/catalogues/CommonSettings.h"

#include <fmt/format.h>

namespace hunt {

std::string CommonSettings::GenerateResourcePath(std::string_view fileName) {
    return fmt::format("{}/{}", FOLDER_NAME, fileName);
}

}  // namespace hunt
