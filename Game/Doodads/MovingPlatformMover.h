// Reports the platform's movement between the frame's update and late update.
#pragma once

#include "Game/Doodads/MovingPlatform.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
// Needs a MovingPlatform on the same object, which Start looks up once.
class MovingPlatformMover : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MovingPlatformMover, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MovingPlatformMover")
public:
    void Start();
    void Update();
    void LateUpdate();

    // Overwritten by each Update and read by the LateUpdate after it, so it carries nothing from
    // frame to frame.
    RevazErevav::Vector3 previousPosition{};
    // Found on the object, not created here; null until Start has run.
    MovingPlatform* movingPlatform = nullptr;
};
}
