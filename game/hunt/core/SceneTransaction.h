#pragma once
#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace hunt {

// Values that must cross a scene load: one store for the whole run, untouched by scene loads.
class SceneTransaction {
public:
    static SceneTransaction& Instance();

    // Replaces whatever the key held. Each value keeps its own type; texts are kept as std::string.
    template <class T>
    void Put(const std::string& key, T value) {
        if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>)
            data[key] = std::string(value ? value : "");   // no text counts as the empty text
        else if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_same_v<std::decay_t<T>, std::nullptr_t>)
            data[key] = std::string(std::string_view(value));
        else
            data[key] = std::move(value);
    }

    // The stored value when the key holds one of exactly type T, else `def`.
    template <class T>
    T Get(const std::string& key, T def) const {
        auto it = data.find(key);
        if (it == data.end()) return def;
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        return def;
    }
    int GetInt(const std::string& key, int def) const { return Get<int>(key, def); }
    float GetFloat(const std::string& key, float def) const { return Get<float>(key, def); }
    std::string GetString(const std::string& key, std::string def) const {
        return Get<std::string>(key, std::move(def));
    }

    void Clear() { data.clear(); }
    bool Remove(const std::string& key) { return data.erase(key) > 0; }

private:
    SceneTransaction() = default;
    std::unordered_map<std::string, std::any> data;
};

}  // namespace hunt
