/*
 * Checks the reader's nesting limit from both sides, by writing generated scenes to a temporary
 * file: two that are too deep must load nothing and log exactly one line, and the deepest allowed
 * one must still load.
 */
#include "engine/data/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace {

// A scene file whose first object has children `levels` deep.
std::string SceneNested(int levels) {
    std::string text = R"({"name": "Deep", "objects": [)";
    // Each level opens an object and an array inside the outer pair, so the text nests 2 + 2 *
    // levels deep: 3 levels give 8.
    for (int i = 0; i < levels; ++i) text += R"({"name": "Level", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

TEST(DataFiles, AFileNestedPastTheLimitIsNoneWithOneLineNamingTheFileAndTheField) {
    const auto file = std::filesystem::temp_directory_path() / "hunt-deep-scene.json";
    engine::LogCapture log;
    // 5000 levels of children took the stack of a debug build.
    for (int levels : {5'000, engine::MaxDataNesting / 2}) {
        std::ofstream(file) << SceneNested(levels);
        log.Clear();
        EXPECT_FALSE(engine::ReadJsonFile(file)) << levels;
        EXPECT_EQ(log.Texts(), std::vector<std::string>{fmt::format(
                                   "{}: objects[0].children[0].children[0].children[0]…children[0] nests deeper than {} "
                                   "levels; nothing was loaded",
                                   file.string(), engine::MaxDataNesting)});
    }
    // One level fewer than the smaller failing case: 2 + 2 * (MaxDataNesting / 2 - 1) is
    // MaxDataNesting itself when that is even.
    std::ofstream(file) << SceneNested(engine::MaxDataNesting / 2 - 1);
    EXPECT_TRUE(engine::ReadJsonFile(file)) << "the deepest scene the limit allows";
    std::filesystem::remove(file);
}

}  // namespace
