/*
 * Passes each profile property through to the current preferences store under a key hashed from
 * its name, keeping no copy here.
 */
#include "game/hunt/prefs/PlayerInfo.h"

#include "engine/data/Prefs.h"
#include "game/hunt/prefs/GenerateTag.h"

namespace hunt {
namespace {

// Read and Write must build the key the same way; a changed name or hash would leave values saved
// earlier unread under their old key.
std::string Read(const char* name) { return engine::Prefs::Current().GetString(GenerateTag::Key(name), ""); }
void Write(const char* name, const std::string& value) {
    engine::Prefs::Current().SetString(GenerateTag::Key(name), value);
}

}  // namespace

std::string PlayerInfo::CurrentGun() { return Read(GUN_NAME); }
void PlayerInfo::SetCurrentGun(const std::string& id) { Write(GUN_NAME, id); }
std::string PlayerInfo::CurrentCar() { return Read(CAR_NAME); }
void PlayerInfo::SetCurrentCar(const std::string& id) { Write(CAR_NAME, id); }
std::string PlayerInfo::CurrentTrailer() { return Read(TRAILER_NAME); }
void PlayerInfo::SetCurrentTrailer(const std::string& id) { Write(TRAILER_NAME, id); }
std::string PlayerInfo::ActiveQuest() { return Read(QUEST_NAME); }
void PlayerInfo::SetActiveQuest(const std::string& id) { Write(QUEST_NAME, id); }
// Kept as an integer, so it bypasses the text helpers; an unsaved count reads as 0.
int32_t PlayerInfo::TrapsCount() { return engine::Prefs::Current().GetInt(GenerateTag::Key(TRAPS_NAME), 0); }
void PlayerInfo::SetTrapsCount(int32_t count) { engine::Prefs::Current().SetInt(GenerateTag::Key(TRAPS_NAME), count); }

}  // namespace hunt
