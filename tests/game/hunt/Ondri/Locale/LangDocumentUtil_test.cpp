/*
 * Checks that localised texts are found in an XML document by id and language, and that documents
 * which cannot be used are refused with a log message. Loading turns a text asset into a document
 * or null; looking up then works on that document and gives an empty optional when there is no
 * match. A failed load is logged, while a failed lookup is silent, so the tests examine the log as
 * closely as the results.
 */
#include "game/hunt/Ondri/Locale/LangDocumentUtil.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonRead.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::Language;
using Ondri::Locale::LangDocumentUtil;

// Each entry is there for one difficulty: quotes and brackets in ids, nested markup with CDATA, a
// text of a single space, repeated ids and languages, and letters outside ASCII. The space has to
// survive loading, which a parser that drops blank text would not allow.
constexpr const char kDocument[] = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <string id="hello_world"><text lang="English">Hello, world!</text></string>
  <string id="it's"><text lang="English">apostrophe</text></string>
  <string id="say &quot;hi&quot;"><text lang="English">quotes</text></string>
  <string id="list[1]"><text lang="English">brackets</text></string>
  <string id="markup"><text lang="English">Fish &amp; <b>chips</b><![CDATA[ <to go>]]></text></string>
  <string id="spaces"><text lang="English"> </text></string>
  <string id="twice"><text lang="English">first</text><text lang="English">second</text></string>
  <string id="twice"><text lang="English">third</text></string>
  <string id="lower"><text lang="english">lower case</text></string>
  <string id="ru"><text lang="Russian">Привет</text><text lang="ChineseSimplified">你好</text></string>
</data>)";

std::unique_ptr<engine::TextAsset> Asset(std::string text) {
    auto asset = std::make_unique<engine::TextAsset>();
    // The load messages quote this path, so the expected texts below depend on it.
    asset->path = "Lang/Test";
    asset->text = std::move(text);
    return asset;
}

