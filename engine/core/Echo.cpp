#include "engine/core/Echo.h"

#include <fmt/format.h>

namespace engine {

std::string Echo(std::string_view text, size_t length) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A cut falls before a byte that starts a character, never inside one.
        if (shown >= length && (c & 0xC0) != 0x80) {
            out += "...";
            break;
        }
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7F) out += fmt::format("\\x{:02X}", c);
        else out += static_cast<char>(c);
        ++shown;
    }
    return out;
}

}  // namespace engine
