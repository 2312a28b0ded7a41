// Kinematics: the jump formulas that turn a wanted height or distance into a launch speed under
// the physics scene's gravity (its vertical part, negative downwards).
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class Kinematics : public ScriptObject
{
    SCRIPT_CLASS(Kinematics, ScriptObject, kGameAssemblyName, "Corvane.Speck", "Kinematics")
public:
    // The upward speed that reaches `targetVerticalDistance` under gravity scaled by
    // `gravityModifier`; 0 for a height that is not above 0, and 0 with a warning when gravity
    // points upwards.
    static float GetInitialVerticalVelocity(float targetVerticalDistance, float gravityModifier);
    static float GetTimeToReachApex(float verticalVelocity);
    // The upward speed that lands a jump of `xDistance` at `xVelocity` back on its starting
    // height; `highArc` changes nothing. A horizontal speed of 0 logs "Divide by zero!" and gives 0.
    static float GetVerticalVelocity(float xDistance, float xVelocity, bool highArc);
};
}
