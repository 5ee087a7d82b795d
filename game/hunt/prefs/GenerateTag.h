#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hunt {

// The hash that turns a name or an id into its saved key. It works on UTF-16 code units, so
// saved keys stay the same whatever the text's encoding here; the walk stops at a zero unit.
class GenerateTag {
public:
    static int32_t Generate(std::u16string_view text);
    static int32_t Generate(std::string_view utf8);
    static std::string Key(std::string_view utf8);   // the decimal text of the hash
};

}  // namespace hunt
