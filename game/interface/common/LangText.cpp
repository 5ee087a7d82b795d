/*
 * Asks the current language manager afresh on each call and keeps no copy of the text.
 */
#include "game/interface/common/LangText.h"

#include "game/hunt/Ondri/Locale/LangManager.h"

namespace hunt {

std::string LangText(const std::string& id) {
    auto* manager = Ondri::Locale::LangManager::Instance();
    if (!manager) return {};
    return manager->Get(id).value_or(std::string{});
}

}  // namespace hunt
