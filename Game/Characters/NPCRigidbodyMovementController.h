// An enemy's movement controller, on a child of the enemy: it owns the behaviour machine, has its
// physics controller set on the prefab, keeps itself on the enemies' controller layer and answers a
// hit with "getHit" (or, without such a state, a red flash of the bones).
#pragma once

#include "Game/Characters/MovementController.h"
#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
// The enemy at `startHereThenGoUp` or above it; a debug build warns when there is none.
Npc* FindNpcCharacter(RevazErevav::Transform* startHereThenGoUp);

class NPCRigidbodyMovementController : public MovementController
{
    SCRIPT_CLASS(NPCRigidbodyMovementController, MovementController, kGameAssemblyName, "Corvane.Speck",
                 "NPCRigidbodyMovementController")
public:
    Npc* get_character() override;
    BaseController* get_controller() const override { return m_rigidbodyController; }
    BaseController* GetController() const { return m_rigidbodyController; }
    // The base's start, then the local position zeroed and the layer corrected (with a warning).
    void Init() override;
    void HitTaken(RevazErevav::Vector2 damageDirection) override;
    void FlashBonesWithColor(RevazErevav::Color color, float duration, int32_t iterations);
    // Stores both directions normalised and turns the editor drawing on.
    void DrawGizmos(RevazErevav::Vector2 right, RevazErevav::Vector2 up);
    Npc* FindCharacter(RevazErevav::Transform* startHereThenGoUp) { return FindNpcCharacter(startHereThenGoUp); }

    bool get_showGizmos() const { return m_showGizmos; }
    void set_showGizmos(bool value) { m_showGizmos = value; }
    RevazErevav::Vector2 get_rightGizmos() const { return m_rightGizmos; }
    void set_rightGizmos(RevazErevav::Vector2 value) { m_rightGizmos = value; }
    RevazErevav::Vector2 get_upGizmos() const { return m_upGizmos; }
    void set_upGizmos(RevazErevav::Vector2 value) { m_upGizmos = value; }

    BaseController* m_rigidbodyController = nullptr;
    float m_lastChangeTime = 0.0f;
    Npc* m_character = nullptr;
    bool m_showGizmos = false;
    RevazErevav::Vector2 m_rightGizmos;
    RevazErevav::Vector2 m_upGizmos;
};
}
