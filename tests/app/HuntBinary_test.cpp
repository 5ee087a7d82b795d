// The built program itself, as a player runs it: what it prints and how it exits.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/DataFiles.h"

#ifdef HUNT_BINARY
namespace {

struct Outcome {
    int code = -1;
    std::string out, err;
    size_t ErrLines() const { return static_cast<size_t>(std::count(err.begin(), err.end(), '\n')); }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test has files of its own under a folder of its own, gone when it ends: ctest runs the
// tests side by side.
class HuntBinary : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              fmt::format("hunt-binary-{}-{}", getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // hunt with `args` on a profile of the test's own (unless the arguments name one).
    Outcome Run(const std::vector<std::string>& args) {
        std::string command = fmt::format("'{}'", HUNT_BINARY);
        if (std::find(args.begin(), args.end(), "--prefs") == args.end()) command += fmt::format(" --prefs '{}'", (dir / "prefs.db").string());
        for (auto& a : args) command += fmt::format(" '{}'", a);
        command += fmt::format(" >'{}' 2>'{}'", (dir / "out").string(), (dir / "err").string());
        const int status = std::system(command.c_str());
        Outcome o;
        if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
        o.out = Read(dir / "out");
        o.err = Read(dir / "err");
        return o;
    }

    // A script of the test's own.
    std::string Script(const std::string& text) {
        const auto path = dir / fmt::format("script{}.json", scripts++);
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // A copy of the shipped assets, to break.
    std::filesystem::path Assets() {
        const auto copy = dir / "assets";
        std::filesystem::copy(engine::SourceFolder() / "assets", copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    std::filesystem::path dir;
    int scripts = 0;
};

// A bad option is exit code 2 and a short message on stderr alone.
TEST_F(HuntBinary, ABadOptionIsExitCodeTwoAndAMessageOnStderr) {
    const Outcome run = Run({"--fps", "nan"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "--fps: expected frames per second from 1 to 1000, not \"nan\"");
}

// A profile that cannot be used at all (a folder, a file that cannot be created) is a bad option;
// a damaged one is moved aside and the run goes on, on a fresh one.
TEST_F(HuntBinary, APrefsFolderOrAFileThatCannotBeCreatedIsABadOption) {
    std::ofstream(dir / "plain") << "x";
    struct Case {
        std::string prefs;
        std::string line;
    };
    const Case cases[] = {
        {dir.string(), "--prefs: \"" + dir.string() + "\" is a folder, not a profile file\n"},
        {(dir / "plain/prefs.db").string(), "--prefs: \"" + (dir / "plain/prefs.db").string() + "\" cannot be created: "},
    };
    for (const Case& c : cases) {
        const Outcome run = Run({"-q", "--seconds", "0.1", "--prefs", c.prefs});
        EXPECT_EQ(run.code, 2) << c.prefs;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.line, 0), 0u) << run.err;
        EXPECT_EQ(run.ErrLines(), 1u) << run.err;
    }
    const auto fresh = dir / "new/folder/prefs.db";
    EXPECT_EQ(Run({"-q", "--seconds", "0.1", "--prefs", fresh.string()}).code, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh));

    std::ofstream(dir / "damaged.db") << std::string(4096, 'x');
    const Outcome damaged = Run({"-q", "--seconds", "0.1", "--prefs", (dir / "damaged.db").string()});
    EXPECT_EQ(damaged.code, 0) << damaged.err;
    EXPECT_TRUE(Has(damaged.err, "is damaged")) << damaged.err;
}

// A value that cannot end within the run, were every wait met at once, refuses the script when it
// loads: one line naming the entry's field, and exit code 2 before anything runs.
TEST_F(HuntBinary, AScriptThatCannotFinishInTheRunIsRefusedWhenLoaded) {
    struct Case {
        const char* script;
        std::vector<std::string> options;
        const char* field;
    };
    const Case cases[] = {
        {R"([{"at": 1e308, "key": "a"}])", {}, "\"at\": 1e+308 s ends at 1e+308 s at the soonest, past the run's end at 3600 s"},
        {R"([{"at": 1, "key": "a", "hold": 1e308}])", {}, "\"hold\": 1e+308 s"},
        {R"([{"at": 1, "button": "HUD/FPSCanvas/Fire", "hold": 1e308}])", {}, "\"hold\": 1e+308 s"},
        {R"([{"at": 1, "wait": "time", "seconds": 1e308}])", {}, "\"seconds\": 1e+308 s"},
        {R"([{"at": 1, "wait": "in_car", "timeout": 1e308}])", {}, "\"timeout\": 1e+308 s is longer than the run's 3600 s"},
        // Times after a wait count from its end: at the soonest, when it is met at once.
        {R"([{"at": 3000, "wait": "in_car", "timeout": 5}, {"at": 601, "key": "a"}])", {}, "entry 1, \"at\": 601 s ends at 3601 s"},
        {R"([{"at": 1, "wait": "time", "seconds": 1}, {"at": 1.5, "key": "a"}])", {"--seconds", "3"}, "past the run's end at 3 s"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-q", "--input", Script(c.script)});
        const Outcome run = Run(args);
        EXPECT_EQ(run.code, 2) << c.script;
        EXPECT_EQ(run.out, "") << c.script;
        EXPECT_EQ(run.ErrLines(), 1u) << run.err;
        EXPECT_TRUE(Has(run.err, c.field)) << run.err;
    }
}

// A script past the size cap, a binary one or one with a long bad value: one short line of
// printable text, and exit code 2.
TEST_F(HuntBinary, AScriptTooLargeOrBinaryIsOneShortPrintableLine) {
    const std::string large = Script("");
    std::filesystem::resize_file(large, (size_t{64} << 20) + 1);
    const Outcome tooLarge = Run({"-q", "--input", large});
    EXPECT_EQ(tooLarge.code, 2);
    EXPECT_EQ(tooLarge.err, "error: " + large + ": larger than the 64 MiB such a file may hold; it is not read\n");

    std::string binary = "[{\"at\": 1, \"key\": \"";
    for (int i = 0; i < 300; ++i) binary += static_cast<char>(i % 2 ? 0x7F : 0x01);
    for (const std::string& text : {binary, std::string("[{\"at\": 1, \"key\": \"") + std::string(5000, 'k') + "\"}]",
                                    std::string("\x7F\x01\x02ELF") + std::string(5000, '\x7F')}) {
        const Outcome run = Run({"-q", "--input", Script(text)});
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.ErrLines(), 1u) << run.err;
        EXPECT_LT(run.err.size(), 500u) << run.err;
        for (char c : run.err.substr(0, run.err.size() - 1)) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << static_cast<int>(c);
    }
}

// A script not played out when the run ends fails it: one line naming where it stopped.
TEST_F(HuntBinary, AScriptNotPlayedOutWhenTheRunEndsIsExitCodeOne) {
    const std::string script = Script("[\n  {\"at\": 0.5, \"wait\": \"in_car\", \"timeout\": 1}\n]");
    const Outcome run = Run({"-q", "--seconds", "1.2", "--input", script});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "error: " + script + ": line 2: the run ended before the script was played out, at wait for in_car at 0.500 s; the script stops\n");
    EXPECT_TRUE(Has(run.out, "hunt: ran 72 frames")) << run.out;

    const Outcome done = Run({"-q", "--seconds", "1.2", "--input", Script(R"([{"at": 0.5, "key": "a"}])")});
    EXPECT_EQ(done.code, 0) << done.err;
}

// A step that fails while playing is one line saying what stood in the way.
TEST_F(HuntBinary, AFailingStepIsOneLineWithItsReason) {
    struct Case {
        const char* script;
        const char* why;
    };
    const Case cases[] = {
        {R"([{"at": 0.5, "press": "HUD/FPSCanvas/Fire"}])",
         "press HUD/FPSCanvas/Fire at 0.500 s did not succeed: \"HUD/FPSCanvas/Fire\" is a press-and-hold control: hold it with \"button\" and \"hold\""},
        {R"([{"at": 0.5, "press": "HUD/FPSCanvas/Nope"}])", "did not succeed: no active button at \"HUD/FPSCanvas/Nope\""},
        {R"([{"at": 0.5, "aim": "carcass"}])", "aim at carcass at 0.500 s did not succeed: nothing to aim at"},
    };
    for (const Case& c : cases) {
        const Outcome run = Run({"-q", "--scene", "3", "--input", Script(c.script)});   // from the hunt itself
        EXPECT_EQ(run.code, 1) << c.script;
        EXPECT_EQ(run.ErrLines(), 1u) << run.err;
        EXPECT_TRUE(Has(run.err, c.why)) << run.err;
    }
}

// The first scene's panel takes presses by path; it hands over to the menu 8.5 s in, the menu's
// hunt button loads the hunt through the preloader, and the actions meant for either wait for it.
TEST_F(HuntBinary, ActionsBeforeTheHuntHasLoadedWaitForIt) {
    const Outcome early = Run({"-q", "--input", Script(R"([{"at": 0, "press": "Consent/Panel/Play"},
                                                            {"at": 0, "press": "UI/Garage/Main/Hunt"},
                                                            {"at": 0, "aim": "animal"}, {"at": 0, "move": [0, 1]},
                                                            {"at": 0.01, "button": "HUD/FPSCanvas/Fire", "hold": 0.1},
                                                            {"at": 0.02, "throttle": 0}])")});
    EXPECT_EQ(early.code, 0) << early.err;
    EXPECT_EQ(early.err, "");
    EXPECT_TRUE(Has(early.out, "ending in scene 'Hunt'")) << early.out;
}

// A wait that times out names what the game knows kept it from being met: a gun with no rounds.
TEST_F(HuntBinary, AWaitForAKillWithAnEmptyGunSaysSo) {
    std::string script = R"([{"at": 0.1, "aim": [0, -80]})";
    for (int shot = 0; shot < 50; ++shot) script += fmt::format(R"(, {{"at": {}, "button": "HUD/FPSCanvas/Fire", "hold": 0.1}})", 0.2 + shot * 2.1);
    script += R"(, {"at": 110, "wait": "animal_dead", "timeout": 1}])";
    const Outcome run = Run({"-q", "--seed", "1", "--scene", "3", "--input", Script(script)});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(Has(run.err, "the wait for \"animal_dead\" was not met within 1 s: the gun has no rounds left; the script stops")) << run.err;
    EXPECT_EQ(run.ErrLines(), 1u) << run.err;
}

// The hunt scene failing to load when the menu asks for it ends the run: the line naming the file,
// and exit code 1, with the script's next step waiting for the hunt or without one.
TEST_F(HuntBinary, AHuntSceneThatFailsToLoadIsExitCodeOne) {
    const auto assets = Assets();
    const auto hunt = assets / "scenes/Hunt.json";
    const std::string whole = Read(hunt);
    std::string deep = R"({"name": "Hunt", "objects": [)";
    for (int i = 0; i < 600; ++i) deep += R"({"children": [)";
    for (int i = 0; i < 600; ++i) deep += "]}";
    deep += "]}";
    const std::string press = Script(R"([{"at": 0.5, "press": "UI/Garage/Main/Hunt"}])");
    const std::string aim = Script(R"([{"at": 0.5, "press": "UI/Garage/Main/Hunt"}, {"at": 0.6, "aim": "animal"}])");
    for (const std::string& broken : {whole.substr(0, whole.size() / 2), std::string(), deep}) {
        std::ofstream(hunt, std::ios::binary | std::ios::trunc) << broken;
        // The first scene hands over to the menu 8.5 s in.
        for (const std::vector<std::string>& more :
             {std::vector<std::string>{"--seconds", "11", "--input", press}, {"--input", aim}}) {
            std::vector<std::string> args{"-q", "--assets", assets.string()};
            args.insert(args.end(), more.begin(), more.end());
            const Outcome run = Run(args);
            EXPECT_EQ(run.code, 1) << broken.size();
            EXPECT_EQ(run.ErrLines(), 1u) << run.err;
            EXPECT_TRUE(Has(run.err, hunt.string())) << run.err;
            EXPECT_TRUE(Has(run.out, "ending in scene 'Preloader'")) << run.out;
        }
    }
}

// Replaces the first `from` in the file with `to`.
void Edit(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// --check loads all of the build's data: the shipped assets have no fault; a broken copy has each
// of its faults named once (the file, the record, the field), and exit code 1.
TEST_F(HuntBinary, TheCheckNamesEveryFaultOfTheData) {
    const Outcome shipped = Run({"--check"});
    EXPECT_EQ(shipped.code, 0) << shipped.err;
    EXPECT_EQ(shipped.err, "");
    EXPECT_TRUE(Has(shipped.out, "hunt: check: no faults in ")) << shipped.out;

    const auto assets = Assets();
    Edit(assets / "resources/Zavurav/GunSettings.json", "\"clipSize\": 5", "\"clipSize\": \"five\"");
    Edit(assets / "resources/Zavurav/Cars.json", "\"tonnage\": ", "\"tonnage\": -");
    Edit(assets / "scenes/Hunt.json", "\"size\": [", "\"size\": [\"wide\", ");
    std::ofstream(assets / "resources/Animals/Deer.json", std::ios::trunc) << "{\"template\": ";
    const Outcome broken = Run({"--check", "--assets", assets.string()});
    EXPECT_EQ(broken.code, 1);
    EXPECT_EQ(broken.ErrLines(), 6u) << broken.err;   // the hunt's and the tutorial's references to the broken template too
    EXPECT_TRUE(Has(broken.err, "GunSettings.json: field 'guns[0].clipSize' of ZavuravGunsSettings has the wrong type")) << broken.err;
    EXPECT_TRUE(Has(broken.err, "warning: Zavurav/Cars: cars[0] (")) << broken.err;
    EXPECT_TRUE(Has(broken.err, ").tonnage is -")) << broken.err;
    EXPECT_TRUE(Has(broken.err, "Hunt.json: object '")) << broken.err;
    EXPECT_TRUE(Has(broken.err, "Deer.json is not valid JSON")) << broken.err;
    EXPECT_TRUE(Has(broken.err, "cannot resolve the reference 'Animals/Deer'")) << broken.err;
    EXPECT_TRUE(Has(broken.err, "HuntTutorial.json: object 'Deer': cannot resolve the reference 'Animals/Deer'")) << broken.err;
    EXPECT_TRUE(Has(broken.out, "hunt: check: 6 faults in ")) << broken.out;
}

}  // namespace
#endif
