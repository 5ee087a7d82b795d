#pragma once
// What the app's input scripts may do beyond keys and touches: press the buttons of the HUD and the
// menu and hold the HUD's controls by their object paths, walk, look and aim with
// the first-person kit, drive the spawned car, and wait for moments of the hunt.
#include "engine/input/ScriptedInput.h"

namespace hunt::app {

// Distance within which the car counts as at the unload place, for the "car_at_unload" wait.
constexpr float kUnloadReach = 12;

// Gives `input` its handler of the game's actions, holds the script back until the start-up scene
// has handed over, and gives the conditions a wait can name: "in_menu" (the menu has loaded and
// settled), "in_hunt" (a hunt scene has spawned its car: a script that started the hunt from the
// menu waits for it), "animal_in_reach" (a carcass among the player's focused objects),
// "animal_dead" (a carcass in the scene), "car_near" (the player stands
// by the car), "in_car", "on_foot", "car_at_unload" (the car within kUnloadReach of the unload
// place), "trunk_loaded" and "trunk_empty".
// An aim may name a target: "animal" (the nearest live one), "carcass", "car" or "unload".
void BindScript(engine::ScriptedInput& input);

}  // namespace hunt::app
