/*
 * Loads the shared quest catalogue and finds quests in it by a linear search on their ids.
 */
#include "game/interface/quests/Quests.h"

#include "game/hunt/catalogues/CommonSettings.h"
#include "game/hunt/prefs/PlayerInfo.h"

namespace hunt {

engine::Ref<Quests> Quests::instance;

Quests* Quests::Instance() { return CommonSettings::LoadCatalogue(instance, FILE_NAME); }

int Quests::IndexOf(const std::string& id) const {
    if (id.empty()) return -1;
    for (size_t i = 0; i < quests.size(); ++i)
        if (quests[i].id == id) return static_cast<int>(i);
    return -1;
}

const Quest* Quests::findById(const std::string& id) const {
    const int i = IndexOf(id);
    // Points into the vector, so it holds only while the list is not changed.
    return i < 0 ? nullptr : &quests[static_cast<size_t>(i)];
}

const Quest* Quests::ActiveQuest() const { return findById(PlayerInfo::ActiveQuest()); }

}  // namespace hunt
