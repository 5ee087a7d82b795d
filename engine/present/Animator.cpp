/*
 * Keeps named animation parameters in a flat list that is searched by exact name. Setters go
 * through Param, which adds the entry when it is missing, while getters use FindParameter and add
 * nothing. SetTrigger also appends to a log, so the log grows with each call even when the trigger
 * was already set.
 */
#include "engine/present/Animator.h"

namespace engine {

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
    for (auto& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

// Setting an existing name changes its type but keeps its other values: after SetInteger 3 and
// then SetFloat 1 on one name, GetInteger still gives 3. The reference points into the vector, so
// it may dangle once another parameter is added.
AnimatorParameter& Animator::Param(std::string_view name, AnimatorControllerParameterType type) {
    for (auto& p : params)
        if (p.name == name) {
            p.type = type;
            return p;
        }
    params.push_back({std::string(name), type});
    return params.back();
}

void Animator::SetTrigger(std::string_view name) {
    Param(name, AnimatorControllerParameterType::Trigger).boolValue = true;
    triggerLog.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    Param(name, AnimatorControllerParameterType::Trigger).boolValue = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    // Bools share boolValue, so the type is tested too: a name last set by SetBool reads false
    // here.
    return p && p->type == AnimatorControllerParameterType::Trigger && p->boolValue;
}

void Animator::SetBool(std::string_view name, bool value) {
    Param(name, AnimatorControllerParameterType::Bool).boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p && p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    Param(name, AnimatorControllerParameterType::Int).intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p ? p->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    Param(name, AnimatorControllerParameterType::Float).floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p ? p->floatValue : 0.f;
}

}  // namespace engine
