/*
 * Checks which addresses and shared pictures the operating system layer hands on, what it logs
 * when it refuses, and what it answers with no system installed. Constructing a
 * RecordingOperatingSystem makes it the one that Current() returns, so calls go through Current()
 * and the test then looks at what the recorder collected. The last test needs that to end with the
 * recorder's scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/os/LocalOperatingSystem.h"
#include "engine/os/RecordingOperatingSystem.h"

using namespace engine::os;

namespace {

TEST(OperatingSystem, OnlyHttpsAddressesWithAHostAndMailLinksAreHandedOn) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme is matched without regard to case, as the second row shows. An https address also
    // needs a host right after the slashes, with no user name before it, and blanks or line breaks
    // refuse the whole address.
    const Case cases[] = {
        {"https://store.example/details?id=com.hunt.game", true},
        {"HTTPS://store.example", true},
        {"mailto:support@hunt.example?subject=Hunt%20v1.0", true},
        {"http://store.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example", false},
        {"https://store.example/a b", false},
        {"https://store.example/\nline", false},
        {"mailto:support@hunt.example?subject=Hunt v1.0", false},   // a blank must be encoded
        {"", false},
    };
    RecordingOperatingSystem os;
    engine::LogCapture log;
    for (const auto& c : cases) {
        // Cleared for each address so that the warning count below belongs to this one alone: none
        // when it is handed on, exactly one when it is refused.
        log.Clear();
        EXPECT_EQ(OperatingSystem::Current().OpenURL(c.url), c.allowed) << c.url;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.allowed ? 0u : 1u) << c.url;
    }
    // Equals the number of rows marked true, so no refused address reached the recorder.
    EXPECT_EQ(os.opened.size(), 3u);
}

TEST(OperatingSystem, ARefusedAddressIsShownShortAndEscapedInItsLine) {
    engine::LogCapture log;
    // 207 characters in all, so a line under 160 can only come from cutting the address.
    OperatingSystem::Current().OpenURL("ftp://" + std::string(200, 'a') + "\x7f");
    ASSERT_EQ(log.Lines().size(), 1u);
    const auto& line = log.Lines()[0].text;
    EXPECT_LT(line.size(), 160u);
    EXPECT_EQ(line.find('\x7f'), std::string::npos);
}

TEST(OperatingSystem, ASharedPictureMustBeAtAContentAddress) {
    RecordingOperatingSystem os;
    // The second field is the picture's address. A bare path and a file address are both refused,
    // and only the content address is recorded.
    EXPECT_FALSE(OperatingSystem::Current().Share({"text", "/data/app/files/screenshot.png", "image/png", "Share with..."}));
    EXPECT_FALSE(OperatingSystem::Current().Share({"text", "file:///data/screenshot.png", "image/png", "Share with..."}));
    EXPECT_TRUE(OperatingSystem::Current().Share({"text", "content://com.hunt.game/screenshot.png", "image/png", "Share with..."}));
    ASSERT_EQ(os.shared.size(), 1u);
    EXPECT_EQ(os.shared[0].imageAddress, "content://com.hunt.game/screenshot.png");
}

TEST(OperatingSystem, TheLocalSystemKnowsItsMemoryAndLogsWhatItOpens) {
    LocalOperatingSystem os(LocalOperatingSystem::Settings{"com.hunt.game", "Hunt", "2.1", "/tmp/hunt-data", 240});
    engine::LogCapture log;
    // The amount depends on the machine running the test, so it is only checked to be above zero.
    EXPECT_GT(os.SystemMemoryMegabytes(), 0);
    EXPECT_EQ(os.Dpi(), 240);
    EXPECT_EQ(os.Application().persistentDataPath, "/tmp/hunt-data");
    EXPECT_TRUE(os.OpenURL("https://store.example/details?id=com.hunt.game"));
    EXPECT_TRUE(log.Contains("Opening https://store.example/details?id=com.hunt.game"));
    os.SetNeverSleep(true);
    EXPECT_TRUE(os.NeverSleeps());
}

TEST(OperatingSystem, WithNothingInstalledNothingIsOpened) {
    // The address has an accepted form, so the false comes from there being no system to open it.
    EXPECT_FALSE(OperatingSystem::Current().OpenURL("https://store.example"));
    EXPECT_EQ(OperatingSystem::Current().SystemMemoryMegabytes(), 0);
}

}  // namespace
