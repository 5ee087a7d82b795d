/*
 * Follows cross-promotion from the stored games to the page that opens. Enabling the
 * OfflineAdsManager panel draws games from the OfflineAdDealer and fills the slots; a check a
 * tenth of a real second later shows or hides each slot by its image, and a press joins store
 * prefix, package id and referrer into an address. Opened pages and log lines are recorded and
 * compared. The resource root is shared by the whole process, so tests that set it clear it again.
 * The later tests need no scene file: weighted pick, billboard, prefix check and show manager.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/os/RecordingOperatingSystem.h"
#include "engine/present/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/offlineads/OfflineAdsManager.h"
#include "game/services/offlineads/OfflineAdsShowManager.h"
#include "game/services/offlineads/PromotedStorePage.h"
#include "game/services/offlineads/Three_D_Ads_Offline.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

namespace {

using hunt::Cross_Promo_Ad_Type;
using hunt::Game_Cross_Promotion_Data;
using hunt::OfflineAdDealer;
using hunt::OfflineAdsManager;

const std::filesystem::path kFixture = engine::SourceFolder() / "tests/fixtures/services/promo";
// Has to equal the store page prefix in the fixture's resources, since the expected addresses are
// built from it.
constexpr const char kStore[] = "https://store.test/apps/details?id=";

// The fixture's menu panel: a cross-promotion store holding one game with only an icon, and a panel
// of three slots (Icon, Banner, InterAd) each with a raw image and a button.
class CrossPromotionPanel : public ::testing::Test {
protected:
    CrossPromotionPanel() {
        hunt::RegisterAllTypes();
        engine::Resources::SetRoot(kFixture / "resources");
        system.application.companyName = "Hunt Studio";
    }
    ~CrossPromotionPanel() override { engine::Resources::SetRoot(""); }
    // The ASSERT_ macros need a void function, so loading sits here and not in the constructor.
    // The step lets the scene's objects start before they are looked up.
    void SetUp() override {
        ASSERT_TRUE(engine::SceneManager::LoadBuildList(kFixture / "build.json"));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
        world.Step();
        ASSERT_NE(dealer(), nullptr);
        auto* go = engine::ui::EventSystem::ObjectAt("Canvas/CrossPromotion");
        ASSERT_NE(go, nullptr);
        panel = go->GetComponent<OfflineAdsManager>();
        ASSERT_NE(manager(), nullptr);
    }

    OfflineAdDealer* dealer() { return OfflineAdDealer::Instance(); }
    OfflineAdsManager* manager() { return panel.Get(); }
    engine::GameObject& slot(const char* name) {
        return manager()->transform().Find(name)->gameObject();
    }
    engine::ui::RawImage& image(const char* name) { return *slot(name).GetComponent<engine::ui::RawImage>(); }
    // Replaces the dealer's random source by a fixed list. The lambda owns the queue and takes one
    // number from the front per call; once the list is used up, it goes on with 0.0.
    void Draws(std::deque<double> draws) {
        dealer()->rand = [d = std::move(draws)]() mutable {
            const double r = d.empty() ? 0.0 : d.front();
            if (!d.empty()) d.pop_front();
            return r;
        };
    }
    // Switches the panel off and on again, as opening the menu does.
    void Reopen() {
        manager()->gameObject().SetActive(false);
        manager()->gameObject().SetActive(true);
    }
    void RunReal(double seconds) { world.RunFor(seconds); }
    // Copies the store's first game and replaces its link and ads, so the other fields keep the
    // fixture's values. The entry and its texture are read through at(0), which throws on an empty
    // store, so call this before clearing it.
    Game_Cross_Promotion_Data Game(std::string link, std::vector<Cross_Promo_Ad_Type> kinds, bool textured = true) {
        Game_Cross_Promotion_Data game = dealer()->cross_Promotion_Data.at(0);
        game.targetLink = std::move(link);
        game.GameAdsData.clear();
        for (auto kind : kinds) {
            hunt::OfflineAdsData ad;
            ad.adType = kind;
            ad.downloadingAddress = "https://example.invalid/p.png";
            if (textured) ad.adTexture = dealer()->cross_Promotion_Data.at(0).GameAdsData.at(0).adTexture;
            game.GameAdsData.push_back(ad);
        }
        return game;
    }

    test::World world;
    engine::os::RecordingOperatingSystem system;
    engine::LogCapture log;
    engine::Ref<OfflineAdsManager> panel;
};

TEST_F(CrossPromotionPanel, AGameWithOnlyAnIconFillsTheIconSlotAndTheOthersFollowTheirImages) {
    ASSERT_NE(dealer()->cross_Promotion_Data[0].GameAdsData[0].adTexture, nullptr);
    RunReal(0.15);   // as the scene opened: only the slot given a picture shows
    EXPECT_TRUE(slot("Icon").activeSelf());
    EXPECT_FALSE(slot("Banner").activeSelf());
    EXPECT_FALSE(slot("InterAd").activeSelf());

    // The store's one game has no picture for these two slots, so filling leaves their images
    // alone and the check copies their state: Banner off keeps its slot hidden, InterAd on shows a
    // slot hidden until now.
    image("Banner").SetEnabled(false);   // the states the two other slots had before
    image("InterAd").SetEnabled(true);
    engine::Time::timeScale(0);          // the menu may sit over a paused hunt
    Reopen();

    EXPECT_EQ(image("Icon").texture, dealer()->cross_Promotion_Data[0].GameAdsData[0].adTexture);
    EXPECT_TRUE(image("Icon").enabled());
    EXPECT_EQ(image("Banner").texture, nullptr);
    // 0.06 s is before the check at 0.1 s; the next 0.1 s brings the time to 0.16 s, past it.
    RunReal(0.06);
    EXPECT_FALSE(slot("InterAd").activeSelf());   // shown only when the check runs
    RunReal(0.1);
    EXPECT_TRUE(slot("Icon").activeSelf());
    EXPECT_FALSE(slot("Banner").activeSelf());
    EXPECT_TRUE(slot("InterAd").activeSelf());

    ASSERT_TRUE(engine::ui::EventSystem::PressButton("Canvas/CrossPromotion/Icon"));
    // The slot has been filled twice by now, at the scene's start and by Reopen, so a listener per
    // filling would put two addresses here after one press.
    EXPECT_EQ(system.opened, (std::vector<std::string>{std::string(kStore) + "com.example.fishing&referrer=utm_source=HuntStudio"}));
    ASSERT_TRUE(engine::ui::EventSystem::PressButton("Canvas/CrossPromotion/Icon"));
    EXPECT_EQ(system.opened.size(), 2u);   // one listener, however often the slot was filled
}

TEST_F(CrossPromotionPanel, TheReferrerIsTheMakersNameWithoutWhiteSpaceAndEncoded) {
    struct Case {
        const char* company;
        const char* referrer;
    };
    // An ampersand left as it is would start another query parameter, so it must come out as %26.
    // The literal before "Co" is split because a hex escape takes in every hex digit that follows,
    // and C is one.
    for (auto c : {Case{"Hunt Studio", "HuntStudio"}, Case{" Hunt\tStudio\n", "HuntStudio"},
                   Case{"Hunt\xC2\xA0Studio\xE3\x80\x80" "Co", "HuntStudioCo"}, Case{"Hunt & Sons", "Hunt%26Sons"},
                   Case{"a#b?c=d", "a%23b%3Fc%3Dd"}, Case{"", ""}}) {
        // The panel is not reopened between cases, so the name has to be read at the press and not
        // when the slot is filled.
        system.application.companyName = c.company;
        system.opened.clear();
        ASSERT_TRUE(slot("Icon").GetComponent<engine::ui::Button>()->Press());
        EXPECT_EQ(system.opened, (std::vector<std::string>{std::string(kStore) + "com.example.fishing&referrer=utm_source=" + c.referrer}))
            << c.company;
    }
}

TEST_F(CrossPromotionPanel, APictureWithoutTextureHidesItsSlotATenthOfARealSecondLaterEvenWhilePaused) {
    dealer()->cross_Promotion_Data = {Game("com.example.fishing", {Cross_Promo_Ad_Type::Icon}, /*textured*/ false)};
    engine::Time::timeScale(0);
    Reopen();
    EXPECT_FALSE(image("Icon").enabled());
    EXPECT_TRUE(slot("Icon").activeSelf());
    // The two waits sit either side of 0.1 s: 0.08 s leaves the slot shown, 0.12 s in all hides
    // it.
    RunReal(0.08);
    EXPECT_TRUE(slot("Icon").activeSelf());
    RunReal(0.04);
    EXPECT_FALSE(slot("Icon").activeSelf());
}

