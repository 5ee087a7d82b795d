// The remote setup against an HTTPS server on loopback.
#include "game/services/remoteconfig/RemoteSetup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/DataFiles.h"
#include "engine/data/SceneManager.h"
#include "game/GameTypes.h"
#include "tests/support/AdsFront.h"
#include "game/services/remoteconfig/RemoteTexts.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/RemoteWorld.h"

namespace {

using hunt::RemoteData;
using test::RemoteWorld;

constexpr const char kBase[] = "/host/";

// Serves remote texts from a local HTTPS server and checks which fields of the scene's components
// they change. The server is declared before the world and so is destroyed after it.
class RemoteSetupOverHttps : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_TRUE(server.Running());
        world.Configure(server.Url(kBase), server.CaFile());
        // Both ids start with recognisable scene values, which lets a test tell a field that was
        // left alone from one that was overwritten.
        world.ads().smallBannerID = "scene-small";
        world.ads().interstitialID = "scene-inter";
    }
    // The path of a file of project "proj" on the host.
    static std::string File(const std::string& name) { return std::string(kBase) + "proj/raw/" + name; }

    test::LoopbackHttpsServer server;
    RemoteWorld world;
};

TEST_F(RemoteSetupOverHttps, FetchedTextsOverwriteOnlyTheirFieldsAndThenTheFlagIsSet) {
    server.Text(File("ads"), R"({"smallBannerID": "remote-small"})");
    server.Text(File("tuning"), R"({"modesPrices": [10, 20]})");
    server.Text(File("promo"), R"({"cross_Promotion_Data": [{"gameName": "A", "promotionFrequency": 3}]})");
    world.MakeSetup({RemoteWorld::Entry(RemoteData::AdsDataManager, "ads", R"({"interstitialID": "fallback"})"),
                     RemoteWorld::Entry(RemoteData::GameTunner, "tuning"),
                     RemoteWorld::Entry(RemoteData::OfflineAdsData, "promo")});
    // The flag must still be down here, since the texts have not been applied yet; code that waits
    // for the flag relies on that order.
    EXPECT_FALSE(hunt::RemoteSetup::isValuesFetched);
    ASSERT_TRUE(world.FinishFetch());

    EXPECT_TRUE(hunt::RemoteSetup::isValuesFetched);
    EXPECT_EQ(world.ads().smallBannerID, "remote-small");
    EXPECT_EQ(world.ads().interstitialID, "scene-inter");   // the fetched text replaced the fallback
    EXPECT_EQ(world.tuning().modesPrices, (std::vector<int>{10, 20}));
    // Applying the promo text also reweighs the dealer, so the single game's weight of 3 is
    // already the total.
    EXPECT_EQ(world.dealer().accumulatedFrequency, 3.f);
    EXPECT_EQ(server.Requests(), 3);
}

