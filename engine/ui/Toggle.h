#pragma once
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/OrderedRefs.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch; in a group, switching one on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Toggle, Selectable)
public:
    EventList<bool> onValueChanged;

    bool isOn() const { return on; }
    void isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return toggleGroup.Get(); }
    void group(ToggleGroup* g);

    void OnPointerClick(PointerEventData& data) override;

    static void Describe(FieldTable<Toggle>& t) {
        t.Field("isOn", &Toggle::on).Field("group", &Toggle::toggleGroup).Field("onValueChanged", &Toggle::onValueChanged);
        t.Method("SetIsOn", &Toggle::isOn);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    bool on = false;
    Ref<ToggleGroup> toggleGroup;
};

// Keeps at most one of its toggles on; unless switching off is allowed, the one that is on stays.
class ToggleGroup : public Component {
    ENGINE_TYPE(ToggleGroup, Component)
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    size_t Count() const { return toggles.size(); }

    static void Describe(FieldTable<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

private:
    friend class Toggle;
    void Join(Toggle& t) { toggles.Add(t); }
    void Leave(Toggle& t) { toggles.Remove(t.Id()); }
    void SwitchedOn(Toggle& t, bool notify);   // the others go off
    std::vector<Ref<Toggle>> Snapshot() const;
    OrderedRefs<Toggle> toggles;
};

}  // namespace engine::ui
