/*
 * Checks the prefs store through its public calls: typed values, deletes, damaged files and the
 * choice of the default path. Most file tests write through one Prefs object, let it close at the
 * end of a block and read through a new one, so that the result must come from the disk and not
 * from memory. A LogCapture opened around the calls shows whether the store stayed silent or
 * reported a problem. Tests that need no file use an in-memory store, and those that touch
 * environment variables restore them in their teardown.
 */
#include "engine/data/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/data/PrefsFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace prefs_test;

// Key("i", 2) gives "i2", so values of different types never share a key.
std::string Key(const char* kind, size_t index) {
    std::string key = kind;
    key += std::to_string(index);
    return key;
}

TEST_F(PrefsFile, EachTypeRoundTripsThroughTheFile) {
    const std::vector<int32_t> ints = {0, -1, 7, INT32_MIN, INT32_MAX};
    // Values that a detour through text or a narrower range could change: negative zero, a
    // repeating fraction, both extremes, the smallest denormal and the infinities.
    const std::vector<float> floats = {0.5f, -0.0f, 1.0f / 3, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN,
                                       INFINITY, -INFINITY};
    // Includes an empty string, an embedded NUL and bytes that are not valid UTF-8. The s suffix
    // keeps the characters after the NUL, which a plain literal would lose on conversion.
    const std::vector<std::string> strings = {
        "", "Forest", "ёлка 🦌", "a\0b"s, "\xff\xfe\x01"s, std::string(100000, 'x')};
    {
        LogCapture log;
        auto prefs = Prefs::Open(path);
        for (size_t i = 0; i < ints.size(); ++i) prefs->SetInt(Key("i", i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i)
            prefs->SetFloat(Key("f", i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i)
            prefs->SetString(Key("s", i), strings[i]);
        // Kept out of the list because the list is compared bit by bit, while here any NaN will
        // do.
        prefs->SetFloat("nan", NAN);
        EXPECT_TRUE(log.Lines().empty());
    }
    auto prefs = Prefs::Open(path);
    // The default of 42 is not among the stored numbers, so a lost key cannot pass for a saved
    // one.
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(prefs->GetInt(Key("i", i), 42), ints[i]) << i;
    for (size_t i = 0; i < floats.size(); ++i)   // bit for bit, so -0 stays -0
        EXPECT_EQ(std::bit_cast<uint32_t>(prefs->GetFloat(Key("f", i), 42)),
                  std::bit_cast<uint32_t>(floats[i]))
            << i;
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(prefs->GetString(Key("s", i), "default"), strings[i]) << i;
    EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 42)));
}

TEST(Prefs, MissingKeyOrAnotherTypeReadsTheDefault) {
    auto prefs = Prefs::OpenInMemory();
    prefs->SetInt("int", 7);
    prefs->SetFloat("float", 2.5f);
    prefs->SetString("string", "text");

    // Two of the three keys exist but hold another type. Each getter must return its default for
    // them and not convert: "float" holds 2.5, yet GetInt gives -3 and not 2.
    for (const char* key : {"float", "string", "missing"})
        EXPECT_EQ(prefs->GetInt(key, -3), -3) << key;
    for (const char* key : {"int", "string", "missing"})
        EXPECT_EQ(prefs->GetFloat(key, -3.5f), -3.5f) << key;
    for (const char* key : {"int", "float", "missing"})
        EXPECT_EQ(prefs->GetString(key, "def"), "def") << key;
    EXPECT_EQ(prefs->GetInt("missing"), 0);
    EXPECT_EQ(prefs->GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs->GetString("missing"), "");
    EXPECT_TRUE(prefs->HasKey("int") && prefs->HasKey("float") && prefs->HasKey("string"));
    EXPECT_FALSE(prefs->HasKey("missing"));
}

// A key holds one value of one type. After each change the getter of the previous type must fall
// back to its default, which shows that the old value was replaced and not kept beside the new
// one.
TEST(Prefs, SettingAnotherTypeReplacesTheKey) {
    auto prefs = Prefs::OpenInMemory();
    prefs->SetInt("key", 5);
    prefs->SetString("key", "five");
    EXPECT_EQ(prefs->GetInt("key", -1), -1);
    EXPECT_EQ(prefs->GetString("key"), "five");

    prefs->SetFloat("key", 5.5f);
    EXPECT_EQ(prefs->GetString("key", "def"), "def");
    EXPECT_EQ(prefs->GetFloat("key"), 5.5f);

    prefs->SetInt("key", 6);
    EXPECT_EQ(prefs->GetFloat("key", -1), -1);
    EXPECT_EQ(prefs->GetInt("key"), 6);
}