// Sends one kind of bad answer per entry: a web page, a JSON array in place of an object, a field
// of the wrong type, a byte order mark, blank text and a 404. Each is dropped for its own entry
// only, and modesPrices still becomes 7 from the good entry that follows the wrong one.
TEST_F(RemoteSetupOverHttps, BadTextsAreSkippedOneByOneAndTheOthersStillApply) {
    server.Text(File("html"), "<html><body>Sign in</body></html>", 200, "text/html");
    server.Text(File("array"), R"([{"smallBannerID": "x"}])");
    server.Text(File("wrong"), R"({"modesPrices": "many"})");
    server.Text(File("good"), R"({"modesPrices": [7]})");
    server.Text(File("bom"), "\xEF\xBB\xBF{\"smallBannerID\": \"bom\"}");
    server.Text(File("blank"), "  \n");
    // An entry whose fetched text is refused falls back to the text it was made with. That works
    // for "html", while the text of "blank" has characters after the object and is refused in its
    // turn, so smallBannerID keeps the scene's value.
    world.MakeSetup({RemoteWorld::Entry(RemoteData::AdsDataManager, "html", R"({"interstitialID": "fallback-1"})"),
                     RemoteWorld::Entry(RemoteData::AdsDataManager, "array"),
                     RemoteWorld::Entry(RemoteData::GameTunner, "wrong"),
                     RemoteWorld::Entry(RemoteData::GameTunner, "good"),
                     RemoteWorld::Entry(RemoteData::AdsDataManager, "bom"),
                     RemoteWorld::Entry(RemoteData::AdsDataManager, "blank", R"({"smallBannerID": "bad"} trailing)"),
                     RemoteWorld::Entry(RemoteData::AdsDataManager, "missing")});
    ASSERT_TRUE(world.FinishFetch());

    EXPECT_TRUE(hunt::RemoteSetup::isValuesFetched);
    EXPECT_EQ(world.ads().interstitialID, "fallback-1");   // the html was not taken; the scene text was
    EXPECT_EQ(world.ads().smallBannerID, "scene-small");
    EXPECT_EQ(world.tuning().modesPrices, std::vector<int>{7});
    for (const char* file : {"html", "array", "wrong", "bom", "blank"})
        EXPECT_TRUE(world.log.ContainsPart(std::string("Remote text '") + file + "' is kept as it was")) << file;
    // The server was given no text for this name, so the failure is logged as a fetch error and
    // not as a refused text.
    EXPECT_TRUE(world.log.ContainsPart("Remote text 'missing' could not be fetched: HTTP 404"));
    EXPECT_TRUE(world.log.ContainsPart("Remote text skipped: remote text 'blank'"));   // its own text is bad too
}

// Texts must be matched to entries by position or name and not by kind, since both entries here
// are for the same component. The stale text would show in smallBannerID if the second entry had
// kept it.
TEST_F(RemoteSetupOverHttps, TwoEntriesOfOneKindEachGetTheirOwnText) {
    server.Text(File("first"), R"({"smallBannerID": "first"})");
    server.Text(File("second"), R"({"interstitialID": "second"})");
    world.MakeSetup({RemoteWorld::Entry(RemoteData::AdsDataManager, "first", "{}"),
                     RemoteWorld::Entry(RemoteData::AdsDataManager, "second", R"({"smallBannerID": "stale"})")});
    ASSERT_TRUE(world.FinishFetch());

    auto& entries = hunt::RemoteSetupService::Get().Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The stored texts are compared too, because the component alone would not show which entry
    // had received which answer.
    EXPECT_EQ(entries[0].data, R"({"smallBannerID": "first"})");
    EXPECT_EQ(entries[1].data, R"({"interstitialID": "second"})");
    EXPECT_EQ(world.ads().smallBannerID, "first");
    EXPECT_EQ(world.ads().interstitialID, "second");
}

TEST_F(RemoteSetupOverHttps, AStalledServerTimesOutAndTheTextsAfterItStillApply) {
    // Configured once more with a timeout argument, so that the stalled request gives up while the
    // test is waiting.
    world.Configure(server.Url(kBase), server.CaFile(), 300);
    server.Stall(File("stall"));
    server.Text(File("after"), R"({"modesPrices": [1]})");
    // The stalled entry comes first on purpose: the one after it can only apply if the timeout
    // lets the fetch move on.
    world.MakeSetup({RemoteWorld::Entry(RemoteData::AdsDataManager, "stall", R"({"smallBannerID": "fallback"})"),
                     RemoteWorld::Entry(RemoteData::GameTunner, "after")});
    ASSERT_TRUE(world.FinishFetch());

    EXPECT_TRUE(world.log.ContainsPart("Remote text 'stall' could not be fetched"));
    EXPECT_EQ(world.ads().smallBannerID, "fallback");
    EXPECT_EQ(world.tuning().modesPrices, std::vector<int>{1});
    EXPECT_TRUE(hunt::RemoteSetup::isValuesFetched);
}

