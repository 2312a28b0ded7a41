#include "Game/Math/Kinematics.h"

#include <cmath>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace
{
float Gravity()
{
    return RevazErevav::Physics::get_gravity().y;
}
}

float Kinematics::GetInitialVerticalVelocity(float targetVerticalDistance, float gravityModifier)
{
    if (!(targetVerticalDistance > 0.0f))
        return 0.0f;
    const float squared = Gravity() * -2.0f * gravityModifier * targetVerticalDistance;
    if (squared >= 0.0f)
        return std::sqrt(squared);
    Framework::LogWarning(Framework::RealTimeInBraces() +
                          "Why are we getting a negative value that we cannot square root?");
    return 0.0f;
}

float Kinematics::GetTimeToReachApex(float verticalVelocity)
{
    return std::fabs(verticalVelocity) / std::fabs(Gravity());
}

float Kinematics::GetVerticalVelocity(float xDistance, float xVelocity, bool highArc)
{
    (void)highArc;
    if (xVelocity == 0.0f)
    {
        // The division would give an infinite or NaN speed that the caller's jump would carry
        // into the body's position; a jump without horizontal speed gets no vertical speed.
        Framework::LogError("Divide by zero!");
        return 0.0f;
    }
    return std::fabs(xDistance) * Gravity() / (std::fabs(xVelocity) * -2.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Kinematics)
{
    SCRIPT_METHOD(GetInitialVerticalVelocity);
    SCRIPT_METHOD(GetTimeToReachApex);
    SCRIPT_METHOD(GetVerticalVelocity);
}