// Looks up a table of ids in one document. The ids with quotes and brackets would change the
// meaning of an XPath query if they were pasted into it; here "list[1]" has to find its own entry,
// and "x' or '1'='1" has to find nothing instead of matching some other one.
TEST(LangDocumentUtil, FindsTheFirstTextOfAnIdInALanguageWhateverCharactersTheIdHolds) {
    test::HuntWorld world;
    const auto asset = Asset(kDocument);
    const auto document = LangDocumentUtil::LoadFile(asset.get());
    ASSERT_NE(document, nullptr);

    struct Case {
        const char* id;
        Language lang;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"hello_world", Language::English, "Hello, world!"},
        {"hello_world", Language::Russian, std::nullopt},
        {"Hello_World", Language::English, std::nullopt},   // ids are compared exactly
        {"lower", Language::English, std::nullopt},         // so are language names
        {"ru", Language::Russian, "Привет"},
        {"ru", Language::ChineseSimplified, "你好"},
        {"markup", Language::English, "Fish & chips <to go>"},   // all character content, decoded
        {"spaces", Language::English, " "},
        {"twice", Language::English, "first"},              // the first in document order
        // Ids are data, never part of the query: they find their own text or nothing.
        {"it's", Language::English, "apostrophe"},
        {"say \"hi\"", Language::English, "quotes"},
        {"list[1]", Language::English, "brackets"},
        {"x' or '1'='1", Language::English, std::nullopt},
        {"x\" or \"1\"=\"1", Language::English, std::nullopt},
        {"']/../string[1]/text['", Language::English, std::nullopt},
        {"list[1]", static_cast<Language>(57), std::nullopt},
        {"", Language::English, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LangDocumentUtil::GetValueFrom(document.get(), c.id, c.lang), c.expected) << c.id;
    // The explicit length of 13 keeps the zero character and the x behind it. A lookup that
    // stopped at the zero would wrongly find "hello_world".
    EXPECT_EQ(LangDocumentUtil::GetValueFrom(document.get(), std::string("hello_world\0x", 13), Language::English),
              std::nullopt);
    // A null document is accepted and holds no texts, so the result of a failed load can be passed
    // straight on.
    EXPECT_EQ(LangDocumentUtil::GetValueFrom(nullptr, "hello_world", Language::English), std::nullopt);
    // Texts that were not found, even for odd ids, leave no trace in the log.
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST(LangDocumentUtil, AMalformedOrMissingDocumentIsLoggedAndGivesNone) {
    test::HuntWorld world;
    // In order: tags closed in the wrong order, no content, an element left open, and text without
    // markup. They share one message that names the asset.
    for (const char* text : {"<data><string id=\"a\"><text lang=\"English\">A</string></data>", "", "<data>", "plain"}) {
        // Cleared for each text, so that a message from the previous round cannot satisfy the
        // check.
        world.log.Clear();
        const auto asset = Asset(text);
        EXPECT_EQ(LangDocumentUtil::LoadFile(asset.get()), nullptr) << text;
        EXPECT_TRUE(world.log.ContainsPart("LangDocumentUtil: Lang/Test is not a valid document")) << text;
    }
    // A root of another name and a second root are refused too; the test asks for some message
    // here, not for a particular one.
    for (const char* text : {"<other><string id=\"a\"/></other>", "<data/><data/>"}) {
        world.log.Clear();
        const auto asset = Asset(text);
        EXPECT_EQ(LangDocumentUtil::LoadFile(asset.get()), nullptr) << text;
        EXPECT_FALSE(world.log.Lines().empty()) << text;
    }
    world.log.Clear();
    // Without an asset there is no path to name, so this case has a message of its own.
    EXPECT_EQ(LangDocumentUtil::LoadFile(nullptr), nullptr);
    EXPECT_TRUE(world.log.Contains("LangDocumentUtil: no localisation document to read"));
}

// A document whose text of "deep" in English holds `levels` elements, one inside the other.
std::string NestedDocument(int levels) {
    // With 2 levels the text becomes <b><b>bottom</b></b>. The plain "hello" entry comes first, so
    // part of the document is usable even when the rest is too deep.
    std::string text = R"(<data><string id="hello"><text lang="English">Hello</text></string><string id="deep"><text lang="English">)";
    for (int i = 0; i < levels; ++i) text += "<b>";
    text += "bottom";
    for (int i = 0; i < levels; ++i) text += "</b>";
    return text + "</text></string></data>";
}

TEST(LangDocumentUtil, ADocumentNestedPastTheLimitIsLoggedOnceAndGivesNone) {
    // Tries the deepest document that is allowed, then one level more, then a far deeper one.
    test::HuntWorld world;
    // data, string and text are three levels of their own.
    const int deepestMarkup = engine::MaxDataNesting - 3;
    // With the three outer elements this reaches the limit exactly, so the limit itself still
    // loads.
    const auto atLimit = Asset(NestedDocument(deepestMarkup));
    const auto document = LangDocumentUtil::LoadFile(atLimit.get());
    ASSERT_NE(document, nullptr);
    // The text is collected through all the nested elements, however deep it lies.
    EXPECT_EQ(LangDocumentUtil::GetValueFrom(document.get(), "deep", Language::English), "bottom");
    EXPECT_TRUE(world.log.Lines().empty());

    // 40000 levels and more took the stack.
    for (int levels : {deepestMarkup + 1, 100'000}) {
        world.log.Clear();
        const auto deep = Asset(NestedDocument(levels));
        // Null for the whole document: the shallow "hello" entry is not kept either.
        EXPECT_EQ(LangDocumentUtil::LoadFile(deep.get()), nullptr) << levels;
        // Comparing the complete list shows that there is one message and no more. The element
        // path is shortened in the middle, so 100000 levels give the same short text as one level
        // too many.
        EXPECT_EQ(world.log.Texts(),
                  std::vector<std::string>{fmt::format("LangDocumentUtil: Lang/Test: data/string[@id='deep']/text[@lang='English']/b/b/b/b/b…/b/b "
                                                       "nests deeper than {} levels; nothing was loaded",
                                                       engine::MaxDataNesting)});
    }
}

}  // namespace