// Covers two refusals at the connection level. A redirect from HTTPS to plain HTTP is not
// followed, and a certificate that cannot be verified ends the request; in both cases the remote
// value must not arrive.
TEST_F(RemoteSetupOverHttps, ARedirectToHttpOrAnUntrustedServerKeepsTheSceneText) {
    server.Redirect(File("moved"), "http://127.0.0.1:1/proj/raw/ads");
    server.Text(File("ads"), R"({"smallBannerID": "remote"})");
    auto& first = world.MakeSetup({RemoteWorld::Entry(RemoteData::AdsDataManager, "moved", R"({"interstitialID": "fallback"})")});
    ASSERT_TRUE(world.FinishFetch());
    EXPECT_EQ(world.ads().interstitialID, "fallback");
    EXPECT_EQ(world.ads().smallBannerID, "scene-small");

    engine::Destroy(&first.gameObject());   // a later setup fetches only once the first is gone
    // Destruction takes effect in a step, so the first setup has to be stepped away before the
    // second is made.
    world.Step();
    world.Configure(server.Url(kBase), "");   // the test's certificate is not trusted now
    world.MakeSetup({RemoteWorld::Entry(RemoteData::AdsDataManager, "ads")});
    ASSERT_TRUE(world.FinishFetch());
    EXPECT_EQ(world.ads().smallBannerID, "scene-small");
    EXPECT_TRUE(world.log.ContainsPart("Remote text 'ads' could not be fetched"));
}

// Destroys the setup and replaces its scene before the fetch has finished. The text must still be
// applied and the flag set, so the fetch must not depend on the component that began it.
TEST_F(RemoteSetupOverHttps, TheFetchGoesOnWhenTheFirstSceneIsLeft) {
    server.Text(File("ads"), R"({"smallBannerID": "remote"})");
    auto& setup = world.MakeSetup({RemoteWorld::Entry(RemoteData::AdsDataManager, "ads")});
    engine::Destroy(&setup.gameObject());
    world.runtime.GoLive(world.runtime.ReplaceActiveScene("Next", 1));
    ASSERT_TRUE(world.FinishFetch());
    // The static instance is cleared with its component; otherwise it would point at a destroyed
    // object.
    EXPECT_EQ(hunt::RemoteSetup::Instance(), nullptr);
    EXPECT_EQ(world.ads().smallBannerID, "remote");
    EXPECT_TRUE(hunt::RemoteSetup::isValuesFetched);
}

TEST_F(RemoteSetupOverHttps, IdsAndWholeTextsAreLoggedAtDebugLevelOnly) {
    server.Text(File("ads"), R"({"smallBannerID": "secret-unit-id"})");
    world.MakeSetup({RemoteWorld::Entry(RemoteData::AdsDataManager, "ads")}, "secret-project");
    world.Configure(server.Url(kBase), server.CaFile());
    ASSERT_TRUE(world.FinishFetch());
    // Checks the lines logged so far for the fetched id, the project name and the scene's own id,
    // which would show up if a whole text were written at a normal level.
    for (auto& line : world.log.Lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("scene-inter"), std::string::npos) << line.text;
    }

    engine::Log::SetDebug(true);
    world.log.Clear();
    // An empty object changes no field, so the logged text still carries the scene's
    // interstitialID, which the last check looks for.
    hunt::RemoteSetupService::LoadData({RemoteWorld::Entry(RemoteData::AdsDataManager, "ads", "{}")});
    // Debug logging is a global switch. It goes off before the next ASSERT, which could leave the
    // test early and keep it on for later tests.
    engine::Log::SetDebug(false);
    ASSERT_FALSE(world.log.Lines().empty());
    EXPECT_EQ(world.log.Lines()[0].level, engine::LogLevel::Debug);
    EXPECT_NE(world.log.Lines()[0].text.find("\"interstitialID\":\"scene-inter\""), std::string::npos);
}

TEST(RemoteSetupWithoutAddress, NothingIsFetchedAndTheSceneTextsApply) {
    RemoteWorld world;
    // Records requests in place of the network, so the empty list below proves that none was
    // attempted.
    engine::net::RecordingWebClient web;
    world.MakeSetup({RemoteWorld::Entry(RemoteData::GameTunner, "tuning", R"({"modesPrices": [3]})")});
    ASSERT_TRUE(world.FinishFetch());
    EXPECT_TRUE(web.requested.empty());
    EXPECT_EQ(world.tuning().modesPrices, std::vector<int>{3});
    EXPECT_TRUE(hunt::RemoteSetup::isValuesFetched);
    EXPECT_TRUE(world.log.Contains("No remote address is configured; the shipped remote texts are used"));
}

