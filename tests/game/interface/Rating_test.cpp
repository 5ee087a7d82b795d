/*
 * Runs the rating and sharing widgets against a recording operating system, so opened links and
 * shared pictures end up in lists the tests can read. The rating tests drive the rater through its
 * public calls and compare button visibility and link text, including how reserved characters are
 * escaped. The analytics test works the same way with a recorder for events and a saved consent
 * value that gates them. The share tests use a real temporary folder, because a share depends on a
 * screenshot file being written at the end of a frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/data/Prefs.h"
#include "engine/os/RecordingOperatingSystem.h"
#include "engine/present/Screen.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/interface/rating/AppRater.h"
#include "game/interface/rating/GUIAnalyticsButton.h"
#include "game/interface/rating/MarketPage.h"
#include "game/interface/rating/NativeShare.h"
#include "game/interface/rating/URLLinker.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::AppRater;

namespace {

class RatingTest : public ::testing::Test {
protected:
    // The object is created inactive and activated after its buttons and address are set, so code
    // that runs on enabling already finds them.
    AppRater& Rater() {
        auto& go = world.Rect("Rater", {0, 0}, {10, 10}, nullptr, false);
        auto& rater = go.AddComponent<AppRater>();
        rater.emailButton = &world.Widget<ui::Button>("Email", {0, 0}, {10, 10});
        rater.rateButton = &world.Widget<ui::Button>("Rate", {0, 0}, {10, 10});
        rater.email = "support@hunt.example";
        go.SetActive(true);
        return rater;
    }

    // Members are built in this order and destroyed in reverse, so the world outlives the
    // recorder.
    test::UiWorld world;
    os::RecordingOperatingSystem system;
};

TEST_F(RatingTest, APoorRatingOffersMailAGoodOneTheStoreAndNoStarNeither) {
    auto& rater = Rater();
    struct Case {
        int rating;
        bool email, rate;
    };
    // The cases sit on both sides of the boundary: 2 still offers mail, 3 already offers the
    // store, and 0, meaning no star chosen, hides both buttons.
    for (auto c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, false}, Case{3, false, true},
                   Case{5, false, true}}) {
        // The same rater goes through all cases in turn, so each call must also hide the button
        // that the previous rating showed.
        rater.OnRatingChanged(c.rating);
        EXPECT_EQ(rater.emailButton->gameObject().activeSelf(), c.email) << c.rating;
        EXPECT_EQ(rater.rateButton->gameObject().activeSelf(), c.rate) << c.rating;
    }
}

TEST_F(RatingTest, TheStoreAndMailLinksNameThisApplicationEncoded) {
    auto& rater = Rater();
    // The identity is set after the rater was built, so the links have to be made from it at the
    // moment of the call.
    system.application = {"com.hunt.game", "Hunt & Co", "2.1", {}, "Hunt Studio"};
    rater.OpenMarketPage();
    rater.SendEmail();
    ASSERT_EQ(system.opened.size(), 2u);
    EXPECT_EQ(system.opened[0], "https://store.example/store/apps/details?id=com.hunt.game");
    EXPECT_EQ(system.opened[1], "mailto:support@hunt.example?subject=Hunt%20%26%20Co%20v2.1");

    rater.email = "a@b.example?cc=other@evil.example";   // cannot add a field to the mail
    // The ? and = typed into the address come out as %3F and %3D while @ stays, so the one real ?
    // is the one that starts the subject.
    EXPECT_EQ(rater.EmailLink(), "mailto:a@b.example%3Fcc%3Dother@evil.example?subject=Hunt%20%26%20Co%20v2.1");
    rater.email.clear();                                 // no address set: still opened
    rater.SendEmail();
    EXPECT_EQ(system.opened.back(), "mailto:?subject=Hunt%20%26%20Co%20v2.1");
}

TEST_F(RatingTest, TheRaterIsTheInstanceWhileEnabled) {
    auto& rater = Rater();
    EXPECT_EQ(AppRater::Instance(), &rater);
    rater.SetEnabled(false);
    EXPECT_EQ(AppRater::Instance(), nullptr);
}

TEST_F(RatingTest, ALinkerOpensOnlySecureLinks) {
    auto& linker = world.Rect("Links", {0, 0}, {10, 10}).AddComponent<hunt::URLLinker>();
    linker.OpenLink("https://hunt.example/news");
    linker.OpenLink("http://hunt.example/news");
    // The http link leaves no entry at all; it is neither opened as it stands nor rewritten to
    // https.
    EXPECT_EQ(system.opened, (std::vector<std::string>{"https://hunt.example/news"}));
}

TEST_F(RatingTest, AnAnalyticsButtonSendsItsEventWithAtMostTheArgParameter) {
    sdk::RecordingEngineAnalytics analytics;
    // Consent has to be stored before the first press, since with the value 0 a press sends
    // nothing, as the end of this test shows.
    engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);
    auto& go = world.Rect("Button", {0, 0}, {10, 10}, nullptr, false);
    auto& button = go.AddComponent<ui::Button>();
    auto& reporter = go.AddComponent<hunt::GUIAnalyticsButton>();
    reporter.eventName = "ui_open_guns";
    reporter.argName = "ignored";
    go.SetActive(true);
    button.Press();
    // The first press happened with an empty arg and carries no parameters. From here the value
    // travels under the fixed name "arg", and argName has no effect on it.
    reporter.arg = "armory";
    button.Press();
    go.SetActive(false);
    go.SetActive(true);   // enabled again: still one listener
    button.Press();
    // Three presses must give exactly three events: a listener added a second time by the
    // re-enabling would make it four. The assertion also guards the indexing below.
    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_TRUE(analytics.events[0].second.empty());
    EXPECT_EQ(analytics.events[1].second, (sdk::EngineAnalytics::Parameters{{"arg", "armory"}}));
    EXPECT_EQ(analytics.events[2].first, "ui_open_guns");
    engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 0);   // withdrawn: nothing more
    button.Press();
    EXPECT_EQ(analytics.events.size(), 3u);
}

}  // namespace

namespace {

class ShareTest : public ::testing::Test {
protected:
    ShareTest() {
        Screen::SetResolution(64, 36);
        // The process id keeps test processes running at the same time from writing to, or
        // deleting, each other's folder.
        folder = std::filesystem::temp_directory_path() / ("share-test-" + std::to_string(::getpid()));
        // The folder must exist before a share, because a screenshot whose folder is missing is
        // not written and then nothing is shared.
        std::filesystem::create_directories(folder);
        system.application = {"com.hunt.game", "P", "1.0", folder, "Hunt Studio"};
    }
    ~ShareTest() override { std::filesystem::remove_all(folder); }

    test::UiWorld world;
    os::RecordingOperatingSystem system;
    std::filesystem::path folder;
};

TEST_F(ShareTest, TheScreenshotIsSharedWithTheMessageOnlyOnceItIsWritten) {
    auto& share = world.Rect("Share", {0, 0}, {10, 10}).AddComponent<hunt::NativeShare>();
    bool fileThereWhenShared = false;
    share.Share();
    EXPECT_TRUE(system.shared.empty());   // the picture is made at the end of the frame
    world.Step();
    // One step is enough to reach the end of the frame, where the picture is written and the share
    // follows.
    ASSERT_EQ(system.shared.size(), 1u);
    fileThereWhenShared = std::filesystem::exists(folder / "screenshot.png");
    EXPECT_TRUE(fileThereWhenShared);
    EXPECT_EQ(system.shared[0].text, "Download now! Mobile game P\nhttps://store.example/store/apps/details?id=com.hunt.game");
    // The share carries a content address built from the application id and the file name, not the
    // path of the file on disk.
    EXPECT_EQ(system.shared[0].imageAddress, "content://com.hunt.game.files/screenshot.png");
    EXPECT_EQ(system.shared[0].mimeType, "image/png");
    EXPECT_EQ(system.shared[0].chooserTitle, "Share with...");
}

TEST_F(ShareTest, AScreenshotThatCannotBeWrittenSharesNothing) {
    // Neither "missing" nor "folder" below it was created, so writing the picture fails.
    system.application.persistentDataPath = folder / "missing" / "folder";
    auto& share = world.Rect("Share", {0, 0}, {10, 10}).AddComponent<hunt::NativeShare>();
    share.Share();
    // A successful share needs one frame; three are run here so that an empty list means refused
    // and not merely late.
    world.StepFrames(3);
    EXPECT_TRUE(system.shared.empty());
    EXPECT_TRUE(world.log.ContainsPart("nothing is shared"));
}

}  // namespace
