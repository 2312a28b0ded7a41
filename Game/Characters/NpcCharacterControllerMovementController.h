// An enemy's movement controller, on a child of the enemy: it owns the behaviour machine, finds the
// enemy's skinned box controller and can let the enemy sleep while it is off screen.
#pragma once

#include "Game/Characters/MovementController.h"
#include "Game/Characters/NPCRigidbodyMovementController.h"
#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class NpcCharacterControllerMovementController : public MovementController
{
    SCRIPT_CLASS(NpcCharacterControllerMovementController, MovementController, kGameAssemblyName, "Corvane.Speck",
                 "NpcCharacterControllerMovementController")
public:
    Npc* get_character() override;
    BaseController* get_controller() const override { return m_controller; }
    // The skinned box controller of the enemy's own object; an old engine character controller
    // there is reported and gives none.
    BaseController* GetController();
    void Init() override;
    void HitTaken(RevazErevav::Vector2 damageDirection) override;
    Npc* FindCharacter(RevazErevav::Transform* startHereThenGoUp) { return FindNpcCharacter(startHereThenGoUp); }

    bool m_sleepWhenOffScreen = false;
    BaseController* m_controller = nullptr;
    float m_lastChangeTime = 0.0f;
    Npc* m_character = nullptr;
};
}
