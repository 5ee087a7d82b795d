// The shipped first scene: the splash that moves on 8.5 real seconds in, its consent panel, and
// loading it again without making any of its long-lived services twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/os/RecordingOperatingSystem.h"
#include "engine/sdk/ProgressionAnalytics.h"
#include "engine/sdk/RecordingConsentPlatform.h"
#include "engine/sdk/RecordingMobileAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/hunt/sound/StaticSoundManager.h"
#include "game/interface/stats/UserStatistics.h"
#include "game/services/ads/AdsConsentController.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/analytics/AppAnalyticsStarter.h"
#include "game/services/analytics/ProgressAnalyticsStarter.h"
#include "game/services/gameservices/GameServicesInstance.h"
#include "game/services/general/AdsDataManager.h"
#include "game/services/general/GDPRCompliance.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/remoteconfig/GameTunner.h"
#include "game/services/remoteconfig/RemoteSetup.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/SceneBuild.h"

using engine::sdk::AdFormat;
using engine::sdk::ConsentStatus;
using engine::sdk::RecordingConsentPlatform;
using hunt::GDPRCompliance;

namespace {

constexpr const char kAppOpenNotReady[] = "App open ad is not ready yet.";
constexpr const char kNoNextScene[] = "There is no scene after build index 0 to load";

// The shipped first scene on a manual clock, with every platform service a recording one. By
// default the next scene of the build is the small preloader scene.
class FirstScene {
public:
    explicit FirstScene(std::vector<std::string> scenes = {"scenes/Start", "scenes/Preloader"}) : build(scenes) {
        hunt::ResetRunState();
        build.Use();
    }
    ~FirstScene() {
        engine::Time::timeScale(1);
        hunt::ResetRunState();
    }

