#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;   // also a trigger's state
};

// The animation state machine, as the game drives it: named triggers, bools, ints and floats.
// There are no states or transitions headless, so a trigger stays set until it is reset.
// A parameter is made by its first set; reading one that was never set gives 0 or false.
class Animator final : public Component {
    ENGINE_TYPE(Animator, Component)
public:
    float speed = 1;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;   // set and not reset since
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    const std::vector<AnimatorParameter>& parameters() const { return params; }
    const AnimatorParameter* FindParameter(std::string_view name) const;
    // Every trigger set, in order, for tests (a reset does not remove it).
    const std::vector<std::string>& triggersSet() const { return triggerLog; }

    static void Describe(FieldTable<Animator>& t) { t.Field("speed", &Animator::speed); }

private:
    AnimatorParameter& Param(std::string_view name, AnimatorControllerParameterType type);

    std::vector<AnimatorParameter> params;
    std::vector<std::string> triggerLog;
};

}  // namespace engine
