#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/present/Texture.h"
#include "game/hunt/catalogues/LockType.h"

namespace hunt {

// A car of the garage. Its unlocked flag is saved under the hash of its id.
struct CarState {
    static constexpr const char* ID_UNDEFINED = "UNDEFINED";

    std::string name;
    std::string localizedId;
    std::string id = ID_UNDEFINED;
    engine::Ref<engine::GameObject> template_;       // the drivable car of a hunt; may be none
    engine::Ref<engine::GameObject> garageTemplate;  // the garage model; may be none
    int tonnage = 1000;
    LockType lockType = LockType::NONE;
    int cost = 0;
    std::string achievement;

    bool Unlocked() const;
    // Stores 1 whatever is passed: nothing locks an item again.
    void SetUnlocked(bool value) const;

    static void Describe(engine::FieldTable<CarState>& t);
};

// A trailer of the garage; adds its tonnage to the car it is hitched to.
struct TrailerState {
    static constexpr const char* ID_UNDEFINED = "UNDEFINED";

    std::string name;
    std::string id = ID_UNDEFINED;
    bool localized = true;   // show the text of localizedId rather than name
    std::string localizedId;
    engine::Ref<engine::Texture> icon;
    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::GameObject> garageTemplate;
    int additionalTonnage = 0;
    LockType lockType = LockType::NONE;
    int cost = 0;

    bool Unlocked() const;
    void SetUnlocked(bool value) const;   // as CarState's

    static void Describe(engine::FieldTable<TrailerState>& t);
};

// The car catalogue, Zavurav/Cars.
class CarsSettings : public engine::Asset {
    ENGINE_TYPE(CarsSettings, engine::Asset)
public:
    using CarState = hunt::CarState;
    using TrailerState = hunt::TrailerState;

    static constexpr const char* FILE_NAME = "Cars";
    // Loaded on first use and kept; none (logged) while the resource is missing.
    static CarsSettings* Instance();

    std::vector<CarState> cars;   // in the garage's order
    std::vector<TrailerState> trailers;

    // The first record with exactly this id, or none.
    const CarState* FindById(const std::string& id) const;
    const TrailerState* FindTrailerById(const std::string& id) const;

    static void Describe(engine::FieldTable<CarsSettings>& t) {
        t.Field("cars", &CarsSettings::cars).Field("trailers", &CarsSettings::trailers);
    }

private:
    friend class CommonSettings;
    void ReportUnusableData() const;   // warnings for values the game cannot use as they stand
    static engine::Ref<CarsSettings> instance;
};

}  // namespace hunt
