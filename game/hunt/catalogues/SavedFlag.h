#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace hunt {

// An int flag under the hashed key of a text: set when it holds 1. Used for the catalogues'
// unlock flags.
class SavedFlag {
public:
    static bool IsSet(std::string_view hashedText);
    static void Store(std::string_view hashedText, bool value);   // 1 or 0

    // A flag that was not set is stored set: something is unlocked. Carries the flag's text.
    static inline engine::Event<const std::string&> onSet{"SavedFlag.onSet"};
};

}  // namespace hunt