TEST_F(CrossPromotionPanel, ALinkThatIsNotAPackageIdHidesItsSlotWithOneLineAndOpensNothing) {
    // The links break the id's form in different ways: a second query parameter, a full address, a
    // part starting with a digit, an empty part between or after dots, a blank, a slash.
    for (const char* link : {"com.example.fishing&referrer=x", "https://evil.example/", "1com.example", "com..example",
                             "com.example.", "", "com.exa mple", "com.example/../x"}) {
        // The round before left the slot hidden, and earlier openings may have left a listener;
        // both are reset so that the outcome comes from this link alone.
        slot("Icon").SetActive(true);
        slot("Icon").GetComponent<engine::ui::Button>()->onClick.RemoveAllListeners();
        dealer()->cross_Promotion_Data = {Game(link, {Cross_Promo_Ad_Type::Icon})};
        log.Clear();
        Reopen();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << link;
        EXPECT_TRUE(log.ContainsPart("is not a package id")) << link;
        slot("Icon").GetComponent<engine::ui::Button>()->Press();
        RunReal(0.15);
        EXPECT_FALSE(slot("Icon").activeSelf()) << link;
    }
    EXPECT_TRUE(system.opened.empty());
}

TEST_F(CrossPromotionPanel, AnEmptyOrMissingStoreFillsNoSlotAndHidesThemWithoutTheCheck) {
    // The cleared store goes first, since after the second round there is no dealer left to clear.
    for (bool destroyStore : {false, true}) {
        for (const char* name : {"Icon", "Banner", "InterAd"}) {
            slot(name).SetActive(true);
            image(name).texture = nullptr;
        }
        if (destroyStore) {
            engine::Destroy(&dealer()->gameObject());
            world.Step();
        }
        else
            dealer()->cross_Promotion_Data.clear();
        Reopen();
        EXPECT_TRUE(manager()->cross_Promoted_Games.empty());
        for (const char* name : {"Icon", "Banner", "InterAd"}) {
            // No time has run since Reopen, so the hiding is done in the opening itself.
            EXPECT_FALSE(slot(name).activeSelf()) << name;
            EXPECT_EQ(image(name).texture, nullptr) << name;
        }
        // No check runs later to show a slot again.
        slot("InterAd").SetActive(true);
        RunReal(0.3);
        EXPECT_TRUE(slot("InterAd").activeSelf()) << destroyStore;
    }
}

