/*
 * Checks that ParseJson builds the same value as the library's own parser, but refuses text nested
 * deeper than MaxDataNesting or malformed. A refusal returns no value and puts one line in the
 * optional fault string, naming the document and the place or reason.
 */
#include "engine/core/JsonRead.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Json;
using engine::MaxDataNesting;
using engine::ParseJson;

// `levels` arrays, one inside the other, around `inner`.
std::string NestedArrays(int levels, const std::string& inner = "") {
    return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonRead, BuildsTheSameValueAsTheLibrary) {
    // Covers an integer above the signed 64-bit range, a repeated key and a surrogate pair, where
    // a reader that builds values itself could easily differ from the library.
    const char* text = R"({"name": "Deer", "speed": 2.5, "weight": -40, "big": 18446744073709551615,
        "tags": ["a", null, true, false, {"x": [1, [2, []]], "y": {}}], "twice": 1, "twice": 2,
        "empty": "", "unicode": "\u00e9\ud83e\udd8c"})";
    auto parsed = ParseJson(text, "deer.json");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, Json::parse(text));
    EXPECT_EQ(ParseJson("7", "seven.json"), Json(7));
}

TEST(JsonRead, AcceptsTheLimitAndRefusesOneLevelMoreWithOneLineNamingTheField) {
    EXPECT_TRUE(ParseJson(NestedArrays(MaxDataNesting, "1"), "deep.json"));

    struct Case {
        std::string text;
        std::string line;
    };
    const std::string limit = std::to_string(MaxDataNesting);
    // A long path shows its first eight steps, an ellipsis and the last two. In the third case the
    // two objects, MaxDataNesting - 3 arrays and the inner object reach the limit exactly; the
    // number in c adds no level, but the empty object in d does, so the path ends in d.
    const Case cases[] = {
        {NestedArrays(MaxDataNesting + 1), "deep.json: [0][0][0][0][0][0][0][0]…[0][0] nests deeper than " + limit +
                                               " levels; nothing was loaded"},
        {R"({"scene": {"objects": [5, )" + NestedArrays(MaxDataNesting) + "]}}",
         "deep.json: scene.objects[1][0][0][0][0][0]…[0][0] nests deeper than " + limit + " levels; nothing was loaded"},
        {R"({"a": {"b": )" + NestedArrays(MaxDataNesting - 3, R"({"c": 1, "d": {}})") + "}}",
         "deep.json: a.b[0][0][0][0][0][0]…[0].d nests deeper than " + limit + " levels; nothing was loaded"},
        // Far past any stack: refused at the limit, so the rest is never built or walked.
        {NestedArrays(200'000), "deep.json: [0][0][0][0][0][0][0][0]…[0][0] nests deeper than " + limit +
                                    " levels; nothing was loaded"},
    };
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_FALSE(ParseJson(c.text, "deep.json", &fault)) << c.line;
        EXPECT_EQ(fault, c.line);
    }
}

TEST(JsonRead, ABrokenTextGivesTheParsersReason) {
    for (const char* text : {"", "{\"a\": ", "[1, 2] 3", "{'a': 1}"}) {
        std::string fault;
        EXPECT_FALSE(ParseJson(text, "broken.json", &fault)) << text;
        // A match of rfind at position 0 means "starts with"; the rest of the parser's message is
        // left open.
        EXPECT_EQ(fault.rfind("broken.json is not valid JSON: [json.exception.parse_error", 0), 0u) << fault;
    }
}

}  // namespace
