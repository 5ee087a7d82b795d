// hunt: runs the game's build headless from its first scene; see hunt --help.
#include <iostream>
#include <variant>

#include "app/AppOptions.h"
#include "app/HuntApp.h"

int main(int argc, char** argv) {
    auto parsed = hunt::app::ParseAppOptions(argc, argv, std::cout, std::cerr);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    return hunt::app::RunApp(std::get<hunt::app::AppOptions>(parsed), std::cout, std::cerr);
}
