// The hero's level-scripting actions: CinematicTobbinWalk walks the hero a set distance on its
// own (into a cut scene, say) and then hands control back; TobbinGoToGround puts the hero on the
// ground below it.
#pragma once

#include "Game/Characters/ScriptedAction.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace StateWorks::StateKit
{
class FsmBool;
class FsmFloat;
}

namespace Corvane::Speck
{
class Tobbin;

class CinematicTobbinWalk : public ScriptedAction
{
    SCRIPT_CLASS(CinematicTobbinWalk, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "CinematicTobbinWalk")
public:
    // The walk moves in the fixed step: its machine is asked for fixed steps.
    void Awake() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnExit() override;
    // Waits for the hero: nothing happens until one exists.
    void Init();
    using ScriptedAction::Init;
    void EndWalk();

    StateWorks::StateKit::FsmFloat* m_walkDistance = nullptr;
    StateWorks::StateKit::FsmBool* m_goLeft = nullptr;
    RevazErevav::Vector2 m_savedVelocity{};
    float m_tobbinStartXPosition = 0.0f;
    bool m_initialized = false;
    bool m_walkEnded = false;
    Tobbin* m_tobbin = nullptr;
};

class TobbinGoToGround : public ScriptedAction
{
    SCRIPT_CLASS(TobbinGoToGround, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "TobbinGoToGround")
public:
    void OnEnter() override;
};
}
