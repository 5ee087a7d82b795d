/*
 * Runs the built program through the shell on a fixture assets folder, then checks its exit code
 * and both captured streams: one stderr line naming the file and the field, and nothing on stdout.
 * It is compiled only where HUNT_BINARY is defined.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/data/DataFiles.h"

#ifdef HUNT_BINARY
namespace {

// The built program with a remote setup configuration whose field has the wrong type.
TEST(HuntRemoteSetupConfig, AMistypedFileIsOneLineAndExitCodeOne) {
    const auto dir = std::filesystem::temp_directory_path();
    // The process id keeps tests running side by side off each other's files in the shared
    // temporary folder.
    const auto out = dir / fmt::format("hunt-config-test-{}.out", getpid());
    const auto err = dir / fmt::format("hunt-config-test-{}.err", getpid());
    const auto prefs = dir / fmt::format("hunt-config-test-{}.db", getpid());
    const auto assets = engine::SourceFolder() / "tests/fixtures/services/badconfig";
    const std::string command = fmt::format("'{}' -q --assets '{}' --prefs '{}' >'{}' 2>'{}'", HUNT_BINARY, assets.string(),
                                            prefs.string(), out.string(), err.string());
    const int status = std::system(command.c_str());
    // The status is a wait status: WEXITSTATUS has meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string lines = read(err);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("RemoteSetup.json"), std::string::npos) << lines;
    EXPECT_NE(lines.find("maxRedirects"), std::string::npos) << lines;
    EXPECT_EQ(read(out), "");
    for (const auto& p : {out, err}) std::filesystem::remove(p);
    // Removing a file that does not exist is no error, so the two side files may be absent.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + suffix);
}

}  // namespace
#endif