TEST_F(CrossPromotionPanel, EachOpeningDrawsFreshGamesAndClosingForgetsThem) {
    auto a = Game("com.example.fishing", {Cross_Promo_Ad_Type::Icon});
    auto b = Game("com.example.offroad", {Cross_Promo_Ad_Type::Icon});
    a.gameName = "A";
    b.gameName = "B";
    dealer()->cross_Promotion_Data = {a, b};
    for (auto& g : dealer()->cross_Promotion_Data) g.promotionFrequency = 1;
    dealer()->AccumulatedWeights();
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& g : manager()->cross_Promoted_Games) out.push_back(g.gameName);
        return out;
    };
    // Three draws per opening. With equal weights the lower half gives A and the upper half B:
    // 0.1, 0.9, 0.2 give A, B, A, then 0.9, 0.8, 0.1 give B, B, A. Two B in a row show that a
    // drawn game can be drawn again.
    Draws({0.1, 0.9, 0.2, 0.9, 0.8, 0.1});
    Reopen();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "A"}));
    manager()->gameObject().SetActive(false);
    EXPECT_TRUE(manager()->cross_Promoted_Games.empty());
    manager()->gameObject().SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "B", "A"}));
    EXPECT_EQ(slot("Icon").GetComponent<hunt::OfflineAdOnOffController>()->cross_Pormoted_Game.gameName, "B");
    system.opened.clear();
    slot("Icon").GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(system.opened, (std::vector<std::string>{std::string(kStore) + "com.example.offroad&referrer=utm_source=HuntStudio"}));
}

