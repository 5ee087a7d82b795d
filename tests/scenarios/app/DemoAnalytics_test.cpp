// The hunt's analytics and achievements, read back from the local services' files after a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/HuntApp.h"
#include "app/LocalServices.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Prefs.h"
#include "engine/sdk/AnalyticsFile.h"
#include "engine/sdk/GameServices.h"
#include "game/services/analytics/AnalyticsConsent.h"

using namespace hunt::app;

namespace {

class DemoAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files. A folder left by an earlier process with the same id is removed first.
        dir = std::filesystem::temp_directory_path() /
              fmt::format("hunt-analytics-{}-{}", getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The paths of the analytics and achievements files are worked out from this one, so a new
        // profile path also gives the test new service files.
        prefs = dir / "prefs.db";
    }
    void TearDown() override {
        // The current store is let go before its folder is deleted. The removal takes an error
        // code, so a failure there does not throw out of the teardown.
        engine::Prefs::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Consent(int value) {
        // Writes the answer into the profile that Run will open, so it must be called before Run:
        // 1 is agreed and 0 is declined. Without this call the key is missing, which is a third
        // case.
        engine::Prefs::Open(prefs)->SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, value);
    }
    // The fixed seed and the script make runs repeatable, which the doubled line count in the
    // first test depends on. The current store is cleared afterwards, and out is replaced, not
    // added to.
    int Run(std::string& out, std::filesystem::path script = engine::SourceFolder() / "assets" / "input" / "hunt.json") {
        AppOptions o;
        o.input = script.string();
        o.prefs = prefs.string();
        o.seed = 11;
        std::ostringstream sout, serr;
        const int code = RunApp(o, sout, serr);
        engine::Prefs::SetCurrent(nullptr);
        out = sout.str();
        return code;
    }
    // "<service> <event or status> key=value ..." for each line of the file.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& j : engine::sdk::AnalyticsFile::Read(LocalServices::AnalyticsPath(prefs))) {
            std::string line = j.value("service", "?") + " " + j.value("event", "");
            // A line for the event kill_animal with the parameter animal set to Deer becomes
            // "engine kill_animal animal=Deer". Strings go in without quotes, so an empty one ends
            // at the equals sign, as in "trailer=".
            if (j.contains("parameters"))
                for (const auto& [key, value] : j["parameters"].items())
                    line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
            lines.push_back(std::move(line));
        }
        return lines;
    }

    std::filesystem::path dir, prefs;
};

TEST_F(DemoAnalytics, WithConsentTheHuntsEventsAreInTheLocalFileAndTheKillInTheAchievements) {
    Consent(1);
    std::string out;
    ASSERT_EQ(Run(out), 0) << out;
    const auto lines = Lines();
    const std::vector<std::string> start = {"engine use_car car=car_ranger", "engine use_gun gun=rifle",
                                            "engine use_trailer trailer=", "engine use_skin skin=none"};
    // Must stop the test when it fails, because the next line reads four entries from the start.
    ASSERT_GE(lines.size(), start.size()) << out;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), start);
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("engine kill_animal animal=Deer"), 1);
    EXPECT_EQ(count("engine catch_animal animal=Deer"), 1);
    const auto kill = std::find(lines.begin(), lines.end(), "engine kill_animal animal=Deer");
    // Compares positions in the list: the kill has to be reported before the catch. The counts
    // above have shown that both lines are there, so neither search ends at end().
    EXPECT_LT(kill, std::find(lines.begin(), lines.end(), "engine catch_animal animal=Deer"));
    EXPECT_TRUE(out.find(fmt::format("hunt: analytics: {} events written\n", lines.size())) != std::string::npos) << out;
    EXPECT_TRUE(out.find("Enabling data collection.\n") != std::string::npos);

    engine::sdk::LocalGameServices achievements(engine::Prefs::Open(LocalServices::AchievementsPath(prefs)));
    EXPECT_EQ(achievements.Steps("achievement_deer_doe_level_1"), 1);
    EXPECT_EQ(achievements.Progress("achievement_deer_doe_first_kill"), 100.0);

    ASSERT_EQ(Run(out), 0);   // a second run appends to the same file
    EXPECT_EQ(Lines().size(), 2 * lines.size());
    // This object was opened before the second run and must still show the steps which that run
    // added.
    EXPECT_EQ(achievements.Steps("achievement_deer_doe_level_1"), 2);
}

TEST_F(DemoAnalytics, WithoutConsentNothingIsCollected) {
    // First run: no answer has been saved, and the analytics file is not even created. Second run:
    // the player has declined, and no line may have been written.
    std::string out;
    ASSERT_EQ(Run(out), 0) << out;
    EXPECT_FALSE(std::filesystem::exists(LocalServices::AnalyticsPath(prefs)));
    EXPECT_TRUE(out.find("hunt: analytics:") == std::string::npos) << out;
    Consent(0);   // declined
    ASSERT_EQ(Run(out), 0);
    EXPECT_TRUE(Lines().empty());
}

// The first scene's consent panel answered by a script: the answer is saved, the new player is
// reported, and the splash still moves on to the menu, whose hunt button the script goes on with.
TEST_F(DemoAnalytics, AScriptAgreesOnTheFirstScenesPanelAndTheHuntFollows) {
    const auto script = dir / "agree.json";
    // The stream is a temporary and closes at the end of the statement, so the script is complete
    // on disk before Run reads it. No consent is saved beforehand; the press on the panel has to
    // supply it.
    std::ofstream(script) << R"([{"at": 1, "press": "Consent/Panel/Agree"},
                                 {"at": 1.1, "wait": "in_menu", "timeout": 10},
                                 {"at": 0.1, "press": "UI/Garage/Main/Hunt"},
                                 {"at": 0.2, "wait": "in_hunt", "timeout": 10},
                                 {"at": 0.5, "aim": "animal"}])";
    std::string out;
    ASSERT_EQ(Run(out, script), 0) << out;
    EXPECT_TRUE(out.find("ending in scene 'Hunt'") != std::string::npos) << out;
    // The default of -1 tells a missing answer apart from a declined one, which would be 0.
    EXPECT_EQ(engine::Prefs::Open(prefs)->GetInt(hunt::AnalyticsConsent::PRIVACY_KEY, -1), 1);
    std::vector<std::string> progression;
    // Reads the file directly because Lines() leaves out the status and the progression, which is
    // what these entries carry. The exact comparison requires one Start and one Complete, in that
    // order.
    for (const auto& j : engine::sdk::AnalyticsFile::Read(LocalServices::AnalyticsPath(prefs)))
        if (j.value("service", "") == "progression") progression.push_back(j.value("status", "") + " " + j["progression"].dump());
    EXPECT_EQ(progression, (std::vector<std::string>{R"(Start ["NewUserStarted"])", R"(Complete ["NewUserStarted"])"}));
}

}  // namespace
