#pragma once
// Reading data that may come from outside the game (files, remote texts) with a bound on how deep
// it nests. Every reader of data uses the one limit below, so a file that one reader accepts is
// never too deep for another.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// How many levels a data file may nest: each JSON object or array, each XML element, is a level.
// Far above any real scene or document, and far below what the walkers that recurse over parsed
// data (copies, dumps, scene building) take of the stack, under ASan too.
inline constexpr int MaxDataNesting = 512;

// The text as JSON. None when it is not JSON or nests deeper than MaxDataNesting; then `fault`
// (when given) holds the one line to log, naming `source` and where the text went wrong. Depth is
// refused while parsing, before anything past the limit is built.
std::optional<Json> ParseJson(std::string_view text, std::string_view source, std::string* fault = nullptr);

// The line for data that nests past the limit: "<source>: <where> nests deeper than N levels;
// nothing was loaded". `path` is the place's segments ("objects", "[0]", ".children" ...), shortened
// in the middle so the line stays readable however deep the data went.
std::string TooDeepLine(std::string_view source, const std::vector<std::string>& path);

}  // namespace engine