TEST_F(PrefsFile, DeletesAreDurable) {
    {
        auto prefs = Prefs::Open(path);
        prefs->SetInt("a", 1);
        prefs->SetFloat("b", 2);
        prefs->SetString("c", "3");
        prefs->DeleteKey("b");
        // Deleting an absent key must do no harm: "a" and "c" are still there after reopening.
        prefs->DeleteKey("never set");
        EXPECT_FALSE(prefs->HasKey("b"));
    }
    {
        auto prefs = Prefs::Open(path);
        EXPECT_TRUE(prefs->HasKey("a"));
        EXPECT_FALSE(prefs->HasKey("b"));
        EXPECT_EQ(prefs->GetString("c"), "3");
        prefs->DeleteAll();
        // Checked here on the open store and again after the next open, since the deletion must
        // reach the file as well.
        EXPECT_FALSE(prefs->HasKey("a") || prefs->HasKey("c"));
    }
    auto prefs = Prefs::Open(path);
    EXPECT_FALSE(prefs->HasKey("a") || prefs->HasKey("c"));
    prefs->SetInt("a", 9);   // the store still works after emptying it
    EXPECT_EQ(prefs->GetInt("a"), 9);
}

TEST_F(PrefsFile, ASecondStoreSeesEverySetWhileTheFirstIsOpen) {
    LogCapture log;
    auto first = Prefs::Open(path);
    first->SetInt("money", 100);
    auto second = Prefs::Open(path);
    EXPECT_EQ(second->GetInt("money"), 100);

    // The second store has already read 100. Seeing 250 now proves that it does not answer from a
    // value remembered from that read.
    first->SetInt("money", 250);
    EXPECT_EQ(second->GetInt("money"), 250);
    second->SetString("user_color", "Snow");
    EXPECT_EQ(first->GetString("user_color"), "Snow");
    first->DeleteKey("money");
    EXPECT_FALSE(second->HasKey("money"));
    EXPECT_TRUE(log.Lines().empty());
}

// The first store stays open while its files are copied, so no closing step can tidy them up. The
// copy is what a restarted game would find.
TEST_F(PrefsFile, ASetSurvivesACrashBeforeTheStoreIsClosed) {
    auto running = Prefs::Open(path);
    running->SetInt("money", 500);
    running->SetString("user_color", "Desert");
    // What a crash leaves on disk: the files as they are, the log not yet folded in.
    const fs::path crashed = dir / "crashed" / "prefs.db";
    fs::create_directories(crashed.parent_path());
    fs::copy_file(path, crashed);
    // Recent sets may be in the log alone, so copying just the main file could lose them. Each
    // fs::path(...) makes a temporary, because += would otherwise change path and crashed
    // themselves.
    fs::copy_file(fs::path(path) += "-wal", fs::path(crashed) += "-wal");

    LogCapture log;
    auto restarted = Prefs::Open(crashed);
    EXPECT_EQ(restarted->GetInt("money"), 500);
    EXPECT_EQ(restarted->GetString("user_color"), "Desert");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsFile, KeysAndValuesAreStoredVerbatim) {
    // Each text is used as both key and value. Quotes and comment marks would break SQL built by
    // pasting, "?1" and ":key" look like parameters, and "a", "a\0b" and "a\0c" would become one
    // key if cut at the NUL.
    const std::vector<std::string> texts = {
        "'", "\"", "''; DROP TABLE prefs; --", "x'); DELETE FROM prefs; --", "?1", ":key", "%_",
        "a", "a\0b"s, "a\0c"s, "\\' OR 1=1 --", "key with spaces;"};
    {
        auto prefs = Prefs::Open(path);
        prefs->SetInt("witness", 1);
        for (auto& text : texts) prefs->SetString(text, text);
        // Neither this text nor "%" equals a stored key, so both deletes must remove nothing. Run
        // as SQL or matched as a pattern, they could empty the table.
        prefs->DeleteKey("' OR 1=1 --");
        prefs->DeleteKey("%");
    }
    LogCapture log;
    auto prefs = Prefs::Open(path);
    EXPECT_EQ(prefs->GetInt("witness"), 1);
    for (auto& text : texts) EXPECT_EQ(prefs->GetString(text, "missing"), text);
    // One character longer than "a" and one shorter than "a\0b", both of which exist, so a match
    // here would mean that keys are not compared over their full length.
    EXPECT_FALSE(prefs->HasKey("a\0"s));
    EXPECT_TRUE(log.Lines().empty());   // the file passed its check: nothing was dropped
}

