#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/data/Resources.h"

namespace hunt {

// Where the game's catalogues live in the resources, and how each is loaded once and kept.
class CommonSettings {
public:
    static constexpr std::string_view FOLDER_NAME = "Zavurav";
    // "Zavurav/<fileName>"
    static std::string GenerateResourcePath(std::string_view fileName);

    // A warning naming the catalogue, the record and the field when a price, cost or tonnage is
    // below zero: the value is used as it stands.
    static void WarnIfNegative(std::string_view fileName, const std::string& record, std::string_view id,
                               std::string_view field, int value);

    // The catalogue held in `instance`, loaded from Zavurav/<fileName> while it holds none. A
    // missing or mistyped resource is logged by the loader (a broken file once) and gives none.
    // A catalogue with a ReportUnusableData() has it run once, when it is loaded.
    template <class T>
    static T* LoadCatalogue(engine::Ref<T>& instance, std::string_view fileName) {
        if (T* loaded = instance.Get()) return loaded;
        instance = engine::Resources::Load<T>(GenerateResourcePath(fileName));
        T* fresh = instance.Get();
        if constexpr (requires { fresh->ReportUnusableData(); })
            if (fresh) fresh->ReportUnusableData();
        return fresh;
    }
};

}  // namespace hunt
