// The moving platform's state machine: the init action copies the trip from the parameters on the
// machine's parent into the machine's variables, the move action carries the machine's object to
// the far end (or until it runs into something) and reverses the trip, and the pause action waits.
//
// Holds MovingPlatformParameters, MovingPlatformInitAction, MovingPlatformMoveAction and
// MovingPlatformPauseAction.
#pragma once

#include "Game/Doodads/DoodadActions.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class MovingPlatformParameters : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MovingPlatformParameters, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MovingPlatformParameters")
public:
    // Units per second.
    float speed = 0.0f;
    float pauseDuration = 0.0f;
    // From one end of the trip to the other.
    RevazErevav::Vector3 positionDelta{};
};

class MovingPlatformInitAction : public DoodadStateAction
{
    SCRIPT_CLASS(MovingPlatformInitAction, DoodadStateAction, kGameAssemblyName, "Corvane.Speck",
                 "MovingPlatformInitAction")
public:
    void OnEnter() override;
};

class MovingPlatformMoveAction : public DoodadStateAction
{
    SCRIPT_CLASS(MovingPlatformMoveAction, DoodadStateAction, kGameAssemblyName, "Corvane.Speck",
                 "MovingPlatformMoveAction")
public:
    void OnEnter() override;
    void DoOnFixedUpdate() override;
    // The next trip goes back.
    void OnExit() override;

    float m_speed = 0.0f;
    RevazErevav::Vector3 m_endPosition{};
    RevazErevav::Vector3 m_startPosition{};
};

class MovingPlatformPauseAction : public DoodadStateAction
{
    SCRIPT_CLASS(MovingPlatformPauseAction, DoodadStateAction, kGameAssemblyName, "Corvane.Speck",
                 "MovingPlatformPauseAction")
public:
    void OnEnter() override;
    void DoOnUpdate() override;

    float m_elapsedTime = 0.0f;
    float m_totalTime = 0.0f;
};
}
