// The stores' remote texts: overwrite through the field tables, bad texts refused whole, and the
// write-back in field order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/data/DataFiles.h"
#include "game/services/remoteconfig/RemoteTexts.h"
#include "tests/support/RemoteWorld.h"

namespace {

using hunt::AdsPriority;
using hunt::RemoteData;

// GoogleTest builds a new fixture, and so a new world with its stores and log, for each test. What
// one test writes into a store is not seen by the next.
class RemoteStores : public ::testing::Test {
protected:
    // Turns the whole store into one JSON string, so a single comparison covers every field that
    // is written out. The store pointer is dereferenced unchecked, so the store of that kind must
    // exist in the world.
    std::string Dump(RemoteData kind) { return engine::WriteFields(*hunt::RemoteStore(kind)).dump(); }
    test::RemoteWorld world;
};

// The starting values are of two kinds: fields that the text names, which must change, and fields
// that it leaves out, which must stay.
TEST_F(RemoteStores, APartialAdsTextChangesOnlyItsFieldsAndArraysReplace) {
    auto& ads = world.ads();
    ads.smallBannerID = "scene-small";
    ads.interstitialID = "scene-inter";
    ads.LoadingAds = {AdsPriority::Admob, AdsPriority::CrossPromo, AdsPriority::Admob};
    ads.safetyMarginForSmallBanners = {1, 2};

    // Only keys that are in the field table matter: notAField belongs to no store and yet the text
    // is accepted. The bad-text test and the round trip below both build on this.
    EXPECT_TRUE(hunt::ApplyRemoteText(RemoteData::AdsDataManager,
                                      R"({"smallBannerID": "remote-small", "LoadingAds": [1],
                                          "safetyMarginForLargeBanners": {"x": 3, "y": 4.5}, "notAField": [1, 2]})",
                                      "ads"));
    EXPECT_EQ(ads.smallBannerID, "remote-small");
    // Three entries become one. Had the array been merged by index, the old second and third
    // entries would still be there. The number 1 is read as the enumerator ApplovinMax.
    EXPECT_EQ(ads.LoadingAds, std::vector<AdsPriority>{AdsPriority::ApplovinMax});
    EXPECT_EQ(ads.safetyMarginForLargeBanners, engine::Vector2(3, 4.5f));
    EXPECT_EQ(ads.interstitialID, "scene-inter");
    EXPECT_EQ(ads.safetyMarginForSmallBanners, engine::Vector2(1, 2));
    EXPECT_EQ(ads.admobBannerTestId, "REPLACE-WITH-SAMPLE-BANNER-ID");   // untouched by the text
}

// Each store starts with something in it, so a store that was cleared or half written before the
// refusal would show up in the dump.
TEST_F(RemoteStores, ABadTextLeavesEveryStoreAsItWas) {
    world.ads().smallBannerID = "scene-small";
    world.tuning().modesPrices = {5, 6};
    world.dealer().cross_Promotion_Data.resize(2);
    std::string deep(600, '[');
    struct Case {
        const char* what;
        std::string text;
    };
    // Every text is tried on all three stores and must fail on each. As unknown keys are accepted,
    // a case that is bad through its values needs a bad field for each store: "wrong type" has
    // smallBannerID for the ads, modesPrices for the tuning and accumulatedFrequency for the
    // promotions. Texts that fail as a whole, such as the HTML page, need no such set.
    const std::vector<Case> cases = {
        {"html with status 200", "<!DOCTYPE html><html><body>Sign in</body></html>"},
        {"malformed", R"({"smallBannerID": "x", "modesPrices": [1,)"},
        {"wrong type", R"({"smallBannerID": 7, "modesPrices": "many", "accumulatedFrequency": "x"})"},
        {"wrong element type", R"({"LoadingAds": ["Admob"], "isModeUnlocked": [1], "cross_Promotion_Data": [{"gameName": 3}]})"},
        {"top-level array", R"([{"smallBannerID": "x"}])"},
        {"blank", " \n\t "},
        {"byte order mark", "\xEF\xBB\xBF{\"smallBannerID\": \"x\", \"modesPrices\": [1]}"},
        {"too deep", "{\"testDeviceIDs\": " + deep},
        {"number out of range", R"({"accumulatedFrequency": 1e300, "safetyMarginForSmallBanners": {"x": 1e300, "y": 0}, "modesPrices": [1e300]})"},
        {"vector without y, fraction for an int, null", R"({"safetyMarginForSmallBanners": {"x": 1}, "modesPrices": [1.5], "corssPrmotionFrequencyOnFail": null})"},
    };
    for (RemoteData kind : {RemoteData::AdsDataManager, RemoteData::GameTunner, RemoteData::OfflineAdsData}) {
        // Taken once per store and not once per case, so a small change left by one text also
        // fails the cases after it.
        const std::string before = Dump(kind);
        for (auto& c : cases) {
            // Clearing here means that the log check below can only be met by a message from this
            // case. The source name passed to both calls must appear in it, so that a reader of
            // the log knows which text was refused.
            world.log.Clear();
            std::string fault;
            EXPECT_FALSE(hunt::TextFitsStore(kind, c.text, "remote text 'x'", &fault)) << c.what;
            EXPECT_FALSE(hunt::ApplyRemoteText(kind, c.text, "remote text 'x'")) << c.what;
            EXPECT_EQ(Dump(kind), before) << c.what;
            EXPECT_TRUE(world.log.ContainsPart("remote text 'x'")) << c.what;
        }
    }
}

