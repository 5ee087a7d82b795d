// The shipped menu's cross-promotion panel, filled from the store the first scene brings along.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneManager.h"
#include "engine/os/RecordingOperatingSystem.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/offlineads/OfflineAdOnOffController.h"
#include "game/services/offlineads/OfflineAdsManager.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/ShippedBuild.h"

namespace {

TEST(MenuCrossPromotion, TheMenusPanelDrawsFromTheShippedStoreAndHidesSlotsWithoutPictures) {
    hunt::ResetRunState();
    test::HuntWorld world;
    engine::os::RecordingOperatingSystem system;
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(test::kStartScene));
    world.StepFrames(3);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(test::kMenuScene));
    world.StepFrames(2);

    // The store came along with the first scene's services, holding the shipped games.
    const hunt::OfflineAdDealer* dealer = hunt::OfflineAdDealer::Instance();
    ASSERT_NE(dealer, nullptr);
    ASSERT_FALSE(dealer->cross_Promotion_Data.empty());
    engine::GameObject* panel = test::HuntWorld::Find("UI/CrossPromotion");
    ASSERT_NE(panel, nullptr);
    auto* manager = panel->GetComponent<hunt::OfflineAdsManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    ASSERT_EQ(manager->offlineAdsShowManager.size(), 3u);
    ASSERT_EQ(manager->cross_Promoted_Games.size(), 3u);   // one drawn game per slot
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const hunt::OfflineAdOnOffController* slot = manager->offlineAdsShowManager[i].Get();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->cross_Pormoted_Game.gameName, manager->cross_Promoted_Games[i].gameName);
        EXPECT_FALSE(slot->gameObject().GetComponent<engine::ui::RawImage>()->enabled());
    }

    // Offline the shipped text brings no pictures: a tenth of a second on, every slot is hidden.
    world.RunFor(0.2);
    for (const char* name : {"Icon", "Banner", "InterAd"}) {
        SCOPED_TRACE(name);
        engine::Transform* slot = panel->transform().Find(name);
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->gameObject().activeSelf());
    }
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(system.opened.empty());
    hunt::ResetRunState();
}

}  // namespace
