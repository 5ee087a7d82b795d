#pragma once
#include <string_view>

namespace hunt {

// An int flag under the hashed key of a text: set when it holds 1. Used for the catalogues'
// unlock flags.
class SavedFlag {
public:
    static bool IsSet(std::string_view hashedText);
    static void Store(std::string_view hashedText, bool value);   // 1 or 0
};

}  // namespace hunt
