/*
 * Checks that PlayerInfo is a thin layer over the prefs: a setter writes through under a fixed
 * hashed key and a getter reads the store again. The four choices are kept as strings and the trap
 * count as an int.
 */
#include "game/hunt/prefs/PlayerInfo.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/data/Prefs.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::PlayerInfo;

TEST(PlayerInfo, AFreshProfileHasNoChoicesAndNoTraps) {
    test::HuntWorld world;
    EXPECT_EQ(PlayerInfo::CurrentGun(), "");
    EXPECT_EQ(PlayerInfo::CurrentCar(), "");
    EXPECT_EQ(PlayerInfo::CurrentTrailer(), "");
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "");
    EXPECT_EQ(PlayerInfo::TrapsCount(), 0);
}

TEST(PlayerInfo, EachChoiceIsWrittenAtOnceUnderItsHashedKey) {
    test::HuntWorld world;
    struct Case {
        std::function<void(const std::string&)> set;
        std::function<std::string()> get;
        // Written out as literal text, so a change to the hash or to a key's name, which would cut
        // players off from their saved choices, fails here.
        const char* key;
    } cases[] = {
        {PlayerInfo::SetCurrentGun, PlayerInfo::CurrentGun, "1291080362"},
        {PlayerInfo::SetCurrentCar, PlayerInfo::CurrentCar, "818976438"},
        {PlayerInfo::SetCurrentTrailer, PlayerInfo::CurrentTrailer, "-527820749"},
        {PlayerInfo::SetActiveQuest, PlayerInfo::ActiveQuest, "1734024345"},
    };
    auto& prefs = engine::Prefs::Current();
    for (const auto& c : cases) {
        c.set("item_1");
        EXPECT_EQ(prefs.GetString(c.key, "<none>"), "item_1") << c.key;
        // Changes the store without going through PlayerInfo: a getter that cached its value would
        // still answer item_1.
        prefs.SetString(c.key, "item_2");
        EXPECT_EQ(c.get(), "item_2") << "nothing is kept in memory";
    }
    PlayerInfo::SetTrapsCount(3);
    EXPECT_EQ(prefs.GetInt("-147810448", -1), 3);
}

}  // namespace
