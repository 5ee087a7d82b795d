#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "game/interface/quests/Quest.h"

namespace hunt {

// The quest catalogue, Zavurav/Quests; its order is the order of the board's cards.
class Quests : public engine::Asset {
    ENGINE_TYPE(Quests, engine::Asset)
public:
    static constexpr const char* FILE_NAME = "Quests";
    static constexpr const char* NOT_FOUND = "Cannot find quest with id : ";
    // Loaded on first use and kept; none (logged) while the resource is missing, tried again then.
    static Quests* Instance();

    std::vector<Quest> quests;

    // The first quest with exactly this id; none for an empty id or one not in the list.
    const Quest* findById(const std::string& id) const;
    // The index of that quest, or -1.
    int IndexOf(const std::string& id) const;
    // The quest the profile has active, when it is in the catalogue.
    const Quest* ActiveQuest() const;

    static void Describe(engine::FieldTable<Quests>& t) { t.Field("quests", &Quests::quests); }

private:
    static engine::Ref<Quests> instance;
};

}  // namespace hunt
