/*
 * Runs the local achievements and scores through a sign-in, a series of reports and a sign-out,
 * then opens the same store again to see what was kept. Each report's callback adds its outcome to
 * one list, which is compared as a whole.
 */
#include "engine/sdk/GameServices.h"

#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "tests/engine/sdk/SdkFolder.h"

namespace {

using engine::sdk::LocalGameServices;

using LocalGameServicesTest = SdkFolder;

TEST_F(LocalGameServicesTest, SignedInReportsAreKeptFromRunToRunAndSignedOutOnesFail) {
    const auto store = dir / "achievements.db";
    std::vector<std::string> results;
    // Builds a callback that adds its label and outcome to the shared list, which must outlive the
    // services.
    auto note = [&](const char* what) { return [&results, what](bool ok) { results.push_back(std::string(what) + (ok ? " ok" : " failed")); }; };
    {
        LocalGameServices services(engine::Prefs::Open(store));
        services.ReportProgress("bear", 100.0, note("early"));
        // A report made while signed out fails and stores nothing.
        EXPECT_EQ(services.Progress("bear"), 0);
        bool signedIn = false;
        services.Authenticate([&](bool ok) { signedIn = ok; });
        EXPECT_TRUE(signedIn);
        EXPECT_EQ(services.UserName(), "Hunter");

        services.ReportProgress("bear", 40.0, note("progress"));
        // A value below the best still reports success, but 40 is kept.
        services.ReportProgress("bear", 20.0, note("lower"));
        services.IncrementAchievement("wolf", 1, note("step"));
        services.IncrementAchievement("wolf", 2, note("steps"));
        // A negative step fails and changes nothing, so the total stays at 1 + 2 = 3.
        services.IncrementAchievement("wolf", -5, note("negative"));
        services.ReportScore(300, "board", note("score"));
        services.ReportScore(100, "board", note("lower score"));
        EXPECT_EQ(services.Progress("bear"), 40.0) << "progress never goes back";
        services.SignOut();
        services.IncrementAchievement("wolf", 1, note("signed out"));
    }
    EXPECT_EQ(results, (std::vector<std::string>{"early failed", "progress ok", "lower ok", "step ok", "steps ok",
                                                 "negative failed", "score ok", "lower score ok", "signed out failed"}));
    // A new object on the same store stands for the next run.
    LocalGameServices again(engine::Prefs::Open(store));
    EXPECT_EQ(again.Progress("bear"), 40.0);
    EXPECT_EQ(again.Steps("wolf"), 3);
    EXPECT_EQ(again.BestScore("board"), 300);
    EXPECT_EQ(again.UserName(), "") << "nobody is signed in before the sign-in";
}

}  // namespace
