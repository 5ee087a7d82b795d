#include "game/hunt/prefs/GenerateTag.h"

#include "engine/core/Utf.h"

namespace hunt {

int32_t GenerateTag::Generate(std::u16string_view text) {
    // Unsigned so that the arithmetic wraps at 32 bits by definition.
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    for (size_t i = 0; i < text.size() && text[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ text[i];
        if (i + 1 == text.size() || text[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ text[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);   // modular since C++20
}

int32_t GenerateTag::Generate(std::string_view utf8) { return Generate(std::u16string_view(engine::Utf8ToUtf16(utf8))); }

std::string GenerateTag::Key(std::string_view utf8) { return std::to_string(Generate(utf8)); }

}  // namespace hunt