    // Opens the scene and runs its first frame. A returning player's consent lets the ads service
    // start, and the app-open ad is then held; a new player is shown the consent form.
    void Open(bool returningPlayer = true) {
        consent.status = returningPlayer ? ConsentStatus::Obtained : ConsentStatus::Required;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
        world.Step();
        if (!returningPlayer) return;
        ads.CompleteInitialize(engine::sdk::InitializationStatus{{{"Local", "Ready"}}});
        appOpen = ads.CompleteLoad(AdFormat::AppOpen);
        ASSERT_TRUE(appOpen);
    }
    // Real seconds since the scene opened.
    double Since() const { return world.clock.RealSeconds(); }
    void RunUntil(double seconds) { world.RunFor(seconds - Since()); }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }
    int Privacy() const { return engine::Prefs::Current().GetInt("Privacy", -1); }
    // The button's own press: the panel is hidden from a player who has answered, its operations stay.
    bool Press(const std::string& button) {
        auto* go = test::HuntWorld::Find("Consent/Panel/" + button);
        auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr;
        if (!b) return false;
        b->onClick.Invoke();
        return true;
    }
    bool PanelShown() const {
        auto* panel = test::HuntWorld::Find("Consent/Panel");
        return panel && panel->activeInHierarchy();
    }
    int Lines(const char* text) const {
        const auto texts = world.log.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    int AppOpenAsks() const { return Lines(kAppOpenNotReady) + (appOpen ? appOpen->shows : 0); }

    test::HuntWorld world;
    test::SceneBuild build;
    engine::os::RecordingOperatingSystem system;
    engine::sdk::RecordingMobileAds ads;
    RecordingConsentPlatform consent;
    engine::sdk::RecordingProgressionAnalytics progression;
    std::shared_ptr<engine::sdk::RecordingMobileAds::Ad> appOpen;
};

TEST(GDPRCompliance, TheAppOpenAdIsAskedForAtEightSecondsAndTheNextSceneComesAtEightAndAHalfWhateverIsPressed) {
    struct Case {
        const char* name;
        int privacy;          // stored before the scene opens; -1: none
        const char* button;   // pressed 3 s in; none: nothing
    } cases[] = {
        {"nothing pressed", -1, nullptr},
        {"play on a first run", -1, "Play"},
        {"play after consent", 1, "Play"},
        {"consent given", -1, "Agree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirstScene s;
        if (c.privacy >= 0) engine::Prefs::Current().SetInt("Privacy", c.privacy);
        s.Open();
        EXPECT_TRUE(s.system.neverSleep);
        s.RunUntil(3);
        if (c.button) {
            EXPECT_TRUE(s.Press(c.button));
        }
        s.RunUntil(7.95);
        EXPECT_EQ(s.appOpen->shows, 0);
        s.RunUntil(8.05);
        EXPECT_EQ(s.appOpen->shows, 1);
        s.RunUntil(8.45);
        EXPECT_EQ(s.Scene(), "Start");
        s.RunUntil(8.55);
        EXPECT_EQ(s.Scene(), "Preloader");
        s.RunUntil(13);   // a second routine went with its scene: nothing more is asked for
        EXPECT_EQ(s.AppOpenAsks(), 2);   // the splash's and the remote setup's
        EXPECT_EQ(s.Scene(), "Preloader");
    }
}

// The consent form stops scaled time, not the splash: the scene changes on time, and the time
// scale comes back when the form is done, from the consent component kept with the ads front.
TEST(GDPRCompliance, AConsentFormUpLongerThanTheSplashHoldsScaledTimeButNotTheSceneChange) {
    FirstScene s;
    s.Open(/*returningPlayer*/ false);
    ASSERT_TRUE(RecordingConsentPlatform::Answer(s.consent.updates));
    ASSERT_EQ(s.consent.forms.size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const float scaled = engine::Time::time();
    s.RunUntil(7.95);
    EXPECT_EQ(s.AppOpenAsks(), 0);
    s.RunUntil(8.05);
    EXPECT_EQ(s.AppOpenAsks(), 1);   // the splash's; no ad could load yet
    s.RunUntil(8.6);
    EXPECT_EQ(s.Scene(), "Preloader");
    s.RunUntil(20);
    EXPECT_EQ(engine::Time::time(), scaled);
    EXPECT_EQ(s.AppOpenAsks(), 1);   // the remote setup's routine waits in scaled time

    auto* front = hunt::AdsStarter::Instance();
    ASSERT_TRUE(front);
    EXPECT_TRUE(front->_consentController.Get());   // it left the first scene with the front
    s.consent.status = ConsentStatus::Obtained;
    ASSERT_TRUE(RecordingConsentPlatform::Answer(s.consent.forms));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    s.world.RunFor(8.3);
    EXPECT_GT(engine::Time::time(), scaled + 8);
    EXPECT_EQ(s.AppOpenAsks(), 2);
    EXPECT_EQ(s.Scene(), "Preloader");   // the remote setup does not load a scene of its own
}

// The panel asks a player who has not answered yet, whatever else the profile holds; a stored
// answer, given or withdrawn, is not asked for again.
TEST(GDPRCompliance, ThePanelIsShownUntilThePlayerHasAnswered) {
    struct Case {
        int privacy;   // -1: none stored
        bool shown;
    } cases[] = {{-1, true}, {0, false}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.privacy);
        FirstScene s({"scenes/Start"});
        if (c.privacy >= 0) engine::Prefs::Current().SetInt("Privacy", c.privacy);
        s.Open();
        EXPECT_EQ(s.PanelShown(), c.shown);
        if (!c.shown) continue;
        ASSERT_TRUE(s.Press("Agree"));
        EXPECT_TRUE(s.PanelShown()) << "an answer in this scene leaves the panel as it is";
    }
    FirstScene s({"scenes/Start"});
    engine::Prefs::Current().SetString("Privacy", "yes");   // no answer this build stores
    s.Open();
    EXPECT_TRUE(s.PanelShown());
}

// The play button: first-run settings while no consent is stored, another splash routine after
// it, nothing for any other stored value. In a build of one scene each routine's end is a line.
TEST(GDPRCompliance, PlayStoresTheFirstRunSettingsOrStartsAnotherSplashByThePrivacyKey) {
    struct Case {
        int privacy;   // -1: none stored
        bool settings;
        int routines;
    } cases[] = {{-1, true, 1}, {0, true, 1}, {1, false, 2}, {2, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.privacy);
        FirstScene s({"scenes/Start"});
        auto& prefs = engine::Prefs::Current();
        if (c.privacy >= 0) prefs.SetInt("Privacy", c.privacy);
        s.Open();
        s.RunUntil(3);
        ASSERT_TRUE(s.Press("Play"));
        EXPECT_EQ(prefs.HasKey("MusicVolume"), c.settings);
        EXPECT_EQ(prefs.HasKey("SoundVolume"), c.settings);
        EXPECT_EQ(prefs.HasKey("ControlSelected"), c.settings);
        if (c.settings) {
            EXPECT_EQ(prefs.GetFloat("MusicVolume", 0), 1.f);
            EXPECT_EQ(prefs.GetFloat("SoundVolume", 0), 1.f);
            EXPECT_EQ(prefs.GetInt("ControlSelected", 0), 1);
        }
        EXPECT_EQ(s.Privacy(), c.privacy);
        s.RunUntil(12);
        EXPECT_EQ(s.Lines(kNoNextScene), c.routines);
        EXPECT_EQ(s.Scene(), "Start");
    }
}

TEST(GDPRCompliance, ConsentStoresOneAndReportsANewUserOnEveryPress) {
    FirstScene s({"scenes/Start"});
    s.Open();
    ASSERT_TRUE(s.Press("Agree"));
    ASSERT_TRUE(s.Press("Agree"));
    EXPECT_EQ(s.Privacy(), 1);
    std::vector<std::string> sent;
    for (auto& call : s.progression.calls)
        if (call.find(GDPRCompliance::NEW_USER_STARTED) != std::string::npos) sent.push_back(call);
    EXPECT_EQ(sent, (std::vector<std::string>{"Start NewUserStarted", "Complete NewUserStarted", "Start NewUserStarted",
                                              "Complete NewUserStarted"}));
    s.RunUntil(12);
    EXPECT_EQ(s.Lines(kNoNextScene), 3);   // the first splash and one per press
}

// Withdrawing loads the first scene again at once: every long-lived service keeps its first
// instance, the copies go, and the splash starts over.
TEST(GDPRCompliance, WithdrawingReloadsTheFirstSceneWithoutMakingAnyServiceTwice) {
    FirstScene s;
    engine::Prefs::Current().SetInt("Privacy", 1);
    s.Open();
    const engine::Ref<GDPRCompliance> splash = GDPRCompliance::Instance();
    // Handles, not addresses: a copy made after the first is gone may sit where it was.
    auto services = [] {
        return std::vector<engine::Ref<engine::Component>>{
            hunt::AdsStarter::Instance(),           hunt::AdsStarter::Instance()->_consentController.Get(),
            hunt::AdsDataManager::Instance(),       hunt::GameTunner::Instance(),
            hunt::OfflineAdDealer::Instance(),      hunt::RemoteSetup::Instance(),
            hunt::AppAnalyticsStarter::Instance(),  hunt::ProgressAnalyticsStarter::Instance(),
            hunt::GameServicesInstance::Instance(), hunt::UserStatistics::Instance(),
            hunt::StaticSoundManager::Instance()};
    };
    const auto first = services();
    for (auto& service : first) ASSERT_TRUE(service.Get());

    s.RunUntil(5);
    ASSERT_TRUE(s.Press("Withdraw"));
    EXPECT_EQ(s.Privacy(), 0);
    s.world.StepFrames(2);   // the scene comes in at the end of the frame; its copies go a frame later
    EXPECT_EQ(s.Scene(), "Start");
    EXPECT_FALSE(splash.Get());
    EXPECT_TRUE(GDPRCompliance::Instance());
    const auto now = services();
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(first[i].Get());
        EXPECT_EQ(now[i].Get(), first[i].Get());
    }
    EXPECT_EQ(engine::FindObjectsOfType<hunt::AdsStarter>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::AdsConsentController>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::AdsDataManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::GameTunner>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::OfflineAdDealer>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::RemoteSetup>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::AppAnalyticsStarter>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::ProgressAnalyticsStarter>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::GameServicesInstance>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::UserStatistics>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::StaticSoundManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<GDPRCompliance>().size(), 1u);
    EXPECT_EQ(s.Lines("Initializing the mobile ads service."), 1);
    EXPECT_EQ(s.Lines("No remote address is configured; the shipped remote texts are used"), 1);   // one fetch

    // The old splash went with its scene; the new one moves on 8.5 s after the reload.
    const double reloaded = s.Since();
    s.RunUntil(reloaded + 8.4);
    EXPECT_EQ(s.Scene(), "Start");
    s.RunUntil(reloaded + 8.6);
    EXPECT_EQ(s.Scene(), "Preloader");
}

TEST(GDPRCompliance, ThePolicyButtonOpensItsHttpsAddressAndNothingElseIsHandedOver) {
    FirstScene s;
    s.Open();
    EXPECT_TRUE(engine::ui::EventSystem::Find());   // the panel's buttons take touches
    ASSERT_TRUE(s.Press("Policy"));
    ASSERT_EQ(s.system.opened.size(), 1u);
    EXPECT_EQ(s.system.opened[0].rfind("https://", 0), 0u) << s.system.opened[0];
    for (const char* refused : {"http://example.com/privacy", "javascript:alert(1)", "file:///etc/passwd", ""})
        GDPRCompliance::Instance()->OpenURL(refused);
    EXPECT_EQ(s.system.opened.size(), 1u);
}

}  // namespace
