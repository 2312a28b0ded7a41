// The cave boss's arena: stalactites that slide into view when placed and, when the boss's machine
// orders it, drop after a random warning under physics, hurting what they pass through and going
// back to the pool on the terrain; and the action that sets or fades the room's darkness.
//
// Holds StalactiteFallAction and SetDarknessAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
// Every stalactite on an active object starts its warning and fall.
class StalactiteFallAction : public NpcAction
{
    SCRIPT_CLASS(StalactiteFallAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "StalactiteFallAction")
public:
    void OnEnter() override;
};

// Sets the room's darkness at once, or fades it to `targetAlpha` over `duration` seconds of game
// time, ending exactly at the target.
class SetDarknessAction : public NpcAction
{
    SCRIPT_CLASS(SetDarknessAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SetDarknessAction")
public:
    static constexpr const char* kNoDarkness = "The script is expecting darkness in the room!";

    void OnEnter() override;
    void DoUpdate() override;
    // The room's darkness manager's alpha; an error without one.
    static void SetAlpha(float value);

    float targetAlpha = 0.0f;
    bool doFade = false;
    float duration = 1.0f;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

private:
    void Fin();

    float elapsedTime = 0.0f;
    float increment = 0.0f;
};
}