TEST(OfflineAdsManagerPick, PicksTheFirstGameAtOrAboveTheDrawAndClearsItsSum) {
    test::World world;
    auto& manager = engine::GameObject::Create("Panel").AddComponent<OfflineAdsManager>();
    struct Case {
        std::vector<float> weights;
        std::vector<double> sums;
        double r;
        int picked;
        bool found;   // a game's sum reached the draw (and is cleared)
    };
    // The draw is scaled by the total weight. Weights 1, 3, 0 make 4: a draw of 0.2 looks for 0.8
    // and stops at the first sum, 1; 0.5 looks for 2, passes 1 and stops at 4. With sums 0 and 2
    // the target is 1, so the game already cleared is passed over. With both sums 0 nothing
    // reaches 1, and the result is index 0 with no sum changed, the same index an empty list
    // gives.
    for (auto c : {Case{{1, 3, 0}, {1, 4, 4}, 0.2, 0, true}, Case{{1, 3, 0}, {1, 4, 4}, 0.5, 1, true},
                   Case{{1, 3}, {1, 4}, 0.0, 0, true}, Case{{1, 1}, {0, 2}, 0.5, 1, true},
                   Case{{1, 1}, {0, 0}, 0.5, 0, false}, Case{{}, {}, 0.5, 0, false}}) {
        std::vector<Game_Cross_Promotion_Data> list;
        for (size_t i = 0; i < c.weights.size(); ++i) {
            Game_Cross_Promotion_Data g;
            g.promotionFrequency = c.weights[i];
            g.accumulatedChance = c.sums[i];
            list.push_back(g);
        }
        manager.rand = [r = c.r] { return r; };
        EXPECT_EQ(manager.GetRandomAd(list), c.picked) << c.r;
        std::vector<double> expected = c.sums;
        if (c.found) expected[static_cast<size_t>(c.picked)] = 0;
        std::vector<double> sums;
        for (auto& g : list) sums.push_back(g.accumulatedChance);
        EXPECT_EQ(sums, expected) << c.r;
    }
}

