#pragma once
#include <string>
#include <string_view>

namespace engine {

// The game keeps its texts in UTF-8; code that must see the UTF-16 code units of a text (the
// saved-key hash) converts with this. Code points above U+FFFF become surrogate pairs. Each
// ill-formed part of the input (a stray continuation byte, a truncated, overlong or surrogate
// sequence, a value above U+10FFFF) becomes one U+FFFD, taking the longest prefix that could
// have started a valid sequence, as Unicode recommends; conversion then goes on with the next byte.
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace engine
