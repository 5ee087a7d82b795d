// hunt: runs the game's build headless from its first scene; see hunt --help.
#include <iostream>
#include <variant>

#include "app/AppOptions.h"
#include "app/AssetCheck.h"
#include "app/HuntApp.h"

int main(int argc, char** argv) {
    auto parsed = hunt::app::ParseAppOptions(argc, argv, std::cout, std::cerr);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    const auto& options = std::get<hunt::app::AppOptions>(parsed);
    if (options.check) return hunt::app::CheckAssets(options, std::cout, std::cerr);
    return hunt::app::RunApp(options, std::cout, std::cerr);
}
