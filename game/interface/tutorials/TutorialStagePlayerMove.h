#pragma once
#include <string>

#include "game/interface/tutorials/TutorialStage.h"

namespace hunt {

class PlayerController;

// Completes once the player walks closer than `distanceTreshold` to `target`, checked on
// physics steps.
class TutorialStagePlayerMove : public TutorialStage {
    ENGINE_TYPE(TutorialStagePlayerMove, TutorialStage)
public:
    engine::Ref<engine::GameObject> target;
    std::string textId;
    float distanceTreshold = 4;

    PlayerController* fps() const { return player.Get(); }
    engine::Transform* fpsTransform() const;

    void Activate() override;
    void Complete() override;

    static void Describe(engine::FieldTable<TutorialStagePlayerMove>& t) {
        t.Field("target", &TutorialStagePlayerMove::target).Field("textId", &TutorialStagePlayerMove::textId);
        t.Field("distanceTreshold", &TutorialStagePlayerMove::distanceTreshold);
    }

protected:
    void Awake() override;
    void FixedUpdate() override;
    // Whether the player has done what the stage asks.
    virtual bool Reached() const;

private:
    engine::Ref<PlayerController> player;
};

}  // namespace hunt