TEST_F(PrefsFile, DamagedValuesReadAsTheDefault) {
    WriteValidStore(path);
    // Written directly, because the setters cannot produce such rows. 1099511627776 is 2^40, too
    // wide for 32 bits, and 1e300 is far above the largest float, about 3.4e38. The other two hold
    // text where a number belongs and a blob where text belongs.
    Exec(path,
         "INSERT INTO prefs VALUES ('wide', 1, 1099511627776), ('text int', 1, 'abc'), "
         "('huge', 2, 1e300), ('blob', 3, x'00ff')");
    LogCapture log;
    auto prefs = Prefs::Open(path);
    EXPECT_EQ(prefs->GetInt("wide", 9), 9);
    EXPECT_EQ(prefs->GetInt("text int", 9), 9);
    EXPECT_EQ(prefs->GetFloat("huge", 9), 9);
    EXPECT_EQ(prefs->GetString("blob", "def"), "def");
    // One warning for each of the four reads above.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_EQ(prefs->GetInt("money"), 1234);   // the rest of the store is untouched
}

TEST_F(PrefsFile, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the damaging lambdas capture nothing.
        void (*damage)(const fs::path& file);
        bool staleLog;   // a WAL companion is left beside the file
    };
    auto truncate = [](const fs::path& f) {
        WriteValidStore(f);
        // An SQLite header is 100 bytes long, so the header survives but the pages it describes
        // are gone.
        fs::resize_file(f, 100);
    };
    const Case cases[] = {
        {"truncated", truncate, false},
        {"truncated with log", truncate, true},
        {"garbage", [](const fs::path& f) { WriteBytes(f, Garbage(8192, 7)); }, false},
        {"short garbage", [](const fs::path& f) { WriteBytes(f, "not a store"); }, false},
        {"another database",
         [](const fs::path& f) { Exec(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
         false},
        {"another prefs table",
         [](const fs::path& f) { Exec(f, "CREATE TABLE prefs (name TEXT, value INTEGER)"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        const fs::path file = folder / "prefs.db";
        fs::create_directories(folder);
        c.damage(file);
        // Taken before the store is opened, to compare with the file that was moved aside.
        const std::string bytes = ReadBytes(file);
        const std::string walBytes = Garbage(3000, 11);
        // Random bytes in place of a real log. It has to move together with its database, or it
        // would lie beside the fresh store under the name of that store's own log.
        if (c.staleLog) WriteBytes(fs::path(file) += "-wal", walBytes);

        LogCapture log;
        {
            auto prefs = Prefs::Open(file);
            EXPECT_FALSE(prefs->HasKey("money"));
            // An empty path would mean the store had fallen back to memory; here it must be
            // working in a new file under the old name.
            EXPECT_EQ(prefs->File(), file);
            prefs->SetInt("fresh", 1);
        }

        const auto moved = MovedAside(folder);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), bytes);
        if (c.staleLog) {
            // The log keeps its suffix after the database's new name, so the two still belong
            // together.
            EXPECT_EQ(ReadBytes(fs::path(moved[0]) += "-wal"), walBytes);
        }
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const auto& line = log.Lines()[0].text;
        // The message has to name both the original path and the new one, so that a player can
        // find the old data.
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;

        log.Clear();
        EXPECT_EQ(Prefs::Open(file)->GetInt("fresh"), 1);   // the fresh store is a sound file
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(PrefsFile, ASecondDamageNeverOverwritesTheFirst) {
    const std::string firstBytes = Garbage(5000, 1);
    const std::string secondBytes = Garbage(5000, 2);
    WriteBytes(path, firstBytes);
    // Opening moves the first garbage aside, and the set leaves a working store in its place for
    // the second garbage to overwrite.
    Prefs::Open(path)->SetInt("between", 1);
    WriteBytes(path, secondBytes);
    Prefs::Open(path);

    auto moved = MovedAside(dir);
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> kept = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    // Directory order is unspecified, so both lists are sorted and the contents compared without
    // regard to which file came first.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = {firstBytes, secondBytes};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST_F(PrefsFile, OpenMakesTheMissingFolder) {
    const fs::path nested = dir / "a" / "b" / "prefs.db";
    // The temporary store closes at the end of the statement, before the file is looked for.
    Prefs::Open(nested)->SetInt("money", 5);
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(Prefs::Open(nested)->GetInt("money"), 5);
}

TEST_F(PrefsFile, AnUnusablePlaceFallsBackToMemory) {
    // No folder can be created below a regular file, whatever the user's rights, so this also
    // fails when the tests run as root.
    const fs::path blocker = dir / "blocker";   // a file where the folder should be
    WriteBytes(blocker, "keep");
    LogCapture log;
    auto prefs = Prefs::Open(blocker / "prefs.db");

    EXPECT_TRUE(prefs->File().empty());
    prefs->SetInt("money", 3);
    EXPECT_EQ(prefs->GetInt("money"), 3);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsPart((blocker / "prefs.db").string()));
    // The fallback must not clear the way by deleting or replacing the file it ran into.
    EXPECT_EQ(ReadBytes(blocker), "keep");
}

// Sets or unsets environment variables for one test and puts them back afterwards.
class PrefsEnvironment : public PrefsFile {
protected:
    // Remembers a variable's value only at the first change. Later calls in the same test would
    // otherwise save a value the test had set itself. A null value unsets the variable.
    void Set(const char* name, const char* value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        // Closes the current store before the base class removes the folder its file may be in.
        Prefs::SetCurrent(nullptr);
        PrefsFile::TearDown();
    }
    // An empty optional means the variable was not set at all, which is different from being set
    // to an empty string.
    std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(PrefsEnvironment, DefaultPathFollowsTheSettingThenTheDataFolder) {
    struct Case {
        const char* prefs;
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // The rows go down the order of preference. HUNT_PREFS wins when it is not empty, then an
    // absolute XDG_DATA_HOME, then HOME; with none of them the file goes in the working directory.
    // An empty or relative data folder counts as unset.
    const Case cases[] = {
        {"/games/my.db", "/data", "/home/u", "/games/my.db"},
        {nullptr, "/data", "/home/u", "/data/hunt/prefs.db"},
        {"", "/data", "/home/u", "/data/hunt/prefs.db"},
        {nullptr, "", "/home/u", "/home/u/.local/share/hunt/prefs.db"},
        {nullptr, "relative", "/home/u", "/home/u/.local/share/hunt/prefs.db"},
        {nullptr, nullptr, nullptr, "./hunt-prefs.db"},
    };
    for (const auto& c : cases) {
        Set("HUNT_PREFS", c.prefs);
        Set("XDG_DATA_HOME", c.dataHome);
        Set("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultPath(), fs::path(c.expected)) << c.expected;
    }
}

TEST_F(PrefsEnvironment, CurrentOpensTheDefaultPathWhenNoneWasSet) {
    Set("HUNT_PREFS", path.c_str());
    // Drops any store set earlier, so that Current has to open the path just put in the
    // environment.
    Prefs::SetCurrent(nullptr);
    Prefs::Current().SetInt("money", 77);
    Prefs::SetCurrent(nullptr);   // closes it
    EXPECT_EQ(Prefs::Open(path)->GetInt("money"), 77);

    auto memory = Prefs::OpenInMemory();
    // Kept for the identity check, because the move below leaves the local pointer empty.
    Prefs* raw = memory.get();
    Prefs::SetCurrent(std::move(memory));
    EXPECT_EQ(&Prefs::Current(), raw);
    // The file still holds "money", so its absence shows that the in-memory store is answering.
    EXPECT_FALSE(Prefs::Current().HasKey("money"));
}

}  // namespace
}  // namespace engine
