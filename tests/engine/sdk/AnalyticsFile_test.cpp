/*
 * Checks the event log that holds one JSON object per line: appending across runs, reading past
 * damaged lines, moving the file aside at its size cap, and dropping events when it cannot be
 * written. The last test lets three local analytics services share one file and checks which of
 * their calls reach it. Files are written under the fixture's folder and read back with
 * AnalyticsFile::Read.
 */
#include "engine/sdk/AnalyticsFile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdk/AppAnalytics.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/sdk/ProgressionAnalytics.h"
#include "tests/engine/sdk/SdkFolder.h"

namespace {

using engine::Json;
using engine::sdk::AnalyticsFile;

using AnalyticsFileTest = SdkFolder;

// Gives the event names in file order. An object without an "event" key appears as "?", so it
// still counts.
std::vector<std::string> Events(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const auto& line : AnalyticsFile::Read(file)) names.push_back(line.value("event", "?"));
    return names;
}

TEST_F(AnalyticsFileTest, LinesAreAppendedAcrossRunsAndATornLastLineIsSkippedNotTheOnesBefore) {
    const auto path = dir / "data" / "analytics.jsonl";
    {
        // The inner block ends the first writer before raw bytes are added, as if its run were
        // over.
        AnalyticsFile file(path);
        EXPECT_TRUE(file.Append({{"event", "one"}}));
        EXPECT_TRUE(file.Append({{"event", "two"}}));
    }
    AppendBytes(path, R"({"event": "torn", "param)");   // a run killed inside a write
    // Stays in place for the rest of the test, so the warning counts below add up over the reads.
    engine::LogCapture log;
    EXPECT_EQ(Events(path), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "a torn end is expected after a kill";

    {
        AnalyticsFile file(path);   // the next run starts on a line of its own
        // If this were glued to the torn text, the new event would be lost along with it.
        EXPECT_TRUE(file.Append({{"event", "three"}}));
    }
    EXPECT_EQ(Events(path), (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "the torn line is now inside the file";
    EXPECT_TRUE(log.ContainsPart("analytics.jsonl line 3"));

    AppendBytes(path, "[1, 2]\n\n");   // not an object, and an empty line
    EXPECT_EQ(Events(path).size(), 3u);
    EXPECT_EQ(AnalyticsFile::Read(dir / "missing.jsonl").size(), 0u);
}

TEST_F(AnalyticsFileTest, PastItsCapTheFileMovesAsideAndANewOneStarts) {
    const auto path = dir / "analytics.jsonl";
    const Json line = {{"event", "shot"}, {"n", 1}};
    // The extra byte is the newline that ends each line.
    const size_t lineSize = line.dump().size() + 1;
    AnalyticsFile file(path, lineSize * 3);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(file.Append(line));
    EXPECT_FALSE(std::filesystem::exists(file.Rotated())) << "exactly at the cap is still within it";
    ASSERT_TRUE(file.Append({{"event", "fourth"}}));
    EXPECT_EQ(Events(file.Rotated()).size(), 3u);
    EXPECT_EQ(Events(path), std::vector<std::string>{"fourth"});
    // The cap is 3 * 23 = 69 bytes. The "fourth" line takes 19, two more make 65, and the third
    // would make 88, so the file moves aside again with "fourth" at its front and replaces the
    // older one.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(file.Append(line));
    EXPECT_EQ(Events(file.Rotated()).front(), "fourth") << "only one older file is kept";
    EXPECT_LE(std::filesystem::file_size(path), lineSize * 3);
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenDropsEventsWithOneWarning) {
    std::ofstream(dir / "blocker") << "x";
    AnalyticsFile file(dir / "blocker" / "analytics.jsonl");   // its folder is a file
    engine::LogCapture log;
    EXPECT_FALSE(file.Append({{"event", "a"}}));
    // Each lost event returns false, but the warning is given once per file object.
    EXPECT_FALSE(file.Append({{"event", "b"}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(AnalyticsFileTest, TheLocalServicesWriteTheirLinesOnlyOnceAllowed) {
    const auto path = dir / "analytics.jsonl";
    // The services write through this one object, so their lines appear in the order of the calls.
    AnalyticsFile file(path);
    engine::sdk::LocalEngineAnalytics engineAnalytics(file);
    engine::sdk::LocalAppAnalytics app(file);
    engine::sdk::LocalProgressionAnalytics progression(file);

    // This event and the next are dropped, not held back: collection is still off and the
    // progression service is not initialized. The engine service needs no such step.
    app.LogEvent("before_collection", {});
    progression.AddProgressionEvent(engine::sdk::ProgressionStatus::Start, "before_initialize");
    engineAnalytics.CustomEvent("kill_animal", {{"animal", "Deer"}});
    engineAnalytics.CustomEvent("player_dead", {});
    // The user set while collection is off is remembered and appears in the later "level_up" line.
    app.SetUserId("u1");
    app.SetAnalyticsCollectionEnabled(true);
    app.LogEvent("level_up", {{"level", int64_t{3}}, {"level_name", std::string("Snow")}, {"percent", 0.4}});
    progression.Initialize();
    progression.AddProgressionEvent(engine::sdk::ProgressionStatus::Complete, "Snow", "3");
    app.SetAnalyticsCollectionEnabled(false);
    app.LogEvent("after_collection", {});

    const auto lines = AnalyticsFile::Read(path);
    // Seven events are sent. The two early ones and the one after collection is switched off again
    // are missing, which leaves four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (Json{{"service", "engine"}, {"event", "kill_animal"}, {"parameters", {{"animal", "Deer"}}}}));
    // An event without parameters has no "parameters" key at all.
    EXPECT_EQ(lines[1], (Json{{"service", "engine"}, {"event", "player_dead"}}));
    EXPECT_EQ(lines[2], (Json{{"service", "app"},
                              {"event", "level_up"},
                              {"user", "u1"},
                              {"parameters", {{"level", 3}, {"level_name", "Snow"}, {"percent", 0.4}}}}));
    EXPECT_EQ(lines[3], (Json{{"service", "progression"}, {"status", "Complete"}, {"progression", {"Snow", "3"}}}));

    bool answered = false;
    // The answer has to arrive during the call, since the flag is checked right after it.
    app.CheckAndFixDependencies([&](engine::sdk::DependencyStatus s) {
        answered = s == engine::sdk::DependencyStatus::Available;
    });
    EXPECT_TRUE(answered);
}

}  // namespace