// An empty string counts as no text and succeeds, unlike the blank text of spaces and line breaks
// above, which is refused with a message.
TEST_F(RemoteStores, AnEmptyTextChangesNothingQuietly) {
    const std::string before = Dump(RemoteData::AdsDataManager);
    EXPECT_TRUE(hunt::ApplyRemoteText(RemoteData::AdsDataManager, "", "ads"));
    EXPECT_EQ(Dump(RemoteData::AdsDataManager), before);
    EXPECT_EQ(world.log.Count(engine::LogLevel::Warning) + world.log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(RemoteStores, CrossPromotionRecordsComeWholeAndWithoutPictures) {
    // The second record gives only a name. It must still arrive as a complete record, its ad list
    // empty, and the first record's adType 4 must become InterAd.
    ASSERT_TRUE(hunt::ApplyRemoteText(RemoteData::OfflineAdsData, R"({"cross_Promotion_Data": [
        {"gameName": "A", "promotionFrequency": 2, "targetLink": "com.example.a",
         "GameAdsData": [{"adType": 4, "downloadingAddress": "https://example.invalid/a.png", "adTexture": "Zavurav/Cars"}]},
        {"gameName": "B"}]})", "promo"));
    auto& games = world.dealer().cross_Promotion_Data;
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].GameAdsData.at(0).adType, hunt::Cross_Promo_Ad_Type::InterAd);
    EXPECT_FALSE(games[0].GameAdsData[0].adTexture);   // a text names no resource
    EXPECT_EQ(games[1].gameName, "B");
    EXPECT_TRUE(games[1].GameAdsData.empty());
}