// A billboard in the world ahead of the main camera.
TEST(Three_D_Ads_Offline, PressingTheBillboardOpensItsStorePageWithTheProductName) {
    test::World world;
    hunt::RegisterAllTypes();
    engine::Resources::SetRoot(kFixture / "resources");
    engine::os::RecordingOperatingSystem system;
    // The billboard's referrer comes from the product name, where the panel's slots use the
    // company name.
    system.application.productName = "Deer Hunt 3D";
    engine::LogCapture log;
    auto& camera = test::Spawn("Camera", {0, 0, 0});
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    auto& board = test::Spawn("Billboard", {0, 0, 10});
    test::AddBox(board, {4, 4, 1});
    auto& ad = board.AddComponent<hunt::Three_D_Ads_Offline>();
    ad.packageName = "com.example.offroad";
    auto& input = engine::ScriptedInput::Get();
    input.TouchDown(0.1, 1, {960, 540});
    input.TouchUp(0.2, 1, {960, 540});
    world.RunFor(0.3);
    EXPECT_EQ(system.opened, (std::vector<std::string>{std::string(kStore) + "com.example.offroad&referrer=utm_source=DeerHunt3D"}));

    ad.packageName = "com.example.offroad&x=1";
    // Script times count from the start of the run: 0.3 s have passed, so 0.4 and 0.5 fall within
    // the next 0.3 s.
    input.TouchDown(0.4, 1, {960, 540});
    input.TouchUp(0.5, 1, {960, 540});
    world.RunFor(0.3);
    EXPECT_EQ(system.opened.size(), 1u);
    EXPECT_TRUE(log.ContainsPart("Not a package id"));
    engine::Resources::SetRoot("");
}

TEST(PromotedStorePage, APrefixThatIsNotHttpsEndingInIdOpensNothingAndNamesTheFileAndField) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("hunt_promo_" + std::to_string(::getpid()));
    struct Case {
        const char* fields;
        const char* line;   // a part of the one line logged
    };
    // In turn: wrong scheme, wrong ending, right ending without https, and a number where text
    // belongs, whose line is matched by the field name alone.
    for (auto c : {Case{R"({"storePagePrefix": "http://store.test/details?id="})", "Kelbrin/CrossPromotion: storePagePrefix"},
                   Case{R"({"storePagePrefix": "https://store.test/details?q="})", "Kelbrin/CrossPromotion: storePagePrefix"},
                   Case{R"({"storePagePrefix": "mailto:a@b.test?id="})", "Kelbrin/CrossPromotion: storePagePrefix"},
                   Case{R"({"storePagePrefix": 5})", "storePagePrefix"}}) {
        test::World world;
        hunt::RegisterAllTypes();
        std::filesystem::create_directories(root / "Kelbrin");
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before anything reads it.
        std::ofstream(root / "Kelbrin/CrossPromotion.json") << R"({"type": "CrossPromotionSettings", "fields": )" << c.fields << "}";
        engine::Resources::SetRoot(root);
        engine::os::RecordingOperatingSystem system;
        engine::LogCapture log;
        EXPECT_FALSE(hunt::PromotedStorePage::Open("com.example.fishing", "Hunt"));
        EXPECT_TRUE(system.opened.empty());
        EXPECT_TRUE(log.ContainsPart(c.line)) << c.fields;
        EXPECT_TRUE(log.ContainsPart("CrossPromotion")) << c.fields;
    }
    std::filesystem::remove_all(root);
    engine::Resources::SetRoot("");
}

TEST(OfflineAdsShowManager, TheFirstStaysForTheRunAndALaterOneRemovesItsObject) {
    test::World world;
    hunt::RegisterAllTypes();
    engine::os::RecordingOperatingSystem system;
    auto& first = engine::GameObject::Create("Inter").AddComponent<hunt::OfflineAdsShowManager>();
    // A Ref, because this object is expected to be gone after the step and is then asked whether
    // it still exists.
    engine::Ref<engine::GameObject> second = &engine::GameObject::Create("Inter (2)");
    second->AddComponent<hunt::OfflineAdsShowManager>();
    world.Step();
    EXPECT_EQ(hunt::OfflineAdsShowManager::Instance(), &first);
    EXPECT_EQ(first.gameObject().scene(), &world.runtime.SurviveScene());
    EXPECT_FALSE(second);

    first.TaskOnClick("https://store.test/apps/details?id=com.example.fishing");
    first.TaskOnClick("http://store.test/apps/details?id=com.example.fishing");
    first.TaskOnClick("javascript:alert(1)");
    EXPECT_EQ(system.opened, (std::vector<std::string>{"https://store.test/apps/details?id=com.example.fishing"}));
}

}  // namespace
