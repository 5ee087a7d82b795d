#pragma once
#include <string_view>

namespace hunt {

// Names of saved keys shared by several classes.
struct Constants {
    struct Prefs {
        static constexpr std::string_view MONEY = "player_money";            // hashed
        static constexpr std::string_view PREFS_VERSION = "prefs_version";   // plain
    };
};

}  // namespace hunt