TEST_F(RemoteStores, EachStoreWritesItsFieldsBackInOrderAndReadsThemAgain) {
    auto& ads = world.ads();
    ads.smallBannerID = "small";
    ads.testDeviceIDs = {"a", "b"};
    ads.PauseAds = {AdsPriority::CrossPromo};
    ads.safetyMarginForSmallBanners = {0.1f, 2};
    world.tuning().isModeUnlocked = {true, false};
    world.tuning().modesPrices = {0, 500};
    auto& dealer = world.dealer();
    dealer.cross_Promotion_Data.resize(1);
    dealer.cross_Promotion_Data[0].gameName = "A";
    dealer.cross_Promotion_Data[0].GameAdsData.resize(1);

    const auto written = engine::WriteFields(ads);
    std::vector<std::string> keys;
    // The keys come out in the order in which the fields are written, not sorted: interstitialID
    // stands before appOpenAdTestId. The count and the three positions pin that order, so adding
    // or moving an ads field means changing these numbers.
    for (auto& [key, value] : written.items()) keys.push_back(key);
    ASSERT_EQ(keys.size(), 67u);
    EXPECT_EQ(keys.front(), "admobAppID");
    EXPECT_EQ(keys[34], "interstitialID");
    EXPECT_EQ(keys.back(), "appOpenAdTestId");
    // The float 0.1f is written as 0.1, without the extra digits it would show as a double, and a
    // whole float keeps its ".0".
    EXPECT_EQ(written["safetyMarginForSmallBanners"].dump(), R"({"x":0.1,"y":2.0})");
    EXPECT_EQ(engine::WriteFields(world.tuning()).dump(),
              R"({"isMainModeUnlocked":[],"isModeUnlocked":[true,false],"isModeUnlockedOnRewarded":[],)"
              R"("isModeUnlockedWithCash":[],"modesPrices":[0,500]})");
    // The ad record is written without its adTexture, in line with the reading side, where a text
    // cannot set one. Fields never assigned are written with their defaults.
    EXPECT_EQ(engine::WriteFields(dealer).dump(),
              R"({"accumulatedFrequency":0.0,"corssPrmotionFrequencyOnFail":0.0,"cross_Promotion_Data":[{"gameName":"A",)"
              R"("promotionFrequency":0.0,"targetLink":"","GameAdsData":[{"adType":0,"downloadingAddress":"",)"
              R"("adLoaded":false}],"accumulatedChance":0.0}]})");

    for (RemoteData kind : {RemoteData::AdsDataManager, RemoteData::GameTunner, RemoteData::OfflineAdsData}) {
        const std::string text = Dump(kind);
        // One text serves all three stores: each finds one key of its own in it and passes over
        // the other two. This moves the store away from the saved text, so the next call has
        // something to restore.
        ASSERT_TRUE(hunt::ApplyRemoteText(kind, R"({"admobAppID": "other", "modesPrices": [9], "cross_Promotion_Data": []})", "x"));
        ASSERT_TRUE(hunt::ApplyRemoteText(kind, text, "x"));
        EXPECT_EQ(Dump(kind), text);
    }
}

TEST_F(RemoteStores, TheShippedTextsFitTheirStoresAndSetEveryField) {
    struct Case {
        RemoteData kind;
        const char* file;
    };
    for (auto c : {Case{RemoteData::AdsDataManager, "ads_data"}, Case{RemoteData::GameTunner, "game_tuning"},
                   Case{RemoteData::OfflineAdsData, "cross_promotion"}}) {
        std::ifstream in(engine::SourceFolder() / "assets/resources/Kelbrin/RemoteTexts" / (std::string(c.file) + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        std::string fault;
        EXPECT_TRUE(hunt::TextFitsStore(c.kind, text.str(), c.file, &fault)) << fault;
        auto json = engine::Json::parse(text.str());
        // Compares the number of top-level keys with the number of fields the store writes, so a
        // new field in a store also needs its key in the shipped text.
        EXPECT_EQ(json.size(), engine::WriteFields(*hunt::RemoteStore(c.kind)).size()) << c.file;
    }
}

TEST_F(RemoteStores, ALaterCopyOfAStoreRemovesItselfAndTheFirstSurvivesASceneChange) {
    auto* first = &world.ads();
    // The id is kept, not a reference, because the copy's component is gone after the next step
    // and can then only be asked for by id.
    const auto copy = engine::GameObject::Create("AdsDataManager (copy)").AddComponent<hunt::AdsDataManager>().Id();
    EXPECT_EQ(hunt::AdsDataManager::Instance(), first);
    world.Step();
    EXPECT_FALSE(engine::Object::Find(copy));
    // The first store must outlive the scene it was made in. The tuning store is checked as well,
    // since it has to survive the same change.
    world.runtime.GoLive(world.runtime.ReplaceActiveScene("Other", 1));
    world.Step();
    EXPECT_EQ(hunt::AdsDataManager::Instance(), first);
    EXPECT_EQ(hunt::GameTunner::Instance(), &world.tuning());
}

}  // namespace