// With no entries there is nothing to fetch or apply, yet the flag must still be set, or code
// waiting for it would never go on.
TEST(RemoteSetupWithoutAddress, AnEmptyListSetsTheFlagAtOnce) {
    RemoteWorld world;
    world.MakeSetup({});
    ASSERT_TRUE(world.FinishFetch());
    EXPECT_TRUE(hunt::RemoteSetup::isValuesFetched);
}

TEST(RemoteAddress, KeepsTheBasesSchemeAndHostAndTakesOnlySafeNames) {
    struct Case {
        const char* base;
        const char* project;
        const char* file;
        const char* address;   // none when refused
    };
    // The accepted names use letters, digits, dot, dash and underscore. Refused are an empty
    // project, the name "..", and names holding a slash, ?, %, @ or #. A base must be https, name
    // a host, end in a slash and carry no query or user part.
    const Case cases[] = {
        {"https://host.example/u/", "p-1_A.b", "ads.json", "https://host.example/u/p-1_A.b/raw/ads.json"},
        {"https://127.0.0.1:8443/", "p", "f", "https://127.0.0.1:8443/p/raw/f"},
        {"http://host.example/", "p", "f", nullptr},
        {"https://host.example", "p", "f", nullptr},          // the project would join the host
        {"https://host.example/?q=", "p", "f", nullptr},
        {"https://user@host.example/", "p", "f", nullptr},
        {"https:///", "p", "f", nullptr},
        {"", "p", "f", nullptr},
        {"https://host.example/", "", "f", nullptr},
        {"https://host.example/", "p", "..", nullptr},
        {"https://host.example/", "p/../q", "f", nullptr},
        {"https://host.example/", "p", "a?b", nullptr},
        {"https://host.example/", "p", "a%2f", nullptr},
        {"https://host.example/", "p@evil", "f", nullptr},
        {"https://host.example/", "p", "f#x", nullptr},
    };
    for (auto& c : cases) {
        auto address = hunt::RemoteAddress(c.base, c.project, c.file);
        if (c.address) {
            // The result is an optional, so this has to stop the test before the next line
            // dereferences an empty one.
            ASSERT_TRUE(address) << c.base << c.project << c.file;
            EXPECT_EQ(*address, c.address);
        } else {
            EXPECT_FALSE(address) << c.base << " " << c.project << " " << c.file;
        }
    }
}

// Runs the loading coroutine in a real two-scene build list with an app-open ad already loaded, so
// that its waiting time, the showing of the ad and the scene change can be observed separately.
class LoadingRoutine : public ::testing::Test {
protected:
    void SetUp() override {
        // The types are registered before the scenes are loaded, since scene loading needs them to
        // create its components.
        hunt::RegisterAllTypes();
        ASSERT_TRUE(engine::SceneManager::LoadBuildList((engine::SourceFolder() / "tests/fixtures/services/build/build.json").string()));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
        host = &engine::GameObject::Create("Ads front").AddComponent<hunt::RemoteSetupService>();
        // The host runs the coroutine and must survive the scene change; if it went with the first
        // scene, the routine would stop there.
        engine::DontDestroyOnLoad(host->gameObject());
        ads = std::make_unique<test::AdsFront>(world);
        ads->front->RequestAndLoadAppOpenAd();
        // The load is completed by hand so that the ad is ready before any routine starts. The
        // returned handle counts how often it is shown.
        appOpen = ads->ads.CompleteLoad(engine::sdk::AdFormat::AppOpen);
        ASSERT_TRUE(appOpen);
    }
    // Starts the routine on the lasting host and not on the setup itself. Each call starts another
    // routine, so a test that calls it twice begins a new wait.
    hunt::RemoteSetup& Setup(bool controlling) {
        auto& setup = world.MakeSetup({});
        setup.isControllingLoading = controlling;
        host->StartCoroutine(setup.LoadingRoutine());
        return setup;
    }
    std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

    // Declared before ads, which is built from it, so that ads is destroyed first.
    RemoteWorld world;
    std::unique_ptr<test::AdsFront> ads;
    std::shared_ptr<engine::sdk::RecordingMobileAds::Ad> appOpen;
    hunt::RemoteSetupService* host = nullptr;
};

