#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"

namespace engine::ui {

// A drop-down list: its options and the index of the chosen one.
class Dropdown : public Component {
    ENGINE_TYPE(Dropdown, Component)
public:
    std::vector<std::string> options;
    EventList<int> onValueChanged;   // the new index, when the choice changes

    int value() const { return selected; }
    // Chooses an option, kept within the options; tells the listeners when the choice changed.
    // Without options there is nothing to choose.
    void SetValue(int index);
    // The same without telling anyone: for showing a choice made elsewhere.
    void SetValueWithoutNotify(int index);

    static void Describe(FieldTable<Dropdown>& t) {
        t.Field("options", &Dropdown::options);
        t.Field("value", &Dropdown::selected);
        t.Field("onValueChanged", &Dropdown::onValueChanged);
        t.Method("SetValue", &Dropdown::SetValue);
    }

private:
    int Clamped(int index) const;
    int selected = 0;
};

}  // namespace engine::ui
