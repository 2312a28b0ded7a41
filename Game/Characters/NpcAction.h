// NpcAction: the base of every enemy behaviour action. It gives the action its enemy (`parent`)
// and the enemy's animation controller, both cached because actions read them every frame, the
// helpers the enemy families share (facing, walls and edges, seeing and reaching the hero, bone
// flashing), and the one rule every enemy action keeps: while the enemy is paused its physics
// controller is off, its art is paused and the per-frame work (DoUpdate) does not run.
#pragma once

#include "Game/Characters/CharacterAction.h"
#include "Game/Presentation/Anim.h"

namespace StateWorks::StateKit
{
class FsmEvent;
class NamedVariable;
}

namespace Corvane::Speck
{
class Npc;
class NpcCharacterControllerMovementController;

// A machine parameter left out: none at all, or set to use a variable that it does not name.
bool IsUnset(const StateWorks::StateKit::NamedVariable* variable);
// Strict overlap on x and on y: boxes that only touch do not overlap.
bool BoundsOverlapStrictly(const RevazErevav::Bounds& a, const RevazErevav::Bounds& b);
// How the enemy actions end: the event when one is set, else the action finishes.
void EndWith(StateWorks::StateKit::FsmStateAction* action, StateWorks::StateKit::FsmEvent* fsmEvent);
// Level data an enemy action needs and lacks: "<time> <Class> on <owner> has no <field>.", without
// the owner when it is gone. The caller then ends the action, so its state does not stall on it.
void ReportMissingField(const char* className, RevazErevav::Object* owner, const char* field);

class CharacterAnimationController;

class NpcAction : public CharacterAction
{
    SCRIPT_CLASS(NpcAction, CharacterAction, kGameAssemblyName, "Corvane.Speck", "NpcAction")
public:
    // The layers that hide the hero from an enemy: ignoreTobbin, terrain, doodadsCollide and
    // ignoreProjectiles.
    static constexpr int32_t kLineOfSightMask = 268502272;

    // The pause rule, then DoUpdate while running; subclasses put their frame work in DoUpdate.
    void OnUpdate() final;
    virtual void DoUpdate() {}

    // The Npc on the parent of the machine's object; cached once found.
    Npc* get_parent();
    // The enemy's animation controller; cached once found.
    CharacterAnimationController* get_animations();
    // The animation controller's art, or null without one (no warning).
    Anim* ArtOrNull();
    bool get_facingRight();
    void set_facingRight(bool value);
    // Asleep off screen when the controller asks for it, else the gameplay's pause.
    bool get_paused();
    // The art's renderer overlaps the game camera's bounds strictly on both axes.
    bool get_isVisible();
    bool OnTerrainEdge();
    bool HitWall();
    bool HitAbove();
    bool HitBelow();
    bool HitLeft();
    bool HitRight();
    // Equal x faces right.
    void FaceTobbin();
    // Mirrors the art's scale x to match facingRight.
    void UpdateAnimationFacing();
    void FaceThePlayer();
    // Mirrors the art's parent toward the active room's centre; facingRight stays.
    void FaceRoomCenter();
    bool CanSeePlayer();
    // Inclusive: the hero exactly at the distance counts.
    bool WithinSquaredDistanceToPlayer(float squaredDistance, bool requiresLineOfSight);
    bool get_facingTobbin();
    bool get_tobbinIsRight();
    bool get_tobbinIsLeft();
    void ResetBonesColors();
    void FlashBonesWithColor(RevazErevav::Color color, float duration, int32_t iterations);

private:
    CharacterAnimationController* m_animations = nullptr;
    Npc* m_parent = nullptr;
    // The movement controller as the kind that sleeps off screen, found once per controller.
    MovementController* m_sleepCheckedFor = nullptr;
    NpcCharacterControllerMovementController* m_sleeper = nullptr;
};
}
