#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hunt {

struct Quest;

// The parts of one quest card, all set in the scene.
class QuestPreviewHolder : public engine::Behaviour {
    ENGINE_TYPE(QuestPreviewHolder, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> main;       // start panel
    engine::Ref<engine::GameObject> progress;   // running panel
    engine::Ref<engine::GameObject> success;    // collect panel
    engine::Ref<engine::GameObject> locker;     // locked panel
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> name;
    engine::Ref<engine::ui::Text> description;
    engine::Ref<engine::ui::Text> reward;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> available;
    engine::Ref<engine::ui::Image> completeImage;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::ui::Button> successButton;
    engine::Ref<engine::ui::Button> skipButton;
    engine::Ref<engine::ui::Image> smiteImage;   // a kill quest
    engine::Ref<engine::ui::Image> grabImage;    // a pick-up quest

    struct Actions {
        std::function<void()> start, success, skip;
    };
    // Fills the card from `quest` and switches its parts for the active quest `active` (none when
    // no quest is active); the buttons lose what earlier fills gave them and get `actions`.
    void Fill(const Quest& quest, const Quest* active, Actions actions);

    static void Describe(engine::FieldTable<QuestPreviewHolder>& t);
};

}  // namespace hunt
