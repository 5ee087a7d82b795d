/*
 * Checks how a label is filled from a localised format such as {0} of {1} and a list of string
 * arguments. The Format helper builds the label with its formatter, activates them and runs one
 * frame, so the manager and its document have to exist before it is called. If no text can be had,
 * the label keeps its own; if the format does not suit the arguments, it is shown unfilled. Both
 * cases leave a log line.
 */
#include "game/hunt/Ondri/Locale/LocalizedTextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/ui/Text.h"
#include "tests/support/LocaleWorld.h"

namespace {

using hunt::Language;
using Ondri::Locale::LangManager;

// Only score has a German text, which the language test below relies on. too_many asks for
// argument 2, the third, while its row supplies two.
constexpr const char kDocument[] = R"(<data>
  <string id="score"><text lang="English">{0} of {1}</text><text lang="German">{0} von {1}</text></string>
  <string id="price"><text lang="English">{0,6}$ {{sale}}</text></string>
  <string id="too_many"><text lang="English">{0} of {2}</text></string>
  <string id="unclosed"><text lang="English">{0 of</text></string>
  <string id="stray"><text lang="English">50} off</text></string>
  <string id="plain"><text lang="English">No arguments</text></string>
</data>)";

// A label with a LocalizedTextFormat, run to its first frame.
engine::ui::Text& Format(test::LocaleWorld& world, std::string id, std::vector<std::string> args) {
    auto& go = test::HuntWorld::Inactive("Format " + id);
    auto& label = go.AddComponent<engine::ui::Text>();
    // A marker: it survives only if the label is never written to.
    label.text = "kept";
    auto& format = go.AddComponent<hunt::LocalizedTextFormat>();
    format.formatId = std::move(id);
    format.args = std::move(args);
    // Activated last, with the id and arguments in place, because the text is filled just once.
    go.SetActive(true);
    world.Step();
    return label;
}

TEST(LocalizedTextFormat, FillsTheTextOnceAndShowsABrokenFormatAsItStands) {
    struct Case {
        const char* id;
        std::vector<std::string> args;
        const char* shown;
        const char* logged;   // a part of the line, or none
    };
    // In price the width of 6 pads 12 with four leading spaces, and the doubled braces come out as
    // single ones. A format is filled whole or not at all: score with one argument leaves {0}
    // standing too, although it could be filled.
    const Case cases[] = {
        {"score", {"3", "5"}, "3 of 5", nullptr},
        {"score", {"3", "5", "unused"}, "3 of 5", nullptr},
        {"price", {"12"}, "    12$ {sale}", nullptr},
        {"plain", {}, "No arguments", nullptr},
        // Never reads an argument it was not given.
        {"score", {"3"}, "{0} of {1}", "the text of 'score' is not a format for 1 arguments; shown as it stands"},
        {"too_many", {"a", "b"}, "{0} of {2}", "not a format for 2 arguments"},
        {"unclosed", {"a"}, "{0 of", "not a format for 1 arguments"},
        {"stray", {}, "50} off", "not a format for 0 arguments"},
        {"missing", {"a"}, "kept", "no localised text 'missing'; the label keeps its text"},
    };
    for (const auto& c : cases) {
        // A world for each row keeps the log to that row's lines, which the empty-log check needs.
        test::LocaleWorld world;
        world.Manager(kDocument);
        auto& label = Format(world, c.id, c.args);
        EXPECT_EQ(label.text, c.shown) << c.id;
        if (c.logged)
            EXPECT_TRUE(world.log.ContainsPart(c.logged)) << c.id;
        else
            EXPECT_TRUE(world.log.Lines().empty()) << c.id << ": " << world.log.Texts().front();
    }
}

TEST(LocalizedTextFormat, UsesTheCurrentLanguageAndDoesNotFollowALaterChange) {
    test::LocaleWorld world;
    engine::Prefs::Current().SetInt(LangManager::LANGUAGE_PREF, 15);
    auto& manager = world.Manager(kDocument);
    auto& label = Format(world, "score", {"1", "4"});
    EXPECT_EQ(label.text, "1 von 4");

    manager.ChangeLanguage(Language::English);
    // Lets a frame pass, so that a refresh delayed to the next frame would show up as well.
    world.Step();

    EXPECT_EQ(label.text, "1 von 4");
}

TEST(LocalizedTextFormat, WithoutALabelOrAManagerItLogsAndLeavesThingsAsTheyAre) {
    test::LocaleWorld world;
    auto& label = Format(world, "score", {"1", "2"});
    EXPECT_EQ(label.text, "kept");
    EXPECT_TRUE(world.log.Contains("Format score: LocalizedTextFormat found no LangManager; the label keeps its text"));

    // With a manager now live, the bare object lacks nothing but a label, so the log line can have
    // no other cause.
    world.Manager(kDocument);
    auto& bare = test::HuntWorld::Inactive("Bare");
    bare.AddComponent<hunt::LocalizedTextFormat>().formatId = "score";
    bare.SetActive(true);
    world.Step();
    EXPECT_TRUE(world.log.Contains("Bare: LocalizedTextFormat has no text label to fill"));
}

}  // namespace