TEST_F(LoadingRoutine, ShowsTheAppOpenAdAfterEightSecondsThenLoadsTheNextScene) {
    Setup(true);
    // The checks fall on both sides of two moments: at 7.9 seconds nothing has been shown, at 8.1
    // the ad has been shown but the scene is unchanged, and at 8.4 the next scene is active.
    world.RunFor(7.9);
    EXPECT_EQ(appOpen->shows, 0);
    world.RunFor(0.2);
    EXPECT_EQ(appOpen->shows, 1);
    EXPECT_EQ(Scene(), "Splash");
    world.RunFor(0.3);
    EXPECT_EQ(Scene(), "Next");
}

TEST_F(LoadingRoutine, StandsStillWhileTimeIsStopped) {
    Setup(true);
    // Twenty seconds at time scale 0 must not count towards the wait of eight, so the routine
    // waits in scaled time. Once the scale is back at 1 it still needs its full wait.
    engine::Time::timeScale(0);
    world.RunFor(20);
    EXPECT_EQ(appOpen->shows, 0);
    engine::Time::timeScale(1);
    world.RunFor(8.5);
    EXPECT_EQ(Scene(), "Next");
}

TEST_F(LoadingRoutine, WithoutControlOrAfterAnotherSceneCameInItLoadsNothing) {
    // Without control over loading the ad is still asked for after the wait, but the scene stays
    // Splash.
    Setup(false);
    appOpen->throwOnShow = true;   // logged, and the routine goes on
    world.RunFor(9);
    EXPECT_EQ(appOpen->shows, 1);
    EXPECT_TRUE(world.log.ContainsPart("The app-open ad could not be asked for"));
    EXPECT_EQ(Scene(), "Splash");

    Setup(true);
    // Stops in the short gap after the ad and before the routine's own scene load, so that another
    // scene can come in between.
    world.RunFor(8.1);
    engine::SceneManager::LoadScene(1);
    world.RunFor(0.5);
    ASSERT_EQ(Scene(), "Next");
    // Going back to Splash makes a late load visible: if the routine were still going to load, the
    // scene would end as Next.
    engine::SceneManager::LoadScene(0);
    world.RunFor(0.5);
    EXPECT_EQ(Scene(), "Splash");   // the routine did not load on from the scene that replaced its own
}

}  // namespace

namespace {

// Each bad setting is replaced on its own and logged as one warning, so the link, timeout, body
// size and redirects give four. The refused link becomes empty, which is the state in which
// nothing is fetched.
TEST(RemoteRunConfiguration, ValuesOutOfBoundsFallBackAndABadAddressFetchesNothing) {
    test::World world;
    engine::LogCapture log;
    hunt::RemoteSetupSettings settings;
    settings.startingLink = "http://host.example/";
    settings.requestTimeoutSeconds = std::nanf("");
    settings.maxResponseBytes = 0;
    settings.maxRedirects = 99;
    auto& config = hunt::RemoteRunConfiguration::Instance();
    config.Apply(settings);
    EXPECT_EQ(config.startingLink, "");
    EXPECT_EQ(config.web.timeout, std::chrono::milliseconds(15000));
    // The size limit falls back to 1 << 20, which is 1048576 bytes, because a limit of 0 would
    // admit no text.
    EXPECT_EQ(config.web.maxBody, 1u << 20);
    EXPECT_EQ(config.web.maxRedirects, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);

    hunt::RemoteSetupSettings good;
    good.startingLink = "https://host.example/u/";
    good.requestTimeoutSeconds = 2.5f;
    // Zero redirects is a valid choice and must be kept, unlike 99, which falls back to 3.
    good.maxRedirects = 0;
    config.Apply(good);
    EXPECT_EQ(config.startingLink, "https://host.example/u/");
    EXPECT_EQ(config.web.timeout, std::chrono::milliseconds(2500));
    EXPECT_EQ(config.web.maxRedirects, 0);
    const hunt::RemoteSetupSettings placeholders;
    // The configuration is one shared instance, so default settings are applied last and the
    // example address does not stay in it for later tests.
    config.Apply(placeholders);
}

}  // namespace
