/*
 * Looks up interface texts through the language manager, asked for anew on each call; the two
 * functions differ only in what they return when the lookup fails.
 */
#include "game/interface/common/LangText.h"

#include "game/hunt/Ondri/Locale/LangManager.h"

namespace hunt {

std::string LangText(const std::string& id) {
    auto* manager = Ondri::Locale::LangManager::Instance();
    if (!manager) return {};
    return manager->Get(id).value_or(std::string{});
}

std::string LangTextOrId(const std::string& id) {
    auto* manager = Ondri::Locale::LangManager::Instance();
    if (!manager) return id;
    return manager->Get(id).value_or(id);
}

}  // namespace hunt
