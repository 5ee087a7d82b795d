// The app plays scripts that buy and choose in the menu's armory and garage by their buttons'
// paths, then start a hunt; what they bought is in the profile afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/HuntApp.h"
#include "engine/data/Prefs.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "tests/support/SceneBuild.h"
#include "tests/support/ShippedBuild.h"

namespace {

// Each case plays one input script through the whole app and checks what it leaves on disk. The
// starting money goes into a prefs file first, RunApp then plays the script against that file, and
// the file is opened again to compare the money and one saved key. The order matters: the store is
// let go before the app runs and again before the checks, so the values compared come from the
// file and not from memory.
struct Case {
    const char* name;
    int money;
    const char* script;
    int moneyAfter;
    std::string key;     // a saved key the run must leave behind
    std::string value;   // its text, or the decimal text of its int
};

TEST(ShopScripts, AScriptBuysChoosesAndStartsAHunt) {
    const Case cases[] = {
        {"garage", 12000, R"([
          {"at": 0, "wait": "in_menu", "timeout": 20},
          {"at": 0.2, "press": "UI/Garage/Main/Cars"},
          {"at": 0.3, "press": "UI/Garage/Cars/Trailers"},
          {"at": 0.4, "press": "UI/Garage/Cars/TrailerPanel/List/Trailer0"},
          {"at": 0.5, "press": "UI/Garage/Cars/TrailerPanel/List/Trailer0/Buy"},
          {"at": 0.6, "press": "UI/Garage/Cars/TrailerPanel/List/Trailer0/Use"},
          {"at": 0.7, "press": "UI/Garage/Main/Hunt"},
          {"at": 0.8, "wait": "in_hunt", "timeout": 10}])",
         0, hunt::GenerateTag::Key(hunt::PlayerInfo::TRAILER_NAME), "trailer_light"},
        // The shipped rifle: a clip of 5 for 150, 20 rounds to start with.
        {"armory", 1000, R"([
          {"at": 0, "wait": "in_menu", "timeout": 20},
          {"at": 0.1, "press": "UI/Garage/Main/Armory"},
          {"at": 0.2, "press": "UI/Armory/Main/Ammo/Buy"},
          {"at": 0.3, "press": "UI/Armory/Main/Ammo/Buy"},
          {"at": 0.4, "press": "UI/Armory/Main/Hunt"},
          {"at": 0.5, "wait": "in_hunt", "timeout": 10}])",
         700, hunt::GenerateTag::Key("rifle_ammo"), "30"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case gets a build of its own, whose root also holds
        // its prefs and script.
        test::SceneBuild build(test::ShippedScenes());
        const std::filesystem::path prefs = build.Root() / "prefs.db", script = build.Root() / "script.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before RunApp reads it.
        std::ofstream(script) << c.script;
        {
            auto store = engine::Prefs::Open(prefs);
            // Money is kept as encoded text, so it is written with Encode here and read back with
            // Decode below.
            store->SetString(hunt::PlayerMoney::MoneyKey(), hunt::PlayerMoney::Encode(c.money));
        }
        hunt::app::AppOptions o;
        o.assets = build.Root().string();
        o.input = script.string();
        o.prefs = prefs.string();
        o.seed = 3;
        o.quiet = true;
        std::ostringstream out, err;
        EXPECT_EQ(hunt::app::RunApp(o, out, err), 0) << c.name << "\n" << err.str();
        engine::Prefs::SetCurrent(nullptr);
        EXPECT_NE(out.str().find("ending in scene 'Hunt'"), std::string::npos) << c.name << "\n" << out.str();

        // For the armory case two clips leave 1000 - 2 * 150 = 700 and 20 + 2 * 5 = 30 rounds.
        auto store = engine::Prefs::Open(prefs);
        EXPECT_EQ(hunt::PlayerMoney::Decode(store->GetString(hunt::PlayerMoney::MoneyKey(), "")), c.moneyAfter) << c.name;
        // A key that exists but reads as empty text is taken for an int and turned into decimal
        // text, so 30 rounds compare as "30". A missing key gives an empty string, which matches
        // neither case.
        const std::string saved = store->HasKey(c.key) && store->GetString(c.key, "").empty()
                                      ? std::to_string(store->GetInt(c.key, 0))
                                      : store->GetString(c.key, "");
        EXPECT_EQ(saved, c.value) << c.name;
    }
}

}  // namespace
