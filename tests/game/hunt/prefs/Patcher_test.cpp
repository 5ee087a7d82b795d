/*
 * Checks that Patcher takes SavedVersion from prefs_version, gives 0 when the key is absent, and
 * writes nothing back. The first instance has to be made before the key is set, as it stands for a
 * fresh profile.
 */
#include "game/hunt/prefs/Patcher.h"

#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "tests/support/HuntWorld.h"

namespace {

TEST(Patcher, ReadsTheSavedVersionAndChangesNothing) {
    test::HuntWorld world;
    auto& prefs = engine::Prefs::Current();
    auto& fresh = engine::GameObject::Create("patcher").AddComponent<hunt::Patcher>();
    EXPECT_EQ(fresh.SavedVersion(), 0);
    EXPECT_FALSE(prefs.HasKey("prefs_version"));

    prefs.SetInt("prefs_version", 1);
    auto& saved = engine::GameObject::Create("patcher").AddComponent<hunt::Patcher>();
    EXPECT_EQ(saved.SavedVersion(), 1);
    EXPECT_EQ(prefs.GetInt("prefs_version", -1), 1);
}

}  // namespace
